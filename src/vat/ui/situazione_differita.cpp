/*
 * Fills a list of deferred-VAT items for one side, sales or purchases, from a from-date and one of
 * three filters, and copies the list to a sheet. Leaving the date field or choosing a filter leads
 * to caricaSituazione, which reads the items afresh and rebuilds the rows. copiaNelFoglio reads no
 * archive: it takes the texts already in the list. The constructor makes the first load itself, by
 * checking a filter as its last step.
 */
#include "vat/ui/situazione_differita.h"

#include "base/dati_sessione.h"
#include "common/date.h"
#include "common/foglio/riempimento.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "vat/rettifiche/elenco_voci_differite.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace plimo {

namespace {

// The parentheses are needed: | binds tighter than ?:, so without them only the left-aligned case
// would get AlignVCenter.
Qt::Alignment Allinea(AllineamentoColonna a) {
    return (a == AllineamentoColonna::Destra ? Qt::AlignRight : a == AllineamentoColonna::Centro ? Qt::AlignHCenter : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

}  // namespace

QFont CarattereSituazione() {
    QFont f(QStringLiteral("Courier New"), 9);
    // If Courier New is not installed, the hint makes Qt look for another monospaced font, so that
    // the columns of digits still line up.
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

bool DataDaRicaricare(CampoData* dalla) {
    if (dalla->vuota() || dalla->testo().isEmpty()) dalla->impostaTesto(datiSessione().inizioAnno);
    // ControllaData works on a copy, so whatever it does to its argument leaves the field as
    // typed.
    QString copia = dalla->testo();
    if (ControllaData(copia)) return true;
    kit::RiprendiFuoco(dalla);  // what was typed stays, wholly selected, to be corrected
    return false;
}

QString ChiaveDalla(CampoData* dalla) {
    // The filter buttons load without passing through DataDaRicaricare, so an empty field is
    // filled here too.
    if (dalla->vuota() || dalla->testo().isEmpty()) dalla->impostaTesto(datiSessione().inizioAnno);
    return dalla->chiave();
}

FinestraSituazioneDifferita::FinestraSituazioneDifferita(LatoIvaDifferita lato, QWidget* parent)
    : QWidget(parent), lato_(lato) {
    const bool vendite = lato == LatoIvaDifferita::Vendite;
    setWindowTitle(vendite ? QStringLiteral("Situazione Iva ad esigibilità differita")
                           : QStringLiteral("Situazione Iva a detraibilità differita"));
    kit::Modulo modulo(this);
    text1 = kit::Nominato(new CampoData(this, CampoData::Controllo::Nessuno), QStringLiteral("text1"));
    text1->impostaMascheraAnno(false);
    text1->impostaMantieneData(true);  // the from-date stays when the user enters it again
    const auto opzioni = kit::Opzioni(this, {{QStringLiteral("Tutte"), QStringLiteral("Option1")},
                                             {QStringLiteral("Sospese"), QStringLiteral("Option2")},
                                             {vendite ? QStringLiteral("Incassate") : QStringLiteral("Pagate"), QStringLiteral("Option3")}});
    Option1 = opzioni[0];
    Option2 = opzioni[1];
    Option3 = opzioni[2];
    auto* riga = new QHBoxLayout;
    riga->addWidget(kit::Etichetta(this, QStringLiteral("Dalla data:"), QStringLiteral("Label1")));
    riga->addWidget(text1);
    for (QRadioButton* o : opzioni) riga->addWidget(o);
    riga->addStretch();
    modulo.rigaIntera(riga);
    XPLV1 = kit::Nominato(new QTreeWidget(this), QStringLiteral("XPLV1"));
    XPLV1->setFont(CarattereSituazione());
    XPLV1->header()->setFont(CarattereSituazione());
    XPLV1->setRootIsDecorated(false);
    XPLV1->setSelectionMode(QAbstractItemView::NoSelection);
    XPLV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XPLV1->header()->setSectionsClickable(false);
    const auto colonne = ColonneSituazione(lato);
    XPLV1->setColumnCount(static_cast<int>(colonne.size()));
    int larghezza = 0;
    for (int c = 0; c < colonne.size(); ++c) {
        XPLV1->headerItem()->setText(c, colonne[c].titolo);
        XPLV1->headerItem()->setTextAlignment(c, Allinea(colonne[c].allineamento));
        XPLV1->setColumnWidth(c, colonne[c].larghezza);
        larghezza += colonne[c].larghezza;
    }
    XPLV1->setMinimumSize(larghezza + 24, 320);
    modulo.rigaIntera(XPLV1);
    auto* Command1 = kit::Pulsante(this, QStringLiteral("Copia nel foglio el."), QStringLiteral("Command1"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Command1);
    modulo.rigaIntera(pulsanti);
    kit::EscChiude(this);

    kit::AllUscita(text1, [this] {
        if (DataDaRicaricare(text1)) caricaSituazione();
    });
    for (QRadioButton* o : opzioni)
        connect(o, &QRadioButton::toggled, this, [this](bool scelto) {
            // A change of filter toggles two buttons, the one left and the one chosen; only the
            // chosen one loads, so the items are read once.
            if (scelto) caricaSituazione();
        });
    connect(Command1, &QPushButton::clicked, this, &FinestraSituazioneDifferita::copiaNelFoglio);
    // The first from-date is 1 January of the year before the accounting year: 2015 gives
    // 01/01/2014. An emptied field takes inizioAnno instead.
    text1->impostaTesto(QStringLiteral("01/01/%1").arg(datiSessione().annoContabile.toInt() - 1));
    // Must stay last: the toggle runs caricaSituazione at once, which needs the date, the list and
    // the connection made above.
    Option2->setChecked(true);  // loads the open items
}

void FinestraSituazioneDifferita::caricaSituazione() {
    const QString dalla = ChiaveDalla(text1);
    PuntatoreAttesa attesa;
    XPLV1->clear();
    // When neither of the first two buttons is checked the filter is Chiuse, so Option3 is not
    // tested.
    const FiltroVoci filtro = Option1->isChecked()   ? FiltroVoci::Tutte
                              : Option2->isChecked() ? FiltroVoci::Sospese
                                                     : FiltroVoci::Chiuse;
    std::vector<VoceLetta> voci;
    const ErroreArchivio errore = LeggiVociDifferite(lato_, filtro, dalla, voci);
    const auto colonne = ColonneSituazione(lato_);
    // Whatever LeggiVociDifferite left in voci is shown before the error is reported.
    for (const VoceLetta& v : voci) {
        // The list is the item's parent: it appends the row, owns it and frees it in clear().
        auto* riga = new QTreeWidgetItem(XPLV1, CelleSituazione(lato_, v));
        for (int c = 0; c < colonne.size(); ++c) riga->setTextAlignment(c, Allinea(colonne[c].allineamento));
    }
    (void)Riportato(errore);
}

void FinestraSituazioneDifferita::copiaNelFoglio() {
    QList<QStringList> righe;
    for (int i = 0; i < XPLV1->topLevelItemCount(); ++i) {
        QStringList celle;
        for (int c = 0; c < XPLV1->columnCount(); ++c) celle << XPLV1->topLevelItem(i)->text(c);
        righe << celle;
    }
    const auto colonne = ColonneSituazione(lato_);
    // The function holds references to righe and colonne, so it is valid only while this method
    // runs.
    RiempiFoglioReport([&](FoglioDati& foglio) { ScriviSituazione(foglio, colonne, righe); });
}

}  // namespace plimo
