/*
 * Turns the chosen parties into printed pages or a spreadsheet. PartiDaStampare reads the chart
 * once into a vector, and everything after it works on that vector without touching the archive.
 * For paper, PagineStampaParti lays out plain text lines and CompilaStampaParti sends them to the
 * document; ScriviFoglioParti fills the sheet instead. All of them go by the same column index, so
 * the table of columns, the table of record fields, the ticks and a party's texts must stay in the
 * same order.
 */
#include "parties/stampa_parti.h"

#include "common/conti/piano_conti.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/foglio/foglio_dati.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"

namespace plimo {

namespace {

// The two widths differ only for the balance: it counts 14 in the total but takes 16 on a line,
// the 15 and one blank that saldo() produces. An empty heading still takes up its column.
const std::array<ColonnaStampa, NumeroColonne> colonne = {{
    {"Ragione sociale", "Ragione sociale", "Ragione sociale", 31, 31, false},
    {"2° rigo ragione sociale", "", "", 31, 31, false},
    {"Indirizzo", "Indirizzo", "Indirizzo", 31, 31, false},
    {"CAP", "CAP", "CAP", 6, 6, false},
    {"Città", "Città", "Città", 26, 26, false},
    {"Provincia", "", "Prov.", 3, 3, false},
    {"Partita iva", "P. iva", "P. iva", 12, 12, false},
    {"Codice fiscale", "Codice fiscale", "Codice fiscale", 17, 17, false},
    {"Telefono", "Telefono", "Telefono", 25, 25, false},
    {"Fax", "Fax", "Fax", 25, 25, false},
    {"Cellulare", "Cellulare", "Cellulare", 25, 25, false},
    {"e-mail", "e-mail", "e-mail", 25, 25, false},
    {"Condizioni pagamento", "Pagamento", "Pagamento", 31, 31, false},
    {"Saldo contabile", "          Saldo", "Saldo", 14, 16, true},
}};

// The field of the record each text column shows (null: the balance).
const std::array<QString RecPC::*, NumeroColonne> campi = {
    &RecPC::descrizione, &RecPC::ragioneSociale2, &RecPC::indirizzo, &RecPC::cap,   &RecPC::citta,
    &RecPC::provincia,   &RecPC::partitaIva,      &RecPC::codiceFiscale, &RecPC::telefono, &RecPC::fax,
    &RecPC::cellulare,   &RecPC::email,           &RecPC::condizionePagamento, nullptr,
};

// A balance right-aligned to end at the fifteenth character of its column, then one blank.
QString saldo(Importo importo) { return importo.testo().rightJustified(15) + u' '; }


}  // namespace

const std::array<ColonnaStampa, NumeroColonne>& ColonneStampa() { return colonne; }

int LarghezzaScelta(const SceltaColonne& scelta) {
    int totale = 0;
    // Adds the counted widths, not the printed ones: with every column ticked the result is 302,
    // while a printed line has 304 characters.
    for (int i = 0; i < NumeroColonne; ++i)
        if (scelta[i]) totale += colonne[i].contata;
    return totale;
}

EsitoReport PartiDaStampare(const TipoParte& tipo, bool soloConSaldo, std::vector<ParteStampata>& parti,
                            const ProgressoReport& progresso) {
    parti.clear();
    const QString lettera = Lettera(tipo);
    qint64 lette = 0;
    bool annullato = false;
    ErroreArchivio importo;
    // The walk covers the whole chart in name order and filters by kind. It can stop early for a
    // failed conversion or a cancellation, so the outcome is worked out from the flags afterwards.
    const ErroreArchivio e = sessione().pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (r.tipoConto == lettera && (!soloConSaldo || r.saldoFinale != 0)) {
            ParteStampata p;
            if ((importo = Importo::daArchivio<RecPC>(r.saldoFinale, p.saldo))) return false;
            // The balance has no text field, so its entry stays empty and the amount travels in
            // p.saldo.
            for (int i = 0; i < NumeroColonne; ++i)
                if (campi[i]) p.testi[i] = r.*campi[i];
            parti.push_back(p);
        }
        // Counts each record passed over as well as those kept, so progress moves on through
        // stretches of other accounts.
        annullato = !Prosegui(progresso, ++lette);
        return !annullato;
    });
    if (e) return EsitoReport::fallito(e);
    if (importo) return EsitoReport::fallito(importo);
    if (annullato) return EsitoReport::annullato();
    return EsitoReport::pronto();
}

QList<QStringList> PagineStampaParti(const TipoParte& tipo, const OpzioniStampaParti& o,
                                     const std::vector<ParteStampata>& parti) {
    // At least 70, to leave room for the line with date, title and page number: name and address
    // alone count 62, so the rule is 70 long and that line gets 70 - 56 = 14 blanks before the
    // page number.
    const int l = std::max(LarghezzaScelta(o.colonne), 70);
    const QString riga(l, QChar(0x00AF));
    QString intestazioni;
    for (int i = 0; i < NumeroColonne; ++i)
        if (o.colonne[i])
            intestazioni += QString::fromUtf8(colonne[i].intestazione).leftJustified(colonne[i].stampata);

    // A page closes with the rule after the party that took it past its lines (the option's or the settings',
    // whatever the paper).
    ImpostazioneTabella impostazione;
    // Captures by reference the rule, the headings and the width, which must therefore outlive the
    // table; all are locals of this function, as the table is.
    impostazione.intestazione = [&](int n) {
        return QStringList{riga,
                           QStringLiteral("Data: ") + o.data + QString(n == 1 ? 18 : 20, u' ') +
                               QLatin1String(tipo.testataStampa) + QString(std::max(l - 56, 0), u' ') + TestoPagina(n),
                           o.azienda, riga, intestazioni};
    };
    impostazione.piede = {riga};
    impostazione.righePerPagina = o.righePerPagina;
    impostazione.carta = ImpostazioneTabella::Carta::Libera;
    QList<QStringList> pagine;
    TabellaReport tabella(pagine, impostazione);
    auto rigaValori = [&](const ParteStampata* p, Importo totale) {
        // A null party makes the totals line: blanks under the text columns and the total under
        // the balance. If the balance is not ticked, that line is all blanks.
        QString testo;
        for (int i = 0; i < NumeroColonne; ++i) {
            if (!o.colonne[i]) continue;
            if (colonne[i].saldo)
                testo += saldo(p ? p->saldo : totale);
            else
                testo += (p ? p->testi[i] : QString()).leftJustified(colonne[i].stampata);
        }
        return testo;
    };

    // Opened before the loop, so that a list without parties still gets its heading.
    tabella.nuovaPagina();
    Importo totale;
    for (const ParteStampata& p : parti) {
        totale = totale.piu(p.saldo).value_or(totale);
        tabella.linea(rigaValori(&p, totale));
        // Asked after the party's line is written, so the page changes between parties and not
        // before the one that fills it.
        tabella.saltaSeOltre();
    }
    tabella.linea(riga);
    tabella.linea(rigaValori(nullptr, totale));
    return pagine;
}

void CompilaStampaParti(DocumentoReport& doc, const TipoParte& tipo, const OpzioniStampaParti& o,
                        const std::vector<ParteStampata>& parti) {
    PreparaReport(doc);
    const QList<QStringList> pagine = PagineStampaParti(tipo, o, parti);
    // The widest line stays on the paper: with many columns ticked the font is made smaller to hold it.
    qsizetype larghezza = 0;
    // Measured on the finished lines, because LarghezzaScelta counts the balance narrower than it
    // prints and a text longer than its column is not cut.
    for (const QStringList& pagina : pagine)
        for (const QString& riga : pagina) larghezza = std::max(larghezza, riga.size());
    AdattaCarattereAColonne(doc, int(larghezza));
    for (qsizetype p = 0; p < pagine.size(); ++p) {
        // Breaks go between pages only, so no page is added ahead of the first.
        if (p > 0) doc.nuovaPagina();
        for (const QString& riga : pagine[p]) doc.riga(riga);
    }
    doc.fineDocumento();
}

void ScriviFoglioParti(FoglioDati& foglio, const SceltaColonne& scelta, const std::vector<ParteStampata>& parti) {
    int c = 0;
    // Ticked columns are packed from the left: with only address and CAP ticked they land in
    // columns 1 and 2.
    for (int i = 0; i < NumeroColonne; ++i)
        if (scelta[i]) foglio.impostaTesto(2, ++c, QString::fromUtf8(colonne[i].intestazioneFoglio));
    const int ultimaColonna = c;
    // Raised before each party is written, so the first goes in row 3; afterwards it is the last
    // row used, or 2 when there are none.
    int r = 2;
    for (const ParteStampata& p : parti) {
        ++r;
        c = 0;
        for (int i = 0; i < NumeroColonne; ++i) {
            if (!scelta[i]) continue;
            ++c;
            if (colonne[i].saldo)
                foglio.impostaNumero(r, c, p.saldo.euro());
            else
                foglio.impostaTesto(r, c, p.testi[i]);
        }
    }
    // The range runs one row and one column past the data: five parties end at row 7 and the
    // selection at row 8. The format that follows applies to this selection, so the order of the
    // two calls matters.
    foglio.selezionaIntervallo(3, 1, r + 1, ultimaColonna + 1);
    foglio.impostaFormatoNumeroSelezione(QStringLiteral("#.##0,00"));
    foglio.adattaLarghezzaColonne(1, 1, r, ultimaColonna, true);
}

}  // namespace plimo
