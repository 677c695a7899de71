/*
 * Reads the assets from the archive and turns their plans into a yearly summary, a list, printed
 * cards and a spreadsheet. ScorriBeni opens the archive and walks it by description;
 * ScorriBeniReport adds progress and stopping, and ScorriQuote goes through the plan rows of one
 * record. Sums are kept in qint64 ten-thousandths and pass to the Importo type for display.
 * RiepilogoAmmortamenti and ElencoBeni gather data first, and StampaRiepilogo, StampaElenco and
 * ScriviElencoFoglio lay it out afterwards, whereas StampaSchede writes each card during the walk.
 * ElencoBeni must succeed before its list is printed, since it checks the totals that StampaElenco
 * adds up again.
 */
#include "assets/stampe_beni.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "assets/ammortamento.h"
#include "assets/beni.h"
#include "assets/piano_ammortamento.h"
#include "common/decimillesimi.h"
#include "common/posting/archivi_in_uso.h"
#include "common/foglio/foglio_dati.h"
#include "spreadsheet/strumenti_foglio.h"
#include "common/report/compilazione_report.h"
#include "common/report/documento_report.h"
#include "common/report/tabella_report.h"

#include <cmath>
#include <limits>

namespace plimo {

namespace {

// Padding does not cut: an amount wider than its column is printed whole and pushes the rest of
// the line to the right.
QString importoA(Importo valore, int larghezza) { return valore.testo().rightJustified(larghezza); }
QString quotaA(double valore, int larghezza) { return TestoImportoBene(valore).rightJustified(larghezza); }

// A sum of quotas, kept in ten-thousandths, shown to the cent.
QString lineaRiepilogo(const QString& etichetta, qint64 valore) {
    return etichetta.left(30).leftJustified(31) + importoA(DaDecimillesimi(valore), 14);
}

// `quota` added to `totale` (both in ten-thousandths); refused when the sum passes what a record keeps to the cent.
ErroreArchivio Aggiungi(qint64& totale, qint64 quota) {
    const qint64 somma = totale + quota;  // both within the bound: no overflow
    if (somma > Importo::MassimoCentesimi * 100 || somma < -Importo::MassimoCentesimi * 100)
        return ErroreArchivio::rifiuto(QStringLiteral("Il totale dei beni ammortizzabili supera l'importo massimo "
                                                      "registrabile (%1).")
                                           .arg(Importo::daCentesimi(Importo::MassimoCentesimi).testo()));
    totale = somma;
    return {};
}

// A card's total kept in ten-thousandths, to the cent with halves to the even cent, as the card prints its
// four-decimal totals: 1234,5650 gives 1234,56 and 1234,5670 gives 1234,57.
Importo TotaleScheda(qint64 decimillesimi) {
    qint64 centesimi = decimillesimi / 100;
    const qint64 resto = decimillesimi % 100;  // of the sign of the total
    const qint64 verso = decimillesimi < 0 ? -1 : 1;
    if (std::llabs(resto) > 50 || (std::llabs(resto) == 50 && centesimi % 2 != 0)) centesimi += verso;
    return Importo::daCentesimi(centesimi);
}

}  // namespace

// The visitor returns false to end the walk early. The archives in use are declared before the
// read transaction, so on leaving the transaction ends first and the archives are released after
// it.
ErroreArchivio ScorriBeni(const std::function<bool(const RecBA&, const QString&)>& visita) {
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    auto& ba = sessione().ba;
    TransazioneLettura lettura;  // ends before the report waits for the user
    if (auto e = ErroreDi<RecBA>(lettura.stato(), operazione::Lettura)) return e;
    return ba.scorri(RecBA::ChiaveDescrizione, [&](const RecBA& r) { return visita(r, ba.nome); });
}

namespace {

// The walk of a report: each asset is told to `progresso` first, which may stop it (Annullato); a failed read,
// or a failure of `visita`, ends it as Errore.
EsitoReport ScorriBeniReport(const ProgressoReport& progresso,
                             const std::function<ErroreArchivio(const RecBA&)>& visita) {
    qint64 lette = 0;
    bool fermato = false;
    ErroreArchivio fallita;
    const ErroreArchivio letto = ScorriBeni([&](const RecBA& r, const QString&) {
        // The count goes up before the visitor runs, so assets that a filter then skips are
        // counted in the progress too.
        if (!Prosegui(progresso, ++lette)) {
            fermato = true;
            return false;
        }
        fallita = visita(r);
        return !fallita;
    });
    if (letto) return EsitoReport::fallito(letto);
    if (fallita) return EsitoReport::fallito(fallita);
    if (fermato) return EsitoReport::annullato();
    return EsitoReport::pronto();
}

// The plan rows of a record, 0 to its last, with their "Totale" in ten-thousandths: `visita(i, totale)`. The
// "Totale" that no record keeps, or the failure of `visita`.
ErroreArchivio ScorriQuote(const RecBA& r, const std::function<ErroreArchivio(int, qint64)>& visita) {
    const int ultima = std::min<int>(r.ultimaRiga, RecBA::righePiano - 1);
    for (int i = 0; i <= ultima; ++i) {
        if (!QuotaRegistrabile(r.pianoQuotaTotale[i])) return ErroreDi<RecBA>(stato::RecordNonValido, operazione::Lettura);
        if (auto e = visita(i, InDecimillesimi(r.pianoQuotaTotale[i]))) return e;
    }
    return {};
}

}  // namespace

ErroreArchivio RiepilogoAmmortamenti(int anno, Raggruppamento gruppo, bool soloRegistrati, QStringList& righe) {
    righe.clear();
    qint64 totale = 0;
    // Groups stand in the order in which they are first met, which follows the assets'
    // descriptions. A vector keeps that order, where a map would sort by label.
    std::vector<std::pair<QString, qint64>> gruppi;
    ErroreArchivio fallita;
    const ErroreArchivio letto = ScorriBeni([&](const RecBA& r, const QString&) {
        fallita = ScorriQuote(r, [&](int i, qint64 quota) -> ErroreArchivio {
            if (r.pianoAnno[i] != anno || (soloRegistrati && r.pianoRegistrato[i] != 1)) return {};
            if (gruppo == Raggruppamento::Generale) return Aggiungi(totale, quota);
            // Labels that differ only in case fall into one group, shown with the spelling met
            // first. As a new group is added only when none matches, at most one entry of the loop
            // below can match.
            const QString& chiave = gruppo == Raggruppamento::Categoria ? r.categoria : r.classe;
            bool trovato = false;
            for (auto& [etichetta, somma] : gruppi)
                if (etichetta.toUpper() == chiave.toUpper()) {
                    if (auto e = Aggiungi(somma, quota)) return e;
                    trovato = true;
                }
            // The first quota needs no check by Aggiungi: ScorriQuote has already held it to the
            // same bound.
            if (!trovato) gruppi.emplace_back(chiave, quota);
            return {};
        });
        return !fallita;
    });
    if (letto) return letto;
    if (fallita) return fallita;
    if (gruppo == Raggruppamento::Generale) {
        righe << lineaRiepilogo(QStringLiteral("Totale:"), totale);
        return {};
    }
    for (const auto& [etichetta, somma] : gruppi) {
        righe << lineaRiepilogo(etichetta, somma);
        // The grand total is built from the group sums, and each may be within the bound while
        // their sum is not. The lines already written are then withdrawn, so the caller never gets
        // a summary without its total.
        if (auto e = Aggiungi(totale, somma)) {
            righe.clear();
            return e;
        }
    }
    // 31 blanks and 14 dashes put the rule right under the amount column.
    righe << QString(31, u' ') + QString(14, u'-');
    righe << lineaRiepilogo(QStringLiteral("Totale"), totale);
    return {};
}

void StampaRiepilogo(DocumentoReport& doc, const QString& anno, const QStringList& righe) {
    doc.riga(QStringLiteral("Ammortamento anno: ") + anno);
    doc.riga();
    for (const QString& r : righe) doc.riga(r);
    doc.fineDocumento();
}

// Collects the assets that pass the filters and works out for each the planned, recorded and
// remaining amounts.
EsitoReport ElencoBeni(const FiltroElenco& filtro, std::vector<VoceElenco>& voci, const ProgressoReport& progresso) {
    voci.clear();
    qint64 pianificato = 0, registrato = 0, residuo = 0;  // the list's totals, checked here for its print
    const EsitoReport esito = ScorriBeniReport(progresso, [&](const RecBA& r) -> ErroreArchivio {
        // Any value other than 0 counts as disposed of for this filter, while the mark shown
        // beside the asset needs exactly 1.
        if ((!filtro.dismessi && r.dismesso != 0) || !PassaFiltri(r, filtro.categoria, filtro.classe)) return {};
        VoceElenco v{r.descrizione, r.categoria, r.classe, r.note, r.dismesso == 1, {}, {}, {}};
        // The asset's figures added unrounded, each then shown to the cent.
        qint64 suoPianificato = 0, suoRegistrato = 0;
        if (auto e = ScorriQuote(r, [&](int i, qint64 quota) -> ErroreArchivio {
                if (auto e = Aggiungi(suoPianificato, quota)) return e;
                return r.pianoRegistrato[i] == 1 ? Aggiungi(suoRegistrato, quota) : ErroreArchivio{};
            }))
            return e;
        v.pianificato = DaDecimillesimi(suoPianificato);
        v.registrato = DaDecimillesimi(suoRegistrato);
        // Taken from the unrounded sums, so it can differ by a cent from the difference of the two
        // figures shown beside it.
        v.residuo = DaDecimillesimi(suoPianificato - suoRegistrato);
        // The list totals add the figures already brought to the cent, turned back into
        // ten-thousandths (12,34 is 1234 cents, then 123400). The printed total thus equals the
        // sum of the printed lines.
        if (auto e = Aggiungi(pianificato, v.pianificato.centesimi() * 100)) return e;
        if (auto e = Aggiungi(registrato, v.registrato.centesimi() * 100)) return e;
        if (auto e = Aggiungi(residuo, v.residuo.centesimi() * 100)) return e;
        voci.push_back(v);
        return {};
    });
    // A stopped or failed walk leaves no partial list that could be taken for a complete one.
    if (esito.tipo != EsitoReport::Tipo::Pronto) voci.clear();
    return esito;
}

namespace {

// The widest line of a card: a plan row (91 characters) followed by " ammort.".
constexpr int ColonneScheda = 99;

}  // namespace

// Sets up the page and fits the character size to the widest card line. StampaSchede does neither,
// so this has to run on the document before it.
void PreparaSchede(DocumentoReport& doc) {
    PreparaReport(doc);
    AdattaCarattereAColonne(doc, ColonneScheda);
}

// Fills the company data and the year from the session and leaves the other options, such as sheet
// numbering and row notes, as the caller set them.
void IntestazioneSchede(OpzioniSchede& o) {
    const RecDATAZ& a = sessione().dataz.r;
    o.ragioneSociale = a.ragioneSociale;
    o.indirizzo = a.indirizzo;
    o.citta = a.citta;
    o.partitaIva = a.partitaIva;
    o.anno = sessione().annoContabile;
}

QString AziendaElenco() { return sessione().dataz.r.ragioneSociale; }

// Writes one card per asset during the walk, each followed by a page change. If the walk is
// stopped or fails, the cards already written stay in the document but it is not closed.
EsitoReport StampaSchede(DocumentoReport& doc, const OpzioniSchede& opzioni, const FiltroSchede& filtro,
                         qint64 primoFoglio, const ProgressoReport& progresso) {
    qint64 foglio = primoFoglio;
    const EsitoReport esito = ScorriBeniReport(progresso, [&](const RecBA& r) -> ErroreArchivio {
        if (filtro.attivo && !PassaFiltri(r, filtro.categoria, filtro.classe)) return {};
        QStringList righe;
        // The counter goes up before use: with primoFoglio 0 the first card is number 1. Filtered
        // assets have already returned above, so the numbering has no gaps.
        if (auto e = SchedaBene(r, opzioni, ++foglio, righe)) return e;
        for (const QString& riga : righe) doc.riga(riga);
        doc.nuovaPagina();
        return {};
    });
    if (esito.tipo == EsitoReport::Tipo::Pronto) doc.fineDocumento();
    return esito;
}

// Expects the list as ElencoBeni returned it, with totals known to fit the amount type. Column
// widths are 30, 14, 16 and 16, which make 76 characters, and " dismesso" brings a line to 85,
// within the rule of 88.
void StampaElenco(DocumentoReport& doc, const std::vector<VoceElenco>& voci, const FiltroElenco& filtro,
                  const QString& azienda, int righePerPagina) {
    const QString regola(88, QChar(0x00AF));
    // No lines per page: the list flows over the paper with one heading.
    ImpostazioneTabella pagine;
    pagine.intestazione = [&](int) {
        return QStringList{regola, QString(33, u' ') + QStringLiteral("ELENCO BENI AMMORTIZZABILI "), azienda, regola,
                           QStringLiteral("Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm.")};
    };
    pagine.piede = {regola};
    pagine.righePerPagina = righePerPagina > 0 ? righePerPagina : std::numeric_limits<int>::max();
    pagine.carta = ImpostazioneTabella::Carta::Libera;
    TabellaReport tabella(doc, pagine);
    tabella.nuovaPagina();
    Importo pianificato, registrato, residuo;
    for (const VoceElenco& v : voci) {
        QString linea = v.descrizione.left(30).leftJustified(30) + importoA(v.pianificato, 14) +
                        importoA(v.registrato, 16) + importoA(v.residuo, 16);
        if (v.dismesso) linea += QStringLiteral(" dismesso");
        tabella.linea(linea);
        // Within the bound: the list's totals were checked when it was read.
        pianificato = Importo::daCentesimi(pianificato.centesimi() + v.pianificato.centesimi());
        registrato = Importo::daCentesimi(registrato.centesimi() + v.registrato.centesimi());
        residuo = Importo::daCentesimi(residuo.centesimi() + v.residuo.centesimi());
        if (filtro.note && !v.note.trimmed().isEmpty()) tabella.linea(QStringLiteral("  ") + v.note);
        // Asked once per asset, after its note, so that this check does not part a note from its
        // line.
        tabella.saltaSeOltre();
    }
    // The closing rule and totals go straight to the document and not through the table. The 46
    // dashes span the three amount columns (14 + 16 + 16).
    doc.riga(QString(30, u' ') + QString(46, u'-'));
    doc.riga(QString(30, u' ') + importoA(pianificato, 14) + importoA(registrato, 16) + importoA(residuo, 16));
    doc.fineDocumento();
}

// The title is in row 1, the headings in row 3 and the assets from row 4 on. The formatting calls
// act on the current selection, so each must directly follow the selection it is meant for.
void ScriviElencoFoglio(FoglioDati& f, const std::vector<VoceElenco>& voci, bool note) {
    f.impostaTesto(1, 1, QStringLiteral("Elenco beni ammortizzabili"));
    const QStringList titoli{QStringLiteral("Descrizione"),    QStringLiteral("Categoria"),
                             QStringLiteral("Classe"),         QStringLiteral("Da ammortizz."),
                             QStringLiteral("Già ammortizz."), QStringLiteral("Residuo da amm.")};
    for (int c = 0; c < titoli.size(); ++c) f.impostaTesto(3, c + 1, titoli[c]);
    if (note) f.impostaTesto(3, 7, QStringLiteral("Note"));
    int riga = 3;
    for (const VoceElenco& v : voci) {
        ++riga;
        f.impostaTesto(riga, 1, v.descrizione);
        f.impostaTesto(riga, 2, v.categoria);
        f.impostaTesto(riga, 3, v.classe);
        f.impostaNumero(riga, 4, v.pianificato.euro());
        f.impostaNumero(riga, 5, v.registrato.euro());
        f.impostaNumero(riga, 6, v.residuo.euro());
        if (note) f.impostaTesto(riga, 7, v.note);
        // The mark takes the first free column: 7 without notes, 8 with them.
        if (v.dismesso) f.impostaTesto(riga, note ? 8 : 7, QStringLiteral(" dismesso"));
    }
    // The row under the last asset; with an empty list riga is still 3 and the totals stand in row
    // 4.
    const int totali = riga + 1;
    f.selezionaIntervallo(1, 1, 3, 8);
    f.impostaCarattereSelezione(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    f.selezionaIntervallo(4, 4, totali, 8);
    f.impostaFormatoNumeroSelezione(QStringLiteral("#.##0,00"));
    f.adattaLarghezzaColonne(1, 1, riga, 8, false);
    for (int c = 4; c <= 6; ++c) {
        if (voci.empty()) {
            // No asset: the totals are 0, not a formula over their own cell.
            f.impostaNumero(totali, c, 0);
        } else {
            f.selezionaIntervallo(4, c, riga, c);
            // With a single asset the formula is written here over the one selected cell; with
            // more, SommaFoglio2 works from the selection just made, rows 4 to riga of column c.
            if (riga == 4)
                f.impostaFormula(totali, c, QStringLiteral("Sum(") + f.riferimentoSelezione() + u')');
            else
                SommaFoglio2(f);
        }
        f.selezionaIntervallo(totali, c, totali, c);
        f.impostaBordoSelezione(-1, -1, -1, 2, -1, -1, -1, -1, -1, 4, -1);
    }
    f.selezionaIntervallo(totali, 4, totali, 6);
    f.impostaCarattereSelezione(QStringLiteral("ARIAL"), 10, true, false, false, false, -1);
    f.selezionaIntervallo(1, 1, 1, 1);
    f.impostaCellaAttiva(1, 1);
}


// Lays out the card as lines of text, without touching a document or the archive. The amounts near
// the top come from the loaded asset's own figures, while those at the foot are summed here from
// the plan rows.
QStringList SchedaBene(const BeneCaricato& b, const OpzioniSchede& o, qint64 numeroFoglio) {
    const DatiBene& r = b.dati;
    const ImportiBene& importi = b.importi;
    QStringList righe;
    const QString regola(96, QChar(0x00AF));
    righe << regola;
    const QString titolo = QStringLiteral("SCHEDA BENE AMMORTIZZABILE: ") + r.descrizione;
    // Centres the title over 96 columns. In the default rounding mode halves go to the even
    // number: a title of 31 characters gets 32 blanks (from 32.5) and one of 29 gets 34 (from
    // 33.5). A title longer than the rule gives a negative count, which the next line turns into
    // 0.
    const int spazi = static_cast<int>(std::nearbyint((96 - titolo.size()) / 2.0));
    righe << QString(std::max(0, spazi), u' ') + titolo;
    QString azienda = o.ragioneSociale;
    if (o.numeraFogli) {
        // The number starts after column 88 with the year or 92 without it, and a longer company
        // name pushes it further right. Without the year a blank stands where a minus would go, so
        // 7 and -7 line up.
        if (o.numeroConAnno)
            azienda = azienda.leftJustified(88) + o.anno + u'/' + QString::number(numeroFoglio);
        else
            azienda = azienda.leftJustified(92) + (numeroFoglio < 0 ? QString() : QStringLiteral(" ")) +
                      QString::number(numeroFoglio);
    }
    righe << azienda;
    if (o.intestazioneCompleta) righe << o.indirizzo << o.citta << QStringLiteral("P.IVA ") + o.partitaIva;
    righe << regola;
    righe << QStringLiteral("Categoria: ") + r.categoria.left(30).leftJustified(30) + QStringLiteral("  Classe: ") +
                 r.classe;
    righe << QStringLiteral("Data: ") + r.dataAcquisto + QStringLiteral("  Rif. doc.: ") + r.documento;
    righe << QStringLiteral("Importo: ") + importi.importo.testo().leftJustified(14) +
                 QStringLiteral("Importo già amm.: ") + importi.ammortizzato.testo().leftJustified(14) +
                 QStringLiteral("Importo da amm.: ") + importi.daAmmortizzare.testo().leftJustified(14);
    righe << r.note << QString();
    righe << QStringLiteral("anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota totale");
    // The totals in ten-thousandths, each shown to the cent (TotaleScheda).
    qint64 totale = 0, ammortizzato = 0;
    for (const RigaPiano& p : b.piano) {
        // Widths 4, 15, 7, 7, 7, 15, 6, 15 and 15 make the 91 characters of the heading above. A
        // change here must be matched in that heading and in ColonneScheda.
        QString linea = QString::number(p.anno) + importoA(p.costo, 15) +
                        TestoPercentualeBene(p.percNormale).rightJustified(7) +
                        TestoPercentualeBene(p.variazione).rightJustified(7) +
                        TestoPercentualeBene(p.percTotale).rightJustified(7) + quotaA(p.quotaNormale, 15) +
                        TestoPercentualeBene(p.percAnticipata).rightJustified(6) + quotaA(p.quotaAnticipata, 15) +
                        quotaA(p.quotaTotale, 15);
        if (p.registrato == 1) linea += QStringLiteral(" ammort.");
        righe << linea;
        if (o.noteRighe && !p.nota.trimmed().isEmpty()) righe << QString(5, u' ') + p.nota;
        totale += InDecimillesimi(p.quotaTotale);
        if (p.registrato == 1) ammortizzato += InDecimillesimi(p.quotaTotale);
    }
    righe << QString();
    righe << QStringLiteral("Importo da ammortizzare:") + importoA(TotaleScheda(totale), 14);
    righe << QStringLiteral("Importo ammortizzato:   ") + importoA(TotaleScheda(ammortizzato), 14);
    // Rounded from the exact difference, so the three lines may disagree by a cent: totals of
    // 100060 and 50040 print as 10,01 and 5,00, while the remaining 50020 prints as 5,00.
    righe << QStringLiteral("Residuo da ammortizzare:") + importoA(TotaleScheda(totale - ammortizzato), 14);
    righe << QString();
    if (b.dismesso) righe << QStringLiteral("Bene dismesso: ") + b.dataDismissione + u' ' + b.noteDismissione;
    return righe;
}

// Loads the record into a BeneCaricato and hands it to the overload above. The lines are cleared
// first, so a record that cannot be loaded leaves none of an earlier card.
ErroreArchivio SchedaBene(const RecBA& r, const OpzioniSchede& opzioni, qint64 numeroFoglio, QStringList& righe) {
    righe.clear();
    BeneCaricato bene;
    if (auto e = BeneDaRecord(QString(), r, bene)) return e;
    righe = SchedaBene(bene, opzioni, numeroFoglio);
    return {};
}

}  // namespace plimo
