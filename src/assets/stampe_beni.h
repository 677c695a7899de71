// The prints of the assets: the depreciation summary of a year, the asset list (print and sheet) and the
// asset cards. Each walk reads `ba` along the description in one read transaction; a walk stopped by an error
// is reported and answers nothing, never partial totals.
#pragma once

#include "archive/records/rec_ba.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace plimo {

class DocumentoReport;
class FoglioDati;

// Walks `ba` along the description, handing each record and its name to `visita` (true: go on). False when
// the walk failed (reported at `posizione`).
bool ScorriBeni(int posizione, const std::function<bool(const RecBA&, const QString&)>& visita);

// The summary of a year.
enum class Raggruppamento { Generale, Categoria, Classe };
std::optional<QStringList> RiepilogoAmmortamenti(int anno, Raggruppamento gruppo, bool soloRegistrati);
// The summary's document: the heading with the year of the lines, an empty line, the lines.
void StampaRiepilogo(DocumentoReport& doc, const QString& anno, const QStringList& righe);

// The asset list.
struct FiltroElenco {
    QString categoria;
    QString classe;
    bool dismessi = false;  // also the disposed assets
    bool note = false;      // each asset's note
};
struct VoceElenco {
    QString descrizione, categoria, classe, note;
    bool dismesso = false;
    double pianificato = 0, registrato = 0, residuo = 0;
};
// Each asset read is told to `progresso` (the progress of a report, which may stop the walk: nothing then).
std::optional<std::vector<VoceElenco>> ElencoBeni(const FiltroElenco& filtro,
                                                  const std::function<bool(qint64, qint64)>& progresso = {});
// The printed list, its page heading repeated once a page holds more than `righePerPagina` lines.
void StampaElenco(DocumentoReport& doc, const std::vector<VoceElenco>& voci, const FiltroElenco& filtro,
                  const QString& azienda, int righePerPagina);
// The list in the sheet, with its "Sum(...)" totals.
void ScriviElencoFoglio(FoglioDati& foglio, const std::vector<VoceElenco>& voci, bool note);

// The asset cards.
struct OpzioniSchede {
    bool intestazioneCompleta = true;
    bool numeraFogli = false;
    bool numeroConAnno = false;
    bool noteRighe = false;
    QString ragioneSociale, indirizzo, citta, partitaIva;
    QString anno;  // the working year, for "yyyy/n"
};
// The lines of one card; `numeroFoglio` is printed on the company line when the sheets are numbered.
QStringList SchedaBene(const RecBA& r, const OpzioniSchede& opzioni, qint64 numeroFoglio = 0);

}  // namespace plimo
