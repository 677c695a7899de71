// The pro-rata of the settlement windows: the box "Pro-rata:  %" (`Check7`) and its percentage (`text900`)
// side by side. The percentage is typed only while the box is ticked; unticking it puts it back to 0.
#pragma once

class QCheckBox;
class QHBoxLayout;
class QWidget;

namespace plimo {

class CampoNumero;
struct OpzioniLiquidazione;

struct RigaProRata {
    QCheckBox* casella = nullptr;
    CampoNumero* percentuale = nullptr;
    QHBoxLayout* riga = nullptr;  // to put in the window's layout

    // Unticked, with the percentage 0 and disabled.
    explicit RigaProRata(QWidget* finestra);
    // The pro-rata of the options from the row's box and percentage (at most 100).
    static void applica(OpzioniLiquidazione& o, const QCheckBox* casella, const CampoNumero* percentuale);
};

}  // namespace plimo
