// A company's year with the standard chart, for the tests of customers and suppliers.
#pragma once

#include "../accounts/piano_prova.h"

#include "parties/dati_parte.h"

namespace plimo::prova {

inline DatiParte parte(const QString& nome, qint64 saldoCentesimi = 0) {
    DatiParte d;
    d.descrizione = nome;
    d.citta = QStringLiteral("Milano");
    d.saldoIniziale = Importo::daCentesimi(saldoCentesimi);
    return d;
}

}  // namespace plimo::prova
