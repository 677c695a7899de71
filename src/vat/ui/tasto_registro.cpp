#include "vat/ui/tasto_registro.h"

#include "base/servizi.h"

#include <QKeyEvent>

namespace plimo {

bool TastoRegistroRifiutato(const QKeyEvent* tasto) {
    const QString t = tasto->text();
    if (tasto->key() == Qt::Key_Backspace || t.isEmpty()) return false;
    if (t.size() == 1 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9')) return false;
    servizi().beep();
    return true;
}

}  // namespace plimo
