// VIVA, "Situazione Iva": the VAT situation of a month or a quarter of the working year.
#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace plimo {

class SceltaPeriodo;

class VIVA : public QWidget {
    Q_OBJECT
public:
    explicit VIVA(QWidget* parent = nullptr);
    void calcola();

private:
    void svuota();

    SceltaPeriodo* periodo_;
    QLabel* Label5;
    std::array<QLabel*, 5> valori_{};  // Label6 ... Label10
};

}  // namespace plimo
