#include "common/ui/impaginazione_pagina.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <private/qtextdocumentlayout_p.h>
#include <private/qtextengine_p.h>

namespace plimo {

namespace {

// Whether the line `riga` of the paragraph `righe`, laid out in the mode `modo`, may break between its start and
// the object at `oggetto` (within the paragraph): a line that may break anywhere, or one with a break allowed
// there. Words ending in an opening bracket or quote, or a non-breaking space, allow none before the object.
bool PuoAndareACapo(const QTextLayout& righe, QTextOption::WrapMode modo, int inizio, int oggetto) {
    if (oggetto <= inizio) return false;
    if (modo == QTextOption::WrapAnywhere || modo == QTextOption::WrapAtWordBoundaryOrAnywhere) return true;
    const QCharAttributes* attributi = righe.engine()->attributes();
    if (!attributi) return false;
    for (int i = inizio + 1; i <= oggetto; ++i)
        if (attributi[i].lineBreak) return true;
    return false;
}

class ImpaginazionePagina final : public QTextDocumentLayout {
public:
    using QTextDocumentLayout::QTextDocumentLayout;

protected:
    // The toolkit calls this for an inline object (a picture) each time a line being laid out reaches it, before
    // it weighs whether the object fits on that line, and raises the line to the object's height either way. An
    // object that will not fit (the line may break before it, and what it holds and the object are wider than the
    // line) counts there as no height; on the next line, where it stands first, it has its own again.
    void positionInlineObject(QTextInlineObject oggetto, int posizione, const QTextFormat& formato) override {
        QTextDocumentLayout::positionInlineObject(oggetto, posizione, formato);
        if (oggetto.width() <= 0) return;  // a frame's anchor, placed apart from the lines
        const QTextLayout* righe = document()->findBlock(posizione).layout();
        if (!righe || righe->lineCount() == 0) return;
        // Lines that are never broken keep whatever they meet.
        const QTextOption::WrapMode modo = righe->textOption().wrapMode();
        if (modo == QTextOption::NoWrap || modo == QTextOption::ManualWrap) return;
        const QTextLine riga = righe->lineAt(righe->lineCount() - 1);
        const int inizio = riga.textStart(), dove = posizione - document()->findBlock(posizione).position();
        // What the line holds before the object, measured on its letters: the line counts only the words it has
        // closed so far.
        if (PuoAndareACapo(*righe, modo, inizio, dove) &&
            righe->engine()->width(inizio, dove - inizio).toReal() + oggetto.width() > riga.width()) {
            oggetto.setAscent(0);
            oggetto.setDescent(0);
        } else if (oggetto.height() <= 0) {
            resizeInlineObject(oggetto, posizione, formato);
        }
    }
};

}  // namespace

void ImpostaImpaginazionePagina(QTextDocument& doc, bool pagina) {
    const bool nostra = dynamic_cast<ImpaginazionePagina*>(doc.documentLayout()) != nullptr;
    if (nostra == pagina) return;
    if (pagina) doc.setDocumentLayout(new ImpaginazionePagina(&doc));
    else doc.setDocumentLayout(new QTextDocumentLayout(&doc));
}

}  // namespace plimo
