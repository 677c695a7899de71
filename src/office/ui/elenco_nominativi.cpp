/*
 * Hides the last five characters of each entry while the list is drawn, through a delegate that
 * leaves the item's own text unchanged.
 */
#include "office/ui/elenco_nominativi.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace plimo {

namespace {

// Shows an entry up to the blanks before its account number.
class VoceSenzaNumero : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valore, const QLocale& locale) const override {
        const QString testo = QStyledItemDelegate::displayText(valore, locale);
        qsizetype fine = testo.size() - 5;
        // A text of five characters or fewer is shown whole. "Rossi   00012" has 13, so fine
        // starts at 8, steps back to 5 and "Rossi" is shown.
        if (fine <= 0) return testo;
        while (fine > 0 && testo.at(fine - 1) == QLatin1Char(' ')) --fine;
        return testo.left(fine);
    }
};

}  // namespace

void NascondiNumeriDiConto(QListWidget* elenco) { elenco->setItemDelegate(new VoceSenzaNumero(elenco)); }

}  // namespace plimo
