// The address book and the e-mail recipients: customers or suppliers read from the chart `pc` in the order
// of its name index.
#pragma once

#include "archive/errore_archivio.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plimo {

struct VoceRubrica {
    QString nominativo;
    QString telefono;
    QString cellulare;
    QString citta;
    QString indirizzo;
    QString fax;
    QString email;
    QString conto;  // the account's record name
};

// Customers (`clienti`) or suppliers, in the name index's order; `soloConTelefono` keeps only those with a
// telephone or a mobile number.
ErroreArchivio ElencoRubrica(bool clienti, bool soloConTelefono, QList<VoceRubrica>& voci);

// The address book's six columns: headings, and one row of cells per party.
QStringList IntestazioniRubrica();
QStringList CelleRubrica(const VoceRubrica& v);

}  // namespace plimo
