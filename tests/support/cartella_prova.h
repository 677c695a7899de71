// A fresh temporary data folder for one test, with a clean session pointed at it.
#pragma once

#include "archive/sessione.h"

#include <QDir>
#include <QTemporaryDir>

namespace plimo::prova {

class CartellaProva {
public:
    CartellaProva() {
        azzeraSessione();
        sessione().cartellaDati = percorso();
    }
    ~CartellaProva() { azzeraSessione(); }
    // The folder, ending with the separator.
    QString percorso() const { return QDir(dir_.path()).path() + QDir::separator(); }
    QString file(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }

private:
    QTemporaryDir dir_;
};

}  // namespace plimo::prova
