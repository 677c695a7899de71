/*
 * Copies selected archives from the current company into a year of another one. The constructor
 * builds the target choice and four check boxes, and `esegui` gathers them into one
 * `SceltaCopiaPiano` for `CopiaPianoConti`. Being a plain `QWidget` and not a dialog, the window
 * ends with `close` and gives no result code.
 */
#include "maintenance/ui/copiapc.h"

#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "maintenance/copia_piano_conti.h"
#include "maintenance/ui/scelta_azienda_anno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

copiapc::copiapc(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Copia archivi"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(kit::Etichetta(this, QStringLiteral("Copia archivi dall'azienda corrente"), QStringLiteral("Label3")));
    kit::Modulo m(this, new QGridLayout);
    l->addLayout(m.griglia());
    Combo1 = m.riga<QComboBox>(QStringLiteral("All'azienda"), QStringLiteral("Label1"), QStringLiteral("Combo1"));
    Combo2 = m.riga<QComboBox>(QStringLiteral("Anno di lavoro"), QStringLiteral("Label2"), QStringLiteral("Combo2"));
    // Sets the tick before any handler is connected, so the starting state triggers nothing.
    auto spunta = [&](const char* testo, const char* nome, bool spuntata) {
        auto* c = kit::Casella(this, QString::fromUtf8(testo), QLatin1String(nome));
        c->setChecked(spuntata);
        l->addWidget(c);
        return c;
    };
    Check4 = spunta("Piano dei conti", "Check4", true);
    Check1 = spunta("Clienti", "Check1", true);
    Check2 = spunta("Fornitori", "Check2", true);
    Check9 = spunta("Schemi bilancio", "Check9", false);
    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    l->addLayout(pulsanti.riga);
    scelta_ = new SceltaAziendaAnno(Combo1, Combo2, this, {.conAziendaCorrente = false, .annoInCorso = true});
    // Customers and suppliers can be changed only while the chart of accounts is ticked. They
    // start enabled because Check4 starts ticked; if that default changed, their starting state
    // would have to be set too. Disabling a box does not clear its tick.
    connect(Check4, &QCheckBox::toggled, this, [this](bool spuntata) {
        Check1->setEnabled(spuntata);
        Check2->setEnabled(spuntata);
    });
    connect(command1, &QPushButton::clicked, this, &copiapc::esegui);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void copiapc::esegui() {
    // The values go in by position and the last four are all booleans, so a swapped pair would
    // still compile. Clearing only Check4 from the starting state gives false, true, true, false.
    const SceltaCopiaPiano scelta{scelta_->codice(), scelta_->anno(), Check4->isChecked(), Check1->isChecked(),
                                  Check2->isChecked(), Check9->isChecked()};
    const RisultatoCopiaPiano copia = EseguiChiedendo([&](Domande& domande) { return CopiaPianoConti(scelta, domande); });
    (void)Riportato(copia.errore);
    // A copy that cannot be made closes the window just as a finished one does; the remaining
    // outcomes keep it open.
    switch (copia.esito) {
    case EsitoCopiaPiano::Fatta:
    case EsitoCopiaPiano::NonEffettuabile: close(); break;
    default: break;
    }
}

}  // namespace plimo
