#include "common/ui/campi/numero_proposto.h"

#include <QLineEdit>

namespace plimo {

void ProponiNumero(QLineEdit& campo, qint64 numero) {
    const QString testo = QString::number(numero);
    // setText keeps only the first maxLength characters: the field makes room for the proposal first.
    if (testo.size() > campo.maxLength()) campo.setMaxLength(static_cast<int>(testo.size()));
    campo.setText(testo);
}

}  // namespace plimo
