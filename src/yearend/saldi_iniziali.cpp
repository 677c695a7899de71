#include "yearend/saldi_iniziali.h"

#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/conti/regole_conti.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/esito.h"
#include "common/posting/progressivi.h"
#include "yearend/anni_contabili.h"

#include <vector>

namespace plimo {

namespace {

struct Saldo {
    QString numero;
    QString descrizione;
    Importo saldo;
};

// The previous year's balance-sheet entries with their final balances, in description order.
int saldiPrecedenti(Archivio<RecPC>& precedente, std::vector<Saldo>& saldi) {
    int rifiuto = stato::Ok;
    const int esito = precedente.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& voce) {
        if (!(voce.natura == NaturaConto::Patrimoniale)) return true;
        const auto saldo = Importo::daEuro(voce.saldoFinale);
        if (!saldo) {
            rifiuto = Rifiuta(QStringLiteral("Il saldo del conto %1 supera l'importo massimo registrabile.")
                                  .arg(precedente.nome + u' ' + voce.descrizione.trimmed()));
            return false;
        }
        saldi.push_back({precedente.nome, voce.descrizione, *saldo});
        return true;
    });
    if (esito != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, 969);
        return esito;
    }
    return rifiuto;
}

// One entry of the working year, read and rewritten under its lock. Assente when the year lacks it.
int aggiorna(const Saldo& s, bool& manca, QString& rifiuto) {
    auto& pc = sessione().pc;
    manca = false;
    BloccoRecord blocco;
    switch (pc.cerca(ChiaveNome, s.numero)) {
    case Lettura::Trovato: break;
    case Lettura::Assente: manca = true; return stato::Ok;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioPC, 969); return statoArchivio();
    }
    if (blocco.prendi(pc.h, s.numero) != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, 969);
        return statoArchivio();
    }
    // Again under the lock: the totals as they stand now.
    if (pc.trova(ChiaveNome, s.numero) != stato::Ok) {
        ControllaStato(operazione::Lettura, ArchivioPC, 969);
        return statoArchivio();
    }
    RecPC voce = pc.r;
    voce.saldoIniziale = s.saldo.euro();
    if (!CalcolaSaldo(voce)) {
        rifiuto = TestoTotaliOltreIlMassimo(s.numero, voce.descrizione, OltreIlMassimo::Saldo);
        return stato::RecordNonValido;
    }
    pc.r2 = voce;
    int esito = pc.put(s.numero, PutRiscrivi);
    if (esito == stato::Ok) esito = pc.flush();
    if (esito != stato::Ok) ControllaStato(operazione::Registrazione, ArchivioPC, 969);
    return esito;
}

}  // namespace

RisultatoSaldiIniziali AggiornaSaldiIniziali() {
    RisultatoSaldiIniziali risultato;
    auto fine = [&](EsitoSaldiIniziali esito) {
        risultato.esito = esito;
        return risultato;
    };
    const QString precedente = AnnoPrecedente(sessione().annoContabile);
    if (!AnnoPrecedentePresente(precedente)) return fine(EsitoSaldiIniziali::AnnoPrecedenteAssente);
    const QString giaAperto = QStringLiteral("Operazione non effettuabile. Bilancio apertura già effettuato.");
    RecCT ct;
    if (LeggiControllo(ct, 968) != stato::Ok) return fine(EsitoSaldiIniziali::Errore);
    if (Fatto(ct.aperturaContiFatta)) {
        RifiutaOperazione(giaAperto);
        return fine(EsitoSaldiIniziali::AperturaEffettuata);
    }

    Archivio<RecPC> pcPrecedente;
    if (pcPrecedente.apri(ArchivioDellAnno(precedente, QLatin1String(RecPC::tag))) != stato::Ok) {
        ControllaStato(operazione::Apertura, ArchivioPC, 969);
        return fine(EsitoSaldiIniziali::Errore);
    }
    EsitoSaldiIniziali esito = EsitoSaldiIniziali::Aggiornati;
    QString rifiuto;
    {
        servizi().puntatoreAttesa(true);
        struct Attesa {
            ~Attesa() { servizi().puntatoreAttesa(false); }
        } attesa;
        // The entries' locks come inside the transaction: one held elsewhere ends the attempt, and
        // ScriviInOrdine runs it again once it is free.
        const int stato = ScriviInOrdine({}, [&] {
            esito = EsitoSaldiIniziali::Aggiornati;
            rifiuto.clear();
            risultato.nonRegistrati.clear();
            risultato.aggiornati = 0;
            Transazione tx;
            int e = EsitoTransazione(tx.stato(), ArchivioPC, 969);
            // The marker again inside the transaction: the opening entry may have been posted meanwhile.
            if (e == stato::Ok) e = LeggiControllo(ct, 968);
            if (e == stato::Ok && Fatto(ct.aperturaContiFatta)) esito = EsitoSaldiIniziali::AperturaEffettuata;
            std::vector<Saldo> saldi;
            if (e == stato::Ok && esito == EsitoSaldiIniziali::Aggiornati) e = saldiPrecedenti(pcPrecedente, saldi);
            for (size_t i = 0; e == stato::Ok && esito == EsitoSaldiIniziali::Aggiornati && i < saldi.size(); ++i) {
                bool manca = false;
                e = aggiorna(saldi[i], manca, rifiuto);
                if (manca) risultato.nonRegistrati << saldi[i].descrizione;
                else if (e == stato::Ok) ++risultato.aggiornati;
            }
            if (e == stato::Ok && esito == EsitoSaldiIniziali::Aggiornati)
                e = EsitoTransazione(tx.commit(), ArchivioPC, 970);
            return e;
        });
        if (InUso(stato)) {
            esito = EsitoSaldiIniziali::RecordInUso;
            risultato.datoInUso = DatoInUso();
        } else if (stato != stato::Ok) {
            esito = EsitoSaldiIniziali::Errore;
        }
    }
    pcPrecedente.chiudi();
    if (!rifiuto.isEmpty()) RifiutaOperazione(rifiuto);
    if (esito == EsitoSaldiIniziali::AperturaEffettuata) RifiutaOperazione(giaAperto);
    if (esito != EsitoSaldiIniziali::Aggiornati) {
        risultato.nonRegistrati.clear();
        risultato.aggiornati = 0;
        return fine(esito);
    }
    for (const QString& descrizione : risultato.nonRegistrati) {
        servizi().beep();
        Messaggio(QStringLiteral("Il conto %1 non è registrato. Il saldo dovrà essere aggiornato manualmente.").arg(descrizione),
                  tipo_messaggio::Informazione, QStringLiteral("ATTENZIONE"));
    }
    return fine(esito);
}

}  // namespace plimo
