// The search dialogs over the chart (ricerca1, ricerca2, ricerca3, ricerca5, ricerca6, ricerca7): the rows
// each lists after the typed text, and the text each hands back. Also the program-wide variables of the
// contract between a field and its dialog.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <QStringList>

namespace plimo {

enum class TipoRicerca {
    Ricerca1,  // every chart entry, description key
    Ricerca2,  // customers, kind key "c", with their town
    Ricerca3,  // suppliers and agents, kind key "f", with their town
    Ricerca5,  // sottoconti, kind key "s"
    Ricerca6,  // every postable entry, description key
    Ricerca7,  // customers, suppliers and agents together, group key "cf", with their town
};

// Set by the caller to the field's text before it opens a dialog.
QString& testoRicerca();
// The dialog's result: empty unless a row was chosen.
QString& risultatoRicerca();
// Set to 1 by the windows whose field empties itself on gaining the focus, so that it keeps the result.
qint16& ritornoRicerca();

// The maximum number of rows (RecPARAM.lunghezzaElencoRicerca; 30 when it is 0).
int LunghezzaElencoRicerca();

// The rows of a dialog for the typed text, every "&" doubled; `n` rows after an exact match at most
// (ricerca1: n + 1), into `righe`. A read that fails ends the rows and is answered.
ErroreArchivio RigheRicerca(TipoRicerca tipo, const QString& testo, int n, QStringList& righe);

// The text a chosen row hands back: the row with "&&" undone; ricerca2, ricerca3 and ricerca7 give its first
// 30 characters.
QString RisultatoDaRiga(TipoRicerca tipo, const QString& riga);

}  // namespace plimo
