// The page measures, the paper sizes and the files of PlimoWrite.
#include "office/file_documento.h"
#include "office/misure_pagina.h"
#include "office/pagine_stampa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace plimo {
namespace {

// A centimetre counts 567 twips, rounded to the nearest: 14,8 gives 8391.6, so 8392, while the
// exact half of 1,5 (850.5) gives 850. Comma and dot both mark the decimals. In "1.234,5" the
// number ends where the comma stood, so 1.234 gives 700. Empty text and letters count as 0.
TEST(MisurePagina, CentimetriInTwip) {
    const struct {
        const char* testo;
        qint32 twip;
    } casi[] = {
        {"2,54", 1440}, {"21,00", 11907}, {"1,5", 850}, {"", 0},      {"29,69", 16834}, {"29.69", 16834},
        {"1.234,5", 700}, {"  3", 1701},  {"abc", 0},   {"14,8", 8392}, {"30", 17010},
    };
    for (const auto& c : casi) EXPECT_EQ(CmInTwip(QString::fromUtf8(c.testo)), c.twip) << c.testo;
}

// The argument is taken by reference and rewritten: only the first comma becomes a dot, and the
// number is read up to the second one. A caller that still needs the text as typed must pass a
// copy.
TEST(MisurePagina, ValoreDecimaleCambiaLaVirgolaDelChiamante) {
    QString t = QStringLiteral("1,5,7");
    EXPECT_DOUBLE_EQ(ValoreDecimale(t), 1.5);
    EXPECT_EQ(t, QStringLiteral("1.5,7"));
}

// The way back divides by the same 567 and keeps two decimals, so a measure shown and read again
// may move: 16837 shows as 29,69, which reads as 16834.
TEST(MisurePagina, TwipInCentimetri) {
    const struct {
        float twip;
        const char* cm;
    } casi[] = {{11906, "21,00"}, {16837, "29,69"}, {8418, "14,85"}, {20160, "35,56"}, {1440, "2,54"}, {0, "0,00"}};
    for (const auto& c : casi) EXPECT_EQ(TwipInCm(c.twip), QString::fromUtf8(c.cm)) << c.twip;
}

TEST(MisurePagina, FormatiRiconosciutiEControlli) {
    EXPECT_EQ(RiconosciFormato(CmInTwip("21"), CmInTwip("29,7")), 0);  // A4
    EXPECT_EQ(RiconosciFormato(CmInTwip("14,8"), CmInTwip("21")), FormatoPersonalizzato);
    // These are the twips that 21,00 and 29,69 give, 1 and 3 away from the page's own 11906 and
    // 16837; the match needs this tolerance, or confirming the page would turn it into a custom
    // size.
    EXPECT_EQ(RiconosciFormato(11907, 16834), 0);  // an A4 confirmed unchanged
    EXPECT_EQ(RiconosciFormato(12240, 20160), 4);
    EXPECT_EQ(IndiceFormatoCarta("A5"), 1);
    EXPECT_EQ(FormatoCartaDi(2).lunghezza, 14174);

    RecPagina a4 = PaginaA4();
    EXPECT_TRUE(ControllaValori(a4));
    RecPagina larga = a4;
    larga.larghezza = CmInTwip("30");
    EXPECT_FALSE(ControllaValori(larga));
    RecPagina margini = a4;
    // Each margin fits alone, but 6000 + 6000 = 12000 exceeds the width of 11906.
    margini.sinistro = margini.destro = 6000;  // together wider than the page
    EXPECT_FALSE(ControllaValori(margini));
    RecPagina zero = a4;
    zero.inferiore = 0;
    EXPECT_FALSE(ControllaValori(zero));
}

// The extension decides, whatever its case. An unknown one is read as plain text but saved in the
// program's own format, with .zqw added to the whole name, so nota.doc itself is not written over.
TEST(FileDocumento, FormatoDalNome) {
    EXPECT_EQ(FormatoPerCaricare("C:/x/LETTERA.Rtf"), FormatoDocumento::Rtf);
    EXPECT_EQ(FormatoPerSalvare("C:/x/LETTERA.Rtf"), FormatoDocumento::Rtf);
    EXPECT_EQ(FormatoPerCaricare("pagina.HTML"), FormatoDocumento::Html);
    EXPECT_EQ(FormatoPerSalvare("pagina.html"), FormatoDocumento::Html);
    EXPECT_EQ(FormatoPerCaricare("pagina.htm"), FormatoDocumento::Html);
    EXPECT_EQ(FormatoPerCaricare("nota.doc"), FormatoDocumento::Testo);
    EXPECT_EQ(FormatoPerSalvare("nota.doc"), FormatoDocumento::Proprio);
    EXPECT_EQ(NomePerSalvare("nota.doc"), QStringLiteral("nota.doc.zqw"));
    EXPECT_EQ(NomePerSalvare("nota.ZQW"), QStringLiteral("nota.ZQW"));
    EXPECT_EQ(NomePerSalvare("a.txt"), QStringLiteral("a.txt"));
    EXPECT_EQ(FormatoPerCaricare("a.zqw"), FormatoDocumento::Proprio);
    EXPECT_EQ(TogliVirgolette("\"C:/a b/x.zqw\""), QStringLiteral("C:/a b/x.zqw"));
}

TEST(FileDocumento, IntestazioneDelDocumentoProprio) {
    RecPagina p = PaginaA4();
    p.sinistro = 1000;
    p.destro = 1100;
    const QByteArray testa = ScriviIntestazione(p);
    ASSERT_EQ(testa.size(), 28);
    // Seven little-endian 32-bit numbers: the version, the margins, then the length before the
    // width. Files already saved depend on this order.
    const qint32 attesi[7] = {23, 1000, 1440, 1100, 1440, 16837, 11906};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(qFromLittleEndian<qint32>(testa.constData() + 4 * i), attesi[i]) << i;

    RecPagina letta;
    int inizio = 0;
    ASSERT_EQ(LeggiIntestazione(testa + "{\\rtf1 x}", letta, inizio), EsitoIntestazione::Letta);
    EXPECT_EQ(letta, p);
    // The offset returned is where the body begins, just past the header.
    EXPECT_EQ(inizio, 28);

    // Version 20 has no measures after its number: the body starts at byte 4 and the page is reset
    // to A4, replacing the margins left in letta by the read above.
    QByteArray vecchia(4, '\0');
    qToLittleEndian<qint32>(20, vecchia.data());
    ASSERT_EQ(LeggiIntestazione(vecchia, letta, inizio), EsitoIntestazione::Letta);
    EXPECT_EQ(letta, PaginaA4());
    EXPECT_EQ(inizio, 4);

    // A full header does not help an unaccepted version number, and data too short to hold the
    // number gets the same result.
    QByteArray ventuno = testa;
    qToLittleEndian<qint32>(21, ventuno.data());
    EXPECT_EQ(LeggiIntestazione(ventuno, letta, inizio), EsitoIntestazione::VersioneErrata);
    EXPECT_EQ(LeggiIntestazione("ab", letta, inizio), EsitoIntestazione::VersioneErrata);

    // Writing does not check the measures; reading does, and reports a bad page apart from a bad
    // version.
    RecPagina enorme = p;
    enorme.larghezza = 40000;
    QByteArray fuori = ScriviIntestazione(enorme);
    EXPECT_EQ(LeggiIntestazione(fuori, letta, inizio), EsitoIntestazione::PaginaErrata);
}

TEST(FileDocumento, TestoUtf8OppureWindows1252) {
    EXPECT_EQ(DecodificaTesto(QByteArray("Citt\xc3\xa0 \xe2\x82\xac")), QString::fromUtf8("Città €"));
    // The byte e0 followed by a blank is not valid UTF-8, so the whole text is read as
    // Windows-1252, where 80 is the euro sign.
    EXPECT_EQ(DecodificaTesto(QByteArray("Citt\xe0 \x80")), QString::fromUtf8("Città €"));
    EXPECT_EQ(Cp1252Di(QChar(0x20AC)), '\x80');
    // Zero means the character has no place in Windows-1252.
    EXPECT_EQ(Cp1252Di(QChar(0x4E00)), 0);
}

TEST(FileDocumento, PaginaNellHtml) {
    RecPagina p = PaginaA4();
    // Measures other than A4's, so a default page could not pass for the one read back.
    p.lunghezza = 20160;
    p.larghezza = 12240;
    const QString html = HtmlConPagina("<html><head><title>x</title></head><body>a</body></html>", p);
    RecPagina letta;
    ASSERT_TRUE(PaginaDaHtml(html, letta));
    EXPECT_EQ(letta, p);
    EXPECT_FALSE(PaginaDaHtml("<html><body>a</body></html>", letta));
}

TEST(FileDocumento, ScritturaInteraLasciaIlVecchioFileSeFallisce) {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("a.zqw");
    ASSERT_TRUE(ScriviDocumento(percorso, "primo"));
    QByteArray letti;
    ASSERT_TRUE(LeggiFile(percorso, letti));
    EXPECT_EQ(letti, "primo");
    EXPECT_FALSE(ScriviDocumento(dir.filePath("manca/a.zqw"), "x"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.zqw"});  // no temporary left behind
}

TEST(PagineStampa, CopieEAnteprima) {
    // Arguments are the pages there are, the first, the last and the copies. Copies come out as
    // whole sets, 2 3 2 3, and a last page past the end stops at the end: 9 of 2 gives 2.
    EXPECT_EQ(SequenzaPagine(5, 2, 3, 2), (QList<int>{2, 3, 2, 3}));
    EXPECT_EQ(SequenzaPagine(2, 1, 9, 1), (QList<int>{1, 2}));
    const struct {
        // The preview shows two pages at a time, with positions counted from 0: five pages fill
        // positions 0 to 2, the last one half empty.
        int pagine, ultima;
    } casi[] = {{1, 0}, {2, 0}, {3, 1}, {5, 2}, {6, 2}};
    for (const auto& c : casi) EXPECT_EQ(UltimaPosizioneAnteprima(c.pagine), c.ultima) << c.pagine;
    EXPECT_EQ(TestoAnteprima(0), QStringLiteral("Pagina  1 - 2"));
    EXPECT_EQ(TestoAnteprima(1), QStringLiteral("Pagina  3 - 4"));
}

}  // namespace
}  // namespace plimo
