/*
 * Holds the rules shared by the invoice, credit note and receipts forms: a table of settings for
 * each kind of document, the amounts and checks of the rows, the register lookups, and the tests
 * of what has been settled against a registered document. The functions work on the session's
 * archives, where a search leaves its result in the archive's current record, so values are copied
 * out before the next search on the same archive. The chart `pc` and the counters `pr` are used
 * without an opening here and must already be open; other archives are opened on the spot through
 * ArchiviInUso.
 */
#include "journal/fattura.h"

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "common/posting/codici_operazione.h"
#include "archive/sessione.h"
#include "common/controlli/memorie.h"
#include "common/date.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/registrazione.h"
#include "common/posting/righe_iva.h"
#include "common/posting/voci_collegate.h"
#include "journal/scadenze_orfane.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace plimo {

namespace {

const QString Fornitore = QStringLiteral("f");
const QString Agente = QStringLiteral("ag");
const QString Cliente = QStringLiteral("c");
const QString Sottoconto = QStringLiteral("s");

}  // namespace

// Built once, at the first call, and shared by reference. The values are matched to the members of
// LatoFattura by position, so a member added or moved in the struct must be added or moved in each
// of these tables too; members left out at the end keep their defaults.
const LatoFattura& LatoAcquisti() {
    static const LatoFattura lato{"MCFA",
                                  "Registrazione fattura acquisto",
                                  "Revisione fattura acquisto",
                                  "fa",
                                  "Fattura acquisto",
                                  16,
                                  true,
                                  "Fornitore:",
                                  "Text8",
                                  {Fornitore, Agente},
                                  {Sottoconto, Fornitore, Agente},
                                  "NON E' STATO INSERITO IL FORNITORE",
                                  "FA",
                                  "Iva a detraibilità differita",
                                  "Nuovo &fornitore",
                                  "regforn",
                                  1,
                                  false};
    return lato;
}

const LatoFattura& LatoVendite() {
    static const LatoFattura lato{"mcfv",
                                  "Registrazione fattura vendita",
                                  "Revisione fattura vendita",
                                  "fv",
                                  "Fattura vendita",
                                  9,
                                  false,
                                  "Cliente:",
                                  "Text7",
                                  {Cliente},
                                  {Sottoconto, Cliente},
                                  "NON E' STATO INSERITO IL CLIENTE",
                                  "FV",
                                  "Iva ad esigibilità differita",
                                  "&Nuovo cliente",
                                  "RCLIENTE",
                                  2,
                                  false};
    return lato;
}

// Starts from a copy of LatoVendite, so a change to the sales table reaches this one too. The
// operation code stays "fv": only the name, the two titles and the deferred VAT flag tell the two
// apart.
const LatoFattura& LatoVenditeIvaDifferita() {
    static const LatoFattura lato = [] {
        LatoFattura l = LatoVendite();
        l.nome = "mcfv5";
        l.titolo = "Registrazione fattura vendita con Iva ad esigibilità differita";
        l.titoloRevisione = "Revisione fattura vendita con Iva ad esigibilità differita";
        l.ivaDifferita = true;
        return l;
    }();
    return lato;
}

// Goes on past the flag where the invoice tables stop, giving the kind of document and two more
// names, so it does not rely on the defaults for those.
const LatoFattura& LatoNotaFornitore() {
    static const LatoFattura lato{"mcca",
                                  "Registrazione nota credito fornitore",
                                  "Revisione nota credito fornitore",
                                  "ca",
                                  "Nota credito",
                                  9,
                                  true,
                                  "Fornitore:",
                                  "Text10",
                                  {Fornitore, Agente},
                                  {Sottoconto, Fornitore, Agente},
                                  "NON E' STATO INSERITO IL FORNITORE",
                                  "FA",
                                  "Iva a detraibilità differita",
                                  "&Nuovo fornitore",
                                  "regforn",
                                  1,
                                  false,
                                  GenereFattura::NotaCredito,
                                  "Text8",
                                  "text9"};
    return lato;
}

const LatoFattura& LatoNotaCliente() {
    static const LatoFattura lato{"mccv",
                                  "Registrazione nota credito cliente",
                                  "Revisione nota credito cliente",
                                  "cv",
                                  "Nota credito",
                                  9,
                                  false,
                                  "Cliente:",
                                  "Text9",
                                  {Cliente},
                                  {Sottoconto, Cliente},
                                  "NON E' STATO INSERITO IL CLIENTE",
                                  "FV",
                                  "Iva ad esigibilità differita",
                                  "&Nuovo cliente",
                                  "RCLIENTE",
                                  2,
                                  false,
                                  GenereFattura::NotaCredito,
                                  "text7",
                                  "Text8"};
    return lato;
}

// The nullptr entries hold the places of texts this form does not have, so that the values after
// them reach the right members. Code that reads those texts must allow for null.
const LatoFattura& LatoCorrispettivi() {
    static const LatoFattura lato{"mcco",
                                  "Registrazione corrispettivo",
                                  "Revisione corrispettivo",
                                  "co",
                                  "Corrispettivo",
                                  9,
                                  false,
                                  "Sottoconto:",
                                  "Text7",
                                  {Sottoconto},
                                  {Sottoconto},
                                  "NON E' STATO INSERITO IL CONTO",
                                  "CO",
                                  "Scorporo Iva ",
                                  nullptr,
                                  nullptr,
                                  0,
                                  false,
                                  GenereFattura::Corrispettivo,
                                  nullptr,
                                  nullptr,
                                  "NON E' STATO INSERITO L'IMPORTO ",
                                  "00000"};
    return lato;
}

// Looks the code up and computes the VAT of one row. A blank code returns the default IvaRiga
// without touching the archive; a zero rate gives Esente with the code's description and sets no
// VAT; any other rate gives Calcolata, for example 22.00 on a taxable amount of 100.00 at 22.
IvaRiga CalcolaIvaRiga(const LatoFattura& lato, const QString& codice, Importo imponibile) {
    IvaRiga esito;
    if (codice.trimmed().isEmpty()) return esito;
    auto& civa = sessione().civa;
    ArchiviInUso archivi;
    // Set before the opening, so that each early return below means a refusal until a rate has
    // been accepted.
    esito.esito = IvaRiga::Esito::Rifiutato;
    if ((esito.errore = archivi.apri(civa, ApriCIVA, ChiudiCIVA))) return esito;
    // Not found: refused as the user sees it (the field beeps and keeps the focus); unreadable: the error too.
    const EsitoRicerca l = civa.cerca(RecCIVA::ChiaveCodice, codice);
    esito.errore = l.errore;
    if (l != Lettura::Trovato) return esito;
    // The sales side takes only fully deductible codes: the others are meant for purchases.
    if (!lato.acquisti && civa.r.indetraibile > 0) return esito;
    if (civa.r.aliquota == 0) {
        esito.esito = IvaRiga::Esito::Esente;
        esito.descrizione = civa.r.descrizione;
        return esito;
    }
    esito.esito = IvaRiga::Esito::Calcolata;
    esito.aliquota = civa.r.aliquota;
    esito.imposta = imponibile.iva(civa.r.aliquota);
    return esito;
}

// Stops at the first fault, rows from the top, and returns its row (from 0), the field to go to
// and the message. Account and code made of spaces count as empty. A row that is wholly empty, or
// has only a VAT code, passes.
std::optional<ErroreRiga> ControllaRigheFattura(const std::vector<RigaFattura>& righe) {
    for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
        const RigaFattura& r = righe[static_cast<size_t>(i)];
        const bool conto = !r.contropartita.trimmed().isEmpty();
        const bool codice = !r.codiceIva.trimmed().isEmpty();
        const bool imponibile = r.imponibile != Importo{};
        const bool imposta = r.imposta != Importo{};
        auto errore = [i](CampoRiga campo, const char* testo) {
            return ErroreRiga{i, campo, QString::fromUtf8(testo)};
        };
        if (conto && !imponibile)
            return errore(CampoRiga::Imponibile, "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE");
        if (imponibile && !conto)
            return errore(CampoRiga::Contropartita, "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA ");
        if (imponibile && !codice)
            return errore(CampoRiga::CodiceIva, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA");
        // At this point account and taxable amount are either both present or both missing, so
        // this catches a VAT amount standing alone, as on a row with 22.00 of VAT and nothing
        // else.
        if (imposta && !conto)
            return errore(CampoRiga::Contropartita, "E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA");
        if (imposta && !codice)
            return errore(CampoRiga::CodiceIva, "E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA");
    }
    return std::nullopt;
}

// Adds signed cents, so negative rows lower the total; no rows give zero.
Importo TotaleFattura(const std::vector<RigaFattura>& righe) {
    qint64 totale = 0;
    for (const RigaFattura& r : righe) totale += r.imponibile.centesimi() + r.imposta.centesimi();
    return Importo::daCentesimi(totale);
}

Importo ImpostaFattura(const std::vector<RigaFattura>& righe) {
    qint64 imposta = 0;
    for (const RigaFattura& r : righe) imposta += r.imposta.centesimi();
    return Importo::daCentesimi(imposta);
}

// The gap has no sign: a total of 122.00 against rows adding up to 121.99 gives 0.01, and so does
// 121.98.
Importo SbilancioFattura(Importo totale, const std::vector<RigaFattura>& righe) {
    const qint64 d = totale.centesimi() - TotaleFattura(righe).centesimi();
    return Importo::daCentesimi(d < 0 ? -d : d);
}

// Finds the chart entry by description and accepts it only if its kind is in `tipi`. An entry of
// another kind is answered like a missing one. `conto` is emptied first, so an empty `conto`
// without an error means that no suitable entry exists.
EsitoRicerca ContoDiTipo(const QString& descrizione, const QStringList& tipi, QString& conto, QString* condizione) {
    conto.clear();
    if (condizione) condizione->clear();
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l != Lettura::Trovato) return l;
    if (!tipi.contains(pc.r.tipoConto)) return {};
    conto = pc.nome;
    if (condizione) *condizione = pc.r.condizionePagamento;
    return l;
}

// Rebuilds the header of a registered invoice from its first journal line: the party's description
// and the signed total. An account no longer in the chart leaves `parte` empty without being an
// error; an amount that cannot be converted stops before the total is set.
ErroreArchivio IntestazioneFattura(const LatoFattura& lato, const PrimaRiga& prima, QString& parte, Importo& totale) {
    (void)lato;
    parte.clear();
    // The party line's own side holds the total; a negative total stands on the other side.
    Importo dare, avere;
    if (auto e = Importo::daArchivio<RecMC>(prima.importoDare, dare)) return e;
    if (auto e = Importo::daArchivio<RecMC>(prima.importoAvere, avere)) return e;
    // The operation says which side is the party's; an unknown code is read as debit. For a party
    // in credit, 122.00 in credit gives 122.00, while 50.00 in debit gives -50.00.
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    const bool inDare = op ? op->latoParte == Lato::Dare : true;
    totale = Importo::daCentesimi(inDare ? dare.centesimi() - avere.centesimi() : avere.centesimi() - dare.centesimi());
    auto& pc = sessione().pc;
    const EsitoRicerca l = pc.cerca(ChiaveNome, prima.conto);
    if (l == Lettura::Trovato) parte = pc.r.descrizione;
    return l.errore;
}

// Proposes the last number used plus one: a counter at 41 gives 42, a missing counter gives 1. The
// counter is only read, but its key and last value stay in the session. A failed read also returns
// 1, so the caller must look at `errore` to tell it from a new register.
int PropostaProtocollo(const QString& registro, ErroreArchivio* errore, const char* prefisso) {
    Sessione& s = sessione();
    s.chiaveContatore = QLatin1String(prefisso) + registro;
    s.ultimoProtocollo = 0;
    const EsitoRicerca l = s.pr.cerca(ChiaveNome, s.chiaveContatore);
    if (l == Lettura::Trovato) s.ultimoProtocollo = s.pr.r.valore;
    if (errore) *errore = l.errore;
    return s.ultimoProtocollo + 1;
}

namespace {

template <class R>
EsitoRicerca SondaRegistro(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), int chiave,
                           const QString& registro, const QString& numero, QString (*cinqueCifre)(const QString&)) {
    // A number past the register's digits cannot be in a key of register plus five digits, so the
    // answer is "not found" with no archive opened.
    if (OltreIlRegistro(numero)) return {};
    ArchiviInUso archivi;
    if (auto e = archivi.apri(archivio, apri, chiudi)) return {Lettura::Errore, e};
    return archivio.cerca(chiave, registro + cinqueCifre(numero));
}

}  // namespace

bool OltreIlRegistro(const QString& numero) { return ValoreDelleCifreIniziali(numero) > MassimoNumeroRegistro; }

EsitoRicerca ProtocolloRegistrato(const QString& registro, const QString& protocollo) {
    return SondaRegistro(sessione().ia, ApriIA, ChiudiIA, RecIA::ChiaveRegistroProtocollo, registro, protocollo,
                         ProtocolloCinqueCifre);
}

EsitoRicerca NumeroFatturaRegistrato(const QString& registro, const QString& numero) {
    return SondaRegistro(sessione().iv, ApriIV, ChiudiIV, RecIV::ChiaveRegistroNumero, registro, numero,
                         NumeroCinqueCifre);
}

// Looks for a purchase invoice with the same party, document date and number. `escludi` is the
// number of a registration that does not count, so that an invoice being revised does not find
// itself.
EsitoRicerca FatturaAcquistoPresente(const QString& conto, const QString& dataDocumento, const QString& numero,
                                     const QString& escludi) {
    auto& mc = sessione().mc;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(mc, ApriMC, ChiudiMC)) return {Lettura::Errore, e};
    const QString riferimento = conto + dataDocumento + numero;
    bool trovata = false;
    // Every line under the reference: a payment written before a revised invoice comes first.
    const ErroreArchivio e = mc.scorriDa(RecMC::ChiaveRiferimentoPartita, riferimento, [&](const RecMC& riga) {
        // The scan follows the key order, so the first different reference ends it. Case is
        // ignored: document numbers "12/A" and "12/a" are the same.
        if (riga.riferimentoPartita.compare(riferimento, Qt::CaseInsensitive) != 0) return false;
        trovata = riga.tipoOperazione == QLatin1String("fa") && riga.numeroRegistrazione != escludi;
        // Stops at the first match; going on would let the next line under the same reference
        // overwrite `trovata`.
        return !trovata;
    });
    if (e) return {Lettura::Errore, e};
    return {trovata ? Lettura::Trovato : Lettura::Assente, {}};
}

// Reads the counterpart remembered for a party and turns its account codes into chart
// descriptions. The result is that of the counterpart account: if it has left the chart, the
// description and the VAT code stay empty, though `parte` may already be filled.
EsitoRicerca LeggiContropartitaParte(const QString& prefisso, const QString& conto, ContropartitaMemorizzata& memoria) {
    memoria = {};
    RecNX letta;
    if (const EsitoRicerca m = LeggiContropartita(prefisso + conto, letta); m != Lettura::Trovato) return m;
    auto& pc = sessione().pc;
    if (!letta.sottoconto.isEmpty()) {
        const EsitoRicerca p = pc.cerca(ChiaveNome, letta.sottoconto);
        if (p.errore) return p;
        // Copied now because the next search reuses the same `pc` record. A sub-account missing
        // from the chart only leaves `parte` empty; a failed read ends the function.
        if (p == Lettura::Trovato) memoria.parte = pc.r.descrizione;
    }
    const EsitoRicerca l = pc.cerca(ChiaveNome, letta.conto);
    if (l == Lettura::Trovato) {
        memoria.descrizione = pc.r.descrizione;
        memoria.codiceIva = letta.codiceIva;
    }
    return l;
}

// Changes the payment condition of one party and nothing else in its record. The account code is
// found first, because ScriviInOrdine is given the record to be written before the transaction
// starts.
ErroreArchivio AggiornaCondizioneParte(const QString& descrizione, const QStringList& tipi, const QString& condizione) {
    QString conto;
    if (auto e = ContoDiTipo(descrizione, tipi, conto).errore) return e;
    if (conto.isEmpty()) return {};  // no such party: nothing to update
    auto& pc = sessione().pc;
    return ScriviInOrdine<RecPC>({{pc.h, conto}}, [&]() -> ErroreArchivio {
        Transazione tx;
        if (auto e = ErroreDi<RecPC>(tx.stato(), operazione::Registrazione)) return e;
        // Read again under the lock: the totals posted meanwhile stay.
        if (auto e = pc.trova(ChiaveNome, conto)) return e;
        // The record just read is copied whole and one field is changed, since the rewrite
        // replaces the entire record. A failure before the last line returns without reaching the
        // commit.
        CopiaRecordPc(pc.r, pc.r2);
        pc.r2.condizionePagamento = condizione;
        if (auto e = pc.put(conto, PutRiscrivi)) return e;
        return ErroreDi<RecPC>(tx.commit(), operazione::Registrazione);
    });
}


namespace {

// The first journal line as the due dates' and register rows' rules read it.
RecMC rigaDellaPrima(const PrimaRiga& prima) {
    // Fields not set here keep their defaults. The open-item reference is one of them, so code
    // that needs it must take it from `prima`, as ScadenzaConAcconto does.
    RecMC riga;
    riga.numeroRegistrazione = prima.numeroRegistrazione;  // its due dates and items are those linked to it
    riga.tipoOperazione = prima.tipoOperazione;
    riga.origine = static_cast<qint16>(prima.origine);
    riga.dataDocumento = prima.dataDocumento;
    riga.numeroDocumento = prima.numeroDocumento;
    riga.protocollo = prima.protocollo;
    riga.registroIva = prima.registroIva;
    riga.conto = prima.conto;
    riga.importoDare = prima.importoDare;
    riga.importoAvere = prima.importoAvere;
    return riga;
}

}  // namespace

// Tells whether the document has items closed by something that still stands. Trovato means it
// has. Assente means either that none of its own items is closed, or that the closing registration
// is gone; in the second case `orfane` receives those items, so that the user can be asked about
// them with DomandaScadenzeOrfane.
EsitoRicerca FatturaMovimentata(const PrimaRiga& prima, std::vector<VoceCollegata>* orfane) {
    if (orfane) orfane->clear();
    std::vector<VoceCollegata> voci;
    if (auto e = VociCollegate(rigaDellaPrima(prima), voci)) return {Lettura::Errore, e};
    std::vector<VoceCollegata> chiuse;
    std::copy_if(voci.begin(), voci.end(), std::back_inserter(chiuse),
                 [](const VoceCollegata& v) { return v.sua && !v.chiusura.isEmpty(); });
    // Only the document's own items with a closure are left here; open ones and those of other
    // documents do not count.
    if (chiuse.empty()) return {Lettura::Assente, {}};
    // A deferred-VAT item's cancellation reopens it: one still collected or paid has its registration.
    if (std::any_of(chiuse.begin(), chiuse.end(), [](const VoceCollegata& v) { return v.ivaDifferita; }))
        return {Lettura::Trovato, {}};
    bool lasciate = false;
    if (auto e = SaldateDaIncassoEliminato(prima, lasciate)) return {Lettura::Errore, e};
    // `lasciate` stays false unless the due dates were left settled by a collection or payment
    // since deleted; without that, the closure counts as real.
    if (!lasciate) return {Lettura::Trovato, {}};
    // A caller that passes no list gets the same Assente as for a document with nothing closed.
    if (orfane) *orfane = std::move(chiuse);
    return {Lettura::Assente, {}};
}

namespace {

// The due dates of the party's document (number `numero` as its due dates carry it, of date `data`) settled, of
// whichever registration of it (a twin's too), added up in cents.
template <class R>
ErroreArchivio SaldateDelDocumento(Archivio<R>& archivio, const QString& conto, const QString& numero,
                                   const QString& data, qint64& saldate) {
    // The scan's callback can only say go on or stop, so a failed conversion is carried out
    // through this variable and takes precedence over the scan's own result. `saldate` is added
    // to, not reset, which lets the caller sum two archives.
    ErroreArchivio importo;
    const ErroreArchivio letto = archivio.scorriDa(R::ChiaveConto, conto, [&](const R& v) {
        // The key keeps the due dates of one account together, so the first other account ends the
        // scan.
        if (v.conto != conto) return false;
        // A blank settlement date means the due date is still open, and it is left out of the sum.
        if (v.numeroFattura != numero || v.dataFattura != data || v.dataSaldo.trimmed().isEmpty()) return true;
        Importo i;
        if ((importo = Importo::daArchivio<R>(v.importo, i))) return false;
        saldate += i.centesimi();
        return true;
    });
    return importo ? importo : letto;
}

}  // namespace

// Tells whether money has been put against a due date that still appears open. It compares what
// the journal collected or paid for the document with the sum of its settled due dates. With two
// due dates of 100.00, one settled, collections of 150.00 leave 50.00 on the open one and give
// Trovato; collections of 100.00 give Assente.
EsitoRicerca ScadenzaConAcconto(const PrimaRiga& prima) {
    const RecMC riga = rigaDellaPrima(prima);
    std::vector<VoceCollegata> voci;
    if (auto e = VociCollegate(riga, voci)) return {Lettura::Errore, e};
    // Without an open due date of its own there is nothing a deposit could stand on, so the
    // archives are not scanned. Deferred VAT items are not due dates and are left out.
    if (std::none_of(voci.begin(), voci.end(),
                     [](const VoceCollegata& v) { return v.sua && !v.ivaDifferita && v.chiusura.isEmpty(); }))
        return {Lettura::Assente, {}};
    const Operazione* op = OperazioneDelCodice(prima.tipoOperazione);
    // An unknown operation code is treated as a sale.
    const bool acquisti = op && op->registro == RegistroIva::Acquisti;
    Sessione& s = sessione();
    // One holder serves both openings and lives until the function returns, so the archives stay
    // available to all the scans below.
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.mc, ApriMC, ChiudiMC)) return {Lettura::Errore, e};
    if (auto e = ApriArchiviCollegati(riga, archivi)) return {Lettura::Errore, e};
    // What the collections, payments and deposits of the journal put against the document: their party lines
    // under its open-item reference, on the side that takes from the party's balance.
    qint64 incassato = 0;
    ErroreArchivio importo;
    const QString& riferimento = prima.riferimentoPartita;
    const ErroreArchivio letto = s.mc.scorriDa(RecMC::ChiaveRiferimentoPartita, riferimento, [&](const RecMC& l) {
        if (l.riferimentoPartita.compare(riferimento, Qt::CaseInsensitive) != 0) return false;
        // Leaves out the document's own registration, lines on other accounts and other kinds of
        // operation: only payments count for a purchase, only collections for a sale.
        if (l.numeroRegistrazione == prima.numeroRegistrazione || l.conto != prima.conto ||
            l.tipoOperazione != (acquisti ? codice_operazione::Pagamento : codice_operazione::Incasso))
            return true;
        Importo dare, avere;
        if ((importo = Importo::daArchivio<RecMC>(l.importoDare, dare))) return false;
        if ((importo = Importo::daArchivio<RecMC>(l.importoAvere, avere))) return false;
        // A payment counts in debit and a collection in credit; an amount on the opposite side is
        // subtracted. For a sale, 150.00 in credit and then 30.00 in debit make 120.00.
        incassato += acquisti ? dare.centesimi() - avere.centesimi() : avere.centesimi() - dare.centesimi();
        return true;
    });
    if (letto || importo) return {Lettura::Errore, letto ? letto : importo};
    // The due dates of the document it settled: whatever went beyond them stands on a due date still open (a
    // deposit, a row typed without choosing its due date).
    qint64 saldate = 0;
    // Due dates of purchases carry the document number as typed, those of sales the register
    // followed by the five-digit number. With the wrong form nothing would match and the settled
    // sum would stay zero.
    const QString numero = acquisti ? prima.numeroDocumento : prima.registroIva + NumeroCinqueCifre(prima.numeroDocumento);
    if (acquisti) {
        if (auto e = SaldateDelDocumento(s.sf, prima.conto, numero, prima.dataDocumento, saldate)) return {Lettura::Errore, e};
    } else {
        // Sales due dates may be in either of two archives, and both add to the same sum.
        if (auto e = SaldateDelDocumento(s.sd, prima.conto, numero, prima.dataDocumento, saldate)) return {Lettura::Errore, e};
        if (auto e = SaldateDelDocumento(s.st, prima.conto, numero, prima.dataDocumento, saldate)) return {Lettura::Errore, e};
    }
    // Compared by size, so that a document settled with negative amounts follows the same rule:
    // -150.00 against -100.00 is beyond too. Equal sums mean that nothing is left on the open due
    // dates.
    const bool oltre = std::abs(incassato) > std::abs(saldate);
    return {oltre ? Lettura::Trovato : Lettura::Assente, {}};
}

// The document's name depends on the credit note test, the movement's on the purchase side: a
// supplier's credit note speaks of "un pagamento", a customer's of "un incasso".
QString TestoScadenzaConAcconto(const LatoFattura& lato) {
    return QStringLiteral("%1 ha una scadenza aperta su cui è stato registrato %2 o un acconto: rivedere prima %3")
        .arg(lato.notaCredito() ? QStringLiteral("La nota di credito") : QStringLiteral("La fattura"),
             lato.acquisti ? QStringLiteral("un pagamento") : QStringLiteral("un incasso"),
             lato.acquisti ? QStringLiteral("il pagamento") : QStringLiteral("l'incasso"));
}

// Answers "not found" for a number past the register's digits without reading; otherwise the
// search gets the document as a journal line, so that it can tell its rows from those of others.
EsitoRicerca NumeroDiAltroDocumento(const PrimaRiga& prima, const QString& registro, const QString& numero) {
    if (OltreIlRegistro(numero)) return {};
    return NumeroRegistroAltrui(rigaDellaPrima(prima), registro, numero);
}

QString TestoFatturaMovimentata(const LatoFattura& lato) { return TestoVociChiuse(lato.notaCredito()); }

// Meant for the list FatturaMovimentata fills: the dates appear in that order, separated by
// commas, and an empty list would leave a gap in the sentence.
QString DomandaScadenzeOrfane(const LatoFattura& lato, const std::vector<VoceCollegata>& orfane) {
    QStringList date;
    for (const VoceCollegata& v : orfane) date << ChiaveConBarre(v.dataScadenza);
    return QStringLiteral("Le scadenze del %1 risultano saldate da un %2 non più presente in prima nota: eliminarle "
                          "con %3?")
        .arg(date.join(QStringLiteral(", ")), lato.acquisti ? QStringLiteral("pagamento") : QStringLiteral("incasso"),
             lato.notaCredito() ? QStringLiteral("la nota di credito") : QStringLiteral("la fattura"));
}

// Takes the open-item reference apart, reversing the account + date + number order in which
// FatturaAcquistoPresente builds it. The account is skipped by its length, the next eight
// characters are the date key and the rest is the number.
void RiferimentoNota(const PrimaRiga& prima, QString& data, QString& numero) {
    const QString rif = prima.riferimentoPartita.mid(prima.conto.size());
    data = Data::daChiave(QStringView(rif).left(8)).testo();
    numero = rif.mid(8);
    // A customer's credit note loses its leading zeros, "00012" becoming "12"; a supplier's number
    // is text and stays as it is. The test for empty keeps a missing number from turning into "0".
    if (prima.tipoOperazione == codice_operazione::NotaCreditoCliente && !numero.isEmpty())
        numero = QString::number(numero.toInt());
}

}  // namespace plimo
