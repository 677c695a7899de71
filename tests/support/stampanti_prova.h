// Printers for the tests: every document sent to print is kept instead of printed, and a second connection
// that tells whether another workstation could commit now.
#pragma once

#include "common/report/documento_report.h"
#include "common/report/misura_testo.h"
#include "common/ui/disegno_report.h"

#include <QString>
#include <sqlite3.h>
#include <vector>

namespace plimo::prova {

// The fixed-pitch measure, for documents laid out without fonts.
inline const MisuraPassoFisso PassoFisso;

class StampantiProva : public Stampanti {
public:
    explicit StampantiProva(QString predefinita = QStringLiteral("Prova")) : predefinita_(std::move(predefinita)) {
        impostaStampanti(this);
    }
    ~StampantiProva() override { impostaStampanti(nullptr); }
    StampantiProva(const StampantiProva&) = delete;
    StampantiProva& operator=(const StampantiProva&) = delete;

    QString predefinita() override { return predefinita_; }
    bool stampa(const DocumentoReport& doc, const QString&, QString&, const Avanzamento&) override {
        stampati.push_back(doc);
        return true;
    }
    std::vector<DocumentoReport> stampati;

private:
    QString predefinita_;
};

// True when a connection of its own can commit `scrittura` to `file` at once (no wait): nobody holds the
// file's books open.
inline bool AltraConnessioneRegistra(const QString& file, const char* scrittura) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 0);
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + scrittura + "; COMMIT;";
    const int esito = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return esito == SQLITE_OK;
}

}  // namespace plimo::prova
