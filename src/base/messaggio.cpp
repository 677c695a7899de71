#include "base/messaggio.h"

#include "base/servizi.h"

namespace plimo {

int Messaggio(const QString& testo, int tipo, const QString& titolo) {
    const int risposta = servizi().messaggio(testo, tipo, titolo);
    switch (risposta) {
    case 1:
    case 6:
    case 7: return risposta;
    default: return 0;
    }
}

}  // namespace plimo
