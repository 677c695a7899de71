// The plan of a procedure that puts whole scope files in place or takes them away (a restore, a new year or
// company, a duplication, a deletion): before the first file moves, the list of moves is written to
// <data folder>/<working folder>.piano and synced; the files to put in place wait in the procedure's working
// folder under Temp, and each file taken away is moved there first. A plan that a stopped program left is found
// at the next start-up, before any archive opens, and finished when every file to put in place is there and
// whole (and the registry shows the procedure's own save done, when it has one), otherwise undone; then removed.
// The procedure itself uses the same moves, forward or back. While its owner works the plan file is locked, so
// that another workstation starting meanwhile leaves it alone.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace plimo {

class CartellaDiLavoro;

class PianoSpostamenti {
public:
    // The plan of the procedure `descrizione` (for the user: "ripristino degli archivi") of the data folder
    // `cartellaDati`, working in `lavoro`.
    PianoSpostamenti(const QString& cartellaDati, const CartellaDiLavoro& lavoro, const QString& descrizione);
    // Lets the plan file go: one not concluded stays for the next start-up.
    ~PianoSpostamenti();
    PianoSpostamenti(const PianoSpostamenti&) = delete;
    PianoSpostamenti& operator=(const PianoSpostamenti&) = delete;

    // The file `nome` of the data folder becomes `nuovo` (a file of the working folder); the one there, if any,
    // is moved aside.
    void sostituisci(const QString& nome, const QString& nuovo);
    // The file `nome` of the data folder goes (moved aside).
    void rimuovi(const QString& nome);
    // The plan is finished at start-up only when the registry gives company `codice` the name `ragioneSociale`
    // (empty: the code freed): the procedure's own save of the registry is done.
    void condizioneRegistro(const QString& codice, const QString& ragioneSociale);

    // Writes and syncs the plan: false, with errore(), when it could not (no plan is then left).
    bool scrivi();
    // Every move forward, or every move undone. False, with errore(), at the first that fails.
    bool avanti();
    bool indietro();
    // Syncs the data folder and removes the plan: the procedure is over, whichever way.
    bool concludi();

    // Why the last step failed, naming the file.
    QString errore() const { return errore_; }

    struct Voce {
        QString posto;       // file name in the data folder
        QString nuovo;       // what takes its place, relative to the data folder; empty: it goes
        QString precedente;  // where the one in place is moved aside, relative to the data folder
        bool presente = false;  // a file was in place when the plan was written
    };

private:
    QString cartella_, file_, lavoro_, descrizione_, errore_;
    std::vector<Voce> voci_;
    QString codice_, ragioneSociale_;
    bool conCondizione_ = false;
    int fd_ = -1;

    friend QStringList RecuperaPiani(const QString& cartellaDati);
    PianoSpostamenti() = default;
};

// At start-up, before any archive opens: every plan in `cartellaDati` that no running program holds is finished
// or undone and removed; the working folders that no program holds go. One text for the user per plan found.
QStringList RecuperaPiani(const QString& cartellaDati);

}  // namespace plimo
