// regxx, "Registrazione schema causale automatizzata": creates, changes and deletes the automated causal
// schemes of the company. A scheme is reached by typing its name; leaving the name shows it.
#pragma once

#include "journal/causali_automatiche.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoConto;

class regxx : public QWidget {
    Q_OBJECT
public:
    explicit regxx(QWidget* parent = nullptr);

    // Leaving the name: shows the scheme of that name, when there is one, and enables "&Elimina".
    void carica();
    // "&Registra": the checks, then the scheme stored under its name. True when stored.
    bool registra();
    // "&Elimina": asks first; only "Sì" removes the scheme.
    bool elimina();

private:
    // Leaving a row's account: refused (a beep, the focus back) unless empty or an entry that takes postings.
    void lasciaConto(CampoConto* campo);
    SchemaCausale schema() const;
    void mostra(const SchemaCausale& schema);
    void impostaSezione(int riga, Sezione sezione);
    void svuota();

    QLineEdit* text1_;
    QLineEdit* text2_;
    std::array<CampoConto*, SchemaCausale::Righe> conto_{};
    std::array<QLineEdit*, SchemaCausale::Righe> agg_{};
    std::array<QRadioButton*, SchemaCausale::Righe> dare_{};
    std::array<QRadioButton*, SchemaCausale::Righe> avere_{};
    std::array<QButtonGroup*, SchemaCausale::Righe> lati_{};
    QPushButton* command2_;
};

}  // namespace plimo
