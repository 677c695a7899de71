/*
 * Lists open deferred VAT items and releases the chosen ones, either by dating them alone or by
 * also posting a two-line movement for each. The dates-only path puts all items in one
 * transaction, while the posting path hands each item to the registration writer together with a
 * callback that dates it. The account order, transit first and ordinary second, is shared by the
 * movement's lines and the kept rows, so both places must change together.
 */
#include "journal/rilascio_iva_differita.h"

#include "journal/importi_righe_salvate.h"

#include "archive/blocchi.h"
#include "archive/sessione.h"
#include "archive/record_manager.h"
#include "common/conti/conti_predefiniti.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/registrazione.h"
#include "common/posting/codici_operazione.h"
#include "ledger/righe_prima_nota.h"

namespace plimo {

namespace {

// The account's description, blank when it is not in the chart; the failed read otherwise.
ErroreArchivio DescrizioneConto(const QString& conto, QString& descrizione) {
    auto& pc = sessione().pc;
    descrizione.clear();
    const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
    if (l == Lettura::Trovato) descrizione = pc.r.descrizione;
    return l.errore;
}

}  // namespace

ErroreArchivio ElencoRilascio(LatoIncasso lato, std::vector<VoceRilascio>& righe) {
    righe.clear();
    std::vector<VoceDifferita> voci;
    // A failed read is held until the end, so the items read before it are still turned into rows.
    const ErroreArchivio letto = VociDifferiteAperte(lato, {}, voci);
    const bool clienti = lato == LatoIncasso::Clienti;
    for (const auto& v : voci) {
        QString parte;
        if (auto e = DescrizioneConto(v.campi.conto, parte)) return e;
        const QString data = DataConBarre(ChiaveInData(v.campi.dataDocumento));
        // Sales rows open with 8 columns (register, blank, number on 5, blank), purchase rows with
        // 19 (number on 16, three blanks); longer numbers are cut so the dates line up.
        const QString inizio = clienti ? v.campi.registro.left(1).leftJustified(1) + u' ' +
                                             NumeroSenzaZeri(v.campi.numeroDocumento).rightJustified(5, u' ', true) + u' '
                                       : v.campi.numeroDocumento.leftJustified(16, u' ', true) + QString(3, u' ');
        righe.push_back({v, inizio + data + QStringLiteral("  ") + parte.leftJustified(31, u' ', true) +
                                v.importoRata.testo().rightJustified(14) + QString(20, u' ') + v.nome});
    }
    return letto;
}

// Builds the movement without touching the archives; the kept rows and the dating callback are
// added by RilasciaIvaDifferita.
Registrazione RegistrazioneRilascio(const RilascioIvaDifferita& in, const VoceDifferita& v) {
    const bool clienti = in.lato == LatoIncasso::Clienti;
    const CampiIvaDifferita& c = v.campi;
    const QString data = DataInChiave(in.data);
    Registrazione r;
    r.tipoOperazione = QString(codice_operazione::MovimentoGenerico);
    r.dataRegistrazione = in.data;
    r.descrizione = in.descrizione;
    r.numeroDocumento = clienti ? QString::number(ValoreDelleCifreIniziali(c.numeroDocumento)) : c.numeroDocumento;
    // The customer number gains a leading zero here: a stored "00123" gives 000123 in the document
    // key and references, but 123 as the document number.
    const QString documento = clienti ? u'0' + c.numeroDocumento : c.numeroDocumento;
    r.chiaveDataDocumento = documento;
    const QString transito = clienti ? QString(conto_predefinito::IvaEsigibilitaDifferita)
                                     : QString(conto_predefinito::IvaDetraibilitaDifferita);
    const QString ordinaria = clienti ? QString(conto_predefinito::IvaVendite) : QString(conto_predefinito::IvaAcquisti);
    // The sign picks the side and the amount is posted without it. Sales VAT of 100 debits the
    // transit account and credits the ordinary one; a sales item of -20 credits transit 20 and
    // debits ordinary 20.
    const bool positiva = v.imposta > Importo{};
    const Importo valore = v.imposta < Importo{} ? v.imposta.opposto() : v.imposta;
    // Sales: the transit account in debit for a positive VAT; purchases the other way round.
    for (const auto& [conto, dare] : {std::pair{transito, positiva == clienti}, std::pair{ordinaria, positiva != clienti}}) {
        RigaRegistrazione l;
        l.conto = conto;
        (dare ? l.dare : l.avere) = valore;
        l.descrizione = in.descrizione;
        // Each line's reference starts with its own account, followed by the release date, not the
        // document's date, which is kept in the next field.
        l.riferimentoPartita = conto + data + documento;
        l.dataDocumento = c.dataDocumento;
        if (!clienti) l.protocollo = c.protocollo;
        r.righePronte.push_back(l);
    }
    return r;
}

EsitoRegistrazione RilasciaIvaDifferita(const RilascioIvaDifferita& in, QStringList* numeri) {
    Sessione& s = sessione();
    EsitoRegistrazione esito;
    auto fermata = [&](ErroreArchivio e) {
        esito.esito = InUso(e.stato) ? EsitoScrittura::RecordInUso : EsitoScrittura::Errore;
        if (InUso(e.stato)) esito.datoInUso = DatoInUso();
        // Moved last, because the tests above still read the state from e.
        esito.errore = std::move(e);
        return esito;
    };
    // The date typed keys the items and the movements: one typed in part is refused before anything.
    if (auto e = RifiutoDataScritta(in.data)) return fermata(e);
    const QString data = DataInChiave(in.data);
    ArchiviInUso archivi;  // opened before any transaction begins
    if (auto e = ApriVociDifferite(in.lato, archivi)) return fermata(e);
    if (!in.giroconto) {
        // Only the dates, all of them or none, under the journal lock as the movements are.
        if (auto e = ScriviInOrdine<RecPR>({{s.pr.h, QStringLiteral("mc")}}, [&]() -> ErroreArchivio {
                // The returns before the commit leave the transaction uncommitted, so no item is
                // dated alone.
                Transazione tx;
                if (auto e = ErroreDi<RecIS>(tx.stato(), operazione::Registrazione)) return e;
                if (auto e = DataVociDifferite(in.lato, in.voci, data)) return e;
                return ErroreDi<RecIS>(tx.commit(), operazione::Registrazione);
            }))
            return fermata(e);
        esito.esito = EsitoScrittura::Registrata;
        return esito;
    }
    const bool clienti = in.lato == LatoIncasso::Clienti;
    // Read once before the first movement, so a failed read here stops the release with nothing
    // written.
    QString descrizioni[2];
    if (auto e = DescrizioneConto(clienti ? QString(conto_predefinito::IvaEsigibilitaDifferita)
                                          : QString(conto_predefinito::IvaDetraibilitaDifferita),
                                  descrizioni[0]))
        return fermata(e);
    if (auto e = DescrizioneConto(clienti ? QString(conto_predefinito::IvaVendite) : QString(conto_predefinito::IvaAcquisti),
                                  descrizioni[1]))
        return fermata(e);
    // Set before the loop, so an empty choice of items also comes back as registered, with no
    // number.
    esito.esito = EsitoScrittura::Registrata;
    for (const auto& v : in.voci) {
        Registrazione r = RegistrazioneRilascio(in, v);
        for (int i = 0; i < 2; ++i) {
            // Index 0 is the transit line and 1 the ordinary one, matching descrizioni.
            const RigaRegistrazione& l = r.righePronte[size_t(i)];
            RigaGriglia riga;
            riga.colonne = {descrizioni[i], QString(), ImportoNumericoSalvato(l.dare, false), ImportoNumericoSalvato(l.avere, false)};
            r.righe.push_back(riga);
        }
        const std::vector<VoceDifferita> una{v};
        // The callback holds una and data by reference, so both must outlive the
        // ScriviRegistrazione call below. It passes just this item, so a later failure does not
        // involve the items already released.
        r.nellaTransazione = [&] { return DataVociDifferite(in.lato, una, data); };
        const EsitoRegistrazione scritta = ScriviRegistrazione(r);
        // The writer's own result is returned, with its error or refusal; numeri already holds the
        // numbers of the earlier movements.
        if (scritta.esito != EsitoScrittura::Registrata) return scritta;
        if (numeri) *numeri << scritta.numeroRegistrazione;
        // Overwritten on each pass, so the result carries the last movement's number; the full
        // list is in numeri.
        esito.numeroRegistrazione = scritta.numeroRegistrazione;
    }
    return esito;
}

}  // namespace plimo
