// The formulas of a balance-sheet schema: a small grammar of our own, narrower than the sheet's, so that
// nothing else reaches a sheet that the custom balance sheet fills or hands to an outside program.
//   formula  := ["="] somma
//   somma    := prodotto (("+" | "-") prodotto)*
//   prodotto := segno (("*" | "/") segno)*
//   segno    := ("+" | "-") segno | primario
//   primario := numero | rif | "(" somma ")" | "SUM(" argomento ((";" | ",") argomento)* ")"
//   argomento:= rif ":" rif | somma
//   rif      := ["$"] ("B" | "C") ["$"] riga        riga 1 to 999, letters in either case
//   numero   := cifre ["." cifre]   (outside SUM also "," before the decimals)
// A formula is kept and written only in its re-serialised form ("SUM(B1:B9)", capitals, "," between
// arguments, "." before decimals), which the sheet's own formulas read.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace plimo {

// The schema rows a formula may name.
inline constexpr int RigheSchema = 999;

class FormulaSchema {
public:
    // The formula, or no value when the text is outside the grammar (blanks around it are ignored).
    static std::optional<FormulaSchema> leggi(const QString& testo);

    // The re-serialised text, without "=".
    QString testo() const;

    // The same formula for the previous year's column: every column-B reference names column C.
    FormulaSchema inColonnaC() const;

    // The references after `quante` rows were inserted at row `riga` (negative `quante`: deleted from it):
    // a reference to a later row follows it, one to a deleted row makes the formula invalid (a range keeps
    // the rows that remain). False when a reference is lost or would leave rows 1 to 999.
    bool spostaRighe(int riga, int quante);

private:
    struct Simbolo {
        enum class Tipo { Numero, Rif, DuePunti, Operatore, Aperta, Chiusa, Separatore, Somma };
        Tipo tipo = Tipo::Numero;
        QString numero;   // canonical digits of a number
        QChar carattere;  // operator
        int colonna = 2;  // 2 = B, 3 = C
        int riga = 1;
        bool colonnaAssoluta = false;
        bool rigaAssoluta = false;
    };
    std::vector<Simbolo> simboli_;

    friend class AnalisiFormula;
};

// The text of a formula as stored, re-serialised; an empty text for an empty one; no value when it is
// outside the grammar.
std::optional<QString> NormalizzaFormula(const QString& testo);

}  // namespace plimo
