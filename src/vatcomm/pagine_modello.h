// The pages of the official model of the VAT communication, drawn into the report document: each routine
// draws its page (title, header boxes, the labelled blocks with their numbered boxes) and prints the values
// of one record of the file into the boxes, at the positions of the placement tables (tavole_modello.h).
// The model's own writing is small print; the values are printed in the print font, "COURIER NEW" at 9
// points, whose fixed pitch the box patterns count on.
#pragma once

#include "common/report/documento_report.h"

#include <QString>

#include <map>
#include <utility>

namespace plimo {

struct QuadroModello;

// The frames of the section pages (boxes, dividers and labels), drawn once per print and laid under every
// page of their section, so that a long file's pages share them.
class FondiQuadri {
public:
    // The frame of section `quadro` for its documents `primo` to `ultimo`, drawn as `doc` would draw it.
    const QList<ElementoReport>& fondo(const DocumentoReport& doc, const QuadroModello& quadro, int primo, int ultimo);

private:
    std::map<std::pair<const QuadroModello*, int>, QList<ElementoReport>> fondi_;
};

constexpr double kPuntiStampaComunicazione = 9;

// A value read as a number from its first characters (leading blanks skipped, reading stops at the first
// character that cannot continue a number; an empty value is 0).
double LeggiNumero(const QString& valore);
// An amount in whole units (rounded half away from zero) with "." between thousands, nothing for zero,
// right-aligned in `larghezza` characters (a longer text keeps its first `larghezza`).
QString FormattaImporto(const QString& valore, int larghezza);
// A count in plain digits, nothing for zero, right-aligned in 16 characters.
QString FormattaConteggio(const QString& valore);

// The cover, the notice on the handling of personal data: nothing of the file is printed on it.
void StampaCopertina(DocumentoReport& doc);
// The frontispiece from record B; ends by beginning a new page.
void StampaFrontespizio(DocumentoReport& doc, const QString& record);
// A D record on the page of its section (two pages for a record with a continuation page), over the frames
// kept in `fondi`; ends by beginning a new page.
void StampaQuadro(DocumentoReport& doc, const QString& record, const QuadroModello& quadro, FondiQuadri& fondi);
// The totals of record E; begins no new page.
void StampaRecordE(DocumentoReport& doc, const QString& record);

}  // namespace plimo
