// The sheet's formulas and values: reading and writing formulas, computing them again after edits, inserting
// and deleting cells, sorting, copying, number formats and typed numbers.
#include "valori_prova.h"
#include "common/foglio/foglio_dati.h"
#include "common/foglio/formato_numero.h"
#include "common/foglio/formula.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

TEST(FormulaFoglio, ReadsAndWritesTheFilesForm) {
    const std::pair<QString, QString> casi[] = {
        {"=Sum(B2:B9)", "SUM(B2:B9)"},
        {"B3+B5-B7", "B3+B5-B7"},
        {"= -( a1 + 2 ) * 3", "-(A1+2)*3"},
        {"$A$1+A$2+$B3", "$A$1+A$2+$B3"},
        {"sum(A1;B2:C3, 4)", "SUM(A1,B2:C3,4)"},
        {"B9:B2", "B2:B9"},
        {"1.5e3/IV65536", "1500/IV65536"},
        {"#REF!+1", "#REF!+1"},
    };
    for (const auto& [scritta, attesa] : casi) {
        const auto f = Formula::leggi(scritta);
        ASSERT_TRUE(f) << scritta.toStdString();
        EXPECT_EQ(f->testo(), attesa) << scritta.toStdString();
    }
    for (const char* sbagliata : {"SUM(", "A0+1", "IW1", "A65537", "FOO(1)", "1+", "", "=", "A1:", "(1", "SUM()", "1,5"})
        EXPECT_FALSE(Formula::leggi(QString::fromLatin1(sbagliata))) << sbagliata;
    // Typed by the user, a comma outside a function's parentheses comes before decimals.
    EXPECT_EQ(Formula::leggi("=B2*1,5", true)->testo(), "B2*1.5");
    EXPECT_EQ(Formula::leggi("=SUM(B2,5)", true)->testo(), "SUM(B2,5)");
    // Nesting beyond any reasonable formula is refused instead of exhausting the stack.
    EXPECT_FALSE(Formula::leggi(QString(5000, u'(') + "1" + QString(5000, u')')));
    EXPECT_FALSE(Formula::leggi(QString(5000, u'-') + "1"));
}

TEST(FormulaFoglio, ComputesAgainAfterEveryEdit) {
    FoglioDati f;
    f.impostaNumero(1, 1, 1);
    f.impostaNumero(2, 1, 2);
    f.impostaTesto(3, 1, "nota");
    ASSERT_TRUE(f.impostaFormula(4, 1, "Sum(A1:A3)"));
    ASSERT_TRUE(f.impostaFormula(5, 1, "A4*2-A1/4"));
    EXPECT_EQ(f.valore(4, 1), ValoreCella::diNumero(3));
    EXPECT_EQ(f.valore(5, 1), ValoreCella::diNumero(5.75));

    f.impostaNumero(1, 1, 10);
    EXPECT_EQ(f.valore(4, 1), ValoreCella::diNumero(12));
    EXPECT_EQ(f.valore(5, 1), ValoreCella::diNumero(21.5));
    // A typed number inside the summed range, and an empty cell read by an operation, which counts 0.
    f.immetti(3, 1, "1.000,5");
    EXPECT_EQ(f.valore(4, 1), ValoreCella::diNumero(1012.5));
    f.impostaFormula(6, 1, "A7+1");
    EXPECT_EQ(f.valore(6, 1), ValoreCella::diNumero(1));
    // A formula that reads an empty cell alone shows 0.
    f.impostaFormula(6, 2, "Z99");
    EXPECT_EQ(f.testo(6, 2), "0");

    // Errors: a text in an operation, a division by zero, a reference to a deleted cell; they travel on.
    f.impostaTesto(1, 2, "abc");
    f.impostaFormula(2, 2, "B1+1");
    f.impostaFormula(3, 2, "A1/(A2-2)");
    f.impostaFormula(4, 2, "SUM(B2:B3)");
    EXPECT_EQ(f.valore(2, 2), ValoreCella::errore(ErroreValore));
    EXPECT_EQ(f.valore(3, 2), ValoreCella::errore(ErroreDivisione));
    EXPECT_EQ(f.valore(4, 2), ValoreCella::errore(ErroreValore));
    f.impostaTesto(1, 2, "4");  // a text that reads as a number
    EXPECT_EQ(f.valore(2, 2), ValoreCella::diNumero(5));
}

TEST(FormulaFoglio, CyclesGiveAnErrorAndHealWhenBroken) {
    FoglioDati f;
    f.impostaFormula(1, 1, "B1+1");
    f.impostaFormula(1, 2, "A1+1");
    f.impostaFormula(1, 3, "A1*2");
    f.impostaFormula(2, 1, "A2");
    EXPECT_EQ(f.valore(1, 1), ValoreCella::errore(ErroreCircolare));
    EXPECT_EQ(f.valore(1, 2), ValoreCella::errore(ErroreCircolare));
    EXPECT_EQ(f.valore(1, 3), ValoreCella::errore(ErroreCircolare));
    EXPECT_EQ(f.valore(2, 1), ValoreCella::errore(ErroreCircolare));
    f.impostaNumero(1, 2, 5);
    EXPECT_EQ(f.valore(1, 1), ValoreCella::diNumero(6));
    EXPECT_EQ(f.valore(1, 3), ValoreCella::diNumero(12));
}

TEST(FormulaFoglio, LongChainsAreComputedWithoutRecursion) {
    FoglioDati f;
    const int n = 20000;
    // Written from the bottom up, so that each formula reads one not yet computed.
    for (int r = n; r >= 2; --r) f.impostaFormula(r, 1, QStringLiteral("A%1+1").arg(r - 1));
    f.impostaNumero(1, 1, 1);
    EXPECT_EQ(f.valore(n, 1), ValoreCella::diNumero(n));
}

TEST(FormulaFoglio, InsertAndDeleteMoveCellsAndReferences) {
    FoglioDati f;
    for (int r = 1; r <= 3; ++r) f.impostaNumero(r, 1, r);
    f.impostaFormula(5, 1, "SUM(A1:A3)");
    f.impostaFormula(5, 2, "A2*10");
    f.impostaAltezzaRighe(3, 3, 500);

    f.selezionaIntervallo(2, 1, 2, 1);
    ASSERT_TRUE(f.inserisciCelle(3));  // a whole row before row 2
    EXPECT_EQ(f.formula(6, 1), "SUM(A1:A4)");
    EXPECT_EQ(f.formula(6, 2), "A3*10");
    EXPECT_EQ(f.altezzaRiga(4), 500);
    f.impostaNumero(2, 1, 100);
    EXPECT_EQ(f.valore(6, 1), ValoreCella::diNumero(106));

    f.selezionaIntervallo(2, 1, 3, 1);
    ASSERT_TRUE(f.eliminaCelle(3));  // rows 2 and 3: the range shrinks, the single reference is lost
    EXPECT_EQ(f.formula(4, 1), "SUM(A1:A2)");
    EXPECT_EQ(f.formula(4, 2), "#REF!*10");
    EXPECT_EQ(f.valore(4, 2), ValoreCella::errore(ErroreRiferimento));
    EXPECT_EQ(f.valore(4, 1), ValoreCella::diNumero(4));

    // Cells shifted right within the selection's rows only.
    FoglioDati g;
    g.impostaNumero(1, 1, 1);
    g.impostaNumero(2, 1, 2);
    g.impostaFormula(3, 3, "A1+A2");
    g.selezionaIntervallo(1, 1, 1, 2);
    ASSERT_TRUE(g.inserisciCelle(1));
    EXPECT_EQ(g.valore(1, 3), ValoreCella::diNumero(1));
    EXPECT_EQ(g.valore(2, 1), ValoreCella::diNumero(2));
    EXPECT_EQ(g.formula(3, 3), "C1+A2");
    // Cells shifted up within the selection's column: the cell below takes the deleted one's place.
    g.selezionaIntervallo(1, 3, 1, 3);
    ASSERT_TRUE(g.eliminaCelle(2));
    EXPECT_EQ(g.formula(2, 3), "#REF!+A2");
    EXPECT_FALSE(g.inserisciCelle(5));

    // An insert that would push contents off the sheet is refused.
    FoglioDati h;
    h.impostaTesto(MaxRigheFoglio, 1, "ultima");
    h.selezionaIntervallo(1, 1, 1, 1);
    EXPECT_FALSE(h.inserisciCelle(3));
    EXPECT_EQ(h.testo(MaxRigheFoglio, 1), "ultima");
}

TEST(FormulaFoglio, SortsRowsWithTheirLooksAndFormulas) {
    FoglioDati f;
    const QString nomi[] = {"Rossi", "", "bianchi", "12", "Verdi"};
    for (int r = 0; r < 5; ++r) {
        if (!nomi[r].isEmpty()) f.immetti(r + 2, 2, nomi[r]);
        f.impostaNumero(r + 2, 3, r + 1);
        f.impostaFormula(r + 2, 4, QStringLiteral("C%1*2").arg(r + 2));
    }
    f.selezionaIntervallo(2, 2, 2, 2);
    f.impostaCarattereSelezione({}, 0, true, false, false, false, -1);

    ASSERT_TRUE(f.ordina(2, 2, 6, 4, true, 2));
    QStringList ordine;
    for (int r = 2; r <= 6; ++r) ordine << f.testo(r, 2) + u'/' + f.testo(r, 4);
    // Numbers, then texts without regard to case, then the empty cell.
    EXPECT_EQ(ordine, QStringList({"12/8", "bianchi/6", "Rossi/2", "Verdi/10", "/4"}));
    EXPECT_TRUE(f.stile(4, 2).carattere->grassetto);

    ASSERT_TRUE(f.ordina(2, 2, 6, 4, true, -3));
    EXPECT_EQ(f.testo(2, 2), "Verdi");
    EXPECT_EQ(f.testo(6, 2), "Rossi");

    EXPECT_FALSE(f.ordina(2, 2, 6, 4, true, 1));  // the key is outside the range
    EXPECT_FALSE(f.ordina(2, 2, 6, 4, false, 7));
    EXPECT_EQ(f.testo(2, 2), "Verdi");
}

TEST(FormulaFoglio, CopiesMoveRelativeReferences) {
    FoglioDati f;
    f.impostaNumero(1, 1, 2);
    f.impostaNumero(1, 2, 3);
    f.impostaFormula(2, 1, "A1*$B$1");
    f.selezionaIntervallo(2, 1, 2, 1);
    f.impostaFormatoNumeroSelezione("0,00");
    const BloccoCelle b = f.copia({1, 1, 2, 1});
    EXPECT_EQ(b.testo, "2\n6,00");
    f.incolla(b, 1, 3);
    EXPECT_EQ(f.formula(2, 3), "C1*$B$1");
    EXPECT_EQ(f.testoMostrato(2, 3), "6,00");
    f.incolla(b, 1, MaxColonneFoglio);  // the part past the edge is left out
    EXPECT_EQ(f.formula(2, MaxColonneFoglio), "IV1*$B$1");
    f.incollaTesto("1,5\tx\r\n=A1+1\n", 10, 1);
    EXPECT_EQ(f.valore(10, 1), ValoreCella::diNumero(1.5));
    EXPECT_EQ(f.testo(10, 2), "x");
    EXPECT_EQ(f.valore(11, 1), ValoreCella::diNumero(3));
}

TEST(FormatoNumeroFoglio, ShowsNumbersAsTheFormatSays) {
    struct Caso {
        double valore;
        const char* formato;
        const char* atteso;
    };
    const Caso casi[] = {
        {1234.5, "#.##0,00", "1.234,50"},
        {-1234567.125, "###.##0,00", "-1.234.567,13"},
        {2.675, "0,00", "2,68"},
        {1.005, "#.##0,00", "1,01"},
        {0, "#.###", ""},
        {0, "#", ""},
        {0, "#.##0", "0"},
        {999.96, "#.##0,0", "1.000,0"},
        {5, "0,000", "5,000"},
        {-0.001, "0,00", "0,00"},
        {0.5, "0%", "50%"},
        {-5, "0;(0)", "(5)"},
        {0, "0;-0;\"zero\"", "zero"},
        {1234.5, "general", "1234,5"},
        {1234.5, "", "1234,5"},
        {0.1 + 0.2, "General", "0,3"},
        {12, "\"€ \"#.##0", "€ 12"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FormattaNumero(c.valore, QString::fromUtf8(c.formato)), QString::fromUtf8(c.atteso)) << c.formato;

    EXPECT_EQ(FormatoPerFile("#.##0,00"), "#,##0.00");
    EXPECT_EQ(FormatoPerFile("general"), "General");
    EXPECT_EQ(FormatoDaFile("#,##0.00\" a.b,c\""), "#.##0,00\" a.b,c\"");
}

TEST(FormatoNumeroFoglio, ReadsTypedNumbers) {
    const std::pair<const char*, double> buoni[] = {
        {"1.234,56", 1234.56}, {"12,5", 12.5}, {" -3 ", -3}, {"12.5", 12.5}, {"1.234", 1234}, {"0,001", 0.001}};
    for (const auto& [t, v] : buoni) {
        double letto = 0;
        EXPECT_TRUE(LeggiNumeroDigitato(QString::fromLatin1(t), letto)) << t;
        EXPECT_DOUBLE_EQ(letto, v) << t;
    }
    for (const char* t : {"abc", "", "12a", "1,2,3", "inf", "nan"}) {
        double letto = 0;
        EXPECT_FALSE(LeggiNumeroDigitato(QString::fromLatin1(t), letto)) << t;
    }
}

}  // namespace
}  // namespace plimo
