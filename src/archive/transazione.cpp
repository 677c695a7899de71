// Transactions of the record manager: the write transaction of a save (Transazione) and the read
// transaction of a report (TransazioneLettura). The outermost one begins DEFERRED; a write transaction then
// takes the write lock of each scope file as it first needs it (see GestoreArchivi::prendiScrittura), so
// that only the files a save writes take part in its commit. Inner ones are savepoints.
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
    // The outermost begin is an archive call of its own for the simulated failures: the transaction is then not
    // open. A savepoint is part of the call that makes it.
    if (const int guasto = livello_ == 1 ? ContaChiamataArchivio() : stato::Ok) {
        stato_ = guasto;
        chiusa_ = true;
        return;
    }
    if (livello_ == 1) {
        stato_ = g.inizia(true);
    } else {
        g.chiudiFlussi();
        stato_ = g.esegui(QStringLiteral("SAVEPOINT livello%1").arg(livello_));
        if (stato_ == stato::Ok) g.livelloTransazione = livello_;
    }
    if (stato_ != stato::Ok) chiusa_ = true;
}

Transazione::~Transazione() {
    if (!chiusa_) rollback();
}

bool Transazione::inCorso() { return GestoreArchivi::istanza().livelloTransazione > 0; }

int Transazione::commit() {
    if (chiusa_) return stato_;
    auto& g = GestoreArchivi::istanza();
    // So is the outermost commit: a simulated failure undoes the work, as a refused commit does.
    if (const int guasto = livello_ == 1 ? ContaChiamataArchivio() : stato::Ok) {
        rollback();
        stato_ = guasto;
        return guasto;
    }
    if (livello_ == 1) {
        chiusa_ = true;
        stato_ = g.termina(true);
        return stato_;
    }
    g.chiudiFlussi();
    const int s = g.esegui(QStringLiteral("RELEASE SAVEPOINT livello%1").arg(livello_));
    if (s != stato::Ok) {
        rollback();
        stato_ = s;
        return s;
    }
    chiusa_ = true;
    g.livelloTransazione = livello_ - 1;
    return stato::Ok;
}

void Transazione::rollback() {
    if (chiusa_) return;
    auto& g = GestoreArchivi::istanza();
    chiusa_ = true;
    if (livello_ == 1) {
        g.termina(false);
        return;
    }
    g.segnaScrittura();
    g.esegui(QStringLiteral("ROLLBACK TO SAVEPOINT livello%1").arg(livello_));
    g.esegui(QStringLiteral("RELEASE SAVEPOINT livello%1").arg(livello_));
    g.livelloTransazione = livello_ - 1;
}

TransazioneLettura::TransazioneLettura() {
    auto& g = GestoreArchivi::istanza();
    if (!g.db() || g.livelloTransazione > 0) return;  // nothing open yet, or joined to the open transaction
    stato_ = g.inizia(false);
    aperta_ = stato_ == stato::Ok;
}

TransazioneLettura::~TransazioneLettura() { chiudi(); }

int TransazioneLettura::chiudi() {
    if (!aperta_) return stato::Ok;
    aperta_ = false;
    // A commit: a write transaction joined to this one as a savepoint keeps what it committed.
    return GestoreArchivi::istanza().termina(true);
}

}  // namespace plimo
