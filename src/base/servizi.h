// Everything the program asks or tells the user, and every outside program it starts, passes through one
// services interface. The program binds it to real Qt dialogs; tests bind it to scripted answers and record
// what was asked.
//
// Nothing may wait for a person while this workstation holds what others wait on (a transaction, a record
// lock): a question (a message with Yes and No), a chooser or a prompt asked then is refused, whatever the
// services bound. It is not shown, it is answered as closed or cancelled, and the bound services' `rifiuta`
// is told. A message with the OK button alone may be shown (inside a transaction Messaggio keeps it until the
// end).
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

// A font as the font chooser shows it: family, size in points and the effects.
struct CarattereScelto {
    QString famiglia;
    double punti = 0;
    bool grassetto = false;
    bool corsivo = false;
    bool barrato = false;
    bool sottolineato = false;
};

class Servizi {
public:
    virtual ~Servizi() = default;
    // The message window: the text, the type (16, 48, 64 OK; 4, 36, 292, 308 Yes/No) and the title (empty:
    // the application's title). Returns 1 OK, 6 Yes, 7 No, 0 when closed without a button.
    virtual int messaggio(const QString& testo, int tipo, const QString& titolo) = 0;
    virtual void beep() = 0;
    // The busy pointer over the whole program (true) or the normal one (false).
    virtual void puntatoreAttesa(bool attesa) = 0;

    // File and folder choosers: the chosen path, or an empty text when the user cancelled.
    // `filtro` in Qt's form, e.g. "Cartelle di lavoro (*.xlsx);;Tutti i file (*)".
    // Every save dialog of the program, as servizi() asks it, follows one rule: a name that ends in none of the
    // filter's extensions takes the first one, and a file that is already there is chosen only after "Il file
    // ... esiste già. Sostituirlo?" is answered Yes; any other answer opens the dialog again on that name. The
    // bound services show the dialog alone.
    virtual QString scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) = 0;
    virtual QString scegliFileDaSalvare(const QString& titolo, const QString& cartella, const QString& filtro) = 0;
    virtual QString scegliCartella(const QString& titolo, const QString& cartella) = 0;
    // The printer chooser: the chosen printer's name, or an empty text when the user cancelled. Its PDF output
    // is "PDF", or "PDF:" and the file when the chooser asked for it itself.
    virtual QString scegliStampante(const QString& attuale) = 0;
    // An input prompt: the typed text, or an empty text with `confermato` false when cancelled.
    virtual QString chiediTesto(const QString& titolo, const QString& etichetta, const QString& predefinito,
                                bool& confermato) = 0;
    // The same for a password: what is typed is not shown.
    virtual QString chiediPassword(const QString& titolo, const QString& etichetta, bool& confermato) {
        return chiediTesto(titolo, etichetta, QString(), confermato);
    }
    // Starts an outside program with an argument list (never through a shell). False when it cannot start.
    virtual bool avviaProgramma(const QString& programma, const QStringList& argomenti) = 0;
    // Opens a file or a link (file path, "mailto:", "http:") with the desktop's program for it.
    virtual bool apriDocumento(const QString& indirizzo) = 0;
    // Starts a program that hands the work over to another and then ends (the desktop's xdg-email): false also
    // when it ends at once reporting a failure (no program to hand over to). One still running after a short
    // wait is left to run. By default avviaProgramma().
    virtual bool avviaTramite(const QString& programma, const QStringList& argomenti) {
        return avviaProgramma(programma, argomenti);
    }

    // The colour chooser, opened on `rgb` (0xRRGGBB). True with the chosen colour in `rgb`; false, `rgb`
    // untouched, when the user cancelled.
    virtual bool scegliColore(quint32& rgb) { (void)rgb; return false; }
    // The font chooser, opened on `carattere`. True with the chosen font in `carattere`; false, `carattere`
    // untouched, when the user cancelled.
    virtual bool scegliCarattere(CarattereScelto& carattere) { (void)carattere; return false; }
    // The font chooser with the colour (0xRRGGBB) in the same dialog, opened on `carattere` and `rgb`. True with
    // both chosen; false, both untouched, when the user cancelled. By default the font chooser alone.
    virtual bool scegliCarattereEColore(CarattereScelto& carattere, quint32& rgb) {
        (void)rgb;
        return scegliCarattere(carattere);
    }

    // A question, a chooser or a prompt was asked while something others wait on was held (`cosa` names it
    // and its text). The program writes it to standard error and, in a debug build, aborts; the test
    // services fail the test.
    virtual void rifiuta(const QString& cosa);
};

// The services in force, behind the refusal above. Without a binding, messages are written to standard error
// and answered 0.
Servizi& servizi();
// Binds the services (not owned); nullptr restores the default.
void impostaServizi(Servizi* s);

// How the services learn whether something others wait on is held: the archive layer sets it (nullptr:
// nothing ever is).
void ImpostaTrattenuti(bool (*trattenuti)());
// True while something others wait on is held.
bool Trattenuti();

}  // namespace plimo
