/*
 * Implements the spreadsheet window: it builds the toolbar, name box, zoom and border buttons
 * around a table view, and turns buttons, menu keys and F5 into operations on the sheet data the
 * window owns. One window at a time is the current one, kept in a file-level pointer; carica finds
 * or makes it, and closing it gives up that place. Commands end any cell editing first, then act
 * on the selection and mark the sheet as changed, which makes closing ask for confirmation. Free
 * functions and a small adapter at the end let menus and report procedures reach the current
 * window without knowing its class.
 */
#include "spreadsheet/ui/foglio.h"

#include "base/dati_sessione.h"
#include "common/riportato.h"
#include "common/ui/campi/ricerca_dialogo.h"
#include "common/ui/registro_finestre.h"
#include "common/foglio/esportazione.h"
#include "common/foglio/riempimento.h"
#include "spreadsheet/strumenti_foglio.h"
#include "common/foglio/xlsx.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "spreadsheet/ui/foglio2.h"
#include "spreadsheet/ui/foglio_stampa.h"
#include "spreadsheet/ui/foglio_vista.h"
#include "spreadsheet/ui/fogliod1.h"
#include "spreadsheet/ui/fogliod2.h"
#include "spreadsheet/ui/fogliod3.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The guarded pointer becomes null by itself if the window is destroyed. It is also cleared as
// soon as the window closes, because the object can outlive its closing until the deferred
// deletion runs.
QPointer<Foglio> attuale;
// When set, it lets the host open the window in its own way; when empty, carica falls back to a
// free-standing window.
std::function<Foglio*()> caricatore;
// The default opens the search dialog with the cell's text and reports success only for a choice
// that is not empty. It can be replaced through impostaRicercaConto.
Foglio::RicercaConto cercaConto = [](QWidget* sopra, const QString& testo, QString& scelto) {
    scelto = ApriRicerca(sopra, TipoRicerca::Ricerca1, testo);
    return !scelto.isEmpty();
};
// Empty until ImpostaMenuFoglio installs a function, so both places that call it test it first.
std::function<void(const QPoint&)> mostraMenuFoglio;

// The cells copied by the window, with the text they put on the clipboard: a paste of that same text pastes
// the cells with their formulas and looks; any other text on the clipboard is pasted as typed.
BloccoCelle appunti;

// The toolbar: key, tooltip.
struct Pulsante {
    // The same key picks the picture in Icona, names the action and selects the command in
    // eseguiPulsante, so a new button needs an entry in all three places.
    const char* chiave;
    const char* suggerimento;
};
constexpr Pulsante Pulsanti[] = {
    {"p1", "Nuovo"},     {"p2", "Apri"},          {"p3", "Salva"},   {"p4", "Stampa"},
    {"p5", "Taglia"},    {"p6", "Copia"},         {"p7", "Incolla"}, {"p8", "Ordina"},
    {"p9", "Ordina"},    {"p10", "Font"},         {"p11", "Colore sfondo"},
    {"p12", "Allinea a sinistra"}, {"p13", "Centra"}, {"p14", "Allinea a destra"},
    {"p15", "Centra fra le celle"}, {"p16", "Griglia"}, {"p17", "Bordi"}, {"p19", "Excel"},
};

// The border buttons: the line style of the left, right, top and bottom side (-1 unchanged).
constexpr int Bordi[12][4] = {
    {0, 0, 0, 0},   {1, -1, -1, -1}, {-1, -1, 1, -1}, {-1, 1, -1, -1}, {-1, -1, -1, 1}, {2, -1, -1, -1},
    {-1, -1, 2, -1}, {-1, 2, -1, -1}, {-1, -1, -1, 2}, {-1, -1, 6, -1}, {-1, -1, -1, 6}, {-1, -1, -1, 4},
};

// The position matters: costruisci selects index 6, which is "100". Inserting a value before it
// changes the starting zoom.
const char* const VociZoom[] = {"25", "50", "60", "70", "80", "90", "100", "150", "200", "300", "400"};

// The little pictures of the toolbar and of the border buttons.
QIcon Icona(const QString& chiave) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    auto righe = [&](int allineamento) {
        for (int i = 0; i < 4; ++i) {
            const int lunga = i % 2 ? 12 : 18;
            // Long lines of 18 and short ones of 12 alternate inside the 24 pixel square. Centred,
            // they start at 3 and 6; aligned right, at 3 and 9, so that both end at 21.
            const int x = allineamento == 0 ? 3 : (allineamento == 1 ? (24 - lunga) / 2 : 21 - lunga);
            p.drawLine(x, 5 + i * 4, x + (allineamento == 3 ? 18 : lunga), 5 + i * 4);
        }
    };
    auto testo = [&](const QString& t) {
        QFont f = p.font();
        f.setPixelSize(t.size() > 2 ? 8 : 11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, t);
    };
    if (chiave == u"p11") {
        p.fillRect(4, 4, 16, 16, QColor(255, 220, 0));
        p.drawRect(4, 4, 16, 16);
    } else if (chiave == u"p12") {
        righe(0);
    } else if (chiave == u"p13") {
        righe(1);
    } else if (chiave == u"p14") {
        righe(2);
    } else if (chiave == u"p15") {
        righe(3);
    } else if (chiave == u"p16") {
        for (int i = 4; i <= 20; i += 8) {
            p.drawLine(i, 4, i, 20);
            p.drawLine(4, i, 20, i);
        }
    } else if (chiave == u"p17") {
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(5, 5, 14, 14);
    } else if (chiave.startsWith(u"bordo")) {
        // "bordo7" gives 7, used directly as a row of Bordi, so the number in the key must lie
        // between 0 and 11.
        const int n = chiave.mid(5).toInt();
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(5, 5, 14, 14);
        const int* b = Bordi[n];
        // The sides follow the column order of Bordi, left, right, top and bottom, so one index
        // serves both arrays.
        const QLine lati[4] = {{5, 5, 5, 19}, {19, 5, 19, 19}, {5, 5, 19, 5}, {5, 19, 19, 19}};
        for (int i = 0; i < 4; ++i) {
            // Both 0 (no line) and -1 (unchanged) leave only the dotted outline, so the picture
            // shows just the lines the button would draw.
            if (b[i] <= 0) continue;
            p.setPen(QPen(Qt::black, b[i] == 2 ? 2 : 1, b[i] == 4 ? Qt::DotLine : Qt::SolidLine));
            p.drawLine(lati[i]);
            // Style 6 gets a second line two pixels towards the inside: below the top side, above
            // the bottom one. Bordi uses it only on those two sides.
            if (b[i] == 6) p.drawLine(lati[i].translated(i == 2 ? QPoint(0, 2) : QPoint(0, -2)));
        }
    } else {
        static const std::pair<const char*, const char*> testi[] = {
            {"p1", "N"}, {"p2", "A"}, {"p3", "S"}, {"p4", "P"}, {"p5", "X"}, {"p6", "C"}, {"p7", "V"},
            {"p8", "A-Z"}, {"p9", "Z-A"}, {"p10", "F"}, {"p19", "XLS"}};
        for (const auto& [k, t] : testi)
            if (chiave == QLatin1String(k)) testo(QString::fromLatin1(t));
    }
    return QIcon(pm);
}

// When true, dialogo shows its dialogs and returns at once instead of waiting for them to close.
bool senzaAttesa = false;

}  // namespace

// ---------------------------------------------------------------- the window

Foglio::Foglio(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Foglio"));
    setWindowTitle(QStringLiteral("Foglio elettronico"));
    // The main window's registry places it at the top left corner.
    setProperty("inAltoASinistra", true);
    // Only the first window takes the place; one built while another is current stays unknown to
    // istanza().
    if (!attuale) attuale = this;
    costruisci();
    resize(680, 480);
}

Foglio::~Foglio() {
    // Cleared before the controls are deleted, so nothing they set off on their way out can find
    // this window through istanza().
    if (attuale == this) attuale = nullptr;
    // The controls go first, while the sheet they show and the window they call are still whole.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Null when no window is open or the last one has been closed, so callers have to test it; carica
// is the call that supplies a window.
Foglio* Foglio::istanza() { return attuale; }

// Tries three sources in order: the current window, the installed loader, and a free-standing
// window built here. The caller therefore gets a window even when no loader is set or the loader
// gives none.
Foglio* Foglio::carica() {
    if (attuale) return attuale;
    if (caricatore) {
        Foglio* f = caricatore();
        // A closed window still waiting to be destroyed is recognised by chiusa_; the loader may
        // hand it back because the object still exists.
        if (f && f->chiusa_) {
            // The window closed a moment ago and not yet destroyed: once it is gone a new one loads.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            f = caricatore();
        }
        if (f && !f->chiusa_) {
            attuale = f;
            return f;
        }
    }
    // The constructor makes this window the current one, since that place is empty at this point.
    // It deletes itself on closing, so the caller must not keep or delete the pointer.
    auto* f = new Foglio;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->move(5, 5);
    f->show();
    return f;
}

void Foglio::impostaCaricatore(std::function<Foglio*()> c) { caricatore = std::move(c); }
// The function must not be empty: ricercaConto calls it without a test, and calling an empty
// std::function throws.
void Foglio::impostaRicercaConto(RicercaConto ricerca) { cercaConto = std::move(ricerca); }
void Foglio::impostaDialoghiSenzaAttesa(bool si) { senzaAttesa = si; }

void Foglio::costruisci() {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(24, 24));
    for (const Pulsante& p : Pulsanti) {
        const QString chiave = QString::fromLatin1(p.chiave);
        QAction* a = toolbar_->addAction(Icona(chiave), QString::fromUtf8(p.suggerimento));
        a->setObjectName(chiave);
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        // The key is captured by value, because the local string is gone by the time the button is
        // pressed.
        connect(a, &QAction::triggered, this, [this, chiave] { eseguiPulsante(chiave); });
        if (chiave == u"p4" || chiave == u"p7" || chiave == u"p9" || chiave == u"p11" || chiave == u"p15" ||
            chiave == u"p17")
            toolbar_->addSeparator();
    }
    l->addWidget(toolbar_);

    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(4, 0, 4, 0);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    for (const char* v : VociZoom) combo1_->addItem(QString::fromLatin1(v));
    text1_ = new QLineEdit(QStringLiteral("Foglio1"), this);
    text1_->setObjectName(QStringLiteral("TEXT1"));
    riga->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    riga->addWidget(combo1_);
    riga->addSpacing(12);
    riga->addWidget(new QLabel(QStringLiteral("Nome"), this));
    riga->addWidget(text1_, 1);
    l->addLayout(riga);

    frame1_ = new QWidget(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* bordi = new QHBoxLayout(frame1_);
    bordi->setContentsMargins(4, 0, 4, 0);
    // The count must equal the rows of Bordi, as the index ends up both in the object name read by
    // Icona and in eseguiBordo.
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(frame1_);
        b->setObjectName(QStringLiteral("bordo%1").arg(i));
        b->setIcon(Icona(b->objectName()));
        b->setFixedSize(30, 28);
        connect(b, &QPushButton::clicked, this, [this, i] { eseguiBordo(i); });
        bordi->addWidget(b);
    }
    bordi->addStretch();
    frame1_->hide();
    l->addWidget(frame1_);

    tabella_ = new TabellaFoglio(dati_, this);
    l->addWidget(tabella_, 1);

    dati_.impostaTitolo(QStringLiteral("Foglio1"));
    dati_.impostaNomeFoglio(QStringLiteral("Foglio1"));
    dati_.impostaCaratterePredefinito(QStringLiteral("arial"), 10);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &Foglio::zoomScelto);
    // The signal is connected after the items are added, so filling the list does not touch the
    // zoom. The first item was selected on filling, so this is a real change of index: it fires
    // zoomScelto(6) and sets the sheet to 100.
    combo1_->setCurrentIndex(6);
    connect(text1_, &QLineEdit::editingFinished, this, &Foglio::nomeModificato);
    // A report that names its sheet names it in the name box too, and so in the save's proposal.
    connect(&dati_, &FoglioDati::nomeCambiato, this, [this](const QString& nome) {
        // When the name came from the box itself the two texts agree, and the box is left alone
        // with its cursor where it was.
        if (text1_->text() != nome) text1_->setText(nome);
    });
    connect(tabella_, &TabellaFoglio::modificato, this, &Foglio::segnaModifica);
    connect(tabella_->modello(), &ModelloFoglio::formulaRifiutata, this, [this](const QString& testo) {
        Messaggio(QStringLiteral("La formula %1 non è valida.").arg(testo), 48, QStringLiteral("Foglio elettronico"));
    });
    connect(tabella_, &TabellaFoglio::menuRichiesto, this, [](const QPoint& punto) {
        if (mostraMenuFoglio) mostraMenuFoglio(punto);
    });

    filtro_ = new FiltroVirgolaTastierino(this);
    filtro_->osserva(this);
    // Both need the filter: the table can receive F5 itself, while the viewport is watched for the
    // editors added to it as children.
    tabella_->installEventFilter(this);
    tabella_->viewport()->installEventFilter(this);
}

QString Foglio::nomeFoglio() const { return text1_->text(); }

// Gives the MDI frame when the window sits in one, otherwise the window itself. Hiding or
// restoring has to act on the frame, or an empty one would remain in the main window.
QWidget* Foglio::cornice() {
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(p)) return sotto;
    return this;
}

// The commands that read or change the sheet call this first, so that they do not run while a cell
// editor is still open.
void Foglio::terminaModifica() { tabella_->terminaModifica(); }

bool Foglio::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ChildAdded && o == tabella_->viewport()) {
        // The cell's editor: F5 reaches the window from there too.
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) w->installEventFilter(this);
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
        ricercaConto();
        // Returning true stops the key here, so neither the cell editor nor the table handles F5
        // as well.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void Foglio::closeEvent(QCloseEvent* e) {
    // Has to come before the test of the flag, because ending an edit can itself mark the sheet as
    // changed.
    terminaModifica();
    // Only a Yes leaves the sheet unsaved: No, Esc or the box's close keep the window and the sheet.
    if (foglioModificato_ == 1 &&
        Messaggio(QStringLiteral("Uscire senza registrare il foglio ") + nomeFoglio(), 308, QString()) != 6) {
        // An ignored event makes close() return false, which is the answer chiudi() passes on to
        // the report procedures.
        e->ignore();
        return;
    }
    // Closed: the next use loads a new window with a new sheet, even before this one is destroyed.
    if (attuale == this) attuale = nullptr;
    // Tells carica that the object is finished even though it still exists, in case the loader
    // returns it.
    chiusa_ = true;
    e->accept();
}

// ---------------------------------------------------------------- toolbar

void Foglio::eseguiPulsante(const QString& chiave) {
    terminaModifica();
    using Azione = void (Foglio::*)();
    // A key without a row here does nothing when its button is pressed, since the loop below ends
    // without a match.
    static const std::pair<const char*, Azione> azioni[] = {
        {"p1", &Foglio::nuovo},      {"p2", &Foglio::apri},         {"p3", &Foglio::salva},
        {"p4", &Foglio::stampa},     {"p5", &Foglio::taglia},       {"p6", &Foglio::copia},
        {"p7", &Foglio::incolla},    {"p8", &Foglio::ordinaCrescente}, {"p9", &Foglio::ordinaDecrescente},
        {"p10", &Foglio::font},      {"p11", &Foglio::coloreSfondo}, {"p12", &Foglio::allineaASinistra},
        {"p13", &Foglio::centra},    {"p14", &Foglio::allineaADestra}, {"p15", &Foglio::centraFraLeCelle},
        {"p16", &Foglio::griglia},   {"p17", &Foglio::bordi},       {"p19", &Foglio::salvaFoglioEsterno},
    };
    for (const auto& [k, azione] : azioni) {
        if (chiave != QLatin1String(k)) continue;
        (this->*azione)();
        // The focus goes back to the sheet after the commands that work on it.
        static const QStringList alFoglio{"p1", "p5", "p6", "p7", "p8", "p9", "p10", "p11", "p12", "p13",
                                          "p14", "p15", "p17"};
        if (alFoglio.contains(chiave)) tabella_->setFocus();
        return;
    }
}

void Foglio::nuovo() {
    if (foglioModificato_ == 1 &&
        Messaggio(QStringLiteral("Cancellare il foglio ") + nomeFoglio(), 292, QString()) != 6)
        return;
    dati_.cancellaIntervallo(-1, -1, -1, -1, 1);
    text1_->clear();
    // Lowered last: a sheet just emptied has nothing to lose, so closing it asks no question.
    foglioModificato_ = 0;
}

namespace {
const QString FiltroCartelle = QStringLiteral("Cartelle di lavoro Excel (*.xlsx);;Tutti i file (*)");
}

void Foglio::apri() {
    const QString percorso = servizi().scegliFileDaAprire(QString(), datiSessione().cartellaDati, FiltroCartelle);
    if (percorso.isEmpty()) return;
    QString errore;
    servizi().puntatoreAttesa(true);
    const bool letto = LeggiCartellaXlsx(percorso, dati_, &errore);
    // The pointer is restored before the result is examined, so an error message does not appear
    // under the wait cursor.
    servizi().puntatoreAttesa(false);
    if (!letto) {
        Messaggio(errore, 48, QStringLiteral("Foglio elettronico"));
        return;
    }
    aspettoDopoApertura();
}

// A file read cannot change the window's look: its zoom and grid come from the window again.
void Foglio::aspettoDopoApertura() {
    // Called directly because the combo's index has not changed, so the combo would send no signal
    // and the file's zoom would stay in place.
    zoomScelto(combo1_->currentIndex());
    dati_.impostaGrigliaVisibile(grigliaAttiva_ == 1);
    dati_.impostaTitolo(dati_.nomeFoglio());
    text1_->setText(dati_.nomeFoglio());
}

void Foglio::salva() {
    // Folder and last extension are dropped from the name, and ".xlsx" is added once in the
    // proposal. A name that comes out empty is proposed as "Foglio1.xlsx".
    QString nome = QFileInfo(PercorsoFoglioConNome(nomeFoglio())).completeBaseName();
    if (nome.isEmpty()) nome = QStringLiteral("Foglio1");
    const QString proposto = QDir(datiSessione().cartellaDati).filePath(nome + QStringLiteral(".xlsx"));
    const QString percorso = servizi().scegliFileDaSalvare(QStringLiteral("Salva"), proposto, FiltroCartelle);
    if (percorso.isEmpty()) return;
    QString errore;
    servizi().puntatoreAttesa(true);
    const bool scritto = ScriviCartellaXlsx(dati_, percorso, &errore);
    servizi().puntatoreAttesa(false);
    if (!scritto) Messaggio(errore, 48, QStringLiteral("Salva"));
}

void Foglio::stampa() { StampaFoglio(dati_, this); }

void Foglio::ordinaCrescente() { ordina(1); }
void Foglio::ordinaDecrescente() { ordina(-1); }
void Foglio::allineaASinistra() { allinea(2); }
void Foglio::centra() { allinea(3); }
void Foglio::allineaADestra() { allinea(4); }
void Foglio::centraFraLeCelle() { allinea(7); }

void Foglio::ordina(int verso) {
    // On the selection's first column (the toolbar's key 1 when the selection starts in column A).
    const Intervallo s = dati_.selezione();
    // The sort key is the column number with the direction as its sign: a selection starting in
    // column C gives 3 for ascending and -3 for descending. The sheet counts as changed only if
    // the sort reports success.
    if (dati_.ordina(s.riga1, s.colonna1, s.riga2, s.colonna2, true, s.colonna1 * verso)) segnaModifica();
}

void Foglio::font() {
    const CarattereCella c = dati_.carattereAttivo();
    // Here strikeout comes before underline, while impostaCarattereSelezione below takes underline
    // first. Both are plain flags, so swapping them would compile without complaint.
    CarattereScelto scelto{c.nome, c.dimensione, c.grassetto, c.corsivo, c.barrato, c.sottolineato};
    if (!servizi().scegliCarattere(scelto)) return;
    dati_.impostaCarattereSelezione(scelto.famiglia, scelto.punti, scelto.grassetto, scelto.corsivo,
                                    scelto.sottolineato, scelto.barrato, -1);
    segnaModifica();
}

void Foglio::coloreSfondo() {
    const StileCella s = dati_.stile(dati_.rigaAttiva(), dati_.colonnaAttiva());
    // The chooser starts from the active cell's fill, or from white when the cell has none of
    // pattern 1.
    quint32 rgb = s.motivo == 1 ? s.colorePrimoPiano : 0xFFFFFF;
    if (!servizi().scegliColore(rgb)) return;
    dati_.impostaMotivoSelezione(1, ColoreInBGR(rgb), 0);
    segnaModifica();
}

// The callers pass 2 for left, 3 for centre, 4 for right and 7 for centring across cells. The
// printing code reads the same codes back from the cell's style, so the two must stay in step.
void Foglio::allinea(int orizzontale) {
    dati_.impostaAllineamentoSelezione(orizzontale, false, 2, 0);
    segnaModifica();
}

void Foglio::griglia() {
    grigliaAttiva_ = grigliaAttiva_ == 1 ? 0 : 1;
    // The grid on screen and the grid on paper switch together; the second is the flag that gives
    // the printed table its lines.
    dati_.impostaGrigliaVisibile(grigliaAttiva_ == 1);
    dati_.impostaGrigliaStampata(grigliaAttiva_ == 1);
}

void Foglio::bordi() {
    bordiVisibili_ = bordiVisibili_ == 1 ? 0 : 1;
    frame1_->setVisible(bordiVisibili_ == 1);
}

void Foglio::eseguiBordo(int pulsante) {
    // The number indexes Bordi directly, so anything outside its 12 rows is refused before the
    // array is touched.
    if (pulsante < 0 || pulsante > 11) return;
    terminaModifica();
    const int* b = Bordi[pulsante];
    const qint64 colore = pulsante == 0 ? -1 : 4;
    dati_.impostaBordoSelezione(-1, b[0], b[1], b[2], b[3], 0, -1, colore, colore, colore, colore);
    segnaModifica();
    tabella_->setFocus();
}

void Foglio::zoomScelto(int indice) {
    const double valore = combo1_->itemText(indice).toDouble();
    // An index of -1 gives an empty text, which converts to 0, so the zoom stays as it is when
    // nothing is selected.
    if (valore > 0) dati_.impostaZoom(valore);
}

void Foglio::nomeModificato() {
    dati_.impostaTitolo(text1_->text());
    dati_.impostaNomeFoglio(text1_->text());
}

// ---------------------------------------------------------------- account search

void Foglio::ricercaConto() {
    terminaModifica();
    // The position is read before the active cell moves down, so the account found goes into the
    // cell where F5 was pressed. On the last row the active cell stays put.
    const int riga = dati_.rigaAttiva(), colonna = dati_.colonnaAttiva();
    if (riga < MaxRigheFoglio) dati_.impostaCellaAttiva(riga + 1, colonna);
    QString scelto;
    // Closed with Esc, the search leaves the cell as it was.
    if (cercaConto(this, dati_.testo(riga, colonna), scelto)) {
        dati_.impostaTesto(riga, colonna, scelto);
        segnaModifica();
    }
}

// ---------------------------------------------------------------- edit and menu commands

void Foglio::copia() {
    terminaModifica();
    // The block keeps the cells in the program while its text goes to the clipboard; incolla later
    // compares the two to know whether the clipboard still holds this copy.
    appunti = dati_.copia(dati_.selezione());
    QApplication::clipboard()->setText(appunti.testo);
}

void Foglio::taglia() {
    // The copy must come first, since the cells are emptied right after; it also ends any editing.
    copia();
    const Intervallo s = dati_.selezione();
    dati_.cancellaIntervallo(s.riga1, s.colonna1, s.riga2, s.colonna2, 1);
    segnaModifica();
}

void Foglio::incolla() {
    terminaModifica();
    const QString testo = QApplication::clipboard()->text();
    const Intervallo s = dati_.selezione();
    // The row count guards the case where nothing has been copied yet: an empty clipboard would
    // otherwise match the empty text of an unused block.
    if (appunti.righe > 0 && testo == appunti.testo) dati_.incolla(appunti, s.riga1, s.colonna1);
    else if (!testo.isEmpty()) dati_.incollaTesto(testo, s.riga1, s.colonna1);
    else return;
    segnaModifica();
}

void Foglio::cancella() {
    terminaModifica();
    const Intervallo s = dati_.selezione();
    dati_.cancellaIntervallo(s.riga1, s.colonna1, s.riga2, s.colonna2, 3);
    segnaModifica();
}

// The menu passes 1 to 4 for the way the cells are inserted. A refusal by the sheet gives a beep
// and leaves the changed flag alone; eliminaCelle works the same way.
void Foglio::inserisciCelle(int modo) {
    terminaModifica();
    if (dati_.inserisciCelle(modo)) segnaModifica();
    else servizi().beep();
}

void Foglio::eliminaCelle(int modo) {
    terminaModifica();
    if (dati_.eliminaCelle(modo)) segnaModifica();
    else servizi().beep();
}

// Takes over the dialog, which deletes itself on closing, so it must be created with new and not
// used afterwards by the caller.
void Foglio::dialogo(QDialog* d) {
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Sized as the registry sizes its windows: the caption whole. The dialogs draw their own background.
    PreparaFinestra(d, {Posto::Centro, false});
    // Connected before the dialog opens, so acceptance is caught in both ways of showing it. A
    // cancelled dialog leaves the changed flag as it was.
    connect(d, &QDialog::accepted, this, &Foglio::segnaModifica);
    if (senzaAttesa) d->show();
    else d->exec();
}

void Foglio::altezzaRiga() {
    terminaModifica();
    // The same dialog class serves both measures: 1 asks for the row height here, 2 for the column
    // width in the next method.
    dialogo(new fogliod1(1, dati_, this));
}

void Foglio::larghezzaColonna() {
    terminaModifica();
    dialogo(new fogliod1(2, dati_, this));
}

void Foglio::larghezzaColonnaAutomatica() {
    terminaModifica();
    const int c = dati_.ultimaColonna(), r = dati_.ultimaRiga();
    // An empty sheet has no columns to fit, so it is neither touched nor marked as changed.
    if (c == 0 || r == 0) return;
    dati_.adattaLarghezzaColonne(1, 1, r, c, true);
    segnaModifica();
}

void Foglio::formatoNumero() {
    terminaModifica();
    dialogo(new fogliod2(dati_, this));
}

void Foglio::ordinamento() {
    terminaModifica();
    dialogo(new fogliod3(dati_, this));
}

void Foglio::sommaAutomatica() {
    terminaModifica();
    SommaFoglio(dati_);
    segnaModifica();
}

void Foglio::aggiornaDati() {
    terminaModifica();
    servizi().puntatoreAttesa(true);
    const ErroreArchivio e = RiempiFoglio(dati_);
    servizi().puntatoreAttesa(false);
    // Marked even when the filling stopped on an error, because balances may already have been
    // written before the failed read. The error is reported last, with the normal pointer back.
    segnaModifica();
    (void)Riportato(e);
}

void Foglio::impostazioniStampa() {
    terminaModifica();
    dialogo(new FOGLIO2(dati_, this));
}

// ---------------------------------------------------------------- outside program

void Foglio::nascondi() {
    QWidget* c = cornice();
    c->showMinimized();
    c->hide();
    // Lets the pending window events run, so the window is gone from the screen before a caller
    // starts a long job.
    QCoreApplication::processEvents();
}

void Foglio::apriFoglioEsterno() {
    terminaModifica();
    // On success the window closes, and can still ask about unsaved changes. On failure it is
    // brought back on screen, since an earlier nascondi may have left it minimized and hidden.
    if (AvviaFoglioEsterno(dati_, PercorsoFoglioEsterno())) {
        close();
        return;
    }
    QWidget* c = cornice();
    c->showNormal();
    c->show();
    show();
}

void Foglio::salvaFoglioEsterno() {
    terminaModifica();
    // Unlike apriFoglioEsterno, this uses the name in the box for the file and leaves the window
    // open whatever the outcome.
    AvviaFoglioEsterno(dati_, PercorsoFoglioConNome(nomeFoglio()));
}

// ---------------------------------------------------------------- the procedures and the fill

namespace {

// Adapter through which the procedures that fill sheets use the window. It keeps no state and
// looks the window up at each call: foglio and nascondi create one if needed, while the others act
// only on a window already open.
class FinestraFoglioQt : public FinestraFoglio {
public:
    bool visibile() const override {
        Foglio* f = Foglio::istanza();
        return f && f->cornice()->isVisible();
    }
    bool chiudi() override {
        Foglio* f = Foglio::istanza();
        // No window counts as closed. A false result means the user chose to keep the sheet, so
        // the caller should not go on to overwrite it.
        return !f || f->close();
    }
    // The data belongs to the window, so the reference is good only as long as that window exists.
    FoglioDati& foglio() override { return Foglio::carica()->F1Book1(); }
    void nascondi() override { Foglio::carica()->nascondi(); }
    void apriEsterno() override {
        if (Foglio* f = Foglio::istanza()) f->apriFoglioEsterno();
    }
};

}  // namespace

void InstallaFoglio() {
    // Static because only its address is handed over: the object has to outlive this function and
    // every later use of the pointer.
    static FinestraFoglioQt finestra;
    ImpostaFinestraFoglio(&finestra);
}

// Loads a window first if there is none, unlike the two functions below, which then do nothing.
void NascondiFoglio() { Foglio::carica()->nascondi(); }

void ApriFoglioEsterno() {
    if (Foglio* f = Foglio::istanza()) f->apriFoglioEsterno();
}

void SalvaFoglioEsterno() {
    if (Foglio* f = Foglio::istanza()) f->salvaFoglioEsterno();
}

void ImpostaMenuFoglio(std::function<void(const QPoint&)> mostra) { mostraMenuFoglio = std::move(mostra); }

void MenuFoglio() {
    // Opens at the mouse pointer, while a request coming from the table supplies its own point.
    if (mostraMenuFoglio) mostraMenuFoglio(QCursor::pos());
}

bool EseguiVoceMenuFoglio(const QString& chiave) {
    Foglio* f = Foglio::istanza();
    // A valid key is "pop3" plus one letter, five characters in all; anything else, or no open
    // window, returns false before a command runs.
    if (!f || !chiave.startsWith(QLatin1String("pop3")) || chiave.size() != 5) return false;
    const char16_t v = chiave.at(4).unicode();
    // The letter gives the mode: "pop3c" calls inserisciCelle(3), and "pop3f" calls
    // eliminaCelle(2). The letters j and k have no command and return false.
    if (v >= u'a' && v <= u'd') f->inserisciCelle(v - u'a' + 1);
    else if (v >= u'e' && v <= u'h') f->eliminaCelle(v - u'e' + 1);
    else if (v == u'i') f->altezzaRiga();
    else if (v == u'l') f->larghezzaColonna();
    else if (v == u'm') f->larghezzaColonnaAutomatica();
    else if (v == u'n') f->formatoNumero();
    else if (v == u'o') f->ordinamento();
    else if (v == u'p') f->sommaAutomatica();
    else if (v == u'q') f->aggiornaDati();
    else if (v == u'r') f->impostazioniStampa();
    else return false;
    // True means the key was recognised, not that the command changed anything: a refused
    // insertion also ends here.
    return true;
}

}  // namespace plimo
