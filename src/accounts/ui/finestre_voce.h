// The windows on one chart entry named by its description: VARPC (change), VISPC (view), anpc (deletion).
#pragma once

#include "accounts/variazione_conto.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plimo {

class CampoConto;
class CampoImporto;

// "Variazione Piano dei Conti".
class VARPC : public QWidget {
    Q_OBJECT
public:
    explicit VARPC(QWidget* parent = nullptr);
    CampoConto* text7;
    QLineEdit* text1;
    CampoImporto* text6;
    QPushButton *command1, *Command3;
    // Leaving the account field: finds the entry and shows it.
    void trovaVoce();
    void registra();

private:
    VoceTrovata voce_;
};

// "Piano dei Conti": the four totals and the place in the chart.
class VISPC : public QWidget {
    Q_OBJECT
public:
    explicit VISPC(QWidget* parent = nullptr);
    CampoConto* text1;
    QLabel *Label15, *Label16, *Label17, *Label18, *Label4, *Label3, *Label2;
    void risolvi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// "Annullamento voce del piano dei conti".
class anpc : public QDialog {
    Q_OBJECT
public:
    explicit anpc(QWidget* parent = nullptr);
    CampoConto* text1;
    QPushButton *command1, *command2;
    void elimina();

private:
    bool controlla(bool uscita);
    bool rifiutata_ = false;  // the last check of the field refused its entry
};

}  // namespace plimo
