/*
 * Composes a plain text message with an optional attachment and sends it separately to each
 * selected customer. RiempiDestinatari fills the visible list and destinatari_ side by side, so
 * that row i of one is entry i of the other, and invia walks the two together by that index.
 * Addresses that fail the check are skipped and reported at the end, while a send that fails stops
 * the run.
 */
#include "office/ui/POSTA1.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/editor_ricco.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "office/posta.h"
#include "office/rubrica.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace plimo {

POSTA1::POSTA1(QWidget* parent)
    : QWidget(parent),
      oggetto_(kit::Campo<QLineEdit>(this, QStringLiteral("text9"))),
      testo_(kit::Campo<EditorRicco>(this, QStringLiteral("TextBox1"))),
      unaAllaVolta_(kit::Casella(this, QStringLiteral("Un'email alla volta"), QStringLiteral("Check9"))),
      conAllegato_(kit::Casella(this, QStringLiteral("Allegato:"), QStringLiteral("Check1"))),
      allegato_(kit::Campo<QLineEdit>(this, QStringLiteral("text10"))),
      lista_(kit::Campo<QListWidget>(this, QStringLiteral("List1"))),
      seleziona_(kit::Pulsante(this, QStringLiteral("Deseleziona tutto"), QStringLiteral("Command3"))) {
    setObjectName(QStringLiteral("POSTA1"));
    setWindowTitle(QStringLiteral("Invio Email"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The message is sent through toPlainText, so formatting pasted here would be lost; refusing
    // it shows the text as it will go out.
    testo_->setAcceptRichText(false);

    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("TabPro1"));
    auto* pagTesto = new QWidget(schede);
    {
        auto* v = new QVBoxLayout(pagTesto);
        v->addWidget(new QLabel(QStringLiteral("Oggetto email"), pagTesto));
        // The fields were created as children of the window; adding them to this layout moves them
        // under the tab page, which then shows and hides them.
        v->addWidget(oggetto_);
        v->addWidget(new QLabel(QStringLiteral("Testo email"), pagTesto));
        v->addWidget(testo_, 1);
        v->addWidget(unaAllaVolta_);
        auto* riga = new QHBoxLayout;
        auto* scegli = kit::Pulsante(pagTesto, QStringLiteral("..."), QStringLiteral("command6"));
        riga->addWidget(conAllegato_);
        riga->addWidget(allegato_, 1);
        riga->addWidget(scegli);
        v->addLayout(riga);
        connect(scegli, &QPushButton::clicked, this, &POSTA1::scegliAllegato);
        // A file named in the field is what the user means to attach: "Allegato:" follows it.
        connect(allegato_, &QLineEdit::textChanged, this,
                [this](const QString& testo) { conAllegato_->setChecked(!testo.trimmed().isEmpty()); });
    }
    schede->addTab(pagTesto, QStringLiteral("Testo"));
    auto* pagNomi = new QWidget(schede);
    {
        auto* g = new QGridLayout(pagNomi);
        auto* clienti = kit::Opzione(pagNomi, QStringLiteral("Clienti"), QStringLiteral("Option1"));
        auto* fornitori = kit::Opzione(pagNomi, QStringLiteral("Fornitori"), QStringLiteral("Option2"));
        clienti->setChecked(true);
        // The list always holds the customers, and the names are picked one by one: the choice of the list
        // and "Deseleziona tutto" are shown, disabled.
        clienti->setEnabled(false);
        fornitori->setEnabled(false);
        seleziona_->setEnabled(false);
        g->addWidget(clienti, 0, 0);
        g->addWidget(fornitori, 0, 1);
        g->addWidget(seleziona_, 0, 3);
        g->setColumnStretch(2, 1);
        // The heading and the list share one fixed-width font, so that the columns of the rows
        // stand under their titles.
        QFont fisso(QStringLiteral("Courier New"));
        fisso.setStyleHint(QFont::Monospace);
        auto* intestazione = new QLabel(QStringLiteral("  Nominativo                     Email"), pagNomi);
        intestazione->setObjectName(QStringLiteral("Label3"));
        intestazione->setFont(fisso);
        lista_->setFont(fisso);
        // Each click toggles one row and leaves the others as they are, so a single name can be
        // taken out of the selection made by RiempiDestinatari.
        lista_->setSelectionMode(QAbstractItemView::MultiSelection);
        g->addWidget(intestazione, 1, 0, 1, 4);
        g->addWidget(lista_, 2, 0, 1, 4);
    }
    schede->addTab(pagNomi, QStringLiteral("Nominativi"));

    auto* invia = kit::Pulsante(this, QStringLiteral("Invia"), QStringLiteral("command1"));
    auto* annulla = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command2"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(schede, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(invia);
    pulsanti->addWidget(annulla);
    v->addLayout(pulsanti);
    resize(640, 460);

    connect(invia, &QPushButton::clicked, this, &POSTA1::invia);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    RiempiDestinatari();
}

void POSTA1::RiempiDestinatari() {
    // Both are emptied together: a list cleared alone would leave its rows pointing at the wrong
    // addresses.
    lista_->clear();
    destinatari_.clear();
    QList<VoceRubrica> voci;
    // The error is kept and reported last, after the names that were read are in the list.
    const ErroreArchivio e = ElencoRubrica(true, false, voci);
    for (const VoceRubrica& v : voci) {
        // The address is kept trimmed, so one made of spaces counts as empty here and in invia.
        destinatari_.push_back({v.nominativo, v.email.trimmed()});
        // Built with the list as parent, the item is already in it when it is selected on the next
        // line; selecting an item outside a list has no effect.
        auto* voce = new QListWidgetItem(RigaDestinatario(v.nominativo, v.email), lista_);
        // Customers with an address start selected, so the user takes out those who are not to
        // receive the message.
        voce->setSelected(!v.email.trimmed().isEmpty());
    }
    // NoUpdate moves the current row without touching the selection: a first customer with no
    // address stays unselected.
    if (lista_->count() > 0) lista_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    (void)Riportato(e);
}

void POSTA1::scegliAllegato() {
    // A changed text fires textChanged, which ticks "Allegato:" for a path and clears it for an
    // empty one.
    allegato_->setText(servizi().scegliFileDaAprire(QStringLiteral("Inserisci allegato"), QString(),
                                                    QStringLiteral("*.* (*)")));
}

void POSTA1::invia() {
    const int modo = ModoPostaInUso();
    // The checkbox decides: a path left in the field with "Allegato:" unticked is not attached.
    const QString allegato = conAllegato_->isChecked() ? allegato_->text().trimmed() : QString();
    QStringList scartati;
    for (int i = 0; i < lista_->count() && i < destinatari_.size(); ++i) {
        const Destinatario& d = destinatari_[i];
        // A row without an address can still be selected by hand; it is passed over here and does
        // not enter the list of rejected addresses.
        if (!lista_->item(i)->isSelected() || d.indirizzo.isEmpty()) continue;
        // A bad address does not stop the others: it is noted with its name, and the loop goes on
        // to the next row.
        if (!IndirizzoEmailValido(d.indirizzo)) {
            scartati << d.nominativo.trimmed() + QStringLiteral(": ") + d.indirizzo;
            continue;
        }
        QString errore;
        servizi().puntatoreAttesa(true);
        const bool inviato = InviaEmail({d.indirizzo, oggetto_->text(), testo_->toPlainText(), allegato}, modo, errore);
        // The pointer goes back to normal before the result is looked at, so that neither message
        // below appears under the wait cursor.
        servizi().puntatoreAttesa(false);
        if (!inviato) {
            servizi().beep();
            Messaggio(errore, 48, QString());
            // The first failed send ends the run: the messages before it have gone out, and the
            // rows after it are not tried.
            return;
        }
        // Comes after each message sent, the last one included.
        if (unaAllaVolta_->isChecked()) Messaggio(QStringLiteral("Premere OK per continuare"), 64, QString());
    }
    // One message for the whole run, with a line "name: address" for each rejected row.
    if (!scartati.isEmpty())
        Messaggio(QStringLiteral("Indirizzo email non valido, messaggio non inviato a:\n") +
                      scartati.join(QLatin1Char('\n')),
                  48, QString());
}

}  // namespace plimo
