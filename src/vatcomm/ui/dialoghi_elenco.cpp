/*
 * Collects documents one at a time and hands them to the list code. The constructor builds the
 * controls that suit the member and leaves the optional ones it lacks null, so later code tests
 * those pointers first. Leaving the name field runs the lookup that fills parte_; the insert
 * button gathers the fields into a VoceManuale, which AggiungiManuale checks against parte_ and
 * appends as a row. The dialog then stays open for the next entry, while the rental dialog closes
 * with its answer.
 */
#include "vatcomm/ui/dialoghi_elenco.h"

#include "base/servizi.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_parte.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace plimo {

namespace {

struct Membro {
    const char* titolo;
    MembroCampoParte campo;
    const char* parte;
    const char* data;
};
// The constructor picks a row by the numeric value of the DialogoElenco member, so the rows have
// to keep the order of that enumeration.
const Membro membri[] = {
    {"Inserimento manuale nell'elenco fatture emesse", MembroCampoParte::ELENCO2, "Cliente:", "Data reg.:"},
    {"Inserimento manuale nell'elenco fatture ricevute", MembroCampoParte::ELENCO3, "Fornitore:", "Data:"},
    {"Inserimento manuale nell'elenco note variazione emesse", MembroCampoParte::ELENCO2CC, "Cliente:", "Data reg.:"},
    {"Inserimento manuale nell'elenco note variazione ricevute", MembroCampoParte::ELENCO3CA, "Fornitore:", "Data:"},
};

QComboBox* noleggio(QWidget* d) { return kit::Elenco(d, QStringLiteral("Combo1"), TipiNoleggio(), 0); }

}  // namespace

// The list is held by reference and rows are appended to it directly, so it has to outlive the
// dialog.
DialogoDocumento::DialogoDocumento(DialogoElenco membro, std::vector<RigaElenco>& lista,
                                   std::function<void()> aggiornato, QWidget* parent)
    : QDialog(parent), membro_(membro), lista_(lista), aggiornato_(std::move(aggiornato)) {
    const Membro& m = membri[static_cast<int>(membro)];
    // These two flags decide which optional controls exist. ELENCO2CC, for example, gives fattura
    // false and conNumero true: it gets the number field and the credit note box, but neither
    // check2 nor Check3.
    const bool fattura = membro == DialogoElenco::ELENCO2 || membro == DialogoElenco::ELENCO3;
    const bool conNumero = membro == DialogoElenco::ELENCO2 || membro == DialogoElenco::ELENCO2CC;
    setWindowTitle(QString::fromUtf8(m.titolo));
    kit::Modulo modulo(this);
    text1 = new CampoParte(m.campo, this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setMaxLength(30);
    kit::LarghezzaCaratteri(text1, 30);
    modulo.riga(kit::Etichetta(this, QString::fromUtf8(m.parte), QStringLiteral("Label1")), text1);
    // Empty ("__/__/____") until the user enters it; every entry starts it again from the year's mask.
    text3 = new CampoData(this, CampoData::Controllo::Nessuno);
    text3->setObjectName(QStringLiteral("text3"));
    text3->clear();
    modulo.riga(kit::Etichetta(this, QString::fromUtf8(m.data), QStringLiteral("Label3")), text3);
    if (conNumero) Text2 = modulo.riga(QStringLiteral("Numero fattura:"), QStringLiteral("Label5"), QStringLiteral("Text2"), 10);
    text4 = modulo.riga<CampoImporto>(QStringLiteral("Imponibile:"), QStringLiteral("Label7"), QStringLiteral("text4"));
    text5 = modulo.riga<CampoImporto>(QStringLiteral("Imposta"), QStringLiteral("Label8"), QStringLiteral("text5"));
    // Negative amounts can be typed in all four members; for the two kinds of note AggiungiManuale
    // drops the typed sign and goes by Check1.
    for (CampoImporto* c : {text4, text5}) c->impostaNegativi(true);
    if (fattura) {
        check2 = kit::Casella(this, QStringLiteral("Iva non esposta"), QStringLiteral("check2"));
        Check3 = kit::Casella(this, QStringLiteral("Autofattura"), QStringLiteral("Check3"));
        modulo.rigaIntera(check2);
        modulo.rigaIntera(Check3);
    }
    if (membro == DialogoElenco::ELENCO3) {
        Check4 = kit::Casella(this, QStringLiteral("Reverse charge"), QStringLiteral("Check4"));
        Check9 = kit::Casella(this, QStringLiteral("Riepilogativo (il fornitore non è necessario)"),
                              QStringLiteral("Check9"));
        modulo.rigaIntera(Check4);
        modulo.rigaIntera(Check9);
    }
    if (!fattura) {
        Check1 = kit::Casella(this, QStringLiteral("Nota di credito:      "), QStringLiteral("Check1"));
        Check1->setChecked(true);
        // Tab goes from the amounts to the buttons: the box is changed with the mouse.
        Check1->setFocusPolicy(Qt::ClickFocus);
        modulo.rigaIntera(Check1);
    }
    if (membro == DialogoElenco::ELENCO2) {
        Combo1 = noleggio(this);
        modulo.riga(kit::Etichetta(this, QStringLiteral("Noleggio:"), QStringLiteral("Label9")), Combo1);
    }
    Label2 = kit::Etichetta(this, QString(), QStringLiteral("Label2"));
    Label4 = kit::Etichetta(this, QString(), QStringLiteral("Label4"));
    Label6 = kit::Etichetta(this, QString(), QStringLiteral("Label6"));
    // Hidden and in no row of the layout, the labels just mirror parte_; the insertion reads
    // parte_, not their texts.
    for (QLabel* l : {Label2, Label4, Label6}) l->hide();
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Inserisci"), QStringLiteral("command1"),
                                          QStringLiteral("&Annulla"), QStringLiteral("command2")});
    modulo.rigaIntera(pulsanti.riga);
    pulsanti.ok->setAutoDefault(false);
    // Connected to inserisci and not to accept, so a successful insertion does not close the
    // dialog.
    connect(pulsanti.ok, &QPushButton::clicked, this, &DialogoDocumento::inserisci);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(text1, &CampoParte::lasciato, this, &DialogoDocumento::parteLasciata);
    // Another name than the one looked up has no party behind it until the next lookup.
    connect(text1, &QLineEdit::textChanged, this, [this](const QString& t) {
        // With "ABC" accepted, typing "ABCD" empties parte_, while setting "ABC" again keeps it.
        if (!parte_.conto.isEmpty() && t != parte_.nome) {
            parte_.svuota();
            mostraParte();
        }
    });
}

void DialogoDocumento::mostraParte() {
    Label2->setText(parte_.conto);
    Label4->setText(parte_.partitaIva);
    Label6->setText(parte_.codiceFiscale);
}

void DialogoDocumento::parteLasciata() {
    switch (CercaParteElenco(membro_, text1->text(), parte_)) {
    // An empty name is let go without taking the focus back, so the user can still cancel, or
    // enter a summary row in ELENCO3, which needs no name. The lookup leaves parte_ as it was in
    // this case.
    case EsitoRicercaParte::Vuota: return;
    case EsitoRicercaParte::Rifiutata:
        mostraParte();
        kit::RidaiFuoco(text1);
        return;
    case EsitoRicercaParte::SenzaDati:
        mostraParte();
        text1->clear();
        kit::RidaiFuoco(text1);
        return;
    case EsitoRicercaParte::Accettata:
        mostraParte();
        // An accepted lookup sets the box both ways, overwriting a tick made by hand before it;
        // the dialogs for notes have no such box.
        if (Check3) Check3->setChecked(parte_.autofattura);
        return;
    }
}

void DialogoDocumento::inserisci() {
    VoceManuale v;
    if (!LeggiImporto(text4, v.imponibile) || !LeggiImporto(text5, v.imposta)) return;
    v.nome = text1->text();
    v.data = text3->testo();
    if (Text2) v.numero = Text2->text();
    v.ivaNonEsposta = check2 && check2->isChecked();
    v.autofattura = Check3 && Check3->isChecked();
    v.reverse = Check4 && Check4->isChecked();
    v.riepilogativo = Check9 && Check9->isChecked();
    v.notaDiCredito = Check1 && Check1->isChecked();
    if (Combo1) v.noleggio = Combo1->currentText();
    const EsitoVoce esito = AggiungiManuale(membro_, v, parte_, lista_);
    if (!esito.aggiunta) {
        // AggiungiManuale names the field to go back to: text1, or text3 for a refused date. An
        // empty name means that a message was shown and the focus is left alone.
        if (esito.fuoco == QLatin1String("text1")) text1->setFocus();
        else if (!esito.fuoco.isEmpty()) text3->riprendiPerCorreggere();  // the date wholly selected, to retype
        return;
    }
    // The row is already in the list here, so the callback can bring a view up to date. The test
    // is needed because calling an empty std::function throws.
    if (aggiornato_) aggiornato_();
    // With the signals of text1 blocked, clearing it does not run the textChanged handler and
    // parte_ keeps the last party. That party cannot pass to a row with another name, because
    // AggiungiManuale compares parte_.nome with the text.
    const QSignalBlocker blocco(text1);
    text1->clear();
    // The check boxes and the rental type are not reset here: they carry over to the next entry.
    if (Text2) Text2->clear();
    text3->clear();
    text4->clear();
    text5->clear();
    text1->setFocus();
}

ELENCO2X::ELENCO2X(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Selezione tipo noleggio"));
    kit::Modulo modulo(this);
    Combo1 = noleggio(this);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Noleggio:"), QStringLiteral("Label1")), Combo1);
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Inserisci"), QStringLiteral("command1"),
                                          QStringLiteral("&Annulla"), QStringLiteral("command2")});
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
}

QString ELENCO2X::tipo() const { return Combo1->currentText(); }

// Blocks in exec until the dialog closes. On cancel tipo is not written and the caller keeps its
// value; an accepted empty item does overwrite it.
bool ELENCO2X::scegli(QWidget* parent, QString& tipo) {
    ELENCO2X dialogo(parent);
    PreparaFinestra(&dialogo, {Posto::Centro});
    if (dialogo.exec() != QDialog::Accepted) return false;
    tipo = dialogo.tipo();
    return true;
}

}  // namespace plimo
