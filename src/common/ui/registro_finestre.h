// The program's windows by name. Every window of the program exists at most once: showing a window that is
// already loaded brings it to the front instead of loading it again. Windows are made by a factory registered
// under the window's name (shell/ui/tabella_finestre.cpp, one row per window) together with the window's own
// rule of placement; a window shown without waiting becomes a child window of the main window's area, a modal one
// a dialog over it.
//
// The registry gives every window it opens, in one place: the main window's background picture (when the
// parameters choose one and the window takes it), the size its contents need within the room it has (a child
// window that needs more than the area offers scrolls inside its frame), and its place by its rule.
//
// Usage in a window's own code:
//     MostraFinestra(QStringLiteral("MCFA"));               // modeless: open once, or bring to the front
//     MostraFinestraModale(QStringLiteral("AMC"));          // waits until the dialog closes
//     if (FinestreAperte() > 1) ...                         // another window is loaded and visible
// A factory (or the window's constructor) that cannot load the window throws std::exception; what() is the
// description the caller shows. A factory that gives nullptr has told the user why itself (a revision window
// whose registration cannot be read): the caller gets no description and shows nothing more.
#pragma once

#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

class QMdiSubWindow;

namespace plimo {

using FabbricaFinestra = std::function<QWidget*()>;

// Where a window stands when it opens, inside the room it has (the main window's area for a child window, the
// area of the main window for a dialog over it, the screen otherwise).
enum class Posto {
    Ottavo,          // centred across, its top at one eighth of the free height: the common rule
    Centro,          // centred both ways
    InAlto,          // centred across, at the top
    AngoloInAlto,    // at the top left corner
    SinistraOttavo,  // against the left edge, its top at one eighth of the free height
    InAltoRientrato, // at the top, 400 twips (5/18 of an inch) from the left edge
};

// The room left of a window placed InAltoRientrato: 400 twips at the screen's logical dots per inch.
int RientroInAlto(int puntiPerPollice);

struct RegolaFinestra {
    Posto posto = Posto::Ottavo;
    // Takes the main window's background picture when the parameters choose one.
    bool sfondo = true;
};

// The message of a window that cannot load, followed by the factory's description and ")".
inline const QString TestoModuloNonCaricato =
    QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (");

class RegistroFinestre {
public:
    static RegistroFinestre& istanza();

    // Adds or replaces the factory of `nome` and its rule.
    void registra(const QString& nome, FabbricaFinestra fabbrica, RegolaFinestra regola = {});
    void rimuovi(const QString& nome);
    // Whether a factory exists for `nome`: menu entries of windows that do not exist yet stay disabled.
    bool disponibile(const QString& nome) const;
    // The names of every registered window.
    QStringList nomi() const;
    // The rule of `nome` (the common rule for a name not registered).
    RegolaFinestra regola(const QString& nome) const;

    // The loaded window `nome` (the widget the factory made), or nullptr.
    QWidget* finestra(const QString& nome) const;

    // Shows `nome` without waiting. Returns the window, or nullptr with the failure's description in `errore`.
    QWidget* mostra(const QString& nome, QString* errore = nullptr);
    // Shows `nome` modally over the main window and returns the dialog's result once it is closed (-1 when it
    // could not be loaded, with the description in `errore`). A window that is not a QDialog is shown inside
    // one.
    int mostraModale(const QString& nome, QString* errore = nullptr);

    // The area of the main window that holds the child windows (nullptr: windows open as top-level windows).
    void impostaArea(QMdiArea* area);
    QMdiArea* area() const { return area_; }

    // The picture the windows take as their background when the parameters choose one (the main window's).
    void impostaSfondo(const QPixmap& sfondo) { sfondo_ = sfondo; }
    QPixmap sfondo() const { return sfondo_; }

    // For window tests: modal windows open without waiting (the call returns -1 at once, the window stays
    // modal and open until a test closes it).
    void impostaModaleSenzaAttesa(bool senzaAttesa) { senzaAttesa_ = senzaAttesa; }

    // A window whose frame has closed is no longer loaded: the next MostraFinestra of its name makes a new one at
    // once, even while the closed one waits to be destroyed.
    void dimentica(const QWidget* finestra);

    // Closes every loaded window through its own close handling. False when one of them refused to close.
    bool chiudiTutte();

    // Called after every change of the factories (the main window enables its menu items again).
    void impostaOsservatore(std::function<void()> osservatore) { osservatore_ = std::move(osservatore); }

private:
    struct Voce {
        FabbricaFinestra fabbrica;
        RegolaFinestra regola;
    };
    QWidget* crea(const QString& nome, QString* errore);

    std::map<QString, Voce> fabbriche_;
    std::map<QString, QPointer<QWidget>> caricate_;
    QPointer<QMdiArea> area_;
    QPixmap sfondo_;
    bool senzaAttesa_ = false;
    std::function<void()> osservatore_;
};

inline QWidget* MostraFinestra(const QString& nome, QString* errore = nullptr) {
    return RegistroFinestre::istanza().mostra(nome, errore);
}
inline int MostraFinestraModale(const QString& nome, QString* errore = nullptr) {
    return RegistroFinestre::istanza().mostraModale(nome, errore);
}

// What the registry does to a window it opens, for the few dialogs that a window shows by itself (before their
// exec()): the background picture, the size and the place by `regola`, over the window that shows them.
void PreparaFinestra(QWidget* finestra, RegolaFinestra regola = {});

// The background picture of the windows when the parameters choose one (null otherwise).
QPixmap SfondoFinestre();
// Gives `finestra` that background when the parameters ask for one.
void ApplicaSfondo(QWidget* finestra);

// The windows of the program that are loaded and visible, the main window included; a minimised child window
// counts, a loaded but hidden window does not. More than 1 means that another window is open.
int FinestreAperte();

// Closes `w` the way its frame's close box would: the child window that holds it, or the window itself.
bool ChiudiFinestra(QWidget* w);

// The child window of the main window's area that holds `w`, or nullptr.
QMdiSubWindow* SottoFinestraDi(const QWidget* w);

}  // namespace plimo
