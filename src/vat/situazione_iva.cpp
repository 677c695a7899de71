/*
 * Works out the VAT situation of a period: the earlier balance plus deductible purchase VAT, less
 * the VAT of sales and receipts. `CalcolaSituazioneIva` opens the archives and holds one read
 * transaction around `leggiSituazione`, which walks the registers and the deferred items in turn
 * and adds to `sit`. Deferred rows are left out of the registers and counted from `if` and `is` in
 * the period they are settled. Codes missing from the table are collected on the way and reported
 * after the transaction.
 */
#include "vat/situazione_iva.h"

#include "archive/record_manager.h"
#include "archive/scorri_campi.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "vat/liquidazione/liquidazione_iva.h"
#include "vat/saldi_iva.h"

#include <QHash>
#include <QStringList>

namespace plimo {

namespace {

// True for "1x", false for "1": the ending that marks a sales row typed by hand as deferred. Its
// VAT must not be counted from the register as well as from its item.
bool differita(const QString& registro) { return registro.endsWith(QLatin1Char('x')); }

// Adds the stored amount `euro` of a record of type R to `totale`; the error of a value that does not convert.
template <class R>
ErroreArchivio somma(Importo& totale, double euro) {
    Importo importo;
    if (auto e = Importo::daArchivio<R>(euro, importo)) return e;
    // Reached only after a good conversion, so a bad amount leaves `totale` as it was. Adding
    // cents keeps the sum exact.
    totale = Importo::daCentesimi(totale.centesimi() + importo.centesimi());
    return {};
}

// The walks, inside the caller's read transaction. Codes missing from `civa` go to `mancanti`.
ErroreArchivio leggiSituazione(const PeriodoIva& periodo, SituazioneIva& sit, QStringList& mancanti) {
    Sessione& s = sessione();
    const QStringList mesi = periodo.mesi();
    const QString inizio = periodo.inizio(s.annoContabile), fine = periodo.fine(s.annoContabile);
    // The rows of the period's months and the deferred items settled in it, each read with the fields its
    // visit uses and nothing else.
    const std::vector<FiltroColonna> nelPeriodo{FiltroColonna::uguale(QStringLiteral("mese"), mesi)};
    // Deferred items are chosen by the date they were settled, not by a month of registration as
    // the register rows are.
    const std::vector<FiltroColonna> saldatiNelPeriodo{FiltroColonna::tra(QStringLiteral("dataIncasso"), inizio, fine)};

    if (auto e = s.si.trova(ChiaveNome, QStringLiteral("1"))) return e;  // the record is always there
    // The prior-year credit has its own field in the record, so its element number must not be
    // used as an index into `saldoPeriodo`.
    const int el = periodo.elementoSaldoPrecedente();
    if (auto e = Importo::daArchivio<RecSI>(
            el == ElementoCreditoAnnoPrecedente ? s.si.r.creditoAnnoPrecedente : s.si.r.saldoPeriodo[el],
            sit.saldoPrecedente))
        return e;

    // Purchases: only the deductible codes count; each code is read once.
    QHash<QString, bool> deducibile;
    // Shared by all the walks below. A visit stores its error here and returns false to stop, so
    // each walk is followed by a test of it before the next one starts.
    ErroreArchivio fallita;
    const QStringList campiAcquisti = NomiCampi<&RecIA::registro, &RecIA::imposta, &RecIA::codiceIva>();
    if (auto e = s.ia.scorriFiltrato(ChiaveNome, nelPeriodo, campiAcquisti, [&](const RecIA& r) {
            if (differita(r.registro)) return true;
            auto it = deducibile.constFind(r.codiceIva);
            if (it == deducibile.constEnd()) {
                const EsitoRicerca l = s.civa.cerca(RecCIVA::ChiaveCodice, r.codiceIva);
                if ((fallita = l.errore)) return false;
                if (l == Lettura::Assente && !mancanti.contains(r.codiceIva)) mancanti << r.codiceIva;
                // Counted only when the code is found and its `indetraibile` is 0. A missing code
                // is cached as not deductible, so its rows add nothing. `s.civa.r` is read only
                // after a successful search, as otherwise it would not hold this code's record.
                it = deducibile.insert(r.codiceIva, l == Lettura::Trovato && s.civa.r.indetraibile == 0);
            }
            if (it.value()) fallita = somma<RecIA>(sit.acquisti, r.imposta);
            return !fallita;
        }))
        return e;
    if (fallita) return fallita;

    // Being settled in the period is not enough: the item's own date must not fall after the
    // period's end. With a period ending 20240331, an item settled on 20240210 but dated 20240405
    // is left out. Purchases pass their registration date, sales their document date.
    auto pagatoNelPeriodo = [&](const CampiIvaDifferita& r, const QString& dataLimite) {
        return !r.dataIncasso.isEmpty() && dataLimite <= fine && r.dataIncasso >= inizio && r.dataIncasso <= fine;
    };
    const QStringList campiIf = NomiCampi<&RecIF::dataIncasso, &RecIF::imposta, &RecIF::dataRegistrazione>();
    if (auto e = s.if_.scorriFiltrato(ChiaveNome, saldatiNelPeriodo, campiIf, [&](const RecIF& r) {
            if (pagatoNelPeriodo(r, r.dataRegistrazione)) fallita = somma<RecIF>(sit.acquisti, r.imposta);
            return !fallita;
        }))
        return e;
    if (fallita) return fallita;

    if (auto e = s.iv.scorriFiltrato(ChiaveNome, nelPeriodo, NomiCampi<&RecIV::registro, &RecIV::imposta>(), [&](const RecIV& r) {
            if (!differita(r.registro)) fallita = somma<RecIV>(sit.vendite, r.imposta);
            return !fallita;
        }))
        return e;
    if (fallita) return fallita;
    const QStringList campiIs = NomiCampi<&RecIS::dataIncasso, &RecIS::imposta, &RecIS::dataDocumento>();
    if (auto e = s.is.scorriFiltrato(ChiaveNome, saldatiNelPeriodo, campiIs, [&](const RecIS& r) {
            if (pagatoNelPeriodo(r, r.dataDocumento)) fallita = somma<RecIS>(sit.vendite, r.imposta);
            return !fallita;
        }))
        return e;
    if (fallita) return fallita;

    // No deferred test here: every receipts row of the period's months counts.
    if (auto e = s.ic.scorriFiltrato(ChiaveNome, nelPeriodo, NomiCampi<&RecIC::imposta>(), [&](const RecIC& r) {
            fallita = somma<RecIC>(sit.corrispettivi, r.imposta);
            return !fallita;
        }))
        return e;
    if (fallita) return fallita;

    // Positive is in the company's favour: balance 100, purchases 500, sales 700 and receipts 50
    // give -150, VAT owed.
    sit.risultato = Importo::daCentesimi(sit.saldoPrecedente.centesimi() + sit.acquisti.centesimi() -
                                         sit.vendite.centesimi() - sit.corrispettivi.centesimi());
    return {};
}

}  // namespace

ErroreArchivio CalcolaSituazioneIva(const PeriodoIva& periodo, SituazioneIva& sit) {
    sit = {};
    ArchiviInUso archivi;  // the situation reads what a settlement reads
    if (auto e = UsaArchiviLiquidazione(archivi)) return e;

    QStringList mancanti;
    // The lambda gives `lettura` a scope of its own, so the read transaction has ended, on success
    // or failure, before the lines below run.
    const ErroreArchivio guasto = [&] {
        TransazioneLettura lettura;
        if (auto e = ErroreDi<RecSI>(lettura.stato(), operazione::Lettura)) return e;
        return leggiSituazione(periodo, sit, mancanti);
    }();
    // Nothing waits for a person while the read transaction is held: the window reports a failure.
    if (guasto) {
        // Sums gathered before the failure are dropped, so a partial situation cannot be taken for
        // a result. The missing codes are not reported in this case.
        sit = {};
        return guasto;
    }
    // Each code appears once, however many rows carry it. The result still stands, without the VAT
    // of those rows.
    for (const QString& codice : mancanti)
        Messaggio(QStringLiteral("Il codice iva \"%1\" di una riga del registro acquisti non è nella tabella "
                                 "iva: l'imposta della riga non è stata contata.")
                      .arg(codice),
                  tipo_messaggio::Avviso, QStringLiteral("Situazione Iva"));
    return {};
}

}  // namespace plimo
