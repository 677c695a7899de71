#include "common/posting/esito.h"

#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/posting/registrazione.h"

namespace plimo {

void RiportaRegistrazione(const EsitoRegistrazione& esito) {
    switch (esito.esito) {
    case EsitoScrittura::Errore: ControllaStato(esito.errore); return;
    case EsitoScrittura::FatturaGiaRegistrata:
        servizi().beep();
        Messaggio(QStringLiteral("Fattura già registrata"), tipo_messaggio::Avviso, QString());
        return;
    case EsitoScrittura::Registrata: ControllaStato(esito.avviso); return;
    case EsitoScrittura::ProtocolloOccupato:
    case EsitoScrittura::RecordInUso: return;
    }
}

int Esito(int stato) {
    statoArchivio() = stato;
    return stato;
}

int Riporta(int operazione, int archivio, int posizione) {
    const int s = statoArchivio();
    if (s != stato::Ok) ControllaStato(operazione, archivio, posizione);
    return s;
}

qint32 ContatoreSuccessivo(const QString& nome, int /*posizione*/) {
    qint32 valore = -1;
    if (const ErroreArchivio e = IncrementaContatore(nome, valore)) {
        ControllaStato(e);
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
