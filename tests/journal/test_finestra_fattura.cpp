// The invoice windows driven as a user would: a purchase invoice typed and saved (with and without the
// non-deductible VAT on the cost accounts), the save's checks with their messages and focus, a protocol taken
// meanwhile, a date-order refusal and an empty register (with the supplier's note), a counterpart removed
// meanwhile, the supplier's memory, a sales invoice with its number checked
// against the register, a date of another year and the proposed protocol.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "archive/apertura_archivi.h"
#include "common/controlli/memorie.h"
#include "common/conti/regole_conti.h"
#include "journal/ui/finestra_fattura.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

class FinestraFatturaProva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().param.r.completamentoAutomatico = 1;
        // The search keys by which the type-ahead finds the parties.
        auto& pc = sessione().pc;
        for (const QString& conto : {Bianchi, Rossi}) {
            ASSERT_EQ(pc.trova(0, conto), 0);
            pc.r2 = pc.r;
            ImpostaChiaviRicerca(pc.r2);
            ASSERT_EQ(pc.put(conto, PutRiscrivi), 0);
        }
    }

    // Header of a purchase invoice of Bianchi, protocol 7 (proposed 1 on entering the field, then typed).
    static void intestazioneAcquisto(BancoProva& banco, const char* protocollo = "7") {
        banco.scrivi("text1", "20012024").esci("text1");
        banco.scrivi("text2", "A/12");
        banco.scrivi("text3", "15012024").esci("text3");
        banco.scrivi("text7", protocollo).esci("text7");
        banco.scrivi("text5", "Bia").esci("text5");  // the type-ahead completes the supplier
    }
    static void riga(BancoProva& banco, int i, const char* conto, const char* imponibile, const char* codice) {
        const QString n = QStringLiteral("(%1)").arg(i);
        banco.scrivi("controp" + n, conto).esci("controp" + n);
        banco.scrivi("imponibile" + n, imponibile).esci("imponibile" + n);
        EXPECT_EQ(banco.fuoco(), banco.campo("codiva" + n));  // leaving the taxable amount goes to the code
        banco.scrivi("codiva" + n, codice).esci("codiva" + n);
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

class FatturaAcquistoDigitata : public FinestraFatturaProva, public ::testing::WithParamInterface<bool> {};

TEST_P(FatturaAcquistoDigitata, TwoCodesOneNonDeductibleAreWrittenLineByLine) {
    const bool sulCosto = GetParam();
    sessione().param.r.costoIvaIndetraibile = sulCosto ? QStringLiteral("s") : QString();
    MCFA finestra;
    BancoProva banco(finestra, servizi_);
    intestazioneAcquisto(banco);
    EXPECT_EQ(banco.testo("text5"), "Bianchi srl");
    EXPECT_EQ(banco.campo<QComboBox>("Combo1")->currentText(), "R.D. 30/60/90 gg d.f.");  // the supplier's condition, if in the list
    riga(banco, 0, "Spese varie", "100", "22");
    riga(banco, 1, "Affitti passivi", "10,25", "10I");
    EXPECT_EQ(banco.testo("importoiva(0)"), "22,00");
    EXPECT_EQ(banco.testo("importoiva(1)"), "1,03");
    EXPECT_EQ(banco.testo("text6"), "133,28");
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    const auto righe = RigheGiornaleScritte();
    std::vector<std::tuple<QString, qint64, qint64>> linee;
    for (const auto& r : righe) linee.emplace_back(r.conto, InCentesimi(r.importoDare), InCentesimi(r.importoAvere));
    const QString indetraibile = sulCosto ? Affitti : QStringLiteral("00014");
    const std::vector<std::tuple<QString, qint64, qint64>> attese{
        {Bianchi, 0, 13328}, {Spese, 10000, 0}, {Affitti, 1025, 0}, {"00011", 2200, 0}, {indetraibile, 103, 0}};
    EXPECT_EQ(linee, attese);
    for (const auto& r : righe) {
        EXPECT_EQ(r.tipoOperazione, "fa");
        EXPECT_EQ(r.protocollo, "00007");
        EXPECT_EQ(r.numeroRegistrazione, righe.front().numeroRegistrazione);
    }
    EXPECT_EQ(righe.back().descrizione, sulCosto ? "Fattura acquisto (Iva ind.)" : "Fattura acquisto");

    const auto registro = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(registro.size(), 2u);
    EXPECT_EQ(registro[0].codiceIva, "22");
    EXPECT_EQ(registro[1].codiceIva, "10I");
    EXPECT_EQ(InCentesimi(registro[1].imposta), 103);
    EXPECT_EQ(registro[1].chiaveRegistroProtocollo, "100007");
    EXPECT_EQ(TuttiIRecord(sessione().tt, ApriTT, ChiudiTT).size(), 2u);
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("prot1")), 0);
    EXPECT_EQ(sessione().pr.r.valore, 7);
    EXPECT_EQ(InCentesimi(LeggiConto(Bianchi).progressivoAvere), 13328);
    EXPECT_EQ(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size(), 3u);  // the condition was shown
    EXPECT_TRUE(ContabilitaCoerente());

    // Cleared for the next invoice: dates, register and description stay; the focus is on the date.
    EXPECT_EQ(banco.testo("text1"), "20/01/2024");
    EXPECT_EQ(banco.testo("text4"), "Fattura acquisto");
    EXPECT_EQ(banco.testo("Text8"), "1");
    EXPECT_EQ(banco.testo("text5"), "");
    EXPECT_EQ(banco.testo("controp(0)"), "");
    EXPECT_EQ(banco.campo<QComboBox>("Combo1")->currentText(), "");
    EXPECT_TRUE(banco.campo<QLineEdit>("importoiva(0)")->isReadOnly());
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));

    // The next invoice of the supplier starts from its last counterpart.
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    EXPECT_EQ(banco.testo("controp(0)"), "Spese varie");
    EXPECT_EQ(banco.testo("codiva(0)"), "22");
}

INSTANTIATE_TEST_SUITE_P(IvaIndetraibile, FatturaAcquistoDigitata, ::testing::Bool());

TEST_F(FinestraFatturaProva, TheSaveChecksGiveTheirMessageAndFocusAndWriteNothing) {
    MCFA finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20012024").esci("text1");
    banco.scrivi("text2", "A/12");

    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO IL FORNITORE");
    EXPECT_EQ(banco.fuoco(), banco.campo("text5"));

    // A customer is no supplier: a beep, no message.
    banco.scrivi("text5", "Rossi Mario");
    const size_t prima = servizi_.messaggi.size();
    banco.premi("command1");
    EXPECT_EQ(servizi_.messaggi.size(), prima);
    EXPECT_EQ(banco.fuoco(), banco.campo("text5"));

    banco.scrivi("text5", "Bianchi srl").esci("text5");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO");
    EXPECT_EQ(banco.fuoco(), banco.campo("text7"));

    banco.scrivi("text7", "3").esci("text7");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA");

    riga(banco, 0, "Spese varie", "100", "22");
    banco.campo<QLineEdit>("text6")->setText("122,01");  // a total the rows do not make
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "0,01");
    EXPECT_EQ(servizi_.messaggi.back().titolo, "SBILANCIO");

    banco.scrivi("controp(2)", "Affitti passivi").esci("controp(2)");
    finestra.aggiornaTotale();
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE");
    EXPECT_EQ(banco.fuoco(), banco.campo("imponibile(2)"));
    EXPECT_TRUE(RigheGiornaleScritte().empty());

    // Refused while typing: a customer as counterpart, an unknown code (beeps, the focus stays).
    banco.scrivi("controp(3)", "Rossi Mario").esci("controp(3)");
    EXPECT_EQ(banco.fuoco(), banco.campo("controp(3)"));
    banco.scrivi("codiva(1)", "99").esci("codiva(1)");
    EXPECT_EQ(banco.fuoco(), banco.campo("codiva(1)"));
    // A code of rate 0 shows its description and leaves the VAT empty.
    banco.scrivi("codiva(0)", "N4").esci("codiva(0)");
    EXPECT_EQ(banco.ultimoMessaggio(), "Esenti art. 10 DPR 633/72");
    EXPECT_EQ(banco.testo("importoiva(0)"), "");
    EXPECT_EQ(banco.testo("text6"), "100,00");
}

TEST_F(FinestraFatturaProva, ADateOrderRefusalMovesNoFocusAndAnEmptyRegisterEndsTheSaveWithoutAWord) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        const char* registro;                           // the register's control
        std::function<void(BancoProva&)> intestazione;  // the header but its dates
    };
    const Caso casi[] = {
        {"MCFA", [] { return std::make_unique<MCFA>(); }, "Text8",
         [](BancoProva& b) {
             b.scrivi("text2", "A/12");
             b.scrivi("text7", "7").esci("text7");
             b.scrivi("text5", "Bianchi srl").esci("text5");
         }},
        {"mcca", [] { return std::make_unique<mcca>(); }, "Text10",
         [](BancoProva& b) {
             b.scrivi("text2", "NC7");
             b.scrivi("text7", "42").esci("text7");
             b.scrivi("Text8", "F15");
             b.scrivi("text9", "10012024").esci("text9");
             b.scrivi("text5", "Bianchi srl").esci("text5");
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto finestra = c.crea();
        BancoProva banco(*finestra, servizi_);
        banco.scrivi("text1", "20012024").esci("text1");
        c.intestazione(banco);
        riga(banco, 0, "Spese varie", "100", "22");
        banco.scrivi("text3", "25012024").esci("text3");
        QWidget* fuoco = banco.fuoco();
        ASSERT_NE(fuoco, banco.campo("text1"));
        banco.premi("command1");
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("La data di registrazione è precedente alla data del documento"));
        EXPECT_EQ(banco.fuoco(), fuoco);  // not sent to the registration date
        EXPECT_TRUE(RigheGiornaleScritte().empty());

        // Emptied and left, the register takes "1" again; empty when the save runs, the save ends silently.
        banco.scrivi("text3", "15012024").esci("text3");
        banco.scrivi(c.registro, "").esci(c.registro);
        EXPECT_EQ(banco.testo(c.registro), "1");
        banco.campo<QLineEdit>(c.registro)->clear();
        const size_t messaggi = servizi_.messaggi.size();
        const int beep = servizi_.beep_;
        EXPECT_FALSE(finestra->registra());
        EXPECT_EQ(servizi_.messaggi.size(), messaggi) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(servizi_.beep_, beep);
        EXPECT_TRUE(RigheGiornaleScritte().empty());
        EXPECT_TRUE(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).empty());
        EXPECT_EQ(banco.testo("text5"), "Bianchi srl");  // the window keeps what was typed
    }
}

TEST_F(FinestraFatturaProva, AProtocolTakenMeanwhileAsksAndNoKeepsTheWindowYesTakesTheNextFree) {
    struct Caso {
        int risposta;  // to the next protocol
        const char* protocollo;
        std::array<const char*, 2> altri;  // registered meanwhile by another workstation
        const char* scritto;               // nullptr: nothing written
    };
    for (const Caso& c : {Caso{7, "7", {"7", "8"}, nullptr}, Caso{6, "9", {"9", "10"}, "00011"}}) {
        SCOPED_TRACE(c.protocollo);
        servizi_.messaggi.clear();
        MCFA finestra;
        BancoProva banco(finestra, servizi_);
        intestazioneAcquisto(banco, c.protocollo);
        riga(banco, 0, "Spese varie", "100", "22");
        for (const char* altro : c.altri)
            ASSERT_EQ(ScriviRegistrazione(FatturaAcquisto({RigaIva(Spese, "22", 5000, 1100)}, altro)).esito,
                      EsitoScrittura::Registrata);
        const size_t righeAltre = RigheGiornaleScritte().size();

        banco.rispondi({6, c.risposta});  // the same supplier, number and date: go on; then the next protocol
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.at(0).testo.startsWith("Una fattura con lo stesso numero e data"));
        EXPECT_TRUE(servizi_.messaggi.at(1).testo.startsWith("Un'altra registrazione"));
        if (!c.scritto) {
            EXPECT_EQ(RigheGiornaleScritte().size(), righeAltre);
            EXPECT_EQ(banco.fuoco(), banco.campo("text7"));
            EXPECT_EQ(banco.testo("text5"), "Bianchi srl");
            continue;
        }
        EXPECT_EQ(RigheGiornaleScritte().back().protocollo, QLatin1String(c.scritto));
        EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("prot1")), 0);
        EXPECT_EQ(sessione().pr.r.valore, 11);
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(FinestraFatturaProva, ACounterpartRemovedMeanwhileIsRefusedAndNothingIsWritten) {
    MCFA finestra;
    BancoProva banco(finestra, servizi_);
    intestazioneAcquisto(banco);
    riga(banco, 0, "Affitti passivi", "100", "22");
    ASSERT_EQ(sessione().pc.elimina(Affitti), 0);  // another workstation deletes the account
    banco.premi("command1");
    EXPECT_TRUE(banco.ultimoMessaggio().contains("Affitti passivi"));
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_TRUE(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).empty());
}

TEST_F(FinestraFatturaProva, TheSupplierMemoryFillsOnlyAnEmptyFirstRow) {
    EXPECT_FALSE(MemorizzaContropartita(QStringLiteral("FA") + Bianchi, Spese, QStringLiteral("22")));
    MCFA finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("controp(0)", "Affitti passivi").esci("controp(0)");
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    EXPECT_EQ(banco.testo("controp(0)"), "Affitti passivi");
    EXPECT_EQ(banco.testo("codiva(0)"), "");
}

TEST_F(FinestraFatturaProva, ASalesInvoiceIsNumberedByTheUserAndCheckedAgainstItsRegister) {
    ASSERT_EQ(ScriviRegistrazione(FatturaVendita({RigaIva(Vendite, "22", 5000, 1100)}, "57")).esito,
              EsitoScrittura::Registrata);
    const size_t prima = RigheGiornaleScritte().size();
    mcfv finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text4"), "Fattura vendita");
    banco.scrivi("text1", "15012024").esci("text1");
    banco.scrivi("text2", "57").esci("text2");
    EXPECT_EQ(banco.ultimoMessaggio(), "Fattura già registrata");
    EXPECT_EQ(banco.fuoco(), banco.campo("text2"));
    const int beep = servizi_.beep_;
    banco.scrivi("Text7", "0a2").esci("Text7");  // 0 and a letter are dropped with a beep
    EXPECT_EQ(servizi_.beep_, beep + 2);
    banco.scrivi("text2", "5x7").esci("text2");
    EXPECT_EQ(banco.testo("text3"), "15/01/2024");
    banco.scrivi("text5", "Bianchi srl").esci("text5");  // a supplier is no customer
    EXPECT_EQ(banco.fuoco(), banco.campo("text5"));
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    banco.scrivi("codiva(0)", "22I").esci("codiva(0)");  // a non-deductible code is for purchases
    EXPECT_EQ(banco.fuoco(), banco.campo("codiva(0)"));
    riga(banco, 0, "Vendite merci", "200", "22");
    banco.campo<QCheckBox>("Check1")->setChecked(true);
    const size_t messaggi = servizi_.messaggi.size();
    banco.premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), messaggi) << banco.ultimoMessaggio().toStdString();

    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), prima + 3);
    EXPECT_EQ(righe[prima].conto, Rossi);
    EXPECT_EQ(InCentesimi(righe[prima].importoDare), 24400);
    EXPECT_EQ(righe[prima].numeroDocumento, "000057");
    EXPECT_EQ(righe[prima].registroIva, "2");
    EXPECT_EQ(righe[prima + 2].conto, "00025");
    const auto registro = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
    EXPECT_EQ(registro.back().chiaveRegistroNumero, "200057");
    EXPECT_EQ(registro.back().registro, "2x");
    EXPECT_FALSE(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).empty());
    EXPECT_EQ(banco.testo("Text7"), "2");
    EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(ContabilitaCoerente());
}

// "&Registra" by its accelerator while the focus is still in the VAT code: the code's exit runs first, as moving
// to the button would, so that the VAT reaches the register, the journal and the party's total.
TEST_F(FinestraFatturaProva, TheSaveFromTheVatCodeFieldRunsItsExitFirst) {
    struct Caso {
        const char* lato;
        std::function<std::unique_ptr<FinestraFattura>()> finestra;
        std::function<void(BancoProva&)> intestazione;
        const char* conto;
        const char* imponibile;
        const char* codice;
        QString parte;
        qint64 iva, totale;
    };
    const Caso casi[] = {
        {"purchase", [] { return std::make_unique<MCFA>(); }, [](BancoProva& b) { intestazioneAcquisto(b); },
         "Spese varie", "500", "22", Bianchi, 11000, 61000},
        {"sales", [] { return std::make_unique<mcfv>(); },
         [](BancoProva& b) {
             b.scrivi("text1", "20012024").esci("text1");
             b.scrivi("text2", "9").esci("text2");
             b.scrivi("text5", "Rossi Mario").esci("text5");
         },
         "Vendite merci", "300", "10", Rossi, 3000, 33000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lato);
        const size_t prima = RigheGiornaleScritte().size();
        const auto finestra = c.finestra();
        BancoProva banco(*finestra, servizi_);
        c.intestazione(banco);
        banco.scrivi("controp(0)", c.conto).esci("controp(0)");
        banco.scrivi("imponibile(0)", c.imponibile).esci("imponibile(0)");
        banco.scrivi("codiva(0)", c.codice).premi("command1");
        auto righe = RigheGiornaleScritte();
        ASSERT_EQ(righe.size(), prima + 3) << banco.ultimoMessaggio().toStdString();
        righe.erase(righe.begin(), righe.begin() + static_cast<long>(prima));
        EXPECT_EQ(righe[0].conto, c.parte);
        EXPECT_EQ(InCentesimi(righe[0].importoDare + righe[0].importoAvere), c.totale);
        EXPECT_EQ(InCentesimi(righe[2].importoDare + righe[2].importoAvere), c.iva);
        EXPECT_TRUE(ContabilitaCoerente());
    }
    EXPECT_EQ(InCentesimi(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).back().imposta), 11000);
    EXPECT_EQ(InCentesimi(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).back().imposta), 3000);
}

// Leaving the number of a sales invoice fills the document date only while it is empty.
TEST_F(FinestraFatturaProva, TheSalesNumberFillsOnlyAnEmptyDocumentDate) {
    struct Caso {
        const char* digitata;
        const char* attesa;
    };
    for (const Caso& c : {Caso{"", "20240220"}, Caso{"18022024", "20240218"}}) {
        SCOPED_TRACE(c.digitata);
        const size_t prima = RigheGiornaleScritte().size();
        mcfv finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "20022024").esci("text1");
        if (*c.digitata) banco.scrivi("text3", c.digitata).esci("text3");
        banco.scrivi("text2", QString::number(10 + prima)).esci("text2");
        banco.scrivi("text5", "Rossi Mario").esci("text5");
        riga(banco, 0, "Vendite merci", "200", "22");
        banco.premi("command1");
        const auto righe = RigheGiornaleScritte();
        ASSERT_GT(righe.size(), prima) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(righe.back().dataDocumento, QLatin1String(c.attesa));
    }
}

TEST_F(FinestraFatturaProva, AnotherYearIsOnlyRefusedAndTheProposedProtocolIsReplacedByTyping) {
    MCFA finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20012023").esci("text1");
    QCoreApplication::processEvents();  // the field checks its date once the focus has settled
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    banco.scrivi("text1", "20012024").esci("text1");

    // Entered with the mouse: the proposal (1, the register's next protocol) is selected, and "5" replaces it.
    auto* protocollo = banco.campo<QLineEdit>("text7");
    finestra.activateWindow();
    QCoreApplication::processEvents();
    ClicDelMouse(protocollo, QPoint(protocollo->width() - 3, protocollo->height() / 2));  // after the text
    ASSERT_TRUE(protocollo->hasFocus());
    EXPECT_EQ(protocollo->text(), "1");
    EXPECT_EQ(protocollo->selectedText(), "1");
    banco.digita("text7", "5");
    EXPECT_EQ(protocollo->text(), "5");
}

// The receipts window: its description labelled "Descrizione :" (its revision's "Descrizione:"); the number, entered
// with Tab from the register, shows the register's next one with the caret after it, nothing selected, so a digit
// typed goes after it; coming back to the field proposes it again.
TEST_F(FinestraFatturaProva, TheReceiptsNumberIsProposedUnselectedUnderTheWindowsOwnLabel) {
    EXPECT_EQ(mcco2().findChild<QLabel*>(QStringLiteral("Label4"))->text(), "Descrizione:");
    mcco finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("Label4"), "Descrizione :");
    banco.scrivi("text1", "20032024").esci("text1");
    EXPECT_EQ(banco.tab("Text7", 1), (QStringList{"Text7", "text2"}));
    auto* numero = banco.campo<QLineEdit>("text2");
    EXPECT_EQ(numero->text(), "1");
    EXPECT_FALSE(numero->hasSelectedText());
    EXPECT_EQ(numero->cursorPosition(), 1);
    banco.digita("text2", "2");
    EXPECT_EQ(numero->text(), "12");
    banco.esci("text2");
    EXPECT_EQ(banco.tab("Text7", 1), (QStringList{"Text7", "text2"}));
    EXPECT_EQ(numero->text(), "1");
    EXPECT_FALSE(numero->hasSelectedText());
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

}  // namespace
