/*
 * Tells the user of archive failures with a beep and message boxes, and keeps a trace in a log
 * file. ControllaStato works from a status, with names from two tables, while SegnalaFileArchivi
 * takes a text ready made, such as DescriviFileArchivi gives. Both pass the event through the
 * session's messaggioLog, which must be set before ScriviLog is called. The log's path also comes
 * from the session, so the event goes to the company and year current at that moment.
 */
#include "archive/rapporto_errori.h"

#include "archive/blocchi.h"
#include "archive/passi_file.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "archive/stato.h"
#include "base/messaggio.h"
#include "base/servizi.h"

#include <QDir>
#include <QFile>
#include <QTime>

namespace plimo {

QString NomeOperazione(int operazione) {
    static const char* const nomi[] = {"creazione archivi", "apertura file",      "chiusura file",
                                       "registrazione dati", "lettura dati",      "cancellazione dati",
                                       "cancellazione archivi"};
    // Operations count from 1: 1 gives "creazione archivi" and 7 "cancellazione archivi". For 0 or
    // 8 the name is empty and the report shows the label alone.
    if (operazione < 1 || operazione > 7) return {};
    return QString::fromUtf8(nomi[operazione - 1]);
}

QString NomeArchivioRapporto(int archivio) {
    static const char* const nomi[] = {
        "piano conti",   "ct",           "azienda",          "progressivi",     "iva vendite",
        "iva acquisti",  "iva corrisp.", "mov. contabili",   "codici iva",      "auto prima nota",
        "saldi iva",     "documenti",    "fatt.",            "magazzino",       "movim. magazzino",
        "agente",        "scad. clienti rd", "scad. clienti rb", "scad. fornitori", "codici pag.",
        "agenda",        "parametri",    "modulo",           "scelta modulo",   "tt",
        "schema documento", "bilancio cee", "lifo",          "modulo rb",       "prodotto finito",
        "componente",    "movimento componenti", "facil.",   "beni amm.",       "ritenute acconto",
        "bilancio prev."};
    // The table holds 36 names and a name's position is its archive number, as with 2 for "ct"
    // (RecCT::numeroArchivio), so a name inserted midway would shift those after it. Numbers 37 to
    // 46 have no name.
    constexpr int quanti = sizeof(nomi) / sizeof(nomi[0]);
    if (archivio >= 1 && archivio <= quanti) return QString::fromUtf8(nomi[archivio - 1]);
    switch (archivio) {
    case 47: return QStringLiteral("param. notes");
    case 48: return QStringLiteral("notes");
    case 49: return QStringLiteral("iva sospesa");
    case 50: return QStringLiteral("bilancio pers.");
    case 51: return QStringLiteral("NX");
    case 52: return QStringLiteral("DX");
    case 53: return QStringLiteral("iva sospesa forn.");
    default: return {};
    }
}

QString FileLog() {
    const Sessione& s = sessione();
    // The parts are joined with no separator, so the data folder must bring its own final slash:
    // "/dati/", "25" and "001" give /dati/25001--.isx.
    return s.cartellaDati + s.annoContabile + s.codiceAzienda + QStringLiteral("--.isx");
}

namespace {

// A number as the report writes it: a blank before a number that is not negative.
QString numeroConSegno(int n) { return n < 0 ? QString::number(n) : u' ' + QString::number(n); }

}  // namespace

void ControllaStato(const ErroreArchivio& e) {
    const int stato = e.stato;
    if (stato == 0) return;
    // The file the failing call noted, taken by this report so that no later one names it.
    const QString file = PrendiFileUltimoErrore();
    // Another workstation's lock inside a write is the write's "in use", which its window asks about; one
    // the write waits out and runs again for is not reported at all.
    const bool inUso = stato == 4 || (stato == 20 && ScritturaInCorso());
    if (inUso && RipetizioneInArrivo()) return;
    servizi().beep();
    // A failure with its own text stops here: it shows that text and is not logged.
    if (!e.testo.isEmpty()) {
        Messaggio(e.testo, 48, e.titolo.isEmpty() ? QStringLiteral("Errore") : e.titolo);
        return;
    }

    // numeroConSegno adds its own blank, so status 5 gives two blanks after the colon and status
    // -5 only one.
    const QString errore = QStringLiteral("Errore: ") + numeroConSegno(stato);
    const QString op = QStringLiteral("Operazione: ") + NomeOperazione(e.operazione);
    const QString arch = QStringLiteral("Archivio: ") + NomeArchivioRapporto(e.archivio);
    const QString pos = QStringLiteral("Posizione: ") + numeroConSegno(e.posizione);

    // These statuses get a box of their own before the general one below, so a full disk shows two
    // in a row. The file's line is added only if the failing call noted a name.
    switch (stato) {
    case 12: Messaggio(QStringLiteral("OUT OF MEMORY"), 16, QString()); break;
    case 11:
        Messaggio(QStringLiteral("DISCO PIENO") + (file.isEmpty() ? QString() : u'\r' + TestoDiscoPieno(file)), 16,
                  QStringLiteral("Errore"));
        break;
    case 13: Messaggio(QStringLiteral("ERRORE DOS"), 16, QStringLiteral("Errore")); break;
    case 14: Messaggio(QStringLiteral("ERRORE DISCO"), 16, QStringLiteral("Errore")); break;
    case 18: Messaggio(QStringLiteral("TROPPI FILE APERTI"), 16, QStringLiteral("Errore")); break;
    default: break;
    }
    // An "in use" status skips the box but is still logged. Status 20 outside a write is not "in
    // use" and is shown like the others.
    if (!inUso) {
        Messaggio(errore + u'\r' + op + u'\r' + arch + u'\r' + pos, 48,
                  QStringLiteral("Errore durante operazione sugli archivi"));
    }
    // The same four parts as in the box, joined by blanks so that they take a single line in the
    // log.
    sessione().messaggioLog = errore + u' ' + op + u' ' + arch + u' ' + pos;
    ScriviLog();
}

QString DescriviFileArchivi(const QString& file, int stato) {
    const QString nome = QDir::toNativeSeparators(file);
    switch (stato) {
    // Before `::` the name `stato` is looked up as a namespace, so the parameter of the same name
    // doesn't get in the way.
    case stato::FileMancante: return QStringLiteral("Manca il file degli archivi %1.").arg(nome);
    case stato::ArchivioDanneggiato: return QStringLiteral("Il file degli archivi %1 è danneggiato.").arg(nome);
    default: return QStringLiteral("Il file degli archivi %1 non si può leggere (errore %2).").arg(nome).arg(stato);
    }
}

void SegnalaFileArchivi(const QString& testo) {
    servizi().beep();
    Messaggio(testo, 16, QStringLiteral("Errore"));
    sessione().messaggioLog = testo;
    ScriviLog();
}

void ScriviLog() {
    const Sessione& s = sessione();
    // Without a data folder the log's path would be relative and land in the current folder.
    if (s.cartellaDati.isEmpty()) return;
    QFile file(FileLog());
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) return;
    const QByteArray trattini("---------------\r\n");
    // Each event is a dashed line, date and time, message and another dashed line, so two events
    // in a row have two dashed lines between them. The file isn't opened in text mode, so the
    // "\r\n" endings are written as they stand.
    QByteArray evento = trattini;
    evento += (s.dataOdierna + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))).toUtf8() + "\r\n";
    evento += s.messaggioLog.toUtf8() + "\r\n";
    evento += trattini;
    file.write(evento);
    file.close();
}

}  // namespace plimo
