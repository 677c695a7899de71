// The name of an archive: data folder + [year] + [company] + tag.
//
// Each scope is one SQLite file in the data folder: plimo.db (installation), <CC>.db (a company),
// <yyyy><CC>.db (a company's year). The archive is the table named by its tag inside that file.
#pragma once

#include <QString>

namespace plimo {

struct NomeArchivio {
    QString cartella;  // data folder
    QString anno;      // four digits, or empty for installation and company archives
    QString azienda;   // two-letter company code, or empty for installation archives
    QString tag;       // the archive's tag (table name)

    static NomeArchivio installazione(const QString& cartella, const QString& tag) { return {cartella, {}, {}, tag}; }
    static NomeArchivio diAzienda(const QString& cartella, const QString& azienda, const QString& tag) {
        return {cartella, {}, azienda, tag};
    }
    static NomeArchivio diAnno(const QString& cartella, const QString& anno, const QString& azienda, const QString& tag) {
        return {cartella, anno, azienda, tag};
    }

    // Full path of the scope file that holds the archive.
    QString fileAmbito() const;
    // The archive's name as the user sees it: folder + year + company + tag.
    QString percorso() const;
    // False when the year is not four digits, the company code not two letters or the tag not a plain name:
    // such a name never reaches the file system.
    bool valido() const;
};

}  // namespace plimo
