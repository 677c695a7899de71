/*
 * Takes the listed fields and their labels out of the grid, then lays them back as lines, each in
 * the lowest freed row still unused. All removals come first, so no line lands on a listed field's
 * old cell.
 */
#include "common/ui/kit/linee.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <utility>

namespace plimo::kit {

void InLinee(QGridLayout* griglia, const std::vector<std::vector<QWidget*>>& linee) {
    // The rows given up, and each field with its label.
    std::vector<int> posti;
    std::vector<std::vector<std::pair<QLabel*, QWidget*>>> coppie;
    for (const auto& linea : linee) {
        auto& c = coppie.emplace_back();
        for (QWidget* campo : linea) {
            const int indice = griglia->indexOf(campo);
            // Not in the grid, or listed twice and so already taken out.
            if (indice < 0) continue;
            int riga = 0, colonna = 0, righe = 0, colonne = 0;
            griglia->getItemPosition(indice, &riga, &colonna, &righe, &colonne);
            QLayoutItem* prima = colonna > 0 ? griglia->itemAtPosition(riga, 0) : nullptr;
            auto* etichetta = prima ? qobject_cast<QLabel*>(prima->widget()) : nullptr;
            griglia->removeWidget(campo);
            if (etichetta) griglia->removeWidget(etichetta);
            posti.push_back(riga);
            c.emplace_back(etichetta, campo);
        }
    }
    // Fields from rows 5, 2 and 3 forming two lines: the lines take rows 2 and 3, row 5 stays
    // empty. With one row noted per field, no line runs short.
    std::sort(posti.begin(), posti.end());
    size_t posto = 0;
    for (const auto& linea : coppie) {
        if (linea.empty()) continue;
        auto* resto = new QHBoxLayout;
        for (size_t i = 0; i < linea.size(); ++i) {
            const auto [etichetta, campo] = linea[i];
            if (i == 0 && etichetta) griglia->addWidget(etichetta, posti[posto], 0);
            if (i > 0) {
                resto->addSpacing(12);
                if (etichetta) resto->addWidget(etichetta);
            }
            resto->addWidget(campo);
        }
        // Takes up the spare width, keeping the fields packed to the left.
        resto->addStretch(1);
        griglia->addLayout(resto, posti[posto++], 1);
    }
}

}  // namespace plimo::kit
