// Record locks: a byte of a lock file beside the scope file stands for each record name. The byte is locked
// with fcntl, so a lock held by a process dies with it. fcntl locks belong to the process, so this file also
// keeps which handle of the process holds which record, and refuses a second handle. A workstation waiting
// for a lock marks itself on a reserved byte, and one that lets the lock go gives way to it for a moment.
#include "archive/gestore_archivi.h"
#include "archive/record_manager.h"
#include "archive/stato.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <map>
#include <fcntl.h>
#include <unistd.h>

namespace plimo {

using interno::GestoreArchivi;

namespace {

// A stable byte offset for a record of a table (62 bits, so that two records practically never share one;
// the places from 2^62 up are reserved).
qint64 posizioneBlocco(const QString& tabella, const QString& chiave) {
    const QByteArray h = QCryptographicHash::hash((tabella.toUpper() + u'\x1f' + chiave).toUtf8(), QCryptographicHash::Sha1);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(h[i]);
    return static_cast<qint64>(v & 0x3fffffffffffffffULL);
}

struct flock descrizione(qint64 posizione, short tipo) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(posizione);
    fl.l_len = 1;
    return fl;
}

// 0 when done; otherwise errno (EAGAIN or EACCES: held by another process).
int fcntlBlocco(int fd, qint64 posizione, short tipo) {
    struct flock fl = descrizione(posizione, tipo);
    while (fcntl(fd, F_SETLK, &fl) == -1) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Whether another process holds a lock on the place that a lock of `tipo` would meet.
bool tenutoAltrove(int fd, qint64 posizione, short tipo) {
    struct flock fl = descrizione(posizione, tipo);
    return fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

// The pause between two tries of a lock held elsewhere: short at first, so that a lock let go is taken at
// once, then longer.
void pausa(qint64 trascorsi) { QThread::usleep(trascorsi < 10 ? 100 : 1000); }

// The lock file and place of a record of an open handle; false when the handle is not open.
bool chiaveBlocco(int handle, const QString& nomeRecord, std::pair<QString, qint64>& chiave) {
    auto& g = GestoreArchivi::istanza();
    auto it = g.handles.find(handle);
    if (it == g.handles.end()) return false;
    const auto& a = it->second;
    chiave = {GestoreArchivi::fileBlocchiDi(a.file),
              posizioneBlocco(a.tabella, NormalizzaChiave(nomeRecord, a.lunghezzaChiave))};
    return true;
}

int bloccaPostoRiservato(const QString& fileAmbito, short tipo) {
    int fd = -1;
    const QString file = GestoreArchivi::fileBlocchiDi(fileAmbito);
    if (const int e = GestoreArchivi::istanza().descrittore(file, fd)) return e;
    if (const int e = fcntlBlocco(fd, PosizioneAmbitoInUso, tipo)) {
        if (e == EAGAIN || e == EACCES) return stato::Bloccato;
        GestoreArchivi::istanza().fileUltimoErrore = file;
        return stato::ErroreDisco;
    }
    return stato::Ok;
}

}  // namespace

int SegnaAmbitoInUso(const QString& fileAmbito) { return bloccaPostoRiservato(fileAmbito, F_RDLCK); }

int PrendiAmbitoEsclusivo(const QString& fileAmbito) { return bloccaPostoRiservato(fileAmbito, F_WRLCK); }

void LasciaAmbito(const QString& fileAmbito) { bloccaPostoRiservato(fileAmbito, F_UNLCK); }

int VmxLock(Handle handle, const QString& nomeRecord) {
    auto& g = GestoreArchivi::istanza();
    std::pair<QString, qint64> chiave;
    if (!chiaveBlocco(handle, nomeRecord, chiave)) return stato::HandleNonValido;
    if (auto held = g.blocchi.find(chiave); held != g.blocchi.end()) {
        if (held->second != handle) return stato::Bloccato;
        g.rilascioDifferito.erase(chiave);  // locked again before the transaction ended
        return stato::Ok;
    }
    int fd = -1;
    if (const int e = g.descrittore(chiave.first, fd)) return e;
    if (const int e = fcntlBlocco(fd, chiave.second, F_WRLCK)) {
        if (e == EAGAIN || e == EACCES) return stato::Bloccato;
        g.fileUltimoErrore = chiave.first;
        return stato::ErroreDisco;
    }
    g.blocchi[chiave] = handle;
    return stato::Ok;
}

int VmxUnlock(Handle handle, const QString& nomeRecord) {
    auto& g = GestoreArchivi::istanza();
    std::pair<QString, qint64> chiave;
    if (!chiaveBlocco(handle, nomeRecord, chiave)) return stato::HandleNonValido;
    auto held = g.blocchi.find(chiave);
    if (held == g.blocchi.end() || held->second != handle) return stato::Ok;
    if (g.livelloTransazione > 0) g.rilascioDifferito.insert(chiave);
    else g.rilasciaBlocco(chiave);
    return stato::Ok;
}

bool BloccoTenuto(Handle handle, const QString& nomeRecord) {
    auto& g = GestoreArchivi::istanza();
    std::pair<QString, qint64> chiave;
    if (!chiaveBlocco(handle, nomeRecord, chiave)) return false;
    const auto held = g.blocchi.find(chiave);
    return held != g.blocchi.end() && held->second == handle && !g.rilascioDifferito.count(chiave);
}

namespace interno {

QString GestoreArchivi::fileBlocchiDi(const QString& fileAmbito) {
    QString f = fileAmbito;
    if (f.endsWith(QLatin1String(".db"))) f.chop(3);
    return f + QStringLiteral(".lck");
}

// The descriptor is kept open for the life of the process: fcntl drops every lock of the process on a file
// when any descriptor of it is closed. Created with the mode the user's umask gives, so that every user of a
// shared folder may open it. A lock file that cannot be opened (a folder the user may not write, a file of
// another user, not a file) is a failure to report, never "held by another workstation", which would be
// retried.
int GestoreArchivi::descrittore(const QString& file, int& fd) {
    if (auto f = fileBlocchi.find(file); f != fileBlocchi.end()) {
        fd = f->second;
        return stato::Ok;
    }
    fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        fileUltimoErrore = file;
        return errno == EMFILE || errno == ENFILE ? stato::TroppiFileAperti : stato::ErroreDisco;
    }
    fileBlocchi[file] = fd;
    return stato::Ok;
}

void GestoreArchivi::segnaAttesa(const QString& file, qint64 segno, bool attesa) {
    int fd = -1;
    if (attesa) {
        if (descrittore(file, fd) == stato::Ok) fcntlBlocco(fd, segno, F_RDLCK);
    } else if (const auto f = fileBlocchi.find(file); f != fileBlocchi.end()) {
        fcntlBlocco(f->second, segno, F_UNLCK);  // a lock file never opened holds no mark
    }
}

void GestoreArchivi::cediIlPasso(const QString& file, qint64 segno) {
    const auto f = fileBlocchi.find(file);
    if (f == fileBlocchi.end()) return;
    QElapsedTimer tempo;
    tempo.start();
    while (tenutoAltrove(f->second, segno, F_WRLCK) && tempo.elapsed() < 20) QThread::usleep(50);
}

int GestoreArchivi::attendiBlocco(int handle, const QString& nomeRecord, int ms) {
    std::pair<QString, qint64> chiave;
    if (!chiaveBlocco(handle, nomeRecord, chiave)) return stato::HandleNonValido;
    const qint64 segno = segnoAttesa(chiave.second);
    segnaAttesa(chiave.first, segno, true);
    QElapsedTimer tempo;
    tempo.start();
    int s = stato::Bloccato;
    while (tempo.elapsed() < ms) {
        pausa(tempo.elapsed());
        if ((s = VmxLock(handle, nomeRecord)) != stato::Bloccato) break;
    }
    segnaAttesa(chiave.first, segno, false);
    return s;
}

bool GestoreArchivi::attendiConflitto(int ms) {
    QElapsedTimer tempo;
    tempo.start();
    if (conflitto.posizione < 0) return attendiFile(conflitto.fileAmbito, ms);
    const std::pair<QString, qint64> chiave{conflitto.fileBlocchi, conflitto.posizione};
    if (blocchi.count(chiave)) return false;  // another handle of this process: not let go while this waits
    int fd = -1;
    if (descrittore(chiave.first, fd) != stato::Ok) return false;
    const qint64 segno = segnoAttesa(chiave.second);
    segnaAttesa(chiave.first, segno, true);
    bool libero = false;
    while (!(libero = !tenutoAltrove(fd, chiave.second, F_WRLCK)) && tempo.elapsed() < ms) pausa(tempo.elapsed());
    segnaAttesa(chiave.first, segno, false);
    return libero;
}

void GestoreArchivi::notaConflittoFile(const QString& fileAmbito) {
    datoInUso = QFileInfo(fileAmbito).fileName();
    if (!conflitto.presente) conflitto = {true, fileBlocchiDi(fileAmbito), -1, datoInUso, fileAmbito};
}

void GestoreArchivi::notaConflittoRecord(int handle, const QString& nomeRecord) {
    std::pair<QString, qint64> chiave;
    if (conflitto.presente || !chiaveBlocco(handle, nomeRecord, chiave)) return;
    conflitto = {true, chiave.first, chiave.second, nomeRecord.trimmed(), {}};
}

void GestoreArchivi::rilasciaBlocco(const std::pair<QString, qint64>& chiave, bool cedi) {
    if (auto f = fileBlocchi.find(chiave.first); f != fileBlocchi.end()) fcntlBlocco(f->second, chiave.second, F_UNLCK);
    blocchi.erase(chiave);
    rilascioDifferito.erase(chiave);
    if (cedi) cediIlPasso(chiave.first, segnoAttesa(chiave.second));
}

// The locks a transaction let go are released at its end, often thousands at once (a closing of the year holds
// one per account). Each look for a waiting workstation costs as much as the locks the process holds, so one
// look over every waiting mark of a lock file comes first: where nobody waits, no lock needs to give way.
void GestoreArchivi::rilasciaDifferiti() {
    const auto differiti = rilascioDifferito;
    std::map<QString, bool> attese;
    for (const auto& chiave : differiti) {
        auto [voce, nuova] = attese.try_emplace(chiave.first, false);
        if (!nuova) continue;
        if (const auto f = fileBlocchi.find(chiave.first); f != fileBlocchi.end()) {
            struct flock fl = descrizione(segnoAttesa(0), F_WRLCK);
            fl.l_len = 0;  // to the end of the file's places: every record's waiting mark
            voce->second = fcntl(f->second, F_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
        }
    }
    for (const auto& chiave : differiti) rilasciaBlocco(chiave, attese[chiave.first]);
}

void GestoreArchivi::rilasciaBlocchi(int handle) {
    std::vector<std::pair<QString, qint64>> suoi;
    for (const auto& [chiave, h] : blocchi)
        if (h == handle) suoi.push_back(chiave);
    for (const auto& chiave : suoi) rilasciaBlocco(chiave);
}

}  // namespace interno
}  // namespace plimo
