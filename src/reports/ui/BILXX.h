// BILXX, "Bilancio personalizzato": a schema of the schema editor computed from the journal of a period (and,
// on request, of the whole previous year) and written into the spreadsheet window.
#pragma once

#include "common/ui/finestra_report.h"
#include "reports/schema/valutazione_schema.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace plimo {

class CampoData;

class BILXX : public FinestraReport {
    Q_OBJECT
public:
    explicit BILXX(QWidget* parent = nullptr);

    QComboBox* combo1;  // the schema
    CampoData *text1, *text2;
    QCheckBox *Check2, *Check3, *Check5;
    QPushButton *command1, *Command2;

    // The OK command: the checks, then the evaluation into the sheet.
    void ok();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    void scriviFoglio(FoglioDati& foglio) override;
    void compilato() override;

private:
    RichiestaSchemaBilancio richiesta_;
    SchemaValutato schema_;
    AnnoPrecedenteSchema precedente_;
};

}  // namespace plimo
