// A fresh data folder for a benchmark, laid out by the installer, with company AB's year 2024 chosen; the
// year's archives a benchmark fills are created and opened with apriAnno.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/installazione.h"
#include "archive/sessione.h"

#include <sqlite3.h>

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

    // The plain SQLite database the benchmark compares against, beside the archives.
    sqlite3* apriSqliteSemplice() const {
        sqlite3* db = nullptr;
        if (sqlite3_open((dir.path() + QStringLiteral("/plain.db")).toUtf8().constData(), &db) != SQLITE_OK) std::abort();
        return db;
    }
    static void testo(sqlite3_stmt* st, int n, const QString& t) {
        sqlite3_bind_text(st, n, t.toUtf8().constData(), -1, SQLITE_TRANSIENT);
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
