// Change of an existing customer or supplier: only the party's own fields are rewritten, under the
// account's lock, so that totals posted meanwhile by another workstation are kept.
#pragma once

#include "parties/dati_parte.h"
#include "parties/tipo_parte.h"

namespace plimo {

class Domande;

struct ParteCaricata {
    QString contoInVariazione;    // the party's five-digit number; empty: none loaded
    QString descrizioneCaricata;  // its name as stored when loaded
};

// Loads the party of this kind named exactly `nome`. Nothing found, another kind, or a stored amount beyond
// what an amount holds: a beep and nullopt (a read error is reported).
std::optional<DatiParte> CaricaParte(const TipoParte& tipo, const QString& nome, ParteCaricata& caricata);

// Saves the change: refusals as the window shows them, and the rename confirmed through `domande`; nothing is
// written when the question is not answered Yes, or when no party is loaded. True when the change is on disk.
bool VariaParte(const TipoParte& tipo, const ParteCaricata& caricata, const DatiParte& dati, Domande& domande);

}  // namespace plimo
