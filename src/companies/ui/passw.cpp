/*
 * Changes the password of the company in use in two stages. At first only the current password can
 * be typed; leaving that field runs text1_LostFocus, which compares it with the stored one and,
 * when it matches, calls sblocca to enable the new password, its confirmation and OK. OK then
 * hands both texts to SalvaPassword, and the window closes only when the password was saved. While
 * the new password is typed, eventFilter keeps blanks out of both fields.
 */
#include "companies/ui/passw.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "companies/password.h"
#include "companies/scelta_azienda.h"
#include "companies/ui/campo_password.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plimo {

PASSW::PASSW(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PASSW"));
    setWindowTitle(QStringLiteral("Cambio password"));
    setModal(true);
    kit::Modulo modulo(this);
    QLabel* label1 = kit::Etichetta(this, QStringLiteral("Password attuale"), QStringLiteral("Label1"));
    label2_ = kit::Etichetta(this, QStringLiteral("Nuova password"), QStringLiteral("Label2"));
    label3_ = kit::Etichetta(this, QStringLiteral("Conferma password"), QStringLiteral("Label3"));
    text1_ = CampoPassword(this, QStringLiteral("text1"));
    text2_ = CampoPassword(this, QStringLiteral("text2"));
    text3_ = CampoPassword(this, QStringLiteral("text3"));
    modulo.riga(label1, text1_);
    modulo.riga(label2_, text2_);
    modulo.riga(label3_, text3_);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1_ = pulsanti.ok;
    auto* command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);

    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which no common type could be deduced. sblocca enables the same five widgets, so a
    // widget added here belongs there too.
    for (QWidget* w : std::initializer_list<QWidget*>{label2_, text2_, label3_, text3_, command1_}) w->setEnabled(false);
    kit::AllUscita(text1_, [this] { text1_LostFocus(); });
    text2_->installEventFilter(this);  // the keys the new password takes
    text3_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, [this] { command1_Click(); });
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    text1_->setFocus();
    // Without the company's record its password cannot be checked: only Annulla is left.
    if (Riportato(RecordAziendaInUso())) text1_->setEnabled(false);
}

void PASSW::sblocca() {
    for (QWidget* w : std::initializer_list<QWidget*>{text2_, label2_, text3_, label3_, command1_}) w->setEnabled(true);
    // The new password could not take the focus while it was disabled, so the focus is brought to
    // it now.
    text2_->setFocus();
}

void PASSW::text1_LostFocus() {
    servizi().puntatoreAttesa(true);
    // The stored password is read from the registry record the session holds at this moment, which
    // is why the constructor asks for the record of the company in use first.
    const auto esito = ControllaPasswordAttuale(PasswordAziendaScelta(), text1_->text());
    servizi().puntatoreAttesa(false);
    switch (esito) {
    case EsitoPasswordAttuale::Sblocca: sblocca(); break;
    // Neither unlocked nor refused: the fields stay as they are, without a beep.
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
    (void)Riportato(esito.errore);
    // With other outcomes the window stays open and keeps both texts.
    if (esito.esito == EsitoCambioPassword::Salvata) accept();
    else if (esito.esito == EsitoCambioPassword::ConfermaDiversa) text2_->setFocus();
}

bool PASSW::eventFilter(QObject* oggetto, QEvent* evento) {
    // A blank typed into the new password or its confirmation is dropped with a beep.
    if ((oggetto == text2_ || oggetto == text3_) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->text() == QLatin1String(" ")) {
        servizi().beep();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace plimo
