// Several processes on one data folder: counters taken at once, a process killed inside a transaction, a
// reader that meets a commit, and a table lock against other workstations' record locks.
#include "altra_postazione.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "programmi_prova.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <utility>

using namespace plimo;

namespace {

QString programmaDiProva(const char* nome) { return prova::ProgrammaDiProva(QLatin1String(nome)); }

}  // namespace

TEST(Processi, TwoProcessesTakingTheSameCounterGetDistinctValues) {
    prova::CartellaProva cartella;
    const auto pr = NomeArchivio::diAnno(cartella.percorso(), "2024", "AB", "pr");
    ASSERT_EQ(Archivio<RecPR>::crea(pr), 0);
    ChiudiGestoreArchivi();

    constexpr int Volte = 1000;
    QProcess a, b;
    for (QProcess* p : {&a, &b}) p->start(programmaDiProva("prova_contatore"), {cartella.percorso(), QString::number(Volte)});
    QSet<int> valori;
    int righe = 0;
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        for (const QByteArray& riga : p->readAllStandardOutput().split('\n')) {
            if (riga.isEmpty()) continue;
            valori.insert(riga.toInt());
            ++righe;
        }
    }
    EXPECT_EQ(righe, 2 * Volte);
    EXPECT_EQ(valori.size(), 2 * Volte);
    auto& archivio = sessione().pr;
    ASSERT_EQ(archivio.apri(pr), 0);
    ASSERT_EQ(archivio.trova(0, "mc"), 0);
    EXPECT_EQ(archivio.r.valore, 2 * Volte);
}

TEST(Processi, AProcessKilledInsideATransactionLeavesEveryArchiveWhole) {
    prova::CartellaProva cartella;
    const auto mc = NomeArchivio::diAnno(cartella.percorso(), "2024", "AB", "mc");
    const auto is = NomeArchivio::diAzienda(cartella.percorso(), "AB", "is");
    for (const auto& n : {mc, is}) ASSERT_EQ(VmxCreate(n, 8, 0, "x8$,$,#"), 0);
    ChiudiGestoreArchivi();

    QProcess p;
    p.start(programmaDiProva("prova_interrotta"), {cartella.percorso()});
    ASSERT_TRUE(p.waitForReadyRead(120000)) << p.readAllStandardError().constData();
    ASSERT_EQ(p.readAllStandardOutput().trimmed(), "pronto");
    p.kill();  // SIGKILL
    ASSERT_TRUE(p.waitForFinished(10000));

    for (const auto& n : {mc, is}) {
        Handle h = 0;
        ASSERT_EQ(VmxOpen(n, h), 0);
        ASSERT_EQ(VmxBOF(h, 1), 0);
        int contati = 0;
        QString v, nome;
        Valori r;
        int s = 0;
        while ((s = VmxGet(h, 1, GetSuccessivo, v, nome, r)) == 0) {
            EXPECT_EQ(v, nome);
            ++contati;
        }
        EXPECT_EQ(s, 1);
        EXPECT_EQ(contati, 100) << n.tag.toStdString();
        // The archive takes writes again.
        EXPECT_EQ(VmxPut(h, "99999999", Valori{QString("99999999"), QString(), 0.0}, 1), 0);
        VmxClose(h);
    }
}

// A commit takes the exclusive locks of its files installation file first. A read transaction that waits for the
// installation file must hold no other file meanwhile: a commit holding the installation file and waiting for
// the year file would otherwise wait for the reader while the reader waits for it, both until the busy timeout.
TEST(Processi, AReadTransactionWaitingForTheInstallationFileHoldsNoOtherFile) {
    prova::CartellaProva cartella;
    const auto mc = NomeArchivio::diAnno(cartella.percorso(), "2024", "AB", "mc");
    ASSERT_EQ(VmxCreate(mc, 8, 0, "x8$,$,#"), 0);
    Handle h = 0;
    ASSERT_EQ(VmxOpen(mc, h), 0);

    // Another connection, as another workstation's: takes `file` exclusively (0: taken, or SQLite's refusal),
    // keeps it for `ms`, and lets it go.
    std::atomic<bool> tenuta{false};
    auto esclusivo = [&](const QString& file, int ms) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open(QFile::encodeName(file).constData(), &db);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && ms > 0) {
            tenuta = true;
            QThread::msleep(ms);
        }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    };
    std::atomic<int> installazione{-1}, anno{-1};
    std::thread committente([&] { installazione = esclusivo(cartella.file("plimo.db"), 1000); });
    while (!tenuta && installazione == -1) QThread::msleep(5);
    std::thread lettore([&] {
        QThread::msleep(300);  // while the read transaction waits for the installation file
        anno = esclusivo(cartella.file("2024AB.db"), 0);
    });
    {
        TransazioneLettura lettura;
        EXPECT_EQ(lettura.stato(), 0);
    }
    committente.join();
    lettore.join();
    EXPECT_EQ(installazione, SQLITE_OK);
    EXPECT_EQ(anno, SQLITE_OK);
    VmxClose(h);
}

// A table lock keeps every other workstation out of the table's records and only those; a record another
// workstation holds keeps the table lock out.
TEST(Processi, ATableLockAndOtherWorkstationsRecordLocksKeepEachOtherOut) {
    prova::CartellaProva cartella;
    const QString dati = cartella.percorso();
    Handle zz = 0, yy = 0;  // two tables of one scope file: one lock file
    for (auto [tag, h] : {std::pair{"zz", &zz}, std::pair{"yy", &yy}}) {
        const auto nome = NomeArchivio::diAnno(dati, "2024", "AB", QLatin1String(tag));
        ASSERT_EQ(VmxCreate(nome, 8, 0, "x8$,$,#"), 0);
        ASSERT_EQ(VmxOpen(nome, *h), 0);
    }
    {
        prova::AltraPostazione altra(dati, "2024", "zz", 0, "r1");
        ASSERT_EQ(altra.stato(), 0);
        EXPECT_EQ(BloccaTabella(zz), stato::Bloccato);
        EXPECT_EQ(BloccaTabella(yy), 0);
        SbloccaTabella(yy);
    }
    {
        Transazione t;
        ASSERT_EQ(t.stato(), 0);
        ASSERT_EQ(VmxLock(zz, "r0"), 0);  // before the table lock: a byte of its own
        ASSERT_EQ(BloccaTabella(zz), 0);
        ASSERT_EQ(VmxLock(zz, "r1"), 0);  // under it: in this process only
        EXPECT_EQ(prova::AltraPostazione(dati, "2024", "zz", 50, "r2").stato(), stato::Bloccato);
        EXPECT_EQ(prova::AltraPostazione(dati, "2024", "yy", 0, "r2").stato(), 0);
        prova::AltraPostazione inAttesa(dati, "2024", "zz", 60000, "r2");
        QThread::msleep(300);
        SbloccaTabella(zz);  // inside the transaction: held to its end
        EXPECT_EQ(prova::AltraPostazione(dati, "2024", "zz", 0, "r3").stato(), stato::Bloccato);
        ASSERT_EQ(t.commit(), 0);
        EXPECT_EQ(inAttesa.stato(), 0);
    }
    // The records still held keep their locks, each on its own byte now, and the table shared.
    EXPECT_EQ(prova::AltraPostazione(dati, "2024", "zz", 0, "r1").stato(), stato::Bloccato);
    EXPECT_EQ(prova::AltraPostazione(dati, "2024", "zz", 0).stato(), stato::Bloccato);
    EXPECT_EQ(prova::AltraPostazione(dati, "2024", "zz", 0, "r3").stato(), 0);
    EXPECT_EQ(VmxUnlock(zz, "r0"), 0);
    EXPECT_EQ(VmxUnlock(zz, "r1"), 0);
    EXPECT_EQ(prova::AltraPostazione(dati, "2024", "zz", 0).stato(), 0);
    VmxClose(zz);
    VmxClose(yy);
}
