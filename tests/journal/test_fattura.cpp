// The invoice form's rules without its window: the VAT of a row, the row checks and the balance, the look-ups
// made while typing (protocol proposal and probe, the same invoice in the journal, the counterpart memory),
// the payment condition written onto a party's card, and the deferred VAT shared over three instalments.
#include "valori_prova.h"
#include "../posting/registrazioni_prova.h"
#include "guasti_prova.h"

#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "common/controlli/memorie.h"
#include "common/posting/iva_differita.h"
#include "common/posting/progressivi.h"
#include "journal/fattura.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// GoogleTest builds a new fixture for each test. Members are built in order, so `servizi` exists
// before `cartella` and outlives it, and `SetUp` prepares the company only once both are there.
struct Fattura : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }
};

TEST_F(Fattura, TheVatOfARowIsTaxableTimesRateRoundedHalfAwayFromZero) {
    struct Caso {
        const char* codice;
        qint64 imponibile;
        qint64 iva;
    };
    // Amounts are in cents. 10% of 1025 is 102.5 and gives 103, 10% of 4 is 0.4 and gives 0, and
    // 22% of 123456 is 27160.32 and gives 27160. The negative rows mirror the positive ones,
    // -102.5 giving -103, so a reversing row cancels its original to the cent.
    const Caso casi[] = {
        {"22", 10000, 2200}, {"10", 1025, 103},      {"10", 5, 1},          {"10", 4, 0},
        {"22", 525, 116},    {"22", 123456, 27160},  {"10", -1025, -103},   {"22", -525, -116},
        {"22I", 10000, 2200},  // purchases take a non-deductible code at its full rate
    };
    for (const Caso& c : casi) {
        // The purchase side is used for the whole table because the sales side refuses 22I.
        const IvaRiga iva = CalcolaIvaRiga(LatoAcquisti(), QLatin1String(c.codice), C(c.imponibile));
        EXPECT_EQ(iva.esito, IvaRiga::Esito::Calcolata) << c.codice << " " << c.imponibile;
        EXPECT_EQ(iva.imposta, C(c.iva)) << c.codice << " " << c.imponibile;
    }
}

TEST_F(Fattura, ACodeOfRateZeroGivesItsDescriptionAndUnknownOrSalesNonDeductibleCodesAreRefused) {
    const IvaRiga esente = CalcolaIvaRiga(LatoVendite(), QStringLiteral("N4"), C(10000));
    EXPECT_EQ(esente.esito, IvaRiga::Esito::Esente);
    EXPECT_EQ(esente.descrizione, "Esenti art. 10 DPR 633/72");
    // An empty code has its own outcome, apart from a refused one, so a caller can tell a field
    // left blank from a wrong entry.
    EXPECT_EQ(CalcolaIvaRiga(LatoAcquisti(), QString(), C(10000)).esito, IvaRiga::Esito::Vuoto);
    EXPECT_EQ(CalcolaIvaRiga(LatoAcquisti(), QStringLiteral("99"), C(10000)).esito, IvaRiga::Esito::Rifiutato);
    EXPECT_EQ(CalcolaIvaRiga(LatoVendite(), QStringLiteral("22I"), C(10000)).esito, IvaRiga::Esito::Rifiutato);
    EXPECT_TRUE(servizi.messaggi.empty());  // the field beeps; nothing is shown
}

TEST_F(Fattura, TheFirstRowInErrorGivesItsMessageAndField) {
    struct Caso {
        RigaFattura riga;
        CampoRiga campo;
        const char* messaggio;
    };
    // The order of the checks shows in the last case: with a taxable amount present, the missing
    // code gets the same message whether or not a VAT amount was typed. The case with -1000 shows
    // that a negative amount counts as entered.
    const Caso casi[] = {
        {{"Spese varie", C(0), "22", C(0)}, CampoRiga::Imponibile, "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE"},
        {{"", C(-1000), "22", C(0)}, CampoRiga::Contropartita, "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA "},
        {{"Spese varie", C(1000), "", C(0)}, CampoRiga::CodiceIva, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"},
        {{"", C(0), "22", C(220)}, CampoRiga::Contropartita, "E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA"},
        {{"Spese varie", C(1000), "", C(220)}, CampoRiga::CodiceIva, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"},
    };
    const RigaFattura buona{"Spese varie", C(1000), "22", C(220)};
    for (const Caso& c : casi) {
        // The faulty row stands at indexes 2 and 3, after a good row and a blank one. Expecting 2
        // proves that the index counts from zero, that a blank row is passed over but still
        // counted, and that the first error wins.
        const auto errore = ControllaRigheFattura({buona, RigaFattura{}, c.riga, c.riga});
        ASSERT_TRUE(errore.has_value()) << c.messaggio;
        EXPECT_EQ(errore->riga, 2);
        EXPECT_EQ(errore->campo, c.campo) << c.messaggio;
        EXPECT_EQ(errore->messaggio, QString::fromUtf8(c.messaggio));
    }
    // A VAT without a code when the rest of the row is complete.
    const auto soloIva = ControllaRigheFattura({{"Spese varie", C(0), "", C(220)}});
    // The taxable amount is zero here and the code is missing too; the taxable amount is reported
    // first.
    EXPECT_EQ(soloIva->campo, CampoRiga::Imponibile);
    // A zero VAT is no error when the row has its counterpart, taxable amount and code, as with
    // the zero-rate N4.
    EXPECT_FALSE(ControllaRigheFattura({buona, RigaFattura{}, {"Affitti passivi", C(500), "N4", C(0)}}));

    // Taxable amounts and VAT are added with their signs: 1000 + 220 - 300 - 30 = 890.
    EXPECT_EQ(TotaleFattura({buona, {"Affitti passivi", C(-300), "10", C(-30)}}), C(890));
    // The imbalance is the declared total less the sum of the rows: 1221 - 1220 leaves one cent,
    // with a positive sign.
    EXPECT_EQ(SbilancioFattura(C(1221), {buona}).testoDueDecimali(), "0,01");
    EXPECT_EQ(SbilancioFattura(C(1220), {buona}), C(0));
}

TEST_F(Fattura, TheProtocolProposalAndTheRegisterProbes) {
    // The counter record holds the last number used, under "prot" followed by the register. The
    // proposal is that number plus one, while the session keeps the 41 that was read and the key
    // it came from.
    sessione().pr.r2 = RecPR{41, {}};
    ASSERT_EQ(sessione().pr.put(QStringLiteral("prot2"), PutInserisciOSostituisci), 0);
    EXPECT_EQ(PropostaProtocollo(QStringLiteral("2")), 42);
    EXPECT_EQ(sessione().ultimoProtocollo, 41);
    EXPECT_EQ(sessione().chiaveContatore, "prot2");

    auto fa = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, "7");
    ASSERT_EQ(ScriviRegistrazione(fa).esito, EsitoScrittura::Registrata);
    EXPECT_EQ(ProtocolloRegistrato(QStringLiteral("1"), QStringLiteral("7")), Lettura::Trovato);
    // Protocol 7 is taken in register 1 only: the probe matches register and number together, so
    // the same number stays free in another register.
    EXPECT_EQ(ProtocolloRegistrato(QStringLiteral("2"), QStringLiteral("7")), Lettura::Assente);
    EXPECT_EQ(FatturaAcquistoPresente(Bianchi, QStringLiteral("20240115"), QStringLiteral("A/12")), Lettura::Trovato);
    // Supplier and date match here, and the document number alone makes the difference.
    EXPECT_EQ(FatturaAcquistoPresente(Bianchi, QStringLiteral("20240115"), QStringLiteral("A/13")), Lettura::Assente);

    auto fv = FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)}, "57");
    ASSERT_EQ(ScriviRegistrazione(fv).esito, EsitoScrittura::Registrata);
    EXPECT_EQ(NumeroFatturaRegistrato(QStringLiteral("1"), QStringLiteral("57")), Lettura::Trovato);
    EXPECT_EQ(NumeroFatturaRegistrato(QStringLiteral("2"), QStringLiteral("57")), Lettura::Assente);
}

TEST_F(Fattura, APaymentUnderTheInvoiceReferenceIsNotTheSameInvoice) {
    Registrazione pf;
    pf.tipoOperazione = QStringLiteral("pf");
    pf.dataRegistrazione = QStringLiteral("20/01/2024");
    pf.descrizione = QStringLiteral("Pagamento");
    pf.conto = Cassa;
    pf.soggetto = Bianchi;
    pf.totale = C(5000);
    RigaGriglia riga;
    riga.conto = Bianchi;
    riga.importo = C(5000);
    // Account, date and number are the same ones the invoice look-up is given below, so only the
    // kind of operation can tell this payment from an invoice.
    riga.dataRiferimento = QStringLiteral("20240115");
    riga.numeroRiferimento = QStringLiteral("A/12");
    pf.righe = {riga};
    ASSERT_EQ(ScriviRegistrazione(pf).esito, EsitoScrittura::Registrata);
    EXPECT_EQ(FatturaAcquistoPresente(Bianchi, QStringLiteral("20240115"), QStringLiteral("A/12")), Lettura::Assente);
    // The invoice written after its payment (a revision) is found behind it.
    ASSERT_EQ(ScriviRegistrazione(FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)})).esito,
              EsitoScrittura::Registrata);
    // The payment was written first under the same reference, so a look-up that stopped at the
    // first matching line would miss the invoice.
    EXPECT_EQ(FatturaAcquistoPresente(Bianchi, QStringLiteral("20240115"), QStringLiteral("A/12")), Lettura::Trovato);
}

TEST_F(Fattura, TheCounterpartMemoryNamesAnAccountThatStillExists) {
    // The key is the operation type followed by the party's account, which is why the FV look-up
    // below finds nothing for the same party. A false result means that no error came back.
    EXPECT_FALSE(MemorizzaContropartita(QStringLiteral("FA") + Bianchi, Spese, QStringLiteral("22")));
    ContropartitaMemorizzata memoria;
    ASSERT_EQ(LeggiContropartitaParte(QStringLiteral("FA"), Bianchi, memoria), Lettura::Trovato);
    EXPECT_EQ(memoria.descrizione, "Spese varie");
    EXPECT_EQ(memoria.codiceIva, "22");
    EXPECT_EQ(LeggiContropartitaParte(QStringLiteral("FV"), Bianchi, memoria), Lettura::Assente);
    // Storing accepts an account that does not exist and replaces the earlier memory; the check is
    // made on reading, which then answers as if nothing were stored.
    EXPECT_FALSE(MemorizzaContropartita(QStringLiteral("FA") + Bianchi, QStringLiteral("00099"), QStringLiteral("22")));
    EXPECT_EQ(LeggiContropartitaParte(QStringLiteral("FA"), Bianchi, memoria), Lettura::Assente);
}

TEST_F(Fattura, UpdatingTheCardWritesOnlyThePaymentConditionAndKeepsTotalsPostedMeanwhile) {
    const QStringList fornitori{QStringLiteral("f"), QStringLiteral("ag")};
    // The supplier was read by the window; then another workstation posts to it.
    ASSERT_EQ(AggiornaProgressiviConto(Bianchi, C(0), C(12345)), 0);
    ASSERT_FALSE(AggiornaCondizioneParte(QStringLiteral("Bianchi srl"), fornitori, QStringLiteral("Rimessa diretta")));
    const RecPC voce = LeggiConto(Bianchi);
    EXPECT_EQ(voce.condizionePagamento, "Rimessa diretta");
    EXPECT_EQ(InCentesimi(voce.progressivoAvere), 12345);
    // The balance is debit less credit: 0 - 12345. Writing back a card read before the posting
    // would have lost both figures.
    EXPECT_EQ(InCentesimi(voce.saldoFinale), -12345);

    // A customer is not a supplier: nothing happens.
    servizi.messaggi.clear();
    // The empty condition passed here would show on the card if the account type were not checked:
    // the customer's own condition must still be there afterwards.
    EXPECT_FALSE(AggiornaCondizioneParte(QStringLiteral("Rossi Mario"), fornitori, QString()));
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(LeggiConto(Rossi).condizionePagamento, "Rimessa diretta 30/60 gg d.f.");

    // Every failed call is reported and leaves the card as it was.
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [&] {
        // The card holds "Rimessa diretta" when this starts and the update empties it, so a
        // completed write can be told from one that failed. The lambda returns true only when no
        // error came back.
        const auto e = AggiornaCondizioneParte(QStringLiteral("Bianchi srl"), fornitori, QString());
        ControllaStato(e);
        return !e;
    }));
    EXPECT_EQ(LeggiConto(Bianchi).condizionePagamento, "");
}

TEST_F(Fattura, DeferredVatIsSharedOverThreeInstalmentsWithTheRemainderOnTheFirst) {
    // The expected shares follow each instalment's part of the total, rounded down: 5410 * 10000 /
    // 30001 gives 1803 and 24591 * 10000 / 30001 gives 8196. The first instalment takes what is
    // left, 5410 - 2 * 1803 = 1804 and 24591 - 2 * 8196 = 8199, so the shares add up exactly to
    // the invoice's VAT and taxable amount.
    const auto quote = QuoteIvaDifferita(C(30001), C(24591), C(5410), 3, {C(10001), C(10000), C(10000), C(0)});
    const qint64 iva[] = {1804, 1803, 1803, 0};
    const qint64 imponibile[] = {8199, 8196, 8196, 0};
    // Four shares are read although there are three instalments: the unused one must be zero.
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(quote[k].imposta, C(iva[k])) << k;
        EXPECT_EQ(quote[k].imponibile, C(imponibile[k])) << k;
    }
}

}  // namespace
