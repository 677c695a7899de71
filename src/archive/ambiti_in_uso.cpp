/*
 * Derives the scope files from the session's folder, company code and year, and takes or releases
 * a mark on each. The paths are computed again at each call, so the marks must be released before
 * the session's code or year changes.
 */
#include "archive/ambiti_in_uso.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"

#include <QDir>

namespace plimo {

QString FileInstallazione(const QString& cartella) { return QDir(cartella).filePath(QStringLiteral("plimo.db")); }

QStringList FileDiAzienda(const QString& cartella, const QString& codice, const QString& anno) {
    const QDir d(cartella);
    // Code "001" and year "2024" give "001.db" and "2024001.db".
    return {d.filePath(codice + QStringLiteral(".db")), d.filePath(anno + codice + QStringLiteral(".db"))};
}

QStringList AmbitiDellaSessione() {
    const Sessione& s = sessione();
    QStringList file{FileInstallazione(s.cartellaDati)};
    if (!s.codiceAzienda.isEmpty()) file += FileDiAzienda(s.cartellaDati, s.codiceAzienda, s.annoContabile);
    return file;
}

void SegnaSessioneInUso() {
    // A mark that cannot be taken (a folder without write access) only weakens the check of the others.
    for (const QString& f : AmbitiDellaSessione()) SegnaAmbitoInUso(f);
}

void LasciaAziendaInUso() {
    const Sessione& s = sessione();
    // Without a company there are no marks to release; the installation file's mark stays in
    // either case.
    if (s.codiceAzienda.isEmpty()) return;
    for (const QString& f : FileDiAzienda(s.cartellaDati, s.codiceAzienda, s.annoContabile)) LasciaAmbito(f);
}

}  // namespace plimo
