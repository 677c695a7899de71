/*
 * Builds one dialog in two forms, for the notebook or for the notecards, as notebook_ says. The
 * constructor lays out one row of controls per tab or card, then reads the stored parameters into
 * letti_ and fills the rows from them. The chosen colours live in the palettes of the swatches
 * until ok reads them back. ok rebuilds the list of its own form, saves it and hands the result to
 * the matching window if that is open.
 */
#include "office/ui/PARNOTE.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"
#include "office/ui/NOTES.h"
#include "office/ui/NOTES2.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace plimo {

namespace {

// Control names of each window: swatch, chooser, caption, "Bianco", "Nero".
struct NomiControlli {
    const char* colore;
    const char* scegli;
    const char* etichetta;
    const char* bianco;
    const char* nero;
};
constexpr NomiControlli NomiNotebook{"colore1", "command1", "text1", "Option1", "Option2"};
constexpr NomiControlli NomiNotecards{"colore2", "command2", "text2", "Option10", "Option20"};

// Gives names in the form of a control array: "text1" with 3 becomes "text1(3)".
QString nomeIndice(const char* nome, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i); }

// The swatch's own palette is where the chosen colour is kept. QColor::rgb() carries an opaque
// alpha in the top byte, and the mask removes it: red comes as 0xFFFF0000 and is returned as
// 0xFF0000.
quint32 coloreCampione(const QLabel* campione) {
    return campione->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
}

void impostaCampione(QLabel* campione, quint32 rgb) {
    QPalette p = campione->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(rgb & 0xFFFFFFu));
    campione->setPalette(p);
}

QLabel* nuovoCampione(QWidget* padre, const QString& nome) {
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    // A plain QLabel leaves its background to the parent; without this the palette colour would
    // not be painted.
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    l->setMinimumSize(40, 20);
    return l;
}

QToolButton* pulsanteScelta(QWidget* padre, const QString& nome) {
    auto* b = new QToolButton(padre);
    b->setText(QStringLiteral("..."));
    b->setObjectName(nome);
    return b;
}

}  // namespace

FinestraParametriNotes::FinestraParametriNotes(bool notebook, QWidget* parent)
    : QDialog(parent), notebook_(notebook) {
    setObjectName(QLatin1String(notebook ? "PARNOTE1" : "PARNOTE2"));
    setWindowTitle(notebook ? QStringLiteral("Parametri Notebook") : QStringLiteral("Parametri Notecards"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Colore"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Etichetta"), this), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Colore etichetta"), this), 0, 4, 1, 2);
    const int n = notebook ? SchedeNotebook : SchedeNotecards;
    // Rows count from 1 because grid row 0 holds the headings, and the same number goes into the
    // control names. With five tabs the rows are 1 to 5, the cover takes 6 and the buttons 7; with
    // eight cards the buttons take 9.
    for (int i = 1; i <= n; ++i) righe_.push_back(aggiungiRiga(i));
    int riga = n + 1;
    if (notebook) {
        g->addWidget(new QLabel(QStringLiteral("Colore copertina"), this), riga, 0, 1, 2);
        copertina_ = nuovoCampione(this, QStringLiteral("Label22"));
        g->addWidget(copertina_, riga, 2);
        auto* scegli = pulsanteScelta(this, QStringLiteral("command8"));
        g->addWidget(scegli, riga, 3, Qt::AlignLeft);
        connect(scegli, &QToolButton::clicked, this, [this] { scegliColore(copertina_); });
        ++riga;
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("command5"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("Command6"));
    annulla->setProperty(ProprietaSenzaControlli, true);  // leaves without using the entries
    g->addWidget(ok, riga, 3);
    g->addWidget(annulla, riga, 4, 1, 2);
    connect(ok, &QPushButton::clicked, this, &FinestraParametriNotes::ok);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);

    (void)Riportato(LeggiParametriNotes(letti_));
    const QList<SchedaNotes>& schede = notebook ? letti_.notebook : letti_.notecards;
    // Bounded by both lists: a row with no stored entry keeps what aggiungiRiga gave it, an empty
    // caption and "Nero" checked. For the caption colour 1 means "Bianco" and other values show as
    // "Nero".
    for (int i = 0; i < righe_.size() && i < schede.size(); ++i) {
        impostaCampione(righe_[i].colore, schede[i].colore);
        righe_[i].etichetta->setText(schede[i].etichetta);
        (schede[i].coloreEtichetta == 1 ? righe_[i].bianco : righe_[i].nero)->setChecked(true);
    }
    // copertina_ stays null in the notecards form, which has no cover.
    if (copertina_) impostaCampione(copertina_, letti_.copertina);
}

FinestraParametriNotes::Riga FinestraParametriNotes::aggiungiRiga(int i) {
    const NomiControlli& nomi = notebook_ ? NomiNotebook : NomiNotecards;
    // The cast holds because the constructor installs the QGridLayout before it adds the first
    // row.
    auto* g = static_cast<QGridLayout*>(layout());
    Riga r{nuovoCampione(this, nomeIndice(nomi.colore, i)), new QLineEdit(this),
           kit::Opzione(this, QStringLiteral("Bianco"), nomeIndice(nomi.bianco, i)),
           kit::Opzione(this, QStringLiteral("Nero"), nomeIndice(nomi.nero, i))};
    r.etichetta->setObjectName(nomeIndice(nomi.etichetta, i));
    r.nero->setChecked(true);
    // Radio buttons with the same parent exclude one another; a group for each row keeps the
    // choice of one row from clearing that of another.
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(r.bianco);
    gruppo->addButton(r.nero);
    auto* scegli = pulsanteScelta(this, nomeIndice(nomi.scegli, i));
    g->addWidget(new QLabel(QString::number(i), this), i, 0);
    g->addWidget(r.colore, i, 1);
    g->addWidget(scegli, i, 2);
    g->addWidget(r.etichetta, i, 3);
    g->addWidget(r.bianco, i, 4);
    g->addWidget(r.nero, i, 5);
    // The lambda captures a copy of the pointer, since r is a local that is gone when the button
    // is clicked.
    QLabel* campione = r.colore;
    connect(scegli, &QToolButton::clicked, this, [this, campione] { scegliColore(campione); });
    return r;
}

// Serves the rows and the cover alike. The chooser starts from the colour shown, and the swatch
// changes only when the chooser returns true.
void FinestraParametriNotes::scegliColore(QLabel* campione) {
    quint32 rgb = coloreCampione(campione);
    if (servizi().scegliColore(rgb)) impostaCampione(campione, rgb);
}

void FinestraParametriNotes::ok() {
    // Starting from what was read keeps the half this window does not edit; the other list is
    // emptied and rebuilt, one entry per row in tab order, with 1 for "Bianco" and 2 for "Nero".
    ParametriNotes p = letti_;
    QList<SchedaNotes>& schede = notebook_ ? p.notebook : p.notecards;
    schede.clear();
    for (const Riga& r : righe_)
        schede.push_back({coloreCampione(r.colore), r.etichetta->text(), r.bianco->isChecked() ? 1 : 2});
    if (copertina_) p.copertina = coloreCampione(copertina_);
    // A save that fails keeps the window open with what was chosen.
    if (Riportato(SalvaParametriNotes(p, notebook_))) return;
    const QString aperta = QLatin1String(notebook_ ? "NOTES" : "NOTES2");
    QWidget* notes = RegistroFinestre::istanza().finestra(aperta);
    // dynamic_cast turns a null pointer into null, so when no window is found both lines do
    // nothing. Applying the parameters changes tabs and cover, not the page being written.
    if (auto* w = dynamic_cast<NOTES*>(notes)) w->applicaParametri(p);
    if (auto* w = dynamic_cast<NOTES2*>(notes)) w->applicaParametri(p);
    accept();
}

}  // namespace plimo
