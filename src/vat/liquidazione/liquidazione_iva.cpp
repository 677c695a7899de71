/*
 * Computes and prints the VAT settlement of a month, a quarter or a year, and stores the outcome
 * of a final periodic one. Register rows are summed by VAT code into one working table, which is
 * printed and then cleared for purchases, then sales, then receipts, so a section must be finished
 * before the next one reads its rows. The sections leave their VAT in the caller's figures, from
 * which the result is drawn at the end. Storing is a separate, later call that works from those
 * figures and writes the value together with the regime that produced it.
 */
#include "vat/liquidazione/liquidazione_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "common/decimillesimi.h"
#include "common/posting/archivi_in_uso.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/posting/righe_iva.h"
#include "vat/liquidazione/righe_liquidazione.h"
#include "vat/registri/pagina_registro.h"
#include "vat/saldi_iva.h"

#include <QMap>
#include <array>
#include <cmath>
#include <vector>

namespace plimo {

using namespace registri;
using namespace liquidazione;

namespace {


// The deferred VAT of one side met by a periodic run: due in the period, and made in it but due later.
struct Differite {
    Importo imponibile, imposta;                      // due now
    Importo imponibileSuccessivi, impostaSuccessivi;  // due later
};

// One run over one document. It keeps references to the caller's document, options, figures and
// notices, so these must outlive it. It suits a single call of esegui, because the counts of
// missing codes and the cancel flag are not reset.
class Liquidazione {
public:
    Liquidazione(DocumentoReport& doc, const OpzioniLiquidazione& o, FigureLiquidazione& f, AvvisiRegistro& avvisi)
        : doc_(doc), o_(o), f_(f), avvisi_(avvisi), registro_(!o.registro.isEmpty()),
          separatore_(Regola(o.descrizioni ? 65 : 50)) {
        // An annual run leaves the months, the filter and the two dates empty, so code that uses
        // them has to test o_.annuale first, as nelPeriodo, scorriPeriodo and differite do.
        if (!o.annuale) {
            mesi_ = o.periodo.mesi();
            filtroMesi_ = {FiltroColonna::uguale(QStringLiteral("mese"), mesi_)};
            inizio_ = o.periodo.inizio(sessione().annoContabile);
            fine_ = o.periodo.fine(sessione().annoContabile);
        }
    }

    EsitoReport esegui(const ProgressoReport& progresso);

private:
    // The register is compared by its first character and a trailing "x" then excludes the row. In
    // a run of register "1" a row of "1" counts, while "1x" and "2" do not; an annual run takes
    // all three.
    bool nelPeriodo(const QString& mese, const QString& registro) const {
        if (o_.annuale) return true;
        if (registro_ && registro.left(1) != o_.registro) return false;
        return mesi_.contains(mese) && !registro.endsWith(QLatin1Char('x'));
    }
    // Goes through RigaLiquidazione, which drops a blank line when the page has no room left.
    // Lines that must appear even if blank use doc_ directly.
    void riga(const QString& t = QString()) { RigaLiquidazione(doc_, t); }
    QString importo(Importo i) const { return InColonna(i, 14); }
    // The 17 blanks match the 4 columns of the rate and the 13 after it in RigaAliquota, so the
    // totals fall under the amounts they add up.
    QString rigaTotale(Importo imponibile, Importo imposta) const {
        return QString(17, QLatin1Char(' ')) + importo(imponibile) + importo(imposta);
    }
    void intestazione();
    // One class of rate lines with its total; gives the VAT total.
    std::pair<Importo, Importo> classe(bool (*scelta)(const CodiceRegistro&));
    void esenti(bool acquisti);
    Importo differita(const char* quarta, Importo imponibile, Importo imposta, Importo& totaleImponibile,
                      Importo& totaleImposta);
    // Walks the deferred items of one side; `data` gives the date an item was made on (registration or invoice).
    template <class R>
    ErroreArchivio differite(Archivio<R>& archivio, QString CampiIvaDifferita::*data, const char* colonna, Differite& d,
                             const ProgressoReport& progresso);
    // Purchases, sales and receipts share codici_. Without this call between them the amounts of
    // one section would be added to those of the next. The codes and their descriptions stay.
    void azzera() {
        for (CodiceRegistro& c : codici_) c.imponibile = c.imposta = Importo();
    }
    ErroreArchivio ventilazione(const ProgressoReport& progresso);
    // Where a row whose VAT code is missing from the table was left out.
    enum Luogo { Acquisti, Vendite, Corrispettivi, Ventilazione, Luoghi };
    // A code missing from the table does not stop the run: the row is left out and counted under
    // its upper-case code, so "a1" and "A1" make one entry. An amount that cannot be converted is
    // an error and ends the walk.
    template <class R>
    ErroreArchivio somma(Luogo luogo, const R& r) {
        Importo imponibile, imposta;
        if (auto e = ImportiRiga(r, imponibile, imposta)) return e;
        if (!SommaCodice(codici_, r.codiceIva, imponibile, imposta)) ++assenti_[r.codiceIva.toUpper()][luogo];
        return {};
    }
    // Each missing code once, with its rows left out.
    void nominaAssenti();
    // A code is excluded only as typed, letter case and blanks included ("a1" does not exclude "A1"); an empty
    // field excludes nothing.
    bool escluso(const QString& codice) const {
        // Consulted by ventilazione alone; the purchases section still counts and prints the rows
        // of these codes.
        for (const QString& e : o_.codiciEsclusi)
            if (!e.isEmpty() && e == codice) return true;
        return false;
    }
    ErroreArchivio risultato();

    template <class R, class F>
    ErroreArchivio scorri(Archivio<R>& archivio, const ProgressoReport& progresso, F&& visita) {
        return Scorri(archivio, progresso, annullato_, std::forward<F>(visita));
    }
    // The same over the rows of the period's months alone (every row for the year).
    template <class R, class F>
    ErroreArchivio scorriPeriodo(Archivio<R>& archivio, const ProgressoReport& progresso, F&& visita) {
        return Scorri(archivio, progresso, annullato_, std::forward<F>(visita), o_.annuale ? nullptr : &filtroMesi_);
    }

    DocumentoReport& doc_;
    const OpzioniLiquidazione& o_;
    // Filled section by section, so after a failed or cancelled run it holds just what was
    // reached.
    FigureLiquidazione& f_;
    AvvisiRegistro& avvisi_;
    // Besides choosing the rows, it leaves out the receipts and changes some labels and blank
    // lines.
    const bool registro_;  // one register only
    const QString separatore_;
    QStringList mesi_;
    std::vector<FiltroColonna> filtroMesi_;  // the rows of mesi_
    QString inizio_, fine_;
    // The working table: the VAT codes with the amounts of the section in progress.
    CodiciRegistro codici_;
    // For each missing code, in upper case, the number of rows left out at each Luogo. A new entry
    // starts from zeros.
    QMap<QString, std::array<int, Luoghi>> assenti_;
    // Shared by the walks; esegui tests it before it prints what they summed.
    bool annullato_ = false;
};

void Liquidazione::intestazione() {
    const Sessione& s = sessione();
    if (o_.annuale) {
        Intestazione(doc_, QString(35, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA Anno: ") + s.annoContabile,
                     o_.intestazioneAzienda);
        return;
    }
    // Month numbers start at 1 and the list of names at 0, so month 3 takes entry 2. A single
    // register's title starts 6 columns further left, as its number is appended at the end.
    QString titolo = QString(registro_ ? 22 : 28, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  ") +
                     (o_.periodo.trimestrale ? QString::number(o_.periodo.numero) + QStringLiteral("° Trimestre")
                                             : QStringLiteral("Mese: ") + nomiMesi().value(o_.periodo.numero - 1)) +
                     QStringLiteral("  Anno: ") + s.annoContabile;
    if (registro_) titolo += QStringLiteral("  Registro: ") + o_.registro;
    Intestazione(doc_, titolo, o_.intestazioneAzienda, o_.righeSalto);
}

// The lines follow the order of codici_. The heading, the rule and the total are printed even when
// no code is chosen, with a total of zero. The pair is taxable amount first, then VAT.
std::pair<Importo, Importo> Liquidazione::classe(bool (*scelta)(const CodiceRegistro&)) {
    Importo imponibile, imposta;
    riga(TestataAliquote());
    for (const CodiceRegistro& c : codici_) {
        if (!scelta(c)) continue;
        riga(RigaAliquota(c, o_.descrizioni));
        imponibile = Somma(imponibile, c.imponibile);
        imposta = Somma(imposta, c.imposta);
    }
    riga(separatore_);
    riga(rigaTotale(imponibile, imposta));
    return {imponibile, imposta};
}

void Liquidazione::esenti(bool acquisti) {
    // The annual and the single-register runs print a narrower label and end with two lines.
    const bool stretto = o_.annuale || registro_;
    const int etichetta = stretto ? 15 : 17;
    riga(stretto ? QStringLiteral("Articolo           Imponibile  ") : QStringLiteral("Articolo             Imponibile  "));
    Importo totale;
    for (const CodiceRegistro& c : codici_) {
        // The taxable amount decides whether a code is listed. Purchases of a single register also
        // list a code that ConImporti accepts, which can therefore appear with a taxable amount of
        // 0,00.
        const bool conImporto = c.imponibile.centesimi() != 0 || (registro_ && acquisti && ConImporti(c));
        if (!conImporto || c.codice.aliquota != 0) continue;
        riga(Taglia(c.codice.descrizione, etichetta) + importo(c.imponibile));
        totale = Somma(totale, c.imponibile);
    }
    riga(separatore_);
    riga(QString(etichetta, QLatin1Char(' ')) + importo(totale));
    riga(separatore_);
    const QString fine = acquisti || registro_ ? QStringLiteral(" ") : QString();
    riga(fine);
    // Narrow layouts close with a second blank line; like the first, it is dropped if the page is
    // full.
    if (stretto) riga(fine);
}

// The deferred VAT that falls into the period, added to the class totals; gives the new VAT total.
Importo Liquidazione::differita(const char* quarta, Importo imponibile, Importo imposta, Importo& totaleImponibile,
                                Importo& totaleImposta) {
    riga(QStringLiteral("Operazioni con"));
    riga(QStringLiteral("iva differita "));
    riga(QStringLiteral("e con imposta"));
    riga(QString::fromUtf8(quarta));
    // The label takes 17 columns, the same as the indent of rigaTotale, so the deferred amounts
    // stand above the new totals.
    riga(QStringLiteral("corrente periodo ") + importo(imponibile) + importo(imposta));
    riga(QString(17, QLatin1Char(' ')) + Regola(33));
    // Both totals are the caller's variables and are changed in place. With 100,00 of VAT in the
    // class and 22,00 deferred, the second total line shows 122,00, which is also the value
    // returned for the figures.
    totaleImponibile = Somma(totaleImponibile, imponibile);
    totaleImposta = Somma(totaleImposta, imposta);
    riga(rigaTotale(totaleImponibile, totaleImposta));
    riga(separatore_);
    return totaleImposta;
}

// An item made in the period and still open (or settled outside it) falls due later; one made up to the end
// of the period and collected or paid within it falls due now.
template <class R>
ErroreArchivio Liquidazione::differite(Archivio<R>& archivio, QString CampiIvaDifferita::*data, const char* colonna,
                                      Differite& d, const ProgressoReport& progresso) {
    // An annual run, or an archive that is not open, leaves the amounts at zero and is not an
    // error.
    if (o_.annuale || !archivio.aperto()) return {};
    // Only the items made or settled in the period are read: no other one falls due in it or after it.
    const std::vector<FiltroColonna> filtri = FattiOSaldatiTra(colonna, inizio_, fine_);
    return Scorri(archivio, progresso, annullato_, [&](const R& r) -> ErroreArchivio {
        // Compared whole after trimming, unlike nelPeriodo, which looks at the first character.
        if (registro_ && r.registro.trimmed() != o_.registro) return {};
        const QString& fatta = r.*data;
        // Dates are compared as text, so the bounds and the dates of the items must share a form
        // whose text order is the calendar order. Both ends of the period are included.
        const bool nelPeriodo = fatta >= inizio_ && fatta <= fine_;
        const bool saldata = !r.dataIncasso.isEmpty() && r.dataIncasso >= inizio_ && r.dataIncasso <= fine_;
        // For a run of March: made on 10 March and unpaid, or paid in April, falls due later; made
        // in January and paid on 5 March, or made and paid in March, falls due now. Made in
        // January and still open, it belongs to neither group and is skipped.
        if (!(nelPeriodo && !saldata) && !(fatta <= fine_ && saldata)) return {};
        Importo imponibile, imposta;
        // Converted after the skips, so an unreadable amount ends the run just for an item that
        // counts.
        if (auto e = ImportiRiga(r, imponibile, imposta)) return e;
        // This case and the next exclude each other, since one needs the item unsettled in the
        // period and the other settled: no item is added twice.
        if (nelPeriodo && !saldata) {
            d.imponibileSuccessivi = Somma(d.imponibileSuccessivi, imponibile);
            d.impostaSuccessivi = Somma(d.impostaSuccessivi, imposta);
        }
        if (fatta <= fine_ && saldata) {
            d.imponibile = Somma(d.imponibile, imponibile);
            d.imposta = Somma(d.imposta, imposta);
        }
        return {};
    }, &filtri);
}

// Reads the codes and the previous balance, then for each section walks the rows, tests for a
// cancel, prints and clears the table. A failed walk ends the run at once, whereas a previous
// balance that cannot be read becomes a notice and the run goes on.
EsitoReport Liquidazione::esegui(const ProgressoReport& progresso) {
    Sessione& s = sessione();
    codici_ = CaricaCodiciIva(avvisi_);
    // On failure saldoPrecedente keeps its zero and saldiLetti stays false, which is how a caller
    // can tell a balance of 0,00 from one that was not read.
    if (ErroreArchivio e = s.si.trova(ChiaveNome, QStringLiteral("1"))) {
        avvisi_.archivio(std::move(e));
    } else {
        // The credit of the previous year has a field of its own, outside the period slots. The
        // element must therefore be compared with its constant before it is used as an index into
        // saldoPeriodo.
        const int el = o_.annuale ? ElementoCreditoAnnoPrecedente : o_.periodo.elementoSaldoPrecedente();
        const double saldo = el == ElementoCreditoAnnoPrecedente ? s.si.r.creditoAnnoPrecedente : s.si.r.saldoPeriodo[el];
        if (ErroreArchivio fallita = Importo::daArchivio<RecSI>(saldo, f_.saldoPrecedente))
            avvisi_.archivio(std::move(fallita));
        else
            f_.saldiLetti = true;
    }
    // Needs the codes already loaded, because the widest description takes part in the choice of
    // the character size, and must come before the first printed line.
    PreparaLiquidazione(doc_, codici_, o_);
    intestazione();

    // Purchases.
    if (ErroreArchivio e = scorriPeriodo(s.ia, progresso, [&](const RecIA& r) {
            return nelPeriodo(r.mese, r.registro) ? somma(Acquisti, r) : ErroreArchivio{};
        }))
        return EsitoReport::fallito(std::move(e));
    // Purchases are placed in time by their registration date, sales further down by the date of
    // the document.
    Differite detraibili;
    if (ErroreArchivio e = differite(s.if_, &RecIF::dataRegistrazione, "dataRegistrazione", detraibili, progresso))
        return EsitoReport::fallito(std::move(e));
    f_.impDetraibileSuccessivi = detraibili.imponibileSuccessivi;
    f_.ivaDetraibileSuccessivi = detraibili.impostaSuccessivi;
    // Tested after both walks and before the section is printed, so that partial sums do not reach
    // the document.
    if (annullato_) return EsitoReport::annullato();
    riga(QStringLiteral("                   IVA ACQUISTI"));
    riga(separatore_);
    riga(QStringLiteral("IVA NORMALE"));
    auto [imponibileAcquisti, ivaAcquisti] = classe(IvaNormale);
    riga(separatore_);
    f_.ivaAcquisti = ivaAcquisti;
    // The test is on the VAT, so deferred items whose VAT sums to zero print no block and their
    // taxable amount does not enter the total. A negative sum does print.
    if (detraibili.imposta.centesimi() != 0)
        f_.ivaAcquisti =
            differita("detraibile nel", detraibili.imponibile, detraibili.imposta, imponibileAcquisti, ivaAcquisti);
    riga(QStringLiteral("  "));
    riga(QStringLiteral("IVA INDETRAIBILE"));
    // The returned totals are dropped on purpose of the result: this class is printed, but its VAT
    // stays out of f_.ivaAcquisti and so is not deducted.
    classe(IvaIndetraibile);
    riga(separatore_);
    riga(QStringLiteral("  "));
    riga(QStringLiteral("ESENTE - NON SOGGETTO"));
    esenti(true);
    // After esenti, which still reads the purchases from the same table.
    azzera();

    // Sales.
    if (ErroreArchivio e = scorriPeriodo(s.iv, progresso, [&](const RecIV& r) {
            return nelPeriodo(r.mese, r.registro) ? somma(Vendite, r) : ErroreArchivio{};
        }))
        return EsitoReport::fallito(std::move(e));
    Differite esigibili;
    if (ErroreArchivio e = differite(s.is, &RecIS::dataDocumento, "dataDocumento", esigibili, progresso))
        return EsitoReport::fallito(std::move(e));
    f_.impEsigibileSuccessivi = esigibili.imponibileSuccessivi;
    f_.ivaEsigibileSuccessivi = esigibili.impostaSuccessivi;
    if (annullato_) return EsitoReport::annullato();
    riga(QStringLiteral("                   IVA VENDITE "));
    riga(separatore_);
    riga(QStringLiteral("IVA NORMALE"));
    // Sales VAT of a code with a non-deductible share is still VAT due.
    auto [imponibileVendite, ivaVendite] = classe(ConIva);
    f_.ivaVendite = ivaVendite;
    // differita ends with its own rule, so one is printed here just when that block is absent.
    if (esigibili.imposta.centesimi() == 0) riga(separatore_);
    else
        f_.ivaVendite =
            differita("esigibile nel", esigibili.imponibile, esigibili.imposta, imponibileVendite, ivaVendite);
    riga(registro_ ? QStringLiteral("  ") : QString());
    riga(QStringLiteral("ESENTE - NON SOGGETTO"));
    esenti(false);
    azzera();

    // Receipts: not part of a single register's settlement.
    if (registro_) {
    } else if (!o_.ventilazione) {
        // Receipts are chosen by month alone, without looking at a register. A row with no code is
        // passed over silently and does not count among the missing codes.
        if (ErroreArchivio e = scorriPeriodo(s.ic, progresso, [&](const RecIC& r) {
                return !r.codiceIva.isEmpty() && (o_.annuale || mesi_.contains(r.mese)) ? somma(Corrispettivi, r)
                                                                                         : ErroreArchivio{};
            }))
            return EsitoReport::fallito(std::move(e));
        if (annullato_) return EsitoReport::annullato();
        riga(QStringLiteral("                  CORRISPETTIVI"));
        riga(separatore_);
        riga(TestataAliquote());
        Importo imponibile, imposta;
        for (const CodiceRegistro& c : codici_) {
            if (!ConImporti(c)) continue;
            // A code at rate zero shows its description, cut to 17 columns, in place of the rate
            // and the blanks after it, so the amounts stay in their columns.
            QString t = c.codice.aliquota != 0
                            ? RigaAliquota(c, o_.descrizioni)
                            : Taglia(c.codice.descrizione, 17) + importo(c.imponibile) + importo(c.imposta) +
                                  (o_.descrizioni ? QStringLiteral("  ") + c.codice.descrizione : QString());
            riga(t);
            imponibile = Somma(imponibile, c.imponibile);
            imposta = Somma(imposta, c.imposta);
        }
        riga(separatore_);
        riga(rigaTotale(imponibile, imposta));
        riga(separatore_);
        riga();
        f_.ivaCorrispettivi = imposta;
        azzera();
    } else {
        // Relies on the table having been cleared after sales, since it sums the purchases of the
        // year into it again.
        if (ErroreArchivio e = ventilazione(progresso)) return EsitoReport::fallito(std::move(e));
        if (annullato_) return EsitoReport::annullato();
    }
    // Waits for the last walk, so that a code missing in several places gives one notice with all
    // its counts.
    nominaAssenti();
    if (ErroreArchivio e = risultato()) return EsitoReport::fallito(std::move(e));
    doc_.fineDocumento();
    return EsitoReport::pronto();
}

void Liquidazione::nominaAssenti() {
    // The names must stay in the order of Luogo, whose values index them.
    static const char* const luoghi[Luoghi] = {"registro acquisti", "registro vendite", "registro corrispettivi",
                                                "ventilazione dei corrispettivi"};
    // With 3 rows in purchases and 1 in sales the notice ends with "(registro acquisti: 3;
    // registro vendite: 1)". In a run with ventilation the same purchase row can be counted both
    // under purchases and under ventilation, as it is read by both walks.
    for (auto it = assenti_.cbegin(); it != assenti_.cend(); ++it) {
        QStringList dove;
        for (int i = 0; i < Luoghi; ++i)
            if (it.value()[i] > 0) dove << QStringLiteral("%1: %2").arg(QLatin1String(luoghi[i])).arg(it.value()[i]);
        avvisi_.messaggio(QStringLiteral("Codice iva assente nella tabella: \"%1\". Le sue righe restano fuori dalla "
                                         "liquidazione (%2).")
                              .arg(it.key(), dove.join(QStringLiteral("; "))),
                          tipo_messaggio::Avviso, QStringLiteral("Errore"));
    }
}

// The receipts typed by the user split over the rates as the purchases of the year up to the end of the period:
// the printed block and the receipts VAT of the settlement.
ErroreArchivio Liquidazione::ventilazione(const ProgressoReport& progresso) {
    // The last month to include: the second quarter gives 6, May gives 5, a year 12.
    const int ultimoMese = o_.annuale ? 12 : o_.periodo.trimestrale ? o_.periodo.numero * 3 : o_.periodo.numero;
    // Uses scorri and not scorriPeriodo because the split rests on the purchases from the start of
    // the year. For a settlement of May the rows of months 1 to 5 are needed, not those of May
    // alone.
    if (ErroreArchivio e = scorri(sessione().ia, progresso, [&](const RecIA& r) -> ErroreArchivio {
            if (!o_.annuale && r.mese.toInt() > ultimoMese) return {};
            const QString maiuscolo = r.codiceIva.toUpper();
            CodiceRegistro* c = nullptr;
            // Codes are matched without regard to letter case. The loop runs to the end, so the
            // last of several equal codes would be taken; entries with an empty code cannot match.
            for (CodiceRegistro& k : codici_)
                if (!k.codice.codice.isEmpty() && k.codice.codice.toUpper() == maiuscolo) c = &k;
            if (!c) {
                ++assenti_[maiuscolo][Ventilazione];
                return {};
            }
            // Non-deductible, zero-rate and excluded codes take no part in the split. They stay at
            // zero in the table and are skipped by the loops below.
            if (c->codice.indetraibile || c->codice.aliquota <= 0 || escluso(r.codiceIva)) return {};
            Importo imponibile, imposta;
            if (auto e = ImportiRiga(r, imponibile, imposta)) return e;
            c->imponibile = Somma(c->imponibile, imponibile);
            c->imposta = Somma(c->imposta, imposta);
            return {};
        }))
        return e;
    // Whole cents, VAT included, because the receipts to be split include VAT too.
    qint64 totaleAcquisti = 0;
    bool daRipartire = false;
    for (const CodiceRegistro& c : codici_) {
        totaleAcquisti += c.imponibile.centesimi() + c.imposta.centesimi();
        daRipartire = daRipartire || c.imponibile.centesimi() > 0;
    }
    // Nothing to receive the receipts: their VAT stays 0,00, which the user must know before a final run.
    if (!daRipartire || totaleAcquisti == 0) {
        // The two texts tell apart purchases that cancel out to zero and the lack of a code with a
        // positive taxable amount.
        avvisi_.messaggio((daRipartire ? QStringLiteral("Il totale degli acquisti dell'anno è zero")
                                       : QStringLiteral("Nessun acquisto detraibile dell'anno ha un imponibile "
                                                        "positivo")) +
                              QStringLiteral(": i corrispettivi non possono essere ventilati e la loro iva risulta "
                                             "0,00."),
                          tipo_messaggio::Avviso, QStringLiteral("Ventilazione Iva"));
        // Makes the loop below skip every code, which also keeps it from dividing by a zero total.
        daRipartire = false;
    }
    // The taxable amount keeps two more decimals than a cent, so that the total is rounded once
    // from the sum; the VAT is rounded on each line.
    struct Ventilata {
        double aliquota;
        qint64 imponibile;  // ten-thousandths
        Importo imposta;
    };
    std::vector<Ventilata> righe;
    qint64 imponibileVentilato = 0;
    Importo ivaVentilata;
    for (const CodiceRegistro& c : codici_) {
        if (!daRipartire || c.imponibile.centesimi() <= 0) continue;
        // The code's part of the receipts, in proportion to its purchases. With 100,00 + 22,00 at
        // 22% and 75,00 + 3,00 at 4% the total is 200,00, and receipts of 1.000,00 split into
        // 610,00 and 390,00.
        const double quota = static_cast<double>(c.imponibile.centesimi() + c.imposta.centesimi()) *
                             o_.importoCorrispettivi.euro() / static_cast<double>(totaleAcquisti);
        // The share includes VAT, so it is divided by 1,22 or 1,04: 610,00 gives 500,00 plus
        // 110,00 of VAT, and 390,00 gives 375,00 plus 15,00. Adding 0,005 before the floor rounds
        // the VAT to the nearest cent: 12,346 becomes 12,35.
        const double imponibile = quota / ((c.codice.aliquota + 100) / 100);
        const Ventilata v{c.codice.aliquota, InDecimillesimi(imponibile),
                          Importo::daCentesimi(
                              static_cast<qint64>(std::floor(100 * (imponibile * c.codice.aliquota / 100 + 0.005))))};
        righe.push_back(v);
        imponibileVentilato += v.imponibile;
        ivaVentilata = Somma(ivaVentilata, v.imposta);
    }
    riga(QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI"));
    riga(separatore_);
    riga(TestataAliquote());
    // A share whose VAT rounds to 0,00 gets no line, but its taxable amount is already in the
    // total.
    for (const Ventilata& v : righe)
        if (v.imposta.centesimi() > 0)
            riga(AliquotaInColonna(v.aliquota) + QString(13, QLatin1Char(' ')) +
                 importo(DaDecimillesimi(v.imponibile)) + importo(v.imposta));
    riga(separatore_);
    // Converted once from the sum in ten-thousandths, so it can differ slightly from the sum of
    // the lines as printed.
    riga(rigaTotale(DaDecimillesimi(imponibileVentilato), ivaVentilata));
    riga(QStringLiteral(" "));
    if (o_.annuale) riga(QStringLiteral(" "));
    f_.ivaCorrispettivi = ivaVentilata;
    azzera();
    return {};
}

// CalcolaRisultato must come first, as it sets the result, the rounded VAT and the deduction that
// StampaRisultato prints. An annual run stops after that block; interest, amounts due later and
// notes belong to periodic runs.
ErroreArchivio Liquidazione::risultato() {
    CalcolaRisultato(f_, o_);
    StampaRisultato(doc_, f_, o_, separatore_, !registro_);
    if (o_.annuale) {
        riga(separatore_);
        riga(QStringLiteral(" "));
        return {};
    }
    auto linea = [this](const QString& etichetta, Importo i) { riga(RigaRisultato(etichetta, i)); };
    // The absolute value, so a credit looks the same here; the sign of f_.risultato is tested
    // separately below.
    const Importo debito = Assoluto(f_.risultato);
    Importo minimo;
    if (auto e = Importo::daArchivio<RecPARAM>(sessione().param.r.importoMinimoIvaDebito, minimo)) return e;
    // The debt must be above the minimum: one equal to it bears no interest.
    if (o_.interessi && o_.percentualeInteressi > 0 && f_.risultato.centesimi() < 0 && debito > minimo) {
        // The percentage applies to the debt in cents: 1.000,00 at 1% gives 10,00 and a total of
        // 1.010,00. f_.risultato is left as it is, so the interest does not enter the value stored
        // later.
        f_.interessi = Importo::daCentesimi(std::llround(static_cast<double>(debito.centesimi()) *
                                                         o_.percentualeInteressi / 100));
        f_.totaleDebito = Somma(debito, f_.interessi);
        linea(QStringLiteral("Interessi:         "), f_.interessi);
        riga(separatore_);
        linea(QStringLiteral("Totale a debito:   "), f_.totaleDebito);
    }
    riga(separatore_);
    riga(QStringLiteral(" "));
    // Prints amounts for information: they are not part of the result of this period.
    auto differite = [this](const QString& terza, Importo imponibile, Importo imposta) {
        riga(QStringLiteral("Operazioni effettuate nel"));
        riga(QStringLiteral("periodo corrente ma con"));
        riga(terza + QStringLiteral("       Imposta"));
        riga(QStringLiteral("periodi successivi    ") + Colonna(imponibile.testo(), 13) + Colonna(imposta.testo(), 14));
        riga(separatore_);
    };
    if (f_.ivaDetraibileSuccessivi.centesimi() != 0) {
        differite(QStringLiteral("imposta detraibile nei    ") + QStringLiteral("     Imp."), f_.impDetraibileSuccessivi,
                  f_.ivaDetraibileSuccessivi);
        riga(QStringLiteral(" "));
    }
    if (f_.ivaEsigibileSuccessivi.centesimi() != 0)
        differite(QStringLiteral("imposta esigibile nei    ") + QStringLiteral("      Imp."), f_.impEsigibileSuccessivi,
                  f_.ivaEsigibileSuccessivi);
    // The notes as typed, blanks included.
    if (!o_.nota1.isEmpty()) doc_.riga(o_.nota1);
    // Written through doc_ and not riga, which would drop a note made of blanks at the end of a
    // page.
    if (!o_.nota2.isEmpty()) doc_.riga(o_.nota2);
    return {};
}

}  // namespace

// Stops at the first archive that fails to open; those opened before it are left to `archivi`.
ErroreArchivio UsaArchiviLiquidazione(ArchiviInUso& archivi) {
    Sessione& s = sessione();
    if (auto e = archivi.apri(s.civa, ApriCIVA, ChiudiCIVA)) return e;
    if (auto e = archivi.apri(s.si, ApriSI, ChiudiSI)) return e;
    if (auto e = archivi.apri(s.ia, ApriIA, ChiudiIA)) return e;
    if (auto e = archivi.apri(s.iv, ApriIV, ChiudiIV)) return e;
    if (auto e = archivi.apri(s.ic, ApriIC, ChiudiIC)) return e;
    if (auto e = archivi.apri(s.is, ApriIS, ChiudiIS)) return e;
    return archivi.apri(s.if_, ApriIF, ChiudiIF);
}

QString ControllaOpzioniLiquidazione(const OpzioniLiquidazione& o) {
    if (o.ventilazione && o.importoCorrispettivi.centesimi() <= 0) return QStringLiteral("Non è stato inserito l'importo");
    return {};
}

EsitoReport CompilaLiquidazioneIva(DocumentoReport& doc, const OpzioniLiquidazione& o, FigureLiquidazione& figure,
                                   AvvisiRegistro& avvisi, const ProgressoReport& progresso) {
    // Needed because a run does not write every figure. With one register the receipts VAT is not
    // set, yet CalcolaRisultato subtracts it, so a value left by an earlier run would change the
    // result.
    figure = FigureLiquidazione{};
    return Liquidazione(doc, o, figure, avvisi).esegui(progresso);
}

// With a minimum of 100,00: a credit of 50,00 stays 50,00, a debt of 40,00 stays -40,00 and is
// carried on, while debts of 100,00 or 250,00 give 0 because they are to be paid now.
Importo SaldoDaMemorizzare(Importo risultato, Importo minimo) {
    if (risultato.centesimi() > 0 || Assoluto(risultato) < minimo) return risultato;
    return Importo();
}

namespace {

// Key of a second record with the layout of the balances record, whose saldoPeriodo slots hold a
// regime instead of an amount.
const QString RecordRegimi = QStringLiteral("2");  // per slot: 1 stored by a monthly run, 3 by a quarterly one

QString nomePeriodo(const PeriodoIva& p) {
    return p.trimestrale ? QString::number(p.numero) + QStringLiteral("° trimestre") : nomiMesi().value(p.numero - 1);
}
QString nomeRegime(int regime) { return regime == 3 ? QStringLiteral("trimestrale") : QStringLiteral("mensile"); }

}  // namespace

// Opens `si` through its own ArchiviInUso, so it can be called alone or, as MemorizzaLiquidazione
// does, with the archive already open. `elemento` indexes the slots without a check.
ErroreArchivio RegimeSaldoIva(int elemento, int& regime) {
    regime = 0;
    auto& si = sessione().si;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(si, ApriSI, ChiudiSI)) return e;
    // cerca tells a missing record from a failed read: the first leaves the regime at 0, the
    // second is returned as an error.
    const EsitoRicerca l = si.cerca(ChiaveNome, RecordRegimi);
    if (l.errore) return l.errore;
    if (l == Lettura::Trovato) regime = static_cast<int>(si.r.saldoPeriodo[elemento]);
    return {};
}

// Works out the value, checks which regime last wrote the slot, asks if it differs, then writes
// both records. An empty `memorizzato` without an error means that nothing was stored, either
// because the run is not one to store or because the user refused.
ErroreArchivio MemorizzaLiquidazione(const OpzioniLiquidazione& o, const FigureLiquidazione& f, Domande& domande,
                                     QString& memorizzato) {
    memorizzato.clear();
    // The run of one register is a print only: its result is not the company's for the period.
    if (o.annuale || !o.definitiva || !o.registro.isEmpty()) return {};
    Sessione& s = sessione();
    const int elemento = o.periodo.elemento();
    const int regime = o.periodo.trimestrale ? 3 : 1;
    Importo minimo;
    if (auto e = Importo::daArchivio<RecPARAM>(s.param.r.importoMinimoIvaDebito, minimo)) return e;
    const Importo valore = SaldoDaMemorizzare(f.risultato, minimo);
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.si, ApriSI, ChiudiSI)) return e;
    int prima = 0;
    // Read, and the question asked, before the write transaction begins, so the transaction is not
    // kept open while the user decides.
    if (auto e = RegimeSaldoIva(elemento, prima)) return e;
    // No question when the regime is unknown or the same: repeating a monthly settlement replaces
    // its own value directly.
    if (prima != 0 && prima != regime &&
        !domande.si(QStringLiteral("Il saldo del ") + QString::number(elemento) +
                        QStringLiteral("° periodo è stato memorizzato da una liquidazione ") + nomeRegime(prima) +
                        QStringLiteral(": sostituirlo con il risultato di questa liquidazione ") + nomeRegime(regime) +
                        QLatin1Char('?'),
                    QStringLiteral("Liquidazione Iva")))
        return {};

    // The transaction is local to this lambda, so a return before the commit ends it before the
    // error reaches the caller. Value and regime are thus stored together or not at all.
    auto scrivi = [&]() -> ErroreArchivio {
        Transazione t;
        if (auto e = ErroreDi<RecSI>(t.stato(), operazione::Registrazione)) return e;
        if (auto e = s.si.trova(ChiaveNome, RecordSaldiIva)) return e;  // the balances record is always there
        // Starts from the record just read, so that the other periods and fields are written back
        // unchanged.
        s.si.r2 = s.si.r;
        s.si.r2.saldoPeriodo[elemento] = valore.euro();
        if (auto e = s.si.put(RecordSaldiIva, PutRiscrivi)) return e;
        const EsitoRicerca l = s.si.cerca(ChiaveNome, RecordRegimi);
        if (l.errore) return l.errore;
        // The regimes record may not exist yet: then it starts from an empty one, and the put
        // below can insert it. The balances record above is rewritten, which needs it to be there.
        s.si.r2 = l == Lettura::Trovato ? s.si.r : RecSI{};
        s.si.r2.saldoPeriodo[elemento] = regime;
        if (auto e = s.si.put(RecordRegimi, PutInserisciOSostituisci)) return e;
        // A failed commit is returned like the other errors, so no notice of a stored value is
        // given.
        return ErroreDi<RecSI>(t.commit(), operazione::Registrazione);
    };
    if (auto e = scrivi()) return e;  // the transaction has ended (rolled back)
    const QString per = QStringLiteral("Memorizzato per ") + nomePeriodo(o.periodo);
    // The stored value alone does not explain a zero: f.risultato tells a debt that is to be paid
    // now from a settlement that really closed at 0,00.
    QString testo;
    if (valore.centesimi() > 0) testo = per + QStringLiteral(" il credito di ") + valore.testo() + QLatin1Char('.');
    else if (valore.centesimi() < 0)
        testo = per + QStringLiteral(" il debito di ") + valore.opposto().testo() +
                QStringLiteral(", inferiore all'importo minimo: passa al periodo successivo.");
    else if (f.risultato.centesimi() < 0)
        testo = per + QStringLiteral(" un saldo di 0,00: il debito di ") + f.risultato.opposto().testo() +
                QStringLiteral(" va versato.");
    else testo = per + QStringLiteral(" un saldo di 0,00.");
    memorizzato = testo;
    return {};
}

}  // namespace plimo
