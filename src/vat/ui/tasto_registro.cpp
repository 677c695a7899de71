#include "vat/ui/tasto_registro.h"

#include "base/servizi.h"

#include <QKeyEvent>

namespace plimo {

bool TastoRegistroRifiutato(const QKeyEvent* tasto) {
    const QString t = tasto->text();
    const int k = tasto->key();
    if (k == Qt::Key_Backspace || k == Qt::Key_Tab || k == Qt::Key_Backtab || t.isEmpty()) return false;
    if (t.size() == 1 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9')) return false;
    servizi().beep();
    return true;
}

}  // namespace plimo
