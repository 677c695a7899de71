/*
 * Passes the text through a 64-bit integer, so "00042" becomes "42"; digits that overflow it come
 * back unchanged.
 */
#include "common/numero_documento.h"

namespace plimo {

QString NumeroSenzaZeri(const QString& numero) {
    bool numerico = false;
    const qint64 valore = numero.trimmed().toLongLong(&numerico);
    if (!numerico) return numero;
    return valore == 0 ? QString() : QString::number(valore);
}

}  // namespace plimo
