/*
 * Turns the rows of a registration into rows of a VAT register. The rows are first summed by VAT
 * code, taking rate and deductibility from the code table; then each sum with a taxable amount
 * goes into the one register that the operation's kind selects, all inside one transaction. Code
 * lookups share a map held by a file-level pointer, which exists only while a
 * CodiciIvaDelSalvataggio lives; without it each lookup reads the table.
 */
#include "common/posting/righe_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/codici_operazione.h"

#include <map>

namespace plimo {

// Fifteen significant digits keep binary noise out of the text. A negative rate has its minus sign
// where the blank would be: 22 gives " 22", -4 gives "-4".
QString AliquotaNelRegistro(double aliquota) {
    const QString numero = QString::number(aliquota, 'g', 15);
    return aliquota < 0 ? numero : u' ' + numero;
}

ErroreArchivio ApriCIVA(Dove dove) {
    return sessione().civa.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecCIVA::tag)), dove);
}

void ChiudiCIVA() {
    sessione().civa.chiudi();
}

namespace {

// The codes read by the save in course; null outside a save.
std::map<QString, RecCIVA>* codiciLetti = nullptr;

}  // namespace

CodiciIvaDelSalvataggio::CodiciIvaDelSalvataggio() {
    if (codiciLetti) return;
    codiciLetti = new std::map<QString, RecCIVA>;
    proprio_ = true;
}

CodiciIvaDelSalvataggio::~CodiciIvaDelSalvataggio() {
    // Only the object that allocated the map frees it. One built while the map existed leaves it
    // alone, so the outer object has to outlive the inner ones.
    if (!proprio_) return;
    delete codiciLetti;
    codiciLetti = nullptr;
}

ErroreArchivio LeggiCodiceIva(const QString& codice, RecCIVA& voce) {
    // Cleared before anything can fail, so after an error or a refusal the caller holds a default
    // record and not the previous code's data.
    voce = RecCIVA{};
    if (codice.trimmed().isEmpty()) return {};
    if (codiciLetti) {
        // The key is the code exactly as passed: "22" and "22 " are two entries, each read once.
        if (const auto letto = codiciLetti->find(codice); letto != codiciLetti->end()) {
            voce = letto->second;
            return {};
        }
    }
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().civa, ApriCIVA, ChiudiCIVA)) return e;
    auto& civa = sessione().civa;
    const EsitoRicerca letto = civa.cerca(1, codice);
    // Tested before absence, so that a failed read is not reported as a code that does not exist.
    if (letto.errore) return letto.errore;
    if (letto == Lettura::Assente)
        return ErroreArchivio::rifiuto(QStringLiteral("Il codice IVA %1 non esiste.").arg(codice.trimmed()));
    voce = civa.r;
    // Only codes that were found are remembered; a missing one is searched again at the next call.
    if (codiciLetti) codiciLetti->emplace(codice, voce);
    return {};
}

ErroreArchivio TabellaIva(const std::vector<RigaGriglia>& righe, std::vector<VoceIva>& tabella) {
    tabella.clear();
    for (const auto& riga : righe) {
        // Codes are matched by exact text. Rows of codes 22, 10, 22 with taxable 100, 50, 30 give
        // two entries, 130 and 50.
        auto voce = std::find_if(tabella.begin(), tabella.end(), [&](const VoceIva& v) { return v.codice == riga.codiceIva; });
        if (voce == tabella.end()) {
            RecCIVA codice;
            if (auto e = LeggiCodiceIva(riga.codiceIva, codice)) return e;
            tabella.push_back({riga.codiceIva, {}, {}, codice.aliquota, codice.indetraibile >= 1});
            // The insertion may have moved the vector's storage, so the iterator is taken again.
            voce = tabella.end() - 1;
        }
        // Both sums are computed before either is stored, so an entry never has one amount updated
        // without the other. The limit applies to each partial sum, even if a later negative row
        // would bring the total back under it.
        const auto imponibile = voce->imponibile.piu(riga.imponibile);
        const auto imposta = voce->imposta.piu(riga.imposta);
        if (!imponibile || !imposta)
            return ErroreArchivio::rifiuto(QStringLiteral("Il totale del codice IVA %1 supera l'importo massimo registrabile (%2).")
                               .arg(riga.codiceIva.trimmed(),
                                    Importo::daCentesimi(Importo::MassimoCentesimi).testo()));
        voce->imponibile = *imponibile;
        voce->imposta = *imposta;
    }
    return {};
}

ErroreArchivio ScriviRigheIva(const Registrazione& r, const QString& legame) {
    const Operazione* op = OperazioneDelCodice(r.tipoOperazione);
    if (!op || op->registro == RegistroIva::Nessuno) return {};
    std::vector<VoceIva> tabella;
    // Done before the register is opened, so an unknown code or an excessive sum is refused with
    // no row written.
    if (auto e = TabellaIva(r.righe, tabella)) return e;

    Sessione& s = sessione();
    ArchiviInUso archivi;
    const ErroreArchivio aperto =
        op->registro == RegistroIva::Acquisti  ? archivi.apri(s.ia, ApriIA, ChiudiIA)
        : op->registro == RegistroIva::Vendite ? archivi.apri(s.iv, ApriIV, ChiudiIV)
                                               : archivi.apri(s.ic, ApriIC, ChiudiIC);
    if (aperto) return aperto;
    // A failed begin or commit is reported on the register's archive.
    auto transazione = [&](int stato) {
        return op->registro == RegistroIva::Acquisti  ? ErroreDi<RecIA>(stato, operazione::Registrazione)
               : op->registro == RegistroIva::Vendite ? ErroreDi<RecIV>(stato, operazione::Registrazione)
                                                      : ErroreDi<RecIC>(stato, operazione::Registrazione);
    };
    Transazione tx;  // all the rows or none (a savepoint of the save's transaction)
    if (auto e = transazione(tx.stato())) return e;

    const QString dataDocumento = DataDocumentoDigitata(r);
    // Receipts are entered in the month of their document, the other registers in that of the registration.
    const QString& dataMese = op->registro == RegistroIva::Corrispettivi ? dataDocumento : r.dataRegistrazione;
    // A purchase registered on 3 March for a document of 27 February gets "03"; receipts with the
    // same dates get "02".
    const QString mese = Data::daTesto(dataMese).qdate().toString(QStringLiteral("MM"));
    // A credit note enters its amounts negated, and the year of the invoice it refers to.
    const auto segno = [&](Importo i) { return op->notaCredito ? i.opposto() : i; };
    const QString annoRiferimento = op->notaCredito ? r.dataRiferimento.left(4) : QString();
    // The search for linked items in voci_collegate.cpp tests the same value 2, so the two must
    // change together.
    const bool differita = r.origine == 2;
    for (const auto& voce : tabella) {
        // Rows that cancel out, such as 100 and -100 under one code, leave no register row.
        if (voce.imponibile == Importo{}) continue;
        QString registro = r.registroIva;
        // A non-deductible code's VAT is never deducted, so no purchase document defers it: neither the invoice
        // nor its credit note, which would otherwise give back at its payment a deduction never made.
        const bool conX = differita && voce.imposta != Importo{} && !(LatoAcquisti(*op) && voce.indetraibile);
        const Importo imponibile = segno(voce.imponibile), imposta = segno(voce.imposta);
        ErroreArchivio esito;
        switch (op->registro) {
        case RegistroIva::Acquisti: {
            // The archive's write buffer, which InserisciRigaRegistro then stores. It is reset for
            // each code so that no field survives from the row before.
            RecIA& riga = s.ia.r2;
            riga = RecIA{};
            riga.mese = mese;
            riga.protocollo = ProtocolloCinqueCifre(r.protocollo);
            // Kept as typed, unlike the sales number; the removal in voci_collegate.cpp pads both
            // sides before comparing.
            riga.numeroDocumento = r.numeroDocumento;
            riga.dataDocumento = dataDocumento;
            riga.conto = r.conto;
            riga.imponibile = imponibile.euro();
            riga.codiceIva = voce.codice;
            riga.aliquota = AliquotaNelRegistro(voce.aliquota);
            riga.imposta = imposta.euro();
            // The key takes the register without the "x", so deferred rows are found under the
            // same six characters as the others: register 1 and protocol 00042 give "100042",
            // while the register field holds "1x".
            riga.chiaveRegistroProtocollo = registro + riga.protocollo;
            riga.registro = conX ? registro + u'x' : registro;
            riga.dataRegistrazione = r.dataRegistrazione;
            riga.annoRiferimento = annoRiferimento;
            riga.legame = legame;
            esito = InserisciRigaRegistro(s.ia, "ia", NuovoNumeroIA);
            break;
        }
        case RegistroIva::Vendite: {
            RecIV& riga = s.iv.r2;
            riga = RecIV{};
            riga.mese = mese;
            riga.numeroDocumento = NumeroCinqueCifre(r.numeroDocumento);
            riga.dataDocumento = dataDocumento;
            riga.conto = r.conto;
            riga.imponibile = imponibile.euro();
            riga.codiceIva = voce.codice;
            riga.aliquota = AliquotaNelRegistro(voce.aliquota);
            riga.imposta = imposta.euro();
            riga.chiaveRegistroNumero = registro + riga.numeroDocumento;
            riga.registro = conX ? registro + u'x' : registro;
            // For a credit note the reference year follows the date in this same field; otherwise
            // the appended text is empty.
            riga.dataRegistrazione = r.dataRegistrazione + annoRiferimento;
            riga.legame = legame;
            esito = InserisciRigaRegistro(s.iv, "iv", NuovoNumeroIV);
            break;
        }
        case RegistroIva::Corrispettivi: {
            RecIC& riga = s.ic.r2;
            riga = RecIC{};
            riga.mese = mese;
            riga.numero = NumeroCinqueCifre(r.numeroDocumento);
            riga.data = DataInChiave(dataDocumento);
            riga.imponibile = imponibile.euro();
            riga.codiceIva = voce.codice;
            riga.aliquota = AliquotaNelRegistro(voce.aliquota);
            riga.imposta = imposta.euro();
            // Receipts keep the bare register even with deferred VAT.
            riga.registro = registro;
            riga.chiaveRegistroNumero = registro + riga.numero;
            riga.legame = legame;
            esito = InserisciRigaRegistro(s.ic, "ic", NuovoNumeroIC);
            break;
        }
        case RegistroIva::Nessuno: break;
        }
        // Leaving before the commit gives up the rows already inserted for earlier codes too.
        if (esito) return esito;
    }
    return transazione(tx.commit());
}

}  // namespace plimo
