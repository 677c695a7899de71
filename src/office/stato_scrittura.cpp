/*
 * Keeps one writing state for the whole process, made at the first call, and takes the note's
 * request and folder from the session.
 */
#include "office/stato_scrittura.h"

#include "archive/sessione.h"

#include <QDir>

namespace plimo {

StatoScrittura& statoScrittura() {
    static StatoScrittura stato;
    return stato;
}

bool PrendiNotaIntegrativa() {
    Sessione& s = sessione();
    // Only 1 is a request, but any value is cleared.
    const bool richiesta = s.apriNotaIntegrativa == 1;
    s.apriNotaIntegrativa = 0;
    return richiesta;
}

QString PercorsoNotaIntegrativa() {
    return QDir(sessione().cartellaDati).filePath(QStringLiteral("NotaIntegrativa.zqw"));
}

}  // namespace plimo
