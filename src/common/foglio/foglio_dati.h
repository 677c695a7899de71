// The sheet of the spreadsheet window: cells with texts, numbers and formulas, their looks, column widths and
// row heights, the active cell and the selection, and the settings saved with the sheet (name, title, zoom, grid
// lines, print header and footer, orientation). Report windows fill it through these operations; the window
// shows it and routes the user's edits to it. Formulas are computed again after every change, when a value is
// next read. Rows and columns count from 1.
#pragma once

#include "common/foglio/formula.h"
#include "common/foglio/riferimenti.h"
#include "common/foglio/stile_cella.h"
#include "common/foglio/valore_cella.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace plimo {

struct CellaFoglio {
    enum class Tipo { Vuota, Numero, Testo, Formula, FormulaEsterna };
    Tipo tipo = Tipo::Vuota;
    double numero = 0;
    QString testo;                  // the text; for a formula read from a file that the sheet cannot compute, its text
    std::optional<Formula> formula;
    mutable ValoreCella valore;     // a formula's last result (for one read from a file, the result stored there)
    StileCella stile;

    bool haContenuto() const { return tipo != Tipo::Vuota; }

    // Work state of the computation.
    mutable int statoCalcolo = 0;
    mutable int indicePila = -1;
    mutable bool circolare = false;
};

// Cells copied from the sheet, with their places relative to the first copied cell, and the same cells as
// text (columns separated by tabs, rows by line feeds) for other programs.
struct BloccoCelle {
    Intervallo origine;  // where the cells were copied from
    int righe = 0;
    int colonne = 0;
    std::vector<std::pair<std::pair<int, int>, CellaFoglio>> celle;
    QString testo;
};

// Default sizes: a column width in 1/256 of a character, a row height in twips.
inline constexpr int LarghezzaColonnaPredefinita = 2340;
inline constexpr int AltezzaRigaPredefinita = 255;
inline constexpr int MaxDimensione = 32000;

class FoglioDati : public QObject {
    Q_OBJECT

public:
    explicit FoglioDati(QObject* parent = nullptr);

    // Contents. An empty text empties the cell's content and keeps its look.
    void impostaTesto(int riga, int colonna, const QString& testo);
    void impostaNumero(int riga, int colonna, double valore);
    // False, leaving the cell as it was, for a formula the sheet cannot compute.
    bool impostaFormula(int riga, int colonna, const QString& formula);
    // A formula read from a file that the sheet cannot compute: kept as it was written, with its stored result.
    void impostaFormulaEsterna(int riga, int colonna, const QString& formula, const ValoreCella& risultato);
    // What the user typed into a cell: "=..." a formula, a number in Italian notation, otherwise a text.
    // False for a formula the sheet cannot compute (the cell is left as it was).
    bool immetti(int riga, int colonna, const QString& digitato);

    ValoreCella valore(int riga, int colonna) const;
    // The value without number format ("0" for zero, "1234,5"; an empty cell gives an empty text).
    QString testo(int riga, int colonna) const;
    // The value as the cell shows it, with its number format.
    QString testoMostrato(int riga, int colonna) const;
    // What the cell's editor shows: "=SUM(B2:B9)", "1234,5" or the text.
    QString testoDaModificare(int riga, int colonna) const;
    // The formula without "=", or an empty text.
    QString formula(int riga, int colonna) const;
    const CellaFoglio* cella(int riga, int colonna) const;
    // Every stored cell (with contents or a look of its own), row by row, after computing the formulas.
    void perOgniCella(const std::function<void(int riga, int colonna, const CellaFoglio&)>& f) const;
    StileCella stile(int riga, int colonna) const;
    void impostaStile(int riga, int colonna, const StileCella& stile);

    // The next cell with a content after (riga, colonna), row by row; false when there is none. Start from
    // (1, 0) to find the first.
    bool prossimaCella(int& riga, int& colonna) const;

    // The last row and column that hold a content; 0 on an empty sheet.
    int ultimaRiga() const;
    int ultimaColonna() const;

    // Active cell and selection. Making a cell active selects it alone; selecting a range keeps the active cell
    // when it lies inside the range, otherwise the range's first cell becomes the active one.
    void impostaCellaAttiva(int riga, int colonna);
    int rigaAttiva() const { return rigaAttiva_; }
    int colonnaAttiva() const { return colonnaAttiva_; }
    void selezionaIntervallo(int riga1, int colonna1, int riga2, int colonna2);
    Intervallo selezione() const { return selezione_; }
    // "B2:D2", or "B2" for one cell.
    QString riferimentoSelezione() const { return RiferimentoIntervallo(selezione_); }

    // The looks of the selection. The number format of the selection is that of its active cell ("general"
    // when it has none).
    QString formatoNumeroSelezione() const;
    void impostaFormatoNumeroSelezione(const QString& formato);
    // Font of the selection: an empty name, a size of 0 or less and a colour of -1 leave that item as it is;
    // outline and shadow are accepted and not shown. Colours as 0x00BBGGRR.
    void impostaCarattereSelezione(const QString& nome, double dimensione, bool grassetto, bool corsivo,
                                   bool sottolineato, bool barrato, qint64 colore, bool contorno = false,
                                   bool ombra = false);
    // The font of the active cell (the sheet's default font when it has none of its own).
    CarattereCella carattereAttivo() const;
    CarattereCella caratterePredefinito() const { return caratterePredefinito_; }
    void impostaCaratterePredefinito(const QString& nome, double dimensione);
    // Borders of the selection: the outline's style, then the style of the left, right, top and bottom side of
    // every cell; the shading flag (not used); then the outline's colour and the four sides' colours (0x00BBGGRR).
    // -1 leaves a style or a colour as it is. The outline is drawn after the sides.
    void impostaBordoSelezione(int contorno, int sinistra, int destra, int sopra, int sotto, int ombreggiatura,
                               qint64 coloreContorno, qint64 coloreSinistra, qint64 coloreDestra, qint64 coloreSopra,
                               qint64 coloreSotto);
    // Alignment codes as in StileCella; the orientation is accepted and not used.
    void impostaAllineamentoSelezione(int orizzontale, bool aCapo, int verticale, int orientamento = 0);
    // Fill of the selection: the pattern, its colour and the background colour (0x00BBGGRR; -1 unchanged).
    void impostaMotivoSelezione(int motivo, qint64 colorePrimoPiano, qint64 coloreSfondo);

    // Column widths (1/256 of a character) and row heights (twips).
    int larghezzaColonna(int colonna) const;
    int altezzaRiga(int riga) const;
    // `predefinita` true gives the columns (rows) their default size instead of `dimensione`.
    void impostaLarghezzaColonne(int colonna1, int colonna2, int dimensione, bool predefinita = false);
    void impostaAltezzaRighe(int riga1, int riga2, int dimensione, bool predefinita = false);
    const std::map<int, int>& larghezze() const { return larghezze_; }
    const std::map<int, int>& altezze() const { return altezze_; }
    // Fits the widths of the range's columns to the texts shown in its rows; with `predefinite` a column that
    // shows nothing there gets the default width, otherwise it keeps its width.
    void adattaLarghezzaColonne(int riga1, int colonna1, int riga2, int colonna2, bool predefinite);
    // How wide a text is in a font, in 1/256 of a character; the window sets one that measures with the
    // screen's fonts, the sheet alone counts characters.
    using MisuraTesto = std::function<int(const QString& testo, const CarattereCella& carattere)>;
    void impostaMisura(MisuraTesto misura) { misura_ = std::move(misura); }

    // Clears a range (-1, -1, -1, -1: the whole sheet): mode 1 contents and looks, 2 looks only, 3 contents only.
    void cancellaIntervallo(int riga1, int colonna1, int riga2, int colonna2, int modo);
    // Inserts or deletes cells at the selection: mode 1 moves the neighbouring cells sideways (right on insert,
    // left on delete), 2 vertically (down, up), 3 whole rows, 4 whole columns. The references of every formula
    // follow the moved cells; one to a deleted cell becomes #REF!. False (nothing changed) for another mode or
    // when an insert would push cells with contents off the sheet.
    bool inserisciCelle(int modo);
    bool eliminaCelle(int modo);
    // Sorts the range by rows (on the values of sheet column |chiave|) or by columns (on sheet row |chiave|),
    // ascending, or descending for a negative key; empty cells come last. Cells move with their looks, and their
    // formulas as if copied. False (nothing changed) when the key lies outside the range.
    bool ordina(int riga1, int colonna1, int riga2, int colonna2, bool perRighe, int chiave);

    BloccoCelle copia(const Intervallo& intervallo) const;
    // Puts copied cells with their first one at (riga, colonna); formulas move as copied, cells past the sheet's
    // edge are left out.
    void incolla(const BloccoCelle& blocco, int riga, int colonna);
    // Puts a text copied from another program (columns separated by tabs, rows by line feeds), each piece as
    // if typed.
    void incollaTesto(const QString& testo, int riga, int colonna);

    // Settings saved with the sheet.
    QString nomeFoglio() const { return nomeFoglio_; }
    void impostaNomeFoglio(const QString& nome);
    QString titolo() const { return titolo_; }
    void impostaTitolo(const QString& titolo);
    double zoom() const { return zoom_; }
    void impostaZoom(double percento);  // values of 0 or less are not applied
    bool grigliaVisibile() const { return grigliaVisibile_; }
    void impostaGrigliaVisibile(bool si);
    bool grigliaStampata() const { return grigliaStampata_; }
    void impostaGrigliaStampata(bool si) { grigliaStampata_ = si; }
    QString intestazione() const { return intestazione_; }
    void impostaIntestazione(const QString& testo) { intestazione_ = testo; }
    QString piePagina() const { return piePagina_; }
    void impostaPiePagina(const QString& testo) { piePagina_ = testo; }
    bool orizzontale() const { return orizzontale_; }
    void impostaOrizzontale(bool si) { orizzontale_ = si; }

    // Takes over everything another sheet holds (a sheet read from a file).
    void sostituisciCon(FoglioDati& altro);

signals:
    // Cells changed (contents or looks); values of formulas may have changed anywhere.
    void celleCambiate();
    // Column widths, row heights or the places of cells changed.
    void strutturaCambiata();
    void selezioneCambiata();
    // Name, title, zoom or screen grid changed.
    void aspettoCambiato();
    // The sheet was given a name (by the window's name box or by a report).
    void nomeCambiato(const QString& nome);

private:
    using Posizione = std::pair<int, int>;

    CellaFoglio& cellaDaScrivere(int riga, int colonna);
    void svuotaSeInutile(int riga, int colonna);
    void contenutoCambiato();
    void ricalcola() const;
    void dipendenze(const CellaFoglio& c, std::vector<Posizione>& fuori) const;
    template <class F>
    void perOgniCellaSelezione(F f);
    bool sposta(const SpostamentoCelle& s);

    std::map<Posizione, CellaFoglio> celle_;
    int formule_ = 0;
    mutable bool daRicalcolare_ = false;
    std::map<int, int> larghezze_;
    std::map<int, int> altezze_;
    int rigaAttiva_ = 1;
    int colonnaAttiva_ = 1;
    Intervallo selezione_;
    CarattereCella caratterePredefinito_;
    QString nomeFoglio_ = QStringLiteral("Foglio1");
    QString titolo_ = QStringLiteral("Foglio1");
    double zoom_ = 100;
    bool grigliaVisibile_ = true;
    bool grigliaStampata_ = true;
    QString intestazione_;
    QString piePagina_;
    bool orizzontale_ = false;
    MisuraTesto misura_;
};

}  // namespace plimo
