// The print of a VAT communication file on the pages of the official model: the file is checked (record A
// of the communication, record B next), then every record goes to the page of its kind - the cover first, the
// frontispiece from record B, one page for each D record of the seven sections (two for an NE record with a
// tenth document), the totals page from record E. Records of other kinds, empty lines and record Z are passed
// over. The file is read as Windows-1252 bytes and its columns are counted in bytes.
#pragma once

#include "common/report/compilazione_report.h"

#include <QString>

namespace plimo {

class DocumentoReport;

// Length of a record without its line end, and the largest file the print takes.
constexpr int kLunghezzaRecordComunicazione = 1898;
constexpr qint64 kDimensioneMassimaComunicazione = 256LL * 1024 * 1024;
// The most D records the print takes: the document keeps every page until it has been shown or printed.
constexpr qint64 kRecordDMassimiStampa = 20000;

// Builds the document of the file at `percorso` into `doc` (portrait, margins 0, "COURIER NEW" at 9 points).
// Pronto with the document ended; otherwise the refusal to show (an empty path, a missing file, a file that is
// not a communication, more D records than the print takes, a line too long, a read failure) and the document
// is to be thrown away; Annullato when
// `progresso` said stop.
EsitoReport StampaComunicazione(const QString& percorso, DocumentoReport& doc, const ProgressoReport& progresso = {});

}  // namespace plimo
