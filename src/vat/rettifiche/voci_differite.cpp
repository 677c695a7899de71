/*
 * Checks, writes, lists and deletes deferred-VAT items, with the same code for sales and
 * purchases. `suArchivio` picks the archive of the side, opens it and passes it to a generic
 * lambda, which starts its own transaction once the archive is open. `ControllaVoceManuale` goes
 * before `RegistraVoceManuale`, which stores the `conto` it is given but tests the dates and the
 * sum itself. An item counts as open while its `dataIncasso` is empty.
 */
#include "vat/rettifiche/voci_differite.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/inserimento_numerato.h"
#include "archive/records/rec_if.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "vat/rettifiche/parte_iva.h"

namespace plimo {

namespace {

// Runs `f` on the archive of the side (`is` or `if`), opened for the call.
template <class F>
ErroreArchivio suArchivio(LatoIvaDifferita lato, ArchiviInUso& archivi, F&& f) {
    // `f` is compiled for both archives, so it can use only what both offer. `archivi` belongs to
    // the caller and outlives `f`, and with it any transaction `f` opens.
    Sessione& s = sessione();
    if (lato == LatoIvaDifferita::Vendite) {
        if (auto e = archivi.apri(s.is, ApriIS, ChiudiIS)) return e;
        return f(s.is);
    }
    if (auto e = archivi.apri(s.if_, ApriIF, ChiudiIF)) return e;
    return f(s.if_);
}

template <class R>
ErroreArchivio esito(int stato, int operazione) { return ErroreDi<R>(stato, operazione); }

}  // namespace

// On a refusal `rata` is left as it was. The manual sales row uses this too, so both ways of
// creating an item stop at the same limit.
ErroreArchivio ImportoRata(Importo imponibile, Importo imposta, Importo& rata) {
    const auto somma = imponibile.piu(imposta);
    if (!somma)
        return ErroreArchivio::rifiuto(QStringLiteral("L'importo della rata supera l'importo massimo registrabile (%1).")
                                           .arg(Importo::daCentesimi(Importo::MassimoCentesimi).testo()));
    rata = *somma;
    return {};
}

ErroreArchivio ControllaVoceManuale(LatoIvaDifferita lato, const VoceDifferitaManuale& voce, ControlloVoceManuale& esito,
                                    QString& conto) {
    using C = CampoVoceManuale;
    const bool vendite = lato == LatoIvaDifferita::Vendite;
    esito = {};
    conto.clear();
    // `rifiutata` lets an untouched invoice date through to the chain below, where it gets its own
    // message.
    if (DataScritta::leggi(voce.dataDocumento).rifiutata()) {
        esito = {C::DataDocumento, MessaggioDataNonValida()};
        return {};
    }
    // `intera` is stricter: an untouched registration date fails here as well. For sales the field
    // is not looked at.
    if (!vendite && !DataScritta::leggi(voce.dataRegistrazione).intera()) {
        esito = {C::DataRegistrazione, MessaggioDataNonValida()};
        return {};
    }
    if (!voce.parte.isEmpty()) {
        if (auto e = ContoDellaParte(voce.parte, vendite ? TipoParteIva::Cliente : TipoParteIva::Fornitore, conto)) return e;
        if (conto.isEmpty()) {
            esito = {C::Parte, {}};
            return {};
        }
    }
    // A sales number must have a value: an empty text, "0" and "12a" all convert to 0 and are
    // refused. A purchase number is free text, so "12/A" passes and only an empty one is refused.
    const bool senzaNumero = vendite ? voce.numero.toLongLong() == 0 : voce.numero.isEmpty();
    // A zero taxable amount is refused, while a zero `imposta` passes.
    if (voce.registro.isEmpty()) esito = {C::Registro, {}};
    else if (voce.parte.isEmpty())
        esito = {C::Parte, vendite ? QStringLiteral("Non è stato inserito il cliente") : QStringLiteral("Non è stato inserito il fornitore")};
    else if (DataNonInserita(voce.dataDocumento))
        esito = {C::DataDocumento, QStringLiteral("Non è stata inserita la data")};
    else if (senzaNumero)
        esito = {C::Numero, QStringLiteral("Non è stata inserito il documento")};
    else if (voce.imponibile == Importo{})
        esito = {C::Imponibile, QStringLiteral("Non è stata inserito l'imponibile")};
    else if (voce.codiceIva.isEmpty())
        esito = {C::CodiceIva, QStringLiteral("Non è stata inserito il codice iva")};
    return {};
}

QString DomandaVoceManuale(LatoIvaDifferita lato) {
    return QStringLiteral("La registrazione viene effettuata solo per la situazione Iva %1. Serve solo per registrare "
                          "situazioni precedenti o per variazioni. Non deve essere utilizzata se la fattura è stata già "
                          "registrata. Confermare l'operazione?")
        .arg(lato == LatoIvaDifferita::Vendite ? QStringLiteral("ad esigibilità differita")
                                               : QStringLiteral("a detraibilità differita"));
}

ErroreArchivio RegistraVoceManuale(LatoIvaDifferita lato, const VoceDifferitaManuale& voce, const QString& conto,
                                   QString& nome) {
    nome.clear();
    const bool vendite = lato == LatoIvaDifferita::Vendite;
    const DataScritta documento = DataScritta::leggi(voce.dataDocumento);
    const DataScritta registrazione = DataScritta::leggi(voce.dataRegistrazione);
    // Stricter than the checks on the invoice date, since `intera` also refuses an untouched one:
    // the date becomes part of the key and the order in which the list is read.
    if (!documento.intera() || (!vendite && !registrazione.intera()))
        return RifiutoDataNonValida();
    Importo rata;
    if (auto e = ImportoRata(voce.imponibile, voce.imposta, rata)) return e;
    bool numerico = false;
    const qint64 valore = voce.numero.toLongLong(&numerico);
    CampiIvaDifferita v;
    // A sales number is stored by value, "0042" becoming "42"; a purchase number stays as typed.
    v.numeroDocumento = vendite ? QString::number(valore) : voce.numero;
    v.dataDocumento = documento.data().chiave();
    // A number that converts is padded in the key whatever its stored form: register "1", "42" or
    // "0042", and 15/03/2024 all give "10004220240315". A purchase number such as "12/A" goes in
    // unchanged.
    v.chiaveDocumento = voce.registro + (numerico ? QStringLiteral("%1").arg(valore, 5, 10, QLatin1Char('0')) : voce.numero) +
                        v.dataDocumento;
    v.registro = voce.registro;
    v.conto = conto;
    v.imponibile = voce.imponibile.euro();
    v.imposta = voce.imposta.euro();
    v.importoRata = rata.euro();
    if (!vendite) v.dataRegistrazione = registrazione.data().chiave();

    ArchiviInUso archivi;
    return suArchivio(lato, archivi, [&](auto& archivio) -> ErroreArchivio {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        Transazione tx;
        if (auto e = esito<R>(tx.stato(), operazione::Registrazione)) return e;
        // Replaces the whole shared part of the buffer at once, so no value of an earlier item
        // stays in it; `dataIncasso`, not set in `v`, goes out empty and the item is open.
        static_cast<CampiIvaDifferita&>(archivio.r2) = v;
        if (auto e = InserisciConNumeroNuovo(archivio, vendite ? "is" : "isf")) return e;
        if (auto e = esito<R>(tx.commit(), operazione::Registrazione)) return e;
        // Set only after the commit, so `nome` stays empty on any failure. It relies on `pr.r`
        // still holding the number just assigned: nothing may read another record of `pr` in
        // between.
        nome = NomeOttoCifre(sessione().pr.r.valore);
        return {};
    });
}

ErroreArchivio LeggiVociDifferite(LatoIvaDifferita lato, FiltroVoci filtro, const QString& dallaChiave,
                                  std::vector<VoceLetta>& voci) {
    voci.clear();
    ArchiviInUso archivi;
    return suArchivio(lato, archivi, [&](auto& archivio) -> ErroreArchivio {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        auto& pc = sessione().pc;
        TransazioneLettura lettura;
        if (auto e = esito<R>(lettura.stato(), operazione::Lettura)) return e;
        // The visit can only say stop or go on, so the error of an account lookup is kept here and
        // returned after the walk.
        ErroreArchivio fallita;
        if (auto e = archivio.scorriDa(R::ChiaveDataDocumento, dallaChiave, [&](const R& r) {
                const bool chiusa = !r.dataIncasso.isEmpty();
                // Returning true skips the item and goes on; `Tutte` matches neither test and
                // takes both kinds.
                if ((filtro == FiltroVoci::Sospese && chiusa) || (filtro == FiltroVoci::Chiuse && !chiusa)) return true;
                // Copies the record's name and shared fields, so the list does not depend on the
                // archive's buffer once the walk moves on.
                VoceLetta letta{archivio.nome, r, {}};
                const EsitoRicerca conto = pc.cerca(ChiaveNome, r.conto);
                if (conto.errore) {
                    fallita = conto.errore;
                    return false;
                }
                // An account missing from the chart does not drop the item: it is listed with an
                // empty description.
                if (conto == Lettura::Trovato) letta.descrizioneConto = pc.r.descrizione;
                voci.push_back(std::move(letta));
                return true;
            }))
            return e;
        return fallita;
    });
}

ErroreArchivio EliminaVoceDifferita(LatoIvaDifferita lato, const QString& nome) {
    ArchiviInUso archivi;
    return suArchivio(lato, archivi, [&](auto& archivio) -> ErroreArchivio {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        Transazione tx;
        if (auto e = esito<R>(tx.stato(), operazione::Cancellazione)) return e;
        // Looked up inside the deleting transaction, so an item already gone gets its own message
        // instead of a failed delete.
        const EsitoRicerca letto = archivio.cerca(ChiaveNome, nome);
        if (letto.errore) return letto.errore;
        if (letto == Lettura::Assente)
            return ErroreArchivio::rifiuto(QStringLiteral("La registrazione %1 non esiste più: è stata eliminata nel frattempo.").arg(nome));
        if (auto e = archivio.elimina(nome)) return e;
        return esito<R>(tx.commit(), operazione::Cancellazione);
    });
}

}  // namespace plimo
