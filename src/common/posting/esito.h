// What a save has to say once it has ended and holds nothing: its failure or refusal, the notice of a
// registered save, "Fattura già registrata".
#pragma once

#include <QString>

namespace plimo {

struct EsitoRegistrazione;

// Reports what a save that came back gave: its failure (the archive-error report, or the refusal's text), the
// invoice already registered, or the notice of a registered save. Nothing for a save to ask about (a protocol
// taken meanwhile, a record in use): the window asks. Called with nothing held.
void RiportaRegistrazione(const EsitoRegistrazione& esito);

}  // namespace plimo
