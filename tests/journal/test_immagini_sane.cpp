// A page acquired from SANE's "test" device, turned into a picture and written in every image format, then read
// back from its page files; and the samples of the other kinds of device turned into the same pictures.
#include "immagini_prova.h"

#include "images/immagini_scanner.h"
#include "images/ui/immagini_campi.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// The acquisition runs in a child process of this test program, watched with a deadline: SANE's test backend ends
// its reader thread by an asynchronous cancellation, which may leave the dynamic loader's lock taken, and then any
// later loading or unloading of a library in that process waits for ever. The child writes the page to a file and
// ends without unloading anything; the pictures are made here.
constexpr char VariabileFiglio[] = "PLIMO_PAGINA_SANE";

void ScriviPaginaAcquisita(const PaginaScansionata& p, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    QDataStream out(&f);
    out << qint32(p.larghezza) << qint32(p.righe) << qint32(p.bytePerRiga) << qint32(p.canali) << qint32(p.profondita)
        << p.dati;
}

PaginaScansionata LeggiPaginaAcquisita(const QString& file) {
    PaginaScansionata p;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return p;
    QDataStream in(&f);
    qint32 larghezza = 0, righe = 0, bytePerRiga = 0, canali = 0, profondita = 0;
    in >> larghezza >> righe >> bytePerRiga >> canali >> profondita >> p.dati;
    p = PaginaScansionata{larghezza, righe, bytePerRiga, canali, profondita, p.dati};
    return p;
}

TEST(ImmaginiSane, PageFromTheTestDeviceSavedUnderItsNameAndReadBack) {
    if (const QString file = qEnvironmentVariable(VariabileFiglio); !file.isEmpty()) {
        // The child: list, acquire, and a device that is not there.
        UsaSaneDiProva();
        const QList<DispositivoScanner> dispositivi = scanner().dispositivi();
        EXPECT_EQ(dispositivi.size(), 1);
        PaginaScansionata pagina;
        QString errore;
        if (!dispositivi.isEmpty()) {
            EXPECT_EQ(dispositivi[0].nome, "test:0");
            EXPECT_TRUE(scanner().acquisisci(dispositivi[0].nome, pagina, errore)) << errore.toStdString();
            ScriviPaginaAcquisita(pagina, file);
        }
        PaginaScansionata nessuna;
        EXPECT_FALSE(scanner().acquisisci(QStringLiteral("test:7"), nessuna, errore));
        std::fflush(stdout);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }

    QTemporaryDir cartella;
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("pagina"));
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(VariabileFiglio), file);
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::MergedChannels);
    figlio.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ImmaginiSane.PageFromTheTestDeviceSavedUnderItsNameAndReadBack")});
    ASSERT_TRUE(figlio.waitForStarted());
    if (!figlio.waitForFinished(120000)) {
        figlio.kill();
        figlio.waitForFinished();
        FAIL() << "the acquisition did not end:\n" << figlio.readAll().toStdString();
    }
    ASSERT_EQ(figlio.exitStatus(), QProcess::NormalExit) << figlio.readAll().toStdString();
    ASSERT_EQ(figlio.exitCode(), 0) << figlio.readAll().toStdString();

    const PaginaScansionata pagina = LeggiPaginaAcquisita(file);
    EXPECT_EQ(pagina.canali, 3);
    const QImage immagine = ImmagineDaPagina(pagina);
    ASSERT_FALSE(immagine.isNull());
    EXPECT_EQ(immagine.size(), QSize(pagina.larghezza, pagina.righe));
    EXPECT_NEAR(immagine.width(), 80 / 25.4 * 25, 2);  // 80 mm at 25 dots per inch

    SessioneImmagini s;
    const DocumentoImmagine d{s.cartella(), QStringLiteral("2012"), QStringLiteral("AB"), lato_documento::Acquisto, 1, 27};
    for (int formato : {1, 2, 3}) {
        SCOPED_TRACE(formato);
        const QString nome = NomeFileImmagine(d, QStringLiteral("0"), formato);
        ASSERT_EQ(ScriviPagina(nome, CodificaImmagine(immagine, formato), false), EsitoScritturaPagina::Scritta);
        QImageReader lettore(nome);
        EXPECT_EQ(lettore.format(), QByteArray(formato == 1 ? "jpeg" : formato == 2 ? "bmp" : "tiff"));
        const QImage letta = lettore.read();
        ASSERT_FALSE(letta.isNull()) << lettore.errorString().toStdString();
        EXPECT_EQ(letta.size(), immagine.size());
        if (formato != 1) {
            EXPECT_EQ(letta.convertToFormat(QImage::Format_RGB888), immagine);  // lossless formats
        }
    }
}

TEST(ImmaginiSane, SamplesOfEveryKindMakeTheSamePicture) {
    auto pagina = [](int larghezza, int righe, int canali, int profondita, int bytePerRiga, QByteArray dati) {
        PaginaScansionata p;
        p.larghezza = larghezza;
        p.righe = righe;
        p.canali = canali;
        p.profondita = profondita;
        p.bytePerRiga = bytePerRiga;
        p.dati = std::move(dati);
        return p;
    };
    const quint16 grigio16[] = {0xFFFF, 0x0000, 0x8000, 0x8000};
    const quint16 rgb16[] = {0xFF00, 0x0000, 0x0000, 0x0000, 0xFF00, 0x0000};
    struct Caso {
        const char* nome;
        PaginaScansionata pagina;
        QList<QRgb> attesi;  // pixels row by row
    };
    const Caso casi[] = {
        {"grey 8", pagina(2, 2, 1, 8, 3, QByteArray("\xFF\x00\x00\x80\x10\x00", 6)),
         {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(16, 16, 16)}},
        {"lineart", pagina(3, 1, 1, 1, 1, QByteArray("\xA0", 1)), {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)}},
        {"grey 16", pagina(2, 2, 1, 16, 4, QByteArray(reinterpret_cast<const char*>(grigio16), 8)),
         {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(128, 128, 128)}},
        {"colour 8", pagina(2, 1, 3, 8, 6, QByteArray("\xFF\x00\x00\x00\x00\xFF", 6)), {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
        {"colour 16", pagina(2, 1, 3, 16, 12, QByteArray(reinterpret_cast<const char*>(rgb16), 12)),
         {qRgb(255, 0, 0), qRgb(0, 255, 0)}},
        {"too few bytes", pagina(2, 2, 1, 8, 2, QByteArray(3, '\0')), {}},
        {"unknown depth", pagina(1, 1, 1, 4, 1, QByteArray(1, '\0')), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QImage immagine = ImmagineDaPagina(c.pagina);
        if (c.attesi.isEmpty()) {
            EXPECT_TRUE(immagine.isNull());
            continue;
        }
        ASSERT_EQ(immagine.width() * immagine.height(), c.attesi.size());
        for (int i = 0; i < c.attesi.size(); ++i)
            EXPECT_EQ(immagine.pixel(i % immagine.width(), i / immagine.width()), c.attesi[i]) << i;
    }
}

}  // namespace
