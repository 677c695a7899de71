// Deferred VAT: the collection and the payment of invoices with deferred VAT (the lines, the items dated and
// the due dates settled in one save, an item changed meanwhile refusing it, the cancellation reopening the
// items), the release of deferred VAT on the collection date, and the deferred sales invoice kept in one item.
#include "valori_prova.h"
#include "incasso_differito_prova.h"
#include "prima_nota_prova.h"
#include "../posting/registrazioni_prova.h"

#include "common/posting/esito.h"
#include "journal/annullamenti.h"
#include "journal/incasso_iva_differita.h"
#include "journal/revisione_prima_nota.h"
#include "journal/importi_righe_salvate.h"
#include "journal/rilascio_iva_differita.h"
#include "servizi_prova.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Reads a counter straight from the open counters archive, with no open or close call here. A name
// that isn't found gives -1, so a before-and-after comparison still holds when the counter doesn't
// exist yet.
qint32 Contatore(const QString& nome) { return sessione().pr.trova(0, nome) == 0 ? sessione().pr.r.valore : -1; }
void ImpostaContatore(const QString& nome, qint32 valore) {
    // The value goes through r2, the record that put writes, while Contatore reads back from r.
    // Insert-or-replace lets a test set a counter whether or not it exists.
    sessione().pr.r2 = RecPR{valore, {}};
    ASSERT_EQ(sessione().pr.put(nome, PutInserisciOSostituisci), 0);
}

// A deferred-VAT item of the side under record name `nome`.
void Voce(LatoIncasso lato, qint32 nome, const QString& conto, const char* numero, const char* data, qint64 imposta,
          qint64 rata, const char* incasso = "") {
    // The lambda is generic because the two sides keep their items in archives of different types,
    // while the fields set here have the same names in both. A failed open leaves only the lambda,
    // so the test goes on and fails later on the missing item.
    auto scrivi = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        ASSERT_FALSE(apri(Dove::current()));
        auto& v = archivio.r2;
        v = {};
        // The document key is register, number and date run together: register 1, number 00012 and
        // 20240110 give 10001220240110. It has to agree with the separate fields set beside it.
        v.numeroDocumento = QLatin1String(numero);
        v.dataDocumento = QLatin1String(data);
        v.chiaveDocumento = QStringLiteral("1") + v.numeroDocumento + v.dataDocumento;
        v.registro = QStringLiteral("1");
        v.conto = conto;
        v.dataIncasso = QLatin1String(incasso);
        v.imposta = C(imposta).euro();
        // The taxable amount is derived, so the three amounts agree by construction: 61000 with
        // VAT of 11000 leaves 50000 cents. A credit note of -6100 with VAT of -1000 leaves -5100.
        v.imponibile = C(rata - imposta).euro();
        v.importoRata = C(rata).euro();
        if (lato == LatoIncasso::Fornitori) v.protocollo = QStringLiteral("00031");
        // Writing again under the same name replaces the item. The tests use this to change an
        // item after it was listed and to restore it for the next case.
        EXPECT_EQ(archivio.put(NomeOttoCifre(nome), PutInserisciOSostituisci), 0);
        chiudi();
    };
    if (lato == LatoIncasso::Clienti) scrivi(sessione().is, ApriIS, ChiudiIS);
    else scrivi(sessione().if_, ApriIF, ChiudiIF);
}

// Reduces the records of either archive to the fields both sides share, so a test can check
// customers and suppliers alike. Tests that index the result count on the items coming back in the
// order of their record names.
std::vector<CampiIvaDifferita> Voci(LatoIncasso lato) {
    std::vector<CampiIvaDifferita> v;
    if (lato == LatoIncasso::Clienti)
        for (const auto& r : TuttiIRecord(sessione().is, ApriIS, ChiudiIS)) v.push_back(r);
    else
        for (const auto& r : TuttiIRecord(sessione().if_, ApriIF, ChiudiIF)) v.push_back(r);
    return v;
}

// An expected journal line: the account, then debit and credit in cents. One of the two amounts is
// zero in the lines expected here.
struct Attesa {
    const char* conto;
    qint64 dare, avere;
};
// Compares in order, so the sequence of the lines is part of what is tested. The size is asserted
// first because the loop indexes both vectors; the position printed on failure tells which line
// differs.
void Linee(const std::vector<RecMC>& righe, const std::vector<Attesa>& attese) {
    ASSERT_EQ(righe.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(righe[i].conto, QLatin1String(attese[i].conto)) << i;
        EXPECT_EQ(InCentesimi(righe[i].importoDare), attese[i].dare) << i;
        EXPECT_EQ(InCentesimi(righe[i].importoAvere), attese[i].avere) << i;
    }
}

class IvaDifferita : public ::testing::Test {
protected:
    void SetUp() override { PreparaAzienda(cartella_); }

    static IncassoDifferito Incasso(LatoIncasso lato, const QString& parte) { return IncassoDifferitoDi(lato, parte); }
    // Saves and then checks that the books still agree, so a test that saves this way gets the
    // consistency check without asking for it. The test that expects a refusal calls
    // RegistraIncassoDifferito directly.
    EsitoRegistrazione Registra(const IncassoDifferito& in) {
        const EsitoRegistrazione e = RegistraIncassoDifferito(in);
        RiportaRegistrazione(e);
        EXPECT_TRUE(ContabilitaCoerente());
        return e;
    }

    // Messages shown by the checks collect in servizi_.messaggi. The framework builds a new
    // fixture for each test, so neither messages nor company data pass from one test to the next.
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(IvaDifferita, ACollectionWritesItsLinesDatesItsItemsAndSettlesItsDueDatesAndItsCancellationReopensThem) {
    // Two instalments of one invoice: same number, date and amounts, different record names. They
    // must stay two items all the way through, each with its own lines and its own collection
    // date.
    Voce(LatoIncasso::Clienti, 1, Rossi, "00012", "20240110", 11000, 61000);
    Voce(LatoIncasso::Clienti, 2, Rossi, "00012", "20240110", 11000, 61000);
    Voce(LatoIncasso::Clienti, 3, Verdi, "00013", "20240105", 2200, 12200);       // another customer
    Voce(LatoIncasso::Clienti, 4, Rossi, "00009", "20240102", 2200, 12200, "20240201");  // collected already
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, QStringLiteral("100012"), QStringLiteral("20240210"), 61000, {});
    ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 2, Rossi, QStringLiteral("100012"), QStringLiteral("20240310"), 61000, {});
    // With the counter at 499 the registration becomes 500, the number given to its first line.
    ImpostaContatore(QStringLiteral("mc"), 499);

    IncassoDifferito in = Incasso(LatoIncasso::Clienti, Rossi);
    ASSERT_EQ(in.voci.size(), 2u);
    // The listed row drops the leading zeros of the invoice number, and the record name follows
    // the amount after 20 spaces.
    EXPECT_EQ(RigaVoceIncasso(in.lato, in.voci[0]),
              QStringLiteral("1    12 10/01/2024        610,00") + QString(20, u' ') + "00000001");
    std::vector<ScadenzaInElenco> scadenze;
    ASSERT_FALSE(ScadenzeAperte(in.lato, Rossi, scadenze));
    ASSERT_EQ(scadenze.size(), 2u);
    // Only one of the two due dates is chosen, 610.00 against the 1220.00 collected. The check
    // accepts the difference: settling due dates is independent of the total of the items.
    in.scadenze = {scadenze[0]};
    EXPECT_TRUE(ControllaIncassoDifferito(in).valido);
    EXPECT_EQ(TotaleVoci(in.voci), C(122000));

    const auto esito = Registra(in);
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
    EXPECT_EQ(esito.numeroRegistrazione, "500");
    const auto righe = RigheGiornaleScritte();
    // One line for the whole amount on the counterpart account, then one customer line per item,
    // then a pair per item that moves its VAT from 00025 to 00012. Two items give 1 + 2 + 4 = 7
    // lines.
    Linee(righe, {{"00057", 122000, 0}, {"00051", 0, 61000}, {"00051", 0, 61000}, {"00025", 11000, 0},
                  {"00012", 0, 11000}, {"00025", 11000, 0}, {"00012", 0, 11000}});
    // The counter advances once per line, not once per registration: 499 + 7 = 506.
    EXPECT_EQ(Contatore(QStringLiteral("mc")), 506);
    for (const auto& l : righe) {
        EXPECT_EQ(l.numeroRegistrazione, "500");
        EXPECT_EQ(l.tipoOperazione, "if");
        EXPECT_EQ(l.origine, 2);
        // The date key is the registration date followed by the collection's document number,
        // 20240220 and 07.
        EXPECT_EQ(l.chiaveData, "2024022007");
        EXPECT_TRUE(l.protocollo.isEmpty());
    }
    EXPECT_EQ(righe[0].numeroDocumento, "07");
    // Account, document date and document number: 00057, 20240219, 07. This line belongs to the
    // collection itself, so it names no invoice.
    EXPECT_EQ(righe[0].riferimentoPartita, "000572024021907");
    EXPECT_EQ(righe[1].riferimentoPartita, "0005120240110000012");  // the invoice's open item
    EXPECT_EQ(righe[1].numeroDocumento, "00012");
    EXPECT_EQ(righe[3].numeroDocumento, "00012");
    EXPECT_EQ(righe[3].dataDocumento, "20240110");
    EXPECT_EQ(righe[3].registroIva, "1");
    // The VAT lines name the invoice in their document fields, but their reference is built from
    // the collection's own date and number, 20240219 and 07. Only the customer lines refer to the
    // invoice's open item.
    EXPECT_EQ(righe[3].riferimentoPartita, "000252024021907");
    EXPECT_TRUE(righe[0].registroIva.isEmpty());

    const auto voci = Voci(LatoIncasso::Clienti);
    EXPECT_EQ(voci[0].dataIncasso, "20240220");
    EXPECT_EQ(voci[1].dataIncasso, "20240220");
    // The other customer's item must stay open: only the items passed in the collection are dated.
    EXPECT_TRUE(voci[2].dataIncasso.isEmpty());
    const auto sd = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    EXPECT_EQ(sd[0].dataSaldo, "20240220");
    EXPECT_TRUE(sd[1].dataSaldo.isEmpty());  // not chosen

    // The cancellation reopens both items and takes the lines back out of the totals.
    ASSERT_FALSE(AnnullaIncassoIvaDifferita(QStringLiteral("500")));
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    // Item 00009 was collected before this registration, so it must keep its date. Comparing the
    // two conditions checks both directions at once: the others are empty and this one is not.
    for (const auto& v : Voci(LatoIncasso::Clienti)) EXPECT_EQ(v.dataIncasso.isEmpty(), v.numeroDocumento != "00009");
    const RecPC iva = LeggiConto(QStringLiteral("00025"));
    // The collection had put 110.00 twice on the debit side of 00025. The cancellation must bring
    // the running total back to zero as well as delete the lines.
    EXPECT_EQ(iva.progressivoDare, 0);
    EXPECT_EQ(iva.progressivoAvere, 0);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(IvaDifferita, APaymentMirrorsEverySideAndACreditNoteItemOrAnUntickedBoxChangeOnlyWhatTheyShould) {
    Voce(LatoIncasso::Fornitori, 1, Bianchi, "A/7", "20240110", 2200, 12200);
    // A credit note carries negative amounts. Paid together with the invoice it lowers the total,
    // 122.00 - 61.00 = 61.00.
    Voce(LatoIncasso::Fornitori, 2, Bianchi, "NC/1", "20240111", -1000, -6100);
    IncassoDifferito in = Incasso(LatoIncasso::Fornitori, Bianchi);
    in.numeroDocumento = QStringLiteral("B9");
    in.numeroDataFattura = false;
    ASSERT_EQ(in.voci.size(), 2u);
    EXPECT_EQ(RigaVoceIncasso(in.lato, in.voci[0]),
              QStringLiteral("A/7                10/01/2024        122,00") + QString(20, u' ') + "00000001");
    ASSERT_EQ(Registra(in).esito, EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    // Negative amounts are never written as such: they change column. The invoice debits 00053 for
    // 12200 while the credit note credits it for 6100, and the VAT pair of the credit note is
    // likewise reversed.
    Linee(righe, {{"00057", 0, 6100}, {"00053", 12200, 0}, {"00053", 0, 6100}, {"00026", 0, 2200},
                  {"00011", 2200, 0}, {"00026", 1000, 0}, {"00011", 0, 1000}});
    // The payment's number B9 doesn't appear in the date key, whereas on the customer side the key
    // ends with the document number.
    for (const auto& l : righe) EXPECT_EQ(l.chiaveData, "2024022099990");
    EXPECT_TRUE(righe[0].protocollo.isEmpty());
    EXPECT_EQ(righe[1].protocollo, "00031");
    EXPECT_EQ(righe[1].numeroDocumento, "B9");  // the box unticked: the payment's own number and date
    EXPECT_EQ(righe[1].dataDocumento, "20240219");
    // The reference still carries the invoice's date and number, 20240110 and A/7, though the
    // line's document fields show B9. That keeps the payment tied to the invoice's open item
    // whatever the box says.
    EXPECT_EQ(righe[1].riferimentoPartita, "0005320240110A/7");
    EXPECT_EQ(righe[3].numeroDocumento, "A/7");  // the release lines always carry the invoice's
    EXPECT_EQ(righe[3].protocollo, "00031");
    EXPECT_EQ(righe[5].numeroDocumento, "NC/1");

    // The cancellation finds the credit note's item too.
    ASSERT_FALSE(AnnullaPagamentoIvaDifferita(righe[0].numeroRegistrazione));
    for (const auto& v : Voci(LatoIncasso::Fornitori)) EXPECT_TRUE(v.dataIncasso.isEmpty());
}

TEST_F(IvaDifferita, AnItemCollectedChangedOrDeletedSinceItWasListedRefusesTheSaveNamingItAndWritesNothing) {
    // Three ways the stored item can differ from the listed one: dated by another collection, its
    // VAT changed from 11000 to 12000 with the same total, or deleted. The second shows that
    // comparing the total alone would not be enough.
    const std::function<void()> cambi[] = {
        [] { Voce(LatoIncasso::Clienti, 1, Rossi, "00012", "20240110", 11000, 61000, "20240215"); },
        [] { Voce(LatoIncasso::Clienti, 1, Rossi, "00012", "20240110", 12000, 61000); },
        [] {
            ASSERT_FALSE(ApriIS());
            EXPECT_FALSE(sessione().is.elimina(NomeOttoCifre(1)));
            ChiudiIS();
        },
    };
    for (const auto& cambia : cambi) {
        // Both items are written anew for each case, which undoes the date, the changed VAT or the
        // deletion left by the case before.
        Voce(LatoIncasso::Clienti, 1, Rossi, "00012", "20240110", 11000, 61000);
        Voce(LatoIncasso::Clienti, 2, Rossi, "00013", "20240111", 2200, 12200);
        // The items are copied into the proposal before the change is made. This order matters:
        // listing after the change would take up the new state and there would be nothing to
        // refuse.
        const IncassoDifferito in = Incasso(LatoIncasso::Clienti, Rossi);
        ASSERT_EQ(in.voci.size(), 2u);
        const qint32 mc = Contatore(QStringLiteral("mc"));
        cambia();
        const EsitoRegistrazione e = RegistraIncassoDifferito(in);
        EXPECT_EQ(e.esito, EsitoScrittura::Errore);
        EXPECT_TRUE(e.errore.testo.contains(QStringLiteral("fattura 12 del 10/01/2024"))) << e.errore.testo.toStdString();
        EXPECT_TRUE(RigheGiornaleScritte().empty());
        EXPECT_EQ(Contatore(QStringLiteral("mc")), mc);
        // The second item was unchanged and could have been collected by itself, but the save is
        // all or nothing. It is looked up by number because its position shifts in the case where
        // the first is deleted.
        for (const auto& v : Voci(LatoIncasso::Clienti))
            if (v.numeroDocumento == "00013") {
                EXPECT_TRUE(v.dataIncasso.isEmpty());
            }
    }
}

TEST_F(IvaDifferita, TheChecksRefuseInOrderWithTheirMessagesAndFocus) {
    using C = CampoIncassoDifferito;
    Voce(LatoIncasso::Clienti, 1, Rossi, "00012", "20240110", 11000, 61000);
    Voce(LatoIncasso::Fornitori, 1, Bianchi, "A/7", "20240110", 2200, 12200);
    // Each case starts from a complete proposal and spoils it, then gives the message and the
    // field that should take the focus.
    struct Caso {
        LatoIncasso lato;
        std::function<void(IncassoDifferito&)> cambia;
        const char* messaggio;  // nullptr: the date check's own
        C campo;
    };
    // Cases that spoil two fields fix the order of the checks. With both counterpart and document
    // date missing, a collection reports the counterpart first but a payment reports the date
    // first. An empty date mask counts as a missing date, and a missing customer or supplier sends
    // the focus to the counterpart field.
    const Caso casi[] = {
        {LatoIncasso::Clienti, [](IncassoDifferito& in) { in.dataRegistrazione = QStringLiteral("20/02/2023"); }, nullptr,
         C::DataRegistrazione},
        {LatoIncasso::Clienti, [](IncassoDifferito& in) { in.voci.clear(); }, "Non è stata selezionata nessuna fattura",
         C::Nessuno},
        {LatoIncasso::Clienti, [](IncassoDifferito& in) { in.parte.clear(); in.contropartita.clear(); },
         "Non è stato inserito il cliente", C::Contropartita},
        {LatoIncasso::Clienti, [](IncassoDifferito& in) { in.contropartita.clear(); in.dataDocumento.clear(); },
         "Non è stata inserita la contropartita", C::Contropartita},
        {LatoIncasso::Clienti, [](IncassoDifferito& in) { in.dataDocumento = QStringLiteral("__/__/____"); },
         "Non è stato inserita la data documento", C::DataDocumento},
        {LatoIncasso::Fornitori, [](IncassoDifferito& in) { in.parte.clear(); }, "Non è stato inserito il fornitore",
         C::Contropartita},
        {LatoIncasso::Fornitori, [](IncassoDifferito& in) { in.contropartita.clear(); in.dataDocumento.clear(); },
         "Non è stato inserita la data documento", C::DataDocumento},
    };
    for (const auto& caso : casi) {
        IncassoDifferito in = Incasso(caso.lato, caso.lato == LatoIncasso::Clienti ? Rossi : Bianchi);
        caso.cambia(in);
        // Messages pile up across the cases, so they are cleared to let the count below prove that
        // a refusal shows exactly one, even when two fields are wrong.
        servizi_.messaggi.clear();
        const auto esito = ControllaIncassoDifferito(in);
        EXPECT_FALSE(esito.valido);
        EXPECT_EQ(esito.campo, caso.campo);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        if (caso.messaggio) {
            EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8(caso.messaggio));
        }
    }
}

TEST_F(IvaDifferita, TheReleaseWritesOneGenericMovementPerItemWithItsRowsAndDatesTheItemOnce) {
    // The company year is changed and its archives are created before any item or counter is
    // written, because the helpers write to the company currently chosen.
    cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2013"));
    ASSERT_EQ(CreaAziendaDiProva(), 0);
    Voce(LatoIncasso::Clienti, 5, Rossi, "00012", "20130210", 2200, 12200);
    ImpostaContatore(QStringLiteral("mc"), 100);
    ImpostaContatore(QStringLiteral("dati"), 200);

    std::vector<VoceRilascio> elenco;
    ASSERT_FALSE(ElencoRilascio(LatoIncasso::Clienti, elenco));
    ASSERT_EQ(elenco.size(), 1u);
    EXPECT_EQ(elenco[0].testo, QStringLiteral("1    12 10/02/2013  ") + LeggiConto(Rossi).descrizione.leftJustified(31) +
                                   "        122,00" + QString(20, u' ') + "00000005");
    // The item goes in as it was listed, still open, and ril keeps that copy. The second release
    // at the end of the test reuses it.
    RilascioIvaDifferita ril{LatoIncasso::Clienti, QStringLiteral("15/03/2013"), QStringLiteral("Incasso fattura"), true,
                             {elenco[0].voce}};
    const auto esito = RilasciaIvaDifferita(ril);
    RiportaRegistrazione(esito);
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    Linee(righe, {{"00025", 2200, 0}, {"00012", 0, 2200}});
    for (const auto& l : righe) {
        EXPECT_EQ(l.numeroRegistrazione, "101");
        EXPECT_EQ(l.numeroDocumento, "12");
        EXPECT_EQ(l.dataDocumento, "20130210");
        EXPECT_EQ(l.tipoOperazione, "mg");
        EXPECT_EQ(l.origine, 0);
        // The registration date followed by the invoice number widened to six digits: 20130315 and
        // 000012. The reference below puts the account in front of the same text.
        EXPECT_EQ(l.chiaveData, "20130315000012");
        EXPECT_EQ(l.descrizione, "Incasso fattura");
    }
    EXPECT_EQ(righe[0].riferimentoPartita, "0002520130315000012");
    EXPECT_EQ(righe[1].riferimentoPartita, "0001220130315000012");
    EXPECT_EQ(Contatore(QStringLiteral("mc")), 102);
    // The movement's rows have their own counter, which also moves by one per row: 200 becomes
    // 202.
    EXPECT_EQ(Contatore(QStringLiteral("dati")), 202);
    const auto tt = TuttiIRecord(sessione().tt, ApriTT, ChiudiTT);
    ASSERT_EQ(tt.size(), 2u);
    EXPECT_EQ(tt[0].numeroRegistrazione, "101");
    EXPECT_EQ(tt[0].colonna1, LeggiConto("00025").descrizione);
    // Column 3 holds the debit and column 4 the credit, as text. The leading space stands where a
    // minus sign would be.
    EXPECT_EQ(tt[0].colonna3, " 22");
    EXPECT_EQ(tt[0].colonna4, " 0");
    EXPECT_EQ(tt[1].colonna3, " 0");
    EXPECT_EQ(tt[1].colonna4, " 22");
    EXPECT_EQ(Voci(LatoIncasso::Clienti)[0].dataIncasso, "20130315");
    EXPECT_TRUE(ContabilitaCoerente());

    // A second workstation that listed the same item before: refused, the VAT moved once.
    const auto seconda = RilasciaIvaDifferita(ril);
    EXPECT_EQ(seconda.esito, EsitoScrittura::Errore);
    EXPECT_EQ(RigheGiornaleScritte().size(), 2u);
    EXPECT_EQ(Contatore(QStringLiteral("mc")), 102);
}

TEST_F(IvaDifferita, TheReleaseSidesFollowTheSignOfTheVatAndTheSideAndAnUntickedBoxOnlyDates) {
    struct Caso {
        LatoIncasso lato;
        qint64 imposta;
        Attesa prima, seconda;
    };
    // With positive VAT a customer item debits 00025, as the previous test shows, and a supplier
    // item credits 00026. A negative amount swaps the columns on either side and is written as
    // positive.
    const Caso casi[] = {
        {LatoIncasso::Clienti, -2200, {"00025", 0, 2200}, {"00012", 2200, 0}},
        {LatoIncasso::Fornitori, 2200, {"00026", 0, 2200}, {"00011", 2200, 0}},
        {LatoIncasso::Fornitori, -2200, {"00026", 2200, 0}, {"00011", 0, 2200}},
    };
    qint32 nome = 1;
    for (const auto& caso : casi) {
        const QString conto = caso.lato == LatoIncasso::Clienti ? Rossi : Bianchi;
        Voce(caso.lato, nome, conto, "00012", "20240210", caso.imposta, caso.imposta * 5);
        RilascioIvaDifferita ril{caso.lato, QStringLiteral("15/03/2024"), QStringLiteral("Pagamento"), true, {}};
        // Both supplier cases use the same account, so the earlier item is still in the archive.
        // It is already dated and must not be listed, which is why exactly one is expected.
        ASSERT_FALSE(VociDifferiteAperte(caso.lato, conto, ril.voci));
        ASSERT_EQ(ril.voci.size(), 1u);
        QStringList numeri;
        ASSERT_EQ(RilasciaIvaDifferita(ril, &numeri).esito, EsitoScrittura::Registrata);
        ASSERT_EQ(numeri.size(), 1);
        // Movements of the earlier cases remain in the journal, so the lines are picked by the
        // registration number that the release handed back.
        std::vector<RecMC> righe;
        for (const auto& l : RigheGiornaleScritte())
            if (l.numeroRegistrazione == numeri[0]) righe.push_back(l);
        Linee(righe, {caso.prima, caso.seconda});
        if (caso.lato == LatoIncasso::Fornitori) {
            // A supplier's document number stays as text, with its zeros: 00012, where a
            // customer's becomes 12. The date key and the reference end with the same unpadded
            // five characters.
            EXPECT_EQ(righe[0].numeroDocumento, "00012");
            EXPECT_EQ(righe[0].protocollo, "00031");
            EXPECT_EQ(righe[0].chiaveData, "2024031500012");
            EXPECT_EQ(righe[0].riferimentoPartita, "000262024031500012");
        }
        ++nome;
    }
    // The box unticked: the items are dated and nothing else is written.
    Voce(LatoIncasso::Clienti, 9, Neri, "00044", "20240211", 2200, 12200);
    // Both counters and the number of lines are taken before the release, since the cases above
    // have already moved them.
    const qint32 mc = Contatore(QStringLiteral("mc")), dati = Contatore(QStringLiteral("dati"));
    const size_t linee = RigheGiornaleScritte().size();
    RilascioIvaDifferita ril{LatoIncasso::Clienti, QStringLiteral("16/03/2024"), QStringLiteral("Incasso"), false, {}};
    ASSERT_FALSE(VociDifferiteAperte(LatoIncasso::Clienti, Neri, ril.voci));
    ASSERT_EQ(RilasciaIvaDifferita(ril).esito, EsitoScrittura::Registrata);
    EXPECT_EQ(RigheGiornaleScritte().size(), linee);
    EXPECT_EQ(Contatore(QStringLiteral("mc")), mc);
    EXPECT_EQ(Contatore(QStringLiteral("dati")), dati);
    for (const auto& v : Voci(LatoIncasso::Clienti))
        if (v.conto == Neri) {
            EXPECT_EQ(v.dataIncasso, "20240316");
        }
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(IvaDifferita, ASalesItemsMovementCarriesTheNumericValueOfItsNumber) {
    // Leading zeros go, a number made only of zeros becomes 0, and reading stops at the first
    // character that isn't a digit, so 12/A gives 12.
    const std::pair<const char*, const char*> casi[] = {{"00012", "12"}, {"00000", "0"}, {"12/A", "12"}};
    for (const auto& [numero, atteso] : casi) {
        VoceDifferita v;
        v.campi.numeroDocumento = QLatin1String(numero);
        v.campi.dataDocumento = QStringLiteral("20240210");
        v.imposta = C(2200);
        const RilascioIvaDifferita ril{LatoIncasso::Clienti, QStringLiteral("15/03/2024"), QStringLiteral("Incasso"),
                                       true, {v}};
        // The registration is only built, not saved, so the item needs no record in the archive.
        EXPECT_EQ(RegistrazioneRilascio(ril, v).numeroDocumento, atteso) << numero;
    }
}

TEST_F(IvaDifferita, ARowAmountKeptForTheRevisionIsTheShortestDecimalText) {
    // Cents become units with a point and no trailing zeros: 2250 gives 22.5. A value below one
    // has no zero before the point, 50 giving .5, and a minus sign takes the place of the leading
    // space.
    const std::pair<qint64, const char*> casi[] = {
        {2200, " 22"}, {0, " 0"}, {50, " .5"}, {2205, " 22.05"}, {2250, " 22.5"}, {-2200, "-22"}, {123456, " 1234.56"}};
    for (const auto& [centesimi, testo] : casi) EXPECT_EQ(ImportoNumericoSalvato(C(centesimi), false), testo) << centesimi;
}

TEST_F(IvaDifferita, ADeferredSalesInvoiceInOneItemGivesTheLinesTheMarkedRowAndTheOpenItem) {
    ImpostaContatore(QStringLiteral("mc"), 2000);
    auto r = FatturaVendita({RigaIva(Vendite, "22", 100000, 22000)}, "12");
    r.dataRegistrazione = QStringLiteral("10/04/2024");
    r.origine = 2;
    r.unaVoceIvaDifferita = true;
    const auto esito = ScriviRegistrazione(r);
    RiportaRegistrazione(esito);
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    // The VAT is credited to 00025, the account that a later collection or release debits when it
    // moves the VAT to 00012.
    Linee(righe, {{"00051", 122000, 0}, {"00054", 0, 100000}, {"00025", 0, 22000}});
    EXPECT_EQ(righe[0].numeroRegistrazione, "2001");
    for (const auto& l : righe) EXPECT_EQ(l.origine, 2);
    const auto iv = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
    ASSERT_EQ(iv.size(), 1u);
    // The mark is added to the register field only. The key beside it keeps the plain register 1
    // followed by 00012, so lookups by register and number are unaffected by the mark.
    EXPECT_EQ(iv[0].registro, "1x");
    EXPECT_EQ(iv[0].chiaveRegistroNumero, "100012");
    const auto voci = Voci(LatoIncasso::Clienti);
    ASSERT_EQ(voci.size(), 1u);
    // Register, number and date run together, the same form that Voce builds by hand: 1, 00012,
    // 20240410.
    EXPECT_EQ(voci[0].chiaveDocumento, "10001220240410");
    EXPECT_EQ(InCentesimi(voci[0].imponibile), 100000);
    EXPECT_EQ(InCentesimi(voci[0].imposta), 22000);
    EXPECT_EQ(InCentesimi(voci[0].importoRata), 122000);
    EXPECT_TRUE(voci[0].dataIncasso.isEmpty());
}

// A deferred invoice in one item saved again by a revision keeps one item, the new registration's.
TEST_F(IvaDifferita, ADeferredInvoiceInOneItemRevisedKeepsOneItemTheNewOne) {
    auto prima = FatturaVendita({RigaIva(Vendite, "22", 100000, 22000)}, "24");
    prima.conto = Neri;
    prima.origine = 2;
    prima.unaVoceIvaDifferita = true;
    ASSERT_EQ(ScriviRegistrazione(prima).esito, EsitoScrittura::Registrata);

    auto r = FatturaVendita({RigaIva(Vendite, "22", 50000, 11000)}, "24");
    r.conto = Neri;
    r.origine = 2;
    r.unaVoceIvaDifferita = true;
    // The number is read from the last line in the journal, so this must follow the first save and
    // precede the second.
    r.sostituisce = RigheGiornaleScritte().back().numeroRegistrazione;
    ASSERT_EQ(ScriviRegistrazione(r).esito, EsitoScrittura::Registrata);
    // Counting shows whether the old item was left behind, which would give two. The amount shows
    // which one survived: 500.00 + 110.00 = 610.00, not the 1220.00 of the first save.
    int diNeri = 0;
    for (const auto& v : Voci(LatoIncasso::Clienti))
        if (v.conto == Neri) {
            ++diNeri;
            EXPECT_EQ(InCentesimi(v.importoRata), 61000);
        }
    EXPECT_EQ(diNeri, 1);
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
