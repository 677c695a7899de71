#include "parties/variazione_parte.h"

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

void avvisa(const QString& testo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
}

}  // namespace

std::optional<DatiParte> CaricaParte(const TipoParte& tipo, const QString& nome, ParteCaricata& caricata) {
    if (nome.isEmpty()) return std::nullopt;
    auto& pc = sessione().pc;
    const Lettura l = pc.cerca(RecPC::ChiaveDescrizione, nome);
    if (l == Lettura::Errore) {
        ControllaStato(operazione::Lettura, ArchivioPC, 1157);
        return std::nullopt;
    }
    if (l == Lettura::Assente || pc.r.tipoConto != Lettera(tipo)) {
        servizi().beep();
        return std::nullopt;
    }
    auto dati = LeggiDatiParte(pc.r);
    if (!dati) {
        avvisa(QStringLiteral("La voce %1 contiene un importo non valido").arg(pc.nome));
        return std::nullopt;
    }
    caricata.contoInVariazione = pc.nome;
    caricata.descrizioneCaricata = pc.r.descrizione;
    return dati;
}

bool VariaParte(const TipoParte& tipo, const ParteCaricata& caricata, const DatiParte& dati, Domande& domande) {
    if (dati.descrizione.trimmed().isEmpty()) {
        avvisa(QStringLiteral("Non è stata inserita la ragione sociale"));
        return false;
    }
    // Nothing loaded: there is no party this window shows.
    if (caricata.contoInVariazione.isEmpty()) return false;
    if (dati.descrizione.toUpper() != caricata.descrizioneCaricata.toUpper()) {
        const Lettura copia = LeggiVocePerDescrizione(dati.descrizione, 1158);
        if (copia == Lettura::Errore) return false;
        if (copia == Lettura::Trovato) {
            avvisa(QStringLiteral("Descrizione già registrata"));
            return false;
        }
        if (!domande.si(QStringLiteral("La ragione sociale è stata cambiata. Se sono state già effettuate delle "
                                       "registrazioni contabili la nuova descrizione avrà effetto retroattivo anche "
                                       "su queste. Confermare l'operazione ?"),
                        QString(), true))
            return false;
    }

    auto& pc = sessione().pc;
    const QString& numero = caricata.contoInVariazione;
    bool scritto = false;
    // The party's lock first, then the transaction (see ScriviInOrdine).
    // In use elsewhere, it answers false with statoArchivio "in use": the window asks.
    ScriviInOrdine({{pc.h, numero, ArchivioPC, 1158}}, [&]() -> int {
        Transazione t;
        if (t.stato() != stato::Ok) {
            statoArchivio() = t.stato();
            ControllaStato(operazione::Registrazione, ArchivioPC, 1158);
            return t.stato();
        }
        std::optional<Importo> finale;
        if (pc.trova(ChiaveNome, numero) != stato::Ok || pc.r.tipoConto != Lettera(tipo)) {
            // Deleted or turned into something else meanwhile: nothing to rewrite.
            if (statoArchivio() == stato::Ok) statoArchivio() = stato::NonTrovato;
            ControllaStato(operazione::Lettura, ArchivioPC, 1158);
            return statoArchivio();
        }
        if (!(finale = SaldoFinale(dati.saldoIniziale, pc.r))) {
            avvisa(QStringLiteral("Il saldo finale della voce %1 supera l'importo massimo registrabile").arg(numero));
            return stato::RecordNonValido;
        }
        CopiaRecordPc(pc.r, pc.r2);
        RecPC& r = pc.r2;
        ScriviDatiParte(dati, r, tipo.datiNascita);
        r.natura = TestoNatura(NaturaConto::Patrimoniale);
        r.saldoFinale = finale->euro();
        ImpostaChiaviRicerca(r);
        if (pc.put(numero, PutRiscrivi) != stato::Ok) {
            ControllaStato(operazione::Registrazione, ArchivioPC, 1158);
            return statoArchivio();
        }
        if (const int e = t.commit(); e != stato::Ok) {
            statoArchivio() = e;
            ControllaStato(operazione::Registrazione, ArchivioPC, 1159);
            return e;
        }
        scritto = true;
        return stato::Ok;
    });
    return scritto;
}

}  // namespace plimo
