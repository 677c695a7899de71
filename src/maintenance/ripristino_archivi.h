// The restore of a backup zip into the data folder. Nothing is replaced until the whole zip has been checked:
// every entry must be a plain file name of the kinds a backup writes, within the size limits, each database
// whole; the files then wait in a staging folder of the data folder, the archives close, the files are
// renamed into place and the archives open again. A scope file that another workstation has in use is not
// replaced, and nothing is.
#pragma once

#include <QString>
#include <functional>

namespace plimo {

// The limits of what a restore accepts, per entry and in total (uncompressed bytes).
struct LimitiRipristino {
    qint64 perVoce = qint64(8) << 30;
    qint64 totale = qint64(32) << 30;
};
LimitiRipristino& limitiRipristino();

// A name a backup writes: "plimo.db", "AB.db", "2024AB.db", "2024AB--.isx", "2024ABBK.DAT".
bool NomeVoceDiBackup(const QString& nome);

struct EsitoRipristino {
    bool fatto = false;
    QString messaggio;  // why nothing was restored
};

// Restores `zip` into the data folder. With `conRegistro` false the company registry stays as it was, also
// when the zip holds the installation file. The registry as it was before is kept as the archive "tmpdataz".
// On success the log line "Effettuato ripristino dati (con dataz) " / "(senza dataz) " + `zip`.
EsitoRipristino RipristinaBackup(const QString& zip, bool conRegistro,
                                 const std::function<void(int percento)>& avanzamento = {});

}  // namespace plimo
