// The automated causal schemes: the rules a scheme must meet, its rows kept at their positions, and the window
// that keeps them typed through its fields.
#include "../posting/azienda_prova.h"
#include "banco_prova.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "journal/causali_automatiche.h"
#include "journal/ui/regxx.h"

#include <QRadioButton>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class CausaliAutomatiche : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        ASSERT_EQ(Archivio<RecAX>::crea(NomeDiArchivio(Ambito::Azienda, QStringLiteral("ax"))), 0);
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

SchemaCausale Schema(const char* nome, std::vector<std::tuple<int, const char*, Sezione>> righe) {
    SchemaCausale s;
    s.nome = QString::fromUtf8(nome);
    s.descrizione = QStringLiteral("Pagamento affitto");
    for (const auto& [i, conto, sezione] : righe) {
        s.righe[i].conto = QString::fromUtf8(conto);
        s.righe[i].sezione = sezione;
    }
    return s;
}

TEST_F(CausaliAutomatiche, ASchemeNeedsANameASideOnEveryAccountAndBothSides) {
    using S = Sezione;
    struct Caso {
        SchemaCausale schema;
        RifiutoSchema rifiuto;
        int riga;
    };
    const Caso casi[] = {
        {Schema("", {{0, "Cassa", S::Dare}, {1, "Affitti passivi", S::Avere}}), RifiutoSchema::SenzaNome, -1},
        {Schema("AFF", {{0, "Cassa", S::Dare}, {1, "Affitti passivi", S::Dare}}), RifiutoSchema::NessunAvere, -1},
        {Schema("AFF", {{0, "Cassa", S::Avere}, {3, "Affitti passivi", S::Avere}}), RifiutoSchema::NessunDare, -1},
        // A row with an account and no side is refused even when every other row is complete.
        {Schema("AFF", {{0, "Cassa", S::Dare}, {1, "Affitti passivi", S::Avere}, {5, "Spese varie", S::Nessuna}}),
         RifiutoSchema::SenzaSezione, 5},
        // "Avere" on a row without an account is enough for the sides' check.
        {Schema("AFF", {{0, "Cassa", S::Dare}, {1, "Affitti passivi", S::Dare}, {2, "", S::Avere}}),
         RifiutoSchema::Nessuno, -1},
    };
    for (const Caso& c : casi) {
        const ControlloSchema controllo = ControllaSchema(c.schema);
        EXPECT_EQ(controllo.rifiuto, c.rifiuto) << c.schema.nome.toStdString();
        EXPECT_EQ(controllo.riga, c.riga);
    }
    EXPECT_EQ(TestoRifiuto(RifiutoSchema::SenzaSezione), "NON E' STATA INSERITA LA SCELTA DARE/AVERE");
}

TEST_F(CausaliAutomatiche, RowsKeepTheirPositionsAndASaveUnderTheSameNameReplaces) {
    SchemaCausale s = Schema("AFFITTO", {{0, "Affitti passivi", Sezione::Dare}, {2, "Cassa", Sezione::Avere}});
    s.righe[2].descrizioneAggiuntiva = QStringLiteral("contanti");
    ASSERT_EQ(ScriviSchema(s), 0);
    auto& ax = sessione().ax;
    EXPECT_FALSE(ApriAX());
    ASSERT_EQ(ax.trova(ChiaveNome, QStringLiteral("affitto")), 0);  // names compare without regard to case
    EXPECT_EQ(ax.r.contoRiga[1], "Affitti passivi");
    EXPECT_EQ(ax.r.segnoRiga[1], "d");
    EXPECT_EQ(ax.r.contoRiga[2], "");
    EXPECT_EQ(ax.r.segnoRiga[2], "");
    EXPECT_EQ(ax.r.contoRiga[3], "Cassa");
    EXPECT_EQ(ax.r.descrizioneRiga[3], "contanti");
    ChiudiAX();

    s.righe[2] = {};
    s.righe[1] = {QStringLiteral("Spese varie"), {}, Sezione::Avere};
    ASSERT_EQ(ScriviSchema(s), 0);
    SchemaCausale letto;
    ASSERT_EQ(LeggiSchema(QStringLiteral("AFFITTO"), letto), Lettura::Trovato);
    EXPECT_EQ(letto.righe[1].conto, "Spese varie");
    EXPECT_TRUE(letto.righe[2].conto.isEmpty());
    QStringList nomi;
    ASSERT_EQ(NomiSchemi(nomi), 0);
    EXPECT_EQ(nomi, QStringList{"AFFITTO"});
}

// The window typed through its fields: a scheme saved, a second one loaded over it, the delete asked first, a
// failed save keeping what was typed.
TEST_F(CausaliAutomatiche, TheWindowSavesLoadsAndDeletesSchemes) {
    sessione().param.r.completamentoAutomatico = 1;
    ASSERT_EQ(ScriviSchema(Schema("VERS", {{0, "Cassa", Sezione::Dare}, {1, "Vendite merci", Sezione::Avere}})), 0);
    regxx finestra;
    BancoProva banco(finestra, servizi_);
    auto* elimina = banco.campo<QPushButton>("command2");
    EXPECT_FALSE(elimina->isEnabled());

    banco.scrivi("text1", "AFFITTO").esci("text1");
    EXPECT_FALSE(elimina->isEnabled());  // a new name enables nothing
    banco.scrivi("text2", "Affitto mensile");
    banco.scrivi("conto(0)", "Aff").esci("conto(0)");
    EXPECT_EQ(banco.testo("conto(0)"), "Affitti passivi");
    banco.scrivi("conto(2)", "Cas").esci("conto(2)");
    banco.scrivi("conto(3)", "Disponibilità liquide").esci("conto(3)");  // a conto takes no postings
    EXPECT_EQ(banco.fuoco(), banco.campo("conto(3)"));
    banco.scrivi("conto(3)", "").esci("conto(3)");
    banco.premi("Option1(0)");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATA INSERITA LA SCELTA DARE/AVERE");
    EXPECT_EQ(banco.fuoco(), banco.campo("conto(2)"));
    banco.premi("Option2(2)");

    // The store fails once: the window keeps what was typed.
    SimulaGuastoArchivio(2);
    banco.premi("command1");
    SimulaGuastoArchivio(0);
    EXPECT_EQ(banco.testo("text1"), "AFFITTO");
    EXPECT_EQ(banco.testo("conto(2)"), "Cassa");
    SchemaCausale letto;
    EXPECT_EQ(LeggiSchema(QStringLiteral("AFFITTO"), letto), Lettura::Assente);

    servizi_.messaggi.clear();
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_TRUE(banco.testo("text1").isEmpty());
    EXPECT_TRUE(banco.campo<QRadioButton>("Option2(2)")->isChecked());  // the sides stay for the next scheme
    ASSERT_EQ(LeggiSchema(QStringLiteral("AFFITTO"), letto), Lettura::Trovato);
    EXPECT_EQ(letto.descrizione, "Affitto mensile");
    EXPECT_EQ(letto.righe[2].conto, "Cassa");
    EXPECT_EQ(letto.righe[2].sezione, Sezione::Avere);

    // Loading a scheme over another: its rows replace those shown, a row it does not use keeps what the scheme
    // shown before had there and shows "Avere", as every row not on "Dare".
    banco.scrivi("text1", "AFFITTO").esci("text1");
    EXPECT_TRUE(elimina->isEnabled());
    banco.scrivi("text1", "VERS").esci("text1");
    EXPECT_EQ(banco.testo("conto(0)"), "Cassa");
    EXPECT_TRUE(banco.campo<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_EQ(banco.testo("conto(1)"), "Vendite merci");
    EXPECT_TRUE(banco.campo<QRadioButton>("Option2(1)")->isChecked());
    EXPECT_EQ(banco.testo("conto(2)"), "Cassa");
    EXPECT_EQ(banco.testo("text2"), "Pagamento affitto");
    for (int i = 2; i < SchemaCausale::Righe; ++i)
        EXPECT_TRUE(banco.campo<QRadioButton>(QStringLiteral("Option2(%1)").arg(i))->isChecked()) << i;

    // The delete asks: a closed box and "No" keep the scheme, "Sì" removes it.
    for (int risposta : {0, 7}) {
        banco.rispondi({risposta}).premi("command2");
        EXPECT_EQ(servizi_.messaggi.back().tipo, 292);
        EXPECT_EQ(LeggiSchema(QStringLiteral("VERS"), letto), Lettura::Trovato);
    }
    banco.rispondi({6}).premi("command2");
    EXPECT_EQ(LeggiSchema(QStringLiteral("VERS"), letto), Lettura::Assente);
    EXPECT_EQ(LeggiSchema(QStringLiteral("AFFITTO"), letto), Lettura::Trovato);
    EXPECT_TRUE(banco.testo("text1").isEmpty());
}

// A scheme loaded again shows "Avere" on its rows not in use; a field whose stored text is empty keeps what it
// showed (the description typed before the load stays). An account typed into such a row - emptied first, as a
// person retypes a field - is saved on that side with the rest of the scheme.
TEST_F(CausaliAutomatiche, ARowNotInUseOfASchemeLoadedAgainTakesAnAccountOnAvere) {
    SchemaCausale vers = Schema("VERS", {{0, "Cassa", Sezione::Dare}, {1, "Vendite merci", Sezione::Avere}});
    vers.descrizione.clear();
    vers.righe[0].descrizioneAggiuntiva = QStringLiteral("contanti");
    ASSERT_EQ(ScriviSchema(vers), 0);
    regxx finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text2", "Versamento");
    banco.scrivi("agg(3)", "banca");
    banco.scrivi("text1", "VERS").esci("text1");
    EXPECT_EQ(banco.testo("text2"), "Versamento");
    EXPECT_EQ(banco.testo("agg(0)"), "contanti");
    EXPECT_EQ(banco.testo("agg(3)"), "banca");
    EXPECT_TRUE(banco.campo<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_FALSE(banco.campo<QRadioButton>("Option2(0)")->isChecked());
    for (int i = 1; i < SchemaCausale::Righe; ++i) {
        EXPECT_TRUE(banco.campo<QRadioButton>(QStringLiteral("Option2(%1)").arg(i))->isChecked()) << i;
        EXPECT_FALSE(banco.campo<QRadioButton>(QStringLiteral("Option1(%1)").arg(i))->isChecked()) << i;
    }
    // Row 1 retyped and row 3 given an account: both stay on "Avere".
    banco.scrivi("conto(1)", "").esci("conto(1)");
    banco.scrivi("conto(1)", "Vendite merci").esci("conto(1)");
    banco.scrivi("conto(3)", "Affitti passivi").esci("conto(3)");
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    SchemaCausale letto;
    ASSERT_EQ(LeggiSchema(QStringLiteral("VERS"), letto), Lettura::Trovato);
    EXPECT_EQ(letto.descrizione, "Versamento");
    EXPECT_EQ(letto.righe[1].conto, "Vendite merci");
    EXPECT_EQ(letto.righe[1].sezione, Sezione::Avere);
    EXPECT_EQ(letto.righe[3].conto, "Affitti passivi");
    EXPECT_EQ(letto.righe[3].descrizioneAggiuntiva, "banca");
    EXPECT_EQ(letto.righe[3].sezione, Sezione::Avere);
    EXPECT_EQ(letto.righe[2].sezione, Sezione::Avere);  // a row without an account is stored with its side
}

}  // namespace
