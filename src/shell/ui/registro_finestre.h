// The program's windows by name. Every window of the program exists at most once: showing a window that is
// already loaded brings it to the front instead of loading it again. Windows are made by a factory registered
// under the window's name (see tabella_finestre.cpp, one row per window); a window shown without waiting becomes
// a child window of the main window's area, a modal one a dialog over it. Every window opens at the size its
// contents need (kit::Dimensiona).
//
// Usage in a window's own code:
//     MostraFinestra(QStringLiteral("MCFA"));               // modeless: open once, or bring to the front
//     MostraFinestraModale(QStringLiteral("AMC"));          // waits until the dialog closes
//     if (FinestreAperte() > 1) ...                         // another window is loaded and visible
// A factory (or the window's constructor) that cannot load the window throws std::exception; what() is the
// description the caller shows.
#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QMdiSubWindow;

namespace plimo {

using FabbricaFinestra = std::function<QWidget*()>;

class RegistroFinestre {
public:
    static RegistroFinestre& istanza();

    // Adds or replaces the factory of `nome`.
    void registra(const QString& nome, FabbricaFinestra fabbrica);
    void rimuovi(const QString& nome);
    // Whether a factory exists for `nome`: menu entries of windows that do not exist yet stay disabled.
    bool disponibile(const QString& nome) const;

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

    // For window tests: modal windows open without waiting (the call returns -1 at once, the window stays
    // modal and open until a test closes it).
    void impostaModaleSenzaAttesa(bool senzaAttesa) { senzaAttesa_ = senzaAttesa; }

    // Closes every loaded window through its own close handling. False when one of them refused to close.
    bool chiudiTutte();

    // Called after every change of the factories (the main window enables its menu items again).
    void impostaOsservatore(std::function<void()> osservatore) { osservatore_ = std::move(osservatore); }

private:
    QWidget* crea(const QString& nome, QString* errore);
    QMdiSubWindow* inArea(QWidget* w);

    std::map<QString, FabbricaFinestra> fabbriche_;
    std::map<QString, QPointer<QWidget>> caricate_;
    QPointer<QMdiArea> area_;
    bool senzaAttesa_ = false;
    std::function<void()> osservatore_;
};

inline QWidget* MostraFinestra(const QString& nome, QString* errore = nullptr) {
    return RegistroFinestre::istanza().mostra(nome, errore);
}
inline int MostraFinestraModale(const QString& nome, QString* errore = nullptr) {
    return RegistroFinestre::istanza().mostraModale(nome, errore);
}

// The windows of the program that are loaded and visible, the main window included; a minimised child window
// counts, a loaded but hidden window does not. More than 1 means that another window is open.
int FinestreAperte();

// Closes `w` the way its frame's close box would: the child window that holds it, or the window itself.
bool ChiudiFinestra(QWidget* w);

// Places a window as the program's windows place themselves: centred across the free width and at
// 1/`divisoreAlto` of the free height (of the main window's area for a child window, of the main window for a
// dialog over it, of the screen otherwise).
// A window that sets the property ProprietaDivisoreAlto (an int) chooses its own fraction; one that sets
// ProprietaInAltoASinistra (true) stands at the top left corner.
void PosizionaFinestra(QWidget* w, int divisoreAlto = 8);
inline constexpr const char* ProprietaDivisoreAlto = "divisoreAlto";
inline constexpr const char* ProprietaInAltoASinistra = "inAltoASinistra";

}  // namespace plimo
