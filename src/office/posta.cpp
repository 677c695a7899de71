#include "office/posta.h"

#include <QUrlQuery>

namespace plimo {

bool IndirizzoEmailValido(const QString& indirizzo) {
    static const QString vietati = QStringLiteral(" \"',?&%#<>;:()[]\\");
    if (indirizzo.isEmpty() || indirizzo.size() > 254) return false;
    for (const QChar c : indirizzo)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace() || vietati.contains(c)) return false;
    const qsizetype chiocciola = indirizzo.indexOf(QLatin1Char('@'));
    if (chiocciola <= 0 || chiocciola != indirizzo.lastIndexOf(QLatin1Char('@'))) return false;
    const QString dominio = indirizzo.mid(chiocciola + 1);
    return !dominio.isEmpty() && !dominio.startsWith(QLatin1Char('.')) && !dominio.endsWith(QLatin1Char('.'));
}

QUrl LinkMailto(const MessaggioEmail& m) {
    // Built encoded by hand: QUrlQuery leaves "&" and "=" of the values ambiguous.
    auto codifica = [](const QString& s, const QByteArray& lascia = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s, lascia));
    };
    QString testo = m.testo;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString link = QStringLiteral("mailto:") + codifica(m.indirizzo, "@") + QStringLiteral("?subject=") +
                         codifica(m.oggetto) + QStringLiteral("&body=") + codifica(testo);
    return QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
}

QStringList ArgomentiClientePosta(const MessaggioEmail& m) {
    QStringList a{QStringLiteral("--utf8"), QStringLiteral("--subject"), m.oggetto, QStringLiteral("--body"), m.testo};
    if (!m.allegato.isEmpty()) a << QStringLiteral("--attach") << m.allegato;
    a << m.indirizzo;
    return a;
}

QStringList ArgomentiProgrammaPosta(const MessaggioEmail& m, const QString& fileTesto) {
    auto valore = [](QString s) { return s.remove(QLatin1Char('\'')); };
    QString campi = QStringLiteral("to='") + m.indirizzo + QStringLiteral("',subject='") + valore(m.oggetto) +
                    QStringLiteral("',message='") + fileTesto + QLatin1Char('\'');
    if (!m.allegato.isEmpty()) campi += QStringLiteral(",attachment='") + m.allegato + QLatin1Char('\'');
    return {QStringLiteral("-compose"), campi};
}

}  // namespace plimo
