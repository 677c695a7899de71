// The depreciation plan of an asset as the windows hold it: up to 61 yearly rows, the computation of a new plan
// from the amount, the rate and the purchase date, the recompute after an edit of the grid, the manual row
// recompute, the key rules of the grid's cells and the passage to and from the asset record.
#pragma once

#include "archive/records/rec_ba.h"
#include "common/importo.h"

#include <QString>
#include <optional>
#include <vector>

namespace plimo {

// The grid's columns (the plan table's cells): 0 is the row number, shown and never stored.
namespace colonna_piano {
inline constexpr int Numero = 0;
inline constexpr int Anno = 1;
inline constexpr int Costo = 2;
inline constexpr int PercNormale = 3;
inline constexpr int Variazione = 4;
inline constexpr int PercTotale = 5;
inline constexpr int QuotaNormale = 6;
inline constexpr int PercAnticipata = 7;
inline constexpr int QuotaAnticipata = 8;
inline constexpr int QuotaTotale = 9;
inline constexpr int Nota = 10;
inline constexpr int Colonne = 11;
}  // namespace colonna_piano

// A row: "Costo" in the amount type; the rates, the two quotas and "Totale" as computed. "Totale" is to the cent
// in a plan just computed and unrounded once the grid recomputed the row, as the ordinary quota is.
struct RigaPiano {
    int anno = 0;
    Importo costo;
    double percNormale = 0;
    double variazione = 0;
    double percTotale = 0;
    double quotaNormale = 0;
    double percAnticipata = 0;
    double quotaAnticipata = 0;
    double quotaTotale = 0;
    QString nota;
    qint16 registrato = 0;  // 1 once the year's depreciation is recorded

    // The value of a column 2 to 9 as a number (an amount in euro); 0 for the others.
    double numero(int colonna) const;
    // Whether the column holds an amount ("Costo", the quotas, "Totale"); the others hold rates.
    static bool colonnaImporto(int colonna);
};

// The most rows a plan has.
inline constexpr int RighePiano = RecBA::righePiano;

// Rows 0 to the last; never empty, at most RighePiano rows. An empty plan is one blank row.
using Piano = std::vector<RigaPiano>;

inline Piano PianoVuoto() { return Piano(1); }
// True for the single blank row of an empty plan.
bool PianoEVuoto(const Piano& piano);

// The sum of the "Totale" of every row, added in ten-thousandths (the fixed point of the save's check).
qint64 TotaleQuote(const Piano& piano);
// A computed quota half up to cents; nullopt beyond what a record keeps to the cent.
std::optional<Importo> ArrotondaCentesimi(double valore);
// A "Totale" as a record keeps it: a number within what a record keeps to the cent, decimals unrounded.
bool QuotaRegistrabile(double valore);

// A new plan spreading `importo` (not 0) at `aliquota` (2 to 100) from the year of `data` ("dd/mm/yyyy", checked),
// the first year at half the rate with `riduzione`; the last "Totale" takes the cents left over.
Piano CalcolaPiano(Importo importo, double aliquota, bool riduzione, const QString& data);

enum class EsitoModificaPiano {
    Ricalcolato,     // the plan was recomputed
    NonRicalcola,    // the column edited recomputes nothing
    TroppeRighe,     // the plan would need more rows than an asset holds: refused, the plan is unchanged
    RigaRegistrata,  // the plan would change or drop a recorded row: refused, the plan is unchanged
    FuoriLimite,     // a "Totale" would pass what a record keeps to the cent: refused, the plan is unchanged
};

// After `colonna` of row `riga` took a new value in `piano`: recomputes the plan of a window at `aliquota`, so
// that the rates reach 100 % again; every quota and "Totale" is kept unrounded (the grid shows two decimals),
// so that the quotas may no longer add up to the amount to the ten-thousandth, which the save then refuses.
// Recorded rows keep their values and count in the walk to 100 %.
EsitoModificaPiano RicalcolaPiano(Piano& piano, int riga, int colonna, double aliquota);

// The manual plan: only the edited row; the quotas and "Totale", their sum, stay unrounded. False, the row
// unchanged, when that sum passes what a record keeps.
[[nodiscard]] bool RicalcolaRigaManuale(RigaPiano& riga);

// A row appended after the last of a manual plan: the next year, the same cost, the rest 0.
RigaPiano RigaSeguente(const RigaPiano& precedente);

// The number typed into a cell ("12,5", "-5"): the comma is the decimal separator; nullopt when the text is no
// number (empty, a lone sign or comma).
std::optional<double> NumeroCella(const QString& testo);

// A typed number into column `colonna` of `riga` ("Costo" as an amount, the others as rates); false, the row
// unchanged, when the text holds no number.
bool ImpostaCella(RigaPiano& riga, int colonna, const QString& testo);

// Whether `testo` may stand in an editable cell of column `colonna` as typed: digits and one comma (a leading
// minus in "-Ri +Ac"), the whole part below 100 in the rate columns, an amount in "Costo" (at most two
// decimals); in "Note" anything. `manuale`: the grid of the manual plan, where "Costo" and "% Ord." are typed too.
bool TestoCellaAmmesso(int colonna, const QString& testo, bool manuale);
// The most characters a cell takes (0: no limit).
int LunghezzaCella(int colonna);

// The plan of a record, rows 0 to ultimaRiga, into `piano`; a stored "Costo" or "Totale" that is no amount a
// record keeps is a read error of `ba` (nothing then). The plan into a record (every row after the last cleared).
ErroreArchivio PianoDaRecord(const RecBA& r, Piano& piano);
void PianoInRecord(const Piano& piano, RecBA& r);

// The last recorded row of a plan, -1 when none.
int UltimaRigaRegistrata(const Piano& piano);

}  // namespace plimo
