// The formulas of the balance-sheet schemas and the editing rules of a schema, without archives.
#include "valori_prova.h"
#include "common/foglio/formula.h"
#include "reports/schema/editor_schema.h"
#include "reports/schema/formula_schema.h"
#include "reports/schema/valutazione_schema.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

// Reading a formula also rewrites it: letters go to capitals, blanks and a leading = vanish, and
// numbers lose needless zeros. Only that rewritten text is compared here, so a change to the
// serialiser shows up as a different saved formula.
TEST(FormulaSchema, AcceptedFormulasAreStoredReSerialisedAndShiftedToColumnC) {
    struct Caso {
        const char* digitata;
        const char* salvata;
        const char* colonnaC;
    };
    // A comma can be either a decimal sign or a separator. In "$B$1*-(B2/2,50)" it is decimal and
    // gives 2.5; in "sum(b1:b3; B5, 2)" it separates arguments, as the semicolon does. References
    // already in column C stay there, and the $ signs are kept.
    const Caso casi[] = {
        {"B1-B2", "B1-B2", "C1-C2"},
        {"=b3 + B5 - B7", "B3+B5-B7", "C3+C5-C7"},
        {"SUM(B1:B9)", "SUM(B1:B9)", "SUM(C1:C9)"},
        {"sum(b1:b3; B5, 2)", "SUM(B1:B3,B5,2)", "SUM(C1:C3,C5,2)"},
        {"$B$1*-(B2/2,50)", "$B$1*-(B2/2.5)", "$C$1*-(C2/2.5)"},
        {"C1-C2", "C1-C2", "C1-C2"},
        {"B999+0.250", "B999+0.25", "C999+0.25"},
        {"SUM(SUM(B1:B2),(B3))", "SUM(SUM(B1:B2),(B3))", "SUM(SUM(C1:C2),(C3))"},
        {"007", "7", "7"},
    };
    for (const Caso& c : casi) {
        const auto f = FormulaSchema::leggi(QString::fromLatin1(c.digitata));
        ASSERT_TRUE(f) << c.digitata;
        EXPECT_EQ(f->testo(), QLatin1String(c.salvata)) << c.digitata;
        EXPECT_EQ(f->inColonnaC().testo(), QLatin1String(c.colonnaC)) << c.digitata;
        // The stored text reads back to itself, and the sheet computes what is written.
        EXPECT_EQ(FormulaSchema::leggi(f->testo())->testo(), f->testo());
        // The sheet has its own parser, so both forms of a schema formula must be readable by it
        // too, not only by FormulaSchema.
        EXPECT_TRUE(Formula::leggi(f->testo())) << c.digitata;
        EXPECT_TRUE(Formula::leggi(f->inColonnaC().testo())) << c.digitata;
    }
}

TEST(FormulaSchema, FormulasOutsideTheGrammarAreRefused) {
    // The limits sit next to accepted cases: rows run from 1 to 999, so B0 and B1000 fail; only
    // columns B and C exist; a range or a semicolon is valid inside SUM alone, so B1:B3 fails
    // where SUM(B1:B9) passes.
    for (const char* t : {"ABS(B3)", "SUBTOTAL(9,B1:B3)", "B1000", "B0", "A1", "D3", "B1:B3", "B1:B3+1",
                          "[1]Foglio1!B1", "Foglio1!B1", "B1!", "'x'!B1", "HYPERLINK(\"http://x\")", "=",
                          "B1+", "(B1", "B1)", "SUM()", "SUM(B1,)", "B1 B2", "1,5,2", "B1;B2", "\"testo\"",
                          "B1&B2", "B1^2", "@B1", "B 1", "1e5", "B1..2", "CB1", "$$B1",
                          "1234567890123456"}) {
        EXPECT_FALSE(FormulaSchema::leggi(QString::fromLatin1(t))) << t;
    }
    // Deep nesting is refused, not walked to the end of the stack.
    EXPECT_FALSE(FormulaSchema::leggi(QString(5000, u'(') + u'1' + QString(5000, u')')));
    // Blank input is a valid result holding an empty text, which is how a formula is cleared; a
    // refused formula gives no result at all. Callers must keep the two apart.
    EXPECT_EQ(NormalizzaFormula(QStringLiteral("  ")), QString());
    EXPECT_FALSE(NormalizzaFormula(QStringLiteral("ABS(B3)")));
}

// A positive quante inserts rows at riga and pushes down references from that row on; a negative
// one deletes riga and pulls up those below it.
TEST(FormulaSchema, RowsInsertedAndDeletedMoveTheReferences) {
    struct Caso {
        const char* formula;
        int riga;
        int quante;
        const char* dopo;  // nullptr: a reference is lost
    };
    // A range survives losing one of its ends: with row 3 deleted, SUM(B3:B5) becomes SUM(B3:B4),
    // since old row 4 is now row 3. It is lost only when its single row goes, as in B3:B3. A lone
    // reference is lost with its row, or when pushed past 999.
    const Caso casi[] = {
        {"SUM(B1:B9)+B10", 5, 1, "SUM(B1:B10)+B11"},
        {"B1+B4", 4, 1, "B1+B5"},
        {"B1+B4", 5, 1, "B1+B4"},
        {"B998+1", 1, 1, "B999+1"},
        {"B999", 1, 1, nullptr},
        {"SUM(B1:B9)+B10", 5, -1, "SUM(B1:B8)+B9"},
        {"SUM(B3:B5)", 3, -1, "SUM(B3:B4)"},
        {"SUM(B5:B3)", 5, -1, "SUM(B4:B3)"},
        {"SUM(B3:B3)", 3, -1, nullptr},
        {"B1-B2", 2, -1, nullptr},
        {"$C$7*2", 3, -1, "$C$6*2"},
    };
    for (const Caso& c : casi) {
        auto f = FormulaSchema::leggi(QString::fromLatin1(c.formula));
        ASSERT_TRUE(f);
        // The shift changes the formula in place; after a false result the text is not checked, so
        // nothing here promises what it holds.
        const bool ok = f->spostaRighe(c.riga, c.quante);
        EXPECT_EQ(ok, c.dopo != nullptr) << c.formula;
        if (ok && c.dopo) {
            EXPECT_EQ(f->testo(), QLatin1String(c.dopo)) << c.formula;
        }
    }
}

TEST(EditorSchema, ItemsAreGuardedAndKeptInListOrder) {
    EditorSchema e;
    EXPECT_EQ(e.aggiungiVoce(2, u'+', "00058", "Merci c/vendite"), EditorSchema::EsitoVoce::Aggiunta);
    // The duplicate check looks at the account and ignores the sign, so an account cannot be both
    // added and subtracted in one row.
    EXPECT_EQ(e.aggiungiVoce(2, u'-', "00058", "Merci c/vendite"), EditorSchema::EsitoVoce::GiaInserita);
    EXPECT_EQ(e.aggiungiVoce(2, u'-', "00057", "Merci c/acquisti"), EditorSchema::EsitoVoce::Aggiunta);
    EXPECT_EQ(e.riga(2).voci[1].testo(), QStringLiteral("- Merci c/acquisti              "));
    EXPECT_EQ(e.riga(2).anteprima, QStringLiteral("+ Merci c/vendite - Merci c/acquisti"));
    // Positions count from 0. Removing the first item moves the second into its place and leaves
    // an empty slot behind, which is why removing position 1 then fails.
    ASSERT_TRUE(e.rimuoviVoce(2, 0));
    EXPECT_EQ(e.riga(2).voci[0].conto, QStringLiteral("00057"));
    EXPECT_TRUE(e.riga(2).voci[1].vuota());
    EXPECT_FALSE(e.rimuoviVoce(2, 1));

    // A row with a formula takes no accounts; a row takes 50 of them, and the preview shows the first three.
    e.riga(3).formula = QStringLiteral("B1-B2");
    EXPECT_EQ(e.aggiungiVoce(3, u'+', "00058", "x"), EditorSchema::EsitoVoce::RigaConFormula);
    // Each account code is different, so the duplicate check cannot end the loop before the row is
    // full.
    for (int i = 0; i < MaxVociRiga; ++i)
        ASSERT_EQ(e.aggiungiVoce(4, u'+', QString::number(100 + i), QStringLiteral("Conto %1").arg(i)),
                  EditorSchema::EsitoVoce::Aggiunta);
    EXPECT_EQ(e.aggiungiVoce(4, u'+', "00999", "Altro"), EditorSchema::EsitoVoce::Troppe);
    EXPECT_EQ(e.riga(4).anteprima, QStringLiteral("+ Conto 0 + Conto 1 + Conto 2"));
}

TEST(EditorSchema, InsertAndDeleteMoveRowsAndRepointFormulas) {
    EditorSchema e;
    e.riga(1).descrizione = QStringLiteral("Ricavi");
    e.aggiungiVoce(1, u'+', "00058", "Merci c/vendite");
    e.riga(2).descrizione = QStringLiteral("Costi");
    e.riga(3).formula = QStringLiteral("B1-B2");
    // The new blank row 2 pushes "Costi" to row 3 and the formula to row 4, where B2 is rewritten
    // as B3 to keep pointing at "Costi".
    ASSERT_TRUE(e.inserisciRiga(2));
    EXPECT_TRUE(e.riga(2).vuota());
    EXPECT_EQ(e.riga(3).descrizione, QStringLiteral("Costi"));
    EXPECT_EQ(e.riga(4).formula, QStringLiteral("B1-B3"));
    EXPECT_EQ(e.riga(1).voci[0].conto, QStringLiteral("00058"));

    e.eliminaRiga(3);  // "Costi" leaves: the formula that named it cannot be saved
    // The formula itself moved up from row 4 to row 3. Its text is replaced by a marker that
    // rigaFormulaErrata reports, so the loss is not silent.
    EXPECT_EQ(e.riga(3).formula, FormulaRiferimentoPerso);
    EXPECT_EQ(e.rigaFormulaErrata(), 3);
    e.eliminaRiga(1);
    EXPECT_EQ(e.riga(1).descrizione, QString());
    EXPECT_TRUE(e.riga(RigheSchema).vuota());

    // Nothing is pushed out of the schema: an insert or the company header that would drop row 999 is refused.
    EditorSchema pieno;
    pieno.riga(RigheSchema).descrizione = QStringLiteral("Ultima");
    EXPECT_FALSE(pieno.inserisciRiga(5));
    EXPECT_EQ(pieno.riga(RigheSchema).descrizione, QStringLiteral("Ultima"));
    EditorSchema intestato;
    // The header takes four rows, so the item at 992 moves to 996, which is RigheSchema - 3. A
    // second header would need row 1000, and it is refused before any row changes.
    intestato.aggiungiVoce(RigheSchema - 7, u'+', "00058", "Merci c/vendite");  // row 992
    ASSERT_TRUE(intestato.intestazione("Plimo Prova srl", "Via Roma 1", "Milano", "01234567890"));
    EXPECT_EQ(intestato.riga(4).descrizione, QStringLiteral("P.IVA 01234567890"));
    EXPECT_EQ(intestato.riga(RigheSchema - 3).voci[0].conto, QStringLiteral("00058"));
    EXPECT_FALSE(intestato.intestazione("a", "b", "c", "d"));  // a second click would drop it
    EXPECT_EQ(intestato.riga(1).descrizione, QStringLiteral("Plimo Prova srl"));
    EXPECT_EQ(intestato.riga(RigheSchema - 3).voci[0].conto, QStringLiteral("00058"));
}

TEST(EditorSchema, NamesAndRecordNames) {
    EXPECT_EQ(NomeSchema(QStringLiteral("  Bilancio  ")), QStringLiteral("Bilancio"));
    // The name is cut and left without a trailing blank: of these 42 characters only the 39 x
    // remain.
    EXPECT_EQ(NomeSchema(QString(39, u'x') + QStringLiteral(" yz")), QString(39, u'x'));
    // The number is padded to three digits, so the name starts at the fourth character whatever
    // the number.
    EXPECT_EQ(NomeRecordSchema(7, QStringLiteral("BILANCIO")), QStringLiteral("007BILANCIO"));
    EXPECT_EQ(NomeRecordSchema(999, QStringLiteral("A")), QStringLiteral("999A"));
}

// A half goes towards the larger value, not away from zero: 1.234,50 becomes 1.235,00, but
// -1.234,50 becomes -1.234,00. One cent further down, -1.234,51 gives -1.235,00.
TEST(ValutazioneSchema, RoundingToWholeEuroGoesHalfUp) {
    // In cents.
    const std::pair<qint64, qint64> casi[] = {{123'450, 123'500}, {-123'450, -123'400}, {250, 300},
                                              {-250, -200},       {-123'451, -123'500}, {49, 0},
                                              {0, 0}};
    for (const auto& [importo, atteso] : casi)
        EXPECT_EQ(ArrotondaEuro(Importo::daCentesimi(importo)), Importo::daCentesimi(atteso)) << importo;
    // Past the largest amount there is no whole euro to give.
    EXPECT_EQ(ArrotondaEuro(Importo::daCentesimi(Importo::MassimoCentesimi)), std::nullopt);
    EXPECT_EQ(IntestazioneSchema("BILANCIO", "01/01/2012", "30/06/2012"),
              QStringLiteral("BILANCIO Periodo dal 01-01-2012 al 30-06-2012"));
}

}  // namespace
}  // namespace plimo
