// A collection or payment of deferred VAT as its window fills it: registered 20/02/2024, document 7 of 19/02/2024,
// the party's open items chosen, the cash as counterpart.
#pragma once

#include "../posting/azienda_prova.h"

#include "journal/incasso_iva_differita.h"

#include <gtest/gtest.h>

namespace plimo::prova {

inline IncassoDifferito IncassoDifferitoDi(LatoIncasso lato, const QString& parte) {
    IncassoDifferito in;
    in.lato = lato;
    in.dataRegistrazione = QStringLiteral("20/02/2024");
    in.numeroDocumento = QStringLiteral("7");
    in.dataDocumento = QStringLiteral("19/02/2024");
    in.descrizione = QStringLiteral("Incasso fattura");
    in.parte = LeggiConto(parte).descrizione;
    in.contropartita = LeggiConto(Cassa).descrizione;
    EXPECT_FALSE(VociDifferiteAperte(lato, parte, in.voci));
    return in;
}

}  // namespace plimo::prova
