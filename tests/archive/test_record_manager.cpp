// The record manager's contract: layouts, positioning of gets, put modes and statuses, transactions, locks.
#include "archive/blocchi.h"
#include "archive/record_manager.h"
#include "archive/stato.h"
#include "base/messaggio.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace plimo;

namespace {

// A small archive: record name key length 6, field 1 indexed (key length 4), field 3 a numeric key.
struct Prova : ::testing::Test {
    prova::CartellaProva cartella;
    NomeArchivio nome = NomeArchivio::diAnno(cartella.percorso(), QStringLiteral("2024"), QStringLiteral("AB"), QStringLiteral("zz"));
    Handle h = 0;

    void SetUp() override {
        ASSERT_EQ(VmxCreate(nome, 6, 0, QStringLiteral("x4$,$,x3#,%"), {"codice", "testo", "importo", "numero"}), 0);
        ASSERT_EQ(VmxOpen(nome, h), 0);
    }
    static Valori rec(const QString& codice, const QString& testo = {}, double importo = 0, qint32 numero = 0) {
        return {codice, testo, importo, numero};
    }
    int put(const QString& n, const QString& codice, int modo = 1, double importo = 0) {
        return VmxPut(h, n, rec(codice, n, importo), modo);
    }
    // The record names met walking key `k` with `op` from the current position, until status 1.
    QStringList cammina(int k, int op) {
        QStringList nomi;
        QString v, n;
        Valori r;
        while (VmxGet(h, k, op, v, n, r) == 0) nomi << n;
        return nomi;
    }
    QString trova(int k, const QString& valore, int& s) {
        QString v = valore, n;
        Valori r;
        s = VmxGet(h, k, GetTrova, v, n, r);
        return n;
    }
};

}  // namespace

TEST(Layout, StringsAreParsedIntoTypedFields) {
    struct Caso {
        const char* testo;
        int campi;
        int colonne;
        bool valido;
    };
    const Caso casi[] = {
        {"$,#,%,&", 4, 4, true},
        {"$$$$", 4, 4, true},
        {"x40$,$,$,$,%,%,$", 7, 7, true},
        {"X30$,A61%,A61#", 3, 123, true},
        {"$,A13#", 2, 14, true},
        {"", 0, 0, false},
        {"$,?", 0, 0, false},
        {"A$", 0, 0, false},
        {"x8", 0, 0, false},
        {"x5A3$", 0, 0, false},  // an array cannot be a key
    };
    for (const auto& c : casi) {
        const auto l = Layout::analizza(QString::fromLatin1(c.testo));
        ASSERT_EQ(l.has_value(), c.valido) << c.testo;
        if (!l) continue;
        EXPECT_EQ(static_cast<int>(l->campi.size()), c.campi) << c.testo;
        EXPECT_EQ(l->numeroColonne(), c.colonne) << c.testo;
    }
    const auto l = Layout::analizza(QStringLiteral("X30$,$,A3%,&"));
    EXPECT_EQ(l->campi[0].lunghezzaChiave, 30);
    EXPECT_EQ(l->campi[2].tipo, TipoCampo::Intero16);
    EXPECT_EQ(l->campi[2].elementi, 3);
    EXPECT_EQ(l->campi[3].tipo, TipoCampo::Intero32);
    EXPECT_EQ(l->primaColonna(4), 5);
}

TEST_F(Prova, FindIsExactAndAFailedFindPositionsNextAndPrevious) {
    for (auto n : {"B", "D", "F"}) ASSERT_EQ(put(n, n), 0);
    int s = 0;
    EXPECT_EQ(trova(0, "D", s), "D");
    EXPECT_EQ(s, 0);
    EXPECT_EQ(cammina(0, GetSuccessivo), QStringList({"F"}));

    trova(0, "C", s);
    EXPECT_EQ(s, stato::NonTrovato);
    EXPECT_EQ(cammina(0, GetSuccessivo), QStringList({"D", "F"}));
    trova(0, "C", s);
    EXPECT_EQ(cammina(0, GetPrecedente), QStringList({"B"}));
    trova(0, "Z", s);
    EXPECT_EQ(cammina(0, GetSuccessivo), QStringList());
    EXPECT_EQ(cammina(0, GetPrecedente), QStringList({"F", "D", "B"}));
}

TEST_F(Prova, NextAtTheEndStaysOneAndBofRestarts) {
    for (auto n : {"A", "B"}) ASSERT_EQ(put(n, n), 0);
    ASSERT_EQ(VmxBOF(h, 0), 0);
    EXPECT_EQ(cammina(0, GetSuccessivo), QStringList({"A", "B"}));
    QString v, n;
    Valori r;
    EXPECT_EQ(VmxGet(h, 0, GetSuccessivo, v, n, r), 1);
    EXPECT_EQ(VmxGet(h, 0, GetSuccessivo, v, n, r), 1);
    ASSERT_EQ(VmxBOF(h, 0), 0);
    EXPECT_EQ(VmxGet(h, 0, GetPrecedente, v, n, r), 1);
    EXPECT_EQ(cammina(0, GetSuccessivo), QStringList({"A", "B"}));
}

TEST_F(Prova, EqualIndexKeysComeBackInInsertionOrder) {
    ASSERT_EQ(put("R1", "bb"), 0);
    ASSERT_EQ(put("R2", "aa"), 0);
    ASSERT_EQ(put("R3", "bb"), 0);
    ASSERT_EQ(put("R0", "BB "), 0);  // same key: case and trailing blanks do not count
    int s = 0;
    EXPECT_EQ(trova(1, "Bb", s), "R1");
    EXPECT_EQ(cammina(1, GetSuccessivo), QStringList({"R3", "R0"}));
    ASSERT_EQ(VmxBOF(h, 1), 0);
    EXPECT_EQ(cammina(1, GetSuccessivo), QStringList({"R2", "R1", "R3", "R0"}));
    EXPECT_EQ(cammina(1, GetPrecedente), QStringList({"R3", "R1", "R2"}));
}

TEST_F(Prova, KeysCompareOnTheirLengthWithoutCaseOrTrailingBlanks) {
    struct Caso {
        const char* inserito;
        const char* cercato;
        bool trovato;
    };
    const Caso casi[] = {
        {"abc", "ABC", true},        // letter case
        {"abc", "abc   ", true},     // trailing blanks
        {"abc", " abc", false},      // leading blanks count
        {"abcdef", "abcdefXYZ", true},  // cut to the key length (6)
        {"àèé", "ÀÈÉ", true},        // Unicode upper case
        {"ab", "abc", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.inserito);
        ASSERT_EQ(put(QString::fromUtf8(c.inserito), "k", 0), 0);
        int s = 0;
        trova(0, QString::fromUtf8(c.cercato), s);
        EXPECT_EQ(s == 0, c.trovato);
        ASSERT_EQ(VmxDelete(h, QString::fromUtf8(c.inserito)), 0);
    }
    // Names longer than the key length are one record.
    ASSERT_EQ(put("abcdef1", "k"), 0);
    EXPECT_EQ(put("abcdef2", "k"), stato::NomeEsistente);
}

TEST_F(Prova, NumericKeysCompareAsNumbers) {
    ASSERT_EQ(VmxPut(h, "a", rec("x", "", 100), 1), 0);
    ASSERT_EQ(VmxPut(h, "b", rec("x", "", 9.5), 1), 0);
    ASSERT_EQ(VmxPut(h, "c", rec("x", "", -3), 1), 0);
    ASSERT_EQ(VmxBOF(h, 3), 0);
    EXPECT_EQ(cammina(3, GetSuccessivo), QStringList({"c", "b", "a"}));
    int s = 0;
    EXPECT_EQ(trova(3, "9.5", s), "b");
}

TEST_F(Prova, PutModesAndStatuses) {
    EXPECT_EQ(put("A", "one", PutSoloInserimento), 0);
    EXPECT_EQ(put("a", "two", PutSoloInserimento), stato::NomeEsistente);
    EXPECT_EQ(put("B", "x", PutRiscrivi), stato::NonTrovato);
    EXPECT_EQ(put("A", "three", PutRiscrivi), 0);
    EXPECT_EQ(put("C", "four", PutInserisciOSostituisci), 0);
    EXPECT_EQ(put("C", "five", PutInserisciOSostituisci), 0);
    QString v = "C", n;
    Valori r;
    ASSERT_EQ(VmxGet(h, 0, GetTrova, v, n, r), 0);
    EXPECT_EQ(std::get<QString>(r[0]), "five");
    v = "A";
    ASSERT_EQ(VmxGet(h, 0, GetTrova, v, n, r), 0);
    EXPECT_EQ(std::get<QString>(r[0]), "three");
    // A replace keeps the record's place among equal keys.
    ASSERT_EQ(VmxBOF(h, 0), 0);
    EXPECT_EQ(cammina(0, GetSuccessivo), QStringList({"A", "C"}));
    EXPECT_EQ(VmxDelete(h, "Q"), stato::NonTrovato);
    EXPECT_EQ(VmxPut(h, "D", Valori{QString("x")}, 0), stato::RecordNonValido);
    EXPECT_EQ(VmxPut(h, "D", Valori{QString("x"), QString(), 0.0, qint32(40000)}, 0), stato::RecordNonValido);
}

// A rewrite that keeps the keys and one that changes them: each record is found by its keys as they now stand.
TEST_F(Prova, RewritesKeepTheKeyIndexesTrue) {
    ASSERT_EQ(put("A", "aaaa", PutSoloInserimento, 1), 0);
    ASSERT_EQ(put("B", "bbbb", PutSoloInserimento, 2), 0);
    ASSERT_EQ(VmxPut(h, "A", rec("aaaa", "solo testo", 1), PutRiscrivi), 0);  // no key changes
    ASSERT_EQ(VmxPut(h, "B", rec("cccc", "B", 7), PutRiscrivi), 0);           // both keys change
    int s = 0;
    EXPECT_EQ(trova(1, "aaaa", s), "A");
    EXPECT_EQ(trova(1, "cccc", s), "B");
    trova(1, "bbbb", s);
    EXPECT_EQ(s, stato::NonTrovato);
    EXPECT_EQ(trova(3, "7", s), "B");
    trova(3, "2", s);
    EXPECT_EQ(s, stato::NonTrovato);
    QString v = "A", n;
    Valori r;
    ASSERT_EQ(VmxGet(h, 0, GetTrova, v, n, r), 0);
    EXPECT_EQ(std::get<QString>(r[1]), "solo testo");
}

// Outside a transaction every step is a search; inside one (write or read) the walk streams one statement
// and goes back to a search after a write. Either way a loop that rewrites or deletes records visits every
// record once.
TEST_F(Prova, AWalkSurvivesDeletesAndRewritesInAndOutOfTransactions) {
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        for (auto n : {"A", "B", "C", "D", "E"}) ASSERT_EQ(put(n, "k"), 0);
        for (auto n : {"F", "G", "H"}) ASSERT_EQ(put(n, "j"), 0);
        std::optional<Transazione> scrittura;
        std::optional<TransazioneLettura> lettura;
        if (modo == 1) scrittura.emplace();
        if (modo == 2) lettura.emplace();
        QString v, n;
        Valori r;
        // Key 0: deleting the current record, a later one, rewriting the current one.
        ASSERT_EQ(VmxBOF(h, 0), 0);
        QStringList visti;
        while (VmxGet(h, 0, GetSuccessivo, v, n, r) == 0) {
            visti << n;
            int s = 0;
            if (n == "B") s = VmxDelete(h, "B");
            if (n == "C") s = VmxDelete(h, "D");
            if (n == "A" || n == "E") s = put(n, "k", PutRiscrivi);
            ASSERT_EQ(s, 0) << n.toStdString();
        }
        EXPECT_EQ(visti, QStringList({"A", "B", "C", "E", "F", "G", "H"}));
        // Key 1 over equal keys: every record rewritten in place or deleted as it is met.
        ASSERT_EQ(VmxBOF(h, 1), 0);
        visti.clear();
        while (VmxGet(h, 1, GetSuccessivo, v, n, r) == 0) {
            visti << n;
            const int s = n == "G" ? VmxDelete(h, "G") : VmxPut(h, n, rec(std::get<QString>(r[0]), "riscritto"), PutRiscrivi);
            ASSERT_EQ(s, 0) << n.toStdString();
        }
        EXPECT_EQ(visti, QStringList({"F", "G", "H", "A", "C", "E"}));
        EXPECT_EQ(scrittura ? scrittura->commit() : lettura ? lettura->chiudi() : 0, 0);
        ASSERT_EQ(VmxBOF(h, 0), 0);
        EXPECT_EQ(cammina(0, GetSuccessivo), QStringList({"A", "C", "E", "F", "H"}));
        for (const auto& nome : {"A", "C", "E", "F", "H"}) ASSERT_EQ(VmxDelete(h, nome), 0);
    }
}

// A read transaction holds the files' read locks: another workstation commits once it ends, and a walk left
// streaming at its end is closed with it.
TEST_F(Prova, AnotherWorkstationCommitsOnceTheReadTransactionEnds) {
    for (auto n : {"A", "B", "C"}) ASSERT_EQ(put(n, "k"), 0);
    sqlite3* altra = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(nome.fileAmbito()).constData(), &altra), SQLITE_OK);
    auto scriveAltra = [&] { return sqlite3_exec(altra, "UPDATE zz SET testo = 'x'", nullptr, nullptr, nullptr); };
    {
        TransazioneLettura t;
        ASSERT_EQ(t.stato(), 0);
        QString v, n;
        Valori r;
        ASSERT_EQ(VmxBOF(h, 0), 0);
        ASSERT_EQ(VmxGet(h, 0, GetSuccessivo, v, n, r), 0);  // a walk left open
        EXPECT_EQ(scriveAltra(), SQLITE_BUSY);
        EXPECT_EQ(VmxGet(h, 0, GetSuccessivo, v, n, r), 0);
        EXPECT_EQ(n, "B");
    }
    EXPECT_FALSE(Transazione::inCorso());
    EXPECT_EQ(scriveAltra(), SQLITE_OK);
    sqlite3_close(altra);
}

// A save takes part only with the files it writes: while it writes the year file, the installation file is
// free for another workstation's save; a second file whose lock is refused gives up at once.
TEST_F(Prova, ASaveLocksOnlyTheFilesItWrites) {
    const auto installazione = NomeArchivio::installazione(cartella.percorso(), "yy");
    ASSERT_EQ(VmxCreate(installazione, 4, 0, "$"), 0);
    Handle h2 = 0;
    ASSERT_EQ(VmxOpen(installazione, h2), 0);
    ASSERT_EQ(VmxPut(h2, "iva", Valori{QString("22")}, 1), 0);
    sqlite3* altra = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(installazione.fileAmbito()).constData(), &altra), SQLITE_OK);
    {
        Transazione t;
        ASSERT_EQ(put("A", "k"), 0);  // the year file is written
        EXPECT_EQ(sqlite3_exec(altra, "INSERT INTO yy(_nome, _k0, c1) VALUES('x', 'X', '')", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Now the installation file is taken by the other workstation: a second file refused gives up at once.
        ASSERT_EQ(sqlite3_exec(altra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(VmxPut(h2, "B", Valori{QString("b")}, 1), stato::ArchivioOccupato);
        sqlite3_exec(altra, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(altra);
    int s = 0;
    trova(0, "A", s);
    EXPECT_EQ(s, stato::NonTrovato);
    VmxClose(h2);
}

TEST_F(Prova, OpenOfAMissingArchiveIs13AndKillRemovesIt) {
    Handle h2 = 0;
    EXPECT_EQ(VmxOpen(NomeArchivio::diAnno(cartella.percorso(), "2024", "AB", "nonce"), h2), stato::FileMancante);
    EXPECT_EQ(VmxOpen(NomeArchivio::diAnno(cartella.percorso(), "2023", "AB", "zz"), h2), stato::FileMancante);
    EXPECT_FALSE(QFile::exists(cartella.file("2023AB.db")));
    EXPECT_TRUE(ArchivioEsiste(nome));
    EXPECT_EQ(VmxKill(nome), stato::Bloccato);  // still open
    ASSERT_EQ(VmxClose(h), 0);
    EXPECT_EQ(VmxKill(nome), 0);
    EXPECT_FALSE(ArchivioEsiste(nome));
    EXPECT_EQ(VmxOpen(nome, h2), stato::FileMancante);
}

TEST_F(Prova, CopyReplacesTheTargetWithTheSourceRecords) {
    ASSERT_EQ(put("A", "one"), 0);
    const auto copia = NomeArchivio::diAzienda(cartella.percorso(), "AB", "copia");
    ASSERT_EQ(VmxCreate(copia, 2, 0, "$"), 0);
    ASSERT_EQ(ArchivioCopia(nome, copia), 0);
    Handle h2 = 0;
    ASSERT_EQ(VmxOpen(copia, h2), 0);
    QString v = "a", n;
    Valori r;
    EXPECT_EQ(VmxGet(h2, 0, GetTrova, v, n, r), 0);
    EXPECT_EQ(std::get<QString>(r[1]), "A");
    v = "one";
    EXPECT_EQ(VmxGet(h2, 1, GetTrova, v, n, r), 0);
    VmxClose(h2);
}

TEST_F(Prova, ARolledBackTransactionLeavesNothingInAnyScopeFile) {
    const auto altro = NomeArchivio::installazione(cartella.percorso(), "yy");
    ASSERT_EQ(VmxCreate(altro, 4, 0, "$"), 0);
    Handle h2 = 0;
    ASSERT_EQ(VmxOpen(altro, h2), 0);
    ASSERT_EQ(put("keep", "k"), 0);
    {
        Transazione t;
        ASSERT_EQ(t.stato(), 0);
        ASSERT_EQ(put("A", "k"), 0);
        ASSERT_EQ(VmxPut(h2, "B", Valori{QString("b")}, 1), 0);
        ASSERT_EQ(VmxDelete(h, "keep"), 0);
        {
            Transazione interna;
            ASSERT_EQ(put("C", "k"), 0);
            ASSERT_EQ(interna.commit(), 0);
        }
    }  // not committed
    EXPECT_FALSE(Transazione::inCorso());
    ASSERT_EQ(VmxBOF(h, 0), 0);
    EXPECT_EQ(cammina(0, GetSuccessivo), QStringList({"keep"}));
    QString v, n;
    Valori r;
    ASSERT_EQ(VmxBOF(h2, 0), 0);
    EXPECT_EQ(VmxGet(h2, 0, GetSuccessivo, v, n, r), stato::NonTrovato);
    {
        Transazione t;
        ASSERT_EQ(put("A", "k"), 0);
        ASSERT_EQ(VmxPut(h2, "B", Valori{QString("b")}, 1), 0);
        ASSERT_EQ(t.commit(), 0);
    }
    ASSERT_EQ(VmxBOF(h2, 0), 0);
    EXPECT_EQ(VmxGet(h2, 0, GetSuccessivo, v, n, r), 0);
    VmxClose(h2);
}

TEST_F(Prova, ALockRefusesOtherHandlesUntilReleased) {
    Handle h2 = 0;
    ASSERT_EQ(VmxOpen(nome, h2), 0);
    EXPECT_EQ(VmxLock(h, "mc"), 0);
    EXPECT_EQ(VmxLock(h, "MC "), 0);  // the same record, same handle
    EXPECT_EQ(VmxLock(h2, "mc"), stato::Bloccato);
    EXPECT_EQ(VmxLock(h2, "other"), 0);
    EXPECT_EQ(VmxUnlock(h, "mc"), 0);
    EXPECT_EQ(VmxLock(h2, "mc"), 0);
    ASSERT_EQ(VmxClose(h2), 0);  // closing releases its locks
    EXPECT_EQ(VmxLock(h, "mc"), 0);
}

// Under a table lock the records are locked in this process only: another handle still finds them locked.
TEST_F(Prova, UnderATableLockAnotherHandleStillFindsTheRecordsOfThisOneLocked) {
    Handle h2 = 0;
    ASSERT_EQ(VmxOpen(nome, h2), 0);
    ASSERT_EQ(BloccaTabella(h), 0);
    EXPECT_EQ(BloccaTabella(h), 0);
    EXPECT_EQ(BloccaTabella(h2), stato::Bloccato);
    EXPECT_EQ(VmxLock(h, "a"), 0);
    EXPECT_EQ(VmxLock(h2, "a"), stato::Bloccato);
    EXPECT_EQ(VmxLock(h2, "b"), 0);
    SbloccaTabella(h);
    EXPECT_EQ(VmxLock(h2, "a"), stato::Bloccato);
    EXPECT_EQ(VmxUnlock(h, "a"), 0);
    EXPECT_EQ(VmxLock(h2, "a"), 0);
    ASSERT_EQ(VmxClose(h2), 0);
    EXPECT_EQ(VmxLock(h, "b"), 0);
}

TEST_F(Prova, ALockFileThatCannotBeOpenedIsAFailureNotAHeldLock) {
    ASSERT_TRUE(QDir().mkpath(cartella.file("2024AB.lck")));  // the lock path is a folder
    EXPECT_EQ(VmxLock(h, "mc"), stato::ErroreDisco);
    EXPECT_EQ(QFileInfo(PrendiFileUltimoErrore()).absoluteFilePath(), QFileInfo(cartella.file("2024AB.lck")).absoluteFilePath());
    EXPECT_EQ(PrendiFileUltimoErrore(), QString());  // taken: a later failure never names it again
}

TEST_F(Prova, ABoxThatOnlyInformsWaitsForTheEndOfTheTransactionAQuestionIsRefused) {
    prova::ServiziProva servizi;
    for (const bool conferma : {true, false}) {
        servizi.messaggi.clear();
        {
            Transazione t;
            ASSERT_EQ(put(conferma ? "a" : "b", "c"), 0);
            EXPECT_EQ(Messaggio(QStringLiteral("primo"), tipo_messaggio::Errore, {}), risposta::Ok);
            EXPECT_EQ(Messaggio(QStringLiteral("secondo"), tipo_messaggio::Avviso, {}), risposta::Ok);
            servizi.risposte = {risposta::Si};
            // Not shown, answered as closed, and the test fails.
            EXPECT_NONFATAL_FAILURE(
                EXPECT_EQ(Messaggio(QStringLiteral("domanda"), tipo_messaggio::DomandaSiNo, {}), risposta::Chiusa),
                "domanda");
            EXPECT_TRUE(servizi.messaggi.empty());
            if (conferma) {
                EXPECT_EQ(t.commit(), 0);
            }
        }
        ASSERT_EQ(servizi.messaggi.size(), 2u) << conferma;
        EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("primo"));
        EXPECT_EQ(servizi.messaggi[1].testo, QStringLiteral("secondo"));
        EXPECT_EQ(Messaggio(QStringLiteral("dopo"), tipo_messaggio::Informazione, {}), risposta::Ok);
        EXPECT_EQ(servizi.messaggi.size(), 3u);  // outside a transaction a box shows at once
    }
}

TEST(Chiavi, ACutNeverSplitsACharacter) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    EXPECT_EQ(TagliaACaratteri(QStringLiteral("abc") + emoji + QStringLiteral("d"), 4), QStringLiteral("abc") + emoji);
    EXPECT_EQ(TagliaACaratteri(QStringLiteral("abc") + emoji, 3), QStringLiteral("abc"));
    EXPECT_EQ(NormalizzaChiave(QStringLiteral("ab") + emoji + emoji, 3), QStringLiteral("AB") + emoji);
    EXPECT_EQ(TagliaACaratteri(emoji, 0), emoji);
}

// A damaged file is never "no records": every call that meets the damage gives 22 and names the file.
TEST(ArchivioDanneggiato, DamagedPagesAndForeignBytesGive22NeverNotFound) {
    for (bool tuttoCasuale : {false, true}) {
        SCOPED_TRACE(tuttoCasuale);
        prova::CartellaProva cartella;
        const auto nome = NomeArchivio::diAnno(cartella.percorso(), "2024", "AB", "mc");
        ASSERT_EQ(VmxCreate(nome, 8, 0, "x8$,$"), 0);
        Handle h = 0;
        ASSERT_EQ(VmxOpen(nome, h), 0);
        {
            Transazione t;
            for (int i = 0; i < 400; ++i)
                ASSERT_EQ(VmxPut(h, QString::number(i), Valori{QString::number(i % 7), QString(300, u'x')}, 1), 0);
            ASSERT_EQ(t.commit(), 0);
        }
        EXPECT_EQ(ControllaIntegrita(nome.fileAmbito()), 0);
        ChiudiGestoreArchivi();

        const QString file = nome.fileAmbito();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // The root pages of the archive's table and of its indexes, or the whole file.
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE tbl_name = 'mc'", -1, &st, nullptr);
        std::vector<std::pair<qint64, qint64>> tratti;
        while (sqlite3_step(st) == SQLITE_ROW) tratti.emplace_back((sqlite3_column_int(st, 0) - 1) * 4096, 4096);
        sqlite3_finalize(st);
        sqlite3_close(db);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (tuttoCasuale) tratti = {{0, f.size()}};
        ASSERT_EQ(tratti.size(), tuttoCasuale ? 1u : 3u);
        for (const auto& [inizio, quanti] : tratti) {
            QByteArray rumore(quanti, '\0');
            for (qint64 i = 0; i < quanti; ++i) rumore[i] = static_cast<char>((i * 7919 + 13) % 251);
            ASSERT_TRUE(f.seek(inizio));
            ASSERT_EQ(f.write(rumore), quanti);
        }
        f.close();

        EXPECT_EQ(ControllaIntegrita(file), stato::ArchivioDanneggiato);
        int s = VmxOpen(nome, h);
        if (tuttoCasuale) {
            EXPECT_EQ(s, stato::ArchivioDanneggiato);
        } else {
            ASSERT_EQ(s, 0);
            QString v = "5", n;
            Valori r;
            EXPECT_EQ(VmxGet(h, 0, GetTrova, v, n, r), stato::ArchivioDanneggiato);
            v = "nessuno";
            EXPECT_EQ(VmxGet(h, 0, GetTrova, v, n, r), stato::ArchivioDanneggiato);
            for (int k : {0, 1}) {
                ASSERT_EQ(VmxBOF(h, k), 0);
                while ((s = VmxGet(h, k, GetSuccessivo, v, n, r)) == 0) {
                }
                EXPECT_EQ(s, stato::ArchivioDanneggiato) << k;
            }
            EXPECT_EQ(VmxPut(h, "nuovo", Valori{QString("1"), QString("x")}, 1), stato::ArchivioDanneggiato);
        }
        EXPECT_EQ(QFileInfo(PrendiFileUltimoErrore()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
        ChiudiGestoreArchivi();
    }
}
