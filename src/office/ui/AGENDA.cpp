/*
 * Shows one agenda page per day and stores the changes made in it. A new day, from the calendar,
 * the scroll bar, the search or the button for today, ends up as a date set on the calendar, whose
 * selectionChanged runs mostraGiorno; that leaves the old page, reads the new one and hands it to
 * caricaPagina. Typing travels the other way: textChanged calls registragg, which passes the page
 * to registrazione_ and from there to pagine_. Three flags hold back writing: caricando_ while a
 * page is being loaded, bloccata_ when it is not shown whole, chiusa_ once the window has closed.
 */
#include "office/ui/AGENDA.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/report/documento_report.h"
#include "common/riportato.h"
#include "common/ui/antep.h"
#include "common/ui/disegno_report.h"
#include "common/ui/kit/tasti.h"
#include "office/ui/carattere_selezione.h"
#include "common/ui/editor_ricco.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/pagina_rtf.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QGridLayout>
#include <QIcon>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace plimo {

namespace {

const QString TitoloAgenda = QStringLiteral("Agenda");

QToolButton* pulsante(QWidget* padre, const char* nome, const QString& testo, const QString& suggerimento,
                      const char* icona = nullptr) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolTip(suggerimento);
    // The desktop's icon where its theme has one; otherwise the plain text, which every font can show.
    if (icona && QIcon::hasThemeIcon(QLatin1String(icona))) b->setIcon(QIcon::fromTheme(QLatin1String(icona)));
    return b;
}

// The calendar's month names as the agenda writes them, "Gennaio" to "Dicembre" (the locale's are in lower
// case): on the month button and in its menu, whenever the calendar shows another month.
void NomiMesiAgenda(QCalendarWidget& calendario) {
    auto* mese = calendario.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    if (!mese) return;
    const QStringList& nomi = nomiMesi();
    const int mostrato = calendario.monthShown();
    if (mostrato >= 1 && mostrato <= nomi.size()) mese->setText(nomi[mostrato - 1]);
    if (QMenu* menu = mese->menu())
        for (QAction* voce : menu->actions()) {
            // The entry's data is taken as a month number from 1, so 1 picks nomi[0]; data that is
            // no number reads as 0 and leaves the entry alone.
            const int numero = voce->data().toInt();
            if (numero >= 1 && numero <= nomi.size()) voce->setText(nomi[numero - 1]);
        }
}

}  // namespace

// registrazione_ is declared last in the class, so the page and avviso_ it works on already exist
// when it is built, and it is destroyed before them.
AGENDA::AGENDA(QWidget* parent)
    : QWidget(parent),
      calendario_(new QCalendarWidget(this)),
      scorrimento_(new QScrollBar(Qt::Horizontal, this)),
      pagina_(new EditorRicco(this)),
      ricerca_(new QLineEdit(this)),
      registrazione_(*pagina_, TitoloAgenda, avviso_, [this] { registragg(); }) {
    setObjectName(QStringLiteral("AGENDA"));
    setWindowTitle(QStringLiteral("Agenda"));
    setAttribute(Qt::WA_DeleteOnClose);
    calendario_->setObjectName(QStringLiteral("CSCalendar1"));
    calendario_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calendario_->setFirstDayOfWeek(Qt::Sunday);
    calendario_->setDateRange(DataDelGiorno(PrimoGiornoAgenda), DataDelGiorno(UltimoGiornoAgenda));
    calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The days by their initials, from Sunday: D L M M G V S.
    calendario_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    NomiMesiAgenda(*calendario_);
    connect(calendario_, &QCalendarWidget::currentPageChanged, this, [this] { NomiMesiAgenda(*calendario_); });
    scorrimento_->setObjectName(QStringLiteral("HPScroll"));
    // The bar's value is a day number over the same range as the calendar, so each position is a
    // date the calendar can show.
    scorrimento_->setRange(PrimoGiornoAgenda, UltimoGiornoAgenda);
    scorrimento_->setSingleStep(30);
    scorrimento_->setPageStep(30);
    pagina_->setObjectName(QStringLiteral("RichTextBox1"));
    pagina_->setAcceptRichText(true);
    ricerca_->setObjectName(QStringLiteral("text1"));
    ricerca_->setToolTip(QStringLiteral("Testo da ricercare"));

    auto* font = pulsante(this, "XPButton203", QStringLiteral("F"), QStringLiteral("Font e colore"));
    auto* sinistra = pulsante(this, "XPButton201", QStringLiteral("Sx"), QStringLiteral("Allinea a sinistra"),
                              "format-justify-left");
    auto* centro = pulsante(this, "XPButton202", QStringLiteral("C"), QStringLiteral("Centra"), "format-justify-center");
    auto* destra = pulsante(this, "XPButton204", QStringLiteral("Dx"), QStringLiteral("Allinea a destra"),
                            "format-justify-right");
    auto* stampa = pulsante(this, "XPButton206", QStringLiteral("S"), QStringLiteral("Stampa"));
    auto* oggi = pulsante(this, "XPButton207", QStringLiteral("O"), QStringLiteral("Data odierna"));
    auto* indietro = pulsante(this, "XPButton2013", QStringLiteral("<"), QStringLiteral("Ricerca indietro"));
    auto* avanti = pulsante(this, "XPButton2012", QStringLiteral(">"), QStringLiteral("Ricerca avanti"));

    auto* barra = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(font), static_cast<QWidget*>(sinistra), static_cast<QWidget*>(centro),
                       static_cast<QWidget*>(destra), static_cast<QWidget*>(stampa), static_cast<QWidget*>(oggi),
                       static_cast<QWidget*>(ricerca_), static_cast<QWidget*>(indietro),
                       static_cast<QWidget*>(avanti)})
        barra->addWidget(w);
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(calendario_, 0, 0, 2, 1);
    griglia->addWidget(scorrimento_, 2, 0);
    griglia->addLayout(barra, 0, 1);
    griglia->addWidget(pagina_, 1, 1, 2, 1);
    griglia->setColumnStretch(1, 1);

    kit::EscChiude(this);
    // The keypad's decimal key types a comma in the page and in the search text alike.
    kit::VirgolaDalTastierino(pagina_);
    kit::VirgolaDalTastierino(ricerca_);
    connect(font, &QToolButton::clicked, this, &AGENDA::fontEColore);
    connect(sinistra, &QToolButton::clicked, this, [this] { allinea(Qt::AlignLeft); });
    connect(centro, &QToolButton::clicked, this, [this] { allinea(Qt::AlignHCenter); });
    connect(destra, &QToolButton::clicked, this, [this] { allinea(Qt::AlignRight); });
    connect(stampa, &QToolButton::clicked, this, &AGENDA::stampa);
    connect(oggi, &QToolButton::clicked, this, &AGENDA::dataOdierna);
    connect(indietro, &QToolButton::clicked, this, [this] { cerca(false); });
    connect(avanti, &QToolButton::clicked, this, [this] { cerca(true); });
    connect(calendario_, &QCalendarWidget::selectionChanged, this, &AGENDA::mostraGiorno);
    // The bar loads no page itself: it sets the date, and the calendar's selectionChanged then
    // runs mostraGiorno.
    connect(scorrimento_, &QScrollBar::valueChanged, this,
            [this](int giorno) { calendario_->setSelectedDate(DataDelGiorno(giorno)); });
    connect(pagina_, &QTextEdit::textChanged, this, [this] {
        if (!caricando_) registragg();
    });

    (void)Riportato(pagine_.apri());
    calendario_->setSelectedDate(QDate::currentDate());
    // setSelectedDate signals only a change, and a new calendar already stands on today, so the
    // first page needs this call.
    mostraGiorno();
    scorrimento_->setValue(NumeroGiorno(calendario_->selectedDate()));
}

// Serves also a window destroyed without a close event. What still waits is written before pagine_
// is closed, since the writing goes through it.
AGENDA::~AGENDA() {
    registrazione_.scrivi();
    pagine_.chiudi();
}

QString AGENDA::testoRtf() const { return RtfDellaPagina(*pagina_); }

// caricando_ covers exactly the filling of the box, so the textChanged it causes is not taken for
// typing. For a blocked page the RTF given to pagine_ is read from the box, for a whole one
// registrazione_ hands it over. The warning comes last, when the flags and pagine_ already
// describe the new page.
void AGENDA::caricaPagina(const QString& rtf) {
    caricando_ = true;
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    const EsitoPaginaMostrata esito = CaricaRtfNellaPagina(*pagina_, rtf, &limite);
    caricando_ = false;
    // A page not shown whole stays as it is stored: nothing typed, changed or left writes over it.
    bloccata_ = esito != EsitoPaginaMostrata::Intera;
    pagina_->setReadOnly(bloccata_);
    QString mostrata;
    if (bloccata_) mostrata = testoRtf();
    else registrazione_.caricata(&mostrata);
    pagine_.mostrata(pagina_->toPlainText(), mostrata);
    if (bloccata_) AvvisoConBeep(MotivoPaginaNonMostrata(esito, limite), TitoloAgenda);
}

// The callbacks below read the plain text when they run, not when the change was made, so a write
// that had to wait takes the text then in the box.
void AGENDA::registragg() {
    if (bloccata_ || chiusa_) return;
    // A step still measured may yet be taken back: what it leaves is stored once it ends.
    if (PassoInCorso(*pagina_->document())) {
        // Tries again from the event loop, where the flags above are tested anew; the timer is
        // tied to this window and dies with it.
        QTimer::singleShot(0, this, &AGENDA::registragg);
        return;
    }
    // An emptied page loses its record; the shown one is compared with it as the RTF of the emptied box.
    registrazione_.cambiata(
        [this](const QString& rtf, bool vuota) {
            (void)Riportato(pagine_.registra(pagina_->toPlainText(), vuota ? testoRtf() : rtf));
        },
        [this](ScritturaDiPagina& scrittura) { return pagine_.preparaScrittura(pagina_->toPlainText(), scrittura); },
        [this](const ErroreArchivio& e) { (void)Riportato(pagine_.esitoScrittura(e)); });
}

// lascia() runs while the box still holds the old day's page, because mostra and caricaPagina
// below replace it. On the first call mostrato_ is not valid yet and nothing is asked.
void AGENDA::mostraGiorno() {
    registrazione_.lascia();
    // A day whose last changes were not stored is left only when the user says so: the calendar goes back to it.
    const QDate scelto = calendario_->selectedDate();
    if (mostrato_.isValid() && scelto != mostrato_ && !avviso_.lasciare(TitoloAgenda)) {
        // Without the blockers, putting the date back would emit selectionChanged and run this
        // method again.
        const QSignalBlocker bloccoCalendario(calendario_);
        const QSignalBlocker bloccoScorrimento(scorrimento_);
        calendario_->setSelectedDate(mostrato_);
        scorrimento_->setValue(NumeroGiorno(mostrato_));
        return;
    }
    mostrato_ = scelto;
    QString rtf;
    // The error is kept until the box is filled again, so its message does not appear over the
    // former day's page.
    const ErroreArchivio e = pagine_.mostra(NumeroGiorno(calendario_->selectedDate()), rtf);
    caricaPagina(rtf);
    (void)Riportato(e);
}

void AGENDA::dataOdierna() {
    calendario_->setSelectedDate(QDate::currentDate());
    // Set from the calendar, not from today: if the user stays on the former day, mostraGiorno has
    // put the calendar back and the bar must match it.
    scorrimento_->setValue(NumeroGiorno(calendario_->selectedDate()));
}

void AGENDA::cerca(bool avanti) {
    const QString testo = ricerca_->text();
    if (testo.isEmpty()) return;
    // The search receives a day and a text, not the box, so changes still waiting are written
    // first for it to find them.
    registrazione_.scrivi();
    RisultatoRicercaAgenda r;
    if (Riportato(CercaAgenda(NumeroGiorno(calendario_->selectedDate()), testo, avanti, r))) return;
    if (r.giorno == 0) {
        servizi().beep();
        Messaggio(QStringLiteral("Fine ricerca"), 64, QStringLiteral("Agenda"));
        return;
    }
    calendario_->setSelectedDate(DataDelGiorno(r.giorno));
    if (mostrato_ != DataDelGiorno(r.giorno)) return;  // the day shown was not left
    {
        const QSignalBlocker blocco(scorrimento_);
        scorrimento_->setValue(r.giorno);
    }
    // A page not shown whole does not hold the text where the search found it.
    if (bloccata_) return;
    QTextCursor c(pagina_->document());
    // The first call sets the anchor, the second extends the selection: position 12 with a text of
    // 3 characters selects 12 to 15.
    c.setPosition(r.posizione);
    c.setPosition(r.posizione + static_cast<int>(testo.size()), QTextCursor::KeepAnchor);
    pagina_->setTextCursor(c);
    pagina_->setFocus();
}

void AGENDA::allinea(Qt::Alignment a) {
    // Needed although the box is read-only then: that stops the user's typing, not a change made
    // by code.
    if (bloccata_) return;
    pagina_->setAlignment(a);
    registragg();
}

void AGENDA::fontEColore() {
    if (bloccata_) return;
    // The dialog's memory, for the attributes the selection mixes.
    static CarattereScelto dialogo{QStringLiteral("Arial"), 10, false, false, false, false};
    static quint32 colore = 0;
    CarattereDellaSelezione(*pagina_, dialogo, &colore);
    registragg();
}

void AGENDA::stampa() {
    DocumentoReport doc;
    PreparaReport(doc);
    doc.impostaGrassetto(true);
    doc.riga();
    doc.riga(QStringLiteral("Data: ") + calendario_->selectedDate().toString(QStringLiteral("dd/MM/yyyy")));
    doc.riga();
    doc.impostaGrassetto(false);
    doc.testoRicco(HtmlDaStampare(*pagina_->document()));
    doc.fineDocumento();
    ConcludiReport(doc, false);
}

// A refusal keeps the window open with its page. Once agreed, chiusa_ makes a second close event
// pass without asking and stops a registragg still queued by its timer from writing after pagine_
// is closed.
void AGENDA::closeEvent(QCloseEvent* e) {
    if (!chiusa_) {
        registrazione_.lascia();
        if (!avviso_.lasciare(TitoloAgenda)) {
            e->ignore();
            return;
        }
        chiusa_ = true;
        pagine_.chiudi();
    }
    e->accept();
}

}  // namespace plimo
