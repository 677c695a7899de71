/*
 * Computes a balance-sheet schema from the accounting movements and lays it out on a sheet.
 * SommaPeriodo nets the movements of a period by account, mastro and conto; ValutaSchema runs it
 * for the requested period and, on request, for the previous year, then sums the items of each
 * stored row from those totals and re-serialises its formula. ScriviFoglioSchema takes that result
 * and hands the formulas to the sheet uncalculated. The current year's archives come from the
 * shared session, while the previous year's must be opened beforehand, as AnnoPrecedenteSchema
 * does.
 */
#include "reports/schema/valutazione_schema.h"

#include "archive/records/rec_ct.h"
#include "archive/scorri_campi.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/foglio/foglio_dati.h"
#include "reports/balance/raccolta_bilancio.h"
#include "reports/schema/archivio_schemi.h"

#include <array>
#include <optional>

namespace plimo {

namespace {

// The levels a line of an account adds into: the account, its mastro and its conto, each once.
struct Livelli {
    bool esiste = false;
    std::array<QString, 3> conti;
};

// Reads the schema's rows; absent rows stay empty.
EsitoReport leggiRighe(const QString& nome, std::vector<std::optional<RecCX>>& righe) {
    auto& cx = sessione().cx;
    righe.assign(size_t(RigheSchema) + 1, std::nullopt);
    for (int n = 1; n <= RigheSchema; ++n) {
        const EsitoRicerca l = cx.cerca(ChiaveNome, NomeRecordSchema(n, nome));
        switch (l.lettura) {
        case Lettura::Errore: return EsitoReport::fallito(l.errore);
        case Lettura::Assente: break;
        case Lettura::Trovato: righe[size_t(n)] = cx.r; break;
        }
    }
    return EsitoReport::pronto();
}

// The amount of one row's items on `pc` with `totali`; an item whose account is not in the chart adds nothing
// and gives `avviso` followed by the row's number.
EsitoReport sommaVoci(Archivio<RecPC>& pc, const TotaliPeriodo& totali, const RecCX& riga, int n, bool arrotonda,
                      const QString& avviso, Importo& totale, QStringList& avvisi) {
    totale = {};
    for (int j = 1; j <= MaxVociRiga; ++j) {
        const QString& voce = riga.voci[size_t(j)];
        // An item has its sign in the first character and its account in the last five. A blank
        // account is skipped, which also keeps front() below away from an empty text.
        const QString conto = voce.right(5).trimmed();
        if (conto.isEmpty()) continue;
        const EsitoRicerca l = pc.cerca(ChiaveNome, conto);
        switch (l.lettura) {
        case Lettura::Errore: return EsitoReport::fallito(l.errore);
        case Lettura::Assente: avvisi << avviso + u' ' + QString::number(n); continue;
        case Lettura::Trovato: break;
        }
        const Importo saldo = totali.value(conto);
        // The item's sign alone decides the direction, not the side of the balance: a balance of
        // -120 adds 120 under "+" and takes 120 away under "-".
        const Importo importo = saldo < Importo{} ? saldo.opposto() : saldo;
        if (voce.front() == u'+' || voce.front() == u'-')
            if (auto e = SommaBilancio(totale, importo, voce.front() == u'+' ? 1 : -1)) return EsitoReport::fallito(e);
    }
    // Rounding is applied to the row's total, not to its items: two of 0.40 give 0.80 and then 1,
    // where rounding each would give 0.
    if (arrotonda) {
        const auto arrotondato = ArrotondaEuro(totale);
        if (!arrotondato) return EsitoReport::fallito(BilancioOltreIlMassimo());
        totale = *arrotondato;
    }
    return EsitoReport::pronto();
}

const QString AvvisoVoce =
    QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti. Posizione:");
const QString AvvisoVocePrecedente =
    QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti (anno precedente). Posizione:");

NomeArchivio nomePrecedente(const char* tag) {
    const Sessione& s = sessione();
    const QString anno = QString::number(s.annoContabile.toInt() - 1).rightJustified(4, u'0');
    return NomeArchivio::diAnno(s.cartellaDati, anno, s.codiceAzienda, QLatin1String(tag));
}

QString formulaErrata(int n) { return QStringLiteral("La formula nella riga %1 è errata").arg(n); }

}  // namespace

// Leaves both archives open or neither: if the second fails, the first is closed again. Closing at
// the start lets the call be repeated on an object already open.
ErroreArchivio AnnoPrecedenteSchema::apri() {
    chiudi();
    ErroreArchivio e = pc_.apri(nomePrecedente(RecPC::tag));
    if (!e) e = mc_.apri(nomePrecedente(RecMC::tag));
    if (e) chiudi();
    return e;
}

void AnnoPrecedenteSchema::chiudi() {
    if (mc_.aperto()) mc_.chiudi();
    if (pc_.aperto()) pc_.chiudi();
}

bool AnnoPrecedenteSchema::disponibile() {
    Archivio<RecCT> ct;
    if (ct.apri(nomePrecedente(RecCT::tag))) return false;
    ct.chiudi();
    return true;
}

std::optional<Importo> ArrotondaEuro(Importo importo) {
    // Half a euro rounds upwards, also below zero. 1.50 is 150 cents, 200 after the addition, so
    // 2; -1.50 gives -100 and so -1; -1.51 gives -101, which the division truncates to -1 and the
    // correction for the remainder brings to -2.
    const qint64 x = importo.centesimi() + 50;
    const qint64 q = x / 100 - ((x % 100 != 0 && x < 0) ? 1 : 0);  // floor
    const Importo arrotondato = Importo::daCentesimi(q * 100);
    if (!arrotondato.registrabile()) return std::nullopt;
    return arrotondato;
}

EsitoReport SommaPeriodo(Archivio<RecPC>& pc, Archivio<RecMC>& mc, const QString& da, const QString& a,
                         const QString& anno, TotaliPeriodo& totali, const ProgressoReport& progresso,
                         qint64* lette) {
    QHash<QString, Livelli> livelli;
    ErroreArchivio errore;
    bool annullato = false;
    qint64 contate = 0;
    // With `lette` the count goes on from one call to the next, so progress does not start again
    // for the second year.
    qint64& n = lette ? *lette : contate;
    const int annoDiLavoro = anno.toInt();
    RecMC riga;
    RecPC voce;
    // Reads in date order from `da`; the lambda returns false to stop and true to go on. Dates are
    // compared as text, which works for keys written as year, month, day, and the first one past
    // `a` ends the scan.
    const ErroreArchivio s = ScorriCampiDa<&RecMC::dataRegistrazione, &RecMC::conto, &RecMC::importoDare,
                                           &RecMC::importoAvere>(mc, riga, RecMC::ChiaveDataRegistrazione, da,
                                                                 [&](const RecMC& m) {
        annullato = !Prosegui(progresso, ++n);
        if (annullato || m.dataRegistrazione > a) return false;
        if (m.dataRegistrazione < da || Data::daChiave(m.dataRegistrazione).anno() != annoDiLavoro) return true;
        auto it = livelli.constFind(m.conto);
        if (it == livelli.constEnd()) {
            Livelli l;
            const EsitoRicerca letto =
                CercaCampi<&RecPC::codiceMastro, &RecPC::codiceConto>(pc, voce, ChiaveNome, m.conto);
            switch (letto.lettura) {
            case Lettura::Errore: errore = letto.errore; return false;
            case Lettura::Assente: break;
            case Lettura::Trovato:
                l.esiste = true;
                l.conti[0] = m.conto;
                // A level equal to one already listed stays empty; otherwise the same movement
                // would enter that total twice.
                if (voce.codiceMastro != m.conto) l.conti[1] = voce.codiceMastro.trimmed();
                if (voce.codiceConto != m.conto && voce.codiceConto != voce.codiceMastro)
                    l.conti[2] = voce.codiceConto.trimmed();
                break;
            }
            it = livelli.insert(m.conto, l);
        }
        if (!it->esiste) return true;  // an account missing from the chart counts nowhere
        Importo importo, avere;
        // Errors are kept in a variable outside the lambda, whose result can only say stop or go
        // on, and become the report's outcome after the scan.
        if ((errore = Importo::daArchivio<RecMC>(m.importoDare, importo))) return false;
        if ((errore = Importo::daArchivio<RecMC>(m.importoAvere, avere))) return false;
        if ((errore = SommaBilancio(importo, avere, -1))) return false;
        for (const QString& c : it->conti)
            if (!c.isEmpty() && (errore = SommaBilancio(totali[c], importo))) return false;
        return true;
    });
    if (errore) return EsitoReport::fallito(errore);
    if (s) return EsitoReport::fallito(s);
    if (annullato) return EsitoReport::annullato();
    return EsitoReport::pronto();
}

EsitoReport ValutaSchema(const RichiestaSchemaBilancio& q, Archivio<RecPC>* pcPrecedente,
                         Archivio<RecMC>* mcPrecedente, SchemaValutato& out, const ProgressoReport& progresso) {
    out = SchemaValutato{};
    Sessione& s = sessione();
    qint64 lette = 0;
    TotaliPeriodo totali, totaliPrecedenti;
    EsitoReport e = SommaPeriodo(s.pc, s.mc, q.da, q.a, q.anno, totali, progresso, &lette);
    if (e.tipo != EsitoReport::Tipo::Pronto) return e;
    const bool conC = q.annoPrecedente && pcPrecedente && mcPrecedente;
    const QString precedente = QString::number(q.anno.toInt() - 1).rightJustified(4, u'0');
    if (conC) {
        // The previous year is summed whole, from 1 January to 31 December, whatever part of the
        // current year q.da and q.a cover.
        e = SommaPeriodo(*pcPrecedente, *mcPrecedente, precedente + QStringLiteral("0101"),
                         precedente + QStringLiteral("1231"), precedente, totaliPrecedenti, progresso, &lette);
        if (e.tipo != EsitoReport::Tipo::Pronto) return e;
    }
    std::vector<std::optional<RecCX>> righe;
    e = leggiRighe(q.nome, righe);
    if (e.tipo != EsitoReport::Tipo::Pronto) return e;

    for (int n = 1; n <= RigheSchema; ++n) {
        if (!righe[size_t(n)]) continue;
        const RecCX& rec = *righe[size_t(n)];
        RigaSchemaValutata& r = out.righe[size_t(n)];
        r.presente = true;
        r.descrizione = rec.descrizione;
        if (const auto f = FormulaSchema::leggi(rec.formula); f) {
            r.formula = f->testo();
            // Names column C throughout, so that a total row adds up the previous year's amounts:
            // "SUM(B1:B9)" becomes "SUM(C1:C9)".
            r.formulaC = f->inColonnaC().testo();
        } else if (!rec.formula.trimmed().isEmpty()) {
            out.avvisi << formulaErrata(n);  // nothing outside the grammar reaches the sheet
        }
        e = sommaVoci(s.pc, totali, rec, n, q.arrotonda, AvvisoVoce, r.importo, out.avvisi);
        if (e.tipo != EsitoReport::Tipo::Pronto) return e;
    }
    // A second pass, with the previous year's own chart: an account may be present in one year and
    // missing in the other, and each case has its own warning.
    if (conC) {
        for (int n = 1; n <= RigheSchema; ++n) {
            if (!righe[size_t(n)]) continue;
            RigaSchemaValutata& r = out.righe[size_t(n)];
            e = sommaVoci(*pcPrecedente, totaliPrecedenti, *righe[size_t(n)], n, q.arrotonda, AvvisoVocePrecedente,
                          r.importoPrecedente, out.avvisi);
            if (e.tipo != EsitoReport::Tipo::Pronto) return e;
        }
    }
    return EsitoReport::pronto();
}

QString IntestazioneSchema(const QString& nome, const QString& dal, const QString& al) {
    QString t = nome + QStringLiteral(" Periodo dal ") + dal + QStringLiteral(" al ") + al;
    // Spreadsheet sheet names cannot contain "/" or ":", so "01/03" becomes "01-03".
    t.replace(u'/', u'-');
    t.replace(u':', u' ');
    return t;
}

void ScriviFoglioSchema(FoglioDati& f, const OpzioniFoglioSchema& o, const SchemaValutato& schema) {
    f.impostaCaratterePredefinito(QStringLiteral("Courier New"), 9);
    f.impostaNomeFoglio(o.intestazione);
    f.impostaTitolo(o.intestazione);
    const int ultimaColonna = o.colonnaC ? 3 : 2;
    for (int n = 1; n <= RigheSchema; ++n) {
        const RigaSchemaValutata& r = schema.righe[size_t(n)];
        if (!r.presente) continue;
        f.impostaTesto(n, 1, r.descrizione);
        auto colonna = [&](int c, Importo importo, const QString& formula) {
            // Without a description the cell gets empty text, even if the row has an amount; a
            // formula is written in either case.
            if (r.descrizione.isEmpty()) f.impostaTesto(n, c, {});
            else f.impostaNumero(n, c, importo.euro());
            if (!formula.isEmpty()) f.impostaFormula(n, c, formula);
        };
        colonna(2, r.importo, r.formula);
        if (o.colonnaC) colonna(3, r.importoPrecedente, r.formulaC);
        if (o.grassetto && !r.formula.isEmpty()) {
            f.selezionaIntervallo(n, 1, n, 3);
            f.impostaCarattereSelezione(QStringLiteral("Courier New"), 9, true, false, false, false, 0);
        }
    }
    int ultima = 0;
    for (int n = RigheSchema; n >= 1 && ultima == 0; --n)
        for (int c = 1; c <= 3; ++c)
            if (!f.testo(n, c).isEmpty()) ultima = n;
    // One past the last row showing text: 1 when no row shows any, 1000 when row 999 does. Hence
    // the checks against RigheSchema here and in the loops below that index schema.righe.
    const int n1 = ultima + 1;
    if (n1 <= RigheSchema) {
        f.selezionaIntervallo(n1, 1, RigheSchema, 2);
        f.eliminaCelle(3);
    }
    // Takes both rows and then both columns, whereas selezionaIntervallo takes row, column, row,
    // column.
    auto formato = [&f](int r1, int r2, int c1, int c2, const char* maschera) {
        f.selezionaIntervallo(r1, c1, r2, c2);
        f.impostaFormatoNumeroSelezione(QLatin1String(maschera));
    };
    if (o.arrotonda) {
        // The whole block is formatted first and the formula rows are then changed one by one, so
        // the order matters. "#.###" shows no digit for zero, while "#.##0" keeps a 0 in the
        // formula rows.
        formato(1, n1, 2, 3, "#.###");
        for (int n = 1; n <= n1 && n <= RigheSchema; ++n)
            if (!schema.righe[size_t(n)].formula.isEmpty()) formato(n, n, 2, 3, "#.##0");
    } else {
        formato(1, n1, 2, 3, "#.##0,00");
        for (int n = 1; n <= n1 && n <= RigheSchema; ++n) {
            if (!schema.righe[size_t(n)].formula.isEmpty()) continue;
            // "#.##0,00" would show a zero as 0,00, so cells reading "0" get the mask that leaves
            // them blank; the formula rows skipped above keep theirs.
            for (int c = 2; c <= ultimaColonna; ++c)
                if (f.testo(n, c) == QLatin1String("0")) formato(n, n, c, c, "#.###");
        }
    }
    f.adattaLarghezzaColonne(1, 1, n1, 3, true);
}

}  // namespace plimo
