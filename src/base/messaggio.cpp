/*
 * Passes messages to the services, or queues those with only an OK button while holding is on.
 */
#include "base/messaggio.h"

#include "base/servizi.h"

#include <vector>

namespace plimo {

namespace {

struct MessaggioTrattenuto {
    QString testo;
    int tipo;
    QString titolo;
};

bool trattieni = false;
std::vector<MessaggioTrattenuto> trattenuti;

}  // namespace

void TrattieniMessaggi() { trattieni = true; }

void MostraMessaggiTrattenuti() {
    trattieni = false;
    // Moved out first, because showing a box may run other code that queues messages again and
    // would change the vector during the loop.
    const std::vector<MessaggioTrattenuto> daMostrare = std::move(trattenuti);
    trattenuti.clear();
    for (const auto& m : daMostrare) servizi().messaggio(m.testo, m.tipo, m.titolo);
}

void AvvisoConBeep(const QString& testo, const QString& titolo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, titolo);
}

int Messaggio(const QString& testo, int tipo, const QString& titolo) {
    if (trattieni && tipo_messaggio::SoloOk(tipo)) {
        trattenuti.push_back({testo, tipo, titolo});
        return risposta::Ok;
    }
    const int risposta = servizi().messaggio(testo, tipo, titolo);
    // Other codes count as closed without a button: a 2, for instance, becomes 0.
    switch (risposta) {
    case 1:
    case 6:
    case 7: return risposta;
    default: return 0;
    }
}

}  // namespace plimo
