/*
 * Paints the coloured tabs, moves a window dragged by a watched control, and ties a page box to
 * its stored page. CaricaPaginaNelBox reads a page by name and fills the box; RegistraPaginaDalBox
 * gives a RegistrazionePagina the functions that write the page, prepare its writing and take its
 * errors, with the failures filtered by the caller's GuastoUnaVolta. A page's context menu goes to
 * the function set through ImpostaMenuNotes, or to the common menu while none is set.
 */
#include "office/ui/libro_notes.h"

#include "base/messaggio.h"
#include "common/riportato.h"
#include "common/ui/menu_contesto.h"
#include "common/ui/registro_finestre.h"
#include "office/ui/pagina_rtf.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTab>

namespace plimo {

namespace {

void (*menuNotes)(int) = nullptr;
const QString TitoloNotes = QStringLiteral("Notes");

}  // namespace

void ImpostaMenuNotes(void (*menu)(int pagina)) { menuNotes = menu; }

// Every tab stays in view, whatever its caption: the tabs share the bar's width, a caption too long for its tab
// shortened, its whole text in the tab's tooltip.
SchedeColorate::SchedeColorate(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    setExpanding(true);
}

void SchedeColorate::impostaScheda(int indice, const SchedaNotes& scheda) {
    setTabText(indice, scheda.etichetta);
    setTabToolTip(indice, scheda.etichetta);
    // The mask keeps the 24 bits of red, green and blue. The colour lives in the tab's data, where
    // coloreScheda reads it back; a tab never set gives an invalid colour and is painted as a
    // button.
    setTabData(indice, QColor::fromRgb(scheda.colore & 0xFFFFFFu));
    setTabTextColor(indice, scheda.coloreEtichetta == 1 ? Qt::white : Qt::black);
    update();
}

QColor SchedeColorate::coloreScheda(int indice) const { return tabData(indice).value<QColor>(); }

void SchedeColorate::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
        // Tabs other than the current one start 3 pixels lower, so the current one stands out
        // taller.
        const QRect r = tabRect(i).adjusted(1, i == currentIndex() ? 0 : 3, -1, 0);
        const QColor colore = coloreScheda(i).isValid() ? coloreScheda(i) : palette().color(QPalette::Button);
        p.fillRect(r, colore);
        p.setPen(i == currentIndex() ? palette().color(QPalette::Dark) : palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(tabTextColor(i));
        QFont f = font();
        // Set before the caption is shortened, since bold text is wider and must be measured with
        // the font that draws it.
        f.setBold(i == currentIndex());
        p.setFont(f);
        const QRect testo = r.adjusted(4, 0, -4, 0);
        p.drawText(testo, Qt::AlignCenter, QFontMetrics(f).elidedText(tabText(i), Qt::ElideRight, testo.width()));
    }
}

PaginaNotes::PaginaNotes(int numero, QWidget* parent) : EditorRicco(parent), numero_(numero) {
    setAcceptRichText(true);
    MenuProprio(this, [this] {
        if (menuNotes) menuNotes(numero_);
        else MostraMenuContesto(this, QCursor::pos());
    });
}

void PaginaNotes::mousePressEvent(QMouseEvent* e) {
    // Taken before the right button returns, so this page already has the focus when its popup
    // opens.
    setFocus();
    if (e->button() == Qt::RightButton) return;  // the popup follows as the context menu
    QTextEdit::mousePressEvent(e);
}

TrascinaFinestra::TrascinaFinestra(QWidget* finestra, QWidget* maniglia) : QObject(finestra), finestra_(finestra) {
    maniglia->installEventFilter(this);
}

bool TrascinaFinestra::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::MouseButtonPress && evento->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(oggetto, evento);
    const auto* m = static_cast<QMouseEvent*>(evento);
    if (m->button() != Qt::LeftButton) return false;
    const QPoint punto = m->globalPosition().toPoint();
    if (evento->type() == QEvent::MouseButtonPress) {
        // A second press before the release keeps the first starting point.
        if (!trascina_) {
            trascina_ = true;
            da_ = punto;
        }
        // False here and below lets the event go on to the watched control, which still answers
        // its own clicks.
        return false;
    }
    // A double click sends its own event type instead of a second press, so its last release finds
    // no drag open and moves nothing.
    if (!trascina_) return false;
    trascina_ = false;
    // The frame that stands in the main window's area holds the window inside a scroll area: it is the frame
    // that moves, never the window within it. A window of its own moves itself.
    QWidget* cornice = SottoFinestraDi(finestra_);
    if (!cornice) cornice = finestra_->window();
    // Both points are global, so their difference is the distance dragged: from (100,50) to
    // (160,40) a frame at (20,5) would go to (80,-5) and is placed at (80,0).
    const QPoint nuovo = cornice->pos() + (punto - da_);
    cornice->move(std::max(0, nuovo.x()), std::max(0, nuovo.y()));
    return false;
}

void RegistraPaginaDalBox(const QString& nome, RegistrazionePagina& registrazione, GuastoUnaVolta& guasto) {
    if (nome.isEmpty()) return;
    // The name is copied into the functions but `guasto` is held by reference, so it must live as
    // long as `registrazione` may call them.
    registrazione.cambiata(
        [nome, &guasto](const QString& rtf, bool vuota) {
            (void)Riportato(guasto.filtra(RegistraPaginaNotes(nome, rtf, vuota)));
        },
        [nome](ScritturaDiPagina& scrittura) { return PreparaScritturaPaginaNotes(nome, scrittura); },
        [&guasto](const ErroreArchivio& e) { (void)Riportato(guasto.filtra(e)); });
}

bool CaricaPaginaNelBox(const QString& nome, QTextEdit& box) {
    QString rtf;
    const ErroreArchivio e = LeggiPaginaNotes(nome, rtf);
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    EsitoPaginaMostrata esito;
    {
        // The box must not signal a change while it is loaded, or the load would look like typing;
        // the block ends before any message is shown.
        const QSignalBlocker blocco(box);
        // Done even after a failed read, so the box does not go on showing the page before.
        esito = CaricaRtfNellaPagina(box, rtf, &limite);
    }
    if (Riportato(e)) return false;
    if (esito == EsitoPaginaMostrata::Intera) return true;
    AvvisoConBeep(MotivoPaginaNonMostrata(esito, limite), TitoloNotes);
    return false;
}

}  // namespace plimo
