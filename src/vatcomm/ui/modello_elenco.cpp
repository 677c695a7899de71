/*
 * Shows a vector of rows owned elsewhere as a flat table. The model keeps its own count,
 * mostrate_, of the rows its views know of, apart from the size of the vector; code that changes
 * the vector directly has to call aggiorna or aggiunte afterwards, while rimuovi does both steps
 * itself. The free functions build the view over such a model, read its selection and remove a row
 * through it.
 */
#include "vatcomm/ui/modello_elenco.h"

#include "common/ui/kit/dimensioni.h"

#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace plimo {

ModelloElenco::ModelloElenco(SezioneElenco sezione, std::vector<RigaElenco>& righe, QObject* parent)
    : QAbstractTableModel(parent), sezione_(sezione), righe_(righe), mostrate_(static_cast<int>(righe.size())) {}

// The count is mostrate_ and not the size of the vector: Qt views expect it to change just between
// the begin and end calls of the model. A valid parent gives 0 because the rows have no children.
int ModelloElenco::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mostrate_; }

int ModelloElenco::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ColonneDi(sezione_).size());
}

QVariant ModelloElenco::data(const QModelIndex& indice, int ruolo) const {
    // The rows may change under the model before it is told (a load empties the list while it reads).
    if (!indice.isValid() || indice.row() >= rowCount() || indice.row() >= static_cast<int>(righe_.size())) return {};
    const RigaElenco& r = righe_[static_cast<size_t>(indice.row())];
    const int c = indice.column();
    if (ruolo == Qt::DisplayRole) {
        // A row with fewer cells than the list has columns shows blanks at its end.
        if (c >= r.celle.size()) return QString();
        return c == 0 ? NomeDaElenco(r.celle[0]) : r.celle[c];
    }
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (ColonneDi(sezione_)[static_cast<size_t>(c)].destra ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant ModelloElenco::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
    const auto& colonne = ColonneDi(sezione_);
    if (sezione < 0 || sezione >= static_cast<int>(colonne.size())) return {};
    return QString::fromUtf8(colonne[static_cast<size_t>(sezione)].titolo);
}

void ModelloElenco::aggiorna() {
    beginResetModel();
    mostrate_ = static_cast<int>(righe_.size());
    endResetModel();
}

// Compares sizes alone: with 5 rows known and 8 in the vector it announces rows 5 to 7. Rows
// replaced by the same number of others go unnoticed here and need aggiorna.
void ModelloElenco::aggiunte() {
    const int righe = static_cast<int>(righe_.size());
    if (righe < mostrate_) return aggiorna();
    if (righe == mostrate_) return;
    beginInsertRows({}, mostrate_, righe - 1);
    mostrate_ = righe;
    endInsertRows();
}

void ModelloElenco::rimuovi(int riga) {
    if (riga < 0 || riga >= mostrate_ || riga >= static_cast<int>(righe_.size())) return;
    beginRemoveRows({}, riga, riga);
    righe_.erase(righe_.begin() + riga);
    // Lowered by one, not read again from the vector, so that rows added but not yet announced are
    // still found by aggiunte.
    --mostrate_;
    endRemoveRows();
}

QTableView* VistaElenco(ModelloElenco* modello, QWidget* parent) {
    auto* vista = new QTableView(parent);
    vista->setObjectName(NomeElenco(modello->sezione()));
    vista->setModel(modello);
    const QFont carattere(QStringLiteral("Courier New"), 9);
    vista->setFont(carattere);
    vista->horizontalHeader()->setFont(carattere);  // the headers have a font of their own otherwise
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(SelezioneMultipla(modello->sezione()) ? QAbstractItemView::ExtendedSelection
                                                                   : QAbstractItemView::SingleSelection);
    vista->setSortingEnabled(false);
    vista->verticalHeader()->hide();
    // Otherwise the header would widen narrow columns to the minimum of the style.
    vista->horizontalHeader()->setMinimumSectionSize(0);
    const auto& colonne = ColonneDi(modello->sezione());
    for (size_t c = 0; c < colonne.size(); ++c) {
        const int i = static_cast<int>(c);
        // Width 0 marks a hidden column; it stays in the model, so column numbers still match cell
        // numbers.
        if (colonne[c].larghezza == 0) vista->setColumnHidden(i, true);
        else {
            vista->setColumnWidth(i, std::max(colonne[c].larghezza, colonne[c].larghezzaMinima));
            kit::ColonnaPer(vista, i, QString());  // and its heading whole
        }
    }
    return vista;
}

std::vector<int> RigheSelezionate(const QTableView* vista) {
    std::vector<int> righe;
    if (!vista->selectionModel()) return righe;
    // selectedRows promises no order, hence the sort. A caller that removes several rows has to go
    // from the last to the first, as each removal shifts the rows after it.
    for (const QModelIndex& i : vista->selectionModel()->selectedRows()) righe.push_back(i.row());
    std::sort(righe.begin(), righe.end());
    return righe;
}

void RimuoviRigaScelta(QTableView* vista, int riga) {
    // The cast is unchecked: the view has to stand directly on a ModelloElenco.
    auto* modello = static_cast<ModelloElenco*>(vista->model());
    modello->rimuovi(riga);
    const int righe = modello->rowCount();
    if (righe == 0 || vista->selectionModel()->hasSelection()) return;
    // With 3 rows, removing row 2 leaves 2 and chooses row 1; removing row 0 chooses the new row
    // 0.
    vista->selectRow(std::min(riga, righe - 1));
}

}  // namespace plimo
