// The type-ahead of the fields that name a chart entry (and of the description fields, over the description
// memory): from the third character typed at the end of the field, the text is completed with the first
// stored description that begins with it, the completed tail selected. The key typed right after a completion
// replaces the selected tail as ordinary typing and is not completed; the key after it searches again.
#pragma once

#include "archive/errore_archivio.h"

#include <QChar>
#include <QString>

namespace plimo {

// What a field names, which decides the key read, the probe and the kinds accepted.
enum class TipoCampoConto {
    QualsiasiVoce,           // any chart entry (F5: ricerca1)
    VocePostabile,           // "s", "c", "f", "ag" (ricerca6)
    Cliente,                 // "c" (ricerca2)
    Fornitore,               // "f" (ricerca3)
    Agente,                  // "ag", on the suppliers' kind key (the agent's form of a supplier field)
    Sottoconto,              // "s" (ricerca5)
    ClienteFornitoreAgente,  // "c", "f", "ag" (ricerca7)
    Descrizione,             // the description memory `dx`; no search dialog
};

// A field's text and selection (the caret is at inizioSelezione when nothing is selected).
struct TestoCampo {
    QString testo;
    int inizioSelezione = 0;
    int lunghezzaSelezione = 0;
};

// Whether the parameters switch the type-ahead on (RecPARAM.completamentoAuto = 1).
bool CompletamentoAttivo();

// The type-ahead for one typed character `c`. Returns the character that must still reach the field: 0 when
// the routine has written the field itself. Esc, Enter and Tab are the window's before this runs. A read that
// fails leaves the typed text as it is and comes back in `errore`.
int CompletaDescrizione(TipoCampoConto tipo, TestoCampo& campo, int c, ErroreArchivio& errore);
// The same on separate text and selection, the form the shared account field hands over.
int CompletaTesto(TipoCampoConto tipo, QString& testo, int& inizioSelezione, int& lunghezzaSelezione, int c,
                  ErroreArchivio& errore);

// The party field's own form, for the party kind `tipo` ("c" or "f"): it completes only while the selection
// reaches the end of the text, and control characters other than Backspace, Tab and Enter never enter it.
int CompletaParte(QChar tipo, TestoCampo& campo, int c, ErroreArchivio& errore);

}  // namespace plimo
