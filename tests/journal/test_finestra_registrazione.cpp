// The entry window base, driven as a user would through the test bench: a registration of two rows saved and
// read back, the row checks with their messages and focus, and a revision that changes nothing until saved;
// two refusing fields of an invoice window refusing once in turn.
#include "../posting/azienda_prova.h"
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "common/posting/registrazione.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_registrazione.h"
#include "righe_salvate_prova.h"

#include <QApplication>
#include <QFile>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// The smallest entry window: a generic movement of debits and credits.
class FinestraMovimento : public FinestraRegistrazione {
public:
    FinestraMovimento()
        : FinestraRegistrazione({QStringLiteral("MOVIMENTO"), QStringLiteral("Movimento di prova"), QStringLiteral("mg"),
                                 {{TipoColonna::Conto, "conto", "Sottoconto", 30},
                                  {TipoColonna::Testo, "agg", "Descr.aggiunt.", 10},
                                  {TipoColonna::Dare, "dare", "Dare"},
                                  {TipoColonna::Avere, "avere", "Avere"}}}) {}
};

class FinestraRegistrazioneProva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
    }

    // Types the header and the rows (account, own description, debit, credit) and presses "&Registra".
    static void digitaMovimento(BancoProva& banco, const std::vector<std::array<const char*, 4>>& righe) {
        banco.scrivi("text1", "10022024").esci("text1");
        banco.scrivi("text2", "12").scrivi("text4", "Giroconto");
        for (size_t i = 0; i < righe.size(); ++i) {
            const QString n = QString::number(i);
            banco.scrivi("conto(" + n + ")", righe[i][0]).esci("conto(" + n + ")");
            banco.scrivi("agg(" + n + ")", righe[i][1]);
            banco.scrivi("dare(" + n + ")", righe[i][2]).esci("dare(" + n + ")");
            banco.scrivi("avere(" + n + ")", righe[i][3]).esci("avere(" + n + ")");
        }
    }

    QByteArray archivi() const {
        QByteArray tutto;
        for (const char* nome : {"plimo.db", "AB.db", "2024AB.db"}) {
            QFile f(cartella_.file(QLatin1String(nome)));
            if (f.open(QIODevice::ReadOnly)) tutto += f.readAll();
        }
        return tutto;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(FinestraRegistrazioneProva, SavesATwoRowRegistrationAndClearsForTheNext) {
    FinestraMovimento finestra;
    BancoProva banco(finestra, servizi_);
    digitaMovimento(banco, {{"Cassa", "", "", ""}, {"Spese varie", "affitto", "", ""}});
    // The keypad's point types the decimal comma.
    banco.scrivi("dare(0)", "100").tasto("dare(0)", Qt::Key_Period, Qt::KeypadModifier).digita("dare(0)", "5");
    banco.esci("dare(0)");
    banco.scrivi("avere(1)", "100,50").esci("avere(1)");
    EXPECT_EQ(banco.testo("dare(0)"), "100,50");
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    const std::vector<RecMC> righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].conto, Cassa);
    EXPECT_EQ(righe[0].importoDare, 100.5);
    EXPECT_EQ(righe[0].dataRegistrazione, "20240210");
    EXPECT_EQ(righe[0].numeroDocumento, "12");
    EXPECT_EQ(righe[0].descrizione, "Giroconto ");  // the blank stays for the revision to cut
    EXPECT_EQ(righe[1].conto, Spese);
    EXPECT_EQ(righe[1].importoAvere, 100.5);
    EXPECT_EQ(righe[1].descrizione, "Giroconto affitto");
    EXPECT_EQ(righe[1].tipoOperazione, "mg");
    EXPECT_EQ(LeggiConto(Cassa).progressivoDare, 100.5);
    EXPECT_EQ(LeggiConto(Spese).progressivoAvere, 100.5);
    EXPECT_TRUE(ContabilitaCoerente());
    const std::vector<RecTT> salvate = prova::RigheSalvate(righe[0].numeroRegistrazione);
    ASSERT_EQ(salvate.size(), 2u);
    EXPECT_EQ(salvate[0].colonna1, "Cassa");
    EXPECT_EQ(salvate[0].colonna3, " 100.5");
    EXPECT_EQ(salvate[1].colonna4, " 100.5");

    // Cleared for the next one: the registration date stays.
    EXPECT_EQ(banco.testo("text1"), "10/02/2024");
    for (const char* nome : {"text2", "text4", "conto(0)", "agg(1)"}) EXPECT_TRUE(banco.testo(nome).isEmpty()) << nome;
    EXPECT_EQ(finestra.importo(0, 2).centesimi(), 0);
}

TEST_F(FinestraRegistrazioneProva, RowChecksNameTheRowAndPutTheFocusOnTheFieldInError) {
    struct Caso {
        std::vector<std::array<const char*, 4>> righe;
        const char* messaggio;
        const char* titolo;
        const char* campo;
    };
    const Caso casi[] = {
        {{{"Cassa", "", "100,00", ""}, {"Spese varie", "", "", "99,99"}}, "0,01", "SBILANCIO", "dare(0)"},
        {{{"Cassa", "", "100,00", ""}, {"", "", "", "100,00"}}, "E' STATO INSERITO UN IMPORTO MA NON IL CONTO", "Errore",
         "conto(1)"},
        {{{"Cassa", "", "100,00", ""}, {"Spese varie", "", "", "100,00"}, {"Affitti passivi", "", "", ""}},
         "E' STATO INSERITO UN CONTO MA NON L'IMPORTO", "Errore", "dare(2)"},
        {{{"Cassa", "", "100,00", "100,00"}}, "E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE", "Errore", "dare(0)"},
    };
    for (const Caso& c : casi) {
        servizi_.messaggi.clear();
        FinestraMovimento finestra;
        BancoProva banco(finestra, servizi_);
        digitaMovimento(banco, c.righe);
        banco.premi("command1");
        ASSERT_FALSE(servizi_.messaggi.empty()) << c.messaggio;
        EXPECT_EQ(servizi_.messaggi.back().testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi_.messaggi.back().titolo, QString::fromUtf8(c.titolo));
        EXPECT_EQ(banco.fuoco(), banco.campo(c.campo)) << c.messaggio;
        EXPECT_TRUE(RigheGiornaleScritte().empty());
        EXPECT_FALSE(banco.testo("conto(0)").isEmpty());  // the window keeps what was typed
    }
}

TEST_F(FinestraRegistrazioneProva, RowsBeyondTheFirstPageAreCheckedAndSaved) {
    FinestraMovimento finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "10022024").esci("text1");
    for (int r = 0; r < 24; ++r) {
        finestra.impostaCella(r, 0, r % 2 ? QStringLiteral("Spese varie") : QStringLiteral("Cassa"));
        finestra.impostaCella(r, r % 2 ? 3 : 2, QStringLiteral("1,00"));
    }
    finestra.impostaCella(24, 0, QStringLiteral("Affitti passivi"));
    finestra.impostaCella(26, 2, QStringLiteral("5,00"));
    banco.premi("command1");
    // The first failing check names its row, wherever it stands: the page that holds it is shown.
    EXPECT_EQ(banco.ultimoMessaggio(), "E' STATO INSERITO UN IMPORTO MA NON IL CONTO");
    EXPECT_EQ(finestra.pagina(), 1);
    EXPECT_EQ(banco.testo("LabelX(1)"), "21");
    EXPECT_EQ(banco.fuoco(), banco.campo("conto(6)"));
    finestra.impostaCella(26, 2, QString());
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "E' STATO INSERITO UN CONTO MA NON L'IMPORTO");
    EXPECT_EQ(banco.fuoco(), banco.campo("dare(4)"));
    finestra.impostaCella(24, 3, QStringLiteral("0,50"));
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "0,50");
    finestra.impostaCella(24, 0, QString());
    finestra.impostaCella(24, 3, QString());
    const size_t messaggi = servizi_.messaggi.size();
    banco.premi("command1");
    EXPECT_EQ(servizi_.messaggi.size(), messaggi);
    EXPECT_EQ(RigheGiornaleScritte().size(), 24u);
    EXPECT_EQ(finestra.pagina(), 0);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(FinestraRegistrazioneProva, ARevisionChangesNothingUntilSavedAndDeletesOnlyOnYes) {
    {
        FinestraMovimento entrata;
        BancoProva banco(entrata, servizi_);
        digitaMovimento(banco, {{"Cassa", "", "250,00", ""}, {"Affitti passivi", "marzo", "", "250,00"}});
        banco.scrivi("agg(0)", "cassa");
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty());
    }
    const QString numero = RigheGiornaleScritte().front().numeroRegistrazione;
    const QByteArray prima = archivi();
    {
        FinestraMovimento revisione;
        ASSERT_TRUE(revisione.apriRevisione(numero));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("text1"), "10/02/2024");
        EXPECT_EQ(banco.testo("text2"), "12");
        EXPECT_EQ(banco.testo("text4"), "Giroconto");  // without the first row's own description
        EXPECT_EQ(banco.testo("conto(1)"), "Affitti passivi");
        EXPECT_EQ(banco.testo("agg(1)"), "marzo");
        EXPECT_EQ(banco.testo("dare(0)"), "250,00");
        EXPECT_EQ(banco.testo("avere(1)"), "250,00");
        banco.scrivi("avere(1)", "1,00").esci("avere(1)");
        // "&Elimina" asks; closing the question removes nothing.
        banco.rispondi({0}).premi("command2");
        EXPECT_EQ(servizi_.messaggi.back().tipo, 292);
        revisione.close();
    }
    EXPECT_EQ(archivi(), prima);

    {
        // Saved: the old registration is replaced by the new one under a new number.
        FinestraMovimento revisione;
        ASSERT_TRUE(revisione.apriRevisione(numero));
        BancoProva banco(revisione, servizi_);
        banco.scrivi("dare(0)", "300,00").esci("dare(0)").scrivi("avere(1)", "300,00").esci("avere(1)");
        banco.premi("command1");
        const std::vector<RecMC> righe = RigheGiornaleScritte();
        ASSERT_EQ(righe.size(), 2u);
        EXPECT_NE(righe[0].numeroRegistrazione, numero);
        EXPECT_EQ(righe[0].importoDare, 300.0);
        EXPECT_EQ(righe[0].descrizione, "Giroconto cassa");
        EXPECT_EQ(LeggiConto(Affitti).progressivoAvere, 300.0);
        EXPECT_TRUE(ContabilitaCoerente());
    }
    {
        FinestraMovimento revisione;
        ASSERT_TRUE(revisione.apriRevisione(RigheGiornaleScritte().front().numeroRegistrazione));
        BancoProva banco(revisione, servizi_);
        banco.rispondi({6}).premi("command2");
        EXPECT_TRUE(RigheGiornaleScritte().empty());
        EXPECT_EQ(LeggiConto(Cassa).progressivoDare, 0.0);
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

// Two fields of an invoice window that both refuse what they hold, because another workstation meanwhile
// registered the number or deleted the account: clicking from one to the other refuses the field left, once,
// and keeps the focus there; the field clicked is not checked then but when the user leaves it.
class CampiCheRifiutanoProva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        // A modal window left open by an earlier test would take the clicks.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isModal() && w->isVisible()) w->hide();
    }
    ServiziProva servizi_;
};

TEST_F(CampiCheRifiutanoProva, TwoRefusingFieldsRefuseOnceInTurnAndTheOtherIsCheckedWhenLeft) {
    struct Caso {
        bool vendita;
        const char* rifiuta;   // the field the user leaves by clicking the other
        const char* altro;     // refuses too, once checked
        const char* corretto;  // typed into the first one, which then takes it
    };
    const Caso casi[] = {
        {true, "text2", "text5", "59"},  // the number registered meanwhile, the customer deleted
        {true, "text5", "text2", ""},
        {false, "text5", "controp(0)", ""},  // the supplier and the counterpart deleted
        {false, "controp(0)", "text5", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.rifiuta) + " -> " + c.altro);
        CartellaProva cartella;
        PreparaAzienda(cartella);
        servizi_.messaggi.clear();
        servizi_.beep_ = 0;
        std::unique_ptr<QWidget> finestra;
        if (c.vendita) finestra = std::make_unique<mcfv>();
        else finestra = std::make_unique<MCFA>();
        BancoProva banco(*finestra, servizi_);
        banco.scrivi("text1", "15012024").esci("text1");
        if (c.vendita) {
            banco.scrivi("text2", "58").esci("text2");
            banco.scrivi("text5", "Rossi Mario").esci("text5");
        } else {
            banco.scrivi("text2", "A/12");
            banco.scrivi("text3", "15012024").esci("text3");
            banco.scrivi("text5", "Bianchi srl").esci("text5");
            banco.scrivi("controp(0)", "Affitti passivi").clicca("text4");  // on to the description
        }
        ASSERT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        ASSERT_EQ(servizi_.beep_, 0);
        // Another workstation registers sales invoice 58 and deletes the customer, the supplier and the account.
        ASSERT_EQ(ScriviRegistrazione(FatturaVendita({RigaIva(Vendite, "22", 5000, 1100)}, "58")).esito,
                  EsitoScrittura::Registrata);
        for (const QString& conto : {Rossi, Bianchi, Affitti}) ASSERT_EQ(sessione().pc.elimina(conto), 0);
        // Every refusal beeps; the sales number's shows its message too.
        auto conMessaggio = [&](const char* campo) { return c.vendita && QLatin1String(campo) == "text2" ? 1u : 0u; };
        const QString altroPrima = banco.testo(c.altro);

        banco.clicca(c.rifiuta);
        ASSERT_EQ(banco.fuoco(), banco.campo(c.rifiuta));
        banco.clicca(c.altro);
        EXPECT_EQ(servizi_.beep_, 1);
        EXPECT_EQ(servizi_.messaggi.size(), conMessaggio(c.rifiuta));
        EXPECT_EQ(banco.fuoco(), banco.campo(c.rifiuta));
        EXPECT_EQ(banco.testo(c.altro), altroPrima);

        // Mended, the first field lets the focus go; the other is checked as the user leaves it.
        banco.scrivi(c.rifiuta, c.corretto);
        banco.clicca(c.altro);
        EXPECT_EQ(servizi_.beep_, 1);
        EXPECT_EQ(banco.fuoco(), banco.campo(c.altro));
        banco.clicca(c.rifiuta);
        EXPECT_EQ(servizi_.beep_, 2);
        EXPECT_EQ(servizi_.messaggi.size(), conMessaggio(c.rifiuta) + conMessaggio(c.altro));
        EXPECT_EQ(banco.fuoco(), banco.campo(c.altro));
        for (const auto& m : servizi_.messaggi) EXPECT_EQ(m.testo, "Fattura già registrata");
    }
}

}  // namespace
