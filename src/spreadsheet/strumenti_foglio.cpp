#include "spreadsheet/strumenti_foglio.h"

#include "archive/sessione.h"
#include "common/foglio/foglio_dati.h"
#include "base/servizi.h"

namespace plimo {

void SommaFoglio(FoglioDati& foglio) {
    const Intervallo s = foglio.selezione();
    if (s.singolaCella()) {
        servizi().beep();
        return;
    }
    const QString formula = QStringLiteral("Sum(") + foglio.riferimentoSelezione() + u')';
    bool riuscito = true;
    if (s.riga1 == s.riga2) riuscito = foglio.impostaFormula(s.riga1, s.colonna2 + 1, formula);
    else if (s.colonna1 == s.colonna2) riuscito = foglio.impostaFormula(s.riga2 + 1, s.colonna1, formula);
    if (!riuscito) servizi().beep();  // the cell for the sum would lie outside the sheet
}

void SommaFoglio2(FoglioDati& foglio) { SommaFoglio(foglio); }

ErroreArchivio RiempiFoglio(FoglioDati& foglio) {
    const int ultimaColonna = foglio.ultimaColonna();
    const int ultimaRiga = foglio.ultimaRiga();
    Archivio<RecPC>& pc = sessione().pc;
    // Only cells with a content can name an account: the walk goes from one to the next, and visits the
    // balances it writes when they lie within the bounds read at the start.
    int riga = 1, colonna = 0;
    while (foglio.prossimaCella(riga, colonna) && riga <= ultimaRiga) {
        if (colonna > ultimaColonna) continue;
        const QString testo = foglio.testo(riga, colonna);
        if (testo.isEmpty()) continue;
        const EsitoRicerca conto = pc.cerca(RecPC::ChiaveDescrizione, testo);
        if (conto.errore) return conto.errore;  // a failed read names no account: it stops the filling
        if (conto == Lettura::Assente) continue;
        if (colonna + 1 > MaxColonneFoglio) continue;
        foglio.impostaNumero(riga, colonna + 1, pc.r.saldoFinale);
        foglio.impostaCellaAttiva(riga, colonna + 1);
        foglio.impostaFormatoNumeroSelezione(QStringLiteral("###.##0,00"));
    }
    return {};
}

}  // namespace plimo
