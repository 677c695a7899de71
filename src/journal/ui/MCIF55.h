// MCIF55, "Registrazione incasso fattura con Iva ad esigibilità differita", and MCPF55, "Registrazione
// pagamento fattura con Iva a detraibilità differita": the party's open deferred-VAT items and open due dates
// in two lists; the items selected are collected (paid) with their VAT released, the due dates selected are
// settled. The header stands on the collection form's (IntestazioneIncasso).
#pragma once

#include "journal/incasso_iva_differita.h"
#include "journal/ui/MCIF.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QListWidget;

namespace plimo {

class FinestraIncassoIvaDifferita : public QWidget {
    Q_OBJECT

public:
    explicit FinestraIncassoIvaDifferita(LatoIncasso lato, QWidget* parent = nullptr);
    // "&Registra": the checks, the save, the window cleared for the next one. True when written.
    bool registra();
    // The total from the items selected.
    void aggiornaTotale();

private:
    void riempiElenchi();
    void svuotaElenchi();
    void chiudi();

    LatoIncasso lato_;
    IntestazioneIncasso h_;
    QCheckBox* check1_ = nullptr;
    QListWidget* list1_ = nullptr;  // items
    QListWidget* list2_ = nullptr;  // due dates
    std::vector<VoceDifferita> voci_;
    std::vector<ScadenzaInElenco> scadenze_;
    QString contoParte_;
};

class MCIF55 : public FinestraIncassoIvaDifferita {
    Q_OBJECT
public:
    explicit MCIF55(QWidget* parent = nullptr) : FinestraIncassoIvaDifferita(LatoIncasso::Clienti, parent) {}
};

class MCPF55 : public FinestraIncassoIvaDifferita {
    Q_OBJECT
public:
    explicit MCPF55(QWidget* parent = nullptr) : FinestraIncassoIvaDifferita(LatoIncasso::Fornitori, parent) {}
};

}  // namespace plimo
