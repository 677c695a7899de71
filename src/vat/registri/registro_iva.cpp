#include "vat/registri/registro_iva.h"

#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/controlli/avvisi_stampa.h"
#include "vat/registri/pagina_registro.h"

namespace plimo {

using namespace registri;

namespace {

QString nomeMese(int mese) { return mese >= 1 && mese <= 12 ? nomiMesi()[mese - 1] : QString(); }

int meseSegnato(const RecPR& segno) { return segno.testo.trimmed().toInt(); }

// The stored mark: the month (0 never printed, or a counter never written); nullopt when it cannot be read.
std::optional<int> leggiSegno(const QString& chiave) {
    auto& pr = sessione().pr;
    switch (pr.cerca(ChiaveNome, chiave)) {
    case Lettura::Trovato: return meseSegnato(pr.r);
    case Lettura::Assente: return 0;
    case Lettura::Errore: break;
    }
    ControllaStato(operazione::Lettura, ArchivioPR, PosizioneSegnoLettura);
    return std::nullopt;
}

}  // namespace

void AvvisiRegistro::archivio(int stato, int archivio, int posizione) {
    elenco_.append({stato, archivio, posizione, {}, 0, {}});
    if (stato != stato::NonTrovato) guasto_ = true;
}

void AvvisiRegistro::messaggio(const QString& testo, int tipo, const QString& titolo) {
    elenco_.append({0, 0, 0, testo, tipo, titolo});
}

void AvvisiRegistro::mostra() const {
    for (const Avviso& a : elenco_) {
        if (a.stato) {
            statoArchivio() = a.stato;
            ControllaStato(operazione::Lettura, a.archivio, a.posizione);
        } else {
            Messaggio(a.testo, a.tipo, a.titolo);
        }
    }
}

QString ComponiTitoloRegistro(TipoRegistro tipo, const QString& registro, int mese, const QString& anno) {
    QString prefisso = QStringLiteral("REGISTRO IVA CORRISPETTIVI ");
    if (tipo == TipoRegistro::Vendite) prefisso = QStringLiteral("REGISTRO IVA VENDITE ");
    if (tipo == TipoRegistro::Acquisti) prefisso = QStringLiteral("REGISTRO IVA ACQUISTI ");
    return prefisso + registro + QStringLiteral("   Mese: ") + nomeMese(mese) + QStringLiteral("  Anno: ") + anno;
}

QString ControllaOpzioniRegistro(const OpzioniRegistroIva& opzioni) {
    if (opzioni.numerazione && opzioni.numeroPagina == 0)
        return QStringLiteral("Il numero di pagina iniziale non può essere zero");
    return {};
}

EsitoReport CompilaRegistroIva(DocumentoReport& doc, const OpzioniRegistroIva& opzioni, AvvisiRegistro& avvisi,
                               const ProgressoReport& progresso) {
    CodiciRegistro codici = CaricaCodiciIva(avvisi);
    PreparaReport(doc);
    PaginaRegistro pagina(doc, opzioni);
    pagina.intestazione();
    EsitoReport esito;
    switch (opzioni.tipo) {
    case TipoRegistro::Vendite: esito = StampaRegistroVendite(pagina, opzioni, codici, avvisi, progresso); break;
    case TipoRegistro::Acquisti: esito = StampaRegistroAcquisti(pagina, opzioni, codici, avvisi, progresso); break;
    case TipoRegistro::Corrispettivi:
        esito = StampaRegistroCorrispettivi(pagina, opzioni, codici, avvisi, progresso);
        break;
    }
    doc.fineDocumento();
    return esito;
}

QString ChiaveStampaDefinitiva(TipoRegistro tipo, const QString& registro) {
    switch (tipo) {
    case TipoRegistro::Vendite: return QStringLiteral("regiv") + registro;
    case TipoRegistro::Acquisti: return QStringLiteral("regia") + registro;
    case TipoRegistro::Corrispettivi: break;
    }
    return {};
}

std::optional<int> UltimoMeseStampato(TipoRegistro tipo, const QString& registro) {
    const QString chiave = ChiaveStampaDefinitiva(tipo, registro);
    if (chiave.isEmpty()) return 0;
    return leggiSegno(chiave);
}

EsitoSegno SegnaStampaDefinitiva(TipoRegistro tipo, const QString& registro, int mese, Domande& domande) {
    const QString chiave = ChiaveStampaDefinitiva(tipo, registro);
    if (chiave.isEmpty() || mese < 1 || mese > 12) return EsitoSegno::NonSegnato;
    auto& pr = sessione().pr;
    for (;;) {
        const std::optional<int> ultimo = leggiSegno(chiave);
        if (!ultimo) return EsitoSegno::NonSegnato;
        if (mese < *ultimo || mese > *ultimo + 1) {
            const QString domanda =
                (*ultimo == 0 ? QStringLiteral("Il registro non è mai stato stampato in definitiva")
                              : QStringLiteral("L'ultimo mese stampato in definitiva è ") + nomeMese(*ultimo)) +
                QStringLiteral(": segnare ") + nomeMese(mese) + QStringLiteral(" come ultimo mese stampato?");
            if (!domande.si(domanda, QStringLiteral("Stampa definitiva"))) return EsitoSegno::NonSegnato;
        }
        // Written under the counter's lock, and only over the value the question was asked on: a month marked
        // at another workstation meanwhile is never overwritten unseen.
        int s = stato::Ok, operazioneFallita = operazione::Registrazione, posizione = PosizioneSegnoScrittura;
        bool cambiato = false;
        {
            BloccoRecord blocco;
            s = blocco.prendi(pr.h, chiave);
            if (s == stato::Bloccato) return EsitoSegno::InUso;
            RecPR segno;
            if (s == stato::Ok) {
                switch (pr.cerca(ChiaveNome, chiave)) {
                case Lettura::Trovato: segno = pr.r; break;
                case Lettura::Assente: break;
                case Lettura::Errore:
                    s = statoArchivio();
                    operazioneFallita = operazione::Lettura;
                    posizione = PosizioneSegnoLettura;
                    break;
                }
            }
            cambiato = s == stato::Ok && meseSegnato(segno) != *ultimo;
            if (s == stato::Ok && !cambiato) {
                pr.r2 = segno;
                pr.r2.testo = QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0'));
                s = pr.put(chiave, PutInserisciOSostituisci);
            }
        }
        if (cambiato) continue;  // asked again on the month stored now
        if (s == stato::Ok) return EsitoSegno::Segnato;
        statoArchivio() = s;  // reported once the lock is let go
        ControllaStato(operazioneFallita, ArchivioPR, posizione);
        return EsitoSegno::NonSegnato;
    }
}

}  // namespace plimo
