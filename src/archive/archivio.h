// An archive as the program holds it: its handle, its read buffer (filled by every get) and its write buffer
// (handed to every put). For the chart `pc` these are `pc.h`, `pc.r` and `pc.r2` of the session.
// Every call answers an ErroreArchivio (errore_archivio.h) naming the operation, the archive (the record
// type's numeroArchivio) and the line of the caller; it is [[nodiscard]]: tested, returned or reported,
// never dropped. `chiudi` and `sblocca` answer nothing: a handle and its locks are let go whatever happens.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/nome_archivio.h"
#include "archive/record.h"
#include "archive/record_manager.h"
#include "archive/stato.h"

#include <QStringList>
#include <type_traits>
#include <utility>

namespace plimo {

// Key 0 of every archive: the record name. The indexed fields' keys are named by each record (RecPC::ChiaveDescrizione).
inline constexpr int ChiaveNome = 0;

// What a find answers: the record is there, it is not, or the archive could not say. An error is never
// "absent".
enum class Lettura { Trovato, Assente, Errore };

inline Lettura LetturaDaStato(int s) {
    return s == stato::Ok ? Lettura::Trovato : s == stato::NonTrovato ? Lettura::Assente : Lettura::Errore;
}

// A find's answer with the failed read's error value (Lettura::Errore only).
struct [[nodiscard]] EsitoRicerca {
    Lettura lettura = Lettura::Assente;
    ErroreArchivio errore;

    operator Lettura() const { return lettura; }
};

template <class R>
struct Archivio {
    Handle h = 0;
    R r{};   // read buffer
    R r2{};  // write buffer
    QString nome;  // record name of the last record read

    ErroreArchivio apri(const NomeArchivio& n, Dove dove = Dove::current()) {
        if (const int g = ContaChiamataArchivio()) return esito(g, operazione::Apertura, dove);
        return esito(VmxOpen(n, h), operazione::Apertura, dove);
    }
    // Releases the handle and its record locks. A close fails only on a handle that is not open, which
    // holds nothing: there is nothing to report.
    void chiudi() {
        if (h) VmxClose(h);
        h = 0;
    }
    static ErroreArchivio crea(const NomeArchivio& n, int lunghezzaChiave = R::lunghezzaChiave, Dove dove = Dove::current()) {
        if (const int g = ContaChiamataArchivio()) return esito(g, operazione::Creazione, dove);
        return esito(VmxCreate(n, lunghezzaChiave, 0, QLatin1String(R::layout), nomiColonne<R>()), operazione::Creazione,
                     dove);
    }

    // Get on key `chiave` with operation 1 (find `valore`), 2 (next) or 4 (previous) into the read buffer.
    // A failed get empties the read buffer, so that no earlier record is taken for the one sought.
    ErroreArchivio get(int chiave, int operazione, const QString& valore = {}, Dove dove = Dove::current()) {
        const int g = ContaChiamataArchivio();
        const int s = g ? g : VmxLeggi(h, chiave, operazione, valore, nome, &daColonne<R>, &r);
        if (s != stato::Ok) svuota();
        return esito(s, operazione::Lettura, dove);
    }
    // A find: status 1 when no record has that key value.
    ErroreArchivio trova(int chiave, const QString& valore, Dove dove = Dove::current()) {
        return get(chiave, GetTrova, valore, dove);
    }
    // A find that tells "absent" from "could not read".
    EsitoRicerca cerca(int chiave, const QString& valore, Dove dove = Dove::current()) {
        ErroreArchivio e = trova(chiave, valore, dove);
        if (e.stato == stato::NonTrovato) return {Lettura::Assente, {}};
        const Lettura l = e ? Lettura::Errore : Lettura::Trovato;
        return {l, std::move(e)};
    }

    // The walk helper: visits the records in the order of key `chiave` from the first (or, with `da`, from
    // the first at or above `da`), handing each to `visita` in the read buffer (its record name in `nome`).
    // `visita` returns true to go on, false to stop. The walk answers success at the end of the archive or
    // when `visita` stopped it (a visit that stops on a failure of its own keeps that failure itself), and
    // otherwise the first failed read: a read error never looks like the end.
    template <class F>
    ErroreArchivio scorri(int chiave, F&& visita, Dove dove = Dove::current()) {
        if (auto e = inizio(chiave, dove)) return e;
        return percorri(chiave, successivo(chiave, dove), visita, dove);
    }
    template <class F>
    ErroreArchivio scorriDa(int chiave, const QString& da, F&& visita, Dove dove = Dove::current()) {
        ErroreArchivio e = trova(chiave, da, dove);
        if (e.stato == stato::NonTrovato) e = successivo(chiave, dove);  // after a failed find: the first record above
        return percorri(chiave, std::move(e), visita, dove);
    }
    // The walk of the records whose text field stored in column `colonna` equals one of `valori` (exactly),
    // in the order of key `chiave`, with scorri's answers. One read of those records alone where the storage
    // indexes the column (ia, iv and ic by month), otherwise one read of the whole archive. `visita` must
    // not write to this archive.
    template <class F>
    ErroreArchivio scorriDove(int chiave, const char* colonna, const QStringList& valori, F&& visita,
                              Dove dove = Dove::current()) {
        return scorriFiltrato(chiave, {FiltroColonna::uguale(QLatin1String(colonna), valori)}, {}, visita, dove);
    }
    // The same for the records whose text field in column `colonna` lies between `da` and `a`, both included
    // (see FiltroColonna for the order); indexed by the storage for the dates of collection of `is` and `if`.
    template <class F>
    ErroreArchivio scorriTra(int chiave, const char* colonna, const QString& da, const QString& a, F&& visita,
                             Dove dove = Dove::current()) {
        return scorriFiltrato(chiave, {FiltroColonna::tra(QLatin1String(colonna), da, a)}, {}, visita, dove);
    }
    // The same for the records that meet one of `filtri` at least, each visited once. With `campi` (stored
    // column names, as the record's `campi` names its fields) only those fields are read: every other field
    // of the read buffer comes empty, so the visit reads nothing else.
    template <class F>
    ErroreArchivio scorriFiltrato(int chiave, const std::vector<FiltroColonna>& filtri, const QStringList& campi,
                                  F&& visita, Dove dove = Dove::current()) {
        struct Visita {
            Archivio* archivio;
            std::remove_reference_t<F>* visita;
            bool fermata = false;
            static bool chiama(void* c) {
                auto* v = static_cast<Visita*>(c);
                v->fermata = !(*v->visita)(std::as_const(v->archivio->r));
                return !v->fermata;
            }
        } v{this, &visita};
        const int s = VmxScorriFiltrato(h, chiave, filtri, campi, nome, &daColonne<R>, &r, &Visita::chiama, &v);
        if (s != stato::Ok || !v.fermata) svuota();  // as after the failed get that ends a walk
        return esito(s, operazione::Lettura, dove);
    }
    // The same from the current position of key `chiave` (after a find, found or not): the records after it.
    template <class F>
    ErroreArchivio prosegui(int chiave, F&& visita, Dove dove = Dove::current()) {
        return percorri(chiave, successivo(chiave, dove), visita, dove);
    }
    ErroreArchivio successivo(int chiave, Dove dove = Dove::current()) { return get(chiave, GetSuccessivo, {}, dove); }
    ErroreArchivio precedente(int chiave, Dove dove = Dove::current()) { return get(chiave, GetPrecedente, {}, dove); }
    ErroreArchivio inizio(int chiave, Dove dove = Dove::current()) {
        return esito(VmxBOF(h, chiave), operazione::Lettura, dove);
    }

    // Puts the write buffer under `nomeRecord` with mode 0 (insert or replace), 1 (insert only), 2 (rewrite).
    ErroreArchivio put(const QString& nomeRecord, int modo, Dove dove = Dove::current()) {
        if (const int g = ContaChiamataArchivio()) return esito(g, operazione::Registrazione, dove);
        return esito(VmxPut(h, nomeRecord, inValori(r2), modo), operazione::Registrazione, dove);
    }
    // The put of a record under `nomeRecord` with mode `modo` made apart (PutAParte), prepared from this archive
    // on the program's thread; counted as a call here, where a failure chosen for a test fails it.
    ErroreArchivio preparaAParte(const QString& nomeRecord, int modo, PutAParte& put, Dove dove = Dove::current()) {
        if (const int g = ContaChiamataArchivio()) return esito(g, operazione::Registrazione, dove);
        return esito(put.prepara(h, nomeRecord, modo), operazione::Registrazione, dove);
    }
    // Its run with `record`, on any thread.
    static ErroreArchivio scriviAParte(const PutAParte& put, const R& record, Dove dove = Dove::current()) {
        return esito(put.esegui(inValori(record)), operazione::Registrazione, dove);
    }
    ErroreArchivio elimina(const QString& nomeRecord, Dove dove = Dove::current()) {
        if (const int g = ContaChiamataArchivio()) return esito(g, operazione::Cancellazione, dove);
        return esito(VmxDelete(h, nomeRecord), operazione::Cancellazione, dove);
    }
    ErroreArchivio blocca(const QString& nomeRecord, Dove dove = Dove::current()) {
        if (const int g = ContaChiamataArchivio()) return esito(g, operazione::Lettura, dove);
        return esito(VmxLock(h, nomeRecord), operazione::Lettura, dove);
    }
    void sblocca(const QString& nomeRecord) { VmxUnlock(h, nomeRecord); }
    ErroreArchivio flush(Dove dove = Dove::current()) {
        if (const int g = ContaChiamataArchivio()) return esito(g, operazione::Registrazione, dove);
        return esito(VmxFlush(h), operazione::Registrazione, dove);
    }

    bool aperto() const { return h != 0; }

private:
    void svuota() {
        r = R{};
        nome.clear();
    }
    template <class F>
    ErroreArchivio percorri(int chiave, ErroreArchivio e, F& visita, Dove dove) {
        for (; !e; e = successivo(chiave, dove))
            if (!visita(r)) return {};
        if (e.stato == stato::NonTrovato) return esito(stato::Ok, operazione::Lettura, dove);
        return e;
    }
    static ErroreArchivio esito(int s, int operazione, Dove dove) {
        return ErroreSu(s, operazione, R::numeroArchivio, dove);
    }
};

}  // namespace plimo
