/*
 * Restricts typing to a bounded run of digits.
 */
#include "common/ui/campi/campo_numero.h"

#include <QRegularExpressionValidator>

namespace plimo {

CampoNumero::CampoNumero(QWidget* parent, int cifre) : QLineEdit(parent) {
    // Zero digits match, so the field can be emptied; a `cifre` of 0 still admits one.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(std::max(1, cifre))), this));
    setAlignment(Qt::AlignRight);
}

}  // namespace plimo
