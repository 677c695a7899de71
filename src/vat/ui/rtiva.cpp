#include "vat/ui/rtiva.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace plimo {

namespace {

const char* const Intestazioni[] = {"Codice", "Aliquota", "Indetraibile", "Descrizione"};

// A rate typed with at most two whole digits and one decimal after a comma, as "22,0".
QString testoAliquotaCampo(double aliquota) { return QString::number(aliquota, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }
double valoreAliquota(const QString& testo) {
    QString t = testo;
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The main keyboard's point has no place in a rate (its decimals follow a comma, and it has no thousands): it is
// refused with a beep, as a digit field refuses a letter, rather than dropped unnoticed ("7.5" would read 75).
class PuntoNellAliquota : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Period || (k->modifiers() & Qt::KeypadModifier)) return false;
        servizi().beep();
        return true;
    }
};

}  // namespace

rtiva::rtiva(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Registrazione tabella Iva"));
    auto* blocchi = new QHBoxLayout;
    const int perBlocco = RigheTabellaIva / 2;
    for (int b = 0; b < 2; ++b) {
        auto* g = new QGridLayout;
        for (int c = 0; c < 4; ++c)
            g->addWidget(kit::Etichetta(this, QString::fromUtf8(Intestazioni[c]),
                                        QStringLiteral("Label%1").arg(b == 0 ? c + 1 : 8 - c)),
                         0, c);
        for (int r = b * perBlocco; r < (b + 1) * perBlocco; ++r) {
            const QString n = QStringLiteral("(%1)").arg(r);
            Text1[r] = kit::Campo<QLineEdit>(this, QStringLiteral("Text1") + n);
            kit::LarghezzaCaratteri(Text1[r], 6);
            kit::SelezionaEntrando(Text1[r]);  // the code field selects its whole text
            text2[r] = kit::Campo<QLineEdit>(this, QStringLiteral("text2") + n);
            text2[r]->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}(,\\d?)?")), text2[r]));
            kit::LarghezzaCaratteri(text2[r], 5);
            kit::VirgolaDalTastierino(text2[r]);  // 4, the keypad's point, 5 reads "4,5"
            text2[r]->installEventFilter(new PuntoNellAliquota(text2[r]));
            // Left, the rate shows its decimal: "22" becomes "22,0".
            connect(text2[r], &QLineEdit::editingFinished, this, [campo = text2[r]] {
                if (!campo->text().isEmpty()) campo->setText(testoAliquotaCampo(valoreAliquota(campo->text())));
            });
            Check1[r] = kit::Casella(this, QString(), QStringLiteral("Check1") + n);
            Text4[r] = kit::Campo<QLineEdit>(this, QStringLiteral("Text4") + n, 15);
            const int riga = r - b * perBlocco + 1;
            g->addWidget(Text1[r], riga, 0);
            g->addWidget(text2[r], riga, 1);
            g->addWidget(Check1[r], riga, 2, Qt::AlignCenter);
            g->addWidget(Text4[r], riga, 3);
        }
        blocchi->addLayout(g);
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(blocchi);
    kit::NomiPulsanti nomi;
    nomi.testoOk = QStringLiteral("&Registra");
    auto pulsanti = kit::OkAnnulla(this, nomi);
    l->addLayout(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &rtiva::registra);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);

    QList<ErroreArchivio> errori;
    const TabellaCodiciIva letta = LeggiTabellaIva(errori);
    for (const ErroreArchivio& e : errori) ControllaStato(e);
    // A description typed takes 15 characters; a longer one already stored (as the installation supplies them) is
    // shown and kept whole.
    qsizetype piuLunga = 15;
    for (int r = 0; r < RigheTabellaIva; ++r) piuLunga = std::max(piuLunga, letta[r].descrizione.size());
    for (int r = 0; r < RigheTabellaIva; ++r) {
        kit::LarghezzaCaratteri(Text4[r], int(piuLunga));
        if (letta[r].codice.isEmpty()) continue;
        Text1[r]->setText(letta[r].codice);
        text2[r]->setText(testoAliquotaCampo(letta[r].aliquota));
        Check1[r]->setChecked(letta[r].indetraibile);
        Text4[r]->setMaxLength(int(std::max<qsizetype>(15, letta[r].descrizione.size())));
        Text4[r]->setText(letta[r].descrizione);
    }
}

TabellaCodiciIva rtiva::tabella() const {
    TabellaCodiciIva t;
    for (int r = 0; r < RigheTabellaIva; ++r)
        t[r] = {Text1[r]->text(), valoreAliquota(text2[r]->text()), Check1[r]->isChecked(), Text4[r]->text()};
    return t;
}

void rtiva::registra() {
    const TabellaCodiciIva t = tabella();
    const QString ripetuto = CodiceIvaRipetuto(t);
    if (!ripetuto.isEmpty()) {
        Messaggio(ripetuto, tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return;
    }
    // A failed save has been reported and nothing was written: the rows stay as typed.
    if (!Riportato(ScriviTabellaIva(t))) accept();
}

vistiva::vistiva(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Tabella Iva"));
    // Every control is a label: the window itself takes the focus, when it opens and on a click on any of its
    // rows, so that Esc reaches it.
    setFocusPolicy(Qt::StrongFocus);
    kit::EscChiude(this);
    auto* g = new QGridLayout(this);
    const char* const nomi[] = {"Label61", "Label62", "Label63", "Label64"};
    for (int c = 0; c < 4; ++c) {
        QLabel* e = kit::Etichetta(this, QString::fromUtf8(Intestazioni[c]), QString::fromUtf8(nomi[c]));
        e->setAlignment(c == 3 ? Qt::AlignLeft : Qt::AlignHCenter);
        g->addWidget(e, 0, c);
    }
    QList<ErroreArchivio> errori;
    const TabellaCodiciIva letta = LeggiTabellaIva(errori);
    for (const ErroreArchivio& e : errori) ControllaStato(e);
    for (int r = 0; r < RigheTabellaIva; ++r) {
        const QString n = QStringLiteral("(%1)").arg(r);
        const RigaTabellaIva& riga = letta[r];
        const bool usata = !riga.codice.isEmpty();
        const QString testi[] = {usata ? riga.codice : QString(), usata ? TestoAliquota(riga.aliquota) : QString(),
                                 usata && riga.indetraibile ? QStringLiteral("X") : QString(),
                                 usata ? riga.descrizione : QString()};
        for (int c = 0; c < 4; ++c) {
            QLabel* e = kit::Etichetta(this, testi[c], QStringLiteral("Label%1").arg(c + 1) + n);
            e->setAlignment(c == 3 ? Qt::AlignLeft : Qt::AlignHCenter);
            g->addWidget(e, r + 1, c);
        }
    }
}

QSize vistiva::sizeHint() const {
    // The 36 rows are taller than most main windows' areas: room for the scroll bar beside them, so that the
    // descriptions stay whole.
    return QWidget::sizeHint() + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 0);
}

}  // namespace plimo
