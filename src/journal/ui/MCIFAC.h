// MCIFAC, "Registrazione incasso acconto su fattura", and MCPFAC, "Registrazione pagamento acconto su fattura":
// a part of one open due date of a customer (supplier) collected (paid) now. The due date chosen in the list
// keeps the residual, at the due date given to it, and stays open.
#pragma once

#include "journal/ui/MCIF.h"

namespace plimo {

class FinestraAcconto : public QWidget {
    Q_OBJECT
public:
    explicit FinestraAcconto(LatoIncasso lato, QWidget* parent = nullptr);

    // The list item `indice` chosen (a click, or the arrow keys): the residual and its due date from that due date.
    void scegliScadenza(int indice);
    // "&Registra": the checks, then the save; the window is cleared for the next deposit. True when written.
    bool registra();

private:
    void azzera();
    // The residual of the due date chosen for the amount shown, unless the residual was typed by hand.
    void segueImporto();

    const RegoleIncasso& regole_;
    IntestazioneIncasso h_;
    CampoImporto* text10_ = nullptr;
    CampoData* text11_ = nullptr;
    QListWidget* list1_ = nullptr;
    QString contoParte_;
    QString scadenza_;
    ScadenzaLetta letta_;
    bool residuoAMano_ = false;  // the residual was typed (or pasted) since the due date was chosen: every choice
                                 // starts it again
};

class MCIFAC : public FinestraAcconto {
    Q_OBJECT
public:
    explicit MCIFAC(QWidget* parent = nullptr) : FinestraAcconto(LatoIncasso::Clienti, parent) {}
};

class MCPFAC : public FinestraAcconto {
    Q_OBJECT
public:
    explicit MCPFAC(QWidget* parent = nullptr) : FinestraAcconto(LatoIncasso::Fornitori, parent) {}
};

}  // namespace plimo
