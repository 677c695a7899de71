// The named counters a new company year starts with. (Its chart starts with the predefined entries of
// common/conti/conti_predefiniti.h; `ct` "1" and `si` "1" start empty; the balance-sheet schemas `cx` are
// copied from the template `wwcx`; every other archive starts without records.)
#pragma once

#include <QString>
#include <QVector>

namespace plimo {

struct ContatoreIniziale {
    QString nome;
    qint32 valore;
};

// The seventy-six counters in the order they are written: "conto" starts at 50, above every predefined entry,
// "magaz" at 1, all others at 0. There is no "versione": a new company year has the oldest version.
const QVector<ContatoreIniziale>& ContatoriIniziali();

}  // namespace plimo
