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

QString importoA(double valore, int larghezza) { return TestoImportoBene(valore).rightJustified(larghezza); }

QString lineaRiepilogo(const QString& etichetta, double valore) {
    return etichetta.left(30).leftJustified(31) + importoA(valore, 14);
}

}  // namespace

ErroreArchivio ScorriBeni(const std::function<bool(const RecBA&, const QString&)>& visita) {
    ArchiviInUso archivi;
    if (auto e = ApriBeni(archivi)) return e;
    auto& ba = sessione().ba;
    TransazioneLettura lettura;  // ends before the report waits for the user
    if (auto e = ErroreDi<RecBA>(lettura.stato(), operazione::Lettura)) return e;
    return ba.scorri(RecBA::ChiaveDescrizione, [&](const RecBA& r) { return visita(r, ba.nome); });
}

namespace {

// The walk of a report: each asset is told to `progresso` first, which may stop it (Annullato); a failed read
// ends it as Errore.
EsitoReport ScorriBeniReport(const ProgressoReport& progresso, const std::function<void(const RecBA&)>& visita) {
    qint64 lette = 0;
    bool fermato = false;
    const ErroreArchivio letto = ScorriBeni([&](const RecBA& r, const QString&) {
        if (!Prosegui(progresso, ++lette)) {
            fermato = true;
            return false;
        }
        visita(r);
        return true;
    });
    if (letto) return EsitoReport::fallito(letto);
    if (fermato) return EsitoReport::annullato();
    return EsitoReport::pronto();
}

}  // namespace

ErroreArchivio RiepilogoAmmortamenti(int anno, Raggruppamento gruppo, bool soloRegistrati, QStringList& righe) {
    righe.clear();
    double totale = 0;
    std::vector<std::pair<QString, double>> gruppi;
    const ErroreArchivio letto = ScorriBeni([&](const RecBA& r, const QString&) {
        const int ultima = std::min<int>(r.ultimaRiga, RecBA::righePiano - 1);
        for (int i = 0; i <= ultima; ++i) {
            if (r.pianoAnno[i] != anno || (soloRegistrati && r.pianoRegistrato[i] != 1)) continue;
            const double quota = r.pianoQuotaTotale[i];
            if (gruppo == Raggruppamento::Generale) {
                totale += quota;
                continue;
            }
            const QString& chiave = gruppo == Raggruppamento::Categoria ? r.categoria : r.classe;
            bool trovato = false;
            for (auto& [etichetta, somma] : gruppi)
                if (etichetta.toUpper() == chiave.toUpper()) {
                    somma += quota;
                    trovato = true;
                }
            if (!trovato) gruppi.emplace_back(chiave, quota);
        }
        return true;
    });
    if (letto) return letto;
    if (gruppo == Raggruppamento::Generale) {
        righe << lineaRiepilogo(QStringLiteral("Totale:"), totale);
        return {};
    }
    for (const auto& [etichetta, somma] : gruppi) {
        righe << lineaRiepilogo(etichetta, somma);
        totale += somma;
    }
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

EsitoReport ElencoBeni(const FiltroElenco& filtro, std::vector<VoceElenco>& voci, const ProgressoReport& progresso) {
    voci.clear();
    const EsitoReport esito = ScorriBeniReport(progresso, [&](const RecBA& r) {
        if ((!filtro.dismessi && r.dismesso != 0) || !PassaFiltri(r, filtro.categoria, filtro.classe)) return;
        VoceElenco v{r.descrizione, r.categoria, r.classe, r.note, r.dismesso == 1, 0, 0, 0};
        const int ultima = std::min<int>(r.ultimaRiga, RecBA::righePiano - 1);
        for (int i = 0; i <= ultima; ++i) {
            v.pianificato += r.pianoQuotaTotale[i];
            if (r.pianoRegistrato[i] == 1) v.registrato += r.pianoQuotaTotale[i];
        }
        v.residuo = v.pianificato - v.registrato;
        voci.push_back(v);
    });
    if (esito.tipo != EsitoReport::Tipo::Pronto) voci.clear();
    return esito;
}

void IntestazioneSchede(OpzioniSchede& o) {
    const RecDATAZ& a = sessione().dataz.r;
    o.ragioneSociale = a.ragioneSociale;
    o.indirizzo = a.indirizzo;
    o.citta = a.citta;
    o.partitaIva = a.partitaIva;
    o.anno = sessione().annoContabile;
}

QString AziendaElenco() { return sessione().dataz.r.ragioneSociale; }

EsitoReport StampaSchede(DocumentoReport& doc, const OpzioniSchede& opzioni, const FiltroSchede& filtro,
                         qint64 primoFoglio, const ProgressoReport& progresso) {
    qint64 foglio = primoFoglio;
    const EsitoReport esito = ScorriBeniReport(progresso, [&](const RecBA& r) {
        if (filtro.attivo && !PassaFiltri(r, filtro.categoria, filtro.classe)) return;
        for (const QString& riga : SchedaBene(r, opzioni, ++foglio)) doc.riga(riga);
        doc.nuovaPagina();
    });
    if (esito.tipo == EsitoReport::Tipo::Pronto) doc.fineDocumento();
    return esito;
}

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
    double pianificato = 0, registrato = 0, residuo = 0;
    for (const VoceElenco& v : voci) {
        QString linea = v.descrizione.left(30).leftJustified(30) + importoA(v.pianificato, 14) +
                        importoA(v.registrato, 16) + importoA(v.residuo, 16);
        if (v.dismesso) linea += QStringLiteral(" dismesso");
        tabella.linea(linea);
        pianificato += v.pianificato;
        registrato += v.registrato;
        residuo += v.residuo;
        if (filtro.note && !v.note.trimmed().isEmpty()) tabella.linea(QStringLiteral("  ") + v.note);
        tabella.saltaSeOltre();
    }
    doc.riga(QString(30, u' ') + QString(46, u'-'));
    doc.riga(QString(30, u' ') + importoA(pianificato, 14) + importoA(registrato, 16) + importoA(residuo, 16));
    doc.fineDocumento();
}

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
        f.impostaNumero(riga, 4, v.pianificato);
        f.impostaNumero(riga, 5, v.registrato);
        f.impostaNumero(riga, 6, v.residuo);
        if (note) f.impostaTesto(riga, 7, v.note);
        if (v.dismesso) f.impostaTesto(riga, note ? 8 : 7, QStringLiteral(" dismesso"));
    }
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

QStringList SchedaBene(const RecBA& r, const OpzioniSchede& o, qint64 numeroFoglio) {
    QStringList righe;
    const QString regola(96, QChar(0x00AF));
    righe << regola;
    const QString titolo = QStringLiteral("SCHEDA BENE AMMORTIZZABILE: ") + r.descrizione;
    const int spazi = static_cast<int>(std::nearbyint((96 - titolo.size()) / 2.0));
    righe << QString(std::max(0, spazi), u' ') + titolo;
    QString azienda = o.ragioneSociale;
    if (o.numeraFogli) {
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
    righe << QStringLiteral("Importo: ") + TestoImportoBene(r.importo).leftJustified(14) +
                 QStringLiteral("Importo già amm.: ") + TestoImportoBene(r.importoAmmortizzato).leftJustified(14) +
                 QStringLiteral("Importo da amm.: ") + TestoImportoBene(r.importoDaAmmortizzare).leftJustified(14);
    righe << r.note << QString();
    righe << QStringLiteral("anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota totale");
    qint64 totale = 0, ammortizzato = 0;
    const int ultima = std::min<int>(r.ultimaRiga, RecBA::righePiano - 1);
    for (int i = 0; i <= ultima; ++i) {
        QString linea = QString::number(r.pianoAnno[i]) + importoA(r.pianoCosto[i], 15) +
                        TestoPercentualeBene(r.pianoPercNormale[i]).rightJustified(7) +
                        TestoPercentualeBene(r.pianoVariazione[i]).rightJustified(7) +
                        TestoPercentualeBene(r.pianoPercTotale[i]).rightJustified(7) + importoA(r.pianoQuotaNormale[i], 15) +
                        TestoPercentualeBene(r.pianoPercAnticipata[i]).rightJustified(6) +
                        importoA(r.pianoQuotaAnticipata[i], 15) + importoA(r.pianoQuotaTotale[i], 15);
        if (r.pianoRegistrato[i] == 1) linea += QStringLiteral(" ammort.");
        righe << linea;
        if (o.noteRighe && !r.pianoNota[i].trimmed().isEmpty()) righe << QString(5, u' ') + r.pianoNota[i];
        totale += InDecimillesimi(r.pianoQuotaTotale[i]);
        if (r.pianoRegistrato[i] == 1) ammortizzato += InDecimillesimi(r.pianoQuotaTotale[i]);
    }
    const double daAmmortizzare = totale / 10000.0;
    const double gia = ammortizzato / 10000.0;
    double residuo = (totale - ammortizzato) / 10000.0;
    const double tagliato = std::floor(residuo * 100) / 100;
    if (residuo - tagliato < 0.006) residuo = tagliato;
    righe << QString();
    righe << QStringLiteral("Importo da ammortizzare:") + importoA(daAmmortizzare, 14);
    righe << QStringLiteral("Importo ammortizzato:   ") + importoA(gia, 14);
    righe << QStringLiteral("Residuo da ammortizzare:") + importoA(residuo, 14);
    righe << QString();
    if (r.dismesso == 1)
        righe << QStringLiteral("Bene dismesso: ") + r.dataDismissione + u' ' + r.noteDismissione;
    return righe;
}

}  // namespace plimo
