/*
 * Builds the four company fields, a label and an edit in each of the rows 0 to 3 of the caller's
 * grid, and returns the edits in that same order.
 */
#include "startup/ui/campi_azienda.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace plimo {

CampiAzienda AggiungiCampiAzienda(QWidget* finestra, QGridLayout* griglia) {
    struct Campo {
        const char* etichetta;
        int lunghezza;
    };
    const Campo campi[] = {{"Ragione sociale:", 40}, {"Indirizzo:", 40}, {"Città:", 40}, {"Partita iva:", 16}};
    QLineEdit* testi[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(campi[i].etichetta), finestra);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        testi[i] = new QLineEdit(finestra);
        testi[i]->setObjectName(QStringLiteral("text%1").arg(i + 1));
        // The limit also sets the width, at 8 pixels a character: 40 gives 320 and 16 gives 128.
        testi[i]->setMaxLength(campi[i].lunghezza);
        testi[i]->setMinimumWidth(campi[i].lunghezza * 8);
        griglia->addWidget(label, i, 0);
        griglia->addWidget(testi[i], i, 1, Qt::AlignLeft);
    }
    return {testi[0], testi[1], testi[2], testi[3]};
}

}  // namespace plimo
