/*
 * Builds three dialogs of the word processor: page format, print preview and table size. The page
 * dialog reads the shared state from statoScrittura() when it opens and writes it back only on a
 * confirmed OK; in between, the text boxes hold the working values and every check converts them
 * again. The preview lays the document out once, then paints two pages for each spin position. The
 * table dialog changes nothing itself and just offers the chosen numbers to its caller.
 */
#include "office/ui/dialoghi_pagina.h"

#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "office/pagine_stampa.h"
#include "office/stato_scrittura.h"
#include "office/ui/stampa_testo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Indexes into caselle_. ValoreMargine, the label and name arrays of the constructor and
// paginaScritta all rely on this order, so a change here must be made in each of them.
enum Casella { Sinistro, Superiore, Destro, Inferiore, Larghezza, Lunghezza };

// Takes `i` from 0 to 5 in the order of Casella; it is not range checked.
qint32 ValoreMargine(const RecPagina& p, int i) {
    const qint32 valori[6] = {p.sinistro, p.superiore, p.destro, p.inferiore, p.larghezza, p.lunghezza};
    return valori[i];
}

}  // namespace

frmPageDlg::frmPageDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPageDlg"));
    setWindowTitle(QStringLiteral("Formato pagina"));
    auto* layout = new QVBoxLayout(this);
    const char* etichette[6] = {"Sinistro:", "Superiore:", "Destro:", "Inferiore:", "Larghezza:", "Lunghezza:"};
    const char* nomi[6] = {"txtLeftMargin", "txtTopMargin", "txtRightMargin", "txtBottomMargin", "txtPaperWidth",
                           "txtPaperHeight"};
    QGroupBox* cornici[2] = {kit::Cornice(this, QStringLiteral("Margini")), kit::Cornice(this, QStringLiteral("Foglio"))};
    QGridLayout* griglie[2] = {new QGridLayout(cornici[0]), new QGridLayout(cornici[1])};
    const StatoScrittura& stato = statoScrittura();
    for (int i = 0; i < 6; ++i) {
        // The first four boxes go under "Margini", the last two under "Foglio" with rows counted
        // from 0 again: i = 5 (Lunghezza) lands in row 1 there.
        QGridLayout* g = griglie[i < 4 ? 0 : 1];
        const int riga = i < 4 ? i : i - 4;
        caselle_[i] = kit::Campo<QLineEdit>(this, QString::fromLatin1(nomi[i]), 10);
        caselle_[i]->setText(TwipInCm(float(ValoreMargine(stato.paginaDocumento, i))));
        // Label names count from 1 and measurement names from 0: the first box has Label1 and
        // lblMeasurement(0).
        g->addWidget(kit::Etichetta(this, QString::fromLatin1(etichette[i]), QStringLiteral("Label%1").arg(i + 1)), riga, 0);
        g->addWidget(caselle_[i], riga, 1);
        g->addWidget(kit::Etichetta(this, QStringLiteral("cm"), QStringLiteral("lblMeasurement(%1)").arg(i)), riga, 2);
        // Connected after setText, since aggiorna reads all six boxes and btnOK_, which do not
        // exist yet while the loop runs.
        connect(caselle_[i], &QLineEdit::textChanged, this, &frmPageDlg::aggiorna);
    }
    QStringList carte;
    for (int i = 0; i < NumeroFormatiCarta; ++i) carte << QString::fromLatin1(FormatoCartaDi(i).nome);
    // The list follows the order of FormatoCartaDi, so a row of the list is also the value of
    // formatoCarta, here and in conferma.
    cboPaperSize_ = kit::Elenco(this, QStringLiteral("cboPaperSize"), carte, stato.formatoCarta);
    griglie[1]->addWidget(cboPaperSize_, 2, 0, 1, 3);
    layout->addWidget(cornici[0]);
    layout->addWidget(cornici[1]);
    const kit::Pulsanti p = kit::OkAnnulla(this, {QStringLiteral("OK"), QStringLiteral("btnOK"), QStringLiteral("&Annulla"),
                                                  QStringLiteral("btnCancel")});
    btnOK_ = p.ok;
    layout->addLayout(p.riga);
    // `activated` fires on the user's choice only, so the index set by RiconosciFormato does not
    // come back to overwrite the size typed.
    connect(cboPaperSize_, &QComboBox::activated, this, &frmPageDlg::sceltaCarta);
    connect(p.ok, &QPushButton::clicked, this, &frmPageDlg::conferma);
    connect(p.annulla, &QPushButton::clicked, this, &QDialog::reject);
    // The paper's name follows the width and height typed, once the user leaves them.
    for (QLineEdit* misura : {caselle_[Larghezza], caselle_[Lunghezza]}) kit::AllUscita(misura, [this] { RiconosciFormato(); });
    // Sets the OK button for the opening values, whose signals were not connected when they were
    // written.
    aggiorna();
}

RecPagina frmPageDlg::paginaScritta() const {
    // The twips of the centimetres shown: a size typed is the size kept, and one left as it was shown too.
    qint32 v[6];
    for (int i = 0; i < 6; ++i) v[i] = CmInTwip(caselle_[i]->text());
    RecPagina p;
    p.sinistro = v[Sinistro];
    p.superiore = v[Superiore];
    p.destro = v[Destro];
    p.inferiore = v[Inferiore];
    p.larghezza = v[Larghezza];
    p.lunghezza = v[Lunghezza];
    return p;
}

// The qualified name reaches the free function, which the member of the same name hides;
// RiconosciFormato does likewise.
bool frmPageDlg::ControllaValori() const { return plimo::ControllaValori(paginaScritta()); }

void frmPageDlg::RiconosciFormato() {
    const RecPagina p = paginaScritta();
    cboPaperSize_->setCurrentIndex(plimo::RiconosciFormato(p.larghezza, p.lunghezza));
}

void frmPageDlg::sceltaCarta() {
    const FormatoCarta& f = FormatoCartaDi(cboPaperSize_->currentIndex());
    if (f.larghezza == 0) return;  // "Personalizzato": the boxes stay as typed
    caselle_[Larghezza]->setText(TwipInCm(float(f.larghezza)));
    caselle_[Lunghezza]->setText(TwipInCm(float(f.lunghezza)));
    aggiorna();
}

void frmPageDlg::aggiorna() { btnOK_->setEnabled(ControllaValori()); }

// Checks again before storing: invalid values leave both the state and the dialog as they are.
void frmPageDlg::conferma() {
    if (!ControllaValori()) return;
    StatoScrittura& stato = statoScrittura();
    stato.paginaDocumento = paginaScritta();
    stato.formatoCarta = cboPaperSize_->currentIndex();
    accept();
}

WRITE1::WRITE1(const QTextDocument& doc, const RecPagina& pagina, QWidget* parent)
    : QDialog(parent), impaginazione_(std::make_unique<ImpaginazioneTesto>(doc, pagina)) {
    setObjectName(QStringLiteral("WRITE1"));
    setWindowTitle(QStringLiteral("Anteprima"));
    auto* layout = new QVBoxLayout(this);
    auto* pagine = new QHBoxLayout;
    picture1_ = kit::Nominato(new QLabel(this), QStringLiteral("Picture1"));
    picture2_ = kit::Nominato(new QLabel(this), QStringLiteral("Picture2"));
    for (QLabel* l : {picture1_, picture2_}) {
        l->setFixedSize(360, 500);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        pagine->addWidget(l);
    }
    layout->addLayout(pagine);
    auto* sotto = new QHBoxLayout;
    label1_ = kit::Etichetta(this, QString(), QStringLiteral("Label1"));
    spin_ = kit::Nominato(new QSpinBox(this), QStringLiteral("Spin"));
    // The spin starts at 0, within the range, and is connected later, so the first pair needs the
    // explicit disegna() below.
    spin_->setRange(0, UltimaPosizioneAnteprima(impaginazione_->pagine()));
    QPushButton* chiudi = kit::Pulsante(this, QStringLiteral("Chiudi"), QStringLiteral("Cancel"));
    sotto->addWidget(label1_);
    sotto->addWidget(spin_);
    sotto->addStretch();
    sotto->addWidget(chiudi);
    layout->addLayout(sotto);
    connect(spin_, &QSpinBox::valueChanged, this, &WRITE1::disegna);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    disegna();
}

// Defined here because the header only forward declares ImpaginazioneTesto, and unique_ptr needs
// the complete type to delete it.
WRITE1::~WRITE1() = default;

int WRITE1::ultimaPosizione() const { return spin_->maximum(); }

// The spin box clamps a position out of range, and the redraw follows from valueChanged, so only
// when the value changes.
void WRITE1::mostraPosizione(int posizione) { spin_->setValue(posizione); }

QString WRITE1::testoEtichetta() const { return label1_->text(); }

void WRITE1::disegna() {
    const int v = spin_->value();
    label1_->setText(TestoAnteprima(v));
    const RecPagina& p = impaginazione_->pagina();
    QLabel* scatole[2] = {picture1_, picture2_};
    for (int i = 0; i < 2; ++i) {
        // Position 0 shows pages 1 and 2, position 1 pages 3 and 4. With three pages, position 1
        // asks for page 4 and the right box is emptied, so no page of the previous pair stays
        // there.
        const int numero = 2 * v + 1 + i;
        if (numero > impaginazione_->pagine()) {
            scatole[i]->setPixmap(QPixmap());
            continue;
        }
        // The whole page fits into the box.
        const double scala = std::min(double(scatole[i]->width() - 4) / p.larghezza, double(scatole[i]->height() - 4) / p.lunghezza);
        // The smaller ratio keeps the proportions: a page of 10000 by 20000 twips gives 356/10000
        // and 496/20000, so 0.0248 and about 248 by 496 pixels. The minimum of 1 avoids a null
        // pixmap, on which QPainter cannot begin.
        QPixmap foglio(std::max(1, int(p.larghezza * scala)), std::max(1, int(p.lunghezza * scala)));
        foglio.fill(Qt::white);
        QPainter painter(&foglio);
        painter.setRenderHint(QPainter::Antialiasing);
        // From here the layout draws in the page's own units, the same ones `scala` was computed
        // from.
        painter.scale(scala, scala);
        impaginazione_->disegna(painter, numero);
        // Painting must end before the pixmap is handed to the label, as the painter is still
        // active on it until then.
        painter.end();
        scatole[i]->setPixmap(foglio);
    }
}

Write4::Write4(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Write4"));
    setWindowTitle(QStringLiteral("Inserisci tabella"));
    kit::Modulo modulo(this);
    QStringList righe, colonne;
    // Both lists start at 2, so entry 0 means 2 rows or 2 columns.
    for (int i = 2; i <= 100; ++i) righe << QString::number(i);
    for (int i = 2; i <= 20; ++i) colonne << QString::number(i);
    combo1_ = kit::Elenco(this, QStringLiteral("Combo1"), righe, 0);
    combo2_ = kit::Elenco(this, QStringLiteral("Combo2"), colonne, 0);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Righe:"), QStringLiteral("Label1")), combo1_);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Colonne:"), QStringLiteral("Label2")), combo2_);
    const kit::Pulsanti p = kit::OkAnnulla(this);
    // Return from the lists inserts the table chosen.
    p.ok->setDefault(true);
    modulo.rigaIntera(p.riga);
    connect(p.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(p.annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the number from the entry's text, not its index, so the lists can start at any value
// without an offset here.
int Write4::righe() const { return combo1_->currentText().toInt(); }
int Write4::colonne() const { return combo2_->currentText().toInt(); }

}  // namespace plimo
