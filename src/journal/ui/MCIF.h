// MCIF, "Registrazione incasso fattura", and MCPF, "Registrazione pagamento fattura": the money received from
// one customer, or paid to one supplier or agent, against up to ten (sixteen) of its invoices, each row with a
// discount and the due date it settles. The rows are typed or taken from the party's open due dates listed
// under "&Scadenzario"; the amount follows the rows. After a save the party's open credit notes are offered
// (SCADNC2, SCADNC1) for deletion from the schedule.
#pragma once

#include "journal/incasso_fatture.h"

#include <QDialog>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;

class FinestraIncasso : public QWidget {
    Q_OBJECT
public:
    explicit FinestraIncasso(LatoIncasso lato, QWidget* parent = nullptr);

    // "&Registra": the checks, the save, the credit notes offered, the window cleared. True when written.
    bool registra();
    // `SommaImporti`: the amount becomes the sum of the rows.
    void sommaImporti();
    // A double click on the list item `indice`: the first row without an amount takes that due date.
    void scegliScadenza(int indice);
    // The account of the party last left in its field.
    const QString& contoParte() const { return contoParte_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Riga {
        QLineEdit* nfatt;
        CampoData* dfatt;
        CampoImporto* impfatt;
        CampoImporto* abbuono;
        CampoData* dscad;
        QString scadenza;  // record name of the due date the row was filled from
        QString firma;     // what the row showed once filled, to tell a row retyped since
    };

    void lasciaParte();
    void lasciaContropartita();
    void lasciaDataRegistrazione();
    void riempiElenco();
    void azzera();
    Incasso incasso() const;

    const RegoleIncasso& regole_;
    CampoData* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    CampoData* text3_ = nullptr;
    CampoConto* text4_ = nullptr;
    CampoConto* text5_ = nullptr;
    CampoImporto* text6_ = nullptr;
    CampoConto* text7_ = nullptr;
    std::vector<Riga> righe_;
    QListWidget* list1_ = nullptr;
    QString contoParte_;
};

class MCIF : public FinestraIncasso {
    Q_OBJECT
public:
    explicit MCIF(QWidget* parent = nullptr) : FinestraIncasso(LatoIncasso::Clienti, parent) {}
};

class MCPF : public FinestraIncasso {
    Q_OBJECT
public:
    explicit MCPF(QWidget* parent = nullptr) : FinestraIncasso(LatoIncasso::Fornitori, parent) {}
};

// SCADNC2 (customers) and SCADNC1 (suppliers): the party's open credit notes, the selected ones deleted by
// "OK" in one transaction.
class FinestraNoteCredito : public QDialog {
    Q_OBJECT
public:
    FinestraNoteCredito(LatoIncasso lato, const QString& conto, QWidget* parent = nullptr);
    // "OK": nothing before an item was made current; otherwise deletes the selected ones and closes.
    void conferma();

private:
    LatoIncasso lato_;
    QListWidget* list1_ = nullptr;
};

// Shows the credit-note dialog of the side modally when the party has an open credit note.
void OffriNoteCredito(LatoIncasso lato, const QString& conto, QWidget* parent);

}  // namespace plimo
