// "Etichette": address labels on sheets of adhesive labels. The layout (sheet, grid, label size, margins,
// font, alignment, the five manual lines) is typed here, saved to and loaded from an ".eti" file; the labels
// are the manual text a number of times, or every chosen customer or supplier a number of times each. Print
// and preview go through the report document; the "Anteprima" tab shows one sheet of the manual label with its
// cells' outlines.
#pragma once

#include "office/etichette.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plimo {

class CampoNumero;
class DocumentoReport;
class FoglioAnteprima;

class ETIC : public QWidget {
    Q_OBJECT

public:
    explicit ETIC(QWidget* parent = nullptr);

    QListWidget* List1() const { return lista_; }
    QTabWidget* TabPro1() const { return schede_; }

    // The layout as the controls hold it, and the controls set from a layout (the mode and number stay).
    LayoutEtichette layout() const;
    void applica(const LayoutEtichette& l);

    void stampa();
    // The document of one sheet of the manual label with the cells' outlines.
    DocumentoReport anteprima() const;
    void salva();
    void apri();
    void scegliCarattere();
    void selezionaTutto();

private:
    // The sheet's height, the columns and the rows the print needs: false, with a beep and the message, when
    // one is missing.
    bool layoutCompleto(const LayoutEtichette& l);
    // Whether the layout file keeps `l` as it is: when not, a beep, the value named with why, and the focus on
    // its field. The save and the print refuse alike.
    bool layoutAccettato(const LayoutEtichette& l);
    void modo(int m);  // 0 manual, 1 customers, 2 suppliers
    void foglio(int f);
    void mostraCarattere();
    void caricaNomi();

    QTabWidget* schede_;
    QList<QRadioButton*> fogli_;
    QList<QRadioButton*> modi_;
    QRadioButton* singola_;
    QRadioButton* circolare_;
    CampoNumero* altezzaFoglio_;
    CampoNumero* colonne_;
    CampoNumero* righe_;
    QList<QLineEdit*> misure_;  // width, height, top margin, left margin
    QList<QLineEdit*> testo_;
    QComboBox* allineamento_;
    QLabel* carattere_;
    QLabel* label13_;
    CampoNumero* numero_;
    QListWidget* lista_;
    QPushButton* seleziona_;
    FoglioAnteprima* vsPrinter1_;
    LayoutEtichette stile_;  // the font part of the layout (name, size, styles)
    int modo_ = 0;
};

}  // namespace plimo
