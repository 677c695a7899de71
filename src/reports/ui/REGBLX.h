// REGBLX, "Registrazione schema bilancio": the editor of the company's balance-sheet schemas. The sheet shows
// rows 1 to 999 (A description, B formula, C the row's accounts); the accounts of the chart are added to the
// active row with "+" or "-"; a schema is loaded by choosing its name, saved with "&Registra" and deleted
// with "&Elimina".
#pragma once

#include "reports/schema/editor_schema.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;

namespace plimo {

class ModelloSchema;

class REGBLX : public QWidget {
    Q_OBJECT
public:
    explicit REGBLX(QWidget* parent = nullptr);

    QComboBox* Combo1;  // the schema's name
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QListWidget *List1, *List2;
    QLabel *Label1, *Label2;
    QPushButton *Command7, *Command8, *Command9;
    QPushButton *Command4, *Command5, *Command10;
    QPushButton *Command1, *Command3, *Command2;
    QTableView* F1Book2;

    EditorSchema& editor() { return editor_; }
    // The sheet's selection and active cell (rows and columns from 1), as the user's click leaves them.
    void selezionaCella(int riga, int colonna);
    void selezionaRighe(int riga1, int riga2);
    // What the user typed into a cell of column A or B; false when it was refused.
    bool immetti(int riga, int colonna, const QString& testo);

    void aggiungi(QChar segno);
    void rimuovi();
    void inserisciRiga();
    void cancellaRiga();
    void intestazione();
    void carica(const QString& nome);
    void registra();
    void elimina();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void caricaConti(const QStringList& tipi);
    void elencoSchemi();
    // The active row when the selection lies within one row; 0 otherwise.
    int rigaSelezionata() const;
    void mostraVoci(int riga);
    void aggiornaFoglio();
    void svuotaTutto();
    // Drops the completion the name field proposes and the user has not taken: the name is what was typed.
    void lasciaProposta();
    // Follows the completion the name field shows while it has the focus: the field's own exit takes the
    // selection of the proposed tail away before the window learns of the exit.
    void seguiProposta();
    // A key (other than Tab) or a click in the name field is being handled: a proposal the first change it makes
    // takes away is gone.
    void gesto();
    // The event being handled picks a name of the list: the name it shows is loaded.
    void attendiScelta();

    EditorSchema editor_;
    ModelloSchema* modello_;
    bool sceltaNellElenco_ = false;  // a click or a key in the open list of names, until its choice is handled
    // The name field's text with a proposed tail, and the part of it typed; empty when nothing is proposed.
    QString proposta_;
    QString digitato_;
    bool gestoNelCampo_ = false;
};

}  // namespace plimo
