// RTF for PlimoWrite: the reader and the writer of the subset its documents use (fonts, sizes, bold, italic,
// underline, strike, raised and lowered text, text and background colour, alignment, tabs, line breaks, room
// around paragraphs (\sb, \sa), indents (\li, \ri, \fi), a rule under a paragraph (\brdrb), lists as
// paragraph numbering (\pn) - read also as word processors write them (\listtable, \ls, \ilvl, \listtext) -,
// tables and their lines, cells' backgrounds (\clcbpat), joined cells (\clmgf, \clmrg, \clvmgf, \clvmrg),
// tables within tables (\itap, \nestcell, \nestrow, \nesttableprops), PNG and JPEG pictures, address fields,
// the page attributes). Characters outside ASCII are written as \'hh (Windows-1252) or \u; the reader skips
// words it does not know and every other \* destination. A picture of
// another kind (a Windows metafile, which cannot be drawn here) is left out and the rest of the file is read.
//
// The reader keeps within the caps of office/limiti_documento.h, so that a damaged or hostile file ends with a
// refusal rather than taking the program's memory or stack: the size of the file, the depth of the groups, the
// tables, rows and cells, the pictures and their bytes.
#pragma once

#include "office/documento_testo.h"
#include "office/limiti_documento.h"

#include <QByteArray>

namespace plimo {

// Reads `dati` into `documento`. False, `documento` untouched, when the bytes are not RTF, are damaged
// (unbalanced groups) or go beyond a cap; `superato` takes the cap (none for a damaged file).
bool LeggiRtf(const QByteArray& dati, DocumentoTesto& documento, const LimitiDocumento& limiti = {},
              LimiteSuperato* superato = nullptr);
QByteArray ScriviRtf(const DocumentoTesto& documento);

// The instruction that marks an address field of ours.
inline constexpr const char* IstruzioneCampo = "PLIMOCAMPO";

}  // namespace plimo
