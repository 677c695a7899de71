// Address labels: the layout of a sheet (saved as an ".eti" file of 20 lines), the label texts of the
// manual and names modes, and where each label falls on the sheets.
#pragma once

#include "archive/errore_archivio.h"
#include "common/report/misura_testo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace plimo {

class DocumentoReport;

struct LayoutEtichette {
    int foglio = 1;           // 1 A4, 2 11 inches, 3 12 inches, 4 custom height
    int altezzaFoglio = 0;    // custom height, whole millimetres (up to 999)
    int colonne = 0;          // up to 99
    int righe = 0;            // up to 99
    int larghezza = 0;        // label width, tenths of a millimetre (up to 999 mm)
    int altezza = 0;          // label height, tenths of a millimetre (up to 999 mm)
    int margineAlto = 0;      // tenths of a millimetre (up to 99 mm)
    int margineSinistro = 0;  // tenths of a millimetre (up to 99 mm)
    QString carattere = QStringLiteral("Courier New");
    double dimensione = 10;
    bool grassetto = false;
    bool corsivo = false;
    bool barrato = false;
    bool sottolineato = false;
    int allineamento = 6;  // 0 to 8
    std::array<QString, 5> testo;
};

// The longest manual line of a label.
inline constexpr int CaratteriRigaEtichetta = 255;

// The ".eti" file: 20 lines ended by CR LF, Windows-1252.
QByteArray ScriviLayoutEtichette(const LayoutEtichette& l);
// Reads it back as the window's "Apri" does: the lines in order, each given to `l` at once (the number of the
// sheet it knows chosen as by hand, which sets the custom height of the others to 0; one it does not know
// chooses none). The reading stops at the first line that is missing, comes after the twentieth or holds a value
// its setting does not take (beyond its bounds, no number, a style other than True or False, a name or a manual
// line longer than the file keeps); what was given before stays, the rest of `l` as it was. Returns how many lines were given.
// Whether the layout then fits a sheet is for the print and the save to say (ControllaLayoutEtichette).
int LeggiLayoutEtichette(const QByteArray& dati, LayoutEtichette& l);

// The first value of a layout that a sheet of labels cannot take (beyond its field's bounds, a row or a column
// beyond the sheet, a font no printer prints, manual lines a label does not show whole): the line of the ".eti"
// file that holds it (from 0) and its name; line -1 when every value is within. A font name or a line the
// file's code page cannot hold is named too, so a layout that passes is read back whole and as it was.
// `motivo` says why, naming the character or the measure that stops it.
// The manual lines are laid out with `misura` exactly as the print lays them (EtichettaEntra): what passes
// prints whole when the print's documents measure with the same `misura`.
struct ValoreFuoriLimite {
    int riga = -1;
    QString nome;
    QString motivo;
};
ValoreFuoriLimite ControllaLayoutEtichette(const LayoutEtichette& l, const MisuraTesto& misura = misuraTesto());

// Whether the label `etichetta` (lines separated by "\n") prints whole in a cell of `l`: laid out with `misura`
// in the layout's font, styles and alignment across, as wide as a label, no taller than it.
bool EtichettaEntra(const LayoutEtichette& l, const QString& etichetta, const MisuraTesto& misura);
// Why a label does not: the label's measure and the font's size.
QString MotivoRigheNonEntrano(const LayoutEtichette& l);
// A value as a refusal shows it: trimmed, a long one cut short.
QString TestoMostrato(const QString& valore);

// Windows-1252, both ways (characters it cannot hold become "?").
QString DaWindows1252(const QByteArray& dati);
QByteArray InWindows1252(const QString& testo);
// Whether `testo` goes into Windows-1252 and comes back the same.
bool InWindows1252Intero(const QString& testo);

// The sheet's height in twips for the sheet kind (millimetres times 56.7).
double AltezzaFoglioTwips(const LayoutEtichette& l);

// The sheet's height in millimetres (A4, 11 and 12 inches, or the custom height).
double AltezzaFoglioMm(const LayoutEtichette& l);

// The texts of the labels, lines separated by "\n".
QString EtichettaManuale(const std::array<QString, 5>& righe);
QString EtichettaNominativo(const QString& descrizione, const QString& ragioneSociale2, const QString& indirizzo,
                            const QString& cap, const QString& citta, const QString& provincia);
// Every label of the names mode: each name `copie` times, in order.
QList<QString> EtichetteNominativi(const QList<QString>& nominativi, int copie);

// The labels of the names print: each account of `numeri` (record names in `pc`), read now, `copie` times in
// a row; an account that can no longer be found gives none.
ErroreArchivio EtichetteDeiConti(const QStringList& numeri, int copie, QList<QString>& etichette);

// Lays `etichette` on the sheets of `l` in `doc` (started here): the paper's height, the grid from the top and
// left margins with no gap between labels, each label in its cell at the layout's alignment and in its font.
// A sheet ends only when it is full or the labels end. `bordi` draws the outline of every cell written (the
// preview).
void ImpaginaEtichette(DocumentoReport& doc, const LayoutEtichette& l, const QList<QString>& etichette, bool bordi);

// Where label `indice` (from 0) falls: its sheet (from 0), row and column (from 1).
struct PostoEtichetta {
    int foglio = 0;
    int riga = 1;
    int colonna = 1;
    bool operator==(const PostoEtichetta&) const = default;
};
PostoEtichetta PostoDiEtichetta(int indice, int colonne, int righe);
// Sheets needed: labels / (columns × rows) rounded up.
int FogliEtichette(int etichette, int colonne, int righe);

}  // namespace plimo
