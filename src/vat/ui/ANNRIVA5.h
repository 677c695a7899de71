// ANNRIVA5 and ANNRIVA5F: the open or the settled deferred-VAT items of sales ("is") or purchases ("if") from a
// date, listed line by line; the item of the selected line is deleted after a question.
#pragma once

#include "vat/rettifiche/voci_differite.h"

#include <QWidget>

class QListWidget;
class QRadioButton;

namespace plimo {

class CampoData;

class FinestraAnnullaVoci : public QWidget {
    Q_OBJECT
public:
    FinestraAnnullaVoci(LatoIvaDifferita lato, QWidget* parent);
    void caricaElenco();
    void elimina();

private:
    LatoIvaDifferita lato_;
    QRadioButton* Option1;
    QRadioButton* Option2;
    CampoData* text1;
    QListWidget* List1;
};

class ANNRIVA5 : public FinestraAnnullaVoci {
    Q_OBJECT
public:
    explicit ANNRIVA5(QWidget* parent = nullptr) : FinestraAnnullaVoci(LatoIvaDifferita::Vendite, parent) {}
};

class ANNRIVA5F : public FinestraAnnullaVoci {
    Q_OBJECT
public:
    explicit ANNRIVA5F(QWidget* parent = nullptr) : FinestraAnnullaVoci(LatoIvaDifferita::Acquisti, parent) {}
};

}  // namespace plimo
