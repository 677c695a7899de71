// REGBP, "Registrazione dati bilancio previsionale": the twelve monthly budget amounts of one account, found by
// its description (F5 the sub-accounts, F9 the most-used ones, type-ahead over the sub-accounts; the conti of
// all customers, suppliers and agents are typed by their description).
#pragma once

#include "reports/budget/budget.h"

#include <QWidget>
#include <array>

class QPushButton;

namespace plimo {

class CampoConto;
class CampoImporto;

class REGBP : public QWidget {
    Q_OBJECT
public:
    explicit REGBP(QWidget* parent = nullptr);

    CampoConto* text5;
    std::array<CampoImporto*, 12> text1{};  // "text1(1)" to "text1(12)": January to December
    QPushButton *command1, *Command2;

    // The account whose amounts the window shows (empty: none accepted).
    const QString& conto() const { return conto_; }
    void registra();

private:
    // The check of the description when it changed: true with an account accepted and its months loaded.
    bool verifica();
    void mostra(const ImportiMesi& mesi);
    void rifiuta();

    QString conto_;
    QString descrizione_;  // the description that named `conto_`
};

}  // namespace plimo
