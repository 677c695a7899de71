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
    Messaggio(descrizioneErrore(cosa, stato), tipo_messaggio::Avviso, QStringLiteral("Errore (aggiorna mc)"));
    return stato;
}

// The work archive of the journal rebuild, one per data folder.
NomeArchivio nomeTempMC() { return NomeArchivio::installazione(sessione().cartellaDati, QStringLiteral("tempMC")); }

// Makes sure the deferred-VAT counter and account exist, in one transaction.
int contoIvaDifferita(ErroreArchivio (*crea)(Dove), const QString& contatore, const QString& conto) {
    Sessione& s = sessione();
    Transazione t;
    if (t.stato() != stato::Ok) return t.stato();
    if (const ErroreArchivio e = crea(Dove::current())) {
        ControllaStato(e);
        return e.stato;
    }
    int esito = s.pr.trova(ChiaveNome, contatore);
    if (esito == stato::Ok) esito = s.pc.trova(ChiaveNome, conto);
    if (esito != stato::Ok) return esito;
    esito = t.commit();
    if (esito != stato::Ok) ControllaStato(operazione::Registrazione, 1, 22694);
    return esito;
}

// Opens an archive (creating it when missing, as its open procedure does) and closes it again.
int creaSeManca(AperturaArchivio apri, void (*chiudi)()) {
    const ErroreArchivio e = apri(Dove::current());
    chiudi();
    ControllaStato(e);
    return e.stato;
}

}  // namespace

NumeriVersione AnalizzaVersione(const QString& versione) {
    return {numeroIniziale(versione.left(1)), numeroIniziale(versione.right(2))};
}

int LeggiVersioneArchivi(QString& versione) {
    auto& pr = sessione().pr;
    versione.clear();
    switch (pr.cerca(ChiaveNome, QStringLiteral("versione"))) {
    case Lettura::Trovato: versione = pr.r.testo; return stato::Ok;
    case Lettura::Assente: return stato::Ok;
    case Lettura::Errore: break;
    }
    ControllaStato(operazione::Lettura, 4, 9999);
    return statoArchivio();
}

int ScriviVersioneArchivi() {
    auto& pr = sessione().pr;
    pr.r2 = RecPR{};
    pr.r2.testo = VersioneArchivi;
    const int esito = pr.put(QStringLiteral("versione"), PutInserisciOSostituisci);
    if (esito != stato::Ok) ControllaStato(operazione::Registrazione, 4, 9999);
    return esito;
}

namespace {

// The journal rebuild inside one transaction: every line copied into the work archive, which then replaces the
// journal. 0, or the status of the failed call (reported here).
int ricostruisciGiornale(AvanzamentoAggiornamento* avanzamento) {
    const NomeArchivio temp = nomeTempMC();
    const NomeArchivio giornale = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(RecMC::tag));
    Transazione t;
    if (t.stato() != stato::Ok) return erroreAggiornaMC(QStringLiteral("Aggiornamento non iniziato"), t.stato());
    // A work archive left behind is removed; one that cannot be is replaced by the create below.
    (void)VmxKill(temp);
    int esito = Archivio<RecMC>::crea(temp, RecMC::lunghezzaChiave);
    if (esito != stato::Ok) return erroreAggiornaMC(QStringLiteral("Archivio di lavoro non creato"), esito);

    Archivio<RecMC> lavoro, vecchio;
    esito = lavoro.apri(temp);
    ControllaStato(operazione::Apertura, 8, 9999);
    const int aperturaGiornale = vecchio.apri(giornale);
    ControllaStato(operazione::Apertura, 8, 9999);
    // A journal that is missing is made anew, empty, by the copy below.
    const bool giornaleAperto = aperturaGiornale == stato::Ok;
    if (esito == stato::Ok && !giornaleAperto && aperturaGiornale != stato::FileMancante) esito = aperturaGiornale;

    if (esito == stato::Ok && giornaleAperto) {
        int fatti = 0;
        int scrittura = stato::Ok;
        // The walk must end at the end of the journal, not on a failure.
        esito = vecchio.scorri(ChiaveNome, [&](const RecMC& riga) {
            lavoro.r2 = riga;
            scrittura = lavoro.put(vecchio.nome, PutSoloInserimento);
            if (scrittura != stato::Ok) return false;
            if (avanzamento && ++fatti % 100 == 0) avanzamento->passo(fatti);
            return true;
        });
        if (esito != stato::Ok) {
            ControllaStato(operazione::Lettura, 8, 9999);
        } else if (scrittura != stato::Ok) {
            esito = statoArchivio() = scrittura;
            ControllaStato(operazione::Registrazione, 8, 9999);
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
    switch (s.pr.cerca(ChiaveNome, QStringLiteral("mc"))) {
    case Lettura::Trovato: totale = s.pr.r.valore; break;
    case Lettura::Assente: break;
    case Lettura::Errore: ControllaStato(operazione::Lettura, 4, 9999); return statoArchivio();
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
    // Only a missing row "25" adds the rows; a failed read adds nothing and is reported.
    switch (civa.cerca(ChiaveNome, QStringLiteral("25"))) {
    case Lettura::Trovato: return stato::Ok;
    case Lettura::Assente: break;
    case Lettura::Errore: ControllaStato(operazione::Lettura, 9, 9999); return statoArchivio();
    }
    Transazione t;
    if (t.stato() != stato::Ok) return t.stato();
    for (int riga = 25; riga <= 35; ++riga) {
        civa.r2 = RecCIVA{};
        const int esito = civa.put(QString::number(riga), PutSoloInserimento);
        if (esito == stato::NomeEsistente) continue;  // a row already there keeps its content
        if (esito != stato::Ok) {
            ControllaStato(operazione::Registrazione, 9, 9999);
            return esito;
        }
    }
    const int esito = t.commit();
    if (esito != stato::Ok) ControllaStato(operazione::Registrazione, 9, 9999);
    return esito;
}

int AggiornaIF() {
    auto& archivio = sessione().if_;
    ControllaStato(ApriIF());
    int esito = statoArchivio();
    if (esito == stato::Ok) {
        Transazione t;
        esito = t.stato();
        if (esito == stato::Ok) {
            int scrittura = stato::Ok;
            esito = archivio.scorri(ChiaveNome, [&](const RecIF& voce) {
                if (!voce.dataRegistrazione.isEmpty()) return true;
                archivio.r2 = voce;
                archivio.r2.dataRegistrazione = voce.dataDocumento;
                scrittura = archivio.put(archivio.nome, PutRiscrivi);
                return scrittura == stato::Ok;
            });
            int cosa = operazione::Lettura;
            if (esito == stato::Ok) {
                cosa = operazione::Registrazione;
                esito = scrittura == stato::Ok ? t.commit() : scrittura;
            }
            if (esito != stato::Ok) {
                statoArchivio() = esito;
                ControllaStato(cosa, 53, 9999);
            }
        }
    }
    ChiudiIF();
    return esito;
}

bool AggiornaArchivi(AvanzamentoAggiornamento* avanzamento) {
    // A version that cannot be read runs no step: the steps depend on it.
    QString letta;
    if (LeggiVersioneArchivi(letta) != stato::Ok) return false;
    const NumeriVersione versione = AnalizzaVersione(letta);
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
