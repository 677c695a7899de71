#include "common/posting/iva_differita.h"

#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/esito.h"
#include "common/posting/importi.h"
#include "common/posting/righe_iva.h"

namespace plimo {

std::array<QuotaIvaDifferita, 4> QuoteIvaDifferita(qint64 totale, qint64 imponibile, qint64 imposta, int numeroRate,
                                                    const std::array<qint64, 4>& importiRate) {
    std::array<QuotaIvaDifferita, 4> quote{};
    if (numeroRate <= 1 || totale == 0) {
        quote[0] = {imponibile, imposta, totale};
        return quote;
    }
    qint64 sommaImponibile = 0, sommaImposta = 0;
    for (int k = 0; k < 4; ++k) {
        quote[k].importoRata = importiRate[k];
        quote[k].imposta = QuotaTroncata(imposta, importiRate[k], totale);
        quote[k].imponibile = QuotaTroncata(imponibile, importiRate[k], totale);
        sommaImposta += quote[k].imposta;
        sommaImponibile += quote[k].imponibile;
    }
    quote[0].imposta += imposta - sommaImposta;
    quote[0].imponibile += imponibile - sommaImponibile;
    return quote;
}

namespace {

struct Destinazione {
    const char* contatore;
    int archivio;  // number in the archive-error report
    int posContatore;
    int posScrittura;
};

// Inserts the item in the write buffer under the next number of the counter, taken under its lock; a number
// already used (a counter behind the archive, which spans the years) makes it take the next one.
template <class R>
int inserisci(Archivio<R>& archivio, const Destinazione& d) {
    auto& pr = sessione().pr;
    const QString contatore = QLatin1String(d.contatore);
    BloccoRecord blocco;
    if (blocco.prendi(pr.h, contatore) != stato::Ok) {
        ControllaStato(operazione::Lettura, 4, d.posContatore);
        return statoArchivio();
    }
    int s = stato::Ok;
    do {
        const qint32 n = ContatoreSuccessivo(contatore, d.posContatore);
        if (n < 0) return statoArchivio();
        s = Esito(archivio.put(NomeOttoCifre(n), PutSoloInserimento));
    } while (s == stato::NomeEsistente);
    if (s != stato::Ok) {
        ControllaStato(operazione::Registrazione, d.archivio, d.posScrittura);
        return s;
    }
    (void)archivio.flush();  // Riporta reads the status
    return Riporta(operazione::Registrazione, d.archivio, d.posScrittura);
}

void riempi(CampiIvaDifferita& voce, const Registrazione& r, bool acquisti, const QuotaIvaDifferita& quota) {
    const QString numero = NumeroNelRegistro(r);
    const QString data = DataInChiave(DataDocumentoDigitata(r));
    voce = CampiIvaDifferita{};
    voce.chiaveDocumento = r.registroIva + numero + data;
    voce.numeroDocumento = numero;
    voce.dataDocumento = data;
    voce.registro = r.registroIva;
    voce.conto = r.conto;
    voce.imponibile = Euro(quota.imponibile);
    voce.imposta = Euro(quota.imposta);
    voce.importoRata = Euro(quota.importoRata);
    if (acquisti) {
        voce.protocollo = ProtocolloCinqueCifre(r.protocollo);
        voce.dataRegistrazione = DataInChiave(r.dataRegistrazione);
    }
}

}  // namespace

int RipartisciIvaDifferita(const Registrazione& r, int numeroRate, const std::array<qint64, 4>& importiRate) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op || op->registro == RegistroIva::Nessuno || op->registro == RegistroIva::Corrispettivi) return stato::Ok;
    const bool acquisti = LatoAcquisti(*op);

    qint64 imponibile = 0, imposta = 0;
    for (const auto& riga : r.righe) {
        if (riga.imposta == 0) continue;
        if (acquisti) {
            RecCIVA codice;
            if (int s = LeggiCodiceIva(riga.codiceIva, codice)) return s;
            if (codice.indetraibile >= 1) continue;
        }
        imponibile += riga.imponibile;
        imposta += riga.imposta;
    }
    const qint64 totale = op->notaCredito ? -r.totale : r.totale;
    const auto quote = QuoteIvaDifferita(totale, imponibile, imposta, numeroRate, importiRate);

    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (int e = acquisti ? archivi.usa(s.if_, ApriIF, ChiudiIF) : archivi.usa(s.is, ApriIS, ChiudiIS)) return e;
    const int numeroArchivio = acquisti ? 53 : 49;
    Transazione tx;  // all the items or none (a savepoint of the save's transaction)
    if (int e = EsitoTransazione(tx.stato(), numeroArchivio, 3115)) return e;
    for (const auto& quota : quote) {
        if (quota.imposta == 0) continue;
        int e = stato::Ok;
        if (acquisti) {
            riempi(s.if_.r2, r, true, quota);
            e = inserisci(s.if_, {"isf", 53, 3111, 3112});
        } else {
            riempi(s.is.r2, r, false, quota);
            e = inserisci(s.is, {"is", 49, 3113, 3114});
        }
        if (e != stato::Ok) return e;
    }
    return EsitoTransazione(tx.commit(), numeroArchivio, 3115);
}

}  // namespace plimo
