// The chart of accounts' table as the archive keeps it, for the plain-SQLite twins: a column per field of the
// record (an array, one per element), the record name unique, and a column per key, each indexed. The key
// columns are named k<key number>; k1 holds the description as its key keeps it (upper case).
#pragma once

#include "archive/records/rec_pc.h"

#include <array>
#include <string>
#include <vector>

namespace plimo::bench {

// The columns of a chart record, gathered from its fields.
struct ColonnePiano {
    std::string sql = "CREATE TABLE pc(nome TEXT PRIMARY KEY";
    void operator()(const char* n, QString&) { sql += std::string(", ") + n + " TEXT DEFAULT ''"; }
    void operator()(const char* n, double&) { sql += std::string(", ") + n + " REAL DEFAULT 0"; }
    void operator()(const char* n, qint16&) { sql += std::string(", ") + n + " INTEGER DEFAULT 0"; }
    void operator()(const char* n, qint32&) { sql += std::string(", ") + n + " INTEGER DEFAULT 0"; }
    template <size_t N>
    void operator()(const char* n, std::array<QString, N>&) {
        for (size_t i = 1; i <= N; ++i) sql += std::string(", ") + n + "_" + std::to_string(i) + " TEXT DEFAULT ''";
    }
};

inline const std::vector<std::string>& ChiaviPiano() {
    static const std::vector<std::string> chiavi{"k1", "k4", "k7", "k15", "k16", "k18", "k20", "k58", "k59"};
    return chiavi;
}

// CREATE TABLE pc(...) and its key indexes, one statement each.
inline std::vector<std::string> TabellaPiano() {
    ColonnePiano colonne;
    RecPC().campi(colonne);
    for (const auto& k : ChiaviPiano()) colonne.sql += ", " + k + " TEXT DEFAULT ''";
    std::vector<std::string> sql{colonne.sql + ")"};
    for (const auto& k : ChiaviPiano()) sql.push_back("CREATE INDEX pc_" + k + " ON pc(" + k + ")");
    return sql;
}

}  // namespace plimo::bench
