/*
 * Runs a report window's compile and sends what it produced to the chosen destination. esegui
 * compiles into a local document while the read transaction, the progress bar and the busy pointer
 * live in one inner block; compila reports through the bar, whose false answer asks it to stop.
 * Only a Pronto outcome replaces documento_, calls compilato and goes on to the output; the other
 * outcomes return early.
 */
#include "common/ui/finestra_report.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/foglio/riempimento.h"
#include "common/riportato.h"
#include "common/ui/antep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <algorithm>
#include <climits>
#include <memory>

namespace plimo {

PuntatoreAttesa::PuntatoreAttesa() { servizi().puntatoreAttesa(true); }
PuntatoreAttesa::~PuntatoreAttesa() { servizi().puntatoreAttesa(false); }

namespace {

constexpr int IntervalloEventi = 50;  // milliseconds between two looks at the "Annulla" button

// The progress of one compile: nothing for the first moments, then a bar with "Annulla" over the window.
class BarraAvanzamento {
public:
    // The clock starts before the read transaction is opened, so the time that takes counts
    // towards the delay.
    explicit BarraAvanzamento(QWidget* finestra) : finestra_(finestra) { orologio_.start(); }

    bool operator()(qint64 fatti, qint64 totale) {
        if (!barra_) {
            if (orologio_.elapsed() < FinestraReport::attesaAvanzamento()) return true;
            barra_ = std::make_unique<QProgressDialog>(QStringLiteral("Preparazione della stampa..."),
                                                       QStringLiteral("Annulla"), 0, 0, finestra_);
            barra_->setWindowTitle(finestra_->windowTitle());
            barra_->setWindowModality(Qt::ApplicationModal);
            barra_->setAutoReset(false);
            barra_->setAutoClose(false);
            barra_->setMinimumDuration(0);
            barra_->show();
            // Makes the interval test below pass on this same call even with a delay of 0: at 0 ms
            // elapsed, 0 - (-50) reaches 50, so the new bar gets its events at once.
            ultimiEventi_ = -IntervalloEventi;
        }
        if (totale > 0) {
            // The dialog counts in int: a total of 3,000,000,000 becomes 2,147,483,647, and work
            // done beyond that holds the bar at full.
            const int massimo = static_cast<int>(std::min<qint64>(totale, INT_MAX));
            if (barra_->maximum() != massimo) barra_->setMaximum(massimo);
            barra_->setValue(static_cast<int>(std::min<qint64>(fatti, massimo)));
        }
        if (orologio_.elapsed() - ultimiEventi_ >= IntervalloEventi) {
            QCoreApplication::processEvents();
            ultimiEventi_ = orologio_.elapsed();
        }
        return !barra_->wasCanceled();
    }

private:
    QWidget* finestra_;
    QElapsedTimer orologio_;
    qint64 ultimiEventi_ = 0;
    std::unique_ptr<QProgressDialog> barra_;
};

}  // namespace

int FinestraReport::attesaAvanzamento_ = 1000;

void FinestraReport::impostaAttesaAvanzamento(int millisecondi) { attesaAvanzamento_ = std::max(0, millisecondi); }
int FinestraReport::attesaAvanzamento() { return attesaAvanzamento_; }

FinestraReport::FinestraReport(QWidget* parent) : QWidget(parent) {}

void FinestraReport::scriviFoglio(FoglioDati&) {}

EsitoReport FinestraReport::esegui(Destinazione destinazione) {
    DocumentoReport doc;
    EsitoReport esito;
    // Cleared first, so an early return, a PDF or a spreadsheet leaves it false.
    stampato_ = false;
    {
        // Destroyed in reverse order: the transaction ends first, then the bar closes, then the
        // pointer is released.
        PuntatoreAttesa attesa;
        BarraAvanzamento barra(this);
        LetturaReport lettura;
        esito = lettura.stato() != 0 ? EsitoReport::fallito(ErroreSu(lettura.stato(), operazione::Lettura, 0))
                                     : compila(doc, [&barra](qint64 fatti, qint64 totale) {
                                           return barra(fatti, totale);
                                       });
    }  // the read transaction has ended: from here on other workstations may commit
    switch (esito.tipo) {
    case EsitoReport::Tipo::Errore:
        (void)Riportato(esito.errore);
        return esito;
    case EsitoReport::Tipo::Annullato: return esito;
    case EsitoReport::Tipo::Vuoto:
        Messaggio(QStringLiteral("Non ci sono dati da stampare"), 64, windowTitle());
        return esito;
    case EsitoReport::Tipo::Pronto: break;
    }
    // Moved before compilato runs, so an override finds the new document in documento().
    documento_ = std::move(doc);
    compilato();
    switch (destinazione) {
    case Destinazione::Anteprima: stampato_ = ConcludiReport(documento_, true); break;
    case Destinazione::Stampante: stampato_ = ConcludiReport(documento_, false); break;
    case Destinazione::Pdf: SalvaReportPdf(documento_); break;
    case Destinazione::Foglio: RiempiFoglioReport([this](FoglioDati& foglio) { scriviFoglio(foglio); }); break;
    }
    // Still Pronto when nothing was printed: for preview and printer, stampato() tells that.
    return esito;
}

}  // namespace plimo
