// Record layouts: the layout string that declares an archive's record to the record manager.
//
// Grammar: field codes in record order, commas optional: `$` text, `#` 64-bit float, `%` 16-bit integer,
// `&` 32-bit integer. `A<n>` before a code makes an array of n elements; `x<n>` or `X<n>` before a code marks
// an indexed field with key length n (key number = the field's position, counting from 1).
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace plimo {

enum class TipoCampo { Testo, Reale, Intero16, Intero32 };

struct CampoLayout {
    TipoCampo tipo = TipoCampo::Testo;
    int elementi = 1;         // number of elements; 1 for a scalar field
    bool vettore = false;     // declared with A<n>
    int lunghezzaChiave = 0;  // 0: not indexed
};

struct Layout {
    std::vector<CampoLayout> campi;

    // Parses a layout string; nullopt when it is not well formed.
    static std::optional<Layout> analizza(const QString& testo);

    // One stored column per scalar field, one per element of an array.
    int numeroColonne() const;
    // The column types in record order (arrays expanded).
    std::vector<TipoCampo> tipiColonne() const;
    // Index of the first column of field n (1-based field number).
    int primaColonna(int campo) const;
};

}  // namespace plimo
