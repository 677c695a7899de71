// The plan grid of the asset windows: one model of the plan's rows (formats, locked columns, recorded rows in
// the italic style "Prospective", the recompute after an edit) and one view with the row number and the year
// frozen at the left while the other columns scroll. What differs between the windows is the grid's kind.
#pragma once

#include "assets/piano_ammortamento.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

namespace plimo {

enum class TipoGriglia {
    Registrazione,   // the rows follow the rate after an edit; the total is checked against the amount
    Variazione,      // the same, recorded rows refuse every edit but the note
    Visualizzazione, // nothing editable
    Manuale,         // cost and rates typed, only the edited row recomputed, recorded rows refuse every edit
};

class ModelloPiano : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloPiano(TipoGriglia tipo, QObject* parent = nullptr);

    const Piano& piano() const { return piano_; }
    void impostaPiano(Piano piano);
    void svuota() { impostaPiano(PianoVuoto()); }
    // The window's rate, read at each recompute.
    void impostaAliquota(std::function<double()> aliquota) { aliquota_ = std::move(aliquota); }
    TipoGriglia tipo() const { return tipo_; }
    bool haRegistrate() const { return UltimaRigaRegistrata(piano_) >= 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Whether a cell of the row may be edited (the recorded rows' rule).
    bool modificabile(int riga, int colonna) const;

signals:
    // After an edit recomputed the plan (the window's checks follow), with the cell edited.
    void ricalcolato(int riga, int colonna);

private:
    TipoGriglia tipo_;
    Piano piano_ = PianoVuoto();
    std::function<double()> aliquota_;
};

class VistaPiano : public QTableView {
    Q_OBJECT
public:
    explicit VistaPiano(ModelloPiano* modello, QWidget* parent = nullptr);
    using QAbstractItemView::edit;
    ModelloPiano* modello() const { return modello_; }
    QTableView* colonneFisse() const { return fisse_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void aggiornaFisse();
    ModelloPiano* modello_;
    QTableView* fisse_;
};

}  // namespace plimo
