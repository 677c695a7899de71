// The print of a VAT register (sales, purchases or receipts) of one register and one month of the working
// year: the options the windows gather, the compile of the document, the warnings met on the way (shown once
// the read is over), and the final-print mark kept in the counters archive `pr`.
#pragma once

#include "common/report/compilazione_report.h"
#include "common/report/documento_report.h"

#include <QList>
#include <QString>

namespace plimo {

class ArchiviInUso;

enum class TipoRegistro { Vendite, Acquisti, Corrispettivi };

struct OpzioniRegistroIva {
    TipoRegistro tipo = TipoRegistro::Vendite;
    QString registro = QStringLiteral("1");  // "1" to "9"
    QString mese = QStringLiteral("01");     // "01" to "12"
    QString titolo;                          // centred in every page heading
    int righeSalto = 0;                      // blank lines at the top of every page
    bool numerazione = false;                // number the pages from numeroPagina
    qint64 numeroPagina = 0;
    bool numeroConAnno = false;              // the page number as year "/" number
    bool intestazioneAzienda = true;         // company name, address, town and VAT number in the heading
    bool numeroFatturaAnno = false;          // sales: the invoice number with "/" and the year
};

// What a compile met that the user must hear about, in the order it was met: archive reports and messages.
// They are shown after the read transaction has ended, before the document goes out.
class AvvisiRegistro {
public:
    // A read that did not find its record (stato 1) or failed (any other status, which makes `guasto`).
    void archivio(ErroreArchivio errore);
    void messaggio(const QString& testo, int tipo, const QString& titolo);
    void svuota() { elenco_.clear(), guasto_ = false; }
    // An archive call failed during the compile (a "not found" does not count).
    bool guasto() const { return guasto_; }
    int numero() const { return static_cast<int>(elenco_.size()); }

    // One report (an archive failure) or message, in order; the window shows them once the compile has ended.
    struct Avviso {
        ErroreArchivio errore;
        QString testo;
        int tipo = 0;
        QString titolo;
    };
    const QList<Avviso>& elenco() const { return elenco_; }

private:
    QList<Avviso> elenco_;
    bool guasto_ = false;
};

// The title the windows propose: the register's prefix, the register, the month's name and the year.
QString ComponiTitoloRegistro(TipoRegistro tipo, const QString& registro, int mese, const QString& anno);

// The refusal of the options before anything is read or printed; empty when they can be printed.
QString ControllaOpzioniRegistro(const OpzioniRegistroIva& opzioni);

// Opens into `archivi` (those not open yet) the archives the compile of a register reads: `civa` and the
// register's own archive. The failed opening otherwise.
ErroreArchivio ApriArchiviRegistro(TipoRegistro tipo, ArchiviInUso& archivi);

// Compiles the register into `doc` (an empty document, set up here as every report) inside the caller's read
// transaction: the VAT codes, the rows of the register and month, the totals. The register's archive, `civa`
// and `pc` must be open. A failed walk of the register ends it as Errore; the rest goes into `avvisi`.
EsitoReport CompilaRegistroIva(DocumentoReport& doc, const OpzioniRegistroIva& opzioni, AvvisiRegistro& avvisi,
                               const ProgressoReport& progresso = {});

// The counter of `pr` that keeps the last month printed for good ("regiv1".."regiv9", "regia1".."regia9");
// empty for the receipts register, which has none.
QString ChiaveStampaDefinitiva(TipoRegistro tipo, const QString& registro);
// The last month printed for good into `mese`, 0 when never; the failed read of the counter.
ErroreArchivio UltimoMeseStampato(TipoRegistro tipo, const QString& registro, int& mese);
// Stores `mese` (1-12) as the last month printed for good, whatever the month stored before (an earlier month
// printed again for good takes its place), under the counter's record lock. The failure it stopped on (4: the
// lock stayed with another workstation, DatoInUso), nothing written.
ErroreArchivio SegnaStampaDefinitiva(TipoRegistro tipo, const QString& registro, int mese);

}  // namespace plimo
