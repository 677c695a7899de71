// The receipts register: the rows of `ic` of one register and month in order of date, one line each with
// the amounts and the description of the code; then the totals by code with their gross total.
#include "archive/sessione.h"
#include "common/date.h"
#include "vat/registri/pagina_registro.h"

namespace plimo::registri {

// A single walk of `ic` both prints the lines and adds the amounts into `codici`, so the totals
// below are complete only once the walk has ended normally. A cancelled or failed walk returns
// before the totals, and the lines already printed stay in `pagina`.
EsitoReport StampaRegistroCorrispettivi(PaginaRegistro& pagina, const OpzioniRegistroIva& o, CodiciRegistro& codici,
                                        AvvisiRegistro& avvisi, const ProgressoReport& progresso) {
    Sessione& s = sessione();
    qint64 letti = 0;
    bool annullato = false;
    ErroreArchivio fallita;
    LettiRegistro codiciLetti;
    const ErroreArchivio errore = s.ic.scorriDove(RecIC::ChiaveData, "mese", {o.mese}, [&](const RecIC& r) {
        // The count comes before the register filter, so progress is asked at every 1000th row
        // read, printed or not. The assignment inside the negation sets `annullato` and returns
        // false, which stops the walk.
        if (++letti % 1000 == 0 && !Prosegui(progresso, letti)) return !(annullato = true);
        // The walk is given only the month; the register is filtered here, and returning true
        // skips the row and goes on.
        if (r.registro != o.registro || r.mese != o.mese) return true;
        const RecIC& riga = r;
        Importo imponibile, imposta;
        // Returning false only stops the walk, so the reason is kept in `fallita` and looked at
        // after it.
        if ((fallita = ImportiRiga(riga, imponibile, imposta))) return false;
        const QString data = Data::daChiave(riga.data).testo();
        const QString nota = NotaCodice(riga.codiceIva, avvisi, codiciLetti);
        SommaCodice(codici, riga.codiceIva, imponibile, imposta);
        pagina.riga(data + QLatin1Char(' ') + Colonna(Importo2(imponibile, true), 11) + QStringLiteral("   ") +
                    Sinistra(NumeroDiTesto(riga.aliquota), 4) + QStringLiteral("  ") +
                    Colonna(Importo2(imposta, true), 11) + Colonna(Importo2(Somma(imponibile, imposta), false), 11) +
                    QLatin1Char(' ') + nota);
        pagina.fineRiga();
        return true;
    });
    if (annullato) return EsitoReport::annullato();
    if (errore || fallita) return EsitoReport::fallito(errore ? errore : fallita);

    // Two heading lines, then separator, grand total and separator, plus one line for each code
    // with amounts: four such codes make 9. The loop that prints must use the same ConImporti
    // test, or the count no longer fits the lines.
    int linee = 2 + 3;
    for (const CodiceRegistro& c : codici) linee += ConImporti(c);
    pagina.paginaTotali(linee);
    pagina.rigaTotali(QStringLiteral("T O T A L I"));
    pagina.rigaTotali(QStringLiteral("Aliquota             Imponibile       Imposta        Totale"));
    Importo totaleImponibile, totaleImposta;
    for (const CodiceRegistro& c : codici) {
        if (!ConImporti(c)) continue;
        const RigaTabellaIva& t = c.codice;
        // A code of rate 0 shows its description when that has at most 17 characters; a longer
        // one, or any other rate, shows the rate in 4 characters.
        const QString etichetta = t.aliquota == 0 && t.descrizione.size() <= 17
                                      ? t.descrizione
                                      : Sinistra(TestoNumero(t.aliquota), 4);
        pagina.rigaTotali(LineaTotali(etichetta, c.imponibile, c.imposta, true));
        totaleImponibile = Somma(totaleImponibile, c.imponibile);
        totaleImposta = Somma(totaleImposta, c.imposta);
    }
    pagina.rigaTotali(pagina.separatore());
    pagina.rigaTotali(LineaTotali(QString(), totaleImponibile, totaleImposta, true));
    pagina.rigaTotali(pagina.separatore());
    return EsitoReport::pronto();
}

}  // namespace plimo::registri
