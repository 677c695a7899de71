// Record locks: a byte of a lock file beside the scope file stands for each record name. The byte is locked
// with fcntl, so a lock held by a process dies with it. fcntl locks belong to the process, so this file also
// keeps which handle of the process holds which record, and refuses a second handle. A workstation waiting
// for a lock marks itself on a reserved byte, and one that lets the lock go gives way to it for a moment.
// Table locks: a reserved byte of the lock file stands for each table. A workstation holding any record lock
// of a table holds that byte shared (once, however many records); a write that locks most of a table may
// take the byte exclusively (BloccaTabella), and then locks the table's records in this process's map only,
// without a byte each: every other workstation is kept out of the whole table, and finds its records locked.
#include "archive/blocchi.h"
#include "archive/gestore_archivi.h"
#include "archive/record_manager.h"
#include "archive/scritture_in_sottofondo.h"
#include "archive/stato.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

using interno::GestoreArchivi;

namespace {

// The first 64 bits of the SHA-1 of a text: a stable place.
quint64 impronta(const QString& testo) {
    const QByteArray h = QCryptographicHash::hash(testo.toUtf8(), QCryptographicHash::Sha1);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(h[i]);
    return v;
}

// A stable byte offset for a record of a table (62 bits, so that two records practically never share one;
// the places from 2^62 up are reserved).
qint64 posizioneBlocco(const QString& tabella, const QString& chiave) {
    return static_cast<qint64>(impronta(tabella.toUpper() + u'\x1f' + chiave) & 0x3fffffffffffffffULL);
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

// Whether another workstation marks itself waiting for any record of the lock file.
bool qualcunoAttende(int fd) {
    struct flock fl = descrizione(GestoreArchivi::segnoAttesa(0), F_WRLCK);
    fl.l_len = 0;  // to the end of the file's places: every record's waiting mark
    return fcntl(fd, F_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
}

// The pause between two tries of a lock held elsewhere: short at first, so that a lock let go is taken at
// once, then longer.
void pausa(qint64 trascorsi) { QThread::usleep(trascorsi < 10 ? 100 : 1000); }

// The place of a table: from 5 * 2^60 to 6 * 2^60, clear of the scope's places (2^62 on) and of the waiting
// marks (6 * 2^60 on).
qint64 posizioneTabella(const QString& tabella) {
    return (qint64(5) << 60) + static_cast<qint64>(impronta(tabella.toUpper()) & ((quint64(1) << 60) - 1));
}

// The lock file and place of a record of an open handle, and the place of its table; false when the handle
// is not open.
bool chiaveBlocco(int handle, const QString& nomeRecord, std::pair<QString, qint64>& chiave, qint64* tabella = nullptr) {
    auto& g = GestoreArchivi::istanza();
    auto it = g.handles.find(handle);
    if (it == g.handles.end()) return false;
    const auto& a = it->second;
    chiave = {GestoreArchivi::fileBlocchiDi(a.file),
              posizioneBlocco(a.tabella, NormalizzaChiave(nomeRecord, a.lunghezzaChiave))};
    if (tabella) *tabella = posizioneTabella(a.tabella);
    return true;
}

// The lock file and table place of an open handle; false when the handle is not open.
bool chiaveTabella(int handle, std::pair<QString, qint64>& chiave) {
    auto& g = GestoreArchivi::istanza();
    auto it = g.handles.find(handle);
    if (it == g.handles.end()) return false;
    chiave = {GestoreArchivi::fileBlocchiDi(it->second.file), posizioneTabella(it->second.tabella)};
    return true;
}

// The status of a refused fcntl lock: 4 when another process holds the place, otherwise a failure of the file.
int statoRifiuto(int errore, const QString& file) {
    if (errore == EAGAIN || errore == EACCES) return stato::Bloccato;
    GestoreArchivi::istanza().fileUltimoErrore = file;
    return stato::ErroreDisco;
}

int bloccaPostoRiservato(const QString& fileAmbito, short tipo) {
    int fd = -1;
    const QString file = GestoreArchivi::fileBlocchiDi(fileAmbito);
    auto& g = GestoreArchivi::istanza();
    // A lock file never opened holds no mark to let go (and one removed with its scope file is not made again).
    if (tipo == F_UNLCK && !g.fileBlocchi.count(file)) return stato::Ok;
    if (const int e = g.descrittore(file, fd)) return e;
    if (const int e = fcntlBlocco(fd, PosizioneAmbitoInUso, tipo)) return statoRifiuto(e, file);
    return stato::Ok;
}

}  // namespace

int SegnaAmbitoInUso(const QString& fileAmbito) { return bloccaPostoRiservato(fileAmbito, F_RDLCK); }

int PrendiAmbitoEsclusivo(const QString& fileAmbito) {
    // A file about to be replaced or removed is written by no write made apart.
    AttendiScritture();
    return bloccaPostoRiservato(fileAmbito, F_WRLCK);
}

void LasciaAmbito(const QString& fileAmbito) { bloccaPostoRiservato(fileAmbito, F_UNLCK); }

void RimuoviBloccoAmbito(const QString& fileAmbito) {
    auto& g = GestoreArchivi::istanza();
    const QString file = GestoreArchivi::fileBlocchiDi(fileAmbito);
    // Removed while the place is still held, so that no other program takes the file meanwhile; then this
    // program's descriptor goes, and with it every mark it held there.
    ::unlink(QFile::encodeName(file).constData());
    if (const auto f = g.fileBlocchi.find(file); f != g.fileBlocchi.end()) {
        ::close(f->second);
        g.fileBlocchi.erase(f);
    }
}

int VmxLock(Handle handle, const QString& nomeRecord) {
    auto& g = GestoreArchivi::istanza();
    GestoreArchivi::PostoRecord posto;
    if (!g.postoRecord(handle, nomeRecord, posto)) return stato::HandleNonValido;
    return g.blocca(handle, posto);
}

namespace interno {

int GestoreArchivi::blocca(int handle, const PostoRecord& posto) {
    const auto& [chiave, tabella] = posto;
    if (auto held = blocchi.find(chiave); held != blocchi.end()) {
        if (held->second.handle != handle) return stato::Bloccato;
        rilascioDifferito.erase(chiave);  // locked again before the transaction ended
        return stato::Ok;
    }
    int fd = -1;
    if (const int e = descrittore(chiave.first, fd)) return e;
    auto [uso, nuova] = tabelle.try_emplace({chiave.first, tabella});
    // While this process holds the table exclusively no other workstation holds any record of it.
    const bool soloQui = uso->second.esclusiva != 0;
    if (!soloQui) {
        // The table's place first, shared (a workstation holding the table exclusively refuses it); then the
        // record's own byte.
        int e = uso->second.record == 0 ? fcntlBlocco(fd, tabella, F_RDLCK) : 0;
        if (e == 0 && (e = fcntlBlocco(fd, chiave.second, F_WRLCK)) != 0 && uso->second.record == 0)
            fcntlBlocco(fd, tabella, F_UNLCK);
        if (e != 0) {
            if (nuova) tabelle.erase(uso);
            return statoRifiuto(e, chiave.first);
        }
    }
    ++uso->second.record;
    blocchi[chiave] = {handle, tabella, soloQui};
    return stato::Ok;
}

}  // namespace interno

int BloccaTabella(Handle handle) {
    auto& g = GestoreArchivi::istanza();
    std::pair<QString, qint64> chiave;
    if (!chiaveTabella(handle, chiave)) return stato::HandleNonValido;
    int fd = -1;
    if (const int e = g.descrittore(chiave.first, fd)) return e;
    auto [uso, nuova] = g.tabelle.try_emplace(chiave);
    if (uso->second.esclusiva == handle) {
        uso->second.rilascioDifferito = false;  // taken again before the transaction ended
        return stato::Ok;
    }
    if (uso->second.esclusiva != 0) return stato::Bloccato;  // another handle of this process
    // One call, whether the place was held shared by this process (record locks of the table) or not at all.
    if (const int e = fcntlBlocco(fd, chiave.second, F_WRLCK)) {
        if (nuova) g.tabelle.erase(uso);
        return statoRifiuto(e, chiave.first);
    }
    uso->second.esclusiva = handle;
    return stato::Ok;
}

void SbloccaTabella(Handle handle) {
    auto& g = GestoreArchivi::istanza();
    std::pair<QString, qint64> chiave;
    if (!chiaveTabella(handle, chiave)) return;
    const auto uso = g.tabelle.find(chiave);
    if (uso == g.tabelle.end() || uso->second.esclusiva != handle) return;
    if (g.livelloTransazione > 0) uso->second.rilascioDifferito = true;
    else g.rilasciaTabella(chiave);
}

int VmxUnlock(Handle handle, const QString& nomeRecord) {
    auto& g = GestoreArchivi::istanza();
    GestoreArchivi::PostoRecord posto;
    if (!g.postoRecord(handle, nomeRecord, posto)) return stato::HandleNonValido;
    g.sblocca(handle, posto.chiave);
    return stato::Ok;
}

bool BloccoTenuto(Handle handle, const QString& nomeRecord) {
    auto& g = GestoreArchivi::istanza();
    GestoreArchivi::PostoRecord posto;
    return g.postoRecord(handle, nomeRecord, posto) && g.tiene(handle, posto.chiave);
}

namespace interno {

bool GestoreArchivi::postoRecord(int handle, const QString& nomeRecord, PostoRecord& posto) const {
    return chiaveBlocco(handle, nomeRecord, posto.chiave, &posto.tabella);
}

void GestoreArchivi::sblocca(int handle, const std::pair<QString, qint64>& chiave) {
    const auto held = blocchi.find(chiave);
    if (held == blocchi.end() || held->second.handle != handle) return;
    if (livelloTransazione > 0) rilascioDifferito.insert(chiave);
    else rilasciaBlocco(chiave);
}

bool GestoreArchivi::tiene(int handle, const std::pair<QString, qint64>& chiave) const {
    const auto held = blocchi.find(chiave);
    return held != blocchi.end() && held->second.handle == handle && !rilascioDifferito.count(chiave);
}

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
        struct stat st {};
        if (::fstat(f->second, &st) != 0 || st.st_nlink > 0) {
            fd = f->second;
            return stato::Ok;
        }
        // Removed with its scope file by another program (a year deleted): the file made there since is the
        // one the others lock.
        ::close(f->second);
        fileBlocchi.erase(f);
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
    // Free when neither the record nor its whole table is held elsewhere.
    const auto tenuto = [&] {
        return tenutoAltrove(fd, chiave.second, F_WRLCK) ||
               (conflitto.tabella >= 0 && tenutoAltrove(fd, conflitto.tabella, F_RDLCK));
    };
    bool libero = false;
    while (!(libero = !tenuto()) && tempo.elapsed() < ms) pausa(tempo.elapsed());
    segnaAttesa(chiave.first, segno, false);
    return libero;
}

void GestoreArchivi::notaConflittoFile(const QString& fileAmbito) {
    datoInUso = QFileInfo(fileAmbito).fileName();
    if (!conflitto.presente) conflitto = {true, fileBlocchiDi(fileAmbito), -1, -1, datoInUso, fileAmbito};
}

void GestoreArchivi::notaConflittoRecord(int handle, const QString& nomeRecord) {
    std::pair<QString, qint64> chiave;
    qint64 tabella = -1;
    if (conflitto.presente || !chiaveBlocco(handle, nomeRecord, chiave, &tabella)) return;
    conflitto = {true, chiave.first, chiave.second, tabella, nomeRecord.trimmed(), {}};
}

void GestoreArchivi::rilasciaBlocco(const std::pair<QString, qint64>& chiave, bool cedi) {
    rilascioDifferito.erase(chiave);
    const auto held = blocchi.find(chiave);
    if (held == blocchi.end()) return;
    const BloccoDelProcesso b = held->second;
    blocchi.erase(held);
    const auto f = fileBlocchi.find(chiave.first);
    if (f != fileBlocchi.end() && !b.soloQui) fcntlBlocco(f->second, chiave.second, F_UNLCK);
    // The table's shared place goes with the last record, unless the table is held exclusively.
    if (const auto uso = tabelle.find({chiave.first, b.tabella}); uso != tabelle.end() && --uso->second.record <= 0) {
        if (uso->second.esclusiva == 0) {
            if (f != fileBlocchi.end()) fcntlBlocco(f->second, b.tabella, F_UNLCK);
            tabelle.erase(uso);
        }
    }
    // A record locked under the table lock is free to others only when the table is let go.
    if (cedi && !b.soloQui) cediIlPasso(chiave.first, segnoAttesa(chiave.second));
}

void GestoreArchivi::rilasciaTabella(const std::pair<QString, qint64>& tabella, bool cedi) {
    const auto uso = tabelle.find(tabella);
    if (uso == tabelle.end() || uso->second.esclusiva == 0) return;
    uso->second.esclusiva = 0;
    uso->second.rilascioDifferito = false;
    const auto f = fileBlocchi.find(tabella.first);
    if (f == fileBlocchi.end()) {  // never without its descriptor: the table place was locked through it
        tabelle.erase(uso);
        return;
    }
    // The records still held get their own bytes before the table is opened to others: nobody else can hold
    // them meanwhile.
    for (auto& [chiave, b] : blocchi) {
        if (!b.soloQui || chiave.first != tabella.first || b.tabella != tabella.second) continue;
        fcntlBlocco(f->second, chiave.second, F_WRLCK);
        b.soloQui = false;
    }
    fcntlBlocco(f->second, tabella.second, uso->second.record > 0 ? F_RDLCK : F_UNLCK);
    if (uso->second.record <= 0) tabelle.erase(uso);
    if (!cedi) return;
    // Whoever waits for a record of the table may take it now: a moment for it, as for a record let go.
    QElapsedTimer tempo;
    tempo.start();
    while (qualcunoAttende(f->second) && tempo.elapsed() < 20) QThread::usleep(50);
}

// The locks a transaction let go are released at its end, often thousands at once (a closing of the year holds
// one per account). Each look for a waiting workstation costs as much as the locks the process holds, so one
// look over every waiting mark of a lock file comes first: where nobody waits, no lock needs to give way.
void GestoreArchivi::rilasciaDifferiti() {
    const auto differiti = rilascioDifferito;
    std::vector<std::pair<QString, qint64>> tabelleDifferite;
    for (const auto& [chiave, uso] : tabelle)
        if (uso.rilascioDifferito) tabelleDifferite.push_back(chiave);
    std::map<QString, bool> attese;
    const auto attende = [&](const QString& file) {
        auto [voce, nuova] = attese.try_emplace(file, false);
        if (nuova)
            if (const auto f = fileBlocchi.find(file); f != fileBlocchi.end()) voce->second = qualcunoAttende(f->second);
        return voce->second;
    };
    for (const auto& chiave : differiti) rilasciaBlocco(chiave, attende(chiave.first));
    for (const auto& chiave : tabelleDifferite) rilasciaTabella(chiave, attende(chiave.first));
}

void GestoreArchivi::rilasciaBlocchi(int handle) {
    std::vector<std::pair<QString, qint64>> suoi, sueTabelle;
    for (const auto& [chiave, b] : blocchi)
        if (b.handle == handle) suoi.push_back(chiave);
    for (const auto& [chiave, uso] : tabelle)
        if (uso.esclusiva == handle) sueTabelle.push_back(chiave);
    for (const auto& chiave : suoi) rilasciaBlocco(chiave);
    for (const auto& chiave : sueTabelle) rilasciaTabella(chiave);
}

}  // namespace interno
}  // namespace plimo
