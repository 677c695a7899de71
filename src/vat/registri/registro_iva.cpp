/*
 * Prepares and compiles a VAT register and keeps the mark of the last month printed for good.
 * CompilaRegistroIva opens no archive, so ApriArchiviRegistro must have run before it; it then
 * passes one page, one list of codes and one list of warnings to the print function of the chosen
 * register. The mark is separate: compiling does not write it, and the caller stores it with
 * SegnaStampaDefinitiva. Reading and writing the mark share the key from ChiaveStampaDefinitiva,
 * where an empty key means that no mark is kept.
 */
#include "vat/registri/registro_iva.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "common/controlli/avvisi_stampa.h"
#include "vat/registri/pagina_registro.h"

namespace plimo {

using namespace registri;

namespace {

// A month outside 1-12 gives an empty name, which also guards the index into the list of names.
QString nomeMese(int mese) { return mese >= 1 && mese <= 12 ? nomiMesi()[mese - 1] : QString(); }

// Blank or non-numeric text converts to 0, the same value as a month never printed; "07" gives 7.
int meseSegnato(const RecPR& segno) { return segno.testo.trimmed().toInt(); }

// The stored mark: the month (0 never printed, or a counter never written).
ErroreArchivio leggiSegno(const QString& chiave, int& mese) {
    // `pr.r` is the session's shared record buffer, so it is read straight after the search that
    // fills it.
    auto& pr = sessione().pr;
    const EsitoRicerca l = pr.cerca(ChiaveNome, chiave);
    if (l.errore) return l.errore;
    mese = l == Lettura::Trovato ? meseSegnato(pr.r) : 0;
    return {};
}

}  // namespace

void AvvisiRegistro::archivio(ErroreArchivio errore) {
    // The status must be tested before the next line moves `errore` into the list.
    if (errore.stato != stato::NonTrovato) guasto_ = true;
    elenco_.append({std::move(errore), {}, 0, {}});
}

void AvvisiRegistro::messaggio(const QString& testo, int tipo, const QString& titolo) {
    elenco_.append({{}, testo, tipo, titolo});
}

QString ComponiTitoloRegistro(TipoRegistro tipo, const QString& registro, int mese, const QString& anno) {
    // Receipts is the starting value, and the two tests below replace it for sales and purchases.
    QString prefisso = QStringLiteral("REGISTRO IVA CORRISPETTIVI ");
    if (tipo == TipoRegistro::Vendite) prefisso = QStringLiteral("REGISTRO IVA VENDITE ");
    if (tipo == TipoRegistro::Acquisti) prefisso = QStringLiteral("REGISTRO IVA ACQUISTI ");
    return prefisso + registro + QStringLiteral("   Mese: ") + nomeMese(mese) + QStringLiteral("  Anno: ") + anno;
}

QString ControllaOpzioniRegistro(const OpzioniRegistroIva& opzioni) {
    // Zero is refused only when numbering is on. It is also the default of `numeroPagina`, so
    // switching numbering on without setting a first page is refused.
    if (opzioni.numerazione && opzioni.numeroPagina == 0)
        return QStringLiteral("Il numero di pagina iniziale non può essere zero");
    return {};
}

ErroreArchivio ApriArchiviRegistro(TipoRegistro tipo, ArchiviInUso& archivi) {
    Sessione& s = sessione();
    // The codes archive comes first because all three registers need it; receipts leaves the
    // switch and reaches the opening of `ic` at the end.
    if (auto e = archivi.apri(s.civa, ApriCIVA, ChiudiCIVA)) return e;
    switch (tipo) {
    case TipoRegistro::Vendite: return archivi.apri(s.iv, ApriIV, ChiudiIV);
    case TipoRegistro::Acquisti: return archivi.apri(s.ia, ApriIA, ChiudiIA);
    case TipoRegistro::Corrispettivi: break;
    }
    return archivi.apri(s.ic, ApriIC, ChiudiIC);
}

EsitoReport CompilaRegistroIva(DocumentoReport& doc, const OpzioniRegistroIva& opzioni, AvvisiRegistro& avvisi,
                               const ProgressoReport& progresso) {
    // The codes are loaded before any row is read because the print functions add each row's
    // amounts into this list and take the totals from it.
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
    // The last page is written and the document closed whatever the outcome, so a cancelled or
    // failed compile also leaves an ended document; only `esito` tells them apart.
    pagina.scrivi();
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

ErroreArchivio UltimoMeseStampato(TipoRegistro tipo, const QString& registro, int& mese) {
    mese = 0;
    const QString chiave = ChiaveStampaDefinitiva(tipo, registro);
    // The receipts register has no key, so it comes back as month 0 without touching `pr`.
    if (chiave.isEmpty()) return {};
    return leggiSegno(chiave, mese);
}

ErroreArchivio SegnaStampaDefinitiva(TipoRegistro tipo, const QString& registro, int mese) {
    const QString chiave = ChiaveStampaDefinitiva(tipo, registro);
    // No error here does not prove that a mark was written: receipts and months outside 1-12 also
    // return without one.
    if (chiave.isEmpty() || mese < 1 || mese > 12) return {};
    // Any month is taken as it comes: an earlier one printed again for good, or one after a gap, replaces the
    // mark. Written under the counter's lock; the counter value of these keys carries nothing.
    auto& pr = sessione().pr;
    // Declared at function level so that the lock outlives the put at the end.
    BloccoRecord blocco;
    if (auto e = ErroreDi<RecPR>(blocco.prendi(pr.h, chiave), operazione::Lettura)) return e;
    pr.r2 = RecPR{};
    // Stored as two digits, so March is "03", which meseSegnato reads back as 3.
    pr.r2.testo = QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0'));
    return pr.put(chiave, PutInserisciOSostituisci);
}

}  // namespace plimo
