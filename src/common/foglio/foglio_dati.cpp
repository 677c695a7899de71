/*
 * Keeps a sheet as an ordered map of stored cells keyed by row and column, and computes its
 * formulas when a result is read. The content setters take the old content off a cell, keep
 * `formule_` equal to the number of computable formulas and end in contenutoCambiato, which marks
 * the results stale. Readers such as valore and perOgniCella go through ricalcola, which works
 * when that mark is set. Changes of look to the selection run through perOgniCellaSelezione, which
 * drops cells left with neither content nor look. Range scans, prossimaCella and ultimaRiga depend
 * on the map's order, row first and column second.
 */
#include "common/foglio/foglio_dati.h"

#include "common/foglio/formato_numero.h"

#include <algorithm>
#include <cmath>

namespace plimo {

FoglioDati::FoglioDati(QObject* parent) : QObject(parent) {}

// ---------------------------------------------------------------- contents

CellaFoglio& FoglioDati::cellaDaScrivere(int riga, int colonna) { return celle_[{riga, colonna}]; }

// An empty cell with the default look reads the same as an absent one, so it is erased to keep the
// map small. A reference got from cellaDaScrivere may dangle after this call, so it comes after
// the last use of the cell.
void FoglioDati::svuotaSeInutile(int riga, int colonna) {
    const auto it = celle_.find({riga, colonna});
    if (it != celle_.end() && !it->second.haContenuto() && it->second.stile.predefinito()) celle_.erase(it);
}

// The mark is set before the signal, so a slot that reads a value at once gets the new result.
void FoglioDati::contenutoCambiato() {
    daRicalcolare_ = true;
    emit celleCambiate();
}

namespace {

// Takes the content away and leaves the look. The count goes down for a Formula cell, so a caller
// that then stores a formula must add one again; a count wrongly at 0 would make ricalcola skip
// the formulas. A FormulaEsterna is not counted, because its result is not computed here.
void TogliContenuto(CellaFoglio& c, int& formule) {
    if (c.tipo == CellaFoglio::Tipo::Formula) --formule;
    c.tipo = CellaFoglio::Tipo::Vuota;
    c.numero = 0;
    c.testo.clear();
    c.formula.reset();
    c.valore = {};
}

}  // namespace

void FoglioDati::impostaTesto(int riga, int colonna, const QString& testo) {
    if (!CellaNelFoglio(riga, colonna)) return;
    CellaFoglio& c = cellaDaScrivere(riga, colonna);
    TogliContenuto(c, formule_);
    if (!testo.isEmpty()) {
        c.tipo = CellaFoglio::Tipo::Testo;
        c.testo = testo;
    }
    // With an empty text the cell may hold nothing more than a default look, and cellaDaScrivere
    // may just have created it.
    svuotaSeInutile(riga, colonna);
    contenutoCambiato();
}

void FoglioDati::impostaNumero(int riga, int colonna, double valore) {
    if (!CellaNelFoglio(riga, colonna)) return;
    CellaFoglio& c = cellaDaScrivere(riga, colonna);
    TogliContenuto(c, formule_);
    // An infinity or a NaN is kept as the text ErroreNumero, so that `numero` stays finite for
    // whoever reads it.
    if (std::isfinite(valore)) {
        c.tipo = CellaFoglio::Tipo::Numero;
        c.numero = valore;
    } else {
        c.tipo = CellaFoglio::Tipo::Testo;
        c.testo = ErroreNumero;
    }
    contenutoCambiato();
}

bool FoglioDati::impostaFormula(int riga, int colonna, const QString& formula) {
    if (!CellaNelFoglio(riga, colonna)) return false;
    // The formula is read before the cell is touched: a refused one neither creates a cell nor
    // loses the old content.
    std::optional<Formula> f = Formula::leggi(formula);
    if (!f) return false;
    CellaFoglio& c = cellaDaScrivere(riga, colonna);
    TogliContenuto(c, formule_);
    c.tipo = CellaFoglio::Tipo::Formula;
    c.formula = std::move(f);
    ++formule_;
    contenutoCambiato();
    return true;
}

void FoglioDati::impostaFormulaEsterna(int riga, int colonna, const QString& formula, const ValoreCella& risultato) {
    if (!CellaNelFoglio(riga, colonna)) return;
    CellaFoglio& c = cellaDaScrivere(riga, colonna);
    TogliContenuto(c, formule_);
    c.tipo = CellaFoglio::Tipo::FormulaEsterna;
    // The text is kept without "=", as testoDaModificare puts it back in front.
    c.testo = formula.startsWith(u'=') ? formula.mid(1) : formula;
    c.valore = risultato;
    contenutoCambiato();
}

bool FoglioDati::immetti(int riga, int colonna, const QString& digitato) {
    if (!CellaNelFoglio(riga, colonna)) return false;
    // A lone "=" is not taken as a formula and goes on to the choice between number and text
    // below.
    if (digitato.startsWith(u'=') && digitato.size() > 1) {
        std::optional<Formula> f = Formula::leggi(digitato, true);
        if (!f) return false;
        CellaFoglio& c = cellaDaScrivere(riga, colonna);
        TogliContenuto(c, formule_);
        c.tipo = CellaFoglio::Tipo::Formula;
        c.formula = std::move(f);
        ++formule_;
        contenutoCambiato();
        return true;
    }
    double v = 0;
    if (LeggiNumeroDigitato(digitato, v)) impostaNumero(riga, colonna, v);
    else impostaTesto(riga, colonna, digitato);
    return true;
}

// The pointer leads into the map: it survives the insertion of other cells but not the erasing of
// this one. Nothing is computed here, so the `valore` of a formula may be stale; valore() gives
// the current one.
const CellaFoglio* FoglioDati::cella(int riga, int colonna) const {
    const auto it = celle_.find({riga, colonna});
    return it == celle_.end() ? nullptr : &it->second;
}

ValoreCella FoglioDati::valore(int riga, int colonna) const {
    const CellaFoglio* c = cella(riga, colonna);
    if (!c) return {};
    switch (c->tipo) {
    case CellaFoglio::Tipo::Vuota:
        return {};
    case CellaFoglio::Tipo::Numero:
        return ValoreCella::diNumero(c->numero);
    case CellaFoglio::Tipo::Testo:
        return ValoreCella::diTesto(c->testo);
    case CellaFoglio::Tipo::Formula:
        // The pointer `c` stays good across this call, because ricalcola writes the mutable fields
        // of the cells and neither adds nor erases any.
        ricalcola();
        return c->valore;
    case CellaFoglio::Tipo::FormulaEsterna:
        return c->valore;
    }
    return {};
}

namespace {

// The number format acts on numbers alone; texts and errors come out as they are.
QString TestoValore(const ValoreCella& v, const QString& formato) {
    switch (v.tipo) {
    case ValoreCella::Tipo::Vuoto:
        return {};
    case ValoreCella::Tipo::Numero:
        return FormattaNumero(v.numero, formato);
    case ValoreCella::Tipo::Testo:
    case ValoreCella::Tipo::Errore:
        return v.testo;
    }
    return {};
}

}  // namespace

QString FoglioDati::testo(int riga, int colonna) const { return TestoValore(valore(riga, colonna), QString()); }

QString FoglioDati::testoMostrato(int riga, int colonna) const {
    const CellaFoglio* c = cella(riga, colonna);
    if (!c) return {};
    return TestoValore(valore(riga, colonna), c->stile.formatoNumero);
}

QString FoglioDati::testoDaModificare(int riga, int colonna) const {
    const CellaFoglio* c = cella(riga, colonna);
    if (!c) return {};
    switch (c->tipo) {
    case CellaFoglio::Tipo::Vuota:
        return {};
    case CellaFoglio::Tipo::Numero:
        return NumeroDaModificare(c->numero);
    case CellaFoglio::Tipo::Testo:
        return c->testo;
    case CellaFoglio::Tipo::Formula:
        return u'=' + c->formula->testo();
    case CellaFoglio::Tipo::FormulaEsterna:
        return u'=' + c->testo;
    }
    return {};
}

QString FoglioDati::formula(int riga, int colonna) const {
    const CellaFoglio* c = cella(riga, colonna);
    if (!c) return {};
    if (c->tipo == CellaFoglio::Tipo::Formula) return c->formula->testo();
    if (c->tipo == CellaFoglio::Tipo::FormulaEsterna) return c->testo;
    return {};
}

// The callback runs while the map is being walked, so it must not erase the cell it is given.
void FoglioDati::perOgniCella(const std::function<void(int, int, const CellaFoglio&)>& f) const {
    ricalcola();
    for (const auto& [p, c] : celle_) f(p.first, p.second, c);
}

StileCella FoglioDati::stile(int riga, int colonna) const {
    const CellaFoglio* c = cella(riga, colonna);
    return c ? c->stile : StileCella{};
}

// Formulas read values and not looks, so the results are not marked stale here. Giving the default
// look to an empty cell removes it from the map.
void FoglioDati::impostaStile(int riga, int colonna, const StileCella& stile) {
    if (!CellaNelFoglio(riga, colonna)) return;
    cellaDaScrivere(riga, colonna).stile = stile;
    svuotaSeInutile(riga, colonna);
    emit celleCambiate();
}

bool FoglioDati::prossimaCella(int& riga, int& colonna) const {
    // The search starts strictly after the given place, so passing each found place back in walks
    // through all the contents. Cells with a look alone are passed over, and when nothing is found
    // `riga` and `colonna` keep their values.
    for (auto it = celle_.upper_bound({riga, colonna}); it != celle_.end(); ++it)
        if (it->second.haContenuto()) {
            riga = it->first.first;
            colonna = it->first.second;
            return true;
        }
    return false;
}

int FoglioDati::ultimaRiga() const {
    // The map ends with the highest row, so the first cell with a content met from the end gives
    // the answer.
    for (auto it = celle_.rbegin(); it != celle_.rend(); ++it)
        if (it->second.haContenuto()) return it->first.first;
    return 0;
}

int FoglioDati::ultimaColonna() const {
    int ultima = 0;
    // Columns are ordered only within their row, so every stored cell has to be looked at.
    for (const auto& [p, c] : celle_)
        if (c.haContenuto()) ultima = std::max(ultima, p.second);
    return ultima;
}

// ---------------------------------------------------------------- computation

namespace {

// What a formula reads from while ricalcola runs. It hands out the stored result of another
// formula without computing it, so its answers are right only when the formulas read have been
// computed before.
class LettoreFoglio : public LettoreCelle {
public:
    explicit LettoreFoglio(const std::map<std::pair<int, int>, CellaFoglio>& celle) : celle_(celle) {}

    static ValoreCella di(const CellaFoglio& c) {
        switch (c.tipo) {
        case CellaFoglio::Tipo::Numero:
            return ValoreCella::diNumero(c.numero);
        case CellaFoglio::Tipo::Testo:
            return ValoreCella::diTesto(c.testo);
        case CellaFoglio::Tipo::Formula:
        case CellaFoglio::Tipo::FormulaEsterna:
            return c.valore;
        case CellaFoglio::Tipo::Vuota:
            break;
        }
        return {};
    }
    ValoreCella cella(int riga, int colonna) const override {
        // A place off the sheet gives a reference error, while a place on the sheet with no stored
        // cell gives an empty value.
        if (!CellaNelFoglio(riga, colonna)) return ValoreCella::errore(ErroreRiferimento);
        const auto it = celle_.find({riga, colonna});
        return it == celle_.end() ? ValoreCella{} : di(it->second);
    }
    // Visits the stored cells with a content and not each place of the range, so a range of whole
    // columns costs no more than the cells in use. Past the last column it jumps to the next row:
    // in B2:C100, meeting column 5 of row 2 leads to the first cell at or after row 3, column 2.
    // Cells left of the range can still turn up when a row has nothing from its first column on,
    // hence the check on `colonna1`.
    void perOgniCella(const Intervallo& i, const std::function<void(const ValoreCella&)>& f) const override {
        auto it = celle_.lower_bound({i.riga1, i.colonna1});
        while (it != celle_.end() && it->first.first <= i.riga2) {
            const int colonna = it->first.second;
            if (colonna > i.colonna2) {
                it = celle_.lower_bound({it->first.first + 1, i.colonna1});
                continue;
            }
            if (colonna >= i.colonna1 && it->second.haContenuto()) f(di(it->second));
            ++it;
        }
    }

private:
    const std::map<std::pair<int, int>, CellaFoglio>& celle_;
};

}  // namespace

// Collects the formula cells that a formula reads, with the same scan as
// LettoreFoglio::perOgniCella. Numbers, texts and external formulas are left out because their
// values are already final. A cell named by two references appears twice, which costs one more
// look in ricalcola.
void FoglioDati::dipendenze(const CellaFoglio& c, std::vector<Posizione>& fuori) const {
    fuori.clear();
    c.formula->perOgniRiferimento([&](const Intervallo& i) {
        auto it = celle_.lower_bound({i.riga1, i.colonna1});
        while (it != celle_.end() && it->first.first <= i.riga2) {
            const int colonna = it->first.second;
            if (colonna > i.colonna2) {
                it = celle_.lower_bound({it->first.first + 1, i.colonna1});
                continue;
            }
            if (colonna >= i.colonna1 && it->second.tipo == CellaFoglio::Tipo::Formula) fuori.push_back(it->first);
            ++it;
        }
    });
}

// Every formula is computed after the formulas it reads (a walk in depth kept on an explicit stack, so that long
// chains of formulas cannot exhaust the program's stack); the formulas of a cycle give #CIRC!.
void FoglioDati::ricalcola() const {
    // One pass serves all reads until contenutoCambiato or sostituisciCon sets the mark again.
    if (!daRicalcolare_) return;
    daRicalcolare_ = false;
    if (formule_ == 0) return;
    for (const auto& [p, c] : celle_) {
        // 0 is not yet reached, 1 is on the stack, 2 is computed. `indicePila` is the cell's place
        // in `pila` while its state is 1, and -1 otherwise.
        c.statoCalcolo = 0;
        c.indicePila = -1;
        c.circolare = false;
    }
    const LettoreFoglio lettore(celle_);
    struct Passo {
        const CellaFoglio* cella;
        std::vector<Posizione> dipendenze;
        size_t prossima = 0;
    };
    std::vector<Passo> pila;
    // Puts a formula on the stack with the list of the formulas it reads. The push may move the
    // steps in memory, so no reference to a step may be used after this call.
    auto entra = [&](const CellaFoglio& c) {
        c.statoCalcolo = 1;
        c.indicePila = int(pila.size());
        pila.push_back({&c, {}, 0});
        dipendenze(c, pila.back().dipendenze);
    };
    // Each walk computes one formula and all it depends on, so formulas already reached by an
    // earlier walk are skipped.
    for (const auto& [p, c] : celle_) {
        if (c.tipo != CellaFoglio::Tipo::Formula || c.statoCalcolo == 2) continue;
        entra(c);
        while (!pila.empty()) {
            Passo& cima = pila.back();
            if (cima.prossima < cima.dipendenze.size()) {
                // `prossima` moves on before entra is called, because `cima` may dangle
                // afterwards; the loop then takes the top of the stack afresh.
                const CellaFoglio& d = celle_.at(cima.dipendenze[cima.prossima++]);
                if (d.statoCalcolo == 0) {
                    entra(d);
                } else if (d.statoCalcolo == 1) {
                    // Meeting a formula still on the stack closes a cycle made of it and
                    // everything above it. With A1 reading B1, B1 reading C1 and C1 reading B1,
                    // the stack is A1, B1, C1 and the loop marks places 1 and 2: A1 stays outside
                    // the cycle and is computed from the error in B1.
                    for (size_t i = size_t(d.indicePila); i < pila.size(); ++i) pila[i].cella->circolare = true;
                }
                continue;
            }
            // All the formulas that this one reads have been gone through by now, so its result
            // can be settled.
            const CellaFoglio& x = *cima.cella;
            if (x.circolare) {
                x.valore = ValoreCella::errore(ErroreCircolare);
            } else {
                x.valore = x.formula->calcola(lettore);
                // A formula that yields nothing, such as one that refers to an empty cell, counts
                // as 0.
                if (x.valore.vuoto()) x.valore = ValoreCella::diNumero(0);
            }
            x.statoCalcolo = 2;
            x.indicePila = -1;
            pila.pop_back();
        }
    }
}

// ---------------------------------------------------------------- active cell and selection

void FoglioDati::impostaCellaAttiva(int riga, int colonna) {
    if (!CellaNelFoglio(riga, colonna)) return;
    rigaAttiva_ = riga;
    colonnaAttiva_ = colonna;
    selezione_ = {riga, colonna, riga, colonna};
    emit selezioneCambiata();
}

void FoglioDati::selezionaIntervallo(int riga1, int colonna1, int riga2, int colonna2) {
    // The corners may come in any order: (5, 4) and (2, 2) give rows 2 to 5 and columns 2 to 4. A
    // range that is not valid leaves the selection and the active cell as they were.
    Intervallo i{std::min(riga1, riga2), std::min(colonna1, colonna2), std::max(riga1, riga2),
                 std::max(colonna1, colonna2)};
    if (!i.valido()) return;
    selezione_ = i;
    if (!i.contiene(rigaAttiva_, colonnaAttiva_)) {
        rigaAttiva_ = i.riga1;
        colonnaAttiva_ = i.colonna1;
    }
    emit selezioneCambiata();
}

// ---------------------------------------------------------------- looks

// A look given to a selection of more than this many cells (whole rows or columns, the whole sheet) reaches
// only the cells up to the last row and column in use, so that it never creates millions of cells.
constexpr qint64 MaxCelleFormattate = 200000;

// Gives `f` the look of each selected cell to change in place, with its row and column, creating
// the cells that are not stored. `f` must not keep the reference, since the cell may be erased
// right after. The signal goes out once, after the last cell.
template <class F>
void FoglioDati::perOgniCellaSelezione(F f) {
    Intervallo s = selezione_;
    if (qint64(s.righe()) * s.colonne() > MaxCelleFormattate) {
        // With a whole column selected, contents down to row 40 and the active cell in row 1, the
        // walk ends at row 40. The outer maximum keeps at least the first selected row when the
        // selection starts below the cells in use. `selezione_` itself is not shortened.
        s.riga2 = std::max(s.riga1, std::min(s.riga2, std::max(ultimaRiga(), rigaAttiva_)));
        s.colonna2 = std::max(s.colonna1, std::min(s.colonna2, std::max(ultimaColonna(), colonnaAttiva_)));
    }
    for (int r = s.riga1; r <= s.riga2; ++r)
        for (int c = s.colonna1; c <= s.colonna2; ++c) {
            f(cellaDaScrivere(r, c).stile, r, c);
            svuotaSeInutile(r, c);
        }
    emit celleCambiate();
}

QString FoglioDati::formatoNumeroSelezione() const {
    const QString f = stile(rigaAttiva_, colonnaAttiva_).formatoNumero;
    return f.isEmpty() ? QStringLiteral("general") : f;
}

void FoglioDati::impostaFormatoNumeroSelezione(const QString& formato) {
    // The general format is stored as an empty text, so a cell brought back to it can count as
    // default and be dropped.
    const QString f = FormatoGenerale(formato) ? QString() : formato;
    perOgniCellaSelezione([&](StileCella& s, int, int) { s.formatoNumero = f; });
}

void FoglioDati::impostaCarattereSelezione(const QString& nome, double dimensione, bool grassetto, bool corsivo,
                                           bool sottolineato, bool barrato, qint64 colore, bool, bool) {
    perOgniCellaSelezione([&](StileCella& s, int, int) {
        // The change starts from the font the cell shows now. Name, size and colour can be left
        // alone, but the four flags are written to every cell, so a caller must pass the values it
        // wants to keep.
        CarattereCella c = s.carattere.value_or(caratterePredefinito_);
        if (!nome.isEmpty()) c.nome = nome;
        if (dimensione > 0) c.dimensione = dimensione;
        c.grassetto = grassetto;
        c.corsivo = corsivo;
        c.sottolineato = sottolineato;
        c.barrato = barrato;
        if (colore >= 0) c.colore = ColoreDaBGR(colore);
        // A font equal to the default is stored as none, and the cell then follows later changes
        // of the default font.
        if (c == caratterePredefinito_) s.carattere.reset();
        else s.carattere = c;
    });
}

CarattereCella FoglioDati::carattereAttivo() const {
    return stile(rigaAttiva_, colonnaAttiva_).carattere.value_or(caratterePredefinito_);
}

// Cells without a font of their own take the new default at once, since it is looked up when their
// font is read; cells with their own font keep it.
void FoglioDati::impostaCaratterePredefinito(const QString& nome, double dimensione) {
    if (!nome.isEmpty()) caratterePredefinito_.nome = nome;
    if (dimensione > 0) caratterePredefinito_.dimensione = dimensione;
    emit strutturaCambiata();
}

namespace {

// A side without a line keeps no colour.
void ApplicaLinea(LineaBordo& l, int stile, qint64 colore) {
    // A style outside 0 to MaxStileLinea counts as unchanged, like -1. The style is settled before
    // the colour, so a colour given alone to a side without a line is dropped again.
    if (stile >= 0 && stile <= MaxStileLinea) l.stile = stile;
    if (colore >= 0) l.colore = ColoreDaBGR(colore);
    if (l.stile == 0) l.colore = 0;
}

}  // namespace

void FoglioDati::impostaBordoSelezione(int contorno, int sinistra, int destra, int sopra, int sotto, int,
                                       qint64 coloreContorno, qint64 coloreSinistra, qint64 coloreDestra,
                                       qint64 coloreSopra, qint64 coloreSotto) {
    // The outline is matched against the full selection, while the walk may be shortened. For a
    // whole column cut at row 40 no cell reaches `sel.riga2`, so no bottom line appears at the
    // cut.
    const Intervallo sel = selezione_;
    perOgniCellaSelezione([&](StileCella& s, int r, int c) {
        ApplicaLinea(s.sinistra, sinistra, coloreSinistra);
        ApplicaLinea(s.destra, destra, coloreDestra);
        ApplicaLinea(s.sopra, sopra, coloreSopra);
        ApplicaLinea(s.sotto, sotto, coloreSotto);
        // This must follow the four sides, so that the outline wins on the outer edges. A single
        // selected cell meets all four conditions and gets the whole frame.
        if (contorno >= 0 || coloreContorno >= 0) {
            if (c == sel.colonna1) ApplicaLinea(s.sinistra, contorno, coloreContorno);
            if (c == sel.colonna2) ApplicaLinea(s.destra, contorno, coloreContorno);
            if (r == sel.riga1) ApplicaLinea(s.sopra, contorno, coloreContorno);
            if (r == sel.riga2) ApplicaLinea(s.sotto, contorno, coloreContorno);
        }
    });
}

void FoglioDati::impostaAllineamentoSelezione(int orizzontale, bool aCapo, int verticale, int) {
    perOgniCellaSelezione([&](StileCella& s, int, int) {
        // Codes outside these ranges leave the alignment as it is; `aCapo` has no such value and
        // is written every time.
        if (orizzontale >= 1 && orizzontale <= 7) s.orizzontale = orizzontale;
        if (verticale >= 1 && verticale <= 3) s.verticale = verticale;
        s.aCapo = aCapo;
    });
}

void FoglioDati::impostaMotivoSelezione(int motivo, qint64 colorePrimoPiano, qint64 coloreSfondo) {
    perOgniCellaSelezione([&](StileCella& s, int, int) {
        // The pattern is settled first, because it decides below which colours are kept: a colour
        // given to a cell without a pattern is lost.
        if (motivo >= 0 && motivo <= MaxMotivo) s.motivo = motivo;
        if (colorePrimoPiano >= 0) s.colorePrimoPiano = ColoreDaBGR(colorePrimoPiano);
        if (coloreSfondo >= 0) s.coloreSfondo = ColoreDaBGR(coloreSfondo);
        // Without a pattern there is no colour, and a solid fill has no background.
        if (s.motivo == 0) s.colorePrimoPiano = 0;
        if (s.motivo <= 1) s.coloreSfondo = 0xFFFFFF;
    });
}

// ---------------------------------------------------------------- sizes

int FoglioDati::larghezzaColonna(int colonna) const {
    // The map holds the columns given a width of their own; the others have no entry and get the
    // default.
    const auto it = larghezze_.find(colonna);
    return it == larghezze_.end() ? LarghezzaColonnaPredefinita : it->second;
}

int FoglioDati::altezzaRiga(int riga) const {
    const auto it = altezze_.find(riga);
    return it == altezze_.end() ? AltezzaRigaPredefinita : it->second;
}

namespace {

// Sets or removes one entry for each index, held within 1 and `massimo`. A size of 40000 becomes
// MaxDimensione, and 0 is a size like the others, stored as such. The ends are not swapped: from 5
// to 3 changes nothing.
void ImpostaDimensioni(std::map<int, int>& mappa, int primo, int ultimo, int massimo, int dimensione, bool predefinita) {
    primo = std::max(primo, 1);
    ultimo = std::min(ultimo, massimo);
    dimensione = std::clamp(dimensione, 0, MaxDimensione);
    for (int i = primo; i <= ultimo; ++i) {
        if (predefinita) mappa.erase(i);
        else mappa[i] = dimensione;
    }
}

}  // namespace

void FoglioDati::impostaLarghezzaColonne(int colonna1, int colonna2, int dimensione, bool predefinita) {
    ImpostaDimensioni(larghezze_, colonna1, colonna2, MaxColonneFoglio, dimensione, predefinita);
    emit strutturaCambiata();
}

void FoglioDati::impostaAltezzaRighe(int riga1, int riga2, int dimensione, bool predefinita) {
    ImpostaDimensioni(altezze_, riga1, riga2, MaxRigheFoglio, dimensione, predefinita);
    emit strutturaCambiata();
}

// Finds the widest shown text of each column over the rows of the range, then sets the widths in a
// second pass. The corners may come in any order and are cut to the sheet.
void FoglioDati::adattaLarghezzaColonne(int riga1, int colonna1, int riga2, int colonna2, bool predefinite) {
    const Intervallo i{std::max(1, std::min(riga1, riga2)), std::max(1, std::min(colonna1, colonna2)),
                       std::min(MaxRigheFoglio, std::max(riga1, riga2)),
                       std::min(MaxColonneFoglio, std::max(colonna1, colonna2))};
    ricalcola();
    std::map<int, int> massimi;
    // Column 0 comes before every cell of the row, so the walk begins at the first stored cell of
    // `riga1`. It takes whole rows, and the column limits are checked in the loop.
    for (auto it = celle_.lower_bound({i.riga1, 0}); it != celle_.end() && it->first.first <= i.riga2; ++it) {
        const int c = it->first.second;
        if (c < i.colonna1 || c > i.colonna2 || !it->second.haContenuto()) continue;
        const QString t = testoMostrato(it->first.first, c);
        if (t.isEmpty()) continue;
        const CarattereCella car = it->second.stile.carattere.value_or(caratterePredefinito_);
        // Without a measuring function, the width is the number of characters plus one, scaled
        // from size 10: 9 characters give 2560 at size 10 and 3072 at size 12.
        const int larghezza = misura_ ? misura_(t, car) : int((t.size() + 1) * 256 * car.dimensione / 10.0);
        massimi[c] = std::max(massimi[c], larghezza);
    }
    for (int c = i.colonna1; c <= i.colonna2; ++c) {
        const auto m = massimi.find(c);
        // A fitted column is at least one character wide (256), so it cannot vanish.
        if (m != massimi.end()) larghezze_[c] = std::clamp(m->second, 256, MaxDimensione);
        else if (predefinite) larghezze_.erase(c);
    }
    emit strutturaCambiata();
}

// ---------------------------------------------------------------- settings

void FoglioDati::impostaNomeFoglio(const QString& nome) {
    nomeFoglio_ = nome;
    emit aspettoCambiato();
    emit nomeCambiato(nome);
}

void FoglioDati::impostaTitolo(const QString& titolo) {
    titolo_ = titolo;
    emit aspettoCambiato();
}

void FoglioDati::impostaZoom(double percento) {
    // Written as a negation so that a NaN is refused too. Values above 400 are taken as 400.
    if (!(percento > 0)) return;
    zoom_ = std::min(percento, 400.0);
    emit aspettoCambiato();
}

void FoglioDati::impostaGrigliaVisibile(bool si) {
    grigliaVisibile_ = si;
    emit aspettoCambiato();
}

// Swaps instead of copying, so `altro` is left with what this sheet held before, and pointers got
// earlier from cella() now lead into `altro`. `formule_` must travel with `celle_`, or ricalcola
// would go by the wrong count. `misura_` stays, as it belongs to whoever shows the sheet and not
// to its contents.
void FoglioDati::sostituisciCon(FoglioDati& altro) {
    std::swap(celle_, altro.celle_);
    std::swap(formule_, altro.formule_);
    std::swap(larghezze_, altro.larghezze_);
    std::swap(altezze_, altro.altezze_);
    std::swap(caratterePredefinito_, altro.caratterePredefinito_);
    std::swap(nomeFoglio_, altro.nomeFoglio_);
    std::swap(titolo_, altro.titolo_);
    std::swap(zoom_, altro.zoom_);
    std::swap(grigliaVisibile_, altro.grigliaVisibile_);
    std::swap(grigliaStampata_, altro.grigliaStampata_);
    std::swap(intestazione_, altro.intestazione_);
    std::swap(piePagina_, altro.piePagina_);
    std::swap(orizzontale_, altro.orizzontale_);
    // The results that came with the cells are not relied on: both sheets compute their formulas
    // again at the next read.
    daRicalcolare_ = true;
    altro.daRicalcolare_ = true;
    // The old active cell and selection referred to the former contents. Those of `altro` are not
    // touched.
    rigaAttiva_ = colonnaAttiva_ = 1;
    selezione_ = {};
    // The signals go out once everything is in place, so that no slot sees a half-exchanged sheet.
    // None is sent for `altro`, nor nomeCambiato for the new name.
    emit strutturaCambiata();
    emit celleCambiate();
    emit aspettoCambiato();
    emit selezioneCambiata();
}

}  // namespace plimo
