// The pages of a PlimoWrite document on its paper, and where they are printed: a printer, or a PDF file when
// the system has no printer. Tests bind a printer of their own that records every job.
#pragma once

#include "common/ui/disegno_report.h"
#include "office/misure_pagina.h"

#include <QImage>
#include <QList>
#include <QTextBlock>
#include <QString>
#include <memory>

class QPainter;
class QTextDocument;

namespace plimo {

// A copy of the document laid out on pages of `pagina` (measured in twips: the layout works at 1440 points
// to the inch). Nothing runs past the right margin: tables and pictures are narrowed as every print of rich text
// narrows them (StringiAllaLarghezza), and when a table still does not fit the pages are drawn smaller.
class ImpaginazioneTesto {
public:
    ImpaginazioneTesto(const QTextDocument& doc, const RecPagina& pagina);
    ~ImpaginazioneTesto();
    int pagine() const;
    const RecPagina& pagina() const { return pagina_; }
    const QTextDocument& documento() const { return *doc_; }
    // Draws page `numero` (from 1); the painter's unit is the twip of the paper, its origin the paper's corner.
    void disegna(QPainter& painter, int numero) const;

private:
    RecPagina pagina_;
    QImage dispositivo_;
    std::unique_ptr<QTextDocument> doc_;
    double scala_ = 1;  // of the layout to the paper
    QList<QTextBlock> paragrafiLunghi_;  // of more than one line, as laid out
};

class StampanteScrittura {
public:
    StampanteScrittura();
    virtual ~StampanteScrittura();
    // The printers of the system (empty when none is installed) and the one in use.
    virtual QStringList nomi();
    virtual QString predefinita();
    // One print job: the pages of `sequenza` in turn on `stampante`, or, with no printer installed, into a PDF
    // file the user chooses. False when nothing went out (the failure already shown to the user).
    virtual bool stampa(const ImpaginazioneTesto& impaginazione, const QList<int>& sequenza, const QString& stampante);

    // A run of `lettere` jobs on the printer in use (the circular letters). With a printer nothing is asked and
    // every job stays a job of its own. With no printer installed a PDF file name is asked here, once, before any
    // job, and every job up to chiudiSerie() is a PDF file of its own, named after it with the job's number
    // ("lettere.pdf": "lettere-1.pdf", "lettere-2.pdf" ...); when one of those files is there already, the user is
    // asked first whether to replace them. False when no file was chosen or the user would not replace them.
    bool apriSerie(int lettere);
    // Ends the run, telling which files its letters went into.
    bool chiudiSerie();

private:
    // The PDF file of the run's letter `numero` (from 1).
    QString fileLettera(int numero) const;

    QString serie_;  // the file name chosen for the run with no printer; empty for none
    int lettere_ = 0;
    int scritte_ = 0;
};
StampanteScrittura& stampanteScrittura();
// Binds the printer (not owned); nullptr restores the system's.
void impostaStampanteScrittura(StampanteScrittura* s);

}  // namespace plimo
