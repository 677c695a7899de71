// The backup of archives into a zip file: one company's year with the company's own archives, or every
// archive of the data folder; the backup-date file; the reminder at the program's end.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace plimo {

struct SceltaBackup {
    QString codice;      // company of the backup
    QString anno;        // its year
    bool tutti = false;  // every archive of the data folder
};

// The files the backup packs, existing ones only, in the order they go into the zip: for one company its
// year's file, that year's event log and backup-date file, then the company's own file; for every archive,
// the installation file and every scope file and event log of the data folder, those a deleted company left
// included (its own file and its logs; a year's file of a code the registry leaves free stays out, as a restore
// would refuse it). Never lock files or folders.
QStringList FileDelBackup(const QString& cartella, const SceltaBackup& scelta);

// The backup-date file of a company's year: data folder + year + code + "BK.DAT".
QString FileDataBackup(const QString& cartella, const QString& anno, const QString& codice);

// The characters a backup's name may not hold ("." included: the program adds ".zip" itself).
bool NomeBackupAmmesso(const QString& nome);
inline constexpr const char* TestoCaratteriNonAmmessi =
    "Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \"";
// The name the window proposes: "Backup archivi " + company + " " + year, with what a name may not hold
// left out of the company's name ("Rossi S.p.A." gives "Rossi SpA").
QString NomeBackupProposto(const QString& azienda, const QString& anno);
QString NomeBackupTutti();
// The name proposed when "every archive" is unticked again: "Backup " + company + " " + year.
QString NomeBackupAzienda(const QString& azienda, const QString& anno);

// A consistent copy of the scope file `origine` into `copia` (made or replaced) through SQLite's backup,
// waiting a while for a workstation that is committing. False, with the reason in `errore`, on failure.
bool CopiaDatabase(const QString& origine, const QString& copia, QString& errore);

// Percent done, 0 to 100.
using AvanzamentoBackup = std::function<void(int percento)>;

// Packs `file` (each under its own name) into `zip`. Each database is read through SQLite's backup, so the
// copy is consistent while other workstations post. The zip is written beside the target and takes its
// place (mode 0600) only when complete: a failed backup leaves an earlier zip of the same name as it was.
// False, with the reason in `errore`, on failure.
bool CreaZipBackup(const QStringList& file, const QString& zip, const AvanzamentoBackup& avanzamento,
                   QString* errore = nullptr);

// The whole backup of the window: the files of `scelta` into `zip`; on success the log line "Effettuato
// backup " + `azienda` in the current company's log and today's date in the backup-date file of what was
// packed (the company and year of the backup; with every archive, the current company's working year).
bool EseguiBackup(const SceltaBackup& scelta, const QString& azienda, const QString& zip,
                  const AvanzamentoBackup& avanzamento, QString* errore = nullptr);

// The days from the last backup of the current company's working year to today; false when its backup-date
// file is missing, unreadable or holds no date. `data` receives the date as written.
bool GiorniDallUltimoBackup(int& giorni, QString& data);

// The reminder of the program's end (maintenance/ui/promemoria_backup.h): the question when a backup is due
// (the parameters' days) or was never made, empty when none is due; `datato` when it names the last backup.
struct BackupDovuto {
    QString domanda;
    bool datato = false;
};
BackupDovuto PromemoriaDovuto();
// Logs "Uscita dal programma senza fare backup".
void UscitaSenzaBackup();

}  // namespace plimo
