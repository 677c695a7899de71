/*
 * Builds the lines of the settlement document and does the arithmetic of its result. Amounts are
 * set in fixed columns, so the widths used by the different lines depend on each other.
 * CalcolaRisultato turns the VAT totals into the final balance, and StampaRisultato then prints
 * the figures it left.
 */
#include "vat/liquidazione/righe_liquidazione.h"

#include "archive/sessione.h"

#include <algorithm>
#include <cmath>

namespace plimo::liquidazione {

using namespace registri;

QString TestataAliquote() { return QStringLiteral("Aliquota             Imponibile       Imposta"); }

QString Regola(int n) { return QString(n, QChar(Macron)); }

// A rate below 1 loses its leading zero to save a column of the four: "0.5" becomes ".5".
QString AliquotaInColonna(double aliquota) {
    QString t = TestoNumero(aliquota);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return Sinistra(t, 4);
}

QString InColonna(Importo i, int larghezza) { return Colonna(i.testo(), larghezza); }

QString RigaAliquota(const CodiceRegistro& c, bool descrizione) {
    QString t = AliquotaInColonna(c.codice.aliquota) + QString(13, QLatin1Char(' ')) + InColonna(c.imponibile, 14) +
                InColonna(c.imposta, 14);
    if (descrizione) t += QStringLiteral("  ") + c.codice.descrizione;
    return t;
}

Importo Assoluto(Importo i) { return i.centesimi() < 0 ? i.opposto() : i; }

// Adds half a euro and takes the floor, so halves go up for negative amounts too: 12,50 becomes
// 13,00 and -12,50 becomes -12,00.
Importo EuroIntero(Importo i) {
    return Importo::daCentesimi(static_cast<qint64>(std::floor((static_cast<double>(i.centesimi()) + 50) / 100)) * 100);
}

Importo QuotaProRata(Importo base, double percento) {
    // Cents times a percentage give ten-thousandths; nearbyint removes the noise of the floating
    // product before halves are rounded up. 0,50 at 25% is 1250 ten-thousandths and gives 0,13.
    const double decimillesimi = std::nearbyint(static_cast<double>(base.centesimi()) * percento);
    return Importo::daCentesimi(static_cast<qint64>(std::floor((decimillesimi + 50) / 100)));
}

void Intestazione(DocumentoReport& doc, const QString& titolo, bool azienda, int salto) {
    const Sessione& s = sessione();
    for (int i = 0; i < salto; ++i) doc.riga();
    const QString regola = Regola(LarghezzaRegola);
    doc.riga(regola);
    doc.riga(titolo);
    // Without the company data the four lines stay, empty, so the heading keeps its height.
    doc.riga(azienda ? s.dataz.r.ragioneSociale : QString());
    doc.riga(azienda ? s.dataz.r.indirizzo : QString());
    doc.riga(azienda ? s.dataz.r.citta : QString());
    doc.riga(azienda ? QStringLiteral("P.IVA ") + s.dataz.r.partitaIva : QString());
    doc.riga(regola);
    doc.riga(QStringLiteral(" "));
}

void RigaLiquidazione(DocumentoReport& doc, const QString& testo) {
    // A blank line is dropped when the page is full, so it is not carried over to the next one.
    if (testo.trimmed().isEmpty() && doc.righeRimaste() == 0) return;
    doc.riga(testo);
}

void PreparaLiquidazione(DocumentoReport& doc, const CodiciRegistro& codici, const OpzioniLiquidazione& o) {
    PreparaReport(doc);
    // The widest of the rule, the two notes and, if requested, the lines with descriptions sets
    // the character size.
    int colonne = std::max({LarghezzaRegola, static_cast<int>(o.nota1.size()), static_cast<int>(o.nota2.size())});
    if (o.descrizioni)
        for (const CodiceRegistro& c : codici)
            colonne = std::max(colonne, static_cast<int>(RigaAliquota(c, true).size()));
    AdattaCarattereAColonne(doc, colonne);
}

// Changes the figures in place: rounding first, then the pro-rata on the rounded purchases VAT,
// rounded again. Ventilation turns the pro-rata off.
void CalcolaRisultato(FigureLiquidazione& f, const OpzioniLiquidazione& o) {
    if (o.arrotonda) {
        f.ivaAcquisti = EuroIntero(f.ivaAcquisti);
        f.ivaVendite = EuroIntero(f.ivaVendite);
        f.ivaCorrispettivi = EuroIntero(f.ivaCorrispettivi);
    }
    f.detrazione = f.ivaAcquisti;
    if (o.proRata && !o.ventilazione) {
        f.detrazione = QuotaProRata(f.ivaAcquisti, o.percentualeProRata);
        if (o.arrotonda) f.detrazione = EuroIntero(f.detrazione);
    }
    // A previous credit of 50,00 and a deduction of 300,00, less 500,00 on sales and 100,00 on
    // receipts, give -250,00, a debt. The previous balance is not rounded to the euro.
    f.risultato = Importo::daCentesimi(f.saldoPrecedente.centesimi() + f.detrazione.centesimi() -
                                       f.ivaVendite.centesimi() - f.ivaCorrispettivi.centesimi());
}

QString RigaRisultato(const QString& etichetta, Importo i) { return Sinistra(etichetta, 19) + InColonna(i, 15); }

void StampaRisultato(DocumentoReport& doc, const FigureLiquidazione& f, const OpzioniLiquidazione& o,
                     const QString& regola, bool corrispettivi) {
    doc.riga(RigaRisultato(f.saldoPrecedente.centesimi() >= 0 ? QStringLiteral("Credito precedente:")
                                                              : QStringLiteral("Debito precedente :"),
                           Assoluto(f.saldoPrecedente)));
    doc.riga(RigaRisultato(QStringLiteral("Iva acquisti:      "), f.ivaAcquisti));
    // The percentage is shown as a whole number, though the deduction used it in full. The line
    // takes 34 columns, as those of RigaRisultato do.
    if (o.proRata && !o.ventilazione)
        doc.riga(QStringLiteral("Pro-rata ") + Destra(QString::number(std::lround(o.percentualeProRata)), 3) +
                 QLatin1Char('%') + InColonna(f.detrazione, 21));
    doc.riga(RigaRisultato(QStringLiteral("Iva vendite:       "), f.ivaVendite));
    if (corrispettivi) doc.riga(RigaRisultato(QStringLiteral("Iva corrispettivi: "), f.ivaCorrispettivi));
    doc.riga(regola);
    doc.riga(RigaRisultato(f.risultato.centesimi() >= 0 ? QStringLiteral("Iva a credito:     ")
                                                        : QStringLiteral("Iva a debito:      "),
                           Assoluto(f.risultato)));
}

// Selects by either date, so the caller still has to sort the items it gets into due now and due
// later.
std::vector<FiltroColonna> FattiOSaldatiTra(const char* fatta, const QString& inizio, const QString& fine) {
    return {FiltroColonna::tra(QLatin1String(fatta), inizio, fine),
            FiltroColonna::tra(QStringLiteral("dataIncasso"), inizio, fine)};
}

}  // namespace plimo::liquidazione
