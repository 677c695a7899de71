// STEC, "Stampa estratto conto": the statement of one party, only the open items or every item, with the
// party's stored totals, to the printer or to the preview.
#pragma once

#include "common/ui/finestra_report.h"
#include "reports/schede/estratto_conto.h"

class QCheckBox;
class QRadioButton;

namespace plimo {

class CampoConto;

class STEC : public FinestraReport {
    Q_OBJECT
public:
    explicit STEC(QWidget* parent = nullptr);

    // Finds the party again and prints (or shows the preview); an empty field does nothing.
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool controllaParte();

    CampoConto* text1_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    OpzioniStampaEstratto opzioni_;  // of the print under way
};

}  // namespace plimo
