#include "journal/annullamenti.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/conti/conti_predefiniti.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/eliminazione.h"
#include "common/posting/esito.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace plimo {

namespace {

constexpr int PosRighe = 366;
constexpr int PosRiapertura = 29767;
constexpr int PosScadenze = 29768;

// What a cancellation undoes besides the journal lines.
struct Annullamento {
    // Year-end entries: the fields of the year-end record "1" emptied, with the positions of its read and rewrite.
    std::vector<QString RecCT::*> marcatori;
    int posLetturaCT = 0;
    int posScritturaCT = 0;
    // Deferred-VAT collections and payments.
    bool ivaDifferita = false;
    bool pagamento = false;
};

// A line that moved the VAT of one deferred item: the item is found again by these.
struct RigaRiapertura {
    QString dataIncasso;
    QString numeroDocumento;
    QString dataDocumento;
    QString registro;
    std::optional<Importo> imposta;  // signed as the item keeps it
};

int LeggiRighe(const QString& numero, std::vector<RecMC>& righe) {
    auto& mc = sessione().mc;
    const int s = mc.scorriDa(RecMC::ChiaveNumeroRegistrazione, numero, [&](const RecMC& l) {
        if (l.numeroRegistrazione != numero) return false;
        righe.push_back(l);
        return true;
    });
    if (s != stato::Ok) ControllaStato(operazione::Lettura, ArchivioMC, PosRighe);
    return s;
}

// The items the registration's release lines settled: every line but the first on the deferred-VAT account,
// with its own signed amount (a collection's VAT on the debit side, a payment's on the credit side).
std::vector<RigaRiapertura> RigheDaRiaprire(const std::vector<RecMC>& righe, bool pagamento) {
    const QLatin1StringView contoIva =
        pagamento ? conto_predefinito::IvaDetraibilitaDifferita : conto_predefinito::IvaEsigibilitaDifferita;
    std::vector<RigaRiapertura> riaperture;
    for (size_t i = 1; i < righe.size(); ++i) {
        const RecMC& l = righe[i];
        if (l.conto != contoIva) continue;
        const auto dare = Importo::daEuro(l.importoDare);
        const auto avere = Importo::daEuro(l.importoAvere);
        std::optional<Importo> imposta;
        if (dare && avere) {
            const Importo positivo = pagamento ? *avere : *dare;
            const Importo negativo = pagamento ? *dare : *avere;
            imposta = negativo != Importo{} ? negativo.opposto() : positivo;
        }
        riaperture.push_back({l.dataRegistrazione, l.numeroDocumento, l.dataDocumento, l.registroIva, imposta});
    }
    return riaperture;
}

// Whether `voce` is the settled item the line names. The line carries the item's number as the item keeps it;
// older lines carry it on six digits, of which the item keeps the last five.
bool Corrisponde(const CampiIvaDifferita& voce, const RigaRiapertura& riga) {
    if (voce.dataIncasso != riga.dataIncasso || voce.dataDocumento != riga.dataDocumento ||
        voce.registro != riga.registro || !riga.imposta)
        return false;
    if (voce.numeroDocumento != riga.numeroDocumento && voce.numeroDocumento != riga.numeroDocumento.right(5))
        return false;
    const auto imposta = Importo::daEuro(voce.imposta);
    return imposta && *imposta == *riga.imposta;
}

// Reopens the first item (in record-name order) that the line settled; none when none matches.
template <class R>
int Riapri(Archivio<R>& archivio, const RigaRiapertura& riga, int numeroArchivio) {
    int scrittura = stato::Ok;
    const int s = archivio.scorri(ChiaveNome, [&](const R& voce) {
        if (!Corrisponde(voce, riga)) return true;
        archivio.r2 = voce;
        archivio.r2.dataIncasso.clear();
        (void)archivio.put(archivio.nome, PutRiscrivi);  // the status is read next
        scrittura = Riporta(operazione::Registrazione, numeroArchivio, PosRiapertura);
        return false;
    });
    if (scrittura != stato::Ok) return scrittura;
    if (s != stato::Ok) ControllaStato(operazione::Lettura, numeroArchivio, PosRiapertura);
    return s;
}

// An invoice the registration collected or paid: its party, date "yyyymmdd" and number.
struct FatturaSaldata {
    QString conto, data, numero;
};

// The invoices of the registration: those its party lines refer to (party, invoice date, number) and those
// whose deferred VAT its release lines moved.
std::vector<FatturaSaldata> FattureSaldate(const std::vector<RecMC>& righe, const QStringList& parti, bool pagamento) {
    std::vector<FatturaSaldata> fatture;
    for (const RecMC& l : righe) {
        if (!parti.contains(l.conto) || !l.riferimentoPartita.startsWith(l.conto)) continue;
        const QString resto = l.riferimentoPartita.mid(l.conto.size());
        fatture.push_back({l.conto, resto.left(8), resto.mid(8)});
    }
    for (const RigaRiapertura& r : RigheDaRiaprire(righe, pagamento))
        fatture.push_back({{}, r.dataDocumento, r.numeroDocumento});
    return fatture;
}

// Whether the due date belongs to one of the invoices. A customer's invoice number is compared on its last five
// characters, as the lines carry it on five or six.
template <class R>
bool DiUnaFattura(const R& voce, const std::vector<FatturaSaldata>& fatture, bool pagamento) {
    return std::any_of(fatture.begin(), fatture.end(), [&](const FatturaSaldata& f) {
        if ((!f.conto.isEmpty() && f.conto != voce.conto) || f.data != voce.dataFattura) return false;
        const QString a = voce.numeroFattura.trimmed(), b = f.numero.trimmed();
        return pagamento ? a == b : !b.isEmpty() && a.right(5) == b.right(5);
    });
}

// The due dates the registration settled: of its parties, settled on its date, of one of its invoices; as the
// message names them.
template <class R>
int ScadenzeSaldate(Archivio<R>& archivio, const QStringList& parti, const QString& data,
                    const std::vector<FatturaSaldata>& fatture, bool pagamento, int numeroArchivio,
                    QStringList& scadenze) {
    for (const QString& conto : parti) {
        std::vector<R> saldate;
        const int s = archivio.scorriDa(R::ChiaveConto, conto, [&](const R& voce) {
            if (voce.conto != conto) return false;
            if (voce.dataSaldo == data && DiUnaFattura(voce, fatture, pagamento)) saldate.push_back(voce);
            return true;
        });
        if (s != stato::Ok) {
            ControllaStato(operazione::Lettura, numeroArchivio, PosScadenze);
            return s;
        }
        if (saldate.empty()) continue;
        auto& pc = sessione().pc;
        const Lettura l = pc.cerca(ChiaveNome, conto);
        if (l == Lettura::Errore) {
            ControllaStato(operazione::Lettura, ArchivioPC, PosScadenze);
            return statoArchivio();
        }
        const QString nome = l == Lettura::Trovato ? pc.r.descrizione.trimmed() : conto;
        for (const R& voce : saldate) {
            const auto importo = Importo::daEuro(voce.importo);
            scadenze << QStringLiteral("%1: documento %2 del %3, scadenza %4 di %5, saldata il %6")
                            .arg(nome, voce.numeroFattura.trimmed(), DataConBarre(ChiaveInData(voce.dataFattura)),
                                 DataConBarre(ChiaveInData(voce.dataScadenza)),
                                 importo ? importo->testo() : QString::number(voce.importo, 'f', 2),
                                 DataConBarre(ChiaveInData(data)));
        }
    }
    return stato::Ok;
}

int SvuotaMarcatori(const Annullamento& a) {
    auto& ct = sessione().ct;
    const QString record = QStringLiteral("1");
    switch (ct.cerca(ChiaveNome, record)) {
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioCT, a.posLetturaCT); return statoArchivio();
    case Lettura::Assente: return stato::Ok;  // no procedure marked done
    case Lettura::Trovato: break;
    }
    ct.r2 = ct.r;
    for (QString RecCT::*campo : a.marcatori) (ct.r2.*campo).clear();
    (void)ct.put(record, PutRiscrivi);  // the status is read next
    return Riporta(operazione::Registrazione, ArchivioCT, a.posScritturaCT);
}

// The cancellation itself, inside the transaction: the lines and their totals, then the marks.
int Annulla(const QString& numero, const Annullamento& a, QString& rifiuto, QStringList& scadenze) {
    Sessione& s = sessione();
    std::vector<RecMC> righe;
    if (int e = LeggiRighe(numero, righe)) return e;
    if (righe.empty()) return stato::Ok;  // removed meanwhile
    if (const ErroreArchivio e = EliminaRegistrazione(numero)) {
        if (!e.testo.isEmpty()) rifiuto = e.testo;  // shown once the transaction has let go
        else ControllaStato(e);
        return e;
    }
    if (!a.ivaDifferita) return SvuotaMarcatori(a);

    for (const RigaRiapertura& riga : RigheDaRiaprire(righe, a.pagamento))
        if (int e = a.pagamento ? Riapri(s.if_, riga, 53) : Riapri(s.is, riga, 49)) return e;

    // The parties: every line but the counterpart's and the VAT lines.
    QStringList parti;
    for (size_t i = 1; i < righe.size(); ++i) {
        const QString& conto = righe[i].conto;
        if (conto != conto_predefinito::IvaEsigibilitaDifferita && conto != conto_predefinito::IvaDetraibilitaDifferita &&
            conto != conto_predefinito::IvaVendite && conto != conto_predefinito::IvaAcquisti && !parti.contains(conto))
            parti << conto;
    }
    const QString& data = righe.front().dataRegistrazione;
    const auto fatture = FattureSaldate(righe, parti, a.pagamento);
    return a.pagamento ? ScadenzeSaldate(s.sf, parti, data, fatture, true, 19, scadenze)
                       : ScadenzeSaldate(s.sd, parti, data, fatture, false, 17, scadenze);
}

int Esegui(const QString& numero, const Annullamento& a) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (const ErroreArchivio e = ApriArchiviEliminazione(numero, archivi)) {
        ControllaStato(e);
        return e;
    }
    if (a.ivaDifferita) {
        const int e = a.pagamento ? archivi.usa(s.if_, ApriIF, ChiudiIF) : archivi.usa(s.is, ApriIS, ChiudiIS);
        if (e) return e;
        if (int f = a.pagamento ? archivi.usa(s.sf, ApriSF, ChiudiSF) : archivi.usa(s.sd, ApriSD, ChiudiSD)) return f;
    }
    QString rifiuto;
    QStringList scadenze;
    const int esito = ScriviInOrdine({{s.pr.h, QStringLiteral("mc"), ArchivioPR, PosRighe}}, [&] {
        rifiuto.clear();
        scadenze.clear();
        Transazione tx;
        int e = EsitoTransazione(tx.stato(), ArchivioMC, PosRighe);
        if (e == stato::Ok) e = Annulla(numero, a, rifiuto, scadenze);  // otherwise rolled back
        if (e == stato::Ok) e = EsitoTransazione(tx.commit(), ArchivioMC, PosRighe);
        return e;
    });
    if (!rifiuto.isEmpty()) Rifiuta(rifiuto);  // shown once the transaction has let go
    if (esito == stato::Ok && !scadenze.isEmpty())
        Messaggio((a.pagamento ? QStringLiteral("Le scadenze fornitori saldate dal pagamento annullato restano "
                                                "saldate; per riaprirle usare la gestione delle scadenze:\n")
                               : QStringLiteral("Le scadenze clienti saldate dall'incasso annullato restano "
                                                "saldate; per riaprirle usare la gestione delle scadenze:\n")) +
                      scadenze.join(u'\n'),
                  64, QStringLiteral("Attenzione"));
    return esito;
}

}  // namespace

int AnnullaIncassoIvaDifferita(const QString& numeroRegistrazione) {
    Annullamento a;
    a.ivaDifferita = true;
    return Esegui(numeroRegistrazione, a);
}

int AnnullaPagamentoIvaDifferita(const QString& numeroRegistrazione) {
    Annullamento a;
    a.ivaDifferita = true;
    a.pagamento = true;
    return Esegui(numeroRegistrazione, a);
}

int AnnullaChiusuraContiEconomici(const QString& numeroRegistrazione) {
    return Esegui(numeroRegistrazione, {{&RecCT::chiusuraEconomiciFatta}, 380, 381});
}

int AnnullaChiusuraContiPatrimoniali(const QString& numeroRegistrazione) {
    return Esegui(numeroRegistrazione, {{&RecCT::chiusuraPatrimonialiFatta}, 404, 405});
}

int AnnullaBilancioApertura(const QString& numeroRegistrazione) {
    return Esegui(numeroRegistrazione, {{&RecCT::aperturaContiFatta, &RecCT::dataApertura}, 415, 416});
}

}  // namespace plimo
