// Record locks: a byte of a lock file beside the scope file stands for each record name. The byte is locked
// with fcntl, so a lock held by a process dies with it. fcntl locks belong to the process, so this file also
// keeps which handle of the process holds which record, and refuses a second handle.
#include "archive/gestore_archivi.h"
#include "archive/record_manager.h"
#include "archive/stato.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plimo {

using interno::GestoreArchivi;

namespace {

QString fileBlocchi(const QString& fileAmbito) {
    QString f = fileAmbito;
    if (f.endsWith(QLatin1String(".db"))) f.chop(3);
    return f + QStringLiteral(".lck");
}

// A stable byte offset for a record of a table (62 bits, so that two records practically never share one;
// the places from 2^62 up are reserved).
qint64 posizioneBlocco(const QString& tabella, const QString& chiave) {
    const QByteArray h = QCryptographicHash::hash((tabella.toUpper() + u'\x1f' + chiave).toUtf8(), QCryptographicHash::Sha1);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(h[i]);
    return static_cast<qint64>(v & 0x3fffffffffffffffULL);
}

// 0 when done; otherwise errno (EAGAIN or EACCES: held by another process).
int fcntlBlocco(int fd, qint64 posizione, short tipo) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(posizione);
    fl.l_len = 1;
    while (fcntl(fd, F_SETLK, &fl) == -1) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// The descriptor of a lock file, opened once and kept for the life of the process: fcntl drops every lock of
// the process on a file when any descriptor of it is closed.
int descrittoreBlocchi(const QString& file, int& fd) {
    auto& g = GestoreArchivi::istanza();
    if (auto f = g.fileBlocchi.find(file); f != g.fileBlocchi.end()) {
        fd = f->second;
        return stato::Ok;
    }
    // Created with the mode the user's umask gives, so that every user of a shared folder may open it. A
    // lock file that cannot be opened (a folder the user may not write, a file of another user, not a
    // file) is a failure to report, never "held by another workstation", which would be retried.
    fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        g.fileUltimoErrore = file;
        return errno == EMFILE || errno == ENFILE ? stato::TroppiFileAperti : stato::ErroreDisco;
    }
    g.fileBlocchi[file] = fd;
    return stato::Ok;
}

int bloccaPostoRiservato(const QString& fileAmbito, short tipo) {
    int fd = -1;
    const QString file = fileBlocchi(fileAmbito);
    if (const int e = descrittoreBlocchi(file, fd)) return e;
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
    auto it = g.handles.find(handle);
    if (it == g.handles.end()) return stato::HandleNonValido;
    const auto& a = it->second;
    const QString file = fileBlocchi(a.file);
    const auto chiave = std::make_pair(file, posizioneBlocco(a.tabella, NormalizzaChiave(nomeRecord, a.lunghezzaChiave)));
    if (auto held = g.blocchi.find(chiave); held != g.blocchi.end()) {
        if (held->second != handle) return stato::Bloccato;
        g.rilascioDifferito.erase(chiave);  // locked again before the transaction ended
        return stato::Ok;
    }
    int fd = -1;
    if (const int e = descrittoreBlocchi(file, fd)) return e;
    if (const int e = fcntlBlocco(fd, chiave.second, F_WRLCK)) {
        if (e == EAGAIN || e == EACCES) return stato::Bloccato;
        g.fileUltimoErrore = file;
        return stato::ErroreDisco;
    }
    g.blocchi[chiave] = handle;
    return stato::Ok;
}

int VmxUnlock(Handle handle, const QString& nomeRecord) {
    auto& g = GestoreArchivi::istanza();
    auto it = g.handles.find(handle);
    if (it == g.handles.end()) return stato::HandleNonValido;
    const auto& a = it->second;
    const QString file = fileBlocchi(a.file);
    const auto chiave = std::make_pair(file, posizioneBlocco(a.tabella, NormalizzaChiave(nomeRecord, a.lunghezzaChiave)));
    auto held = g.blocchi.find(chiave);
    if (held == g.blocchi.end() || held->second != handle) return stato::Ok;
    if (g.livelloTransazione > 0) g.rilascioDifferito.insert(chiave);
    else g.rilasciaBlocco(chiave);
    return stato::Ok;
}

namespace interno {

void GestoreArchivi::rilasciaBlocco(const std::pair<QString, qint64>& chiave) {
    if (auto f = fileBlocchi.find(chiave.first); f != fileBlocchi.end()) fcntlBlocco(f->second, chiave.second, F_UNLCK);
    blocchi.erase(chiave);
}

void GestoreArchivi::rilasciaDifferiti() {
    for (const auto& chiave : rilascioDifferito) rilasciaBlocco(chiave);
    rilascioDifferito.clear();
}

void GestoreArchivi::rilasciaBlocchi(int handle) {
    for (auto it = blocchi.begin(); it != blocchi.end();) {
        if (it->second == handle) {
            if (auto f = fileBlocchi.find(it->first.first); f != fileBlocchi.end()) fcntlBlocco(f->second, it->first.second, F_UNLCK);
            rilascioDifferito.erase(it->first);
            it = blocchi.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace interno
}  // namespace plimo
