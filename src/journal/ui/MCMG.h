// MCMG, "Registrazione movimento generico": a registration of up to 100 account lines of debits and credits
// that balance, coded "mg". MCMG2, "Revisione movimento generico": the same registration shown again from its
// saved rows, saved again under new numbers or deleted.
#pragma once

#include "journal/ui/finestra_registrazione.h"

namespace plimo {

class MCMG : public FinestraRegistrazione {
    Q_OBJECT
public:
    explicit MCMG(QWidget* parent = nullptr);
};

class MCMG2 : public FinestraRegistrazione {
    Q_OBJECT
public:
    explicit MCMG2(QWidget* parent = nullptr);
};

// Opens MCMG2 on registration `numeroRegistrazione` as a modal dialog and waits until it closes. False when
// the registration could not be read (reported; the window is not shown).
bool RevisioneMovimentoGenerico(const QString& numeroRegistrazione);

}  // namespace plimo
