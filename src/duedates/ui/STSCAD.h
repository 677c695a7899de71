// STSCAD, "Stampa scadenzario": the print of one schedule for a range of due dates, to the printer or to the
// preview.
#pragma once

#include "common/ui/finestra_report.h"
#include "duedates/stampa_scadenze.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoData;

class STSCAD : public FinestraReport {
    Q_OBJECT
public:
    explicit STSCAD(QWidget* parent = nullptr);

    OpzioniStampaScadenze opzioni() const;
    // "OK": the range checked, then the print.
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;

private:
    CampoData *text1, *text2;
    QRadioButton *Option1, *Option2, *Option3;
    QCheckBox* Check1;
    QPushButton *command1, *Command2;
};

}  // namespace plimo
