// An amount a window takes from one of its amount fields before it uses it: read by the field's own parsing;
// a text that is not an amount the field takes is refused with its message, and the field takes the focus back.
#pragma once

#include "common/importo.h"

namespace plimo {

class CampoImporto;

// The amount typed in `campo` (0 for an empty field) into `importo`; false after the refusal.
bool LeggiImporto(CampoImporto* campo, Importo& importo);

}  // namespace plimo
