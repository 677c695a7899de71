// The base of the report windows. A report window reads its own options and compiles its document; the base
// does the rest the same way for every report: the compile runs inside one read transaction (one state of
// the books) with the busy pointer and, past a second, a progress bar with "Annulla"; the transaction ends
// before anything waits for a person; then the document goes to the preview, the printer, a PDF file or the
// spreadsheet. A read error is reported once, an empty result says "Non ci sono dati da stampare", a
// cancelled compile shows nothing.
#pragma once

#include "common/report/compilazione_report.h"
#include "common/report/documento_report.h"

#include <QWidget>

namespace plimo {

class FoglioDati;

// The busy pointer for as long as it lives.
class PuntatoreAttesa {
public:
    PuntatoreAttesa();
    ~PuntatoreAttesa();
    PuntatoreAttesa(const PuntatoreAttesa&) = delete;
    PuntatoreAttesa& operator=(const PuntatoreAttesa&) = delete;
};

class FinestraReport : public QWidget {
    Q_OBJECT
public:
    enum class Destinazione { Anteprima, Stampante, Pdf, Foglio };

    explicit FinestraReport(QWidget* parent = nullptr);

    // Compiles the report and sends it to `destinazione`; gives how the compile ended.
    EsitoReport esegui(Destinazione destinazione);

    // Whether the last document sent to the preview or the printer went out: printed, or written as a PDF file
    // (from the preview or the printer chooser too).
    bool stampato() const { return stampato_; }

    // The document of the last compile that had something to show.
    const DocumentoReport& documento() const { return documento_; }

    // How long a compile works before its progress bar shows, in milliseconds (a second).
    static void impostaAttesaAvanzamento(int millisecondi);
    static int attesaAvanzamento();

protected:
    // The report's own work: `doc` is empty; fill it from the window's options, calling `progresso` as the
    // work goes and stopping when it says false. Runs inside the read transaction: it must not ask anything.
    virtual EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) = 0;
    // For the Foglio destination: the cells of what the last compile read, written after the transaction
    // ended. The default writes nothing.
    virtual void scriviFoglio(FoglioDati& foglio);
    // After a compile that has something to show, once the read transaction has ended and before the
    // document goes out: what the report must tell the user. The default tells nothing.
    virtual void compilato() {}

private:
    DocumentoReport documento_;
    bool stampato_ = false;
    static int attesaAvanzamento_;
};

}  // namespace plimo
