/*
 * Carries out a group of file moves in the data folder so that a stop halfway can be made good
 * later. The procedure adds its entries, then calls scrivi(), then avanti() or indietro(), and
 * last concludi(). No step records progress: each looks at which files exist now and skips what is
 * already done, so the same plan can be run again. The descriptor fd_ holds the lock on the plan
 * from scrivi() until the object is destroyed. RecuperaPiani rebuilds such objects from the plans
 * it finds, picks one direction for the whole plan and uses the same moves.
 */
#include "archive/piano_spostamenti.h"

#include "archive/passi_file.h"
#include "archive/record_manager.h"
#include "archive/stato.h"
#include "archive/verifica_ambito.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

const QString Estensione = QStringLiteral(".piano");

QString diario(const QString& file) { return file + QStringLiteral("-journal"); }

bool esiste(const QString& file) { return QFileInfo::exists(file); }

// A plain name of a file in one folder: nothing that could lead elsewhere.
bool nomeSemplice(const QString& nome) {
    // Names read back from a plan are joined to folder paths, so "a.db" passes and "../a.db" fails
    // on its slash. A null character would cut the name short once it becomes a C string for a
    // system call.
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") && !nome.contains(u'/') &&
           !nome.contains(u'\\') && !nome.contains(QChar(0));
}

// Moves a scope file with its journal, if any (a journal always follows its database).
bool sposta(const QString& da, const QString& a) {
    // The journal goes first, and if it can't be moved the database stays where it is. After a
    // stop between the two renames, the same call finds no journal left at `da` and moves just the
    // database.
    if (esiste(diario(da)) && !RinominaPasso(diario(da), diario(a))) return false;
    return RinominaPasso(da, a);
}

}  // namespace

// The plan's name carries the working folder's: a folder named abc gives abc.piano and the
// relative path Temp/abc. RecuperaPiani gets the folder back by cutting the suffix, so the two
// must keep matching.
PianoSpostamenti::PianoSpostamenti(const QString& cartellaDati, const CartellaDiLavoro& lavoro, const QString& descrizione)
    : cartella_(QDir(cartellaDati).absolutePath()),
      file_(QDir(cartellaDati).filePath(lavoro.nome() + Estensione)),
      lavoro_(QStringLiteral("Temp/") + lavoro.nome()),
      descrizione_(descrizione) {}

PianoSpostamenti::~PianoSpostamenti() {
    // fd_ is -1 when scrivi() was not called or failed. Closing the descriptor doesn't remove the
    // plan file.
    if (fd_ >= 0) ::close(fd_);
}

// Whether a file is in place is noted here, not in scrivi(), so entries must be added while the
// data folder is as the moves will find it. Only the last part of `nuovo` is kept: in folder abc,
// a.db replaced by b.db gives Temp/abc/b.db as the new file and Temp/abc/a.db.precedente as the
// old one's refuge.
void PianoSpostamenti::sostituisci(const QString& nome, const QString& nuovo) {
    voci_.push_back({nome, lavoro_ + u'/' + QFileInfo(nuovo).fileName(), lavoro_ + u'/' + nome + QStringLiteral(".precedente"),
                     esiste(QDir(cartella_).filePath(nome))});
}

void PianoSpostamenti::rimuovi(const QString& nome) {
    // An empty `nuovo` is what marks a removal; the helpers below test for it.
    voci_.push_back({nome, {}, lavoro_ + u'/' + nome + QStringLiteral(".precedente"), esiste(QDir(cartella_).filePath(nome))});
}

void PianoSpostamenti::condizioneRegistro(const QString& codice, const QString& ragioneSociale) {
    conCondizione_ = true;
    codice_ = codice;
    // RecuperaPiani compares this text for exact equality, so outer blanks are dropped before it
    // goes into the plan.
    ragioneSociale_ = ragioneSociale.trimmed();
}

namespace {

// The keys written here are those leggiPiano looks up, so both must change together. The
// "registro" object is written only when there is a condition, and its mere presence says so: an
// empty company name is still a condition.
QByteArray testoPiano(const QString& descrizione, const std::vector<PianoSpostamenti::Voce>& voci, bool conCondizione,
                      const QString& codice, const QString& ragioneSociale) {
    QJsonArray elenco;
    for (const auto& v : voci)
        elenco.append(QJsonObject{{QStringLiteral("posto"), v.posto},
                                  {QStringLiteral("nuovo"), v.nuovo},
                                  {QStringLiteral("precedente"), v.precedente},
                                  {QStringLiteral("presente"), v.presente}});
    QJsonObject piano{{QStringLiteral("procedura"), descrizione}, {QStringLiteral("spostamenti"), elenco}};
    if (conCondizione)
        piano.insert(QStringLiteral("registro"),
                     QJsonObject{{QStringLiteral("codice"), codice}, {QStringLiteral("ragioneSociale"), ragioneSociale}});
    return QJsonDocument(piano).toJson();
}

}  // namespace

bool PianoSpostamenti::scrivi() {
    const QByteArray testo = testoPiano(descrizione_, voci_, conCondizione_, codice_, ragioneSociale_);
    // A stop before the rename leaves only this name, which RecuperaPiani deletes without reading.
    const QString nuovo = file_ + QStringLiteral(".nuovo");
    bool posato = false;
    // Once the rename is done the unlink of the temporary name finds nothing, and `posato` tells
    // that the plan must be removed under its final name instead.
    auto fallito = [&] {
        errore_ = TestoPassoFallito(file_);
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        ::unlink(QFile::encodeName(nuovo).constData());
        // A plan that reached its place but maybe not the disk goes: nothing has moved yet.
        if (posato) RimuoviPasso(file_);
        return false;
    };
    // The plan is locked before it takes its place, so that no workstation starting meanwhile takes it for a
    // stopped one.
    fd_ = CreaFileBloccato(nuovo, testo);
    if (fd_ < 0) return fallito();
    // The lock belongs to the open file and not to its name, so it survives the rename. Syncing
    // the folder then makes the new name lasting; files may be moved only after that.
    posato = RinominaPasso(nuovo, file_);
    if (!posato || !SincronizzaPasso(cartella_)) return fallito();
    return true;
}

namespace {

struct Percorsi {
    QString posto, nuovo, precedente;
};

Percorsi percorsi(const QString& cartella, const PianoSpostamenti::Voce& v) {
    const QDir d(cartella);
    // An empty `nuovo` must stay empty: filePath() of an empty name gives the folder itself, which
    // exists and would pass for a file to put in place.
    return {d.filePath(v.posto), v.nuovo.isEmpty() ? QString() : d.filePath(v.nuovo), d.filePath(v.precedente)};
}

// The new file already stands in place (or stands there under both names, halfway through a move that makes
// a second name first).
bool nuovoAlPosto(const Percorsi& p, const PianoSpostamenti::Voce& v) {
    if (p.nuovo.isEmpty()) return false;
    // While the new name still exists, the move is done only if both names lead to the same file.
    if (esiste(p.nuovo)) return StessoFile(p.nuovo, p.posto);
    // With the new name gone, a file in place counts as the new one if the old was set aside or
    // there was none. If `presente` is true and nothing was set aside, the file in place is still
    // the old one.
    return esiste(p.posto) && (esiste(p.precedente) || !v.presente);
}

// The file meant to take the place is there: in place already, or still in the working folder and whole, with
// its place as the plan found it (a place free then and taken now is another program's, and stays so).
bool nuovoPronto(const Percorsi& p, const PianoSpostamenti::Voce& v) {
    if (p.nuovo.isEmpty() || nuovoAlPosto(p, v)) return true;
    if (!esiste(p.nuovo) || (!v.presente && esiste(p.posto))) return false;
    // A name that TipoNomeAmbito doesn't recognise needs only to exist; a scope file must also
    // pass the check of its contents.
    const TipoFileAmbito tipo = TipoNomeAmbito(v.posto);
    return tipo == TipoFileAmbito::Nessuno || VerificaFileAmbito(p.nuovo, tipo).intero();
}

// Makes one entry's moves in order: old file aside, stray journal removed, new file in. Each is
// guarded by a test of what exists, so a second run picks up where the first stopped.
bool avantiVoce(const QString& cartella, const PianoSpostamenti::Voce& v, QString& errore) {
    const Percorsi p = percorsi(cartella, v);
    auto fallita = [&](const QString& file) {
        errore = TestoPassoFallito(file);
        return false;
    };
    // Here the move is done except perhaps for the second name in the working folder, which is all
    // that remains to remove.
    if (nuovoAlPosto(p, v)) return !esiste(p.nuovo) || RimuoviPasso(p.nuovo) || fallita(p.nuovo);
    if (v.presente) {
        // A file already set aside is the original and must not be overwritten, so this move is
        // made only while `precedente` is free.
        if (esiste(p.posto) && !esiste(p.precedente) && !sposta(p.posto, p.precedente)) return fallita(p.posto);
    } else if (esiste(p.posto) && !p.nuovo.isEmpty()) {
        errore = QStringLiteral("Il file %1 è stato creato nel frattempo da un altro programma.")
                     .arg(QDir::toNativeSeparators(p.posto));
        return false;
    }
    if (p.nuovo.isEmpty()) return true;
    // A journal left beside the place by a file long gone would be taken for the new file's.
    if (esiste(diario(p.posto)) && !RimuoviPasso(diario(p.posto))) return fallita(diario(p.posto));
    // The test above can't hold off a file created just after it, so a place that was free goes
    // through the no-replace move.
    const bool posato = v.presente ? RinominaPasso(p.nuovo, p.posto) : RinominaSenzaSostituirePasso(p.nuovo, p.posto);
    return posato || fallita(p.posto);
}

// Takes the new file out first, because the old one returns only to an empty place. A new file
// under both names just loses the one in place; otherwise it goes back to the working folder. An
// entry whose moves never began passes both tests untouched.
bool indietroVoce(const QString& cartella, const PianoSpostamenti::Voce& v, QString& errore) {
    const Percorsi p = percorsi(cartella, v);
    if (nuovoAlPosto(p, v) && !(esiste(p.nuovo) ? RimuoviPasso(p.posto) : sposta(p.posto, p.nuovo))) {
        errore = TestoPassoFallito(p.posto);
        return false;
    }
    if (esiste(p.precedente) && !esiste(p.posto) && !sposta(p.precedente, p.posto)) {
        errore = TestoPassoFallito(p.posto);
        return false;
    }
    return true;
}

}  // namespace

// Stops at the first failure and leaves the earlier moves done, so the caller must follow with
// indietro() or another avanti().
bool PianoSpostamenti::avanti() {
    for (const Voce& v : voci_)
        if (!avantiVoce(cartella_, v, errore_)) return false;
    return true;
}

bool PianoSpostamenti::indietro() {
    // Last entry first, the reverse of avanti(); entries it never reached have nothing to undo.
    for (auto it = voci_.rbegin(); it != voci_.rend(); ++it)
        if (!indietroVoce(cartella_, *it, errore_)) return false;
    return true;
}

// The descriptor stays open, so the lock outlasts the file's name and ends with the object.
bool PianoSpostamenti::concludi() {
    // The moves reach the disk before the plan goes, and the plan is gone before the working folder goes.
    if (SincronizzaPasso(cartella_) && RimuoviPasso(file_) && SincronizzaPasso(cartella_)) return true;
    errore_ = TestoPassoFallito(file_);
    return false;
}

namespace {

// The plan read back, every path checked to stay where a plan of that working folder may lead.
bool leggiPiano(const QByteArray& testo, const QString& lavoro, QString& descrizione,
                std::vector<PianoSpostamenti::Voce>& voci, bool& conCondizione, QString& codice, QString& ragioneSociale) {
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(testo, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    descrizione = o.value(QStringLiteral("procedura")).toString();
    const QString radice = QStringLiteral("Temp/") + lavoro + u'/';
    // With working folder abc, "Temp/abc/a.db" is accepted, while "Temp/abc/../a.db" fails because
    // what follows the prefix still holds a slash.
    auto nelLavoro = [&](const QString& f) { return f.startsWith(radice) && nomeSemplice(f.mid(radice.size())); };
    for (const QJsonValue& x : o.value(QStringLiteral("spostamenti")).toArray()) {
        const QJsonObject s = x.toObject();
        PianoSpostamenti::Voce v{s.value(QStringLiteral("posto")).toString(), s.value(QStringLiteral("nuovo")).toString(),
                                 s.value(QStringLiteral("precedente")).toString(),
                                 s.value(QStringLiteral("presente")).toBool()};
        // A missing or non-text `posto` or `precedente` reads as an empty string and fails here.
        // One bad entry refuses the whole plan, and `voci` may by then be partly filled, so the
        // caller must not use it after false.
        if (!nomeSemplice(v.posto) || !nelLavoro(v.precedente) || (!v.nuovo.isEmpty() && !nelLavoro(v.nuovo))) return false;
        voci.push_back(v);
    }
    conCondizione = o.contains(QStringLiteral("registro"));
    const QJsonObject r = o.value(QStringLiteral("registro")).toObject();
    codice = r.value(QStringLiteral("codice")).toString();
    ragioneSociale = r.value(QStringLiteral("ragioneSociale")).toString();
    return !descrizione.isEmpty() && !voci.empty();
}

// A file of the data folder opened and locked for its owner: -1 when another program holds it (or it went).
int apriLibero(const QString& file) {
    const QByteArray nome = QFile::encodeName(file);
    // O_NOFOLLOW refuses a symbolic link under this name, and O_CLOEXEC keeps the descriptor from
    // programs started later.
    const int fd = ::open(nome.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat aperto {}, ora {};
    // Between open and lock the previous owner may have removed or renamed the file, and the lock
    // would then be on something no longer found under this name. Equal inode and device numbers
    // show that name and descriptor still agree.
    if (!BloccaProprietario(fd) || ::fstat(fd, &aperto) != 0 || ::stat(nome.constData(), &ora) != 0 ||
        aperto.st_ino != ora.st_ino || aperto.st_dev != ora.st_dev || !S_ISREG(aperto.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray leggiTutto(int fd) {
    QByteArray testo;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        // The size is tested before appending, so at most 1,048,576 + 4,096 bytes are returned. A
        // longer text or a read error gives an empty array, which leggiPiano refuses as invalid
        // JSON.
        if (n < 0 || testo.size() > (1 << 20)) return {};
        testo.append(buffer, n);
    }
    return testo;
}

}  // namespace

QStringList RecuperaPiani(const QString& cartellaDati) {
    QStringList messaggi;
    // QDir takes an empty path as the current folder, which must not be searched for plans.
    if (cartellaDati.isEmpty() || !QFileInfo(cartellaDati).isDir()) return messaggi;
    const QDir dati(cartellaDati);
    // A plan that never reached its place: its owner stopped before anything moved.
    for (const QString& nome : dati.entryList({QStringLiteral("*") + Estensione + QStringLiteral(".nuovo")}, QDir::Files)) {
        const int fd = apriLibero(dati.filePath(nome));
        // Either its writer still holds it or it has just been renamed to its final place; both
        // ways it is left alone.
        if (fd < 0) continue;
        RimuoviPasso(dati.filePath(nome));
        ::close(fd);
    }
    for (const QString& nome : dati.entryList({QStringLiteral("*") + Estensione}, QDir::Files, QDir::Name)) {
        PianoSpostamenti piano;
        piano.cartella_ = dati.absolutePath();
        piano.file_ = dati.filePath(nome);
        piano.fd_ = apriLibero(piano.file_);
        if (piano.fd_ < 0) continue;  // its owner is still at work
        const QString lavoro = nome.chopped(Estensione.size());
        if (!leggiPiano(leggiTutto(piano.fd_), lavoro, piano.descrizione_, piano.voci_, piano.conCondizione_,
                        piano.codice_, piano.ragioneSociale_)) {
            // The plan file is left where it is and none of its moves is tried.
            messaggi << QStringLiteral("Il file %1 descrive un'operazione sugli archivi interrotta, ma non si può "
                                       "leggere: gli archivi non sono stati toccati.")
                            .arg(QDir::toNativeSeparators(piano.file_));
            continue;
        }
        const QString operazione = QStringLiteral("L'operazione \"%1\" si era interrotta").arg(piano.descrizione_);
        const QString ripresa = QStringLiteral(" Sarà ripresa al prossimo avvio del programma.");
        // The files it moves, taken from every other workstation first.
        QStringList presi;
        QString inUso;
        for (const auto& v : piano.voci_) {
            const QString f = dati.filePath(v.posto);
            // Only scope files are taken; other names in the plan are moved without a hold.
            if (TipoNomeAmbito(v.posto) == TipoFileAmbito::Nessuno) continue;
            if (PrendiAmbitoEsclusivo(f) != stato::Ok) {
                inUso = f;
                break;
            }
            presi << f;
        }
        if (inUso.isEmpty()) {
            bool avanti = true;
            // One entry that isn't ready turns the whole plan back. With two replacements, the
            // first in place and the second's new file missing, indietro() restores the first
            // one's old file.
            for (const auto& v : piano.voci_) avanti = avanti && nuovoPronto(percorsi(piano.cartella_, v), v);
            QString nomeRegistro;
            if (avanti && piano.conCondizione_) {
                if (!NomeNelRegistro(dati.filePath(QStringLiteral("plimo.db")), piano.codice_, nomeRegistro)) {
                    messaggi << operazione + QStringLiteral(" e non si può ancora dire come concluderla: l'elenco delle "
                                                            "aziende non si può leggere.") + ripresa;
                    // The `continue` skips the release at the end of the loop, so the files taken
                    // are let go here.
                    for (const QString& f : presi) LasciaAmbito(f);
                    continue;
                }
                // When the plan expects an empty name, any name still in the registry means the
                // save was not done, and the moves are undone.
                avanti = nomeRegistro == piano.ragioneSociale_;
            }
            // concludi() runs only after every move has succeeded; a failed move leaves the plan
            // in place for the next start-up.
            const bool fatto = (avanti ? piano.avanti() : piano.indietro()) && piano.concludi();
            // A scope file taken away goes with its lock file.
            if (fatto && avanti)
                for (const auto& v : piano.voci_)
                    if (v.nuovo.isEmpty() && presi.contains(dati.filePath(v.posto)))
                        RimuoviBloccoAmbito(dati.filePath(v.posto));
            if (!fatto)
                messaggi << operazione + QStringLiteral(" e non è stato possibile riprenderla: ") + piano.errore_ + ripresa;
            else if (avanti)
                messaggi << operazione + QStringLiteral(": è stata completata.");
            else
                messaggi << operazione + QStringLiteral(": è stata annullata e gli archivi sono come erano prima.");
        } else {
            messaggi << operazione + QStringLiteral(" e non può essere ripresa ora: il file degli archivi %1 è in uso "
                                                    "su un'altra postazione.")
                                         .arg(QDir::toNativeSeparators(inUso)) +
                            ripresa;
        }
        // Also reached when a file was in use, and then releases just those taken before it.
        for (const QString& f : presi) LasciaAmbito(f);
    }
    // Finishing and undoing both draw on files under Temp, so the clean-up waits until the loop is
    // over.
    PulisciCartelleAbbandonate(cartellaDati);
    return messaggi;
}

}  // namespace plimo
