/*
 * Copies a party's typed fields into its chart record and back. ScriviDatiParte leaves codes,
 * search keys and final balance alone, so RegistraParte fills those in after calling it;
 * LeggiDatiParte goes the other way, and LeggiScheda takes the card's fields from it.
 */
#include "parties/dati_parte.h"

namespace plimo {

void ScriviDatiParte(const DatiParte& d, RecPC& r, bool datiNascita) {
    r.descrizione = d.descrizione;
    r.ragioneSociale2 = d.ragioneSociale2;
    r.indirizzo = d.indirizzo;
    r.cap = d.cap;
    r.citta = d.citta;
    r.provincia = d.provincia;
    r.partitaIva = d.partitaIva;
    r.codiceFiscale = d.codiceFiscale;
    r.telefono = d.telefono;
    r.fax = d.fax;
    r.cellulare = d.cellulare;
    r.email = d.email;
    r.condizionePagamento = d.condizionePagamento;
    r.note = d.note;
    r.saldoIniziale = d.saldoIniziale.euro();
    // With false the record keeps whatever birth data it held, instead of having it blanked.
    if (datiNascita) {
        // A masked date never typed is no date.
        r.dataNascita = d.dataNascita == QLatin1String("__/__/____") ? QString() : d.dataNascita;
        r.comuneNascita = d.comuneNascita;
        r.provinciaNascita = d.provinciaNascita;
    }
}

std::optional<DatiParte> LeggiDatiParte(const RecPC& r) {
    // Converted before anything is copied, so a balance out of range yields no half-filled result.
    const auto saldo = Importo::daEuro(r.saldoIniziale);
    if (!saldo) return std::nullopt;
    DatiParte d;
    d.descrizione = r.descrizione;
    d.ragioneSociale2 = r.ragioneSociale2;
    d.indirizzo = r.indirizzo;
    d.cap = r.cap;
    d.citta = r.citta;
    d.provincia = r.provincia;
    d.partitaIva = r.partitaIva;
    d.codiceFiscale = r.codiceFiscale;
    d.telefono = r.telefono;
    d.fax = r.fax;
    d.cellulare = r.cellulare;
    d.email = r.email;
    d.condizionePagamento = r.condizionePagamento;
    d.note = r.note;
    // Read back for either kind of party; a date never typed comes back empty, not as the mask.
    d.dataNascita = r.dataNascita;
    d.comuneNascita = r.comuneNascita;
    d.provinciaNascita = r.provinciaNascita;
    d.saldoIniziale = *saldo;
    return d;
}

}  // namespace plimo
