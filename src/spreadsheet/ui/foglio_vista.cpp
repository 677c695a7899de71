/*
 * Shows a FoglioDati in a Qt table view and carries entries, sizes and the selection back to it.
 * The model turns Qt's 0-based indexes into the sheet's 1-based rows and columns, the delegate
 * paints each cell from its style, and the table keeps headers and selection in step with the data
 * in both directions. While one side is being updated, sincronizzo_ is set, so that signals coming
 * back from the other side are ignored. The data holds sizes in its own units, free of zoom; the
 * conversion methods turn them into pixels and back.
 */
#include "spreadsheet/ui/foglio_vista.h"

#include <QApplication>
#include <QChildEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace plimo {

// ---------------------------------------------------------------- keypad comma

void FiltroVirgolaTastierino::osserva(QWidget* w) {
    // Installing the same filter twice on an object does not make it run twice, so a widget may be
    // passed here again.
    w->installEventFilter(this);
    for (QWidget* figlio : w->findChildren<QWidget*>()) figlio->installEventFilter(this);
}

bool FiltroVirgolaTastierino::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ChildAdded) {
        // A widget added later, such as a cell editor opened in the viewport, is watched from the
        // moment it gets its parent.
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) osserva(w);
    } else if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad modifier tells the keypad's point from the one on the main keyboard, which
        // stays a point. The replacement event passes through this filter too, but its key is the
        // comma, so it is not replaced again. Returning true drops the original event.
        if (k->key() == Qt::Key_Period && (k->modifiers() & Qt::KeypadModifier)) {
            QKeyEvent virgola(k->type(), Qt::Key_Comma, k->modifiers(), QStringLiteral(","), k->isAutoRepeat());
            QCoreApplication::sendEvent(o, &virgola);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- model

ModelloFoglio::ModelloFoglio(FoglioDati& dati, QObject* parent) : QAbstractTableModel(parent), dati_(dati) {}

// Cells have no children: a valid parent must report 0 rows and columns, as Qt expects of a table
// model.
int ModelloFoglio::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MaxRigheFoglio; }
int ModelloFoglio::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MaxColonneFoglio; }

QVariant ModelloFoglio::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row() + 1, c = index.column() + 1;
    if (role == Qt::DisplayRole) return dati_.testoMostrato(r, c);
    if (role == Qt::EditRole) return dati_.testoDaModificare(r, c);
    // Fonts, colours and alignment are not offered as roles, because the delegate reads them from
    // the cell's style.
    return {};
}

bool ModelloFoglio::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int r = index.row() + 1, c = index.column() + 1;
    const QString testo = value.toString();
    // An editor closed without a change hands back the text it was given. Stopping here avoids a
    // new entry and an immesso(), which the table passes on as modificato().
    if (testo == dati_.testoDaModificare(r, c)) return true;
    if (!dati_.immetti(r, c, testo)) {
        emit formulaRifiutata(testo);
        return false;
    }
    emit immesso();
    return true;
}

Qt::ItemFlags ModelloFoglio::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant ModelloFoglio::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    return orientation == Qt::Horizontal ? LettereColonna(section + 1) : QString::number(section + 1);
}

// ---------------------------------------------------------------- cells on screen

namespace {

// Maps a pattern number to a Qt brush; the table needs one entry for each number from 0 to
// MaxMotivo. Qt has fewer hatchings than there are numbers, so some share one: 5 and 11 both give
// horizontal lines.
Qt::BrushStyle Tratteggio(int motivo) {
    static const Qt::BrushStyle stili[] = {
        Qt::NoBrush,       Qt::SolidPattern,  Qt::Dense4Pattern, Qt::Dense2Pattern, Qt::Dense5Pattern,
        Qt::HorPattern,    Qt::VerPattern,    Qt::FDiagPattern,  Qt::BDiagPattern,  Qt::CrossPattern,
        Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern,    Qt::FDiagPattern,  Qt::BDiagPattern,
        Qt::CrossPattern,  Qt::DiagCrossPattern, Qt::Dense6Pattern, Qt::Dense7Pattern};
    return motivo >= 0 && motivo <= MaxMotivo ? stili[motivo] : Qt::NoBrush;
}

// Reads the number as 0xRRGGBB, so 0xFF0000 is red; the top byte makes the colour opaque.
QColor Colore(quint32 rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

// One side of a cell: the line from a to b in the style's width and dashes; a double line is two thin ones
// `verso` pixels apart (towards the inside of the cell).
void DisegnaLato(QPainter& p, const LineaBordo& l, QPoint a, QPoint b, QPoint verso) {
    if (l.stile <= 0) return;
    static const struct {
        int larghezza;
        Qt::PenStyle tratto;
    } penne[] = {{0, Qt::NoPen},        {1, Qt::SolidLine},   {2, Qt::SolidLine},   {1, Qt::DashLine},
                 {1, Qt::DotLine},      {3, Qt::SolidLine},   {1, Qt::SolidLine},   {1, Qt::DotLine},
                 {2, Qt::DashLine},     {1, Qt::DashDotLine}, {2, Qt::DashDotLine}, {1, Qt::DashDotDotLine},
                 {2, Qt::DashDotDotLine}, {2, Qt::DashDotLine}};
    // The style is the index into the pens, and a number above MaxStileLinea takes the last
    // permitted one. Styles 4 and 7 share a thin dotted pen and differ by the lighter colour of 7.
    const auto& penna = penne[std::min(l.stile, MaxStileLinea)];
    QPen pen(Colore(l.colore), penna.larghezza, penna.tratto, Qt::FlatCap);
    if (l.stile == 7) pen.setColor(Colore(l.colore).lighter(150));
    p.setPen(pen);
    p.drawLine(a, b);
    // The second line lies two steps inwards, which leaves one pixel free between the two: on a
    // left side at x = 10 they are drawn at 10 and 12.
    if (l.stile == 6) p.drawLine(a + verso * 2, b + verso * 2);
}

// Paints in a fixed order: ground, text, the four sides, then the selection. Each step covers the
// one before it, so the sides stay visible over the fill.
class DelegatoFoglio : public QStyledItemDelegate {
public:
    explicit DelegatoFoglio(TabellaFoglio* tabella) : QStyledItemDelegate(tabella), tabella_(tabella) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const FoglioDati& d = tabella_->dati();
        const int r = index.row() + 1, c = index.column() + 1;
        const CellaFoglio* cella = d.cella(r, c);
        const StileCella s = cella ? cella->stile : StileCella{};
        const QRect rect = option.rect;
        p->save();
        // The cell paints its whole ground: the style's panel of a selected row stays behind it.
        if (s.motivo == 0) p->fillRect(rect, option.palette.color(QPalette::Base));
        // Pattern 1 is a plain fill in the foreground colour. From 2 upwards the background colour
        // goes down first, because a hatched brush leaves the pixels between its strokes
        // unpainted.
        if (s.motivo == 1) {
            p->fillRect(rect, Colore(s.colorePrimoPiano));
        } else if (s.motivo > 1) {
            p->fillRect(rect, Colore(s.coloreSfondo));
            p->fillRect(rect, QBrush(Colore(s.colorePrimoPiano), Tratteggio(s.motivo)));
        }
        if (cella && cella->haContenuto()) {
            const QString testo = d.testoMostrato(r, c);
            const CarattereCella car = s.carattere.value_or(d.caratterePredefinito());
            p->setFont(tabella_->fontSchermo(car));
            p->setPen(Colore(car.colore));
            int orizzontale = Qt::AlignLeft;
            // Code 1 follows the cell's value: numbers to the right, errors centred, the rest to
            // the left. Code 7 is drawn like 3, within the cell's own rectangle; codes without a
            // case go to the left.
            switch (s.orizzontale) {
            case 3:
            case 7:
                orizzontale = Qt::AlignHCenter;
                break;
            case 4:
                orizzontale = Qt::AlignRight;
                break;
            case 1: {
                const ValoreCella::Tipo t = d.valore(r, c).tipo;
                orizzontale = t == ValoreCella::Tipo::Numero ? Qt::AlignRight
                                                             : (t == ValoreCella::Tipo::Errore ? Qt::AlignHCenter : Qt::AlignLeft);
                break;
            }
            default:
                break;
            }
            const int verticale = s.verticale == 1 ? Qt::AlignTop : (s.verticale == 2 ? Qt::AlignVCenter : Qt::AlignBottom);
            const int flag = orizzontale | verticale | (s.aCapo ? Qt::TextWordWrap : 0);
            // Long text is cut at the cell's edge instead of running over its neighbour. The clip
            // is lifted before the sides are drawn, since a wide pen can reach past the rectangle.
            p->setClipRect(rect);
            p->drawText(rect.adjusted(2, 1, -2, -1), flag, testo);
            p->setClipping(false);
        }
        DisegnaLato(*p, s.sinistra, rect.topLeft(), rect.bottomLeft(), {1, 0});
        DisegnaLato(*p, s.destra, rect.topRight(), rect.bottomRight(), {-1, 0});
        DisegnaLato(*p, s.sopra, rect.topLeft(), rect.topRight(), {0, 1});
        DisegnaLato(*p, s.sotto, rect.bottomLeft(), rect.bottomRight(), {0, -1});
        if (option.state & QStyle::State_Selected) {
            QColor evidenza = option.palette.color(QPalette::Highlight);
            // The focused cell gets alpha 0 and so keeps its colours, marked by the frame below;
            // the other selected cells get a tint of 70 out of 255 that lets their content show
            // through.
            evidenza.setAlpha(option.state & QStyle::State_HasFocus ? 0 : 70);
            p->fillRect(rect, evidenza);
        }
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            p->setBrush(Qt::NoBrush);
            // The frame is moved in by one pixel so that its pen, 2 pixels wide, stays inside the
            // cell.
            p->drawRect(rect.adjusted(1, 1, -1, -1));
        }
        p->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const FoglioDati& d = tabella_->dati();
        // The editor uses the cell's font at the current zoom, so the text does not change size
        // when editing starts.
        editor->setFont(tabella_->fontSchermo(d.stile(index.row() + 1, index.column() + 1).carattere.value_or(
            d.caratterePredefinito())));
        return editor;
    }

private:
    TabellaFoglio* tabella_;
};

}  // namespace

// ---------------------------------------------------------------- the table

TabellaFoglio::TabellaFoglio(FoglioDati& dati, QWidget* parent)
    : QTableView(parent), dati_(dati), modello_(new ModelloFoglio(dati, this)) {
    setObjectName(QStringLiteral("F1Book1"));
    setModel(modello_);
    setItemDelegate(new DelegatoFoglio(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // With a larger minimum the headers could not shrink a section to 0 pixels, which is how a
    // column of width 0 is shown.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { emit menuRichiesto(viewport()->mapToGlobal(p)); });
    connect(modello_, &ModelloFoglio::immesso, this, &TabellaFoglio::modificato);
    // The model emits no dataChanged for changes made directly in the data, so the whole viewport
    // is repainted and the delegate reads the cells again.
    connect(&dati_, &FoglioDati::celleCambiate, viewport(), qOverload<>(&QWidget::update));
    connect(&dati_, &FoglioDati::strutturaCambiata, this, [this] {
        applicaDimensioni();
        viewport()->update();
    });
    connect(&dati_, &FoglioDati::aspettoCambiato, this, &TabellaFoglio::applicaAspetto);
    connect(&dati_, &FoglioDati::selezioneCambiata, this, &TabellaFoglio::daSelezioneDati);
    // Stores a width dragged by the user. The flag keeps a strutturaCambiata raised by this write
    // from resizing the headers in turn; since applicaDimensioni() is then skipped, the applied
    // widths are noted here. Resizes made by the table itself arrive with the flag set and are
    // dropped.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int sezione, int, int nuova) {
        if (sincronizzo_) return;
        sincronizzo_ = true;
        dati_.impostaLarghezzaColonne(sezione + 1, sezione + 1, unitaColonna(nuova));
        colonneApplicate_ = dati_.larghezze();
        sincronizzo_ = false;
        emit modificato();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int sezione, int, int nuova) {
        if (sincronizzo_) return;
        sincronizzo_ = true;
        dati_.impostaAltezzaRighe(sezione + 1, sezione + 1, twipsRiga(nuova));
        righeApplicate_ = dati_.altezze();
        sincronizzo_ = false;
        emit modificato();
    });
    // Lets the data measure a text in column units, without zoom and with 8 pixels to spare. With
    // a digit 7 pixels wide, a text of 62 pixels gives 70 / 7 * 256 = 2560, rounded up if need be.
    // The function captures this table, so it may be called only while the table exists.
    dati_.impostaMisura([this](const QString& testo, const CarattereCella& c) {
        QFont f(c.nome);
        f.setPointSizeF(c.dimensione);
        f.setBold(c.grassetto);
        f.setItalic(c.corsivo);
        const int pixel = QFontMetrics(f, this).horizontalAdvance(testo) + 8;
        return int(std::ceil(pixel / larghezzaCifra() * 256));
    });
    // The signals report later changes only, so the present look and selection are fetched once
    // here.
    applicaAspetto();
    daSelezioneDati();
}

double TabellaFoglio::larghezzaCifra() const {
    QFont f(dati_.caratterePredefinito().nome);
    f.setPointSizeF(dati_.caratterePredefinito().dimensione);
    // The lower limit of 1 keeps the divisions by this width valid even if the font reports no
    // width for the digit.
    return std::max(1.0, QFontMetricsF(f, this).horizontalAdvance(u'0'));
}

// Converts 1/256ths of a digit to pixels, with 5 pixels of margin. With a digit of 7 pixels, 2560
// units give 10 * 7 + 5 = 75, or 150 at factor 2. Width 0 is handled apart, as the margin would
// otherwise leave a hidden column visible.
int TabellaFoglio::pixelColonna(int unita) const {
    if (unita <= 0) return 0;
    return int(std::lround((unita / 256.0 * larghezzaCifra() + 5) * fattore()));
}

int TabellaFoglio::unitaColonna(int pixel) const {
    // Inverse of pixelColonna(): 150 pixels at factor 2 give 75 - 5 = 70, hence 2560 units. A
    // section no wider than the margin becomes 0 instead of negative, so the column is hidden.
    return int(std::lround(std::max(0.0, pixel / fattore() - 5) / larghezzaCifra() * 256));
}

// A twip is 1/1440 of an inch: at 96 dpi and factor 1, 300 twips are 20 pixels, and twipsRiga()
// turns 20 back into 300.
int TabellaFoglio::pixelRiga(int twips) const { return int(std::lround(twips / 1440.0 * logicalDpiY() * fattore())); }

int TabellaFoglio::twipsRiga(int pixel) const { return int(std::lround(pixel / fattore() / logicalDpiY() * 1440)); }

QFont TabellaFoglio::fontSchermo(const CarattereCella& c) const {
    QFont f(c.nome);
    // Qt accepts only point sizes above 0, so a strong reduction stops at 1.
    f.setPointSizeF(std::max(1.0, c.dimensione * fattore()));
    f.setBold(c.grassetto);
    f.setItalic(c.corsivo);
    f.setUnderline(c.sottolineato);
    f.setStrikeOut(c.barrato);
    return f;
}

void TabellaFoglio::applicaDimensioni() {
    if (sincronizzo_) return;
    // Each resizeSection() emits sectionResized; without the flag the handlers would write sizes
    // rounded to pixels back into the data and report a change by the user.
    sincronizzo_ = true;
    auto applica = [](QHeaderView* h, std::map<int, int>& applicate, const std::map<int, int>& volute, int predefinita,
                      auto pixel) {
        // Sections sized last time that the data no longer lists go back to the default. If column
        // 3 was applied and has since left the data's map, section 2 is reset here; the next loop
        // sets the sizes still listed.
        for (const auto& [n, d] : applicate)
            if (!volute.count(n)) h->resizeSection(n - 1, predefinita);
        for (const auto& [n, d] : volute) h->resizeSection(n - 1, pixel(d));
        applicate = volute;
    };
    applica(horizontalHeader(), colonneApplicate_, dati_.larghezze(), pixelColonna(LarghezzaColonnaPredefinita),
            [this](int u) { return pixelColonna(u); });
    applica(verticalHeader(), righeApplicate_, dati_.altezze(), pixelRiga(AltezzaRigaPredefinita),
            [this](int t) { return pixelRiga(t); });
    sincronizzo_ = false;
}

void TabellaFoglio::applicaAspetto() {
    setShowGrid(dati_.grigliaVisibile());
    // A new zoom gives every section its default size again before the sheet's own sizes are applied.
    sincronizzo_ = true;
    horizontalHeader()->setDefaultSectionSize(pixelColonna(LarghezzaColonnaPredefinita));
    verticalHeader()->setDefaultSectionSize(pixelRiga(AltezzaRigaPredefinita));
    // The flag must be down again before applicaDimensioni(), which returns at once while it is
    // set. The applied lists are emptied because the new defaults have replaced the sizes they
    // recorded.
    sincronizzo_ = false;
    colonneApplicate_.clear();
    righeApplicate_.clear();
    applicaDimensioni();
    viewport()->update();
}

void TabellaFoglio::daSelezioneDati() {
    if (sincronizzo_) return;
    sincronizzo_ = true;
    const Intervallo s = dati_.selezione();
    const QModelIndex attiva = modello_->index(dati_.rigaAttiva() - 1, dati_.colonnaAttiva() - 1);
    // The active cell is set with NoUpdate so that it does not touch the selection; the whole
    // range is then selected in one step. The flag keeps the state between the two calls from
    // reaching the data.
    selectionModel()->setCurrentIndex(attiva, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(modello_->index(s.riga1 - 1, s.colonna1 - 1),
                                            modello_->index(s.riga2 - 1, s.colonna2 - 1)),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(attiva);
    sincronizzo_ = false;
}

void TabellaFoglio::versoSelezioneDati() {
    if (sincronizzo_ || !selectionModel()) return;
    sincronizzo_ = true;
    const QModelIndex attiva = currentIndex();
    if (attiva.isValid()) dati_.impostaCellaAttiva(attiva.row() + 1, attiva.column() + 1);
    const QItemSelection sel = selectionModel()->selection();
    if (!sel.isEmpty()) {
        // The start values are reversed so that the first range replaces them all. The result is
        // the rectangle around all ranges: rows 2 to 4 and row 6 give rows 2 to 6. An empty
        // selection leaves the data's range alone.
        int r1 = MaxRigheFoglio, c1 = MaxColonneFoglio, r2 = 1, c2 = 1;
        for (const QItemSelectionRange& i : sel) {
            r1 = std::min(r1, i.top() + 1);
            c1 = std::min(c1, i.left() + 1);
            r2 = std::max(r2, i.bottom() + 1);
            c2 = std::max(c2, i.right() + 1);
        }
        dati_.selezionaIntervallo(r1, c1, r2, c2);
    }
    sincronizzo_ = false;
}

void TabellaFoglio::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    versoSelezioneDati();
}

// Qt reports the current cell and the selection separately, so both overrides pass the state on
// and the later one leaves the data up to date.
void TabellaFoglio::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    versoSelezioneDati();
}

void TabellaFoglio::terminaModifica() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    // The focus may be in a widget outside the table, so the focused widget counts as the editor
    // only if it is a direct child of the viewport.
    if (!editor || editor->parentWidget() != viewport()) {
        // The editor without the focus (the window is not active): the one widget of the viewport that edits.
        editor = nullptr;
        for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (qobject_cast<QLineEdit*>(w)) editor = w;
    }
    if (!editor) return;
    // The commit has to come first, as it sends the text through setData(); closing alone would
    // lose the entry. NoHint keeps closeEditor() from moving to the cell below.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TabellaFoglio::keyPressEvent(QKeyEvent* e) {
    if (state() != QAbstractItemView::EditingState) {
        if (e->key() == Qt::Key_Delete) {
            const Intervallo s = dati_.selezione();
            // This bypasses the model, so immesso() is not emitted and modificato() has to be
            // raised here.
            dati_.cancellaIntervallo(s.riga1, s.colonna1, s.riga2, s.colonna2, 3);
            emit modificato();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            const QModelIndex sotto = currentIndex().sibling(currentIndex().row() + 1, currentIndex().column());
            // On the last row the index below is invalid and the active cell stays where it is.
            if (sotto.isValid()) setCurrentIndex(sotto);
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void TabellaFoglio::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Enter confirms the cell and moves to the one below, as spreadsheets do.
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        const QModelIndex sotto = currentIndex().sibling(currentIndex().row() + 1, currentIndex().column());
        if (sotto.isValid()) setCurrentIndex(sotto);
    }
}

}  // namespace plimo
