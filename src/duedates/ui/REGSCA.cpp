/*
 * Enters one due date by hand into one of three schedules, chosen by two independent pairs of
 * radio buttons. The customer or supplier choice drives the rest: disponi() swaps the number
 * fields and the party search, parteValida() checks the party against that kind, and registra()
 * decides from it which number to read. Fields are checked as the user leaves them and again in
 * registra(), which builds a NuovaScadenza and passes it to RegistraScadenza. After a success the
 * fields are emptied for the next entry; after a failure they keep their contents.
 */
#include "duedates/ui/REGSCA.h"

#include "common/conti/piano_conti.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "duedates/scadenze.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace plimo {

namespace {


// With an empty text it just beeps and moves the focus, for refusals that need no message. It
// returns nothing, so registra() can end on "return errore(...)".
void errore(const QString& testo, QWidget* campo) {
    servizi().beep();
    if (!testo.isEmpty()) Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
    campo->setFocus();
}

}  // namespace

REGSCA::REGSCA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGSCA"));
    setWindowTitle(QStringLiteral("Registrazione scadenzario"));
    kit::Modulo m(this);
    Option1 = kit::Opzione(this, QStringLiteral("Clienti"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Fornitori"), QStringLiteral("Option2"));
    Option3 = kit::Opzione(this, QStringLiteral("Rimesse dirette"), QStringLiteral("Option3"));
    Option4 = kit::Opzione(this, QStringLiteral("Ricevute bancarie"), QStringLiteral("Option4"));
    // Two separate groups are needed: Qt makes radio buttons of one parent exclude each other, and
    // without the groups choosing "Ricevute bancarie" would uncheck "Clienti".
    kit::Esclusive(this, {Option1, Option2});
    kit::Esclusive(this, {Option3, Option4});
    Option1->setChecked(true);
    Option3->setChecked(true);
    QBoxLayout* opzioni = kit::Fila({Option1, Option2, Option3, Option4}, kit::Verso::Riga);
    opzioni->addStretch();
    m.rigaIntera(opzioni);

    Label1 = kit::Etichetta(this, QStringLiteral("Cliente:"), QStringLiteral("Label1"));
    text1 = kit::Campo<CampoConto>(this, QStringLiteral("text1"), 30);
    m.riga(Label1, text1);

    text10 = kit::Campo<QLineEdit>(this, QStringLiteral("text10"), 1);
    text10->setText(QStringLiteral("1"));
    text2 = new CampoNumero(this, 9);
    text2->setObjectName(QStringLiteral("text2"));
    kit::LarghezzaCaratteri(text2, 6);
    text2F = kit::Campo<QLineEdit>(this, QStringLiteral("text2F"));
    kit::LarghezzaCaratteri(text2F, 17);
    // The three number fields share one row of the form, so disponi() can swap them by visibility
    // without touching the layout.
    auto* numero = new QWidget(this);
    auto* riga = new QHBoxLayout(numero);
    riga->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(text10), static_cast<QWidget*>(text2), static_cast<QWidget*>(text2F)})
        riga->addWidget(w);
    riga->addStretch();
    m.riga(kit::Etichetta(this, QStringLiteral("Numero fatt.:"), QStringLiteral("Label2")), numero);

    text3 = new CampoData(this, CampoData::Controllo::Data);
    text3->setObjectName(QStringLiteral("text3"));
    m.riga(kit::Etichetta(this, QStringLiteral("Data fattura:"), QStringLiteral("Label3")), text3);
    text4 = new CampoImporto(this);
    text4->setObjectName(QStringLiteral("text4"));
    text4->impostaCifreIntere(8);
    // Negative amounts are accepted; registra() refuses just a missing or zero one.
    text4->impostaNegativi(true);
    m.riga(kit::Etichetta(this, QStringLiteral("Importo:"), QStringLiteral("Label4")), text4);
    text5 = new CampoData(this, CampoData::Controllo::Data);
    text5->setObjectName(QStringLiteral("text5"));
    m.riga(kit::Etichetta(this, QStringLiteral("Scadenza:"), QStringLiteral("Label5")), text5);

    command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    Command2 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command2"));
    Command2->setProperty(ProprietaSenzaControlli, true);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    m.rigaIntera(pulsanti);

    for (QLineEdit* w : {static_cast<QLineEdit*>(text1), static_cast<QLineEdit*>(text10)}) kit::SelezionaEntrando(w);
    text10->installEventFilter(this);
    // The register digit left empty or zero is 1 again.
    kit::AllUscita(text10, [this] {
        if (text10->text().toInt() == 0) text10->setText(QStringLiteral("1"));
    });
    // A party typed must be a chart entry of the kind chosen: otherwise a beep and the focus back (no message).
    kit::AllUscita(text1, [this] {
        // An empty party lets the focus go, so the user can move about the window; registra() is
        // where it is refused.
        VoceDescritta parte;
        if (text1->text().isEmpty() || parteValida(parte)) return;
        servizi().beep();
        kit::RiprendiFuoco(text1);
    });
    // One button is enough: Option1 and Option2 exclude each other, so each switch between them
    // toggles Option1.
    connect(Option1, &QRadioButton::toggled, this, &REGSCA::disponi);
    connect(command1, &QPushButton::clicked, this, &REGSCA::registra);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Option1 was checked before the connection was made, so the first layout has to be set by
    // hand.
    disponi();
}

bool REGSCA::clienti() const { return Option1->isChecked(); }

// The customers' layout (register digit and number) or the suppliers' (a free number); the party field
// searches and completes the kind chosen.
void REGSCA::disponi() {
    // Only the look and the search change here. A party already typed stays after a switch of
    // kind, and so do the contents of the fields being hidden.
    const bool c = clienti();
    Label1->setText(c ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"));
    text10->setVisible(c);
    text2->setVisible(c);
    text2F->setVisible(!c);
    CollegaRicercheConto(*text1, c ? TipoCampoConto::Cliente : TipoCampoConto::Fornitore);
}

// Lets just 1 to 9 be typed in the register digit: "5" passes, while "0" or "a" beeps and is
// consumed. Keys without printable text, such as the arrows, Tab and backspace, must go through or
// the field could not be edited or left.
bool REGSCA::eventFilter(QObject* o, QEvent* e) {
    if (o == text10 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (!t.isEmpty() && t != QLatin1String("\b") && t[0].isPrint() && !(t[0] >= u'1' && t[0] <= u'9')) {
            servizi().beep();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The party typed is a chart entry of the chosen kind (customers: "c"; suppliers: "f" or "ag"), given in
// `parte`.
bool REGSCA::parteValida(VoceDescritta& parte) {
    const EsitoRicerca l = LeggiVocePerDescrizione(text1->text(), parte);
    // A read error is reported here and then counts as an invalid party, so callers need to handle
    // false alone.
    if (Riportato(l.errore) || l != Lettura::Trovato) return false;
    const QString& tipo = parte.tipoConto;
    return clienti() ? tipo == QLatin1String("c") : tipo == QLatin1String("f") || tipo == QLatin1String("ag");
}

// Checks the fields one at a time and stops at the first refusal with the focus on the field
// concerned, before anything is written.
void REGSCA::registra() {
    const bool c = clienti();
    // The number's limit holds for the customers' number, the only one shown with them.
    if (c && text2->valore() > 99999) return errore({}, text2);
    if (text1->text().isEmpty()) return errore(QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), text1);
    // Required for customers only; a supplier's number may be left empty.
    if (c && text2->valore() == 0) return errore(QStringLiteral("NON E' STATO INSERITO IL NUMERO DELLA FATTURA"), text2);
    if (text3->vuota()) return errore(QStringLiteral("NON E' STATA INSERITA LA DATA DELLA FATTURA"), text3);
    if (!text3->controlla()) return text3->setFocus();
    const auto importo = text4->importo();
    // Covers both a field that yields no amount and an amount of zero.
    if (!importo || *importo == Importo{}) return errore(QStringLiteral("NON E' STATO INSERITO L'IMPORTO"), text4);
    if (text5->vuota()) return errore(QStringLiteral("NON E' STATA INSERITA LA DATA DELLA SCADENZA"), text5);
    if (!text5->controlla()) return text5->setFocus();
    VoceDescritta parte;
    // Checked again because the kind may have been switched since the field was left. The call
    // also fills `parte`, whose account number is stored below.
    if (!parteValida(parte)) return errore({}, text1);

    NuovaScadenza n;
    // Suppliers have a single schedule whatever the payment type; for customers the type picks the
    // schedule. Fornitori with "Ricevute bancarie" gives Fornitori, Clienti with it gives
    // ClientiRicevuteBancarie.
    n.scadenzario = !c ? Scadenzario::Fornitori
                   : Option3->isChecked() ? Scadenzario::ClientiRimesseDirette
                                          : Scadenzario::ClientiRicevuteBancarie;
    n.conto = parte.numero;
    // A customer's number is composed from the register digit and the number, so "1" and 123 are
    // passed as 1 and 123; a supplier's is taken as typed.
    n.numeroFattura = c ? NumeroFatturaCliente(text10->text().toInt(), text2->valore()) : text2F->text();
    n.dataFattura = text3->chiave();
    n.importo = *importo;
    n.dataScadenza = text5->chiave();
    // The suppliers' schedule does not tell the payment type, so it is stored with the item; for
    // customers the choice of schedule already says it.
    if (!c) n.tipoPagamento = Option3->isChecked() ? QStringLiteral("rd") : QStringLiteral("rb");
    // The counter in use on another workstation is asked about with nothing held, tried again on Yes.
    if (Riportato(EseguiRiprovando([&] { return RegistraScadenza(n); }))) return;  // the fields keep what was typed
    // The register digit and the radio buttons are left alone, so a run of similar entries needs
    // them set once.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(text1), static_cast<QLineEdit*>(text2), text2F,
                             static_cast<QLineEdit*>(text4)})
        campo->clear();
    text3->azzera();
    text5->azzera();
    text1->setFocus();
}

}  // namespace plimo
