/*
 * Records a purchase invoice, the self-invoice that goes with it and the clearing entry between
 * them as journal registrations of one transaction. ControllaAutofattura checks the form first,
 * may fill in its document date and names the field to correct. RegistraAutofattura is a separate
 * call: it turns the account names into numbers through prepara, opens the archives and writes
 * purchase, self-invoice, clearing entry and due dates in that order. TipoAutofattura holds what
 * differs between the reverse-charge and the intra-community form, including the file that keeps
 * the clearing entry's description.
 */
#include "journal/autofattura.h"

#include "archive/apertura_archivi.h"
#include "archive/archivi_in_uso.h"
#include "archive/sessione.h"
#include "base/dati_sessione.h"
#include "common/date.h"
#include "common/posting/codici_operazione.h"
#include "common/posting/registrazione.h"
#include "common/posting/righe_iva.h"
#include "common/scadenze/genera_scadenze.h"
#include "common/scadenze/legame_registrazione.h"
#include "journal/importi_righe_salvate.h"

#include <QFile>
#include <QSaveFile>

namespace plimo {

namespace {

// The chart types each field of the form accepts. The clearing entry's rows may name an account of
// any type that the other three lists allow.
const QStringList TipiFornitore{QStringLiteral("f"), QStringLiteral("ag")};
const QStringList TipiCliente{QStringLiteral("c")};
const QStringList TipiContropartita{QStringLiteral("s"), QStringLiteral("f"), QStringLiteral("ag")};
const QStringList TipiGiroconto{QStringLiteral("s"), QStringLiteral("f"), QStringLiteral("ag"), QStringLiteral("c")};

// An amount as the balance message shows it: "#0.00".
QString testoSbilancio(Importo importo) {
    // The remainder is padded to two digits: 1205 cents read "12,05", where a plain remainder
    // would give "12,5".
    const qint64 c = importo.centesimi();
    return QStringLiteral("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// The row as the revision windows refill it: the four texts as the fields show them (a VAT of 0 empty).
std::array<QString, 4> colonneRiga(const RigaFattura& r) {
    return {r.contropartita, ImportoMostratoSenzaZero(r.imponibile), r.codiceIva, ImportoMostratoSenzaZero(r.imposta)};
}

// The account number of a field that names a chart entry of one of `tipi`; refused, naming the field's text,
// when there is none.
ErroreArchivio contoDi(const QString& descrizione, const QStringList& tipi, QString& conto) {
    // A failed read is passed on as it is, while a completed search without a match becomes a
    // refusal. The caller can so tell an archive problem from a wrong name.
    const EsitoRicerca l = ContoDiTipo(descrizione, tipi, conto);
    if (l.errore) return l.errore;
    if (l == Lettura::Trovato) return {};
    return ErroreArchivio::rifiuto(
        QStringLiteral("\"%1\" non è un conto del piano dei conti del tipo richiesto.").arg(descrizione.trimmed()));
}

// The grid row of a form row, its account turned into the account number.
ErroreArchivio rigaGriglia(const RigaFattura& r, RigaGriglia& g) {
    g = RigaGriglia{};
    // An empty offset account is not refused here: the row keeps an empty account number.
    // `colonne` holds the account as the form shows it, while `conto` holds the number found in
    // the chart.
    if (!r.contropartita.trimmed().isEmpty())
        if (auto e = contoDi(r.contropartita, TipiContropartita, g.conto)) return e;
    g.codiceIva = r.codiceIva.trimmed();
    g.imponibile = r.imponibile;
    g.imposta = r.imposta;
    g.colonne = colonneRiga(r);
    return {};
}

// The refusal of the first of the form's dates typed in part or impossible, before any of them is keyed.
ErroreArchivio datePrimaRifiutata(const Autofattura& a) {
    for (const QString* data : {&a.dataRegistrazione, &a.dataDocumento, &a.dataAutofattura})
        if (auto e = RifiutoDataScritta(*data)) return e;
    return {};
}

// The three registrations of the form, its accounts found in the chart. Refused when an account names no
// entry of its kind, the clearing entry does not balance or the self-invoice is not the purchase's.
ErroreArchivio prepara(const TipoAutofattura& tipo, const Autofattura& a, Registrazione& acquisto,
                       Registrazione& vendita, Registrazione& giroconto) {
    // The self-invoice row must repeat the sums of the purchase rows. Rows of 100.00 and 50.00
    // with VAT of 22.00 and 11.00 need a self-invoice row of 150.00 and 33.00.
    const ImportiAutofattura importi = CalcolaAutofattura(a.righe);
    if (a.rigaVendita.imponibile != importi.imponibile || a.rigaVendita.imposta != importi.imposta)
        return ErroreArchivio::rifiuto(QStringLiteral(
            "L'imponibile e l'imposta dell'autofattura devono essere quelli della fattura d'acquisto."));
    Importo dare, avere;
    for (const RigaGiroconto& g : a.giroconto) {
        // A row without an account counts neither here nor in the loop that builds the lines
        // below. Both loops must skip the same rows, or the balance checked would not be that of
        // the lines posted.
        if (g.conto.trimmed().isEmpty()) continue;
        dare = dare.piu(g.dare).value_or(dare);
        avere = avere.piu(g.avere).value_or(avere);
    }
    if (dare != avere)
        return ErroreArchivio::rifiuto(QStringLiteral("Il giroconto non è bilanciato: dare %1, avere %2.")
                                           .arg(dare.testoDueDecimali(), avere.testoDueDecimali()));

    acquisto = Registrazione{};
    acquisto.tipoOperazione = QLatin1String(codice_operazione::FatturaAcquisto);
    acquisto.dataRegistrazione = a.dataRegistrazione;
    acquisto.dataDocumento = a.dataDocumento;
    acquisto.numeroDocumento = a.numeroDocumento;
    acquisto.protocollo = a.protocollo;
    acquisto.registroIva = a.registroAcquisti;
    acquisto.descrizione = a.descrizione;
    acquisto.totale = a.totale;
    acquisto.generaScadenze = false;  // on the taxable amount, below
    acquisto.memorizzaContropartita = true;
    if (auto e = contoDi(a.fornitore, TipiFornitore, acquisto.conto)) return e;
    // The form's own row limit caps what is posted: one row for reverse charge, six for
    // intra-community.
    for (size_t i = 0; i < a.righe.size() && static_cast<int>(i) < tipo.righeAcquisto; ++i) {
        if (a.righe[i].contropartita.trimmed().isEmpty()) continue;  // the checks let only an empty row through
        RigaGriglia g;
        if (auto e = rigaGriglia(a.righe[i], g)) return e;
        acquisto.righe.push_back(g);
    }

    vendita = Registrazione{};
    vendita.tipoOperazione = QLatin1String(codice_operazione::FatturaVendita);
    vendita.dataRegistrazione = a.dataRegistrazione;
    vendita.dataDocumento = a.dataAutofattura;
    vendita.numeroDocumento = a.numeroAutofattura;
    vendita.registroIva = a.registroVendite;
    vendita.descrizione = a.descrizioneVendita;
    // Derived from the purchase rows and not taken from the form's total: 150.00 taxable and 33.00
    // VAT give 183.00.
    vendita.totale = Importo::daCentesimi(importi.imponibile.centesimi() + importi.imposta.centesimi());
    vendita.generaScadenze = false;
    vendita.memorizzaDescrizione = true;
    vendita.memorizzaContropartita = true;
    if (auto e = contoDi(a.clienteTransitorio, TipiCliente, vendita.conto)) return e;
    RigaGriglia g;
    if (auto e = rigaGriglia(a.rigaVendita, g)) return e;
    g.rigaIvaSempre = true;  // the self-invoice's "00012" line, also of 0
    vendita.righe.push_back(g);

    giroconto = Registrazione{};
    giroconto.tipoOperazione = QLatin1String(codice_operazione::MovimentoGenerico);
    giroconto.dataRegistrazione = a.dataRegistrazione;
    giroconto.dataDocumento = a.dataDocumento;
    giroconto.numeroDocumento = a.numeroDocumento;
    giroconto.descrizione = a.descrizioneGiroconto;
    // Built after the document date is set on `giroconto`, which DataDocumentoDigitata reads.
    // Every line then puts its own account number in front, so lines of different accounts get
    // different references to the same document.
    const QString riferimento = DataInChiave(DataDocumentoDigitata(giroconto)) + a.numeroDocumento;
    for (const RigaGiroconto& r : a.giroconto) {
        if (r.conto.trimmed().isEmpty()) continue;
        RigaRegistrazione l;
        if (auto e = contoDi(r.conto, TipiGiroconto, l.conto)) return e;
        l.dare = r.dare;
        l.avere = r.avere;
        l.descrizione = a.descrizioneGiroconto;
        l.riferimentoPartita = l.conto + riferimento;
        if (tipo.registroSulGiroconto) l.registroIva = a.registroVendite;  // the self-invoice's register
        giroconto.righePronte.push_back(l);
        // Each account row is kept twice: `righePronte` takes the line to post with the account
        // number, `righe` the four texts with the account as typed and the second column empty.
        RigaGriglia salvata;
        salvata.colonne = {r.conto, QString(), ImportoNumericoSalvato(r.dare), ImportoNumericoSalvato(r.avere)};
        giroconto.righe.push_back(salvata);
    }
    return {};
}

// The archives the three registrations and the due dates use, opened before the transaction.
ErroreArchivio apriArchivi(ArchiviInUso& archivi) {
    // Stops at the first archive that fails to open. `pc` and `pr` are not in this list:
    // RegistraAutofattura refuses to start unless both are already open.
    Sessione& s = sessione();
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return e;
    if (auto e = archivi.apri(s.tt, ApriTT, ChiudiTT)) return e;
    if (auto e = archivi.apri(s.ia, ApriIA, ChiudiIA)) return e;
    if (auto e = archivi.apri(s.iv, ApriIV, ChiudiIV)) return e;
    if (auto e = archivi.apri(s.civa, ApriCIVA, ChiudiCIVA)) return e;
    if (auto e = archivi.apri(s.nx, ApriNX, ChiudiNX)) return e;
    if (auto e = archivi.apri(s.dx, ApriDX, ChiudiDX)) return e;
    if (auto e = archivi.apri(s.sf, ApriSF, ChiudiSF)) return e;
    return archivi.apri(s.cpag, ApriCPAG, ChiudiCPAG);
}

QString percorsoDescrizione(const TipoAutofattura& tipo) {
    // The file name is appended as it stands, so `cartellaDati` has to end with its separator.
    return datiSessione().cartellaDati + QLatin1String(tipo.fileDescrizione);
}

}  // namespace

const TipoAutofattura& AutofatturaReverseCharge() {
    // One constant object for the whole run, so the reference handed out stays valid and callers
    // may keep it.
    static const TipoAutofattura tipo{"MCREVERSEXX", "Registrazione fattura acquisto reverse charge", "mcrev.dat", 1,
                                      true, "Totale:", true, true};
    return tipo;
}

const TipoAutofattura& AutofatturaIntracomunitaria() {
    static const TipoAutofattura tipo{"MCINTRAXX", "Registrazione fattura acquisto intracomunitaria", "mcintr.dat", 6,
                                      false, "Totale fattura", false, false};
    return tipo;
}

ImportiAutofattura CalcolaAutofattura(const std::vector<RigaFattura>& righe) {
    // Summed in whole cents, so nothing is rounded. No rows give three zero amounts.
    qint64 imponibile = 0, imposta = 0;
    for (const RigaFattura& r : righe) {
        imponibile += r.imponibile.centesimi();
        imposta += r.imposta.centesimi();
    }
    return {Importo::daCentesimi(imponibile + imposta), Importo::daCentesimi(imponibile), Importo::daCentesimi(imposta)};
}

std::array<RigaGiroconto, 3> GirocontoAutofattura(const QString& cliente, const QString& sottoconto,
                                                  const QString& fornitore, const ImportiAutofattura& importi) {
    // The total stands on one side, the taxable amount and the VAT on the other, so the entry
    // balances by construction: 1220.00 against 1000.00 and 220.00. The VAT goes on the supplier,
    // which leaves the taxable amount owed, the same amount the due dates are made on.
    return {RigaGiroconto{cliente, {}, importi.totale}, RigaGiroconto{sottoconto, importi.imponibile, {}},
            RigaGiroconto{fornitore, importi.imposta, {}}};
}

ErroreArchivio ControllaAutofattura(const TipoAutofattura& tipo, Autofattura& a,
                                    std::optional<RifiutoAutofattura>& rifiuto) {
    // Two separate answers: the return value carries only a failed read, while a fault in the form
    // goes to `rifiuto`. The form has passed when both are empty. The checks stop at the first
    // fault, so their order decides which message the user sees.
    rifiuto.reset();
    const QString errore = QStringLiteral("Errore");
    auto rifiuta = [&](const char* testo, CampoAutofattura campo, const QString& titolo = QStringLiteral("Errore")) {
        // The -1 says that no grid row is concerned. The empty failure returned lets a check end
        // with `return rifiuta(...)`.
        rifiuto = RifiutoAutofattura{QString::fromUtf8(testo), titolo, campo, -1};
        return ErroreArchivio{};
    };
    if (datePrimaRifiutata(a)) {
        rifiuto = RifiutoAutofattura{MessaggioDataNonValida(), errore, CampoAutofattura::Nessuno, -1};
        return {};
    }
    // Comes after the dates are known to be valid and before they are compared. An empty document
    // date takes the registration date, written into the caller's form, and so passes the
    // comparison, which refuses only a registration earlier than the document.
    if (DataScritta::leggi(a.dataDocumento).vuota()) a.dataDocumento = a.dataRegistrazione;
    if (DataInChiave(a.dataRegistrazione) < DataInChiave(a.dataDocumento))
        return rifiuta("La data di registrazione è precedente alla data del documento", CampoAutofattura::Nessuno,
                       QString());
    if (a.fornitore.trimmed().isEmpty())
        return rifiuta("NON E' STATO INSERITO IL FORNITORE", CampoAutofattura::Fornitore);
    if (a.clienteTransitorio.trimmed().isEmpty())
        return rifiuta("Non è stato inserito il cliente", CampoAutofattura::Cliente);
    if (a.registroVendite.trimmed().isEmpty())
        return rifiuta("Non è stato inserito il registro", CampoAutofattura::RegistroVendite);
    QString conto;
    const EsitoRicerca fornitore = ContoDiTipo(a.fornitore, TipiFornitore, conto);
    if (fornitore.errore) return fornitore.errore;
    if (fornitore != Lettura::Trovato) {
        rifiuto = RifiutoAutofattura{QString(), QString(), CampoAutofattura::Fornitore, -1};  // a beep only
        return {};
    }
    // A protocol whose value is 0 is refused like one that was not entered; the self-invoice
    // number below follows the same rule.
    if (ValoreDelleCifreIniziali(a.protocollo) == 0)
        return rifiuta("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", CampoAutofattura::Protocollo);
    if (ValoreDelleCifreIniziali(a.numeroAutofattura) == 0)
        return rifiuta("Non è stato inserito il numero di fattura vendita", CampoAutofattura::NumeroAutofattura);
    if (a.totale == Importo{})
        return rifiuta("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", CampoAutofattura::Totale);
    // The form's total has to match its rows exactly. Otherwise the message is the difference
    // itself, with no field to go to.
    const Importo sbilancio = SbilancioFattura(a.totale, a.righe);
    if (sbilancio != Importo{}) {
        rifiuto = RifiutoAutofattura{testoSbilancio(sbilancio), QStringLiteral("SBILANCIO"), CampoAutofattura::Nessuno, -1};
        return {};
    }
    // Works on a copy, so the form's rows stay as they are. The resize pads or cuts them to the
    // form's row count, which puts the self-invoice row at a fixed index, counted from 0: 1 for
    // reverse charge, 6 for intra-community.
    std::vector<RigaFattura> righe(a.righe.begin(), a.righe.end());
    righe.resize(static_cast<size_t>(tipo.righeAcquisto));
    righe.push_back(a.rigaVendita);
    if (const auto r = ControllaRigheFattura(righe)) {
        const CampoAutofattura campo = r->campo == CampoRiga::Contropartita ? CampoAutofattura::Contropartita
                                       : r->campo == CampoRiga::Imponibile  ? CampoAutofattura::Imponibile
                                                                            : CampoAutofattura::CodiceIva;
        rifiuto = RifiutoAutofattura{r->messaggio, errore, campo, r->riga};
    }
    return {};
}

EsitoRicerca AutofatturaGiaPresente(const Autofattura& a) {
    QString conto;
    const EsitoRicerca l = ContoDiTipo(a.fornitore, TipiFornitore, conto);
    // A supplier that is not in the chart comes back as not found, the same answer as for an
    // invoice that is not there; a failed read comes back as the failure.
    if (l != Lettura::Trovato) return l;
    // The same fallback as in ControllaAutofattura, repeated because this form is read-only here
    // and may not have been through that check. The invoice is searched by supplier account, date
    // and document number.
    const QString data = DataScritta::leggi(a.dataDocumento).vuota() ? a.dataRegistrazione : a.dataDocumento;
    if (auto e = RifiutoDataScritta(data)) return {Lettura::Errore, e};
    return FatturaAcquistoPresente(conto, DataInChiave(data), a.numeroDocumento);
}

EsitoAutofattura RegistraAutofattura(const TipoAutofattura& tipo, const Autofattura& a) {
    EsitoAutofattura esito;
    // The single way out for a failure. A record in use gets its own outcome and the data that is
    // held, so the caller can tell it from other errors. The three numbers are cleared because an
    // attempt may have set them before its transaction failed. `e` is moved last, after its state
    // has been read.
    auto nonScritta = [&](ErroreArchivio e) {
        esito.esito = EsitoRegistrazione{};
        esito.esito.esito = InUso(e.stato) ? EsitoScrittura::RecordInUso : EsitoScrittura::Errore;
        if (InUso(e.stato)) esito.esito.datoInUso = DatoInUso();
        esito.esito.errore = std::move(e);
        esito.numeroAcquisto.clear();
        esito.numeroAutofattura.clear();
        esito.numeroGiroconto.clear();
        return esito;
    };
    Sessione& s = sessione();
    // The chart is needed to find the accounts and `pr` for the counters to lock.
    if (!s.pc.aperto() || !s.pr.aperto()) return nonScritta(ErroreArchivio::rifiuto(QStringLiteral("Archivi azienda non aperti")));

    if (auto e = datePrimaRifiutata(a)) return nonScritta(e);
    Registrazione acquisto, vendita, giroconto;
    // Done before any archive is opened or record locked, so a refused form has nothing to undo.
    if (auto e = prepara(tipo, a, acquisto, vendita, giroconto)) return nonScritta(e);
    // Declared outside the attempt, so a repeated attempt works on the archives already open.
    ArchiviInUso archivi;
    if (auto e = apriArchivi(archivi)) return nonScritta(e);

    // Due dates of the purchase on its taxable amount: the clearing entry takes the VAT off the supplier.
    const Importo imponibile = CalcolaAutofattura(a.righe).imponibile;
    const QString dataDocumento = DataInChiave(DataDocumentoDigitata(acquisto));

    // The protocol counter and "mc" for the whole save; the three registrations take them again inside it,
    // as savepoints of its transaction.
    const std::vector<BloccoPrevisto> blocchi{{s.pr.h, QStringLiteral("prot") + a.registroAcquisti},
                                              {s.pr.h, QStringLiteral("mc")}};
    // Each attempt starts from nothing written.
    auto tentativo = [&]() -> ErroreArchivio {
        esito = EsitoAutofattura{};
        Transazione tx;
        if (auto e = ErroreDi<RecMC>(tx.stato(), operazione::Registrazione)) return e;
        esito.esito = ScriviRegistrazione(acquisto);
        // The failure returned may be empty when the registration was turned down without an
        // archive error, such as for a protocol already taken. ScriviInOrdine then reports no
        // failure, and the outcome left in `esito.esito` tells the code after it that nothing was
        // registered. Leaving before the commit drops what this attempt wrote.
        if (esito.esito.esito != EsitoScrittura::Registrata) return esito.esito.errore;
        esito.numeroAcquisto = esito.esito.numeroRegistrazione;
        // Put aside now, because the next writes overwrite `esito.esito`.
        const QString protocollo = esito.esito.numeroProtocollo;
        ErroreArchivio avviso = esito.esito.avviso;

        esito.esito = ScriviRegistrazione(vendita);
        if (esito.esito.esito != EsitoScrittura::Registrata) return esito.esito.errore;
        esito.numeroAutofattura = esito.esito.numeroRegistrazione;
        // The first notice wins: one from the purchase is not replaced by a later one.
        if (!avviso) avviso = esito.esito.avviso;

        // With no account rows there is no clearing entry, and its number stays empty.
        if (!giroconto.righePronte.empty()) {
            esito.esito = ScriviRegistrazione(giroconto);
            if (esito.esito.esito != EsitoScrittura::Registrata) return esito.esito.errore;
            esito.numeroGiroconto = esito.esito.numeroRegistrazione;
        }

        // No payment condition means no due dates. They come after the purchase is written because
        // the link needs its registration number. An invoice of 1000.00 plus 220.00 VAT gets due
        // dates for 1000.00.
        if (!a.condizione.trimmed().isEmpty()) {
            // The purchase's due dates: its removal takes them.
            const EsitoScadenze scadenze = GeneraScadenze(a.fornitore, imponibile, a.numeroDocumento, dataDocumento,
                                                          a.condizione, LegameRegistrazione(esito.numeroAcquisto));
            if (scadenze.errore) return scadenze.errore;
            if (!avviso) avviso = scadenze.avviso;
        }
        if (auto e = ErroreDi<RecMC>(tx.commit(), operazione::Registrazione)) return e;
        // `esito.esito` still describes the last registration written. It is rebuilt after the
        // commit so that the caller gets the purchase's number and protocol, with the notice kept
        // along the way.
        esito.esito = EsitoRegistrazione{};
        esito.esito.esito = EsitoScrittura::Registrata;
        esito.esito.numeroRegistrazione = esito.numeroAcquisto;
        esito.esito.numeroProtocollo = protocollo;
        esito.esito.avviso = avviso;
        return {};
    };
    if (auto e = ScriviInOrdine<RecPR>(blocchi, tentativo)) return nonScritta(e);
    if (esito.esito.esito != EsitoScrittura::Registrata) {
        // Nothing was written: a protocol or number taken meanwhile, for the form to ask about.
        esito.numeroAcquisto.clear();
        esito.numeroAutofattura.clear();
        esito.numeroGiroconto.clear();
    }
    return esito;
}

QString LeggiDescrizioneGiroconto(const TipoAutofattura& tipo) {
    const QString predefinita = QStringLiteral("Giroconto");
    QFile file(percorsoDescrizione(tipo));
    // A file that cannot be opened, or whose first line is blank, gives the default description.
    // Only the first line counts, read up to 4096 bytes.
    if (!file.open(QIODevice::ReadOnly)) return predefinita;
    QString riga = QString::fromUtf8(file.readLine(4096));
    while (riga.endsWith(u'\n') || riga.endsWith(u'\r')) riga.chop(1);
    riga = riga.trimmed();
    return riga.isEmpty() ? predefinita : riga;
}

bool ScriviDescrizioneGiroconto(const TipoAutofattura& tipo, const QString& descrizione) {
    // QSaveFile writes to a temporary file and replaces the real one at the commit, so a failed
    // write leaves the earlier description in place.
    QSaveFile file(percorsoDescrizione(tipo));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The line end closes the first line, the only one LeggiDescrizioneGiroconto reads, and is
    // stripped there. Text after a line break inside the description would not be read back.
    const QByteArray testo = descrizione.toUtf8() + "\r\n";
    if (file.write(testo) != testo.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace plimo
