// The row check of the automated-causal entry: every amount has its account, every account its amount on one
// side only, and the rows balance.
#pragma once

#include "common/importo.h"

#include <QString>
#include <array>

namespace plimo {

struct RigheDaControllare {
    // Inputs: rows 0 to 19 (an empty account: no account).
    std::array<QString, 20> contiRighe;
    std::array<Importo, 20> dareRighe{};
    std::array<Importo, 20> avereRighe{};
    // Outputs.
    qint16 erroreControllo = 0;  // -1 when a check failed
    qint16 campoErrore = 0;      // 1 the row's account is missing, 2 its amount is missing or on both sides
    qint16 ritornoRicerca = 0;   // the faulty row
    QString appoggio1;           // the difference when the rows do not balance
};

// Four passes over the rows, each complete before the next, the first failure ending the check with its
// message: an amount without account, an account without amount, an amount on both sides, the balance.
// The caller saves only when erroreControllo is not -1.
void ControllaRighe(RigheDaControllare& righe);

}  // namespace plimo
