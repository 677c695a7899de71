// The helper programs that the tests start as separate processes (tests/tools), built beside the test programs.
#pragma once

#include "archive/contatori.h"
#include "archive/sessione.h"

#include <QFileInfo>
#include <QString>

namespace plimo::prova {

// In a helper program: the session of company AB, year `anno`, in the data folder `cartella`, today `oggi`; a
// record lock is awaited as long as a test may take.
inline Sessione& SessioneDiProva(const char* cartella, const char* anno, const char* oggi) {
    Sessione& s = sessione();
    s.cartellaDati = QString::fromLocal8Bit(cartella);
    s.codiceAzienda = QStringLiteral("AB");
    s.annoContabile = QLatin1String(anno);
    s.dataOdierna = QLatin1String(oggi);
    attesaBloccoMs() = 120000;
    return s;
}

// The path of helper program `nome`: in the folder CTest names (PLIMO_TEST_BIN_DIR), otherwise beside the test
// program that runs, so that a test started by hand finds it too.
inline QString ProgrammaDiProva(const QString& nome) {
    QString cartella = qEnvironmentVariable("PLIMO_TEST_BIN_DIR");
    if (cartella.isEmpty()) cartella = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return cartella + u'/' + nome;
}

}  // namespace plimo::prova
