#include "archive/gestore_archivi.h"
#include "archive/record_manager.h"
#include "archive/stato.h"

namespace plimo {

using interno::GestoreArchivi;

Transazione::Transazione() {
    auto& g = GestoreArchivi::istanza();
    if (!g.db()) {
        // No archive in use yet: nothing to protect; the transaction is a no-op that commits trivially.
        chiusa_ = true;
        return;
    }
    livello_ = g.livelloTransazione + 1;
    stato_ = livello_ == 1 ? g.esegui(QStringLiteral("BEGIN IMMEDIATE"))
                           : g.esegui(QStringLiteral("SAVEPOINT livello%1").arg(livello_));
    if (stato_ == stato::Ok) g.livelloTransazione = livello_;
    else chiusa_ = true;
}

Transazione::~Transazione() {
    if (!chiusa_) rollback();
}

bool Transazione::inCorso() { return GestoreArchivi::istanza().livelloTransazione > 0; }

int Transazione::commit() {
    if (chiusa_) return stato_;
    auto& g = GestoreArchivi::istanza();
    int s = livello_ == 1 ? g.esegui(QStringLiteral("COMMIT"))
                          : g.esegui(QStringLiteral("RELEASE SAVEPOINT livello%1").arg(livello_));
    if (s != stato::Ok) {
        rollback();
        stato_ = s;
        return s;
    }
    chiusa_ = true;
    g.livelloTransazione = livello_ - 1;
    if (g.livelloTransazione == 0) g.rilasciaDifferiti();
    return stato::Ok;
}

void Transazione::rollback() {
    if (chiusa_) return;
    auto& g = GestoreArchivi::istanza();
    if (livello_ == 1) {
        g.esegui(QStringLiteral("ROLLBACK"));
    } else {
        g.esegui(QStringLiteral("ROLLBACK TO SAVEPOINT livello%1").arg(livello_));
        g.esegui(QStringLiteral("RELEASE SAVEPOINT livello%1").arg(livello_));
    }
    chiusa_ = true;
    g.livelloTransazione = livello_ - 1;
    if (g.livelloTransazione == 0) g.rilasciaDifferiti();
}

}  // namespace plimo
