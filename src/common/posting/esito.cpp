#include "common/posting/esito.h"

#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

int Esito(int stato) {
    statoArchivio() = stato;
    return stato;
}

int Riporta(int operazione, int archivio, int posizione) {
    const int s = statoArchivio();
    if (s != stato::Ok) ControllaStato(operazione, archivio, posizione);
    return s;
}

qint32 ContatoreSuccessivo(const QString& nome, int posizione) {
    const qint32 valore = IncrementaContatore(nome, posizione);  // reports its failed read and write
    if (valore < 0) return -1;
    // Its closing flush too must have gone through.
    if (statoArchivio() != stato::Ok) {
        ControllaStato(operazione::Registrazione, 4, posizione);
        return -1;
    }
    return valore;
}

int EsitoTransazione(int stato, int archivio, int posizione) {
    statoArchivio() = stato;
    if (stato != stato::Ok) ControllaStato(operazione::Registrazione, archivio, posizione);
    return stato;
}

int Rifiuta(const QString& testo) {
    servizi().beep();
    Messaggio(testo, 48, QStringLiteral("Errore"));
    return stato::RecordNonValido;
}

}  // namespace plimo
