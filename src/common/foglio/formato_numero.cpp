/*
 * Turns numbers into text by the sheet's formats and reads typed numbers back. FormattaNumero
 * splits the format into sections, picks one by the number's sign, reads it into a Sezione, gets
 * rounded digits from CifreArrotondate and joins them with the literal texts. General formats skip
 * all this and go through NumeroGenerale. The conversions to and from file notation rest on one
 * symmetric swap of point and comma. No state is kept between calls, so a format is parsed again
 * each time.
 */
#include "common/foglio/formato_numero.h"

#include "common/foglio/valore_cella.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace plimo {

namespace {

// The decimal digits of |valore| rounded half away from zero to `decimali` places, after taking its 15
// significant digits, so that 2,675 shows as 2,68 as it was typed. Returns the integer and the decimal digits.
void CifreArrotondate(double valore, int decimali, QString& intere, QString& frazione) {
    // 2.675 is stored slightly below its decimal value, but 15 digits give 2.67500000000000. For
    // two places the digit to test is then a 5, and 267 becomes 268, split into "2" and "68".
    const QString e = QString::number(std::fabs(valore), 'e', 14);  // d.dddddddddddddde±xx
    const qsizetype posE = e.indexOf(u'e');
    QString mantissa = e.left(posE);
    mantissa.remove(u'.');
    const int esponente = e.mid(posE + 1).toInt();
    // Digits with the point after position (esponente + 1), padded with zeros as needed.
    int puntoDopo = esponente + 1;
    // Leading zeros bring the point to at least one integer digit: 0.05 has exponent -2, gets two
    // zeros and reads 0|05.
    QString cifre = mantissa;
    if (puntoDopo <= 0) {
        cifre.prepend(QString(-puntoDopo + 1, u'0'));
        puntoDopo = 1;
    }
    // The digit that decides the rounding must exist, also for large numbers whose 15 digits end
    // before the point.
    if (cifre.size() < puntoDopo + decimali + 1) cifre.append(QString(puntoDopo + decimali + 1 - cifre.size(), u'0'));
    // Round at the digit after the last decimal kept.
    const bool suAlto = cifre[puntoDopo + decimali] >= u'5';
    cifre.truncate(puntoDopo + decimali);
    if (suAlto) {
        // The carry runs leftwards through the nines. If it leaves the front, a 1 is added and the
        // point moves: 99.96 to one place goes from 999 to 000 to 1000, read as 100|0.
        int i = int(cifre.size()) - 1;
        for (; i >= 0; --i) {
            if (cifre[i] == u'9') {
                cifre[i] = u'0';
            } else {
                cifre[i] = QChar(cifre[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            cifre.prepend(u'1');
            ++puntoDopo;
        }
    }
    intere = cifre.left(puntoDopo);
    frazione = cifre.mid(puntoDopo);
    while (intere.size() > 1 && intere[0] == u'0') intere.remove(0, 1);
}

// One section of a format, read once.
struct Sezione {
    QString prima;        // literal text before the digits
    QString dopo;         // literal text after the digits
    int zeriInteri = 0;   // "0" placeholders before the decimal comma
    // Decimals shown even when zero, counted up to the last "0" after the comma; "0,0##" gives 1
    // here and 3 for decimaliMassimi.
    int decimaliMinimi = 0;
    int decimaliMassimi = 0;
    bool virgola = false;
    bool migliaia = false;
    bool percento = false;
    bool cifre = false;   // any placeholder at all
};

// Literals go to prima until the first placeholder and to dopo afterwards. Once a literal other
// than "%" has followed the digits, later "0" and "#" are plain text: "0 0" shows 5 as "5 0".
Sezione LeggiSezione(const QString& f) {
    Sezione s;
    bool dopoCifre = false;
    bool inDecimali = false;
    auto letterale = [&](const QString& t) { (s.cifre ? s.dopo : s.prima) += t; };
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const qsizetype fine = f.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the section.
            const QString t = f.mid(i + 1, (fine < 0 ? f.size() : fine) - i - 1);
            letterale(t);
            if (s.cifre) dopoCifre = true;
            i = fine < 0 ? f.size() : fine;
        } else if (c == u'\\' && i + 1 < f.size()) {
            letterale(QString(f[++i]));
            if (s.cifre) dopoCifre = true;
        } else if ((c == u'0' || c == u'#') && !dopoCifre) {
            s.cifre = true;
            if (inDecimali) {
                ++s.decimaliMassimi;
                if (c == u'0') s.decimaliMinimi = s.decimaliMassimi;
            } else if (c == u'0') {
                ++s.zeriInteri;
            }
        } else if (c == u'.' && s.cifre && !inDecimali && !dopoCifre) {
            // One point among the integer placeholders turns on grouping by thousands for the
            // whole number; its position doesn't matter.
            s.migliaia = true;
        } else if (c == u',' && !inDecimali && !dopoCifre) {
            s.virgola = true;
            inDecimali = true;
            // The comma itself counts as a placeholder, so ",00" is a number format without a
            // forced integer digit.
            s.cifre = true;
        } else if (c == u'%') {
            s.percento = true;
            letterale(QStringLiteral("%"));
        } else {
            letterale(QString(c));
            if (s.cifre) dopoCifre = true;
        }
    }
    return s;
}

// Cuts at semicolons outside quotes and escapes. Quotes and backslashes stay in the pieces because
// LeggiSezione interprets them. The result has at least one section, even for an empty text.
QStringList Sezioni(const QString& formato) {
    QStringList sezioni;
    QString corrente;
    bool virgolette = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == u'"') virgolette = !virgolette;
        if (c == u'\\' && i + 1 < formato.size() && !virgolette) {
            corrente += c;
            corrente += formato[++i];
            continue;
        }
        if (c == u';' && !virgolette) {
            sezioni << corrente;
            corrente.clear();
            continue;
        }
        corrente += c;
    }
    sezioni << corrente;
    return sezioni;
}

QString Raggruppa(const QString& intere) {
    QString r;
    const qsizetype n = intere.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes before a digit when the digits left, itself included, are a multiple of 3:
        // 1234567 gets them at i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0) r += u'.';
        r += intere[i];
    }
    return r;
}

// Swaps "." and "," outside quoted texts and escaped characters.
QString ScambiaSeparatori(const QString& f) {
    QString r;
    bool virgolette = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') virgolette = !virgolette;
        if (!virgolette && c == u'\\' && i + 1 < f.size()) {
            r += c;
            r += f[++i];
        } else if (!virgolette && c == u'.') {
            r += u',';
        } else if (!virgolette && c == u',') {
            r += u'.';
        } else {
            r += c;
        }
    }
    return r;
}

}  // namespace

bool FormatoGenerale(const QString& formato) {
    const QString f = formato.trimmed();
    return f.isEmpty() || f.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0 ||
           f.compare(QLatin1String("standard"), Qt::CaseInsensitive) == 0;
}

QString NumeroGenerale(double valore) {
    if (!std::isfinite(valore)) return ErroreNumero;
    // 15 digits hide the binary remainder: 0.1 + 0.2 shows as 0,3. Very large or small values come
    // out as 1E+20.
    QString t = QString::number(valore, 'g', 15);
    if (t.contains(u'e')) t = t.toUpper();
    t.replace(u'.', u',');
    return t;
}

QString NumeroDaModificare(double valore) { return NumeroGenerale(valore); }

QString FormattaNumero(double valore, const QString& formato) {
    if (FormatoGenerale(formato)) return NumeroGenerale(valore);
    const QStringList sezioni = Sezioni(formato);
    QString testoSezione = sezioni[0];
    bool conSegno = valore < 0;
    // With a section of its own a negative number gets no automatic minus: -1.5 in "0,00;(0,00)"
    // shows as (1,50). The zero section counts from three sections on.
    if (valore < 0 && sezioni.size() >= 2) {
        testoSezione = sezioni[1];
        conSegno = false;
    } else if (valore == 0 && sezioni.size() >= 3) {
        testoSezione = sezioni[2];
    }
    if (FormatoGenerale(testoSezione)) return (conSegno ? QStringLiteral("-") : QString()) + NumeroGenerale(std::fabs(valore));
    const Sezione s = LeggiSezione(testoSezione);
    // Without placeholders all the literals are in prima, and neither number nor sign is shown.
    if (!s.cifre) return s.prima;
    double v = std::fabs(valore);
    if (s.percento) v *= 100;
    QString intere, frazione;
    CifreArrotondate(v, s.decimaliMassimi, intere, frazione);
    while (frazione.size() > s.decimaliMinimi && frazione.endsWith(u'0')) frazione.chop(1);
    // "#,00" shows 0.5 as ",50", since no "0" asks for an integer digit.
    if (intere == QLatin1String("0") && s.zeriInteri == 0) intere.clear();
    if (intere.size() < s.zeriInteri) intere.prepend(QString(s.zeriInteri - intere.size(), u'0'));
    // Grouping comes after the padding, so that added zeros are grouped too: 7 in "0.000" shows as
    // "0.007".
    if (s.migliaia) intere = Raggruppa(intere);
    // Skips the grouping points and accepts an empty text, as intere may have been cleared above.
    auto soloZeri = [](const QString& t) {
        for (const QChar c : t)
            if (c.isDigit() && c != u'0') return false;
        return true;
    };
    const bool zero = soloZeri(intere) && soloZeri(frazione);
    QString r = s.prima + intere;
    if (s.virgola) r += u',' + frazione;
    r += s.dopo;
    // The sign depends on the digits shown, so -0.001 in "0,00" gives "0,00" without a minus.
    if (conSegno && !zero) r.prepend(u'-');
    return r;
}

bool LeggiNumeroDigitato(const QString& testo, double& valore) {
    const QString t = testo.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    // Italian comes first, so "1.234" is 1234; "12.5" is not valid grouping there and falls
    // through to the C locale. valore is written on success alone.
    double v = italiano.toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    valore = v;
    return true;
}

QString FormatoPerFile(const QString& formato) {
    if (FormatoGenerale(formato)) return QStringLiteral("General");
    return ScambiaSeparatori(formato);
}

QString FormatoDaFile(const QString& formatoFile) {
    if (FormatoGenerale(formatoFile)) return QStringLiteral("general");
    return ScambiaSeparatori(formatoFile);
}

}  // namespace plimo
