/*
 * Converts between whole cents and Italian amount text with integer arithmetic alone, so no
 * rounding enters in either direction. Formatting splits off the last two digits as decimals and
 * groups the rest; reading walks the trimmed text once, sign, whole digits, then decimals. Each
 * exit of the reader goes through one lambda, which keeps the flag and the returned value in
 * agreement.
 */
#include "common/importo_testo.h"

namespace plimo {

namespace {
constexpr int kMaxCifreIntere = 15;
}

QString FormattaImporto(qint64 centesimi) {
    const bool negativo = centesimi < 0;
    // The magnitude of the most negative value does not fit; amounts never come near it.
    const quint64 valore = negativo ? quint64(-(centesimi + 1)) + 1 : quint64(centesimi);
    const QString interi = QString::number(valore / 100);
    QString raggruppati;
    for (int i = 0; i < interi.size(); ++i) {
        // A dot goes wherever a multiple of three digits is still to come: 1234567 has seven, so
        // before indexes 1 and 4, giving 1.234.567.
        if (i > 0 && (interi.size() - i) % 3 == 0) raggruppati += u'.';
        raggruppati += interi.at(i);
    }
    return (negativo ? QStringLiteral("-") : QString()) + raggruppati + u',' +
           QStringLiteral("%1").arg(valore % 100, 2, 10, QLatin1Char('0'));
}

qint64 LeggiImporto(const QString& testo, bool* ok) {
    auto esito = [ok](bool valido, qint64 valore) {
        if (ok) *ok = valido;
        return valido ? valore : 0;
    };
    const QString t = testo.trimmed();
    if (t.isEmpty()) return esito(true, 0);
    int i = 0;
    bool negativo = false;
    if (t.at(0) == u'-' || t.at(0) == u'+') {
        negativo = t.at(0) == u'-';
        ++i;
    }
    qint64 interi = 0;
    int cifreIntere = 0;
    for (; i < t.size() && t.at(i) != u','; ++i) {
        const QChar c = t.at(i);
        if (c == u'.') continue;
        // isDigit also accepts the digits of other scripts, for which subtracting '0' would give a
        // wrong value; the upper bound keeps ASCII only.
        if (!c.isDigit() || c.unicode() > '9') return esito(false, 0);
        // Leading zeros count too. Fifteen digits times 100 stay below 10^17, well inside qint64.
        if (++cifreIntere > kMaxCifreIntere) return esito(false, 0);
        interi = interi * 10 + (c.unicode() - '0');
    }
    int decimali = 0;
    int cifreDecimali = 0;
    if (i < t.size()) {
        ++i;  // the comma
        for (; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (!c.isDigit() || c.unicode() > '9' || ++cifreDecimali > 2) return esito(false, 0);
            decimali = decimali * 10 + (c.unicode() - '0');
        }
        // A single decimal means tenths: "1,5" is 150 cents, not 105.
        if (cifreDecimali == 1) decimali *= 10;
    }
    if (cifreIntere == 0 && cifreDecimali == 0) return esito(false, 0);
    const qint64 valore = interi * 100 + decimali;
    return esito(true, negativo ? -valore : valore);
}

}  // namespace plimo
