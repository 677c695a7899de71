// The choice of a VAT period shared by the VAT situation, the change of a settlement balance and the
// single-register settlement: "Mensile" / "Trimestrale" (Option1, Option2), the twelve months (mese1 ... mese12)
// and the four quarters (trim1 ... trim4), opening on the month of today's date and the quarter that holds it.
#pragma once

#include "vat/periodo_iva.h"

#include <QWidget>
#include <array>

class QRadioButton;

namespace plimo {

// How the quarters' options read: "1°" ... "4°", or "1" ... "4".
enum class NomiTrimestri { Ordinali, Cifre };

class SceltaPeriodo : public QWidget {
    Q_OBJECT
public:
    explicit SceltaPeriodo(QWidget* parent = nullptr, NomiTrimestri nomi = NomiTrimestri::Ordinali);
    PeriodoIva periodo() const;

signals:
    // Any option clicked.
    void cambiato();

private:
    QRadioButton *Option1, *Option2;
    std::array<QRadioButton*, 12> mese{};
    std::array<QRadioButton*, 4> trim{};
};

}  // namespace plimo
