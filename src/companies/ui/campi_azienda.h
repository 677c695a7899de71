// The labelled fields of a company's name, address, town and VAT number, as the new-company and the
// company-data windows show them.
#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace plimo {

struct CampiAzienda {
    QLineEdit* text1 = nullptr;  // "Ragione sociale:", 40 characters
    QLineEdit* text2 = nullptr;  // "Indirizzo:", 40
    QLineEdit* text3 = nullptr;  // "Città:", 40
    QLineEdit* text4 = nullptr;  // "Partita iva:", 16
};

// Adds the four labels and fields to `griglia` from row 0; the labels are Label1 to Label4.
CampiAzienda AggiungiCampiAzienda(QWidget* finestra, QGridLayout* griglia);

}  // namespace plimo
