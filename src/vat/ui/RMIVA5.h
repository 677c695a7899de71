// RMIVA5 and RMIVA5F: one open deferred-VAT item written by hand, of sales ("is") or of purchases ("if"),
// after a question that warns it is not for an invoice already registered. The window stays open.
#pragma once

#include "vat/rettifiche/parte_iva.h"
#include "vat/rettifiche/voci_differite.h"

#include <QWidget>

class QLineEdit;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;
class CampoRegistro;

class FinestraVoceManuale : public QWidget {
    Q_OBJECT
public:
    FinestraVoceManuale(LatoIvaDifferita lato, QWidget* parent);
    void registra();

private:
    TipoParteIva tipoParte() const;

    LatoIvaDifferita lato_;
    CampoRegistro* text1;
    QLineEdit* text2;  // a number field for sales, free text for purchases
    CampoData* text3;
    CampoData* Text2a = nullptr;  // purchases: the registration date
    CampoConto* text5;
    CampoImporto* text6;
    QLineEdit* text7;
    CampoImporto* Text8;
};

class RMIVA5 : public FinestraVoceManuale {
    Q_OBJECT
public:
    explicit RMIVA5(QWidget* parent = nullptr) : FinestraVoceManuale(LatoIvaDifferita::Vendite, parent) {}
};

class RMIVA5F : public FinestraVoceManuale {
    Q_OBJECT
public:
    explicit RMIVA5F(QWidget* parent = nullptr) : FinestraVoceManuale(LatoIvaDifferita::Acquisti, parent) {}
};

}  // namespace plimo
