#include "common/scadenze/genera_scadenze.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/esito.h"
#include "common/scadenze/rate.h"
#include "base/servizi.h"

namespace plimo {

namespace {

enum class Ricerca { Trovato, NonTrovato, Ambiguo, Errore };

// Finds the record whose `campo` (indexed as `chiave`, compared on `lunghezza` characters) is `testo` in full,
// regardless of case and trailing blanks; records sharing the indexed part but not the whole text are
// skipped, two records with the whole text make the search ambiguous.
template <class R>
Ricerca trovaPerDescrizione(Archivio<R>& archivio, int chiave, int lunghezza, const QString& testo,
                            QString R::*campo, R& trovato, QString& nome) {
    const QString cercato = NormalizzaChiave(testo, 0);
    const QString chiaveCercata = NormalizzaChiave(testo, lunghezza);
    int quanti = 0;
    const int s = archivio.scorriDa(chiave, testo, [&](const R& voce) {
        if (NormalizzaChiave(voce.*campo, lunghezza) != chiaveCercata) return false;
        if (NormalizzaChiave(voce.*campo, 0) == cercato && ++quanti == 1) {
            trovato = voce;
            nome = archivio.nome;
        }
        return true;
    });
    if (s != stato::Ok) return Ricerca::Errore;
    statoArchivio() = quanti > 0 ? stato::Ok : stato::NonTrovato;
    return quanti == 0 ? Ricerca::NonTrovato : quanti == 1 ? Ricerca::Trovato : Ricerca::Ambiguo;
}

struct Schedario {
    const char* contatore;
    int archivio;  // number in the archive-error report
    int posizioni[2][3];  // [at sight, instalments][counter read, counter write, record insert]
};

const Schedario ClientiRD{"scaclird", 17, {{66, 67, 68}, {69, 70, 71}}};
const Schedario ClientiRB{"scaclitr", 18, {{72, 73, 74}, {75, 76, 77}}};
const Schedario Fornitori{"scafornrd", 19, {{78, 79, 80}, {81, 82, 83}}};

// Writes the write buffer of `archivio` under the next number of the schedule's counter, raised under its
// lock; a number already used takes the next one.
template <class R>
int scrivi(Archivio<R>& archivio, const Schedario& schedario, const int posizioni[3]) {
    auto& pr = sessione().pr;
    const QString contatore = QLatin1String(schedario.contatore);
    BloccoRecord blocco;
    if (blocco.prendi(pr.h, contatore) != stato::Ok) {
        ControllaStato(operazione::Lettura, 4, posizioni[0]);
        return statoArchivio();
    }
    int s = stato::Ok;
    do {
        (void)pr.trova(0, contatore);  // Esito reads the status
        const int letto = Esito(statoArchivio());
        if (letto != stato::Ok) ControllaStato(operazione::Lettura, 4, posizioni[0]);
        // A counter missing from `pr` starts from 0 (the failed get emptied the read buffer).
        if (letto != stato::Ok && letto != stato::NonTrovato) return letto;
        pr.r.valore += 1;
        CopiaContatore();
        (void)pr.put(contatore, PutInserisciOSostituisci);  // Riporta reads the status
        if (int e = Riporta(operazione::Registrazione, 4, posizioni[1])) return e;
        (void)pr.flush();  // Riporta reads the status
        if (int e = Riporta(operazione::Registrazione, 4, posizioni[1])) return e;
        s = Esito(archivio.put(NomeOttoCifre(pr.r.valore), PutSoloInserimento));
    } while (s == stato::NomeEsistente);
    if (s != stato::Ok) {
        ControllaStato(operazione::Registrazione, schedario.archivio, posizioni[2]);
        return s;
    }
    (void)archivio.flush();  // Riporta reads the status
    return Riporta(operazione::Registrazione, schedario.archivio, posizioni[2]);
}

bool condizioneValida(const RecCPAG& c) {
    return c.numeroRate >= 0 && c.numeroRate <= 4 && c.primaRata >= 0 && c.primaRata <= 5;
}

void avvisa(const QString& testo, QString* avviso) {
    if (avviso) {
        *avviso = testo;
        return;
    }
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
}

// The party named `descrizioneParte` and the payment condition stored with it. 0 with `trovata` false when
// there is none to use (no party, no condition, a condition not registered or not valid: told through
// `avviso`); the status of a failed read (reported).
int condizioneDellaParte(const QString& descrizioneParte, ArchiviInUso& archivi, QString* avviso, RecPC& parte,
                         QString& contoParte, RecCPAG& condizione, bool& trovata) {
    Sessione& s = sessione();
    trovata = false;
    switch (trovaPerDescrizione(s.pc, 1, 30, descrizioneParte, &RecPC::descrizione, parte, contoParte)) {
    case Ricerca::Trovato: break;
    case Ricerca::NonTrovato:
        statoArchivio() = stato::NonTrovato;
        ControllaStato(operazione::Lettura, 1, 64);
        return stato::Ok;
    case Ricerca::Errore: ControllaStato(operazione::Lettura, 1, 64); return statoArchivio();
    case Ricerca::Ambiguo:
        avvisa(QStringLiteral("Più conti hanno la descrizione ") + descrizioneParte.trimmed() +
               QStringLiteral(": le scadenze non sono state generate."),
               avviso);
        return stato::Ok;
    }
    if (parte.condizionePagamento.trimmed().isEmpty()) return stato::Ok;

    if (int e = archivi.usa(s.cpag, ApriCPAG, ChiudiCPAG)) return e;
    QString nomeCondizione;
    switch (trovaPerDescrizione(s.cpag, 1, 30, parte.condizionePagamento, &RecCPAG::descrizione, condizione,
                                nomeCondizione)) {
    case Ricerca::Trovato:
    case Ricerca::Ambiguo: break;
    case Ricerca::NonTrovato:
        avvisa(QStringLiteral("La condizione di pagamento ") + parte.condizionePagamento +
               QStringLiteral(" non risulta più registrata"),
               avviso);
        return stato::Ok;
    case Ricerca::Errore: ControllaStato(operazione::Lettura, 20, 65); return statoArchivio();
    }
    if (!condizioneValida(condizione)) {
        avvisa(QStringLiteral("La condizione di pagamento ") + parte.condizionePagamento +
               QStringLiteral(" non è valida: le scadenze non sono state generate."),
               avviso);
        return stato::Ok;
    }
    trovata = true;
    return stato::Ok;
}

}  // namespace

EsitoScadenze GeneraScadenze(const QString& descrizioneParte, Importo totale, const QString& riferimento,
                             const QString& dataDocumento, QString* avviso) {
    Sessione& s = sessione();
    EsitoScadenze esito;
    auto fine = [&](int stato) {
        esito.stato = stato;
        return esito;
    };

    ArchiviInUso archivi;
    RecPC parte;
    QString contoParte;
    RecCPAG condizione;
    bool trovata = false;
    if (int e = condizioneDellaParte(descrizioneParte, archivi, avviso, parte, contoParte, condizione, trovata))
        return fine(e);
    if (!trovata) return fine(stato::Ok);
    if (condizione.tipoPagamento.isEmpty()) return fine(stato::Ok);  // description only: no due dates
    if (totale < Importo{}) {
        // A credit note: one instalment at sight, by direct remittance.
        condizione.numeroRate = 0;
        condizione.tipoPagamento = QStringLiteral("rd");
    }
    const RecCPAG& c = condizione;
    esito.rate.numeroRate = c.numeroRate;
    if (c.numeroRate >= 1) esito.rate.importiRate = RipartisciRate(totale, c.numeroRate);
    const auto& importiRate = esito.rate.importiRate;

    const QString& tipo = parte.tipoConto;
    const bool cliente = tipo == QLatin1String("c");
    const bool fornitore = tipo == QLatin1String("f") || tipo == QLatin1String("ag");
    if (!fornitore && !(cliente && (c.tipoPagamento == QLatin1String("rd") || c.tipoPagamento == QLatin1String("rb"))))
        return fine(stato::Ok);

    const QStringList date = DateScadenze(dataDocumento, c);
    // The schedule is opened before the transaction, which writes all the instalments or none.
    const Schedario& schedario = fornitore ? Fornitori : c.tipoPagamento == QLatin1String("rd") ? ClientiRD : ClientiRB;
    if (int e = fornitore ? archivi.usa(s.sf, ApriSF, ChiudiSF)
                : &schedario == &ClientiRD ? archivi.usa(s.sd, ApriSD, ChiudiSD)
                                           : archivi.usa(s.st, ApriST, ChiudiST))
        return fine(e);
    const int* posizioni = schedario.posizioni[c.numeroRate == 0 ? 0 : 1];
    Transazione tx;
    if (int e = EsitoTransazione(tx.stato(), schedario.archivio, posizioni[2])) return fine(e);
    auto scadenza = [&](int i, auto& voce) {
        voce.numeroFattura = riferimento;
        voce.dataFattura = dataDocumento;
        voce.conto = contoParte;
        voce.importo = (c.numeroRate == 0 ? totale : importiRate[i]).euro();
        voce.dataScadenza = date[i];
    };
    if (fornitore) {
        for (int i = 0; i < date.size(); ++i) {
            s.sf.r2 = RecSF{};
            scadenza(i, s.sf.r2);
            s.sf.r2.chiaveScadenzaConto = contoParte + date[i];
            s.sf.r2.tipoPagamento = c.tipoPagamento;
            if (int e = scrivi(s.sf, Fornitori, posizioni)) return fine(e);
        }
    } else if (&schedario == &ClientiRD) {
        for (int i = 0; i < date.size(); ++i) {
            s.sd.r2 = RecSD{};
            scadenza(i, s.sd.r2);
            s.sd.r2.chiaveScadenzaConto = contoParte + date[i];
            if (int e = scrivi(s.sd, ClientiRD, posizioni)) return fine(e);
        }
    } else {
        for (int i = 0; i < date.size(); ++i) {
            s.st.r2 = RecST{};
            scadenza(i, s.st.r2);
            if (int e = scrivi(s.st, ClientiRB, posizioni)) return fine(e);
        }
    }
    return fine(EsitoTransazione(tx.commit(), schedario.archivio, posizioni[2]));
}

EsitoScadenze RateDellaCondizione(const QString& descrizioneParte, Importo totale) {
    EsitoScadenze esito;
    ArchiviInUso archivi;
    RecPC parte;
    QString contoParte;
    RecCPAG condizione;
    bool trovata = false;
    QString taciuto;  // nothing is generated: nothing to tell
    esito.stato = condizioneDellaParte(descrizioneParte, archivi, &taciuto, parte, contoParte, condizione, trovata);
    // A credit note is one instalment at sight.
    if (esito.stato != stato::Ok || !trovata || totale < Importo{}) return esito;
    esito.rate.numeroRate = condizione.numeroRate;
    if (condizione.numeroRate >= 1) esito.rate.importiRate = RipartisciRate(totale, condizione.numeroRate);
    return esito;
}

int ScriviNuovaScadenza(Scadenzario scadenzario, const int posizioni[3]) {
    Sessione& s = sessione();
    switch (scadenzario) {
    case Scadenzario::ClientiRimesseDirette: return scrivi(s.sd, ClientiRD, posizioni);
    case Scadenzario::ClientiRicevuteBancarie: return scrivi(s.st, ClientiRB, posizioni);
    case Scadenzario::Fornitori: break;
    }
    return scrivi(s.sf, Fornitori, posizioni);
}

void CopiaScadenzaCliente() {
    const RecSD& da = sessione().sd.r;
    RecSD& a = sessione().sd.r2;
    a.numeroFattura = da.numeroFattura;
    a.dataFattura = da.dataFattura;
    a.conto = da.conto;
    a.importo = da.importo;
    a.dataScadenza = da.dataScadenza;
    a.dataSaldo = da.dataSaldo;
    a.chiaveScadenzaConto = da.chiaveScadenzaConto;
}

void CopiaScadenzaFornitore() {
    const RecSF& da = sessione().sf.r;
    RecSF& a = sessione().sf.r2;
    a.numeroFattura = da.numeroFattura;
    a.dataFattura = da.dataFattura;
    a.conto = da.conto;
    a.importo = da.importo;
    a.dataScadenza = da.dataScadenza;
    a.dataSaldo = da.dataSaldo;
    a.chiaveScadenzaConto = da.chiaveScadenzaConto;
    a.tipoPagamento = da.tipoPagamento;
}

}  // namespace plimo
