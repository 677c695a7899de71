// STMC, "Stampa Prima Nota": the journal lines of a date range, of every kind or of one, to the printer or to
// the preview. STMC1, "Stampa controllo Prima Nota": the journal lines from a line number to the end, each
// with its number. One window class, set up by the print it makes.
#pragma once

#include "common/ui/finestra_report.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoData;

class STMC : public FinestraReport {
    Q_OBJECT
public:
    enum class Stampa { PrimaNota, Controllo };
    explicit STMC(Stampa stampa = Stampa::PrimaNota, QWidget* parent = nullptr);

    // Checks the options and prints (or shows the preview).
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void costruisciPrimaNota();
    void costruisciControllo();
    QString tipoScelto() const;

    Stampa stampa_;
    CampoData* text1_ = nullptr;       // from-date (journal print)
    CampoData* text2_ = nullptr;       // to-date (journal print)
    QList<QRadioButton*> opzioni_;     // the kinds, in the order of TipiPrimaNota()
    QLineEdit* numero_ = nullptr;      // first line number (control print)
    QCheckBox* anteprima_ = nullptr;
};

}  // namespace plimo
