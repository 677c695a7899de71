/*
 * Shows a depreciation plan as an editable table and puts each edit through a recompute before it
 * is kept. A typed text passes the delegate's validator, then ModelloPiano::setData(), which works
 * on a copy of the plan and swaps it in only when the recompute succeeds. The swap resets the
 * model, and the ricalcolato signal sent after it lets VistaPiano put the current cell back. The
 * kind of grid, fixed at construction, decides which columns take typing and how far a recompute
 * reaches.
 */
#include "assets/ui/griglia_piano.h"

#include "assets/ammortamento.h"
#include "base/servizi.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QValidator>

namespace plimo {

namespace cp = colonna_piano;

namespace {

struct ColonnaGriglia {
    const char* titolo;
    // In twips, 1440 to the inch; the view's constructor turns them into pixels.
    int larghezzaTwip;
};

// Indexed by the colonna_piano constants, so the entries must stay in the order of those
// constants.
constexpr ColonnaGriglia colonne[cp::Colonne] = {
    {"", 400},          {"Anno", 600},   {"Costo", 1500},      {"% Ord.", 870}, {"-Ri +Ac", 975}, {"% Tot.", 854},
    {"Quota ord.", 1500}, {"% Ant.", 824}, {"Quota ant.", 1365}, {"Totale", 1500}, {"Note", 4200},
};

// Judges the column alone; modificabile() adds the rule for recorded rows. The default case serves
// Registrazione and Variazione, where cost and ordinary rate are not typed.
bool digitata(TipoGriglia tipo, int colonna) {
    switch (tipo) {
    case TipoGriglia::Visualizzazione: return false;
    case TipoGriglia::Manuale:
        return colonna == cp::Costo || colonna == cp::PercNormale || colonna == cp::Variazione ||
               colonna == cp::PercAnticipata || colonna == cp::Nota;
    default: return colonna == cp::Variazione || colonna == cp::PercAnticipata || colonna == cp::Nota;
    }
}

// An amount "###,###,##0.00" ("Costo" whole cents, the quotas and "Totale" shown to the cent of what they hold); a
// rate "#0.00".
QString testoNumero(const RigaPiano& r, int colonna) {
    if (colonna == cp::Costo) return r.costo.testo();
    return RigaPiano::colonnaImporto(colonna) ? TestoImportoBene(r.numero(colonna))
                                              : TestoPercentualeBene(r.numero(colonna));
}

// The typed form of a number: the comma as decimal separator, no grouping.
QString testoDaModificare(double v) {
    // Four decimals, then trailing zeros and a bare point are cut: 12.5 gives "12.5000", then
    // "12,5". The loop stops once the point is gone, so 100 stays "100" and keeps its own zeros.
    QString t = QString::number(v, 'f', 4);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
    return t.replace(u'.', u',');
}

class ValidatoreCella : public QValidator {
public:
    ValidatoreCella(int colonna, bool manuale, QObject* parent)
        : QValidator(parent), colonna_(colonna), manuale_(manuale) {}
    State validate(QString& testo, int&) const override {
        // Runs at each change of the text, and Invalid makes the line edit refuse that change.
        // Since Intermediate is never returned, TestoCellaAmmesso must also accept half-typed
        // values, or they could not be typed at all.
        if (TestoCellaAmmesso(colonna_, testo, manuale_)) return Acceptable;
        servizi().beep();
        return Invalid;
    }

private:
    int colonna_;
    bool manuale_;
};

// The cell editor: the key rules as a validator, the length of the column, the keypad point typing a comma.
class DelegatoPiano : public QStyledItemDelegate {
public:
    explicit DelegatoPiano(bool manuale, QObject* parent) : QStyledItemDelegate(parent), manuale_(manuale) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("cella"));
        // The editor owns the validator, so both go away together when editing ends.
        e->setValidator(new ValidatoreCella(index.column(), manuale_, e));
        // A length of 0 means the column sets no limit of its own.
        if (const int n = LunghezzaCella(index.column())) e->setMaxLength(n);
        e->installEventFilter(const_cast<DelegatoPiano*>(this));
        return e;
    }
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            // Only the keypad point is replaced; the main keyboard's point goes on to the
            // validator as typed. The comma sent instead comes back through this filter, but it
            // does not match this test and so reaches the field.
            if (k->key() == Qt::Key_Period && (k->modifiers() & Qt::KeypadModifier)) {
                if (auto* e = qobject_cast<QLineEdit*>(o)) {
                    QKeyEvent virgola(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
                    QApplication::sendEvent(e, &virgola);
                    // Swallows the original key, otherwise the point would be handled after the
                    // comma.
                    return true;
                }
            }
        }
        // The base filter handles Enter, Tab and Esc in the editor, committing or closing it.
        return QStyledItemDelegate::eventFilter(o, ev);
    }

private:
    bool manuale_;
};

}  // namespace

ModelloPiano::ModelloPiano(TipoGriglia tipo, QObject* parent) : QAbstractTableModel(parent), tipo_(tipo) {}

void ModelloPiano::impostaPiano(Piano piano) {
    beginResetModel();
    // An empty plan is replaced by PianoVuoto(), the value the model also starts with.
    piano_ = piano.empty() ? PianoVuoto() : std::move(piano);
    endResetModel();
}

int ModelloPiano::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(piano_.size());
}
int ModelloPiano::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cp::Colonne; }

QVariant ModelloPiano::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RigaPiano& r = piano_[index.row()];
    const int c = index.column();
    // Computed for the whole plan: when it holds, the number, year and figure cells stay blank,
    // but the note is still shown because it is tested first.
    const bool vuota = PianoEVuoto(piano_);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (c == cp::Nota) return r.nota;
        if (vuota) return QString();
        // The row number is the position counted from 1, not a stored value.
        if (c == cp::Numero) return QString::number(index.row() + 1);
        if (c == cp::Anno) return QString::number(r.anno);
        // The editor gets the plain form, such as "1234,5", while the display gets the formatted
        // one.
        return role == Qt::EditRole ? testoDaModificare(r.numero(c)) : testoNumero(r, c);
    case Qt::TextAlignmentRole:
        if (c == cp::Numero) return int(Qt::AlignCenter);
        if (c >= cp::Costo && c <= cp::QuotaTotale) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        if (r.registrato == 1) {
            // The style "Prospective" of the recorded rows.
            QFont f(QStringLiteral("courier new"), 10);
            f.setItalic(true);
            f.setBold(false);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (r.registrato == 1) return QApplication::palette().color(QPalette::Dark);
        return {};
    case Qt::BackgroundRole:
        // Colours by column, not by row: a recorded row keeps the normal background in the typed
        // columns, and a Visualizzazione grid is shaded throughout.
        if (!digitata(tipo_, c)) return QApplication::palette().color(QPalette::Button);
        return {};
    default: return {};
    }
}

QVariant ModelloPiano::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < cp::Colonne)
        return QString::fromUtf8(colonne[section].titolo);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModelloPiano::modificabile(int riga, int colonna) const {
    if (!digitata(tipo_, colonna) || riga < 0 || riga >= rowCount()) return false;
    // A value of 1 marks a recorded row. It stays closed to edits, except for the note in a
    // Variazione grid; a Registrazione grid refuses even the note.
    if (piano_[riga].registrato != 1) return true;
    return tipo_ == TipoGriglia::Variazione && colonna == cp::Nota;
}

Qt::ItemFlags ModelloPiano::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Recorded rows keep the editable flag on purpose of the column rule: VistaPiano::edit()
    // compares it with modificabile() to know when to beep.
    if (index.isValid() && digitata(tipo_, index.column())) f |= Qt::ItemIsEditable;
    return f;
}

// Returns false with the plan untouched whenever the edit is refused, because figures are changed
// on a copy first.
bool ModelloPiano::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const int riga = index.row(), c = index.column();
    // Checked here as well as in the view, since setData() can be called without going through
    // VistaPiano::edit().
    if (!modificabile(riga, c)) {
        servizi().beep();
        return false;
    }
    const QString testo = value.toString();
    if (!TestoCellaAmmesso(c, testo, tipo_ == TipoGriglia::Manuale)) {
        servizi().beep();
        return false;
    }
    // A note affects no figure, so it is written straight into the plan: one cell is refreshed,
    // with no reset and no ricalcolato signal.
    if (c == cp::Nota) {
        piano_[riga].nota = testo;
        emit dataChanged(index, index);
        return true;
    }
    // A cell left without a number keeps its value.
    Piano nuovo = piano_;
    if (!ImpostaCella(nuovo[riga], c, testo)) return false;
    if (tipo_ == TipoGriglia::Manuale) {
        if (!RicalcolaRigaManuale(nuovo[riga])) {
            servizi().beep();
            return false;
        }
    } else {
        // The rate is asked for at this moment, so a change in the window counts from the next
        // edit; with no function set it is 0.
        const EsitoModificaPiano esito = RicalcolaPiano(nuovo, riga, c, aliquota_ ? aliquota_() : 0);
        // NonRicalcola is accepted too: the typed value is kept and the signal still goes out.
        // Other outcomes drop the copy.
        if (esito != EsitoModificaPiano::Ricalcolato && esito != EsitoModificaPiano::NonRicalcola) {
            servizi().beep();
            return false;
        }
    }
    // A full reset, because a recompute may touch other rows than the edited one.
    beginResetModel();
    piano_ = std::move(nuovo);
    endResetModel();
    // Must follow endResetModel(): the reset clears the view's current cell, and this signal
    // restores it.
    emit ricalcolato(riga, c);
    return true;
}

VistaPiano::VistaPiano(ModelloPiano* modello, QWidget* parent)
    : QTableView(parent), modello_(modello), fisse_(new QTableView(this)) {
    setModel(modello);
    const bool manuale = modello->tipo() == TipoGriglia::Manuale;
    setItemDelegate(new DelegatoPiano(manuale, this));
    setEditTriggers(modello->tipo() == TipoGriglia::Visualizzazione ? NoEditTriggers
                                                                     : DoubleClicked | EditKeyPressed | AnyKeyPressed);
    verticalHeader()->hide();
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
    // Holds pixels per inch; the division by 1440 below completes the conversion. At 96 dpi the
    // 1500 twips of "Costo" become 1500 * 96 / 1440 = 100 pixels.
    const int pixelPerTwip = logicalDpiX();
    for (int c = 0; c < cp::Colonne; ++c) setColumnWidth(c, colonne[c].larghezzaTwip * pixelPerTwip / 1440);

    // The frozen columns: a second view on the same model over the left edge, showing the row number and year.
    fisse_->setObjectName(QStringLiteral("colonneFisse"));
    fisse_->setModel(modello);
    // Sharing the selection keeps both views on the same current cell. It must come after both
    // setModel() calls, since each of them installs a new selection model.
    fisse_->setSelectionModel(selectionModel());
    // The keyboard stays with the main view, whose moveCursor() and edit() hold the rules.
    fisse_->setFocusPolicy(Qt::NoFocus);
    fisse_->verticalHeader()->hide();
    fisse_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fisse_->setEditTriggers(NoEditTriggers);
    fisse_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fisse_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fisse_->setVerticalScrollMode(ScrollPerPixel);
    // Both views must scroll by pixel, because their vertical bars exchange raw values below.
    setVerticalScrollMode(ScrollPerPixel);
    // Keeps the frozen view above the scrolling cells, which would otherwise cover it.
    viewport()->stackUnder(fisse_);
    for (int c = 0; c < cp::Colonne; ++c) {
        fisse_->setColumnHidden(c, c > cp::Anno);
        if (c <= cp::Anno) fisse_->setColumnWidth(c, columnWidth(c));
    }
    fisse_->show();
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fisse_->verticalScrollBar(), &QAbstractSlider::setValue);
    // Linked both ways without looping, since setValue() signals only when the value really
    // changes.
    connect(fisse_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(modello, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c <= cp::Anno; ++c) fisse_->setColumnWidth(c, columnWidth(c));
        aggiornaFisse();
    });
    // After a recompute the cell edited stays the current one.
    connect(modello, &ModelloPiano::ricalcolato, this, [this](int riga, int colonna) {
        // Clamped in case the recompute left fewer rows than the edited position.
        const int r = std::min(riga, modello_->rowCount() - 1);
        setCurrentIndex(modello_->index(r, colonna));
    });
    aggiornaFisse();
}

void VistaPiano::aggiornaFisse() {
    // Starts inside the frame and covers the header plus the viewport, so the frozen rows line up
    // with the scrolling ones.
    fisse_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(),
                        columnWidth(cp::Numero) + columnWidth(cp::Anno),
                        viewport()->height() + horizontalHeader()->height());
}

void VistaPiano::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    aggiornaFisse();
}

QModelIndex VistaPiano::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) {
    QModelIndex current = QTableView::moveCursor(azione, modificatori);
    const int fissa = columnWidth(cp::Numero) + columnWidth(cp::Anno);
    // A cell lying under the frozen columns counts as visible for the base class, so it is
    // uncovered here. With 66 frozen pixels and a cell starting at 30, the bar moves by 30 - 66 =
    // -36 and the cell ends up at 66.
    if (azione == MoveLeft && current.column() > cp::Anno && visualRect(current).topLeft().x() < fissa) {
        const int nuovo = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - fissa;
        horizontalScrollBar()->setValue(nuovo);
    }
    return current;
}

void VistaPiano::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Frozen columns are already in sight; scrolling to their place in the main view would pull
    // the other columns back to the left.
    if (index.column() > cp::Anno) QTableView::scrollTo(index, hint);
}

bool VistaPiano::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A recorded row refuses the edit (the note of the change window excepted), with a beep.
    if ((trigger & (DoubleClicked | EditKeyPressed | AnyKeyPressed)) && index.isValid() &&
        (modello_->flags(index) & Qt::ItemIsEditable) && !modello_->modificabile(index.row(), index.column())) {
        servizi().beep();
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

}  // namespace plimo
