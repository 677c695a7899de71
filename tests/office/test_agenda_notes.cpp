// The agenda's pages and search, the notebook's and notecards' records, the notes parameters.
#include "../accounts/piano_prova.h"

#include "archive/apertura_note.h"
#include "archive/records/rec_gg.h"
#include "archive/records/rec_parnot.h"
#include "archive/record_manager.h"
#include "office/agenda.h"
#include "office/notes.h"

namespace plimo::prova {
namespace {

// Checks how agenda days, notebook pages, notecards and the notes parameters go to and from their
// archives. Agenda pages pass through PagineAgenda: mostra chooses the day and loads its page,
// registra then stores it, removes it or leaves it alone, and the tests look the record up
// directly in sessione().gg. The remaining tests call free functions, some plain arithmetic on
// names, facing pages and colours, others reading and writing records. Archive calls give a result
// that is true on error, hence the many ASSERT_FALSE.
class Agenda : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(pagine.apri()); }
    void TearDown() override { pagine.chiudi(); }
    // Writes the page of `giorno` as the window does after typing.
    void scrivi(int giorno, const QString& testo) {
        QString rtf;
        // registra takes no day, so mostra must come first to settle which page is written. A
        // failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_FALSE(pagine.mostra(giorno, rtf));
        ASSERT_FALSE(pagine.registra(testo, QStringLiteral("{\\rtf1 ") + testo + QLatin1Char('}')));
    }
    bool esiste(int giorno) {
        return sessione().gg.cerca(ChiaveNome, NomePaginaAgenda(giorno)) == Lettura::Trovato;
    }
    CartellaProva cartella;
    ServiziProva servizi;
    PagineAgenda pagine;
};

TEST(GiorniAgenda, NumeriENomi) {
    CartellaProva cartella;
    EXPECT_EQ(NumeroGiorno(QDate(1995, 1, 1)), PrimoGiornoAgenda);
    EXPECT_EQ(NumeroGiorno(QDate(2050, 12, 31)), UltimoGiornoAgenda);
    EXPECT_EQ(DataDelGiorno(PrimoGiornoAgenda), QDate(1995, 1, 1));
    EXPECT_EQ(DataDelGiorno(UltimoGiornoAgenda), QDate(2050, 12, 31));
    // The name is the day number padded to eight digits, then the user, so pages sort by day. Days
    // count from 30 December 1899 as zero: 1 January 1995 is 34700 and 31 December 2050 is 55153.
    EXPECT_EQ(NomePaginaAgenda(PrimoGiornoAgenda), "00034700amministratore");
    EXPECT_EQ(NomePaginaAgenda(UltimoGiornoAgenda), "00055153amministratore");
}

TEST_F(Agenda, ArchivioCreatoQuandoManca) {
    // SetUp has already opened the archive, so it is closed before its file is deleted; apri then
    // has nothing to open and must create it.
    pagine.chiudi();
    ASSERT_EQ(VmxKill(NomeArchivio::installazione(sessione().cartellaDati, QStringLiteral("gg"))), 0);
    ASSERT_FALSE(pagine.apri()) << "the agenda makes its archive when it is missing";
    scrivi(40000, QStringLiteral("nota"));
    EXPECT_TRUE(esiste(40000));
}

TEST_F(Agenda, PaginaSvuotataPerdeIlRecordEQuellaVistaNonScrive) {
    scrivi(40000, QStringLiteral("riunione"));
    ASSERT_TRUE(esiste(40000));
    QString rtf;
    ASSERT_FALSE(pagine.mostra(40000, rtf));
    EXPECT_EQ(rtf, "{\\rtf1 riunione}");
    // The RTF passed is not empty, only the plain text is: the plain text decides that the page is
    // cleared.
    ASSERT_FALSE(pagine.registra(QString(), QStringLiteral("{\\rtf1 }")));
    EXPECT_FALSE(esiste(40000)) << "a cleared page has no record";

    // Shown and left unchanged: nothing is written, not even an empty page.
    ASSERT_FALSE(pagine.mostra(40001, rtf));
    // Comparing the counter also rules out a write that would leave the archive looking the same.
    const int prima = ChiamateArchivioContate();
    ASSERT_FALSE(pagine.registra(QString(), QString()));
    EXPECT_EQ(ChiamateArchivioContate(), prima);
}

TEST_F(Agenda, PaginaSoloMostrataNonCopreLaModificaDiUnAltraPostazione) {
    scrivi(40000, QStringLiteral("prima"));
    QString rtf;
    ASSERT_FALSE(pagine.mostra(40000, rtf));
    // The window's own RTF differs from the stored "{\rtf1 prima}". mostrata hands over that form
    // as the unchanged page, so the same pair given to registra later counts as no edit and "dopo"
    // survives.
    pagine.mostrata(QStringLiteral("prima"), QStringLiteral("{come la finestra}"));

    PagineAgenda altra;  // another workstation edits the same day meanwhile
    ASSERT_FALSE(altra.mostra(40000, rtf));
    ASSERT_FALSE(altra.registra(QStringLiteral("dopo"), QStringLiteral("{\\rtf1 dopo}")));

    // The first one closes: its page was only shown.
    ASSERT_FALSE(pagine.registra(QStringLiteral("prima"), QStringLiteral("{come la finestra}")));
    ASSERT_EQ(sessione().gg.cerca(ChiaveNome, NomePaginaAgenda(40000)), Lettura::Trovato);
    EXPECT_EQ(sessione().gg.r.testo, "dopo");
}

TEST_F(Agenda, ScritturaFallitaRiportataUnaVolta) {
    QString rtf;
    ASSERT_FALSE(pagine.mostra(40000, rtf));
    // One arming spoils one call: it is repeated before each write meant to fail, and "abc" below
    // is stored without any disarming.
    SimulaGuastoArchivio(1);
    EXPECT_EQ(pagine.registra(QStringLiteral("a"), QStringLiteral("a")).stato, stato::ErroreDisco);
    SimulaGuastoArchivio(1);
    EXPECT_FALSE(pagine.registra(QStringLiteral("ab"), QStringLiteral("ab"))) << "reported once, not per key";
    ASSERT_FALSE(pagine.registra(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_TRUE(esiste(40000));
    SimulaGuastoArchivio(1);
    EXPECT_TRUE(pagine.registra(QStringLiteral("abcd"), QStringLiteral("abcd"))) << "a new failure after a success";
    // Disarmed so that no fault is left over for TearDown or a later test.
    SimulaGuastoArchivio(0);
}

TEST_F(Agenda, Ricerca) {
    scrivi(40000, QStringLiteral("Pagare F24"));
    scrivi(40010, QStringLiteral("niente"));
    scrivi(40020, QStringLiteral("telefonare per f24 e iva"));
    // A page of another user is passed over.
    sessione().gg.r2 = RecGG{QStringLiteral("f24 altrui"), QString()};
    // put writes what is in r2. This text contains "f24" and day 40030 lies beyond 40020, so both
    // the forward search from 40020 and the backward one from 50000 would stop here if the user
    // were not checked.
    ASSERT_FALSE(sessione().gg.put(QStringLiteral("00040030mario"), PutInserisciOSostituisci));

    // posizione counts from 0: in "Pagare F24" the match starts at 7, in the page of 40020 at 15.
    // Finding nothing is not an error: the call succeeds and giorno is 0.
    const struct {
        int da;
        bool avanti;
        int trovato;
        int posizione;
    } casi[] = {
        {39000, true, 40000, 7},   // from a day without page, capitals ignored
        {40000, true, 40020, 15},  // the calendar's own day is not searched
        {40020, true, 0, 0},       // from the last stored day: "Fine ricerca"
        {40020, false, 40000, 7},  // backward
        {40015, false, 40000, 7},  // backward from a day without page
        {40000, false, 0, 0},      // from the first stored day
        {50000, false, 40020, 15},
    };
    for (const auto& c : casi) {
        // A new result for each case, so that a day found earlier cannot pass for this one's.
        RisultatoRicercaAgenda r;
        ASSERT_FALSE(CercaAgenda(c.da, QStringLiteral("F24"), c.avanti, r)) << c.da;
        EXPECT_EQ(r.giorno, c.trovato) << c.da << " " << c.avanti;
        EXPECT_EQ(r.posizione, c.posizione) << c.da << " " << c.avanti;
    }
    RisultatoRicercaAgenda r;
    ASSERT_FALSE(CercaAgenda(39000, QString(), true, r));
    EXPECT_EQ(r.giorno, 0) << "an empty text searches nothing";
}

TEST(Notes, NomiDeiRecord) {
    // The number is 1000 + 100 * scheda + pagina, so scheda 3, page 7 gives 1307 and page 10 of
    // scheda 4 gives 1410. Notecards start at 2000 with the same step of 100.
    const struct {
        int scheda, pagina;
        const char* nome;
    } casi[] = {{0, 0, "1000"}, {0, 1, "1001"}, {0, 2, "1002"}, {3, 7, "1307"}, {4, 9, "1409"}, {4, 10, "1410"}};
    for (const auto& c : casi) EXPECT_EQ(NomePaginaNotebook(c.scheda, c.pagina), c.nome);
    EXPECT_EQ(NomeNotecard(0), "2000");
    EXPECT_EQ(NomeNotecard(3), "2300");
}

TEST(Notes, PagineAffiancate) {
    // Even pages lie on the left and odd ones on the right, so 2/9 shows 1208 beside 1209. Page 0
    // shows the last page of the scheda before, 1110 for scheda 2, with no name to write under, so
    // it cannot be changed from there; scheda 0 has none before it. Page 10 is the last and has
    // nothing on its right.
    const struct {
        int scheda, pagina;
        const char *sinistraMostra, *sinistraScrive, *destraMostra, *destraScrive;
    } casi[] = {
        {0, 0, "", "", "", ""},          {2, 0, "1110", "", "", ""},      {2, 1, "", "", "1201", "1201"},
        {2, 2, "1202", "1202", "1203", "1203"}, {2, 9, "1208", "1208", "1209", "1209"},
        {2, 10, "1210", "1210", "", ""},
    };
    for (const auto& c : casi) {
        const FacciataNotebook s = FacciataSinistra(c.scheda, c.pagina);
        const FacciataNotebook d = FacciataDestra(c.scheda, c.pagina);
        EXPECT_EQ(s.mostra, c.sinistraMostra) << c.scheda << "/" << c.pagina;
        EXPECT_EQ(s.registra, c.sinistraScrive) << c.scheda << "/" << c.pagina;
        EXPECT_EQ(d.mostra, c.destraMostra) << c.scheda << "/" << c.pagina;
        EXPECT_EQ(d.registra, c.destraScrive) << c.scheda << "/" << c.pagina;
    }
}

TEST(Notes, ColoreWindows) {
    // 16249047 is 0xF7F0D7; exchanging the red and blue bytes gives 0xD7F0F7. The exchange is its
    // own inverse, so one function serves both directions.
    EXPECT_EQ(ConvertiColoreWindows(16249047u), (215u << 16) | (240u << 8) | 247u);
    EXPECT_EQ(ConvertiColoreWindows((215u << 16) | (240u << 8) | 247u), 16249047u);
    EXPECT_EQ(ConvertiColoreWindows(0x00FF0000u), 0x000000FFu);
}

TEST(Notes, PagineInArchivio) {
    CartellaProva cartella;
    ASSERT_FALSE(ApriNN());
    QString rtf;
    ASSERT_FALSE(LeggiPaginaNotes(QStringLiteral("1307"), rtf));
    EXPECT_TRUE(rtf.isEmpty());
    ASSERT_FALSE(RegistraPaginaNotes(QStringLiteral("1307"), QStringLiteral("{\\rtf1 x}"), false));
    ASSERT_FALSE(LeggiPaginaNotes(QStringLiteral("1307"), rtf));
    EXPECT_EQ(rtf, "{\\rtf1 x}");
    // Here the record itself must go, which the empty text read for a missing page above could not
    // prove.
    ASSERT_FALSE(RegistraPaginaNotes(QStringLiteral("1307"), QString(), true));
    EXPECT_EQ(sessione().nn.cerca(ChiaveNome, QStringLiteral("1307")), Lettura::Assente);
    ChiudiNN();
}

TEST(Notes, ParametriTengonoLAltraMeta) {
    CartellaProva cartella;
    ServiziProva servizi;
    ParametriNotes p;
    ASSERT_FALSE(LeggiParametriNotes(p));
    // The sizes are asserted because elements 0 and 7 are indexed below.
    ASSERT_EQ(p.notebook.size(), SchedeNotebook);
    ASSERT_EQ(p.notecards.size(), SchedeNotecards);

    // Another workstation saves the notecards while this one edits the notebook.
    ParametriNotes altra = p;
    altra.notecards[7] = {0x112233u, QStringLiteral("Scheda 8"), 1};
    // false saves the notecards' half, true the notebook's.
    ASSERT_FALSE(SalvaParametriNotes(altra, false));
    // A field no window sets survives both saves.
    ASSERT_FALSE(ApriPARNOT());
    ASSERT_EQ(sessione().parnot.cerca(ChiaveNome, QStringLiteral("1")), Lettura::Trovato);
    // put writes the whole of r2, so it starts as a copy of the record read; otherwise the
    // notecards just saved would be lost.
    sessione().parnot.r2 = sessione().parnot.r;
    sessione().parnot.r2.riservato9 = QStringLiteral("tenuto");
    ASSERT_FALSE(sessione().parnot.put(QStringLiteral("1"), PutInserisciOSostituisci));
    ChiudiPARNOT();

    p.notebook[0] = {0xD7F0F7u, QStringLiteral("Fatture"), 1};
    p.copertina = 0x010203u;
    // p still holds the notecards read before the other save. Only its notebook half may be
    // written, and its notecards are refreshed from the record.
    ASSERT_FALSE(SalvaParametriNotes(p, true));
    EXPECT_EQ(p.notecards[7].etichetta, "Scheda 8") << "the other half as stored at the save";
    EXPECT_EQ(p.notecards[7].colore, 0x112233u);
    EXPECT_EQ(p.notecards[7].coloreEtichetta, 1);

    ASSERT_FALSE(ApriPARNOT());
    ASSERT_EQ(sessione().parnot.cerca(ChiaveNome, QStringLiteral("1")), Lettura::Trovato);
    const RecPARNOT& r = sessione().parnot.r;
    // The record's arrays count from 1, the lists in ParametriNotes from 0: notebook[0] lands in
    // element 1 and notecards[7] in element 8.
    EXPECT_EQ(r.coloreEtichettaNotebook[1], 16249047) << "stored as 0x00BBGGRR";
    EXPECT_EQ(r.etichettaNotebook[1], "Fatture");
    EXPECT_EQ(r.etichettaSchede[8], "Scheda 8");
    EXPECT_EQ(r.riservato9, "tenuto");
    ChiudiPARNOT();

    // A failed read stops the save: nothing is written.
    p.notebook[0].etichetta = QStringLiteral("Mai");
    SimulaGuastoArchivio(2);
    EXPECT_TRUE(SalvaParametriNotes(p, true));
    SimulaGuastoArchivio(0);
    // Read into a new object, since p was given "Mai" and would not show what is stored.
    ParametriNotes letti;
    ASSERT_FALSE(LeggiParametriNotes(letti));
    EXPECT_EQ(letti.notebook[0].etichetta, "Fatture");
}

}  // namespace
}  // namespace plimo::prova
