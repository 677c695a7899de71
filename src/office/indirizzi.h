// The accounts whose data the address fields take: a customer, supplier or agent named by its description or
// by its number, and the lists of customers and suppliers of the circular-letter selection.
#pragma once

#include "archive/errore_archivio.h"
#include "office/campi.h"

#include <QChar>
#include <QList>
#include <QString>

namespace plimo {

// A customer, supplier or agent (an account of another kind is not one).
bool TipoConIndirizzo(const QString& tipoConto);

// Reads the account with this description. `trovato` is false when there is none, or it is a mastro, conto or
// sottoconto; the error value only for a read that failed.
ErroreArchivio IndirizzoPerNome(const QString& nome, DatiIndirizzo& dati, bool& trovato);
// The same by the account's number (its record name).
ErroreArchivio IndirizzoPerNumero(const QString& numero, DatiIndirizzo& dati, bool& trovato);

struct VoceLettera {
    QString numero;   // the account's record name
    DatiIndirizzo dati;
};
// The customers ('c') or suppliers ('f') in the order of their descriptions.
ErroreArchivio ElencaParti(QChar tipo, QList<VoceLettera>& voci);
// The line of the selection list: description and address padded to 31, the city, 50 blanks, the number as
// the last five characters.
QString RigaElenco(const VoceLettera& voce);
// The account number of a line of the selection list (its last five characters).
QString NumeroDellaRiga(const QString& riga);


}  // namespace plimo
