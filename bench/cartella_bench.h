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
    // The journal line `l` named `nome` bound to the first nine columns of the plain table `mc` (name, date,
    // document, document date, account, debit, credit, registration, description).
    static void rigaMc(sqlite3_stmt* st, const QString& nome, const RecMC& l) {
        testo(st, 1, nome);
        testo(st, 2, l.dataRegistrazione);
        testo(st, 3, l.numeroDocumento);
        testo(st, 4, l.dataDocumento);
        testo(st, 5, l.conto);
        sqlite3_bind_double(st, 6, l.importoDare);
        sqlite3_bind_double(st, 7, l.importoAvere);
        testo(st, 8, l.numeroRegistrazione);
        testo(st, 9, l.descrizione);
    }
    static QString colonna(sqlite3_stmt* st, int n) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, n)));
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
