#include "assets/ui/finestre_beni.h"

#include "assets/ammortamento.h"
#include "assets/ui/finestra_bene.h"
#include "assets/ui/ricercab.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/date.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Leaving the asset field of the deletion and the disposal: a description that no asset has beeps and keeps
// the focus.
void controllaBene(CampoBene* campo) {
    if (campo->text().isEmpty()) return;
    BeneCaricato b;
    const EsitoRicerca l = LeggiBene(campo->text(), b);
    if (!Riportato(l.errore) && l == Lettura::Assente) {
        servizi().beep();
        kit::RidaiFuoco(campo);
    }
}

// The asset named in the field, for the windows that show it: an asset not found beeps and keeps the focus, a
// read error (reported) keeps the focus. False when there is none to show.
bool beneDelCampo(CampoBene* campo, BeneCaricato& b) {
    if (campo->text().isEmpty()) return false;
    const EsitoRicerca l = LeggiBene(campo->text(), b);
    if (l == Lettura::Trovato) return true;
    if (!Riportato(l.errore)) servizi().beep();
    kit::RidaiFuoco(campo);
    return false;
}

// After a deletion or a disposal: done, the field is emptied for the next asset; no asset with that
// description, a beep and the focus back on it.
void dopo(EsitoBene esito, CampoBene* campo) {
    switch (esito) {
    case EsitoBene::Fatto:
        campo->clear();
        campo->setFocus();
        break;
    case EsitoBene::BeneAssente:
        servizi().beep();
        campo->setFocus();
        break;
    case EsitoBene::Fermo:
    case EsitoBene::DataRifiutata: break;
    }
}

QGroupBox* cornicePiano(QWidget* finestra, VistaPiano*& griglia, ModelloPiano* modello) {
    QGroupBox* cornice = kit::Cornice(finestra, TitoloPiano(false), QStringLiteral("cornicePiano"));
    auto* l = new QVBoxLayout(cornice);
    griglia = new VistaPiano(modello, cornice);
    griglia->setObjectName(QStringLiteral("TDBGrid1"));
    l->addWidget(griglia);
    return cornice;
}

}  // namespace

// ---- VISBENE

VISBENE::VISBENE(QWidget* parent)
    : QWidget(parent), text17(new CampoBene(this)), modello_(new ModelloPiano(TipoGriglia::Visualizzazione, this)) {
    setObjectName(QStringLiteral("VISBENE"));
    setWindowTitle(QStringLiteral("Bene ammortizzabile"));
    kit::EscChiude(this);
    auto* principale = new QVBoxLayout(this);
    kit::Modulo modulo(this, new QGridLayout);
    principale->addLayout(modulo.griglia());
    modulo.riga(kit::Etichetta(this, QStringLiteral("Bene ammortizzabile"), QStringLiteral("Label11")), text17);
    const auto valore = [&](const char* etichetta, const char* nomeEtichetta, const char* nome) {
        auto* l = kit::Etichetta(this, QString(), QString::fromLatin1(nome));
        modulo.riga(kit::Etichetta(this, QString::fromUtf8(etichetta), QString::fromLatin1(nomeEtichetta)), l);
        return l;
    };
    Label101 = valore("Descrizione", "Label1", "Label101");
    Label102 = valore("Categoria", "Label2", "Label102");
    Label103 = valore("Classe", "Label3", "Label103");
    Label104 = valore("Data", "Label4", "Label104");
    Label105 = valore("Documento", "Label5", "Label105");
    Label106 = valore("Importo", "Label7", "Label106");
    Label107 = valore("Importo già ammort.", "Label8", "Label107");
    Label108 = valore("Importo da ammort.", "Label9", "Label108");
    Label109 = valore("%", "Label10", "Label109");
    Label110 = valore("Note", "Label6", "Label110");
    Label200 = kit::Etichetta(this, QString(), QStringLiteral("Label200"));
    Label300 = kit::Etichetta(this, QString(), QStringLiteral("Label300"));
    auto* stati = new QHBoxLayout;
    stati->addWidget(Label200);
    stati->addWidget(Label300);
    modulo.rigaIntera(stati);
    cornice_ = cornicePiano(this, TDBGrid1, modello_);
    principale->addWidget(cornice_, 1);
    connect(text17, &CampoBene::lasciato, this, &VISBENE::mostra);
    connect(text17, &CampoBene::cercato, this, &VISBENE::mostra);
}

void VISBENE::mostra() {
    BeneCaricato b;
    if (!beneDelCampo(text17, b)) return;
    const DatiBene& r = b.dati;
    Label300->setText(b.dismesso ? QStringLiteral("Bene dismesso") : QString());
    Label101->setText(r.descrizione);
    Label102->setText(r.categoria);
    Label103->setText(r.classe);
    Label104->setText(r.dataAcquisto);
    Label105->setText(r.documento);
    Label106->setText(b.importi.importo.testo());
    Label107->setText(b.importi.ammortizzato.testo());
    Label108->setText(b.importi.daAmmortizzare.testo());
    Label109->setText(TestoPercentualeBene(r.percentuale));
    Label110->setText(r.note);
    Label200->setText(r.riduzionePrimoAnno ? QStringLiteral("Riduzione 50% primo anno") : QString());
    cornice_->setTitle(TitoloPiano(b.pianoManuale));
    modello_->impostaPiano(b.piano);
    text17->clear();
}

// ---- PIANOBENE

PIANOBENE::PIANOBENE(QWidget* parent)
    : QWidget(parent), text17(new CampoBene(this)), modello_(new ModelloPiano(TipoGriglia::Manuale, this)) {
    setObjectName(QStringLiteral("PIANOBENE"));
    setWindowTitle(QStringLiteral("Registrazione manuale piano ammortamento"));
    auto* principale = new QVBoxLayout(this);
    kit::Modulo modulo(this, new QGridLayout);
    principale->addLayout(modulo.griglia());
    modulo.riga(kit::Etichetta(this, QStringLiteral("Bene ammortizzabile"), QStringLiteral("Label11")), text17);
    principale->addWidget(cornicePiano(this, TDBGrid1, modello_), 1);
    principale->addWidget(kit::Etichetta(
        this, QStringLiteral("La responsabilità dei calcoli è completamente demandata all'utente"), QStringLiteral("Label1")));
    auto* pulsanti = new QHBoxLayout;
    auto* Command1 = kit::Pulsante(this, QStringLiteral("&Inserisci riga"), QStringLiteral("Command1"));
    auto* Command4 = kit::Pulsante(this, QStringLiteral("&Elimina riga"), QStringLiteral("Command4"));
    auto* command2 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command2"));
    auto* Command3 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command3"));
    for (QPushButton* p : {Command1, Command4}) pulsanti->addWidget(p);
    pulsanti->addStretch();
    for (QPushButton* p : {command2, Command3}) pulsanti->addWidget(p);
    principale->addLayout(pulsanti);
    connect(text17, &CampoBene::entrato, this, [this] {
        modello_->svuota();
        caricato_ = {};
    });
    connect(text17, &CampoBene::lasciato, this, &PIANOBENE::carica);
    connect(Command1, &QPushButton::clicked, this, &PIANOBENE::inserisci);
    connect(Command4, &QPushButton::clicked, this, &PIANOBENE::elimina);
    connect(command2, &QPushButton::clicked, this, &PIANOBENE::registra);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void PIANOBENE::carica() {
    BeneCaricato b;
    if (!beneDelCampo(text17, b)) return;
    if (b.dismesso) {
        servizi().beep();
        Messaggio(QStringLiteral("Bene già dismesso"), tipo_messaggio::Avviso, QString());
        return;
    }
    caricato_ = b;
    modello_->impostaPiano(b.piano);
}

void PIANOBENE::inserisci() {
    Piano p = modello_->piano();
    // Rows are added to a loaded asset's plan, up to the rows an asset holds.
    if (!caricato_.caricato() || p.size() >= static_cast<std::size_t>(RighePiano)) {
        servizi().beep();
        return;
    }
    p.push_back(RigaSeguente(p.back()));
    modello_->impostaPiano(p);
    TDBGrid1->setFocus();
}

void PIANOBENE::elimina() {
    Piano p = modello_->piano();
    // A plan keeps one row at least; the last row goes even when it is recorded.
    if (!caricato_.caricato() || p.size() <= 1) {
        servizi().beep();
        return;
    }
    p.pop_back();
    modello_->impostaPiano(p);
    TDBGrid1->setFocus();
}

void PIANOBENE::registra() {
    if (text17->text().isEmpty() || !caricato_.caricato()) return;
    if (Riportato(SalvaPianoManuale(caricato_, modello_->piano()))) return;
    modello_->svuota();
    caricato_ = {};
    text17->clear();
    text17->setFocus();
}

// ---- ANNBENE

ANNBENE::ANNBENE(QWidget* parent) : QDialog(parent), text17(new CampoBene(this)) {
    setObjectName(QStringLiteral("ANNBENE"));
    setWindowTitle(QStringLiteral("Annullamento bene ammortizzabile"));
    kit::Modulo modulo(this);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Bene ammortizzabile"), QStringLiteral("Label11")), text17);
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Elimina"), QStringLiteral("command1"),
                                          QStringLiteral("&Annulla"), QStringLiteral("command2")});
    modulo.rigaIntera(pulsanti.riga);
    connect(text17, &CampoBene::lasciato, this, [this] { controllaBene(text17); });
    connect(pulsanti.ok, &QPushButton::clicked, this, &ANNBENE::elimina);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void ANNBENE::elimina() {
    EsitoBene esito = EsitoBene::Fermo;
    if (Riportato(EseguiChiedendo([&](Domande& domande) { return EliminaBene(text17->text(), domande, esito); })))
        return;
    dopo(esito, text17);
}

// ---- DIMISBENE

DIMISBENE::DIMISBENE(QWidget* parent)
    : QWidget(parent), text17(new CampoBene(this)), text4(new CampoData(this, CampoData::Controllo::Data)) {
    setObjectName(QStringLiteral("DIMISBENE"));
    setWindowTitle(QStringLiteral("Dismissione bene ammortizzabile"));
    text4->setObjectName(QStringLiteral("text4"));
    // Empty until the user enters it: a date never typed is no disposal date. Every entry starts it afresh from
    // the working year's mask, whatever it held.
    text4->clear();
    // Left untouched for another control of the window, the date takes today's date before its check; another
    // window in front or the edit menu of a right click leave it as it is.
    text4->impostaVuotaDiventaOggi();
    kit::Modulo modulo(this);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Bene ammortizzabile"), QStringLiteral("Label11")), text17);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Data"), QStringLiteral("Label4")), text4);
    text10 = modulo.riga(QStringLiteral("Note"), QStringLiteral("Label6"), QStringLiteral("text10"), 64);
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Registra"), QStringLiteral("command1"),
                                          QStringLiteral("&Annulla"), QStringLiteral("Command2")});
    modulo.rigaIntera(pulsanti.riga);
    connect(text17, &CampoBene::lasciato, this, [this] { controllaBene(text17); });
    connect(pulsanti.ok, &QPushButton::clicked, this, &DIMISBENE::registra);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
}

void DIMISBENE::registra() {
    if (text17->text().isEmpty()) return;
    QString data = text4->testo();
    if (!ControllaData(data)) {
        // A date never entered is offered as the working year's, as on entering the field: the focus that comes
        // back after the message is no entry of the user's. A date typed stays to be corrected.
        if (text4->vuota()) text4->azzera();
        text4->setFocus();
        return;
    }
    EsitoBene esito = EsitoBene::Fermo;
    if (Riportato(EseguiChiedendo(
            [&](Domande& domande) { return DismettiBene(text17->text(), data, text10->text(), domande, esito); }))) {
        // A date before the purchase stays, wholly selected, to be corrected.
        if (esito == EsitoBene::DataRifiutata) text4->riprendiPerCorreggere();
        return;
    }
    if (esito == EsitoBene::Fatto) {
        text4->clear();
        text10->clear();
    }
    dopo(esito, text17);
}

}  // namespace plimo
