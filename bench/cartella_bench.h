// A fresh data folder for a benchmark, laid out by the installer, with company AB's year 2024 chosen; the
// year's archives a benchmark fills are created and opened with apriAnno.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/installazione.h"
#include "archive/sessione.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace plimo {

struct CartellaBench {
    QTemporaryDir dir;

    CartellaBench() {
        Sessione& s = sessione();
        s.cartellaDati = QDir(dir.path()).path() + QDir::separator();
        s.codiceAzienda = QStringLiteral("AB");
        s.annoContabile = QStringLiteral("2024");
        if (InstallaCartellaDati(s.cartellaDati)) std::abort();
    }

    template <class... A>
    static void apriAnno(A&... archivi) {
        (apri(archivi), ...);
    }

private:
    template <class R>
    static void apri(Archivio<R>& a) {
        const auto n = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag));
        if (Archivio<R>::crea(n) || a.apri(n)) std::abort();
    }
};

}  // namespace plimo
