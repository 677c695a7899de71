// STGC, "Stampa giornale di contabilità": the general journal of a date range, with running line numbers and
// optional page numbering that go on from the last final print; a final print stores its marks once the user
// confirms that the paper came out.
#pragma once

#include "common/ui/finestra_report.h"
#include "reports/giornale/stampa_giornale.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plimo {

class CampoData;

class STGC : public FinestraReport {
    Q_OBJECT
public:
    explicit STGC(QWidget* parent = nullptr);

    void stampa();

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Reads the marks of the last final print and proposes what follows them.
    void proponi();
    bool continuaDopoUltimaStampa();
    void intestazioneCambiata();
    void numerazioneCambiata();

    CampoData* text1_ = nullptr;
    CampoData* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLabel* Label4_ = nullptr;
    QCheckBox* Check4_ = nullptr;
    QLineEdit* text10_ = nullptr;
    QCheckBox* Check5_ = nullptr;
    QCheckBox* Check3_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    SegniGiornale segni_;
    OpzioniGiornale opzioni_;
    RisultatoGiornale risultato_;
};

}  // namespace plimo
