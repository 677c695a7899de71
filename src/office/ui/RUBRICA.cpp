/*
 * Shows the accounts that ElencoRubrica reads and writes the same rows to a spreadsheet. The two
 * option buttons drive RiempiRubrica, which reads the chosen kind into voci_ and builds the tree
 * rows from it. copiaNelFoglio works from voci_, not from the tree or a new read, so the sheet
 * gets what the last fill left there.
 */
#include "office/ui/RUBRICA.h"

#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "common/riportato.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace plimo {

namespace {

// Column widths in pixels; the constructor's loop reads six of them, so the array must not get
// shorter than that.
constexpr int Larghezze[] = {240, 130, 130, 210, 210, 130};

}  // namespace

RUBRICA::RUBRICA(QWidget* parent)
    : QWidget(parent),
      clienti_(kit::Opzione(this, QStringLiteral("Clienti"), QStringLiteral("Option1"))),
      fornitori_(kit::Opzione(this, QStringLiteral("Fornitori"), QStringLiteral("Option2"))),
      lista_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("RUBRICA"));
    setWindowTitle(QStringLiteral("Rubrica"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* copia = new QPushButton(QStringLiteral("Copia nel foglio el."), this);
    copia->setObjectName(QStringLiteral("Command1"));
    lista_->setObjectName(QStringLiteral("XPLV1"));
    lista_->setRootIsDecorated(false);
    lista_->setSortingEnabled(false);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::Monospace);
    lista_->setFont(fisso);
    lista_->setHeaderLabels(IntestazioniRubrica());
    for (int c = 0; c < 6; ++c) lista_->setColumnWidth(c, Larghezze[c]);

    auto* g = new QGridLayout(this);
    g->addWidget(clienti_, 0, 0);
    g->addWidget(fornitori_, 0, 1);
    g->addWidget(copia, 0, 3);
    g->setColumnStretch(2, 1);
    g->addWidget(lista_, 1, 0, 1, 4);
    resize(1100, 500);

    kit::EscChiude(this);
    clienti_->setChecked(true);
    connect(clienti_, &QRadioButton::clicked, this, &RUBRICA::RiempiRubrica);
    connect(fornitori_, &QRadioButton::clicked, this, &RUBRICA::RiempiRubrica);
    connect(copia, &QPushButton::clicked, this, &RUBRICA::copiaNelFoglio);
    // setChecked does not emit clicked, so the first list has to be asked for here.
    RiempiRubrica();
}

void RUBRICA::RiempiRubrica() {
    lista_->clear();
    const ErroreArchivio e = ElencoRubrica(clienti_->isChecked(), true, voci_);
    // Items made with lista_ as parent belong to it: the clear() of the next fill deletes them.
    for (const VoceRubrica& v : voci_) new QTreeWidgetItem(lista_, CelleRubrica(v));
    (void)Riportato(e);
}

void RUBRICA::copiaNelFoglio() {
    RiempiFoglioReport([this](FoglioDati& f) {
        const QStringList intestazioni = IntestazioniRubrica();
        for (int c = 0; c < intestazioni.size(); ++c) f.impostaTesto(1, c + 1, intestazioni[c]);
        for (int i = 0; i < voci_.size(); ++i) {
            const QStringList celle = CelleRubrica(voci_[i]);
            for (int c = 0; c < celle.size(); ++c) f.impostaTesto(i + 2, c + 1, celle[c]);
        }
        // Headings take row 1 and entry i takes row i + 2, so the last row is the count plus one:
        // 3 entries fill rows 2 to 4.
        f.adattaLarghezzaColonne(1, 1, static_cast<int>(voci_.size()) + 1, 13, true);
    });
}

}  // namespace plimo
