/*
 * Lists open deferred-VAT items, checks a collection or payment form, and turns it into one
 * journal registration that also dates the items and settles the chosen due dates. LatoIncasso
 * picks the archive and mirrors debit and credit, so both sides share the same code. The items
 * travel as listed: VociDifferiteAperte fills them, the form carries them, and DataVociDifferite
 * compares them with the records before dating them. RegistraIncassoDifferito finishes its
 * lookups, opens the archives, then hands ScriviRegistrazione the lines and a callback for those
 * updates. It does not call ControllaIncassoDifferito, which the caller runs first.
 */
#include "journal/incasso_iva_differita.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/conti/conti_predefiniti.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/codici_operazione.h"

namespace plimo {

namespace {

// Runs `f` on the item archive of the side with its open and close procedures.
template <class F>
auto SulleVoci(LatoIncasso lato, F&& f) {
    // `f` is instantiated for both archive types and must return the same type for each, which is
    // why the longer lambdas passed here spell out ErroreArchivio as their result.
    Sessione& s = sessione();
    if (lato == LatoIncasso::Clienti) return f(s.is, ApriIS, ChiudiIS);
    return f(s.if_, ApriIF, ChiudiIF);
}

// Fills `voce` from a record of either side. The fields are copied before the amounts are
// converted, so after an error `voce` is only partly filled and must not be used.
template <class R>
ErroreArchivio Leggi(const R& r, const QString& nome, VoceDifferita& voce) {
    voce.nome = nome;
    voce.campi = r;
    if (auto e = Importo::daArchivio<R>(r.imposta, voce.imposta)) return e;
    return Importo::daArchivio<R>(r.importoRata, voce.importoRata);
}

// Whether the item read again is still the open item that was listed.
bool Invariata(const CampiIvaDifferita& letta, const CampiIvaDifferita& elencata) {
    // A date of blanks counts as open. The amounts are compared as stored, not as converted to
    // Importo, so no rounding can hide a change or invent one.
    return letta.dataIncasso.trimmed().isEmpty() && letta.chiaveDocumento == elencata.chiaveDocumento &&
           letta.numeroDocumento == elencata.numeroDocumento && letta.dataDocumento == elencata.dataDocumento &&
           letta.registro == elencata.registro && letta.conto == elencata.conto &&
           letta.imponibile == elencata.imponibile && letta.imposta == elencata.imposta &&
           letta.importoRata == elencata.importoRata && letta.protocollo == elencata.protocollo;
}

// Sales numbers lose their leading zeros, so "000123" gives "123"; zero, or text that is not a
// number, gives an empty string. Purchase numbers may hold letters and are only trimmed.
QString NumeroVoce(LatoIncasso lato, const QString& numero) {
    if (lato == LatoIncasso::Fornitori) return numero.trimmed();
    const qint64 n = numero.trimmed().toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

// A line on side A (a positive amount in debit) or, `avere`, on side B; both sides are always set.
RigaRegistrazione Linea(const QString& conto, Importo importo, bool avere, const QString& descrizione,
                        const QString& riferimento) {
    RigaRegistrazione l;
    l.conto = conto;
    // A negative amount changes side instead of being written with a minus: -122,00 asked for on
    // side B (`avere` true) becomes 122,00 in debit, and 122,00 stays in credit.
    const bool negativo = importo < Importo{};
    const Importo valore = negativo ? importo.opposto() : importo;
    (avere != negativo ? l.avere : l.dare) = valore;
    l.descrizione = descrizione;
    l.riferimentoPartita = riferimento;
    return l;
}

}  // namespace

ErroreArchivio ApriVociDifferite(LatoIncasso lato, ArchiviInUso& archivi, bool scadenze) {
    Sessione& s = sessione();
    // `archivi` belongs to the caller and must outlive the transaction that uses these archives.
    // If the item archive fails to open, the due dates are not tried.
    if (auto e = SulleVoci(lato, [&](auto& a, auto apri, auto chiudi) { return archivi.apri(a, apri, chiudi); })) return e;
    if (!scadenze) return {};
    return lato == LatoIncasso::Clienti ? archivi.apri(s.sd, ApriSD, ChiudiSD) : archivi.apri(s.sf, ApriSF, ChiudiSF);
}

ErroreArchivio VociDifferiteAperte(LatoIncasso lato, const QString& conto, std::vector<VoceDifferita>& voci) {
    voci.clear();
    return SulleVoci(lato, [&](auto& archivio, auto apri, auto chiudi) -> ErroreArchivio {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ArchiviInUso archivi;
        if (auto e = archivi.apri(archivio, apri, chiudi)) return e;
        // Declared after `archivi`, so it is destroyed first and the reading ends before the
        // archives are released.
        TransazioneLettura lettura;
        if (auto e = ErroreDi<R>(lettura.stato(), operazione::Lettura)) return e;
        ErroreArchivio importo;
        const ErroreArchivio letto = archivio.scorri(R::ChiaveDataDocumento, [&](const R& r) {
            // Returning true skips the record and goes on with the walk; false would end it. The
            // account is compared exactly, without trimming.
            if (!r.dataIncasso.trimmed().isEmpty() || (!conto.isEmpty() && r.conto != conto)) return true;
            VoceDifferita v;
            if ((importo = Leggi(r, archivio.nome, v))) return false;
            voci.push_back(v);
            return true;
        });
        // A failed conversion stops the walk from inside the callback, so its error is kept apart
        // and takes precedence over the result of the walk.
        return importo ? importo : letto;
    });
}

QString RigaVoceIncasso(LatoIncasso lato, const VoceDifferita& v) {
    const QString data = DataConBarre(ChiaveInData(v.campi.dataDocumento));
    const QString importo = v.importoRata.testo().rightJustified(14);
    if (lato == LatoIncasso::Fornitori)
        return v.campi.numeroDocumento.leftJustified(16, u' ', true) + QString(3, u' ') + data + importo +
               QString(20, u' ') + v.nome;
    return v.campi.registro.left(1).leftJustified(1) + u' ' + NumeroVoce(lato, v.campi.numeroDocumento).rightJustified(5, u' ', true) +
           u' ' + data + importo + QString(20, u' ') + v.nome;
}

Importo TotaleVoci(const std::vector<VoceDifferita>& voci) {
    // Summed in whole cents, so credit notes subtract exactly: 122,00 and -22,00 give 12200 - 2200
    // = 10000, that is 100,00.
    qint64 totale = 0;  // amounts a record keeps: their sum stays far from the ends of the range
    for (const auto& v : voci) totale += v.importoRata.centesimi();
    return Importo::daCentesimi(totale);
}

ErroreArchivio DataVociDifferite(LatoIncasso lato, const std::vector<VoceDifferita>& voci, const QString& data) {
    return SulleVoci(lato, [&](auto& archivio, auto, auto) -> ErroreArchivio {
        for (const auto& v : voci) {
            // The search loads the record into `archivio.r`, which the comparison and the copy
            // below rely on. The archive must already be open, as ApriVociDifferite leaves it.
            // Items dated earlier in the loop are not restored here when a later one is refused:
            // the caller's transaction has to undo them.
            const EsitoRicerca l = archivio.cerca(ChiaveNome, v.nome);
            if (l.errore) return l.errore;
            if (l == Lettura::Assente || !Invariata(archivio.r, v.campi)) {
                return ErroreArchivio::rifiuto(
                    QStringLiteral("L'importo della fattura %1 del %2 è stato %3, modificato o eliminato nel frattempo: "
                                   "l'operazione non è stata effettuata.")
                        .arg(NumeroVoce(lato, v.campi.numeroDocumento),
                             DataConBarre(ChiaveInData(v.campi.dataDocumento)),
                             lato == LatoIncasso::Clienti ? QStringLiteral("incassato") : QStringLiteral("pagato")));
            }
            // The record to write starts as a full copy of the one just read, so only the
            // collection date differs.
            archivio.r2 = archivio.r;
            archivio.r2.dataIncasso = data;
            if (auto e = archivio.put(v.nome, PutRiscrivi)) return e;
        }
        return {};
    });
}

ControlloIncassoDifferito ControllaIncassoDifferito(IncassoDifferito& in) {
    using C = CampoIncassoDifferito;
    auto rifiuta = [](const char* testo, C campo) {
        AvvisoConBeep(QString::fromUtf8(testo), QStringLiteral("Errore"));
        return ControlloIncassoDifferito{false, campo};
    };
    if (!ControllaDataAnno(in.dataRegistrazione)) return {false, C::DataRegistrazione};
    // A document date typed in part or impossible is refused as the field refuses it, never taken for no date.
    const DataScritta documento = DataScritta::leggi(in.dataDocumento);
    if (documento.rifiutata()) {
        AvvisoConBeep(MessaggioDataNonValida(), QStringLiteral("Errore"));
        return {false, C::DataDocumento};
    }
    // The test is on the total, not on the count: an empty selection stops here, and so does one
    // whose amounts cancel out, such as 122,00 and -122,00.
    if (TotaleVoci(in.voci) == Importo{}) return rifiuta("Non è stata selezionata nessuna fattura", C::Nessuno);
    const bool clienti = in.lato == LatoIncasso::Clienti;
    if (in.parte.trimmed().isEmpty())
        return rifiuta(clienti ? "Non è stato inserito il cliente" : "Non è stato inserito il fornitore", C::Contropartita);
    const bool senzaData = documento.vuota();
    // The order of the messages depends on the side: a payment asks for the document date before
    // the counterpart, a collection after it. A missing party also sends the user back to the
    // counterpart field.
    if (!clienti && senzaData) return rifiuta("Non è stato inserita la data documento", C::DataDocumento);
    if (in.contropartita.trimmed().isEmpty()) return rifiuta("Non è stata inserita la contropartita", C::Contropartita);
    if (senzaData) return rifiuta("Non è stato inserita la data documento", C::DataDocumento);
    return {};
}

Registrazione RegistrazioneIncassoDifferito(const IncassoDifferito& in, const QString& contropartita) {
    const bool clienti = in.lato == LatoIncasso::Clienti;
    Registrazione r;
    r.tipoOperazione = clienti ? QString(codice_operazione::Incasso) : QString(codice_operazione::Pagamento);
    r.origine = 2;
    r.dataRegistrazione = in.dataRegistrazione;
    r.dataDocumento = in.dataDocumento;
    r.numeroDocumento = clienti ? u'0' + in.numeroDocumento.trimmed() : in.numeroDocumento;
    r.descrizione = in.descrizione;
    r.conto = contropartita;
    r.totale = TotaleVoci(in.voci);
    // No new due dates arise from this registration; the existing ones are settled by the callback
    // that RegistraIncassoDifferito attaches.
    r.generaScadenze = false;
    r.memorizzaDescrizione = true;

    const QString D = DataInChiave(in.dataDocumento);
    const QString& N = r.numeroDocumento;
    const QString contoIva = clienti ? QString(conto_predefinito::IvaEsigibilitaDifferita)
                                     : QString(conto_predefinito::IvaDetraibilitaDifferita);
    const QString contoIvaOrdinaria = clienti ? QString(conto_predefinito::IvaVendite) : QString(conto_predefinito::IvaAcquisti);
    // Side A of a collection is side B of a payment.
    const bool avereB = clienti;
    auto& righe = r.righePronte;
    // With n items there are 1 + 3n lines. Collecting 122,00 and 61,00, with VAT of 22,00 and
    // 11,00, debits the counterpart 183,00, credits the parties 122,00 and 61,00, and then moves
    // each VAT amount with two lines: seven in all, debit equal to credit.
    righe.push_back(Linea(contropartita, r.totale, !avereB, in.descrizione, contropartita + D + N));
    for (const auto& v : in.voci) {
        const CampiIvaDifferita& c = v.campi;
        const QString numero = clienti ? NumeroSeiCifre(c.numeroDocumento) : c.numeroDocumento;
        // The reference points to the invoice, not to this collection or payment: for a purchase,
        // account "123", date "20240115" and number "A7" give "0012320240115A7".
        RigaRegistrazione parte = Linea(c.conto, v.importoRata, avereB, in.descrizione,
                                        c.conto.trimmed().rightJustified(5, u'0') + c.dataDocumento + numero);
        if (in.numeroDataFattura) {
            parte.numeroDocumento = c.numeroDocumento;
            parte.dataDocumento = c.dataDocumento;
        }
        if (!clienti) parte.protocollo = c.protocollo;
        righe.push_back(parte);
    }
    for (const auto& v : in.voci) {
        const CampiIvaDifferita& c = v.campi;
        // A collection debits the deferred account and credits the ordinary one; a payment does
        // the reverse, and a credit note swaps the sides again through Linea. These lines carry
        // the invoice's number and date even when `numeroDataFattura` is false, while their
        // reference uses the date and number of this registration.
        for (const auto& [conto, avere] : {std::pair{contoIva, !avereB}, std::pair{contoIvaOrdinaria, avereB}}) {
            // The item's number, date, register and VAT, by which a cancellation finds the item again.
            RigaRegistrazione l = Linea(conto, v.imposta, avere, in.descrizione, conto + D + N);
            l.numeroDocumento = c.numeroDocumento;
            l.dataDocumento = c.dataDocumento;
            l.registroIva = c.registro;
            if (!clienti) l.protocollo = c.protocollo;
            righe.push_back(l);
        }
    }
    return r;
}

EsitoRegistrazione RegistraIncassoDifferito(const IncassoDifferito& in) {
    EsitoRegistrazione esito;
    auto fermata = [&](ErroreArchivio e) {
        esito.esito = EsitoScrittura::Errore;
        esito.errore = std::move(e);
        return esito;
    };
    // Both dates are keys of the lines and of the items dated: only whole ones are written.
    if (!DataScritta::leggi(in.dataRegistrazione).intera() || !DataScritta::leggi(in.dataDocumento).intera())
        return fermata(RifiutoDataNonValida());
    QString contropartita;
    // The form holds the counterpart's description, so the account is looked up here; an empty
    // result without an error means that no account matched.
    if (auto e = ContoDescritto(in.contropartita, {QStringLiteral("s")}, contropartita)) return fermata(e);
    if (contropartita.isEmpty())
        return fermata(ErroreArchivio::rifiuto(
            QStringLiteral("La contropartita \"%1\" non è nel piano dei conti.").arg(in.contropartita.trimmed())));
    if (in.voci.empty()) return fermata(ErroreArchivio::rifiuto(QStringLiteral("Non è stata selezionata nessuna fattura")));

    // The due dates as a refusal names them.
    QStringList nomi, scadenze;
    for (const auto& v : in.scadenze) {
        ScadenzaLetta letta;
        const EsitoRicerca l = LeggiScadenza(in.lato, v.nome, letta);
        if (l.errore) return fermata(l.errore);
        nomi << v.nome;
        // `nomi` and `scadenze` grow together, so the same index means the same due date in both.
        // One that is no longer found does not stop the save here: it goes on under its record
        // name, for SaldaScadenze to deal with.
        scadenze << (l == Lettura::Trovato ? NomeScadenza(letta.dataScadenza, letta.numeroFattura) : v.nome);
    }
    Registrazione r = RegistrazioneIncassoDifferito(in, contropartita);
    const QString data = DataInChiave(in.dataRegistrazione);
    // The callback captures local variables by reference, so it is valid only while this function
    // runs and `r` must not be kept beyond it. Items come first: if one is refused, no due date is
    // touched.
    r.nellaTransazione = [&]() -> ErroreArchivio {
        if (auto e = DataVociDifferite(in.lato, in.voci, data)) return e;
        return SaldaScadenze(in.lato, nomi, scadenze, data);
    };
    ArchiviInUso archivi;  // opened before the save's transaction begins
    if (auto e = ApriVociDifferite(in.lato, archivi, true)) return fermata(e);
    return ScriviRegistrazione(r);
}

}  // namespace plimo
