// RecDATAZ: the company registry (archive `dataz`, installation-wide), one record per company code.
#pragma once

#include <QString>

namespace plimo {

struct RecDATAZ {
    static constexpr const char* tag = "dataz";
    static constexpr int numeroArchivio = 3;  // its number in the archive-error report
    static constexpr const char* layout = "x40$,$,$,$,%,%,$";
    static constexpr int lunghezzaChiave = 2;  // record name: the two-letter company code
    // Key numbers (key 0, ChiaveNome, is the record name).
    static constexpr int ChiaveRagioneSociale = 1;

    QString ragioneSociale;  // company name, unique; empty for a code not in use (key 1)
    QString indirizzo;
    QString citta;
    QString partitaIva;
    qint16 codiceUsato = 0;    // 1 once a company was created under this code, even after its deletion
    qint16 aziendaAttiva = 0;  // 1 while the company exists
    QString password;          // stored form of the access password; empty: no password asked

    template <class V>
    void campi(V& v) {
        v("ragioneSociale", ragioneSociale);
        v("indirizzo", indirizzo);
        v("citta", citta);
        v("partitaIva", partitaIva);
        v("codiceUsato", codiceUsato);
        v("aziendaAttiva", aziendaAttiva);
        v("password", password);
    }
};

}  // namespace plimo
