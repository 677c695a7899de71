// The notes parameters: "Parametri Notebook" (PARNOTE1: five tabs and the cover) and "Parametri Notecards"
// (PARNOTE2: eight cards). Each row holds a colour swatch with its "..." chooser, the caption and the caption
// colour "Bianco" or "Nero". "OK" saves the window's half of record "1" of `parnot` (the other half as stored
// at that moment) and applies it at once to the open notebook or notecards.
#pragma once

#include "office/notes.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace plimo {

class FinestraParametriNotes : public QDialog {
    Q_OBJECT

public:
    // Saves and applies.
    void ok();

protected:
    explicit FinestraParametriNotes(bool notebook, QWidget* parent);

private:
    struct Riga {
        QLabel* colore;
        QLineEdit* etichetta;
        QRadioButton* bianco;
        QRadioButton* nero;
    };
    void scegliColore(QLabel* campione);
    Riga aggiungiRiga(int i);

    bool notebook_;
    QList<Riga> righe_;
    QLabel* copertina_ = nullptr;
    ParametriNotes letti_;
};

class PARNOTE1 : public FinestraParametriNotes {
    Q_OBJECT

public:
    explicit PARNOTE1(QWidget* parent = nullptr) : FinestraParametriNotes(true, parent) {}
};

class PARNOTE2 : public FinestraParametriNotes {
    Q_OBJECT

public:
    explicit PARNOTE2(QWidget* parent = nullptr) : FinestraParametriNotes(false, parent) {}
};

}  // namespace plimo
