/*
 * Writes a laid-out balance into a spreadsheet from top to bottom. A small writer object keeps the
 * current row as its only changing state: testo() moves it down, and numero() writes into the row
 * reached, so a text has to come before its amounts. The entry function fixes the sequence of
 * heading, four sides and formatting. Formatting comes last because it needs the final row.
 */
#include "reports/balance/foglio_bilancio.h"

#include "common/foglio/foglio_dati.h"

namespace plimo {

namespace {

class Scrittura {
public:
    Scrittura(FoglioDati& f, const OpzioniFoglioBilancio& o) : f_(f), o_(o) {}

    void intestazione() {
        // The budget sheet has its title in row 1 and "ATTIVITA'" in row 2, and the titles of
        // columns 4 and 5 share row 2.
        if (o_.previsionale) {
            testo(1, QStringLiteral("SITUAZIONE PATRIMONIALE"));
            testo(1, QStringLiteral("ATTIVITA'"));
            f_.impostaTesto(r_, 4, QStringLiteral("Bil. Prev."));
            f_.impostaTesto(r_, 5, QStringLiteral("    +/-"));
            return;
        }
        testo(1, QStringLiteral("Data: ") + o_.dataStampa);
        testo(1, o_.ragioneSociale);
        if (o_.intestazioneCompleta) {
            testo(1, o_.indirizzo);
            testo(1, o_.citta);
            testo(1, QStringLiteral("P.IVA ") + o_.partitaIva);
        }
        // A step of 2 leaves a blank row. With the full heading the VAT number is in row 5, so the
        // period goes to row 7, the title to row 9 and "ATTIVITA'" to row 10.
        if (o_.movimenti) testo(2, QStringLiteral("Periodo: dal ") + o_.dataDa + QStringLiteral(" al ") + o_.dataA);
        testo(2, QStringLiteral("SITUAZIONE PATRIMONIALE"));
        testo(1, QStringLiteral("ATTIVITA'"));
    }

    void lato(const ProspettoBilancio& p, TipoProspetto tipo, bool positivo) {
        for (const VoceProspetto& v : positivo ? p.positivo : p.negativo) {
            testo(1, v.descrizione);
            if (v.intestazione) continue;
            numero(2, v.importo);
            if (o_.previsionale) {
                numero(4, v.previsto);
                numero(5, v.scostamento);
            }
        }
        // Row r_ + 1 is not entered yet: the border and the budget totals are placed ahead, on the
        // row that the next testo(1) fills, be it the result or the balancing total.
        bordo(r_ + 1, 1);
        if (o_.previsionale) {
            const PrevisioneLato& t = positivo ? p.previsionePositivo : p.previsioneNegativo;
            bordo(r_ + 1, 4);
            f_.impostaNumero(r_ + 1, 4, t.previsto.euro());
            f_.impostaNumero(r_ + 1, 5, t.scostamento.euro());
        }
        const ChiusuraLato c = ChiusuraDelLato(p, tipo, positivo);
        // With a result the side takes one more row. If the last account is in row 20, the result
        // goes to row 21 and the total to row 22, each under its own border; without a result the
        // total is in row 21.
        if (!c.risultato.isEmpty()) {
            testo(1, c.risultato + u' ');
            numero(2, c.importo);
            bordo(r_ + 1, 1);
        }
        testo(1, QStringLiteral("Totale a pareggio   "));
        numero(2, c.totale);
    }

    // Puts `t` in column 1 of the row `salto` rows below the last one.
    void testo(int salto, const QString& t) {
        r_ += salto;
        f_.impostaTesto(r_, 1, t);
    }

    void fine() {
        const int colonne = o_.previsionale ? 6 : 2;
        f_.selezionaIntervallo(1, 1, r_ + 1, colonne);
        f_.impostaFormatoNumeroSelezione(QStringLiteral("#.##0,00"));
        f_.adattaLarghezzaColonne(1, 1, r_, colonne, true);
    }

    int riga() const { return r_; }

private:
    void numero(int colonna, Importo importo) { f_.impostaNumero(r_, colonna, importo.euro()); }
    // A line along the top of two cells of row `riga` from `colonna`.
    void bordo(int riga, int colonna) {
        f_.selezionaIntervallo(riga, colonna, riga, colonna + 1);
        f_.impostaBordoSelezione(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    }

    FoglioDati& f_;
    const OpzioniFoglioBilancio& o_;
    // The last row written; 0 before the first text, so that testo(1) begins at row 1.
    int r_ = 0;
};

}  // namespace

int ScriviFoglioBilancio(FoglioDati& foglio, const OpzioniFoglioBilancio& o, const ProspettoBilancio& patrimoniale,
                         const ProspettoBilancio& economico) {
    Scrittura s(foglio, o);
    s.intestazione();
    s.lato(patrimoniale, TipoProspetto::Patrimoniale, true);
    const bool saldi = !o.previsionale && !o.movimenti;
    s.testo(2, saldi ? QStringLiteral("PASSIVITA' ") : QStringLiteral("PASSIVITA'"));
    s.lato(patrimoniale, TipoProspetto::Patrimoniale, false);
    s.testo(3, QStringLiteral("PROFITTI E PERDITE"));
    s.testo(1, QStringLiteral("COSTI"));
    s.lato(economico, TipoProspetto::Economico, true);
    s.testo(2, QStringLiteral("RICAVI"));
    s.lato(economico, TipoProspetto::Economico, false);
    s.fine();
    return s.riga();
}

}  // namespace plimo
