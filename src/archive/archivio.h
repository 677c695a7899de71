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

// What a find answers: the record is there, it is not, or the archive could not say (status in
// statoArchivio()). An error is never "absent".
enum class Lettura { Trovato, Assente, Errore };

inline Lettura LetturaDaStato(int s) {
    return s == stato::Ok ? Lettura::Trovato : s == stato::NonTrovato ? Lettura::Assente : Lettura::Errore;
}

template <class R>
struct Archivio {
    Handle h = 0;
    R r{};   // read buffer
    R r2{};  // write buffer
    QString nome;  // record name of the last record read

    int apri(const NomeArchivio& n) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxOpen(n, h));
    }
    int chiudi() {
        const int s = VmxClose(h);
        h = 0;
        return esito(s);
    }
    static int crea(const NomeArchivio& n, int lunghezzaChiave = R::lunghezzaChiave) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxCreate(n, lunghezzaChiave, 0, QLatin1String(R::layout), nomiColonne<R>()));
    }

    // Get on key `chiave` with operation 1 (find `valore`), 2 (next) or 4 (previous) into the read buffer.
    // A failed get empties the read buffer, so that no earlier record is taken for the one sought.
    int get(int chiave, int operazione, const QString& valore = {}) {
        QString k = valore;
        QString n = operazione == GetTrova && chiave == 0 ? valore : QString();
        Valori v;
        const int g = ContaChiamataArchivio();
        const int s = g ? g : VmxGet(h, chiave, operazione, k, n, v);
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
    // A find that tells "absent" from "could not read".
    [[nodiscard]] Lettura cerca(int chiave, const QString& valore) { return LetturaDaStato(trova(chiave, valore)); }

    // The walk helper: visits the records in the order of key `chiave` from the first (or, with `da`, from
    // the first at or above `da`), handing each to `visita` in the read buffer. `visita` returns true to go
    // on, false to stop. The walk ends at the end of the archive (0) or on the first status other than "end"
    // (returned, left in statoArchivio()): a read error never looks like the end of the records.
    template <class F>
    [[nodiscard]] int scorri(int chiave, F&& visita) {
        int s = inizio(chiave);
        if (s != stato::Ok) return s;
        while ((s = successivo(chiave)) == stato::Ok)
            if (!visita(r)) return esito(stato::Ok);
        return s == stato::NonTrovato ? esito(stato::Ok) : s;
    }
    template <class F>
    [[nodiscard]] int scorriDa(int chiave, const QString& da, F&& visita) {
        int s = trova(chiave, da);
        if (s == stato::NonTrovato) s = successivo(chiave);
        for (; s == stato::Ok; s = successivo(chiave))
            if (!visita(r)) return esito(stato::Ok);
        return s == stato::NonTrovato ? esito(stato::Ok) : s;
    }
    int successivo(int chiave) { return get(chiave, GetSuccessivo); }
    int precedente(int chiave) { return get(chiave, GetPrecedente); }
    int inizio(int chiave) { return esito(VmxBOF(h, chiave)); }

    // Puts the write buffer under `nomeRecord` with mode 0 (insert or replace), 1 (insert only), 2 (rewrite).
    int put(const QString& nomeRecord, int modo) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxPut(h, nomeRecord, inValori(r2), modo));
    }
    int elimina(const QString& nomeRecord) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxDelete(h, nomeRecord));
    }
    int blocca(const QString& nomeRecord) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxLock(h, nomeRecord));
    }
    int sblocca(const QString& nomeRecord) { return esito(VmxUnlock(h, nomeRecord)); }
    int flush() {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxFlush(h));
    }

    bool aperto() const { return h != 0; }

private:
    static int esito(int s) {
        statoArchivio() = s;
        return s;
    }
};

}  // namespace plimo
