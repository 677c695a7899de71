// The word processor's own dialogs that stand in for those of a word-processing control: the print choice
// (printer, page range, copies), find and replace, and the borders of a table.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTextEdit;

namespace plimo {

struct SceltaStampa {
    QString stampante;  // empty: the one in use (or the PDF file when none is installed)
    int prima = 1;
    int ultima = 1;
    int copie = 1;
};

// The printer dialog over a document of `pagine` pages: 1 copy, every page.
class DialogoStampa : public QDialog {
    Q_OBJECT

public:
    DialogoStampa(int pagine, QWidget* parent = nullptr);
    SceltaStampa scelta() const;

private:
    int pagine_;
    QComboBox* stampante_ = nullptr;
    QRadioButton* tutte_ = nullptr;
    QSpinBox* da_ = nullptr;
    QSpinBox* a_ = nullptr;
    QSpinBox* copie_ = nullptr;
};

// Find (tipo 1) or find and replace (tipo 2) in `testo`, from its caret on.
class DialogoTrova : public QDialog {
    Q_OBJECT

public:
    DialogoTrova(QTextEdit* testo, int tipo, QWidget* parent = nullptr);
    bool trovaSuccessivo();
    void sostituisci();
    int sostituisciTutto();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTextEdit* testo_;
    QLineEdit* cerca_ = nullptr;
    QLineEdit* sostituto_ = nullptr;
    QCheckBox* maiuscole_ = nullptr;
};

// The borders of the table under the caret of `testo`: width and style.
class DialogoBordi : public QDialog {
    Q_OBJECT

public:
    DialogoBordi(QTextEdit* testo, QWidget* parent = nullptr);
    void applica();

private:
    QTextEdit* testo_;
    QSpinBox* spessore_ = nullptr;
    QComboBox* stile_ = nullptr;
};

}  // namespace plimo
