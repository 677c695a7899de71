/*
 * Registers new chart entries at one of three levels and stays open for the next one. The level
 * buttons drive livello, which shows the controls that level needs: the nature for a mastro, the
 * list of mastri for a conto, the list of conti for a sottoconto. registra gathers the visible
 * choices into a NuovaVoce, hands it to RegistraVoce and uses the number that comes back to tell
 * whether the entry was written. Both parent lists are read once at opening and then kept up to
 * date by registra.
 */
#include "accounts/ui/RPC.h"

#include "accounts/registrazione_conto.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QVBoxLayout>

namespace plimo {

namespace {
void riempi(QListWidget* lista, TipoConto tipo) {
    QStringList descrizioni;
    (void)Riportato(DescrizioniDelTipo(tipo, descrizioni));  // what was read before a failure is shown
    for (const QString& d : descrizioni) lista->addItem(d);  // the list shows "&" as typed
}

}  // namespace

RPC::RPC(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione Piano dei Conti"));
    Option1 = kit::Opzione(this, QStringLiteral("Mastro"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Conto"), QStringLiteral("Option2"));
    Option3 = kit::Opzione(this, QStringLiteral("Sottoconto"), QStringLiteral("Option3"));
    Option5 = kit::Opzione(this, QStringLiteral("Patrimoniale"), QStringLiteral("Option5"));
    Option6 = kit::Opzione(this, QStringLiteral("Economico"), QStringLiteral("Option6"));
    // The five buttons share one parent, so each question needs its own group: without them,
    // picking a nature would release the level.
    kit::Esclusive(this, {Option1, Option2, Option3});
    kit::Esclusive(this, {Option5, Option6});
    List1 = new QListWidget;
    List2 = new QListWidget;
    Label7 = new QLabel(QStringLiteral("Conto associato"));
    text1 = new QLineEdit;
    text1->setMaxLength(30);
    text6 = new CampoImporto;
    text6->impostaCifreIntere(CifreSaldoIniziale);
    text6->impostaNegativi(true);
    List1->setObjectName(QStringLiteral("List1"));
    List2->setObjectName(QStringLiteral("List2"));
    Label7->setObjectName(QStringLiteral("Label7"));
    text1->setObjectName(QStringLiteral("text1"));
    text6->setObjectName(QStringLiteral("text6"));
    // The kit's buttons: "Registra" leaves the field being typed first, as a press of the mouse would.
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Registra"), QStringLiteral("command1"),
                                                         QStringLiteral("&Annulla"), QStringLiteral("Command3")});
    command1 = pulsanti.ok;
    Command3 = pulsanti.annulla;

    auto* l = new QVBoxLayout(this);
    l->addLayout(kit::Fila({Option1, Option2, Option3}, kit::Verso::Riga));
    l->addLayout(kit::Fila({Option5, Option6}, kit::Verso::Riga));
    l->addWidget(Label7);
    l->addWidget(List1);
    l->addWidget(List2);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Descrizione:"), text1);
    campi->addRow(QStringLiteral("Saldo iniziale:"), text6);
    l->addLayout(campi);
    l->addLayout(pulsanti.riga);

    // Tab follows the screen: the level, the nature, the parent list, the two fields, the buttons.
    QWidget* const ordine[] = {Option1, Option2, Option3, Option5, Option6, List1, List2, text1, text6,
                               command1, Command3};
    for (std::size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    riempi(List1, TipoConto::Mastro);
    riempi(List2, TipoConto::Conto);
    // The level must be checked before livello reads it. The call is made by hand because
    // setChecked does not emit clicked, the signal connected below.
    Option3->setChecked(true);
    livello();
    for (auto* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, [this] {
            // A change of level also empties the two fields, so nothing typed for one level is
            // registered at another.
            livello();
            text1->clear();
            text6->clear();
        });
    connect(command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    kit::EscChiude(this);
}

// Shows only what the chosen level uses. With Conto checked, List1 appears under "Mastro
// associato"; with Sottoconto, List2 under "Conto associato"; with Mastro, no list and no label.
void RPC::livello() {
    const bool mastro = Option1->isChecked(), conto = Option2->isChecked();
    Option5->setVisible(mastro);
    Option6->setVisible(mastro);
    // Each switch to Mastro starts again from Patrimoniale, whatever was picked the time before.
    if (mastro) Option5->setChecked(true);
    List1->setVisible(conto);
    List2->setVisible(Option3->isChecked());
    Label7->setVisible(!mastro);
    Label7->setText(conto ? QStringLiteral("Mastro associato") : QStringLiteral("Conto associato"));
}

void RPC::registra() {
    Importo saldo;
    // An amount that cannot be read stops here, before anything is written, and the fields keep
    // what was typed.
    if (!LeggiImporto(text6, saldo)) return;
    NuovaVoce v;
    v.livello = Option1->isChecked() ? Livello::Mastro : Option2->isChecked() ? Livello::Conto : Livello::Sottoconto;
    v.descrizione = text1->text();
    v.saldoIniziale = saldo;
    v.natura = Option6->isChecked() ? NaturaConto::Economico : NaturaConto::Patrimoniale;
    // Only a conto hangs from List1; the choice of List2 for a mastro has no effect, since the
    // next test leaves its parent unset.
    QListWidget* lista = v.livello == Livello::Conto ? List1 : List2;
    // A list can have a current line that is not selected, so both are asked: only a line the user
    // sees picked counts as the parent.
    if (v.livello != Livello::Mastro && lista->currentItem() && lista->currentItem()->isSelected())
        v.padre = lista->currentItem()->text();
    QString numero;
    // A flush that failed is reported with the entry registered all the same.
    const ErroreArchivio errore = EseguiRiprovando([&] { return RegistraVoce(v, numero); });
    (void)Riportato(errore);
    // A number already in the chart stays used and the entry unwritten: the fields are emptied as after a save.
    if (numero.isEmpty() && !NumeroGiaNelPiano(errore)) return;
    // A new mastro or conto joins its list at once, so it can be the parent of the very next entry
    // without reopening the window. A sottoconto is nobody's parent and goes to neither list.
    if (!numero.isEmpty() && v.livello == Livello::Mastro) List1->addItem(v.descrizione.trimmed());
    if (!numero.isEmpty() && v.livello == Livello::Conto) List2->addItem(v.descrizione.trimmed());
    text1->clear();
    text6->clear();
    text1->setFocus();
}

}  // namespace plimo
