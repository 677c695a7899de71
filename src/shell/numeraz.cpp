/*
 * Turns a checked set of heading data into numbered sheets, one page per number. ControllaNumeraz
 * has to pass first, because the compiling step repeats none of its checks; CompilaNumeraz then
 * asks RigheFoglioNumerato for the lines of each sheet and sends them to the report.
 */
#include "shell/numeraz.h"

#include "common/report/documento_report.h"

namespace plimo {

QString ControllaNumeraz(const DatiNumeraz& d) {
    if (d.numeroIniziale == 0) return QStringLiteral("Non è stato inserito il numero iniziale");
    if (d.numeroFinale == 0) return QStringLiteral("Non è stato inserito il numero finale");
    // Equal numbers pass and give a single sheet.
    if (d.numeroIniziale > d.numeroFinale) return QStringLiteral("Il numero finale è minore del numero iniziale");
    if (d.colonna == 0) return QStringLiteral("Non è stato inserito il numero della colonna di stampa della numerazione ");
    if (d.colonna <= d.righe[0].trimmed().size())
        return QStringLiteral("il numero della colonna di stampa della numerazione è errato. Deve essere maggiore "
                              "della lunghezza della prima riga.");
    return {};
}

QStringList RigheFoglioNumerato(const DatiNumeraz& d, qint64 numero, const QString& anno) {
    QStringList righe;
    for (qint64 i = 0; i < d.righeVuote; ++i) righe << QString();
    // With column 30 and a first line of 12 characters, 18 blanks come before the number. The
    // lower bound of 0 matters only for data that was not checked.
    const qint64 spazi = std::max<qint64>(0, d.colonna - d.righe[0].trimmed().size());
    righe << d.righe[0] + QString(qsizetype(spazi), u' ') + (d.conAnno ? anno + u'/' : QString()) +
                 QString::number(numero);
    for (int i = 1; i < 4; ++i) righe << d.righe[i];
    return righe;
}

void CompilaNumeraz(DocumentoReport& doc, const DatiNumeraz& d, const QString& anno) {
    PreparaReport(doc);
    for (qint64 n = d.numeroIniziale; n <= d.numeroFinale; ++n) {
        for (const QString& riga : RigheFoglioNumerato(d, n, anno)) doc.riga(riga);
        // Breaks come only between sheets: 5 to 7 gives three pages and two breaks, with no empty
        // page at the end.
        if (n < d.numeroFinale) doc.nuovaPagina();
    }
    doc.fineDocumento();
}

QString CaptionAnnoNumero(const QString& anno) {
    return QStringLiteral("Stampa: ") + anno + QStringLiteral("/numero");
}

}  // namespace plimo
