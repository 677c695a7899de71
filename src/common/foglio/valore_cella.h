// The value of a cell of the sheet: empty, a number, a text or an error, and the moves of cells that inserting
// and deleting cause (shared by the cells and by the references of the formulas).
#pragma once

#include <QString>

namespace plimo {

struct ValoreCella {
    enum class Tipo { Vuoto, Numero, Testo, Errore };
    Tipo tipo = Tipo::Vuoto;
    double numero = 0;
    QString testo;  // the text, or the error's code ("#DIV/0!")

    static ValoreCella diNumero(double v) { return {Tipo::Numero, v, {}}; }
    static ValoreCella diTesto(const QString& t) { return {Tipo::Testo, 0, t}; }
    static ValoreCella errore(const QString& codice) { return {Tipo::Errore, 0, codice}; }
    bool vuoto() const { return tipo == Tipo::Vuoto; }
    bool operator==(const ValoreCella&) const = default;
};

// The error codes the sheet shows.
inline const QString ErroreDivisione = QStringLiteral("#DIV/0!");
inline const QString ErroreValore = QStringLiteral("#VALUE!");
inline const QString ErroreRiferimento = QStringLiteral("#REF!");
inline const QString ErroreNumero = QStringLiteral("#NUM!");
inline const QString ErroreCircolare = QStringLiteral("#CIRC!");

// Rows or columns inserted or deleted: along rows the row numbers of the cells change, along columns their
// column numbers. Only cells whose other coordinate lies within the band move (the whole sheet for whole rows
// and columns; the selection's columns when cells are shifted down or up, its rows when shifted sideways).
struct SpostamentoCelle {
    bool lungoRighe = true;
    int inizio = 1;         // first row (column) inserted or deleted
    int quantita = 1;       // how many
    bool inserimento = true;
    int banda1 = 1;
    int banda2 = 1 << 30;

    bool nellaBanda(int riga, int colonna) const {
        const int altra = lungoRighe ? colonna : riga;
        return altra >= banda1 && altra <= banda2;
    }
};

// Where the cell (riga, colonna) goes; false when it is deleted or would leave the sheet.
bool SpostaCoordinata(const SpostamentoCelle& s, int& riga, int& colonna);

}  // namespace plimo
