// How the pages' editors (the notes, the agenda, the notes of a customer or supplier) lay their text out: as the
// toolkit does, except that a picture which does not fit on the line of the text before it leaves that line as
// tall as its letters, and starts the next line right below them, as a word processor or a browser shows it. The
// toolkit makes that line as tall as the picture that moved on, a white band above the picture (a page opening
// with a word and then a photograph wider than the box opened on white). What the document holds is not
// touched: only where its lines stand.
#pragma once

class QTextDocument;

namespace plimo {

// Gives `doc` the pages' layout, or with `pagina` false the toolkit's own (the word processor's, whose lines stand
// on screen as they print); nothing when it has it already.
void ImpostaImpaginazionePagina(QTextDocument& doc, bool pagina);

}  // namespace plimo
