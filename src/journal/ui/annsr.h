// annsr, "Annullamento singola registrazione": deletes one journal line, and only that line, chosen from the
// lines listed from a date; after a deletion it offers the rebuild of the progressive totals at once.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace plimo {

class CampoData;

class annsr : public QDialog {
    Q_OBJECT
public:
    explicit annsr(QWidget* parent = nullptr);
    // Lists the lines from the typed date (a date left empty is today's).
    void riempi();
    // Deletes the chosen line after the two questions.
    void elimina();

    CampoData* text1;
    QListWidget* List1;
    QPushButton *command2, *command1;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void rigaScomparsa();

    bool avvisato_ = false;
};

}  // namespace plimo
