/*
 * Three windows work on one chart entry named by its description: one changes it, one shows it,
 * one deletes it. Each has an account field wired by CollegaRicercheConto, and leaving that field
 * triggers the lookup or the check. VARPC keeps the entry found in voce_ and passes it to
 * VariaVoce on saving; VISPC keeps nothing and reads the entry again at each resolution; anpc
 * remembers only whether the last check refused the entry. Reading and writing the archive is left
 * to the functions called, while the windows handle focus, fields and messages.
 */
#include "accounts/ui/finestre_voce.h"

#include "accounts/annullamento_conto.h"
#include "common/conti/piano_conti.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "accounts/visualizzazione_conto.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/importo.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/suggerimento.h"
#include "common/riportato.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The layout has no parent yet; the addLayout of the caller takes ownership of it.
QHBoxLayout* coppia(QPushButton* a, QPushButton* b) {
    auto* l = new QHBoxLayout;
    l->addWidget(a);
    l->addWidget(b);
    return l;
}

}  // namespace

// ---- VARPC ----

VARPC::VARPC(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Variazione Piano dei Conti"));
    text7 = new CampoConto;
    text7->setMaxLength(30);
    text1 = new QLineEdit;
    text1->setMaxLength(30);
    // The braced list needs one element type, hence the cast of the CampoConto to its base.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(text7), text1}) kit::LarghezzaCaratteri(campo, 30);
    text6 = new CampoImporto;
    text6->impostaCifreIntere(CifreSaldoIniziale);
    text6->impostaNegativi(true);
    command1 = new QPushButton(QStringLiteral("&Registra"));
    Command3 = new QPushButton(QStringLiteral("&Annulla"));
    text7->setObjectName(QStringLiteral("text7"));
    text1->setObjectName(QStringLiteral("text1"));
    text6->setObjectName(QStringLiteral("text6"));
    command1->setObjectName(QStringLiteral("command1"));
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Mastro/Conto/Sottoconto"), text7);
    f->addRow(QStringLiteral("Descrizione:"), text1);
    f->addRow(QStringLiteral("Saldo iniziale:"), text6);
    l->addLayout(f);
    l->addLayout(coppia(command1, Command3));
    CollegaRicercheConto(*text7, TipoCampoConto::QualsiasiVoce, false);
    // Only a real entry starts the change again: the focus handed back by the edit menu, or by a refusal, leaves
    // what is shown. Leaving the field finds the entry, once the focus has settled (its warning is a message).
    kit::AllEntrata(text7, [this] {
        text1->clear();
        text6->clear();
    });
    kit::AllUscita(text7, [this] { kit::ControllaDopoUscita(text7, [this] { trovaVoce(); }); });
    Command3->setProperty(ProprietaSenzaControlli, true);  // leaves without a change
    connect(command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    text7->setFocus();
}

void VARPC::trovaVoce() {
    // An empty field is not an error: the user may pass through it without a beep or the focus
    // being pulled back.
    if (text7->text().isEmpty()) return;
    VoceTrovata v;
    const EsitoRicerca l = TrovaVoceDaVariare(text7->text(), v);
    if (l != Lettura::Trovato) {
        // A failure of the archive has already been reported by Riportato; the beep is for a name
        // that simply gave no entry.
        if (!Riportato(l.errore)) servizi().beep();
        text7->setFocus();
        return;
    }
    // A predefined entry gets a warning, not a refusal: it is loaded below like the others and can
    // be changed.
    if (v.predefinita) {
        servizi().beep();
        Messaggio(AvvisoVocePredefinita(v.codiceVoce), tipo_messaggio::Avviso, QStringLiteral("ATTENZIONE"));
    }
    // The whole entry is kept, not just its code: registra passes it on, and VariaVoce compares
    // the new description with the one read here.
    voce_ = v;
    text1->setText(v.descrizioneLetta);
    text6->impostaImporto(v.saldoIniziale);
}

void VARPC::registra() {
    Importo saldo;
    if (!LeggiImporto(text6, saldo)) return;
    // Nothing is saved while the account field names no entry.
    if (text7->text().isEmpty() || voce_.codiceVoce.isEmpty()) {
        servizi().beep();
        text7->setFocus();
        return;
    }
    Domande domande;  // answered once, kept when the change runs again
    // Tells whether the change was written, which the returned error alone cannot: a refusal or a
    // "no" gives no error, and a failed flush gives one although the entry is written.
    bool variata = false;
    (void)Riportato(EseguiRiprovando([&] {
        return EseguiChiedendo(domande, [&](Domande& d) { return VariaVoce(voce_, text1->text(), saldo, d, variata); });
    }));
    // Nothing was written, so the fields keep what was typed and the focus goes to the description
    // for another try.
    if (!variata) {
        text1->setFocus();
        return;
    }
    text6->clear();
    text1->clear();
    text7->clear();
    // With the code emptied, another "Registra" is stopped by the test above until a new entry has
    // been found.
    voce_ = {};
    text7->setFocus();
}

// ---- VISPC ----

VISPC::VISPC(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Piano dei Conti"));
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    text1 = new CampoConto;
    text1->setFont(fisso);
    kit::LarghezzaCaratteri(text1, LunghezzaDescrizioneVoce);
    // The window opens empty and is sized then: every value keeps the room of the widest it may show (the largest
    // amount a record keeps, a whole description), so that what a resolution fills in stays in sight.
    const QString importo = Importo::daCentesimi(-Importo::MassimoCentesimi).testo();
    const QString descrizione(LunghezzaDescrizioneVoce, u'M');
    // Builds a value label from a sample of its widest text. The font must be set before the size
    // is measured, and the text is cleared only afterwards: the minimum size stays while the label
    // looks empty.
    auto valore = [&](const QString& campione, Qt::Alignment allineamento) {
        auto* v = new QLabel(campione);
        v->setFont(fisso);
        v->setAlignment(allineamento | Qt::AlignVCenter);
        v->setMinimumSize(v->sizeHint());
        v->clear();
        return v;
    };
    Label15 = valore(importo, Qt::AlignRight);
    Label16 = valore(importo, Qt::AlignRight);
    Label17 = valore(importo, Qt::AlignRight);
    Label18 = valore(importo, Qt::AlignRight);
    Label4 = valore(descrizione, Qt::AlignLeft);
    Label3 = valore(descrizione, Qt::AlignLeft);
    Label2 = kit::Etichetta(this, QStringLiteral("Conto:"), QStringLiteral("Label2"));
    text1->setObjectName(QStringLiteral("text1"));
    for (auto [etichetta, nome] : {std::pair{Label15, "Label15"}, {Label16, "Label16"}, {Label17, "Label17"},
                                   {Label18, "Label18"}, {Label4, "Label4"}, {Label3, "Label3"}})
        etichetta->setObjectName(QLatin1String(nome));
    kit::Modulo modulo(this);
    const std::pair<const char*, const char*> didascalie[] = {
        {"Descrizione ", "Label1"}, {"Saldo iniziale:", "Label6"}, {"Prog. Dare:", "Label7"},
        {"Prog. Avere:", "Label8"}, {"Saldo finale:", "Label9"},    {"Mastro:", "Label19"}};
    // Paired by position with the captions above: valori[1], Label15, goes with didascalie[1],
    // "Saldo iniziale:". A new row needs an element at the same place in both arrays.
    QWidget* valori[] = {text1, Label15, Label16, Label17, Label18, Label4};
    for (size_t i = 0; i < std::size(valori); ++i)
        modulo.riga(kit::Etichetta(this, QLatin1String(didascalie[i].first), QLatin1String(didascalie[i].second)),
                    valori[i]);
    modulo.riga(Label2, Label3);
    // The conto line keeps its room while hidden.
    for (QLabel* riga : {Label2, Label3}) {
        // sizePolicy returns a copy, so the changed one has to be set back on the label.
        QSizePolicy regola = riga->sizePolicy();
        regola.setRetainSizeWhenHidden(true);
        riga->setSizePolicy(regola);
        riga->hide();
    }
    // A choice made in the search is resolved straight away, without waiting for the field to be
    // left.
    CollegaRicercheConto(*text1, TipoCampoConto::QualsiasiVoce, true, [this] { risolvi(); });
    text1->installEventFilter(this);  // Enter and Tab resolve at once
    kit::AllUscita(text1, [this] { risolvi(); });
    kit::EscChiude(this);
}

bool VISPC::eventFilter(QObject* o, QEvent* e) {
    if (o != text1) return false;
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) risolvi();
    }
    // The key is only observed: returning false lets the field and the focus handling do their
    // usual work with Enter and Tab.
    return false;
}

void VISPC::risolvi() {
    CancellaSuggerimento();  // the field stays, the hint of its search goes
    // The values are cleared before the reading, so a name that is not found never shows the
    // amounts of the entry before it.
    for (QLabel* l : {Label15, Label16, Label17, Label18, Label3, Label4}) l->clear();
    const VistaVoce v = LeggiVistaVoce(text1->text());
    (void)Riportato(v.errore);  // what was read is shown all the same
    if (!v.trovata) return;
    Label15->setText(v.saldoIniziale);
    Label16->setText(v.progressivoDare);
    Label17->setText(v.progressivoAvere);
    Label18->setText(v.saldoFinale);
    Label4->setText(v.mastro);
    Label3->setText(v.conto);
    // The caption and its value go together: both show only when the entry has a conto line to
    // display, and their room is kept otherwise.
    Label2->setVisible(v.rigaConto);
    Label3->setVisible(v.rigaConto);
}

// ---- anpc ----

anpc::anpc(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Annullamento voce del piano dei conti"));
    text1 = new CampoConto;
    text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    command1 = new QPushButton(QStringLiteral("&Elimina"));
    command2 = new QPushButton(QStringLiteral("&Annulla"));
    text1->setObjectName(QStringLiteral("text1"));
    command1->setObjectName(QStringLiteral("command1"));
    command2->setObjectName(QStringLiteral("command2"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the text field would
    // press one of them, and the first is the deletion.
    command1->setAutoDefault(false);
    command2->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(text1);
    l->addLayout(coppia(command1, command2));
    // After a search the focus can be set at once. On leaving the field, below, the focus is still
    // moving, so the return to it is put off to the next turn of the event loop.
    CollegaRicercheConto(*text1, TipoCampoConto::QualsiasiVoce, false, [this] {
        if (!controlla(false)) text1->setFocus();
    });
    kit::AllUscita(text1, [this] {
        if (!controlla(true)) QTimer::singleShot(0, text1, [this] { text1->setFocus(); });
    });
    command2->setProperty(ProprietaSenzaControlli, true);  // leaves without a deletion
    kit::EscChiude(this, text1);
    connect(command1, &QPushButton::clicked, this, [this] { elimina(); });
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Checks the entry and stores the verdict in rifiutata_ for elimina. An error and a plain "not
// deletable" both count as a refusal. Riportato runs the check first, so annullabile is already
// filled when the right side of the test reads it.
bool anpc::controlla(bool uscita) {
    bool annullabile = false;
    rifiutata_ = Riportato(ControllaVoceAnnullabile(text1->text(), uscita, annullabile)) || !annullabile;
    return !rifiutata_;
}

void anpc::elimina() {
    // Leaving the field for the button ran the check: a refused entry never reaches the deletion.
    if (rifiutata_ || text1->text().isEmpty()) return;
    bool annullata = false;
    // The field is emptied only after a real deletion; an error or a declined question leaves the
    // name in place.
    if (Riportato(EseguiChiedendo([&](Domande& d) { return AnnullaVoce(text1->text(), d, annullata); })) || !annullata)
        return;
    text1->clear();
    text1->setFocus();
}

}  // namespace plimo
