/*
 * Builds and runs the window that records money received from a customer, or paid to a supplier,
 * on invoices with deferred VAT. Leaving the party field reads its open due dates and items into
 * two lists; selecting items recomputes the read-only total, and saving passes on the records
 * behind the selected rows. Row i of each list stands for element i of the matching vector, so
 * lists and vectors are filled and emptied together and the rows must stay in reading order. The
 * customer or supplier side is fixed at construction and chooses the texts, the reads and the
 * save.
 */
#include "journal/ui/MCIF55.h"

#include "common/posting/esito.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/linee.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/kit/scelte.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// What tells the two windows apart.
struct Testi {
    const char* titolo;
    const char* descrizione;
    // label8 and label10 are column headings: their blanks place each title over its column in the
    // fixed-pitch font, and the list is sized from them, so the spacing is part of the layout.
    // label9 and label12 are notes set beside the lists.
    const char* label8;
    const char* label9;
    const char* label10;
    const char* label12;
};
// The accented letters are stored as UTF-8 bytes, so these texts have to be read with
// QString::fromUtf8; QLatin1String would turn the "à" into two wrong characters.
const Testi Clienti{"Registrazione incasso fattura con Iva ad esigibilità differita", "Incasso fattura",
                    "   Numero  Data             Importo",
                    "Iva ad esigibilità differita (selezionare gli importi incassati)",
                    "   Numero  Data             Importo    Scadenza", "(selezionare le scadenze incassate)"};
const Testi Fornitori{"Registrazione pagamento fattura con Iva a detraibilità differita", "Pagamento fattura",
                      "   Numero             Data            Importo",
                      "Iva a detraibilità differita (selezionare gli importi pagati)",
                      "   Numero             Data            Importo    Scadenza", "(selezionare le scadenze pagate)"};

QListWidget* Elenco(QWidget* finestra, const char* nome) {
    auto* l = new QListWidget(finestra);
    l->setObjectName(QLatin1String(nome));
    l->setFont(CarattereFisso());
    // Each click switches one row on or off and leaves the others as they are, so several invoices
    // can be settled in one registration.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    // The two lists share the height the window has, a few lines each at least.
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // With the vertical size hint ignored, this minimum is what keeps a list from shrinking to
    // nothing: a font 16 pixels high gives 80.
    l->setMinimumHeight(5 * l->fontMetrics().height());
    return l;
}

}  // namespace

FinestraIncassoIvaDifferita::FinestraIncassoIvaDifferita(LatoIncasso lato, QWidget* parent)
    : QWidget(parent), lato_(lato) {
    const bool clienti = lato == LatoIncasso::Clienti;
    const Testi& testi = clienti ? Clienti : Fornitori;
    setObjectName(clienti ? QStringLiteral("MCIF55") : QStringLiteral("MCPF55"));
    setWindowTitle(QString::fromUtf8(testi.titolo));

    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    kit::Modulo modulo(this, griglia);
    // The header's field pointers are null until this call, so everything that touches h_ has to
    // come after it.
    h_.costruisci(modulo, RegoleDi(lato));
    // Entering the party empties the lists; leaving it lists the party's items and due dates.
    kit::AllEntrata(h_.text5, [this] { svuotaElenchi(); });
    // A refused or empty party gives an empty account, and the lists then stay as the entry left
    // them, empty.
    kit::AllUscita(h_.text5, [this] {
        contoParte_ = h_.lasciaParte(lato_);
        if (!contoParte_.isEmpty()) riempiElenchi();
    });
    h_.text4->setText(QString::fromUtf8(testi.descrizione));
    // The shared header creates this label and keeps no pointer to it, so it is looked up by
    // object name.
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label6"))) l->setText(QStringLiteral("Totale:"));
    h_.text6->impostaNegativi(true);
    h_.text6->setReadOnly(true);  // the sum of the items selected; reached with Tab after the buttons
    kit::Ingrigisci(h_.text6, true);
    check1_ = kit::Casella(this, QStringLiteral("Inserimento automatico numero e data fattura"), QStringLiteral("Check1"));
    check1_->setChecked(true);
    modulo.rigaIntera(check1_);
    // The box beside the document's number and date, the total beside the counterpart.
    kit::InLinee(griglia, {{h_.text1}, {h_.text2, h_.text3, check1_}, {h_.text4}, {h_.text5}, {h_.text7, h_.text6}});

    list1_ = Elenco(this, "List1");
    list2_ = Elenco(this, "List2");
    // Each entry holds the heading, its object name, the note and its object name, in the order
    // the loop reads them by index 0 to 3.
    const std::pair<QListWidget*, std::array<const char*, 4>> elenchi[] = {
        {list1_, {testi.label8, "Label8", testi.label9, "Label9"}},
        {list2_, {testi.label10, "Label10", "Scadenzario", "Label11"}}};
    for (const auto& [elenco, etichette] : elenchi) {
        auto* intestazione = kit::Etichetta(this, QString::fromUtf8(etichette[0]), QLatin1String(etichette[1]));
        intestazione->setFont(CarattereFisso());
        colonna->addWidget(intestazione);
        kit::ColonnaPer(elenco, 0, intestazione->text());  // the lines show the columns of their heading whole
        auto* riga = new QHBoxLayout;
        riga->addWidget(elenco, 1);
        auto* note = new QVBoxLayout;
        auto* nota = kit::Etichetta(this, QString::fromUtf8(etichette[2]), QLatin1String(etichette[3]));
        nota->setWordWrap(true);
        note->addWidget(nota);
        if (elenco == list2_)
            note->addWidget(kit::Etichetta(this, QString::fromUtf8(testi.label12), QStringLiteral("Label12")));
        note->addStretch(1);
        riga->addLayout(note);
        colonna->addLayout(riga, 1);
    }
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] { aggiornaTotale(); });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    auto* command4 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command4"));
    command4->setProperty(ProprietaSenzaControlli, true);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(command4);
    colonna->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(command4, &QPushButton::clicked, this, [this] { chiudi(); });

    // Tab goes through the header, the box after the document's date, the items and the buttons; then the total
    // and the due dates.
    QWidget* ordine[] = {h_.text1, h_.text2, h_.text3, check1_, h_.text4, h_.text5, h_.text7,
                         list1_,   command1, command4, h_.text6, list2_};
    // Each call puts one widget right after the previous one, so the pairs must be chained from
    // first to last: the 12 widgets take 11 calls.
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    h_.text1->setFocus();
}

// Widgets and vectors go together, since a row left without its record would break the match by
// index. The total is recomputed here directly instead of counting on a selection signal from the
// clearing.
void FinestraIncassoIvaDifferita::svuotaElenchi() {
    list1_->clear();
    list2_->clear();
    voci_.clear();
    scadenze_.clear();
    aggiornaTotale();  // the total always follows the selection
}

// Due dates are read before the items. If that first read fails, the items are not read at all and
// their list stays empty, so there is nothing to select for collection.
void FinestraIncassoIvaDifferita::riempiElenchi() {
    svuotaElenchi();
    const ErroreArchivio scadenze = ScadenzeAperte(lato_, contoParte_, scadenze_);
    for (const auto& s : scadenze_) {
        auto* item = new QListWidgetItem(s.testo, list2_);
        item->setData(Qt::UserRole, s.nome);
    }
    if (Riportato(scadenze)) return;  // the list shows what was read before the failure
    const ErroreArchivio voci = VociDifferiteAperte(lato_, contoParte_, voci_);
    for (const auto& v : voci_) {
        auto* item = new QListWidgetItem(RigaVoceIncasso(lato_, v), list1_);
        item->setData(Qt::UserRole, v.nome);
    }
    (void)Riportato(voci);
}

void FinestraIncassoIvaDifferita::aggiornaTotale() {
    std::vector<VoceDifferita> scelte;
    // The row number is the index into voci_: with rows 0 and 2 selected, voci_[0] and voci_[2]
    // are summed. The double bound keeps the index valid if the two differ in length.
    for (int i = 0; i < list1_->count() && i < int(voci_.size()); ++i)
        if (list1_->item(i)->isSelected()) scelte.push_back(voci_[size_t(i)]);
    h_.text6->impostaImporto(TotaleVoci(scelte));
}

// Gathers the form, has it checked, then saves it. A refusal or a failed save returns false with
// the fields and selections still in place, so the user can correct and try again.
bool FinestraIncassoIvaDifferita::registra() {
    IncassoDifferito in;
    in.lato = lato_;
    in.dataRegistrazione = h_.text1->testo();
    in.numeroDocumento = h_.text2->text();
    // An empty field is passed on as an empty string, not as whatever text the date field gives
    // when blank.
    in.dataDocumento = h_.text3->vuota() ? QString() : h_.text3->testo();
    in.numeroDataFattura = check1_->isChecked();
    in.descrizione = h_.text4->text();
    in.parte = h_.text5->text();
    in.contropartita = h_.text7->text();
    for (int i = 0; i < list1_->count() && i < int(voci_.size()); ++i)
        if (list1_->item(i)->isSelected()) in.voci.push_back(voci_[size_t(i)]);
    for (int i = 0; i < list2_->count() && i < int(scadenze_.size()); ++i)
        if (list2_->item(i)->isSelected()) in.scadenze.push_back(scadenze_[size_t(i)]);
    const ControlloIncassoDifferito controllo = ControllaIncassoDifferito(in);
    if (!controllo.valido) {
        switch (controllo.campo) {
        // A date refused comes back wholly selected, to be typed again.
        case CampoIncassoDifferito::DataRegistrazione: h_.text1->riprendiPerCorreggere(); break;
        case CampoIncassoDifferito::Contropartita: h_.text7->setFocus(); break;
        case CampoIncassoDifferito::DataDocumento: h_.text3->riprendiPerCorreggere(); break;
        // A refusal tied to no field leaves the focus where it is.
        case CampoIncassoDifferito::Nessuno: break;
        }
        return false;
    }
    // The data is gathered once, outside the lambda, so a repeated attempt saves the same
    // registration.
    const EsitoRegistrazione esito = SalvaRiprovando([&] { return RegistraIncassoDifferito(in); });
    RiportaRegistrazione(esito);
    if (esito.esito != EsitoScrittura::Registrata) return false;
    // Only what belongs to this document and party is cleared; the registration date, description,
    // counterpart and box stay for the next one, which is why the focus goes to the document
    // number.
    h_.text2->clear();
    h_.text3->azzera();
    h_.text5->clear();
    contoParte_.clear();
    svuotaElenchi();
    h_.text2->setFocus();
    return true;
}

void FinestraIncassoIvaDifferita::chiudi() { ChiudiFinestra(this); }

}  // namespace plimo
