#include "common/ui/kit/modulo.h"

#include "common/ui/campi/campo_data.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace plimo::kit {

QLabel* Etichetta(QWidget* finestra, const QString& testo, const QString& nome) {
    auto* l = new QLabel(testo, finestra);
    l->setObjectName(nome);
    return l;
}

QPushButton* Pulsante(QWidget* finestra, const QString& testo, const QString& nome) {
    auto* p = new QPushButton(testo, finestra);
    p->setObjectName(nome);
    return p;
}

void LarghezzaCaratteri(QLineEdit* campo, int caratteri) {
    const QFontMetrics fm(campo->font());
    const QMargins m = campo->textMargins();
    const int cornice = 2 * campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, campo);
    const int larghezza = fm.horizontalAdvance(QString(std::min(caratteri, 60), u'x')) + m.left() + m.right() +
                          cornice + 8;  // the field's own inner margins
    campo->setMinimumWidth(larghezza);
}

Modulo::Modulo(QWidget* finestra, QGridLayout* griglia)
    : finestra_(finestra), griglia_(griglia ? griglia : new QGridLayout(finestra)) {
    riga_ = griglia_->count() > 0 ? griglia_->rowCount() : 0;
}

void Modulo::riga(QLabel* etichetta, QWidget* campo) {
    griglia_->addWidget(etichetta, riga_, 0);
    griglia_->addWidget(campo, riga_, 1, Qt::AlignLeft);
    ++riga_;
}

void Modulo::rigaIntera(QWidget* w) { griglia_->addWidget(w, riga_++, 0, 1, 2); }

void Modulo::rigaIntera(QLayout* l) { griglia_->addLayout(l, riga_++, 0, 1, 2); }

Pulsanti OkAnnulla(QWidget* finestra, const NomiPulsanti& nomi) {
    Pulsanti p;
    p.ok = Pulsante(finestra, nomi.testoOk, nomi.nomeOk);
    p.annulla = Pulsante(finestra, nomi.testoAnnulla, nomi.nomeAnnulla);
    p.annulla->setProperty(ProprietaSenzaControlli, true);
    p.riga = new QHBoxLayout;
    p.riga->addStretch(1);
    p.riga->addWidget(p.ok);
    p.riga->addWidget(p.annulla);
    return p;
}

QString ACapo(const QString& testo, int caratteri) {
    QStringList righe;
    QString riga;
    for (const QString& parola : testo.split(u' ', Qt::SkipEmptyParts)) {
        if (!riga.isEmpty() && riga.size() + 1 + parola.size() > caratteri) {
            righe << riga;
            riga.clear();
        }
        riga += (riga.isEmpty() ? QString() : QStringLiteral(" ")) + parola;
    }
    if (!riga.isEmpty()) righe << riga;
    return righe.join(u'\n');
}

QCheckBox* Casella(QWidget* finestra, const QString& testo, const QString& nome) {
    auto* c = new QCheckBox(testo, finestra);
    c->setObjectName(nome);
    return c;
}

void Ingrigisci(QWidget* campo, bool grigio) {
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, grigio ? QColor(224, 224, 224) : campo->window()->palette().color(QPalette::Base));
    campo->setPalette(p);
}

void Abilita(QWidget* campo, bool abilitato) {
    campo->setEnabled(abilitato);
    Ingrigisci(campo, !abilitato);
}

bool CambioDiFuocoVero(const QEvent* e) {
    const auto motivo = static_cast<const QFocusEvent*>(e)->reason();
    return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::MenuBarFocusReason;
}

bool UscitaVera(const QEvent* e) { return e->type() == QEvent::FocusOut && CambioDiFuocoVero(e); }

void RiprendiFuoco(QWidget* campo) {
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(Qt::OtherFocusReason); });
}

}  // namespace plimo::kit
