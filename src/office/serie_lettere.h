// The PDF files of a run of circular letters with no printer: one a letter, named after the file chosen for the
// run with the letter's number ("lettere.pdf": "lettere-1.pdf", "lettere-2.pdf", or "lettere-01.pdf" in a run of
// ten or more).
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

// The files of the set of `serie` that stand in its folder, whatever run wrote them, in the order of their
// numbers.
QStringList FileDellaSerie(const QString& serie);

// What the end of a run says: the files of its `scritte` letters (full paths), first and last, and the files of
// the same set an earlier run left beside them (`presenti`, as FileDellaSerie gives them, less those written now).
QString FineDellaSerie(const QStringList& scritte, const QStringList& presenti);

}  // namespace plimo
