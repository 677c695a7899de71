// Change of an existing customer or supplier: only the party's own fields are rewritten, under the
// account's lock, so that totals posted meanwhile by another workstation are kept.
#pragma once

#include "archive/archivio.h"
#include "parties/dati_parte.h"
#include "parties/tipo_parte.h"

namespace plimo {

class Domande;

struct ParteCaricata {
    QString contoInVariazione;    // the party's five-digit number; empty: none loaded
    QString descrizioneCaricata;  // its name as stored when loaded
};

// Loads the party of this kind named exactly `nome` into `dati`. Nothing found or another kind: a beep and
// no data. A stored amount beyond what an amount holds is refused; a failed read comes back too, for the
// window to report.
ErroreArchivio CaricaParte(const TipoParte& tipo, const QString& nome, ParteCaricata& caricata,
                           std::optional<DatiParte>& dati);

// Saves the change (`scritto` true once it is on disk), the rename confirmed through `domande`; nothing is
// written when the question is not answered Yes, or when no party is loaded. A refusal or an archive failure
// comes back for the window to report once the transaction and the lock have ended; status 4 when another
// workstation kept the party (the window asks).
ErroreArchivio VariaParte(const TipoParte& tipo, const ParteCaricata& caricata, const DatiParte& dati,
                          Domande& domande, bool& scritto);

// Whether VariaParte refused the new name because another chart entry already carries it.
bool NomeGiaUsato(const ErroreArchivio& e);

}  // namespace plimo
