/*
 * Turns a layout string into a list of fields and maps those fields to stored columns. For
 * "x8$A3#%" analizza gives a text key of length 8, an array of three floats and a 16-bit integer:
 * five columns, with field 3 starting at column index 4.
 */
#include "archive/layout.h"

namespace plimo {

std::optional<Layout> Layout::analizza(const QString& testo) {
    Layout layout;
    int elementi = 0;
    bool vettore = false;
    int chiave = 0;
    const int n = testo.size();
    int i = 0;
    // Reads the digits at `i` and moves past them. No digits, zero or a value above 100000 is
    // refused, and testing the bound at each digit keeps the int from overflowing.
    auto leggiNumero = [&](int& valore) -> bool {
        int inizio = i;
        valore = 0;
        while (i < n && testo[i].isDigit()) {
            valore = valore * 10 + testo[i].digitValue();
            if (valore > 100000) return false;
            ++i;
        }
        return i > inizio && valore > 0;
    };
    while (i < n) {
        const QChar c = testo[i];
        if (c == u',' || c.isSpace()) {
            ++i;
            continue;
        }
        // A prefix is only remembered until the next field code; a second one of the same kind
        // before that code is an error.
        if (c == u'A' || c == u'a') {
            ++i;
            if (vettore || !leggiNumero(elementi)) return std::nullopt;
            vettore = true;
            continue;
        }
        if (c == u'x' || c == u'X') {
            ++i;
            if (chiave > 0 || !leggiNumero(chiave)) return std::nullopt;
            continue;
        }
        CampoLayout campo;
        if (c == u'$') campo.tipo = TipoCampo::Testo;
        else if (c == u'#') campo.tipo = TipoCampo::Reale;
        else if (c == u'%') campo.tipo = TipoCampo::Intero16;
        else if (c == u'&') campo.tipo = TipoCampo::Intero32;
        else return std::nullopt;
        ++i;
        campo.vettore = vettore;
        campo.elementi = vettore ? elementi : 1;
        campo.lunghezzaChiave = chiave;
        if (campo.vettore && campo.lunghezzaChiave > 0) return std::nullopt;  // an array is never a key
        layout.campi.push_back(campo);
        // Clears the prefixes, so that they apply to one field only.
        vettore = false;
        elementi = 0;
        chiave = 0;
    }
    // Refuses a prefix with no code after it, such as "$A3", and a string without fields.
    if (vettore || chiave > 0 || layout.campi.empty()) return std::nullopt;
    return layout;
}

int Layout::numeroColonne() const {
    int totale = 0;
    for (const auto& c : campi) totale += c.elementi;
    return totale;
}

std::vector<TipoCampo> Layout::tipiColonne() const {
    std::vector<TipoCampo> tipi;
    for (const auto& c : campi)
        for (int e = 0; e < c.elementi; ++e) tipi.push_back(c.tipo);
    return tipi;
}

// Sums the columns of the fields before `campo`. A number past the last field gives the total
// number of columns.
int Layout::primaColonna(int campo) const {
    int colonna = 0;
    for (int f = 1; f < campo && f <= static_cast<int>(campi.size()); ++f) colonna += campi[f - 1].elementi;
    return colonna;
}

}  // namespace plimo
