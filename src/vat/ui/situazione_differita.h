// VISIVAS and VISIVASF: the deferred-VAT items of sales ("is") or purchases ("if") from a date, all, open or
// settled, in a list that can be copied into the spreadsheet. Also the pieces the item lists share.
#pragma once

#include "vat/rettifiche/voci_differite.h"

#include <QFont>
#include <QWidget>

class QRadioButton;
class QTreeWidget;

namespace plimo {

class CampoData;

// The fixed-pitch font of the item lists.
QFont CarattereSituazione();
// The from-date field being left: its empty forms become the first day of the working year; an invalid date
// (its message shown) takes the focus back, as typed and wholly selected. True when the list must be loaded again.
bool DataDaRicaricare(CampoData* dalla);
// The from-date as a key "yyyymmdd", the field first set to the first day of the working year when empty.
QString ChiaveDalla(CampoData* dalla);

class FinestraSituazioneDifferita : public QWidget {
    Q_OBJECT
public:
    FinestraSituazioneDifferita(LatoIvaDifferita lato, QWidget* parent);
    void caricaSituazione();
    void copiaNelFoglio();

private:
    LatoIvaDifferita lato_;
    CampoData* text1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QTreeWidget* XPLV1;
};

class VISIVAS : public FinestraSituazioneDifferita {
    Q_OBJECT
public:
    explicit VISIVAS(QWidget* parent = nullptr) : FinestraSituazioneDifferita(LatoIvaDifferita::Vendite, parent) {}
};

class VISIVASF : public FinestraSituazioneDifferita {
    Q_OBJECT
public:
    explicit VISIVASF(QWidget* parent = nullptr) : FinestraSituazioneDifferita(LatoIvaDifferita::Acquisti, parent) {}
};

}  // namespace plimo
