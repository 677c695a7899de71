/*
 * Lists the journal rows of one account and lets the user group the selected ones or remove their
 * references. Leaving the account field runs riempi(), which resolves the typed text into conto_,
 * and mostra() then reads the rows of conto_. Both buttons pass the record names of the selected
 * rows to the journal functions and call mostra() again. The list is therefore always read for the
 * account last resolved, not for the text now in the field.
 */
#include "journal/ui/VARRIFP.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/finestra_report.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "journal/riferimento_partite.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace plimo {

VARRIFP::VARRIFP(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Variazione riferimento partita"));
    kit::Modulo modulo(this);
    Text1 = modulo.riga<CampoConto>(QStringLiteral("Cliente/Fornitore"), QStringLiteral("Label1"), QStringLiteral("Text1"));
    kit::LarghezzaCaratteri(Text1, 40);
    CollegaRicercheConto(*Text1, TipoCampoConto::ClienteFornitoreAgente);
    // The headings are a single string spaced by hand, so they line up with the rows only while
    // both use this same fixed-width font.
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* titoli = kit::Etichetta(this,
                                  QStringLiteral(" N.doc.            Data doc.  Descrizione movimento                        Dare"
                                                 "         Avere"),
                                  QStringLiteral("Label2"));
    titoli->setFont(fisso);
    modulo.rigaIntera(titoli);
    List1 = kit::Campo<QListWidget>(this, QStringLiteral("List1"));
    List1->setFont(fisso);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    kit::ColonnaPer(List1, 0, QString(LarghezzaRigaPartita, u'0'));  // every column up to "Avere" in sight
    modulo.rigaIntera(List1);
    command1 = kit::Pulsante(this, QStringLiteral("&Raggruppa"), QStringLiteral("command1"));
    Command3 = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("Command3"));
    Command2 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QPushButton* p : {command1, Command3, Command2}) pulsanti->addWidget(p);
    modulo.rigaIntera(pulsanti);
    connect(command1, &QPushButton::clicked, this, &VARRIFP::raggruppa);
    connect(Command3, &QPushButton::clicked, this, &VARRIFP::eliminaRiferimenti);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Entering the account empties the list; leaving it fills the list of the account (a search dialog over the
    // window, a menu or another window leave the field as it is).
    kit::AllEntrata(Text1, [this] { List1->clear(); });
    kit::AllUscita(Text1, [this] {
        CancellaSuggerimento();
        riempi();
    });
}

void VARRIFP::riempi() {
    // List and account are cleared before the lookup, so an empty field, a failed read or an
    // unknown name never leaves the previous account in place.
    List1->clear();
    conto_.clear();
    if (Text1->text().isEmpty()) return;
    QString conto;
    const bool fallita = Riportato(TrovaParteRiferimento(Text1->text(), conto));
    if (fallita || conto.isEmpty()) {
        // The beep is for a lookup that worked but found no account; a failed one has already gone
        // through Riportato.
        if (!fallita) servizi().beep();
        Text1->setFocus();
        return;
    }
    conto_ = conto;
    mostra();
}

void VARRIFP::mostra() {
    QList<RigaElencoGiornale> righe;
    ErroreArchivio errore;
    {
        // The inner block destroys attesa as soon as the read ends, before an error is reported.
        PuntatoreAttesa attesa;
        errore = ElencoPartite(conto_, righe);
    }
    (void)Riportato(errore);
    // Rows read before a failure are still listed. Updates are off meanwhile so that the list is
    // not repainted for each row.
    List1->setUpdatesEnabled(false);
    List1->clear();
    for (const RigaElencoGiornale& r : righe) {
        // Passing List1 as parent appends the item and gives the list ownership, so clear()
        // deletes it. The record name travels in the item's user data, since the visible text does
        // not identify the row to the journal functions.
        auto* item = new QListWidgetItem(r.testo, List1);
        item->setData(Qt::UserRole, r.riga);
    }
    List1->setUpdatesEnabled(true);
}

// The record names of the selected line rows, in list order.
QStringList VARRIFP::righeScelte() const {
    QStringList righe;
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem* item = List1->item(i);
        // Rows carrying no record name are skipped, so the result can be empty even when something
        // is selected.
        if (item->isSelected() && !item->data(Qt::UserRole).toString().isEmpty())
            righe << item->data(Qt::UserRole).toString();
    }
    return righe;
}

void VARRIFP::raggruppa() {
    if (List1->selectedItems().isEmpty()) return;
    const QStringList righe = righeScelte();
    // The list is checked again because the selection may hold only rows without a record name.
    // mostra() runs in any case, so after a failure too the list is read afresh, and the selection
    // is lost.
    if (!righe.isEmpty()) (void)Riportato(RaggruppaPartite(righe));
    mostra();
}

void VARRIFP::eliminaRiferimenti() {
    if (List1->selectedItems().isEmpty()) return;
    // Any answer other than Si leaves both the journal and the selection as they were.
    if (Messaggio(QStringLiteral("Eliminare le partite selezionate  ?"), 292, QString()) != risposta::Si) return;
    const QStringList righe = righeScelte();
    if (!righe.isEmpty()) (void)Riportato(EliminaRiferimenti(righe));
    mostra();
}

}  // namespace plimo
