/*
 * Rewrites the font-family declarations inside the style attributes of an HTML text and copies
 * everything else through as it is. FamiglieConRiserva finds each attribute, then each declaration
 * in it, and gives the value to ListaConRiserva, which splits it at the commas, replaces the
 * toolkit's names and adds a generic family when the list has none. The font questions go to
 * QFontDatabase and QFontInfo, so the result depends on the fonts of the machine and a
 * QGuiApplication must be running.
 */
#include "office/ui/famiglie_html.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QStringList>

namespace plimo {

namespace {

const QStringList& FamiglieGeneriche() {
    static const QStringList generiche = {QStringLiteral("serif"), QStringLiteral("sans-serif"), QStringLiteral("monospace"),
                                          QStringLiteral("cursive"), QStringLiteral("fantasy")};
    return generiche;
}

// The toolkit's own names for its default fonts, which no other program knows.
QFont::StyleHint GenericaDelToolkit(const QString& famiglia) {
    const QString f = famiglia.trimmed().toLower();
    if (f == QLatin1String("sans serif") || f == QLatin1String("sans")) return QFont::SansSerif;
    if (f == QLatin1String("serif")) return QFont::Serif;
    if (f == QLatin1String("monospace") || f == QLatin1String("mono")) return QFont::Monospace;
    return QFont::AnyStyle;
}

// The generic family that takes the place of `famiglia` where it is missing.
QString GenericaDi(const QString& famiglia) {
    if (QFontDatabase::isFixedPitch(famiglia)) return QStringLiteral("monospace");
    const QString f = famiglia.toLower();
    if (f.contains(QLatin1String("mono")) || f.contains(QLatin1String("courier"))) return QStringLiteral("monospace");
    // Tested before the serif names, because "MS Sans Serif" also contains "serif" and would
    // otherwise be taken for one of them.
    if (f.contains(QLatin1String("sans"))) return QStringLiteral("sans-serif");
    static const char* const conGrazie[] = {"serif", "times", "roman", "georgia", "garamond", "cambria", "book", "palatino"};
    for (const char* g : conGrazie)
        if (f.contains(QLatin1String(g))) return QStringLiteral("serif");
    return QStringLiteral("sans-serif");
}

QString SenzaVirgolette(QString f) {
    f = f.trimmed();
    // The size check keeps a lone quote from counting as its own closing one; quotes that do not
    // match are left in place.
    if (f.size() >= 2 && (f.front() == u'\'' || f.front() == u'"') && f.back() == f.front()) f = f.mid(1, f.size() - 2);
    return f;
}

// The parts of a list of families, parted by the commas outside quotes: a quoted name may hold one.
QStringList PartiDellaLista(const QString& valore) {
    QStringList parti;
    QString parte;
    // Null while outside quotes, else the quote that opened the name: the other kind met inside is
    // plain text. 'A, B',C gives the two parts 'A, B' and C.
    QChar virgolette;
    for (const QChar c : valore) {
        if (virgolette.isNull() && c == u',') {
            parti << parte;
            parte.clear();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            if (virgolette.isNull()) virgolette = c;
            else if (virgolette == c) virgolette = QChar();
        }
        parte += c;
    }
    parti << parte;
    parti.removeAll(QString());
    return parti;
}

// The families of one declaration's value ('A','B'), the generic name closing the list.
QString ListaConRiserva(const QString& valore) {
    QStringList famiglie;
    bool generica = false;
    for (const QString& parte : PartiDellaLista(valore)) {
        QString f = SenzaVirgolette(parte);
        if (f.isEmpty()) continue;
        if (FamiglieGeneriche().contains(f.toLower())) {
            generica = true;
            famiglie << f.toLower();
            continue;
        }
        if (const QFont::StyleHint g = GenericaDelToolkit(f); g != QFont::AnyStyle) {
            QFont font(f);
            font.setStyleHint(g);
            // QFontInfo tells the family really matched on this machine, not the one asked for.
            f = QFontInfo(font).family();
        }
        // Single quotes, because the value stands in an attribute that a double quote would close.
        famiglie << QLatin1Char('\'') + f + QLatin1Char('\'');
    }
    if (famiglie.isEmpty()) return valore;
    // The first family alone decides: 'Times New Roman','Arial' matches "times" and gets serif at
    // its end.
    if (!generica) famiglie << GenericaDi(SenzaVirgolette(famiglie.first()));
    return famiglie.join(QLatin1Char(','));
}

}  // namespace

QString FamiglieConRiserva(const QString& html) {
    // Only within style attributes: the text itself has its quotes written as entities.
    static const QRegularExpression stile(QStringLiteral("style=\"([^\"]*)\""));
    static const QRegularExpression dichiarazione(QStringLiteral("font-family:([^;]*)"));
    QString risultato;
    // The first character of the HTML not yet copied, as `dentro` is for one attribute's value. An
    // attribute skipped below leaves it where it is, so its text goes out with the next piece or
    // with the final one.
    qsizetype da = 0;
    for (auto it = stile.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString valore = m.captured(1);
        if (!valore.contains(QLatin1String("font-family:"))) continue;
        QString nuovo;
        qsizetype dentro = 0;
        for (auto d = dichiarazione.globalMatch(valore); d.hasNext();) {
            const QRegularExpressionMatch f = d.next();
            nuovo += valore.mid(dentro, f.capturedStart(1) - dentro) + ListaConRiserva(f.captured(1));
            dentro = f.capturedEnd(1);
        }
        nuovo += valore.mid(dentro);
        risultato += html.mid(da, m.capturedStart(1) - da) + nuovo;
        da = m.capturedEnd(1);
    }
    return risultato + html.mid(da);
}

}  // namespace plimo
