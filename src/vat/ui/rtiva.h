// rtiva, "Registrazione tabella Iva": the 36 rows of the VAT code table in two blocks of 18, saved together.
// vistiva, "Tabella Iva": the same table, read only.
#pragma once

#include "vat/tabella_iva.h"

#include <QDialog>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plimo {

class rtiva : public QDialog {
    Q_OBJECT
public:
    explicit rtiva(QWidget* parent = nullptr);
    void registra();
    // The table as typed.
    TabellaCodiciIva tabella() const;

private:
    std::array<QLineEdit*, RigheTabellaIva> Text1{}, text2{}, Text4{};
    std::array<QCheckBox*, RigheTabellaIva> Check1{};
};

class vistiva : public QWidget {
    Q_OBJECT
public:
    explicit vistiva(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

}  // namespace plimo
