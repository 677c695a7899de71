// What the window tests of the shell share (windows that outlive a test body are deleted after it, so a
// fixture keeps its windows on the heap): a fresh data folder with its parameters read, the
// program folder inside it, scripted services, modal windows that do not wait, and a clean registry after
// each test.
#pragma once

#include "archive/sessione.h"
#include "cartella_prova.h"
#include "common/ui/kit/gesti.h"
#include "common/ui/registro_finestre.h"
#include "images/immagini_scanner.h"
#include "servizi_prova.h"
#include "startup/parametri.h"
#include "shell/ui/menu_popup_finestre.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plimo::prova {

// Lets deferred deletions and queued calls run.
inline void elabora() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Chooses the item `caption` of the open popup `menu` as a person does: the mouse moved onto it, then the left
// button pressed and released there; or, with `tasti`, Up from the menu's end to the item and Enter.
inline void ScegliNelMenu(QMenu* menu, const QString& caption, bool tasti) {
    QAction* voce = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == caption) voce = a;
    ASSERT_NE(voce, nullptr) << caption.toStdString();
    if (tasti) {
        const QList<QAction*> voci = menu->actions();
        for (qsizetype i = voci.size() - 1; i >= voci.indexOf(voce); --i) {
            if (voci[i]->isSeparator()) continue;
            QKeyEvent su(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &su);
        }
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &invio);
        return;
    }
    const QPoint punto = menu->actionGeometry(voce).center();
    const QPoint globale = menu->mapToGlobal(punto);
    for (int i = 0; i < 8; ++i) {  // more than a jitter: the menu takes the release as a choice
        QMouseEvent mossa(QEvent::MouseMove, punto, globale, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &mossa);
    }
    QMouseEvent premuto(QEvent::MouseButtonPress, punto, globale, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &premuto);
    QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, globale, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &rilasciato);
}

// A right click in the middle of `campo` and the item `voce` of the edit popup it shows ("PopMenu1" of
// `finestra`) chosen with the mouse: the field keeps the focus through the click.
inline void DalMenuModifica(QWidget& finestra, QWidget* campo, const QString& voce) {
    const QPoint punto = campo->rect().center();
    {
        // The right button's press that opens the menu moves the focus into the field.
        const kit::GestoDiProva destro(campo, Qt::MouseFocusReason);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, campo->mapToGlobal(punto));
        QCoreApplication::sendEvent(campo, &clic);
    }
    EXPECT_EQ(finestra.focusWidget(), campo);
    auto* menu = finestra.findChild<QMenu*>(QStringLiteral("PopMenu1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    ScegliNelMenu(menu, voce, false);
    elabora();
}

// A notes window of two pages holding the texts given.
class NotesFinte : public QWidget, public FinestraNotes {
public:
    explicit NotesFinte(const QString& prima = {}, const QString& seconda = {}) {
        auto* l = new QVBoxLayout(this);
        for (QTextEdit*& p : pagine_) l->addWidget(p = new QTextEdit(this));
        if (!prima.isEmpty()) pagine_[0]->setPlainText(prima);
        if (!seconda.isEmpty()) pagine_[1]->setPlainText(seconda);
    }
    QTextEdit* paginaNotes(int pagina) override { return pagina == 1 || pagina == 2 ? pagine_[pagina - 1] : nullptr; }

private:
    QTextEdit* pagine_[2] = {};
};

// The capture window lists no device: the system's scanners are never asked.
class SenzaScanner : public Scanner {
public:
    SenzaScanner() { impostaScanner(this); }
    ~SenzaScanner() override { impostaScanner(nullptr); }
    QList<DispositivoScanner> dispositivi() override { return {}; }
    bool acquisisci(const QString&, PaginaScansionata&, QString&) override { return false; }
};

class FinestreProva : public ::testing::Test {
protected:
    void SetUp() override {
        sessione().cartellaProgramma = cartella_.percorso();
        ASSERT_FALSE(LeggiParametriAvvio());
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowType() != Qt::Popup) w->deleteLater();
        elabora();
        for (const QString& nome : registrate_) RegistroFinestre::istanza().rimuovi(nome);
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    }

    // Registers a window for this test only.
    void registra(const QString& nome, FabbricaFinestra fabbrica) {
        registrate_.push_back(nome);
        RegistroFinestre::istanza().registra(nome, std::move(fabbrica));
    }

    // The text of the last message shown (empty when none).
    QString ultimoMessaggio() const { return servizi_.messaggi.empty() ? QString() : servizi_.messaggi.back().testo; }

    ServiziProva servizi_;
    CartellaProva cartella_;
    SenzaScanner scanner_;

private:
    std::vector<QString> registrate_;
};

}  // namespace plimo::prova
