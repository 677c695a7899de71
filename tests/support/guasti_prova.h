// The cut-at-every-call test of a procedure that writes: the archive calls it makes are made to fail one
// after the other (the first, then the second ...) until it gets through; after each cut every table of the
// data folder's files must be exactly as before, and the failure must have been reported.
#pragma once

#include "archive/record_manager.h"
#include "servizi_prova.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace plimo::prova {

// Every row of every table of every .db file of `cartella`, read through a connection of its own.
inline std::string IstantaneaCartella(const QString& cartella) {
    std::string testo;
    const QStringList files = QDir(cartella).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        sqlite3* db = nullptr;
        const QByteArray percorso = QDir(cartella).filePath(file).toUtf8();
        if (sqlite3_open_v2(percorso.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return "cannot open " + file.toStdString();
        }
        std::vector<std::string> tabelle;
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
            [](void* t, int, char** valori, char**) {
                static_cast<std::vector<std::string>*>(t)->push_back(valori[0]);
                return 0;
            },
            &tabelle, nullptr);
        for (const auto& tabella : tabelle) {
            testo += "== " + file.toStdString() + " " + tabella + "\n";
            const std::string sql = "SELECT * FROM \"" + tabella + "\" ORDER BY rowid";
            sqlite3_exec(
                db, sql.c_str(),
                [](void* t, int n, char** valori, char**) {
                    auto* s = static_cast<std::string*>(t);
                    for (int i = 0; i < n; ++i) *s += (valori[i] ? valori[i] : "NULL") + std::string("|");
                    *s += "\n";
                    return 0;
                },
                &testo, nullptr);
        }
        sqlite3_close(db);
    }
    return testo;
}

// Runs `procedura` (true: it got through) with the n-th archive call from its start made to fail, for n = 1,
// 2 ... until it gets through. Every cut run must leave the data folder as it was and report the failure (a
// message through `servizi`); a run that gets through although its n-th call failed must have reported that
// failure too (a read error taken for "nothing there" would pass unseen). `tagli` receives the number of cut
// runs.
template <class F>
::testing::AssertionResult OgniChiamataTagliata(const QString& cartella, ServiziProva& servizi, F&& procedura,
                                                int* tagli = nullptr) {
    struct Ripristino {
        ~Ripristino() { SimulaGuastoArchivio(0); }
    } ripristino;
    for (int n = 1;; ++n) {
        const std::string prima = IstantaneaCartella(cartella);
        servizi.messaggi.clear();
        SimulaGuastoArchivio(n);
        const bool riuscita = procedura();
        const bool colpita = ChiamateArchivioContate() >= n;  // the failure fell inside the run
        SimulaGuastoArchivio(0);
        if (riuscita) {
            if (colpita && servizi.messaggi.empty())
                return ::testing::AssertionFailure() << "the failure of call " << n
                                                     << " was swallowed: the procedure got through and reported nothing";
            if (tagli) *tagli = n - 1;
            return ::testing::AssertionSuccess();
        }
        if (IstantaneaCartella(cartella) != prima)
            return ::testing::AssertionFailure() << "the failure of call " << n << " left the files changed";
        if (servizi.messaggi.empty())
            return ::testing::AssertionFailure() << "the failure of call " << n << " was not reported";
        if (n > 100000) return ::testing::AssertionFailure() << "the procedure never got through";
    }
}

}  // namespace plimo::prova
