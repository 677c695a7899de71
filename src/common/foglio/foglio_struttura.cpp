// The operations of the sheet that move or remove many cells: clearing, inserting and deleting cells, sorting,
// copying and pasting.
#include "common/foglio/foglio_dati.h"

#include "common/foglio/formato_numero.h"

#include <algorithm>

namespace plimo {

// modo 1 clears content and style, 2 the style alone, 3 the content alone; another value does
// nothing. The corners may come in either order, and four times -1 means the whole sheet.
void FoglioDati::cancellaIntervallo(int riga1, int colonna1, int riga2, int colonna2, int modo) {
    if (modo < 1 || modo > 3) return;
    Intervallo i{1, 1, MaxRigheFoglio, MaxColonneFoglio};
    if (!(riga1 == -1 && colonna1 == -1 && riga2 == -1 && colonna2 == -1))
        i = {std::min(riga1, riga2), std::min(colonna1, colonna2), std::max(riga1, riga2), std::max(colonna1, colonna2)};
    // The map is ordered by row, then by column, so the walk starts at the first cell from riga1
    // on and ends after riga2; cells of those rows that lie outside the columns are stepped over.
    for (auto it = celle_.lower_bound({i.riga1, 0}); it != celle_.end() && it->first.first <= i.riga2;) {
        CellaFoglio& c = it->second;
        if (!i.contiene(it->first.first, it->first.second)) {
            ++it;
            continue;
        }
        if (modo != 2) {
            // formule_ counts the formula cells, so it has to be lowered before tipo is
            // overwritten.
            if (c.tipo == CellaFoglio::Tipo::Formula) --formule_;
            c.tipo = CellaFoglio::Tipo::Vuota;
            c.formula.reset();
            c.testo.clear();
            c.valore = {};
        }
        if (modo != 3) c.stile = {};
        // A cell with neither content nor a style of its own leaves the map. erase already returns
        // the next cell, so the iterator is advanced just when the cell stays.
        if (!c.haContenuto() && c.stile.predefinito()) it = celle_.erase(it);
        else ++it;
    }
    contenutoCambiato();
}

// ---------------------------------------------------------------- insert and delete

bool FoglioDati::sposta(const SpostamentoCelle& s) {
    const int massimo = s.lungoRighe ? MaxRigheFoglio : MaxColonneFoglio;
    // An insertion that would push content past the edge is refused before anything changes: with
    // quantita 2, content in the last row but one would land one row beyond the end. Cells with
    // nothing but a style don't block it and are dropped further down.
    if (s.inserimento) {
        for (const auto& [p, c] : celle_) {
            const int x = s.lungoRighe ? p.first : p.second;
            if (c.haContenuto() && s.nellaBanda(p.first, p.second) && x >= s.inizio && x + s.quantita > massimo)
                return false;
        }
    }
    // The moved cells go into a new map, because in the old one a cell could land on a position
    // whose own cell has not moved yet.
    std::map<Posizione, CellaFoglio> nuove;
    for (auto& [p, c] : celle_) {
        int r = p.first, k = p.second;
        if (!SpostaCoordinata(s, r, k)) {
            if (c.tipo == CellaFoglio::Tipo::Formula) --formule_;
            continue;
        }
        nuove.emplace(Posizione{r, k}, std::move(c));
    }
    celle_ = std::move(nuove);
    // Formulas in cells that stayed are adapted too, since they may name cells that moved.
    for (auto& [p, c] : celle_)
        if (c.tipo == CellaFoglio::Tipo::Formula) c.formula->adatta(s);
    // Whole rows and columns take their sizes with them.
    if (s.banda1 <= 1 && s.banda2 >= (s.lungoRighe ? MaxColonneFoglio : MaxRigheFoglio)) {
        std::map<int, int>& dimensioni = s.lungoRighe ? altezze_ : larghezze_;
        std::map<int, int> nuoveDimensioni;
        for (const auto& [x, d] : dimensioni) {
            // Sizes have one coordinate, so the other is set to 1, which lies in the full band.
            // Deleted lines lose their size, and inserted ones get no entry.
            int r = s.lungoRighe ? x : 1, k = s.lungoRighe ? 1 : x;
            if (SpostaCoordinata(s, r, k)) nuoveDimensioni[s.lungoRighe ? r : k] = d;
        }
        dimensioni = std::move(nuoveDimensioni);
    }
    daRicalcolare_ = true;
    emit strutturaCambiata();
    emit celleCambiate();
    return true;
}

namespace {

// Turns modo and the selection into a move: axis, first line, how many lines, and the band across
// the axis that takes part. With rows 3 to 4 and columns 2 to 3 selected, modo 2 moves rows from 3
// on by 2, within columns 2 to 3; modo 3 does the same across all columns.
bool Spostamento(int modo, const Intervallo& sel, bool inserimento, SpostamentoCelle& s) {
    switch (modo) {
    case 1:  // sideways, in the selection's rows
        s = {false, sel.colonna1, sel.colonne(), inserimento, sel.riga1, sel.riga2};
        return true;
    case 2:  // vertically, in the selection's columns
        s = {true, sel.riga1, sel.righe(), inserimento, sel.colonna1, sel.colonna2};
        return true;
    case 3:
        s = {true, sel.riga1, sel.righe(), inserimento, 1, MaxColonneFoglio};
        return true;
    case 4:
        s = {false, sel.colonna1, sel.colonne(), inserimento, 1, MaxRigheFoglio};
        return true;
    default:
        return false;
    }
}

}  // namespace

// An unknown modo leaves s unset, so the && must keep sposta from running on it.
bool FoglioDati::inserisciCelle(int modo) {
    SpostamentoCelle s;
    return Spostamento(modo, selezione_, true, s) && sposta(s);
}

bool FoglioDati::eliminaCelle(int modo) {
    SpostamentoCelle s;
    return Spostamento(modo, selezione_, false, s) && sposta(s);
}

// ---------------------------------------------------------------- sort

namespace {

// Order of the kinds of value: numbers, texts, errors; empty cells always last.
int Classe(const ValoreCella& v) {
    switch (v.tipo) {
    case ValoreCella::Tipo::Numero:
        return 0;
    case ValoreCella::Tipo::Testo:
        return 1;
    case ValoreCella::Tipo::Errore:
        return 2;
    case ValoreCella::Tipo::Vuoto:
        break;
    }
    return 3;
}

// Negative, 0 or positive as a comes before, with or after b in ascending order (empty cells aside).
int Confronta(const ValoreCella& a, const ValoreCella& b) {
    const int ca = Classe(a), cb = Classe(b);
    // Different kinds are ordered by class alone; numbers compare by value, while two texts or two
    // errors compare by their text without regard to case.
    if (ca != cb) return ca - cb;
    if (ca == 0) return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
    return QString::localeAwareCompare(a.testo.toLower(), b.testo.toLower());
}

}  // namespace

// chiave is a column of the sheet when rows are sorted, else a row, and its sign gives the
// direction: -4 with perRighe sorts by column 4, descending. It counts from the sheet's edge, not
// the range's, and must lie within the range.
bool FoglioDati::ordina(int riga1, int colonna1, int riga2, int colonna2, bool perRighe, int chiave) {
    const Intervallo i{std::min(riga1, riga2), std::min(colonna1, colonna2), std::max(riga1, riga2),
                       std::max(colonna1, colonna2)};
    if (!i.valido() || chiave == 0) return false;
    const int k = std::abs(chiave);
    const bool discendente = chiave < 0;
    if (perRighe ? (k < i.colonna1 || k > i.colonna2) : (k < i.riga1 || k > i.riga2)) return false;
    // The keys are values of cells, so pending formulas are computed before they are read.
    ricalcola();

    // The lines (rows, or columns) of the range, each with its cells and its key value.
    struct Linea {
        int origine;
        ValoreCella valore;
        std::vector<std::pair<Posizione, CellaFoglio>> celle;
    };
    const int prima = perRighe ? i.riga1 : i.colonna1;
    const int ultima = perRighe ? i.riga2 : i.colonna2;
    std::vector<Linea> linee;
    for (int x = prima; x <= ultima; ++x)
        linee.push_back({x, perRighe ? valore(x, k) : valore(k, x), {}});
    for (auto it = celle_.lower_bound({i.riga1, 0}); it != celle_.end() && it->first.first <= i.riga2;) {
        if (!i.contiene(it->first.first, it->first.second)) {
            ++it;
            continue;
        }
        const int x = perRighe ? it->first.first : it->first.second;
        // The cells are taken out of the map first, so that a line put back can't meet one still
        // waiting at its old place.
        linee[size_t(x - prima)].celle.emplace_back(it->first, std::move(it->second));
        it = celle_.erase(it);
    }
    std::stable_sort(linee.begin(), linee.end(), [&](const Linea& a, const Linea& b) {
        const bool va = a.valore.vuoto(), vb = b.valore.vuoto();
        // Empty keys are handled before the direction is looked at, which keeps them last in
        // descending order too. Lines with equal keys keep their order, as the sort is stable.
        if (va || vb) return !va && vb;
        const int c = Confronta(a.valore, b.valore);
        return discendente ? c > 0 : c < 0;
    });
    for (size_t n = 0; n < linee.size(); ++n) {
        const int destinazione = prima + int(n);
        // Relative references follow their line: a formula going from row 5 to row 2 is shifted by
        // -3, so its reference to row 5 becomes one to row 2.
        const int spostamento = destinazione - linee[n].origine;
        for (auto& [p, c] : linee[n].celle) {
            Posizione nuova = p;
            (perRighe ? nuova.first : nuova.second) = destinazione;
            if (c.tipo == CellaFoglio::Tipo::Formula)
                c.formula->trasla(perRighe ? spostamento : 0, perRighe ? 0 : spostamento);
            celle_.emplace(nuova, std::move(c));
        }
    }
    contenutoCambiato();
    return true;
}

// ---------------------------------------------------------------- copy and paste

BloccoCelle FoglioDati::copia(const Intervallo& i) const {
    ricalcola();
    BloccoCelle b;
    // The origin is kept so that incolla can work out how far the formulas have travelled.
    b.origine = i;
    b.righe = i.righe();
    b.colonne = i.colonne();
    for (auto it = celle_.lower_bound({i.riga1, 0}); it != celle_.end() && it->first.first <= i.riga2; ++it)
        if (i.contiene(it->first.first, it->first.second))
            b.celle.push_back({{it->first.first - i.riga1, it->first.second - i.colonna1}, it->second});
    // The plain text covers the full grid, empty cells included, with tabs between columns and
    // line ends between rows, as incollaTesto reads it.
    QStringList righe;
    for (int r = i.riga1; r <= i.riga2; ++r) {
        QStringList colonne;
        for (int c = i.colonna1; c <= i.colonna2; ++c) colonne << testoMostrato(r, c);
        righe << colonne.join(u'\t');
    }
    b.testo = righe.join(u'\n');
    return b;
}

void FoglioDati::incolla(const BloccoCelle& blocco, int riga, int colonna) {
    const Intervallo destinazione{riga, colonna, std::min(MaxRigheFoglio, riga + blocco.righe - 1),
                                  std::min(MaxColonneFoglio, colonna + blocco.colonne - 1)};
    if (!destinazione.valido()) return;
    // The whole destination is cleared first, so cells that were empty in the source end up empty
    // here as well, and formule_ no longer counts the formulas replaced.
    cancellaIntervallo(destinazione.riga1, destinazione.colonna1, destinazione.riga2, destinazione.colonna2, 1);
    for (const auto& [p, origine] : blocco.celle) {
        const int r = riga + p.first, c = colonna + p.second;
        if (!CellaNelFoglio(r, c)) continue;
        CellaFoglio nuova = origine;
        if (nuova.tipo == CellaFoglio::Tipo::Formula) {
            // One shift fits all the formulas, as the block moves as a whole: copied from row 2
            // and pasted at row 5, each is shifted by 3 rows.
            nuova.formula->trasla(riga - blocco.origine.riga1, colonna - blocco.origine.colonna1);
            ++formule_;
        }
        celle_[{r, c}] = std::move(nuova);
    }
    contenutoCambiato();
}

void FoglioDati::incollaTesto(const QString& testo, int riga, int colonna) {
    QString t = testo;
    t.remove(u'\r');
    // One closing line end is dropped, since it would otherwise count as a further row with one
    // empty field.
    if (t.endsWith(u'\n')) t.chop(1);
    const QStringList righe = t.split(u'\n');
    for (qsizetype r = 0; r < righe.size(); ++r) {
        const QStringList colonne = righe[r].split(u'\t');
        for (qsizetype c = 0; c < colonne.size(); ++c) {
            const int rr = riga + int(r), cc = colonna + int(c);
            if (!CellaNelFoglio(rr, cc)) continue;
            // Each field is entered as if typed; if immetti refuses it, it is stored as plain
            // text.
            if (!immetti(rr, cc, colonne[c])) impostaTesto(rr, cc, colonne[c]);
        }
    }
}

}  // namespace plimo
