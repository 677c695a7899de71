// The one amount type: typed text, shown text, the records' floats and the computations in cents.
#include "common/importo.h"
#include "common/decimillesimi.h"

#include <gtest/gtest.h>
#include <limits>

using namespace plimo;

// Each row pairs a typed text with its cents, or with nullopt when the text must be refused. An
// empty field reads as 0, while a lone sign or a lone comma is refused.
TEST(Importo, LeggeIlTestoDigitato) {
    struct Caso {
        const char* testo;
        // The most whole digits accepted, thousands points not counted: with 6, "999.999" passes
        // and "1.000.000", which has seven, is refused.
        int cifre;
        std::optional<qint64> centesimi;
    };
    const Caso casi[] = {
        {"", 13, 0},
        {"1.234,56", 13, 123456},
        {"1234,5", 13, 123450},
        {"1.234", 13, 123400},
        {"-0,05", 13, -5},
        {"+12", 13, 1200},
        {",5", 13, 50},
        {"12,50", 13, 1250},  // the keypad's "." arrives as "," through the field
        {"12,345", 13, std::nullopt},
        {"1e3", 13, std::nullopt},
        {"1e300", 13, std::nullopt},
        {"12a", 13, std::nullopt},
        {"-", 13, std::nullopt},
        {",", 13, std::nullopt},
        {"1,2,3", 13, std::nullopt},
        {"12.34", 13, std::nullopt},  // a point among the whole digits only groups thousands
        {"1.5", 13, std::nullopt},
        {"1..234", 13, std::nullopt},
        {".123", 13, std::nullopt},
        {"١٢", 13, std::nullopt},  // digits of another script
        {"9.999.999.999.999,99", 13, 999'999'999'999'999},
        {"99.999.999.999.999", 13, std::nullopt},
        {"1.000.000", 6, std::nullopt},
        {"999.999", 6, 99'999'900},
    };
    for (const auto& c : casi) {
        const auto letto = Importo::leggi(QString::fromUtf8(c.testo), c.cifre);
        // Stops the test when only one side holds a value, so that both optionals can be
        // dereferenced below.
        ASSERT_EQ(letto.has_value(), c.centesimi.has_value()) << c.testo;
        if (letto) {
            EXPECT_EQ(letto->centesimi(), *c.centesimi) << c.testo;
        }
    }
}

TEST(Importo, MostraConISeparatoriItaliani) {
    EXPECT_EQ(Importo::daCentesimi(123456789).testo(), QStringLiteral("1.234.567,89"));
    // Dividing -5 by 100 leaves a whole part of 0, which carries no sign, so the minus has to be
    // kept apart.
    EXPECT_EQ(Importo::daCentesimi(-5).testo(), QStringLiteral("-0,05"));
    EXPECT_EQ(Importo::daCentesimi(0).testo(), QStringLiteral("0,00"));
    EXPECT_EQ(Importo::daCentesimi(-123456).testoDueDecimali(), QStringLiteral("-1234,56"));
    const auto massimo = Importo::daCentesimi(Importo::MassimoCentesimi);
    EXPECT_EQ(Importo::leggi(massimo.testo()), massimo);
}

TEST(Importo, ConversioneDaiRecordConIlLimite) {
    EXPECT_EQ(Importo::daEuro(0.1 + 0.2)->centesimi(), 30);
    EXPECT_EQ(Importo::daEuro(-0.005)->centesimi(), -1);  // half away from zero
    EXPECT_EQ(Importo::daEuro(9999999999999.99)->centesimi(), Importo::MassimoCentesimi);
    EXPECT_FALSE(Importo::daEuro(999999999999999.99));
    EXPECT_FALSE(Importo::daEuro(1e300));
    // NaN is neither above nor below a limit in a comparison, so a range check has to be written
    // to refuse it.
    EXPECT_FALSE(Importo::daEuro(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Importo::daEuro(std::numeric_limits<double>::infinity()));
    // Every amount within the limit comes back from its float to the same cent.
    for (qint64 c : {Importo::MassimoCentesimi, Importo::MassimoCentesimi - 1, -Importo::MassimoCentesimi,
                     qint64(123456789012345), qint64(1)})
        EXPECT_EQ(Importo::daEuro(Importo::daCentesimi(c).euro())->centesimi(), c);
}

TEST(Importo, SommeCheNonTraboccano) {
    const auto massimo = Importo::daCentesimi(Importo::MassimoCentesimi);
    EXPECT_FALSE(massimo.piu(Importo::daCentesimi(1)));
    EXPECT_FALSE(massimo.opposto().meno(Importo::daCentesimi(1)));
    // Here the plain 64-bit sum would itself overflow, which is undefined for signed integers, so
    // checking the result after adding would come too late.
    EXPECT_FALSE(Importo::daCentesimi(std::numeric_limits<qint64>::max()).piu(Importo::daCentesimi(1)));
    EXPECT_EQ(massimo.meno(Importo::daCentesimi(1))->centesimi(), Importo::MassimoCentesimi - 1);
}

TEST(Importo, IvaEQuote) {
    struct Caso {
        qint64 imponibile;
        double aliquota;
        qint64 iva;
    };
    // Halves go away from zero: 5 cents at 10% is 0.5 and gives 1, -5 gives -1; 250 at 10.5% is
    // 26.25 and gives 26.
    const Caso casi[] = {{10000, 22, 2200}, {1, 22, 0}, {3, 22, 1}, {-3, 22, -1}, {250, 10.5, 26},
                         {1000, 4, 40},     {5, 10, 1}, {-5, 10, -1}, {0, 22, 0}};
    for (const auto& c : casi)
        EXPECT_EQ(Importo::daCentesimi(c.imponibile).iva(c.aliquota).centesimi(), c.iva)
            << c.imponibile << " " << c.aliquota;

    const auto rate = Importo::daCentesimi(10000).ripartisci(3);
    ASSERT_EQ(rate.size(), 3u);
    // 10000 / 3 is 3333 with one cent left over, and the first share takes it.
    EXPECT_EQ(rate[0].centesimi(), 3334);
    EXPECT_EQ(rate[1].centesimi(), 3333);
    EXPECT_EQ(rate[2].centesimi(), 3333);
    qint64 somma = 0;
    for (auto q : Importo::daCentesimi(-10001).ripartisci(4)) somma += q.centesimi();
    EXPECT_EQ(somma, -10001);
}

TEST(Decimillesimi, DaValoreEInCentesimi) {
    // The nearest ten-thousandth; what is no value of the books gives 0.
    EXPECT_EQ(InDecimillesimi(1.23456), 12346);
    EXPECT_EQ(InDecimillesimi(1.23454), 12345);
    EXPECT_EQ(InDecimillesimi(-123.45), -1234500);
    EXPECT_EQ(InDecimillesimi(std::numeric_limits<double>::quiet_NaN()), 0);
    // 1e15 times 10000 is 1e19, beyond the qint64 maximum of about 9.22e18.
    EXPECT_EQ(InDecimillesimi(1e15), 0);
    // Back to cents, halves away from zero.
    EXPECT_EQ(DaDecimillesimi(12350), Importo::daCentesimi(124));
    // A cent is 100 ten-thousandths: 12349 is 123.49 cents and goes down to 123, while 12350 is
    // 123.5 and goes up to 124.
    EXPECT_EQ(DaDecimillesimi(12349), Importo::daCentesimi(123));
    EXPECT_EQ(DaDecimillesimi(-12350), Importo::daCentesimi(-124));
    EXPECT_EQ(DaDecimillesimi(-12349), Importo::daCentesimi(-123));
}
