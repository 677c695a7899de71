// The sheet on screen: the table control `F1Book1` of the spreadsheet window, showing a FoglioDati with its
// fonts, number formats, fills, borders, sizes, grid and zoom, and handing the user's typing, resizing and
// selecting back to it.
#pragma once

#include "common/foglio/foglio_dati.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTableView>

namespace plimo {

// Passes the decimal point of the numeric keypad on as a comma to the watched widget and its children.
class FiltroVirgolaTastierino : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Watches `w` and, from now on, every child it gets.
    void osserva(QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

class ModelloFoglio : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloFoglio(FoglioDati& dati, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    FoglioDati& dati() const { return dati_; }

signals:
    // A typed formula the sheet cannot compute; the cell was left as it was.
    void formulaRifiutata(const QString& testo);
    // The user typed into a cell.
    void immesso();

private:
    FoglioDati& dati_;
};

class TabellaFoglio : public QTableView {
    Q_OBJECT
public:
    explicit TabellaFoglio(FoglioDati& dati, QWidget* parent = nullptr);

    FoglioDati& dati() const { return dati_; }
    ModelloFoglio* modello() const { return modello_; }

    // Sizes of the sheet in pixels at the current zoom, and back.
    int pixelColonna(int unita) const;
    int unitaColonna(int pixel) const;
    int pixelRiga(int twips) const;
    int twipsRiga(int pixel) const;
    // A cell's font on screen, at the current zoom.
    QFont fontSchermo(const CarattereCella& c) const;
    // Hands the text being typed into a cell over to the sheet and closes the cell's editor.
    void terminaModifica();

signals:
    // The user changed the sheet (typed into a cell, cleared cells, resized a column or a row).
    void modificato();
    // Right button on the sheet, at this point of the screen.
    void menuRichiesto(const QPoint& globale);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applicaDimensioni();
    void applicaAspetto();
    void daSelezioneDati();
    void versoSelezioneDati();
    double fattore() const { return dati_.zoom() / 100.0; }
    double larghezzaCifra() const;

    FoglioDati& dati_;
    ModelloFoglio* modello_;
    std::map<int, int> colonneApplicate_;
    std::map<int, int> righeApplicate_;
    bool sincronizzo_ = false;
};

}  // namespace plimo
