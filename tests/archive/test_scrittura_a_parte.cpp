// A put made apart (PutAParte), as a page of the office tools is written on a thread of its own: a process killed
// in the middle of such a write, while its journal is on disk (the moment the file itself is being written),
// leaves the record as it was before or after the write, whole.
#include "archive/record_manager.h"
#include "cartella_prova.h"
#include "programmi_prova.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace plimo;

TEST(ScritturaAParte, UnProcessoUccisoMentreScriveLasciaIlRecordIntero) {
    prova::CartellaProva cartella;
    const auto yy = NomeArchivio::installazione(cartella.percorso(), QStringLiteral("yy"));
    ASSERT_EQ(VmxCreate(yy, 8, 0, QStringLiteral("$")), 0);
    ChiudiGestoreArchivi();
    constexpr int Megabyte = 4;
    const QString giornale = cartella.file(QStringLiteral("plimo.db-journal"));
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        QProcess p;
        p.start(prova::ProgrammaDiProva(QStringLiteral("prova_scrittura_a_parte")),
                {cartella.percorso(), QString::number(Megabyte)});
        ASSERT_TRUE(p.waitForReadyRead(120000)) << p.readAllStandardError().constData();
        ASSERT_EQ(p.readAllStandardOutput().trimmed(), "pronto");
        QElapsedTimer attesa;
        attesa.start();
        while (!QFile::exists(giornale) && attesa.elapsed() < 20000) QThread::usleep(200);
        QThread::usleep(2000 * volta);
        p.kill();  // SIGKILL
        ASSERT_TRUE(p.waitForFinished(10000));

        Handle h = 0;
        ASSERT_EQ(VmxOpen(yy, h), 0);
        QString chiave = QStringLiteral("pagina"), nome;
        Valori r;
        ASSERT_EQ(VmxGet(h, 0, GetTrova, chiave, nome, r), 0);
        const QString testo = std::get<QString>(r.at(0));
        ASSERT_EQ(testo.size(), qsizetype(Megabyte) * 1024 * 1024);
        EXPECT_EQ(testo.count(testo.front()), testo.size());
        VmxClose(h);
        ChiudiGestoreArchivi();
    }
}
