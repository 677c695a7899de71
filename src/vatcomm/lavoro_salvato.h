// The saved work of the VAT communication window, one per company and year: eight text files in the data
// folder named prefix + year + company + ".dat". "SPG" holds the frontispiece and the parameters of the lists,
// one value per line; "SP1" to "SP7" hold the rows of FE, FR, NE, NR, DF, FN and SE, one value per line and a
// fixed number of lines per row. Lines end with CR LF; the text is Windows-1252.
//
// "SPG" holds 34 lines. The year, the declarant other than the taxpayer and the kind of communication are not
// kept; a VAT code is kept by its place in its list. Lines after the 34th (an earlier release wrote 66) are not
// read.
#pragma once

#include "vatcomm/righe_elenco.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace plimo {

class Domande;

// How a control's value is written in the frontispiece file.
enum class TipoVoceSalvata {
    Opzione,        // an option or check box: "True" / "False"
    Testo,          // an edit field, as it shows its text
    Data,           // a date field, as it shows its text ("__/__/____" when empty); never a date typed in part
    Scelta,         // a drop-down list: the position of its choice, "-1" for none
    SceltaConSpazio,  // as Scelta, with a leading blank when not negative (" 0", " 23")
};

struct VoceSalvata {
    const char* controllo;  // the control's name on the window
    TipoVoceSalvata tipo;
};

inline constexpr int RigheFrontespizio = 34;

// The lines of the frontispiece file, in order.
const std::vector<VoceSalvata>& VociFrontespizio();

// The first date of `valori` (one per line of VociFrontespizio()) that the saved work does not keep: a date typed
// in part or impossible. Its control's name; empty when every date is whole or untouched.
QString DataNonSalvabile(const QStringList& valori);

// The path of the file with `prefisso` ("SPG", "SP1" ... "SP7") of the current company and year.
QString FileLavoroSalvato(const QString& prefisso);

// Lines of a row in the list file of `s`.
int RigheDiRiga(SezioneElenco s);

// "Salva": has the replacement of saved work confirmed (through `domande`), writes the eight files whole and
// tells the outcome. `valori` has one value per line of VociFrontespizio(): options "True"/"False", texts as
// shown, positions as numbers. A date that DataNonSalvabile names is refused first, as the date fields refuse it
// ("La data inserita non è valida"), and nothing is asked or written. True once everything is written.
bool SalvaComunicazione(const QStringList& valori, const ElenchiComunicazione& elenchi, Domande& domande);

struct LavoroLetto {
    // One per line that the frontispiece file holds (never more than VociFrontespizio()): options "True",
    // "False" or empty when the line is no yes-or-no value (the option stays as it is); positions as a number;
    // texts as read.
    QStringList valori;
    ElenchiComunicazione elenchi;
    // What could not be read whole: a missing or damaged list file, a short frontispiece file.
    QStringList avvisi;
};

// "Apri": says when there is no saved work, has the load confirmed (through `domande`) and reads the eight
// files. Nothing when the window must stay as it is.
std::optional<LavoroLetto> ApriComunicazione(Domande& domande);

// Reads the eight files with no question; the frontispiece file must be readable.
std::optional<LavoroLetto> LeggiLavoroSalvato(QString* errore = nullptr);

// After the restore: shows what was not read whole, if anything.
void AvvisaLavoroIncompleto(const QStringList& avvisi);

}  // namespace plimo
