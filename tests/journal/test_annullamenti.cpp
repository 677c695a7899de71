// The cancellation in place of the year-end entries and of the deferred-VAT collections and payments: totals
// brought back, year-end markers emptied one by one, settled items reopened, and nothing changed by a failure.
#include "guasti_prova.h"
#include "prima_nota_prova.h"

#include "archive/rapporto_errori.h"
#include "common/conti/conti_predefiniti.h"
#include "journal/annullamenti.h"
#include "journal/prima_riga.h"
#include "journal/scadenze_orfane.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Posts registrations, cancels them by number and compares journal lines, account totals, year-end
// markers and settlement dates with what stood before. The totals are photographed before the
// entry is written, since the cancellation must bring them back to that point. SetUp's two
// movements make up four journal lines that no cancellation here may touch. A cancellation returns
// an error that converts to true on failure, and can hand back a notice about due dates instead of
// showing it. The last two tests force failures and require the archives to stay as they were.
const QString Iva25 = QString(conto_predefinito::IvaEsigibilitaDifferita);
const QString Iva12 = QString(conto_predefinito::IvaVendite);
const QString Iva26 = QString(conto_predefinito::IvaDetraibilitaDifferita);
const QString Iva11 = QString(conto_predefinito::IvaAcquisti);
const QString Incasso = QStringLiteral("20240301");

class Annullamenti : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAzienda(cartella_);
        // Movements that give the accounts something to close.
        ScriviLinee("mg", "20240210", 0, {{Spese, 30000, 0}, {Cassa, 0, 30000}});
        ScriviLinee("mg", "20240211", 0, {{Cassa, 50000, 0}, {Vendite, 0, 50000}});
    }

    // Each comparison adds 0 or 1, so the result is the number of journal lines carrying that
    // registration number; 0 after a cancellation.
    static size_t RigheDi(const QString& numero) {
        size_t n = 0;
        for (const RecMC& r : RigheGiornaleScritte()) n += r.numeroRegistrazione == numero;
        return n;
    }

    // Takes the archive with its own open and close functions, so the customer and supplier items
    // can share it. Dates come back in the order TuttiIRecord gives them, and the tests compare
    // them by position.
    template <class R>
    static std::vector<QString> DateIncasso(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)()) {
        std::vector<QString> date;
        for (const R& v : TuttiIRecord(archivio, apri, chiudi)) date.push_back(v.dataIncasso);
        return date;
    }

    // A collection with deferred VAT of the items (number, document date, VAT in cents) in the shape the
    // collection window writes: the counterpart, a customer line per item, then per item its release lines.
    static QString Riscossione(const std::vector<std::tuple<const char*, const char*, qint64>>& voci) {
        // Customer and release lines are gathered apart because the counterpart goes first and its
        // amount is known only after the last item.
        std::vector<Linea> clienti, rilasci;
        qint64 totale = 0;
        for (const auto& [numero, data, iva] : voci) {
            // VAT of a tenth of the taxable amount makes the gross eleven times the VAT: 11000
            // gives 121000, the amount of the matching due date.
            const qint64 rata = iva * 11;
            totale += rata;
            // A credit note changes side instead of carrying a negative amount: VAT of -2200 gives
            // -24200, written as 24200 in debit.
            clienti.push_back({Rossi, rata < 0 ? -rata : 0, rata > 0 ? rata : 0});
            const QString n = QLatin1String(numero), d = QLatin1String(data);
            rilasci.push_back({Iva25, iva > 0 ? iva : 0, iva < 0 ? -iva : 0, "Incasso", n, d, "1"});
            rilasci.push_back({Iva12, iva < 0 ? -iva : 0, iva > 0 ? iva : 0, "Incasso", n, d, "1"});
        }
        // For 11000, 22000 and -2200 the total is 121000 + 242000 - 24200 = 338800. With the
        // credit note's 24200 the debits are 363000, equal to the credits of the two invoices;
        // each release pair balances by itself.
        std::vector<Linea> linee = {{Cassa, totale, 0}};
        linee.insert(linee.end(), clienti.begin(), clienti.end());
        linee.insert(linee.end(), rilasci.begin(), rilasci.end());
        return ScriviLinee("if", Incasso, 2, linee);
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(Annullamenti, YearEndEntriesLeaveTheTotalsAsBeforeAndEmptyOnlyTheirOwnMarkers) {
    struct Caso {
        const char* codice;
        std::vector<Linea> linee;
        ErroreArchivio (*annulla)(const QString&, QString*);
        std::array<const char*, 6> attesi;
    };
    // Each case names the one marker its cancellation empties; the opening entry also empties the
    // opening date in the sixth field. The "x" in the fifth must survive in all three.
    const Caso casi[] = {
        {"ce",
         {{Spese, 0, 30000, "Chiusura a profitti e perdite"}, {Affitti, 30000, 0, "Chiusura a profitti e perdite"}},
         &AnnullaChiusuraContiEconomici,
         {"", "n", "n", "n", "x", "20240101"}},
        {"cp",
         {{Vendite, 50000, 0, "Chiusura conto"}, {Affitti, 0, 50000, "Chiusura conto"}},
         &AnnullaChiusuraContiPatrimoniali,
         {"n", "", "n", "n", "x", "20240101"}},
        // An opening entry of one account: its first line stands in the opening balance and is only deleted,
        // the second (on the counterpart) is taken off the totals.
        {"ap",
         {{Cassa, 100000, 0, "Bilancio apertura"}, {Affitti, 0, 100000, "Cassa"}},
         &AnnullaBilancioApertura,
         {"n", "n", "", "n", "x", ""}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        // Every marker is filled again before each case, so an emptied one can only come from the
        // cancellation under test.
        ScriviFineAnno({"n", "n", "n", "n", "x", "20240101"});
        const auto prima = TotaliPiano();
        const QString numero = ScriviLinee(c.codice, "20241231", 0, c.linee);
        // Makes sure the entry moved the totals; otherwise finding them equal after the
        // cancellation would prove nothing.
        ASSERT_NE(TotaliPiano(), prima);
        EXPECT_FALSE(c.annulla(numero, nullptr));
        EXPECT_EQ(RigheDi(numero), 0u);
        EXPECT_EQ(TotaliPiano(), prima);
        // Cassa keeps its opening balance of 1.000,00 in each case, including after an opening
        // entry of 100000 cents on that account is deleted.
        EXPECT_EQ(LeggiConto(Cassa).saldoIniziale, 1000.0);
        const RecCT ct = LeggiFineAnno();
        const std::array<QString, 6> campi = {ct.chiusuraEconomiciFatta, ct.chiusuraPatrimonialiFatta,
                                              ct.aperturaContiFatta, ct.trasferimentoPartiteFatto,
                                              ct.riservato5, ct.dataApertura};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(campi[i], QLatin1String(c.attesi[i])) << "field " << i + 1;
        EXPECT_TRUE(ContabilitaCoerente());
    }
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(RigheGiornaleScritte().size(), 4u);  // the two movements stay
}

TEST_F(Annullamenti, DeferredCollectionReopensEachSettledItemOnceAndNamesTheDueDatesItLeavesSettled) {
    Sessione& s = sessione();
    // Two invoices and a credit note settled by the collection; a twin of the first item, and an item of an
    // earlier collection.
    ScriviVoceIva(s.is, ApriIS, ChiudiIS, 1, "00045", "20240115", 11000, Incasso);
    ScriviVoceIva(s.is, ApriIS, ChiudiIS, 2, "00046", "20240116", 22000, Incasso);
    ScriviVoceIva(s.is, ApriIS, ChiudiIS, 3, "00047", "20240117", -2200, Incasso);
    // Same number, date and VAT as the first item. The collection holds one release pair for
    // 00045, so one of the two may be reopened.
    ScriviVoceIva(s.is, ApriIS, ChiudiIS, 4, "00045", "20240115", 11000, Incasso);
    ScriviVoceIva(s.is, ApriIS, ChiudiIS, 5, "00048", "20240118", 5000, QStringLiteral("20240215"));
    // The due date holds the document number in six digits and the VAT item in five; the
    // cancellation has to match them all the same.
    ScriviScadenza(s.sd, ApriSD, ChiudiSD, 1, Rossi, "000045", "20240214", 121000, Incasso);
    ScriviScadenza(s.sd, ApriSD, ChiudiSD, 2, Rossi, "000048", "20240217", 55000, "20240215");
    ScriviScadenza(s.sd, ApriSD, ChiudiSD, 3, Verdi, "000050", "20240220", 10000, Incasso);
    ScriviScadenza(s.sd, ApriSD, ChiudiSD, 4, Rossi, "000049", "20240225", 20000, Incasso);  // another collection's
    const auto scadenze = TuttiIRecord(s.sd, ApriSD, ChiudiSD);
    const auto prima = TotaliPiano();
    const QString numero = Riscossione({{"00045", "20240115", 11000}, {"00046", "20240116", 22000},
                                        {"00047", "20240117", -2200}});
    // One counterpart line, three customer lines and two release lines for each of the three
    // items.
    ASSERT_EQ(RigheDi(numero), 10u);

    QString avviso;
    EXPECT_FALSE(AnnullaIncassoIvaDifferita(numero, &avviso));
    EXPECT_EQ(RigheDi(numero), 0u);
    EXPECT_EQ(TotaliPiano(), prima);
    EXPECT_TRUE(ContabilitaCoerente());
    // In item order: the three collected items are open again, the twin keeps its date, and so
    // does the item of the February collection.
    const std::vector<QString> attese = {"", "", "", Incasso, "20240215"};
    EXPECT_EQ(DateIncasso(s.is, ApriIS, ChiudiIS), attese);
    // The due dates stay as they were; the one this collection settled is named, not another of its customer
    // settled the same day by another collection.
    const auto dopo = TuttiIRecord(s.sd, ApriSD, ChiudiSD);
    ASSERT_EQ(dopo.size(), scadenze.size());
    for (size_t i = 0; i < dopo.size(); ++i) EXPECT_EQ(dopo[i].dataSaldo, scadenze[i].dataSaldo);
    EXPECT_TRUE(servizi_.messaggi.empty());  // the notice is the window's to show
    const QString testo = avviso;
    // Customer, document, due date, amount and settlement date are given in display form: 121000
    // cents reads 1.210,00.
    EXPECT_TRUE(testo.contains(QStringLiteral("Rossi Mario: documento 000045 del 15/01/2024, scadenza 14/02/2024 di "
                                              "1.210,00, saldata il 01/03/2024")))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("000048")));
    EXPECT_FALSE(testo.contains(QStringLiteral("000049")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Verdi")));

    // The invoice whose due date it leaves settled may have it taken by its revision; one whose due date another
    // collection settled may not.
    struct Caso {
        QString conto;
        const char* numero;
        const char* data;
        bool lasciata;
    };
    const Caso casi[] = {{Rossi, "000045", "20240115", true}, {Rossi, "000049", "20240115", false},
                         {Verdi, "000050", "20240115", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        PrimaRiga fattura;
        fattura.numeroRegistrazione = QStringLiteral("900");
        fattura.tipoOperazione = QStringLiteral("fv");
        fattura.conto = c.conto;
        fattura.numeroDocumento = QLatin1String(c.numero);
        fattura.dataDocumento = QLatin1String(c.data);
        // Starts as the opposite of the expected answer, so a function that left it unwritten
        // would fail the check.
        bool lasciata = !c.lasciata;
        EXPECT_FALSE(SaldateDaIncassoEliminato(fattura, lasciata));
        EXPECT_EQ(lasciata, c.lasciata);
    }
}

TEST_F(Annullamenti, DeferredPaymentReopensItsItemByTheSupplierDocumentNumberAsStored) {
    Sessione& s = sessione();
    ScriviVoceIva(s.if_, ApriIF, ChiudiIF, 1, "FT2024/123", "20240115", 4400, Incasso, Bianchi);
    const auto prima = TotaliPiano();
    // The VAT sides are the reverse of a collection's: Iva26 in credit and Iva11 in debit, 4400
    // each, with 48400 = 4400 x 11 between Cassa and Bianchi. The supplier's number has letters
    // and a slash, so it must match as text.
    const QString numero = ScriviLinee(
        "pf", Incasso, 2,
        {{Cassa, 0, 48400}, {Bianchi, 48400, 0}, {Iva26, 0, 4400, "Pagamento", "FT2024/123", "20240115", "1"},
         {Iva11, 4400, 0, "Pagamento", "FT2024/123", "20240115", "1"}});
    QString avviso;
    EXPECT_FALSE(AnnullaPagamentoIvaDifferita(numero, &avviso));
    EXPECT_EQ(DateIncasso(s.if_, ApriIF, ChiudiIF), std::vector<QString>{""});
    EXPECT_EQ(TotaliPiano(), prima);
    EXPECT_TRUE(avviso.isEmpty());  // no due date was settled on its date
}

TEST_F(Annullamenti, ALineOnAnAccountThatCannotBeReadStopsTheCancellationWithNothingChanged) {
    ScriviFineAnno({"n", "", "", "", "", ""});
    const QString numero = ScriviLinee("ce", "20241231", 0, {{Spese, 0, 30000}, {Affitti, 30000, 0}});
    auto& pc = sessione().pc;
    // The account goes after the entry is posted, so the second line cannot be reversed while the
    // first still can. The reversal on Spese must not remain.
    ASSERT_EQ(pc.elimina(Affitti), 0);
    // Taken after the account is removed, so that removal does not count as a change made by the
    // cancellation.
    const std::string prima = IstantaneaCartella(cartella_.percorso());
    const ErroreArchivio e = AnnullaChiusuraContiEconomici(numero);
    EXPECT_TRUE(e);
    EXPECT_EQ(IstantaneaCartella(cartella_.percorso()), prima);
}

TEST_F(Annullamenti, ACancellationCutAtAnyCallLeavesTheArchivesAsTheyWere) {
    Sessione& s = sessione();
    ScriviFineAnno({"n", "n", "n", "", "", "20240101"});
    ScriviVoceIva(s.is, ApriIS, ChiudiIS, 1, "00045", "20240115", 11000, Incasso);
    ScriviScadenza(s.sd, ApriSD, ChiudiSD, 1, Rossi, "000045", "20240214", 121000, Incasso);
    const auto prima = TotaliPiano();
    const QString incasso = Riscossione({{"00045", "20240115", 11000}});
    const QString apertura =
        ScriviLinee("ap", "20240101", 0, {{Cassa, 100000, 0, "Bilancio apertura"}, {Affitti, 0, 100000, "Cassa"}});
    // The operation is repeated with its calls made to fail, and the lambda tells whether it went
    // through. The checks that follow find the item reopened, so the run ends with a completed
    // cancellation.
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_,
                                     [&] {
                                         const auto e = AnnullaIncassoIvaDifferita(incasso);
                                         ControllaStato(e);
                                         return !e;
                                     }));
    EXPECT_EQ(DateIncasso(s.is, ApriIS, ChiudiIS), std::vector<QString>{""});
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_,
                                     [&] {
                                         const auto e = AnnullaBilancioApertura(apertura);
                                         ControllaStato(e);
                                         return !e;
                                     }));
    EXPECT_EQ(LeggiFineAnno().aperturaContiFatta, "");
    EXPECT_EQ(TotaliPiano(), prima);
    EXPECT_TRUE(ContabilitaCoerente());
    // Both registrations are gone and the four lines of SetUp's movements remain.
    EXPECT_EQ(RigheGiornaleScritte().size(), 4u);
}

}  // namespace
