#include "common/posting/eliminazione.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/esito.h"
#include "common/posting/progressivi.h"
#include "common/posting/registrazione.h"

namespace plimo {

namespace {

// Deletes, walking key `chiave` from `valore` while `stessaChiave` holds, the records `corrisponde` accepts.
template <class R, class Stessa, class Accetta>
int eliminaDove(Archivio<R>& archivio, int chiave, const QString& valore, Stessa stessaChiave, Accetta corrisponde,
                int numeroArchivio, int posizione) {
    int eliminazione = stato::Ok;
    const int s = archivio.scorriDa(chiave, valore, [&](const R& voce) {
        if (!stessaChiave(voce)) return false;
        if (corrisponde(voce)) {
            (void)archivio.elimina(archivio.nome);  // the status is read next
            eliminazione = Riporta(operazione::Cancellazione, numeroArchivio, posizione);
        }
        return eliminazione == stato::Ok;
    });
    if (eliminazione != stato::Ok) return eliminazione;
    if (s != stato::Ok) ControllaStato(operazione::Lettura, numeroArchivio, posizione);
    return s;
}

bool uguali(const QString& a, const QString& b, int lunghezza) {
    return NormalizzaChiave(a, lunghezza) == NormalizzaChiave(b, lunghezza);
}

// The due dates of the document of the party `conto` in one schedule (key 3: the party's account).
template <class R>
int eliminaScadenze(Archivio<R>& archivio, const QString& conto, const QString& riferimento, const QString& data,
                    int numeroArchivio) {
    return eliminaDove(
        archivio, 3, conto, [&](const R& v) { return uguali(v.conto, conto, 5); },
        [&](const R& v) { return v.numeroFattura == riferimento && v.dataFattura == data; }, numeroArchivio, 3121);
}

// The deferred-VAT items of the document (key 1: register + number + date), of the party (and protocol).
template <class R>
int eliminaIvaDifferita(Archivio<R>& archivio, const QString& chiaveDocumento, const QString& conto,
                        const QString& protocollo, int lunghezza, int numeroArchivio) {
    return eliminaDove(
        archivio, 1, chiaveDocumento, [&](const R& v) { return uguali(v.chiaveDocumento, chiaveDocumento, lunghezza); },
        [&](const R& v) { return v.conto == conto && v.protocollo == protocollo; }, numeroArchivio, 3122);
}

// Removes what the registration whose first line is `prima` wrote besides its journal lines.
int eliminaRigheCollegate(const RecMC& prima) {
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op || op->registro == RegistroIva::Nessuno) return stato::Ok;
    Sessione& s = sessione();
    const QString& registro = prima.registroIva;
    const QString& parte = prima.conto;  // the party line is the registration's first
    ArchiviInUso archivi;
    if (op->registro == RegistroIva::Acquisti) {
        const QString chiave = registro + prima.protocollo;
        if (int e = archivi.usa(s.ia, ApriIA, ChiudiIA)) return e;
        if (int e = eliminaDove(
                s.ia, 11, chiave, [&](const RecIA& v) { return uguali(v.chiaveRegistroProtocollo, chiave, 6); },
                [](const RecIA&) { return true; }, 6, 3123))
            return e;
        if (int e = archivi.usa(s.sf, ApriSF, ChiudiSF)) return e;
        if (int e = eliminaScadenze(s.sf, parte, prima.numeroDocumento, prima.dataDocumento, 19)) return e;
        if (prima.origine == 2) {
            if (int e = archivi.usa(s.if_, ApriIF, ChiudiIF)) return e;
            const QString documento = registro + prima.numeroDocumento + prima.dataDocumento;
            if (int e = eliminaIvaDifferita(s.if_, documento, parte, prima.protocollo, 50, 53)) return e;
        }
        return stato::Ok;
    }
    const QString numero = NumeroCinqueCifre(prima.numeroDocumento);
    const QString chiave = registro + numero;
    if (op->registro == RegistroIva::Corrispettivi) {
        if (int e = archivi.usa(s.ic, ApriIC, ChiudiIC)) return e;
        return eliminaDove(
            s.ic, 10, chiave, [&](const RecIC& v) { return uguali(v.chiaveRegistroNumero, chiave, 6); },
            [](const RecIC&) { return true; }, 7, 3124);
    }
    if (int e = archivi.usa(s.iv, ApriIV, ChiudiIV)) return e;
    if (int e = eliminaDove(
            s.iv, 10, chiave, [&](const RecIV& v) { return uguali(v.chiaveRegistroNumero, chiave, 6); },
            [](const RecIV&) { return true; }, 5, 3125))
        return e;
    if (int e = archivi.usa(s.sd, ApriSD, ChiudiSD)) return e;
    if (int e = eliminaScadenze(s.sd, parte, chiave, prima.dataDocumento, 17)) return e;
    if (int e = archivi.usa(s.st, ApriST, ChiudiST)) return e;
    if (int e = eliminaScadenze(s.st, parte, chiave, prima.dataDocumento, 18)) return e;
    if (prima.origine == 2) {
        if (int e = archivi.usa(s.is, ApriIS, ChiudiIS)) return e;
        if (int e = eliminaIvaDifferita(s.is, chiave + prima.dataDocumento, parte, QString(), 20, 49)) return e;
    }
    return stato::Ok;
}

int elimina(const QString& numero, QString* rifiuto) {
    auto& mc = sessione().mc;
    RecMC prima;
    bool trovata = false;
    int fallita = stato::Ok;
    const int s = mc.scorriDa(8, numero, [&](const RecMC& letta) {
        if (letta.numeroRegistrazione != numero) return false;
        if (!trovata) {
            prima = letta;
            trovata = true;
        }
        const RecMC riga = letta;
        const QString nome = mc.nome;
        if (RigaNeiProgressivi(riga)) {
            const auto dare = Importo::daEuro(riga.importoDare);
            const auto avere = Importo::daEuro(riga.importoAvere);
            if (!dare || !avere) {
                const QString testo = QStringLiteral("Una riga del conto %1 ha un importo oltre il massimo registrabile: "
                                                     "la registrazione %2 non può essere eliminata.")
                                          .arg(riga.conto.trimmed(), numero);
                if (rifiuto) *rifiuto = testo;
                else Rifiuta(testo);
                fallita = Esito(stato::RecordNonValido);
                return false;
            }
            if ((fallita = AggiornaProgressiviConto(riga.conto, dare->opposto(), avere->opposto(), rifiuto))) return false;
        }
        (void)mc.elimina(nome);  // the status is read next
        fallita = Riporta(operazione::Cancellazione, ArchivioMC, 3126);
        return fallita == stato::Ok;
    });
    if (fallita != stato::Ok) return fallita;
    if (s != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioMC, 3126);
        return s;
    }
    return trovata ? eliminaRigheCollegate(prima) : stato::Ok;
}

}  // namespace

int ApriArchiviEliminazione(const QString& numeroRegistrazione, ArchiviInUso& archivi) {
    Sessione& s = sessione();
    if (int e = archivi.usa(s.mc, ApriMC, ChiudiMC)) return e;
    switch (s.mc.cerca(8, numeroRegistrazione)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: return stato::Ok;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioMC, 3128); return statoArchivio();
    }
    if (s.mc.r.numeroRegistrazione != numeroRegistrazione) return stato::Ok;
    const RecMC prima = s.mc.r;
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    if (!op) return stato::Ok;
    switch (op->registro) {
    case RegistroIva::Acquisti:
        if (int e = archivi.usa(s.ia, ApriIA, ChiudiIA)) return e;
        if (int e = archivi.usa(s.sf, ApriSF, ChiudiSF)) return e;
        if (prima.origine == 2) return archivi.usa(s.if_, ApriIF, ChiudiIF);
        break;
    case RegistroIva::Vendite:
        if (int e = archivi.usa(s.iv, ApriIV, ChiudiIV)) return e;
        if (int e = archivi.usa(s.sd, ApriSD, ChiudiSD)) return e;
        if (int e = archivi.usa(s.st, ApriST, ChiudiST)) return e;
        if (prima.origine == 2) return archivi.usa(s.is, ApriIS, ChiudiIS);
        break;
    case RegistroIva::Corrispettivi: return archivi.usa(s.ic, ApriIC, ChiudiIC);
    case RegistroIva::Nessuno: break;
    }
    return stato::Ok;
}

int EliminaRegistrazione(const QString& numeroRegistrazione, QString* rifiuto) {
    ArchiviInUso archivi;
    if (int e = ApriArchiviEliminazione(numeroRegistrazione, archivi)) return e;
    QString testo;
    // Under "mc", as the saves: the journal changes under one lock at a time (see ScriviInOrdine).
    const int esito = ScriviInOrdine({{sessione().pr.h, QStringLiteral("mc"), ArchivioPR, 3127}}, [&] {
        testo.clear();
        Transazione tx;
        int e = EsitoTransazione(tx.stato(), ArchivioMC, 3127);
        if (e == stato::Ok) e = elimina(numeroRegistrazione, rifiuto ? rifiuto : &testo);  // else rolled back
        if (e == stato::Ok) e = EsitoTransazione(tx.commit(), ArchivioMC, 3127);
        return e;
    });
    if (!testo.isEmpty()) Rifiuta(testo);  // shown once the transaction has let go
    return esito;
}

}  // namespace plimo
