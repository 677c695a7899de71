// Opening, creating when missing and closing the archives; the exit's close of the company's archives.
#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "archive/record_manager.h"
#include "cartella_prova.h"
#include "durata_prova.h"
#include "servizi_prova.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace plimo;

namespace {

// Starts each test with company AB and year 2012 chosen, in a fresh fixture with its own folder
// and message list. Archives such as mc and if are not there yet, which is what the tests rely on.
struct Apertura : ::testing::Test {
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    void SetUp() override { cartella.scegliAzienda("AB", "2012"); }
};

}  // namespace

// An archive's own path joins year, company and tag as far as its scope needs them, while the file
// that holds it depends on the scope alone: mc of 2012 AB is named 2012ABmc and lives in
// 2012AB.db.
TEST_F(Apertura, NamesFollowTheScope) {
    EXPECT_EQ(NomeDiArchivio(Ambito::AnnoAzienda, "mc").percorso(), cartella.file("2012ABmc"));
    EXPECT_EQ(NomeDiArchivio(Ambito::Azienda, "ba").percorso(), cartella.file("ABba"));
    EXPECT_EQ(NomeDiArchivio(Ambito::Installazione, "civa").fileAmbito(), cartella.file("plimo.db"));
    EXPECT_EQ(NomeDiArchivio(Ambito::AnnoAzienda, "mc").fileAmbito(), cartella.file("2012AB.db"));
}

// Every scope file commits with its journal's deletion synced to the folder, whichever way it joined the
// connection: the installation file, the company and year chosen, a company file, another company's year as
// a procedure attaches it, and a file another program left in WAL mode.
TEST_F(Apertura, EveryFileAttachedRunsInDeleteModeAtExtra) {
    EXPECT_TRUE(prova::FileAttaccatiDurevoli({"plimo.db", "2012AB.db"}));
    sqlite3* altro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(cartella.file("2012AC.db")).constData(), &altro), SQLITE_OK);
    // WAL mode is recorded in the file itself, so it survives the close below. Closing matters
    // too: the mode cannot be changed while another connection holds the file.
    EXPECT_EQ(sqlite3_exec(altro, "PRAGMA journal_mode=WAL; CREATE TABLE x(a)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(altro);
    std::vector<Handle> aperti;
    // The three names cover a company file, another year of the same company and the file just
    // left in WAL mode.
    for (const NomeArchivio& nome : {NomeArchivio::diAzienda(cartella.percorso(), "AB", "zz"),
                                     NomeArchivio::diAnno(cartella.percorso(), "2013", "AB", "zz"),
                                     NomeArchivio::diAnno(cartella.percorso(), "2012", "AC", "zz")}) {
        ASSERT_EQ(VmxCreate(nome, 4, 0, "$"), 0) << nome.fileAmbito().toStdString();
        ASSERT_EQ(VmxOpen(nome, aperti.emplace_back()), 0);
        EXPECT_EQ(VmxPut(aperti.back(), "uno", Valori{QStringLiteral("1")}, 1), 0);
    }
    // Checked while the handles are still open, and after a write to each new file, so the modes
    // seen are those the writes ran in.
    EXPECT_TRUE(prova::FileAttaccatiDurevoli({"plimo.db", "2012AB.db", "AB.db", "2013AB.db", "2012AC.db"}));
    for (Handle h : aperti) VmxClose(h);
}

TEST_F(Apertura, APlainOpenOfAMissingArchiveReports13AndCreatesNothing) {
    const ErroreArchivio e = ApriMC();
    EXPECT_EQ(e.stato, 13);
    EXPECT_TRUE(servizi.messaggi.empty());  // the opening reports nothing: its caller's window does
    // The opening only returns the error; passing it to ControllaStato is what produces the two
    // messages checked next.
    ControllaStato(e);
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi[0].testo, "ERRORE DOS");
    EXPECT_TRUE(servizi.messaggi[1].testo.startsWith("Errore:  13\rOperazione: apertura file\rArchivio: mov. contabili\rPosizione: "));
    EXPECT_FALSE(ArchivioEsiste(NomeDiArchivio(Ambito::AnnoAzienda, "mc")));
}

// An error object that converts to false means success. Creating the archive also writes a counter
// at zero in pr and a sottoconto in pc, and both are checked field by field.
TEST_F(Apertura, OpeningIfWhenMissingCreatesItWithItsCounterAndAccount) {
    EXPECT_FALSE(ApriIF());
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_TRUE(sessione().if_.aperto());
    ASSERT_EQ(sessione().pr.trova(0, "isf"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 0);
    ASSERT_EQ(sessione().pc.trova(0, "00026"), 0);
    const RecPC& c = sessione().pc.r;
    EXPECT_EQ(c.descrizione, "Iva a detraibilità differita");
    // The full code joins mastro 00002, conto 00008 and the account's own 00026. The two search
    // fields further down put "s" and "ss" in front of the description.
    EXPECT_EQ(c.codiceCompleto, "000020000800026");
    EXPECT_EQ(c.tipoConto, "s");
    EXPECT_EQ(c.natura, "p");
    EXPECT_EQ(c.codiceMastro, "00002");
    EXPECT_EQ(c.codiceConto, "00008");
    EXPECT_EQ(c.ricercaTipo, "sIva a detraibilità differita");
    EXPECT_EQ(c.ricercaGruppo, "ssIva a detraibilità differita");
    ChiudiIF();
    // Later opens only open.
    sessione().pr.r2 = RecPR{5, {}};
    ASSERT_EQ(sessione().pr.put("isf", PutInserisciOSostituisci), 0);
    EXPECT_FALSE(ApriIF());
    ASSERT_EQ(sessione().pr.trova(0, "isf"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 5);
    ChiudiIF();
}

// The first call creates account 00025, the test then changes its description, and the second call
// must succeed without restoring the original text.
TEST_F(Apertura, TheAccountProceduresLeaveAnExistingAccountAlone) {
    EXPECT_FALSE(CreaContoIvaEsigibilitaDifferita());
    sessione().pc.r2 = RecPC{};
    sessione().pc.r2.descrizione = QStringLiteral("Iva differita (cambiata)");
    ASSERT_EQ(sessione().pc.put("00025", PutRiscrivi), 0);
    EXPECT_FALSE(CreaContoIvaEsigibilitaDifferita());
    ASSERT_EQ(sessione().pc.trova(0, "00025"), 0);
    EXPECT_EQ(sessione().pc.r.descrizione, "Iva differita (cambiata)");
    EXPECT_TRUE(servizi.messaggi.empty());
}

// The leftover counter makes the creation end with state 2, duplicate key, yet the archive stays
// open and the counter keeps its 17. A caller must therefore still close it after this error.
TEST_F(Apertura, CreatingBaWhenItsCounterExistsReportsTheDuplicateAndKeepsTheCounter) {
    sessione().pr.r2 = RecPR{17, {}};
    ASSERT_EQ(sessione().pr.put("ba", PutInserisciOSostituisci), 0);
    const ErroreArchivio e = ApriBA();
    EXPECT_EQ(e.stato, 2);
    EXPECT_TRUE(sessione().ba.aperto());
    ControllaStato(e);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.startsWith("Errore:  2\rOperazione: registrazione dati\rArchivio: progressivi\rPosizione: "));
    ASSERT_EQ(sessione().pr.trova(0, "ba"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 17);
    ChiudiBA();
}

TEST_F(Apertura, EveryCreatingOpenMakesItsArchive) {
    // Pairs each opening with its closing, its scope and its tag, so that one loop can treat them
    // alike.
    struct Caso {
        AperturaArchivio apri;
        void (*chiudi)();
        Ambito ambito;
        const char* tag;
    };
    const Caso casi[] = {{ApriIS, ChiudiIS, Ambito::Azienda, "is"},       {ApriDX, ChiudiDX, Ambito::Installazione, "dx"},
                         {ApriNX, ChiudiNX, Ambito::Azienda, "nx"},       {ApriCX, ChiudiCX, Ambito::Azienda, "cx"},
                         {ApriBP, ChiudiBP, Ambito::AnnoAzienda, "bp"},   {ApriRA, ChiudiRA, Ambito::AnnoAzienda, "ra"}};
    for (const auto& [apri, chiudi, ambito, tag] : casi) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(apri(Dove::current()));
        // Closed before looking, so the check shows that the archive remains in its file and not
        // merely in an open handle.
        chiudi();
        EXPECT_TRUE(ArchivioEsiste(NomeDiArchivio(ambito, tag)));
    }
    EXPECT_EQ(sessione().pr.trova(0, "mra"), 0);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Apertura, ClosingAtTheExitWritesTheCompanyNameToWww) {
    QFile vecchio(cartella.file("www"));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("Vecchia\r\nAltra riga\r\n");
    vecchio.close();
    ASSERT_EQ(sessione().dataz.apri(NomeDiArchivio(Ambito::Installazione, "dataz")), 0);
    ASSERT_EQ(sessione().civa.apri(NomeDiArchivio(Ambito::Installazione, "civa")), 0);
    // Reads the company's record before the close, so the session has it at hand while
    // ChiudiArchiviAzienda runs.
    ASSERT_EQ(sessione().dataz.trova(0, "AB"), 0);
    ChiudiArchiviAzienda();
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_FALSE(sessione().pc.aperto());
    EXPECT_FALSE(sessione().dataz.aperto());
    QFile www(cartella.file("www"));
    ASSERT_TRUE(www.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the carriage return and line feed are
    // compared as they are on disk.
    EXPECT_EQ(www.readAll(), "Azienda di prova\r\n");
}
