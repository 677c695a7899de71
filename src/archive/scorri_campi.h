// The walk of a few fields: the walk helper's walk (Archivio::scorri) that reads into the record only the
// fields it names and leaves the others as they are, for long reads that use three or four columns of a wide
// record; the find (Archivio::cerca) of a few fields, for the many finds of a report in a wide archive; and
// the rewrite of a few fields (the totals of an account), which leaves the others as stored.
// Same order, same answers, one counted archive call per record read and one for the end. NomiCampi gives
// the same fields' stored names, for the filtered walk that reads only them:
//
//     RecMC riga;
//     if (auto e = ScorriCampi<&RecMC::dataRegistrazione, &RecMC::importoDare>(s.mc, riga, RecMC::ChiaveData,
//             [&](const RecMC& m) { ...; return true; })) return e;
#pragma once

#include "archive/archivio.h"
#include "archive/record.h"

#include <utility>

namespace plimo {

template <auto Primo, auto... Altri>
QStringList NomiCampi();

namespace interno {

template <class C, class T>
C classeDelCampo(T C::*);

template <class T>
constexpr int colonneDelCampo(const T&) { return 1; }
template <class T, std::size_t N>
constexpr int colonneDelCampo(const std::array<T, N>&) { return static_cast<int>(N); }

// Reads the fields `Campi` (pointers to members of R) of `r` as DaColonne would; skips the others' columns.
template <class R, auto... Campi>
struct DaColonneScelte {
    R& r;
    DaColonne leggi;
    template <class T>
    void operator()(const char* nome, T& campo) {
        const void* qui = &campo;
        if (((qui == static_cast<const void*>(&(r.*Campi))) || ...)) leggi(nome, campo);
        else leggi.i += colonneDelCampo(campo);
    }
};

// The RiempiRecord of those fields.
template <class R, auto... Campi>
void daColonneScelte(void* record, const ColonneLette& colonne) {
    R& r = *static_cast<R*>(record);
    DaColonneScelte<R, Campi...> v{r, DaColonne{colonne}};
    r.campi(v);
}

// One get of the walk (operation GetTrova with `valore`, or GetSuccessivo) with only `Campi` read, counted as
// Archivio::get counts it; the record name is cleared by a failed get.
// A find reads those fields' columns alone.
template <class R, auto... Campi>
int leggiCampi(Archivio<R>& archivio, R& record, int chiave, int operazione, const QString& valore = {}) {
    int s = ContaChiamataArchivio();
    if (s == stato::Ok) {
        if (operazione == GetTrova) {
            static const QStringList nomi = NomiCampi<Campi...>();
            s = VmxTrovaCampi(archivio.h, chiave, valore, nomi, archivio.nome, &daColonneScelte<R, Campi...>, &record);
        } else {
            s = VmxLeggi(archivio.h, chiave, operazione, valore, archivio.nome, &daColonneScelte<R, Campi...>, &record);
        }
    }
    if (s != stato::Ok) archivio.nome.clear();
    return s;
}

// The values of the fields `Campi` of `r`, in the record's order (as NomiCampi names them).
template <class R, auto... Campi>
Valori valoriScelti(const R& r) {
    Valori valori;
    VersoValori verso{valori};
    auto visita = [&](const char* nome, auto& campo) {
        const void* qui = &campo;
        if (((qui == static_cast<const void*>(&(r.*Campi))) || ...)) verso(nome, campo);
    };
    const_cast<R&>(r).campi(visita);  // the visit only reads
    return valori;
}

// Visits from the get that answered `s` on: scorri's answers.
template <auto... Campi, class R, class F>
ErroreArchivio percorriCampi(Archivio<R>& archivio, R& record, int chiave, int s, F& visita, Dove dove) {
    for (; s == stato::Ok; s = leggiCampi<R, Campi...>(archivio, record, chiave, GetSuccessivo))
        if (!visita(std::as_const(record))) return {};
    if (s == stato::NonTrovato) return {};
    return ErroreSu(s, operazione::Lettura, R::numeroArchivio, dove);
}

}  // namespace interno

// The stored names of the fields `Campi` (pointers to single-value members of one record type), in the
// record's order: the field list of Archivio::scorriFiltrato, named as the walks above name theirs.
template <auto Primo, auto... Altri>
QStringList NomiCampi() {
    using R = decltype(interno::classeDelCampo(Primo));
    R r;
    QStringList nomi;
    auto visita = [&](const char* nome, auto& campo) {
        const void* qui = &campo;
        if (qui == static_cast<const void*>(&(r.*Primo)) || ((qui == static_cast<const void*>(&(r.*Altri))) || ...))
            nomi << QLatin1String(nome);
    };
    r.campi(visita);
    return nomi;
}

// Visits the records of `archivio` in the order of key `chiave`, from the first, with only the fields
// `Campi` read into `record` (its record name in archivio.nome); `visita` returns true to go on. Success at
// the end or when the visit stopped, otherwise the first failed read. The archive's read buffer is not used.
template <auto... Campi, class R, class F>
ErroreArchivio ScorriCampi(Archivio<R>& archivio, R& record, int chiave, F&& visita, Dove dove = Dove::current()) {
    if (auto e = archivio.inizio(chiave, dove)) return e;
    const int s = interno::leggiCampi<R, Campi...>(archivio, record, chiave, GetSuccessivo);
    return interno::percorriCampi<Campi...>(archivio, record, chiave, s, visita, dove);
}

// The same from the first record at or above `da` (as Archivio::scorriDa).
template <auto... Campi, class R, class F>
ErroreArchivio ScorriCampiDa(Archivio<R>& archivio, R& record, int chiave, const QString& da, F&& visita,
                             Dove dove = Dove::current()) {
    int s = interno::leggiCampi<R, Campi...>(archivio, record, chiave, GetTrova, da);
    if (s == stato::NonTrovato) s = interno::leggiCampi<R, Campi...>(archivio, record, chiave, GetSuccessivo);
    return interno::percorriCampi<Campi...>(archivio, record, chiave, s, visita, dove);
}

// A find of the first record whose key `chiave` is `valore`, with only the fields `Campi` read into `record`
// (its record name in archivio.nome): found, absent, or the failed read. The archive's read buffer is not used.
template <auto... Campi, class R>
EsitoRicerca CercaCampi(Archivio<R>& archivio, R& record, int chiave, const QString& valore,
                        Dove dove = Dove::current()) {
    const int s = interno::leggiCampi<R, Campi...>(archivio, record, chiave, GetTrova, valore);
    if (s == stato::NonTrovato) return {Lettura::Assente, {}};
    if (s != stato::Ok) return {Lettura::Errore, ErroreSu(s, operazione::Lettura, R::numeroArchivio, dove)};
    return {Lettura::Trovato, {}};
}

// The same for a record that must be there (as Archivio::trova): a missing one is an error of status 1.
template <auto... Campi, class R>
ErroreArchivio TrovaCampi(Archivio<R>& archivio, R& record, int chiave, const QString& valore,
                          Dove dove = Dove::current()) {
    const int s = interno::leggiCampi<R, Campi...>(archivio, record, chiave, GetTrova, valore);
    return ErroreSu(s, operazione::Lettura, R::numeroArchivio, dove);
}

// Rewrites only the fields `Campi` (pointers to single-value members, none a key's field) of the record
// `nomeRecord` with their values in `record`: every other field stays as stored. One counted archive call; an
// error when there is no such record.
template <auto... Campi, class R>
ErroreArchivio RiscriviCampi(Archivio<R>& archivio, const QString& nomeRecord, const R& record,
                             Dove dove = Dove::current()) {
    int s = ContaChiamataArchivio();
    if (s == stato::Ok) {
        static const QStringList nomi = NomiCampi<Campi...>();
        s = VmxRiscriviCampi(archivio.h, nomeRecord, nomi, interno::valoriScelti<R, Campi...>(record));
    }
    return ErroreSu(s, operazione::Registrazione, R::numeroArchivio, dove);
}

}  // namespace plimo
