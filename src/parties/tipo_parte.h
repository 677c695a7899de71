// The two kinds of party (customers and suppliers): what sets one apart from the other in every window of
// the parties, gathered in one table.
#pragma once

#include "common/conti/completamento.h"
#include "common/conti/regole_conti.h"

#include <QString>

namespace plimo {

struct TipoParte {
    TipoConto tipo;                  // Cliente or Fornitore
    const char* lettera;             // RecPC.tipoConto and the type-ahead prefix: "c" / "f"
    const char* mastro;              // "00001" / "00002"
    const char* conto;               // "00005" / "00006"
    const char* titoloRegistrazione; // "Registrazione cliente"
    const char* titoloVariazione;    // "Variazione cliente"
    const char* titoloScheda;        // "Scheda cliente"
    const char* etichettaScheda;     // "Cliente:" (card)
    const char* etichettaVariazione; // "Cliente:" (change)
    const char* titoloStampa;        // caption of the parametric print
    const char* testataStampa;       // "STAMPA CLIENTI"
    bool datiNascita;                // the page "Dati per rit. d'acconto"
};

const TipoParte& Clienti();
const TipoParte& Fornitori();

QString Lettera(const TipoParte& t);

// The kind of the party fields of this kind (its F5 dialog and its type-ahead).
TipoCampoConto CampoDelTipo(const TipoParte& t);

}  // namespace plimo
