#include "common/ui/servizi_qt.h"

#include "common/ui/messagg.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace plimo {

int ServiziQt::messaggio(const QString& testo, int tipo, const QString& titolo) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    QWidget* sopra = QApplication::activeModalWidget();
    if (!sopra) sopra = QApplication::activeWindow();
    QPointer<MESSAGG> finestra = new MESSAGG(testo, tipo, titolo, sopra);
    const int risposta = finestra->exec();
    // The window over which it stood may have been destroyed meanwhile, and the box with it.
    if (!finestra) return 0;
    delete finestra;
    return risposta;
}

void ServiziQt::beep() { QApplication::beep(); }

void ServiziQt::puntatoreAttesa(bool attesa) {
    if (attesa) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace plimo
