/*
 * Asks for the company's password and closes as accepted only when ControlloPassword takes it.
 * Each OK submits the text to controllo_, whose answer also tells when to give up. That answer and
 * a closing of the window by the user both lead to termina, which ends the program.
 */
#include "companies/ui/pass.h"

#include "base/servizi.h"
#include "common/ui/kit/tasti.h"
#include "companies/termina_subito.h"
#include "companies/ui/campo_password.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace plimo {

PASS::PASS(const QString& memorizzata, QWidget* parent) : QDialog(parent), controllo_(memorizzata) {
    setObjectName(QStringLiteral("PASS"));
    setWindowTitle(QStringLiteral("Password"));
    // There is no way out but the right password: Esc does nothing.
    kit::TastoEsc(this);
    setModal(true);
    text1_ = CampoPassword(this, QStringLiteral("text1"));
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command1_->setDefault(true);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(text1_);
    riga->addWidget(command1_);
    connect(command1_, &QPushButton::clicked, this, [this] { command1_Click(); });
    text1_->setFocus();
}

void PASS::command1_Click() {
    servizi().puntatoreAttesa(true);
    const auto esito = controllo_.prova(text1_->text());
    servizi().puntatoreAttesa(false);
    if (esito == ControlloPassword::Esito::Accettata) {
        chiusaDalProgramma_ = true;
        accept();
        return;
    }
    servizi().beep();
    text1_->clear();
    if (esito == ControlloPassword::Esito::Termina) {
        termina();
        return;
    }
    text1_->setFocus();
}

void PASS::termina() {
    // Set before anything closes the window, so that closeEvent does not call termina again.
    chiusaDalProgramma_ = true;
    TerminaSubito();
    // Reached only when TerminaSubito returns, as it can with a bound function; exec then gives
    // Rejected.
    done(QDialog::Rejected);
}

void PASS::closeEvent(QCloseEvent* e) {
    if (!chiusaDalProgramma_) termina();
    e->accept();
}

}  // namespace plimo
