/*
 * Checks a VAT register row typed by hand, works out its VAT and writes it to the purchase, sales
 * or receipts archive. `ControllaRigaManuale` runs first and hands back the party's account, which
 * `RegistraRigaManualeIva` stores as given without looking it up again. The write settles the rate
 * and the instalment amount before it opens an archive, then puts the row and, for a deferred
 * sale, its open item under one transaction. Records are filled in the session's shared `r2`
 * buffers, so each is reset before use.
 */
#include "vat/rettifiche/riga_manuale_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/inserimento_numerato.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/posting/righe_iva.h"
#include "common/scadenze/legame_registrazione.h"
#include "vat/rettifiche/parte_iva.h"
#include "vat/rettifiche/voci_differite.h"

namespace plimo {

namespace {

// Zeros in front keep text keys in number order: 42 gives "00042". A number of more than five
// digits is kept whole, not cut.
QString CinqueCifre(qint64 numero) { return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')); }

// The link a row typed by hand carries: of no registration, so that no removal of one takes it, and a revision
// finds its number held by another document.
QString LegameManuale() { return datiSessione().annoContabile + QStringLiteral("/manuale"); }

// The month of a typed date "dd/mm/yyyy", two digits.
QString Mese(const QString& data) { return Data::daTesto(data).qdate().toString(QStringLiteral("MM")); }

}  // namespace

// A failed read is returned, a failed check comes back in `esito` with an empty return, so a
// caller must look at both. `conto` may already be filled when a later check fails: `esito.campo`
// tells whether the row passed, not `conto`.
ErroreArchivio ControllaRigaManuale(const RigaManualeIva& riga, ControlloRigaManuale& esito, QString& conto) {
    using C = CampoRigaManuale;
    esito = {};
    conto.clear();
    const bool corrispettivi = riga.registro == RegistroIva::Corrispettivi;
    // A description that is typed but not found is reported ahead of everything else, even a
    // missing register; an empty one waits for its turn in the chain below. Receipts have no party
    // and leave `conto` empty.
    if (!corrispettivi && !riga.parte.isEmpty()) {
        const TipoParteIva tipo = riga.registro == RegistroIva::Acquisti ? TipoParteIva::Fornitore : TipoParteIva::Cliente;
        if (auto e = ContoDellaParte(riga.parte, tipo, conto)) return e;
        if (conto.isEmpty()) {
            esito = {C::Parte, {}};
            return {};
        }
    }
    // The first branch that matches decides the message. Each date is tested for its empty form
    // before it is tested as a refused date, so the two cases keep separate messages. Purchases
    // are held to a protocol, sales and receipts to a number; a purchase without a supplier's
    // document number passes.
    if (riga.numeroRegistro.isEmpty()) esito = {C::Registro, {}};
    else if (!corrispettivi && riga.parte.isEmpty())
        esito = {C::Parte, QStringLiteral("Non è stato inserito il cliente/fornitore")};
    else if (DataNonInserita(riga.dataRegistrazione))
        esito = {C::DataRegistrazione, QStringLiteral("Non è stata inserita la data")};
    else if (DataScritta::leggi(riga.dataRegistrazione).rifiutata())
        esito = {C::DataRegistrazione, MessaggioDataNonValida()};
    else if (DataNonInserita(riga.dataDocumento))
        esito = {C::DataDocumento, QStringLiteral("Non è stata inserita la data")};
    else if (DataScritta::leggi(riga.dataDocumento).rifiutata())
        esito = {C::DataDocumento, MessaggioDataNonValida()};
    else if (riga.registro != RegistroIva::Acquisti && riga.numero == 0)
        esito = {C::Numero, QStringLiteral("Non è stata inserito il documento")};
    else if (riga.registro == RegistroIva::Acquisti && riga.protocollo == 0)
        esito = {C::Protocollo, QStringLiteral("Non è stata inserito il protocollo")};
    else if (riga.codiceIva.isEmpty())
        esito = {C::CodiceIva, QStringLiteral("Non è stata inserito il codice iva")};
    return {};
}

// `imposta` is assigned only once the code has been read, so after a failure it still holds its
// earlier value.
ErroreArchivio ImpostaDelCodice(Importo imponibile, const QString& codiceIva, Importo& imposta) {
    RecCIVA codice;
    if (auto e = LeggiCodiceIva(codiceIva, codice)) return e;
    imposta = imponibile.iva(codice.aliquota);
    return {};
}

ErroreArchivio RegistraRigaManualeIva(const RigaManualeIva& riga, const QString& conto) {
    if (auto e = RifiutoDataScritta(riga.dataRegistrazione)) return e;
    if (auto e = RifiutoDataScritta(riga.dataDocumento)) return e;
    RecCIVA codice;
    if (auto e = LeggiCodiceIva(riga.codiceIva, codice)) return e;
    const QString aliquota = AliquotaNelRegistro(codice.aliquota);
    const QString mese = Mese(riga.dataRegistrazione);
    const QString registro = riga.numeroRegistro;
    // The flag counts for sales alone; on a purchase or receipts row it is ignored.
    const bool differita = riga.registro == RegistroIva::Vendite && riga.differita;
    Importo rata;
    // The sum is tested before any archive is opened, so an amount too large refuses the whole row
    // with nothing to undo.
    if (differita)
        if (auto e = ImportoRata(riga.imponibile, riga.imposta, rata)) return e;

    Sessione& s = sessione();
    // Declared before `tx`, so it is destroyed after it: the transaction ends before the archives
    // are let go, on the early returns too.
    ArchiviInUso archivi;
    const ErroreArchivio aperto = riga.registro == RegistroIva::Acquisti  ? archivi.apri(s.ia, ApriIA, ChiudiIA)
                                  : riga.registro == RegistroIva::Vendite ? archivi.apri(s.iv, ApriIV, ChiudiIV)
                                                                          : archivi.apri(s.ic, ApriIC, ChiudiIC);
    if (aperto) return aperto;
    if (differita)
        if (auto e = archivi.apri(s.is, ApriIS, ChiudiIS)) return e;

    Transazione tx;
    // Ties a failure to start or commit the transaction to the archive the row goes to.
    auto su = [&](int stato) {
        return riga.registro == RegistroIva::Acquisti  ? ErroreDi<RecIA>(stato, operazione::Registrazione)
               : riga.registro == RegistroIva::Vendite ? ErroreDi<RecIV>(stato, operazione::Registrazione)
                                                       : ErroreDi<RecIC>(stato, operazione::Registrazione);
    };
    if (auto e = su(tx.stato())) return e;
    // The fields every register row has.
    auto comuni = [&](auto& r) {
        r.mese = mese;
        r.imponibile = riga.imponibile.euro();
        r.codiceIva = riga.codiceIva;
        r.aliquota = aliquota;
        r.imposta = riga.imposta.euro();
        r.registro = registro;
        r.legame = LegameManuale();
    };
    // And those of a purchase or sales row.
    auto conParte = [&](auto& r) {
        comuni(r);
        r.dataDocumento = riga.dataDocumento;
        r.conto = conto;
        r.dataRegistrazione = riga.dataRegistrazione;
    };
    switch (riga.registro) {
    case RegistroIva::Acquisti: {
        RecIA& r = s.ia.r2;
        // The buffer outlives the call; without the reset, fields not set below would carry over
        // from an earlier write.
        r = RecIA{};
        conParte(r);
        r.protocollo = CinqueCifre(riga.protocollo);
        r.numeroDocumento = riga.documento;
        // Register digit and padded protocol: register "1" and protocol 42 give "100042".
        r.chiaveRegistroProtocollo = registro + r.protocollo;
        if (auto e = InserisciRigaRegistro(s.ia, "ia", NuovoNumeroIA)) return e;
        break;
    }
    case RegistroIva::Vendite: {
        RecIV& r = s.iv.r2;
        r = RecIV{};
        conParte(r);
        r.numeroDocumento = CinqueCifre(riga.numero);
        r.chiaveRegistroNumero = registro + r.numeroDocumento;
        // Done after the key is built, so the key keeps the bare digit: register "1" and number 42
        // give key "100042" and `registro` "1x". The VAT situation skips rows with this ending and
        // counts their VAT from `is` once collected.
        if (differita) r.registro += u'x';
        if (auto e = InserisciRigaRegistro(s.iv, "iv", NuovoNumeroIV)) return e;
        if (differita) {
            CampiIvaDifferita& v = s.is.r2;
            // The reset leaves `dataIncasso` empty, which is what makes the item an open one.
            v = CampiIvaDifferita{};
            v.numeroDocumento = r.numeroDocumento;
            v.dataDocumento = DataInChiave(riga.dataDocumento);
            // Register "1", number 42 and 15/03/2024 give "10004220240315". The register here is
            // the bare digit, without the 'x' of the sales row.
            v.chiaveDocumento = registro + v.numeroDocumento + v.dataDocumento;
            v.registro = registro;
            v.conto = conto;
            v.imponibile = riga.imponibile.euro();
            v.imposta = riga.imposta.euro();
            v.importoRata = rata.euro();
            CampoLegame(v) = LegameManuale();
            // A return here comes before the commit, so the sales row already inserted is not kept
            // without its item.
            if (auto e = InserisciConNumeroNuovo(s.is, "is")) return e;
        }
        break;
    }
    case RegistroIva::Corrispettivi: {
        RecIC& r = s.ic.r2;
        r = RecIC{};
        comuni(r);
        r.numero = CinqueCifre(riga.numero);
        // A receipts row keeps the document date only, in the form the receipts summary compares
        // as text; its `mese` still comes from the registration date, so the two can fall in
        // different months.
        r.data = DataInChiave(riga.dataDocumento);
        r.chiaveRegistroNumero = registro + r.numero;
        if (auto e = InserisciRigaRegistro(s.ic, "ic", NuovoNumeroIC)) return e;
        break;
    }
    case RegistroIva::Nessuno: return {};
    }
    return su(tx.commit());
}

}  // namespace plimo
