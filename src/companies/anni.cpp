/*
 * Checks and reads years typed as text, and gives the current year from the session's date, or
 * from the system clock when that date is not valid.
 */
#include "companies/anni.h"

#include "base/dati_sessione.h"
#include "common/date.h"

#include <QDate>

namespace plimo {

bool AnnoDiQuattroCifre(const QString& anno) {
    if (anno.size() != 4) return false;
    // Compares with ASCII digits, so digits of other scripts are refused too.
    for (QChar c : anno)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool AnnoNelIntervallo(const QString& anno) {
    if (!AnnoDiQuattroCifre(anno)) return false;
    const int valore = anno.toInt();
    return valore >= PrimoAnno && valore <= UltimoAnno;
}

int ValoreAnno(const QString& testo) {
    int valore = 0;
    for (QChar c : testo) {
        if (c < u'0' || c > u'9') break;
        valore = valore * 10 + (c.unicode() - u'0');
        // Stops before a long run of digits can overflow the int: "2024/25" gives 2024, "1234567"
        // stops at 123456.
        if (valore > 99999) break;
    }
    return valore;
}

QString AnnoInCorso() {
    const Data oggi = Data::daTesto(datiSessione().dataOdierna);
    return QString::number(oggi.valida() ? oggi.anno() : QDate::currentDate().year());
}

}  // namespace plimo
