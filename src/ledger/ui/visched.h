// visched, "Scheda Contabile": the ledger card of an account typed by its description, from a date to the
// end of the journal, with the account's stored year totals. A click on a row lists the lines of its
// registration, a double click opens the image of the invoice behind it; a double click on a line of the
// registration opens the card of that line's account (visched1). visched1 is the same card for the account
// another window hands over in appoggio2: no account field, and no further card from its registration list.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace plimo {

class CampoConto;
struct ContoScheda;
class CampoData;

class visched : public QWidget {
    Q_OBJECT
public:
    explicit visched(QWidget* parent = nullptr);

    // The account accepted, as its record name; empty when there is none.
    const QString& contoCorrente() const { return conto_; }

    // Accepts the account typed in the field (leaving the field does it).
    bool AccettaConto();
    // Fills the card from the date typed (leaving the date field does it).
    void RiempiScheda();
    // The lines of the registration of a card row; the image behind a card row.
    void MostraRegistrazione(QTreeWidgetItem* riga);
    void MostraImmagine(QTreeWidgetItem* riga);

protected:
    // visched1: the card of the account in appoggio2.
    struct ContoDato {};
    visched(ContoDato, QWidget* parent);
    // Loads the account in appoggio2 (visched1).
    void CaricaContoDato();

    void closeEvent(QCloseEvent* evento) override;

private:
    void costruisci(bool contoDato);
    void mostraTotali(const ContoScheda* conto);
    void svuota();
    void apriConto(QListWidget* lista);

    bool contoDato_ = false;
    QString conto_;
    CampoConto* text2_ = nullptr;   // the account (visched)
    QLabel* Label2_ = nullptr;      // the account's description (visched1)
    CampoData* text1_ = nullptr;
    QTreeWidget* XPLV1_ = nullptr;
    QListWidget* List1_ = nullptr;
    QLabel* totali_[4] = {};       // Label8 ... Label11
};

class visched1 : public visched {
    Q_OBJECT
public:
    explicit visched1(QWidget* parent = nullptr);
    // Loads again for the account now in appoggio2 (a new opening replaces the card shown).
    void Ricarica() { CaricaContoDato(); }
};

// Opens the card of account `conto` (record name in `pc`) as the only visched1, replacing the one open. An
// account missing from the chart beeps and opens nothing; false then.
bool ApriSchedaConto(const QString& conto);

}  // namespace plimo
