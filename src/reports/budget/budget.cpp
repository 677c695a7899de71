/*
 * Keeps the monthly budget of an account and sets one month of it beside the compiled statements.
 * LeggiBudget and ScriviBudget open the archive themselves, while AggiungiPrevisioni counts on the
 * caller having done so. The record's months run from 1 to 12 and those of ImportiMesi from 0 to
 * 11, hence the m - 1 in both directions.
 */
#include "reports/budget/budget.h"

#include "archive/sessione.h"
#include "common/conti/regole_conti.h"
#include "reports/archivi_report.h"

namespace plimo {

ContoBudget CercaContoBudget(const QString& descrizione) {
    auto& pc = sessione().pc;
    ContoBudget c;
    c.lettura = pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (c.lettura != Lettura::Trovato) return c;
    c.conto = pc.nome;
    // The three party conti are admitted by number, whatever their type in the chart.
    c.ammesso = c.conto == ContoClienti || c.conto == ContoFornitori || c.conto == ContoAgenti ||
                pc.r.tipoConto == TipoConto::Sottoconto;
    return c;
}

EsitoRicerca LeggiBudget(const QString& conto, ImportiMesi& mesi) {
    mesi.fill(Importo());
    auto& bp = sessione().bp;
    ArchiviInUso archivi;
    if (auto e = ApriArchiviReport(archivi, {ArchivioReport::Previsionale})) return {Lettura::Errore, e};
    const EsitoRicerca l = bp.cerca(ChiaveNome, conto);
    if (l != Lettura::Trovato) return l;
    for (int m = 1; m <= 12; ++m)
        if (auto e = Importo::daArchivio<RecBP>(bp.r.importoMese[m], mesi[m - 1])) {
            // Drops the months already converted: a failure in May would otherwise hand back
            // January to April as if they were the whole budget.
            mesi.fill(Importo());
            return {Lettura::Errore, e};
        }
    return l;
}

ErroreArchivio ScriviBudget(const QString& conto, const ImportiMesi& mesi) {
    auto& bp = sessione().bp;
    ArchiviInUso archivi;
    if (auto e = ApriArchiviReport(archivi, {ArchivioReport::Previsionale})) return e;
    // Starts from an empty record, so nothing of an earlier write through r2 gets into this one.
    bp.r2 = RecBP{};
    bp.r2.conto = conto;
    for (int m = 1; m <= 12; ++m) bp.r2.importoMese[m] = mesi[m - 1].euro();
    return bp.put(conto, PutInserisciOSostituisci);
}

EsitoReport AggiungiPrevisioni(BilancioCompilato& bilancio, int mese) {
    auto& bp = sessione().bp;
    for (ProspettoBilancio* p : {&bilancio.patrimoniale, &bilancio.economico})
        for (auto* voci : {&p->positivo, &p->negativo})
            for (VoceProspetto& v : *voci) {
                if (v.intestazione) continue;
                const EsitoRicerca l = bp.cerca(ChiaveNome, v.conto);
                switch (l.lettura) {
                case Lettura::Errore: return EsitoReport::fallito(l.errore);
                case Lettura::Assente: v.previsto = 0; break;
                case Lettura::Trovato:
                    // A month outside 1-12 gives 0 and no error, and keeps the index within the
                    // record's months.
                    v.previsto = mese >= 1 && mese <= 12 ? QuattroDecimali(bp.r.importoMese[mese]) : 0;
                    break;
                }
            }
    return EsitoReport::pronto();
}

}  // namespace plimo
