/*
 * Shows the message boxes and password prompt that procedures and saves need, and turns the user's
 * choice into a value. ChiediSospesa stores the answer in the Domande, where the next run of
 * EseguiChiedendo finds it; the other questions return a bool. The two retry loops have no limit
 * on attempts: they end on a result other than "in use" or on a refusal.
 */
#include "common/ui/domande_finestra.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/registrazione.h"
#include "common/riportato.h"

namespace plimo {

void ChiediSospesa(Domande& domande) {
    const Domande::Domanda& d = domande.sospesa();
    switch (d.tipo) {
    case Domande::Domanda::Tipo::SiNo:
        if (d.segnale) servizi().beep();
        domande.rispondi(Messaggio(d.testo, tipo_messaggio::DomandaSiNoPredefinitoNo, d.titolo) == risposta::Si);
        return;
    case Domande::Domanda::Tipo::Password: {
        bool confermato = false;
        const QString digitata = servizi().chiediPassword(d.titolo, d.testo, confermato);
        // A cancelled prompt is kept as nullopt, so it stays distinct from an empty password that
        // was confirmed.
        domande.rispondiTesto(confermato ? std::optional<QString>(digitata) : std::nullopt);
        return;
    }
    }
}

bool ChiediNumeroSuccessivo(const QString& tipoOperazione) {
    const Operazione* op = OperazioneDelCodice(tipoOperazione);
    // A code that finds no operation gets the protocol wording, as does any register but
    // Corrispettivi.
    const QString cosa = op && op->registro == RegistroIva::Corrispettivi ? QStringLiteral("numero di documento")
                                                                          : QStringLiteral("numero di protocollo");
    servizi().beep();
    return Messaggio(QStringLiteral("Un'altra registrazione è stata nel frattempo effettuata con il %1 inserito. Si "
                                    "vuole effettuare la registrazione con il primo numero successivo disponibile ?")
                         .arg(cosa),
                     36, QString()) == 6;
}

bool ChiediRiprova(const QString& datoInUso) {
    return Messaggio(QStringLiteral("Il dato \"%1\" è in uso su un'altra postazione.\rRiprovare?").arg(datoInUso),
                     36, QStringLiteral("Attenzione")) == 6;
}

bool ChiediRiprova(const EsitoRegistrazione& esito) { return ChiediRiprova(esito.datoInUso); }

ErroreArchivio EseguiRiprovando(const std::function<ErroreArchivio()>& procedura) {
    for (;;) {
        ErroreArchivio errore = procedura();
        // InUso is tested first, so any other error returns at once, unasked.
        if (!InUso(errore.stato) || !ChiediRiprova(DatoInUso())) return errore;
    }
}

EsitoRegistrazione SalvaRiprovando(const std::function<EsitoRegistrazione()>& salva) {
    for (;;) {
        EsitoRegistrazione esito = salva();
        // ProtocolloOccupato also returns here, leaving its own question to the caller.
        if (esito.esito != EsitoScrittura::RecordInUso || !ChiediRiprova(esito)) return esito;
    }
}

}  // namespace plimo
