// An archive as the program holds it: its handle, its read buffer (filled by every get) and its write buffer
// (handed to every put). For the chart `pc` these are `pc.h`, `pc.r` and `pc.r2` of the session.
// Every call leaves its status in statoArchivio(), where callers and the error report read it.
// Every call that can fail in a way the caller must act on is [[nodiscard]]: a status is tested, returned or
// reported, never dropped. Two are not: `chiudi` (the handle is released whatever the answer; callers that
// report a failed close read statoArchivio()) and `sblocca` (a lock dies with its handle and process; an
// unlock that fails leaves nothing to undo).
#pragma once

#include "archive/nome_archivio.h"
#include "archive/record.h"
#include "archive/record_manager.h"
#include "archive/stato.h"

namespace plimo {

// Status of the last archive call (program-wide).
int& statoArchivio();

// Key 0 of every archive: the record name. The indexed fields' keys are named by each record (RecPC::ChiaveDescrizione).
inline constexpr int ChiaveNome = 0;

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

    [[nodiscard]] int apri(const NomeArchivio& n) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxOpen(n, h));
    }
    int chiudi() {
        const int s = VmxClose(h);
        h = 0;
        return esito(s);
    }
    [[nodiscard]] static int crea(const NomeArchivio& n, int lunghezzaChiave = R::lunghezzaChiave) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxCreate(n, lunghezzaChiave, 0, QLatin1String(R::layout), nomiColonne<R>()));
    }

    // Get on key `chiave` with operation 1 (find `valore`), 2 (next) or 4 (previous) into the read buffer.
    // A failed get empties the read buffer, so that no earlier record is taken for the one sought.
    [[nodiscard]] int get(int chiave, int operazione, const QString& valore = {}) {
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
    [[nodiscard]] int trova(int chiave, const QString& valore) { return get(chiave, GetTrova, valore); }
    // A find that tells "absent" from "could not read".
    [[nodiscard]] Lettura cerca(int chiave, const QString& valore) { return LetturaDaStato(trova(chiave, valore)); }

    // The walk helper: visits the records in the order of key `chiave` from the first (or, with `da`, from
    // the first at or above `da`), handing each to `visita` in the read buffer (its record name in `nome`).
    // `visita` returns true to go on, false to stop. The walk answers 0 at the end of the archive or when
    // `visita` stopped it (statoArchivio() then holds what the visit's own calls left), and otherwise the
    // first status other than "end" (also left in statoArchivio()): a read error never looks like the end.
    template <class F>
    [[nodiscard]] int scorri(int chiave, F&& visita) {
        const int s = inizio(chiave);
        return s == stato::Ok ? percorri(chiave, successivo(chiave), visita) : s;
    }
    template <class F>
    [[nodiscard]] int scorriDa(int chiave, const QString& da, F&& visita) {
        int s = trova(chiave, da);
        if (s == stato::NonTrovato) s = successivo(chiave);  // after a failed find: the first record above
        return percorri(chiave, s, visita);
    }
    // The same from the current position of key `chiave` (after a find, found or not): the records after it.
    template <class F>
    [[nodiscard]] int prosegui(int chiave, F&& visita) {
        return percorri(chiave, successivo(chiave), visita);
    }
    [[nodiscard]] int successivo(int chiave) { return get(chiave, GetSuccessivo); }
    [[nodiscard]] int precedente(int chiave) { return get(chiave, GetPrecedente); }
    [[nodiscard]] int inizio(int chiave) { return esito(VmxBOF(h, chiave)); }

    // Puts the write buffer under `nomeRecord` with mode 0 (insert or replace), 1 (insert only), 2 (rewrite).
    [[nodiscard]] int put(const QString& nomeRecord, int modo) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxPut(h, nomeRecord, inValori(r2), modo));
    }
    [[nodiscard]] int elimina(const QString& nomeRecord) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxDelete(h, nomeRecord));
    }
    [[nodiscard]] int blocca(const QString& nomeRecord) {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxLock(h, nomeRecord));
    }
    int sblocca(const QString& nomeRecord) { return esito(VmxUnlock(h, nomeRecord)); }
    [[nodiscard]] int flush() {
        if (const int g = ContaChiamataArchivio()) return esito(g);
        return esito(VmxFlush(h));
    }

    bool aperto() const { return h != 0; }

private:
    template <class F>
    int percorri(int chiave, int s, F& visita) {
        for (; s == stato::Ok; s = successivo(chiave))
            if (!visita(r)) return stato::Ok;
        return s == stato::NonTrovato ? esito(stato::Ok) : s;
    }
    static int esito(int s) {
        statoArchivio() = s;
        return s;
    }
};

}  // namespace plimo
