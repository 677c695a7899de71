// Pages acquired from SANE's "test" device, turned into pictures and written in every image format, then read
// back from their page files; and the samples of the other kinds of device turned into the same pictures.
#include "immagini_prova.h"

#include "images/immagini_scanner.h"
#include "images/ui/immagini_campi.h"

#include <QImageReader>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

TEST(ImmaginiSane, PageFromTheTestDeviceSavedUnderItsNameAndReadBack) {
    UsaSaneDiProva();
    const QList<DispositivoScanner> dispositivi = scanner().dispositivi();
    ASSERT_EQ(dispositivi.size(), 1);
    EXPECT_EQ(dispositivi[0].nome, "test:0");

    PaginaScansionata pagina;
    QString errore;
    ASSERT_TRUE(scanner().acquisisci(dispositivi[0].nome, pagina, errore)) << errore.toStdString();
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

    EXPECT_FALSE(scanner().acquisisci(QStringLiteral("test:7"), pagina, errore));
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
