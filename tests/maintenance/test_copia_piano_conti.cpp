/*
 * Tests the copy of the chart of accounts, and of the custom balance-sheet schemas, from the open
 * company AB into company AC for 2024. The fixture seeds the source through the session's open
 * archives. Each test then runs the copy with scripted passwords and answers, and reads the result
 * back by opening the target's archives on their own. The target's counter record "conto" tells
 * whether a chart has arrived: it holds the predefined limit before a copy and the source's 57
 * after one.
 */
#include "manutenzione_prova.h"

#include "guasti_prova.h"
#include "durata_prova.h"

#include "archive/rapporto_errori.h"
#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"
#include "maintenance/copia_piano_conti.h"
#include "companies/password.h"

namespace plimo::prova {
namespace {

// The copy as its window runs it: the password and the question asked (from the scripted answers) with nothing
// held.
EsitoCopiaPiano Copia(const SceltaCopiaPiano& scelta) {
    // The error and the outcome travel separately: ControllaStato handles the error first, then
    // the outcome goes back to the test. The messages a test checks are therefore already recorded
    // when this returns.
    const RisultatoCopiaPiano copia = EseguiChiedendo([&](Domande& domande) { return CopiaPianoConti(scelta, domande); });
    ControllaStato(copia.errore);
    return copia.esito;
}

// Seeds entries whose fields all differ from what a copy should leave in the target, so that a
// value carried over by mistake shows up in the checks.
class CopiaPiano : public ConAziende {
protected:
    void SetUp() override {
        ConAziende::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the seeding would go on with a session that may not be open.
        if (HasFatalFailure()) return;
        // The source's own entries, one of each kind, with totals and the fields that start from zero.
        const struct {
            const char* numero;
            const char* descrizione;
            const char* tipo;
        } voci[] = {{"00051", "Immobilizzazioni", "m"}, {"00052", "Fabbricati", "cc"}, {"00053", "Capannone", "s"},
                    {"00054", "Rossi spa", "c"},        {"00055", "Bianchi srl", "f"}, {"00056", "Verdi agente", "ag"},
                    {"00057", "", "s"}};
        auto& pc = sessione().pc;
        for (const auto& v : voci) {
            // Starting from an empty record keeps one entry's fields from leaking into the next.
            pc.r2 = RecPC{};
            pc.r2.descrizione = v.descrizione;
            pc.r2.tipoConto = v.tipo;
            pc.r2.codiceMastro = "00051";
            // The figures agree with each other: 100 + 20 - 5 = 115. None is zero, so each reset
            // to zero can be seen.
            pc.r2.saldoIniziale = 100;
            pc.r2.progressivoDare = 20;
            pc.r2.progressivoAvere = 5;
            pc.r2.saldoFinale = 115;
            pc.r2.riservato36 = 3;
            pc.r2.riservato37 = "x";
            pc.r2.riservato44 = 1.5;
            pc.r2.riservato45 = 2.5;
            ASSERT_EQ(pc.put(v.numero, PutSoloInserimento), 0);
        }
        // "00011" already exists in both companies. The whole record is read and rewritten with a
        // new description, so the test can tell the source's version from the target's.
        ASSERT_EQ(pc.trova(ChiaveNome, "00011"), 0);
        pc.r2 = pc.r;
        pc.r2.descrizione = "Iva acquisti sorgente";
        ASSERT_EQ(pc.put("00011", PutRiscrivi), 0);
        scriviConto(sessione().pr, 57);
    }
    // Takes the archive as a parameter because it writes the counter both in the session's source
    // and in the target. Insert-or-replace works whether or not the record exists.
    static void scriviConto(Archivio<RecPR>& pr, int valore) {
        pr.r2 = RecPR{};
        pr.r2.valore = valore;
        ASSERT_EQ(pr.put("conto", PutInserisciOSostituisci), 0);
    }
    // The caller closes the archive. A failed open is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    template <class R>
    Archivio<R> destinazione(const char* tag) {
        Archivio<R> a;
        EXPECT_EQ(a.apri(NomeArchivio::diAnno(cartella.percorso(), "2024", "AC", tag)), 0);
        return a;
    }
    // A counter that is missing or cannot be read gives -1, which matches no value the tests
    // expect.
    int contoDestinazione() {
        auto pr = destinazione<RecPR>("pr");
        const int valore = pr.trova(ChiaveNome, "conto") == 0 ? pr.r.valore : -1;
        pr.chiudi();
        return valore;
    }
};

TEST_F(CopiaPiano, OgniVoceDelleSpecieScelteATotaliZero) {
    ASSERT_EQ(contoDestinazione(), LIMITE_CONTI_PREDEFINITI);
    const SceltaCopiaPiano scelta{"AC", "2024", true, false, true, false};
    {
        // Must exist before the copy starts, so that the files attached during the copy are
        // observed too.
        OsservaFileAttaccati osserva;
        EXPECT_EQ(Copia(scelta), EsitoCopiaPiano::Fatta);
        EXPECT_TRUE(FileAttaccatiDurevoli({"plimo.db", "2024AB.db", "2024AC.db"}, osserva.durata()));
    }
    auto pc = destinazione<RecPC>("pc");
    // "00054" (customer) and "00056" (agent) are left out of the list; "00057" is in it because an
    // entry with an empty description is copied as well.
    for (const char* numero : {"00051", "00052", "00053", "00055", "00057"}) {
        ASSERT_EQ(pc.cerca(ChiaveNome, numero), Lettura::Trovato) << numero;
        EXPECT_EQ(pc.r.codiceMastro, "00051");
        EXPECT_EQ(pc.r.saldoIniziale, 0);
        EXPECT_EQ(pc.r.progressivoDare, 0);
        EXPECT_EQ(pc.r.progressivoAvere, 0);
        EXPECT_EQ(pc.r.saldoFinale, 0);
        EXPECT_EQ(pc.r.riservato36, 0);
        EXPECT_TRUE(pc.r.riservato37.isEmpty());
        EXPECT_EQ(pc.r.riservato44, 0);
        EXPECT_EQ(pc.r.riservato45, 0);
    }
    EXPECT_EQ(pc.cerca(ChiaveNome, "00054"), Lettura::Assente);  // customers not chosen
    EXPECT_EQ(pc.cerca(ChiaveNome, "00056"), Lettura::Assente);  // agents never
    ASSERT_EQ(pc.cerca(ChiaveNome, "00011"), Lettura::Trovato);
    EXPECT_EQ(pc.r.descrizione, "Iva acquisti");  // the target's own entry stays
    pc.chiudi();
    EXPECT_EQ(contoDestinazione(), 57);
    EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");
}

// Any archive call that fails stops the copy with its report and leaves the files as they were: a failed read
// of the target's counter or of its registry record is never taken for "none there".
TEST_F(CopiaPiano, OgniChiamataTagliataFermaLaCopia) {
    // All account kinds are chosen but not the schemas, so the repeated runs need no scripted
    // password or answer.
    const SceltaCopiaPiano scelta{"AC", "2024", true, true, true, false};
    int tagli = 0;
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi,
                                     [&] { return Copia(scelta) == EsitoCopiaPiano::Fatta; }, &tagli));
    // Guards against a run that passes because hardly any call was cut. The counter at 57
    // afterwards shows that a copy did get through in the end.
    EXPECT_GT(tagli, 5);
    EXPECT_EQ(contoDestinazione(), 57);
}

TEST_F(CopiaPiano, RifiutiSenzaScrivereNulla) {
    {
        // With the target's counter at 51 the first case is refused although its archives are
        // there. The other cases name a year or a company without archives.
        auto pr = destinazione<RecPR>("pr");
        scriviConto(pr, 51);
        pr.chiudi();
    }
    const struct {
        SceltaCopiaPiano scelta;
        EsitoCopiaPiano esito;
        const char* messaggio;
    } casi[] = {
        {{"AC", "2024", true, true, true, true}, EsitoCopiaPiano::NonEffettuabile, "Operazione non effettuabile"},
        {{"AC", "2022", true, true, true, false}, EsitoCopiaPiano::ArchiviNonPresenti, "Archivi non presenti"},
        {{"AC", "", true, true, true, false}, EsitoCopiaPiano::ArchiviNonPresenti, "Archivi non presenti"},
        {{"AD", "2024", true, true, true, false}, EsitoCopiaPiano::ArchiviNonPresenti, "Archivi non presenti"},
    };
    // Taken after the counter was written, so that the test's own write does not count as a
    // change.
    const auto prima = FotoArchivi(cartella.percorso());
    for (const auto& c : casi) {
        servizi.messaggi.clear();
        // A yes is ready, so a question asked by mistake would be answered and recorded, and the
        // count of one message below would fail.
        servizi.risposte = {risposta::Si};
        EXPECT_EQ(Copia(c.scelta), c.esito) << c.messaggio;
        // A refused copy asks nothing about the schemas.
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, c.messaggio);
    }
    EXPECT_TRUE(FileCambiati(prima, FotoArchivi(cartella.percorso())).isEmpty());
}

TEST_F(CopiaPiano, SchemiSoloConSiEPasswordDellaDestinazione) {
    {
        // The schemas live in the company's archive, not in the year's, so the source needs one
        // written here.
        Archivio<RecCX> cx;
        ASSERT_EQ(cx.apri(NomeArchivio::diAzienda(cartella.percorso(), "AB", "cx")), 0);
        cx.r2 = RecCX{};
        ASSERT_EQ(cx.put("SCHEMA1", PutInserisciOSostituisci), 0);
        cx.chiudi();
    }
    auto schemaCopiato = [&] {
        Archivio<RecCX> cx;
        EXPECT_EQ(cx.apri(NomeArchivio::diAzienda(cartella.percorso(), "AC", "cx")), 0);
        const bool c = cx.cerca(ChiaveNome, "SCHEMA1") == Lettura::Trovato;
        cx.chiudi();
        return c;
    };
    RecDATAZ ac = registro("AC");
    ac.password = CodificaPassword("segreta");
    impostaRegistro("AC", ac);
    const SceltaCopiaPiano soloSchemi{"AC", "2024", false, true, true, true};
    // No answer to the schema question is scripted here: the wrong password alone must end the
    // copy.
    servizi.testiInseriti = {"sbagliata"};
    EXPECT_EQ(Copia(soloSchemi), EsitoCopiaPiano::Rifiutata);
    EXPECT_EQ(servizi.etichetteChieste, QStringList{"Password dell'azienda Azienda AAAAAAAAA"});
    for (int r : {risposta::No, risposta::Chiusa}) {
        // Each run asks for the password again, so it is supplied anew in each round. Answering no
        // and closing the question must both leave the target without the schema.
        servizi.testiInseriti = {"segreta"};
        servizi.risposte = {r};
        EXPECT_EQ(Copia(soloSchemi), EsitoCopiaPiano::NonConfermata);
        EXPECT_TRUE(servizi.messaggi.back().testo.startsWith("Copiare gli schemi personalizzati del bilancio?"));
        EXPECT_EQ(servizi.messaggi.back().titolo, "ATTENZIONE");
        EXPECT_FALSE(schemaCopiato());
    }
    servizi.testiInseriti = {"segreta"};
    servizi.risposte = {risposta::Si};
    EXPECT_EQ(Copia(soloSchemi), EsitoCopiaPiano::Fatta);
    EXPECT_TRUE(schemaCopiato());
    EXPECT_EQ(contoDestinazione(), LIMITE_CONTI_PREDEFINITI);  // the chart was not chosen
}

}  // namespace
}  // namespace plimo::prova
