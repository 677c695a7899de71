// The word processor's caps lent to every rich-text editor of the program (common/ui/editor_ricco.h): its
// document, its paste and its reading of an HTML text.
#pragma once

class QTextEdit;

namespace plimo {

// Lends the gate, once the windows are registered at start-up.
void RegistraCancelloEditori();

// Whether `editor` lays its text out with the font's shaping (ligatures): the word processor's editor does; a page
// does not where its script needs none, since a key lays its whole paragraph out again and a page's paragraph may
// hold 150,000 letters. Set on the editor's font, which its document takes and keeps through a change of the
// program's font.
void ImpostaFormeDelTesto(QTextEdit& editor, bool forme);

}  // namespace plimo
