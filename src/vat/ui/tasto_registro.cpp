#include "vat/ui/tasto_registro.h"

#include "base/servizi.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace plimo {

bool TastoRegistroRifiutato(const QKeyEvent* tasto) {
    const QString t = tasto->text();
    const int k = tasto->key();
    if (k == Qt::Key_Backspace || k == Qt::Key_Tab || k == Qt::Key_Backtab || t.isEmpty()) return false;
    if (t.size() == 1 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9')) return false;
    servizi().beep();
    return true;
}

void RegolaCampoRegistro(QLineEdit* campo) {
    // The rule holds the one character: a longer text ("12", "2a") is refused whole, not cut to its first.
    campo->setMaxLength(32767);
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]?")), campo));
}

}  // namespace plimo
