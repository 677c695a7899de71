// The spreadsheet window `Foglio` ("Foglio elettronico"): the sheet `F1Book1` under a toolbar with the commands
// p1 .. p19, the border panel `Frame1`, the zoom list `Combo1` and the name box `TEXT1`. The user works on a
// free sheet in it; report windows fill it (common/foglio/riempimento.h) and either leave it on screen or hand
// it to the outside spreadsheet program. It exists at most once.
//
// Wiring by the main window: InstallaFoglio() once at start-up; Foglio::impostaCaricatore() so that a report's
// first use opens the window as a child window of the main window; ImpostaMenuFoglio() with the popup
// "PopMenu3", whose items call EseguiVoceMenuFoglio() (or the public methods below).
#pragma once

#include "common/foglio/foglio_dati.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QToolBar;
class QAction;
class QDialog;
class QPushButton;

namespace plimo {

class TabellaFoglio;
class FiltroVirgolaTastierino;

class Foglio : public QWidget {
    Q_OBJECT

public:
    explicit Foglio(QWidget* parent = nullptr);
    ~Foglio() override;

    // The loaded window, or nullptr.
    static Foglio* istanza();
    // The loaded window; loads it (shown, with an empty sheet "Foglio1") when it is not loaded.
    static Foglio* carica();
    // How the window is loaded and shown: the main window opens it as one of its child windows. Without it the
    // window opens on its own.
    static void impostaCaricatore(std::function<Foglio*()> caricatore);

    // The account search of F5 over the chart: true with the chosen description, false when the search was
    // closed with Esc. The default opens ricerca1.
    using RicercaConto = std::function<bool(QWidget* sopra, const QString& testo, QString& scelto)>;
    static void impostaRicercaConto(RicercaConto ricerca);
    // For window tests: the dialogs of the menu open without waiting (they stay open until a test closes them).
    static void impostaDialoghiSenzaAttesa(bool si);

    FoglioDati& F1Book1() { return dati_; }
    TabellaFoglio* tabella() const { return tabella_; }
    QString nomeFoglio() const;

    // The window's state, as the toolbar leaves it.
    int foglioModificato() const { return foglioModificato_; }
    int grigliaAttiva() const { return grigliaAttiva_; }
    int bordiVisibili() const { return bordiVisibili_; }

    // A toolbar command by its key ("p1" .. "p19"); keys not in the toolbar do nothing.
    void eseguiPulsante(const QString& chiave);
    // Border button 0 .. 11 of the panel.
    void eseguiBordo(int pulsante);
    // F5 on the active cell.
    void ricercaConto();

    // The commands of the sheet's right-button menu and of the edit menu, on the selection.
    void taglia();
    void copia();
    void incolla();
    void cancella();
    void inserisciCelle(int modo);
    void eliminaCelle(int modo);
    void altezzaRiga();        // fogliod1 on the row height
    void larghezzaColonna();   // fogliod1 on the column width
    void larghezzaColonnaAutomatica();
    void formatoNumero();      // fogliod2
    void ordinamento();        // fogliod3
    void sommaAutomatica();    // SommaFoglio
    void aggiornaDati();       // RiempiFoglio
    void impostazioniStampa(); // FOGLIO2
    // The user changed the sheet: the closing question will ask.
    void segnaModifica() { foglioModificato_ = 1; }

    // NascondiFoglio, ApriFoglioEsterno and SalvaFoglioEsterno on this window.
    void nascondi();
    void apriFoglioEsterno();
    void salvaFoglioEsterno();

    // The frame that shows the window: its child window in the main window's area, or the window itself.
    QWidget* cornice();
    // Hands the current cell's editing over to the sheet (before a command acts on it).
    void terminaModifica();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void costruisci();
    void nuovo();
    void apri();
    void salva();
    void stampa();
    void ordina(int verso);
    void ordinaCrescente();
    void ordinaDecrescente();
    void allineaASinistra();
    void centra();
    void allineaADestra();
    void centraFraLeCelle();
    void coloreSfondo();
    void font();
    void allinea(int orizzontale);
    void griglia();
    void bordi();
    void zoomScelto(int indice);
    void nomeModificato();
    void aspettoDopoApertura();
    void dialogo(QDialog* finestra);

    FoglioDati dati_;
    TabellaFoglio* tabella_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QWidget* frame1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    FiltroVirgolaTastierino* filtro_ = nullptr;
    int foglioModificato_ = 0;
    int grigliaAttiva_ = 1;
    int bordiVisibili_ = 0;
    bool chiusa_ = false;
};

// Binds the spreadsheet window to the report fill (call once at start-up).
void InstallaFoglio();

// The sheet's procedures on the loaded window (nothing when none is loaded, except NascondiFoglio, which
// loads it).
void NascondiFoglio();
void ApriFoglioEsterno();
void SalvaFoglioEsterno();

// The right-button menu of the sheet: the main window sets the procedure that shows "PopMenu3" at a screen
// point; MenuFoglio() shows it at the mouse cursor.
void ImpostaMenuFoglio(std::function<void(const QPoint&)> mostra);
void MenuFoglio();
// The items of "PopMenu3" by key ("pop3a" .. "pop3r") on the loaded window; false for other keys.
bool EseguiVoceMenuFoglio(const QString& chiave);

}  // namespace plimo
