// The party field: the field in which a window names a customer or a supplier of the chart by its description.
// The hint "F5 ricerca facilitata" while it has the focus; F5 hands the typed text to the search dialog of its
// kind (the field emptied first) and takes the choice back; F9 opens the most-used sub-accounts; while the
// parameters switch it on, the description is completed within the field's kind from the third character typed
// at the end of the text. Control characters other than Backspace, Tab and Enter never enter the text.
// The members differ as the table of MembroCampoParte says; the owning window checks the party when the field
// is left (signal `lasciato`), and the members that ask for it also right after F5 and F9.
#pragma once

#include "common/conti/completamento.h"
#include "common/conti/ricerca.h"
#include "common/ui/campi/campo_conto.h"

#include <QChar>

namespace plimo {

enum class MembroCampoParte { REGRA, STARA2, ELENCO2, ELENCO3, ELENCO2CC, ELENCO3CA };

struct ComportamentoCampoParte {
    MembroCampoParte membro;
    QChar tipo;                  // "c" customers, "f" suppliers
    TipoRicerca ricercaF5;       // ricerca2 or ricerca3
    bool selezionaAlFuoco;       // the whole text selected when the field gets the focus
    bool f9Svuota;               // F9 empties the field before the dialog
    bool controlloDopoRicerca;   // the owner's check runs right after F5 and F9
};

const ComportamentoCampoParte& ComportamentoDi(MembroCampoParte membro);

class CampoParte : public CampoConto {
    Q_OBJECT

public:
    explicit CampoParte(MembroCampoParte membro, QWidget* parent = nullptr);
    const ComportamentoCampoParte& comportamento() const { return comportamento_; }

signals:
    // The field was left (or, for the members that ask for it, a search dialog has closed): the owner's check.
    void lasciato();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    const ComportamentoCampoParte& comportamento_;
};

}  // namespace plimo
