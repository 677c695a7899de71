// The rows a save keeps for the revision, along the user's path: receipts, a deferred sales invoice and a
// supplier credit note typed and saved keep their amounts as the fields showed them (a zero-rate row's VAT
// empty, an amount of thousands whole); the journal revision shows them again as typed and saves them again
// unchanged; rows kept by earlier versions in the point form are shown as their entry showed them.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "prima_nota_prova.h"
#include "revisione_prova.h"
#include "righe_salvate_prova.h"
#include "valori_prova.h"

#include "common/conti/regole_conti.h"
#include "common/ui/registro_finestre.h"
#include "journal/importi_righe_salvate.h"
#include "journal/ui/AMC.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_revisione.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

class RigheSalvateFinestre : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        auto& pc = sessione().pc;
        ASSERT_EQ(pc.trova(0, Bianchi), 0);
        pc.r2 = pc.r;
        ImpostaChiaviRicerca(pc.r2);
        ASSERT_EQ(pc.put(Bianchi, PutRiscrivi), 0);
        RegistroFinestre& registro = RegistroFinestre::istanza();
        registro.registra(QStringLiteral("mcco2"), &CreaRevisione<mcco2>);
        registro.registra(QStringLiteral("mcca2"), &CreaRevisione<mcca2>);
        registro.registra(QStringLiteral("mcfv2"), &CreaRevisione<mcfv2>);
        registro.registra(QStringLiteral("mcfv52"), &CreaRevisione<mcfv52>);
        registro.impostaModaleSenzaAttesa(true);
    }
    void TearDown() override {
        RegistroFinestre& registro = RegistroFinestre::istanza();
        for (const char* nome : {"mcco2", "mcca2", "mcfv2", "mcfv52"}) registro.rimuovi(QLatin1String(nome));
        registro.impostaModaleSenzaAttesa(false);
    }

    // The revision window the journal revision opened on `numero`, one of `nomi`.
    FinestraFattura* apriRevisione(const QString& numero, const std::vector<const char*>& nomi) {
        AMC amc;
        BancoProva elenco(amc, servizi_);
        ApriDallElenco(elenco, numero);
        for (const char* nome : nomi)
            if (auto* f = qobject_cast<FinestraFattura*>(RegistroFinestre::istanza().finestra(QLatin1String(nome))))
                return f;
        ADD_FAILURE() << "no revision window open";
        return nullptr;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

void Riga(BancoProva& banco, int i, const QString& conto, const char* imponibile, const char* codice) {
    const QString n = QStringLiteral("(%1)").arg(i);
    banco.scrivi("controp" + n, conto).esci("controp" + n);
    banco.scrivi("imponibile" + n, imponibile).esci("imponibile" + n);
    banco.scrivi("codiva" + n, codice).esci("codiva" + n);
}

struct Genere {
    const char* nome;
    std::function<std::unique_ptr<FinestraFattura>()> crea;
    std::function<void(BancoProva&)> intestazione;
    QString contropartita;
    std::vector<const char*> revisioni;
};

TEST_F(RigheSalvateFinestre, EachSaveKeepsItsAmountsAsShownAndTheRevisionShowsAndSavesThemAgain) {
    const std::vector<Genere> generi{
        {"mcco", [] { return std::make_unique<mcco>(); },
         [](BancoProva& b) {
             b.scrivi("text1", "05042024").esci("text1");
             b.scrivi("text2", "1").esci("text2");
             b.scrivi("text5", "Cassa").esci("text5");
         },
         QStringLiteral("Vendite merci"), {"mcco2"}},
        {"mcfv5", [] { return std::make_unique<mcfv5>(); },
         [](BancoProva& b) {
             b.scrivi("text1", "10042024").esci("text1");
             b.scrivi("text2", "44").esci("text2");
             b.scrivi("text5", "Rossi Mario").esci("text5");
         },
         QStringLiteral("Vendite merci"), {"mcfv52", "mcfv2"}},
        {"mcca", [] { return std::make_unique<mcca>(); },
         [](BancoProva& b) {
             b.scrivi("text1", "20032024").esci("text1");
             b.scrivi("text2", "NC7");
             b.scrivi("text3", "18032024").esci("text3");
             b.scrivi("text7", "42").esci("text7");
             b.scrivi("Text8", "F15");
             b.scrivi("text9", "10032024").esci("text9");
             b.scrivi("text5", "Bianchi srl").esci("text5");
         },
         QStringLiteral("Spese varie"), {"mcca2"}},
    };
    for (const Genere& g : generi) {
        SCOPED_TRACE(g.nome);
        {
            auto finestra = g.crea();
            BancoProva banco(*finestra, servizi_);
            g.intestazione(banco);
            Riga(banco, 0, g.contropartita, "1234,5", "22");
            Riga(banco, 1, g.contropartita, "100", "N2");  // zero rate: its description shown, the VAT empty
            EXPECT_EQ(banco.testo("importoiva(0)"), "271,59");
            EXPECT_EQ(banco.testo("importoiva(1)"), "");
            EXPECT_EQ(banco.testo("text6"), "1.606,09");
            servizi_.messaggi.clear();
            banco.premi("command1");
            ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        }
        // Purchases and sales alike: the taxable amounts and the VAT as the fields showed them.
        auto righeCome = [&](const QString& numero) {
            const auto righe = RigheSalvate(numero);
            ASSERT_EQ(righe.size(), 2u);
            EXPECT_EQ(righe[0].colonna1, g.contropartita);
            EXPECT_EQ(righe[0].colonna2, "1.234,50");
            EXPECT_EQ(righe[0].colonna3, "22");
            EXPECT_EQ(righe[0].colonna4, "271,59");
            EXPECT_EQ(righe[1].colonna2, "100,00");
            EXPECT_EQ(righe[1].colonna3, "N2");
            EXPECT_EQ(righe[1].colonna4, "");
        };
        const auto linee = RigheGiornaleScritte();
        const QString numero = linee.back().numeroRegistrazione;
        righeCome(numero);

        // The journal revision shows the rows as they were typed, and saves them again as they show.
        FinestraFattura* revisione = apriRevisione(numero, g.revisioni);
        ASSERT_NE(revisione, nullptr);
        {
            BancoProva banco(*revisione, servizi_);
            EXPECT_EQ(banco.testo("imponibile(0)"), "1.234,50");
            EXPECT_EQ(banco.testo("importoiva(0)"), "271,59");
            EXPECT_EQ(banco.testo("imponibile(1)"), "100,00");
            EXPECT_EQ(banco.testo("codiva(1)"), "N2");
            EXPECT_EQ(banco.testo("importoiva(1)"), "");
            EXPECT_EQ(banco.testo("text6"), "1.606,09");
            servizi_.messaggi.clear();
            banco.premi("command1");
            ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        }
        ChiudiFinestra(revisione);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto rivedute = RigheGiornaleScritte();
        ASSERT_EQ(rivedute.size(), linee.size());
        const QString nuovo = rivedute.back().numeroRegistrazione;
        EXPECT_NE(nuovo, numero);
        righeCome(nuovo);
        EXPECT_EQ(RigheSalvate(numero).size(), 2u);  // the old rows stay
        EXPECT_EQ(LineeInCentesimi(rivedute), LineeInCentesimi(linee));
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

// Receipts kept by an earlier version hold their amounts in the point form, a zero-rate row's VAT as " 0": the
// revision shows them as the entry showed them, the thousands whole and that VAT empty, and its save keeps
// them as they show now.
TEST_F(RigheSalvateFinestre, ReceiptsKeptInThePointFormAreShownAsTheirEntryShowedThem) {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("co");
    r.dataRegistrazione = QStringLiteral("05/04/2024");
    r.dataDocumento = r.dataRegistrazione;
    r.numeroDocumento = QStringLiteral("57");
    r.registroIva = QStringLiteral("2");
    r.descrizione = QStringLiteral("Corrispettivo");
    r.conto = Cassa;
    RigaGriglia aliquota = RigaIva(Vendite, "22", 123450, 27159);
    RigaGriglia esente = RigaIva(Vendite, "N2", 10000, 0);
    for (RigaGriglia* g : {&aliquota, &esente})
        g->colonne = {QStringLiteral("Vendite merci"), ImportoNumericoSalvato(g->imponibile), g->codiceIva,
                      ImportoNumericoSalvato(g->imposta)};
    ASSERT_EQ(esente.colonne[3], " 0");
    r.righe = {aliquota, esente};
    r.totale = Totale(r);
    const EsitoRegistrazione scritta = ScriviRegistrazione(r);
    ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata);

    FinestraFattura* revisione = apriRevisione(scritta.numeroRegistrazione, {"mcco2"});
    ASSERT_NE(revisione, nullptr);
    {
        BancoProva banco(*revisione, servizi_);
        EXPECT_EQ(banco.testo("imponibile(0)"), "1.234,50");
        EXPECT_EQ(banco.testo("importoiva(0)"), "271,59");
        EXPECT_EQ(banco.testo("imponibile(1)"), "100,00");
        EXPECT_EQ(banco.testo("importoiva(1)"), "");
        EXPECT_EQ(banco.testo("text6"), "1.606,09");
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    }
    ChiudiFinestra(revisione);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto righe = RigheSalvate(RigheGiornaleScritte().back().numeroRegistrazione);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].colonna2, "1.234,50");
    EXPECT_EQ(righe[0].colonna4, "271,59");
    EXPECT_EQ(righe[1].colonna4, "");
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
