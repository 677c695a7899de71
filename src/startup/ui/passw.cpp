/*
 * Changes the company's password in two stages. Leaving the first field checks the current
 * password, and a good answer unlocks the two new fields and OK; OK then saves and closes the
 * dialog only when the save succeeds. The event filter drives the first stage and the button the
 * second. The check compares with `dataz.r`, so the record of the company in use must be the
 * current one.
 */
#include "startup/ui/passw.h"

#include "archive/sessione.h"
#include "base/servizi.h"
#include "shell/ui/mdiform1.h"
#include "startup/password.h"
#include "startup/ui/campo_password.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plimo {

PASSW::PASSW(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PASSW"));
    setWindowTitle(QStringLiteral("Cambio password"));
    ApplicaSfondo(this);
    setModal(true);
    auto etichetta = [this](const QString& testo, const char* nome) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    QLabel* label1 = etichetta(QStringLiteral("Password attuale"), "Label1");
    label2_ = etichetta(QStringLiteral("Nuova password"), "Label2");
    label3_ = etichetta(QStringLiteral("Conferma password"), "Label3");
    text1_ = CampoPassword(this, QStringLiteral("text1"));
    text2_ = CampoPassword(this, QStringLiteral("text2"));
    text3_ = CampoPassword(this, QStringLiteral("text3"));
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    auto* command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    command2->setObjectName(QStringLiteral("Command2"));

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(label1, 0, 0);
    griglia->addWidget(text1_, 0, 1);
    griglia->addWidget(label2_, 1, 0);
    griglia->addWidget(text2_, 1, 1);
    griglia->addWidget(label3_, 2, 0);
    griglia->addWidget(text3_, 2, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2);
    griglia->addLayout(pulsanti, 3, 0, 1, 2);

    // Everything past the current password starts disabled, so OK cannot be pressed until sblocca
    // has run.
    for (QWidget* w : std::initializer_list<QWidget*>{label2_, text2_, label3_, text3_, command1_}) w->setEnabled(false);
    text1_->installEventFilter(this);
    text2_->installEventFilter(this);
    text3_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, [this] { command1_Click(); });
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    text1_->setFocus();
}

void PASSW::sblocca() {
    // Enabling comes before setFocus, because a disabled field does not take the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{text2_, label2_, text3_, label3_, command1_}) w->setEnabled(true);
    text2_->setFocus();
}

void PASSW::text1_LostFocus() {
    servizi().puntatoreAttesa(true);
    const auto esito = ControllaPasswordAttuale(sessione().dataz.r.password, text1_->text());
    servizi().puntatoreAttesa(false);
    // Niente leaves the dialog as it stands, with the new fields in whatever state they had.
    // Rifiutata empties the field and brings the focus back for another try.
    switch (esito) {
    case EsitoPasswordAttuale::Sblocca: sblocca(); break;
    case EsitoPasswordAttuale::Niente: break;
    case EsitoPasswordAttuale::Rifiutata:
        servizi().beep();
        text1_->clear();
        text1_->setFocus();
        break;
    }
}

void PASSW::command1_Click() {
    servizi().puntatoreAttesa(true);
    const auto esito = SalvaPassword(text2_->text(), text3_->text());
    servizi().puntatoreAttesa(false);
    // When the confirmation differs, the focus returns to the new password and both texts stay.
    // With any other failure the dialog just remains open.
    if (esito == EsitoCambioPassword::Salvata) accept();
    else if (esito == EsitoCambioPassword::ConfermaDiversa) text2_->setFocus();
}

bool PASSW::eventFilter(QObject* oggetto, QEvent* evento) {
    // Switching to another window or opening the context menu also takes the focus away, but the
    // user has not finished with the field. Without these two exclusions a half-typed password
    // would be checked and perhaps cleared.
    if (oggetto == text1_ && evento->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        text1_LostFocus();
    }
    // A blank typed into the new password or its confirmation is dropped with a beep.
    if ((oggetto == text2_ || oggetto == text3_) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->text() == QLatin1String(" ")) {
        servizi().beep();
        // Returning true keeps the key from the field. The focus event above is instead passed on,
        // since the field needs it for its own handling.
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace plimo
