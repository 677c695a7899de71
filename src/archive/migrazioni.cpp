#include "archive/migrazioni.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/servizi.h"

#include <cmath>

namespace plimo {

namespace {

// The number a text begins with, as the version is read: digits with at most one decimal point; 0 when the
// text begins with neither.
double numeroIniziale(const QString& testo) {
    QString numero;
    bool punto = false;
    for (QChar c : testo) {
        if (c.isDigit()) numero += c;
        else if (c == u'.' && !punto) {
            punto = true;
            numero += c;
        } else break;
    }
    bool ok = false;
    const double valore = numero.toDouble(&ok);
    return ok ? valore : 0;
}

// What a failed call of the journal rebuild means, for its message.
QString descrizioneErrore(const QString& cosa, int stato) {
    QString perche;
    switch (stato) {
    case stato::Bloccato: perche = QStringLiteral("l'archivio è in uso"); break;
    case stato::FileMancante: perche = QStringLiteral("l'archivio non esiste"); break;
    case stato::DiscoPieno: perche = QStringLiteral("il disco è pieno"); break;
    case stato::ArchivioOccupato: perche = QStringLiteral("l'archivio è occupato da un'altra postazione"); break;
    case stato::ArchivioDanneggiato: perche = QStringLiteral("l'archivio è danneggiato"); break;
    default: perche = QStringLiteral("errore degli archivi"); break;
    }
    return QStringLiteral("%1: %2 (errore %3). Il giornale è rimasto com'era.").arg(cosa, perche).arg(stato);
}

// A failed call of the journal rebuild: a refusal of its own, with what failed and the journal left as it was.
ErroreArchivio erroreAggiornaMC(const QString& cosa, int stato) {
    return ErroreArchivio::rifiuto(stato, descrizioneErrore(cosa, stato), QStringLiteral("Errore (aggiorna mc)"));
}

// The work archive of the journal rebuild, one per data folder.
NomeArchivio nomeTempMC() { return NomeArchivio::installazione(sessione().cartellaDati, QStringLiteral("tempMC")); }

// Makes sure the deferred-VAT counter and account exist, in one transaction.
ErroreArchivio contoIvaDifferita(ErroreArchivio (*crea)(Dove), const QString& contatore, const QString& conto) {
    Sessione& s = sessione();
    Transazione t;
    if (auto e = ErroreDi<RecPC>(t.stato(), operazione::Registrazione)) return e;
    if (auto e = crea(Dove::current())) return e;
    if (auto e = s.pr.trova(ChiaveNome, contatore)) return e;
    if (auto e = s.pc.trova(ChiaveNome, conto)) return e;
    return ErroreDi<RecPC>(t.commit(), operazione::Registrazione);
}

// Runs `passo` on an archive opened by `apri` (created when missing, as its open procedure does) and closed by
// `chiudi` afterwards.
ErroreArchivio conArchivio(AperturaArchivio apri, void (*chiudi)(), ErroreArchivio (*passo)()) {
    ErroreArchivio esito = apri(Dove::current());
    if (!esito) esito = passo();
    chiudi();
    return esito;
}

// Opens an archive (creating it when missing) and closes it again.
ErroreArchivio creaSeManca(AperturaArchivio apri, void (*chiudi)()) {
    return conArchivio(apri, chiudi, [] { return ErroreArchivio{}; });
}

}  // namespace

NumeriVersione AnalizzaVersione(const QString& versione) {
    return {numeroIniziale(versione.left(1)), numeroIniziale(versione.right(2))};
}

ErroreArchivio LeggiVersioneArchivi(QString& versione) {
    auto& pr = sessione().pr;
    versione.clear();
    const EsitoRicerca l = pr.cerca(ChiaveNome, QStringLiteral("versione"));
    if (l == Lettura::Trovato) versione = pr.r.testo;
    return l.errore;
}

ErroreArchivio ScriviVersioneArchivi() {
    auto& pr = sessione().pr;
    pr.r2 = RecPR{};
    pr.r2.testo = VersioneArchivi;
    return pr.put(QStringLiteral("versione"), PutInserisciOSostituisci);
}

namespace {

// The journal rebuild inside one transaction: every line copied into the work archive, which then replaces the
// journal.
ErroreArchivio ricostruisciGiornale(AvanzamentoAggiornamento* avanzamento) {
    const NomeArchivio temp = nomeTempMC();
    const NomeArchivio giornale = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecMC::tag));
    Transazione t;
    if (t.stato() != stato::Ok) return erroreAggiornaMC(QStringLiteral("Aggiornamento non iniziato"), t.stato());
    // A work archive left behind is removed; one that cannot be is replaced by the create below.
    (void)VmxKill(temp);
    if (auto e = Archivio<RecMC>::crea(temp, RecMC::lunghezzaChiave))
        return erroreAggiornaMC(QStringLiteral("Archivio di lavoro non creato"), e.stato);

    Archivio<RecMC> lavoro, vecchio;
    ErroreArchivio esito = lavoro.apri(temp);
    const ErroreArchivio aperturaGiornale = vecchio.apri(giornale);
    // A journal that is missing is made anew, empty, by the copy below.
    const bool giornaleAperto = !aperturaGiornale;
    if (!esito && !giornaleAperto && aperturaGiornale.stato != stato::FileMancante) esito = aperturaGiornale;

    if (!esito && giornaleAperto) {
        int fatti = 0;
        ErroreArchivio scrittura;
        // The walk must end at the end of the journal, not on a failure.
        esito = vecchio.scorri(ChiaveNome, [&](const RecMC& riga) {
            lavoro.r2 = riga;
            scrittura = lavoro.put(vecchio.nome, PutSoloInserimento);
            if (scrittura) return false;
            if (avanzamento && ++fatti % 100 == 0) avanzamento->passo(fatti);
            return true;
        });
        if (!esito) esito = scrittura;
    }
    if (lavoro.aperto()) lavoro.chiudi();
    if (vecchio.aperto()) vecchio.chiudi();
    if (esito) return esito;

    if (const int copia = ArchivioCopia(temp, giornale))
        return erroreAggiornaMC(QStringLiteral("Giornale non sostituito"), copia);
    if (const int fine = t.commit()) return erroreAggiornaMC(QStringLiteral("Giornale non registrato"), fine);
    return {};
}

}  // namespace

ErroreArchivio AggiornaMC(AvanzamentoAggiornamento* avanzamento) {
    Sessione& s = sessione();
    int totale = 0;
    const EsitoRicerca l = s.pr.cerca(ChiaveNome, QStringLiteral("mc"));
    if (l.errore) return l.errore;
    if (l == Lettura::Trovato) totale = s.pr.r.valore;
    if (avanzamento) avanzamento->inizio(totale);
    servizi().puntatoreAttesa(true);
    ErroreArchivio esito = ricostruisciGiornale(avanzamento);
    servizi().puntatoreAttesa(false);
    if (avanzamento) avanzamento->fine();
    return esito;
}

ErroreArchivio AggiornaCIVA() {
    auto& civa = sessione().civa;
    // Only a missing row "25" adds the rows; a failed read adds nothing.
    const EsitoRicerca l = civa.cerca(ChiaveNome, QStringLiteral("25"));
    if (l.errore || l == Lettura::Trovato) return l.errore;
    Transazione t;
    if (auto e = ErroreDi<RecCIVA>(t.stato(), operazione::Registrazione)) return e;
    for (int riga = 25; riga <= 35; ++riga) {
        civa.r2 = RecCIVA{};
        ErroreArchivio e = civa.put(QString::number(riga), PutSoloInserimento);
        if (e.stato == stato::NomeEsistente) continue;  // a row already there keeps its content
        if (e) return e;
    }
    return ErroreDi<RecCIVA>(t.commit(), operazione::Registrazione);
}

namespace {

// Rewrites, in one transaction, every record of the open archive `archivio` that `cambia` changes (true: the
// record was changed and is written back).
template <class R, class F>
ErroreArchivio riscriviCambiati(Archivio<R>& archivio, F cambia) {
    Transazione t;
    if (auto e = ErroreDi<R>(t.stato(), operazione::Registrazione)) return e;
    ErroreArchivio scrittura;
    if (auto e = archivio.scorri(ChiaveNome, [&](const R& letto) {
            archivio.r2 = letto;
            if (!cambia(archivio.r2)) return true;
            scrittura = archivio.put(archivio.nome, PutRiscrivi);
            return !scrittura;
        }))
        return e;
    if (scrittura) return scrittura;
    return ErroreDi<R>(t.commit(), operazione::Registrazione);
}

// Gives every deferred-VAT purchase item without a registration date its document date (`if_` open).
ErroreArchivio dateRegistrazioneIF() {
    return riscriviCambiati(sessione().if_, [](RecIF& voce) {
        if (!voce.dataRegistrazione.isEmpty()) return false;
        voce.dataRegistrazione = voce.dataDocumento;
        return true;
    });
}

// The largest magnitude in cents a record keeps to the cent (the amount type's bound).
constexpr double MassimoCentesimi = 999'999'999'999'999.0;

// A stored amount to the cent, half away from zero, as the amount type stores it: true when it changed. A value
// that is not a number or lies beyond the bound stays as it is: its reader reports it.
bool alCentesimo(double& euro) {
    if (!std::isfinite(euro)) return false;
    const double centesimi = std::round(euro * 100.0);
    if (std::fabs(centesimi) > MassimoCentesimi || centesimi / 100.0 == euro) return false;
    euro = centesimi / 100.0;
    return true;
}

// The stored "Costo" of every plan row of an asset to the cent (`ba` open). "Totale" is a quota: the grid keeps
// it unrounded once a row is recomputed, and it stays as stored.
ErroreArchivio pianiAlCentesimo() {
    return riscriviCambiati(sessione().ba, [](RecBA& bene) {
        bool cambiato = false;
        for (int i = 0; i < RecBA::righePiano; ++i) cambiato |= alCentesimo(bene.pianoCosto[i]);
        return cambiato;
    });
}

}  // namespace

// Rebuilds the archive `tag` of the current company year with the layout of R when it is stored with another,
// through a work archive of the data folder, in one transaction: the fields the older layout lacks come empty.
template <class R>
ErroreArchivio conLayoutAttuale() {
    const NomeArchivio nome = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag));
    QString layout;
    int lunghezza = 0;
    if (!ArchivioDescrizione(nome, layout, lunghezza) || layout == QLatin1String(R::layout)) return {};
    const NomeArchivio lavoro = NomeArchivio::installazione(sessione().cartellaDati, QStringLiteral("temp") + R::tag);
    Transazione t;
    if (auto e = ErroreDi<R>(t.stato(), operazione::Registrazione)) return e;
    (void)VmxKill(lavoro);  // one left behind is replaced by the create below
    if (auto e = Archivio<R>::crea(lavoro, lunghezza)) return e;
    Archivio<R> nuovo, vecchio;
    ErroreArchivio esito = nuovo.apri(lavoro);
    if (!esito) esito = vecchio.apri(nome);
    ErroreArchivio scrittura;
    if (!esito)
        esito = vecchio.scorri(ChiaveNome, [&](const R& riga) {
            nuovo.r2 = riga;
            scrittura = nuovo.put(vecchio.nome, PutSoloInserimento);
            return !scrittura;
        });
    if (!esito) esito = scrittura;
    nuovo.chiudi();
    vecchio.chiudi();
    if (esito) return esito;
    if (auto e = ErroreDi<R>(ArchivioCopia(lavoro, nome), operazione::Registrazione)) return e;
    (void)VmxKill(lavoro);  // a work archive left behind is harmless: the next rebuild replaces it
    return ErroreDi<R>(t.commit(), operazione::Registrazione);
}

ErroreArchivio AggiornaIF() { return conArchivio(ApriIF, ChiudiIF, dateRegistrazioneIF); }

ErroreArchivio AggiornaRegistriIva() {
    if (auto e = conLayoutAttuale<RecIA>()) return e;
    if (auto e = conLayoutAttuale<RecIV>()) return e;
    return conLayoutAttuale<RecIC>();
}

ErroreArchivio AggiornaBA() { return conArchivio(ApriBA, ChiudiBA, pianiAlCentesimo); }

ErroreArchivio AggiornaArchivi(AvanzamentoAggiornamento* avanzamento) {
    // A version that cannot be read runs no step: the steps depend on it.
    QString letta;
    if (auto e = LeggiVersioneArchivi(letta)) return e;
    const NumeriVersione versione = AnalizzaVersione(letta);
    // The first step that fails stops the rest: they run again at the next choice.
    if (versione.maggiore < 7)
        if (auto e = AggiornaMC(avanzamento)) return e;
    if (auto e = AggiornaCIVA()) return e;
    if (auto e = creaSeManca(ApriIS, ChiudiIS)) return e;
    if (auto e = contoIvaDifferita(CreaContoIvaEsigibilitaDifferita, QStringLiteral("is"), QStringLiteral("00025")))
        return e;
    if (auto e = creaSeManca(ApriIF, ChiudiIF)) return e;
    if (auto e = contoIvaDifferita(CreaContoIvaDetraibilitaDifferita, QStringLiteral("isf"), QStringLiteral("00026")))
        return e;
    if (versione.maggiore < 8 && versione.coda < 12)
        if (auto e = AggiornaIF()) return e;
    if (auto e = AggiornaBA()) return e;
    if (auto e = AggiornaRegistriIva()) return e;
    return creaSeManca(ApriCX, ChiudiCX);
}

}  // namespace plimo
