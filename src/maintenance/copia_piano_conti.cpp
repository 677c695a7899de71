#include "maintenance/copia_piano_conti.h"

#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/conti/regole_conti.h"
#include "maintenance/accesso_esclusivo.h"
#include "maintenance/archivi_sessione.h"

namespace plimo {

namespace {

const QString ContatoreConti = QStringLiteral("conto");

EsitoCopiaPiano rifiuta(const QString& testo, EsitoCopiaPiano esito) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
    return esito;
}

// A failed call reported once, after any transaction has ended.
struct Guasto {
    int stato = stato::Ok, operazione = 0, archivio = 0, posizione = 0;
    int segna(int s, int op, int arch, int pos) {
        if (stato == stato::Ok && s != stato::Ok) *this = {s, op, arch, pos};
        return s;
    }
    void riporta() const {
        if (stato == stato::Ok) return;
        statoArchivio() = stato;
        ControllaStato(operazione, archivio, posizione);
    }
};

}  // namespace

bool VoceDaCopiare(const QString& tipoConto, const SceltaCopiaPiano& scelta) {
    if (!scelta.piano) return false;
    switch (TipoContoDaTesto(tipoConto).value_or(TipoConto::Agente)) {
    case TipoConto::Mastro:
    case TipoConto::Conto:
    case TipoConto::Sottoconto: return true;
    case TipoConto::Cliente: return scelta.clienti;
    case TipoConto::Fornitore: return scelta.fornitori;
    default: return false;
    }
}

EsitoCopiaPiano CopiaPianoConti(const SceltaCopiaPiano& scelta, Domande& domande) {
    Sessione& s = sessione();
    const QString& cartella = s.cartellaDati;
    auto diAnno = [&](const char* tag) {
        return NomeArchivio::diAnno(cartella, scelta.anno, scelta.codice, QLatin1String(tag));
    };
    const QString nonPresenti = QStringLiteral("Archivi non presenti");
    if (scelta.codice.isEmpty() || scelta.anno.isEmpty() ||
        scelta.codice.compare(s.codiceAzienda, Qt::CaseInsensitive) == 0 || !diAnno(RecCT::tag).valido())
        return rifiuta(nonPresenti, EsitoCopiaPiano::ArchiviNonPresenti);

    // The target company, read through a handle of its own.
    RecDATAZ azienda;
    {
        Archivio<RecDATAZ> registro;
        if (registro.apri(NomeArchivio::installazione(cartella, QLatin1String(RecDATAZ::tag))) == stato::Ok &&
            registro.cerca(ChiaveNome, scelta.codice) == Lettura::Trovato)
            azienda = registro.r;
        registro.chiudi();
    }
    if (azienda.ragioneSociale.isEmpty() || !ArchivioEsiste(diAnno(RecCT::tag)))
        return rifiuta(nonPresenti, EsitoCopiaPiano::ArchiviNonPresenti);
    if (!PasswordAziendaAccettata(azienda, domande)) return EsitoCopiaPiano::Rifiutata;
    UsoEsclusivo uso(FileInstallazioneEAzienda(scelta.codice, scelta.anno));
    if (!uso.preso()) return EsitoCopiaPiano::Rifiutata;

    Archivio<RecPR> prDestinazione;
    statoArchivio() = prDestinazione.apri(diAnno(RecPR::tag));
    ControllaStato(operazione::Apertura, ArchivioPR, 959);
    if (statoArchivio() != stato::Ok) return EsitoCopiaPiano::Errore;
    struct ChiudiPr {
        Archivio<RecPR>& a;
        ~ChiudiPr() {
            if (a.aperto()) a.chiudi();
        }
    } chiudiPr{prDestinazione};
    auto leggiConto = [&](Archivio<RecPR>& pr, int& valore) {
        const int st = pr.trova(ChiaveNome, ContatoreConti);
        valore = st == stato::Ok ? pr.r.valore : 0;
        return st == stato::NonTrovato ? int(stato::Ok) : st;
    };
    int contoDestinazione = 0;
    statoArchivio() = leggiConto(prDestinazione, contoDestinazione);
    ControllaStato(operazione::Lettura, ArchivioPR, 960);
    if (statoArchivio() != stato::Ok) return EsitoCopiaPiano::Errore;
    if (scelta.piano && contoDestinazione > LIMITE_CONTI_PREDEFINITI)
        return rifiuta(QStringLiteral("Operazione non effettuabile"), EsitoCopiaPiano::NonEffettuabile);

    // Answered before anything is written: nothing waits for the answer with the target's files held.
    const bool copiaSchemi =
        scelta.schemi && domande.si(QStringLiteral("Copiare gli schemi personalizzati del bilancio? Gli schemi già "
                                                   "registrati saranno sostituiti con quelli copiati e non saranno più "
                                                   "recuperabili. Confermare l'operazione."),
                                    QStringLiteral("ATTENZIONE"));
    if (domande.inSospeso()) return EsitoCopiaPiano::NonConfermata;

    if (scelta.piano) {
        Archivio<RecPC> sorgente, destinazione;
        Guasto guasto;
        bool oltreIlLimite = false;
        guasto.segna(sorgente.apri(NomeArchivio::diAnno(cartella, s.annoContabile, s.codiceAzienda, QLatin1String(RecPC::tag))),
                     operazione::Apertura, ArchivioPC, 962);
        guasto.segna(destinazione.apri(diAnno(RecPC::tag)), operazione::Apertura, ArchivioPC, 962);
        servizi().puntatoreAttesa(true);
        if (guasto.stato == stato::Ok) {
            Transazione t;
            guasto.segna(t.stato(), operazione::Registrazione, ArchivioPC, 963);
            // Read again inside the transaction, where no other workstation can change it meanwhile.
            if (guasto.stato == stato::Ok &&
                guasto.segna(leggiConto(prDestinazione, contoDestinazione), operazione::Lettura, ArchivioPR, 965) ==
                    stato::Ok)
                oltreIlLimite = contoDestinazione > LIMITE_CONTI_PREDEFINITI;
            if (guasto.stato == stato::Ok && !oltreIlLimite) {
                int scrittura = stato::Ok;
                const int walk = sorgente.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
                    if (!VoceDaCopiare(r.tipoConto, scelta)) return true;
                    RecPC& v = destinazione.r2;
                    v = r;
                    v.saldoIniziale = v.progressivoDare = v.progressivoAvere = v.saldoFinale = 0;
                    v.riservato36 = 0;
                    v.riservato37.clear();
                    v.riservato44 = v.riservato45 = 0;
                    scrittura = destinazione.put(sorgente.nome, PutSoloInserimento);
                    if (scrittura == stato::NomeEsistente) scrittura = stato::Ok;  // the target's own entry stays
                    return scrittura == stato::Ok;
                });
                guasto.segna(walk, operazione::Lettura, ArchivioPC, 962);
                guasto.segna(scrittura, operazione::Registrazione, ArchivioPC, 962);
            }
            if (guasto.stato == stato::Ok && !oltreIlLimite) {
                int contoSorgente = 0;
                guasto.segna(leggiConto(s.pr, contoSorgente), operazione::Lettura, ArchivioPR, 964);
                // The target's counter as it is (its text kept), or a new one where it has none; one that
                // cannot be read stops the copy.
                const EsitoRicerca letto =
                    guasto.stato == stato::Ok ? prDestinazione.cerca(ChiaveNome, ContatoreConti) : EsitoRicerca{};
                guasto.segna(letto.errore, operazione::Lettura, ArchivioPR, 966);
                if (guasto.stato == stato::Ok) {
                    prDestinazione.r2 = letto == Lettura::Trovato ? prDestinazione.r : RecPR{};
                    prDestinazione.r2.valore = contoSorgente;
                    guasto.segna(prDestinazione.put(ContatoreConti, PutInserisciOSostituisci), operazione::Registrazione,
                                 ArchivioPR, 966);
                }
            }
            if (guasto.stato == stato::Ok && !oltreIlLimite) guasto.segna(t.commit(), operazione::Registrazione, ArchivioPC, 963);
            else t.rollback();
        }
        servizi().puntatoreAttesa(false);
        if (sorgente.aperto()) sorgente.chiudi();
        if (destinazione.aperto()) destinazione.chiudi();
        if (guasto.stato != stato::Ok) {
            guasto.riporta();
            return EsitoCopiaPiano::Errore;
        }
        if (oltreIlLimite) return rifiuta(QStringLiteral("Operazione non effettuabile"), EsitoCopiaPiano::NonEffettuabile);
    }
    prDestinazione.chiudi();

    if (scelta.schemi && !copiaSchemi) return EsitoCopiaPiano::NonConfermata;
    if (copiaSchemi) {
        statoArchivio() = ArchivioCopia(NomeArchivio::diAzienda(cartella, s.codiceAzienda, QLatin1String(RecCX::tag)),
                                        NomeArchivio::diAzienda(cartella, scelta.codice, QLatin1String(RecCX::tag)));
        ControllaStato(operazione::Creazione, ArchivioCX, 968);
        if (statoArchivio() != stato::Ok) return EsitoCopiaPiano::Errore;
    }
    RileggiAziendaCorrente();
    return EsitoCopiaPiano::Fatta;
}

}  // namespace plimo
