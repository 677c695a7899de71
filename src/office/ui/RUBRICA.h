// The address book: the customers or the suppliers with a telephone or mobile number, six columns, and
// "Copia nel foglio el." to the spreadsheet.
#pragma once

#include "office/rubrica.h"

#include <QWidget>

class QRadioButton;
class QTreeWidget;

namespace plimo {

class RUBRICA : public QWidget {
    Q_OBJECT

public:
    explicit RUBRICA(QWidget* parent = nullptr);

    QTreeWidget* XPLV1() const { return lista_; }
    void RiempiRubrica();
    void copiaNelFoglio();

private:
    QRadioButton* clienti_;
    QRadioButton* fornitori_;
    QTreeWidget* lista_;
    QList<VoceRubrica> voci_;
};

}  // namespace plimo
