#include "yearend/trasferimento_partite.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/conti/regole_conti.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/esito.h"
#include "yearend/anni_contabili.h"

#include <QHash>
#include <vector>

namespace plimo {

namespace {

// Every how many records read the progress is told.
constexpr int PassoAvanzamento = 100;

// One archive of the previous year, opened by the transfer itself. A missing one leaves its part out.
template <class R>
int apriPrecedente(Archivio<R>& archivio, const QString& anno, int numero, int posizione) {
    const int esito = archivio.apri(ArchivioDellAnno(anno, QLatin1String(R::tag)));
    if (esito == stato::Ok || esito == stato::FileMancante) {
        if (esito == stato::FileMancante) ControllaStato(operazione::Apertura, numero, posizione);
        return stato::Ok;
    }
    ControllaStato(operazione::Apertura, numero, posizione);
    return esito;
}

// Puts the write buffer of `archivio` under the next number of counter `contatore`, taking the following
// number while one is in use. The number used, or -1 (reported).
template <class R, class F>
qint32 inserisciNumerato(Archivio<R>& archivio, const QString& contatore, int posContatore, int numero,
                         int posizione, F&& numera) {
    for (;;) {
        const qint32 n = ContatoreSuccessivo(contatore, posContatore);
        if (n < 0) return -1;
        numera(n);
        const int esito = archivio.put(NomeOttoCifre(n), PutSoloInserimento);
        if (esito == stato::NomeEsistente) continue;
        if (esito != stato::Ok) {
            ControllaStato(operazione::Registrazione, numero, posizione);
            return -1;
        }
        return n;
    }
}

class Trasferimento {
public:
    Trasferimento(const QString& precedente, const AvanzamentoTrasferimento& avanzamento)
        : precedente_(precedente), avanzamento_(avanzamento) {}

    int apri(ArchiviInUso& archivi) {
        Sessione& s = sessione();
        if (int e = archivi.usa(s.mc, ApriMC, ChiudiMC)) return e;
        if (int e = archivi.usa(s.sd, ApriSD, ChiudiSD)) return e;
        if (int e = archivi.usa(s.sf, ApriSF, ChiudiSF)) return e;
        if (int e = apriPrecedente(mc_, precedente_, ArchivioMC, 1078)) return e;
        if (int e = apriPrecedente(sd_, precedente_, ArchivioSD, 2221)) return e;
        return apriPrecedente(sf_, precedente_, ArchivioSF, 2226);
    }

    ~Trasferimento() {
        for (auto* a : {&mc_.h, &sd_.h, &sf_.h})
            if (*a) VmxClose(*a);
    }

    int esegui(RisultatoTrasferimento& risultato) {
        if (int e = giornale(risultato)) return e;
        if (int e = scadenze<RecSD>(sd_, sessione().sd, QStringLiteral("scaclird"), 1, ArchivioSD, 2222, 2224,
                                    risultato.scadenzeClienti))
            return e;
        return scadenze<RecSF>(sf_, sessione().sf, QStringLiteral("scafornrd"), 2, ArchivioSF, 2227, 2229,
                               risultato.scadenzeFornitori);
    }

private:
    void avanza(int fase, int fatti, bool finito = false) {
        if (avanzamento_ && (finito || fatti % PassoAvanzamento == 0)) avanzamento_(fase, fatti, 0);
    }

    // Whether the account is a customer, supplier or agent of the working year's chart (a missing account is
    // not). Answers are kept: the same accounts come back on many lines.
    int diUnaParte(const QString& conto, bool& parte) {
        const auto it = parti_.constFind(conto);
        if (it != parti_.constEnd()) {
            parte = *it;
            return stato::Ok;
        }
        auto& pc = sessione().pc;
        switch (pc.cerca(ChiaveNome, conto)) {
        case Lettura::Trovato:
            parte = pc.r.tipoConto == TipoConto::Cliente || pc.r.tipoConto == TipoConto::Fornitore ||
                    pc.r.tipoConto == TipoConto::Agente;
            break;
        case Lettura::Assente: parte = false; break;
        case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioPC, 1079); return statoArchivio();
        }
        parti_.insert(conto, parte);
        return stato::Ok;
    }

    // The journal walked by open-item reference from "0": the party lines of each reference whose balance is
    // not zero are kept, as they were read, to be written once the walk is over.
    int giornale(RisultatoTrasferimento& risultato) {
        if (!mc_.aperto()) return stato::Ok;
        std::vector<RecMC> daCopiare, gruppo;
        QString riferimento = QStringLiteral("0");
        Importo saldo;
        int fatti = 0;
        int esito = stato::Ok;
        auto chiudiGruppo = [&] {
            if (saldo != Importo{}) daCopiare.insert(daCopiare.end(), gruppo.begin(), gruppo.end());
            gruppo.clear();
            saldo = Importo{};
        };
        const int lettura = mc_.scorriDa(RecMC::ChiaveRiferimentoPartita, QStringLiteral("0"), [&](const RecMC& riga) {
            avanza(0, ++fatti);
            if (riga.riferimentoPartita != riferimento) {
                chiudiGruppo();
                riferimento = riga.riferimentoPartita;
            }
            bool parte = false;
            if ((esito = diUnaParte(riga.conto, parte)) != stato::Ok) return false;
            if (!parte) return true;
            const auto dare = Importo::daEuro(riga.importoDare);
            const auto avere = Importo::daEuro(riga.importoAvere);
            const auto nuovo = dare && avere ? saldo.piu(*dare) : std::nullopt;
            const auto netto = nuovo ? nuovo->meno(*avere) : std::nullopt;
            if (!netto) {
                esito = Rifiuta(QStringLiteral("La riga %1 del giornale dell'anno %2 supera l'importo massimo registrabile.")
                                    .arg(mc_.nome, precedente_));
                return false;
            }
            saldo = *netto;
            gruppo.push_back(riga);
            return true;
        });
        if (lettura != stato::Ok) {
            ControllaStato(operazione::Lettura, ArchivioMC, 1080);
            return lettura;
        }
        avanza(0, fatti, true);
        if (esito != stato::Ok) return esito;
        chiudiGruppo();

        BloccoRecord blocco;
        auto& pr = sessione().pr;
        if (blocco.prendi(pr.h, QStringLiteral("mc")) != stato::Ok) {
            ControllaStato(operazione::Lettura, ArchivioPR, 1081);
            return statoArchivio();
        }
        auto& mc = sessione().mc;
        for (const RecMC& riga : daCopiare) {
            mc.r2 = riga;
            mc.r2.registroIva.clear();
            mc.r2.origine = 0;
            mc.r2.riservato16.clear();
            const qint32 n = inserisciNumerato(mc, QStringLiteral("mc"), 1081, ArchivioMC, 1083,
                                               [&](qint32 numero) { mc.r2.numeroRegistrazione = QString::number(numero); });
            if (n < 0) return statoArchivio() != stato::Ok ? statoArchivio() : stato::RecordNonValido;
            ++risultato.righe;
        }
        return stato::Ok;
    }

    // The due dates not yet settled, each under the next number of its counter.
    template <class R>
    int scadenze(Archivio<R>& precedente, Archivio<R>& nuovo, const QString& contatore, int fase, int numero,
                 int posContatore, int posizione, int& portate) {
        if (!precedente.aperto()) return stato::Ok;
        std::vector<R> aperte;
        int fatti = 0;
        const int lettura = precedente.scorri(ChiaveNome, [&](const R& scadenza) {
            avanza(fase, ++fatti);
            if (scadenza.dataSaldo.isEmpty()) aperte.push_back(scadenza);
            return true;
        });
        if (lettura != stato::Ok) {
            ControllaStato(operazione::Lettura, numero, posizione);
            return lettura;
        }
        avanza(fase, fatti, true);
        BloccoRecord blocco;
        if (blocco.prendi(sessione().pr.h, contatore) != stato::Ok) {
            ControllaStato(operazione::Lettura, ArchivioPR, posContatore);
            return statoArchivio();
        }
        for (const R& scadenza : aperte) {
            nuovo.r2 = portata(scadenza);
            if (inserisciNumerato(nuovo, contatore, posContatore, numero, posizione, [](qint32) {}) < 0)
                return statoArchivio() != stato::Ok ? statoArchivio() : stato::RecordNonValido;
            ++portate;
        }
        return stato::Ok;
    }

    // A customer due date keeps its first eight fields; a supplier's all nine.
    static RecSD portata(const RecSD& s) {
        RecSD r;
        r.numeroFattura = s.numeroFattura;
        r.dataFattura = s.dataFattura;
        r.conto = s.conto;
        r.importo = s.importo;
        r.dataScadenza = s.dataScadenza;
        r.dataSaldo = s.dataSaldo;
        r.chiaveScadenzaConto = s.chiaveScadenzaConto;
        r.riservato8 = s.riservato8;
        return r;
    }
    static RecSF portata(const RecSF& s) { return s; }

    QString precedente_;
    const AvanzamentoTrasferimento& avanzamento_;
    Archivio<RecMC> mc_;
    Archivio<RecSD> sd_;
    Archivio<RecSF> sf_;
    QHash<QString, bool> parti_;
};

}  // namespace

RisultatoTrasferimento TrasferisciPartiteAperte(Domande& domande, const AvanzamentoTrasferimento& avanzamento) {
    RisultatoTrasferimento risultato;
    auto fine = [&](EsitoTrasferimento esito) {
        risultato.esito = esito;
        return risultato;
    };
    const QString precedente = AnnoPrecedente(sessione().annoContabile);
    if (!AnnoPrecedentePresente(precedente)) return fine(EsitoTrasferimento::AnnoPrecedenteAssente);
    const QString giaEffettuata = QStringLiteral("Operazione già effettuata");
    RecCT ct;
    if (Riportato(LeggiControllo(ct))) return fine(EsitoTrasferimento::Errore);
    if (Fatto(ct.trasferimentoPartiteFatto)) {
        RifiutaOperazione(giaEffettuata);
        return fine(EsitoTrasferimento::GiaEffettuata);
    }
    if (!domande.si(QStringLiteral("Conferma l'operazione."), QStringLiteral("Attenzione")))
        return fine(EsitoTrasferimento::NonConfermata);

    ArchiviInUso archivi;
    Trasferimento trasferimento(precedente, avanzamento);
    if (trasferimento.apri(archivi) != stato::Ok) return fine(EsitoTrasferimento::Errore);

    EsitoTrasferimento esito = EsitoTrasferimento::Trasferite;
    {
        servizi().puntatoreAttesa(true);
        struct Attesa {
            ~Attesa() { servizi().puntatoreAttesa(false); }
        } attesa;
        // The counters the transfer raises, taken before its transaction (see ScriviInOrdine).
        auto& pr = sessione().pr;
        const int stato = ScriviInOrdine(
            {{pr.h, QStringLiteral("mc"), ArchivioPR, 1081},
             {pr.h, QStringLiteral("scaclird"), ArchivioPR, 2222},
             {pr.h, QStringLiteral("scafornrd"), ArchivioPR, 2227}},
            [&] {
                esito = EsitoTrasferimento::Trasferite;
                risultato.righe = risultato.scadenzeClienti = risultato.scadenzeFornitori = 0;
                Transazione tx;
                int e = EsitoTransazione(tx.stato(), ArchivioMC, 1085);
                // The marker again inside the transaction: another workstation may have transferred meanwhile.
                if (e == stato::Ok)
                    if (const ErroreArchivio l = LeggiControllo(ct)) {
                        ControllaStato(l);
                        e = l.stato;
                    }
                if (e == stato::Ok && Fatto(ct.trasferimentoPartiteFatto)) esito = EsitoTrasferimento::GiaEffettuata;
                if (e == stato::Ok && esito == EsitoTrasferimento::Trasferite) e = trasferimento.esegui(risultato);
                if (e == stato::Ok && esito == EsitoTrasferimento::Trasferite) {
                    ct.trasferimentoPartiteFatto = QStringLiteral("n");
                    if (const ErroreArchivio w = ScriviControllo(ct)) {
                        ControllaStato(w);
                        e = w.stato;
                    }
                }
                if (e == stato::Ok && esito == EsitoTrasferimento::Trasferite)
                    e = EsitoTransazione(tx.commit(), ArchivioMC, 1085);
                return e;
            });
        if (InUso(stato)) {
            esito = EsitoTrasferimento::RecordInUso;
            risultato.datoInUso = DatoInUso();
        } else if (stato != stato::Ok) {
            esito = EsitoTrasferimento::Errore;
        }
    }
    if (esito == EsitoTrasferimento::GiaEffettuata) RifiutaOperazione(giaEffettuata);
    if (esito != EsitoTrasferimento::Trasferite) {
        risultato.righe = risultato.scadenzeClienti = risultato.scadenzeFornitori = 0;
    }
    return fine(esito);
}

}  // namespace plimo
