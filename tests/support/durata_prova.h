// How the scope files attached to the archives' connection commit: each one must run with the rollback journal
// in DELETE mode and synchronous=EXTRA (3), so that a save reported as done stays after a power cut.
#pragma once

#include "archive/gestore_archivi.h"

#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace plimo::prova {

// Each file attached to the connection (main included), by file name, with its journal mode and sync level:
// "2024AB.db delete 3". The temporary schema, when SQLite made one, has no file and is left out.
inline QStringList DurataFileAttaccati() {
    sqlite3* db = interno::GestoreArchivi::istanza().db();
    QStringList esito;
    if (!db) return esito;
    auto testo = [&](const QString& sql, int colonna) {
        QStringList righe;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                righe << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, colonna)));
        sqlite3_finalize(st);
        return righe;
    };
    const QStringList schemi = testo(QStringLiteral("PRAGMA database_list"), 1);
    const QStringList file = testo(QStringLiteral("PRAGMA database_list"), 2);
    for (int i = 0; i < schemi.size() && i < file.size(); ++i) {
        if (file[i].isEmpty()) continue;
        const QString schema = interno::identificatore(schemi[i]);
        esito << QStringLiteral("%1 %2 %3")
                     .arg(QFileInfo(file[i]).fileName(),
                          testo(QStringLiteral("PRAGMA %1.journal_mode").arg(schema), 0).value(0),
                          testo(QStringLiteral("PRAGMA %1.synchronous").arg(schema), 0).value(0));
    }
    return esito;
}

// Watches, while it lives, the files a procedure attaches and detaches before it returns: as each DETACH
// begins, the files still attached are noted as DurataFileAttaccati gives them.
class OsservaFileAttaccati {
public:
    OsservaFileAttaccati() : db_(interno::GestoreArchivi::istanza().db()) {
        if (db_) sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &OsservaFileAttaccati::istruzione, this);
    }
    ~OsservaFileAttaccati() {
        if (db_ && db_ == interno::GestoreArchivi::istanza().db()) sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    }
    OsservaFileAttaccati(const OsservaFileAttaccati&) = delete;
    OsservaFileAttaccati& operator=(const OsservaFileAttaccati&) = delete;
    // What was noted, and what is attached now.
    QStringList durata() const {
        QStringList tutti = visti_ + DurataFileAttaccati();
        tutti.removeDuplicates();
        return tutti;
    }

private:
    static int istruzione(unsigned, void* oggetto, void* st, void*) {
        auto* o = static_cast<OsservaFileAttaccati*>(oggetto);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
        if (!o->dentro_ && sql && qstrnicmp(sql, "DETACH", 6) == 0) {
            o->dentro_ = true;
            o->visti_ << DurataFileAttaccati();
            o->dentro_ = false;
        }
        return 0;
    }
    sqlite3* db_;
    QStringList visti_;
    bool dentro_ = false;
};

// Every file in `durata` (as DurataFileAttaccati gives them) runs in DELETE mode at EXTRA, and each of `attesi`
// (file names) is among them.
inline ::testing::AssertionResult FileAttaccatiDurevoli(const QStringList& attesi,
                                                        const QStringList& durata = DurataFileAttaccati()) {
    QStringList file;
    for (const QString& d : durata) file << d.section(u' ', 0, 0);
    bool ok = true;
    for (const QString& d : durata) ok = ok && d.endsWith(QLatin1String(" delete 3"));
    for (const QString& a : attesi) ok = ok && file.contains(a);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "attached: " << durata.join(QStringLiteral(", ")).toStdString()
                                         << "; expected among them: " << attesi.join(QStringLiteral(", ")).toStdString();
}

}  // namespace plimo::prova
