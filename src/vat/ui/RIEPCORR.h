// RIEPCORR, "Riepilogo iva corrispettivi": the receipts of a date range summed by rate, one table row per rate
// of the range, with the grand total.
#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace plimo {

class CampoData;

class RIEPCORR : public QWidget {
    Q_OBJECT
public:
    explicit RIEPCORR(QWidget* parent = nullptr);
    void calcola();

private:
    void svuota();

    CampoData *text1, *text2;
    QTableWidget* righe_;
    QLabel* Label3;
};

}  // namespace plimo
