// A scope file that cannot be put in the rollback journal's DELETE mode (another program holds it open in WAL
// mode) is refused, and the connection does not keep it attached: nothing of it is read or written in a mode
// the program never commits in, and once the other program lets it go the same file attaches as any other.
#include "archive/blocchi.h"
#include "archive/nome_archivio.h"
#include "archive/record_manager.h"
#include "cartella_prova.h"
#include "durata_prova.h"
#include "servizi_prova.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utility>

using namespace plimo;

namespace {

struct AttaccoRifiutato : ::testing::Test {
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    void SetUp() override { cartella.scegliAzienda("AB", "2012"); }
};

bool Attaccato(const QString& file) {
    for (const QString& d : prova::DurataFileAttaccati())
        if (d.section(u' ', 0, 0) == file) return true;
    return false;
}

}  // namespace

TEST_F(AttaccoRifiutato, AFileWhoseJournalModeCannotBeSetIsDetachedAgain) {
    sqlite3* altro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(cartella.file("2012AC.db")).constData(), &altro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(altro, "PRAGMA journal_mode=WAL; CREATE TABLE x(a)", nullptr, nullptr, nullptr), SQLITE_OK);
    const NomeArchivio nome = NomeArchivio::diAnno(cartella.percorso(), "2012", "AC", "zz");
    ASSERT_TRUE(Attaccato(QStringLiteral("2012AB.db")));

    // Held open in WAL mode by the other program: the mode cannot change, the opening fails.
    const int attesa = std::exchange(attesaBloccoMs(), 20);
    Handle h{};
    EXPECT_NE(VmxCreate(nome, 4, 0, "$"), 0);
    EXPECT_NE(VmxOpen(nome, h), 0);
    attesaBloccoMs() = attesa;
    EXPECT_FALSE(Attaccato(QStringLiteral("2012AC.db"))) << prova::DurataFileAttaccati().join(u',').toStdString();
    EXPECT_TRUE(prova::FileAttaccatiDurevoli({"plimo.db", "2012AB.db"}));

    // Let go, the same file is attached in DELETE mode at EXTRA.
    sqlite3_close(altro);
    ASSERT_EQ(VmxCreate(nome, 4, 0, "$"), 0);
    ASSERT_EQ(VmxOpen(nome, h), 0);
    EXPECT_TRUE(prova::FileAttaccatiDurevoli({"plimo.db", "2012AB.db", "2012AC.db"}));
    VmxClose(h);
}
