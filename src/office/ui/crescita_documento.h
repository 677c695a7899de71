// The readers' caps held where an editor's document grows (paste, drop, an inserted file or picture, a table,
// typing): a step is measured on the document it leaves, where the step touched it and against its totals, and
// undone when it goes beyond a cap; a key is measured before it is taken.
#pragma once

#include "office/limiti_documento.h"

#include <QtGlobal>

#include <functional>

class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace plimo {

// The cap `doc` goes beyond: each paragraph between the positions `da` and `a` (those of the cells there
// included) by its characters, its pieces and its longest word, and the whole document by its paragraphs
// (each line separator one more), characters, tables (within tables, rows, cells of a row, cells), pictures
// (how many, their bytes as a file keeps them, their points), and the file it would be saved as (a page's RTF,
// a document's largest file), measured as its reader counts it (office/ui/peso_documento.h). Nessuno within every
// cap.
LimiteSuperato LimiteDelDocumento(const QTextDocument& doc, int da, int a, const LimitiDocumento& limiti = {});

// Runs `passo` on `doc` as one step of its own, then measures what it left: beyond a cap the step is undone,
// with nothing of it left to redo, and the cap returned. Nessuno when the step stays.
LimiteSuperato PassoEntroLimiti(QTextDocument& doc, const std::function<void()>& passo, const LimitiDocumento& limiti = {});

// Undoes (or with `ripristina` redoes) the last step of `doc` and measures what it left, as PassoEntroLimiti does:
// beyond a cap the step is put back where it was and the cap returned.
LimiteSuperato RipresaEntroLimiti(QTextDocument& doc, bool ripristina, const LimitiDocumento& limiti = {});

// Whether a step of `doc` is being taken and measured (PassoEntroLimiti, RipresaEntroLimiti): what it changed
// may yet be taken back, so nothing is stored from the document until it ends.
bool PassoInCorso(const QTextDocument& doc);

// How many of the steps measured on `doc` stayed: a change made within a step that did not add to it was taken
// back whole with its step, and left the document as it was.
quint64 PassiTenuti(const QTextDocument& doc);

// The cap taking away the stretch of `doc` from `da` to `a` and writing `testo` there would certainly go beyond:
// a word joined longer than a word may be, a paragraph joined longer than a paragraph may be. Nessuno when it
// would not, or when that is not known beforehand (a stretch reaching out of its cell or box, line ends written):
// the step is then measured on what it leaves.
LimiteSuperato LimiteTogliendo(const QTextDocument& doc, int da, int a, const QString& testo,
                               const LimitiDocumento& limiti = {});

// The measure lent to every rich-text editor (common/ui/editor_ricco.h): a key that removes or replaces text,
// an undo and a redo are measured on what they leave, through PassoEntroLimiti and RipresaEntroLimiti.
bool PassoNellEditor(QTextEdit& editor, const std::function<void()>& passo, QString* motivo);
bool RipresaNellEditor(QTextEdit& editor, bool ripristina, QString* motivo);
bool TogliendoNellEditor(const QTextEdit& editor, int da, int a, const QString& testo, QString* motivo);

// The cap typing `testo` at `cursore` would go beyond (a line end starts a paragraph, a line separator a line;
// the file takes the bytes the letters are written with);
// measured before the key is taken, since typing joins the step before it and cannot be undone alone.
LimiteSuperato LimiteBattendo(const QTextCursor& cursore, const QString& testo, const LimitiDocumento& limiti = {});

}  // namespace plimo
