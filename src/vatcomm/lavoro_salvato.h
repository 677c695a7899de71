// The saved work of the VAT communication window, one per company and year: eight text files in the data
// folder named prefix + year + company + ".dat". "SPG" holds the frontispiece and the parameters of the lists,
// one value per line; "SP1" to "SP7" hold the rows of FE, FR, NE, NR, DF, FN and SE, one value per line and a
// fixed number of lines per row. Lines end with CR LF; the text is Windows-1252.
//
// The first 34 lines of "SPG" are those every saved work has; the lines after them keep the declarant, the
// kind of communication with its protocols and the code text of every VAT-code box, and are read when present.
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
    Scelta,         // a drop-down list: the position of its choice, "-1" for none
    SceltaConSpazio,  // as Scelta, with a leading blank when not negative (" 0", " 23")
    TestoScelta,    // a drop-down list's chosen text (the code itself, not its place)
};

struct VoceSalvata {
    const char* controllo;  // the control's name on the window
    TipoVoceSalvata tipo;
};

inline constexpr int RigheFrontespizioClassiche = 34;

// The lines of the frontispiece file, in order.
const std::vector<VoceSalvata>& VociFrontespizio();

// The path of the file with `prefisso` ("SPG", "SP1" ... "SP7") of the current company and year.
QString FileLavoroSalvato(const QString& prefisso);

// Lines of a row in the list file of `s`.
int RigheDiRiga(SezioneElenco s);

// "Salva": has the replacement of saved work confirmed (through `domande`), writes the eight files whole and
// tells the outcome. `valori` has one value per line of VociFrontespizio(): options "True"/"False", texts as
// shown, positions as numbers. True once everything is written.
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
