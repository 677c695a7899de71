/*
 * Drives real windows in tests as a person would, with keys, mouse clicks and focus moves sent
 * through Qt's own event delivery. The application has to exist before any widget, and
 * AssicuraApplicazioneFinestre creates it once per process. The free functions move the focus or
 * click on a given control, while BancoProva finds controls by name and builds on them, its calls
 * chaining through the returned reference. A name that is not found makes a step do nothing. Some
 * steps send focus events by hand, because Qt delivers none to a window that is not active.
 */
#include "banco_prova.h"

#include "common/ui/kit/gesti.h"
#include "common/ui/kit/rotella.h"
#include "common/ui/kit/tastiera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <string>

namespace plimo::prova {

// Does nothing when an application already exists, so any test may call it. On the offscreen
// platform it first describes a single 1366 by 768 screen at 96 dpi, which makes positions and
// sizes the same on every machine.
void AssicuraApplicazioneFinestre() {
    if (QCoreApplication::instance()) return;
    // Static because Qt keeps referring to argc and argv for as long as the application lives;
    // piattaforma is static too, as argv[2] points into its buffer.
    static int argc = 1;
    static char nome[] = "test_finestre";
    static char opzione[] = "-platform";
    static std::string piattaforma;
    static char* argv[] = {nome, nullptr, nullptr, nullptr};
    QString configurazione;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        // The process id in the name keeps test programs running side by side from overwriting
        // each other's file.
        configurazione =
            QDir(QDir::tempPath()).filePath(QStringLiteral("plimo-schermo-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(configurazione);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(R"({"screens": [{"name": "1366x768", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        // Closed before the application starts, so that the platform plugin reads the complete
        // text.
        file.close();
        piattaforma = "offscreen:configfile=" + configurazione.toStdString();
        argv[1] = opzione;
        argv[2] = piattaforma.data();
        argc = 3;
    }
    // Never deleted: it registers itself as the application instance and lasts until the process
    // ends.
    new kit::Applicazione(argc, argv);
    kit::RotellaSoloConFuoco();  // as the program's start
    kit::TastieraComune();
    if (!configurazione.isEmpty()) QFile::remove(configurazione);  // read as the application started
}

// Without a point the click falls on the centre of the control. The window must already be shown,
// since a QWidget has no window handle before its native window is created.
void ClicDelMouse(QWidget* w, std::optional<QPoint> punto, bool lento) {
    const QPointF p(punto.value_or(w->rect().center()));
    QWidget* alto = w->window();
    QWindow* finestra = alto->windowHandle();
    if (!finestra) {
        ADD_FAILURE() << "the window of the click is not shown";
        return;
    }
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The local position is in the coordinates of the top-level window, because the event is
        // delivered there and not to the control. On release no button is listed as still down.
        QMouseEvent e(t, w->mapTo(alto, p), w->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Handed to the window as the window system hands it: the application finds the control under the
        // mouse and gives the focus as for a person's click.
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(finestra, &e);
        // A slow click lets whatever the press has queued run before the release arrives.
        if (lento && t == QEvent::MouseButtonPress) QCoreApplication::processEvents();
    }
}

namespace {

// The control that Tab moves to from `w` (not a part of `w`, as a combo's own line).
QWidget* Successivo(QWidget* w) {
    // Walks the focus chain, which is circular, and stops on coming back to the start. Disabled,
    // hidden or click-only controls are skipped, as the Tab key does.
    for (QWidget* p = w->nextInFocusChain(); p && p != w; p = p->nextInFocusChain())
        if ((p->focusPolicy() & Qt::TabFocus) && p->isVisible() && p->isEnabled() && w->window()->isAncestorOf(p) &&
            !w->isAncestorOf(p))
            return p;
    return nullptr;
}

}  // namespace

// Moves the focus and sends nothing more, so a window that is not active gets no FocusIn from it.
// The gesture object lives until the function returns and so spans the whole move.
void MossaVerso(QWidget* w, Qt::FocusReason motivo) {
    const kit::GestoDiProva gesto(w, motivo);
    w->setFocus(motivo);
}

// Adds an explicit FocusIn to the move, so the control's entry handling runs even in an inactive
// window. In an active one it may therefore run twice.
void EntraCon(QWidget* w, Qt::FocusReason motivo) {
    const kit::GestoDiProva gesto(w, motivo);
    w->setFocus(motivo);
    QFocusEvent dentro(QEvent::FocusIn, motivo);
    QApplication::sendEvent(w, &dentro);
}

void EsceCon(QWidget* w, Qt::FocusReason motivo) {
    // The focus moves on (a field that refuses takes it back); in a window that is not the active one the
    // field's LostFocus is sent here.
    const bool attivo = w->hasFocus();
    // Both this and the focus state above are taken before the move, which changes the focus and
    // may enable or disable controls.
    QWidget* prossimo = Successivo(w);
    const kit::GestoDiProva gesto(w, motivo);
    if (prossimo) prossimo->setFocus(motivo);
    // When the field had the focus and there was somewhere to go, Qt has already sent the
    // FocusOut; sending another would run the field's checks twice.
    if (!attivo || !prossimo) {
        QFocusEvent fuori(QEvent::FocusOut, motivo);
        QApplication::sendEvent(w, &fuori);
    }
}

// Takes the activation away and gives it back, processing events after each step so that the
// window sees both changes. The other window is destroyed on return.
void UnAltraFinestraDavanti(QWidget& finestra) {
    QWidget altra;
    altra.show();
    altra.activateWindow();
    QCoreApplication::processEvents();
    finestra.activateWindow();
    QCoreApplication::processEvents();
}

BancoProva::BancoProva(QWidget& finestra, ServiziProva& servizi) : finestra_(finestra), servizi_(servizi) {
    if (!finestra_.isVisible()) finestra_.show();
}

// Sent straight to the control, whether or not it has the focus, and handled before the call
// returns.
void BancoProva::invia(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori, const QString& testo) {
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori, testo);
    QApplication::sendEvent(w, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori, testo);
    QApplication::sendEvent(w, &rilasciato);
}

BancoProva& BancoProva::scrivi(const QString& nome, const QString& testo) {
    auto* w = campo(nome);
    if (!w) return *this;
    EntraCon(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A line edit is emptied with the Delete key, not with clear(), so its own key handling
        // takes part. Other controls, such as a combo, are not emptied here and get the typing
        // right after the focus.
        e->selectAll();
        invia(w, Qt::Key_Delete, Qt::NoModifier, {});
        // With an input mask the characters fill fixed positions, so typing has to start from the
        // first.
        if (!e->inputMask().isEmpty()) e->setCursorPosition(0);
    }
    return digita(nome, testo);
}

BancoProva& BancoProva::digita(const QString& nome, const QString& testo) {
    auto* w = campo(nome);
    if (!w) return *this;
    for (const QChar c : testo) {
        // For letters Qt's key code is that of the capital: "a" is sent as key 65, Qt::Key_A, with
        // "a" as its text. Shift is not reported even for capitals.
        int tasto = c.toUpper().unicode();
        if (c == u' ') tasto = Qt::Key_Space;
        invia(w, tasto, Qt::NoModifier, QString(c));
    }
    return *this;
}

BancoProva& BancoProva::tasto(const QString& nome, int tasto, Qt::KeyboardModifiers modificatori) {
    auto* w = campo(nome);
    if (!w) return *this;
    // Keys not listed below, such as Tab or the arrows, are sent with empty text.
    QString testo;
    if (tasto == Qt::Key_Period) testo = QStringLiteral(".");
    else if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) testo = QStringLiteral("\r");
    else if (tasto == Qt::Key_Escape) testo = QString(QChar(27));
    else if (tasto == Qt::Key_Backspace) testo = QString(QChar(8));
    invia(w, tasto, modificatori, testo);
    return *this;
}


BancoProva& BancoProva::esci(const QString& nome) {
    if (auto* w = campo(nome)) EsceCon(w);
    return *this;
}

// Returns the starting field followed by one name for each Tab, so one step from "Combo1" can give
// "Combo1", "Combo2". The list is shorter if the focus is lost on the way.
QStringList BancoProva::tab(const QString& primo, int passi) {
    auto* w = campo(primo);
    if (!w) return {};
    finestra_.activateWindow();
    MossaVerso(w);
    QCoreApplication::processEvents();
    QStringList nomi{w->objectName()};
    for (int i = 0; i < passi; ++i) {
        // Read again at every step, because a field that refuses to be left may have taken the
        // focus back.
        QWidget* fuoco = finestra_.focusWidget();
        if (!fuoco) break;
        invia(fuoco, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::processEvents();
        nomi << (finestra_.focusWidget() ? finestra_.focusWidget()->objectName() : QString());
    }
    return nomi;
}

// Acts on the button directly, without moving the focus, so the field being edited is not left;
// clicca goes through the mouse and does leave it. A disabled button ignores it.
BancoProva& BancoProva::premi(const QString& nome) {
    if (auto* p = campo<QAbstractButton>(nome)) p->click();
    return *this;
}

BancoProva& BancoProva::clicca(const QString& nome) {
    if (auto* w = campo(nome)) {
        finestra_.activateWindow();
        QCoreApplication::processEvents();
        ClicDelMouse(w);
    }
    return *this;
}

BancoProva& BancoProva::rispondi(std::initializer_list<int> risposte) {
    // Added after the answers still waiting, so several calls queue up in order.
    servizi_.risposte.insert(servizi_.risposte.end(), risposte.begin(), risposte.end());
    return *this;
}

QString BancoProva::testo(const QString& nome) const {
    auto* w = campo(nome);
    // The text as displayed, with mask characters, or with the echo characters of a password
    // field.
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->displayText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return w ? w->property("text").toString() : QString();
}

}  // namespace plimo::prova
