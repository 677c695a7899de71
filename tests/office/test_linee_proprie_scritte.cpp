// The lines a cell draws of its own written to RTF: the word naming its sides holds exactly the sides it has
// (1 left, 2 top, 4 right, 8 bottom), whatever the cells beside it hold (a cell with its own room), and none
// is written for a cell without lines of its own; read again, every cell's lines come back as they were.
#include "office/documento_testo.h"
#include "office/rtf.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace plimo {
namespace {

TEST(LineeProprieScritte, SoloILatiDellaCella) {
    const LineaCella continua{StileBordo::Continuo, 30, std::nullopt};
    const LineaCella rossa{StileBordo::Tratteggiato, 15, 0xFF0000};
    auto t = std::make_shared<Tabella>();
    t->bordiCelle = {2000, 4000, 6000};
    t->stileBordo = StileBordo::Continuo;
    t->spessoreBordo = 15;
    Paragrafo p;
    Pezzo z;
    z.testo = QStringLiteral("x");
    p.pezzi.append(z);
    t->righe = {{{p}, {p}, {p}}};
    t->formatiCelle = {{FormatoCella{}, FormatoCella{}, FormatoCella{}}};
    t->formatiCelle[0][0].linee = {{continua, std::nullopt, rossa, std::nullopt}};  // left and right
    t->formatiCelle[0][1].margini = {{100, 100, 100, 100}};  // its own room, no lines of its own
    t->formatiCelle[0][2].linee = {{std::nullopt, std::nullopt, std::nullopt, continua}};  // bottom
    DocumentoTesto d;
    d.blocchi.append(Blocco{{}, t});
    const QByteArray rtf = ScriviRtf(d);
    const QString riga = QString::fromLatin1(rtf.mid(rtf.indexOf("\\trowd")));
    const QStringList celle = riga.left(riga.indexOf(QLatin1String("\\cellx6000"))).split(QRegularExpression(QStringLiteral("\\\\cellx\\d+")));
    ASSERT_EQ(celle.size(), 3) << rtf.toStdString();
    const char* attese[] = {"\\plimolineecella5\\clbrdrt", nullptr, "\\plimolineecella8\\clbrdrt"};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(celle[c].count(QLatin1String("\\plimolineecella")), attese[c] ? 1 : 0) << celle[c].toStdString();
        if (attese[c]) {
            EXPECT_TRUE(celle[c].contains(QLatin1String(attese[c]))) << celle[c].toStdString();
        }
    }
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto));
    ASSERT_TRUE(!letto.blocchi.isEmpty() && letto.blocchi[0].tabella);
    const Tabella& riletta = *letto.blocchi[0].tabella;
    ASSERT_EQ(riletta.formatiCelle.size(), 1u);
    ASSERT_EQ(riletta.formatiCelle[0].size(), 3u);
    for (size_t c = 0; c < 3; ++c) EXPECT_TRUE(riletta.formatiCelle[0][c].linee == t->formatiCelle[0][c].linee) << c;
}

}  // namespace
}  // namespace plimo
