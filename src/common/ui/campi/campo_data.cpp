#include "common/ui/campi/campo_data.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/ui/kit/modulo.h"

#include <QApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace plimo {

namespace {
// A check that shows its message moves the focus around; no other date field checks meanwhile.
bool controlloInCorso = false;
// Two digits, a slash, two digits, a slash and four digits; "_" for a place not typed.
constexpr QLatin1StringView MascheraData("00/00/0000;_");

bool EntrataDaTastiera(Qt::FocusReason motivo) {
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::ShortcutFocusReason;
}

bool Separatore(const QString& t) {
    return t.size() == 1 && (t[0] == u'/' || t[0] == u'-' || t[0] == u'.');
}

// The keys a date field takes, listed: a digit and a separator (Shift and the keypad allowed, no Ctrl, Alt or
// Meta), Backspace and Delete, the keys that move the caret or the selection, undo and redo, cut and copy (the
// paste is read apart); and the keys that carry no character and no Ctrl, Alt or Meta (Tab, Enter, Esc, F5, the
// arrows), which the field leaves to its window.
bool TastoDellaData(const QKeyEvent* e) {
    using K = QKeySequence::StandardKey;
    static constexpr K consentiti[] = {
        K::Undo, K::Redo, K::Cut, K::Copy, K::SelectAll,
        K::MoveToNextChar, K::MoveToPreviousChar, K::MoveToNextWord, K::MoveToPreviousWord,
        K::MoveToStartOfLine, K::MoveToEndOfLine, K::MoveToStartOfBlock, K::MoveToEndOfBlock,
        K::MoveToStartOfDocument, K::MoveToEndOfDocument,
        K::SelectNextChar, K::SelectPreviousChar, K::SelectNextWord, K::SelectPreviousWord,
        K::SelectStartOfLine, K::SelectEndOfLine, K::SelectStartOfBlock, K::SelectEndOfBlock,
        K::SelectStartOfDocument, K::SelectEndOfDocument,
    };
    for (const K k : consentiti)
        if (e->matches(k)) return true;
    const bool comandi = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (comandi) return false;
    const QString t = e->text();
    if (t.size() == 1 && ((t[0] >= u'0' && t[0] <= u'9') || Separatore(t))) return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    return t.isEmpty() || !t[0].isPrint();
}
}  // namespace

CampoData::CampoData(QWidget* parent, Controllo controllo) : QLineEdit(parent), controllo_(controllo) {
    kit::SeguiIlFuoco();
    setInputMask(MascheraData);
    azzera();
    // A digit refused holds until the text changes: the date is then the one the user sees being made.
    connect(this, &QLineEdit::textChanged, this, [this] { cifraRifiutata_ = false; });
}

void CampoData::svuotaSenzaMaschera() {
    senzaMaschera_ = true;
    setInputMask(QString());
    clear();
}

void CampoData::rimettiMaschera() {
    if (!senzaMaschera_) return;
    senzaMaschera_ = false;
    setInputMask(MascheraData);
}

void CampoData::impostaTesto(const QString& data) {
    rimettiMaschera();
    QString cifre = data;
    cifre.remove(u'/');
    setText(DataConBarre(cifre));
    cifraRifiutata_ = false;
    annoSegue_ = -1;
}

void CampoData::azzera() {
    rimettiMaschera();
    const QString anno = datiSessione().annoContabile;
    setText(mascheraAnno_ && anno.size() == 4 ? QStringLiteral("__/__/") + anno : QString());
    setCursorPosition(0);
    cifraRifiutata_ = false;
    annoSegue_ = -1;
}

bool CampoData::vuota() const {
    // Only the untouched mask: a date typed in part (a year alone, a day alone) is a date to check.
    const QString t = testo();
    return t == QLatin1String("__/__/____") || t == QStringLiteral("__/__/") + datiSessione().annoContabile;
}

QString CampoData::chiave() const { return DataInChiave(testo()); }

bool CampoData::controlla() const {
    if (cifraRifiutata_) {
        // The date shown is not the one typed: a digit of it found no place. Told once: the date shown is then
        // the user's, to keep or to type again.
        cifraRifiutata_ = false;
        return AvvisaDataNonValida();
    }
    QString copia = testo();
    switch (controllo_) {
    case Controllo::Nessuno: return true;  // its window checks it
    case Controllo::Anno: return ControllaDataAnno(copia);
    case Controllo::Data: return ControllaData(copia);
    case Controllo::Larga: return ControllaDataLarga(copia);
    }
    return true;
}

bool CampoData::controllaPerIlLavoro() const {
    if (!controlla()) return false;
    // A field its window checks by itself still never hands the work a date typed in part or impossible.
    if (controllo_ == Controllo::Nessuno && DataScritta::leggi(testo()).rifiutata()) return AvvisaDataNonValida();
    return true;
}

void CampoData::riprendiPerCorreggere() {
    kit::RifiutaCampo(this);
    selectAll();
}

void CampoData::riprendiDopoLavoro() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
    primoClic_ = true;
    annoSegue_ = -1;
}

bool CampoData::tuttaSelezionata() const {
    return hasSelectedText() && selectionStart() == 0 && selectionLength() >= displayText().size();
}

bool CampoData::incollaTesto(const QString& testo) {
    const QString anno = datiSessione().annoContabile;
    QString data = DataIncollata(testo, anno.toInt());
    // A day and a month alone take the working year, as when they are typed over the year's empty date.
    if (data.size() == 6) data = mascheraAnno_ && anno.size() == 4 ? data + anno : QString();
    // Only a date of the calendar: "32/13/2026" pasted is refused here, not shown to be refused later.
    if (data.isEmpty() || isReadOnly() || !Data::daTesto(data).valida()) {
        servizi().beep();
        return false;
    }
    impostaTesto(data);
    setCursorPosition(0);
    return true;
}

bool CampoData::incolla(QClipboard::Mode modo) { return incollaTesto(QApplication::clipboard()->text(modo)); }

void CampoData::cancellaSelezione() {
    if (isReadOnly() || !hasSelectedText()) return;
    if (tuttaSelezionata())
        azzera();
    else
        del();
}

void CampoData::chiudiParte() {
    // After one digit of the day or the month: that digit is the part, with a zero before it.
    const int p = hasSelectedText() ? -1 : cursorPosition();
    QString t = displayText();
    if ((p == 1 || p == 4) && t[p - 1].isDigit()) {
        t[p] = t[p - 1];
        t[p - 1] = u'0';
        setText(t);
        setCursorPosition(p + 2);
    } else if (p == 2 || p == 5) {
        setCursorPosition(p + 1);
    } else {
        return;
    }
    // After the month the year follows, typed whole: the year shown goes ("1/3/19" is no date of 1919 or 1924).
    if (p >= 4) {
        t = displayText();
        setText(t.left(6));
        setCursorPosition(6);
    }
}

void CampoData::focusInEvent(QFocusEvent* e) {
    // A field emptied of its mask takes it back, with the empty date, whenever the focus comes to it.
    if (senzaMaschera_) azzera();
    const int cursore = cursorPosition();
    QLineEdit::focusInEvent(e);
    primoClic_ = true;
    const auto motivo = e->reason();
    if (kit::EntrataVera(e)) {
        if (entrata_ == Entrata::DallaMaschera) azzera();
        else if (entrata_ == Entrata::Oggi) impostaTesto(datiSessione().dataOdierna);
        // Typed from the keyboard, the date is written from the day; the year already shown stays.
        if (EntrataDaTastiera(motivo)) {
            deselect();
            setCursorPosition(0);
        }
    } else if (EntrataDaTastiera(motivo)) {
        setCursorPosition(cursore);  // the toolkit's own move of the caret, undone: the focus only came back
    }
}

void CampoData::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        primoClic_ = false;
        incolla();
        return;
    }
    // Only the keys that type or edit a date, and those that move the caret or the selection, reach the date; any
    // other key that carries a character or Ctrl, Alt or Meta is refused with a beep and changes nothing, selected
    // or not (Ctrl+1 is no digit, Ctrl+Backspace no Backspace).
    if (!TastoDellaData(e)) {
        if (!isReadOnly()) servizi().beep();
        return;
    }
    const QString t = e->text();
    const bool cifra = t.size() == 1 && t[0] >= u'0' && t[0] <= u'9';
    const int annoSegue = annoSegue_;
    if (e->key() != Qt::Key_Shift && e->key() != Qt::Key_Control && e->key() != Qt::Key_Alt) annoSegue_ = -1;
    if (!isReadOnly() && tuttaSelezionata()) {
        if (cifra) {
            azzera();  // the date starts again: the digit is the day's first
        } else if (e->matches(QKeySequence::Cut)) {
            copy();
            cancellaSelezione();
            return;
        } else if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
            cancellaSelezione();
            return;
        }
    }
    if (e->key() != Qt::Key_Shift && e->key() != Qt::Key_Control && e->key() != Qt::Key_Alt) primoClic_ = false;
    if (cifra && !isReadOnly()) {
        // Over part of the date: that part emptied first, the digit typed where it began (the toolkit would keep
        // the year's digits after a selection that began inside it).
        if (hasSelectedText()) del();
        const int p = cursorPosition();
        // No place left after the year: the digit is refused, and so is the date when it is left.
        if (p >= displayText().size()) {
            cifraRifiutata_ = true;
            servizi().beep();
            return;
        }
        // A digit that lands in the year and does not follow the year's digits typed just before begins a year
        // typed whole: the year shown goes, so that a year typed in part is refused rather than completed with
        // digits nobody typed ("0103201" is no 01/03/2016, "16" typed inside 2026 no 2016).
        const int posto = p == 5 ? 6 : p;
        if (posto >= 6 && posto != annoSegue) {
            setText(displayText().left(6));
            setCursorPosition(6);
        }
        QLineEdit::keyPressEvent(e);
        if (cursorPosition() > 6) annoSegue_ = cursorPosition();
        return;
    }
    // A separator as any keyboard gives it: Shift+7 on an Italian keyboard, the keypad's.
    if (Separatore(t)) {
        if (!isReadOnly()) chiudiParte();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CampoData::inputMethodEvent(QInputMethodEvent* e) {
    // A character composed by an input method (a dead key, compose) is typed as a key: digits go in one by one,
    // anything else is refused and the date stays as it is.
    const QString testo = e->commitString();
    if (testo.isEmpty() || isReadOnly()) {
        e->accept();
        return;
    }
    for (const QChar c : testo) {
        QKeyEvent tasto(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        keyPressEvent(&tasto);
    }
    e->accept();
}

void CampoData::mousePressEvent(QMouseEvent* e) {
    // The middle button places the caret as the left one does; its paste comes at the release.
    if (e->button() != Qt::LeftButton && e->button() != Qt::MiddleButton) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    const bool primo = primoClic_;
    primoClic_ = false;
    annoSegue_ = -1;
    clicDiEntrata_ = primo;
    trascinaDa_ = -1;
    QLineEdit::mousePressEvent(e);
    if (vuota()) {
        // In the untouched mask the date is typed from the day, wherever the click lands.
        deselect();
        setCursorPosition(0);
    } else if (primo) {
        // The first click selects the whole date: what is typed next is a whole date, never digits mixed into
        // the date shown; a drag from here selects what it covers.
        if (e->button() == Qt::LeftButton) trascinaDa_ = cursorPosition();
        selectAll();
    }
}

void CampoData::mouseMoveEvent(QMouseEvent* e) {
    if (trascinaDa_ >= 0 && (e->buttons() & Qt::LeftButton)) {
        const int qui = cursorPositionAt(e->position().toPoint());
        if (qui != trascinaDa_) setSelection(trascinaDa_, qui - trascinaDa_);
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void CampoData::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) trascinaDa_ = -1;
    if (e->button() == Qt::MiddleButton) {  // the selection's paste of X11, read as any paste
        if (QApplication::clipboard()->supportsSelection() && !isReadOnly() && incolla(QClipboard::Selection)) return;
        // Nothing pasted: the caret stands as after a left click (the toolkit moves it at the press).
        if (vuota()) {
            deselect();
            setCursorPosition(0);
        } else if (clicDiEntrata_) {
            selectAll();
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CampoData::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (vuota()) {
        deselect();
        setCursorPosition(0);
    } else if (clicDiEntrata_) {
        selectAll();  // the double click that enters the field selects the whole date, as its first click
    }
}

void CampoData::dropEvent(QDropEvent* e) {
    // The drop caret the drag showed goes, as when the drag leaves.
    QDragLeaveEvent via;
    QLineEdit::dragLeaveEvent(&via);
    if (isReadOnly() || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    // Dropped on a field that has not the focus: the field is entered first (as a click enters it), so that the
    // date dropped is checked when the user leaves it.
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    if (incollaTesto(e->mimeData()->text()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void CampoData::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    trascinaDa_ = -1;
    // A field its window checks itself still refuses a date a digit of which found no place.
    if ((controllo_ == Controllo::Nessuno && !cifraRifiutata_) || controlloInCorso) return;
    // Only when the user moves the focus to another control of the window; switching windows, opening a menu or
    // another field taking the focus back after its refusal checks nothing (the date is checked when the user
    // leaves it).
    if (!kit::UscitaDaControllare(e)) return;
    if (ammettiVuota_ && vuota() && !cifraRifiutata_) return;
    if (kit::UscitaDaPulsante()) {  // a button acts on the entries: it waits for the check
        controlloInCorso = true;
        const bool valida = controlla();
        controlloInCorso = false;
        if (!valida) riprendiPerCorreggere();
        return;
    }
    // The check runs once the focus has settled, so that its message does not interrupt the focus change.
    QPointer<CampoData> campo = this;
    kit::ControllaDopoUscita(this, [campo] {
        if (!campo || controlloInCorso || !kit::CampoLasciabile(campo)) return;
        controlloInCorso = true;
        const bool valida = campo->controlla();
        if (!valida && campo) campo->riprendiPerCorreggere();
        controlloInCorso = false;
    });
}

void CampoData::impostaVuotaDiventa(std::function<QString()> data) {
    vuotaDiventa_ = std::move(data);
    installEventFilter(this);
}

void CampoData::impostaVuotaDiventaOggi() {
    impostaVuotaDiventa([] { return datiSessione().dataOdierna; });
}

void CampoData::riempiSeVuota() {
    if (!vuotaDiventa_ || !vuota()) return;
    // Only a whole, possible date is taken: a from-date typed in part or impossible, refused in its turn, is never
    // copied into the field.
    const QString data = vuotaDiventa_();
    if (Data::daTesto(data).valida()) impostaTesto(data);
}

bool CampoData::event(QEvent* e) {
    // The field's own filter goes first again among its filters whenever the field shows or is entered (the
    // filters a window installs later would run before it): the window's handling of the exit, then the field's
    // check, see the date taken.
    if (vuotaDiventa_ && (e->type() == QEvent::Show || e->type() == QEvent::FocusIn)) installEventFilter(this);
    return QLineEdit::event(e);
}

bool CampoData::eventFilter(QObject* o, QEvent* e) {
    if (o == this && vuotaDiventa_ && kit::UscitaVera(e) && kit::CampoLasciabile(this)) riempiSeVuota();
    return QLineEdit::eventFilter(o, e);
}

bool FineNonPrimaDellInizio(const CampoData* dalla, CampoData* alla) {
    if (alla->chiave() >= dalla->chiave()) return true;
    servizi().beep();
    Messaggio(QStringLiteral("La data finale è minore della data iniziale"), tipo_messaggio::Avviso,
              QStringLiteral("Errore"));
    alla->setFocus();
    alla->selectAll();
    return false;
}

}  // namespace plimo
