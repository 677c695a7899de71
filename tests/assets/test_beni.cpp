/*
 * Runs the depreciable asset services without their windows, then reads the stored RecBA back to
 * check what was really written. A test usually registers an asset with registra, acts on it and
 * compares the record that letto returns. Messages and questions collect in servizi.messaggi, and
 * the questions take their answers from servizi.risposte, so answers must be set before the call
 * that asks. Several tests load a BeneCaricato and then change the archive behind it, to check
 * that a save goes by the stored record and not by the loaded copy. A simulated archive failure
 * stays on until it is set back to 0.
 */
#include "beni_prova.h"

#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "assets/ammortamento.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/ui/domande_finestra.h"

#include <QFile>

namespace plimo::prova {
namespace {

// The disposal and the deletion as the windows run them: the question asked (from the scripted answers) with
// nothing held.
// A refusal or a failure is reported as the window reports it.
EsitoBene Dismetti(const QString& descrizione, const QString& data, const QString& note) {
    // Starts as Fermo, so a call that stops before setting the result still reads as nothing done.
    EsitoBene esito = EsitoBene::Fermo;
    ControllaStato(EseguiChiedendo([&](Domande& domande) { return DismettiBene(descrizione, data, note, domande, esito); }));
    return esito;
}
EsitoBene Elimina(const QString& descrizione) {
    EsitoBene esito = EsitoBene::Fermo;
    ControllaStato(EseguiChiedendo([&](Domande& domande) { return EliminaBene(descrizione, domande, esito); }));
    return esito;
}
// A change or a manual plan saved as the windows save it: true when written.
bool salvato(const ErroreArchivio& e) {
    // ErroreArchivio is true on an error, hence the negation below; reporting first puts the
    // refusal's text in servizi.messaggi, where the tests look for it.
    ControllaStato(e);
    return !e;
}

using Beni = ConBeni;

// Sets the last number given out, so the next registration tries valore + 1: 41 leads to "00042".
// A failed ASSERT here leaves only this helper, and the calling test goes on.
void contatore(qint32 valore) {
    {
        ArchiviInUso archivi;  // `ba` made first: making it writes a fresh counter
        ASSERT_FALSE(ApriBeni(archivi));
    }
    // The block above has ended, so the archives are closed before the counter is written and
    // cannot put their fresh value over it.
    auto& pr = sessione().pr;
    pr.r2 = RecPR{};
    pr.r2.valore = valore;
    // The counter record already exists by now, so a plain insert would not do: the put has to
    // replace it.
    ASSERT_EQ(pr.put("ba", PutInserisciOSostituisci), 0);
}
// Reads the counter back from the archive. It uses EXPECT because a gtest ASSERT cannot stand in a
// function that returns a value.
qint32 contatore() {
    auto& pr = sessione().pr;
    EXPECT_EQ(pr.trova(0, "ba"), 0);
    return pr.r.valore;
}

TEST_F(Beni, RegistrazioneConIlPianoDellEsempio) {
    // The blanks around the description are dropped before it is stored.
    const QString nome = registra(bene(" Furgone "));
    EXPECT_EQ(nome, "00001");
    const RecBA r = letto(nome);
    EXPECT_EQ(r.descrizione, "Furgone");
    // ultimaRiga is the index of the last row, not a count: 5 means six rows.
    EXPECT_EQ(r.ultimaRiga, 5);
    // 20,000 at 20% is 4,000 a year. The first-year reduction halves 2024 to 2,000, and the
    // missing 2,000 falls in a sixth year, 2029.
    const std::vector<double> attese{2000, 4000, 4000, 4000, 4000, 2000};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(r.pianoAnno[i], 2024 + i);
        EXPECT_EQ(r.pianoQuotaTotale[i], attese[i]);
        EXPECT_EQ(r.pianoRegistrato[i], 0);
    }
    // A position past the last row has year 0.
    EXPECT_EQ(r.pianoAnno[6], 0);
    EXPECT_EQ(r.importoDaAmmortizzare, 20000);
    EXPECT_EQ(r.riduzionePrimoAnno, 1);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Beni, NumerazioneSottoIlContatore) {
    contatore(41);
    EXPECT_EQ(registra(bene("Primo")), "00042");
    EXPECT_EQ(contatore(), 42);
    // "00042" taken (by another year's counter): the counter jumps by 200, then takes the next free number.
    contatore(41);
    EXPECT_EQ(registra(bene("Secondo")), "00242");
    EXPECT_EQ(contatore(), 242);
    // Both 42 and 242 are taken now: the jump of 200 is made once, then the search goes on one by
    // one to 243.
    contatore(41);
    EXPECT_EQ(registra(bene("Terzo")), "00243");
    EXPECT_EQ(contatore(), 243);
}

TEST_F(Beni, RifiutiDellaRegistrazione) {
    ASSERT_EQ(registra(bene("Furgone")), "00001");
    struct Caso {
        const char* nome;
        DatiBene dati;
        Piano piano;
        bool gia;
        const char* testo;
    };
    DatiBene negativo = bene("Nuovo");
    // 30,000 already depreciated out of 20,000 leaves -10,000 to depreciate.
    negativo.importoAmmortizzato = Importo::daCentesimi(3'000'000);
    DatiBene zero = bene("Nuovo");
    zero.importoAmmortizzato = zero.importo;
    DatiBene cento = bene("Nuovo", 100000, 100);
    // A plan that fits the default asset of 20,000, so each case using it is refused for its own
    // reason and not for the plan.
    const Piano buono = CalcolaPiano(Importo::daCentesimi(2000000), 20, true, "15/06/2024");
    // The copy differs from "Furgone" only in case and blanks. The two-row case has the first-year
    // reduction on: 1,000 at 100% splits into 500 and 500, while an asset already fully
    // depreciated must have a single row. The changed amount is 21,000 against quotas that add up
    // to 20,000.
    const Caso casi[] = {
        {"copia", bene(" furgone  "), buono, false, "Bene ammortizzabile già presente"},
        {"negativo", negativo, buono, false, "Importo da ammortizzare negativo"},
        {"zero", zero, buono, false, "Importo da ammortizzare uguale a zero"},
        {"gia al 100 con 20", bene("Nuovo"), buono, true,
         "E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento inserita non corrisponde"},
        {"gia al 100 con due righe", cento, CalcolaPiano(Importo::daCentesimi(100000), 100, true, "01/01/2024"), true,
         "E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati"},
        {"senza piano", bene("Nuovo"), PianoVuoto(), false, "Nessuna rata pianificata"},
        {"importo cambiato", bene("Nuovo", 2'100'000), buono, false,
         "Il totale delle quote annuali non è uguale all'importo da ammortizzare"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        servizi.messaggi.clear();
        EXPECT_EQ(registra(c.dati, c.piano, c.gia), "");
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.testo));
    }
    // Still 1 after all the refusals: a refused registration uses up no number.
    EXPECT_EQ(contatore(), 1);
    // Already fully depreciated: one row, recorded.
    const QString nome = registra(cento, CalcolaPiano(Importo::daCentesimi(100000), 100, false, "01/01/2024"), true);
    EXPECT_EQ(letto(nome).pianoRegistrato[0], 1);
}

TEST_F(Beni, UnaRegistrazioneTagliataNonLasciaNulla) {
    contatore(41);
    // The registration breaks off partway. The counter and the asset must go back together: a
    // counter left at 42 would skip a number, and an asset left behind would block its own
    // description.
    SimulaGuastoArchivio(5);
    EXPECT_EQ(registra(bene("Furgone")), "");
    // Switched off before the checks, which read the archive themselves.
    SimulaGuastoArchivio(0);
    EXPECT_EQ(contatore(), 41);
    BeneCaricato b;
    EXPECT_EQ(LeggiBene("Furgone", b), Lettura::Assente);
}

// The asset of 15/06/2024 through its life: run, summary-like rows, cancellation, disposal.
TEST_F(Beni, AmmortamentoAnnualeEAnnullamento) {
    const QString nome = registra(bene("Furgone"));
    ASSERT_EQ(registra(bene("Moto", 100000, 50)), "00002");
    // The last field chooses the direction: false records the year's depreciation, true cancels
    // it. The two texts before it are filters, and an empty one lets every asset through.
    SelezioneAmmortamento sel{2024, QString(), QString(), false};
    std::vector<RigaAmmortamento> lista;
    ASSERT_FALSE(RigheAmmortamento(sel, lista));
    ASSERT_EQ(lista.size(), 2u);
    // The description is padded to 31 characters and the amount right-aligned in 14, which makes a
    // line of 45.
    EXPECT_EQ(LineaAmmortamento(lista[0]), "Furgone" + QString(24, u' ') + "      2.000,00");
    // A quota of a thousand million or more is wider than its 14 characters: shown whole, never cut.
    RigaAmmortamento larga = lista[0];
    larga.quota = Importo::daCentesimi(123456789012);
    EXPECT_EQ(LineaAmmortamento(larga), "Furgone" + QString(24, u' ') + "1.234.567.890,12");
    EXPECT_EQ(ammortizza(sel), 2);
    EXPECT_EQ(letto(nome).pianoRegistrato[0], 1);
    EXPECT_EQ(letto(nome).pianoRegistrato[1], 0);
    EXPECT_EQ(ammortizza(sel), 0);  // a second run writes nothing

    // The filters: whole texts, any case, blanks count.
    EXPECT_EQ(righeAmmortamento({2024, "auto", "", true}).size(), 2u);
    EXPECT_EQ(righeAmmortamento({2024, " auto", "", true}).size(), 0u);
    EXPECT_EQ(ammortizza({2024, "", "a", true}), 2);
    EXPECT_EQ(letto(nome).pianoRegistrato[0], 0);
    RecBA prima = letto(nome);
    EXPECT_EQ(ammortizza(sel), 2);
    RecBA dopo = letto(nome);
    dopo.pianoRegistrato[0] = 0;
    // Recording a year touches neither the quotas nor the description.
    EXPECT_EQ(dopo.pianoQuotaTotale, prima.pianoQuotaTotale);
    EXPECT_EQ(dopo.descrizione, prima.descrizione);
}

TEST_F(Beni, DismissioneEBeneGiaDismesso) {
    const QString nome = registra(bene("Furgone"));
    servizi.risposte = {risposta::Si};
    // One day before the purchase of 15/06/2024. The refusal is the last message, so no question
    // follows it even though a yes is ready.
    EXPECT_EQ(Dismetti("Furgone", "14/06/2024", ""), EsitoBene::DataRifiutata);
    EXPECT_EQ(servizi.messaggi.back().testo, "La data inserita è precedente alla data di acquisto.");
    servizi.risposte = {risposta::No};
    EXPECT_EQ(Dismetti("Furgone", "31/12/2026", "venduto"), EsitoBene::Fermo);
    EXPECT_EQ(servizi.messaggi.back().testo, "Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere "
                                             "annullata l'operazione. Confermare?");
    EXPECT_EQ(letto(nome).dismesso, 0);
    servizi.risposte = {risposta::Si};
    EXPECT_EQ(Dismetti("Furgone", "31/12/2026", "venduto"), EsitoBene::Fatto);
    const RecBA r = letto(nome);
    EXPECT_EQ(r.dismesso, 1);
    EXPECT_EQ(r.dataDismissione, "31/12/2026");
    EXPECT_EQ(r.noteDismissione, "venduto");
    // The disposal leaves the planned quotas in the record.
    EXPECT_EQ(r.pianoQuotaTotale[1], 4000);
    EXPECT_EQ(Dismetti("Furgone", "31/12/2026", ""), EsitoBene::Fermo);
    EXPECT_EQ(servizi.messaggi.back().testo, "   Il bene ammortizzabile risulta già dismesso");
    EXPECT_EQ(Dismetti("Altro", "31/12/2026", ""), EsitoBene::BeneAssente);

    // The run leaves a disposed asset alone; the change and the manual plan refuse it.
    EXPECT_EQ(ammortizza({2027, "", "", false}), 0);
    BeneCaricato caricato;
    ASSERT_EQ(LeggiBene("Furgone", caricato), Lettura::Trovato);
    // Makes the loaded copy stale on purpose: the refusal has to come from the stored record.
    caricato.dismesso = false;  // loaded before the disposal
    // The first round tries the change, the second the manual plan; both must refuse with the same
    // single message.
    for (int volta = 0; volta < 2; ++volta) {
        servizi.messaggi.clear();
        EXPECT_FALSE(salvato(volta == 0 ? VariaBene(caricato, caricato.dati, caricato.piano)
                                        : SalvaPianoManuale(caricato, caricato.piano)));
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, "Bene già dismesso");
    }
    EXPECT_EQ(letto(nome).dismesso, 1);
}

TEST_F(Beni, VariazioneTieneLeRigheRegistrateEIlNome) {
    const QString nome = registra(bene("Furgone"));
    ASSERT_EQ(registra(bene("Moto")), "00002");
    BeneCaricato caricato;
    ASSERT_EQ(LeggiBene("Furgone", caricato), Lettura::Trovato);
    // Recorded by a run after the window loaded it.
    ASSERT_EQ(ammortizza({2024, "", "", false}), 2);
    DatiBene d = caricato.dati;
    // Differs from "Moto" only in case, which is enough to count as a duplicate. The asset's own
    // name in another case, tried next, is accepted.
    d.descrizione = "moto";
    EXPECT_FALSE(salvato(VariaBene(caricato, d, caricato.piano)));
    EXPECT_EQ(servizi.messaggi.back().testo, "Descrizione già registrata");
    d.descrizione = " FURGONE ";
    d.note = "nota nuova";
    Piano p = caricato.piano;
    // 2024 is recorded in the archive though the loaded plan does not know it: this quota must be
    // ignored and 2,000 kept, while the note on the same row is taken.
    p[0].quotaTotale = 1;
    p[0].nota = "prima";
    p[1].nota = "seconda";
    EXPECT_TRUE(salvato(VariaBene(caricato, d, p)));
    const RecBA r = letto(nome);
    EXPECT_EQ(r.descrizione, "FURGONE");
    EXPECT_EQ(r.note, "nota nuova");
    EXPECT_EQ(r.pianoRegistrato[0], 1);
    EXPECT_EQ(r.pianoQuotaTotale[0], 2000);
    EXPECT_EQ(r.pianoNota[0], "prima");
    EXPECT_EQ(r.pianoNota[1], "seconda");
    // A plan that ends before a recorded row (a new rate, fewer rows) keeps the plan up to it, as recorded.
    ASSERT_EQ(ammortizza({2025, "", "", false}), 2);
    Piano corto = caricato.piano;
    corto.resize(1);
    EXPECT_TRUE(salvato(VariaBene(caricato, d, corto)));
    const RecBA c = letto(nome);
    // One row was passed, but 2025 is recorded, so the stored plan runs to index 1 and the rows
    // from 2026 on are cleared.
    EXPECT_EQ(c.ultimaRiga, 1);
    EXPECT_EQ(c.pianoAnno[1], 2025);
    EXPECT_EQ(c.pianoQuotaTotale[1], 4000);
    EXPECT_EQ(c.pianoRegistrato[1], 1);
    EXPECT_EQ(c.pianoAnno[2], 0);
    // Nothing loaded: nothing written.
    EXPECT_TRUE(VariaBene(BeneCaricato{}, d, p));
}

TEST_F(Beni, PianoManualeSegnaIlPianoETieneLeRegistrate) {
    const QString nome = registra(bene("Furgone"));
    ASSERT_EQ(ammortizza({2024, "", "", false}), 1);
    BeneCaricato caricato;
    ASSERT_EQ(LeggiBene("Furgone", caricato), Lettura::Trovato);
    Piano p = caricato.piano;
    p.resize(3);
    // 80,000 cents are 800; the rate of 20 with a variation of -5 gives 15%, so the normal quota
    // checked below is 120.
    p[2].costo = Importo::daCentesimi(80000);
    p[2].percNormale = 20;
    p[2].variazione = -5;
    ASSERT_TRUE(RicalcolaRigaManuale(p[2]));
    // The added row takes the following year, 2027, and carries over the cost of 800.
    p.push_back(RigaSeguente(p[2]));
    EXPECT_TRUE(salvato(SalvaPianoManuale(caricato, p)));
    const RecBA r = letto(nome);
    EXPECT_EQ(r.pianoManuale, 1);
    EXPECT_EQ(r.ultimaRiga, 3);
    EXPECT_EQ(r.pianoRegistrato[0], 1);
    EXPECT_EQ(r.pianoQuotaNormale[2], 120);
    EXPECT_EQ(r.pianoAnno[3], 2027);
    EXPECT_EQ(r.pianoCosto[3], 800);
    EXPECT_EQ(r.pianoAnno[4], 0);
    EXPECT_EQ(r.descrizione, "Furgone");

    // Rows added past the stored plan are not recorded; a row whose recording was cancelled at another
    // workstation after the window loaded the plan is written without its flag.
    ASSERT_EQ(LeggiBene("Furgone", caricato), Lettura::Trovato);
    p = caricato.piano;
    // Four stored rows and three new ones make seven: the last index is 6 and its year 2030.
    for (int i = 0; i < 3; ++i) p.push_back(RigaSeguente(p.back()));
    ASSERT_EQ(ammortizza({2024, "", "", true}), 1);
    EXPECT_TRUE(salvato(SalvaPianoManuale(caricato, p)));
    const RecBA lunga = letto(nome);
    EXPECT_EQ(lunga.ultimaRiga, 6);
    EXPECT_EQ(lunga.pianoAnno[6], 2030);
    // Row 0 is included: its flag follows the cancellation in the archive, not the loaded plan
    // that still showed it recorded.
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(lunga.pianoRegistrato[i], 0) << i;
}

// A year recorded at another workstation after the window loaded the plan refuses the save, naming the year;
// nothing is written.
TEST_F(Beni, PianoManualeRifiutaUnaRigaRegistrataNelFrattempo) {
    const QString nome = registra(bene("Furgone"));
    BeneCaricato caricato;
    ASSERT_EQ(LeggiBene("Furgone", caricato), Lettura::Trovato);
    ASSERT_EQ(ammortizza({2024, "", "", false}), 1);
    const RecBA prima = letto(nome);
    Piano p = caricato.piano;
    // Even a change to a note alone is refused here, whereas VariaBene accepts a note on a row
    // recorded meanwhile.
    p[0].nota = "digitata";
    servizi.messaggi.clear();
    EXPECT_FALSE(salvato(SalvaPianoManuale(caricato, p)));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.startsWith("L'ammortamento dell'anno 2024 di questo bene è stato registrato "
                                                     "nel frattempo da un'altra postazione"));
    const RecBA dopo = letto(nome);
    EXPECT_EQ(dopo.pianoNota[0], prima.pianoNota[0]);
    EXPECT_EQ(dopo.pianoManuale, 0);
    EXPECT_EQ(dopo.pianoRegistrato[0], 1);
}

TEST_F(Beni, RicercaDaUnTesto) {
    for (const char* d : {"Auto", "Banco", "Camion", "Divano", "Elica"}) registra(bene(d));
    // The whole description first, then n + 1 after it; from a part, n + 1 from the first after it.
    const auto ricerca = [](const QString& testo, int n) {
        QStringList voci;
        EXPECT_FALSE(DescrizioniRicerca(testo, n, voci));
        return voci;
    };
    EXPECT_EQ(ricerca("Banco", 2), (QStringList{"Banco", "Camion", "Divano", "Elica"}));
    // No asset is called "Ba", so there is no exact match to add and the list holds just n + 1 = 3
    // entries.
    EXPECT_EQ(ricerca("Ba", 2), (QStringList{"Banco", "Camion", "Divano"}));
    EXPECT_EQ(ricerca("", 1), (QStringList{"Auto", "Banco"}));
    // Past the last description the list is empty and the call still succeeds.
    EXPECT_EQ(ricerca("Zeta", 30), QStringList{});
    // A failed read is an error, never an empty list.
    QStringList voci;
    SimulaGuastoArchivio(2);
    EXPECT_TRUE(DescrizioniRicerca("Banco", 2, voci));
    SimulaGuastoArchivio(0);
}

TEST_F(Beni, EliminazioneScriveIlLogDopo) {
    registra(bene("Furgone"));
    // Closing the box without choosing counts as a no.
    servizi.risposte = {risposta::Chiusa};
    EXPECT_EQ(Elimina("Furgone"), EsitoBene::Fermo);
    EXPECT_EQ(servizi.messaggi.back().testo, "Il bene ammortizzabile sarà cancellato definitivamente e non potrà "
                                             "essere recuperato. Confermare l'operazione?");
    servizi.risposte = {risposta::Si};
    EXPECT_EQ(Elimina("Altro"), EsitoBene::BeneAssente);
    // Neither the declined deletion nor the missing asset has written to the log.
    EXPECT_FALSE(QFile::exists(FileLog()));
    servizi.risposte = {risposta::Si};
    SimulaGuastoArchivio(3);
    EXPECT_EQ(Elimina("Furgone"), EsitoBene::Fermo);
    SimulaGuastoArchivio(0);
    BeneCaricato b;
    EXPECT_EQ(LeggiBene("Furgone", b), Lettura::Trovato);
    QFile log(FileLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log exists by now, but it must not claim a deletion that failed: that entry is written
    // only once the record is gone.
    EXPECT_FALSE(log.readAll().contains("Cancellato dai beni"));
    // Closed so that the later open reads the file again from its start, with the new entry.
    log.close();
    servizi.risposte = {risposta::Si};
    EXPECT_EQ(Elimina("Furgone"), EsitoBene::Fatto);
    EXPECT_EQ(LeggiBene("Furgone", b), Lettura::Assente);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList righe = QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(righe.size(), 4);
    // The entry is a line with the description followed by a line of dashes, so it sits second
    // from the end.
    EXPECT_EQ(righe[righe.size() - 2], "Cancellato dai beni ammortizzabili Furgone");
    EXPECT_EQ(righe.back(), "---------------");
}

}  // namespace
}  // namespace plimo::prova
