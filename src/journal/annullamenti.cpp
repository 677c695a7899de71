#include "journal/annullamenti.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/conti/conti_predefiniti.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/eliminazione.h"
#include "common/posting/registrazione.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace plimo {

namespace {

// What a cancellation undoes besides the journal lines.
struct Annullamento {
    // Year-end entries: the fields of the year-end record "1" emptied.
    std::vector<QString RecCT::*> marcatori;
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
    Importo imposta;  // signed as the item keeps it
};

ErroreArchivio LeggiRighe(const QString& numero, std::vector<RecMC>& righe) {
    return sessione().mc.scorriDa(RecMC::ChiaveNumeroRegistrazione, numero, [&](const RecMC& l) {
        if (l.numeroRegistrazione != numero) return false;
        righe.push_back(l);
        return true;
    });
}

// The items the registration's release lines settled: every line but the first on the deferred-VAT account,
// with its own signed amount (a collection's VAT on the debit side, a payment's on the credit side).
// A stored amount that does not convert is a read error.
ErroreArchivio RigheDaRiaprire(const std::vector<RecMC>& righe, bool pagamento, std::vector<RigaRiapertura>& riaperture) {
    const QLatin1StringView contoIva =
        pagamento ? conto_predefinito::IvaDetraibilitaDifferita : conto_predefinito::IvaEsigibilitaDifferita;
    riaperture.clear();
    for (size_t i = 1; i < righe.size(); ++i) {
        const RecMC& l = righe[i];
        if (l.conto != contoIva) continue;
        Importo dare, avere;
        if (auto e = Importo::daArchivio<RecMC>(l.importoDare, dare)) return e;
        if (auto e = Importo::daArchivio<RecMC>(l.importoAvere, avere)) return e;
        const Importo positivo = pagamento ? avere : dare;
        const Importo negativo = pagamento ? dare : avere;
        const Importo imposta = negativo != Importo{} ? negativo.opposto() : positivo;
        riaperture.push_back({l.dataRegistrazione, l.numeroDocumento, l.dataDocumento, l.registroIva, imposta});
    }
    return {};
}

// Whether `voce` (its VAT `imposta`) is the settled item the line names. The line carries the item's number as
// the item keeps it; older lines carry it on six digits, of which the item keeps the last five.
bool Corrisponde(const CampiIvaDifferita& voce, Importo imposta, const RigaRiapertura& riga) {
    if (voce.dataIncasso != riga.dataIncasso || voce.dataDocumento != riga.dataDocumento ||
        voce.registro != riga.registro)
        return false;
    if (voce.numeroDocumento != riga.numeroDocumento && voce.numeroDocumento != riga.numeroDocumento.right(5))
        return false;
    return imposta == riga.imposta;
}

// Reopens the first item (in record-name order) that the line settled; none when none matches.
template <class R>
ErroreArchivio Riapri(Archivio<R>& archivio, const RigaRiapertura& riga) {
    ErroreArchivio fallita;
    const ErroreArchivio letta = archivio.scorri(ChiaveNome, [&](const R& voce) {
        if (voce.dataIncasso != riga.dataIncasso) return true;  // not settled on that day: no amount to read
        Importo imposta;
        if ((fallita = Importo::daArchivio<R>(voce.imposta, imposta))) return false;
        if (!Corrisponde(voce, imposta, riga)) return true;
        archivio.r2 = voce;
        archivio.r2.dataIncasso.clear();
        fallita = archivio.put(archivio.nome, PutRiscrivi);
        return false;
    });
    return fallita ? fallita : letta;
}

// An invoice the registration collected or paid: its party, date "yyyymmdd" and number.
struct FatturaSaldata {
    QString conto, data, numero;
};

// The invoices of the registration: those its party lines refer to (party, invoice date, number) and those
// whose deferred VAT its release lines moved.
std::vector<FatturaSaldata> FattureSaldate(const std::vector<RecMC>& righe, const QStringList& parti,
                                           const std::vector<RigaRiapertura>& riaperture) {
    std::vector<FatturaSaldata> fatture;
    for (const RecMC& l : righe) {
        if (!parti.contains(l.conto) || !l.riferimentoPartita.startsWith(l.conto)) continue;
        const QString resto = l.riferimentoPartita.mid(l.conto.size());
        fatture.push_back({l.conto, resto.left(8), resto.mid(8)});
    }
    for (const RigaRiapertura& r : riaperture)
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
// message names them, and as a collection's kept rows name their documents (number as typed, date), in `tracce`.
template <class R>
ErroreArchivio ScadenzeSaldate(Archivio<R>& archivio, const QStringList& parti, const QString& data,
                               const std::vector<FatturaSaldata>& fatture, bool pagamento, QStringList& scadenze,
                               std::vector<std::array<QString, 4>>& tracce) {
    for (const QString& conto : parti) {
        std::vector<R> saldate;
        if (auto e = archivio.scorriDa(R::ChiaveConto, conto, [&](const R& voce) {
                if (voce.conto != conto) return false;
                if (voce.dataSaldo == data && DiUnaFattura(voce, fatture, pagamento)) saldate.push_back(voce);
                return true;
            }))
            return e;
        if (saldate.empty()) continue;
        auto& pc = sessione().pc;
        const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
        if (l.errore) return l.errore;
        const QString nome = l == Lettura::Trovato ? pc.r.descrizione.trimmed() : conto;
        for (const R& voce : saldate) {
            Importo importo;
            if (auto e = Importo::daArchivio<R>(voce.importo, importo)) return e;
            scadenze << QStringLiteral("%1: documento %2 del %3, scadenza %4 di %5, saldata il %6")
                            .arg(nome, voce.numeroFattura.trimmed(), DataConBarre(ChiaveInData(voce.dataFattura)),
                                 DataConBarre(ChiaveInData(voce.dataScadenza)), importo.testo(),
                                 DataConBarre(ChiaveInData(data)));
            const QString numero = pagamento ? voce.numeroFattura.trimmed()
                                             : QString::number(voce.numeroFattura.right(5).trimmed().toLongLong());
            tracce.push_back({numero, DataConBarre(ChiaveInData(voce.dataFattura)), {}, {}});
        }
    }
    return {};
}

// A cancellation whose registration another workstation removed after the list showed it.
ErroreArchivio RegistrazioneScomparsa() {
    return ErroreArchivio::rifiuto(QStringLiteral("La registrazione non è più presente in prima nota: è stata "
                                                  "eliminata da un'altra postazione. Nulla è stato annullato."));
}

ErroreArchivio SvuotaMarcatori(const Annullamento& a) {
    auto& ct = sessione().ct;
    const QString record = QStringLiteral("1");
    const EsitoRicerca l = ct.cerca(ChiaveNome, record);
    if (l != Lettura::Trovato) return l.errore;  // absent: no procedure marked done
    ct.r2 = ct.r;
    for (QString RecCT::*campo : a.marcatori) (ct.r2.*campo).clear();
    return ct.put(record, PutRiscrivi);
}

// The cancellation itself, inside the transaction: the lines and their totals, then the marks.
ErroreArchivio Annulla(const QString& numero, const Annullamento& a, QStringList& scadenze) {
    Sessione& s = sessione();
    std::vector<RecMC> righe;
    if (auto e = LeggiRighe(numero, righe)) return e;
    if (righe.empty()) return RegistrazioneScomparsa();  // removed meanwhile: nothing to undo
    std::vector<RigaRiapertura> riaperture;
    if (a.ivaDifferita)
        if (auto e = RigheDaRiaprire(righe, a.pagamento, riaperture)) return e;
    if (auto e = EliminaRegistrazione(numero)) return e;  // a refusal carries its own text
    if (!a.ivaDifferita) return SvuotaMarcatori(a);

    for (const RigaRiapertura& riga : riaperture)
        if (auto e = a.pagamento ? Riapri(s.if_, riga) : Riapri(s.is, riga)) return e;

    // The parties: every line but the counterpart's and the VAT lines.
    QStringList parti;
    for (size_t i = 1; i < righe.size(); ++i) {
        const QString& conto = righe[i].conto;
        if (conto != conto_predefinito::IvaEsigibilitaDifferita && conto != conto_predefinito::IvaDetraibilitaDifferita &&
            conto != conto_predefinito::IvaVendite && conto != conto_predefinito::IvaAcquisti && !parti.contains(conto))
            parti << conto;
    }
    const QString& data = righe.front().dataRegistrazione;
    const auto fatture = FattureSaldate(righe, parti, riaperture);
    std::vector<std::array<QString, 4>> tracce;
    if (auto e = a.pagamento ? ScadenzeSaldate(s.sf, parti, data, fatture, true, scadenze, tracce)
                             : ScadenzeSaldate(s.sd, parti, data, fatture, false, scadenze, tracce))
        return e;
    // The due dates it leaves settled are named under its number as a collection's kept rows name them, which
    // outlive it: by them their document's revision tells they were settled by a registration now gone.
    return ScriviRigheSalvate(numero, tracce);
}

ErroreArchivio Esegui(const QString& numero, const Annullamento& a, QString* avviso) {
    if (avviso) avviso->clear();
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = ApriArchiviEliminazione(numero, archivi)) return e;
    if (a.ivaDifferita) {
        if (auto e = a.pagamento ? archivi.apri(s.if_, ApriIF, ChiudiIF)
                                 : archivi.apri(s.is, ApriIS, ChiudiIS))
            return e;
        if (auto e = a.pagamento ? archivi.apri(s.sf, ApriSF, ChiudiSF)
                                 : archivi.apri(s.sd, ApriSD, ChiudiSD))
            return e;
        if (auto e = archivi.apri(s.tt, ApriTT, ChiudiTT)) return e;
    }
    QStringList scadenze;
    const ErroreArchivio esito = ScriviInOrdine<RecPR>({{s.pr.h, QStringLiteral("mc")}}, [&]() -> ErroreArchivio {
        scadenze.clear();
        Transazione tx;
        if (auto e = ErroreDi<RecMC>(tx.stato(), operazione::Registrazione)) return e;
        if (auto e = Annulla(numero, a, scadenze)) return e;  // rolled back
        return ErroreDi<RecMC>(tx.commit(), operazione::Registrazione);
    });
    if (!esito && avviso && !scadenze.isEmpty())
        *avviso = (a.pagamento ? QStringLiteral("Le scadenze fornitori saldate dal pagamento annullato restano "
                                                "saldate; la revisione della fattura (o della nota di credito) "
                                                "offrirà di eliminarle con il documento:\n")
                               : QStringLiteral("Le scadenze clienti saldate dall'incasso annullato restano "
                                                "saldate; la revisione della fattura (o della nota di credito) "
                                                "offrirà di eliminarle con il documento:\n")) +
                  scadenze.join(u'\n');
    return esito;
}

}  // namespace

ErroreArchivio AnnullaIncassoIvaDifferita(const QString& numeroRegistrazione, QString* avviso) {
    Annullamento a;
    a.ivaDifferita = true;
    return Esegui(numeroRegistrazione, a, avviso);
}

ErroreArchivio AnnullaPagamentoIvaDifferita(const QString& numeroRegistrazione, QString* avviso) {
    Annullamento a;
    a.ivaDifferita = true;
    a.pagamento = true;
    return Esegui(numeroRegistrazione, a, avviso);
}

ErroreArchivio AnnullaChiusuraContiEconomici(const QString& numeroRegistrazione, QString* avviso) {
    return Esegui(numeroRegistrazione, {{&RecCT::chiusuraEconomiciFatta}}, avviso);
}

ErroreArchivio AnnullaChiusuraContiPatrimoniali(const QString& numeroRegistrazione, QString* avviso) {
    return Esegui(numeroRegistrazione, {{&RecCT::chiusuraPatrimonialiFatta}}, avviso);
}

ErroreArchivio AnnullaBilancioApertura(const QString& numeroRegistrazione, QString* avviso) {
    return Esegui(numeroRegistrazione, {{&RecCT::aperturaContiFatta, &RecCT::dataApertura}}, avviso);
}

}  // namespace plimo
