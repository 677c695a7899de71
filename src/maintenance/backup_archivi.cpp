/*
 * Packs archives into a zip and keeps the date of the last backup. EseguiBackup() gets the list
 * from FileDelBackup(), CreaZipBackup() copies each database through CopiaDatabase() and zips the
 * copies, and only then are the log line and the backup-date file written.
 * GiorniDallUltimoBackup() reads that file back for PromemoriaDovuto(). Folder, working year and
 * today's date come from the shared session, which must be set up first.
 */
#include "maintenance/backup_archivi.h"

#include "archive/ambiti_in_uso.h"
#include "archive/passi_file.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "archive/verifica_ambito.h"
#include "archive/vfs_scritture.h"
#include "maintenance/ripristino_archivi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <zip.h>

namespace plimo {

namespace {

const QString NonAmmessi = QStringLiteral(".\"*?<>/|");

// The scope files and event logs of a data folder, by name: of the installation, of the companies of the
// registry (`aziende`) and what a deleted company left (its own file and logs), each as a restore takes it back.
bool FileDiTutti(const QString& nome, const QSet<QString>& aziende) {
    // Backup-date files stay out of a backup of every archive, while a single company's backup
    // packs its own.
    QString codice;
    return NomeVoceDiBackup(nome, &codice) && !nome.endsWith(QLatin1String("BK.DAT")) &&
           VoceAlSuoPosto(nome, codice, aziende);
}

// libzip reports a fraction from 0 to 1, so 0.25 reaches the window as 25. An empty function is
// allowed and skipped.
void avanzamentoZip(zip_t*, double fatto, void* dati) {
    const auto* avanzamento = static_cast<const AvanzamentoBackup*>(dati);
    if (*avanzamento) (*avanzamento)(static_cast<int>(fatto * 100));
}

// Why the zip could not be written: a full disk named as such, naming the zip.
QString erroreZip(zip_t* z, const QString& zip) {
    if (ErroreDiscoPieno(zip_error_code_system(zip_get_error(z)))) return TestoDiscoPieno(zip);
    return QString::fromUtf8(zip_strerror(z));
}

}  // namespace

bool CopiaDatabase(const QString& origine, const QString& copia, QString& errore) {
    // A write error left from earlier work is taken and dropped here, so that the one taken after
    // the copy belongs to this copy.
    UsaVfsScritture();
    (void)PrendiErroreScrittura();
    sqlite3* da = nullptr;
    sqlite3* a = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(origine).constData(), &da, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(QFile::encodeName(copia).constData(), &a, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(da, 10000);
        if (sqlite3_backup* b = sqlite3_backup_init(a, "main", da, "main")) {
            int rc;
            int attese = 0;
            // A step of -1 copies all the remaining pages in one go. While the database is busy or
            // locked it is tried again after 100 ms, with at most 100 pauses, about 10 seconds in
            // all besides what the busy timeout itself waits.
            while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                if (++attese > 100) break;
                sqlite3_sleep(100);
            }
            ok = rc == SQLITE_DONE;
            sqlite3_backup_finish(b);
        }
        // SQLite leaves the error of a backup in the destination connection, so the text is read
        // from `a` even when reading the source failed.
        if (!ok) errore = QString::fromUtf8(sqlite3_errmsg(a));
    } else {
        errore = QString::fromUtf8(sqlite3_errmsg(da ? da : a));
    }
    // The copy's own failures name the copy; a full disk is said as such, never as a damaged source.
    const int scrittura = PrendiErroreScrittura();
    // The low byte of an SQLite code is its primary code, hence the mask. The code has to be read
    // before the connections are closed below.
    const bool pieno = a && ((sqlite3_errcode(a) & 0xff) == SQLITE_FULL || ErroreDiscoPieno(scrittura));
    const bool dellaCopia = scrittura != 0 || !a;
    // A connection must be closed even when its opening failed, and sqlite3_close() accepts null,
    // so both calls run on every path.
    sqlite3_close(da);
    sqlite3_close(a);
    if (pieno) errore = TestoDiscoPieno(copia);
    else if (!ok) errore = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(dellaCopia ? copia : origine), errore);
    return ok;
}

QString FileDataBackup(const QString& cartella, const QString& anno, const QString& codice) {
    return QDir(cartella).filePath(anno + codice + QStringLiteral("BK.DAT"));
}

QStringList FileDelBackup(const QString& cartella, const SceltaBackup& scelta) {
    const QDir d(cartella);
    QStringList file;
    if (scelta.tutti) {
        QSet<QString> aziende;
        (void)AziendeDelRegistro(FileInstallazione(cartella), aziende);
        for (const QString& nome : d.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name))
            if (FileDiTutti(nome, aziende)) file << d.filePath(nome);
        return file;
    }
    // The company's own file comes at index 0 and the year's file at index 1. For year 2023 and
    // code 07 the names built here are 202307--.isx and 202307BK.DAT.
    const QStringList azienda = FileDiAzienda(cartella, scelta.codice, scelta.anno);
    for (const QString& f : {azienda[1], d.filePath(scelta.anno + scelta.codice + QStringLiteral("--.isx")),
                             FileDataBackup(cartella, scelta.anno, scelta.codice), azienda[0]})
        if (QFileInfo(f).isFile()) file << f;
    return file;
}

bool NomeBackupAmmesso(const QString& nome) {
    for (QChar c : nome)
        if (NonAmmessi.contains(c)) return false;
    return true;
}

namespace {

// A company's name as a backup's name can hold it.
QString nomeAmmesso(const QString& azienda) {
    // Backslash and colon are dropped along with the characters of NonAmmessi: "A\B: Neri" gives
    // "AB Neri".
    QString nome;
    for (QChar c : azienda)
        if (!NonAmmessi.contains(c) && c != u'\\' && c != u':') nome += c;
    return nome.trimmed();
}

}  // namespace

QString NomeBackupProposto(const QString& azienda, const QString& anno) {
    return QStringLiteral("Backup archivi ") + nomeAmmesso(azienda) + u' ' + anno;
}

QString NomeBackupAzienda(const QString& azienda, const QString& anno) {
    return QStringLiteral("Backup ") + nomeAmmesso(azienda) + u' ' + anno;
}

QString NomeBackupTutti() { return QStringLiteral("Backup archivi directory Plimo"); }

bool CreaZipBackup(const QStringList& file, const QString& zip, const AvanzamentoBackup& avanzamento,
                   QString* errore) {
    QString perche;
    auto fallito = [&](const QString& testo) {
        if (errore) *errore = testo;
        return false;
    };
    if (file.isEmpty()) return fallito(QStringLiteral("Non ci sono archivi da salvare"));
    // The databases' copies wait in a working folder of the data folder, on the same disk, and go with it.
    CartellaDiLavoro copie(sessione().cartellaDati, QStringLiteral("backup"));
    if (!copie.valida()) return fallito(copie.errore());
    QStringList sorgenti;
    for (const QString& f : file) {
        if (!f.endsWith(QLatin1String(".db"))) {
            sorgenti << f;
            continue;
        }
        // The copy keeps the database's file name, because the zip entry is named after the file
        // it is read from.
        const QString copia = copie.file(QFileInfo(f).fileName());
        if (!CopiaDatabase(f, copia, perche)) return fallito(perche);
        sorgenti << copia;
    }

    // The zip is written beside its target under a name of its own, readable by its owner only; a program that
    // stops meanwhile leaves it noted in the working folder, whose cleaning removes it.
    const QString parziale = copie.creaFileEsterno(zip);
    if (parziale.isEmpty()) return fallito(TestoPassoFallito(zip));
    auto togli = [&] { RimuoviPasso(parziale); };
    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(parziale).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    if (!z) {
        togli();
        return fallito(QStringLiteral("Impossibile creare il file %1").arg(QDir::toNativeSeparators(zip)));
    }
    for (const QString& s : sorgenti) {
        // libzip only notes the path here and reads the data in zip_close(), so the copies, and
        // `copie` that owns them, must last until then. 0 and -1 mean the whole file.
        zip_source_t* sorgente = zip_source_file(z, QFile::encodeName(s).constData(), 0, -1);
        const QByteArray nome = QFileInfo(s).fileName().toUtf8();
        if (!sorgente || zip_file_add(z, nome.constData(), sorgente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // zip_file_add() takes over the source only when it succeeds; a refused one still
            // belongs to this code.
            if (sorgente) zip_source_free(sorgente);
            perche = erroreZip(z, zip);
            zip_discard(z);
            togli();
            return fallito(perche);
        }
    }
    // The packing and these calls happen inside zip_close(), while `avanzamento` is still alive,
    // so passing its address is enough. 0.01 asks for a call about every percent.
    zip_register_progress_callback_with_state(z, 0.01, avanzamentoZip, nullptr,
                                              const_cast<AvanzamentoBackup*>(&avanzamento));
    // A failed close leaves `z` allocated: its error is read first, then the archive is discarded.
    if (zip_close(z) != 0) {
        perche = erroreZip(z, zip);
        zip_discard(z);
        togli();
        return fallito(perche);
    }
    // Set before the rename, so that the final name is not first given to a file with wider
    // permissions.
    QFile::setPermissions(parziale, QFile::ReadOwner | QFile::WriteOwner);
    if (!RinominaPasso(parziale, zip)) {
        perche = TestoPassoFallito(zip);
        togli();
        return fallito(perche);
    }
    if (avanzamento) avanzamento(100);
    return true;
}

bool EseguiBackup(const SceltaBackup& scelta, const QString& azienda, const QString& zip,
                  const AvanzamentoBackup& avanzamento, QString* errore) {
    Sessione& s = sessione();
    if (!CreaZipBackup(FileDelBackup(s.cartellaDati, scelta), zip, avanzamento, errore)) return false;
    s.messaggioLog = QStringLiteral("Effettuato backup ") + azienda;
    ScriviLog();
    const QString data = scelta.tutti ? FileDataBackup(s.cartellaDati, s.annoContabile, s.codiceAzienda)
                                      : FileDataBackup(s.cartellaDati, scelta.anno, scelta.codice);
    QFile f(data);
    // Written after the packing, so a BK.DAT inside the zip still holds the date of the backup
    // before. The result stays true if this file cannot be opened, since the zip is already in
    // place.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((s.dataOdierna + QStringLiteral("\r\n")).toUtf8());
    return true;
}

bool GiorniDallUltimoBackup(int& giorni, QString& data) {
    const Sessione& s = sessione();
    QFile f(FileDataBackup(s.cartellaDati, s.annoContabile, s.codiceAzienda));
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Only the text before the first comma of the first line counts: "05/03/2024, 10:15" gives
    // "05/03/2024". `data` is filled even when it then proves not to be a date.
    data = QString::fromUtf8(f.readLine()).trimmed().section(u',', 0, 0).trimmed();
    const QDate ultimo = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    const QDate oggi = QDate::fromString(s.dataOdierna, QStringLiteral("dd/MM/yyyy"));
    if (!ultimo.isValid() || !oggi.isValid()) return false;
    giorni = static_cast<int>(ultimo.daysTo(oggi));
    return true;
}

BackupDovuto PromemoriaDovuto() {
    int giorni = 0;
    QString data;
    const bool datato = GiorniDallUltimoBackup(giorni, data);
    // With 7 days in the parameters, a backup 6 days old asks nothing and one 7 days old does. A
    // date later than today gives negative days, so no question for a parameter of 0 or more.
    if (datato && giorni < sessione().param.r.giorniPromemoriaBackup) return {};
    if (!datato) return {QStringLiteral("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?"), false};
    return {QStringLiteral("L'ultimo backup degli archivi è stato effettuato il ") + data + QStringLiteral(". Effettuarlo ora?"),
            true};
}

void UscitaSenzaBackup() {
    sessione().messaggioLog = QStringLiteral("Uscita dal programma senza fare backup");
    ScriviLog();
}

}  // namespace plimo
