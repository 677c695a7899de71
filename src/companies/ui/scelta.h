// SCELTA, "Scelte iniziali": the choice of the company and of the working year, shown modally by the start-up
// and by the menu key a1. Its OK makes the choice current (ConfermaScelta); closing it any other way ends the
// program.
#pragma once

#include "base/avanzamento_aggiornamento.h"
#include "companies/scelta_azienda.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace plimo {

// The OK of the choice: ApriScelta, the password through `dialoghi` when the company has one (asked with
// nothing held; a wrong one ends the program: Terminata), then CompletaScelta (see scelta_azienda.h).
EsitoScelta ConfermaScelta(const QString& ragioneSociale, const QString& anno, DialoghiScelta& dialoghi);

// Sizes a show-once window of the choice (SUGGER6, INFO5), gives it the background picture when `sfondo`, and
// places it centred on the screen, whatever the size and place of the window it stands over.
void PreparaInformazione(QDialog& finestra, bool sfondo);

class SCELTA : public QDialog, public DialoghiScelta, public AvanzamentoAggiornamento {
    Q_OBJECT

public:
    explicit SCELTA(QWidget* parent = nullptr);

    // The windows the OK opens; by default the real ones (PASS, SUGGER6, INFO5), modal. Tests bind their own.
    void impostaDialoghi(DialoghiScelta* dialoghi) { dialoghi_ = dialoghi; }

    // Click of Combo1 (a company picked) and its loss of focus.
    void Combo1_Click();
    void Combo1_LostFocus();
    // Click of Combo2 and its loss of focus.
    void Combo2_Click();
    void Combo2_LostFocus();
    void command1_Click();

    // DialoghiScelta: the real windows.
    bool chiediPassword(const QString& memorizzata) override;
    void mostraSugger6() override;
    void mostraInfo5() override;
    AvanzamentoAggiornamento* avanzamento() override { return this; }
    // AvanzamentoAggiornamento: the label and the bar of the journal rebuild.
    void inizio(int totale) override;
    void passo(int fatti) override;
    void fine() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void riempiAnni(bool dopoScelta);

    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QLabel* label3_ = nullptr;
    QProgressBar* barra_ = nullptr;
    DialoghiScelta* dialoghi_ = nullptr;
    bool chiusaDalProgramma_ = false;
};

}  // namespace plimo
