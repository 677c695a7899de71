/*
 * Resolves a typed description to an account and works out a row's VAT, clearing the output first
 * so a failure leaves no stale value.
 */
#include "journal/righe_registrazione.h"

#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "common/posting/righe_iva.h"

namespace plimo {

EsitoRicerca ContoPostabile(const QString& descrizione, QString& conto) {
    conto.clear();
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l != Lettura::Trovato) return l;
    // Reported as absent without an error, so callers handle one case for both.
    if (!VocePostabile(pc.r.tipoConto)) return {Lettura::Assente, {}};
    conto = pc.nome;
    return l;
}

ErroreArchivio IvaDelCodice(const QString& codice, Importo imponibile, Importo& iva) {
    iva = {};
    RecCIVA voce;
    if (auto e = LeggiCodiceIva(codice, voce)) return e;
    iva = imponibile.iva(voce.aliquota);
    return {};
}

}  // namespace plimo
