// The credit-note and receipts kinds of the invoice form driven as a user would: a supplier note typed with
// the invoice it refers to and saved, its missing reference refused, receipts typed and saved with the next
// registration date recalling their accounts, receipts split from gross amounts only when the amount was typed
// again, and the journal revision opening each kind's revision on a saved note or receipt.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "prima_nota_prova.h"
#include "revisione_prova.h"

#include "archive/apertura_archivi.h"
#include "base/dati_sessione.h"
#include "common/conti/regole_conti.h"
#include "common/ui/registro_finestre.h"
#include "journal/ui/AMC.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_revisione.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <tuple>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Types notes and receipts into the real windows field by field, saves them with the button, then
// reads the journal, the VAT registers and the windows back to see what was written. The fixture
// prepares a test company before each test, and its helpers type a header and a row in the order a
// user would. BancoProva drives one window and servizi_ gathers the messages from all the windows
// of a test, so a test that counts messages clears the list first. Later tests write documents
// directly with ScriviRegistrazione, to stand for another workstation or to have something to
// revise.
class FinestraNotaProva : public ::testing::Test {
protected:
    // Bianchi's record is read, copied, given its search keys and written back under the same key.
    // Without the keys the type-ahead could not find the supplier. The checks on 0 stop the test
    // here if the prepared company lacks the account.
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        auto& pc = sessione().pc;
        ASSERT_EQ(pc.trova(0, Bianchi), 0);
        pc.r2 = pc.r;
        ImpostaChiaviRicerca(pc.r2);
        ASSERT_EQ(pc.put(Bianchi, PutRiscrivi), 0);
    }
    // Types row i, counted from 0, leaving every field so that its exit code runs. The order
    // matters: the exit from the VAT code works out the VAT and the total from the taxable amount,
    // which must already be there.
    static void riga(BancoProva& banco, int i, const char* conto, const char* imponibile, const char* codice) {
        const QString n = QStringLiteral("(%1)").arg(i);
        banco.scrivi("controp" + n, conto).esci("controp" + n);
        banco.scrivi("imponibile" + n, imponibile).esci("imponibile" + n);
        banco.scrivi("codiva" + n, codice).esci("codiva" + n);
    }
    // A complete supplier-note header: registered on 20/03/2024, document NC7 of 18/03, protocol
    // 42, referring to invoice F15 of 10/03. The dates run in the order a new document needs,
    // since a registration earlier than its document is refused. Rows are left to the caller, so
    // the total is still empty.
    static void intestazione(BancoProva& banco) {
        banco.scrivi("text1", "20032024").esci("text1");
        banco.scrivi("text2", "NC7");
        banco.scrivi("text3", "18032024").esci("text3");
        banco.scrivi("text7", "42").esci("text7");
        banco.scrivi("Text8", "F15");
        banco.scrivi("text9", "10032024").esci("text9");
        banco.scrivi("text5", "Bianchi srl").esci("text5");
    }

    // Shared by all the windows of one test: messages, beeps and queued answers pass through it,
    // and what an earlier window said is still there until cleared.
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
    // 100,00 plus 22,00 and 50,00 plus 11,00 make 183,00: the VAT of the non-deductible code 22I
    // counts in the total like the other.
    EXPECT_EQ(banco.testo("text6"), "183,00");
    banco.campo<QCheckBox>("Check1")->setChecked(true);
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    const auto righe = RigheGiornaleScritte();
    // A note reverses the sides of a purchase invoice: the supplier is debited 183,00 and the
    // costs and the VAT are credited. The 11,00 of code 22I goes to account 00014, apart from the
    // 22,00 on 00026, and the credits add up again to 183,00.
    EXPECT_EQ(LineeInCentesimi(righe), (std::vector<LineaInCentesimi>{{Bianchi, 18300, 0},
                                                                      {Spese, 0, 10000},
                                                                      {Affitti, 0, 5000},
                                                                      {"00026", 0, 2200},
                                                                      {"00014", 0, 1100}}));
    // The reference is the supplier's account, the invoice date as year, month and day, then the
    // invoice number, with nothing between them.
    EXPECT_EQ(righe[0].riferimentoPartita, Bianchi + "20240310F15");
    EXPECT_EQ(righe[0].tipoOperazione, "ca");
    EXPECT_EQ(righe[0].origine, 2);
    const auto registro = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(registro.size(), 2u);
    // The journal shows the note by swapping sides and keeps its amounts positive, while the VAT
    // register keeps the side and turns the sign: 100,00 is stored as -100,00.
    EXPECT_EQ(InCentesimi(registro[0].imponibile), -10000);
    // With Check1 ticked, the first of the note's two register records carries an x after the
    // register number and the second has the number alone.
    EXPECT_EQ(registro[0].registro, "1x");
    EXPECT_EQ(registro[1].registro, "1");
    EXPECT_EQ(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).size(), 1u);
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("prot1")), 0);
    // The value kept under "prot" plus the register number becomes the protocol just typed, 42,
    // though nothing was registered before it.
    EXPECT_EQ(sessione().pr.r.valore, 42);
    EXPECT_TRUE(ContabilitaCoerente());
    // Cleared for the next note, the reference too: the dates empty, without their mask until they are entered.
    EXPECT_EQ(banco.testo("Text8"), "");
    EXPECT_EQ(banco.testo("text3"), "");
    EXPECT_EQ(banco.testo("text9"), "");
    EXPECT_EQ(banco.testo("text4"), "Nota credito");
}

TEST_F(FinestraNotaProva, ANoteWithoutItsInvoiceReferenceIsRefused) {
    mcca finestra;
    BancoProva banco(finestra, servizi_);
    intestazione(banco);
    // Empties just the invoice number of an otherwise full header. The reference date stays, so
    // the refusal can come from the number alone.
    banco.scrivi("Text8", "");
    riga(banco, 0, "Spese varie", "100", "22");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)");
    EXPECT_EQ(banco.fuoco(), banco.campo("Text8"));
    EXPECT_TRUE(RigheGiornaleScritte().empty());
}

// Each field the save finds empty, with the fields after it in the save's order left empty too: the first
// missing one is told, with the focus on it, and nothing is written. The supplier's note and the customer's, each
// in its own order.
TEST_F(FinestraNotaProva, ANoteLeftIncompleteIsRefusedAtItsFirstMissingFieldInTheSavesOrder) {
    // One step of the save's checks: the control that gets the focus, the message when it is
    // empty, and how to fill it so that the save moves on to the next check.
    struct Campo {
        const char* nome;
        const char* messaggio;
        std::function<void(BancoProva&)> scrivi;
    };
    // Makes a filler for a plain field. The copy capture is needed because the filler is called
    // after this lambda has returned; the pointers stay valid because they are given string
    // literals. With esci true the field is also left, so that its exit code runs.
    auto testo = [](const char* nome, const char* t, bool esci = false) {
        return [=](BancoProva& banco) {
            banco.scrivi(nome, t);
            if (esci) banco.esci(nome);
        };
    };
    struct Nota {
        std::function<std::unique_ptr<QWidget>()> crea;
        std::vector<Campo> ordine;
    };
    // The same control name has another role in the two windows: text7 is the protocol in the
    // supplier's note but the invoice number referred to in the customer's, and Text8 is the
    // invoice number in the first and its date in the second. The total, text6, is made by the
    // rows, so its filler types a whole row.
    const Nota note[] = {
        {[] { return std::make_unique<mcca>(); },
         {{"text5", "NON E' STATO INSERITO IL FORNITORE", testo("text5", "Bianchi srl", true)},
          {"text2", "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", testo("text2", "NC7")},
          {"text6", "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
           [](BancoProva& banco) { riga(banco, 0, "Spese varie", "100", "22"); }},
          {"text7", "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", testo("text7", "42", true)},
          {"Text8", "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)", testo("Text8", "F15")},
          {"text9", "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)", testo("text9", "10032024", true)}}},
        {[] { return std::make_unique<mccv>(); },
         {{"text5", "NON E' STATO INSERITO IL CLIENTE", testo("text5", "Rossi Mario", true)},
          {"text2", "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", testo("text2", "9", true)},
          {"text6", "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
           [](BancoProva& banco) { riga(banco, 0, "Vendite merci", "100", "22"); }},
          {"text7", "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)", testo("text7", "15")},
          {"Text8", "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)", testo("Text8", "10032024", true)}}},
    };
    for (const Nota& nota : note) {
        // Each round leaves out one field and those after it. With mancante 2 on the supplier's
        // note, text5 and text2 are filled and the total, protocol and reference are empty, yet
        // just the message for the total may come. The two lists give 6 and 5 rounds, each on a
        // new window.
        for (size_t mancante = 0; mancante < nota.ordine.size(); ++mancante) {
            const Campo& atteso = nota.ordine[mancante];
            SCOPED_TRACE(atteso.messaggio);
            const auto finestra = nota.crea();
            BancoProva banco(*finestra, servizi_);
            banco.scrivi("text1", "20032024").esci("text1");
            // The fields before the missing one, the rows (the total) last.
            for (size_t i = 0; i < mancante; ++i)
                if (QByteArray(nota.ordine[i].nome) != "text6") nota.ordine[i].scrivi(banco);
            for (size_t i = 0; i < mancante; ++i)
                if (QByteArray(nota.ordine[i].nome) == "text6") nota.ordine[i].scrivi(banco);
            // Drops whatever was said while typing, so that the count of one below concerns the
            // save alone.
            servizi_.messaggi.clear();
            banco.premi("command1");
            ASSERT_EQ(servizi_.messaggi.size(), 1u);
            EXPECT_EQ(servizi_.messaggi[0].testo, atteso.messaggio);
            EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
            EXPECT_EQ(servizi_.messaggi[0].titolo, "Errore");
            EXPECT_EQ(banco.fuoco(), banco.campo(atteso.nome));
            EXPECT_TRUE(RigheGiornaleScritte().empty());
        }
    }
}

TEST_F(FinestraNotaProva, ACustomerNoteReferringToInvoiceZeroIsRefused) {
    mccv finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text2", "9").esci("text2");
    // A zero is text, so the field is not empty, but the save must treat it as a missing number
    // and give the same message. Everything else is filled in, which leaves the zero as the one
    // reason for the refusal.
    banco.scrivi("text7", "0");
    banco.scrivi("Text8", "10032024").esci("Text8");
    banco.scrivi("text5", "Rossi Mario").esci("text5");
    riga(banco, 0, "Vendite merci", "100", "22");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)");
    EXPECT_EQ(banco.fuoco(), banco.campo("text7"));
    EXPECT_TRUE(RigheGiornaleScritte().empty());
}

TEST_F(FinestraNotaProva, ReceiptsSplitAGrossAmountOnlyWhenItWasTypedSinceTheLastSplit) {
    mcco finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text4"), "Corrispettivo");
    banco.campo<QCheckBox>("Check1")->setChecked(true);
    riga(banco, 0, "Vendite merci", "10,06", "22");
    // The figures follow from rounding twice: 10,06 / 1,22 is 8,2459, rounded to 8,25; 22% of that
    // is 1,815, rounded to 1,82; the taxable amount is what remains, 10,06 - 1,82 = 8,24. Taking
    // it by difference keeps the sum equal to the takings typed.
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
    // 22% of 8,25 is 1,815, and the half cent is rounded up.
    EXPECT_EQ(banco.testo("importoiva(1)"), "1,82");
}

// The last row's code, then the buttons, then "Scorporo Iva", which Space ticks: a day's takings with the split
// need no mouse.
TEST_F(FinestraNotaProva, ReceiptsReachTheSplitBoxWithTabAfterTheButtons) {
    mcco finestra;
    BancoProva banco(finestra, servizi_);
    // The list returned starts with the field itself, so three presses of Tab give four names. The
    // row is the last one, number 8 counting from 0.
    EXPECT_EQ(banco.tab("codiva(8)", 3), (QStringList{"codiva(8)", "command1", "command4", "Check1"}));
    banco.tasto("Check1", Qt::Key_Space);
    EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
}

TEST_F(FinestraNotaProva, ReceiptsTypedAndSavedAreReadBackAndTheNextDateRecallsTheirAccounts) {
    mcco finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "05042024").esci("text1");
    EXPECT_EQ(banco.testo("text5"), "");  // no receipts yet: nothing to recall
    // Receipts test their number before their account.
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO");
    servizi_.messaggi.clear();
    banco.scrivi("text2", "1").esci("text2");
    // The document date was not typed: leaving the number copies the registration date into it,
    // because it was empty.
    EXPECT_EQ(banco.testo("text3"), "05/04/2024");
    banco.scrivi("text5", "Cassa").esci("text5");
    riga(banco, 0, "Vendite merci", "100", "22");
    riga(banco, 1, "Vendite merci", "50", "10");
    // 100,00 + 22,00 + 50,00 + 5,00 = 177,00.
    EXPECT_EQ(banco.testo("text6"), "177,00");
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();

    const auto righe = RigheGiornaleScritte();
    // Rows on the same account are added together in the journal: 100,00 and 50,00 give one line
    // of 150,00 on the sales account, and the VAT at the two rates, 22,00 and 5,00, one line of
    // 27,00. The VAT register still has a record for each row.
    EXPECT_EQ(LineeInCentesimi(righe),
              (std::vector<LineaInCentesimi>{{Cassa, 17700, 0}, {Vendite, 0, 15000}, {"00013", 0, 2700}}));
    EXPECT_EQ(righe[0].tipoOperazione, "co");
    EXPECT_EQ(righe[0].numeroDocumento, "000001");
    EXPECT_EQ(righe[0].dataDocumento, "20240405");
    const auto registro = TuttiIRecord(sessione().ic, ApriIC, ChiudiIC);
    ASSERT_EQ(registro.size(), 2u);
    for (const RecIC& r : registro) {
        // The register number comes first, then the document number padded to five digits: 1 and
        // 00001. The journal pads the same number to six.
        EXPECT_EQ(r.chiaveRegistroNumero, "100001");
        EXPECT_EQ(r.mese, "04");
    }
    EXPECT_EQ(InCentesimi(registro[0].imposta) + InCentesimi(registro[1].imposta), 2700);
    // Receipts are counted under "co" plus the register number, apart from the protocols under
    // "prot".
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("co1")), 0);
    EXPECT_EQ(sessione().pr.r.valore, 1);
    EXPECT_TRUE(ContabilitaCoerente());
    // Cleared for the next receipt: the dates, register and description stay.
    EXPECT_EQ(banco.testo("text1"), "05/04/2024");
    EXPECT_EQ(banco.testo("text4"), "Corrispettivo");
    EXPECT_EQ(banco.testo("text5"), "");

    // Whatever the fields hold, a valid registration date brings back the last receipt's account and first row;
    // a date refused brings back nothing.
    banco.scrivi("text5", "Spese varie").esci("text5");
    banco.scrivi("controp(0)", "Affitti passivi").esci("controp(0)");
    // A date of another year is refused, and the recall must not run before that check: the
    // account typed over is still there. The same day and month in 2024 is then accepted and
    // brings the accounts back.
    banco.scrivi("text1", "06042023").esci("text1");
    EXPECT_EQ(banco.testo("text5"), "Spese varie");
    banco.scrivi("text1", "06042024").esci("text1");
    EXPECT_EQ(banco.testo("text5"), "Cassa");
    // The recall overwrites a row already filled, unlike the supplier's memory in the invoice
    // window, which leaves a first row in use as it is.
    EXPECT_EQ(banco.testo("controp(0)"), "Vendite merci");
    EXPECT_EQ(banco.testo("codiva(0)"), "22");
}

// Builds a document with one row of 100,00 plus 22,00 VAT, dated 18/03/2024 and registered on
// 20/03/2024 in register 1. The total is taken once the row is in place, giving 122,00. Callers
// add the protocol or the reference and may change the register afterwards, as neither alters the
// total.
Registrazione DocumentoNota(const char* tipo, const QString& conto, const QString& contropartita, const char* descrizione,
                        const char* numero) {
    Registrazione r;
    r.tipoOperazione = QLatin1String(tipo);
    r.dataRegistrazione = QStringLiteral("20/03/2024");
    r.dataDocumento = QStringLiteral("18/03/2024");
    r.numeroDocumento = QLatin1String(numero);
    r.registroIva = QStringLiteral("1");
    r.descrizione = QStringLiteral("Nota credito");
    r.conto = conto;
    r.righe = {RigaConColonne(contropartita, descrizione, "22", 10000, 2200)};
    r.totale = Totale(r);
    return r;
}

// Bianchi's note "NC7", protocol 42, on invoice "F15" of 10/03/2024.
Registrazione NotaFornitore() {
    Registrazione r = DocumentoNota("ca", Bianchi, Spese, "Spese varie", "NC7");
    r.protocollo = QStringLiteral("42");
    r.numeroRiferimento = QStringLiteral("F15");
    // Written as year, month and day, unlike the registration and document dates above, which have
    // day first and slashes; the window shows it as 10/03/2024.
    r.dataRiferimento = QStringLiteral("20240310");
    return r;
}

TEST_F(FinestraNotaProva, TheJournalRevisionOpensEachKindsRevisionLoadedWithTheSavedDocument) {
    Registrazione cliente = DocumentoNota("cv", Rossi, Vendite, "Vendite merci", "8");
    cliente.numeroRiferimento = QStringLiteral("31");
    cliente.dataRiferimento = QStringLiteral("20240220");
    Registrazione corrispettivo = DocumentoNota("co", Cassa, Vendite, "Vendite merci", "57");
    corrispettivo.registroIva = QStringLiteral("2");
    corrispettivo.descrizione = QStringLiteral("Corrispettivo");

    struct Caso {
        Registrazione registrazione;
        const char* finestra;
        const char* titolo;
        std::vector<std::pair<const char*, const char*>> campi;
    };
    // The register has a different control in each window: Text10 for the supplier's note, Text9
    // for the customer's and Text7 for the receipts. The labels are compared to the letter,
    // including the space that ends "Importo: ".
    const std::vector<Caso> casi{
        {NotaFornitore(), "mcca2", "Revisione nota credito fornitore",
         {{"text5", "Bianchi srl"}, {"text7", "42"}, {"Text10", "1"}, {"Text8", "F15"}, {"text9", "10/03/2024"},
          {"LabelRifData", "Data:"}, {"Label6", "Totale:"}, {"controp(0)", "Spese varie"}}},
        {cliente, "mccv2", "Revisione nota credito cliente",
         {{"text5", "Rossi Mario"}, {"text2", "8"}, {"Text9", "1"}, {"text7", "31"}, {"Text8", "20/02/2024"},
          {"controp(0)", "Vendite merci"}}},
        {corrispettivo, "mcco2", "Revisione corrispettivo",
         {{"text5", "Cassa"}, {"text2", "57"}, {"Text7", "2"}, {"text4", "Corrispettivo"}, {"Label6", "Importo: "},
          {"controp(0)", "Vendite merci"}}},
    };
    // The registry is one instance for the whole program, so the windows registered here and the
    // mode changed below are undone at the end of the test.
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.registra(QStringLiteral("mcca2"), &CreaRevisione<mcca2>);
    registro.registra(QStringLiteral("mccv2"), &CreaRevisione<mccv2>);
    registro.registra(QStringLiteral("mcco2"), &CreaRevisione<mcco2>);
    // The journal opens a revision as a modal window. In this mode the opening returns at once,
    // which lets the test read the window while it is still open.
    registro.impostaModaleSenzaAttesa(true);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        Registrazione r = c.registrazione;
        const EsitoRegistrazione scritta = ScriviRegistrazione(r);
        ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata);
        AMC amc;
        BancoProva elenco(amc, servizi_);
        // The document is picked by the registration number the write returned, because those of
        // the earlier cases stay in the same journal.
        ApriDallElenco(elenco, scritta.numeroRegistrazione);
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        auto* finestra = qobject_cast<FinestraFattura*>(registro.finestra(QLatin1String(c.finestra)));
        ASSERT_NE(finestra, nullptr);
        EXPECT_EQ(finestra->objectName(), QLatin1String(c.finestra));
        EXPECT_EQ(finestra->windowTitle(), QLatin1String(c.titolo));
        BancoProva banco(*finestra, servizi_);
        for (const auto& [nome, testo] : c.campi) EXPECT_EQ(banco.testo(nome), QString::fromUtf8(testo)) << nome;
        EXPECT_EQ(banco.testo("text1"), "20/03/2024");
        EXPECT_EQ(banco.testo("text6"), "122,00");
        EXPECT_EQ(banco.testo("imponibile(0)"), "100,00");
        EXPECT_EQ(banco.testo("command4"), "&Elimina");
        ChiudiFinestra(finestra);
        // Qt carries out deferred deletions from a running event loop, which the test does not
        // have. Sending them here removes a window closed that way before the next case starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const char* nome : {"mcca2", "mccv2", "mcco2"}) registro.rimuovi(QLatin1String(nome));
    registro.impostaModaleSenzaAttesa(false);
    EXPECT_TRUE(ContabilitaCoerente());  // closed without saving: the books as they were
}

TEST_F(FinestraNotaProva, ANoteWithADueDateSettledIsShownButNeitherSavedNorDeleted) {
    const EsitoRegistrazione scritta = ScriviRegistrazione(NotaFornitore());
    ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata);
    auto& sf = sessione().sf;
    ASSERT_FALSE(ApriSF(Dove::current()));
    QString nome;
    // Finds a due date written for the note. Its key is taken inside the scan, while it belongs to
    // the record in hand, since the write below needs both. An empty key afterwards would mean
    // that nothing was found.
    ASSERT_FALSE(sf.scorri(ChiaveNome, [&](const RecSF& v) {
        nome = sf.nome;
        sf.r2 = v;
        return false;
    }));
    ASSERT_FALSE(nome.isEmpty());
    // Marks the due date as settled directly in the archive, without going through a payment.
    sf.r2.dataSaldo = QStringLiteral("20240401");
    ASSERT_FALSE(sf.put(nome, PutRiscrivi));
    ChiudiSF();

    mcca2 finestra;
    // Opening still succeeds: the note can be looked at, with a message to explain, while both the
    // save and the delete buttons are disabled.
    ASSERT_TRUE(finestra.apriRevisione(scritta.numeroRegistrazione));
    BancoProva banco(finestra, servizi_);
    EXPECT_TRUE(banco.ultimoMessaggio().startsWith(QStringLiteral("La nota di credito ha scadenze saldate")));
    for (const char* pulsante : {"command1", "command4"}) EXPECT_FALSE(banco.campo(pulsante)->isEnabled()) << pulsante;
}

// The last five-digit number taken by another workstation after it was typed: there is no free one after it,
// and the save says so instead of registering a number cut to the field.
TEST_F(FinestraNotaProva, AFreeNumberPastTheLastFiveDigitOneIsRefusedNeverCut) {
    {
        mcco finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "05042024").esci("text1");
        banco.scrivi("text2", "99999").esci("text2");
        banco.scrivi("text5", "Cassa").esci("text5");
        riga(banco, 0, "Vendite merci", "100", "22");
        // Written after the number has been typed and left, so that the clash is met by the save
        // and not by the field's own check. It falls in register 1, the one the window is using.
        Registrazione altra = DocumentoNota("co", Cassa, Vendite, "Vendite merci", "99999");
        ASSERT_EQ(ScriviRegistrazione(altra).esito, EsitoScrittura::Registrata);
        const size_t linee = RigheGiornaleScritte().size();
        servizi_.messaggi.clear();
        // Answer 6, a yes, is ready in case the save offers the next free number. The one message
        // expected is the refusal, so no such question comes first: the next number would be
        // 100000, which cut to five digits would become 10000, another document's number.
        banco.rispondi({6}).premi("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8("Il numero di documento non è valido"));
        EXPECT_EQ(banco.testo("text2"), "99999");
        EXPECT_EQ(RigheGiornaleScritte().size(), linee);
    }
    {
        mcca finestra;
        BancoProva banco(finestra, servizi_);
        intestazione(banco);
        banco.scrivi("text7", "99999").esci("text7");
        riga(banco, 0, "Spese varie", "100", "22");
        Registrazione altra = NotaFornitore();
        altra.protocollo = QStringLiteral("99999");
        // A document number other than NC7 keeps the question about a document with the same
        // number and date out of the way; the two notes clash on the protocol alone.
        altra.numeroDocumento = QStringLiteral("NC1");
        ASSERT_EQ(ScriviRegistrazione(altra).esito, EsitoScrittura::Registrata);
        // Counted after the other workstation's note is in, so an equal count later means that the
        // refused save added no line.
        const size_t linee = RigheGiornaleScritte().size();
        servizi_.messaggi.clear();
        banco.rispondi({6}).premi("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8("Il numero di protocollo non è valido"));
        EXPECT_EQ(banco.testo("text7"), "99999");
        EXPECT_EQ(RigheGiornaleScritte().size(), linee);
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

// The revisions of the notes and the receipts: the reference date keeps what it shows when entered, a
// registration dated before its document is saved, and the receipts have no due-date box.
TEST_F(FinestraNotaProva, TheRevisionsKeepTheReferenceDateAndTakeARegistrationDatedBeforeItsDocument) {
    Registrazione cliente = DocumentoNota("cv", Rossi, Vendite, "Vendite merci", "8");
    cliente.numeroRiferimento = QStringLiteral("31");
    cliente.dataRiferimento = QStringLiteral("20240220");
    // For the receipts riferimento is null, and the loop uses this twice: to skip the check on the
    // reference date and to expect no Check2.
    struct Caso {
        Registrazione registrazione;
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        const char* riferimento;  // the reference date's field
        const char* data;
        int descrizione;  // the characters the description takes
    };
    const Caso casi[] = {
        {NotaFornitore(), [] { return std::make_unique<mcca2>(); }, "text9", "10/03/2024", 30},
        {cliente, [] { return std::make_unique<mccv2>(); }, "Text8", "20/02/2024", 25},
        {DocumentoNota("co", Cassa, Vendite, "Vendite merci", "57"), [] { return std::make_unique<mcco2>(); }, nullptr,
         nullptr, 25},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.registrazione.tipoOperazione.toStdString());
        const EsitoRegistrazione scritta = ScriviRegistrazione(c.registrazione);
        ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata);
        const std::unique_ptr<FinestraFattura> finestra = c.crea();
        ASSERT_TRUE(finestra->apriRevisione(scritta.numeroRegistrazione));
        BancoProva banco(*finestra, servizi_);
        EXPECT_EQ(finestra->findChild<QCheckBox*>(QStringLiteral("Check2")) != nullptr, c.riferimento != nullptr);
        if (c.riferimento) {
            QWidget* campo = banco.campo(c.riferimento);
            // Entering with Tab is the moment at which a field might propose or reset its content,
            // so the loaded date is read after it and not before.
            prova::EntraCon(campo, Qt::TabFocusReason);
            EXPECT_EQ(banco.testo(c.riferimento), c.data);
            banco.esci(c.riferimento);
        }
        // The document is now five days later than its registration of 20/03/2024. A new document
        // with such dates is refused, but a revision must take them.
        banco.scrivi("text3", "25032024").esci("text3");
        // 39 characters, longer than either limit, so the cut shows: 30 leave "Storno merce resa
        // fine marzo 2" and 25 leave "Storno merce resa fine ma".
        const QString descrizione = QStringLiteral("Storno merce resa fine marzo 2024 lotto");
        banco.scrivi("text4", descrizione);
        auto* campo = banco.campo<QLineEdit>("text4");
        // The field must be wide enough to show all the characters it accepts, measured in its own
        // font.
        EXPECT_GE(campo->width(), campo->fontMetrics().horizontalAdvance(descrizione.left(c.descrizione)));
        banco.esci("text4");
        servizi_.messaggi.clear();
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        const auto righe = RigheGiornaleScritte();
        ASSERT_FALSE(righe.empty());
        EXPECT_EQ(righe.back().descrizione, descrizione.left(c.descrizione));
        // A saved revision is registered under a new number instead of keeping the one it was
        // opened with, so code holding the old number cannot use it to find the revised document.
        EXPECT_NE(righe.back().numeroRegistrazione, scritta.numeroRegistrazione);
        EXPECT_EQ(righe.back().dataRegistrazione, "20240320");
        EXPECT_EQ(righe.back().dataDocumento, "20240325");
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
