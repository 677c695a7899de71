// The schedule windows: VISSCA, "Scadenzario", shows the items of a schedule due from a date on; VARSCA,
// "Variazione scadenzario", lists them the same way and changes the amount and due date of one, or deletes
// it. Each row keeps its item's record name, amount and due date with it.
#pragma once

#include "common/scadenze/genera_scadenze.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plimo {

class CampoData;
class CampoImporto;

class FinestraScadenzario : public QWidget {
    Q_OBJECT
public:
    FinestraScadenzario(bool variazione, QWidget* parent = nullptr);

    // What a row keeps of its item.
    enum Dato { DatoNome = Qt::UserRole, DatoCentesimi, DatoScadenza };

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Scadenzario scadenzario() const;
    void sceltaScadenzario();
    void pulisci();
    // Empties the amount and the due date (the change window's own emptying: the due date may be left so).
    void svuotaCampi();
    void esciData();
    void carica();
    void mostraVoce();
    void varia();
    void correggiScadenza();
    void elimina();

    const bool variazione_;
    QRadioButton *Option1, *Option2, *Option3;
    CampoData* text1;
    QLabel* Label2;
    QListWidget* List1;
    CampoImporto* text2 = nullptr;
    CampoData* text3 = nullptr;
    QPushButton *command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
};

struct VISSCA : FinestraScadenzario {
    explicit VISSCA(QWidget* p = nullptr) : FinestraScadenzario(false, p) {}
};
struct VARSCA : FinestraScadenzario {
    explicit VARSCA(QWidget* p = nullptr) : FinestraScadenzario(true, p) {}
};

}  // namespace plimo
