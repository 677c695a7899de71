// Whether a file is a scope file of ours, whole: named exactly as the program names it, an archive database that
// holds the archives its scope needs, in a version the program can open. Used before a file takes the place of
// another (a restore, a plan finished at start-up) and to tell a complete year from one left half made.
// Each file is read through a connection of its own, outside the program's one.
#pragma once

#include <QSet>
#include <QString>

namespace plimo {

enum class TipoFileAmbito {
    Nessuno,        // not a name the program gives a scope file
    Installazione,  // plimo.db
    Azienda,        // <CC>.db
    Anno            // <yyyy><CC>.db
};

// The kind of a file name (no folder) as the program writes it: the company code a valid one, in capitals, the
// year four digits. `codice` and `anno` receive the parts the name has.
TipoFileAmbito TipoNomeAmbito(const QString& nome, QString* codice = nullptr, QString* anno = nullptr);

struct VerificaAmbito {
    enum Esito {
        Completo,     // ours and whole
        Residuo,      // ours and whole, a company's file as the deletion of its last year leaves it: without the
                      // company's own archives, holding only those the deletion keeps (`perche` names `ax`)
        Mancante,     // no such file
        NonNostro,    // not an archive database of the program (an empty file, another program's database)
        Incompleto,   // ours, but an archive its scope needs is missing (`perche` names it)
        Danneggiato,  // damaged or unreadable (`stato` tells how)
        TroppoNuovo   // written by a newer version of the program
    } esito = Mancante;
    int stato = 0;    // the archive status for Danneggiato (22 damaged, 13 cannot be opened, 14 ...)
    QString perche;   // for the user: "non contiene l'archivio mc", ...
    bool completo() const { return esito == Completo; }
    // Fit to stand in its place: whole, or what a deleted company left.
    bool intero() const { return esito == Completo || esito == Residuo; }
};

// Checks `file` as a scope file of kind `tipo`: the database whole (SQLite's quick check), the record manager's
// list of archives, the archives the scope needs (the registry; a company's `ax`; a year's `ct`, `pc`, `pr`,
// `mc`), each archive's table with its columns, and a year's version (the counter "versione" of `pr`, when
// it has one) no newer than the program's. A company's file without `ax` is a Residuo when it holds only
// archives the deletion of a company keeps (`is`, `if`, `cx`, `nx`), each in its form. A journal left beside
// it by a stopped save is settled first.
VerificaAmbito VerificaFileAmbito(const QString& file, TipoFileAmbito tipo);

// True when `versione` is one the program opens: not newer than the archives it writes.
bool VersioneApribile(const QString& versione);

// The codes of the companies the registry of the installation file `file` holds (a code with a name). False
// when the registry cannot be read.
bool AziendeDelRegistro(const QString& file, QSet<QString>& codici);
// The name the registry of `file` gives company `codice` (empty: a free code or no record). False when the
// registry cannot be read.
bool NomeNelRegistro(const QString& file, const QString& codice, QString& ragioneSociale);

}  // namespace plimo
