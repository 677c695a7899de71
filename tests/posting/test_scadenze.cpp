// Due dates: the split of a total into instalments, the date rules, and the schedule each party's kind and
// condition write to.
#include "archive/contatori.h"
#include "azienda_prova.h"
#include "common/scadenze/genera_scadenze.h"
#include "common/scadenze/rate.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

// Expected splits are written as four plain cent counts; slots past the last instalment count as
// 0, so {3334, 3333, 3333, 0} stands for three instalments.
std::array<qint64, 4> CentesimiRate(const std::array<Importo, 4>& rate) {
    std::array<qint64, 4> c{};
    for (size_t i = 0; i < 4; ++i) c[i] = rate[i].centesimi();
    return c;
}

// Leaves descrizione empty: a test that gives the condition to a party must fill it in, because
// the party is tied to its condition by that text. As the date cases below show, primaRata counts
// months from the document, giorno 0 keeps the document's day, regolaAgosto 1 moves August to its
// end and 2 moves August and December to the 15th of the next month, and saltaAgosto 1 passes over
// August.
RecCPAG condizione(qint16 rate, qint16 primaRata, qint16 giorno, qint16 regolaAgosto = 0, qint16 saltaAgosto = 0) {
    RecCPAG c;
    c.tipoPagamento = QStringLiteral("rd");
    c.numeroRate = rate;
    c.primaRata = primaRata;
    c.giornoScadenza = giorno;
    c.regolaAgosto = regolaAgosto;
    c.saltaAgosto = saltaAgosto;
    return c;
}

// gtest builds a new fixture for each test, so conditions, schedules, counters and messages of one
// test are not seen by the next.
struct Scadenze : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }

    // A payment condition added to `cpag` and given to the party `conto` (of kind `tipo`).
    void assegna(const QString& conto, const RecCPAG& c, const char* tipo = nullptr) {
        // The key is fixed and the put replaces what it finds, so a second call within one test
        // overwrites the first condition. An ASSERT that fails here leaves only this helper, and
        // the test goes on.
        auto& cpag = sessione().cpag;
        EXPECT_FALSE(ApriCPAG());
        cpag.r2 = c;
        ASSERT_EQ(cpag.put("0900", PutInserisciOSostituisci), 0);
        ChiudiCPAG();
        // The whole record is written back, so it is read first and only the condition, and the
        // kind when tipo is not null, are changed. The party stores the condition's description
        // and not its key "0900".
        RecPC parte = LeggiConto(conto);
        parte.condizionePagamento = c.descrizione;
        if (tipo) parte.tipoConto = QLatin1String(tipo);
        sessione().pc.r2 = parte;
        ASSERT_EQ(sessione().pc.put(conto, PutRiscrivi), 0);
    }
};

}  // namespace

// Each share is the total divided by the count and cut to the cent; what is left goes to the
// first. For 20000 in 3 the share is 6666, three of them make 19998, and the remaining 2 bring the
// first to 6668.
TEST(Rate, TheSplitCutsEachInstalmentToTheCentAndPutsTheRemainderOnTheFirst) {
    struct Caso {
        qint64 totale;
        int rate;
        std::array<qint64, 4> attese;
    };
    // When the total is smaller than the count the shares are 0 and the first takes it all, as
    // with 2 in 3. The 99999999999 case divides exactly, and neither it nor its shares fit in 32
    // bits.
    const Caso casi[] = {
        {10000, 3, {3334, 3333, 3333, 0}},
        {2, 3, {2, 0, 0, 0}},
        {10001, 4, {2501, 2500, 2500, 2500}},
        {12345, 1, {12345, 0, 0, 0}},
        {99999999999, 3, {33333333333, 33333333333, 33333333333, 0}},
        {20000, 3, {6668, 6666, 6666, 0}},  // 66,6667 is cut, not rounded
    };
    for (const auto& c : casi)
        EXPECT_EQ(CentesimiRate(RipartisciRate(Importo::daCentesimi(c.totale), c.rate)), c.attese) << c.totale << " in " << c.rate;
}

TEST(Rate, DueDatesFollowTheDayAndAugustRules) {
    // The text in perche is printed when a case fails, and is the only thing that tells one row
    // from another in the output.
    struct Caso {
        const char* documento;
        RecCPAG condizione;
        QStringList attese;
        const char* perche;
    };
    // The order of the rules decides the date. From 20 June one month gives 20 July, which is not
    // August, so the skip does nothing; day 20 is past the 10th, and the result is 10 August. From
    // 10 May with regolaAgosto 1, the second date moves from 10 to 31 August and the third follows
    // from that day: 31 is cut to 30 September. A skipped August also shifts the instalments after
    // it, here to September and October.
    const Caso casi[] = {
        {"20240131", condizione(1, 1, 0), {"20240229"}, "31 January + 30 days, leap year"},
        {"20230131", condizione(1, 1, 0), {"20230228"}, "31 January + 30 days"},
        {"20000131", condizione(1, 1, 0), {"20000229"}, "a century divisible by 400 is leap"},
        {"21000131", condizione(1, 1, 0), {"21000228"}, "other centuries are not"},
        {"20240725", condizione(1, 1, 10), {"20240910"}, "August's day 25 is past the 10th: next month"},
        {"20240705", condizione(1, 1, 10), {"20240810"}, "day 5 is before the 10th"},
        {"20241115", condizione(1, 2, 0), {"20250115"}, "60 days from November: January of the next year"},
        {"20240110", condizione(3, 1, 30), {"20240229", "20240331", "20240430"}, "end of month"},
        {"20240615", condizione(3, 1, 0, 0, 1), {"20240715", "20240915", "20241015"}, "August skipped, then on"},
        {"20240620", condizione(1, 1, 10, 0, 1), {"20240810"}, "the skip comes before the day rules"},
        {"20241010", condizione(1, 2, 0, 2), {"20250115"}, "December to the 15th of January"},
        {"20240610", condizione(1, 2, 0, 2), {"20240915"}, "August to the 15th of September"},
        {"20240510", condizione(3, 2, 0, 1), {"20240710", "20240831", "20240930"}, "August at month end, day kept"},
        {"20240315", condizione(0, 0, 0), {"20240315"}, "at sight"},
        {"20241231", condizione(2, 5, 20), {"20250620", "20250720"}, "150 days, day 31 past the 20th"},
    };
    // Whole lists are compared, so the number of dates is checked too. A condition with 0
    // instalments still gives one date, the document's own.
    for (const auto& c : casi) EXPECT_EQ(DateScadenze(c.documento, c.condizione), c.attese) << c.perche;
}

TEST_F(Scadenze, EachKindOfPartyAndConditionWritesToItsSchedule) {
    // Customer by direct remittance: `sd`, with its account-and-date key.
    const auto rossi = GeneraScadenze("Rossi Mario", Importo::daCentesimi(10000), "100045", "20240115");
    ASSERT_EQ(rossi.stato, 0);
    auto sd = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    // An ASSERT, because the lines below index the records: with an EXPECT the test would go on
    // and read past the end of a shorter list.
    ASSERT_EQ(sd.size(), 2u);
    EXPECT_EQ(sd[0].conto, Rossi);
    EXPECT_EQ(sd[0].dataScadenza, "20240215");
    EXPECT_EQ(sd[1].dataScadenza, "20240315");
    // The key is the account number followed by the date as yyyymmdd, so within one account the
    // keys sort in date order.
    EXPECT_EQ(sd[1].chiaveScadenzaConto, Rossi + "20240315");
    EXPECT_EQ(sd[0].dataFattura, "20240115");
    EXPECT_EQ(rossi.rate.numeroRate, 2);
    EXPECT_EQ(CentesimiRate(rossi.rate.importiRate), (std::array<qint64, 4>{5000, 5000, 0, 0}));
    // Customer by bank receipt: `st`, without that key.
    ASSERT_EQ(GeneraScadenze("Verdi Anna", Importo::daCentesimi(10000), "100046", "20240115").stato, 0);
    const auto st = TuttiIRecord(sessione().st, ApriST, ChiudiST);
    ASSERT_EQ(st.size(), 2u);
    // Same document date as Rossi's, but this condition moves to the end of the month: 15 January
    // gives 29 February, not the 15th.
    EXPECT_EQ(st[0].dataScadenza, "20240229");
    EXPECT_TRUE(st[0].riservato7.isEmpty());
    // Supplier: `sf`, with the condition's type.
    ASSERT_EQ(GeneraScadenze("Bianchi srl", Importo::daCentesimi(30000), "A/1", "20240115").stato, 0);
    EXPECT_EQ(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size(), 3u);
    // Each record took the next number of its own counter.
    EXPECT_EQ(sessione().pr.trova(0, "scaclird"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 2);
    EXPECT_EQ(sessione().pr.trova(0, "scafornrd"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 3);
    EXPECT_TRUE(servizi.messaggi.empty());
}

// The negative total overrides the party's condition: Verdi's invoices go to `st` at month end,
// yet the credit note goes to `sd` on the document's date with its sign kept. The returned
// numeroRate is 0 although one record is written, so it cannot be used to count the records.
TEST_F(Scadenze, ACreditNoteIsOneInstalmentAtSightByDirectRemittance) {
    const auto nota = GeneraScadenze("Verdi Anna", Importo::daCentesimi(-5000), "100047", "20240120");
    ASSERT_EQ(nota.stato, 0);
    EXPECT_TRUE(TuttiIRecord(sessione().st, ApriST, ChiudiST).empty());
    const auto sd = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(InCentesimi(sd[0].importo), -5000);
    EXPECT_EQ(sd[0].dataScadenza, "20240120");
    EXPECT_EQ(nota.rate.numeroRate, 0);

    // A supplier's credit note stays in `sf`; here the override shows in the single record and its
    // payment type "rd".
    ASSERT_EQ(GeneraScadenze("Bianchi srl", Importo::daCentesimi(-5000), "NC/2", "20240120").stato, 0);
    const auto sf = TuttiIRecord(sessione().sf, ApriSF, ChiudiSF);
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf[0].tipoPagamento, "rd");
}

TEST_F(Scadenze, NoConditionDescriptionOnlyOrAnotherKindWritesNothing) {
    // Having nothing to write is not an error: the state is 0 and no message is shown, both for a
    // party with no condition and for one whose condition holds only a description.
    const auto senza = GeneraScadenze("Neri Luca", Importo::daCentesimi(10000), "100048", "20240115");
    ASSERT_EQ(senza.stato, 0);
    EXPECT_EQ(senza.rate.numeroRate, 0);
    RecCPAG soloDescrizione;
    soloDescrizione.descrizione = QStringLiteral("Da concordare");
    assegna(Neri, soloDescrizione);
    const auto descrizione = GeneraScadenze("Neri Luca", Importo::daCentesimi(10000), "100048", "20240115");
    ASSERT_EQ(descrizione.stato, 0);
    EXPECT_EQ(CentesimiRate(descrizione.rate.importiRate), (std::array<qint64, 4>{0, 0, 0, 0}));
    EXPECT_EQ(descrizione.rate.numeroRate, 0);

    // A sottoconto with a condition: the split is made, no record written.
    RecCPAG tre = condizione(3, 1, 0);
    tre.descrizione = QStringLiteral("Tre rate");
    assegna(Spese, tre);
    const auto tre_ = GeneraScadenze("Spese varie", Importo::daCentesimi(10000), "1", "20240115");
    ASSERT_EQ(tre_.stato, 0);
    EXPECT_EQ(CentesimiRate(tre_.rate.importiRate), (std::array<qint64, 4>{3334, 3333, 3333, 0}));
    // The schedules are read once, after the three calls, so a record written by any of them makes
    // a count differ from 0.
    for (auto n : {TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).size(), TuttiIRecord(sessione().st, ApriST, ChiudiST).size(),
                   TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size()})
        EXPECT_EQ(n, 0u);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Scadenze, AConditionNoLongerRegisteredOrAPartyThatCannotBeToldApartStopsTheGeneration) {
    // Only the party is changed: its condition text now matches no record in `cpag`. The refusal
    // reaches the user as a message while the state stays 0, so a caller that looks at the state
    // alone does not notice it.
    RecPC rossi = LeggiConto(Rossi);
    rossi.condizionePagamento = QStringLiteral("Condizione cancellata");
    sessione().pc.r2 = rossi;
    ASSERT_EQ(sessione().pc.put(Rossi, PutRiscrivi), 0);
    const auto cancellata = GeneraScadenze("Rossi Mario", Importo::daCentesimi(10000), "100045", "20240115");
    ASSERT_EQ(cancellata.stato, 0);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "La condizione di pagamento Condizione cancellata non risulta più registrata");
    EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    EXPECT_EQ(cancellata.rate.numeroRate, 0);

    // Two accounts with one description: no due date for either.
    RecPC doppio = LeggiConto(Verdi);
    sessione().pc.r2 = doppio;
    ASSERT_EQ(sessione().pc.put("00070", PutSoloInserimento), 0);
    servizi.messaggi.clear();
    ASSERT_EQ(GeneraScadenze("Verdi Anna", Importo::daCentesimi(10000), "100046", "20240115").stato, 0);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.startsWith("Più conti hanno la descrizione Verdi Anna"));

    // A party not in the chart, and one whose description only shares the first thirty characters.
    servizi.messaggi.clear();
    ASSERT_EQ(GeneraScadenze("Nessuno", Importo::daCentesimi(10000), "1", "20240115").stato, 0);
    // The stored and the requested description are equal up to character 41 and differ only in the
    // last word. A match on the first thirty characters would accept the wrong supplier, so the
    // full text must be compared.
    RecPC lungo = LeggiConto(Bianchi);
    lungo.descrizione = QStringLiteral("Fornitore con un nome molto lungo numero uno");
    sessione().pc.r2 = lungo;
    ASSERT_EQ(sessione().pc.put(Bianchi, PutRiscrivi), 0);
    ASSERT_EQ(GeneraScadenze("Fornitore con un nome molto lungo numero due", Importo::daCentesimi(10000), "1", "20240115").stato, 0);
    // One message from each of the two refused calls since the last clear.
    EXPECT_EQ(servizi.messaggi.size(), 2u);
    for (auto n : {TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).size(), TuttiIRecord(sessione().st, ApriST, ChiudiST).size(),
                   TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size()})
        EXPECT_EQ(n, 0u);
}

TEST_F(Scadenze, ACounterBehindItsScheduleIsAdvancedUntilTheInsertSucceeds) {
    // The two names are taken by empty records while the counter is still at 0. Numbers 1 and 2
    // are refused as duplicates, and the two instalments land on 3 and 4.
    EXPECT_FALSE(ApriSD());
    for (const char* n : {"00000001", "00000002"}) {
        sessione().sd.r2 = RecSD{};
        ASSERT_EQ(sessione().sd.put(n, PutSoloInserimento), 0);
    }
    ChiudiSD();
    ASSERT_EQ(GeneraScadenze("Rossi Mario", Importo::daCentesimi(10000), "100045", "20240115").stato, 0);
    const auto sd = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    ASSERT_EQ(sd.size(), 4u);
    // The empty records come first, so Rossi's own are the third and fourth.
    EXPECT_EQ(sd[2].conto, Rossi);
    EXPECT_EQ(sd[3].conto, Rossi);
    EXPECT_EQ(sessione().pr.trova(0, "scaclird"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 4);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Scadenze, TheInstalmentsOfAConditionAreComputedWithoutWritingOrAskingAnything) {
    // With no payment type but a count of 3 the split is still returned. This differs from a
    // condition that holds only a description, which gives 0 instalments.
    RecCPAG treSenzaTipo = condizione(3, 1, 0);
    treSenzaTipo.tipoPagamento.clear();
    treSenzaTipo.descrizione = QStringLiteral("Tre rate da concordare");
    assegna(Neri, treSenzaTipo);
    RecPC verdi = LeggiConto(Verdi);
    verdi.condizionePagamento = QStringLiteral("Condizione cancellata");
    sessione().pc.r2 = verdi;
    ASSERT_EQ(sessione().pc.put(Verdi, PutRiscrivi), 0);
    struct Caso {
        const char* parte;
        qint64 totale;
        int numeroRate;
        std::array<qint64, 4> rate;
    };
    // The remainder goes to the first share here too: 122000 in 3 is 40666 each, with 2 left over,
    // hence 40668.
    const Caso casi[] = {
        {"Rossi Mario", 10001, 2, {5001, 5000, 0, 0}},
        {"Bianchi srl", 122000, 3, {40668, 40666, 40666, 0}},
        {"Neri Luca", 10000, 3, {3334, 3333, 3333, 0}},  // a condition without a payment type is split too
        {"Rossi Mario", -10000, 0, {0, 0, 0, 0}},        // a credit note is at sight
        {"Verdi Anna", 10000, 0, {0, 0, 0, 0}},          // a condition no longer registered
        {"Cassa", 10000, 0, {0, 0, 0, 0}},               // no condition
    };
    for (const Caso& c : casi) {
        const auto esito = RateDellaCondizione(QString::fromUtf8(c.parte), Importo::daCentesimi(c.totale));
        EXPECT_EQ(esito.stato, 0) << c.parte;
        EXPECT_EQ(esito.rate.numeroRate, c.numeroRate) << c.parte << c.totale;
        EXPECT_EQ(CentesimiRate(esito.rate.importiRate), c.rate) << c.parte << c.totale;
    }
    for (auto n : {TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).size(), TuttiIRecord(sessione().st, ApriST, ChiudiST).size(),
                   TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size()})
        EXPECT_EQ(n, 0u);
    // The counter still at 0 shows that no number was taken, not even one later left unused.
    EXPECT_EQ(sessione().pr.trova(0, "scaclird"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 0);
    EXPECT_TRUE(servizi.messaggi.empty());
}
