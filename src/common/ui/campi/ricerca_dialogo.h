// The search dialogs of the chart: ricerca1, ricerca2, ricerca3, ricerca5, ricerca6 and ricerca7 (one class,
// told apart by their kind), and RICERCAF, the most-used sub-accounts of F9.
#pragma once

#include "common/conti/ricerca.h"

#include <QDialog>

class QListWidget;

namespace plimo {

class DialogoRicerca : public QDialog {
    Q_OBJECT
public:
    // Builds the list for testoRicerca() and empties risultatoRicerca().
    DialogoRicerca(TipoRicerca tipo, QWidget* parent = nullptr);
    QListWidget* lista() const { return lista_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void scegli();
    TipoRicerca tipo_;
    QListWidget* lista_;
};

class RICERCAF : public QDialog {
    Q_OBJECT
public:
    explicit RICERCAF(QWidget* parent = nullptr);
    QListWidget* lista() const { return lista_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void scegli();
    QListWidget* lista_;
};

// Adds a chart line to a pick list: shown with "&&" as one "&", kept whole in the item's data.
void AggiungiRigaConto(QListWidget* lista, const QString& riga);

// The caller's side of F5: testoRicerca := `testo`, the dialog runs modal, the result comes back (also in
// risultatoRicerca; empty after Esc).
QString ApriRicerca(QWidget* parent, TipoRicerca tipo, const QString& testo);
// F9: RICERCAF modal, its result.
QString ApriRicercaF(QWidget* parent);

}  // namespace plimo
