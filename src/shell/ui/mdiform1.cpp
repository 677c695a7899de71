/*
 * Runs the main window: the menu and toolbar built from tables, the area of child windows, and the
 * status bar. A click goes through EseguiComando or PremiPulsante, which apply the guards and
 * special cases, and then to mostraFinestra, which opens a window by name. AggiornaVoci recomputes
 * which entries are enabled from the window registry and two blocking counters. The constructor
 * hands callbacks and pointers to other modules, and the destructor takes them back. Every way out
 * passes through TerminaProgramma, from a button or from closeEvent.
 */
#include "shell/ui/mdiform1.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/antep.h"
#include "spreadsheet/ui/foglio.h"
#include "spreadsheet/ui/foglio_dialogo.h"
#include "common/ui/menu_contesto.h"
#include "common/ui/messagg.h"
#include "common/ui/registro_finestre.h"
#include "companies/anni.h"
#include "companies/scelta_azienda.h"
#include "shell/barra_strumenti.h"
#include "shell/calcolatrice.h"
#include "shell/menu_principale.h"
#include "shell/programma.h"
#include "shell/ui/immagini_shell.h"
#include "shell/ui/menu_popup_finestre.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace plimo {

namespace {

// Not owned: the constructor sets it and the destructor clears it. It is null while no main window
// exists, so users must test it.
MDIForm1* principale = nullptr;
// Asked once the open windows are closed. The answer 1 cancels the exit; any other answer, or no
// function at all, lets it go on.
std::function<int()> promemoriaBackup;

// How many open windows keep each entry disabled.
int bloccoNotaCreditoFornitore = 0;
int bloccoFatturaAcquisto = 0;

const QString testoModuloNonCaricatoBarra =
    QStringLiteral("Impossibile caricare il modulo. Provare a chiudere altre finestre aperte e ritentare. ");

// A twip is 1/1440 of an inch, so at 96 dpi 15 twips make one pixel and 420 give 28.
int twipsInPixel(const QWidget* w, double twips) {
    return int(std::lround(twips * w->logicalDpiX() / 1440.0));
}

// A colour as the parameters keep it: the Windows value, red in the low byte.
QColor coloreWindows(qint32 valore) {
    // For example 0x00804020 gives red 32, green 64, blue 128. The top byte is masked away.
    return QColor(valore & 0xFF, (valore >> 8) & 0xFF, (valore >> 16) & 0xFF);
}

QPixmap sfondoPerMessaggi() { return SfondoFinestre(); }

}  // namespace

// The client area: the background colour of the parameters with, when they ask for it, the program's picture
// in the middle.
class AreaFinestre : public QMdiArea {
public:
    explicit AreaFinestre(QWidget* parent) : QMdiArea(parent) { setObjectName(QStringLiteral("AreaFinestre")); }

    // A null pixmap is the mark for "no picture", read by conImmagine and paintEvent. The explicit
    // update covers a change of picture alone, when the colour stays the same.
    void imposta(const QColor& colore, bool conImmagine) {
        colore_ = colore;
        immagine_ = conImmagine ? ImmagineSfondoArea() : QPixmap();
        setBackground(colore_);
        viewport()->update();
    }
    bool conImmagine() const { return !immagine_.isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override {
        // The base class paints the background first; the picture drawn before it would be
        // covered.
        QMdiArea::paintEvent(e);
        if (immagine_.isNull()) return;
        // The painter opens on the viewport, because in a scroll area that is the widget being
        // painted.
        QPainter p(viewport());
        const QRect r = viewport()->rect();
        // The 420 by 260 picture starts 210 left of and 130 above the centre. In a smaller area
        // the start goes negative and the picture is cropped evenly on both sides.
        p.drawPixmap(r.center() - QPoint(immagine_.width() / 2, immagine_.height() / 2), immagine_);
    }

private:
    QColor colore_;
    QPixmap immagine_;
};

// The status bar along the bottom edge: the hint line, an empty compartment, the working year and the company
// name, with three separators placed around the middle of the window.
class PannelloStato : public QWidget {
public:
    explicit PannelloStato(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("XPPanel3"));
        // The object names count from 1 while the array counts from 0; label() converts between
        // them.
        for (int i = 0; i < 4; ++i) {
            label_[i] = new QLabel(this);
            label_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        }
        label_[1]->setAlignment(Qt::AlignCenter);
        label_[2]->setAlignment(Qt::AlignCenter);
        label_[2]->setToolTip(QStringLiteral("Anno di lavoro"));
        label_[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label_[3]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // 270 twips are 18 pixels at 96 dpi; a larger font makes the bar taller instead of being
        // cut.
        setFixedHeight(std::max(twipsInPixel(this, 270), fontMetrics().height() + 4));
    }

    // Precondition: numero is from 1 to 4.
    QLabel* label(int numero) const { return label_[numero - 1]; }

    // Horizontal position (pixels) of the line of the given twips offset from the middle.
    int posizione(double scostamento) const { return int(std::lround(width() / 2.0)) + twipsInPixel(this, scostamento); }

protected:
    // The labels are placed by hand because their positions depend on the middle of the window. At
    // 96 dpi and 1000 pixels the middle is 500 and the first separator 436; the hint starts at 16
    // and gets its full 297 pixels. At 600 pixels the separator is at 236, so the hint shrinks to
    // 218. The limit of 0 avoids negative widths in a very narrow window.
    void resizeEvent(QResizeEvent*) override {
        const int alto = 1;
        const int altezza = height() - 2;
        const int sinistra1 = twipsInPixel(this, 240);
        label_[0]->setGeometry(sinistra1, alto,
                               std::max(0, std::min(twipsInPixel(this, 4455), posizione(-960) - sinistra1 - 2)), altezza);
        label_[1]->setGeometry(posizione(-840), alto, twipsInPixel(this, 735), altezza);
        label_[2]->setGeometry(posizione(120), alto, twipsInPixel(this, 735), altezza);
        label_[3]->setGeometry(posizione(1200), alto, std::max(0, width() - posizione(1200)), altezza);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int y1 = twipsInPixel(this, 30);
        const int y2 = std::max(y1 + 1, height() - twipsInPixel(this, 40));
        // Each separator is a grey line with a lighter one two pixels to its right at 96 dpi,
        // which makes it look engraved.
        for (double centro : {-960.0, 0.0, 960.0}) {
            p.setPen(QColor(128, 128, 128));
            p.drawLine(posizione(centro), y1, posizione(centro), y2);
            p.setPen(QColor(224, 224, 224));
            p.drawLine(posizione(centro + 9) + 1, y1, posizione(centro + 9) + 1, y2);
        }
    }

private:
    QLabel* label_[4] = {};
};

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    // The counters live outside the window, so they start again from zero here; a count left by an
    // earlier window would keep entries disabled.
    principale = this;
    bloccoNotaCreditoFornitore = 0;
    bloccoFatturaAcquisto = 0;
    fineProgramma_ = [] { QCoreApplication::quit(); };

    setObjectName(QStringLiteral("MDIForm1"));
    // Kept apart from the caption, which AggiornaTitolo makes again from this text.
    titoloProprio_ = TitoloProdotto();
    setWindowTitle(titoloProprio_);
    // The program's icon for every window it shows: the child windows' title bars would otherwise show the
    // toolkit's logo.
    QApplication::setWindowIcon(IconaProgramma());

    auto* centro = new QWidget(this);
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    area_ = new AreaFinestre(centro);
    // A child window moved partly out of the area is reached with the area's scroll bars.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pannello_ = new PannelloStato(centro);
    colonna->addWidget(area_, 1);
    colonna->addWidget(pannello_);
    setCentralWidget(centro);
    connect(area_, &QMdiArea::subWindowActivated, this, &MDIForm1::AggiornaTitolo);
    // QLabel has no double-click signal, so the company label is watched through eventFilter.
    pannello_->label(4)->installEventFilter(this);

    RegistraFinestre();
    RegistroFinestre::istanza().impostaArea(area_);
    // The registry may call this before the menu and the bar are built: their maps are still empty
    // then, and nothing happens.
    RegistroFinestre::istanza().impostaOsservatore([this] { AggiornaVoci(); });
    CostruisciMenu();
    CostruisciBarra();
    InstallaMenuContesto();
    // The spreadsheet window: a child window of the area, filled by the reports, with its popup "PopMenu3".
    InstallaFoglio();
    // The cast gives null both when the window cannot be opened and when it is of another type.
    Foglio::impostaCaricatore([] { return qobject_cast<Foglio*>(MostraFinestra(QStringLiteral("Foglio"))); });
    ImpostaMenuFoglio([](const QPoint& punto) { MostraMenuPopup(QStringLiteral("PopMenu3"), punto); });
    ImpostaRigaSuggerimenti(pannello_->label(1));
    MESSAGG::impostaFonteSfondo(&sfondoPerMessaggi);
    ANTEP::impostaFonteSfondo(&sfondoPerMessaggi);
    DialogoFoglio::impostaFonteSfondo(&sfondoPerMessaggi);

    // Needs the bar, the panel and the area already made. This is the call that also sets the
    // window background.
    ApplicaParametri(ParametriFinestreInUso(), true);
    AggiornaVoci();
    // Maximized on the screen it starts on; 1024x700 when the user restores it.
    resize(1024, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

MDIForm1::~MDIForm1() {
    // The child windows close with the area after this part of the window is gone.
    disconnect(area_, nullptr, this, nullptr);
    // Another main window may have taken the pointer since; only its own is cleared.
    if (principale == this) principale = nullptr;
    // What is reset from here on was set by the constructor and outlives the window. Left in
    // place, the observer would call a destroyed object and the hint line would write to a deleted
    // label.
    RegistroFinestre::istanza().impostaOsservatore(nullptr);
    RegistroFinestre::istanza().impostaSfondo({});
    Foglio::impostaCaricatore(nullptr);
    ImpostaMenuFoglio(nullptr);
    ImpostaRigaSuggerimenti(nullptr);
    MESSAGG::impostaFonteSfondo(nullptr);
    ANTEP::impostaFonteSfondo(nullptr);
    DialogoFoglio::impostaFonteSfondo(nullptr);
}

MDIForm1* MDIForm1::istanza() { return principale; }

QMdiArea* MDIForm1::area() const { return area_; }

void MDIForm1::CostruisciMenu() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("Menu1"));
    // Every menu first, so that an opener finds its submenu whatever the order.
    std::map<QString, QMenu*> menu;
    // Submenus are created like the others but not added to the bar; the second pass hangs them
    // under their opener. Each menu refreshes the entries just before it shows.
    for (const MenuBarra& m : MenuPrincipale()) {
        auto* q = new QMenu(m.caption, this);
        q->setObjectName(m.chiave);
        menu[m.chiave] = q;
        connect(q, &QMenu::aboutToShow, this, &MDIForm1::AggiornaVoci);
        if (!m.sottomenu) barra->addMenu(q);
    }
    for (const MenuBarra& m : MenuPrincipale()) {
        QMenu* q = menu[m.chiave];
        for (const VoceMenu& v : m.voci) {
            switch (v.tipo) {
            case TipoVoce::Separatore: q->addSeparator(); break;
            case TipoVoce::Sottomenu: {
                // The opener must name a menu of the same table, since operator[] yields a null
                // pointer for an unknown key. The opener's caption replaces the submenu's own.
                QMenu* sotto = menu[v.sottomenu];
                sotto->setTitle(v.caption);
                q->addMenu(sotto);
                break;
            }
            case TipoVoce::Comando: {
                QAction* a = q->addAction(v.caption);
                a->setObjectName(v.chiave);
                // The lambda runs long after this loop, so it holds its own copy of the key.
                const QString chiave = v.chiave;
                connect(a, &QAction::triggered, this, [this, chiave] { EseguiComando(chiave); });
                azioni_[chiave] = a;
                break;
            }
            }
        }
    }
}

void MDIForm1::CostruisciBarra() {
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Picture5"));
    barra_->setMovable(false);
    barra_->setFloatable(false);
    barra_->setIconSize(QSize(twipsInPixel(this, 420), twipsInPixel(this, 420)));
    // Greys out the toolbar's own show/hide entry, so its visibility stays with ApplicaParametri.
    barra_->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, barra_);
    // The separator goes in when the button after 8, 4 or 21 arrives, so none is left hanging at
    // the end of the bar. The value -1 matches no group.
    int precedente = -1;
    for (const PulsanteBarra& p : PulsantiBarra()) {
        // The groups of the bar: program and tools, books, backup, entries.
        if (precedente == 8 || precedente == 4 || precedente == 21) barra_->addSeparator();
        precedente = p.indice;
        auto* b = new QToolButton(barra_);
        b->setObjectName(QStringLiteral("Button(%1)").arg(p.indice));
        b->setToolTip(p.tooltip);
        b->setIcon(IconaPulsante(p.indice));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);  // a click acts; the keyboard stays in the windows
        const int indice = p.indice;
        connect(b, &QToolButton::clicked, this, [this, indice] { PremiPulsante(indice); });
        barra_->addWidget(b);
        pulsanti_[p.indice] = b;
    }
}

// For the toolbar, a value other than 0 or 1 leaves it as it is; for the status bar and the
// picture, anything but 1 means hidden. The window background is set only with avvio true, so a
// later call does not change it.
void MDIForm1::ApplicaParametri(const ParametriFinestre& p, bool avvio) {
    if (p.mostraToolbar == 1) barra_->setVisible(true);
    else if (p.mostraToolbar == 0) barra_->setVisible(false);
    pannello_->setVisible(p.mostraBarraStato == 1);
    area_->imposta(coloreWindows(p.coloreSfondo), p.immagineSfondo == 1);
    if (avvio) {
        pictureX_ = ImmagineStile(int(p.stileSfondo));
        RegistroFinestre::istanza().impostaSfondo(pictureX_);
    }
}

void MDIForm1::ImpostaAnnoLavoro(const QString& anno) {
    const QString oggi = AnnoInCorso();
    QLabel* l = pannello_->label(3);
    l->setText(anno);
    QPalette tavolozza = l->palette();
    // Red warns that the working year is not the current one. The comparison is between texts, so
    // both must be written in the same form.
    tavolozza.setColor(QPalette::WindowText, anno != oggi ? QColor(Qt::red) : QColor(Qt::black));
    l->setPalette(tavolozza);
}

void MDIForm1::ImpostaRagioneSociale(const QString& ragioneSociale) { pannello_->label(4)->setText(ragioneSociale); }

QString MDIForm1::RagioneSociale() const { return pannello_->label(4)->text(); }

// Null for an unknown key, as for an unknown index in pulsante; find also avoids adding an empty
// entry to the map.
QAction* MDIForm1::azioneMenu(const QString& chiave) const {
    const auto it = azioni_.find(chiave);
    return it == azioni_.end() ? nullptr : it->second;
}

QToolButton* MDIForm1::pulsante(int indice) const {
    const auto it = pulsanti_.find(indice);
    return it == pulsanti_.end() ? nullptr : it->second;
}

// Works out every state afresh instead of switching single entries, so it can be called at any
// time and in any order. It runs when the registry notifies, when a menu is about to show and when
// a blocking counter changes.
void MDIForm1::AggiornaVoci() {
    const RegistroFinestre& registro = RegistroFinestre::istanza();
    // One available window is enough, because some entries choose among several; an empty list
    // gives false.
    auto esiste = [&registro](const QStringList& finestre) {
        for (const QString& f : finestre)
            if (registro.disponibile(f)) return true;
        return false;
    };
    for (auto& [chiave, azione] : azioni_) {
        bool abilitata = esiste(TrovaVoceMenu(chiave)->finestre);
        // Each counter governs a menu entry and its button together: sb6 with button 16, sb3 with
        // button 14. A new way into either window needs the same test.
        if (chiave == QLatin1String("sb6")) abilitata = abilitata && bloccoNotaCreditoFornitore == 0;
        if (chiave == QLatin1String("sb3")) abilitata = abilitata && bloccoFatturaAcquisto == 0;
        azione->setEnabled(abilitata);
    }
    for (auto& [indice, b] : pulsanti_) {
        const PulsanteBarra* p = TrovaPulsante(indice);
        // Buttons that act without opening a window, such as exit or the calculator, do not depend
        // on the registry.
        bool abilitato = p->azione != AzionePulsante::Finestra || esiste(p->finestre);
        if (indice == 16) abilitato = abilitato && bloccoNotaCreditoFornitore == 0;
        if (indice == 14) abilitato = abilitato && bloccoFatturaAcquisto == 0;
        b->setEnabled(abilitato);
    }
}

void MDIForm1::mostraFinestra(const QString& finestra, bool modale, const QString& testoErrore) {
    QString errore;
    // Success is judged in two ways: a modal window has already closed by the time the call
    // returns, so an empty errore is the sign; otherwise a non-null window is. testoErrore must
    // contain %1 for the reason.
    const bool riuscita = modale ? (MostraFinestraModale(finestra, &errore), errore.isEmpty())
                                 : MostraFinestra(finestra, &errore) != nullptr;
    if (riuscita) return;
    // The caller may have left the wait pointer on, as c8 and c9 do, and the message needs the
    // normal one.
    servizi().puntatoreAttesa(false);
    Messaggio(testoErrore.arg(errore.trimmed()), 16, QString());
}

void MDIForm1::EseguiComando(const QString& chiave) {
    const VoceMenu* v = TrovaVoceMenu(chiave);
    if (!v) {
        Messaggio(QStringLiteral("non identificato ") + chiave, 64, QString());
        return;
    }
    // One open window is tolerated; from the second on, a guarded command is refused. The check
    // comes before the special cases, so a refused a1 leaves the company's archives open.
    if (v->guardia != Guardia::Nessuna && FinestreAperte() > 1) {
        servizi().beep();
        Messaggio(TestoRifiuto(v->guardia), 48, QString());
        return;
    }
    const QString errore = TestoModuloNonCaricato + QStringLiteral("%1)");
    DatiSessione& s = datiSessione();
    // The first window of the entry is the default, replaced below for v2 and v6. An empty list
    // gives an empty name instead of failing.
    QString finestra = v->finestre.value(0);
    if (chiave == QLatin1String("a1")) {
        // The company's archives are closed only when the company choice can follow.
        if (RegistroFinestre::istanza().disponibile(finestra)) {
            servizi().puntatoreAttesa(true);
            ChiudiAnnoScelto();
            servizi().puntatoreAttesa(false);
        }
    } else if (chiave == QLatin1String("c8") || chiave == QLatin1String("c9")) {
        servizi().puntatoreAttesa(true);
        mostraFinestra(finestra, v->modale, errore);
        servizi().puntatoreAttesa(false);
        return;
    } else if (chiave == QLatin1String("c12")) {
        s.apriNotaIntegrativa = 1;
        // The word processor already open takes the request itself.
        if (auto* w = dynamic_cast<FinestraScrittura*>(RegistroFinestre::istanza().finestra(finestra))) w->apriNotaIntegrativa();
    } else if (chiave == QLatin1String("g1") || chiave == QLatin1String("g3")) {
        s.nomeDaVisualizzare.clear();
    } else if (chiave == QLatin1String("v2")) {
        finestra = FinestraCondizioniPagamento(ParametriFinestreInUso().condizioniAlternative);
    } else if (chiave == QLatin1String("v6")) {
        // Type 0 opens nothing. The others count from 1, so type 2 takes the second window of the
        // list.
        const int tipo = TipoNotes(ParametriFinestreInUso().tipoNotes);
        if (tipo == 0) return;
        finestra = v->finestre.value(tipo - 1);
    }
    mostraFinestra(finestra, v->modale, errore);
}

// An unknown index is ignored without a message. Exit, cascade and calculator return before the
// guard, so they work with any number of open windows.
void MDIForm1::PremiPulsante(int indice) {
    const PulsanteBarra* p = TrovaPulsante(indice);
    if (!p) return;
    switch (p->azione) {
    case AzionePulsante::Esci: TerminaProgramma(); return;
    case AzionePulsante::DisponiFinestre: area_->cascadeSubWindows(); return;
    case AzionePulsante::Calcolatrice: AvviaCalcolatrice(); return;
    case AzionePulsante::Finestra: break;
    }
    QString finestra = p->finestre.value(0);
    // This choice comes before the guard: with type 0 the button does nothing at all, not even the
    // refusal message.
    if (indice == 6) {
        const int tipo = TipoNotes(ParametriFinestreInUso().tipoNotes);
        if (tipo == 0) return;
        finestra = p->finestre.value(tipo - 1);
    }
    if (p->guardato && FinestreAperte() > 1) {
        servizi().beep();
        Messaggio(TestoRifiuto(Guardia::Generica), 48, QString());
        return;
    }
    mostraFinestra(finestra, p->modale, testoModuloNonCaricatoBarra + QStringLiteral("%1"));
}

// Returns true once the program has ended and false when something stopped it. The steps that can
// refuse come first: the question, where any answer but 6 stops, then each window's own closing,
// then the backup reminder. The company is closed only after all of them, so a cancelled exit
// leaves it open.
bool MDIForm1::TerminaProgramma() {
    if (terminato_) return true;
    if (FinestreAperte() > 1) {
        servizi().beep();
        if (Messaggio(QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Plimo"), 292, QString()) != 6)
            return false;
        // Each window closes through its own close handling; one that refuses keeps the program running.
        if (!RegistroFinestre::istanza().chiudiTutte()) return false;
    }
    const int backupScelto = promemoriaBackup ? promemoriaBackup() : 0;
    if (backupScelto == 1) return false;
    ChiudiAziendaAllaFine();
    // Set before close(), whose closeEvent then accepts at once instead of starting the whole
    // sequence again.
    terminato_ = true;
    // When closeEvent made the call, the window is already closing and accepts the event itself.
    if (!inChiusura_) close();
    if (fineProgramma_) fineProgramma_();
    return true;
}

void MDIForm1::impostaPromemoriaBackup(std::function<int()> promemoria) { promemoriaBackup = std::move(promemoria); }

// Closing from the title bar runs the same sequence as the exit button. If it is cancelled, the
// event is refused and the window stays.
void MDIForm1::closeEvent(QCloseEvent* e) {
    if (terminato_) {
        e->accept();
        return;
    }
    inChiusura_ = true;
    const bool fine = TerminaProgramma();
    inChiusura_ = false;
    e->setAccepted(fine);
}

void MDIForm1::AggiornaTitolo() {
    QString titolo = titoloProprio_;
    // The title set in the constructor already brings a title change here, before the area exists.
    const QMdiSubWindow* davanti = area_ ? area_->activeSubWindow() : nullptr;
    if (davanti && davanti->isMaximized() && !davanti->windowTitle().isEmpty())
        titolo += QStringLiteral(" - [%1]").arg(davanti->windowTitle());
    // Setting the title triggers changeEvent, which comes back here; the second pass finds the
    // same text and stops.
    if (windowTitle() != titolo) setWindowTitle(titolo);
}

void MDIForm1::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // A maximised child window writes its title into this caption by itself, adding to whatever the caption
    // holds; the caption is made again from the program's own each time.
    if (e->type() == QEvent::WindowTitleChange) AggiornaTitolo();
}

bool MDIForm1::eventFilter(QObject* o, QEvent* e) {
    if (o == pannello_->label(4) && e->type() == QEvent::MouseButtonDblClick) {
        Messaggio(QStringLiteral("Codice azienda: ") + datiSessione().codiceAzienda, 64, QString());
        // The double click is consumed; every other event goes on to the base class.
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

namespace {

// With two blocking windows the count is 2; closing one leaves 1 and the entry stays disabled
// until the other goes. The floor of 0 matters: an unmatched release would otherwise reach -1, and
// the next block would bring it to 0 and leave the entry enabled.
void cambiaBlocco(int& blocco, int variazione) {
    blocco = std::max(0, blocco + variazione);
    if (principale) principale->AggiornaVoci();
}

}  // namespace

// Each call must be matched by one to its Abilita counterpart, or the entry stays disabled. They
// work without a main window too, changing only the count.
void DisabilitaNotaCreditoFornitore() { cambiaBlocco(bloccoNotaCreditoFornitore, +1); }
void AbilitaNotaCreditoFornitore() { cambiaBlocco(bloccoNotaCreditoFornitore, -1); }
void DisabilitaFatturaAcquisto() { cambiaBlocco(bloccoFatturaAcquisto, +1); }
void AbilitaFatturaAcquisto() { cambiaBlocco(bloccoFatturaAcquisto, -1); }

}  // namespace plimo
