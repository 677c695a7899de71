/*
 * Reads and rewrites the `dataz` record of the current company. `SalvaDatiAziendali` needs
 * `dataz.r` to hold that record on entry, as a successful `LeggiDatiAziendali` leaves it: the new
 * record is built from it and written under `codiceAzienda`, so another company's record there
 * would be copied over this one.
 */
#include "startup/dati_aziendali.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "startup/finestra_principale.h"

namespace plimo {

DatiAziendali LeggiDatiAziendali() {
    auto& dataz = sessione().dataz;
    dataz.trova(0, sessione().codiceAzienda);
    ControllaStato(5, 3, 446);
    return {dataz.r.ragioneSociale, dataz.r.indirizzo, dataz.r.citta, dataz.r.partitaIva};
}

EsitoDatiAziendali SalvaDatiAziendali(const DatiAziendali& dati) {
    Sessione& s = sessione();
    auto& dataz = s.dataz;
    if (dati.ragioneSociale.trimmed().isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("La ragione sociale non è stata inserita"), 48, QStringLiteral("Errore"));
        return EsitoDatiAziendali::NomeMancante;
    }
    // The look-up must not replace the current company's record in memory.
    const RecDATAZ attuale = dataz.r;
    const QString nomeAttuale = dataz.nome;
    dataz.trova(1, dati.ragioneSociale);
    // Finding the company's own record under an unchanged name is no duplicate; a record with
    // another code is.
    const bool altraAzienda = statoArchivio() == stato::Ok && dataz.nome != s.codiceAzienda;
    dataz.r = attuale;
    dataz.nome = nomeAttuale;
    if (altraAzienda) {
        servizi().beep();
        Messaggio(QStringLiteral("Ragione sociale già registrata"), 48, QStringLiteral("Errore"));
        return EsitoDatiAziendali::NomeGiaPresente;
    }
    // Starting from the full record keeps the fields that `DatiAziendali` does not carry.
    dataz.r2 = attuale;
    dataz.r2.ragioneSociale = dati.ragioneSociale;
    dataz.r2.indirizzo = dati.indirizzo;
    dataz.r2.citta = dati.citta;
    dataz.r2.partitaIva = dati.partitaIva;
    dataz.put(s.codiceAzienda, PutRiscrivi);
    ControllaStato(4, 3, 445);
    if (statoArchivio() != stato::Ok) return EsitoDatiAziendali::ErroreArchivio;
    // The record in memory follows only after a successful write, so a failure leaves the old data
    // in `r`.
    dataz.r.ragioneSociale = dati.ragioneSociale;
    dataz.r.indirizzo = dati.indirizzo;
    dataz.r.citta = dati.citta;
    dataz.r.partitaIva = dati.partitaIva;
    finestraPrincipale().mostraAzienda(dati.ragioneSociale);
    return EsitoDatiAziendali::Salvati;
}

}  // namespace plimo
