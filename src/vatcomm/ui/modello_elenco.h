// The view of one communication list: a table model over the list's plain rows. The name column shows one "&"
// where the row keeps "&&"; amounts are right-aligned; the "Registro" column is hidden by the view.
#pragma once

#include "vatcomm/righe_elenco.h"

#include <QAbstractTableModel>

class QTableView;

namespace plimo {

class ModelloElenco : public QAbstractTableModel {
    Q_OBJECT

public:
    ModelloElenco(SezioneElenco sezione, std::vector<RigaElenco>& righe, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

    // After the rows were replaced under the model: the view shows them afresh, nothing chosen.
    void aggiorna();
    // After rows were added at the end of the list: the rows chosen stay chosen.
    void aggiunte();
    // Removes row `riga`; the other rows chosen stay chosen.
    void rimuovi(int riga);
    SezioneElenco sezione() const { return sezione_; }

private:
    SezioneElenco sezione_;
    std::vector<RigaElenco>& righe_;
    int mostrate_;  // the rows the views were told of
};

// A list view of `modello`, named as the list control, with the columns' widths, one or several rows
// selectable, no sorting and no editing.
QTableView* VistaElenco(ModelloElenco* modello, QWidget* parent);

// The selected rows of a view, in list order.
std::vector<int> RigheSelezionate(const QTableView* vista);

// Removes row `riga` of the list behind `vista`. When no other row stays chosen, the row that takes its place (the
// last one, when it was the last) is chosen, so that the next removal takes it.
void RimuoviRigaScelta(QTableView* vista, int riga);

}  // namespace plimo
