// The steps on whole files of the data folder - create, rename, remove, sync - taken through one door, so that
// a test can make any of them fail; the full-disk errors they meet; and the working folders under Temp, each
// with a lock file that its owner holds while it works, so that a folder left by a program that stopped is
// told from one that another workstation is still using.
#pragma once

#include <QString>

namespace plimo {

// For tests: the n-th file step counted from now fails (0: none fails) and changes nothing. With `crollo` every
// step after it fails too, as if the program had stopped there. And the number of steps counted since.
void SimulaGuastoFile(int n, bool crollo = false);
int PassiFileContati();

// One step each; false on failure, with the system's error kept for ErroreUltimoPasso().
bool CreaCartellaPasso(const QString& cartella);
// Renames `da` to `a`, replacing `a` (one atomic step on one disk).
bool RinominaPasso(const QString& da, const QString& a);
// Renames `da` to `a` only when no `a` is there (a file put there meanwhile by another program stays): false with
// EEXIST when there is one. One step; where the folder cannot do it atomically, `a` is made a second name of
// `da` first, so that for a moment both names stand for the one file.
bool RinominaSenzaSostituirePasso(const QString& da, const QString& a);
// True when `a` and `b` are names of one file.
bool StessoFile(const QString& a, const QString& b);
// Removes a file; a file that is not there is no failure.
bool RimuoviPasso(const QString& file);
// Removes a folder with everything in it; a folder that is not there is no failure.
bool RimuoviCartellaPasso(const QString& cartella);
// Makes a file's content, or a folder's names, durable on the disk.
bool SincronizzaPasso(const QString& fileOCartella);
// Creates `file` with `dati`, written and synced (two steps), locked for its owner (see BloccaProprietario):
// the open descriptor, or -1 when it failed (nothing is then left).
int CreaFileBloccato(const QString& file, const QByteArray& dati);
// Writes `dati` to `file` whole: a new file beside it, written and synced, renamed into place, the folder
// synced. Four steps.
bool ScriviFileIntero(const QString& file, const QByteArray& dati);

// The system's error of the last step that failed (errno), 0 when none.
int ErroreUltimoPasso();
// True for the errors of a full disk: no space left, a quota or a file-size limit reached.
bool ErroreDiscoPieno(int errore);
// "Il disco è pieno: ..." naming the file that could not be written.
QString TestoDiscoPieno(const QString& file);
// What a failed step on `file` tells the user: the full-disk text, or the system's reason.
QString TestoPassoFallito(const QString& file);

// A working folder of a procedure: <data folder>/Temp/<prefisso>-XXXXXX, with the lock file
// <...>-XXXXXX.lck beside it, made first and held for as long as the object lives. The folder and its lock
// file go with the object.
class CartellaDiLavoro {
public:
    CartellaDiLavoro(const QString& cartellaDati, const QString& prefisso);
    ~CartellaDiLavoro();
    CartellaDiLavoro(const CartellaDiLavoro&) = delete;
    CartellaDiLavoro& operator=(const CartellaDiLavoro&) = delete;

    bool valida() const { return fd_ >= 0; }
    // Why it could not be made (for the user), when not valida().
    QString errore() const { return errore_; }
    // The folder's name ("ripristino-a1B2c3") and path (ending with the separator).
    QString nome() const { return nome_; }
    QString percorso() const;
    QString file(const QString& nome) const;
    // Creates a new empty file <base>-XXXXXX outside the folder (a partial zip beside its target), readable by
    // its owner only, noted first so that it goes with the folder when its owner stops before removing it.
    // Its path, or empty when it could not be made (ErroreUltimoPasso() tells why).
    QString creaFileEsterno(const QString& base);

private:
    QString temp_, nome_, errore_;
    int fd_ = -1;
};

// Removes the working folders under <cartellaDati>/Temp that no running program holds, with the files they
// noted, except a folder whose plan is still in the data folder (its recovery needs it); and the lock files
// left there without their folder that no running program holds.
void PulisciCartelleAbbandonate(const QString& cartellaDati);

// The open-file-description lock of a file that tells a working owner from a stopped one: taken without
// waiting; false when another owner holds it. Released when `fd` is closed.
bool BloccaProprietario(int fd);

}  // namespace plimo
