// The restore of a backup zip into the data folder. Nothing is replaced until the whole zip has been checked:
// every entry must be named exactly as the program names its files, within the size limits, each database one
// of ours for its scope (see verifica_ambito.h), each company's file in its place with the registry that will be
// in force afterwards (VoceAlSuoPosto; what a deleted company left of its own file is left out, and said so,
// when its code names a company again); the files then wait in a working folder of the data folder, the
// archives close, the moves are written down as a plan (see piano_spostamenti.h), the files are renamed into
// place and the archives open again. A scope file that another workstation has in use is not replaced, and
// nothing is.
#pragma once

#include "archive/errore_archivio.h"

#include <QSet>
#include <QString>
#include <functional>

namespace plimo {

// The limits of what a restore accepts, per entry and in total (uncompressed bytes).
struct LimitiRipristino {
    qint64 perVoce = qint64(8) << 30;
    qint64 totale = qint64(32) << 30;
};
LimitiRipristino& limitiRipristino();

// A name a backup writes: "plimo.db", "AB.db", "2024AB.db", "2024AB--.isx", "2024ABBK.DAT", the company code
// a valid one in capitals. `codice` receives the company the file belongs to (empty for "plimo.db").
bool NomeVoceDiBackup(const QString& nome, QString* codice = nullptr);

// Whether the file `nome` of company `codice` (empty: the installation's) has its place in the data folder with
// the registry naming the companies `aziende`: every file of the installation and of a company it names; of a
// code it leaves free, what the deletion of a company leaves behind - the company's own file and its years'
// event logs - but never a year's file, which would come back under a free code to the next company made there.
bool VoceAlSuoPosto(const QString& nome, const QString& codice, const QSet<QString>& aziende);

struct EsitoRipristino {
    EsitoRipristino(bool f = false, QString m = {}, ErroreArchivio e = {})
        : fatto(f), messaggio(std::move(m)), errore(std::move(e)) {}
    bool fatto;
    QString messaggio;      // why nothing was restored (or what is left for the next start); when done, the
                            // lines naming what was left out
    ErroreArchivio errore;  // a failure opening the archives again afterwards, for the window to report
};

// Restores `zip` into the data folder. With `conRegistro` false the company registry stays as it was, also
// when the zip holds the installation file. The registry as it was before is kept as the archive "tmpdataz".
// On success the log line "Effettuato ripristino dati (con dataz) " / "(senza dataz) " + `zip`.
EsitoRipristino RipristinaBackup(const QString& zip, bool conRegistro,
                                 const std::function<void(int percento)>& avanzamento = {});

}  // namespace plimo
