/*
 * Edits a balance schema as a grid of rows, each holding a description and either a formula or a
 * list of accounts to add and subtract. editor_ owns the rows: the grid's model reads them
 * directly, and the commands change editor_ first, then refresh the grid and the list of the row's
 * entries. Much of the code guards the name field, where a completion the user has not accepted
 * must not become the schema's name, and only a real pick from the list may load a schema. Rows
 * and columns count from 1 here and from 0 in the model.
 */
#include "reports/ui/REGBLX.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/azienda_in_uso.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/finestra_report.h"
#include "reports/archivi_report.h"
#include "reports/schema/archivio_schemi.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace plimo {

// The sheet of the editor: rows 1 to 999, column C shaded and never typed into.
class ModelloSchema : public QAbstractTableModel {
public:
    // Holds no rows of its own, only the window, so a change made in the editor is seen at the
    // next read; the views still have to be told to read again.
    ModelloSchema(REGBLX& finestra, QObject* parent) : QAbstractTableModel(parent), f_(finestra) {}

    // A table's cells have no children, so a valid parent must give 0 here and in columnCount.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : RigheSchema; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        if (!i.isValid()) return {};
        // Model row 0 is schema row 1, and the same shift applies in setData and in the row
        // headings.
        const RigaEditorSchema& r = f_.editor().riga(i.row() + 1);
        if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole) {
            switch (i.column()) {
            case 0: return r.descrizione;
            case 1: return r.formula;
            default: return r.anteprima;
            }
        }
        if (ruolo == Qt::BackgroundRole && i.column() == 2) return QColor(192, 192, 192);
        return {};
    }
    // The window decides whether the text is accepted and sends dataChanged itself, so this only
    // passes its verdict back to the view.
    bool setData(const QModelIndex& i, const QVariant& valore, int ruolo) override {
        if (!i.isValid() || ruolo != Qt::EditRole) return false;
        return f_.immetti(i.row() + 1, i.column() + 1, valore.toString());
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (i.isValid() && i.column() < 2) f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override {
        if (ruolo != Qt::DisplayRole) return {};
        if (o == Qt::Vertical) return sezione + 1;
        static const char* const titoli[] = {"A  -  Descrizione", "B  -  Formula", "C  -  Piano dei conti"};
        return sezione >= 0 && sezione < 3 ? QString::fromLatin1(titoli[sezione]) : QVariant();
    }
    // The number of rows is fixed, and inserting or deleting one only moves contents between them.
    // Announcing changed data is therefore enough, without the signals for added or removed rows.
    void aggiorna() { emit dataChanged(index(0, 0), index(RigheSchema - 1, 2)); }

private:
    REGBLX& f_;
};

namespace {

const QString RigaNonInseribile =
    QStringLiteral("Non si possono inserire righe: le ultime righe dello schema (fino alla 999) non sono vuote.");

}  // namespace

REGBLX::REGBLX(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione schema bilancio"));
    auto* griglia = new QGridLayout(this);

    Combo1 = kit::Campo<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumContentsLength(LunghezzaNomeSchema);
    // A name loads only when picked in the open list. The combination box would also take a typed name that
    // matches a listed one (whatever its case) as that item when the field is left: the name stays as typed.
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    // Text and selection change through separate signals, and a proposal can be recognised only
    // when both are in place, so each signal runs the same test.
    connect(Combo1->lineEdit(), &QLineEdit::selectionChanged, this, &REGBLX::seguiProposta);
    connect(Combo1->lineEdit(), &QLineEdit::textChanged, this, &REGBLX::seguiProposta);
    kit::AllUscita(Combo1, [this] { lasciaProposta(); });
    // Keys reach the list itself while mouse events reach its viewport, so both have to be watched
    // to catch a pick.
    Combo1->view()->installEventFilter(this);
    Combo1->view()->viewport()->installEventFilter(this);
    griglia->addWidget(Combo1, 0, 0, 1, 3);

    Option1 = kit::Opzione(this, QStringLiteral("Tutti"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Mastri"), QStringLiteral("Option2"));
    Option3 = kit::Opzione(this, QStringLiteral("Conti"), QStringLiteral("Option3"));
    Option4 = kit::Opzione(this, QStringLiteral("Sottoc."), QStringLiteral("Option4"));
    kit::Esclusive(this, {Option1, Option2, Option3, Option4});
    griglia->addLayout(kit::Fila({Option1, Option2, Option3, Option4}, kit::Verso::Riga), 1, 0);

    List1 = kit::Campo<QListWidget>(this, QStringLiteral("List1"));
    List2 = kit::Campo<QListWidget>(this, QStringLiteral("List2"));
    const QFont courier(QStringLiteral("Courier New"), 9);
    List2->setFont(courier);
    griglia->addWidget(List1, 2, 0);
    auto* pulsantiVoci = new QVBoxLayout;
    Command7 = kit::Pulsante(this, QStringLiteral(">> + (somma)"), QStringLiteral("Command7"));
    Command8 = kit::Pulsante(this, QStringLiteral(">> - (sottrae)  "), QStringLiteral("Command8"));
    Command9 = kit::Pulsante(this, QStringLiteral("<< (elimina) "), QStringLiteral("Command9"));
    for (QPushButton* p : {Command7, Command8, Command9}) pulsantiVoci->addWidget(p);
    pulsantiVoci->addStretch();
    griglia->addLayout(pulsantiVoci, 2, 1);
    auto* voci = new QVBoxLayout;
    auto* etichette = new QHBoxLayout;
    Label1 = kit::Etichetta(this, QStringLiteral("Voci inserite nella riga:"), QStringLiteral("Label1"));
    Label2 = kit::Etichetta(this, QString(), QStringLiteral("Label2"));
    etichette->addWidget(Label1);
    etichette->addWidget(Label2);
    etichette->addStretch();
    voci->addLayout(etichette);
    voci->addWidget(List2);
    griglia->addLayout(voci, 1, 2, 2, 1);

    F1Book2 = new QTableView(this);
    F1Book2->setObjectName(QStringLiteral("F1Book2"));
    modello_ = new ModelloSchema(*this, this);
    F1Book2->setModel(modello_);
    F1Book2->setFont(courier);
    F1Book2->setColumnWidth(0, 260);
    F1Book2->setColumnWidth(1, 200);
    F1Book2->setColumnWidth(2, 300);
    F1Book2->verticalHeader()->setDefaultSectionSize(F1Book2->fontMetrics().height() + 4);
    F1Book2->installEventFilter(this);
    griglia->addWidget(F1Book2, 3, 0, 1, 3);

    auto* comandi = new QHBoxLayout;
    Command4 = kit::Pulsante(this, QStringLiteral("&Inserisci riga"), QStringLiteral("Command4"));
    Command5 = kit::Pulsante(this, QStringLiteral("&Cancella riga"), QStringLiteral("Command5"));
    Command10 = kit::Pulsante(this, QStringLiteral("Intestazione"), QStringLiteral("Command10"));
    Command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("Command1"));
    Command3 = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("Command3"));
    Command2 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command2"));
    for (QPushButton* p : {Command4, Command5, Command10}) comandi->addWidget(p);
    comandi->addStretch();
    for (QPushButton* p : {Command1, Command3, Command2}) comandi->addWidget(p);
    griglia->addLayout(comandi, 4, 0, 1, 3);
    griglia->setRowStretch(3, 1);

    // Testing and clearing the flag in one step means that a pick loads its schema once.
    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        // A typed name, or one the completion proposes, loads nothing.
        if (std::exchange(sceltaNellElenco_, false)) carica(Combo1->itemText(i));
    });
    // toggled also fires for the button being switched off; testing si loads the list once per
    // change and not twice.
    connect(Option1, &QRadioButton::toggled, this, [this](bool si) {
        if (si) caricaConti({QStringLiteral("m"), QStringLiteral("cc"), QStringLiteral("s")});
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool si) { if (si) caricaConti({QStringLiteral("m")}); });
    connect(Option3, &QRadioButton::toggled, this, [this](bool si) { if (si) caricaConti({QStringLiteral("cc")}); });
    connect(Option4, &QRadioButton::toggled, this, [this](bool si) { if (si) caricaConti({QStringLiteral("s")}); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { aggiungi(u'+'); });
    kit::ListaDiScelta(List1);
    connect(Command7, &QPushButton::clicked, this, [this] { aggiungi(u'+'); });
    connect(Command8, &QPushButton::clicked, this, [this] { aggiungi(u'-'); });
    connect(Command9, &QPushButton::clicked, this, &REGBLX::rimuovi);
    connect(Command4, &QPushButton::clicked, this, &REGBLX::inserisciRiga);
    connect(Command5, &QPushButton::clicked, this, &REGBLX::cancellaRiga);
    connect(Command10, &QPushButton::clicked, this, &REGBLX::intestazione);
    connect(Command1, &QPushButton::clicked, this, &REGBLX::registra);
    connect(Command3, &QPushButton::clicked, this, &REGBLX::elimina);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // The selection model exists only since setModel above, and another setModel would replace it
    // and lose this connection.
    connect(F1Book2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& attuale) {
                // While the active cell is in column B the list keeps what it showed.
                if (attuale.isValid() && attuale.column() != 1) mostraVoci(attuale.row() + 1);
                else if (attuale.isValid()) Label2->setText(QString::number(attuale.row() + 1));
            });

    elencoSchemi();
    // Checked only now that its slot is connected, so the first filling of the account list
    // follows the same path as a later change of filter.
    Option1->setChecked(true);
    selezionaCella(1, 1);
}

// The entries are shown explicitly because setCurrentIndex signals nothing when the cell is
// already current. After a load that starts and ends on cell 1, 1, the list would otherwise keep
// the old row's entries.
void REGBLX::selezionaCella(int riga, int colonna) {
    F1Book2->setCurrentIndex(modello_->index(riga - 1, colonna - 1));
    mostraVoci(riga);
}

// Selects column A of the rows from riga1 to riga2, both included, and leaves the current cell
// where it was. Rows 3 to 5 become model rows 2 to 4.
void REGBLX::selezionaRighe(int riga1, int riga2) {
    const QItemSelection s(modello_->index(riga1 - 1, 0), modello_->index(riga2 - 1, 0));
    F1Book2->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
}

// Gives the current row, or 0 when there is no current cell or the selection reaches another row.
// Cells A5 and B5 give 5, cells A5 and A6 give 0; the commands take 0 as nothing to do.
int REGBLX::rigaSelezionata() const {
    const QModelIndex attuale = F1Book2->currentIndex();
    if (!attuale.isValid()) return 0;
    for (const QModelIndex& i : F1Book2->selectionModel()->selectedIndexes())
        if (i.row() != attuale.row()) return 0;
    return attuale.row() + 1;
}

// The entries are listed in the order the editor returns them, and rimuovi() passes the position
// in this list back to the editor, so they must not be sorted or filtered here.
void REGBLX::mostraVoci(int riga) {
    Label2->setText(QString::number(riga));
    List2->clear();
    for (const VoceSchema& v : editor_.vociMostrate(riga)) List2->addItem(v.testo());
}

void REGBLX::aggiornaFoglio() { modello_->aggiorna(); }

// Stores a typed text in column 1 or 2; a refusal returns false with the row unchanged.
bool REGBLX::immetti(int riga, int colonna, const QString& testo) {
    RigaEditorSchema& r = editor_.riga(riga);
    if (colonna == 1) {
        r.descrizione = testo;
    } else if (colonna == 2) {
        // A row holds accounts or a formula, not both. A non-blank preview means accounts are
        // present, so the formula is refused; aggiungi() keeps the same rule from the other side.
        if (!r.anteprima.trimmed().isEmpty()) {
            servizi().beep();
            return false;
        }
        r.formula = testo;
    } else {
        return false;
    }
    const QModelIndex i = modello_->index(riga - 1, colonna - 1);
    emit modello_->dataChanged(i, i);
    return true;
}

// Mostly observes: it raises flags before Qt handles the event, then returns false so that the
// field and the list behave normally. The one event it swallows is a character typed over the
// accounts of a row.
bool REGBLX::eventFilter(QObject* o, QEvent* e) {
    if (o == Combo1->view() || o == Combo1->view()->viewport()) {
        // A click or Enter in the open list: the item it picks is the schema to load.
        const auto* k = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride
                            ? static_cast<QKeyEvent*>(e)
                            : nullptr;
        // F4 and Alt+Down count as picks like Return, whereas Down alone only moves along the open
        // list and raises nothing.
        const bool scelta = e->type() == QEvent::MouseButtonRelease ||
                            (k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                                   k->key() == Qt::Key_F4 ||
                                   (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))));
        if (scelta && Combo1->view()->isVisible()) {
            // The flag has to be up before the list handles this event, because that handling is
            // what emits activated.
            attendiScelta();
        }
        return false;
    }
    if (o == Combo1 && e->type() == QEvent::Wheel && !Combo1->view()->isVisible()) {
        // The wheel over the closed field shows another name of the list as the arrows do, and loads it alike.
        attendiScelta();
        return false;
    }
    if (o == Combo1->lineEdit() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
        gesto();
    if ((o == Combo1 || o == Combo1->lineEdit()) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Tab and Backtab leave the field without accepting anything. Counting them as the user's
        // own change would make the proposal look taken, and leaving the field could no longer
        // drop it.
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) gesto();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Return keeps the name as typed, as leaving the field does: a proposal it took would name another
            // schema over the rows shown.
            lasciaProposta();
        } else if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp ||
                    k->key() == Qt::Key_PageDown) &&
                   !(k->modifiers() & Qt::AltModifier) && !Combo1->view()->isVisible()) {
            // The arrows over the closed field pick another name of the list, which loads as a pick in the open
            // list does: the field never names one schema while the sheet shows another.
            attendiScelta();
        }
        return false;
    }
    // A key typed in column B of a row with accounts is dropped.
    if (o == F1Book2 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = F1Book2->currentIndex();
        // Arrows, Backspace and other keys without a printable character go through. An edit
        // started in another way, such as pasting into an open cell, is still refused by
        // immetti().
        if (i.isValid() && i.column() == 1 && !k->text().isEmpty() && k->text().at(0).isPrint() &&
            !editor_.riga(i.row() + 1).anteprima.trimmed().isEmpty()) {
            servizi().beep();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The zero timer fires once control is back in the event loop. If the event picked nothing, the
// flag drops then and cannot make a name typed later look like a pick.
void REGBLX::attendiScelta() {
    sceltaNellElenco_ = true;
    QTimer::singleShot(0, this, [this] { sceltaNellElenco_ = false; });  // only the choice this event makes
}

void REGBLX::seguiProposta() {
    // The completion stands selected after the caret, past what was typed, until a key takes it.
    QLineEdit* campo = Combo1->lineEdit();
    const QCompleter* c = Combo1->completer();
    // This local hides the method of the same name; it holds the flag's value from before the
    // reset.
    const bool gesto = std::exchange(gestoNelCampo_, false);  // the first change a key or a click makes is its own
    // With "Bi" typed and "Bilancio" proposed, the selection runs from 2 to 8, the caret stands at
    // 2 and the text before it equals the completion prefix. Text the user selected in full fails
    // the test, since nothing precedes the selection.
    const bool proposta = campo->hasSelectedText() && c && campo->cursorPosition() == campo->selectionStart() &&
                          campo->selectionEnd() == campo->text().size() &&
                          campo->text().left(campo->selectionStart()).compare(c->completionPrefix(),
                                                                               Qt::CaseSensitive) == 0;
    if (proposta) {
        // Both forms are kept: the full text to recognise the proposal later, and the typed part
        // to restore it, here "Bilancio" and "Bi".
        proposta_ = campo->text();
        digitato_ = campo->text().left(campo->selectionStart());
        return;
    }
    // The selection the field's own exit takes away leaves the proposal standing; the user's keys and clicks in
    // the field, or another text, take it.
    if (gesto || campo->text() != proposta_) {
        proposta_.clear();
        digitato_.clear();
    }
}

// Marks the next change in the field as the user's own. Without the timer, a key that changes
// nothing would leave the mark up, and the deselection on leaving the field would then count as
// accepting the proposal.
void REGBLX::gesto() {
    gestoNelCampo_ = true;
    QTimer::singleShot(0, this, [this] { gestoNelCampo_ = false; });  // only the key or click being handled
}

// Puts back what was typed if the field still shows a proposal nobody accepted: "Bilancio" returns
// to "Bi". An accepted or retyped name is left alone.
void REGBLX::lasciaProposta() {
    QLineEdit* campo = Combo1->lineEdit();
    const bool proposta = !proposta_.isEmpty() && campo->text() == proposta_;
    // Copied and cleared before setText, which runs seguiProposta() through its signals and would
    // otherwise work on the old proposal.
    const QString digitato = digitato_;
    proposta_.clear();
    digitato_.clear();
    if (proposta) campo->setText(digitato);
}

void REGBLX::caricaConti(const QStringList& tipi) {
    List1->clear();
    std::vector<ContoSchema> conti;
    const EsitoReport e = ContiPerSchema(tipi, conti);
    (void)Riportato(e.errore);  // the accounts read before the failure stay listed
    for (const ContoSchema& c : conti) {
        auto* voce = new QListWidgetItem(c.descrizione, List1);
        // The list shows the description, while the account code travels hidden in the item for
        // aggiungi() to read.
        voce->setData(Qt::UserRole, c.conto);
    }
}

void REGBLX::elencoSchemi() {
    Combo1->clear();
    QStringList nomi;
    (void)Riportato(ElencoSchemiBilancio(nomi).errore);  // the names read before a failure are offered
    Combo1->addItems(nomi);
    // Neither this nor the filling above emits activated, which comes from user actions alone, so
    // rebuilding the list loads no schema.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

// Adds the chosen account to the selected row with the given sign. The row's formula is tested
// first, so the user is told of the conflict even when no account is chosen.
void REGBLX::aggiungi(QChar segno) {
    const int r = rigaSelezionata();
    if (r == 0) return;
    if (!editor_.riga(r).formula.trimmed().isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non possono essere inseriti conti. E' stata inserita una formula nella stessa riga."),
                  tipo_messaggio::Avviso, {});
        return;
    }
    QListWidgetItem* scelto = List1->currentItem();
    // A list item can be current without being selected, so both are required before it counts as
    // a choice.
    if (!scelto || !scelto->isSelected()) return;
    switch (editor_.aggiungiVoce(r, segno, scelto->data(Qt::UserRole).toString(), scelto->text())) {
    case EditorSchema::EsitoVoce::Aggiunta: break;
    case EditorSchema::EsitoVoce::RigaConFormula: return;  // told above
    case EditorSchema::EsitoVoce::Troppe:
        servizi().beep();
        Messaggio(QStringLiteral("Non si possono inserire più di 50 voci per riga"), tipo_messaggio::Avviso, {});
        return;
    case EditorSchema::EsitoVoce::GiaInserita:
        servizi().beep();
        Messaggio(QStringLiteral("La voce risulta già inserita"), tipo_messaggio::Informazione,
                  QStringLiteral("Attenzione"));
        return;
    }
    // An added entry shows in two places, the list of entries and column C of the grid, and each
    // needs its own refresh.
    mostraVoci(r);
    aggiornaFoglio();
}

void REGBLX::rimuovi() {
    const int r = rigaSelezionata();
    if (r == 0 || List2->currentRow() < 0 || !List2->currentItem()->isSelected()) return;
    // The position in the list is the entry's index in the row; when the editor removes nothing,
    // the display is left as it is.
    if (editor_.rimuoviVoce(r, List2->currentRow())) {
        mostraVoci(r);
        aggiornaFoglio();
    }
}

void REGBLX::inserisciRiga() {
    const int r = rigaSelezionata();
    if (r == 0) return;
    // The number of rows cannot grow, so an insertion needs free rows at the bottom; it is refused
    // when it would push filled ones off the end.
    if (!editor_.inserisciRiga(r)) {
        Messaggio(RigaNonInseribile, tipo_messaggio::Avviso, {});
        return;
    }
    aggiornaFoglio();
    // The cell has not moved although the row's contents have, so no signal refreshes the entries
    // and they are shown again here.
    mostraVoci(r);
}

void REGBLX::cancellaRiga() {
    const int r = rigaSelezionata();
    if (r == 0) return;
    // The rows after it move up, so the same row number now stands for other contents and its
    // entries are read again below.
    editor_.eliminaRiga(r);
    aggiornaFoglio();
    mostraVoci(r);
}

// The company's details go in through the editor, which refuses them for want of free rows at the
// bottom, hence the same message as for an insertion.
void REGBLX::intestazione() {
    const AziendaReport a = AziendaInUso();
    if (!editor_.intestazione(a.ragioneSociale, a.indirizzo, a.citta, a.partitaIva)) {
        Messaggio(RigaNonInseribile, tipo_messaggio::Avviso, {});
        return;
    }
    aggiornaFoglio();
    selezionaCella(1, 1);
}

// Replaces the rows with those of a stored schema. An error or an empty outcome returns before the
// grid is refreshed.
void REGBLX::carica(const QString& nome) {
    if (nome.isEmpty()) return;
    selezionaCella(1, 1);
    int mancanti = 0;
    EsitoReport e;
    {
        // The block ends the wait pointer before any message can open; registra() and elimina() do
        // the same.
        PuntatoreAttesa attesa;
        e = CaricaSchemaBilancio(nome, editor_, mancanti);
    }
    if (Riportato(e.errore) || e.tipo == EsitoReport::Tipo::Vuoto) return;
    // One message is shown per missing account, so three missing accounts give three messages, and
    // the rest of the schema is then displayed.
    for (int i = 0; i < mancanti; ++i)
        Messaggio(QStringLiteral("Un conto non risulta più registrato"), tipo_messaggio::Avviso, {});
    aggiornaFoglio();
    selezionaCella(1, 1);
}

// Runs only after a successful save or deletion. The editor is emptied before the grid and the
// entries are redrawn, and the names are read again so that the list shows the schema just saved
// or no longer shows the one deleted.
void REGBLX::svuotaTutto() {
    editor_.svuota();
    List2->clear();
    elencoSchemi();
    aggiornaFoglio();
    selezionaCella(1, 1);
    Combo1->setFocus();
}

void REGBLX::registra() {
    // Settles the name before it is read: with "Bi" typed and "Bilancio" only proposed, the schema
    // is saved under "Bi" and the other is not overwritten.
    lasciaProposta();
    const QString digitato = Combo1->currentText();
    if (digitato.trimmed().isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stato inserito il nome dello schema"), tipo_messaggio::Avviso, {});
        return;
    }
    // Zero means that no row has a faulty formula. Otherwise one row is named and nothing is
    // saved, so several faults come up one save at a time.
    if (const int r = editor_.rigaFormulaErrata(); r != 0) {
        Messaggio(QStringLiteral("La formula nella riga %1 è errata").arg(r), tipo_messaggio::Avviso, {});
        return;
    }
    EsitoReport e;
    {
        PuntatoreAttesa attesa;
        e = SalvaSchemaBilancio(NomeSchema(digitato), editor_);
    }
    if (Riportato(e.errore)) return;  // the editor stays
    svuotaTutto();
}

// Acts on the name in the field, not on the rows shown. An unaccepted proposal is dropped first,
// so it cannot be the schema deleted; a blank name does nothing, and any answer but Yes cancels.
void REGBLX::elimina() {
    lasciaProposta();
    const QString nome = Combo1->currentText().trimmed();
    if (nome.isEmpty()) return;
    if (Messaggio(QStringLiteral("Conferma cancellazione dello schema selezionato ?"),
                  tipo_messaggio::DomandaSiNoPredefinitoNo, {}) != risposta::Si)
        return;
    EsitoReport e;
    {
        PuntatoreAttesa attesa;
        e = EliminaSchemaBilancio(nome);
    }
    if (Riportato(e.errore)) return;
    svuotaTutto();
}

}  // namespace plimo
