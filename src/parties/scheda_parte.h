// The card of a customer or supplier: its chart record, its open due dates and their totals. Reads only.
#pragma once

#include "archive/errore_archivio.h"
#include "common/importo.h"
#include "parties/dati_parte.h"
#include "parties/tipo_parte.h"

#include <QStringList>
#include <optional>

namespace plimo {

struct SchedaParte {
    QString numero;
    DatiParte dati;  // its fields, the opening balance among them
    Importo progressivoDare, progressivoAvere, saldoFinale;
    QStringList rimesse;   // customers: open sd instalments; suppliers: open sf instalments
    QStringList ricevute;  // customers: st instalments due today or later
    Importo totaleRimesse, totaleRicevute;
};

// The card of the party of this kind named `nome` (trailing blanks do not count) into `scheda`; none (after a
// beep) when no such party exists. A failed read comes back (a stored amount that does not convert is one),
// for the window to report. `oggi` is "yyyymmdd".
ErroreArchivio LeggiScheda(const TipoParte& tipo, const QString& nome, const QString& oggi,
                           std::optional<SchedaParte>& scheda);

// A due-date line of the card: customers 44 characters (invoice number as a number), suppliers 53.
QString RigaScadenza(const TipoParte& tipo, const QString& numeroFattura, const QString& dataFattura, Importo importo,
                     const QString& dataScadenza);

// The list headings.
QString TestataScadenze(const TipoParte& tipo);

// The first 24 characters of the address and the following ones up to the 40th, as the card shows them.
QString EmailRiga1(const QString& email);
QString EmailRiga2(const QString& email);

// "mailto:" followed by the address (at most 40 characters) percent-encoded, so that no character of it can
// add a header or a body to the message.
QString IndirizzoMail(const QString& email);

}  // namespace plimo
