/*
 * Checks company codes and lists them from the same two alphabets, so a code passes the check
 * exactly when the list holds it.
 */
#include "archive/codici_azienda.h"

namespace plimo {

namespace {
const QString PrimaLettera = QStringLiteral("ABCDEFGHILMNPQRSTUZ");
const QString SecondaLettera = QStringLiteral("BCDEFGHILMNOPQRSTUVZ");
}  // namespace

bool CodiceAziendaValido(const QString& codice) {
    // The size test comes first and keeps both indexes in range.
    return codice.size() == 2 && PrimaLettera.contains(codice[0]) && SecondaLettera.contains(codice[1]);
}

const QStringList& CodiciAzienda() {
    static const QStringList codici = [] {
        QStringList c;
        for (QChar a : PrimaLettera)
            for (QChar b : SecondaLettera) c << QString(a) + b;
        return c;
    }();
    return codici;
}

}  // namespace plimo
