// The archive-error report and the event log.
#include "archive/rapporto_errori.h"
#include "archive/passi_file.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "archive/stato.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

// Feeds ControllaStato made-up failures and checks the beep, the messages and the log event that
// come out. SetUp fixes the year and company, which name the log 2012AB--.isx, and takes away any
// file noted by an earlier failing call, because a disk-full text would name it. Messages collect
// in `servizi`; the log is read back from the folder, and log() is empty also when the file does
// not exist. The name tables behind the report text are checked last.
struct Rapporto : ::testing::Test {
    prova::CartellaProva cartella;
    prova::ServiziProva servizi;
    void SetUp() override {
        sessione().dataOdierna = QStringLiteral("14/12/2026");
        sessione().annoContabile = QStringLiteral("2012");
        sessione().codiceAzienda = QStringLiteral("AB");
        (void)PrendiFileUltimoErrore();  // no failing call of another test is this one's
    }
    QByteArray log(const QString& nome = QStringLiteral("2012AB--.isx")) {
        QFile f(cartella.file(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The value of a failure as an archive call makes it.
ErroreArchivio errore(int stato, int operazione, int archivio, int posizione) {
    return {stato, operazione, archivio, posizione, {}, {}};
}

}  // namespace

TEST_F(Rapporto, StatusZeroDoesNothing) {
    ControllaStato(errore(0, 2, 10, 20));
    EXPECT_EQ(servizi.beep_, 0);
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Rapporto, AFullDiskNamesTheFileOfTheFailingCallOnlyOnce) {
    const QString file = cartella.file("2012AB.db");
    EXPECT_EQ(ControllaIntegrita(file), stato::FileMancante);  // a failing call that notes its file
    // The first report uses up the noted file, so the second, with the same status, has the bare
    // title.
    for (const QString& atteso : {QStringLiteral("DISCO PIENO\r") + TestoDiscoPieno(file), QStringLiteral("DISCO PIENO")}) {
        servizi.messaggi.clear();
        ControllaStato(errore(stato::DiscoPieno, 4, 10, 20));
        ASSERT_FALSE(servizi.messaggi.empty());
        EXPECT_EQ(servizi.messaggi[0].testo, atteso);
    }
}

TEST_F(Rapporto, MessagesByStatus) {
    struct Caso {
        int stato;
        const char* proprio;  // the status's own message, or nullptr
        const char* titoloProprio;
        bool messaggioArchivi;
    };
    // Statuses with a text of their own show it first and the general message after it; 2 shows
    // the general one alone, and 4 only beeps. No file name follows for 11, since SetUp took away
    // the noted file.
    const Caso casi[] = {
        {13, "ERRORE DOS", "Errore", true},   {11, "DISCO PIENO", "Errore", true},
        {14, "ERRORE DISCO", "Errore", true}, {18, "TROPPI FILE APERTI", "Errore", true},
        {12, "OUT OF MEMORY", "", true},      {2, nullptr, nullptr, true},
        {4, nullptr, nullptr, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.stato);
        servizi.messaggi.clear();
        servizi.beep_ = 0;
        ControllaStato(errore(c.stato, 2, 10, 20));
        EXPECT_EQ(servizi.beep_, 1);
        // Index of the next message due; after both blocks it equals the number expected, 2, 1 or
        // 0, so an extra message fails too.
        size_t i = 0;
        if (c.proprio) {
            ASSERT_GT(servizi.messaggi.size(), i);
            EXPECT_EQ(servizi.messaggi[i].testo, QString::fromLatin1(c.proprio));
            EXPECT_EQ(servizi.messaggi[i].titolo, QString::fromLatin1(c.titoloProprio));
            EXPECT_EQ(servizi.messaggi[i].tipo, 16);
            ++i;
        }
        if (c.messaggioArchivi) {
            ASSERT_GT(servizi.messaggi.size(), i);
            // Operation 2 and archive 10 come out as names. A positive number has a blank in place
            // of its sign, hence the two spaces before 20.
            EXPECT_EQ(servizi.messaggi[i].testo, QStringLiteral("Errore:  %1\rOperazione: apertura file\r"
                                                                "Archivio: auto prima nota\rPosizione:  20")
                                                     .arg(c.stato));
            EXPECT_EQ(servizi.messaggi[i].tipo, 48);
            EXPECT_EQ(servizi.messaggi[i].titolo, QStringLiteral("Errore durante operazione sugli archivi"));
            ++i;
        }
        EXPECT_EQ(servizi.messaggi.size(), i);
    }
}

TEST_F(Rapporto, TheLogHoldsOneFourLineEventPerFailureInCallOrder) {
    ControllaStato(errore(13, 2, 10, 20));
    ControllaStato(errore(2, 9, 40, -7));
    const QList<QByteArray> righe = log().split('\n');
    // Splitting at LF gives eight lines and an empty ninth piece after the last line end; the
    // second event starts at index 4.
    ASSERT_EQ(righe.size(), 9);  // two events of four lines, each ended by CR LF
    EXPECT_EQ(righe[0], "---------------\r");
    EXPECT_TRUE(righe[1].startsWith("14/12/2026 "));
    EXPECT_TRUE(QString::fromLatin1(righe[1]).contains(QRegularExpression("^14/12/2026 \\d\\d:\\d\\d:\\d\\d\r$")));
    EXPECT_EQ(righe[2], "Errore:  13 Operazione: apertura file Archivio: auto prima nota Posizione:  20\r");
    EXPECT_EQ(righe[3], "---------------\r");
    // Operation 9 and archive 40 have no name and stay blank, yet the event is logged; the minus
    // of -7 takes the place of the sign's blank.
    EXPECT_EQ(righe[6], "Errore:  2 Operazione:  Archivio:  Posizione: -7\r");
}

TEST_F(Rapporto, BeforeACompanyIsChosenTheLogIsTheDataFolders) {
    sessione().annoContabile.clear();
    sessione().codiceAzienda.clear();
    // Status 4 shows no message but is still logged. With year and code empty, 2012AB--.isx
    // shrinks to --.isx.
    ControllaStato(errore(4, 2, 3, 1));
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_TRUE(log(QStringLiteral("--.isx")).contains("Archivio: azienda"));
}

TEST_F(Rapporto, AnUnwritableFolderStillShowsTheMessages) {
    // This folder does not exist, so the log cannot be written; status 2 has no text of its own,
    // which leaves the general message alone.
    sessione().cartellaDati = cartella.file("missing/folder/");
    ControllaStato(errore(2, 4, 8, 1));
    EXPECT_EQ(servizi.messaggi.size(), 1u);
}

TEST(NomiRapporto, TablesOfOperationsAndArchives) {
    EXPECT_EQ(NomeOperazione(7), "cancellazione archivi");
    EXPECT_EQ(NomeOperazione(0), "");
    // Numbers at the edges: 36 and 53 are the last before a nameless one, and 37 and 46 lie in the
    // gap between two runs of names.
    const std::pair<int, const char*> archivi[] = {{1, "piano conti"}, {8, "mov. contabili"}, {27, "bilancio cee"},
                                                   {36, "bilancio prev."}, {37, ""}, {46, ""}, {47, "param. notes"},
                                                   {53, "iva sospesa forn."}, {54, ""}};
    for (const auto& [n, nome] : archivi) EXPECT_EQ(NomeArchivioRapporto(n), QString::fromLatin1(nome)) << n;
}
