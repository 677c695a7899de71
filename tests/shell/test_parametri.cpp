// The parameter record at start-up and the file that names the data folder.
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "servizi_prova.h"
#include "startup/parametri.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plimo;

// Checks the parameter record through a first and a second start, and the reading and writing of
// the rr file that gives the data folder. The record's functions share the session: a write takes
// param.r2, a read fills param.r, and the value they return is false on success. The rr functions
// work on the folder passed to them, and there ScriviFileRR returns true on success.
TEST(Parametri, TheFirstStartInitialisesTheRecordOnce) {
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    ASSERT_FALSE(LeggiParametriAvvio());
    const RecPARAM& p = sessione().param.r;
    EXPECT_EQ(p.inizializzato, 1);
    EXPECT_EQ(p.mostraToolbar, 2);
    EXPECT_EQ(p.immagineSfondo, 1.0);
    EXPECT_EQ(p.ricercaPrecedenti, 0);
    EXPECT_EQ(sessione().stampa.margineSinistro, "10mm");
    EXPECT_EQ(sessione().stampa.carattereStampa, "Courier New");

    // Stored, and not initialised again at the next start.
    sessione().param.r2 = sessione().param.r;
    // The first start left 2 here, so a 1 after the next start proves that the stored record was
    // read and not initialised again.
    sessione().param.r2.mostraToolbar = 1;
    sessione().param.r2.descrizioniRicerca = 0;
    ASSERT_FALSE(ScriviParametri());
    ASSERT_FALSE(LeggiParametriAvvio());
    EXPECT_EQ(sessione().param.r.mostraToolbar, 1);
    // The start-up read replaces a stored 0 with 30 in param.r; the plain read below still finds
    // 0, so the 30 was not written back.
    EXPECT_EQ(sessione().param.r.descrizioniRicerca, 30);  // in force only
    ASSERT_FALSE(LeggiParametri());
    EXPECT_EQ(sessione().param.r.descrizioniRicerca, 0);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST(Parametri, RrNamesTheDataFolder) {
    QTemporaryDir programma;
    // The expected fallback, with one trailing separator, for a file that is absent, empty or
    // holds "mono".
    const QString propria = QDir::cleanPath(programma.path()) + QDir::separator();
    struct Caso {
        const char* contenuto;  // nullptr: no file
        QString atteso;
    };
    // Without quotes the folder ends at the first comma, so "/srv/dati,altro" gives "/srv/dati/",
    // with the separator added. Inside quotes a comma belongs to the name.
    const Caso casi[] = {
        {nullptr, propria},
        {"", propria},
        {"mono\n", propria},
        {"/srv/dati/\n", "/srv/dati/"},
        {"/srv/dati,altro\n", "/srv/dati/"},
        {"\"/srv/dati/\"\r\n", "/srv/dati/"},
        {"\"/srv/dati, Rossi/\",altro\n", "/srv/dati, Rossi/"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.contenuto ? c.contenuto : "(none)");
        // Clears what the previous case wrote, so that the nullptr case really finds no file.
        QFile::remove(programma.filePath("rr"));
        if (c.contenuto) {
            // The file closes at the end of this block, so its bytes are on disk before
            // LeggiFileRR opens it.
            QFile rr(programma.filePath("rr"));
            ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
            rr.write(c.contenuto);
        }
        EXPECT_EQ(LeggiFileRR(programma.path()), c.atteso);
    }
    ASSERT_TRUE(ScriviFileRR(programma.path(), "/srv/altri/"));
    EXPECT_EQ(LeggiFileRR(programma.path()), "/srv/altri/");
    ASSERT_TRUE(ScriviFileRR(programma.path(), programma.path()));
    EXPECT_EQ(LeggiFileRR(programma.path()), propria);
    // A folder with a comma in its name comes back whole.
    ASSERT_TRUE(ScriviFileRR(programma.path(), "/srv/dati, Rossi/"));
    EXPECT_EQ(LeggiFileRR(programma.path()), "/srv/dati, Rossi/");
    // Names with quotes, commas and blanks come back as they were written.
    for (const QString& cartella : {QStringLiteral("/srv/\"Rossi\", Bianchi/"), QStringLiteral("/srv/a\"b,c/"),
                                   QStringLiteral("/srv/\"x\"/"), QStringLiteral("/srv/ spazi ,e\"\"/")}) {
        SCOPED_TRACE(cartella.toStdString());
        ASSERT_TRUE(ScriviFileRR(programma.path(), cartella));
        EXPECT_EQ(LeggiFileRR(programma.path()), cartella);
    }
}
