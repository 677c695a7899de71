/*
 * Splits the VAT of a deferred-VAT invoice into items, one for each instalment that carries VAT,
 * and writes them to the sales or purchases archive. The rows' amounts are summed, then shared in
 * whole cents, and each share is filled into the session's record buffer and inserted under a new
 * number. It runs after the due dates of the same save, whose instalments are the weights of the
 * split.
 */
#include "common/posting/iva_differita.h"

#include "archive/archivi_in_uso.h"
#include "archive/inserimento_numerato.h"
#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/righe_iva.h"
#include "common/scadenze/legame_registrazione.h"

namespace plimo {

std::array<QuotaIvaDifferita, 4> QuoteIvaDifferita(Importo totale, Importo imponibile, Importo imposta, int numeroRate,
                                                    const std::array<Importo, 4>& importiRate) {
    std::array<QuotaIvaDifferita, 4> quote{};
    // A total of 0 could not divide the shares, and a single instalment needs no division.
    if (numeroRate <= 1 || totale == Importo{}) {
        quote[0] = {imponibile, imposta, totale};
        return quote;
    }
    // Each share is at most its whole (an instalment is at most the total), so the sums stay in range.
    qint64 sommaImponibile = 0, sommaImposta = 0;
    for (int k = 0; k < 4; ++k) {
        quote[k].importoRata = importiRate[k];
        quote[k].imposta = Importo::quotaTroncata(imposta.centesimi(), importiRate[k].centesimi(), totale.centesimi());
        quote[k].imponibile = Importo::quotaTroncata(imponibile.centesimi(), importiRate[k].centesimi(), totale.centesimi());
        sommaImposta += quote[k].imposta.centesimi();
        sommaImponibile += quote[k].imponibile.centesimi();
    }
    // Cutting loses cents, and instalment 1 gets them back. With total 122,00, VAT 22,00 and
    // instalments of 40,67, 40,67 and 40,66, the VAT shares are 7,33 each, 21,99 in all, so the
    // first becomes 7,34.
    quote[0].imposta = Importo::daCentesimi(quote[0].imposta.centesimi() + imposta.centesimi() - sommaImposta);
    quote[0].imponibile = Importo::daCentesimi(quote[0].imponibile.centesimi() + imponibile.centesimi() - sommaImponibile);
    return quote;
}

namespace {

void riempi(CampiIvaDifferita& voce, const Registrazione& r, bool acquisti, const QuotaIvaDifferita& quota,
            const QString& legame) {
    // For a kind that keeps six-digit numbers, "7" becomes "00007" here, and the same form goes
    // into the key and the number field.
    const QString numero = NumeroNelRegistro(r);
    const QString data = DataInChiave(DataDocumentoDigitata(r));
    // Clears what an earlier item left in the buffer, so fields not set below, such as a sale's
    // protocol, stay empty.
    voce = CampiIvaDifferita{};
    voce.chiaveDocumento = r.registroIva + numero + data;
    voce.numeroDocumento = numero;
    voce.dataDocumento = data;
    voce.registro = r.registroIva;
    voce.conto = r.conto;
    voce.imponibile = quota.imponibile.euro();
    voce.imposta = quota.imposta.euro();
    voce.importoRata = quota.importoRata.euro();
    CampoLegame(voce) = legame;
    if (acquisti) {
        voce.protocollo = ProtocolloCinqueCifre(r.protocollo);
        voce.dataRegistrazione = DataInChiave(r.dataRegistrazione);
    }
}

}  // namespace

ErroreArchivio RipartisciIvaDifferita(const Registrazione& r, const RateGenerate& rate, const QString& legame) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op || op->registro == RegistroIva::Nessuno || op->registro == RegistroIva::Corrispettivi) return {};
    const bool acquisti = LatoAcquisti(*op);

    Importo imponibile, imposta;
    for (const auto& riga : r.righe) {
        // A row without VAT leaves its taxable amount out as well, while the split below still
        // divides by the whole invoice total.
        if (riga.imposta == Importo{}) continue;
        if (acquisti) {  // as the register's "x": a credit note's non-deductible rows stay out too
            RecCIVA codice;
            if (auto e = LeggiCodiceIva(riga.codiceIva, codice)) return e;
            // Same threshold as the journal lines built from the rows, which keep such VAT out of
            // the deferred account.
            if (codice.indetraibile >= 1) continue;
        }
        const auto i = imponibile.piu(riga.imponibile);
        const auto v = imposta.piu(riga.imposta);
        if (!i || !v)
            return ErroreArchivio::rifiuto(QStringLiteral("Il totale dell'IVA differita supera l'importo massimo registrabile (%1).")
                               .arg(Importo::daCentesimi(Importo::MassimoCentesimi).testo()));
        imponibile = *i;
        imposta = *v;
    }
    // A credit note gives one item of its amounts negated, whatever the party's payment condition.
    const bool nota = op->notaCredito;
    // A count of 1 takes the early return, so the empty array is never used as weights.
    const auto quote = nota ? QuoteIvaDifferita(r.totale.opposto(), imponibile.opposto(), imposta.opposto(), 1, {})
                            : QuoteIvaDifferita(r.totale, imponibile, imposta, rate.numeroRate, rate.importiRate);

    Sessione& s = sessione();
    ArchiviInUso archivi;
    // A failed begin or commit is reported on the items' archive.
    auto su = [acquisti](int stato, int operazione) {
        return acquisti ? ErroreDi<RecIF>(stato, operazione) : ErroreDi<RecIS>(stato, operazione);
    };
    if (auto e = acquisti ? archivi.apri(s.if_, ApriIF, ChiudiIF) : archivi.apri(s.is, ApriIS, ChiudiIS)) return e;
    Transazione tx;  // all the items or none (a savepoint of the save's transaction)
    if (auto e = su(tx.stato(), operazione::Registrazione)) return e;
    for (const auto& quota : quote) {
        // VAT of 1 cent over three equal instalments is cut to 0, 0 and 0, then instalment 1 gets
        // the cent: one item is written.
        if (quota.imposta == Importo{}) continue;
        ErroreArchivio e;
        if (acquisti) {
            riempi(s.if_.r2, r, true, quota, legame);
            e = InserisciConNumeroNuovo(s.if_, "isf");
        } else {
            riempi(s.is.r2, r, false, quota, legame);
            e = InserisciConNumeroNuovo(s.is, "is");
        }
        // Returns before the commit, and the caller in turn leaves the whole save uncommitted.
        if (e) return e;
    }
    return su(tx.commit(), operazione::Registrazione);
}

}  // namespace plimo
