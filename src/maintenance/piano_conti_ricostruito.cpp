#include "maintenance/piano_conti_ricostruito.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/conti/conti_predefiniti.h"

#include <QStringList>
#include <cmath>

namespace plimo {

namespace {
const QString TitoloErrore = QStringLiteral("Errore (ric. indici)");

// A failed call, reported; the status comes back.
int segnala(int s, int operazione, int posizione) {
    statoArchivio() = s;
    ControllaStato(operazione, ArchivioPC, posizione);
    return s;
}
}  // namespace

bool ArrotondaQuattroDecimali(double& valore) {
    const double scalato = valore * 10000.0;
    if (!std::isfinite(scalato) || std::fabs(scalato) >= 9.2e18) return false;
    valore = std::nearbyint(scalato) / 10000.0;  // the default rounding mode: halves to even
    return true;
}

int RicostruisciPianoConti() {
    Sessione& s = sessione();
    if (s.pc.aperto()) s.pc.chiudi();
    const NomeArchivio lavoro = NomeArchivio::installazione(s.cartellaDati, QStringLiteral("temppc"));
    const NomeArchivio piano = NomeDiArchivio(Ambito::AnnoAzienda, QStringLiteral("pc"));

    (void)VmxKill(lavoro);  // a work archive left by an earlier run goes; a missing one is normal
    if (const int e = Archivio<RecPC>::crea(lavoro, 5)) return segnala(e, operazione::Creazione, 867);
    Archivio<RecPC> temp;
    if (const int e = temp.apri(lavoro)) return segnala(e, operazione::Apertura, 951);
    if (const int e = s.pc.apri(piano)) {
        temp.chiudi();
        return segnala(e, operazione::Apertura, 3710);
    }

    // Nothing is shown while the transaction is open: the failure is reported once it has rolled back.
    struct {
        int stato = stato::Ok, operazione = 0, posizione = 0;
    } guasto;
    auto fallita = [&](int st, int op, int pos) {
        if (guasto.stato == stato::Ok) guasto = {st, op, pos};
        return st;
    };
    QStringList fuoriMisura;
    int letti = 0, copiati = 0;
    {
        Transazione t;
        if (t.stato() != stato::Ok) fallita(t.stato(), operazione::Registrazione, 952);
        if (guasto.stato == stato::Ok) {
            int scrittura = stato::Ok;
            const int walk = s.pc.scorri(ChiaveNome, [&](const RecPC& r) {
                temp.r2 = r;
                if (!ArrotondaQuattroDecimali(temp.r2.saldoIniziale) || !ArrotondaQuattroDecimali(temp.r2.saldoFinale))
                    fuoriMisura << s.pc.nome;
                scrittura = temp.put(s.pc.nome, PutSoloInserimento);
                ++letti;
                return scrittura == stato::Ok;
            });
            if (walk != stato::Ok) fallita(walk, operazione::Lettura, 953);
            else if (scrittura != stato::Ok) fallita(scrittura, operazione::Registrazione, 952);
        }
        if (guasto.stato == stato::Ok) {
            const int walk = temp.scorri(ChiaveNome, [&](const RecPC&) { return ++copiati, true; });
            if (walk != stato::Ok) fallita(walk, operazione::Lettura, 954);
        }
        // The copy back needs both archives closed; inside the transaction their files stay attached.
        temp.chiudi();
        s.pc.chiudi();
        const bool conteggiUguali = guasto.stato != stato::Ok || copiati == letti;
        if (guasto.stato == stato::Ok && conteggiUguali) {
            if (const int e = ArchivioCopia(lavoro, piano)) fallita(e, operazione::Creazione, 955);
        }
        if (guasto.stato == stato::Ok && conteggiUguali) {
            if (const int e = t.commit()) fallita(e, operazione::Registrazione, 955);
        } else {
            t.rollback();
        }
        if (!conteggiUguali) guasto.stato = -1;
    }
    if (guasto.stato > 0) return segnala(guasto.stato, guasto.operazione, guasto.posizione);
    if (guasto.stato < 0) {
        Messaggio(QStringLiteral("Il piano dei conti copiato ha %1 voci invece di %2: il piano dei conti non è stato "
                                 "modificato.")
                      .arg(copiati)
                      .arg(letti),
                  tipo_messaggio::Avviso, TitoloErrore);
        return stato::ErroreDisco;
    }
    for (const QString& conto : fuoriMisura)
        Messaggio(QStringLiteral("Il saldo del conto %1 è troppo grande per essere arrotondato a quattro decimali: è "
                                 "stato copiato com'era.")
                      .arg(conto),
                  tipo_messaggio::Avviso, TitoloErrore);
    return stato::Ok;
}

int ScriviContiPredefiniti() {
    auto& pc = sessione().pc;
    for (const ContoPredefinito& c : ContiPredefiniti()) {
        const QString numero = QLatin1String(c.numero);
        if (numero == conto_predefinito::IvaDetraibilitaDifferita) continue;  // made with the deferred-VAT items
        pc.r2 = VocePredefinita(c);
        const int s = pc.put(numero, PutSoloInserimento);
        if (s != stato::Ok && s != stato::NomeEsistente) return segnala(s, operazione::Registrazione, 3101);
    }
    statoArchivio() = stato::Ok;
    return stato::Ok;
}

}  // namespace plimo
