#include "office/ui/NOTES.h"

#include "common/riportato.h"
#include "common/ui/kit/tasti.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/libro_notes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace plimo {

namespace {

// The positions of the book as "<" and ">" turn it: the first page of a tab, then each pair of facing pages;
// before page 1 of a tab the book shows the last page of the tab before.
constexpr int Posizioni[] = {0, 1, 2, 4, 6, 8, 10};

const QString kTitoloNotebook = QStringLiteral("Notes");

}  // namespace

NOTES::NOTES(QWidget* parent)
    : QWidget(parent),
      schede_(new SchedeColorate(this)),
      copertina_(new QWidget(this)),
      sinistra_(new PaginaNotes(1, copertina_)),
      destra_(new PaginaNotes(2, copertina_)),
      numero_(new QLabel(this)),
      registraSinistra_(*sinistra_, kTitoloNotebook, avviso_, [this] { registra(sinistra_); }),
      registraDestra_(*destra_, kTitoloNotebook, avviso_, [this] { registra(destra_); }) {
    setObjectName(QStringLiteral("NOTES"));
    setWindowTitle(QStringLiteral("Notes"));
    setAttribute(Qt::WA_DeleteOnClose);
    schede_->setObjectName(QStringLiteral("vaTabPro1"));
    sinistra_->setObjectName(QStringLiteral("RichTextBox1"));
    destra_->setObjectName(QStringLiteral("RichTextBox2"));
    for (int t = 0; t < SchedeNotebook; ++t) schede_->addTab(QString());
    auto* indietro = new QToolButton(this);
    indietro->setObjectName(QStringLiteral("paginaPrecedente"));
    indietro->setText(QStringLiteral("<"));
    auto* avanti = new QToolButton(this);
    avanti->setObjectName(QStringLiteral("paginaSuccessiva"));
    avanti->setText(QStringLiteral(">"));

    copertina_->setAutoFillBackground(true);
    auto* libro = new QHBoxLayout(copertina_);
    libro->setContentsMargins(12, 12, 12, 12);
    libro->addWidget(sinistra_);
    libro->addWidget(destra_);
    auto* g = new QGridLayout(this);
    g->addWidget(schede_, 0, 0);
    g->addWidget(indietro, 0, 1);
    g->addWidget(numero_, 0, 2);
    g->addWidget(avanti, 0, 3);
    g->addWidget(copertina_, 1, 0, 1, 4);
    g->setColumnStretch(0, 1);
    resize(760, 460);

    kit::EscChiude(this);
    new TrascinaFinestra(this, schede_);
    connect(schede_, &QTabBar::tabBarClicked, this, [this](int t) {
        if (t >= 0) vaiA(t, 1);
    });
    connect(indietro, &QToolButton::clicked, this, [this] { sfoglia(false); });
    connect(avanti, &QToolButton::clicked, this, [this] { sfoglia(true); });
    connect(sinistra_, &QTextEdit::textChanged, this, [this] { registra(sinistra_); });
    connect(destra_, &QTextEdit::textChanged, this, [this] { registra(destra_); });

    ParametriNotes p;
    (void)Riportato(LeggiParametriNotes(p));
    applicaParametri(p);
    aperto_ = !Riportato(ApriPagineNotes());
    vaiA(0, 1);
}

NOTES::~NOTES() {
    if (!aperto_) return;
    scriviPagine();
    ChiudiPagineNotes();
}

void NOTES::scriviPagine() {
    registraSinistra_.lascia();
    registraDestra_.lascia();
}

QTextEdit* NOTES::paginaNumero(int numero) const {
    if (numero == 1) return sinistra_;
    if (numero == 2) return destra_;
    return nullptr;
}

void NOTES::applicaParametri(const ParametriNotes& p) {
    for (int t = 0; t < SchedeNotebook && t < p.notebook.size(); ++t) schede_->impostaScheda(t, p.notebook[t]);
    QPalette colori = copertina_->palette();
    colori.setColor(QPalette::Window, QColor::fromRgb(p.copertina & 0xFFFFFFu));
    copertina_->setPalette(colori);
}

void NOTES::vaiA(int scheda, int pagina) {
    // The pages shown are written before others are shown; pages whose last changes were not stored are left
    // only when the user says so, and the tab clicked goes back.
    scriviPagine();
    // The same page shown again is read again from the archive: that too leaves what was not stored.
    if (!avviso_.lasciare(kTitoloNotebook)) {
        const auto ripristina = [this] {
            const QSignalBlocker blocco(schede_);
            schede_->setCurrentIndex(scheda_);
        };
        ripristina();
        QTimer::singleShot(0, this, ripristina);
        return;
    }
    scheda_ = std::clamp(scheda, 0, SchedeNotebook - 1);
    pagina_ = std::clamp(pagina, 0, PagineScheda);
    {
        const QSignalBlocker blocco(schede_);
        schede_->setCurrentIndex(scheda_);
    }
    numero_->setText(pagina_ == 0 ? QString() : QStringLiteral("Pagina %1").arg(pagina_));
    // A box that loads nothing keeps what it shows; it is hidden, as the side of the book that holds no page.
    auto mostra = [this](QTextEdit* box, RegistrazionePagina& registrazione, const FacciataNotebook& f, bool& letta) {
        if (f.cambia()) letta = aperto_ && CaricaPaginaNelBox(f.mostra, *box);
        box->setVisible(f.cambia());
        box->setReadOnly(!letta || f.registra.isEmpty());
        if (f.cambia() && !box->isReadOnly()) registrazione.caricata();
    };
    mostra(sinistra_, registraSinistra_, FacciataSinistra(scheda_, pagina_), letteSinistra_);
    mostra(destra_, registraDestra_, FacciataDestra(scheda_, pagina_), letteDestra_);
}

void NOTES::sfoglia(bool avanti) {
    const int n = static_cast<int>(std::size(Posizioni));
    int i = 0;
    while (i + 1 < n && Posizioni[i + 1] <= pagina_) ++i;
    if (avanti) {
        if (i + 1 < n) vaiA(scheda_, Posizioni[i + 1]);
        else if (scheda_ + 1 < SchedeNotebook) vaiA(scheda_ + 1, 0);
    } else {
        if (i > 0) vaiA(scheda_, Posizioni[i - 1]);
        else if (scheda_ > 0) vaiA(scheda_ - 1, PagineScheda);
    }
}

void NOTES::registra(QTextEdit* box) {
    if (box->isReadOnly() || !aperto_) return;
    // A step still measured may yet be taken back: what it leaves is stored once it ends.
    if (PassoInCorso(*box->document())) {
        QTimer::singleShot(0, this, [this, box] { registra(box); });
        return;
    }
    const bool sinistra = box == sinistra_;
    FacciataNotebook f;
    if (sinistra && letteSinistra_) f = FacciataSinistra(scheda_, pagina_);
    if (!sinistra && letteDestra_) f = FacciataDestra(scheda_, pagina_);
    RegistraPaginaDalBox(f.registra, sinistra ? registraSinistra_ : registraDestra_, guasto_);
}

void NOTES::closeEvent(QCloseEvent* e) {
    if (aperto_) scriviPagine();
    if (aperto_ && !avviso_.lasciare(kTitoloNotebook)) {
        e->ignore();
        return;
    }
    if (aperto_) {
        aperto_ = false;
        ChiudiPagineNotes();
    }
    e->accept();
}

}  // namespace plimo
