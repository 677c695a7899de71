// The invoice revisions: MCFA2 opened from the journal revision and saved with a row changed through its
// fields, a revision saved unchanged giving the same books, "&Elimina" giving back the books of before, the
// deferred sales revision of register 3 with its VAT split by the customer's condition, the refusals (dates,
// the same invoice, a number of the register, settled due dates, a counterpart removed or a registration
// changed meanwhile) and a failure at any call of the save.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "revisione_prova.h"
#include "revisione_altra_postazione_prova.h"
#include "guasti_prova.h"

#include "common/ui/registro_finestre.h"
#include "common/posting/eliminazione.h"
#include "journal/incasso_fatture.h"
#include "journal/ui/AMC.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_revisione.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <map>
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A grid row as the invoice windows keep it in `tt`.
using Totali = std::map<QString, std::pair<qint64, qint64>>;
// Gives the debit and credit totals of each account, in cents, keyed by full account code.
// Comparing two of these maps is therefore an exact comparison of the books, and an account added
// or removed shows up as well as a changed amount.
Totali TotaliConti() {
    Totali t;
    // The chart of accounts gets empty open and close steps, unlike the other archives read here:
    // the tests write to and delete from sessione().pc without opening it first, so this read must
    // leave it as it found it.
    for (const RecPC& c : TuttiIRecord(sessione().pc, [](Dove) { return ErroreArchivio{}; }, [] {}))
        t[c.codiceCompleto] = {InCentesimi(c.progressivoDare), InCentesimi(c.progressivoAvere)};
    return t;
}

// The journal lines of one registration as they bear on the books, in the order written.
std::vector<std::string> RigheDi(const QString& numeroRegistrazione) {
    // The registration number is left out of the strings on purpose: a revision saves the invoice
    // under a new number, and its lines can then be compared directly with those of the old one.
    // The vector keeps the order, so the same lines in another order do not match.
    std::vector<std::string> righe;
    for (const RecMC& l : RigheGiornaleScritte())
        if (l.numeroRegistrazione == numeroRegistrazione)
            righe.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                .arg(l.conto, QString::number(InCentesimi(l.importoDare)),
                                     QString::number(InCentesimi(l.importoAvere)), l.dataRegistrazione,
                                     l.numeroDocumento, l.dataDocumento, l.riferimentoPartita, l.protocollo,
                                     l.registroIva + QString::number(l.origine))
                                .toStdString());
    return righe;
}

// The registration number of the last journal line.
QString UltimaRegistrazione() {
    const auto righe = RigheGiornaleScritte();
    // An empty journal gives an empty string instead of a call to back() on an empty vector, so a
    // test comparing numbers fails on the comparison and not by crashing.
    return righe.empty() ? QString() : righe.back().numeroRegistrazione;
}

// The deferred-VAT items as (taxable, VAT, instalment) in cents.
template <class R>
std::vector<std::array<qint64, 3>> Quote(const std::vector<R>& voci) {
    // The template serves both the sales items (`is`) and the purchase items (`if_`), which are
    // different record types with the same three field names. Order is kept, because the
    // instalment that carries the odd cents is part of what is checked.
    std::vector<std::array<qint64, 3>> quote;
    for (const R& v : voci) quote.push_back({InCentesimi(v.imponibile), InCentesimi(v.imposta), InCentesimi(v.importoRata)});
    return quote;
}

// Each test starts from a new company holding one purchase invoice, protocol 42 of Bianchi, with
// the account totals taken on both sides of its registration. A test that revises without changing
// amounts compares with dopo_, one that deletes the invoice compares with prima_.
class RevisioneFattura : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        // Year mask and current date are fixed, so that dates typed or completed by the windows do
        // not depend on the day the tests run.
        sessione().mascheraDataAnno = QStringLiteral("__/__/2024");
        sessione().dataOdierna = QStringLiteral("15/03/2024");
        // Read after the company is prepared and before anything is registered: this is the state
        // that "&Elimina" has to give back.
        prima_ = TotaliConti();
        // Two rows with different VAT codes: 100,00 + 22,00 and 50,00 + 5,00, in all 177,00. The
        // different codes give two records in the purchase register, which the first test then
        // merges into one.
        Registrazione fa = FatturaAcquisto({RigaConColonne(Spese, "Spese varie", "22", 10000, 2200),
                                            RigaConColonne(Affitti, "Affitti passivi", "10", 5000, 500)},
                                           "42");
        const auto esito = ScriviRegistrazione(fa);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty acquisto_.
        ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
        acquisto_ = esito.numeroRegistrazione;
        dopo_ = TotaliConti();
    }

    // A sales invoice of Rossi with deferred VAT, register 3, number `numero`: taxable 1.000,00 and VAT 220,00,
    // Rossi paying in three instalments.
    QString registraVenditaDifferita(const char* numero = "45") {
        // The condition is changed on the whole record as read and written back through r2, the
        // buffer that put() writes, so Rossi's other fields and totals stay as they were. It must
        // be in place before the invoice is registered, since the instalments come from it.
        RecPC rossi = LeggiConto(Rossi);
        rossi.condizionePagamento = QStringLiteral("R.D. 30/60/90 gg d.f.");
        sessione().pc.r2 = rossi;
        // EXPECT and not ASSERT: GoogleTest's fatal assertions return without a value, which a
        // function returning QString does not allow.
        EXPECT_EQ(sessione().pc.put(Rossi, PutRiscrivi), 0);
        Registrazione fv = FatturaVendita({RigaConColonne(Vendite, "Vendite merci", "22", 100000, 22000)}, numero);
        fv.registroIva = QStringLiteral("3");
        fv.dataDocumento = QStringLiteral("10/01/2024");
        // Origin 2 is what makes the invoice a deferred one: registering it leaves an item in `is`
        // for each instalment, and its revision opens with Check1 ticked.
        fv.origine = 2;
        const auto esito = ScriviRegistrazione(fv);
        EXPECT_EQ(esito.esito, EsitoScrittura::Registrata);
        return esito.numeroRegistrazione;
    }

    // Collects the messages and beeps of the windows and supplies the queued answers. The messages
    // pile up through a whole test, which is why tests opening several windows clear them before
    // counting.
    ServiziProva servizi_;
    CartellaProva cartella_;
    // The registration number of the purchase invoice made by SetUp. A saved revision gets another
    // number, so after a save this one no longer finds any journal line.
    QString acquisto_;
    // Account totals before and after the purchase invoice was registered.
    Totali prima_, dopo_;
};

TEST_F(RevisioneFattura, OpenedFromTheJournalRevisionARowChangedThroughItsFieldsIsSavedUnderANewNumber) {
    // The registry is a single instance shared by the whole process: what is set on it here is
    // undone at the end of the test, so that later tests do not find it changed.
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.registra(QStringLiteral("MCFA2"), &CreaRevisione<MCFA2>);
    // With the wait turned off, opening the revision from the list returns at once, and the test
    // can go on to find the window and drive it.
    registro.impostaModaleSenzaAttesa(true);
    {
        AMC amc;
        BancoProva elenco(amc, servizi_);
        ApriDallElenco(elenco, acquisto_);
        // The list creates the window, so the test gets it from the registry by name. The cast
        // gives null both when nothing was opened and when another type was.
        auto* finestra = qobject_cast<MCFA2*>(registro.finestra(QStringLiteral("MCFA2")));
        ASSERT_NE(finestra, nullptr);
        BancoProva banco(*finestra, servizi_);
        EXPECT_EQ(banco.testo("text7"), "42");
        EXPECT_EQ(banco.testo("Text8"), "1");
        EXPECT_EQ(banco.testo("text5"), "Bianchi srl");
        // 100,00 + 22,00 + 50,00 + 5,00, worked out again from the two rows read back.
        EXPECT_EQ(banco.testo("text6"), "177,00");
        EXPECT_EQ(banco.testo("controp(1)"), "Affitti passivi");
        EXPECT_EQ(banco.testo("imponibile(1)"), "50,00");
        EXPECT_TRUE(banco.campo<QCheckBox>("Check2")->isChecked());
        EXPECT_EQ(banco.testo("command4"), "&Elimina");
        EXPECT_EQ(TotaliConti(), dopo_);  // nothing removed at the opening

        // The row is recalculated when its fields are left, so each change is followed by leaving
        // the field. With 200,00 at code 10 the VAT is 20,00, and the total becomes 200,00 + 20,00
        // + 50,00 + 5,00 = 275,00.
        banco.scrivi("imponibile(0)", "200").esci("imponibile(0)");
        banco.scrivi("codiva(0)", "10").esci("codiva(0)");
        EXPECT_EQ(banco.testo("importoiva(0)"), "20,00");
        EXPECT_EQ(banco.testo("text6"), "275,00");
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        ChiudiFinestra(finestra);
        // A deletion asked for with deleteLater happens only when its event is delivered, and no
        // event loop runs here. Sending it now destroys the window while amc, which opened it,
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    registro.rimuovi(QStringLiteral("MCFA2"));
    registro.impostaModaleSenzaAttesa(false);

    const auto righe = RigheGiornaleScritte();
    ASSERT_FALSE(righe.empty());
    // The first journal line already has another number: the old lines are gone, not just followed
    // by the new ones.
    EXPECT_NE(righe.front().numeroRegistrazione, acquisto_);
    EXPECT_EQ(righe.front().protocollo, "00042");
    EXPECT_EQ(InCentesimi(righe.front().importoAvere), 27500);
    // 200,00 and not 300,00: the old 100,00 was taken off the account before the new amount was
    // added.
    EXPECT_EQ(InCentesimi(LeggiConto(Spese).progressivoDare), 20000);
    const auto acquisti = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);  // both rows now of code 10
    // The register holds one record for each VAT code of the invoice. With both rows at 10 the two
    // old records become one, of 200,00 + 50,00 = 250,00 taxable and 20,00 + 5,00 = 25,00 VAT.
    ASSERT_EQ(acquisti.size(), 1u);
    EXPECT_EQ(acquisti[0].codiceIva, "10");
    EXPECT_EQ(InCentesimi(acquisti[0].imponibile), 25000);
    EXPECT_EQ(InCentesimi(acquisti[0].imposta), 2500);
    EXPECT_EQ(TuttiIRecord(sessione().tt, ApriTT, ChiudiTT).size(), 4u);  // the old rows stay
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("prot1")), 0);
    // The protocol counter still stands at 42, the number the revised invoice keeps.
    EXPECT_EQ(sessione().pr.r.valore, 42);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, SavedUnchangedTheBooksAreTheSameAndWithoutCheck2NoDueDates) {
    // Taken before the window opens, because once the revision is saved the old number has no
    // lines left to read.
    const auto righe = RigheDi(acquisto_);
    sessione().pr.r2 = RecPR{10, {}};  // a counter below the protocol, which a new invoice would raise
    ASSERT_EQ(sessione().pr.put(QStringLiteral("prot1"), PutInserisciOSostituisci), 0);
    MCFA2 finestra;
    ASSERT_TRUE(finestra.apriRevisione(acquisto_));
    BancoProva banco(finestra, servizi_);
    // With Check2 cleared the invoice is saved without due dates. This must change nothing in the
    // accounts or the journal lines, only leave `sf` empty.
    banco.campo<QCheckBox>("Check2")->setChecked(false);
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    EXPECT_EQ(TotaliConti(), dopo_);
    EXPECT_NE(UltimaRegistrazione(), acquisto_);
    EXPECT_EQ(RigheDi(UltimaRegistrazione()), righe);  // protocol 00042 on every line
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("prot1")), 0);
    EXPECT_EQ(sessione().pr.r.valore, 10);  // never written by the revision
    const auto registro = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(registro.size(), 2u);
    // The key is the register, 1, followed by the protocol on five digits, 00042. There are two
    // records because the invoice still has codes 22 and 10.
    EXPECT_EQ(registro[0].chiaveRegistroProtocollo, "100042");
    EXPECT_TRUE(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).empty());
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, AFailureAtAnyCallOfTheSaveLeavesTheOldInvoiceWhole) {
    MCFA2 finestra;
    ASSERT_TRUE(finestra.apriRevisione(acquisto_));
    BancoProva banco(finestra, servizi_);
    banco.scrivi("imponibile(0)", "200").esci("imponibile(0)");
    banco.esci("codiva(0)");
    int tagli = 0;
    // The save is handed over as a function because the helper has to run it again for each call
    // it makes fail. It calls registra() directly, with no button press in between.
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_, [&] { return finestra.registra(); }, &tagli));
    // A lower bound on the failures tried: it keeps the test from passing when the helper has cut
    // hardly any call of the save.
    EXPECT_GT(tagli, 10);
    // After the failed attempts the save does go through in the end, with the changed amount of
    // 200,00.
    EXPECT_EQ(InCentesimi(LeggiConto(Spese).progressivoDare), 20000);
    EXPECT_TRUE(ContabilitaCoerente());

    // A deferred sales invoice saved without due dates, its VAT split by the condition.
    mcfv2 vendita;
    ASSERT_TRUE(vendita.apriRevisione(registraVenditaDifferita()));
    BancoProva bancoVendita(vendita, servizi_);
    bancoVendita.campo<QCheckBox>("Check2")->setChecked(false);
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_, [&] { return vendita.registra(); }));
    // Three items although no due dates were asked for: on the sales side the VAT is divided by
    // the customer's 30/60/90 condition, not by the due dates written.
    EXPECT_EQ(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).size(), 3u);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, EliminaAsksAndGivesBackTheBooksOfBefore) {
    {
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(acquisto_));
        BancoProva banco(finestra, servizi_);
        banco.rispondi({0}).premi("command4");  // the box closed without an answer keeps the invoice
        EXPECT_EQ(TotaliConti(), dopo_);
        // Answer 6 is the Yes that lets the deletion go on. The same window is used after the
        // first question was left unanswered, so that refusal must leave it working.
        banco.rispondi({6}).premi("command4");
    }
    EXPECT_EQ(TotaliConti(), prima_);
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_TRUE(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).empty());
    // The two grid rows of the invoice remain in `tt`: deleting the invoice does not clean them
    // out.
    EXPECT_EQ(TuttiIRecord(sessione().tt, ApriTT, ChiudiTT).size(), 2u);  // kept

    // A deferred sales invoice: its register rows, due dates and items go too.
    const QString vendita = registraVenditaDifferita();
    {
        mcfv2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(vendita));
        BancoProva banco(finestra, servizi_);
        banco.rispondi({6}).premi("command4");
    }
    // The purchase invoice is already gone at this point, so deleting the sale leads back to
    // prima_ and not to dopo_. The payment condition given to Rossi does not count, as the maps
    // hold only totals.
    EXPECT_EQ(TotaliConti(), prima_);
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_TRUE(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().is, ApriIS, ChiudiIS).empty());
}

TEST_F(RevisioneFattura, ASettledDueDateOrACounterpartRemovedMeanwhileRefusesTheRevision) {
    {
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(acquisto_));
        BancoProva banco(finestra, servizi_);
        // The account disappears after the window has loaded the invoice, so only a check made at
        // the save can notice it.
        ASSERT_EQ(sessione().pc.elimina(Affitti), 0);
        banco.premi("command1");
        EXPECT_EQ(banco.ultimoMessaggio(),
                  QString::fromUtf8("La descrizione di un sottoconto non risulta più registrata (Affitti passivi)"));
    }
    // A due date settled by a payment.
    auto& sf = sessione().sf;
    EXPECT_FALSE(ApriSF());
    // Returning false stops the scan at the first due date, which is copied into r2 ready to be
    // rewritten. After the scan sf.nome holds the key of that record, and put() needs it to
    // overwrite the record in place.
    ASSERT_EQ(sf.scorri(ChiaveNome, [&](const RecSF& v) {
        sf.r2 = v;
        return false;
    }), 0);
    const QString nome = sf.nome;
    sf.r2.dataSaldo = QStringLiteral("20240301");
    ASSERT_EQ(sf.put(nome, PutRiscrivi), 0);
    // Closed before the window opens, since the revision opens and reads the due dates itself.
    ChiudiSF();
    MCFA2 finestra;
    // Opening succeeds even for an invoice that cannot be revised: the window shows it, explains
    // why in a message and disables both buttons.
    ASSERT_TRUE(finestra.apriRevisione(acquisto_));
    BancoProva banco(finestra, servizi_);
    EXPECT_TRUE(banco.ultimoMessaggio().startsWith("La fattura ha scadenze saldate"));
    EXPECT_FALSE(banco.campo<QPushButton>("command1")->isEnabled());
    EXPECT_FALSE(banco.campo<QPushButton>("command4")->isEnabled());
}

// A due date that took a deposit keeps the residual and the date the deposit moved it to, and nothing else tells
// of it: the revision, which writes the invoice's due dates again from the payment condition (or none), would
// give them back whole on the condition's dates while the party's account has the deposit. So the invoice is
// held as one with a settled due date is: "&Registra" and "&Elimina" disabled, nothing written. Once the deposit's
// registration is gone from the journal, the invoice is revised again.
TEST_F(RevisioneFattura, ADepositOnAnOpenDueDateHoldsTheInvoiceAsASettledDueDateDoes) {
    struct Caso {
        const char* nome;
        bool vendita;
    };
    // Both passes work on the same books: the sale and its deposit handling come first, then the
    // purchase invoice of SetUp, which still has its due dates untouched.
    for (const Caso& caso : {Caso{"sales invoice", true}, Caso{"purchase invoice", false}}) {
        SCOPED_TRACE(caso.nome);
        servizi_.messaggi.clear();
        const LatoIncasso lato = caso.vendita ? LatoIncasso::Clienti : LatoIncasso::Fornitori;
        QString fattura = acquisto_;
        if (caso.vendita) {
            const auto esito = ScriviRegistrazione(FatturaVendita({RigaConColonne(Vendite, "Vendite merci", "22", 20000, 4400)}));
            ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
            fattura = esito.numeroRegistrazione;
        }
        // 20,00 collected (paid) on the first due date, the residual moved to 28/02/2024.
        Acconto a;
        a.lato = lato;
        a.dataRegistrazione = QStringLiteral("10/02/2024");
        a.numeroDocumento = QStringLiteral("3");
        a.dataDocumento = QStringLiteral("__/__/2024");
        a.descrizione = QStringLiteral("Acconto");
        a.parte = caso.vendita ? QStringLiteral("Rossi Mario") : QStringLiteral("Bianchi srl");
        a.importo = Importo::daCentesimi(2000);
        a.contropartita = QStringLiteral("Cassa");
        // The key of the first due date. The same value serves both passes because the side passed
        // to LeggiScadenza chooses whether it is looked up among customers' or suppliers' due
        // dates.
        a.scadenza = QStringLiteral("00000001");
        // The due date as read is kept in a.letta and travels with the deposit through the check
        // and the registration, so it has to be loaded before either is called.
        ASSERT_EQ(LeggiScadenza(lato, a.scadenza, a.letta), Lettura::Trovato);
        a.nuovaScadenza = QStringLiteral("28/02/2024");
        ASSERT_TRUE(ControllaAcconto(a).valido) << (servizi_.messaggi.empty() ? std::string() : servizi_.messaggi.back().testo.toStdString());
        const EsitoRegistrazione acconto = RegistraAcconto(a);
        ASSERT_EQ(acconto.esito, EsitoScrittura::Registrata) << acconto.errore.testo.toStdString();
        // Taken after the deposit is registered and before the revision opens, so any difference
        // found later comes from the revision window alone.
        const std::string tenuto = IstantaneaCartella(cartella_.percorso());
        {
            std::unique_ptr<FinestraFattura> finestra;
            if (caso.vendita) finestra = std::make_unique<mcfv2>();
            else finestra = std::make_unique<MCFA2>();
            ASSERT_TRUE(finestra->apriRevisione(fattura));
            BancoProva banco(*finestra, servizi_);
            ASSERT_EQ(servizi_.messaggi.size(), 1u);
            EXPECT_EQ(banco.ultimoMessaggio(),
                      caso.vendita ? QString::fromUtf8("La fattura ha una scadenza aperta su cui è stato registrato "
                                                       "un incasso o un acconto: rivedere prima l'incasso")
                                   : QString::fromUtf8("La fattura ha una scadenza aperta su cui è stato registrato "
                                                       "un pagamento o un acconto: rivedere prima il pagamento"));
            EXPECT_FALSE(banco.campo<QPushButton>("command1")->isEnabled());
            EXPECT_FALSE(banco.campo<QPushButton>("command4")->isEnabled());
            // Both buttons are clicked although they are disabled: the comparison of the folder
            // below shows that nothing came of it.
            banco.clicca("command1").clicca("command4");
        }
        EXPECT_EQ(IstantaneaCartella(cartella_.percorso()), tenuto);

        // The function returns an error that is false when there is none, so ASSERT_FALSE here
        // means the deposit was deleted.
        ASSERT_FALSE(EliminaRegistrazione(acconto.numeroRegistrazione));
        servizi_.messaggi.clear();
        std::unique_ptr<FinestraFattura> finestra;
        if (caso.vendita) finestra = std::make_unique<mcfv2>();
        else finestra = std::make_unique<MCFA2>();
        ASSERT_TRUE(finestra->apriRevisione(fattura));
        BancoProva banco(*finestra, servizi_);
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_TRUE(banco.campo<QPushButton>("command1")->isEnabled());
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, ACounterpartNoLongerInTheChartStopsEachRevisionWhereItIsAndOnlyThePurchaseInvoiceBeeps) {
    struct Caso {
        const char* nome;
        // A factory for each window, so the same steps can run on six types through their common
        // base, each case with a window of its own.
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        int beep;
        const char* contropartita;
    };
    const Caso casi[] = {
        {"MCFA2", [] { return std::make_unique<MCFA2>(); }, 1, "Spese varie"},
        {"mcfv2", [] { return std::make_unique<mcfv2>(); }, 0, "Vendite merci"},
        {"mcfv52", [] { return std::make_unique<mcfv52>(); }, 0, "Vendite merci"},
        {"mcca2", [] { return std::make_unique<mcca2>(); }, 0, "Spese varie"},
        {"mccv2", [] { return std::make_unique<mccv2>(); }, 0, "Vendite merci"},
        {"mcco2", [] { return std::make_unique<mcco2>(); }, 0, "Vendite merci"},
    };
    std::map<std::string, QString> registrazioni;
    int numero = 60;
    // All six documents are registered first, with numbers 60 to 65, because registering needs the
    // accounts that are deleted right after.
    for (const Caso& c : casi) {
        const auto esito = ScriviRegistrazione(DocumentoRivisto(QLatin1String(c.nome), numero++, false));
        ASSERT_EQ(esito.esito, EsitoScrittura::Registrata) << c.nome;
        registrazioni[c.nome] = esito.numeroRegistrazione;
    }
    ASSERT_EQ(sessione().pc.elimina(Spese), 0);  // at another workstation, after the documents were registered
    ASSERT_EQ(sessione().pc.elimina(Vendite), 0);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString registrazione = registrazioni[c.nome];
        const auto righe = RigheDi(registrazione);
        auto finestra = c.crea();
        // The missing account does not prevent the opening; it is the save that refuses.
        ASSERT_TRUE(finestra->apriRevisione(registrazione));
        BancoProva banco(*finestra, servizi_);
        banco.scrivi("text4", "Rivista");
        servizi_.messaggi.clear();
        // The beeps are counted as a difference from this point, since the counter goes on through
        // all the cases. The focus is also noted here, just before the button, to show that the
        // refusal does not move it.
        const int beep = servizi_.beep_;
        QWidget* fuoco = banco.fuoco();
        banco.premi("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo,
                  QString::fromUtf8("La descrizione di un sottoconto non risulta più registrata (%1)")
                      .arg(QLatin1String(c.contropartita)));
        EXPECT_EQ(servizi_.beep_ - beep, c.beep);
        EXPECT_EQ(banco.fuoco(), fuoco);
        EXPECT_EQ(RigheDi(registrazione), righe);
    }
}

TEST_F(RevisioneFattura, ADeferredSalesInvoiceOfRegister3IsSavedAgainWithItsKeysAndItsVatSplitByTheCondition) {
    QString numero = registraVenditaDifferita();
    const Totali registrata = TotaliConti();
    const auto righe = RigheDi(numero);
    ASSERT_EQ(righe.size(), 3u);
    // With and then without due dates: the split follows the customer's condition either way.
    for (const bool scadenzario : {true, false}) {
        SCOPED_TRACE(scadenzario ? "with due dates" : "without due dates");
        {
            mcfv2 finestra;
            ASSERT_TRUE(finestra.apriRevisione(numero));
            BancoProva banco(finestra, servizi_);
            EXPECT_EQ(banco.testo("text2"), "45");
            EXPECT_EQ(banco.testo("text7"), "3");
            EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
            banco.campo<QCheckBox>("Check2")->setChecked(scadenzario);
            banco.esci("text2");  // its own number is not "already registered"
            banco.premi("command1");
            ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        }
        const QString nuova = UltimaRegistrazione();
        EXPECT_NE(nuova, numero);
        EXPECT_EQ(RigheDi(nuova), righe);  // 000045 on every line
        EXPECT_TRUE(RigheDi(numero).empty());
        EXPECT_EQ(TotaliConti(), registrata);
        numero = nuova;

        const auto registro = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
        ASSERT_EQ(registro.size(), 1u);
        // The key has the bare register, 3, and the number on five digits, while the record's own
        // register field reads "3x". Code looking for the invoice by key must not put the "x" in
        // it.
        EXPECT_EQ(registro[0].chiaveRegistroNumero, "300045");
        EXPECT_EQ(registro[0].numeroDocumento, "00045");
        EXPECT_EQ(registro[0].registro, "3x");
        const auto scadenze = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
        ASSERT_EQ(scadenze.size(), scadenzario ? 3u : 0u);
        for (const RecSD& s : scadenze) EXPECT_EQ(s.numeroFattura, "300045");
        const auto voci = TuttiIRecord(sessione().is, ApriIS, ChiudiIS);
        // 1.220,00 in three instalments gives 406,68 + 406,66 + 406,66, the odd cents going to the
        // first. Taxable (333,36 + 333,32 + 333,32 = 1.000,00) and VAT (73,34 + 73,33 + 73,33 =
        // 220,00) each add up exactly by column. A single item need not: 333,36 + 73,34 is 406,70,
        // not 406,68.
        const std::vector<std::array<qint64, 3>> attese{
            {33336, 7334, 40668}, {33332, 7333, 40666}, {33332, 7333, 40666}};
        EXPECT_EQ(Quote(voci), attese);
        // Register 3, number 00045, then the document date 10/01/2024 written as year, month and
        // day.
        for (const RecIS& v : voci) EXPECT_EQ(v.chiaveDocumento.toStdString(), "30004520240110");
    }
    // Two rows of the purchase invoice, one of the sale as first registered and one for each of
    // its two revisions.
    EXPECT_EQ(TuttiIRecord(sessione().tt, ApriTT, ChiudiTT).size(), 5u);  // the old rows stay
    EXPECT_TRUE(ContabilitaCoerente());
}

// The deferred-VAT invoice's revision given a number another workstation registers meanwhile: its other checks
// come first, and the number is said at the save as the entry says it, without a title of its own and without
// sending the focus to the number; the old invoice stays whole.
TEST_F(RevisioneFattura, ADeferredSalesRevisionSaysANumberTakenMeanwhileLastAndAsItsEntryDoes) {
    const QString numero = registraVenditaDifferita();
    const auto righe = RigheDi(numero);
    const Totali registrata = TotaliConti();
    mcfv52 finestra;
    ASSERT_TRUE(finestra.apriRevisione(numero));
    BancoProva banco(finestra, servizi_);
    // Number 46 is still free when the field is left, so no message comes. The other invoice has
    // to be registered after this, otherwise the check on leaving the field would speak first.
    banco.scrivi("text2", "46").esci("text2");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    Registrazione altra = FatturaVendita({RigaConColonne(Vendite, "Vendite merci", "22", 1000, 220)}, "46");
    altra.registroIva = QStringLiteral("3");
    ASSERT_EQ(ScriviRegistrazione(altra).esito, EsitoScrittura::Registrata);
    const Totali conAltra = TotaliConti();
    // Makes sure the other invoice changed the totals, so that comparing with conAltra below
    // really tells the two states apart.
    ASSERT_NE(conAltra, registrata);

    struct Caso {
        const char* codice;  // typed into the first row's VAT code before "&Registra"
        const char* messaggio;
        const char* titolo;
    };
    const Caso casi[] = {
        {"N4", "Non è stato inserito nessun importo Iva.", "Errore"},  // exempt: no VAT left to defer
        {"22", "Fattura già registrata", ""},
    };
    // Both cases use the same window with 46 already taken. With no VAT the save stops at the VAT
    // message, which shows that this check precedes the number; once code 22 is back, the number
    // is what remains to refuse.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        banco.scrivi("codiva(0)", QLatin1String(c.codice)).esci("codiva(0)");
        servizi_.messaggi.clear();
        // Puts the focus on the counterpart first: only then does finding it outside text2 show
        // that the refusal did not send it there.
        banco.clicca("controp(0)");
        banco.premi("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi_.messaggi[0].titolo, QLatin1String(c.titolo));
        EXPECT_NE(banco.fuoco(), banco.campo("text2"));
        EXPECT_EQ(RigheDi(numero), righe);
        EXPECT_EQ(TotaliConti(), conAltra);
    }
    EXPECT_EQ(banco.testo("text2"), "46");
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, APurchaseRevisionWithoutDueDatesKeepsOneDeferredItem) {
    Registrazione fa = FatturaAcquisto({RigaConColonne(Spese, "Spese varie", "22", 10000, 2200)}, "43");
    // A number of its own, so that this invoice and its due dates can be told from those of
    // SetUp's, which is A/12.
    fa.numeroDocumento = QStringLiteral("A/13");
    fa.origine = 2;
    const auto esito = ScriviRegistrazione(fa);
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
    ASSERT_EQ(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).size(), 3u);  // one per instalment of Bianchi's
    {
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(esito.numeroRegistrazione));
        BancoProva banco(finestra, servizi_);
        EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
        banco.campo<QCheckBox>("Check2")->setChecked(false);
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    }
    // One item for the whole invoice, 100,00 + 22,00 = 122,00. Purchases differ here from sales,
    // where the items follow the payment condition even without due dates.
    const std::vector<std::array<qint64, 3>> attese{{10000, 2200, 12200}};
    EXPECT_EQ(Quote(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF)), attese);
    // The due dates left belong to the invoice of SetUp: those of A/13 went with the old
    // registration and were not written again.
    for (const RecSF& s : TuttiIRecord(sessione().sf, ApriSF, ChiudiSF)) EXPECT_EQ(s.numeroFattura, "A/12");
}

TEST_F(RevisioneFattura, TheChecksTheRevisionsAddRefuseTheSaveAndLeaveTheOldInvoice) {
    const auto righe = RigheDi(acquisto_);
    // Holds only while the purchase invoice of SetUp is the sole registration; the later blocks
    // add a second one and compare with totals of their own.
    auto immutata = [&] {
        EXPECT_EQ(RigheDi(acquisto_), righe);
        EXPECT_EQ(TotaliConti(), dopo_);
    };
    {
        // A registration date before the document date.
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(acquisto_));
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "10012024");
        EXPECT_FALSE(finestra.registra());
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("La data di registrazione è precedente alla data del documento"));
        immutata();
    }
    {
        // The same invoice under another registration is asked about; No keeps the window.
        ASSERT_EQ(ScriviRegistrazione(FatturaAcquisto({RigaConColonne(Spese, "Spese varie", "22", 100, 22)}, "43")).esito,
                  EsitoScrittura::Registrata);
        const Totali conDoppia = TotaliConti();
        servizi_.messaggi.clear();
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(acquisto_));
        BancoProva banco(finestra, servizi_);
        banco.rispondi({7});
        EXPECT_FALSE(finestra.registra());
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_TRUE(servizi_.messaggi[0].testo.startsWith("Una fattura con lo stesso numero e data"));
        EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
        EXPECT_EQ(RigheDi(acquisto_), righe);
        EXPECT_EQ(TotaliConti(), conDoppia);
    }
    {
        // Changed at another workstation since the opening.
        servizi_.messaggi.clear();
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(acquisto_));
        BancoProva banco(finestra, servizi_);
        auto& mc = sessione().mc;
        EXPECT_FALSE(ApriMC());
        ASSERT_EQ(mc.trova(8, acquisto_), 0);
        mc.r2 = mc.r;
        // Only a description changes, no amount or account: that is enough for both the save and
        // the deletion to be refused.
        mc.r2.descrizione = QStringLiteral("Cambiata altrove");
        ASSERT_EQ(mc.put(mc.nome, PutRiscrivi), 0);
        ChiudiMC();
        // Answers are used up in the order the boxes appear, so they must follow the sequence of
        // registra() and then elimina(). The question about the same invoice comes up because the
        // block above left protocol 43 in the books.
        banco.rispondi({6, 1, 6});  // the same invoice: go on; the refusal; the question of "&Elimina"
        EXPECT_FALSE(finestra.registra());
        EXPECT_FALSE(finestra.elimina());
        int rifiuti = 0;
        for (const auto& m : servizi_.messaggi) rifiuti += m.testo.startsWith(QString::fromUtf8("La registrazione è stata modificata"));
        // One refusal from registra() and one from elimina(). They are counted by their text
        // because the two questions are in the same list.
        EXPECT_EQ(rifiuti, 2);
        EXPECT_EQ(RigheDi(acquisto_).size(), righe.size());
    }
}

TEST_F(RevisioneFattura, ASalesNumberIsRefusedOnlyWhereItsRegisterHoldsIt) {
    ASSERT_EQ(ScriviRegistrazione(FatturaVendita({RigaConColonne(Vendite, "Vendite merci", "22", 1000, 220)}, "12")).esito,
              EsitoScrittura::Registrata);  // register 1, number 12
    const QString numero = registraVenditaDifferita();
    const Totali registrata = TotaliConti();
    {
        // Number 12 of register 1 is taken: the invoice stays as it was.
        mcfv2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(numero));
        BancoProva banco(finestra, servizi_);
        // The fields are filled without being left, so it is registra() itself that has to find
        // the number taken in register 1.
        banco.scrivi("text2", "12").scrivi("text7", "1");
        EXPECT_FALSE(finestra.registra());
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("Fattura già registrata"));
        EXPECT_EQ(TotaliConti(), registrata);
        EXPECT_EQ(RigheDi(numero).size(), 3u);
    }
    {
        // Number 12 of register 3 is free.
        servizi_.messaggi.clear();
        mcfv2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(numero));
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text2", "12");
        EXPECT_TRUE(finestra.registra());
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    }
    QStringList chiavi;
    for (const RecIV& r : TuttiIRecord(sessione().iv, ApriIV, ChiudiIV)) chiavi << r.chiaveRegistroNumero;
    // The revised invoice moved from 300045 to 300012. The same number 12 stands in both
    // registers, because the register is part of the key.
    EXPECT_EQ(chiavi, QStringList({"100012", "300012"}));
    EXPECT_EQ(TotaliConti(), registrata);
}

}  // namespace

namespace {

// A revised sales invoice tests its number against the register's other invoices right after the number and
// before the total: each refusal in its turn, with its message and focus, and nothing written.
TEST_F(RevisioneFattura, TheSalesRevisionTestsItsNumberBeforeItsTotal) {
    ASSERT_EQ(ScriviRegistrazione(FatturaVendita({RigaConColonne(Vendite, "Vendite merci", "22", 1000, 220)}, "12")).esito,
              EsitoScrittura::Registrata);
    const auto esito = ScriviRegistrazione(FatturaVendita({RigaConColonne(Vendite, "Vendite merci", "22", 2000, 440)}, "13"));
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
    const auto righe = RigheDi(esito.numeroRegistrazione);
    struct Caso {
        const char* numero;
        bool presoAltrove;  // registered at another workstation once the number was typed and left
        const char* messaggio;
        const char* fuoco;
    };
    // The total is 0 in all three cases, so the total could be refused each time. Getting the
    // number's message for "15" and "" shows that those checks come first; only "14", present and
    // free, lets the save reach the total.
    const Caso casi[] = {
        {"15", true, "Fattura già registrata", "text2"},
        {"", false, "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", "text2"},
        {"14", false, "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", "text6"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        servizi_.messaggi.clear();
        mcfv2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(esito.numeroRegistrazione));
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        // The window is activated and the pending events are handled so that it can really hold
        // the focus, which is checked after the refusal.
        QCoreApplication::processEvents();
        // The only row's amount taken away: the total becomes 0.
        banco.scrivi("imponibile(0)", "").esci("imponibile(0)");
        banco.esci("codiva(0)");
        EXPECT_EQ(banco.testo("text6"), "0,00");
        banco.scrivi("text2", QLatin1String(c.numero)).esci("text2");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        if (c.presoAltrove) {
            ASSERT_EQ(ScriviRegistrazione(FatturaVendita({RigaConColonne(Vendite, "Vendite merci", "22", 100, 22)}, c.numero)).esito,
                      EsitoScrittura::Registrata);
        }
        // Taken after the other workstation's invoice, which changes the totals in the first case,
        // so that only the refused save lies between the two readings.
        const Totali prima = TotaliConti();
        banco.clicca("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
        EXPECT_EQ(servizi_.messaggi[0].titolo, "Errore");
        EXPECT_EQ(banco.fuoco(), banco.campo(QLatin1String(c.fuoco)));
        EXPECT_EQ(RigheDi(esito.numeroRegistrazione), righe);
        EXPECT_EQ(TotaliConti(), prima);
    }
}

}  // namespace
