// The message window. Its arrangement is kept in twips, as drawn, and turned into pixels of the window's screen
// at 1440 twips to the inch (15 twips a pixel at 96 dpi).
#include "common/ui/messagg.h"

#include "base/servizi.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/tasti.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace plimo {

namespace {

// The arrangement as drawn, in twips.
constexpr int kSinistraTesto = 960;      // left edge of the text label
constexpr int kSinistraIcona = 240;
constexpr int kAltoIcona = 360;
constexpr int kLatoIcona = 540;          // 36 pixels at 96 dpi
constexpr int kAltezzaZonaTesto = 1500;  // from the top of the window to just above the buttons
constexpr int kStaccoPulsanti = 60;
constexpr int kAltezzaPulsanti = 375;
constexpr int kMargineBasso = 210;
constexpr int kDistanzaSiNo = 105;
constexpr int kLarghezzaOk = 1335;
constexpr int kLarghezzaSi = 1230;
constexpr int kLarghezzaNo = 1215;
constexpr int kSogliaCentrato = 2800;

QPixmap disegnaIcona(IconaMessaggio icona, int lato, qreal dpr) {
    QPixmap pm(QSize(lato, lato) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = lato;

    switch (icona) {
    case IconaMessaggio::Errore: {
        // White cross on a red disc.
        p.setPen(QPen(QColor(140, 0, 0), l * 0.04));
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QRectF(l * 0.04, l * 0.04, l * 0.92, l * 0.92));
        p.setPen(QPen(Qt::white, l * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(l * 0.33, l * 0.33), QPointF(l * 0.67, l * 0.67));
        p.drawLine(QPointF(l * 0.67, l * 0.33), QPointF(l * 0.33, l * 0.67));
        break;
    }
    case IconaMessaggio::Avviso: {
        // Exclamation mark on a yellow triangle.
        const QPointF triangolo[] = {{l * 0.5, l * 0.05}, {l * 0.97, l * 0.92}, {l * 0.03, l * 0.92}};
        p.setPen(QPen(QColor(130, 95, 0), l * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 208, 0));
        p.drawPolygon(triangolo, 3);
        p.setPen(QPen(Qt::black, l * 0.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(l * 0.5, l * 0.36), QPointF(l * 0.5, l * 0.62));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(l * 0.5, l * 0.78), l * 0.06, l * 0.06);
        break;
    }
    case IconaMessaggio::Informazione:
    case IconaMessaggio::Domanda: {
        // A blue "i" or question mark in a speech bubble.
        const QRectF fumetto(l * 0.04, l * 0.04, l * 0.92, l * 0.72);
        QPainterPath bordo;
        bordo.addEllipse(fumetto);
        QPolygonF coda;
        coda << QPointF(l * 0.24, l * 0.62) << QPointF(l * 0.46, l * 0.74) << QPointF(l * 0.16, l * 0.96);
        bordo.addPolygon(coda);
        bordo.closeSubpath();
        bordo = bordo.simplified();
        const QColor blu(20, 80, 200);
        p.setPen(QPen(blu, l * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(bordo);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(std::max(1, qRound(l * 0.5)));
        p.setFont(f);
        p.setPen(blu);
        p.drawText(fumetto, Qt::AlignCenter, icona == IconaMessaggio::Informazione ? QStringLiteral("i")
                                                                                 : QStringLiteral("?"));
        break;
    }
    }
    return pm;
}

// The text as the label shows it. A slash between two letters ("registrazione/i", "cliente/fornitore") joins
// them: no line break there. A path ("/home/mario/lettera.pdf", "C:\Lettere\lettera.pdf") breaks, when it must,
// only after one of its separators but the first, so that its leading "/" never ends a line alone.
QString testoDelMessaggio(const QString& testo) {
    const QChar giunzione(0x2060), spezzaQui(0x200B);  // word joiner, zero-width space
    const auto separatore = [](QChar c) { return c == u'/' || c == u'\\'; };
    QString mostrato;
    bool percorso = false, primo = true;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        mostrato += c;
        if (c.isSpace()) continue;
        if (i == 0 || testo[i - 1].isSpace()) {  // a word starts
            percorso = separatore(c) || (i + 2 < testo.size() && testo[i + 1] == u':' && separatore(testo[i + 2]));
            primo = true;
        }
        if (!separatore(c) || i + 1 == testo.size() || testo[i + 1].isSpace()) continue;
        if (percorso) {
            mostrato += primo ? giunzione : spezzaQui;
            primo = false;
        } else if (c == u'/' && i > 0 && testo[i - 1].isLetterOrNumber() && testo[i + 1].isLetterOrNumber()) {
            mostrato += giunzione;
        }
    }
    return mostrato;
}

}  // namespace

SceltaTipo sceltaPerTipo(int tipo) {
    switch (tipo) {
    case 16: return {true, PulsanteMessaggio::Ok, IconaMessaggio::Errore};
    case 48: return {true, PulsanteMessaggio::Ok, IconaMessaggio::Avviso};
    case 64: return {true, PulsanteMessaggio::Ok, IconaMessaggio::Informazione};
    case 4:
    case 36: return {false, PulsanteMessaggio::Si, IconaMessaggio::Domanda};
    case 292: return {false, PulsanteMessaggio::No, IconaMessaggio::Domanda};
    case 308: return {false, PulsanteMessaggio::No, IconaMessaggio::Avviso};
    default: return {};
    }
}

FormatoMessaggio formatoPerLarghezza(int larghezzaTwips) {
    // Client width, text width and text top of each class; the window's outer width is 120 twips more.
    static constexpr FormatoMessaggio classi[] = {
        {0, 4665, 3375, 480, false},
        {1, 6675, 5295, 300, false},
        {2, 8895, 7575, 360, false},
        {3, 11115, 9855, 240, false},
    };
    FormatoMessaggio f = larghezzaTwips < 6750    ? classi[0]
                         : larghezzaTwips < 18000 ? classi[1]
                         : larghezzaTwips < 27000 ? classi[2]
                                                  : classi[3];
    f.centrato = larghezzaTwips < kSogliaCentrato;
    return f;
}

QStringList righeMessaggio(const QString& testo) {
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

MESSAGG::FonteSfondo MESSAGG::fonteSfondo_ = nullptr;

void MESSAGG::impostaFonteSfondo(FonteSfondo fonte) { fonteSfondo_ = fonte; }

int MESSAGG::px(int twips) const { return qRound(twips * logicalDpiX() / 1440.0); }

MESSAGG::MESSAGG(const QString& testo, int tipo, const QString& titolo, QWidget* parent) : QDialog(parent) {
    servizi().beep();
    if (fonteSfondo_) sfondo_ = fonteSfondo_();
    // A busy pointer left by the caller goes, and stays gone after the box closes.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();

    setWindowTitle(titolo.isEmpty() ? QGuiApplication::applicationDisplayName() : titolo);
    scelta_ = sceltaPerTipo(tipo);
    // Esc closes a question as its close box does, without an answer (0), which no caller takes for a Yes; a
    // message with "OK" alone stays until it is read and answered.
    if (scelta_.soloOk)
        kit::TastoEsc(this);
    else
        kit::TastoEsc(this, [this] { done(0); });

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setWordWrap(true);

    const int lato = px(kLatoIcona);
    for (int i = 0; i < 4; ++i) {
        auto* immagine = new QLabel(this);
        immagine->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        immagine->setPixmap(disegnaIcona(static_cast<IconaMessaggio>(i + 1), lato, devicePixelRatioF()));
        immagine->setContentsMargins(px(kSinistraIcona), px(kAltoIcona), 0, 0);
        immagine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        immagine->setFixedSize(px(kSinistraIcona) + lato, px(kAltoIcona) + lato);
        immagine->setVisible(static_cast<int>(scelta_.icona) == i + 1);
        immagini_[i] = immagine;
    }

    // Created in the tab order as drawn: "OK", "SI", "NO".
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command2_ = new QPushButton(QStringLiteral("SI"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command3_ = new QPushButton(QStringLiteral("NO"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command1_->setFixedSize(px(kLarghezzaOk), px(kAltezzaPulsanti));
    command2_->setFixedSize(px(kLarghezzaSi), px(kAltezzaPulsanti));
    command3_->setFixedSize(px(kLarghezzaNo), px(kAltezzaPulsanti));
    connect(command1_, &QPushButton::clicked, this, [this] { done(1); });
    connect(command2_, &QPushButton::clicked, this, [this] { done(6); });
    connect(command3_, &QPushButton::clicked, this, [this] { done(7); });

    command1_->setVisible(scelta_.soloOk);
    command2_->setVisible(!scelta_.soloOk);
    command3_->setVisible(!scelta_.soloOk);
    QPushButton* primo = command1_;
    if (scelta_.primo == PulsanteMessaggio::Si) primo = command2_;
    if (scelta_.primo == PulsanteMessaggio::No) {
        primo = command3_;
        setTabOrder(command3_, command2_);
    }
    primo->setFocus();

    disponi(testo);
    centra();
}

void MESSAGG::disponi(const QString& testo) {
    const QStringList righe = righeMessaggio(testo);
    const QFontMetrics fm = fontMetrics();
    int larghezzaPx = 0;
    for (const QString& riga : righe) larghezzaPx = std::max(larghezzaPx, fm.horizontalAdvance(riga));
    larghezzaTwips_ = larghezzaPx * 1440 / std::max(1, logicalDpiX());
    formato_ = formatoPerLarghezza(larghezzaTwips_);

    const QString mostrato = testoDelMessaggio(righe.join(u'\n'));
    label1_->setText(mostrato);

    // Wide enough for its whole caption in the title bar, within the screen.
    int larghezzaFinestra = px(formato_.larghezzaFinestra);
    int perTitolo = kit::LarghezzaTitolo(this, windowTitle());
    if (const QScreen* s = screen()) perTitolo = std::min(perTitolo, s->availableGeometry().width() * 9 / 10);
    larghezzaFinestra = std::max(larghezzaFinestra, perTitolo);
    const int colonnaIcona = px(kSinistraTesto);
    const int colonnaTesto = px(formato_.larghezzaTesto);
    const int larghezzaTesto = formato_.centrato ? larghezzaFinestra : colonnaTesto;
    const Qt::Alignment allineamento = (formato_.centrato ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
    label1_->setAlignment(allineamento);
    label1_->setContentsMargins(0, px(formato_.altoTesto), 0, 0);

    // The window keeps its drawn height unless the text needs more: then it grows, up to the screen's height,
    // so that no line of the message is lost.
    const int altezzaTesto =
        fm.boundingRect(QRect(0, 0, larghezzaTesto, 1 << 20), Qt::TextWordWrap | allineamento, mostrato).height();
    const int sotto = px(kStaccoPulsanti) + px(kAltezzaPulsanti) + px(kMargineBasso);
    int altezzaZona = std::max(px(kAltezzaZonaTesto), px(formato_.altoTesto) + altezzaTesto);
    if (const QScreen* s = screen()) {
        const int massima = s->availableGeometry().height() * 9 / 10 - sotto;
        altezzaZona = std::max(px(kAltezzaZonaTesto), std::min(altezzaZona, massima));
    }
    label1_->setFixedSize(larghezzaTesto, altezzaZona);

    // The icon column, the text column and what is left of the width; a short text spans all three.
    auto* griglia = new QGridLayout;
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(0);
    griglia->setColumnMinimumWidth(0, colonnaIcona);
    griglia->setColumnMinimumWidth(1, colonnaTesto);
    griglia->setColumnMinimumWidth(2, std::max(0, larghezzaFinestra - colonnaIcona - colonnaTesto));
    for (QLabel* immagine : immagini_) griglia->addWidget(immagine, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    if (formato_.centrato)
        griglia->addWidget(label1_, 0, 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    else
        griglia->addWidget(label1_, 0, 1, Qt::AlignLeft | Qt::AlignTop);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->setContentsMargins(0, 0, 0, 0);
    pulsanti->setSpacing(px(kDistanzaSiNo));
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    pulsanti->addWidget(command3_);
    pulsanti->addStretch();

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, px(kMargineBasso));
    colonna->setSpacing(px(kStaccoPulsanti));
    colonna->addLayout(griglia);
    colonna->addLayout(pulsanti);

    setFixedSize(larghezzaFinestra, altezzaZona + sotto);
}

void MESSAGG::centra() {
    const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    if (!s) return;
    const QRect g = s->availableGeometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
}

void MESSAGG::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The button that has the focus shows it from the start, not only once Tab has been pressed: Enter acts on
    // it, and the user sees which answer that is. (Showing a window forgets the keyboard's focus moves: set here.)
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void MESSAGG::paintEvent(QPaintEvent* e) {
    if (!sfondo_.isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, sfondo_);
    }
    QDialog::paintEvent(e);
}

}  // namespace plimo
