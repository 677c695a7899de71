#include "accounts/variazione_conto.h"

#include "archive/numeri_archivio.h"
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

bool TrovaVoceDaVariare(const QString& testo, VoceTrovata& voce) {
    if (testo.isEmpty()) return false;
    auto& pc = sessione().pc;
    switch (pc.cerca(RecPC::ChiaveDescrizione, testo)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: servizi().beep(); return false;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioPC, 199); return false;
    }
    const auto saldo = Importo::daEuro(pc.r.saldoIniziale);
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

bool VariaVoce(const VoceTrovata& voce, const QString& nuovaDescrizione, Importo saldoIniziale, Domande& domande) {
    auto& pc = sessione().pc;
    const QString descrizione = nuovaDescrizione.trimmed();
    if (descrizione.isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stata inserita la descrizione"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return false;
    }
    // A save with no entry found has nothing to change.
    if (voce.codiceVoce.isEmpty()) return false;
    if (descrizione.compare(voce.descrizioneLetta, Qt::CaseInsensitive) != 0) {
        const Lettura copia = LeggiVocePerDescrizione(descrizione, 199);
        if (copia == Lettura::Errore) return false;
        if (copia == Lettura::Trovato) {
            servizi().beep();
            Messaggio(QStringLiteral("Descrizione già registrata"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
            return false;
        }
        if (!domande.si(QStringLiteral("La descrizione è stata cambiata. Se sono state già effettuate delle "
                                       "registrazioni contabili la nuova descrizione avrà effetto retroattivo anche "
                                       "su queste. Confermare l'operazione ?"),
                        QString(), true))
            return false;
    }

    // Read again and rewrite under the entry's lock, as the postings hold it while they add to the totals.
    bool scritto = false;
    QString rifiuto;  // shown once the lock is let go
    ScriviInOrdine({{pc.h, voce.codiceVoce, ArchivioPC, 199}}, [&]() -> int {
        std::optional<Importo> finale;
        if (pc.trova(ChiaveNome, voce.codiceVoce) != stato::Ok) {
            ControllaStato(operazione::Lettura, ArchivioPC, 199);
            return statoArchivio();
        }
        if (!(finale = SaldoFinale(saldoIniziale, pc.r))) {
            rifiuto = QStringLiteral("Il saldo finale della voce %1 supera l'importo massimo registrabile")
                          .arg(voce.codiceVoce);
            return stato::RecordNonValido;
        }
        CopiaRecordPc(pc.r, pc.r2);
        RecPC& r = pc.r2;
        r.descrizione = descrizione;
        r.saldoIniziale = saldoIniziale.euro();
        r.saldoFinale = finale->euro();
        ImpostaChiaviRicerca(r);
        scritto = pc.put(voce.codiceVoce, PutRiscrivi) == stato::Ok;
        ControllaStato(operazione::Registrazione, ArchivioPC, 199);
        if (!scritto) return statoArchivio();
        // The entry is on disk once put: a flush that fails is reported, the change stays.
        if (pc.flush() != stato::Ok) ControllaStato(operazione::Registrazione, ArchivioPC, 200);
        return stato::Ok;
    });
    if (!rifiuto.isEmpty()) rifiuta(rifiuto);
    if (!scritto) return false;

    sessione().messaggioLog = QStringLiteral("Variata voce del piano dei conti ") + voce.codiceVoce + u' ' +
                              voce.descrizioneLetta + QStringLiteral(" / ") + nuovaDescrizione;
    ScriviLog();
    return true;
}

}  // namespace plimo
