/*
 * Builds the window in which payment conditions are listed, shown, registered and deleted by
 * description. Four groups of radio buttons are built from one table, and an option's place in its
 * group is what scelta() turns into stored values and mostra() turns back into a checked button. A
 * selected row goes through LeggiCondizione into the controls; the insert button takes scelta() to
 * RegistraCondizione and the delete button takes the selected text to EliminaCondizione. The
 * enabled state follows two choices, description only and payment at sight, so code that checks
 * buttons itself must call abilita() first and aVista() after it.
 */
#include "duedates/ui/REGPAG.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace plimo {

namespace {

// Day value of each "Giorno scadenza" option, by place: "data fattura" is 0, "al 15" is 15, "fine
// mese" is 30. The order and length must match the fourth group of GruppiCondizione, since both
// scelta() and mostra() index the two together.
const int GiorniScadenza[] = {0, 10, 15, 20, 30};

// The four groups of options, from the left: caption, and each option's text and control name.
struct GruppoCondizione {
    const char* titolo;
    std::vector<std::pair<const char*, const char*>> voci;
};
// The order of the groups must match the array of member lists in the constructor, and the order
// of the options carries meaning: a place under "Numero rate" is the number of instalments itself,
// and a place under "Prima rata" is one less than the value stored.
const GruppoCondizione GruppiCondizione[] = {
    {"Tipo", {{"Rimessa diretta", "tipord"}, {"Ricevuta bancaria", "tiporb"}}},
    {"Numero rate", {{"a vista", "rate0"}, {"1", "rate1"}, {"2", "rate2"}, {"3", "rate3"}, {"4", "rate4"}}},
    {"Prima rata",
     {{"30 gg.", "salto30"}, {"60 gg.", "salto60"}, {"90 gg.", "salto90"}, {"120 gg.", "salto120"}, {"150 gg.", "salto150"}}},
    {"Giorno scadenza",
     {{"data fattura", "giornodf"}, {"al 10", "giorno10"}, {"al 15", "giorno15"}, {"al 20", "giorno20"}, {"fine mese", "giornofm"}}},
};

// The ordinary look's frame of a group: rounded, its title inside it at the top left.
const QString RiquadroArrotondato = QStringLiteral(
    "QGroupBox { border: 1px solid palette(dark); border-radius: 8px; margin-top: 0px; padding-top: 1.5em; }"
    "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; left: 8px; top: 4px; }");

// The place of the chosen option of a group (the first when none is).
int scelto(const QList<QRadioButton*>& opzioni) { return std::max(0, kit::Scelta(opzioni)); }

}  // namespace

// Creates the controls, then connects them, then loads the list. The flag changes just the object
// name, the group prefix and the frame style, so both looks share the same behaviour.
FinestraCondizioni::FinestraCondizioni(bool alternativa, QWidget* parent) : QWidget(parent) {
    setObjectName(alternativa ? QStringLiteral("REGPAG2") : QStringLiteral("REGPAG"));
    setWindowTitle(QStringLiteral("Registrazione condizioni pagamento"));
    auto* layout = new QVBoxLayout(this);

    auto* alto = new QHBoxLayout;
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    alto->addWidget(List1);
    auto* solo = new QVBoxLayout;
    Check3 = kit::Casella(this, QStringLiteral("Solo descrizione senza registrazione"), QStringLiteral("Check3"));
    solo->addWidget(Check3);
    solo->addWidget(kit::Etichetta(this, QStringLiteral(" nello scadenzario"), QStringLiteral("Label2")));
    solo->addStretch();
    alto->addLayout(solo);
    layout->addLayout(alto);

    // The groups: rounded frames with their titles drawn inside them in the ordinary look, the window system's
    // plain titled frames in the alternative one.
    const QString prefisso = alternativa ? QStringLiteral("Frame") : QStringLiteral("Image");
    auto* gruppi = new QGridLayout;
    // Pointers to the members, so that the loop fills them in table order: group 0 goes to tipo_,
    // group 3 to giorno_.
    QList<QRadioButton*>* opzioni[] = {&tipo_, &rate_, &primaRata_, &giorno_};
    for (int g = 0; g < 4; ++g) {
        const GruppoCondizione& gruppo = GruppiCondizione[g];
        QList<kit::Voce> voci;
        for (const auto& [testo, nome] : gruppo.voci) voci.append({QString::fromUtf8(testo), QLatin1String(nome)});
        *opzioni[g] = kit::Opzioni(this, voci);
        // An option is checked from the start in each group, so scelta() has a real choice to read
        // before the user touches anything.
        opzioni[g]->front()->setChecked(true);
        const kit::Disposizione colonna(0, QString::fromUtf8(gruppo.titolo), prefisso + QString::number(g + 1), true);
        QGroupBox* riquadro = kit::Gruppo(this, *opzioni[g], colonna);
        if (!alternativa) riquadro->setStyleSheet(RiquadroArrotondato);
        gruppi->addWidget(riquadro, 0, g);
    }
    // Replaces the "a vista" default the loop has just set. At sight would need the first
    // instalment and day options disabled, and setChecked() does not emit the clicked signal that
    // does it.
    rate_[1]->setChecked(true);  // "1"
    auto* agosto = new QVBoxLayout;
    Check1 = kit::Casella(this, QStringLiteral("Agosto a fine mese"), QStringLiteral("Check1"));
    Check2 = kit::Casella(this, QStringLiteral("Salta mese Agosto"), QStringLiteral("Check2"));
    Check4 = kit::Casella(this, QStringLiteral("Agosto e Dicembre al 15 successivo"), QStringLiteral("Check4"));
    for (QCheckBox* c : {Check1, Check2, Check4}) agosto->addWidget(c);
    // Second row, starting at the third column and two columns wide: the August boxes sit under
    // "Prima rata" and "Giorno scadenza".
    gruppi->addLayout(agosto, 1, 2, 1, 2);
    layout->addLayout(gruppi);

    auto* descrizione = new QHBoxLayout;
    descrizione->addWidget(kit::Etichetta(this, QStringLiteral("Descrizione"), QStringLiteral("Label1")));
    text1 = kit::Campo<QLineEdit>(this, QStringLiteral("text1"), 30);
    // "&" cannot be part of a description (typed: a beep, see eventFilter; pasted: refused).
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^&]*")), text1));
    // The filter sees the key before the field does; the validator alone would drop the character
    // without a beep.
    text1->installEventFilter(this);
    descrizione->addWidget(text1);
    descrizione->addStretch();
    layout->addLayout(descrizione);

    auto* pulsanti = new QHBoxLayout;
    command1 = kit::Pulsante(this, QStringLiteral("&Inserisci"), QStringLiteral("command1"));
    Command2 = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("Command2"));
    Command3 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command3"));
    Command3->setProperty(ProprietaSenzaControlli, true);
    for (QPushButton* p : {command1, Command2, Command3}) pulsanti->addWidget(p);
    pulsanti->addStretch();
    layout->addLayout(pulsanti);

    // A condition chosen with the arrow keys is shown as a clicked one.
    kit::RigaScelta(List1, [this](QListWidgetItem*) { mostra(); });
    connect(command1, &QPushButton::clicked, this, &FinestraCondizioni::inserisci);
    connect(Command2, &QPushButton::clicked, this, &FinestraCondizioni::elimina);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    // clicked comes from the user and not from setChecked(), so mostra() has to call abilita()
    // itself after it ticks this box.
    connect(Check3, &QCheckBox::clicked, this, [this](bool solo) {
        abilita(!solo);
        if (solo) text1->setFocus();
    });
    connect(rate_[0], &QRadioButton::clicked, this, &FinestraCondizioni::aVista);
    // Undoes aVista() when a number of instalments is clicked. The first day option is skipped
    // because aVista() leaves it enabled; it also stays checked, as the day chosen before "a
    // vista" is not remembered.
    for (int i = 1; i < rate_.size(); ++i)
        connect(rate_[i], &QRadioButton::clicked, this, [this] {
            if (rate_[0]->isChecked()) return;
            for (QRadioButton* o : primaRata_) o->setEnabled(true);
            for (int g = 1; g < giorno_.size(); ++g) giorno_[g]->setEnabled(true);
        });
    caricaElenco();
}

// Returning true consumes the key, so the character never reaches the field; other events go on as
// usual.
bool FinestraCondizioni::eventFilter(QObject* o, QEvent* e) {
    if (o == text1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("&")) {
        servizi().beep();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Reads the groups by place. For example "2" instalments, "60 gg." and "al 20" are places 2, 1 and
// 3, and give numeroRate 2, primaRata 1 + 1 = 2 and giornoScadenza 20. Disabled groups are read
// too: at sight, primaRata still carries the option last checked.
SceltaCondizione FinestraCondizioni::scelta() const {
    SceltaCondizione s;
    s.descrizione = text1->text();
    s.ricevutaBancaria = tipo_[1]->isChecked();
    s.numeroRate = scelto(rate_);
    s.primaRata = scelto(primaRata_) + 1;
    s.giornoScadenza = GiorniScadenza[scelto(giorno_)];
    s.agostoFineMese = Check1->isChecked();
    s.saltaAgosto = Check2->isChecked();
    s.agostoDicembre15 = Check4->isChecked();
    s.soloDescrizione = Check3->isChecked();
    return s;
}

void FinestraCondizioni::caricaElenco() {
    QStringList descrizioni;
    (void)Riportato(ElencoCondizioni(descrizioni));  // the list keeps what was read
    List1->clear();
    List1->addItems(descrizioni);
    // No row is left selected after a load, so the delete button has nothing to act on until the
    // user picks a condition.
    List1->setCurrentRow(-1);
    List1->clearSelection();
}

// Leaves Check3 and the description out, since the user needs the first to go back to a full
// condition and the second to type in either mode. It treats the groups as a whole and knows
// nothing of the limits at sight.
void FinestraCondizioni::abilita(bool tutto) {
    for (auto* gruppo : {&tipo_, &rate_, &primaRata_, &giorno_})
        for (QRadioButton* o : *gruppo) o->setEnabled(tutto);
    for (QCheckBox* c : {Check1, Check2, Check4}) c->setEnabled(tutto);
}

// At sight there is no first instalment and no day rule but the document's day.
void FinestraCondizioni::aVista() {
    for (QRadioButton* o : primaRata_) o->setEnabled(false);
    for (int g = 1; g < giorno_.size(); ++g) giorno_[g]->setEnabled(false);
    giorno_[0]->setChecked(true);
}

// Fills the controls from the stored condition of the selected row. The read comes before any
// change, so a failure leaves the controls as they were.
void FinestraCondizioni::mostra() {
    const auto scelti = List1->selectedItems();
    if (scelti.isEmpty()) return;
    CondizioneMostrata c;
    if (Riportato(LeggiCondizione(scelti.front()->text(), c))) return;
    const SceltaCondizione& s = c.scelta;
    text1->setText(s.descrizione);
    Check3->setChecked(s.soloDescrizione);
    // A description-only condition does not change the type shown.
    if (!s.soloDescrizione) tipo_[s.ricevutaBancaria ? 1 : 0]->setChecked(true);
    // Values outside the group are skipped instead of used as an index, and the previous choice
    // stays. The first instalment counts from 1, so a primaRata of 3 checks place 2, "90 gg.".
    if (s.numeroRate >= 0 && s.numeroRate < rate_.size()) rate_[s.numeroRate]->setChecked(true);
    if (c.primaRata >= 1 && c.primaRata <= primaRata_.size()) primaRata_[c.primaRata - 1]->setChecked(true);
    for (int g = 0; g < giorno_.size(); ++g)
        if (GiorniScadenza[g] == s.giornoScadenza) giorno_[g]->setChecked(true);
    Check1->setChecked(s.agostoFineMese);
    Check4->setChecked(s.agostoDicembre15);
    Check2->setChecked(s.saltaAgosto);
    // This order matters: abilita(true) enables the first instalment and day options, so the
    // limits at sight must be applied after it.
    abilita(!s.soloDescrizione);
    if (!s.soloDescrizione && rate_[0]->isChecked()) aVista();
}

// Only a successful registration changes the list and empties the description; the groups and
// boxes keep their choices, ready for a similar condition. On the other outcomes what was typed
// stays, to be corrected and sent again.
void FinestraCondizioni::inserisci() {
    const SceltaCondizione s = scelta();
    ErroreArchivio errore;
    switch (RegistraCondizione(s, errore)) {
    case EsitoCondizione::Registrata:
        List1->addItem(s.descrizione);  // at the end, until the list is loaded again
        text1->clear();
        text1->setFocus();
        break;
    case EsitoCondizione::DescrizioneVuota:
    case EsitoCondizione::DescrizioneRegistrata: text1->setFocus(); break;
    case EsitoCondizione::AgostoMultiplo: break;
    case EsitoCondizione::Errore: (void)Riportato(errore); break;
    }
}

// Works on the selected row, not on the text typed in the description field.
void FinestraCondizioni::elimina() {
    const auto scelti = List1->selectedItems();
    if (scelti.isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stato selezionato nessun pagamento"), tipo_messaggio::Avviso,
                  QStringLiteral("Errore"));
        return;
    }
    const QString descrizione = scelti.front()->text();
    // The conditions serve every company of the installation: the deletion is confirmed first.
    if (Messaggio(QStringLiteral("La condizione di pagamento \"%1\" vale per tutte le aziende.\rEliminarla?")
                      .arg(descrizione),
                  tipo_messaggio::DomandaSiNoPredefinitoNo, QStringLiteral("Attenzione")) != risposta::Si)
        return;
    (void)Riportato(EliminaCondizione(descrizione));  // the list shows what is stored
    // Loaded again even when the deletion failed. The reload destroys the list's items, so the row
    // selected before must not be used after this point.
    caricaElenco();
    text1->clear();
}

}  // namespace plimo
