// Payment conditions: their names, the refusals, what a choice stores, and the due dates the generation
// builds from conditions registered here.
#include "scadenzari_prova.h"

#include "common/scadenze/genera_scadenze.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

using Condizioni = ConScadenzari;

// Sets the description alone; the other fields keep the defaults of the type, and a test changes
// those it is about.
SceltaCondizione scelta(const char* descrizione) {
    SceltaCondizione s;
    s.descrizione = QString::fromUtf8(descrizione);
    return s;
}

// Registers a choice that must be accepted and returns the name it was given, such as "0001". The
// checks are EXPECT because a fatal assertion cannot be used in a function that returns a value.
QString registra(const SceltaCondizione& s) {
    QString nome;
    ErroreArchivio errore;
    EXPECT_EQ(RegistraCondizione(s, errore, &nome), EsitoCondizione::Registrata) << s.descrizione.toStdString();
    EXPECT_FALSE(errore);
    return nome;
}

}  // namespace

TEST_F(Condizioni, ANewConditionTakesTheSmallestFreeName) {
    svuotaCondizioni();
    // The list starts with a stray entry to prove that the reading replaces what it finds there,
    // even when there are no conditions to list.
    QStringList elenco{"x"};
    ASSERT_FALSE(ElencoCondizioni(elenco));
    EXPECT_TRUE(elenco.isEmpty());
    EXPECT_EQ(registra(scelta("Delta")), "0001");
    EXPECT_EQ(registra(scelta("Beta")), "0002");
    EXPECT_EQ(registra(scelta("Gamma")), "0003");
    EXPECT_EQ(registra(scelta("Alfa")), "0004");
    // Conditions are deleted by description, not by name. "Gamma" held "0003", so "0001", "0002"
    // and "0004" stay taken, and the next one registered must fill the gap instead of becoming
    // "0005".
    ASSERT_FALSE(EliminaCondizione("Gamma"));
    EXPECT_EQ(registra(scelta("Epsilon")), "0003");  // the gap
    ASSERT_FALSE(EliminaCondizione("Beta"));
    EXPECT_EQ(registra(scelta("Zeta")), "0002");  // the name a deletion freed
    ASSERT_FALSE(ElencoCondizioni(elenco));
    // The list comes sorted by description: by name the order would be Delta (0001), Zeta (0002),
    // Epsilon (0003), Alfa (0004).
    EXPECT_EQ(elenco, (QStringList{"Alfa", "Delta", "Epsilon", "Zeta"}));
    EXPECT_TRUE(servizi.messaggi.empty());
    // A condition no longer there is reported, not deleted in another's place.
    EXPECT_TRUE(EliminaCondizione("Beta"));
    ASSERT_FALSE(ElencoCondizioni(elenco));
    EXPECT_EQ(elenco.size(), 4);
}

TEST_F(Condizioni, RefusalsComeInOrderAndWriteNothing) {
    svuotaCondizioni();
    registra(scelta("Rimessa diretta"));
    struct Caso {
        SceltaCondizione scelta;
        EsitoCondizione esito;
        const char* messaggio;
    };
    // The description is one not yet registered, so that the August rule alone can refuse these
    // choices.
    auto agosto = [](bool fineMese, bool salta, bool dicembre, bool solo = false) {
        SceltaCondizione s = scelta("Nuova");
        s.agostoFineMese = fineMese;
        s.saltaAgosto = salta;
        s.agostoDicembre15 = dicembre;
        s.soloDescrizione = solo;
        return s;
    };
    const char* agostoTesto = "Per il mese di Agosto può essere selezionata solo una condizione";
    // The second row differs from the registered description in case and trailing blanks only, and
    // still counts as the same. The last row shows that a choice marked as description only is not
    // spared the August check.
    const Caso casi[] = {
        {scelta(""), EsitoCondizione::DescrizioneVuota, "Non è stata inserita la descrizione"},
        {scelta("RIMESSA DIRETTA  "), EsitoCondizione::DescrizioneRegistrata, "Descrizione già registrata"},
        {agosto(true, true, false), EsitoCondizione::AgostoMultiplo, agostoTesto},
        {agosto(true, false, true), EsitoCondizione::AgostoMultiplo, agostoTesto},
        {agosto(false, true, true), EsitoCondizione::AgostoMultiplo, agostoTesto},
        {agosto(true, true, true), EsitoCondizione::AgostoMultiplo, agostoTesto},
        {agosto(true, true, false, true), EsitoCondizione::AgostoMultiplo, agostoTesto},
    };
    for (const Caso& c : casi) {
        // Cleared at the start of each pass, so that the size checked below counts this case's
        // message alone, and the last case's message is still there after the loop.
        servizi.messaggi.clear();
        ErroreArchivio errore;
        EXPECT_EQ(RegistraCondizione(c.scelta, errore), c.esito) << c.messaggio;
        // A refusal is told by the returned outcome; the archive error stays unset, as nothing
        // failed in reading or writing.
        EXPECT_FALSE(errore);
        ASSERT_EQ(servizi.messaggi.size(), 1u) << c.messaggio;
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(servizi.messaggi[0].tipo, 48);
    }
    EXPECT_EQ(servizi.messaggi[0].titolo, "");  // the August message has no title
    QStringList elenco;
    ASSERT_FALSE(ElencoCondizioni(elenco));
    EXPECT_EQ(elenco, QStringList{"Rimessa diretta"});
}

TEST_F(Condizioni, WhatAChoiceStores) {
    svuotaCondizioni();
    // The choice as the window would give it, then the payment type and the five numbers its
    // record must hold.
    struct Caso {
        SceltaCondizione scelta;
        const char* tipo;
        int rate, prima, giorno, regola, salta;
    };
    auto fai = [](const char* d, bool rb, int rate, int prima, int giorno, bool c1, bool c2, bool c4, bool solo) {
        SceltaCondizione s = scelta(d);
        s.ricevutaBancaria = rb;
        s.numeroRate = rate;
        s.primaRata = prima;
        s.giornoScadenza = giorno;
        s.agostoFineMese = c1;
        s.saltaAgosto = c2;
        s.agostoDicembre15 = c4;
        s.soloDescrizione = solo;
        return s;
    };
    // "Da concordare" is description only, so its 3, 3 and 15 are all stored as 0 and its type is
    // empty. With no instalments the first one is dropped too ("A vista" gives 4, stored 0), while
    // the due day stays, as the 30 of "A vista fine mese" shows. The August rule is 1 for the end
    // of the month and 2 for the 15 December choice; skipping August has a field of its own.
    const Caso casi[] = {
        {fai("Da concordare", true, 3, 3, 15, false, false, false, true), "", 0, 0, 0, 0, 0},
        {fai("A vista", false, 0, 4, 0, false, false, false, false), "rd", 0, 0, 0, 0, 0},
        {fai("A vista fine mese", false, 0, 1, 30, false, false, false, false), "rd", 0, 0, 30, 0, 0},
        {fai("Ri.Ba. 60/90 f.m.", true, 2, 2, 30, true, false, false, false), "rb", 2, 2, 30, 1, 0},
        {fai("R.D. 30 al 15", false, 1, 1, 15, false, true, false, false), "rd", 1, 1, 15, 0, 1},
        {fai("R.D. 120 ago-dic", false, 4, 4, 20, false, false, true, false), "rd", 4, 4, 20, 2, 0},
        {fai("   ", false, 1, 5, 10, false, false, false, false), "rd", 1, 5, 10, 0, 0},  // blanks are a description
    };
    for (const Caso& c : casi) {
        // The conditions pile up from one case to the next, so every description in the table must
        // be different or the registration would be refused.
        const QString nome = registra(c.scelta);
        RecCPAG r;
        ASSERT_FALSE(LeggiCondizione(c.scelta.descrizione, r));
        EXPECT_EQ(r.descrizione, c.scelta.descrizione);
        EXPECT_EQ(r.tipoPagamento, c.tipo) << nome.toStdString();
        // The five numbers are compared as one array, in the order of the table: instalments,
        // first one, due day, August rule, August skipped.
        EXPECT_EQ((std::array<int, 5>{r.numeroRate, r.primaRata, r.giornoScadenza, r.regolaAgosto, r.saltaAgosto}),
                  (std::array<int, 5>{c.rate, c.prima, c.giorno, c.regola, c.salta}))
            << c.scelta.descrizione.toStdString();
        // Shown again, the choice gives back the same record.
        EXPECT_EQ(CondizioneDaScelta(SceltaDaCondizione(r)).tipoPagamento, r.tipoPagamento);
        EXPECT_EQ(CondizioneDaScelta(SceltaDaCondizione(r)).regolaAgosto, r.regolaAgosto);
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Condizioni, TheGenerationBuildsTheDueDatesOfTheConditionsRegisteredHere) {
    struct Caso {
        const char* descrizione;
        bool rb;
        int rate, prima, giorno;
        bool c1, c2, c4;
        qint64 centesimi;
        const char* documento;
        Scadenzario scadenzario;
        std::vector<std::pair<QString, qint64>> attese;  // due date, cents
    };
    using S = Scadenzario;
    // 100.01 euros in two instalments give 50.01 and 50.00, the odd cent going to the first. Day
    // 30 means the end of the month: 29 February, 31 March. With day 15, a month from 20 January
    // is past 15 February, so the date is 15 March. Skipping August moves 10 August and 10
    // September on to 10 September and 10 October. A date in December becomes 15 January. A
    // negative amount ignores the instalments and the bank receipt: one item, on the document's
    // date, among the direct remittances.
    const Caso casi[] = {
        {"A vista", false, 0, 1, 0, false, false, false, 10000, "20240315", S::ClientiRimesseDirette, {{"20240315", 10000}}},
        {"Ri.Ba. 30/60 f.m.", true, 2, 1, 30, false, false, false, 10001, "20240115", S::ClientiRicevuteBancarie,
         {{"20240229", 5001}, {"20240331", 5000}}},
        {"R.D. 30 al 15", false, 1, 1, 15, false, false, false, 5000, "20240120", S::ClientiRimesseDirette, {{"20240315", 5000}}},
        {"Agosto fine mese", false, 1, 1, 0, true, false, false, 5000, "20240710", S::ClientiRimesseDirette, {{"20240831", 5000}}},
        {"Salta agosto", false, 2, 1, 0, false, true, false, 5000, "20240710", S::ClientiRimesseDirette,
         {{"20240910", 2500}, {"20241010", 2500}}},
        {"Agosto e dicembre", false, 1, 1, 0, false, false, true, 5000, "20241110", S::ClientiRimesseDirette, {{"20250115", 5000}}},
        {"Nota a vista", true, 2, 1, 30, false, false, false, -5000, "20240120", S::ClientiRimesseDirette, {{"20240120", -5000}}},
    };
    int documento = 0;
    for (const Caso& c : casi) {
        SceltaCondizione s = scelta(c.descrizione);
        s.ricevutaBancaria = c.rb;
        s.numeroRate = c.rate;
        s.primaRata = c.prima;
        s.giornoScadenza = c.giorno;
        s.agostoFineMese = c.c1;
        s.saltaAgosto = c.c2;
        s.agostoDicembre15 = c.c4;
        registra(s);
        // The account is read whole and only its condition changed before it is written back, so
        // its other data survive. The account refers to the condition by description, not by its
        // numeric name.
        RecPC rossi = LeggiConto(Rossi);
        rossi.condizionePagamento = s.descrizione;
        sessione().pc.r2 = rossi;
        ASSERT_EQ(sessione().pc.put(Rossi, PutRiscrivi), 0);
        // Each case has an invoice number of its own, from "1" up, because the items of earlier
        // cases stay in the schedules.
        const QString riferimento = QString::number(++documento);
        ASSERT_EQ(GeneraScadenze("Rossi Mario", Importo::daCentesimi(c.centesimi), riferimento, c.documento).errore.stato, 0);
        std::vector<std::pair<QString, qint64>> scritte;
        // The number picks this case's items out of the schedule. They are compared in the order
        // of the walk, so the expected dates must be listed from the earliest.
        for (const auto& v : voci(c.scadenzario))
            if (v.numeroFattura == riferimento) scritte.emplace_back(v.dataScadenza, InCentesimi(v.importo));
        EXPECT_EQ(scritte, c.attese) << c.descrizione;
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}
