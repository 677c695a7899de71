// The credit-note and receipts kinds of the invoice form driven as a user would: a supplier note typed with
// the invoice it refers to and saved, its missing reference refused, and receipts split from gross amounts
// only when the amount was typed again.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "archive/apertura_archivi.h"
#include "common/conti/regole_conti.h"
#include "journal/ui/finestra_fattura.h"

#include <QCheckBox>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class FinestraNotaProva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        auto& pc = sessione().pc;
        ASSERT_EQ(pc.trova(0, Bianchi), 0);
        pc.r2 = pc.r;
        ImpostaChiaviRicerca(pc.r2);
        ASSERT_EQ(pc.put(Bianchi, PutRiscrivi), 0);
    }
    static void riga(BancoProva& banco, int i, const char* conto, const char* imponibile, const char* codice) {
        const QString n = QStringLiteral("(%1)").arg(i);
        banco.scrivi("controp" + n, conto).esci("controp" + n);
        banco.scrivi("imponibile" + n, imponibile).esci("imponibile" + n);
        banco.scrivi("codiva" + n, codice).esci("codiva" + n);
    }
    static void intestazione(BancoProva& banco) {
        banco.scrivi("text1", "20032024").esci("text1");
        banco.scrivi("text2", "NC7");
        banco.scrivi("text3", "18032024").esci("text3");
        banco.scrivi("text7", "42").esci("text7");
        banco.scrivi("Text8", "F15");
        banco.scrivi("text9", "10032024").esci("text9");
        banco.scrivi("text5", "Bianchi srl").esci("text5");
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(FinestraNotaProva, ASupplierNoteTypedAndSavedRefersToItsInvoice) {
    mcca finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(finestra.windowTitle(), "Registrazione nota credito fornitore");
    EXPECT_EQ(banco.testo("text4"), "Nota credito");
    EXPECT_EQ(banco.testo("Text10"), "1");
    intestazione(banco);
    riga(banco, 0, "Spese varie", "100", "22");
    riga(banco, 1, "Affitti passivi", "50", "22I");
    EXPECT_EQ(banco.testo("text6"), "183,00");
    banco.campo<QCheckBox>("Check1")->setChecked(true);
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    const auto righe = RigheGiornaleScritte();
    std::vector<std::tuple<QString, qint64, qint64>> linee;
    for (const auto& r : righe) linee.emplace_back(r.conto, InCentesimi(r.importoDare), InCentesimi(r.importoAvere));
    const std::vector<std::tuple<QString, qint64, qint64>> attese{
        {Bianchi, 18300, 0}, {Spese, 0, 10000}, {Affitti, 0, 5000}, {"00026", 0, 2200}, {"00014", 0, 1100}};
    EXPECT_EQ(linee, attese);
    EXPECT_EQ(righe[0].riferimentoPartita, Bianchi + "20240310F15");
    EXPECT_EQ(righe[0].tipoOperazione, "ca");
    EXPECT_EQ(righe[0].origine, 2);
    const auto registro = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(registro.size(), 2u);
    EXPECT_EQ(InCentesimi(registro[0].imponibile), -10000);
    EXPECT_EQ(registro[0].registro, "1x");
    EXPECT_EQ(registro[1].registro, "1");
    EXPECT_EQ(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).size(), 1u);
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("prot1")), 0);
    EXPECT_EQ(sessione().pr.r.valore, 42);
    EXPECT_TRUE(ContabilitaCoerente());
    // Cleared for the next note, the reference too.
    EXPECT_EQ(banco.testo("Text8"), "");
    EXPECT_EQ(banco.testo("text4"), "Nota credito");
}

TEST_F(FinestraNotaProva, ANoteWithoutItsInvoiceReferenceIsRefused) {
    mcca finestra;
    BancoProva banco(finestra, servizi_);
    intestazione(banco);
    banco.scrivi("Text8", "");
    riga(banco, 0, "Spese varie", "100", "22");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)");
    EXPECT_EQ(banco.fuoco(), banco.campo("Text8"));
    EXPECT_TRUE(RigheGiornaleScritte().empty());
}

TEST_F(FinestraNotaProva, ReceiptsSplitAGrossAmountOnlyWhenItWasTypedSinceTheLastSplit) {
    mcco finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text4"), "Corrispettivo");
    banco.campo<QCheckBox>("Check1")->setChecked(true);
    riga(banco, 0, "Vendite merci", "10,06", "22");
    EXPECT_EQ(banco.testo("imponibile(0)"), "8,24");
    EXPECT_EQ(banco.testo("importoiva(0)"), "1,82");
    // Leaving the code again splits nothing more.
    banco.scrivi("codiva(0)", "22").esci("codiva(0)");
    EXPECT_EQ(banco.testo("imponibile(0)"), "8,24");
    EXPECT_EQ(banco.testo("importoiva(0)"), "1,82");
    EXPECT_EQ(banco.testo("text6"), "10,06");
    // Unticked, the VAT is computed on the taxable amount.
    banco.campo<QCheckBox>("Check1")->setChecked(false);
    riga(banco, 1, "Vendite merci", "8,25", "22");
    EXPECT_EQ(banco.testo("importoiva(1)"), "1,82");
}

}  // namespace
