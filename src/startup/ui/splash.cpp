/*
 * Paints the start-up picture in code, a vertical gradient with three centred texts, on a
 * frameless window in the middle of the primary screen.
 */
#include "startup/ui/splash.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace plimo {

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    resize(480, 280);
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        // For an available area of 1920 x 1040 at the origin the centres are (959, 519) and (239,
        // 139), so the window goes to (720, 380). Without a primary screen the position is left to
        // the platform.
        move(area.center() - rect().center());
    }
    // A plain QWidget does not accept the focus by default; this lets the window take it and
    // receive the closing key.
    setFocusPolicy(Qt::StrongFocus);
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter g(this);
    QLinearGradient sfumatura(0, 0, 0, height());
    sfumatura.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
    sfumatura.setColorAt(1, QColor(0x0B, 0x25, 0x3D));
    g.fillRect(rect(), sfumatura);
    g.setPen(Qt::white);
    g.setFont(QFont(QStringLiteral("Liberation Serif"), 44, QFont::Bold));
    g.drawText(QRect(0, 60, width(), 90), Qt::AlignCenter, QStringLiteral("Plimo"));
    g.setFont(QFont(QStringLiteral("Liberation Sans"), 13));
    g.drawText(QRect(0, 150, width(), 40), Qt::AlignCenter, QStringLiteral("Contabilità in partita doppia"));
    g.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    g.drawText(QRect(0, height() - 50, width(), 30), Qt::AlignCenter, QStringLiteral("Avvio in corso ..."));
}

void Splash::keyPressEvent(QKeyEvent*) { close(); }

}  // namespace plimo
