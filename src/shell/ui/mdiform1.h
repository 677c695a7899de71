// MDIForm1: the program's one main window. Every other window opens inside its area or over it, and the program
// ends only through its exit sequence. It carries the menu bar `Menu1`, the toolbar `Picture5`, the status bar
// `XPPanel3` (hint line `Label1`, working year `Label3`, company name `Label4`) and the area of the child windows.
//
// The start-up creates it after reading the parameters, then writes the year and the company name of the
// company chosen:
//     MDIForm1 finestra;                              // menus, toolbar, parameters applied, windows registered
//     finestra.show();
//     finestra.ImpostaAnnoLavoro(anno);
//     finestra.ImpostaRagioneSociale(ragioneSociale);
// Closing it runs TerminaProgramma, which closes the archives itself and quits the event loop.
#pragma once

#include "common/parametri_finestre.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/voci_bloccate.h"
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <map>

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

namespace plimo {

class AreaFinestre;
class PannelloStato;

class MDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The main window while it exists, or nullptr.
    static MDIForm1* istanza();

    // The look from the parameters: toolbar, status bar, client-area picture and colour; at start-up also the
    // window background that the other windows take (a later change shows after a restart).
    void ApplicaParametri(const ParametriFinestre& parametri, bool avvio = false);

    // `Label3`: the working year, in red when it is not the year of today's date.
    void ImpostaAnnoLavoro(const QString& anno);
    // `Label4`: the company name (the backup window reads it back with RagioneSociale()).
    void ImpostaRagioneSociale(const QString& ragioneSociale);
    QString RagioneSociale() const;

    // The menu dispatch: the window of `chiave`, modal or not, refused while other windows are open where the
    // key is guarded; "non identificato " for a key of no menu.
    void EseguiComando(const QString& chiave);
    // The toolbar: the action of button `indice`.
    void PremiPulsante(int indice);

    // The exit sequence. True when the program ends (the archives are closed and the event loop quits); false
    // when it goes on (No to the question, a window that refuses to close, a backup accepted).
    bool TerminaProgramma();

    // The menu item of `chiave` and toolbar button `indice`, for the enable switches and for tests.
    QAction* azioneMenu(const QString& chiave) const;
    QToolButton* pulsante(int indice) const;
    QMdiArea* area() const;

    // The picture the other windows take as their background (null without a style).
    QPixmap SfondoFinestre() const { return pictureX_; }

    // Enabled state of the menu items and buttons: a window that does not exist yet stays disabled, and so do
    // the purchase-invoice and supplier credit-note entries while the other is open.
    void AggiornaVoci();

    // The backup reminder of the exit (the maintenance's PromemoriaBackup): returns 1 when it showed the
    // backup window, so that the program goes on. Without one, no reminder.
    static void impostaPromemoriaBackup(std::function<int()> promemoria);
    // What ending the program does (default: quit the event loop). Tests bind a recorder.
    void impostaFineProgramma(std::function<void()> fine) { fineProgramma_ = std::move(fine); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The caption: the program's own, followed by the title of the window in front while it is maximised.
    void AggiornaTitolo();
    void CostruisciMenu();
    void CostruisciBarra();
    void mostraFinestra(const QString& finestra, bool modale, const QString& testoErrore);

    AreaFinestre* area_ = nullptr;
    PannelloStato* pannello_ = nullptr;
    QToolBar* barra_ = nullptr;
    std::map<QString, QAction*> azioni_;
    std::map<int, QToolButton*> pulsanti_;
    QPixmap pictureX_;
    std::function<void()> fineProgramma_;
    QString titoloProprio_;
    bool terminato_ = false;
    bool inChiusura_ = false;
};

}  // namespace plimo
