// A rich-text box as the office archives keep its page (the notebook and notecards, the agenda's days, the
// notes of a customer or supplier): its contents as an RTF document, read back before it is stored, and a
// stored page put back into it. A page the reader refuses is never shown as an empty page that could be stored
// over it: it is shown without its pictures when that is what it went beyond, else not at all.
#pragma once

#include "common/ui/editor_ricco.h"
#include "office/limiti_documento.h"

#include <QSet>
#include <QString>

class QTextEdit;

namespace plimo {

QString RtfDellaPagina(const QTextEdit& pagina);

// Puts the stored RTF page `rtf` into the box (an empty one empties it); `superato` takes the cap a page not
// shown whole went beyond. A page not shown at all leaves the box empty, the reason written in it
// (MotivoPaginaNonMostrata) as the text an empty box shows.
EsitoPaginaMostrata CaricaRtfNellaPagina(QTextEdit& pagina, const QString& rtf, LimiteSuperato* superato = nullptr);

// What a warning says of a page shown only in part (`esito` Parziale) or not at all, for the cap `limite`.
QString MotivoPaginaNonMostrata(EsitoPaginaMostrata esito, LimiteSuperato limite);

// A stored page (RTF, or HTML as the notes of a customer or supplier were kept before) put into the box; `motivo`
// the warning for a page not shown whole.
EsitoPaginaMostrata MostraPaginaNelBox(QTextEdit& box, const QString& testo, QString& motivo);

// Whether the RTF bytes of a page open again as the box shows a page: the reader's caps (`limiti`, those of a
// page when not given), and the points of its pictures as their headers give them, after `puntiContati` points
// of pictures counted apart; `superato` takes the cap they go beyond.
bool PaginaRtfRileggibile(const QByteArray& rtf, LimiteSuperato* superato = nullptr,
                          const LimitiDocumento* limiti = nullptr, qint64 puntiContati = 0);

// The points of a picture as the header of its bytes gives them; 0 when it gives none.
qint64 PuntiImmagine(const QByteArray& byte);

// What a warning says of a page whose store was refused for the cap `limite`.
QString MotivoPaginaNonRegistrata(LimiteSuperato limite);

// The page of the box as it is stored, read back first through the reader that shows a page: false, the
// warning in `motivo` and `rtf` empty, when it would not open again.
bool RtfRileggibile(const QTextEdit& box, QString& rtf, QString& motivo);

// A page that would not open again answered once, and again only after it was stored in between; until it is
// stored, the page stays unsaved, and leaving it asks first. A window showing two pages (the notebook's facing
// pages) shares one: each page is kept apart, so that storing one never marks the other stored.
class AvvisoPagina {
public:
    // Whether to warn of the outcome of the check of the page `pagina` (`riletta` false: it would not open again).
    bool avvisa(bool riletta, const void* pagina = nullptr) {
        const bool primo = !riletta && !nonRegistrate_.contains(pagina);
        if (riletta) nonRegistrate_.remove(pagina);
        else nonRegistrate_.insert(pagina);
        return primo;
    }
    // Whether a page shown holds changes its last check refused to store.
    bool nonRegistrata() const { return !nonRegistrate_.isEmpty(); }
    // Whether the pages may be left (other pages shown, the window closed): a page with changes not stored
    // asks under `titolo`, and only Yes leaves it, its changes dropped.
    bool lasciare(const QString& titolo);

private:
    QSet<const void*> nonRegistrate_;
};

}  // namespace plimo
