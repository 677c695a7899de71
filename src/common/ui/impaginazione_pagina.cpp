#include "common/ui/impaginazione_pagina.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <private/qtextdocumentlayout_p.h>

namespace plimo {

namespace {

class ImpaginazionePagina final : public QTextDocumentLayout {
public:
    using QTextDocumentLayout::QTextDocumentLayout;

protected:
    // The toolkit calls this for an inline object (a picture) each time a line being laid out reaches it, before
    // it weighs whether the object fits on that line, and raises the line to the object's height either way. An
    // object that will not fit (the line holds something already, and what it holds and the object are wider
    // than the line) counts there as no height; on the next line, where it stands first, it has its own again.
    void positionInlineObject(QTextInlineObject oggetto, int posizione, const QTextFormat& formato) override {
        QTextDocumentLayout::positionInlineObject(oggetto, posizione, formato);
        if (oggetto.width() <= 0) return;  // a frame's anchor, placed apart from the lines
        const QTextLayout* righe = document()->findBlock(posizione).layout();
        if (!righe || righe->lineCount() == 0) return;
        // Lines that are never broken keep whatever they meet.
        const QTextOption::WrapMode modo = righe->textOption().wrapMode();
        if (modo == QTextOption::NoWrap || modo == QTextOption::ManualWrap) return;
        const QTextLine riga = righe->lineAt(righe->lineCount() - 1);
        if (riga.textLength() > 0 && riga.naturalTextWidth() + oggetto.width() > riga.width()) {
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
