// A picture's bytes as hex text: every form a file may give them in is read to the same bytes, the file's
// measure counts that text as it always has, and the writer lays the hex out in lines of 64 bytes.
#include "office/rtf.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

// The bytes of the first picture of `rtf`, empty when it holds none or was refused.
QByteArray PrimaImmagine(const QByteArray& rtf) {
    DocumentoTesto d;
    if (!LeggiRtf(rtf, d)) return {};
    for (const Blocco& b : d.blocchi)
        for (const Pezzo& z : b.paragrafo.pezzi)
            if (z.tipo == Pezzo::Tipo::Immagine) return z.immagine;
    return {};
}

TEST(RtfImmaginiEsadecimali, FormeDelTesto) {
    const struct {
        const char* nome;
        QByteArray rtf;
        QByteArray byte;  // as hex
    } casi[] = {
        {"plain", "{\\rtf1 {\\pict\\pngblip 0102ff}}", "0102ff"},
        {"odd count: the last digit dropped", "{\\rtf1 {\\pict\\pngblip 0102f}}", "0102"},
        {"mixed case", "{\\rtf1 {\\pict\\pngblip aBcDEf}}", "abcdef"},
        {"line ends between and inside bytes", "{\\rtf1 {\\pict\\pngblip\r\n01\n0\r\n2\r03}}", "010203"},
        {"blanks and tabs inside bytes", "{\\rtf1 {\\pict\\pngblip 0 1\t02  0 3 }}", "010203"},
        {"other letters passed over", "{\\rtf1 {\\pict\\pngblip 0g1zz02xy}}", "0102"},
        {"a byte across a word", "{\\rtf1 {\\pict\\pngblip 0\\picscalex100 1 02}}", "0102"},
        {"a byte across a group", "{\\rtf1 {\\pict\\pngblip 0{1}02}}", "0102"},
        {"an escaped digit", "{\\rtf1 {\\pict\\pngblip 0\\'31\\'4102}}", "01a0"},
        {"escaped digits first", "{\\rtf1 {\\pict\\pngblip\\'30\\'31 02}}", "0102"},
        {"binary inside the hex", "{\\rtf1 {\\pict\\pngblip 01\\bin2 xy02}}", "01787902"},
        {"a byte split before binary", "{\\rtf1 {\\pict\\pngblip 0\\bin1 z1}}", "7a01"},
        {"a half byte not carried to the next picture",
         "{\\rtf1 {\\pict\\wmetafile8 0}{\\pict\\pngblip 010}{\\pict\\pngblip 2030}}", "01"},
        {"a character a \\u stands in for, skipped before the hex",
         "{\\rtf1 {\\uc1\\u8364\\pict\\pngblip 00102}}", "0102"},
        {"a picture cut short: the file refused", "{\\rtf1 {\\pict\\pngblip 0102", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(PrimaImmagine(c.rtf).toHex(), c.byte) << c.nome;

    // The second picture after one with a half byte left.
    DocumentoTesto d;
    ASSERT_TRUE(LeggiRtf("{\\rtf1 {\\pict\\pngblip 010}{\\pict\\pngblip 2030}}", d));
    ASSERT_EQ(d.blocchi.size(), 1);
    ASSERT_EQ(d.blocchi[0].paragrafo.pezzi.size(), 2);
    EXPECT_EQ(d.blocchi[0].paragrafo.pezzi[1].immagine.toHex(), "2030");
}

// A large picture in long lines and in the writer's lines reads to its bytes, up to one picture's cap and
// refused one byte beyond it.
TEST(RtfImmaginiEsadecimali, ImmagineGrandeEAlTetto) {
    QByteArray byte(300000, Qt::Uninitialized);
    for (int i = 0; i < byte.size(); ++i) byte[i] = char(i * 31 % 251);
    const QByteArray hex = byte.toHex();
    QByteArray righe;
    for (qsizetype i = 0; i < byte.size(); i += 64) righe += byte.mid(i, 64).toHex().toUpper() + "\r\n";
    EXPECT_EQ(PrimaImmagine("{\\rtf1 {\\pict\\pngblip " + hex + "}}"), byte);
    EXPECT_EQ(PrimaImmagine("{\\rtf1 {\\pict\\jpegblip\n" + righe + "}}"), byte);

    LimitiDocumento l;
    l.byteImmagineMassimi = byte.size();
    DocumentoTesto d;
    LimiteSuperato superato = LimiteSuperato::Nessuno;
    EXPECT_TRUE(LeggiRtf("{\\rtf1 {\\pict\\pngblip " + hex + "}}", d, l, &superato));
    EXPECT_FALSE(LeggiRtf("{\\rtf1 {\\pict\\pngblip " + hex + "0 1}}", d, l, &superato));
    EXPECT_EQ(superato, LimiteSuperato::ByteImmagine);
    EXPECT_FALSE(LeggiRtf("{\\rtf1 {\\pict\\pngblip " + hex + righe + "}}", d, l, &superato));
    EXPECT_EQ(superato, LimiteSuperato::ByteImmagine);
}

// The file's measure: a picture's text (blanks and other letters too, in any picture) counts at half, its line
// ends whole; on the cap the file is read, one byte beyond it refused.
TEST(RtfImmaginiEsadecimali, MisuraDelFile) {
    const QByteArray testo = "\r\n0102 03\r\n04zz0\n5 0 ";  // 16 characters within the picture, 5 line ends
    for (const QByteArray& parola : {QByteArray("\\pngblip"), QByteArray("\\wmetafile8")}) {
        const QByteArray rtf = "{\\rtf1 x{\\pict" + parola + testo + "}y}";
        LimitiDocumento l;
        l.byteMassimi = rtf.size() - 16 / 2;
        DocumentoTesto d;
        LimiteSuperato superato = LimiteSuperato::Nessuno;
        EXPECT_TRUE(LeggiRtf(rtf, d, l, &superato)) << parola.constData();
        l.byteMassimi -= 1;
        EXPECT_FALSE(LeggiRtf(rtf, d, l, &superato)) << parola.constData();
        EXPECT_EQ(superato, LimiteSuperato::File) << parola.constData();
    }
}

// The writer: each 64 bytes of a picture as a line of lowercase hex, the last line shorter, nothing for no bytes;
// read back to the same bytes.
TEST(RtfImmaginiEsadecimali, RigheDelloScrittore) {
    for (const int n : {1, 63, 64, 65, 128, 200, 4097}) {
        SCOPED_TRACE(n);
        QByteArray byte(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i) byte[i] = char(255 - i % 256);
        Pezzo z;
        z.tipo = Pezzo::Tipo::Immagine;
        z.immagine = byte;
        z.larghezza = 300;
        Paragrafo p;
        p.pezzi = {z, z};
        DocumentoTesto d;
        d.blocchi.append(Blocco{p, nullptr});
        const QByteArray rtf = ScriviRtf(d);
        QByteArray atteso = "{\\pict\\pngblip\\picwgoal300\n";
        for (int i = 0; i < n; i += 64) {
            const int riga = std::min(64, n - i);
            for (int k = 0; k < riga; ++k) {
                atteso += "0123456789abcdef"[uchar(byte[i + k]) >> 4];
                atteso += "0123456789abcdef"[uchar(byte[i + k]) & 15];
            }
            atteso += '\n';
        }
        atteso += '}';
        EXPECT_EQ(rtf.count(atteso), 2);
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
        EXPECT_TRUE(rtf.endsWith("}}\n"));
        DocumentoTesto letto;
        ASSERT_TRUE(LeggiRtf(rtf, letto));
        ASSERT_EQ(letto.blocchi.size(), 1);
        ASSERT_EQ(letto.blocchi[0].paragrafo.pezzi.size(), 2);
        EXPECT_EQ(letto.blocchi[0].paragrafo.pezzi[1].immagine, byte);
    }
}

}  // namespace
}  // namespace plimo
