/*
 * Sums the working year's withholding entries supplier by supplier and lays the result out on a
 * spreadsheet. FornitoriConRitenuta draws the list of suppliers from the chart;
 * CalcolaRiepilogoRitenute groups the entries by account number in one walk, then goes through the
 * list it was given to build the rows and the grand totals; ScriviRiepilogoRitenute only writes
 * and formats that result. Rows keep the order of the list passed in.
 */
#include "withholding/riepilogo_ritenute.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "common/foglio/foglio_dati.h"
#include "common/posting/archivi_in_uso.h"
#include "withholding/ritenuta.h"

#include <map>

namespace plimo {

namespace {

// One column more than the twelve headings; it bounds the ranges that are formatted, and no data
// goes into the last one.
constexpr int Colonne = 13;

QString dataNascita(const QString& data) { return data == QLatin1String("__/__/____") ? QString() : data; }

}  // namespace

void TotaliRitenute::aggiungi(const TotaliRitenute& a) {
    corrisposto = Somma(corrisposto, a.corrisposto);
    nonSoggetto = Somma(nonSoggetto, a.nonSoggetto);
    imponibile = Somma(imponibile, a.imponibile);
    ritenuta = Somma(ritenuta, a.ritenuta);
}

ErroreArchivio FornitoriConRitenuta(std::vector<FornitoreElencato>& fornitori) {
    auto& pc = sessione().pc;
    fornitori.clear();
    const ErroreArchivio e = pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (ConRitenuta(r.tipoConto)) fornitori.push_back({pc.nome, r.descrizione});
        return true;
    });
    if (e) fornitori.clear();
    return e;
}

ErroreArchivio CalcolaRiepilogoRitenute(const std::vector<FornitoreElencato>& fornitori, RiepilogoRitenute& riepilogo) {
    riepilogo = {};
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(s.ra, ApriRA, ChiudiRA)) return e;
    TransazioneLettura lettura;
    const int anno = s.annoContabile.toInt();
    // One walk of the entries for every supplier.
    std::map<QString, TotaliRitenute> perFornitore;
    ErroreArchivio importo;
    if (auto e = s.ra.scorri(ChiaveNome, [&](const RecRA& r) {
            // The walk goes by record name, not by date, so an entry of another year is skipped
            // and cannot end it.
            if (Data::daChiave(r.data).anno() != anno) return true;
            ImportiRitenuta i;
            if ((importo = ImportiDaArchivio(r, i))) return false;
            // The first entry of a supplier creates its totals. The four values follow the field
            // order of TotaliRitenute, which differs from that of ImportiRitenuta.
            perFornitore[r.fornitore].aggiungi({i.corrisposto, i.nonSoggetto, i.imponibile, i.ritenuta});
            return true;
        }))
        return e;
    if (importo) return importo;
    for (const FornitoreElencato& f : fornitori) {
        const auto trovato = perFornitore.find(f.numero);
        // Withholdings that cancel out, such as 200,00 and -200,00, leave the supplier out, and
        // its other amounts then stay out of the grand totals too.
        if (trovato == perFornitore.end() || trovato->second.ritenuta.centesimi() == 0) continue;
        // A supplier no longer in the chart is left out and named; a failed read stops the summary.
        const EsitoRicerca voce = s.pc.cerca(ChiaveNome, f.numero);
        if (voce.errore) return voce.errore;
        if (voce == Lettura::Assente) {
            riepilogo.illeggibili << f.descrizione.trimmed() + QStringLiteral(" (") + f.numero + u')';
            continue;
        }
        // The chart record is copied into the row, since the next lookup reuses `s.pc.r`.
        riepilogo.righe.push_back({s.pc.r, trovato->second});
        riepilogo.totali.aggiungi(trovato->second);
    }
    return {};
}

void ScriviRiepilogoRitenute(FoglioDati& foglio, const RiepilogoRitenute& riepilogo) {
    static const char* const titoli[] = {"Codice fiscale", "Cognome Nome", "Data nascita", "Comune nascita",
                                         "Prov.", "Comune domicilio", "Prov.", "Indirizzo domicilio",
                                         "Lordo corrisposto", "Somme non soggette", "Imponibile", "Ritenute operate"};
    int colonna = 1;
    for (const char* t : titoli) foglio.impostaTesto(1, colonna++, QString::fromUtf8(t));
    foglio.selezionaIntervallo(1, 1, 1, Colonne);
    foglio.impostaCarattereSelezione(QStringLiteral("Arial"), 10, true, false, false, false, 0);

    auto importi = [&](int riga, const TotaliRitenute& t) {
        const Importo valori[] = {t.corrisposto, t.nonSoggetto, t.imponibile, t.ritenuta};
        // Columns 9 to 12, in the order of the last four headings.
        for (int i = 0; i < 4; ++i) foglio.impostaNumero(riga, 9 + i, valori[i].euro());
    };
    int riga = 3;
    for (const RigaRiepilogo& r : riepilogo.righe) {
        const QString testi[] = {r.voce.codiceFiscale, r.voce.descrizione, dataNascita(r.voce.dataNascita),
                                 r.voce.comuneNascita, r.voce.provinciaNascita, r.voce.citta,
                                 r.voce.provincia, r.voce.indirizzo};
        for (int c = 0; c < 8; ++c) foglio.impostaTesto(riga, c + 1, testi[c]);
        importi(riga, r.totali);
        ++riga;
    }
    // `riga` is now the row after the last supplier: with five suppliers in rows 3 to 7 the totals
    // go to row 8, with none to row 3.
    importi(riga, riepilogo.totali);

    foglio.selezionaIntervallo(riga, 9, riga, 12);
    foglio.impostaBordoSelezione(-1, -1, -1, 2, -1, 0, -1, -1, -1, -1, -1);
    foglio.selezionaIntervallo(1, 1, riga + 1, Colonne);
    foglio.impostaFormatoNumeroSelezione(QStringLiteral("#.##0,00"));
    foglio.adattaLarghezzaColonne(1, 1, riga, Colonne, false);
    foglio.impostaCellaAttiva(1, 1);
    // Leaves the first cell selected instead of the whole formatted range.
    foglio.selezionaIntervallo(1, 1, 1, 1);
}

}  // namespace plimo
