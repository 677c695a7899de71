/*
 * Finds a chart entry by description and rewrites its description and initial balance.
 * TrovaVoceDaVariare fills a VoceTrovata, which the caller keeps and hands to VariaVoce together
 * with the new values. VariaVoce makes its checks and asks its question before taking the lock,
 * then reads the record again by code inside it, so totals posted in the meantime are not
 * overwritten. Its two results are separate: variata says whether the entry was written, the
 * returned error whether something failed.
 */
#include "accounts/variazione_conto.h"

#include "common/conti/regole_conti.h"
#include "common/conti/piano_conti.h"
#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

void rifiuta(const QString& testo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
}

QString importoNonValido(const QString& numero) {
    return QStringLiteral("La voce %1 contiene un importo non valido").arg(numero);
}

}  // namespace

QString AvvisoVocePredefinita(const QString& numero) {
    return QStringLiteral(
               "Si sta variando un mastro o conto o sottoconto predefinito impostato dal programma. L'operazione è "
               "vivamente sconsigliata. In ogni caso se si cambia la descrizione si deve tenere presente che la voce "
               "del piano dei conti manterrà sempre la stessa funzione predefinita. L'impostazione originaria è: ") +
           NomePredefinito(numero);
}

// Returns true only when voce has been filled; on an empty text, a missing entry, a read error or
// an invalid balance it is left as it was.
bool TrovaVoceDaVariare(const QString& testo, VoceTrovata& voce) {
    if (testo.isEmpty()) return false;
    auto& pc = sessione().pc;
    const EsitoRicerca letta = pc.cerca(RecPC::ChiaveDescrizione, testo);
    switch (letta.lettura) {
    case Lettura::Trovato: break;
    case Lettura::Assente: servizi().beep(); return false;
    case Lettura::Errore: ControllaStato(letta.errore); return false;
    }
    const auto saldo = Importo::daEuro(pc.r.saldoIniziale);
    // The stored balance may not convert to an Importo. Such an entry is refused rather than shown
    // with a wrong amount.
    if (!saldo) {
        rifiuta(importoNonValido(pc.nome));
        return false;
    }
    voce.codiceVoce = pc.nome;
    voce.descrizioneLetta = pc.r.descrizione;
    voce.saldoIniziale = *saldo;
    if (voce.codiceVoce.toInt() < LIMITE_CONTI_PREDEFINITI) {
        servizi().beep();
        Messaggio(AvvisoVocePredefinita(voce.codiceVoce), tipo_messaggio::Avviso, QStringLiteral("ATTENZIONE"));
    }
    return true;
}

ErroreArchivio VariaVoce(const VoceTrovata& voce, const QString& nuovaDescrizione, Importo saldoIniziale,
                         Domande& domande, bool& variata) {
    variata = false;
    auto& pc = sessione().pc;
    // Trimmed first, so a description made only of spaces counts as missing.
    const QString descrizione = nuovaDescrizione.trimmed();
    if (descrizione.isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stata inserita la descrizione"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return {};
    }
    // A save with no entry found has nothing to change.
    if (voce.codiceVoce.isEmpty()) return {};
    // Case is ignored: turning "Cassa" into "CASSA" skips both the duplicate search, which could
    // find the entry itself, and the question, yet the new spelling is still written.
    if (descrizione.compare(voce.descrizioneLetta, Qt::CaseInsensitive) != 0) {
        const EsitoRicerca copia = LeggiVocePerDescrizione(descrizione);
        if (copia.errore) return copia.errore;
        if (copia == Lettura::Trovato) {
            servizi().beep();
            Messaggio(QStringLiteral("Descrizione già registrata"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
            return {};
        }
        // Asked only once the description is known to be free, so the user never confirms a change
        // that is then refused.
        if (!domande.si(QStringLiteral("La descrizione è stata cambiata. Se sono state già effettuate delle "
                                       "registrazioni contabili la nuova descrizione avrà effetto retroattivo anche "
                                       "su queste. Confermare l'operazione ?"),
                        QString(), true))
            return {};
    }

    // Read again and rewrite under the entry's lock, as the postings hold it while they add to the totals.
    const ErroreArchivio errore = ScriviInOrdine<RecPC>({{pc.h, voce.codiceVoce}}, [&]() -> ErroreArchivio {
        if (auto e = pc.trova(ChiaveNome, voce.codiceVoce)) return e;
        // The final balance follows from the new initial one and the totals just read. With no
        // result the entry is refused before anything is written.
        const std::optional<Importo> finale = SaldoFinale(saldoIniziale, pc.r);
        if (!finale)
            return ErroreArchivio::rifiuto(
                QStringLiteral("Il saldo finale della voce %1 supera l'importo massimo registrabile").arg(voce.codiceVoce));
        // The change is made on a full copy of the record, so the fields not set below keep the
        // values just read.
        CopiaRecordPc(pc.r, pc.r2);
        RecPC& r = pc.r2;
        r.descrizione = descrizione;
        r.saldoIniziale = saldoIniziale.euro();
        r.saldoFinale = finale->euro();
        ImpostaChiaviRicerca(r);
        if (auto e = pc.put(voce.codiceVoce, PutRiscrivi)) return e;
        // The entry is on disk once put: a flush that fails comes back, the change stays.
        variata = true;
        return pc.flush();
    });
    // Everything that stopped before the put ends here, without a log line. After a failed flush
    // variata is true: the change is logged and the error still goes back to the caller.
    if (!variata) return errore;

    sessione().messaggioLog = QStringLiteral("Variata voce del piano dei conti ") + voce.codiceVoce + u' ' +
                              voce.descrizioneLetta + QStringLiteral(" / ") + nuovaDescrizione;
    ScriviLog();
    return errore;
}

}  // namespace plimo
