/*
 * Fills the search window's list by walking one key of the chart from the typed text, and turns a
 * chosen line back into a description. The search type selects the key, the prefix that bounds the
 * walk and whether the city is shown. RigheRicerca and RisultatoDaRiga must agree on the
 * 30-character description column. The text, result and return code live in function statics, so
 * they persist from one search to the next.
 */
#include "accounts/ricerca.h"

#include "accounts/piano_conti.h"
#include "archive/rapporto_errori.h"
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
    // A count of zero or less in the parameters falls back to 30 lines.
    return n > 0 ? n : 30;
}

namespace {

struct Membro {
    int chiave;
    QString prefisso;  // the key begins with it
    bool citta;
    int posto;
};

Membro membro(TipoRicerca t) {
    switch (t) {
    case TipoRicerca::Ricerca1: return {1, {}, false, 1105};
    case TipoRicerca::Ricerca2: return {58, PrefissoRicercaTipo(TipoConto::Cliente), true, 1106};
    case TipoRicerca::Ricerca3: return {58, PrefissoRicercaTipo(TipoConto::Fornitore), true, 1107};
    case TipoRicerca::Ricerca5: return {58, PrefissoRicercaTipo(TipoConto::Sottoconto), false, 1109};
    case TipoRicerca::Ricerca6: return {1, {}, false, 1110};
    case TipoRicerca::Ricerca7: return {59, PrefissoRicercaGruppo(TipoConto::Cliente), true, 1107};
    }
    return {1, {}, false, 1105};
}

QString riga(const RecPC& r, bool citta) {
    // Padding and cutting to 30 come before the doubling, so the city starts at a fixed column
    // once the "&" are undone.
    return RaddoppiaE(citta ? r.descrizione.leftJustified(30, u' ', true) + u' ' + r.citta : r.descrizione);
}

}  // namespace

QStringList RigheRicerca(TipoRicerca tipo, const QString& testo, int n) {
    auto& pc = sessione().pc;
    const Membro m = membro(tipo);
    const QString& prefisso = m.prefisso;
    QStringList righe;

    pc.inizio(m.chiave);
    ControllaStato(operazione::Lettura, ArchivioPianoConti, m.posto);
    // An exact match goes first and is not counted against `n`, so the list can hold one line more
    // than asked.
    if (pc.trova(m.chiave, prefisso + testo) == 0 &&
        (tipo != TipoRicerca::Ricerca6 || VocePostabile(pc.r.tipoConto)))
        righe << riga(pc.r, m.citta);

    if (tipo == TipoRicerca::Ricerca1) {
        for (int i = 0; i < n + 1; ++i)
            if (pc.successivo(m.chiave) == 0) righe << riga(pc.r, false);
        return righe;
    }
    for (int contati = 0; contati < n;) {
        if (pc.successivo(m.chiave) != 0) break;
        if (tipo == TipoRicerca::Ricerca6) {
            // Entries that take no journal lines are passed over without counting, so the walk
            // goes on until `n` postable ones are found or the key ends.
            if (!VocePostabile(pc.r.tipoConto)) continue;
        } else {
            const QString& chiave = m.chiave == 59 ? pc.r.ricercaGruppo : pc.r.ricercaTipo;
            // The key is sorted, so the first entry without the prefix marks the end of that kind.
            if (!chiave.startsWith(prefisso)) break;
        }
        righe << riga(pc.r, m.citta);
        ++contati;
    }
    return righe;
}

QString RisultatoDaRiga(TipoRicerca tipo, const QString& r) {
    // Undoubling must precede the cut: each "&&" would otherwise take two of the 30 positions. A
    // short description keeps its padding blanks.
    const QString testo = TogliRaddoppio(r);
    if (tipo == TipoRicerca::Ricerca2 || tipo == TipoRicerca::Ricerca3 || tipo == TipoRicerca::Ricerca7)
        return testo.left(30);
    return testo;
}

}  // namespace plimo
