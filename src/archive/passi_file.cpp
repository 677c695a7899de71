#include "archive/passi_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

struct Guasto {
    int contati = 0;
    int n = 0;
    bool crollo = false;
};
Guasto& guasto() {
    static Guasto g;
    return g;
}
int& erroreUltimo() {
    static int e = 0;
    return e;
}

// Counts one step: true when it is one chosen to fail (errno is then set as a disk error would set it).
bool tagliato() {
    Guasto& g = guasto();
    ++g.contati;
    if (g.n > 0 && (g.contati == g.n || (g.crollo && g.contati > g.n))) {
        errno = EIO;
        return true;
    }
    return false;
}

bool esito(bool riuscito) {
    if (!riuscito) erroreUltimo() = errno ? errno : EIO;
    return riuscito;
}

QByteArray nativo(const QString& f) { return QFile::encodeName(f); }

// The prefixes of the working folders (see CartellaDiLavoro).
const QRegularExpression& nomeCartellaDiLavoro() {
    static const QRegularExpression re(
        QStringLiteral("^(backup|ripristino|nuovo|duplicazione|cancellazione)-[A-Za-z0-9]{6}$"));
    return re;
}

// The file beside a working folder that names the files it owns outside it.
QString fileAnnotazioni(const QString& cartella) { return QDir(cartella).filePath(QStringLiteral(".esterni")); }

// Only the partial zips a backup writes can be noted: a note never removes anything else.
bool annotabile(const QString& file) {
    static const QRegularExpression re(QStringLiteral("\\.parziale-[A-Za-z0-9]{6}$"));
    return QFileInfo(file).isAbsolute() && re.match(file).hasMatch();
}

// Removes the files a working folder noted, each with the temporary files made beside it while it was written.
void rimuoviAnnotati(const QString& cartella) {
    QFile note(fileAnnotazioni(cartella));
    if (!note.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& riga : note.readAll().split('\n')) {
        const QString file = QFile::decodeName(riga.trimmed());
        if (!annotabile(file)) continue;
        const QFileInfo info(file);
        const QDir dir = info.dir();
        for (const QString& nome : dir.entryList({info.fileName(), info.fileName() + QStringLiteral(".*")},
                                                 QDir::Files | QDir::Hidden))
            RimuoviPasso(dir.filePath(nome));
    }
}

// Opens the lock file `blocco` of a working folder and takes its owner's lock without waiting. Libero: no
// program holds it and `fd` is the descriptor that now holds it, for the caller to close once done with the
// folder; Assente: there is none; Tenuto: its owner is still at work, it cannot be opened, or it was replaced
// meanwhile (another program's, to be looked at again).
enum class StatoBlocco { Libero, Assente, Tenuto };
StatoBlocco prendiBloccoLibero(const QByteArray& blocco, int& fd) {
    fd = ::open(blocco.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? StatoBlocco::Assente : StatoBlocco::Tenuto;
    struct stat aperto {}, ora {};
    const bool libero = BloccaProprietario(fd) && ::fstat(fd, &aperto) == 0 && ::stat(blocco.constData(), &ora) == 0 &&
                        aperto.st_ino == ora.st_ino && aperto.st_dev == ora.st_dev;
    if (libero) return StatoBlocco::Libero;
    ::close(fd);
    fd = -1;
    return StatoBlocco::Tenuto;
}

QString casuale() {
    static const char lettere[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i) s += QLatin1Char(lettere[QRandomGenerator::global()->bounded(62)]);
    return s;
}

}  // namespace

void SimulaGuastoFile(int n, bool crollo) { guasto() = Guasto{0, n, crollo}; }
int PassiFileContati() { return guasto().contati; }
int ErroreUltimoPasso() { return erroreUltimo(); }

bool ErroreDiscoPieno(int errore) { return errore == ENOSPC || errore == EFBIG || errore == EDQUOT; }

QString TestoDiscoPieno(const QString& file) {
    return QStringLiteral("Il disco è pieno: impossibile scrivere il file %1.").arg(QDir::toNativeSeparators(file));
}

QString TestoPassoFallito(const QString& file) {
    const int e = ErroreUltimoPasso();
    if (ErroreDiscoPieno(e)) return TestoDiscoPieno(file);
    return QStringLiteral("Impossibile scrivere il file %1 (errore di sistema %2).")
        .arg(QDir::toNativeSeparators(file))
        .arg(e);
}

bool CreaCartellaPasso(const QString& cartella) {
    if (tagliato()) return esito(false);
    if (::mkdir(nativo(cartella).constData(), 0777) == 0) return true;
    return esito(errno == EEXIST && QFileInfo(cartella).isDir());
}

bool RinominaPasso(const QString& da, const QString& a) {
    if (tagliato()) return esito(false);
    return esito(std::rename(nativo(da).constData(), nativo(a).constData()) == 0);
}

bool RinominaSenzaSostituirePasso(const QString& da, const QString& a) {
    if (tagliato()) return esito(false);
    const QByteArray d = nativo(da), n = nativo(a);
    if (::renameat2(AT_FDCWD, d.constData(), AT_FDCWD, n.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return esito(false);
    return esito(::link(d.constData(), n.constData()) == 0 && ::unlink(d.constData()) == 0);
}

bool StessoFile(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    return ::stat(nativo(a).constData(), &sa) == 0 && ::stat(nativo(b).constData(), &sb) == 0 && sa.st_ino == sb.st_ino &&
           sa.st_dev == sb.st_dev;
}

bool RimuoviPasso(const QString& file) {
    if (tagliato()) return esito(false);
    return esito(::unlink(nativo(file).constData()) == 0 || errno == ENOENT);
}

bool RimuoviCartellaPasso(const QString& cartella) {
    if (tagliato()) return esito(false);
    errno = 0;
    return esito(QDir(cartella).removeRecursively());
}

bool SincronizzaPasso(const QString& fileOCartella) {
    if (tagliato()) return esito(false);
    const int fd = ::open(nativo(fileOCartella).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return esito(false);
    const bool ok = ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    errno = e;
    return esito(ok);
}

int CreaFileBloccato(const QString& file, const QByteArray& dati) {
    const int fd = tagliato() ? -1 : ::open(nativo(file).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        esito(false);
        return -1;
    }
    // Locked before anything else, so that no one takes it for a file left by a stopped program.
    (void)BloccaProprietario(fd);
    qint64 scritti = 0;
    bool ok = true;
    while (ok && scritti < dati.size()) {
        const ssize_t n = ::write(fd, dati.constData() + scritti, static_cast<size_t>(dati.size() - scritti));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) scritti += n;
    }
    if (ok && tagliato()) ok = false;
    if (ok && ::fsync(fd) != 0) ok = false;
    if (ok) return fd;
    const int e = errno;
    ::close(fd);
    ::unlink(nativo(file).constData());
    errno = e;
    esito(false);
    return -1;
}

bool ScriviFileIntero(const QString& file, const QByteArray& dati) {
    const QString nuovo = file + QStringLiteral(".nuovo");
    const int fd = CreaFileBloccato(nuovo, dati);
    if (fd < 0) return false;
    const bool ok = RinominaPasso(nuovo, file);
    const int e = errno;
    if (!ok) ::unlink(nativo(nuovo).constData());
    ::close(fd);
    errno = e;
    return ok && SincronizzaPasso(QFileInfo(file).absolutePath());
}

bool BloccaProprietario(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    // A lock of the open file, not of the process, so that this program's own files are told apart; where the
    // folder knows none, the process's lock.
    int comando = F_OFD_SETLK;
    while (fcntl(fd, comando, &fl) == -1) {
        if (errno == EINVAL && comando == F_OFD_SETLK) comando = F_SETLK;
        else if (errno != EINTR) return false;
    }
    return true;
}

CartellaDiLavoro::CartellaDiLavoro(const QString& cartellaDati, const QString& prefisso)
    : temp_(QDir(cartellaDati).filePath(QStringLiteral("Temp"))) {
    if (!CreaCartellaPasso(temp_)) {
        errore_ = TestoPassoFallito(temp_);
        return;
    }
    PulisciCartelleAbbandonate(cartellaDati);
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString nome = prefisso + u'-' + casuale();
        const QString blocco = QDir(temp_).filePath(nome + QStringLiteral(".lck"));
        // The lock file first: a folder is never there without its owner's lock file.
        int fd = -1;
        if (!tagliato()) fd = ::open(nativo(blocco).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            esito(false);
            errore_ = TestoPassoFallito(blocco);
            return;
        }
        // On a folder without locks the work goes on unprotected: only the cleaning cannot tell its owner. A lock
        // refused, or a lock file no longer under its name, is the cleaning of another program taking it for a
        // lone one left by a stopped program: it removes it, and another name is tried.
        const bool bloccato = BloccaProprietario(fd);
        const bool preso = !bloccato && (errno == EAGAIN || errno == EACCES);
        struct stat aperto {}, ora {};
        if (preso || (bloccato && (::fstat(fd, &aperto) != 0 || ::stat(nativo(blocco).constData(), &ora) != 0 ||
                                   aperto.st_ino != ora.st_ino || aperto.st_dev != ora.st_dev))) {
            ::close(fd);
            continue;
        }
        const QString cartella = QDir(temp_).filePath(nome);
        const bool fatta = !tagliato() && ::mkdir(nativo(cartella).constData(), 0777) == 0;
        if (fatta) {
            fd_ = fd;
            nome_ = nome;
            return;
        }
        const int e = errno;
        ::unlink(nativo(blocco).constData());
        ::close(fd);
        if (e != EEXIST) {
            errno = e;
            esito(false);
            errore_ = TestoPassoFallito(cartella);
            return;
        }
    }
    errore_ = QStringLiteral("Impossibile preparare una cartella di lavoro in %1.").arg(QDir::toNativeSeparators(temp_));
}

CartellaDiLavoro::~CartellaDiLavoro() {
    if (fd_ < 0) return;
    // A plan left for the next start-up still needs what waits here.
    if (QFileInfo::exists(QDir(temp_).filePath(QStringLiteral("../") + nome_ + QStringLiteral(".piano")))) {
        ::close(fd_);
        return;
    }
    rimuoviAnnotati(percorso());
    // A folder that cannot go now keeps its lock file: it is removed by the next cleaning once this owner is gone.
    if (RimuoviCartellaPasso(percorso())) ::unlink(nativo(QDir(temp_).filePath(nome_ + QStringLiteral(".lck"))).constData());
    ::close(fd_);
}

QString CartellaDiLavoro::percorso() const { return QDir(temp_).filePath(nome_) + QDir::separator(); }

QString CartellaDiLavoro::file(const QString& nome) const { return QDir(percorso()).filePath(nome); }

QString CartellaDiLavoro::creaFileEsterno(const QString& base) {
    if (!valida()) return {};
    QFile note(fileAnnotazioni(percorso()));
    if (!note.open(QIODevice::Append | QIODevice::WriteOnly)) {
        erroreUltimo() = EIO;
        return {};
    }
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString file = QFileInfo(base).absoluteFilePath() + QStringLiteral(".parziale-") + casuale();
        if (!annotabile(file)) break;
        const bool annotato = note.write(nativo(file) + '\n') > 0 && note.flush() && ::fsync(note.handle()) == 0;
        const int fd = annotato && !tagliato()
                           ? ::open(nativo(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                           : -1;
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        if (!annotato || errno != EEXIST) {
            esito(false);
            return {};
        }
    }
    erroreUltimo() = EEXIST;
    return {};
}

void PulisciCartelleAbbandonate(const QString& cartellaDati) {
    if (cartellaDati.isEmpty()) return;
    const QDir dati(cartellaDati);
    const QDir temp(dati.filePath(QStringLiteral("Temp")));
    for (const QString& nome : temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!nomeCartellaDiLavoro().match(nome).hasMatch()) continue;
        if (QFileInfo::exists(dati.filePath(nome + QStringLiteral(".piano")))) continue;  // its plan needs it
        const QString cartella = temp.filePath(nome);
        if (QFileInfo(cartella).isSymLink()) continue;
        const QByteArray blocco = nativo(temp.filePath(nome + QStringLiteral(".lck")));
        int fd = -1;
        if (prendiBloccoLibero(blocco, fd) == StatoBlocco::Tenuto) continue;
        // No lock file: the folder was made before lock files were, or its owner stopped while removing it.
        rimuoviAnnotati(cartella);
        if (RimuoviCartellaPasso(cartella) && fd >= 0) ::unlink(blocco.constData());
        if (fd >= 0) ::close(fd);
    }
    // A lock file without its folder: its owner stopped after making it and before making the folder, or after
    // removing the folder and before removing it. Its owner makes the folder only while it holds the lock, so
    // that a lock taken here and no folder found after it means that no one will make it.
    for (const QString& file : temp.entryList({QStringLiteral("*.lck")}, QDir::Files | QDir::Hidden)) {
        const QString nome = file.chopped(4);
        if (!nomeCartellaDiLavoro().match(nome).hasMatch()) continue;
        if (QFileInfo::exists(dati.filePath(nome + QStringLiteral(".piano")))) continue;  // its plan needs it
        const QString cartella = temp.filePath(nome);
        if (QFileInfo(cartella).exists() || QFileInfo(cartella).isSymLink()) continue;
        const QByteArray blocco = nativo(temp.filePath(file));
        int fd = -1;
        if (prendiBloccoLibero(blocco, fd) != StatoBlocco::Libero) continue;
        if (!QFileInfo(cartella).exists() && !QFileInfo(cartella).isSymLink()) ::unlink(blocco.constData());
        ::close(fd);
    }
}

}  // namespace plimo
