// The card of a customer or supplier (VISCLI, visforn), and the search by pattern (TROVA) that opens it.
#pragma once

#include "parties/tipo_parte.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace plimo {

class CampoConto;
class EditorRicco;

class FinestraScheda : public QWidget {
    Q_OBJECT
public:
    FinestraScheda(const TipoParte& tipo, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void riempi();
    // The due-date lists and their totals; the whole card.
    void svuotaScadenze();
    void svuota();

    const TipoParte& tipo_;
    CampoConto* text1;
    QLabel *Label1, *Label2, *Label5, *Label7, *Label8, *Label9, *Label13, *Label17, *Label29, *Label25, *Label27,
        *Label40, *Label41, *Label41A, *Label54, *Label55, *Label56, *Label57, *Label83, *Label85 = nullptr;
    QLabel *Label201 = nullptr, *Label202 = nullptr, *Label203 = nullptr;
    QListWidget *List2, *List3 = nullptr;
    EditorRicco* RichTextBox1;
    QString email_;
};

struct VISCLI : FinestraScheda {
    explicit VISCLI(QWidget* p = nullptr) : FinestraScheda(Clienti(), p) {}
};
struct visforn : FinestraScheda {
    explicit visforn(QWidget* p = nullptr) : FinestraScheda(Fornitori(), p) {}
};

class TROVA : public QWidget {
    Q_OBJECT
public:
    explicit TROVA(QWidget* parent = nullptr);

private:
    // The parties of the kind chosen that the pattern matches, in the list.
    void cerca();
    void apriScheda();

    QLineEdit* text1;
    QRadioButton *Option1, *Option2;
    QListWidget* List1;
    QMetaObject::Connection altraFinestra_;
};

}  // namespace plimo
