#include "common/posting/esito.h"

#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

struct Guasti {
    int chiamate = 0;
    int guasto = 0;
};

Guasti& guasti() {
    static Guasti g;
    return g;
}

}  // namespace

int Esito(int stato) {
    Guasti& g = guasti();
    ++g.chiamate;
    if (g.guasto > 0 && g.chiamate == g.guasto) stato = stato::ErroreDisco;
    statoArchivio() = stato;
    return stato;
}

int Riporta(int operazione, int archivio, int posizione) {
    const int s = Esito(statoArchivio());
    if (s != stato::Ok) ControllaStato(operazione, archivio, posizione);
    return s;
}

qint32 ContatoreSuccessivo(const QString& nome, int posizione) {
    const qint32 valore = IncrementaContatore(nome, posizione);  // reports its own failures
    const int reale = valore < 0 ? statoArchivio() : stato::Ok;
    const int s = Esito(reale);
    if (s == stato::Ok) return valore;
    if (reale == stato::Ok) ControllaStato(operazione::Registrazione, 4, posizione);
    return -1;
}

int EsitoTransazione(int stato, int archivio, int posizione) {
    statoArchivio() = stato;
    if (stato != stato::Ok) ControllaStato(operazione::Registrazione, archivio, posizione);
    return stato;
}

void SimulaGuasto(int n) { guasti() = Guasti{0, n}; }

int ChiamateArchivio() { return guasti().chiamate; }

}  // namespace plimo
