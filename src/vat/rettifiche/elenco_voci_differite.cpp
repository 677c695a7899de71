/*
 * Lays out deferred-VAT items in two forms: fixed-pitch text lines for the cancellation list, and
 * columns with cells for the situation, which can also be copied to a sheet. Sales and purchases
 * differ in layout, so each heading must change together with the code that fills it. A list line
 * carries its record name at the end, and NomeDallaRiga takes it back from there, so the chosen
 * text alone is enough to find the record.
 */
#include "vat/rettifiche/elenco_voci_differite.h"

#include "common/conti/piano_conti.h"
#include "common/date.h"
#include "common/foglio/foglio_dati.h"
#include "ledger/righe_prima_nota.h"

namespace plimo {

// The captions are spaced by hand to sit over the fields built in RigaElencoVoce, so a width
// changed there must be changed here as well.
QString IntestazioneElencoVoci(LatoIvaDifferita lato) {
    return lato == LatoIvaDifferita::Vendite
               ? QStringLiteral(" Numero   Data fatt.  Data pag.   Cliente                              Importo")
               : QStringLiteral(" Numero             Data fatt.  Data pag.   Fornitore                            Importo");
}

QString RigaElencoVoce(LatoIvaDifferita lato, const VoceLetta& letta) {
    const CampiIvaDifferita& v = letta.voce;
    // The start differs by side: with a one-character register, sales takes 1 + 1 + 5 + 2 = 9
    // characters, while purchases takes 16 + 3 = 19.
    const QString inizio = lato == LatoIvaDifferita::Vendite
                               ? v.registro + u' ' + NumeroSenzaZeri(v.numeroDocumento).left(5).rightJustified(5) + QStringLiteral("  ")
                               : v.numeroDocumento.leftJustified(16, u' ', true) + QStringLiteral("   ");
    // Dates and description are padded or cut to fixed widths, so a description over 31 characters
    // cannot push the amount out of its column. The 20 blanks set the record name apart from the
    // visible fields.
    return inizio + ChiaveConBarre(v.dataDocumento).leftJustified(10, u' ', true) + QStringLiteral("  ") +
           ChiaveConBarre(v.dataIncasso).leftJustified(10, u' ', true) + QStringLiteral("  ") +
           letta.descrizioneConto.leftJustified(31, u' ', true) + FormatoImporto(v.importoRata).rightJustified(14, u' ', true) +
           QString(20, u' ') + letta.nome;
}

// Counted from the right because the name starts at a different position for sales and purchases.
// It relies on names of eight characters and on nothing being added after them.
QString NomeDallaRiga(const QString& riga) { return riga.right(8); }

QList<ColonnaSituazione> ColonneSituazione(LatoIvaDifferita lato) {
    using A = AllineamentoColonna;
    // Sales has eight columns and purchases seven, as only sales shows the register;
    // CelleSituazione must give its cells in this same order.
    if (lato == LatoIvaDifferita::Vendite)
        return {{QStringLiteral("Data fatt."), 85, A::Sinistra},
                {QStringLiteral("Reg."), 50, A::Centro},
                {QStringLiteral("Num."), 50, A::Destra},
                {QStringLiteral("Data incasso"), 90, A::Sinistra},
                {QStringLiteral("Cliente"), 230, A::Sinistra},
                {QStringLiteral("Iva"), 100, A::Destra},
                {QStringLiteral("Totale fatt./Importo rata"), 200, A::Destra},
                {QString(), 30, A::Destra}};
    return {{QStringLiteral("Data fatt."), 85, A::Sinistra},
            {QStringLiteral("Numero"), 100, A::Sinistra},
            {QStringLiteral("Data pag."), 90, A::Sinistra},
            {QStringLiteral("Fornitore"), 230, A::Sinistra},
            {QStringLiteral("Iva"), 100, A::Destra},
            {QStringLiteral("Totale fatt./Importo rata"), 200, A::Destra},
            {QString(), 30, A::Destra}};
}

QStringList CelleSituazione(LatoIvaDifferita lato, const VoceLetta& letta) {
    const CampiIvaDifferita& v = letta.voce;
    QStringList celle{ChiaveConBarre(v.dataDocumento)};
    // Keeps the cells in step with the "Reg." column, which only sales has.
    if (lato == LatoIvaDifferita::Vendite) celle << v.registro;
    celle << NumeroSenzaZeri(v.numeroDocumento) << ChiaveConBarre(v.dataIncasso) << letta.descrizioneConto
          << FormatoImporto(v.imposta) << FormatoImporto(v.importoRata) << QString();
    return celle;
}

// Sheet rows and columns count from 1 while the lists count from 0, hence the `+ 1` on columns.
// Row 1 holds the captions, so item 0 goes to row 2.
void ScriviSituazione(FoglioDati& foglio, const QList<ColonnaSituazione>& colonne, const QList<QStringList>& righe) {
    for (int c = 0; c < colonne.size(); ++c) foglio.impostaTesto(1, c + 1, colonne[c].titolo);
    for (int i = 0; i < righe.size(); ++i)
        for (int c = 0; c < righe[i].size(); ++c) foglio.impostaTesto(i + 2, c + 1, righe[i][c]);
    // The range includes the caption row: 3 items give rows 1 to 4, and an empty list just row 1.
    foglio.adattaLarghezzaColonne(1, 1, static_cast<int>(righe.size()) + 1, 13, true);
    foglio.impostaCellaAttiva(1, 1);
    foglio.selezionaIntervallo(1, 1, 1, 1);
}

}  // namespace plimo
