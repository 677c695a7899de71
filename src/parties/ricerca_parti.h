// The search of customers and suppliers by a pattern with wildcards over six of their fields.
#pragma once

#include "archive/errore_archivio.h"
#include "parties/tipo_parte.h"

#include <QStringList>

namespace plimo {

// True when the whole `campo` matches `modello`, both taken in capitals: "*" any run of characters, "?" any
// one character, "#" one digit, "[A-Z]" one character of the list (ranges allowed), "[!..]" one character
// not in it; every other character matches itself.
bool CorrispondeModello(const QString& modello, const QString& campo);

// The list lines (117 characters, as a Qt list shows them: "&" as itself) of the parties of this kind whose name, second name line,
// address, town, VAT number or tax code matches the pattern, in the order of the kind key, into `righe`. A read
// that fails ends the list and comes back for the window to report.
ErroreArchivio TrovaParti(const TipoParte& tipo, const QString& modello, QStringList& righe);

// The name a chosen list line stands for: its first 30 characters.
QString NomeDaRiga(const QString& riga);

// The characters of a result line: name 31, address 31, town 26, VAT number 12, tax code 17.
inline constexpr int LarghezzaRigaTrovata = 117;

}  // namespace plimo
