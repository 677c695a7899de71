#include "accounts/ui/REGFACIL.h"

#include "common/conti/piano_conti.h"
#include "common/conti/sottoconti_usati.h"
#include "common/ui/campi/ricerca_dialogo.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/kit/modulo.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace plimo {

REGFACIL::REGFACIL(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Elenco sottoconti più usati"));
    text1 = new CampoConto;
    text1->setMaxLength(30);
    List1 = new QListWidget;
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    command1 = new QPushButton(QStringLiteral("&Inserisci"));
    Command2 = new QPushButton(QStringLiteral("&Elimina"));
    Command3 = new QPushButton(QStringLiteral("&Annulla"));
    text1->setObjectName(QStringLiteral("text1"));
    List1->setObjectName(QStringLiteral("List1"));
    command1->setObjectName(QStringLiteral("command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Sottoconto")));
    l->addWidget(text1);
    l->addWidget(List1);
    auto* b = new QHBoxLayout;
    for (auto* p : {command1, Command2, Command3}) b->addWidget(p);
    l->addLayout(b);
    QStringList righe;
    (void)Riportato(RigheSottocontiUsati(righe));
    for (const QString& r : righe) AggiungiRigaConto(List1, r);
    CollegaRicercheConto(*text1, TipoCampoConto::VocePostabile, false);
    // Left for another control of the window with any other name than a postable entry's: a beep, the focus back.
    kit::AllUscita(text1, [this] {
        if (text1->text().isEmpty() || nomePostabile()) return;
        servizi().beep();
        QTimer::singleShot(0, text1, [this] { text1->setFocus(); });
    });
    Command3->setProperty(ProprietaSenzaControlli, true);  // leaves without using the field
    connect(command1, &QPushButton::clicked, this, [this] { inserisci(); });
    connect(Command2, &QPushButton::clicked, this, [this] { elimina(); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

// Only an existing postable entry may stay in the field.
bool REGFACIL::nomePostabile() const {
    VoceDescritta voce;
    const EsitoRicerca l = LeggiVocePerDescrizione(text1->text(), voce);
    return !Riportato(l.errore) && l == Lettura::Trovato && VocePostabile(voce.tipoConto);
}

void REGFACIL::inserisci() {
    if (text1->text().isEmpty()) return;
    VoceDescritta voce;
    const EsitoRicerca l = LeggiVocePerDescrizione(text1->text(), voce);
    if (Riportato(l.errore) || l != Lettura::Trovato) return;  // no such entry: nothing, silently
    // A mastro or a conto is refused as the field refuses it: pressed from the field (Alt+I) the button beeps as
    // leaving it would; clicked, the field has just beeped and takes the focus back.
    if (!VocePostabile(voce.tipoConto)) {
        if (text1->hasFocus()) servizi().beep();
        text1->setFocus();
        return;
    }
    QString riga;
    (void)Riportato(InserisciSottocontoUsato(text1->text(), riga));
    if (!riga.isEmpty() && List1->findItems(TogliRaddoppio(riga), Qt::MatchExactly).isEmpty()) AggiungiRigaConto(List1, riga);
    text1->clear();
    text1->setFocus();
}

void REGFACIL::elimina() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected()) {
        servizi().beep();
        return;
    }
    (void)Riportato(EliminaSottocontoUsato(item->data(Qt::UserRole).toString()));
    delete item;
    // No line is left picked: the next removal waits for the user's own choice (the list moves the current line
    // on to the following one by itself).
    List1->setCurrentItem(nullptr);
    List1->clearSelection();
}

}  // namespace plimo
