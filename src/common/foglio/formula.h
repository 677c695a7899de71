// The formulas of the sheet: numbers, cell references ("B2", "$B$2"), ranges ("B2:B9"), the four operations
// with the usual precedence, signs, parentheses and the function SUM. They are written and read in the form
// spreadsheet files use ("SUM(B2:B9)", a point before decimals, a comma between arguments); typed by the user a
// formula may also use ";" between arguments and, outside a function's parentheses, a comma before decimals.
#pragma once

#include "common/foglio/riferimenti.h"
#include "common/foglio/valore_cella.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace plimo {

// What a formula reads while it is computed.
class LettoreCelle {
public:
    virtual ~LettoreCelle() = default;
    virtual ValoreCella cella(int riga, int colonna) const = 0;
    // Calls `f` for every cell of the range that is not empty.
    virtual void perOgniCella(const Intervallo& intervallo, const std::function<void(const ValoreCella&)>& f) const = 0;
};

class Formula {
public:
    // Reads a formula with or without its leading "="; no value when the text is no formula the sheet computes
    // (a wrong syntax, an unknown function, a reference outside the sheet). `digitata`: typed by the user.
    static std::optional<Formula> leggi(const QString& testo, bool digitata = false);

    // The formula in the files' form, without "=": "SUM(B2:B9)".
    QString testo() const;
    ValoreCella calcola(const LettoreCelle& celle) const;
    // Every cell (as a one-cell range) and every range the formula reads.
    void perOgniRiferimento(const std::function<void(const Intervallo&)>& f) const;
    // The references after cells moved; a reference to a deleted cell becomes #REF!.
    void adatta(const SpostamentoCelle& s);
    // The formula as copied `righe` rows and `colonne` columns away: its relative references move with it,
    // and one that would leave the sheet becomes #REF!.
    void trasla(int righe, int colonne);

    struct Rif {
        int riga = 1;
        int colonna = 1;
        bool rigaAssoluta = false;
        bool colonnaAssoluta = false;
    };
    enum class TipoNodo { Numero, Cella, Intervallo, RifErrato, Segno, Operazione, Parentesi, Funzione };
    struct Nodo {
        TipoNodo tipo = TipoNodo::Numero;
        double numero = 0;
        Rif a, b;          // the cell, or the corners of the range
        QChar operatore;   // + - * / of an operation, + - of a sign
        QString nome;      // the function's name, in capitals
        std::vector<int> figli;
    };

private:
    QString testoNodo(int n) const;
    ValoreCella calcolaNodo(int n, const LettoreCelle& celle) const;

    std::vector<Nodo> nodi_;
    int radice_ = 0;
    friend class LettoreFormula;
};

}  // namespace plimo
