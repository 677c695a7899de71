#include "common/ui/editor_ricco.h"

#include "base/messaggio.h"
#include "base/servizi.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QToolTip>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <QVariant>

#include <optional>
#include <utility>

namespace plimo {

namespace {

CancelloEditori& cancelloPrestato() {
    static CancelloEditori cancello;
    return cancello;
}

// The document of an editor with no gate: a picture, a style sheet or a link its text names is never looked for.
class DocumentoInerte : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

MisuraPassi& misuraPrestata() {
    static MisuraPassi misura;
    return misura;
}

// The keys that remove text, whatever their modifiers: each may join two paragraphs or two words.
bool TastoCheToglie(QKeyEvent* e) {
    return e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Cut) ||
           e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteStartOfWord) ||
           e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteCompleteLine);
}

// The stretch the key `e` takes away from the text at `c`, when it is known before the key acts: the selection,
// or the blank or line end right before the caret (BackSpace) or after it (Delete). BackSpace at the start of a
// list item or of an indented paragraph takes away the list or an indent, not the line end.
std::optional<std::pair<int, int>> TrattoTolto(const QTextCursor& c, const QKeyEvent* e) {
    if (c.hasSelection()) return std::pair{c.selectionStart(), c.selectionEnd()};
    if ((e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier) return std::nullopt;
    const QTextDocument& doc = *c.document();
    const int p = c.position();
    if (e->key() == Qt::Key_Backspace && p > 0 && doc.characterAt(p - 1).isSpace()) {
        if (c.atBlockStart() && (c.currentList() || c.blockFormat().indent() > 0)) return std::nullopt;
        return std::pair{p - 1, p};
    }
    if (e->key() == Qt::Key_Delete && p + 1 < doc.characterCount() && doc.characterAt(p).isSpace())
        return std::pair{p, p + 1};
    return std::nullopt;
}

// Redo: Ctrl+Y on every desktop, besides the keys the desktop gives it (Ctrl+Shift+Z where Ctrl+Y is not one).
bool TastoRipristina(QKeyEvent* e) {
    return e->matches(QKeySequence::Redo) ||
           (e->key() == Qt::Key_Y && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier);
}

// Whether the editor writes the text of `e`, as Qt's text editors decide it: whatever the modifiers (AltGr comes
// with Control and Alt, and Alt alone writes its letter), except Control with or without Shift, which only
// writes a formatting character.
bool ScriveTesto(QKeyEvent* e) {
    const QString testo = e->text();
    if (testo.isEmpty()) return false;
    const QChar c = testo.front();
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    return c.isPrint() || c.isHighSurrogate() || c.category() == QChar::Other_PrivateUse || c == QLatin1Char('\t');
}

}  // namespace

void ImpostaMisuraPassi(const MisuraPassi& misura) { misuraPrestata() = misura; }

void ImpostaCancelloEditori(const CancelloEditori& cancello) { cancelloPrestato() = cancello; }

EditorRicco::EditorRicco(QWidget* parent) : QTextEdit(parent) {
    if (cancelloPrestato().prepara) cancelloPrestato().prepara(*this);
    else setDocument(new DocumentoInerte(this));
}

bool EditorRicco::mostraHtml(const QString& html) {
    const CancelloEditori& cancello = cancelloPrestato();
    bool mostrato = true;
    if (!cancello.mostraHtml) {
        setPlainText(html);
    } else {
        cancello.prepara(*this);
        mostrato = cancello.mostraHtml(*this, html);
        if (!mostrato) clear();
    }
    document()->setModified(false);
    return mostrato;
}

bool EditorRicco::mostraPagina(const QString& testo, const QString& titolo) {
    const CancelloEditori& cancello = cancelloPrestato();
    EsitoPaginaMostrata esito = EsitoPaginaMostrata::Intera;
    QString motivo;
    if (!cancello.mostraPagina) {
        setPlainText(testo);
    } else {
        cancello.prepara(*this);
        esito = cancello.mostraPagina(*this, testo, motivo);
    }
    document()->setModified(false);
    // Read-only while it shows a page it cannot store; a read-only editor stays so.
    const bool intera = esito == EsitoPaginaMostrata::Intera;
    if (intera == bloccata_) {
        bloccata_ = !intera && !isReadOnly();
        if (bloccata_ || intera) setReadOnly(!intera);
    }
    if (esito != EsitoPaginaMostrata::Intera) AvvisoConBeep(motivo, titolo);
    return esito == EsitoPaginaMostrata::Intera;
}

bool EditorRicco::paginaDaRegistrare(QString& testo, const QString& titolo, const QString& premessa) const {
    const CancelloEditori& cancello = cancelloPrestato();
    testo.clear();
    if (document()->isEmpty()) return true;
    if (!cancello.paginaDaRegistrare) {
        testo = toPlainText();
        return true;
    }
    QString motivo;
    if (cancello.paginaDaRegistrare(*this, testo, motivo)) return true;
    testo.clear();
    AvvisoConBeep(premessa.isEmpty() ? motivo : premessa + QStringLiteral("\n\n") + motivo, titolo);
    return false;
}

bool EditorRicco::canInsertFromMimeData(const QMimeData* dati) const {
    if (!cancelloPrestato().inserisci || !acceptRichText()) return dati->hasText();
    return QTextEdit::canInsertFromMimeData(dati) || dati->hasImage();
}

void EditorRicco::insertFromMimeData(const QMimeData* dati) {
    if (!dati || isReadOnly()) return;
    const CancelloEditori& cancello = cancelloPrestato();
    if (!cancello.inserisci) {
        if (dati->hasText()) insertPlainText(dati->text());
        return;
    }
    QMimeData soloTesto;
    if (!acceptRichText()) soloTesto.setText(dati->text());
    cancello.prepara(*this);
    QString motivo;
    if (!cancello.inserisci(*this, acceptRichText() ? *dati : soloTesto, &motivo)) rifiuta(motivo);
}

bool EditorRicco::lasciaCadere(const QMimeData& dati, const QPointF& punto, Qt::DropAction azione, const QObject* sorgente) {
    if (isReadOnly() || !canInsertFromMimeData(&dati)) return false;
    const QTextCursor selezione = textCursor();
    const bool sposta = azione == Qt::MoveAction && sorgente && (sorgente == this || sorgente == viewport()) &&
                        selezione.hasSelection();
    const int dove = cursorForPosition(punto.toPoint()).position();
    // Moved onto itself: nothing changes.
    if (sposta && dove >= selezione.selectionStart() && dove <= selezione.selectionEnd()) return true;
    const CancelloEditori& cancello = cancelloPrestato();
    if (!cancello.lascia) {
        QTextCursor arrivo = cursorForPosition(punto.toPoint());
        arrivo.beginEditBlock();
        if (sposta) textCursor().removeSelectedText();
        setTextCursor(arrivo);
        insertFromMimeData(&dati);
        arrivo.endEditBlock();
        return true;
    }
    QMimeData soloTesto;
    if (!acceptRichText()) soloTesto.setText(dati.text());
    cancello.prepara(*this);
    QString motivo;
    if (cancello.lascia(*this, acceptRichText() ? dati : soloTesto, dove, sposta, &motivo)) return true;
    rifiuta(motivo);
    return false;
}

void EditorRicco::dropEvent(QDropEvent* e) {
    // The caret the drag showed goes, as at the end of every drag over the editor.
    QDragLeaveEvent fine;
    QTextEdit::dragLeaveEvent(&fine);
    if (lasciaCadere(*e->mimeData(), e->position(), e->dropAction(), e->source())) e->acceptProposedAction();
    else e->ignore();
}

void EditorRicco::mouseMoveEvent(QMouseEvent* e) {
    bool trascinato = false;
    bool* fuori = std::exchange(trascinamento_, &trascinato);
    QTextEdit::mouseMoveEvent(e);
    trascinamento_ = fuori;
    if (!trascinato) return;
    // What the editor keeps for a held button goes, as at the end of every drag over it.
    QDragLeaveEvent fine;
    QTextEdit::dragLeaveEvent(&fine);
}

bool EditorRicco::viewportEvent(QEvent* e) {
    // A drag is made as a child of the page's viewport.
    if (trascinamento_ && e->type() == QEvent::ChildAdded) *trascinamento_ = true;
    return QTextEdit::viewportEvent(e);
}

void EditorRicco::rifiuta(const QString& motivo) {
    servizi().beep();
    if (motivo.isEmpty()) return;
    QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()), motivo, this);
    emit rifiutato(motivo);
}

bool EditorRicco::passoMisurato(const std::function<void()>& passo) {
    const MisuraPassi& misura = misuraPrestata();
    if (!cancelloPrestato().inserisci || !misura.passo) {
        passo();
        return true;
    }
    QString motivo;
    if (misura.passo(*this, passo, &motivo)) return true;
    rifiuta(motivo);
    return false;
}

void EditorRicco::annulla() {
    const MisuraPassi& misura = misuraPrestata();
    QString motivo;
    if (isReadOnly()) return;
    if (!cancelloPrestato().inserisci || !misura.ripresa) undo();
    else if (!misura.ripresa(*this, false, &motivo)) rifiuta(motivo);
    ensureCursorVisible();
}

void EditorRicco::ripristina() {
    const MisuraPassi& misura = misuraPrestata();
    QString motivo;
    if (isReadOnly()) return;
    if (!cancelloPrestato().inserisci || !misura.ripresa) redo();
    else if (!misura.ripresa(*this, true, &motivo)) rifiuta(motivo);
    ensureCursorVisible();
}

void EditorRicco::keyPressEvent(QKeyEvent* e) {
    const CancelloEditori& cancello = cancelloPrestato();
    if (!cancello.battitura || isReadOnly()) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Undo) || TastoRipristina(e)) {
        e->accept();
        e->matches(QKeySequence::Undo) ? annulla() : ripristina();
        return;
    }
    QString testo;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        testo = (e->modifiers() & Qt::ShiftModifier) ? QString(QChar(QChar::LineSeparator)) : QStringLiteral("\n");
    else if (ScriveTesto(e))
        testo = e->text();
    // Letters over a selection or over the letters after the caret take their place: measured on what they
    // leave, with what the keys that remove text leave.
    const bool sostituisce = !testo.isEmpty() && (textCursor().hasSelection() || overwriteMode());
    if (sostituisce || TastoCheToglie(e)) {
        const MisuraPassi& misura = misuraPrestata();
        if (const auto tratto = TrattoTolto(textCursor(), e); tratto && cancello.inserisci && misura.togliendo) {
            QString motivo;
            if (!misura.togliendo(*this, tratto->first, tratto->second, testo, &motivo)) {
                rifiuta(motivo);
                e->accept();
                return;
            }
        }
        passoMisurato([&] { QTextEdit::keyPressEvent(e); });
        e->accept();
        return;
    }
    QString motivo;
    if (!testo.isEmpty() && !cancello.battitura(*this, testo, &motivo)) {
        rifiuta(motivo);
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void EditorRicco::inputMethodEvent(QInputMethodEvent* e) {
    const CancelloEditori& cancello = cancelloPrestato();
    const QString testo = e->commitString();
    if (!cancello.battitura || isReadOnly() || testo.isEmpty()) {
        QTextEdit::inputMethodEvent(e);
        return;
    }
    // Letters that take the place of others are measured on what they leave, as keys are.
    if (textCursor().hasSelection() || e->replacementLength() != 0) {
        passoMisurato([&] { QTextEdit::inputMethodEvent(e); });
        e->accept();
        return;
    }
    QString motivo;
    if (cancello.battitura(*this, testo, &motivo)) {
        QTextEdit::inputMethodEvent(e);
        return;
    }
    rifiuta(motivo);
    // The letters refused are not written; what the input method is still composing stays shown.
    QInputMethodEvent senza(e->preeditString(), e->attributes());
    QTextEdit::inputMethodEvent(&senza);
    e->accept();
}

}  // namespace plimo
