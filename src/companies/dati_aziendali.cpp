#include "companies/dati_aziendali.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "companies/finestra_principale.h"

namespace plimo {

ErroreArchivio LeggiDatiAziendali(DatiAziendali& dati) {
    auto& dataz = sessione().dataz;
    const RecDATAZ attuale = dataz.r;
    const QString nomeAttuale = dataz.nome;
    ErroreArchivio e = dataz.trova(ChiaveNome, sessione().codiceAzienda);
    if (e) {
        // A failed read empties the read record: the company in use keeps its own, flags and password included.
        dataz.r = attuale;
        dataz.nome = nomeAttuale;
        dati = {};
        return e;
    }
    dati = {dataz.r.ragioneSociale, dataz.r.indirizzo, dataz.r.citta, dataz.r.partitaIva};
    return e;
}

RisultatoDatiAziendali SalvaDatiAziendali(const DatiAziendali& dati) {
    Sessione& s = sessione();
    auto& dataz = s.dataz;
    if (dati.ragioneSociale.trimmed().isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("La ragione sociale non è stata inserita"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return {EsitoDatiAziendali::NomeMancante, {}};
    }
    // The look-up must not replace the current company's record in memory.
    const RecDATAZ attuale = dataz.r;
    const QString nomeAttuale = dataz.nome;
    const EsitoRicerca letta = dataz.cerca(RecDATAZ::ChiaveRagioneSociale, dati.ragioneSociale);
    const bool altraAzienda = letta == Lettura::Trovato && dataz.nome != s.codiceAzienda;
    dataz.r = attuale;
    dataz.nome = nomeAttuale;
    // A name that could not be looked up is not saved: it might be another company's.
    if (letta.errore) return {EsitoDatiAziendali::ErroreArchivio, letta.errore};
    if (altraAzienda) {
        servizi().beep();
        Messaggio(QStringLiteral("Ragione sociale già registrata"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return {EsitoDatiAziendali::NomeGiaPresente, {}};
    }
    dataz.r2 = attuale;
    dataz.r2.ragioneSociale = dati.ragioneSociale;
    dataz.r2.indirizzo = dati.indirizzo;
    dataz.r2.citta = dati.citta;
    dataz.r2.partitaIva = dati.partitaIva;
    if (auto e = dataz.put(s.codiceAzienda, PutRiscrivi)) return {EsitoDatiAziendali::ErroreArchivio, std::move(e)};
    dataz.r.ragioneSociale = dati.ragioneSociale;
    dataz.r.indirizzo = dati.indirizzo;
    dataz.r.citta = dati.citta;
    dataz.r.partitaIva = dati.partitaIva;
    finestraPrincipale().mostraAzienda(dati.ragioneSociale);
    return {EsitoDatiAziendali::Salvati, {}};
}

}  // namespace plimo
