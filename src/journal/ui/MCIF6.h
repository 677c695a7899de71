// MCIF6, "Registrazione data incasso fattura con Iva ad esigibilità differita", and MCIF6F, "Registrazione data
// pagamento fattura con Iva a detraibilità differita": every open deferred-VAT item in a list; the items
// selected are dated on the date typed and, with the box ticked, their VAT is moved to the ordinary account.
#pragma once

#include "journal/rilascio_iva_differita.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QListWidget;

namespace plimo {

class CampoConto;
class CampoData;

class FinestraRilascioIva : public QWidget {
    Q_OBJECT

public:
    explicit FinestraRilascioIva(LatoIncasso lato, QWidget* parent = nullptr);
    // `CaricaElenco`: the open items again, none selected.
    void caricaElenco();
    // "&Registra": the date checked, the question, the release, the list again. True when written.
    bool registra();

private:
    LatoIncasso lato_;
    QListWidget* list1_ = nullptr;
    CampoData* text1_ = nullptr;
    CampoConto* text4_ = nullptr;
    QCheckBox* check1_ = nullptr;
    std::vector<VoceRilascio> righe_;
};

class MCIF6 : public FinestraRilascioIva {
    Q_OBJECT
public:
    explicit MCIF6(QWidget* parent = nullptr) : FinestraRilascioIva(LatoIncasso::Clienti, parent) {}
};

class MCIF6F : public FinestraRilascioIva {
    Q_OBJECT
public:
    explicit MCIF6F(QWidget* parent = nullptr) : FinestraRilascioIva(LatoIncasso::Fornitori, parent) {}
};

}  // namespace plimo
