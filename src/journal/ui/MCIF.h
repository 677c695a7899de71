// MCIF, "Registrazione incasso fattura", and MCPF, "Registrazione pagamento fattura": the money received from
// one customer, or paid to one supplier or agent, against up to ten (sixteen) of its invoices, each row with a
// discount and the due date it settles. The rows are typed or taken from the party's open due dates listed
// under "S&cadenzario"; the amount follows the rows. After a save the party's open credit notes are offered
// (SCADNC2, SCADNC1) for deletion from the schedule.
#pragma once

#include "common/posting/impronta_registrazione.h"
#include "journal/incasso_fatture.h"

#include <QDialog>
#include <QWidget>
#include <vector>

class QFont;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;

namespace kit {
class Modulo;
}

// The fixed-pitch font of the lists whose columns line up under their headings.
QFont CarattereFisso();

// The header shared by the collection, payment and deposit windows, and what happens when its fields are left.
struct IntestazioneIncasso {
    CampoData* text1 = nullptr;    // registration date
    QLineEdit* text2 = nullptr;    // document number
    CampoData* text3 = nullptr;    // document date
    CampoConto* text4 = nullptr;   // description
    CampoConto* text5 = nullptr;   // the party
    CampoImporto* text6 = nullptr; // the amount
    CampoConto* text7 = nullptr;   // the counterpart

    // Builds the header; leaving the registration date and the counterpart runs their handling below (the party's
    // exit is each window's own).
    void costruisci(kit::Modulo& modulo, const RegoleIncasso& regole);
    // The registration date left (today's date when nothing was typed, the field takes it): the journal print
    // warned about.
    void lasciaDataRegistrazione();
    // The party left: its account, or empty after a beep with the focus back (an empty field: empty, quietly).
    // With a party and `proponi`, its last counterpart is proposed.
    QString lasciaParte(LatoIncasso lato, bool proponi = true);
    // The counterpart left: a beep and the focus back when it names no sub-account.
    void lasciaContropartita();
};

class FinestraIncasso : public QWidget {
    Q_OBJECT
public:
    // `revisione`: the revision setting (MCIF2, MCPF2): no due-date column, no list, no new-entry buttons.
    explicit FinestraIncasso(LatoIncasso lato, bool revisione = false, QWidget* parent = nullptr);

    // Revision of registration `numeroRegistrazione`: nothing is removed until the save. False when it cannot
    // be read (told or reported).
    bool apriRevisione(const QString& numeroRegistrazione);
    // "&Elimina" of a revision: asks first, naming the due dates that stay settled; then removes the
    // registration and closes. True when removed.
    bool elimina();

    // "&Registra": the checks, the save, the credit notes offered, the window cleared. True when written.
    bool registra();
    // `SommaImporti`: the amount becomes the sum of the rows.
    void sommaImporti();
    // A double click on the list item `indice`: the first row without an amount takes that due date.
    void scegliScadenza(int indice);
    // The account of the party last left in its field.
    const QString& contoParte() const { return contoParte_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;  // F6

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

    void riempiElenco();
    // "S&cadenzario": shows the list with the focus in it, on its first line; or hides it.
    void mostraElenco(bool mostra);
    void azzera();
    // What the form holds; false after the refusal of an amount field whose text is not an amount.
    bool incasso(Incasso& in) const;
    void chiudi();

    const RegoleIncasso& regole_;
    const bool revisione_;
    IntestazioneIncasso h_;
    CampoData*& text1_ = h_.text1;
    QLineEdit*& text2_ = h_.text2;
    CampoData*& text3_ = h_.text3;
    CampoConto*& text4_ = h_.text4;
    CampoConto*& text5_ = h_.text5;
    CampoImporto*& text6_ = h_.text6;
    CampoConto*& text7_ = h_.text7;
    std::vector<Riga> righe_;
    QListWidget* list1_ = nullptr;
    QString importoEntrato_;  // the row amount as it was when the focus entered it
    QString contoParte_;
    QString sostituisce_;  // revision: the registration replaced
    Impronta impronta_;    // revision: the registration as it was at opening, compared again inside the save
    Incasso caricato_;     // revision: the registration as it was read at opening
};

class MCIF : public FinestraIncasso {
    Q_OBJECT
public:
    explicit MCIF(QWidget* parent = nullptr) : FinestraIncasso(LatoIncasso::Clienti, false, parent) {}
};

class MCIF2 : public FinestraIncasso {
    Q_OBJECT
public:
    explicit MCIF2(QWidget* parent = nullptr) : FinestraIncasso(LatoIncasso::Clienti, true, parent) {}
};

class MCPF2 : public FinestraIncasso {
    Q_OBJECT
public:
    explicit MCPF2(QWidget* parent = nullptr) : FinestraIncasso(LatoIncasso::Fornitori, true, parent) {}
};

class MCPF : public FinestraIncasso {
    Q_OBJECT
public:
    explicit MCPF(QWidget* parent = nullptr) : FinestraIncasso(LatoIncasso::Fornitori, false, parent) {}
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
