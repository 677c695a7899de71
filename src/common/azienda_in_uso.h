// The company in use as the headings of reports and print files show it, read from the company record: a
// plain copy, so that a window reads it without the archives.
#pragma once

#include <QString>

namespace plimo {

struct AziendaReport {
    QString ragioneSociale;
    QString indirizzo;
    QString citta;
    QString partitaIva;
};

AziendaReport AziendaInUso();

}  // namespace plimo
