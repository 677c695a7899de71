/*
 * Shows the counters of nine registers and lets the user correct them. The window has two states,
 * told apart by whether Command1_ is enabled: read-only at first, editable once Variazione()
 * disables that button. Conferma() just closes in the first state; in the second it compares the
 * fields with letti_, the values read at opening, and submits the differences. letti_ is not
 * altered afterwards, so a save tried again compares with the same starting values.
 */
#include "reports/ui/PROGRES.h"

#include "base/messaggio.h"
#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

PROGRES::PROGRES(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Progressivi contabili"));
    const QFont fisso(QStringLiteral("Courier New"));
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    const char* titoli[] = {"Registro", "N.protoc.", "N.corrisp.", "Iva acquisti", "Iva vendite", "Giornale cont."};
    auto* intestazione = kit::Etichetta(this, QString(), QStringLiteral("Label1"));
    intestazione->setText(QStringLiteral("Registro    N.protoc.   N.corrisp.         Iva acquisti                Iva vendite       Giornale cont."));
    intestazione->hide();  // the columns carry the same words, one above each
    // The captions take grid row 0, which lets register n sit on grid row n below.
    for (int c = 0; c < 6; ++c) griglia->addWidget(new QLabel(QString::fromUtf8(titoli[c]), this), 0, c);

    (void)Riportato(LeggiProgressiviContabili(letti_));  // the window opens on what could be read
    const auto etichetta = [&](const QString& testo, const QString& nome, int riga, int c) {
        auto* l = kit::Etichetta(this, testo, nome);
        l->setFont(fisso);
        kit::Ingrigisci(l, true);
        l->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(10, u'0')));
        griglia->addWidget(l, riga, c);
    };
    // The validator keeps typing within 0 to 99999, which toInt() in Conferma() converts without
    // overflow.
    const auto numero = [&](qint32 valore, const QString& nome, int riga, int c) {
        auto* campo = kit::Campo<QLineEdit>(this, nome, 5);
        campo->setFont(fisso);
        campo->setValidator(new QIntValidator(0, 99999, campo));
        campo->setText(QString::number(valore));
        griglia->addWidget(campo, riga, c);
        return campo;
    };
    for (int n = 1; n <= 9; ++n) {
        // The object names do not share one base: for register 3 the label is "Label3(2)" while
        // the fields are "nprot(3)" and "Ncorr(3)", both kept in array slot 2.
        griglia->addWidget(kit::Etichetta(this, QString::number(n), QStringLiteral("Label3(%1)").arg(n - 1)), n, 0);
        nprot_[n - 1] = numero(letti_.protocolli[n - 1], QStringLiteral("nprot(%1)").arg(n), n, 1);
        Ncorr_[n - 1] = numero(letti_.corrispettivi[n - 1], QStringLiteral("Ncorr(%1)").arg(n), n, 2);
        etichetta(letti_.meseAcquisti[n - 1], QStringLiteral("ria(%1)").arg(n), n, 3);
        etichetta(letti_.meseVendite[n - 1], QStringLiteral("riv(%1)").arg(n), n, 4);
    }
    etichetta(letti_.giornale, QStringLiteral("Label2"), 1, 5);
    modificabili(false);

    auto* pulsanti = new QHBoxLayout;
    colonna->addLayout(pulsanti);
    pulsanti->addStretch(1);
    Command1_ = kit::Pulsante(this, QStringLiteral("&Variazione"), QStringLiteral("Command1"));
    auto* ok = kit::Pulsante(this, QStringLiteral("OK"), QStringLiteral("command2"));
    pulsanti->addWidget(Command1_);
    pulsanti->addWidget(ok);
    connect(Command1_, &QPushButton::clicked, this, &PROGRES::Variazione);
    connect(ok, &QPushButton::clicked, this, &PROGRES::Conferma);
    // The fields were created row by row, but Tab runs down the columns: OK, Variazione, the nine
    // protocol fields, then the nine receipts fields.
    setTabOrder(ok, Command1_);
    QWidget* prima = Command1_;
    for (QLineEdit* c : nprot_) setTabOrder(prima, c), prima = c;
    for (QLineEdit* c : Ncorr_) setTabOrder(prima, c), prima = c;
    ok->setFocus();
}

void PROGRES::modificabili(bool si) {
    for (auto* colonna : {&nprot_, &Ncorr_})
        for (QLineEdit* c : *colonna) {
            c->setReadOnly(!si);
            kit::Ingrigisci(c, !si);
        }
}

void PROGRES::Variazione() {
    modificabili(true);
    // The disabled button is also the editing flag that Conferma() tests, and nothing enables it
    // again while the window is open.
    Command1_->setEnabled(false);
    // The OK button has no member and is found by its object name, so the name given in the
    // constructor must stay the same as this one.
    findChild<QPushButton*>(QStringLiteral("command2"))->setFocus();
}

void PROGRES::Conferma() {
    if (Command1_->isEnabled()) {
        ChiudiFinestra(this);
        return;
    }
    // Starting from a copy carries the months and the journal date over unchanged, so only the
    // counters can differ. An emptied field reads as 0.
    ProgressiviContabili nuovi = letti_;
    for (int n = 0; n < 9; ++n) {
        nuovi.protocolli[n] = nprot_[n]->text().toInt();
        nuovi.corrispettivi[n] = Ncorr_[n]->text().toInt();
    }
    std::vector<VariazioneContatore> variazioni;
    // A counter that goes down gives numbers already used again: it is written only after a Yes.
    for (const VariazioneContatore& v : ContatoriVariati(letti_, nuovi)) {
        // From 120 to 130 passes without a question, from 120 to 100 asks. A refusal drops that
        // counter alone and the others are still written.
        if (v.nuovo < v.letto &&
            Messaggio(QStringLiteral("Il contatore %1 scende da %2 a %3: i numeri successivi saranno riproposti. "
                                     "Confermi la variazione?")
                          .arg(v.chiave)
                          .arg(v.letto)
                          .arg(v.nuovo),
                      292, QStringLiteral("Attenzione")) != risposta::Si)
            continue;
        variazioni.push_back(v);
    }
    // While an archive is in use the same list is submitted again for as long as the user agrees
    // to retry; the last outcome goes on to the tests below.
    EsitoVariazione esito = ScriviContatori(variazioni);
    while (esito.inUso() && ChiediRiprova(esito.chiaveErrore)) esito = ScriviContatori(variazioni);
    // The window stays open with the typed values, still in the editing state, and OK can be
    // pressed again.
    if (Riportato(esito.errore)) return;
    if (!esito.cambiatiNelFrattempo.isEmpty())
        Messaggio(QStringLiteral("Contatori variati nel frattempo da un'altra registrazione e lasciati come sono: ") +
                      esito.cambiatiNelFrattempo.join(QStringLiteral(", ")),
                  48, QStringLiteral("Attenzione"));
    ChiudiFinestra(this);
}

}  // namespace plimo
