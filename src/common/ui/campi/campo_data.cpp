#include "common/ui/campi/campo_data.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/ui/kit/modulo.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>

namespace plimo {

namespace {
// A check that shows its message moves the focus around; no other date field checks meanwhile.
bool controlloInCorso = false;
// Two digits, a slash, two digits, a slash and four digits; "_" for a place not typed.
constexpr QLatin1StringView MascheraData("00/00/0000;_");
}  // namespace

CampoData::CampoData(QWidget* parent, Controllo controllo) : QLineEdit(parent), controllo_(controllo) {
    setInputMask(MascheraData);
    azzera();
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
}

void CampoData::azzera() {
    rimettiMaschera();
    const QString anno = datiSessione().annoContabile;
    setText(mascheraAnno_ && anno.size() == 4 ? QStringLiteral("__/__/") + anno : QString());
    setCursorPosition(0);
}

bool CampoData::vuota() const {
    // Only the untouched mask: a date typed in part (a year alone, a day alone) is a date to check.
    const QString t = testo();
    return t == QLatin1String("__/__/____") || t == QStringLiteral("__/__/") + datiSessione().annoContabile;
}

QString CampoData::chiave() const { return DataInChiave(testo()); }

bool CampoData::controlla() const {
    QString copia = testo();
    switch (controllo_) {
    case Controllo::Nessuno: return true;
    case Controllo::Anno: return ControllaDataAnno(copia);
    case Controllo::Data: return ControllaData(copia);
    case Controllo::Larga: return ControllaDataLarga(copia);
    }
    return true;
}

void CampoData::focusInEvent(QFocusEvent* e) {
    // A field emptied of its mask takes it back, with the empty date, whenever the focus comes to it.
    if (senzaMaschera_) azzera();
    QLineEdit::focusInEvent(e);
    const auto motivo = e->reason();
    // The focus comes with a click, or comes back with its window (a click on its title, another window closed, a
    // popup or a message gone): the next click in the field is the user's first there.
    entrataConClic_ = motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason &&
                      motivo != Qt::ShortcutFocusReason;
    // An entry by the user starts the date afresh; the focus given back by a refusal, a popup, a dialog or
    // another window (or by the window itself) keeps what the field shows.
    if (kit::EntrataVera(e) && !mantieneData_) azzera();
    // Typing overwrites the mask from the day on; the year already shown stays.
    if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::ShortcutFocusReason ||
        motivo == Qt::OtherFocusReason) {
        deselect();
        setCursorPosition(0);
    }
}

void CampoData::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    const bool entrata = entrataConClic_;
    entrataConClic_ = false;
    clicDiEntrata_ = entrata;
    // The click that enters the field, or one in the untouched mask, puts the caret at the day: a date is typed
    // from the day, not from where the click landed (over the year it would give "__/__/2012", in the middle of a
    // kept date it would drop the last digits typed).
    if (e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier && (entrata || vuota())) {
        deselect();
        setCursorPosition(0);
    }
}

void CampoData::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    // The double click that enters the field, or one in the untouched mask, selects no part of the date: typing
    // starts from the day, as after a single click.
    if (e->button() == Qt::LeftButton && (clicDiEntrata_ || vuota())) {
        deselect();
        setCursorPosition(0);
    }
}

void CampoData::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    entrataConClic_ = false;
    if (controllo_ == Controllo::Nessuno || controlloInCorso) return;
    // Only when the user moves the focus to another control; switching windows, opening a menu or another field
    // taking the focus back after its refusal checks nothing (the date is checked when the user leaves it).
    if (!kit::UscitaDaControllare(e)) return;
    if (ammettiVuota_ && vuota()) return;
    if (kit::UscitaDaPulsante()) {  // a button acts on the entries: it waits for the check
        controlloInCorso = true;
        const bool valida = controlla();
        controlloInCorso = false;
        if (!valida) kit::RifiutaCampo(this);
        return;
    }
    // The check runs once the focus has settled, so that its message does not interrupt the focus change.
    QPointer<CampoData> campo = this;
    kit::ControllaDopoUscita(this, [campo] {
        if (!campo || controlloInCorso || !campo->isVisible()) return;
        controlloInCorso = true;
        const bool valida = campo->controlla();
        if (!valida && campo) kit::RifiutaCampo(campo);
        controlloInCorso = false;
    });
}

bool FineNonPrimaDellInizio(const CampoData* dalla, CampoData* alla) {
    if (alla->chiave() >= dalla->chiave()) return true;
    servizi().beep();
    Messaggio(QStringLiteral("La data finale è minore della data iniziale"), tipo_messaggio::Avviso,
              QStringLiteral("Errore"));
    alla->setFocus();
    return false;
}

}  // namespace plimo
