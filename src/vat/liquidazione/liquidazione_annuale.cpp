/*
 * Compiles the year's VAT settlement, as a report and as figures for the caller. Purchases, sales
 * and receipts are walked in turn, and each walk adds its rows to the one table of codes, which is
 * printed and set to zero before the next register uses it. Purchases and sales also fill their
 * own set of classes, from the register rows for VAT not deferred and from `if` and `is` for the
 * deferred. The result comes from those classes and the receipts' VAT, so they must last to the
 * end. A failed or cancelled walk ends the work before its register is printed.
 */
#include "vat/liquidazione/liquidazione_annuale.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "vat/liquidazione/righe_liquidazione.h"
#include "vat/saldi_iva.h"

#include <QMap>
#include <array>

namespace plimo {

using namespace registri;
using namespace liquidazione;

namespace {


// The values are indexes into Classi and NumeroClassi is its size, so a new class must go before
// it.
enum Classe { NonDifferita, DifferitaAnno, DifferitaPrecedenti, DifferitaSuccessivi, NumeroClassi };

struct Somme {
    Importo imponibile, imposta;
    void aggiungi(Importo i, Importo v) { imponibile = Somma(imponibile, i), imposta = Somma(imposta, v); }
};
using Classi = std::array<Somme, NumeroClassi>;

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

// One object serves one run: `acquisti_` and `vendite_` are not cleared, so a second esegui would
// add to the first. It holds references to the document, options, figures and warnings, which must
// outlive it.
class LiquidazioneAnnuale {
public:
    // The limits of the year are texts such as "20240101" and "20241231", which compare in date
    // order. The rule is 75 characters wide with the descriptions of the codes and 50 without.
    LiquidazioneAnnuale(DocumentoReport& doc, const OpzioniLiquidazione& o, FigureLiquidazione& f,
                        AvvisiRegistro& avvisi)
        : doc_(doc), o_(o), f_(f), avvisi_(avvisi), separatore_(Regola(o.descrizioni ? 75 : 50)),
          inizio_(sessione().annoContabile + QStringLiteral("0101")),
          fine_(sessione().annoContabile + QStringLiteral("1231")) {}

    EsitoReport esegui(const ProgressoReport& progresso);

private:
    void riga(const QString& t = QString()) { doc_.riga(t); }
    void intestazione() {
        Intestazione(doc_, sp(35) + QStringLiteral("LIQUIDAZIONE IVA Anno: ") + sessione().annoContabile,
                     o_.intestazioneAzienda);
    }
    // Clears the amounts but keeps the codes, so the next register starts from 0 on the same
    // table.
    void azzera() {
        for (CodiceRegistro& c : codici_) c.imponibile = c.imposta = Importo();
    }
    // Finds a code whatever its case, or answers nullptr. Entries without a code are skipped, so a
    // row with a blank code counts as missing instead of matching one of them.
    const CodiceRegistro* codice(const QString& codice) const {
        const QString maiuscolo = codice.toUpper();
        for (const CodiceRegistro& c : codici_)
            if (!c.codice.codice.isEmpty() && c.codice.codice.toUpper() == maiuscolo) return &c;
        return nullptr;
    }
    template <class R>
    ErroreArchivio differite(Archivio<R>& archivio, Classi& classi, const ProgressoReport& progresso);
    void aliquote(bool (*scelta)(const CodiceRegistro&), bool regolaFinale);
    void esenti();
    void classi(const Classi& k, bool acquisti);
    void corrispettivi();
    void successivi(const Somme& s, const QString& terza);

    DocumentoReport& doc_;
    const OpzioniLiquidazione& o_;
    FigureLiquidazione& f_;
    AvvisiRegistro& avvisi_;
    const QString separatore_;
    const QString inizio_, fine_;
    CodiciRegistro codici_;
    Classi acquisti_, vendite_;
    bool annullato_ = false;
};

// Every instalment goes into the one class its invoice date and its date of collection or payment meet.
template <class R>
ErroreArchivio LiquidazioneAnnuale::differite(Archivio<R>& archivio, Classi& classi, const ProgressoReport& progresso) {
    // Only the items invoiced or settled in the year are read: no other one goes into a class.
    const std::vector<FiltroColonna> filtri = FattiOSaldatiTra("dataDocumento", inizio_, fine_);
    return Scorri(archivio, progresso, annullato_, [&](const R& r) -> ErroreArchivio {
        const QString& fattura = r.dataDocumento;
        // The same field serves both archives: the date of collection for sales, of payment for
        // purchases.
        const QString& saldo = r.dataIncasso;
        const bool fatturaAnno = fattura >= inizio_ && fattura <= fine_;
        const bool saldoAnno = !saldo.isEmpty() && saldo >= inizio_ && saldo <= fine_;
        Classe k;
        // For 2024, an invoice of 20240315 settled on 20240610 is of the year, one of 20231115
        // settled on 20240210 is of earlier years, and one of 20241120 settled on 20250131 is of
        // later years. An empty date sorts before any other, so an item still open needs its own
        // test to reach the later years. The remaining cases, such as an invoice dated after the
        // year, go nowhere.
        if (fatturaAnno && saldoAnno) k = DifferitaAnno;
        else if (fattura < inizio_ && saldoAnno) k = DifferitaPrecedenti;
        else if (fatturaAnno && (saldo.isEmpty() || saldo > fine_)) k = DifferitaSuccessivi;
        else return {};
        Importo imponibile, imposta;
        // An amount that cannot be read is handed back as an error, not counted as 0.
        if (auto e = ImportiRiga(r, imponibile, imposta)) return e;
        classi[k].aggiungi(imponibile, imposta);
        return {};
    }, &filtri);
}

// Prints the codes that `scelta` accepts and totals just those. "Totale" and 11 blanks make 17
// characters, followed by two columns of 14 for taxable amount and VAT.
void LiquidazioneAnnuale::aliquote(bool (*scelta)(const CodiceRegistro&), bool regolaFinale) {
    riga(TestataAliquote());
    Importo imponibile, imposta;
    for (const CodiceRegistro& c : codici_) {
        if (!scelta(c)) continue;
        riga(RigaAliquota(c, o_.descrizioni));
        imponibile = Somma(imponibile, c.imponibile);
        imposta = Somma(imposta, c.imposta);
    }
    riga(separatore_);
    riga(QStringLiteral("Totale") + sp(11) + InColonna(imponibile, 14) + InColonna(imposta, 14));
    if (regolaFinale) riga(separatore_);
    riga(QStringLiteral("  "));
}

void LiquidazioneAnnuale::esenti() {
    riga(QStringLiteral("ESENTE - NON SOGGETTO"));
    riga(QStringLiteral("Articolo                       Imponibile  "));
    Importo totale;
    for (const CodiceRegistro& c : codici_) {
        // Only codes at rate 0 with a taxable amount are listed; one whose rows cancel out, such
        // as 100 and -100, is left out.
        if (c.imponibile.centesimi() == 0 || c.codice.aliquota != 0) continue;
        riga(Taglia(c.codice.descrizione, 25) + InColonna(c.imponibile, 16));
        totale = Somma(totale, c.imponibile);
    }
    riga(separatore_);
    riga(QStringLiteral("Totale") + sp(19) + InColonna(totale, 16));
    riga(separatore_);
    riga(QStringLiteral(" "));
}

// The classes of one side that enter the result, each only when its VAT is not 0.
void LiquidazioneAnnuale::classi(const Classi& k, bool acquisti) {
    // The headings are padded so that "Imp." ends at column 32 and "Imposta" at 46. The amounts
    // below end there too: a label of 18 characters, then two columns of 14. A changed text must
    // keep its length.
    const QString titoli = QStringLiteral("       Imposta");
    const QString quinta = acquisti ? QStringLiteral("detraibile nel") + sp(14) + QStringLiteral("Imp.") + titoli
                                    : QStringLiteral("esigibile nel  ") + sp(13) + QStringLiteral("Imp.") + titoli;
    // DifferitaSuccessivi has no block here, since it does not enter the year's result; successivi
    // prints it on the last page.
    const struct {
        Classe classe;
        QStringList testi;
        QString etichetta;
    } blocchi[] = {
        {NonDifferita,
         acquisti ? QStringList{QStringLiteral("Operazioni con iva"), QStringLiteral("non differita "),
                                QStringLiteral("effettuate nell'anno"),
                                QStringLiteral("corrente e con  ") + sp(12) + QStringLiteral("Imp.") + titoli}
                  : QStringList{QStringLiteral("Operazioni con iva"), QStringLiteral("non differita"),
                                QStringLiteral("effettuate nell'anno"),
                                QStringLiteral("corrente e con ") + sp(13) + QStringLiteral("Imp.") + titoli},
         acquisti ? QStringLiteral("imposta detraibile") : QStringLiteral("imposta esigibile ")},
        {DifferitaAnno,
         {QStringLiteral("Operazioni con iva"), QStringLiteral("differita effettuate"), QStringLiteral("nell'anno corrente"),
          QStringLiteral("e con imposta"), quinta},
         QStringLiteral("corrente anno     ")},
        {DifferitaPrecedenti,
         {QStringLiteral("Operazioni con iva"), QStringLiteral("differita effettuate"),
          QStringLiteral("in anni precedenti "), QStringLiteral("ma con imposta"), quinta},
         QStringLiteral("corrente anno     ")},
    };
    for (const auto& b : blocchi) {
        const Somme& s = k[b.classe];
        if (s.imposta.centesimi() == 0) continue;
        for (const QString& t : b.testi) riga(t);
        riga(b.etichetta + InColonna(s.imponibile, 14) + InColonna(s.imposta, 14));
        riga(sp(17) + Regola(33));
    }
    riga(QStringLiteral(" "));
    riga(QStringLiteral(" "));
}

void LiquidazioneAnnuale::corrispettivi() {
    riga(QStringLiteral("                  CORRISPETTIVI"));
    riga(separatore_);
    riga(TestataAliquote());
    Importo imponibile, imposta;
    for (const CodiceRegistro& c : codici_) {
        if (!ConImporti(c)) continue;
        // A code at rate 0 is shown by its description, as it has no rate to name it; the others
        // go without description whatever the option says.
        riga(c.codice.aliquota != 0
                 ? RigaAliquota(c, false)
                 : Taglia(c.codice.descrizione, 17) + InColonna(c.imponibile, 14) + InColonna(c.imposta, 14));
        imponibile = Somma(imponibile, c.imponibile);
        imposta = Somma(imposta, c.imposta);
    }
    riga(separatore_);
    riga(sp(17) + InColonna(imponibile, 14) + InColonna(imposta, 14));
    riga(separatore_);
    riga(QStringLiteral("  "));
    // The receipts have no classes, so the total of this table is their VAT in the result. It must
    // be set before CalcolaRisultato runs.
    f_.ivaCorrispettivi = imposta;
}

// `terza` must be 25 characters long: with the 10 of "      Imp." it reaches column 35, where the
// label of 22 and the amount of 13 also end.
void LiquidazioneAnnuale::successivi(const Somme& s, const QString& terza) {
    if (s.imposta.centesimi() == 0) return;
    riga(QStringLiteral("Operazioni effettuate "));
    riga(QStringLiteral("nell'anno corrente ma "));
    riga(terza + QStringLiteral("      Imp.") + QStringLiteral("       Imposta"));
    riga(QStringLiteral("in anni successivi    ") + InColonna(s.imponibile, 13) + InColonna(s.imposta, 14));
    riga(separatore_);
    riga(QStringLiteral(" "));
}

EsitoReport LiquidazioneAnnuale::esegui(const ProgressoReport& progresso) {
    Sessione& s = sessione();
    codici_ = CaricaCodiciIva(avvisi_);
    // A credit that cannot be read goes into the warnings and the work goes on. `saldiLetti` then
    // stays false, which tells a credit not read from one that is really 0.
    if (ErroreArchivio e = s.si.trova(ChiaveNome, QStringLiteral("1"))) {
        avvisi_.archivio(std::move(e));
    } else {
        if (ErroreArchivio e = Importo::daArchivio<RecSI>(s.si.r.creditoAnnoPrecedente, f_.saldoPrecedente))
            avvisi_.archivio(std::move(e));
        else
            f_.saldiLetti = true;
    }
    PreparaLiquidazione(doc_, codici_, o_);
    intestazione();

    // Purchases: every row by code; the rows not deferred with VAT also into their class, unless their code is
    // not deductible or is missing from the table (named once and left out).
    QMap<QString, int> assenti;
    if (ErroreArchivio e = Scorri(s.ia, progresso, annullato_, [&](const RecIA& r) -> ErroreArchivio {
            Importo imponibile, imposta;
            if (auto e = ImportiRiga(r, imponibile, imposta)) return e;
            // Comes before the tests below, so the summary by code also holds the rows with
            // deferred VAT, those without VAT and those not deductible.
            SommaCodice(codici_, r.codiceIva, imponibile, imposta);
            // A register ending in "x" holds deferred VAT. Its amounts reach the classes through
            // differite, and adding them here as well would count them twice.
            if (r.registro.endsWith(QLatin1Char('x')) || imposta.centesimi() == 0) return {};
            const CodiceRegistro* c = codice(r.codiceIva);
            // Counted in upper case, the way codice compares: "a1" and "A1" give one warning with
            // 2 rows.
            if (!c) ++assenti[r.codiceIva.toUpper()];
            else if (!c->codice.indetraibile) acquisti_[NonDifferita].aggiungi(imponibile, imposta);
            return {};
        }))
        return EsitoReport::fallito(std::move(e));
    for (auto it = assenti.cbegin(); it != assenti.cend(); ++it)
        avvisi_.messaggio(QStringLiteral("Codice iva assente nella tabella: \"") + it.key() +
                              QStringLiteral("\". Le sue righe del registro acquisti (") + QString::number(it.value()) +
                              QStringLiteral(") non entrano nell'iva detraibile."),
                          tipo_messaggio::Avviso, QStringLiteral("Errore"));
    if (ErroreArchivio e = differite(s.if_, acquisti_, progresso))
        return EsitoReport::fallito(std::move(e));
    // A cancel is not an error: it is left in `annullato_`, which both walks share, so it is
    // tested after them and before this register is printed.
    if (annullato_) return EsitoReport::annullato();
    riga(QStringLiteral("                   IVA ACQUISTI"));
    riga(separatore_);
    riga(QStringLiteral("IVA NORMALE  (riepilogo generale registrazioni) "));
    aliquote(IvaNormale, true);
    riga(QStringLiteral("IVA INDETRAIBILE"));
    aliquote(IvaIndetraibile, true);
    esenti();
    classi(acquisti_, true);
    // The table has been printed and must be empty before the sales are added; the classes keep
    // their amounts for the result.
    azzera();

    // Sales.
    if (ErroreArchivio e = Scorri(s.iv, progresso, annullato_, [&](const RecIV& r) -> ErroreArchivio {
            Importo imponibile, imposta;
            if (auto e = ImportiRiga(r, imponibile, imposta)) return e;
            SommaCodice(codici_, r.codiceIva, imponibile, imposta);
            // Unlike the purchases, no code is looked up: the VAT of a sale counts even when its
            // code is missing from the table.
            if (!r.registro.endsWith(QLatin1Char('x')) && imposta.centesimi() != 0)
                vendite_[NonDifferita].aggiungi(imponibile, imposta);
            return {};
        }))
        return EsitoReport::fallito(std::move(e));
    if (ErroreArchivio e = differite(s.is, vendite_, progresso))
        return EsitoReport::fallito(std::move(e));
    if (annullato_) return EsitoReport::annullato();
    doc_.nuovaPagina();
    intestazione();
    riga(QStringLiteral("                   IVA VENDITE "));
    riga(separatore_);
    riga(QStringLiteral("IVA NORMALE (riepilogo generale registrazioni)"));
    // Sales VAT of a code with a non-deductible share is still VAT due, and counts in the result.
    aliquote(ConIva, false);
    esenti();
    classi(vendite_, false);
    azzera();

    // Receipts, by code only.
    if (ErroreArchivio e = Scorri(s.ic, progresso, annullato_, [&](const RecIC& r) -> ErroreArchivio {
            Importo imponibile, imposta;
            if (auto e = ImportiRiga(r, imponibile, imposta)) return e;
            SommaCodice(codici_, r.codiceIva, imponibile, imposta);
            return {};
        }))
        return EsitoReport::fallito(std::move(e));
    if (annullato_) return EsitoReport::annullato();
    corrispettivi();

    // The result: what was not deferred and the deferred VAT collected or paid in the year.
    auto iva = [](const Classi& k) {
        // With VAT of 1000 not deferred, 200 of the year, 50 of earlier years and 80 of later
        // years, the result takes 1250. The 80 goes into the separate figures for later years
        // below.
        return Somma(Somma(k[NonDifferita].imposta, k[DifferitaAnno].imposta), k[DifferitaPrecedenti].imposta);
    };
    f_.ivaAcquisti = iva(acquisti_);
    f_.ivaVendite = iva(vendite_);
    f_.impDetraibileSuccessivi = acquisti_[DifferitaSuccessivi].imponibile;
    f_.ivaDetraibileSuccessivi = acquisti_[DifferitaSuccessivi].imposta;
    f_.impEsigibileSuccessivi = vendite_[DifferitaSuccessivi].imponibile;
    f_.ivaEsigibileSuccessivi = vendite_[DifferitaSuccessivi].imposta;
    // Needs the credit and the VAT of all three registers already in `f_`, and must come before
    // StampaRisultato, which is given the same figures.
    CalcolaRisultato(f_, o_);
    doc_.nuovaPagina();
    intestazione();
    StampaRisultato(doc_, f_, o_, separatore_, true);
    riga(separatore_);
    riga(QStringLiteral(" "));
    successivi(acquisti_[DifferitaSuccessivi], QStringLiteral("con imposta detraibile   "));
    successivi(vendite_[DifferitaSuccessivi], QStringLiteral("con imposta esigibile    "));
    doc_.fineDocumento();
    return EsitoReport::pronto();
}

}  // namespace

EsitoReport CompilaLiquidazioneAnnualeDifferita(DocumentoReport& doc, const OpzioniLiquidazione& o,
                                                FigureLiquidazione& figure, AvvisiRegistro& avvisi,
                                                const ProgressoReport& progresso) {
    // Figures left from an earlier run must go: `saldiLetti`, for one, is set to true but not back
    // to false during the run.
    figure = FigureLiquidazione{};
    // The caller's options are const, so a copy is changed: the annual form is forced on and
    // `ventilazione` off, whatever was asked. The copy lives until esegui has returned, as the
    // object keeps only a reference to it.
    OpzioniLiquidazione annuale = o;
    annuale.annuale = true;
    annuale.ventilazione = false;
    return LiquidazioneAnnuale(doc, annuale, figure, avvisi).esegui(progresso);
}

}  // namespace plimo
