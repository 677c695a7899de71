/*
 * Exercises the deletion of one company's year, mostly through the Cancella helper and once
 * through its window. The fixture leaves AB 2024 as the company in use and gives AC the years 2023
 * and 2024, so the deletions that succeed are those of AC. Answers and typed passwords are queued
 * in servizi before the call, because the questions are asked while it runs. The result is then
 * checked in the returned outcome, the recorded messages, the files on disk and the registry
 * record, which is read through a handle separate from the session's. Runs that must change
 * nothing compare the folder's contents before and after, leaving out lock files.
 */
#include "manutenzione_prova.h"

#include "banco_prova.h"
#include "archive/rapporto_errori.h"
#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"
#include "maintenance/archivi_sessione.h"
#include "maintenance/cancellazione_archivi.h"
#include "maintenance/ui/cancella.h"
#include "companies/password.h"
#include "passi_prova.h"

#include <QComboBox>
#include <QPushButton>

namespace plimo::prova {
namespace {

using Cancellazione = ConAziende;

TEST_F(Cancellazione, UnoDiDueAnniLasciaLAziendaELAltroAnno) {
    servizi.risposte = {risposta::Si, risposta::Si};
    EXPECT_EQ(Cancella("AC", "2024"), EsitoCancellazione::Cancellata);
    EXPECT_FALSE(QFile::exists(fileAnno("AC", "2024")));
    EXPECT_TRUE(QFile::exists(fileAnno("AC", "2023")));
    // This archive belongs to the company and not to a year, so it has to stay as long as 2023
    // does.
    EXPECT_TRUE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), "AC", "ax")));
    const RecDATAZ ac = registro("AC");
    EXPECT_EQ(ac.ragioneSociale, "Azienda AAAAAAAAA");
    EXPECT_EQ(ac.aziendaAttiva, 1);
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Confermare la cancellazione ?");
    EXPECT_EQ(servizi.messaggi[0].tipo, tipo_messaggio::DomandaSiNoPredefinitoNo);
    EXPECT_EQ(servizi.messaggi[1].testo, "Riconfermare la cancellazione. I dati saranno completamente persi.");
    // The session's own registry record must still be that of AB: the deletion works on AC's
    // record, and the rest of the program goes on reading the current company from here.
    EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");
}

TEST_F(Cancellazione, SoloDueSiCancellano) {
    // The one-answer rows stop at the first question, the others pass it and stop at the second.
    // Closing a question counts as No.
    const std::deque<int> risposte[] = {{risposta::No}, {risposta::Chiusa}, {risposta::Si, risposta::No},
                                        {risposta::Si, risposta::Chiusa}};
    const auto prima = FotoArchivi(cartella.percorso());
    for (const auto& r : risposte) {
        servizi.risposte = r;
        EXPECT_EQ(Cancella("AC", "2024"), EsitoCancellazione::NonConfermata);
    }
    EXPECT_TRUE(FileCambiati(prima, FotoArchivi(cartella.percorso())).isEmpty());
}

TEST_F(Cancellazione, LUltimoAnnoLiberaIlCodice) {
    RecDATAZ ac = registro("AC");
    // Filled in first, so that finding these fields empty at the end shows that the deletion
    // cleared them.
    ac.indirizzo = "Via Roma 1";
    ac.citta = "Milano";
    ac.partitaIva = "01234567890";
    impostaRegistro("AC", ac);
    for (const char* anno : {"2023", "2024"}) {
        servizi.risposte = {risposta::Si, risposta::Si};
        ASSERT_EQ(Cancella("AC", anno), EsitoCancellazione::Cancellata) << anno;
        // After the first deletion the company is still there.
        EXPECT_EQ(registro("AC").aziendaAttiva, QString(anno) == "2023" ? 1 : 0);
    }
    const RecDATAZ libero = registro("AC");
    EXPECT_TRUE(libero.ragioneSociale.isEmpty());
    EXPECT_TRUE(libero.indirizzo.isEmpty());
    EXPECT_TRUE(libero.citta.isEmpty());
    EXPECT_TRUE(libero.partitaIva.isEmpty());
    EXPECT_TRUE(libero.password.isEmpty());
    // The code stays marked as used even though the company is no longer active and its details
    // are blank.
    EXPECT_EQ(libero.codiceUsato, 1);
    EXPECT_EQ(libero.aziendaAttiva, 0);
    for (const char* tag : {"ax", "ce", "ba"})
        EXPECT_FALSE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), "AC", tag))) << tag;
    // Not every company archive goes with the last year: these four stay under the freed code,
    // while the three above are removed.
    for (const char* tag : {"is", "if", "cx", "nx"})
        EXPECT_TRUE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), "AC", tag))) << tag;
    EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");
}

TEST_F(Cancellazione, OgniPassoTagliatoLasciaPrimaODopo) {
    auto cancella = [&](const char* anno) {
        // The answers are queued inside the returned callable, so each run gets its own two Si
        // however often it is repeated. The year is captured by value because the parameter is
        // gone by the time the callable runs.
        return [this, anno] {
            servizi.risposte = {risposta::Si, risposta::Si};
            return Cancella("AC", anno) == EsitoCancellazione::Cancellata;
        };
    };
    auto chiudi = [] { ChiudiArchiviSessione(); };
    auto riapri = [] { ControllaStato(RiapriArchiviSessione()); };
    // 2024 goes first, while 2023 still exists, so this pass covers a deletion that leaves the
    // company active.
    EXPECT_TRUE(OgniPassoTagliato(cartella.percorso(), cancella("2024"), chiudi, riapri));
    EXPECT_EQ(registro("AC").aziendaAttiva, 1);
    // The last year, whose deletion also frees the code.
    EXPECT_TRUE(OgniPassoTagliato(cartella.percorso(), cancella("2023"), chiudi, riapri));
    EXPECT_TRUE(registro("AC").ragioneSociale.isEmpty());
    EXPECT_FALSE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), "AC", "ax")));
}

TEST_F(Cancellazione, UnAziendaSenzaAnniNonHaAnnoDaCancellare) {
    // Removing the files directly leaves the registry untouched: AC is still an active company,
    // only without years. That is why the outcome below is a missing year and not a missing
    // company.
    ASSERT_TRUE(QFile::remove(fileAnno("AC", "2023")));
    ASSERT_TRUE(QFile::remove(fileAnno("AC", "2024")));
    const auto prima = FotoArchivi(cartella.percorso());
    for (const char* anno : {"", "2024"}) {
        servizi.messaggi.clear();
        // With two Si ready, a deletion that wrongly got as far as the questions would go ahead,
        // and would show in the message count and in the folder.
        servizi.risposte = {risposta::Si, risposta::Si};
        EXPECT_EQ(Cancella("AC", anno), EsitoCancellazione::AnnoMancante) << anno;
        ASSERT_EQ(servizi.messaggi.size(), 1u) << anno;
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8("Non è stato selezionato l'anno"));
    }
    EXPECT_EQ(registro("AC").ragioneSociale, "Azienda AAAAAAAAA");
    EXPECT_TRUE(FileCambiati(prima, FotoArchivi(cartella.percorso())).isEmpty());
}

// The year's lock file goes with the year, the company's stays; a year made again under the same name has its
// in-use marks seen by this program.
TEST_F(Cancellazione, IlFileDiBlocchiDellAnnoVaConLAnno) {
    servizi.risposte = {risposta::Si, risposta::Si};
    ASSERT_EQ(Cancella("AC", "2024"), EsitoCancellazione::Cancellata);
    EXPECT_FALSE(QFile::exists(cartella.file("2024AC.lck")));
    EXPECT_TRUE(QFile::exists(cartella.file("AC.lck")));
    EXPECT_TRUE(QFile::exists(fileAnno("AC", "2023")));
    // The other program creates the lock file anew under the same name. Had this one kept using
    // the removed file, its lock would meet no conflict and the year would seem free. It must be a
    // separate process, since fcntl locks never conflict within one.
    PostazioneConAmbitoInUso altra(fileAnno("AC", "2024"));
    ASSERT_TRUE(altra.pronta());
    EXPECT_EQ(PrendiAmbitoEsclusivo(fileAnno("AC", "2024")), stato::Bloccato);
}

TEST_F(Cancellazione, RifiutiPrimaDelleDomande) {
    const struct {
        const char* codice;
        const char* anno;
        EsitoCancellazione esito;
        const char* messaggio;
    } casi[] = {
        {"", "2024", EsitoCancellazione::AziendaMancante, "Non è stata selezionata l'azienda"},
        {"AC", "", EsitoCancellazione::AnnoMancante, "Non è stato selezionato l'anno"},
        {"AC", "2022", EsitoCancellazione::AnnoMancante, "Non è stato selezionato l'anno"},
        {"AB", "2024", EsitoCancellazione::Rifiutata, "Gli archivi dell'azienda in uso non possono essere cancellati"},
    };
    const auto prima = FotoArchivi(cartella.percorso());
    for (const auto& c : casi) {
        servizi.messaggi.clear();
        servizi.risposte = {risposta::Si, risposta::Si};
        EXPECT_EQ(Cancella(c.codice, c.anno), c.esito) << c.codice << c.anno;
        // A single message means the refusal came alone, before either confirmation was asked.
        ASSERT_EQ(servizi.messaggi.size(), 1u) << c.codice << c.anno;
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
    }
    EXPECT_TRUE(FileCambiati(prima, FotoArchivi(cartella.percorso())).isEmpty());
}

TEST_F(Cancellazione, UnAziendaCancellataNelFrattempoSiDiceCheNonEsistePiu) {
    // Another workstation deleted AC's two years after this one chose it.
    for (const char* anno : {"2023", "2024"}) {
        servizi.risposte = {risposta::Si, risposta::Si};
        ASSERT_EQ(Cancella("AC", anno), EsitoCancellazione::Cancellata) << anno;
    }
    servizi.messaggi.clear();
    servizi.risposte = {risposta::Si, risposta::Si};
    // The year's file is missing too, but the company is checked first, so the message names the
    // company and not the year.
    EXPECT_EQ(Cancella("AC", "2024"), EsitoCancellazione::AziendaMancante);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8("L'azienda AC non esiste più."));
    EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
}

TEST_F(Cancellazione, PasswordDellAziendaEPostazioneInUso) {
    RecDATAZ ac = registro("AC");
    // The registry holds the encoded password, while the scripted texts below are what the user
    // types.
    ac.password = CodificaPassword("segreta");
    impostaRegistro("AC", ac);
    servizi.risposte = {risposta::Si, risposta::Si};
    servizi.testiInseriti = {"sbagliata"};
    EXPECT_EQ(Cancella("AC", "2024"), EsitoCancellazione::Rifiutata);
    EXPECT_TRUE(QFile::exists(fileAnno("AC", "2024")));
    {
        // The block's end matters: the destructor stops the other process and waits for it, so the
        // in-use mark is released before the last attempt.
        PostazioneConAmbitoInUso altra(fileAnno("AC", "2024"));
        ASSERT_TRUE(altra.pronta());
        servizi.risposte = {risposta::Si, risposta::Si};
        servizi.testiInseriti = {"segreta"};
        EXPECT_EQ(Cancella("AC", "2024"), EsitoCancellazione::Rifiutata);
        // Messages are not cleared between attempts here, so only the latest one is looked at.
        EXPECT_TRUE(servizi.messaggi.back().testo.contains("in uso su un'altra postazione"));
        EXPECT_TRUE(QFile::exists(fileAnno("AC", "2024")));
    }
    servizi.risposte = {risposta::Si, risposta::Si};
    servizi.testiInseriti = {"segreta"};
    EXPECT_EQ(Cancella("AC", "2024"), EsitoCancellazione::Cancellata);
    EXPECT_FALSE(QFile::exists(fileAnno("AC", "2024")));
}

TEST_F(Cancellazione, FinestraSceltaAziendaEAnnoPoiDueSi) {
    AssicuraApplicazioneFinestre();
    cancella finestra;
    BancoProva banco(finestra, servizi);
    auto* aziende = banco.campo<QComboBox>("Combo1");
    auto* anni = banco.campo<QComboBox>("Combo2");
    EXPECT_EQ(aziende->findText("Azienda di prova"), -1);  // never the current company
    EXPECT_EQ(aziende->currentIndex(), -1);
    aziende->setCurrentIndex(aziende->findText("Azienda AAAAAAAAA"));
    ASSERT_EQ(anni->count(), 2);
    // Choosing the company fills the years but selects none, so the user has to pick the one to
    // delete.
    EXPECT_EQ(anni->currentIndex(), -1);
    anni->setCurrentIndex(anni->findText("2023"));
    banco.rispondi({risposta::Si, risposta::Si}).premi("command1");
    EXPECT_FALSE(QFile::exists(fileAnno("AC", "2023")));
    EXPECT_TRUE(QFile::exists(fileAnno("AC", "2024")));
    // A dialog's result starts as Rejected, so this shows that the window accepted itself once the
    // deletion succeeded.
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace plimo::prova
