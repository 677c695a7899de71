// MCXX, "Registrazione causale automatizzata": a generic movement registered from an automated causal scheme.
// The user picks the scheme by name; its rows come with their accounts fixed and one amount field on the
// scheme row's side; the save is the generic movement's.
#pragma once

#include "journal/ui/finestra_registrazione.h"

class QComboBox;
class QPushButton;

namespace plimo {

class MCXX : public FinestraRegistrazione {
    Q_OBJECT
public:
    explicit MCXX(QWidget* parent = nullptr);

    // Leaving the combo: lays out the scheme named there and locks the combo until the window is cleared.
    // False when no scheme of that name exists (nothing changes) or one is loaded already.
    bool caricaSchema();
    bool schemaCaricato() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool controllaRighe() override;
    void azzeraPropri() override;
    QWidget* primoCampo() const override;

private:
    QComboBox* combo1_;
    QWidget* etichettaDataDocumento_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace plimo
