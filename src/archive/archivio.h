// An archive as the program holds it: its handle, its read buffer (filled by every get) and its write buffer
// (handed to every put). For the chart `pc` these are `pc.h`, `pc.r` and `pc.r2` of the session.
// Every call leaves its status in statoArchivio(), where callers and the error report read it.
#pragma once

#include "archive/nome_archivio.h"
#include "archive/record.h"
#include "archive/record_manager.h"
#include "archive/stato.h"

namespace plimo {

// Status of the last archive call (program-wide).
int& statoArchivio();

template <class R>
struct Archivio {
    Handle h = 0;
    R r{};   // read buffer
    R r2{};  // write buffer
    QString nome;  // record name of the last record read

    int apri(const NomeArchivio& n) { return esito(VmxOpen(n, h)); }
    int chiudi() {
        const int s = VmxClose(h);
        h = 0;
        return esito(s);
    }
    static int crea(const NomeArchivio& n, int lunghezzaChiave = R::lunghezzaChiave) {
        return esito(VmxCreate(n, lunghezzaChiave, 0, QLatin1String(R::layout), nomiColonne<R>()));
    }

    // Get on key `chiave` with operation 1 (find `valore`), 2 (next) or 4 (previous) into the read buffer.
    // A failed get empties the read buffer, so that no earlier record is taken for the one sought.
    int get(int chiave, int operazione, const QString& valore = {}) {
        QString k = valore;
        QString n = operazione == GetTrova && chiave == 0 ? valore : QString();
        Valori v;
        const int s = VmxGet(h, chiave, operazione, k, n, v);
        if (s == stato::Ok) {
            daValori(r, v);
            nome = n;
        } else {
            r = R{};
            nome.clear();
        }
        return esito(s);
    }
    int trova(int chiave, const QString& valore) { return get(chiave, GetTrova, valore); }
    int successivo(int chiave) { return get(chiave, GetSuccessivo); }
    int precedente(int chiave) { return get(chiave, GetPrecedente); }
    int inizio(int chiave) { return esito(VmxBOF(h, chiave)); }

    // Puts the write buffer under `nomeRecord` with mode 0 (insert or replace), 1 (insert only), 2 (rewrite).
    int put(const QString& nomeRecord, int modo) { return esito(VmxPut(h, nomeRecord, inValori(r2), modo)); }
    int elimina(const QString& nomeRecord) { return esito(VmxDelete(h, nomeRecord)); }
    int blocca(const QString& nomeRecord) { return esito(VmxLock(h, nomeRecord)); }
    int sblocca(const QString& nomeRecord) { return esito(VmxUnlock(h, nomeRecord)); }
    int flush() { return esito(VmxFlush(h)); }

    bool aperto() const { return h != 0; }

private:
    static int esito(int s) {
        statoArchivio() = s;
        return s;
    }
};

}  // namespace plimo
