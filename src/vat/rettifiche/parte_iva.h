// The party of a manual VAT row or deferred-VAT item, named by its description in the chart: a customer for
// sales, a supplier or an agent for purchases.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>

namespace plimo {

enum class TipoParteIva { Cliente, Fornitore };

// The account number of the entry whose description is exactly `descrizione` into `conto`; `conto` stays empty
// when there is none or it is of another kind. The failed read, if any.
ErroreArchivio ContoDellaParte(const QString& descrizione, TipoParteIva tipo, QString& conto);

// Whether a date field's text is still its empty form ("__/__/" and the working year, or "__/__/____").
bool DataNonInserita(const QString& testo);

}  // namespace plimo
