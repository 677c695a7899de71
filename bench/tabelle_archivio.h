// The tables of the plain-SQLite twins shaped as the archive keeps a record: a column per field of the record
// (an array, one per element), the record name unique, and a column per key, each indexed. A key column is
// named k<number of its field>; the chart's k1 holds the description as its key keeps it (upper case).
#pragma once

#include "archive/records/rec_mc.h"
#include "archive/records/rec_pc.h"

#include <array>
#include <string>
#include <vector>

namespace plimo::bench {

// The columns of a record, gathered from its fields.
struct ColonneRecord {
    std::string sql;
    void operator()(const char* n, QString&) { sql += std::string(", ") + n + " TEXT DEFAULT ''"; }
    void operator()(const char* n, double&) { sql += std::string(", ") + n + " REAL DEFAULT 0"; }
    void operator()(const char* n, qint16&) { sql += std::string(", ") + n + " INTEGER DEFAULT 0"; }
    void operator()(const char* n, qint32&) { sql += std::string(", ") + n + " INTEGER DEFAULT 0"; }
    template <size_t N>
    void operator()(const char* n, std::array<QString, N>&) {
        for (size_t i = 1; i <= N; ++i) sql += std::string(", ") + n + "_" + std::to_string(i) + " TEXT DEFAULT ''";
    }
};

// CREATE TABLE `tabella`(...) for records R with the key columns `chiavi`, and its key indexes.
template <class R>
std::vector<std::string> TabellaArchivio(const std::string& tabella, const std::vector<std::string>& chiavi) {
    ColonneRecord colonne;
    R().campi(colonne);
    std::string crea = "CREATE TABLE " + tabella + "(nome TEXT PRIMARY KEY" + colonne.sql;
    for (const auto& k : chiavi) crea += ", " + k + " TEXT DEFAULT ''";
    std::vector<std::string> sql{crea + ")"};
    for (const auto& k : chiavi) sql.push_back("CREATE INDEX " + tabella + "_" + k + " ON " + tabella + "(" + k + ")");
    return sql;
}

inline std::vector<std::string> TabellaPiano() {
    return TabellaArchivio<RecPC>("pc", {"k1", "k4", "k7", "k15", "k16", "k18", "k20", "k58", "k59"});
}

// The journal: date, registration, open-item reference, account and date, date key.
inline std::vector<std::string> TabellaGiornale() {
    return TabellaArchivio<RecMC>("mc", {"k1", "k8", "k10", "k11", "k12"});
}

}  // namespace plimo::bench
