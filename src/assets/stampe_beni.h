// The prints of the assets: the depreciation summary of a year, the asset list (print and sheet) and the
// asset cards. Each walk reads `ba` along the description in one read transaction; a walk stopped by an error
// answers that error, never partial totals.
#pragma once

#include "archive/records/rec_ba.h"
#include "common/importo.h"
#include "common/report/compilazione_report.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace plimo {

class DocumentoReport;
class FoglioDati;
struct BeneCaricato;

// Walks `ba` (opened here when it is not open) along the description, in a read transaction (the caller's, when
// one is running), handing each record and its name to `visita` (true: go on). The failed opening or read.
ErroreArchivio ScorriBeni(const std::function<bool(const RecBA&, const QString&)>& visita);

// The summary of a year into `righe`; the failed walk otherwise (nothing then).
enum class Raggruppamento { Generale, Categoria, Classe };
ErroreArchivio RiepilogoAmmortamenti(int anno, Raggruppamento gruppo, bool soloRegistrati, QStringList& righe);
// The summary's document: "Ammortamento anno: " and `anno`, an empty line, the lines.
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
    Importo pianificato, registrato, residuo;
};
// The list into `voci`. Each asset read is told to `progresso` (the progress of a report, which may stop the
// walk: Annullato, nothing then); a failed read, or totals beyond what a record keeps, end it as Errore.
EsitoReport ElencoBeni(const FiltroElenco& filtro, std::vector<VoceElenco>& voci,
                       const ProgressoReport& progresso = {});

// The cards of the assets that pass `filtro` (every asset without one), one to a page, the sheets numbered
// from `primoFoglio` + 1; stopped by `progresso` as Annullato, ended by a failed read as Errore.
struct FiltroSchede {
    bool attivo = false;
    QString categoria, classe;
};
struct OpzioniSchede;
EsitoReport StampaSchede(DocumentoReport& doc, const OpzioniSchede& opzioni, const FiltroSchede& filtro,
                         qint64 primoFoglio, const ProgressoReport& progresso = {});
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
// The set-up of a print of cards: that of every text report, the print font made smaller where the widest card
// line (a depreciated year with its " ammort.") would run off the paper.
void PreparaSchede(DocumentoReport& doc);
// The company's heading (name, address, town, VAT number) and the working year, into `opzioni`.
void IntestazioneSchede(OpzioniSchede& opzioni);
// The company's name, as the list prints it in its heading.
QString AziendaElenco();

// The lines of one card into `righe`; `numeroFoglio` is printed on the company line when the sheets are
// numbered. A stored amount that does not convert is a read error (no lines then).
ErroreArchivio SchedaBene(const RecBA& r, const OpzioniSchede& opzioni, qint64 numeroFoglio, QStringList& righe);
// The card of an asset a window loaded (its amounts and plan read already).
QStringList SchedaBene(const BeneCaricato& bene, const OpzioniSchede& opzioni, qint64 numeroFoglio = 0);

}  // namespace plimo
