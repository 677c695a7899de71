// The register counters and the print marks of the working year: the purchase protocol ("prot1".."prot9")
// and receipts ("co1".."co9") counters of the nine VAT registers, the months of the last final prints of the
// purchase and sales registers ("regia1".."regia9", "regiv1".."regiv9") and the date of the last final
// journal print ("giornale"). A correction writes only the counters changed, each under its lock and only
// when it still holds the value read at opening, and logs the old and the new value.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace plimo {

struct ProgressiviContabili {
    std::array<qint32, 9> protocolli{};      // prot1..prot9
    std::array<qint32, 9> corrispettivi{};   // co1..co9
    std::array<QString, 9> meseAcquisti;     // the month's name of regia1..regia9 ("" when never printed)
    std::array<QString, 9> meseVendite;      // regiv1..regiv9
    QString giornale;                        // the journal's last final date "dd/mm/yyyy", or ""
};

// Reads every counter and mark, or answers the first read that failed (reported by the caller); a key that
// does not exist counts as 0 and empty.
ErroreArchivio LeggiProgressiviContabili(ProgressiviContabili& p);

// One counter to change: its key, the value read at opening and the new value (0 to 99999).
struct VariazioneContatore {
    QString chiave;
    qint32 letto = 0;
    qint32 nuovo = 0;
};

// The counters whose value differs from the one read, receipts first (co1..co9, then prot1..prot9).
std::vector<VariazioneContatore> ContatoriVariati(const ProgressiviContabili& letti, const ProgressiviContabili& nuovi);

struct EsitoVariazione {
    ErroreArchivio errore;        // the call that failed (nothing written then)
    QString chiaveErrore;         // its key
    QStringList cambiatiNelFrattempo;  // keys another registration moved since the opening: left as they are

    // Stopped on a lock or a file another workstation kept: nothing written, the whole change may run again.
    bool inUso() const;
};

// Writes the changes in one transaction, each key under its lock and only when it still holds `letto`; logs
// each change written ("Variato contatore prot1 da 12 a 10").
EsitoVariazione ScriviContatori(const std::vector<VariazioneContatore>& variazioni);

}  // namespace plimo
