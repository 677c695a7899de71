#include "yearend/chiusura_conti.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/registrazione.h"
#include "yearend/anni_contabili.h"

#include <QSet>
#include <vector>

namespace plimo {

namespace {

const RegolaChiusura Regole[] = {
    {codice_operazione::ChiusuraEconomici, "Chiusura conti economici", "Profitti e perdite", NaturaConto::Economico,
     false, &RecCT::chiusuraEconomiciFatta},
    {codice_operazione::ChiusuraPatrimoniali, "Chiusura conti patrimoniali", "Bilancio di chiusura",
     NaturaConto::Patrimoniale, false, &RecCT::chiusuraPatrimonialiFatta},
    {codice_operazione::Apertura, "Bilancio apertura conti patrimoniali", "Bilancio apertura",
     NaturaConto::Patrimoniale, true, &RecCT::aperturaContiFatta},
};

struct VoceDaChiudere {
    QString numero;
    QString descrizione;
    Importo saldo;  // signed
};

// The accounts of the rule's nature with a balance, in description order (an empty description included);
// `daBloccare`: whether their posting locks most of the chart (they, their mastri and conti, the transit account).
ErroreArchivio contiDaChiudere(const RegolaChiusura& regola, std::vector<VoceDaChiudere>& voci, bool& daBloccare) {
    auto& pc = sessione().pc;
    ErroreArchivio rifiuto;
    qsizetype nelPiano = 0;
    QSet<QString> genitori;
    if (auto e = pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& voce) {
            ++nelPiano;
            if (voce.tipoConto == TipoConto::Mastro || voce.tipoConto == TipoConto::Conto) return true;
            if (!(voce.natura == regola.natura)) return true;
            const auto saldo = Importo::daEuro(regola.daSaldoIniziale ? voce.saldoIniziale : voce.saldoFinale);
            if (!saldo) {
                rifiuto = ErroreArchivio::rifiuto(QStringLiteral("Il saldo del conto %1 supera l'importo massimo registrabile.")
                                                      .arg(pc.nome + u' ' + voce.descrizione.trimmed()));
                return false;
            }
            if (*saldo != Importo{}) {
                voci.push_back({pc.nome, voce.descrizione, *saldo});
                for (const QString* g : {&voce.codiceMastro, &voce.codiceConto})
                    if (!g->isEmpty()) genitori.insert(*g);
            }
            return true;
        }))
        return e;
    daBloccare = 2 * (qsizetype(voci.size()) + genitori.size() + 1) > nelPiano;
    return rifiuto;
}

// The pair of lines of each account: the account's first, then the transit account's, with the fixed
// description on the account line and the account's own on the transit line.
std::vector<RigaRegistrazione> righeDellaChiusura(const RegolaChiusura& regola, const std::vector<VoceDaChiudere>& voci,
                                                  const QString& transitorio, const QString& riferimento) {
    const QString descrizione = QString::fromUtf8(OperazioneDelCodice(QString(regola.codice))->descrizione);
    std::vector<RigaRegistrazione> righe;
    righe.reserve(voci.size() * 2);
    for (const VoceDaChiudere& v : voci) {
        const Importo importo = v.saldo < Importo{} ? v.saldo.opposto() : v.saldo;
        // A closing brings the balance to zero; the opening entry shows it on its side.
        const bool contoInDare = (v.saldo > Importo{}) == regola.daSaldoIniziale;
        RigaRegistrazione conto;
        conto.conto = v.numero;
        (contoInDare ? conto.dare : conto.avere) = importo;
        conto.descrizione = descrizione;
        conto.tipoOperazione = QString(regola.codice);
        RigaRegistrazione transito;
        transito.conto = transitorio;
        (contoInDare ? transito.avere : transito.dare) = importo;
        transito.descrizione = v.descrizione;
        transito.riferimentoPartita = riferimento;
        transito.tipoOperazione = QString(regola.codice);
        righe.push_back(conto);
        righe.push_back(transito);
    }
    return righe;
}

}  // namespace

const RegolaChiusura& RegolaDi(TipoChiusura tipo) { return Regole[static_cast<int>(tipo)]; }

EsitoRicerca CercaTransitorio(const QString& descrizione, QString& numero) {
    numero.clear();
    if (descrizione.isEmpty()) return {};
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l != Lettura::Trovato) return l;
    if (!(pc.r.tipoConto == TipoConto::Sottoconto)) return {};
    numero = pc.nome;
    return l;
}

RisultatoChiusura EseguiChiusura(TipoChiusura tipo, const DatiChiusura& dati) {
    const RegolaChiusura& regola = RegolaDi(tipo);
    Sessione& s = sessione();
    RisultatoChiusura risultato;
    auto fine = [&](EsitoChiusura esito, ErroreArchivio errore = {}) {
        risultato.esito = esito;
        risultato.errore = std::move(errore);
        return risultato;
    };
    const auto giaEffettuata = [&] {
        return fine(EsitoChiusura::GiaEffettuata, ErroreArchivio::rifiuto(QStringLiteral("Operazione già effettuata")));
    };

    RecCT ct;
    if (auto e = LeggiControllo(ct)) return fine(EsitoChiusura::Errore, e);
    if (Fatto(ct.*regola.marcatore)) return giaEffettuata();
    QString data = dati.dataRegistrazione;
    // The closings take today's date for a date left untouched (their window fills it); the opening entry is
    // posted on the date the user types, and one never typed is said missing.
    if (tipo == TipoChiusura::Apertura && DataScritta::leggi(data).vuota())
        return fine(EsitoChiusura::DataMancante, ErroreArchivio::rifiuto(QStringLiteral("Non è stata inserita la data")));
    if (!ControllaDataAnno(data)) return fine(EsitoChiusura::DataNonValida);
    QString transitorio;
    const EsitoRicerca cercato = CercaTransitorio(dati.transitorio, transitorio);
    if (cercato.errore) return fine(EsitoChiusura::Errore, cercato.errore);
    if (cercato == Lettura::Assente) {
        servizi().beep();
        return fine(EsitoChiusura::TransitorioNonValido);
    }

    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return fine(EsitoChiusura::Errore, e);
    EsitoChiusura esito = EsitoChiusura::Errore;
    {
        servizi().puntatoreAttesa(true);
        struct Attesa {
            ~Attesa() { servizi().puntatoreAttesa(false); }
        } attesa;
        // Under "mc", taken before the transaction as a save takes it (see ScriviInOrdine).
        const ErroreArchivio scritta = ScriviInOrdine<RecPR>({{s.pr.h, QStringLiteral("mc")}}, [&]() -> ErroreArchivio {
            esito = EsitoChiusura::Errore;
            Transazione tx;
            if (auto e = ErroreDi<RecMC>(tx.stato(), operazione::Registrazione)) return e;
            // Again inside the transaction: another workstation may have posted it meanwhile.
            if (auto e = LeggiControllo(ct)) return e;
            if (Fatto(ct.*regola.marcatore)) {
                esito = EsitoChiusura::GiaEffettuata;
                return {};
            }
            std::vector<VoceDaChiudere> voci;
            bool piano = false;
            if (auto e = contiDaChiudere(regola, voci, piano)) return e;
            if (voci.empty()) {
                esito = EsitoChiusura::NessunConto;
                return {};
            }
            // Locking most of the chart, the chart is locked as a whole (one lock instead of thousands) to the
            // end of the transaction. When another workstation holds an account, each is locked as posting
            // reaches it, and waited for as always.
            BloccoTabella tuttoIlPiano;
            if (piano) (void)tuttoIlPiano.prendi(s.pc.h);
            Registrazione r;
            r.tipoOperazione = QString(regola.codice);
            r.dataRegistrazione = data;
            r.numeroDocumento = dati.numeroDocumento;
            r.righePronte = righeDellaChiusura(regola, voci, transitorio,
                                              transitorio + DataInChiave(data) + dati.numeroDocumento);
            const EsitoRegistrazione registrata = ScriviRegistrazione(r);
            if (registrata.esito != EsitoScrittura::Registrata)
                return registrata.errore ? registrata.errore : ErroreDi<RecPR>(stato::Bloccato, operazione::Lettura);
            ct.*regola.marcatore = QStringLiteral("n");
            if (regola.daSaldoIniziale) ct.dataApertura = DataInChiave(data);
            if (auto e = ScriviControllo(ct)) return e;
            if (auto e = ErroreDi<RecMC>(tx.commit(), operazione::Registrazione)) return e;
            esito = EsitoChiusura::Registrata;
            risultato.numeroRegistrazione = registrata.numeroRegistrazione;
            risultato.conti = static_cast<int>(voci.size());
            return {};
        });
        if (InUso(scritta.stato)) {
            risultato.datoInUso = DatoInUso();
            return fine(EsitoChiusura::RecordInUso);
        }
        if (scritta) return fine(EsitoChiusura::Errore, scritta);
        if (esito != EsitoChiusura::Registrata && esito != EsitoChiusura::GiaEffettuata) return fine(esito);
    }
    if (esito == EsitoChiusura::GiaEffettuata) return giaEffettuata();
    if (tipo == TipoChiusura::Economici)
        Messaggio(QStringLiteral("L'operazione successiva è la registrazione dell'articolo: Profitti e perdite a "
                                 "utile/perdita d'esercizio"),
                  tipo_messaggio::Informazione, QString());
    return fine(EsitoChiusura::Registrata);
}

}  // namespace plimo
