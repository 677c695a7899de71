/*
 * Resolves a typed customer or supplier description to its account number, and recognises a date
 * field left unfilled.
 */
#include "vat/rettifiche/parte_iva.h"

#include "base/dati_sessione.h"
#include "common/conti/piano_conti.h"

namespace plimo {

// A description not found, or one of the wrong kind, returns no error and an empty `conto`, so
// callers must check both.
ErroreArchivio ContoDellaParte(const QString& descrizione, TipoParteIva tipo, QString& conto) {
    conto.clear();
    VoceDescritta voce;
    const EsitoRicerca letto = LeggiVocePerDescrizione(descrizione, voce);
    if (letto.errore) return letto.errore;
    if (letto != Lettura::Trovato) return {};
    // Any type other than Cliente accepts agents as well as suppliers.
    const bool ammessa = tipo == TipoParteIva::Cliente
                             ? voce.tipoConto == TipoConto::Cliente
                             : voce.tipoConto == TipoConto::Fornitore || voce.tipoConto == TipoConto::Agente;
    if (ammessa) conto = voce.numero;
    return {};
}

// Only an untouched field counts: a partly typed date returns false.
bool DataNonInserita(const QString& testo) {
    return testo.isEmpty() || testo == datiSessione().mascheraDataAnno || testo == QStringLiteral("__/__/____");
}

}  // namespace plimo
