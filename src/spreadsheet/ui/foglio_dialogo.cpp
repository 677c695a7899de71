/*
 * Gives the derived dialogs their OK and Annulla buttons and a tiled background. The picture comes
 * from a static function pointer that must be set before a dialog is built, because the
 * constructor asks for it once and keeps the result for paintEvent().
 */
#include "spreadsheet/ui/foglio_dialogo.h"
#include "common/parametri_finestre.h"
#include "common/ui/campi/campo_data.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace plimo {

DialogoFoglio::FonteSfondo DialogoFoglio::fonteSfondo_ = nullptr;

void DialogoFoglio::impostaFonteSfondo(FonteSfondo fonte) { fonteSfondo_ = fonte; }

DialogoFoglio::DialogoFoglio(QWidget* parent) : QDialog(parent) {
    if (ParametriFinestreInUso().stileSfondo > 0 && fonteSfondo_) sfondo_ = fonteSfondo_();
}

void DialogoFoglio::aggiungiPulsanti(QBoxLayout* layout) {
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command1_->setDefault(true);
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setProperty(ProprietaSenzaControlli, true);  // leaves without using the entries
    riga->addWidget(command1_);
    riga->addWidget(command2_);
    layout->addLayout(riga);
    // OK does not close the dialog by itself: the derived conferma() has to call accept(), and the
    // dialog stays open when it does not.
    connect(command1_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoFoglio::paintEvent(QPaintEvent* e) {
    if (!sfondo_.isNull()) {
        QPainter p(this);
        p.drawTiledPixmap(rect(), sfondo_);
    }
    QDialog::paintEvent(e);
}

}  // namespace plimo
