// The print of the sheet as a report document: the used cells, page after page (down the rows, then across
// the columns), each page one table with the cells' fonts, alignments, fills and borders and, when the sheet
// prints them, its grid lines; the sheet's header centred above it and its footer centred at the foot of the
// page; the sheet's orientation and the print settings' margins.
#pragma once

#include "common/report/documento_report.h"

namespace plimo {

class FoglioDati;

// An empty sheet gives a document without pages.
DocumentoReport DocumentoFoglio(const FoglioDati& foglio);

}  // namespace plimo
