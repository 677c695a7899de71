// The print area of the communication window: "Anteprima di stampa " (Check999, ticked when the window opens)
// and "Stampa" (XXButton), which prints the file named by the window's Label999 on the pages of the official
// model, to the preview or to the printer, through the report window base (busy pointer, progress bar).
#pragma once

#include "common/ui/finestra_report.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace plimo {

class StampaElenco : public FinestraReport {
    Q_OBJECT
public:
    // `percorso` gives the path of the file to print when "Stampa" is clicked.
    StampaElenco(std::function<QString()> percorso, QWidget* parent = nullptr);

    // What "Stampa" runs.
    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;

private:
    std::function<QString()> percorso_;
    QCheckBox* Check999 = nullptr;
    QPushButton* XXButton = nullptr;
};

}  // namespace plimo
