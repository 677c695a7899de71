/*
 * Turns typed text into the rows of a chart search, and a chosen row back into text. The kind of
 * search selects a key of `pc` and a prefix; the list opens with the exact match of prefix plus
 * text, if there is one, and goes on along the same key. Row building and result reading share one
 * layout, so they have to change together. The text and flag accessors return references to
 * function-local statics, which keep their value until it is overwritten.
 */
#include "common/conti/ricerca.h"

#include "common/conti/piano_conti.h"
#include "archive/sessione.h"

namespace plimo {

QString& testoRicerca() {
    static QString t;
    return t;
}
QString& risultatoRicerca() {
    static QString t;
    return t;
}
qint16& ritornoRicerca() {
    static qint16 r = 0;
    return r;
}

int LunghezzaElencoRicerca() {
    const int n = sessione().param.r.descrizioniRicerca;
    return n > 0 ? n : 30;
}

namespace {

struct Membro {
    int chiave;
    QString prefisso;  // the key begins with it
    bool citta;
};

Membro membro(TipoRicerca t) {
    switch (t) {
    case TipoRicerca::Ricerca1: return {RecPC::ChiaveDescrizione, {}, false};
    case TipoRicerca::Ricerca2: return {RecPC::ChiaveRicercaTipo, PrefissoRicercaTipo(TipoConto::Cliente), true};
    case TipoRicerca::Ricerca3: return {RecPC::ChiaveRicercaTipo, PrefissoRicercaTipo(TipoConto::Fornitore), true};
    case TipoRicerca::Ricerca5: return {RecPC::ChiaveRicercaTipo, PrefissoRicercaTipo(TipoConto::Sottoconto), false};
    case TipoRicerca::Ricerca6: return {RecPC::ChiaveDescrizione, {}, false};
    case TipoRicerca::Ricerca7: return {RecPC::ChiaveRicercaGruppo, PrefissoRicercaGruppo(TipoConto::Cliente), true};
    }
    return {RecPC::ChiaveDescrizione, {}, false};
}

QString riga(const RecPC& r, bool citta) {
    // leftJustified cuts as well as pads, so the town starts after exactly 31 places. Doubling
    // comes last, so that an "&" does not disturb the columns.
    return RaddoppiaE(citta ? r.descrizione.leftJustified(30, u' ', true) + u' ' + r.citta : r.descrizione);
}

}  // namespace

ErroreArchivio RigheRicerca(TipoRicerca tipo, const QString& testo, int n, QStringList& righe) {
    auto& pc = sessione().pc;
    const Membro m = membro(tipo);
    const QString& prefisso = m.prefisso;
    righe.clear();

    // A read that fails ends the list.
    if (auto e = pc.inizio(m.chiave)) return e;
    const EsitoRicerca esatta = pc.cerca(m.chiave, prefisso + testo);
    if (esatta.errore) return esatta.errore;
    if (esatta == Lettura::Trovato && (tipo != TipoRicerca::Ricerca6 || VocePostabile(pc.r.tipoConto)))
        righe << riga(pc.r, m.citta);

    // The rows after the typed text: ricerca1 n + 1 of any kind, the others n while the key's prefix holds
    // (ricerca6 skipping what takes no postings).
    const int massimo = tipo == TipoRicerca::Ricerca1 ? n + 1 : n;
    // The walk adds a row before it compares the count, so a limit of 0 would still give one.
    if (massimo <= 0) return {};
    int contati = 0;
    return pc.prosegui(m.chiave, [&](const RecPC& r) {
        if (tipo == TipoRicerca::Ricerca6) {
            if (!VocePostabile(r.tipoConto)) return true;
        } else if (tipo != TipoRicerca::Ricerca1) {
            const QString& chiave = m.chiave == RecPC::ChiaveRicercaGruppo ? r.ricercaGruppo : r.ricercaTipo;
            // The walk follows the key, so the first key without the prefix ends the group.
            if (!chiave.startsWith(prefisso)) return false;
        }
        righe << riga(r, m.citta);
        // The exact match is not counted: with n = 30, ricerca1 can list 32 rows, the others 31.
        return ++contati < massimo;
    });
}

QString RisultatoDaRiga(TipoRicerca tipo, const QString& r) {
    // Undone before the cut, since a doubled "&" would take two of the 30 places.
    const QString testo = TogliRaddoppio(r);
    if (tipo == TipoRicerca::Ricerca2 || tipo == TipoRicerca::Ricerca3 || tipo == TipoRicerca::Ricerca7)
        return testo.left(30);
    return testo;
}

}  // namespace plimo
