// The ground of the sweeps over every window's date fields: the main window at 1366x768 on a company's year,
// today's date and the year's mask set, and the control Tab goes to after a field.
#pragma once

#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "finestre_prova.h"
#include "servizi_prova.h"

#include "base/dati_sessione.h"
#include "common/date.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/registro_finestre.h"
#include "shell/ui/mdiform1.h"
#include "startup/ui/finestre_avvio.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The window system's entry of the toolkit, as its own test library uses it.
Q_GUI_EXPORT bool qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* w, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace plimo::prova {

class FinestreDateProva : public FinestreProva {
public:
    static bool FermaTab(const QWidget* w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    }
    // The control of `finestra` Tab reaches after `w`.
    static QWidget* Dopo(QWidget* finestra, QWidget* w) {
        for (QWidget* p = w->nextInFocusChain(); p && p != w; p = p->nextInFocusChain())
            if (FermaTab(p) && finestra->isAncestorOf(p)) return p;
        return nullptr;
    }
    // `w` entered as Tab enters it; false when it did not take the focus.
    static bool TabDentro(QWidget* w) {
        prova::MossaVerso(w, Qt::TabFocusReason);
        elabora();
        return w->hasFocus();
    }
    // The window of `finestra` brought back in front, its MDI child the active one.
    static void Riporta(QWidget* finestra) {
        finestra->window()->activateWindow();
        if (QMdiSubWindow* b = SottoFinestraDi(finestra)) b->mdiArea()->setActiveSubWindow(b);
        elabora();
    }
    // `finestra` closed with its MDI child (or its own window).
    static void Chiudi(QWidget* finestra) {
        if (!finestra) return;
        QWidget* b = SottoFinestraDi(finestra);
        delete (b ? b : finestra->window());
        elabora();
    }
    // One key to the control that holds the focus (`w` when none does).
    static void Tasto(QWidget* w, int tasto, const QString& testo = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* fuoco = QApplication::focusWidget();
        if (!fuoco) fuoco = w;
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, tasto, m, testo);
            QApplication::sendEvent(fuoco, &e);
        }
        elabora();
    }
    static void Digita(QWidget* w, const QString& testo) {
        for (const QChar c : testo) Tasto(w, c.unicode(), QString(c));
    }
    // The window `nome` opened from the registry and brought in front.
    static QWidget* Apri(const QString& nome) {
        QString errore;
        MostraFinestra(nome, &errore);
        elabora();
        QWidget* finestra = RegistroFinestre::istanza().finestra(nome);
        EXPECT_NE(finestra, nullptr) << errore.toStdString();
        if (finestra) Riporta(finestra);
        return finestra;
    }
    // The messages told from the `da`-th on, each followed by "; ".
    std::string Detti(size_t da) const {
        std::string s;
        for (size_t i = da; i < servizi_.messaggi.size(); ++i) s += servizi_.messaggi[i].testo.toStdString() + "; ";
        return s;
    }
    const QString& anno() const { return anno_; }
    MDIForm1* principale() const { return principale_.get(); }

protected:
    void SetUp() override {
        FinestreProva::SetUp();
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
        principale_ = std::make_unique<MDIForm1>();
        RegistraFinestreAvvio();
        principale_->show();
        principale_->setWindowState(Qt::WindowNoState);
        principale_->setGeometry(0, 70, 1366, 768 - 70);
        elabora();
        anno_ = datiSessione().annoContabile;
        datiSessione().mascheraDataAnno = QStringLiteral("__/__/") + anno_;
        datiSessione().dataOdierna = QStringLiteral("20/05/") + anno_;
    }
    void TearDown() override {
        principale_.reset();
        FinestreProva::TearDown();
    }

    std::unique_ptr<MDIForm1> principale_;
    QString anno_;
};

// A person's hands on a window: keys and the mouse through the window system's entry, as the system's own input
// comes (the shortcuts looked up, the double and triple clicks made from the clicks' times).
struct Mani {
    // One key to the window that has the focus (`w`'s when none has). Ctrl with a letter carries the control
    // character, as the X keyboard gives it.
    static void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier, QString testo = {}) {
        QWindow* finestra = QGuiApplication::focusWindow();
        if (!finestra) finestra = w->window()->windowHandle();
        if (testo.isEmpty() && mod == Qt::ControlModifier && tasto >= Qt::Key_A && tasto <= Qt::Key_Z)
            testo = QString(QChar(tasto - Qt::Key_A + 1));
        qt_handleKeyEvent(finestra, QEvent::KeyPress, tasto, mod, testo);
        qt_handleKeyEvent(finestra, QEvent::KeyRelease, tasto, mod, testo);
    }
    // Digits from the main keys; "/" as the Italian keyboard types it (Shift+7), "." and "-" unshifted.
    static void Digita(QWidget* w, const QString& testo) {
        for (const QChar c : testo) Tasto(w, c.unicode(), c == u'/' ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
    // Everything from the numeric keypad.
    static void DigitaTastierino(QWidget* w, const QString& testo) {
        for (const QChar c : testo) Tasto(w, c.unicode(), Qt::KeypadModifier, QString(c));
    }
    // One key straight to `w` (an open popup, the menu bar).
    static void TastoA(QWidget* w, int tasto) {
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, tasto, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
    static void Ripeti(QWidget* w, int tasto, int volte, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        for (int i = 0; i < volte; ++i) Tasto(w, tasto, mod);
    }
    // Clicks of separate gestures are far apart in time.
    static int& Orologio() {
        static int ms = 100000;
        return ms;
    }
    static void Mouse(QWidget* w, QPoint punto, QEvent::Type tipo, Qt::MouseButton tasto, Qt::MouseButtons premuti,
                      int passo = 20) {
        Orologio() += passo;
        QWidget* alto = w->window();
        qt_handleMouseEvent(alto->windowHandle(), QPointF(w->mapTo(alto, punto)), QPointF(w->mapToGlobal(punto)),
                            premuti, tasto, tipo, Qt::NoModifier, Orologio());
    }
    // One click, or two or three in a row at the same place (a double, a triple click).
    static void Clic(QWidget* w, QPoint punto, int volte = 1) {
        Mouse(w, punto, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2000);
        Mouse(w, punto, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        for (int i = 1; i < volte; ++i) {
            Mouse(w, punto, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 60);
            Mouse(w, punto, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        }
        elabora();
    }
    // A press at `da`, the mouse moved to `a` with the button held, the release there.
    static void Trascina(QWidget* w, QPoint da, QPoint a) {
        Mouse(w, da, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2000);
        for (int i = 1; i <= 4; ++i) Mouse(w, da + (a - da) * i / 4, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        Mouse(w, a, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        elabora();
    }
    // Before the character `posizione` of the date ("dd/mm/yyyy"): 4 is between the month's digits, 8 between
    // "20" and "26" of the year.
    static QPoint Punto(CampoData* d, int posizione) { return PuntoNelTesto(d, posizione); }
    // A right click on the field: its edit popup, open (nullptr when it shows none).
    static QMenu* Popup(QWidget* finestra, CampoData* d) {
        const QPoint punto = d->rect().center();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, d->mapToGlobal(punto));
        QCoreApplication::sendEvent(d, &clic);
        elabora();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) menu = finestra->window()->findChild<QMenu*>(QStringLiteral("PopMenu1"));
        return menu && menu->isVisible() ? menu : nullptr;
    }
    // A drag of `testo` from outside that ends on the middle of the field.
    static void Rilascia(CampoData* d, const QString& testo) {
        QMimeData dati;
        dati.setText(testo);
        const QPointF punto = d->rect().center();
        QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &entra);
        QDragMoveEvent muove(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &muove);
        QDropEvent rilascio(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &rilascio);
    }
};

// The sweeps over every date field of every window, and the steps they share.
class OgniDataProva : public FinestreDateProva {
public:
    // Every window of the registry opened in turn and, for each of its date fields a person can type in (shown,
    // reached by Tab, not read-only), `prova(finestra, campo)`; false leaves the window's other fields. The
    // window is closed after its fields, unless it closed itself.
    static void OgniCampoData(const std::function<bool(QWidget* finestra, CampoData* data)>& prova) {
        for (const QString& nome : RegistroFinestre::istanza().nomi()) {
            QString errore;
            MostraFinestra(nome, &errore);
            elabora();
            QWidget* finestra = RegistroFinestre::istanza().finestra(nome);
            if (!finestra) continue;
            QWidget* bordo0 = SottoFinestraDi(finestra);
            const QPointer<QWidget> bordo = bordo0 ? bordo0 : finestra->window();
            for (const QPointer<CampoData> data : finestra->findChildren<CampoData*>()) {
                if (!bordo) break;
                if (!data || !FermaTab(data) || data->isReadOnly() || !data->isVisibleTo(finestra)) continue;
                SCOPED_TRACE((nome + QLatin1Char('.') + data->objectName()).toStdString());
                if (!prova(finestra, data) || !bordo) break;
            }
            delete bordo;
            elabora();
        }
    }
    // `data` entered by Tab, `date` typed and left by Tab for the control after it: that control, or nullptr
    // when the field kept the focus (a window of its own rule) or the window went.
    static QWidget* Lasciata(QWidget* finestra, CampoData* data, const QString& date) {
        const QPointer<CampoData> campo = data;
        Riporta(finestra);
        if (!campo || !TabDentro(campo)) return nullptr;
        const QString cifre = QString(date).remove(u'/');
        for (const QChar c : cifre) Mani::Tasto(campo, c.unicode(), Qt::NoModifier, QString(c));
        QWidget* altro = Dopo(finestra, campo);
        if (!altro) return nullptr;
        prova::MossaVerso(altro, Qt::TabFocusReason);
        elabora();
        return campo && !campo->hasFocus() ? altro : nullptr;
    }
    // The field refuses what it shows when it is left with Tab: it keeps the focus and tells the user, or, a field
    // its window checks itself, it shows no date of the years 1900-2099.
    bool RifiutaUscendo(CampoData* data) {
        const QString mostrata = data->testo();
        const size_t messaggi = servizi_.messaggi.size();
        if (data->hasFocus()) Mani::Tasto(data, Qt::Key_Tab);
        elabora();
        if (data->hasFocus() && servizi_.messaggi.size() > messaggi) return true;
        const Data letta = Data::daTesto(mostrata);
        return data->controllo() == CampoData::Controllo::Nessuno &&
               (!letta.valida() || letta.anno() < 1900 || letta.anno() > 2099);
    }
    int beep() const { return servizi_.beep_; }
    size_t messaggi() const { return servizi_.messaggi.size(); }
    QString ultimo() const { return ultimoMessaggio(); }
    prova::ServiziProva& servizi() { return servizi_; }
};

}  // namespace plimo::prova
