/*
 * Finds accounts by description or by number, turns them into address data, and formats and parses
 * the lines of a selection list. Both lookups pass through Leggi and differ only in the key
 * searched. They and the list scan use the session's one account table and copy the data out of
 * its current record.
 */
#include "office/indirizzi.h"

#include "archive/archivio.h"
#include "archive/records/rec_pc.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

DatiIndirizzo DaRecord(const RecPC& r) {
    return {r.descrizione, r.ragioneSociale2, r.indirizzo, r.cap, r.citta, r.provincia, r.telefono, r.fax};
}

ErroreArchivio Leggi(int chiave, const QString& valore, DatiIndirizzo& dati, bool& trovato) {
    trovato = false;
    dati = {};
    // A blank value counts as not found, without an error or a search; the outputs are already
    // cleared, so no earlier account's data remains.
    if (valore.trimmed().isEmpty()) return {};
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(chiave, valore);
    if (l.errore) return l.errore;
    if (l == Lettura::Trovato && TipoConIndirizzo(pc.r.tipoConto)) {
        trovato = true;
        dati = DaRecord(pc.r);
    }
    return {};
}

QString Colonna(const QString& testo, int larghezza) { return testo.leftJustified(larghezza, QLatin1Char(' '), true); }

}  // namespace

bool TipoConIndirizzo(const QString& tipoConto) {
    return tipoConto == QLatin1String("c") || tipoConto == QLatin1String("f") || tipoConto == QLatin1String("ag");
}

ErroreArchivio IndirizzoPerNome(const QString& nome, DatiIndirizzo& dati, bool& trovato) {
    return Leggi(RecPC::ChiaveDescrizione, nome, dati, trovato);
}

ErroreArchivio IndirizzoPerNumero(const QString& numero, DatiIndirizzo& dati, bool& trovato) {
    return Leggi(ChiaveNome, numero, dati, trovato);
}

ErroreArchivio ElencaParti(QChar tipo, QList<VoceLettera>& voci) {
    voci.clear();
    auto& pc = sessione().pc;
    return pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        // One character can equal "c" or "f" but not "ag", so agents are not listed here.
        if (r.tipoConto == QString(tipo)) voci.append({pc.nome, DaRecord(r)});
        return true;
    });
}

QString RigaElenco(const VoceLettera& voce) {
    // Longer texts are cut, so that the number stays the last five characters.
    return Colonna(voce.dati.descrizione, 31) + Colonna(voce.dati.indirizzo, 31) + voce.dati.citta +
           QString(50, QLatin1Char(' ')) + voce.numero.right(5).rightJustified(5, QLatin1Char(' '));
}

// Undoes the padding of RigaElenco: "42" is stored there as three blanks and "42", and trimming
// gives "42" again.
QString NumeroDellaRiga(const QString& riga) { return riga.right(5).trimmed(); }


}  // namespace plimo
