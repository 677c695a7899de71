// The ground of the sweeps over every window's date fields: the main window at 1366x768 on a company's year,
// today's date and the year's mask set, and the control Tab goes to after a field.
#pragma once

#include "finestre_prova.h"

#include "base/dati_sessione.h"
#include "shell/ui/mdiform1.h"
#include "startup/ui/finestre_avvio.h"

#include <QWidget>

#include <memory>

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
