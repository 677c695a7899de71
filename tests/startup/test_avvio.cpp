// The start-up sequence up to the company choice, and the print-font check.
#include "avvio_prova.h"

#include "archive/apertura_archivi.h"
#include "archive/passi_file.h"
#include "archive/piano_spostamenti.h"
#include "shell/informazioni.h"
#include "companies/file_di_una_riga.h"
#include "companies/ui/scelta.h"

#include <QComboBox>
#include <QPushButton>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

// A program folder whose `rr` names `cartellaDati`.
struct Programma {
    // QTemporaryDir deletes the folder with the object, so a Programma must outlive the Avvio call
    // that reads `rr` from it.
    QTemporaryDir dir;
    // The path goes into `rr` as given. The tests pass it with its closing slash, since file names
    // are joined straight onto it, as in dati + "2026AB.db".
    explicit Programma(const QString& cartellaDati) { ScriviRigaDiTesto(dir.filePath("rr"), cartellaDati); }
    QString percorso() const { return dir.path(); }
};

}  // namespace

TEST(Avvio, AFreshDataFolderStartsToTheCompanyChoiceAndTheDemoCompany) {
    prova::AziendaDiProva installazione;
    // The session is reached through sessione() and outlives a single test, so what AziendaDiProva
    // left in it must go before Avvio fills it again.
    azzeraSessione();  // as a program that has just started
    const QString dati = installazione.cartella.percorso();
    Programma programma(dati);
    prova::FinestraProva finestra;
    prova::DialoghiProva dialoghi;
    // -1 is neither Rejected (0) nor Accepted (1), so the later check also fails if the choice was
    // never shown.
    int esito = -1;
    finestra.sceltaAzienda = [&] {
        // The choice as a new user meets it: the demo company and the current year preselected, then OK.
        SCELTA scelta;
        scelta.impostaDialoghi(&dialoghi);
        // show() returns at once, where exec() would wait for a user. The click below is handled
        // before it returns, so result() can be read straight after it.
        scelta.show();
        EXPECT_EQ(scelta.findChild<QComboBox*>("Combo1")->currentText(), "Azienda di prova");
        EXPECT_EQ(scelta.findChild<QComboBox*>("Combo2")->currentText(), "2026");
        scelta.findChild<QPushButton*>("command1")->click();
        esito = scelta.result();
    };
    // Avvio receives only the program folder. The window double must therefore exist, with its
    // callback set, before this call.
    ASSERT_TRUE(Avvio(programma.percorso()));

    const Sessione& s = sessione();
    EXPECT_EQ(s.cartellaDati, dati);
    EXPECT_TRUE(s.dataz.aperto());
    EXPECT_TRUE(s.civa.aperto());
    for (auto cartella : {"Temp", "Immagini", "Spesometro"}) EXPECT_TRUE(QDir(dati).exists(cartella)) << cartella;
    // The list comparison fixes the order as well as the calls. "agenda" is missing because the
    // fresh parameters do not ask for it.
    EXPECT_EQ(finestra.chiamate, (QStringList{"parametri", "mostra", "scelta"}));
    EXPECT_EQ(esito, QDialog::Accepted);
    EXPECT_EQ(finestra.azienda, "Azienda di prova");
    EXPECT_EQ(finestra.anno, "2026");
    EXPECT_FALSE(finestra.annoInRosso);
    EXPECT_EQ(s.codiceAzienda, "AB");
    EXPECT_TRUE(s.pc.aperto() && s.pr.aperto() && s.ct.aperto());
    EXPECT_TRUE(installazione.servizi.messaggi.empty());
    // What later windows read: the user, the lire-euro rate, the year's first day and date mask.
    EXPECT_EQ(s.nomeUtente, "amministratore");
    EXPECT_EQ(s.cambioLireEuro, 1936.27);
    EXPECT_EQ(s.inizioAnno, "01/01/2026");
    EXPECT_EQ(s.mascheraDataAnno, "__/__/2026");

    // The first start initialised the parameters on disk.
    ASSERT_EQ(sessione().param.apri(NomeDiArchivio(Ambito::Installazione, "param")), 0);
    // The record is read again from the archive, so the two checks below prove what reached the
    // disk and not what Avvio left in memory.
    ASSERT_EQ(sessione().param.trova(0, "1"), 0);
    EXPECT_EQ(sessione().param.r.inizializzato, 1);
    EXPECT_EQ(sessione().param.r.mostraToolbar, 2);
}

TEST(Avvio, WithoutTheRegistryTheProgramEndsAfterTellingWhy) {
    prova::ServiziProva servizi;
    QTemporaryDir vuota;
    // The folder exists but holds no archives, so the start-up gets as far as the data folder and
    // fails on the registry.
    Programma programma(vuota.path() + "/");
    prova::FinestraProva finestra;
    azzeraSessione();
    EXPECT_FALSE(Avvio(programma.percorso()));
    ASSERT_FALSE(servizi.messaggi.empty());
    // Only the last message is compared: others may come before it, but the reason for ending must
    // be the final one.
    EXPECT_EQ(servizi.messaggi.back().testo, TestoArchiviNonAccessibili);
    EXPECT_EQ(servizi.messaggi.back().tipo, 16);
    // The failure comes before any call to the main window, not even the one that passes the
    // parameters.
    EXPECT_TRUE(finestra.chiamate.isEmpty());
    azzeraSessione();
}

TEST(Avvio, TheAgendaOpensWhenTheParametersAskForIt) {
    prova::AziendaDiProva installazione;
    auto& param = sessione().param;
    EXPECT_FALSE(ApriPARAM());
    ASSERT_EQ(param.trova(0, "1"), 0);
    // r holds the record just read and r2 the one to be written. Copying the whole record first
    // keeps the other parameters as they were, and only the agenda flag changes.
    param.r2 = param.r;
    param.r2.agendaAllAvvio = 1;
    ASSERT_EQ(param.put("1", PutRiscrivi), 0);
    // The archive is closed and the session cleared so that Avvio can learn of the flag only from
    // the disk.
    ChiudiPARAM();
    azzeraSessione();
    Programma programma(installazione.cartella.percorso());
    prova::FinestraProva finestra;
    ASSERT_TRUE(Avvio(programma.percorso()));
    // The agenda comes last, after the company choice. Without the flag the same sequence stops at
    // "scelta".
    EXPECT_EQ(finestra.chiamate, (QStringList{"parametri", "mostra", "scelta", "agenda"}));
}

// The configured font stays if it is available. Otherwise Courier New takes its place, provided
// that it or Liberation Mono is there. With neither, the name is left alone and the user is asked
// to select a font.
TEST(Avvio, ThePrintFontFallsBackToCourierNewOrAsksForOne) {
    struct Caso {
        QString carattere;
        QStringList disponibili;
        QString atteso;
        bool messaggio;
    };
    // Two rows traced: "Arial Narrow" with only Liberation Mono becomes "Courier New" without a
    // message, while with only Liberation Sans it stays "Arial Narrow" and one message appears.
    const Caso casi[] = {
        {"Liberation Mono", {"Liberation Mono", "Courier New"}, "Liberation Mono", false},
        {"Arial Narrow", {"Liberation Mono", "Courier New"}, "Courier New", false},
        {"Arial Narrow", {"Liberation Sans"}, "Arial Narrow", true},
        {"courier new", {"Courier New"}, "Courier New", false},  // names compare exactly
        // The metric-compatible font stands for the Windows one.
        {"Courier New", {"Liberation Mono"}, "Courier New", false},
        {"Arial Narrow", {"Liberation Mono"}, "Courier New", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.carattere.toStdString());
        // A new set of services for each row starts the message count at zero, so a row cannot
        // pass or fail on the message of the one before.
        prova::ServiziProva servizi;
        sessione().stampa.carattereStampa = c.carattere;
        ControllaCarattereStampa(c.disponibili);
        EXPECT_EQ(sessione().stampa.carattereStampa, c.atteso);
        // This has to be an ASSERT, because the checks below read messaggi[0], which does not
        // exist in an empty list.
        ASSERT_EQ(servizi.messaggi.size(), c.messaggio ? 1u : 0u);
        if (c.messaggio) {
            EXPECT_EQ(servizi.messaggi[0].testo, TestoSelezionareCarattere);
            EXPECT_EQ(servizi.messaggi[0].tipo, 64);
            EXPECT_EQ(servizi.messaggi[0].titolo, "ATTENZIONE");
        }
    }
    // The last row's font would otherwise stay in the session for the tests that follow.
    azzeraSessione();
}

TEST(Avvio, TheHelpPageLiesBesideTheProgramAndOpens) {
    const QString programma = qEnvironmentVariable("PLIMO_TEST_BIN_DIR");
    // Without the variable there is no built program folder to look in, so the test is skipped and
    // does not fail.
    if (programma.isEmpty()) GTEST_SKIP() << "run through ctest, which names the program's folder";
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    // ApriGuida takes no argument. The session must name the program's folder before the call.
    sessione().cartellaProgramma = programma;
    ApriGuida();
    EXPECT_TRUE(servizi.messaggi.empty());
    ASSERT_EQ(servizi.documentiAperti.size(), 1u);
    // The services double records the document and starts no viewer, so the test can open that
    // path itself and look for a known heading.
    QFile guida(servizi.documentiAperti[0]);
    ASSERT_TRUE(guida.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(guida.readAll()).contains("Scelte iniziali"));
}

// The installer answers its options and lays out nothing for them; a folder named after "--" is a folder.
TEST(Avvio, TheInstallerAnswersItsOptionsAndTakesNoneForAFolder) {
    const QString cartellaProgrammi = qEnvironmentVariable("PLIMO_TEST_BIN_DIR");
    if (cartellaProgrammi.isEmpty()) GTEST_SKIP() << "run through ctest, which names the program's folder";
    struct Caso {
        QStringList argomenti;
        int uscita;
        const char* cartellaFatta;  // the folder laid out, or nullptr
    };
    // Help wins even after a folder name: {"dati", "--help"} exits with 0 and makes no "dati". An
    // unknown option and an empty command line both exit with 2. After "--" the word "-dati" is a
    // folder name despite its dash.
    const Caso casi[] = {
        {{"--help"}, 0, nullptr},
        {{"-h"}, 0, nullptr},
        {{"--versione"}, 2, nullptr},
        {{"dati", "--help"}, 0, nullptr},
        {{}, 2, nullptr},
        {{"--", "-dati"}, 0, "-dati"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti.join(u' ').toStdString());
        // Each row runs in its own empty directory. Relative folder names land there, and the
        // listing below shows only what this run made.
        QTemporaryDir lavoro;
        QProcess installa;
        installa.setWorkingDirectory(lavoro.path());
        installa.start(cartellaProgrammi + QStringLiteral("/plimo-installa"), c.argomenti);
        // waitForFinished is also false when the program could not start, so a missing installer
        // stops the test here and not at the exit code.
        ASSERT_TRUE(installa.waitForFinished(120000));
        EXPECT_EQ(installa.exitCode(), c.uscita) << installa.readAllStandardError().toStdString();
        // Exit code 0 with no folder expected means a help row, whose usage text must go to
        // standard output and not to standard error.
        if (c.uscita == 0 && !c.cartellaFatta) {
            EXPECT_TRUE(QString::fromLocal8Bit(installa.readAllStandardOutput()).startsWith("Uso: plimo-installa"));
        }
        QStringList attese;
        if (c.cartellaFatta) attese << QString::fromLatin1(c.cartellaFatta);
        // For the rows without a folder the expected list is empty, so even a stray file left
        // behind fails the test.
        EXPECT_EQ(QDir(lavoro.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), attese);
        if (c.cartellaFatta) {
            EXPECT_TRUE(QFile::exists(lavoro.filePath(QLatin1String(c.cartellaFatta) + "/plimo.db")));
        }
    }
}

TEST(Avvio, AProcedureLeftHalfDoneIsFinishedBeforeAnyArchiveOpensAndTheUserIsTold) {
    prova::AziendaDiProva installazione;
    const QString dati = installazione.cartella.percorso();
    {
        // A new year made and written down, its program stopped before the file went in place.
        CartellaDiLavoro lavoro(dati, "nuovo");
        // The new year is staged in the work folder as a copy of 2026. The data folder itself has
        // no 2027AB.db yet.
        ASSERT_TRUE(QFile::copy(dati + "2026AB.db", lavoro.file("2027AB.db")));
        PianoSpostamenti piano(dati, lavoro, "creazione dell'anno 2027 dell'azienda AB");
        piano.sostituisci("2027AB.db", lavoro.file("2027AB.db"));
        // scrivi() puts the plan on disk, and nothing here carries it out. The plan and the staged
        // file must both survive the end of this block, because Avvio finishes the job from them.
        ASSERT_TRUE(piano.scrivi());
    }
    // Closing the archive manager and clearing the session imitate a new process, in which nothing
    // is open when the pending plan is found.
    ChiudiGestoreArchivi();
    azzeraSessione();
    Programma programma(dati);
    prova::FinestraProva finestra;
    ASSERT_TRUE(Avvio(programma.percorso()));
    ASSERT_FALSE(installazione.servizi.messaggi.empty());
    EXPECT_EQ(installazione.servizi.messaggi[0].testo,
              "L'operazione \"creazione dell'anno 2027 dell'azienda AB\" si era interrotta: è stata completata.");
    EXPECT_EQ(AnniAzienda("AB"), (QStringList{"2026", "2027"}));
    // Once completed, the plan must be gone and Temp empty, hidden entries included, so that
    // nothing of the interrupted procedure remains.
    EXPECT_TRUE(QDir(dati).entryList({"*.piano"}).isEmpty());
    EXPECT_TRUE(QDir(dati + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
