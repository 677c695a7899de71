// The duplication of the current company: a new company under a free code of the registry with a copy of
// the current company's working year and of its own archives. The current company stays open and current.
#pragma once

#include <QString>

namespace plimo {

class Domande;

// The longest company name the registry keeps.
inline constexpr int LunghezzaRagioneSociale = 40;

// "COPIA " + the current company's name, cut to the registry's 40 characters.
QString DescrizioneDuplicato();

enum class EsitoDuplicazione {
    Fatta,
    DescrizioneMancante,  // "Non è stata inserita la descrizione"
    NonConfermata,        // the question not answered Yes
    TroppeAziende,        // "Non si possono aprire più di 100 aziende"
    NomeEsistente,        // "Archivi già creati con la stessa descrizione"
    Rifiutata,            // no free code, or files in use on another workstation
    Errore                // a failure, reported; nothing is left of the new company
};

// The OK of the duplication window, once confirmed through `domande`. `codice` receives the new company's code. The two scope files are
// copied through SQLite's backup, then the registry record is written (name, the current company's password
// when it has one, code used and company active) in one transaction; on any failure the copies go.
EsitoDuplicazione DuplicaAzienda(const QString& descrizione, Domande& domande, QString* codice = nullptr);

}  // namespace plimo
