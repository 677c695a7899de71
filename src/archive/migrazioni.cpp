#include "archive/migrazioni.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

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

int erroreAggiornaMC(const QString& cosa, int stato) {
    Messaggio(descrizioneErrore(cosa, stato), 48, QStringLiteral("Errore (aggiorna mc)"));
    return stato;
}

// The work archive of the journal rebuild, one per data folder.
NomeArchivio nomeTempMC() { return NomeArchivio::installazione(sessione().cartellaDati, QStringLiteral("tempMC")); }

// Makes sure the deferred-VAT counter and account exist, in one transaction.
int contoIvaDifferita(void (*crea)(), const QString& contatore, const QString& conto) {
    Sessione& s = sessione();
    Transazione t;
    if (t.stato() != stato::Ok) return t.stato();
    crea();
    int esito = s.pr.trova(0, contatore);
    if (esito == stato::Ok) esito = s.pc.trova(0, conto);
    if (esito != stato::Ok) return esito;
    return t.commit();
}

// Opens an archive (creating it when missing, as its open procedure does) and closes it again.
int creaSeManca(void (*apri)(), void (*chiudi)()) {
    apri();
    const int esito = statoArchivio();
    chiudi();
    return esito;
}

}  // namespace

NumeriVersione AnalizzaVersione(const QString& versione) {
    return {numeroIniziale(versione.left(1)), numeroIniziale(versione.right(2))};
}

QString LeggiVersioneArchivi() {
    auto& pr = sessione().pr;
    pr.r.testo.clear();
    pr.trova(0, QStringLiteral("versione"));
    return pr.r.testo;
}

int ScriviVersioneArchivi() {
    auto& pr = sessione().pr;
    pr.r2 = RecPR{};
    pr.r2.testo = VersioneArchivi;
    return pr.put(QStringLiteral("versione"), PutInserisciOSostituisci);
}

namespace {

// The journal rebuild inside one transaction: every line copied into the work archive, which then replaces the
// journal. 0, or the status of the failed call (reported here).
int ricostruisciGiornale(AvanzamentoAggiornamento* avanzamento) {
    const NomeArchivio temp = nomeTempMC();
    const NomeArchivio giornale = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecMC::tag));
    Transazione t;
    if (t.stato() != stato::Ok) return erroreAggiornaMC(QStringLiteral("Aggiornamento non iniziato"), t.stato());
    VmxKill(temp);  // a missing work archive is no failure
    int esito = Archivio<RecMC>::crea(temp, RecMC::lunghezzaChiave);
    if (esito != stato::Ok) return erroreAggiornaMC(QStringLiteral("Archivio di lavoro non creato"), esito);

    Archivio<RecMC> lavoro, vecchio;
    lavoro.apri(temp);
    ControllaStato(2, 8, 9999);
    esito = statoArchivio();
    vecchio.apri(giornale);
    ControllaStato(2, 8, 9999);
    // A journal that is missing is made anew, empty, by the copy below.
    const bool giornaleAperto = statoArchivio() == stato::Ok;
    if (esito == stato::Ok && !giornaleAperto && statoArchivio() != stato::FileMancante) esito = statoArchivio();

    if (esito == stato::Ok && giornaleAperto) {
        int fatti = 0;
        bool letto = true;
        vecchio.inizio(0);
        while ((letto = vecchio.successivo(0) == stato::Ok)) {
            lavoro.r2 = vecchio.r;
            lavoro.put(vecchio.nome, PutSoloInserimento);
            ControllaStato(4, 8, 9999);
            if (statoArchivio() != stato::Ok) break;
            if (avanzamento && ++fatti % 100 == 0) avanzamento->passo(fatti);
        }
        // The walk must end at the end of the journal, not on a failure; a failed read is reported here.
        if (statoArchivio() != stato::NonTrovato) {
            esito = statoArchivio();
            if (!letto) ControllaStato(5, 8, 9999);
        }
    }
    if (lavoro.aperto()) lavoro.chiudi();
    if (vecchio.aperto()) vecchio.chiudi();
    if (esito != stato::Ok) return esito;

    esito = ArchivioCopia(temp, giornale);
    if (esito != stato::Ok) return erroreAggiornaMC(QStringLiteral("Giornale non sostituito"), esito);
    esito = t.commit();
    if (esito != stato::Ok) return erroreAggiornaMC(QStringLiteral("Giornale non registrato"), esito);
    return stato::Ok;
}

}  // namespace

int AggiornaMC(AvanzamentoAggiornamento* avanzamento) {
    Sessione& s = sessione();
    int totale = 0;
    switch (s.pr.cerca(0, QStringLiteral("mc"))) {
    case Lettura::Trovato: totale = s.pr.r.valore; break;
    case Lettura::Assente: break;
    case Lettura::Errore:  // the archives cannot be read: no rebuild
        ControllaStato(5, 4, 9999);
        return statoArchivio();
    }
    if (avanzamento) avanzamento->inizio(totale);
    servizi().puntatoreAttesa(true);
    const int esito = ricostruisciGiornale(avanzamento);
    servizi().puntatoreAttesa(false);
    if (avanzamento) avanzamento->fine();
    return esito;
}

int AggiornaCIVA() {
    auto& civa = sessione().civa;
    // Only a missing row "25" adds the rows; a failed read adds nothing.
    if (civa.trova(0, QStringLiteral("25")) != stato::NonTrovato) return stato::Ok;
    Transazione t;
    if (t.stato() != stato::Ok) return t.stato();
    for (int riga = 25; riga <= 35; ++riga) {
        civa.r2 = RecCIVA{};
        const int esito = civa.put(QString::number(riga), PutSoloInserimento);
        if (esito == stato::NomeEsistente) continue;  // a row already there keeps its content
        if (esito != stato::Ok) {
            ControllaStato(4, 9, 9999);
            return esito;
        }
    }
    return t.commit();
}

int AggiornaIF() {
    auto& archivio = sessione().if_;
    ApriIF();
    int esito = statoArchivio();
    if (esito == stato::Ok) {
        Transazione t;
        esito = t.stato();
        if (esito == stato::Ok) {
            archivio.inizio(0);
            while (archivio.successivo(0) == stato::Ok) {
                if (!archivio.r.dataRegistrazione.isEmpty()) continue;
                archivio.r2 = archivio.r;
                archivio.r2.dataRegistrazione = archivio.r.dataDocumento;
                archivio.put(archivio.nome, PutRiscrivi);
                ControllaStato(4, 53, 9999);
                if (statoArchivio() != stato::Ok) break;
            }
            esito = statoArchivio() == stato::NonTrovato ? t.commit() : statoArchivio();
        }
    }
    ChiudiIF();
    return esito;
}

bool AggiornaArchivi(AvanzamentoAggiornamento* avanzamento) {
    const NumeriVersione versione = AnalizzaVersione(LeggiVersioneArchivi());
    bool riuscito = true;
    auto passo = [&](int esito) { riuscito = riuscito && esito == stato::Ok; };
    if (versione.maggiore < 7) passo(AggiornaMC(avanzamento));
    passo(AggiornaCIVA());
    passo(creaSeManca(ApriIS, ChiudiIS));
    passo(contoIvaDifferita(CreaContoIvaEsigibilitaDifferita, QStringLiteral("is"), QStringLiteral("00025")));
    passo(creaSeManca(ApriIF, ChiudiIF));
    passo(contoIvaDifferita(CreaContoIvaDetraibilitaDifferita, QStringLiteral("isf"), QStringLiteral("00026")));
    if (versione.maggiore < 8 && versione.coda < 12) passo(AggiornaIF());
    passo(creaSeManca(ApriCX, ChiudiCX));
    return riuscito;
}

}  // namespace plimo
