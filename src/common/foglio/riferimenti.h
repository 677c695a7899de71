// Cell addresses of the sheet: rows and columns counted from 1, columns written as letters (A .. IV), and the
// reference texts of cells and ranges ("B2", "$B$2", "B2:B9").
#pragma once

#include <QString>
#include <QStringView>

namespace plimo {

// The sheet's bounds.
inline constexpr int MaxRigheFoglio = 65536;
inline constexpr int MaxColonneFoglio = 256;

// A block of cells, first and last row and column included.
struct Intervallo {
    int riga1 = 1;
    int colonna1 = 1;
    int riga2 = 1;
    int colonna2 = 1;

    bool contiene(int riga, int colonna) const {
        return riga >= riga1 && riga <= riga2 && colonna >= colonna1 && colonna <= colonna2;
    }
    bool singolaCella() const { return riga1 == riga2 && colonna1 == colonna2; }
    int righe() const { return riga2 - riga1 + 1; }
    int colonne() const { return colonna2 - colonna1 + 1; }
    // First row and column not after the last ones, everything inside the sheet.
    bool valido() const {
        return riga1 >= 1 && colonna1 >= 1 && riga1 <= riga2 && colonna1 <= colonna2 && riga2 <= MaxRigheFoglio &&
               colonna2 <= MaxColonneFoglio;
    }
    bool operator==(const Intervallo&) const = default;
};

inline bool CellaNelFoglio(int riga, int colonna) {
    return riga >= 1 && riga <= MaxRigheFoglio && colonna >= 1 && colonna <= MaxColonneFoglio;
}

// 1 -> "A", 26 -> "Z", 27 -> "AA"; an empty text outside the sheet.
QString LettereColonna(int colonna);
// "A" -> 1 (letters in either case); 0 when the text is no column of the sheet.
int ColonnaDaLettere(QStringView lettere);
// "B2".
QString RiferimentoCella(int riga, int colonna);
// "B2:B9", or "B2" for a single cell.
QString RiferimentoIntervallo(const Intervallo& intervallo);
// Reads "B2" or "$B$2" (the whole text); false when it is no cell of the sheet.
bool LeggiRiferimento(QStringView testo, int& riga, int& colonna);

}  // namespace plimo
