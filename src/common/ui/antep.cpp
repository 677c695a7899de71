/*
 * Shows a finished report in a modal preview and sends it to a printer or a PDF file.
 * ConcludiReport either prints at once or opens ANTEP, whose buttons call the same free functions
 * that direct printing uses. Those functions run the work inside conAvanzamento, show their own
 * failures and return whether the document went out; ANTEP keeps that answer in uscito_, which
 * ConcludiReport reads after the window closes. Inside the window, zoom and page changes pass
 * through mostraPagina, which hands one page to VistaPagina to draw.
 */
#include "common/ui/antep.h"

#include "common/parametri_finestre.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/disegno_report.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace plimo {

namespace {

// Gives the parent for dialogs. Without a QApplication there can be no widgets, so the answer is
// null. The modal window comes first, so that a dialog opened from the preview belongs to the
// preview.
QWidget* finestraAttiva() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    QWidget* w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}

// Runs a print or a PDF write with the busy pointer and, for a document of several pages, a progress bar.
bool conAvanzamento(const QString& etichetta, const DocumentoReport& doc,
                    const std::function<bool(const Avanzamento&)>& lavoro) {
    servizi().puntatoreAttesa(true);
    // Stays null for a single page or without a QApplication; the work then runs with the busy
    // pointer alone.
    std::unique_ptr<QProgressDialog> barra;
    if (doc.numeroPagine() > 1 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The null button text leaves the bar without a Cancel button.
        barra = std::make_unique<QProgressDialog>(etichetta, QString(), 0, doc.numeroPagine(), finestraAttiva());
        barra->setWindowTitle(QGuiApplication::applicationDisplayName());
        barra->setWindowModality(Qt::ApplicationModal);
        // Work expected to end within half a second shows no bar.
        barra->setMinimumDuration(500);
    }
    const bool riuscito = lavoro([&barra](int fatte, int) {
        // On a modal bar setValue also processes pending events, which keeps the bar painted while
        // the work occupies this thread.
        if (barra) barra->setValue(fatte);
    });
    // The bar goes before the caller can show a failure; being application modal, it would
    // otherwise still be up when that message opens.
    barra.reset();
    servizi().puntatoreAttesa(false);
    return riuscito;
}

// Two small arrow buttons, "su" and "giu", as the preview's spin controls.
QWidget* pulsantiSpin(const QString& nome, QWidget* parent) {
    auto* spin = new QWidget(parent);
    spin->setObjectName(nome);
    auto* righe = new QHBoxLayout(spin);
    righe->setContentsMargins(0, 0, 0, 0);
    righe->setSpacing(0);
    for (const auto& [nomePulsante, freccia] : {std::pair{"su", Qt::UpArrow}, std::pair{"giu", Qt::DownArrow}}) {
        auto* pulsante = new QToolButton(spin);
        pulsante->setObjectName(QLatin1String(nomePulsante));
        pulsante->setArrowType(freccia);
        // Holding an arrow down repeats its clicked signal, so zoom and pages keep moving.
        pulsante->setAutoRepeat(true);
        righe->addWidget(pulsante);
    }
    return spin;
}

// Finds an arrow by the object name pulsantiSpin gave it, "su" or "giu"; any other name gives
// null.
QToolButton* freccia(QWidget* spin, const char* nome) { return spin->findChild<QToolButton*>(QLatin1String(nome)); }

}  // namespace

// The page shown, drawn at the zoom on a grey ground.
class VistaPagina : public QWidget {
public:
    explicit VistaPagina(QWidget* parent) : QWidget(parent) {}

    // Keeps its own copy of the page. The fixed size, border included, is what tells the scroll
    // area how far to scroll.
    void mostra(const PaginaReport& pagina, int zoom) {
        pagina_ = pagina;
        zoom_ = zoom;
        setFixedSize(dimensionePagina() + QSize(2 * kBordo, 2 * kBordo));
        // Needed when the new page has the same size as the old one: no resize then happens to
        // cause a repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QRect foglio(QPoint(kBordo, kBordo), dimensionePagina());
        p.fillRect(foglio.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(foglio, Qt::white);
        // The clip is set before the translation and the scaling because the sheet's rectangle is
        // in widget coordinates. It keeps the drawing off the border and the shadow.
        p.setClipRect(foglio);
        p.translate(kBordo, kBordo);
        p.scale(zoom_ / 100.0, zoom_ / 100.0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        DisegnaPagina(p, pagina_);
    }

private:
    static constexpr int kBordo = 12;

    QSize dimensionePagina() const {
        // Page sizes are in millimetres, 25.4 to the inch: a width of 210 at 96 dpi gives 794
        // pixels at 100% and 635 at 80%.
        const double k = zoom_ / 100.0 / 25.4;
        return QSize(qRound(pagina_.larghezza * logicalDpiX() * k), qRound(pagina_.altezza * logicalDpiY() * k));
    }

    PaginaReport pagina_;
    int zoom_ = 100;
};

ANTEP::FonteSfondo ANTEP::fonteSfondo_ = nullptr;

// The source is shared by all previews and called once as each is built, so a change affects the
// windows opened afterwards.
void ANTEP::impostaFonteSfondo(FonteSfondo fonte) { fonteSfondo_ = fonte; }

ANTEP::ANTEP(DocumentoReport documento, QWidget* parent) : QDialog(parent), documento_(std::move(documento)) {
    setObjectName(QStringLiteral("ANTEP"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    if (fonteSfondo_) sfondo_ = fonteSfondo_();

    QFont grassetto = font();
    grassetto.setBold(true);
    auto etichetta = [this, &grassetto](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QLatin1String(nome));
        l->setFont(grassetto);
        return l;
    };
    auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    auto coppia = [](QWidget* a, QWidget* b) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(a);
        riga->addWidget(b);
        riga->addStretch();
        return riga;
    };

    QLabel* label2 = etichetta("Label2", QStringLiteral("Zoom"));
    QWidget* spin2 = pulsantiSpin(QStringLiteral("Spin2"), this);
    label3_ = etichetta("Label3", QStringLiteral("80"));
    QLabel* label4 = etichetta("Label4", QStringLiteral("Pagina"));
    QWidget* spin = pulsantiSpin(QStringLiteral("Spin"), this);
    label1_ = etichetta("Label1", QStringLiteral("1"));
    QWidget* spin3 = pulsantiSpin(QStringLiteral("Spin3"), this);
    label5_ = etichetta("Label5", QStringLiteral("1/1"));
    QPushButton* command1 = pulsante("command1", QStringLiteral("&Stampa"));
    QPushButton* command2 = pulsante("Command2", QStringLiteral("S&tampante"));
    QPushButton* commad5 = pulsante("Commad5", QStringLiteral("&Crea PDF"));
    QPushButton* command3 = pulsante("command3", QStringLiteral("&Annulla"));

    vsPrinter_ = new QScrollArea(this);
    vsPrinter_->setObjectName(QStringLiteral("VSPrinter"));
    vsPrinter_->setAlignment(Qt::AlignCenter);
    vsPrinter_->setBackgroundRole(QPalette::Dark);
    vista_ = new VistaPagina(vsPrinter_);
    vsPrinter_->setWidget(vista_);

    auto* colonna = new QVBoxLayout;
    colonna->addWidget(label2);
    colonna->addLayout(coppia(spin2, label3_));
    colonna->addSpacing(24);
    colonna->addWidget(label4);
    colonna->addLayout(coppia(spin, label1_));
    colonna->addLayout(coppia(spin3, label5_));
    colonna->addSpacing(24);
    for (QPushButton* b : {command1, command2, commad5, command3}) colonna->addWidget(b);
    colonna->addStretch();
    auto* principale = new QHBoxLayout(this);
    principale->addLayout(colonna);
    principale->addWidget(vsPrinter_, 1);

    connect(freccia(spin2, "su"), &QToolButton::clicked, this, [this] { impostaZoom(zoom_ + 5); });
    connect(freccia(spin2, "giu"), &QToolButton::clicked, this, [this] { impostaZoom(zoom_ - 5); });
    connect(freccia(spin, "su"), &QToolButton::clicked, this, [this] { cambiaSpin(spin_ + 1); });
    connect(freccia(spin, "giu"), &QToolButton::clicked, this, [this] { cambiaSpin(spin_ - 1); });
    // This spin jumps to the last page or back to the first. Its label shows that range, not the
    // page on view; label1_ follows the page.
    connect(freccia(spin3, "su"), &QToolButton::clicked, this, [this] { cambiaSpin(numeroPagine()); });
    connect(freccia(spin3, "giu"), &QToolButton::clicked, this, [this] { cambiaSpin(1); });
    connect(command1, &QPushButton::clicked, this, &ANTEP::stampa);
    connect(command2, &QPushButton::clicked, this, &ANTEP::altraStampante);
    connect(commad5, &QPushButton::clicked, this, &ANTEP::creaPdf);
    connect(command3, &QPushButton::clicked, this, &QDialog::reject);

    // The design's client area, 13500 by 8580 twips, centred on the screen.
    resize(qRound(13500 * logicalDpiX() / 1440.0), qRound(8580 * logicalDpiY() / 1440.0));
    // At 96 dpi the size set above comes to 900 by 572 pixels.
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    bool numero = false;
    // Empty text or text such as "80%" is not a number and gives the default zoom; a number out of
    // bounds is brought within them by impostaZoom. The call must follow the creation of label3_
    // and vista_, which it uses.
    const int zoom = ParametriFinestreInUso().zoomAnteprima.trimmed().toInt(&numero);
    impostaZoom(numero ? zoom : kZoomPredefinito);
    if (documento_.concluso()) label5_->setText(QStringLiteral("1/%1").arg(numeroPagine()));
    mostraPagina(1);
    command1->setFocus();
}

ANTEP::~ANTEP() = default;

// An empty document counts as one page, so the clamps from 1 to this number have valid bounds.
int ANTEP::numeroPagine() const { return std::max(1, documento_.numeroPagine()); }

void ANTEP::impostaZoom(int percento) {
    zoom_ = std::clamp(percento, kZoomMinimo, kZoomMassimo);
    label3_->setText(QString::number(zoom_));
    mostraPagina(pagina_);
}

void ANTEP::mostraPagina(int numero) {
    pagina_ = std::clamp(numero, 1, numeroPagine());
    static const PaginaReport bianca;
    // Tests the document's own count, since numeroPagine() answers 1 even with no pages; the blank
    // page then stands in. pagina_ starts from 1, the list from 0.
    vista_->mostra(documento_.numeroPagine() > 0 ? documento_.pagine()[pagina_ - 1] : bianca, zoom_);
}

void ANTEP::cambiaSpin(int valore) {
    // The stored value is clamped too, so clicks past the last page do not pile up and the first
    // click back moves at once.
    spin_ = std::clamp(valore, 1, numeroPagine());
    mostraPagina(spin_);
    label1_->setText(QString::number(spin_));
}

void ANTEP::stampa() {
    // StampaReport has already shown any failure; the window stays open for another try.
    if (!StampaReport(documento_)) return;
    uscito_ = true;
    accept();
}

void ANTEP::altraStampante() {
    const QString scelta = servizi().scegliStampante(stampanti().predefinita());
    // An empty answer means no printer was chosen, and the preview stays open.
    if (scelta.isEmpty()) return;
    // The system's dialog may choose its PDF output in place of a printer.
    if (!StampaSuScelta(documento_, scelta)) return;
    uscito_ = true;
    accept();
}

void ANTEP::creaPdf() {
    // The flag is set and never cleared: a later failed attempt, or closing with "&Annulla", does
    // not undo a PDF already written.
    if (SalvaReportPdf(documento_)) uscito_ = true;
}

void ANTEP::paintEvent(QPaintEvent* e) {
    if (!sfondo_.isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, sfondo_);
        return;
    }
    QDialog::paintEvent(e);
}

bool SalvaReportPdf(const DocumentoReport& doc, const QString& scelto) {
    QString file = scelto;
    if (file.isEmpty()) {
        // A folder, never a name: the dialog proposes an empty name.
        QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The system may name a Documents folder that does not exist; the home folder then takes
        // its place.
        if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) cartella = QDir::homePath();
        cartella += u'/';
        file = servizi().scegliFileDaSalvare(QStringLiteral("Salva"), cartella, QStringLiteral("File PDF (*.pdf)"));
        // Leaving the dialog without a name is no failure, so no message appears.
        if (file.isEmpty()) return false;
    }
    QString errore;
    if (conAvanzamento(QStringLiteral("Creazione del file PDF..."), doc,
                       [&](const Avanzamento& av) { return ScriviPdf(doc, file, errore, av); }))
        return true;
    Messaggio(QStringLiteral("Impossibile creare il file PDF %1.\n%2").arg(QDir::toNativeSeparators(file), errore), 16,
              QStringLiteral("Errore"));
    return false;
}

bool StampaSuScelta(const DocumentoReport& doc, const QString& scelta) {
    if (scelta == QLatin1String("PDF")) return SalvaReportPdf(doc);
    // The four characters "PDF:" are cut off and the rest is the path. With nothing after them the
    // path is empty, and SalvaReportPdf asks for a name.
    if (scelta.startsWith(QLatin1String("PDF:"))) return SalvaReportPdf(doc, scelta.mid(4));
    return StampaReport(doc, scelta);
}

bool StampaReport(const DocumentoReport& doc, const QString& stampante) {
    // The name can still be empty here when there is no default printer either; the PDF file is
    // then the way out.
    const QString nome = stampante.isEmpty() ? stampanti().predefinita() : stampante;
    if (nome.isEmpty()) {
        Messaggio(QStringLiteral("Nessuna stampante installata: il documento sarà salvato come file PDF."), 64,
                  QStringLiteral("Stampa"));
        return SalvaReportPdf(doc);
    }
    QString errore;
    if (conAvanzamento(QStringLiteral("Stampa in corso..."), doc,
                       [&](const Avanzamento& av) { return stampanti().stampa(doc, nome, errore, av); }))
        return true;
    Messaggio(QStringLiteral("Stampa non riuscita sulla stampante \"%1\".\n%2").arg(nome, errore), 16,
              QStringLiteral("Errore"));
    return false;
}

bool ConcludiReport(const DocumentoReport& doc, bool anteprima) {
    if (!anteprima) return StampaReport(doc);
    // The preview waits for the user, so the busy pointer is taken off first.
    servizi().puntatoreAttesa(false);
    ANTEP finestra(doc, finestraAttiva());
    finestra.exec();
    // The result of exec() would not do: a PDF made before closing with "&Annulla" counts as gone
    // out, though the dialog ends as rejected.
    return finestra.uscito();
}

}  // namespace plimo
