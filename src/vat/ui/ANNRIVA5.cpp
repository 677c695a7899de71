/*
 * Lists deferred-VAT items from a chosen date and deletes the selected one, with one window class
 * serving sales and purchases according to `lato_`. The radio buttons and the date are the filter,
 * and a change to either runs caricaElenco(), which rebuilds the whole list. No item is kept in
 * memory: elimina() gets the record name back from the text of the selected line, then reloads the
 * list.
 */
#include "vat/ui/ANNRIVA5.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "vat/rettifiche/elenco_voci_differite.h"
#include "vat/ui/campi_rettifiche.h"
#include "vat/ui/situazione_differita.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

FinestraAnnullaVoci::FinestraAnnullaVoci(LatoIvaDifferita lato, QWidget* parent) : QWidget(parent), lato_(lato) {
    const bool vendite = lato == LatoIvaDifferita::Vendite;
    setWindowTitle(vendite ? QStringLiteral("Annullamento registrazione solo dell'iva ad esigibilità differita")
                           : QStringLiteral("Annullamento registrazione solo dell'iva a detraibilità differita"));
    kit::Modulo modulo(this);
    const auto opzioni = kit::Opzioni(this, {{QStringLiteral("Sospese"), QStringLiteral("Option1")},
                                             {vendite ? QStringLiteral("Incassate") : QStringLiteral("Pagate"), QStringLiteral("Option2")}});
    Option1 = opzioni[0];
    Option2 = opzioni[1];
    // Set before the toggled signals are connected, so it starts no load; the first one is the
    // explicit call at the end of the constructor.
    Option1->setChecked(true);
    text1 = kit::Nominato(new CampoData(this, CampoData::Controllo::Nessuno), QStringLiteral("text1"));
    text1->impostaMantieneData(true);  // the date shown stays when the field is entered again
    text1->impostaTesto(datiSessione().inizioAnno);
    auto* scelte = new QHBoxLayout;
    for (QRadioButton* o : opzioni) scelte->addWidget(o);
    scelte->addStretch();
    scelte->addWidget(kit::Etichetta(this, QStringLiteral("Dalla data:"), QStringLiteral("Label1")));
    scelte->addWidget(text1);
    modulo.rigaIntera(scelte);
    QLabel* Label4 = kit::Etichetta(this, IntestazioneElencoVoci(lato), QStringLiteral("Label4"));
    List1 = kit::Nominato(new QListWidget(this), QStringLiteral("List1"));
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(List1)}) w->setFont(CarattereSituazione());
    // Measured after the font is set, since the width depends on it: room for 108 zeros for sales
    // and 118 for purchases. The heading has the same font, so its columns can line up with the
    // rows.
    List1->setMinimumWidth(List1->fontMetrics().horizontalAdvance(QString(vendite ? 108 : 118, u'0')));
    List1->setMinimumHeight(List1->fontMetrics().height() * 15);
    modulo.rigaIntera(Label4);
    modulo.rigaIntera(List1);
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Elimina"), QStringLiteral("command1"), QStringLiteral("&Annulla"),
                                          QStringLiteral("command2")});
    modulo.rigaIntera(pulsanti.riga);
    for (QRadioButton* o : opzioni)
        connect(o, &QRadioButton::toggled, this, [this](bool scelto) {
            // Changing the choice makes both buttons emit toggled, one with false and one with
            // true; acting on true alone gives one load instead of two.
            if (scelto) caricaElenco();
        });
    kit::AllUscita(text1, [this] {
        if (DataDaRicaricare(text1)) caricaElenco();
    });
    connect(pulsanti.ok, &QPushButton::clicked, this, &FinestraAnnullaVoci::elimina);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    caricaElenco();
}

// Whatever was read into `voci` is listed even when the read ends in an error, and the error is
// reported after the list is filled. The filter is taken from the widgets at each call, so callers
// need only change them first.
void FinestraAnnullaVoci::caricaElenco() {
    List1->clear();
    std::vector<VoceLetta> voci;
    const ErroreArchivio errore = LeggiVociDifferite(lato_, Option1->isChecked() ? FiltroVoci::Sospese : FiltroVoci::Chiuse,
                                                     ChiaveDalla(text1), voci);
    for (const VoceLetta& v : voci) List1->addItem(RigaElencoVoce(lato_, v));
    (void)Riportato(errore);
}

void FinestraAnnullaVoci::elimina() {
    QListWidgetItem* scelta = List1->currentItem();
    // A list widget can have a current item that is not selected, for example after the selection
    // is cleared, so both are tested before anything is deleted.
    if (!scelta || !scelta->isSelected()) return;
    const QString domanda = lato_ == LatoIvaDifferita::Vendite
                                ? QStringLiteral("Viene annullata solo la registrazione nel registro dell'iva ad esigibilità "
                                                 "differita. Confermare l'operazione?")
                                : QStringLiteral("Viene annullata solo la registrazione nel registro dell'iva a detraibilità "
                                                 "differita. Confermare l'operazione?");
    if (Messaggio(domanda, tipo_messaggio::DomandaSiNoPredefinitoNo, QStringLiteral("Attenzione")) != risposta::Si) return;
    // The line text is the only link to the record, so the layout made by RigaElencoVoce and the
    // parsing in NomeDallaRiga must change together.
    const ErroreArchivio errore = EliminaVoceDifferita(lato_, NomeDallaRiga(scelta->text()));
    // Reloading also after a failure shows what the archive holds now, before the error is
    // reported. It destroys the list items, so `scelta` must not be used from here on.
    caricaElenco();
    (void)Riportato(errore);
}

}  // namespace plimo
