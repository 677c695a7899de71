/*
 * Shows one notecard at a time in a single text box under a bar of coloured tabs and stores its
 * text as it changes. A tab change runs mostraScheda, which writes the card being left, asks about
 * changes that were not stored, then loads the new card; a text change runs registra, which stores
 * under the name of the card in mostrata_. letta_ holds back the storing when a card could not be
 * loaded, and chiusa_ when the window has finished. Closing and destruction both end in chiudi,
 * which does its work once.
 */
#include "office/ui/NOTES2.h"

#include "common/parametri_finestre.h"
#include "common/riportato.h"
#include "common/ui/kit/tasti.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/libro_notes.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace plimo {

namespace {

const QString kTitoloNotecards = QStringLiteral("Notes");

}  // namespace

NOTES2::NOTES2(QWidget* parent)
    : QWidget(parent),
      schede_(new SchedeColorate(this)),
      pagina_(new PaginaNotes(3, this)),
      registrazione_(*pagina_, kTitoloNotecards, avviso_, [this] { registra(); }) {
    setObjectName(QStringLiteral("NOTES2"));
    setWindowTitle(QStringLiteral("Notes"));
    setAttribute(Qt::WA_DeleteOnClose);
    schede_->setObjectName(QStringLiteral("vaTabPro1"));
    pagina_->setObjectName(QStringLiteral("RichTextBox1"));
    for (int t = 0; t < SchedeNotecards; ++t) schede_->addTab(QString());
    auto* v = new QVBoxLayout(this);
    v->addWidget(schede_);
    v->addWidget(pagina_, 1);
    resize(520, 380);

    kit::EscChiude(this);
    new TrascinaFinestra(this, schede_);
    // Connected after the tabs are added: the first tab added to a QTabBar emits currentChanged,
    // which would load a card before the archive is opened.
    connect(schede_, &QTabBar::currentChanged, this, &NOTES2::mostraScheda);
    connect(pagina_, &QTextEdit::textChanged, this, &NOTES2::registra);

    ParametriNotes p;
    (void)Riportato(LeggiParametriNotes(p));
    applicaParametri(p);
    const ParametriFinestre pf = ParametriFinestreInUso();
    if (pf.immagineSfondo == 0) {
        QPalette colori = palette();
        colori.setColor(QPalette::Window, QColor::fromRgb(static_cast<quint32>(pf.coloreSfondo) & 0xFFFFFFu));
        setPalette(colori);
        setAutoFillBackground(true);
    }
    aperto_ = !Riportato(ApriPagineNotes());
    {
        // With the signal blocked the card is loaded once, by the call below. That call is needed
        // in any case, since setting index 0 on a bar already at 0 emits nothing.
        const QSignalBlocker blocco(schede_);
        schede_->setCurrentIndex(std::clamp(ultimaSchedaNotes(), 0, SchedeNotecards - 1));
    }
    mostraScheda(schede_->currentIndex());
}

NOTES2::~NOTES2() { chiudi(); }

int& NOTES2::ultimaSchedaNotes() {
    static int scheda = 0;
    return scheda;
}

void NOTES2::applicaParametri(const ParametriNotes& p) {
    for (int t = 0; t < SchedeNotecards && t < p.notecards.size(); ++t) schede_->impostaScheda(t, p.notecards[t]);
}

void NOTES2::registra() {
    if (!letta_ || chiusa_) return;
    // A step still measured may yet be taken back: what it leaves is stored once it ends.
    if (PassoInCorso(*pagina_->document())) {
        // Tries again at the next turn of the event loop; the timer is tied to this window and
        // does not fire once it is destroyed.
        QTimer::singleShot(0, this, &NOTES2::registra);
        return;
    }
    RegistraPaginaDalBox(NomeNotecard(mostrata_), registrazione_, guasto_);
}

void NOTES2::mostraScheda(int scheda) {
    // The card shown is written before another is shown; one whose last changes were not stored is left only
    // when the user says so.
    registrazione_.lascia();
    if (scheda != mostrata_ && !avviso_.lasciare(kTitoloNotecards)) {
        // Without the block, putting the tab back would enter mostraScheda again. mostrata_ and
        // the box have not changed yet, so the user goes on with the same card.
        const QSignalBlocker blocco(schede_);
        schede_->setCurrentIndex(mostrata_);
        return;
    }
    mostrata_ = scheda;
    // With the archive not open the load is skipped, and the box stays read-only like one whose
    // load failed.
    letta_ = aperto_ && CaricaPaginaNelBox(NomeNotecard(scheda), *pagina_);
    pagina_->setReadOnly(!letta_);
    if (letta_) registrazione_.caricata();
}

// Reached from closeEvent and again from the destructor, as the window is deleted on close;
// chiusa_ makes the second call do nothing, so the pages are not closed twice.
void NOTES2::chiudi() {
    if (chiusa_) return;
    // Comes before chiusa_ is set, because registra returns at once after that.
    registrazione_.scrivi();
    chiusa_ = true;
    if (aperto_) ChiudiPagineNotes();
    aperto_ = false;
    ultimaSchedaNotes() = schede_->currentIndex();
}

void NOTES2::closeEvent(QCloseEvent* e) {
    if (!chiusa_) registrazione_.lascia();
    if (!chiusa_ && !avviso_.lasciare(kTitoloNotecards)) {
        e->ignore();
        return;
    }
    chiudi();
    e->accept();
}

}  // namespace plimo
