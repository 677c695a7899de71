/*
 * Shows a drawn information card until the user asks not to see it again. The constructor paints
 * the card into a label and puts a check box and OK under it. A click on the card goes through
 * eventFilter to Image1_Click, which opens the related address and leaves the window open. OK goes
 * to command1_Click, which stores the refusal if the box is ticked and then closes.
 */
#include "companies/ui/info5.h"

#include "base/servizi.h"
#include "common/ui/kit/scelte.h"
#include "companies/informazioni.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The information picture: a card on deferred VAT, the subject of this release.
QPixmap immagineInformazioni() {
    QPixmap p(520, 260);
    p.fill(QColor(0xF4, 0xF7, 0xFB));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 3));
    // The frame keeps 6 pixels from each edge (6 + 508 = 514 of 520), so the 3-pixel pen is not
    // cut off.
    g.drawRoundedRect(QRectF(6, 6, 508, 248), 14, 14);
    QFont titolo(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
    g.setFont(titolo);
    g.drawText(QRect(20, 24, 480, 40), Qt::AlignCenter, QStringLiteral("IVA PER CASSA"));
    g.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    g.setPen(QColor(0x20, 0x20, 0x20));
    g.drawText(QRect(30, 80, 460, 130), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("L'iva delle vendite diventa esigibile all'incasso,\n"
                              "l'iva degli acquisti diventa detraibile al pagamento.\n\n"
                              "Fare clic sull'immagine per le informazioni ufficiali."));
    return p;
}

}  // namespace

INFO5::INFO5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("INFO5"));
    setWindowTitle(QStringLiteral("Informazioni"));
    setModal(true);
    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(immagineInformazioni());
    image1->setCursor(Qt::PointingHandCursor);
    image1->installEventFilter(this);
    check1_ = kit::Casella(this, QStringLiteral("Non mostrare più in futuro"), QStringLiteral("Check1"));
    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setDefault(true);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(image1);
    colonna->addWidget(check1_);
    colonna->addWidget(command1, 0, Qt::AlignRight);
    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });
}

void INFO5::command1_Click() {
    // The tick counts only here: closing the window without OK leaves the setting as it was.
    if (check1_->isChecked()) NonMostrarePiu(Informazione::Info5);
    accept();
}

void INFO5::Image1_Click() {
    servizi().apriDocumento(IndirizzoInformazioni());  // a failure leaves the window as it is
}

bool INFO5::eventFilter(QObject* oggetto, QEvent* evento) {
    // QLabel has no click signal, so a mouse release stands for one. The label is recognised by
    // its object name, which must stay the one set in the constructor.
    if (evento->type() == QEvent::MouseButtonRelease && oggetto->objectName() == QLatin1String("Image1")) {
        Image1_Click();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace plimo
