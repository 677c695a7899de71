// What the start-up and the company windows need of the main window `MDIForm1`: the parameters applied to it,
// its showing, the year and company labels, the printer's fonts, the company choice and the agenda. The main
// window binds itself with impostaFinestraPrincipale(); until then (and in tests that bind nothing) every call
// does nothing.
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

struct ParametriFinestre;

class FinestraPrincipale {
public:
    virtual ~FinestraPrincipale() = default;

    // Toolbar, header panel, background picture and colour from the parameters in force.
    virtual void applicaParametri(const ParametriFinestre& parametri) { (void)parametri; }
    // Shows the main window, closes the splash window and lets the window paint.
    virtual void mostra() {}
    // The year label `Label3`, in red when the year is not the calendar year.
    virtual void mostraAnno(const QString& anno, bool diversoDallAnnoInCorso) { (void)anno, (void)diversoDallAnnoInCorso; }
    // The company label `Label4`.
    virtual void mostraAzienda(const QString& ragioneSociale) { (void)ragioneSociale; }
    // The names of the fonts the printer (the PDF output included) can print with.
    virtual QStringList caratteriStampante() { return {}; }
    // Shows the company choice `SCELTA` modally; it returns once a company and year are chosen.
    virtual void mostraSceltaAzienda() {}
    // Shows the agenda without waiting.
    virtual void apriAgenda() {}
};

FinestraPrincipale& finestraPrincipale();
// Binds the main window (not owned); nullptr unbinds it.
void impostaFinestraPrincipale(FinestraPrincipale* finestra);

}  // namespace plimo
