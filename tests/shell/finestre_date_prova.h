// The ground of the sweeps over every window's date fields: the main window at 1366x768 on a company's year,
// today's date and the year's mask set, and the control Tab goes to after a field.
#pragma once

#include "finestre_prova.h"

#include "base/dati_sessione.h"
#include "common/ui/registro_finestre.h"
#include "shell/ui/mdiform1.h"
#include "startup/ui/finestre_avvio.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <memory>
#include <string>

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
        w->setFocus(Qt::TabFocusReason);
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

}  // namespace plimo::prova
