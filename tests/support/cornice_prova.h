// A window as the menu opens it, a child window in a main window's area at 1366x768, and a person's hands on it
// through the window system's entry: keys (so that the accelerators, Alt and a letter, answer them as they do for
// a person) and a click on the close box of the window's frame.
//     AreaProva area;
//     QWidget* finestra = area.apri("VISSCA", [] { return new VISSCA; });
//     area.digita("3102");
//     area.tasto(Qt::Key_Tab);
//     area.crocetta(finestra);
#pragma once

#include "common/ui/registro_finestre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

// The window system's entry of the toolkit, as its own test library uses it.
Q_GUI_EXPORT bool qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* w, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace plimo::prova {

class AreaProva {
public:
    AreaProva() {
        area_ = new QMdiArea;
        principale_.setCentralWidget(area_);
        principale_.resize(1366, 768);
        principale_.show();
        principale_.activateWindow();
        RegistroFinestre::istanza().impostaArea(area_);
        Elabora();
    }
    ~AreaProva() {
        for (QMdiSubWindow* s : area_->subWindowList()) delete s;
        Elabora();
        RegistroFinestre::istanza().impostaArea(nullptr);
        for (const QString& nome : nomi_) RegistroFinestre::istanza().rimuovi(nome);
    }
    AreaProva(const AreaProva&) = delete;
    AreaProva& operator=(const AreaProva&) = delete;

    // The window `nome` made by `fabbrica`, opened as the menu opens it and in front.
    QWidget* apri(const QString& nome, FabbricaFinestra fabbrica) {
        RegistroFinestre::istanza().registra(nome, std::move(fabbrica));
        if (!nomi_.contains(nome)) nomi_ << nome;
        QString errore;
        QWidget* finestra = MostraFinestra(nome, &errore);
        EXPECT_NE(finestra, nullptr) << errore.toStdString();
        Elabora();
        return finestra;
    }
    // Whether the window `nome` is still open.
    static bool Aperta(const QString& nome) { return RegistroFinestre::istanza().finestra(nome) != nullptr; }

    // One key to the window that has the focus, as the keyboard gives it (Alt+letter reaches the accelerators).
    void tasto(int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier, QString testo = {}) {
        QWindow* finestra = QGuiApplication::focusWindow();
        if (!finestra) finestra = principale_.windowHandle();
        if (testo.isEmpty() && tasto >= Qt::Key_A && tasto <= Qt::Key_Z)
            testo = QString(QChar(tasto)).toLower();
        else if (testo.isEmpty() && tasto == Qt::Key_Escape)
            testo = QString(QChar(27));
        qt_handleKeyEvent(finestra, QEvent::KeyPress, tasto, mod, testo, false, 1);
        qt_handleKeyEvent(finestra, QEvent::KeyRelease, tasto, mod, testo, false, 1);
        Elabora();
        // An accelerator shows its button down for a moment before it clicks: the moment is waited for.
        QElapsedTimer attesa;
        attesa.start();
        while (attesa.elapsed() < 2000) {
            bool giu = false;
            for (const QAbstractButton* b : principale_.findChildren<QAbstractButton*>()) giu = giu || b->isDown();
            if (!giu) break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        Elabora();
    }
    void digita(const QString& testo) {
        for (const QChar c : testo) tasto(c.unicode(), Qt::NoModifier, QString(c));
    }
    // A click of the left button on `w` at `punto` (its centre when not given).
    void clic(QWidget* w, std::optional<QPoint> punto = std::nullopt) {
        const QPoint p = punto.value_or(w->rect().center());
        // The mouse comes to the point (a move to where it stands already is no move).
        mouse(w, p + QPoint(1, 1), QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        mouse(w, p, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        mouse(w, p, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        mouse(w, p, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        Elabora();
    }
    // A click on the close box of `finestra`'s frame.
    void crocetta(QWidget* finestra) {
        QMdiSubWindow* cornice = SottoFinestraDi(finestra);
        ASSERT_NE(cornice, nullptr);
        // The title bar as the frame lays it out for its style.
        QStyleOptionTitleBar barra;
        barra.initFrom(cornice);
        barra.subControls = QStyle::SC_All;
        barra.titleBarFlags = cornice->windowFlags();
        barra.titleBarState = cornice->windowState() | QStyle::State_Active;
        barra.state |= QStyle::State_Active;
        const int bordo = cornice->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &barra, cornice) ? 0 : 4;
        const int alto = cornice->style()->pixelMetric(QStyle::PM_TitleBarHeight, &barra, cornice) - bordo;
        barra.rect = QRect(bordo, bordo, cornice->width() - 2 * bordo, alto);
        const QRect chiudi =
            cornice->style()->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarCloseButton, cornice);
        ASSERT_TRUE(chiudi.isValid());
        clic(cornice, chiudi.center());
    }

    static void Elabora() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private:
    void mouse(QWidget* w, QPoint punto, QEvent::Type tipo, Qt::MouseButton tasto, Qt::MouseButtons premuti) {
        // Every click a gesture of its own, never half of a double click, from one area to the next too.
        static int orologio = 500000;
        orologio += 2000;
        qt_handleMouseEvent(principale_.windowHandle(), QPointF(w->mapTo(&principale_, punto)),
                            QPointF(w->mapToGlobal(punto)), premuti, tasto, tipo, Qt::NoModifier, orologio);
    }

    QMainWindow principale_;
    QMdiArea* area_ = nullptr;
    QStringList nomi_;
};

}  // namespace plimo::prova
