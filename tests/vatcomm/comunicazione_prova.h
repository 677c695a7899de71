// Records of a VAT communication file for the print's tests: 1898 characters each, the fields of the D and E
// records as units of 24 characters from column 90, written to a file with CR LF.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace plimo::prova {

inline QString Vuoto() {
    QString r(1897, u' ');
    r += u'A';
    return r;
}

inline void Metti(QString& r, int colonna, const QString& testo) { r.replace(colonna - 1, testo.size(), testo); }

inline QString RecordA() {
    QString r = Vuoto();
    Metti(r, 1, QStringLiteral("A"));
    Metti(r, 16, QStringLiteral("NSP00"));
    Metti(r, 530, QStringLiteral("F10"));
    return r;
}

inline QString RecordB() {
    QString r = Vuoto();
    Metti(r, 1, QStringLiteral("B12345678903     "));
    return r;
}

// A unit: section, line, field and value (a text left-aligned, `destra` right-aligned).
inline QString Unita(const char* sezione, int linea, int campo, const QString& valore, bool destra = false) {
    return QStringLiteral("%1%2%3").arg(QLatin1String(sezione)).arg(linea, 3, 10, QLatin1Char('0')).arg(campo, 3, 10, QLatin1Char('0')) +
           (destra ? valore.rightJustified(16, u' ') : valore.leftJustified(16, u' '));
}

// A D (or E) record of the units, module number `modulo`.
inline QString RecordConUnita(QChar tipo, const QStringList& unita, int modulo = 1) {
    QString r = Vuoto();
    Metti(r, 1, QString(tipo) + QStringLiteral("12345678903     ") +
                    QStringLiteral("%1").arg(modulo, 8, 10, QLatin1Char('0')));
    Metti(r, 90, unita.join(QString()));
    return r;
}

inline QString RecordZ() {
    QString r = Vuoto();
    Metti(r, 1, QStringLiteral("Z"));
    return r;
}

inline bool ScriviComunicazione(const QString& percorso, const QStringList& righe) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const QString& r : righe) f.write(r.toLatin1() + "\r\n");
    return true;
}

}  // namespace plimo::prova
