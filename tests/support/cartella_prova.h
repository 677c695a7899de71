// A fresh temporary data folder for one test, laid out by the installer, with a clean session pointed at it.
#pragma once

#include "archive/sessione.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace plimo::prova {

class CartellaProva {
public:
    CartellaProva();
    ~CartellaProva() { azzeraSessione(); }
    // The folder, ending with the separator.
    QString percorso() const { return QDir(dir_.path()).path() + QDir::separator(); }
    QString file(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }

    // Chooses company `codice` and year `anno`: creates its `pc`, `pr` and `ct` when missing and opens them
    // into the session, as the company choice leaves them.
    void scegliAzienda(const QString& codice = QStringLiteral("AB"), const QString& anno = QStringLiteral("2024"));

private:
    QTemporaryDir dir_;
};

// The whole text of a file (UTF-8); empty when it cannot be read.
inline QString TestoDelFile(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace plimo::prova
