#include "duedates/ui/REGPAG.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/kit/modulo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace plimo {

namespace {

const int GiorniScadenza[] = {0, 10, 15, 20, 30};

int scelto(const QList<QRadioButton*>& opzioni) {
    for (int i = 0; i < opzioni.size(); ++i)
        if (opzioni[i]->isChecked()) return i;
    return 0;
}

}  // namespace

QGroupBox* FinestraCondizioni::gruppo(const QString& titolo, const QString& nome, const QStringList& voci,
                                      const QStringList& nomi, QList<QRadioButton*>& opzioni) {
    auto* g = new QGroupBox(titolo, this);
    g->setObjectName(nome);
    auto* l = new QVBoxLayout(g);
    for (int i = 0; i < voci.size(); ++i) {
        auto* o = new QRadioButton(voci[i], g);
        o->setObjectName(nomi[i]);
        l->addWidget(o);
        opzioni << o;
    }
    l->addStretch();
    opzioni.front()->setChecked(true);
    return g;
}

FinestraCondizioni::FinestraCondizioni(bool alternativa, QWidget* parent) : QWidget(parent) {
    setObjectName(alternativa ? QStringLiteral("REGPAG2") : QStringLiteral("REGPAG"));
    setWindowTitle(QStringLiteral("Registrazione condizioni pagamento"));
    auto* layout = new QVBoxLayout(this);

    auto* alto = new QHBoxLayout;
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    alto->addWidget(List1);
    auto* solo = new QVBoxLayout;
    Check3 = new QCheckBox(QStringLiteral("Solo descrizione senza registrazione"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    solo->addWidget(Check3);
    solo->addWidget(kit::Etichetta(this, QStringLiteral(" nello scadenzario"), QStringLiteral("Label2")));
    solo->addStretch();
    alto->addLayout(solo);
    layout->addLayout(alto);

    // The groups are titled pictures in one look and plain frames in the other: both are titled boxes here.
    const QString prefisso = alternativa ? QStringLiteral("Frame") : QStringLiteral("Image");
    auto* gruppi = new QGridLayout;
    gruppi->addWidget(gruppo(QStringLiteral("Tipo"), prefisso + u'1',
                             {QStringLiteral("Rimessa diretta"), QStringLiteral("Ricevuta bancaria")},
                             {QStringLiteral("tipord"), QStringLiteral("tiporb")}, tipo_),
                      0, 0);
    gruppi->addWidget(gruppo(QStringLiteral("Numero rate"), prefisso + u'2',
                             {QStringLiteral("a vista"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4")},
                             {QStringLiteral("rate0"), QStringLiteral("rate1"), QStringLiteral("rate2"),
                              QStringLiteral("rate3"), QStringLiteral("rate4")},
                             rate_),
                      0, 1);
    gruppi->addWidget(gruppo(QStringLiteral("Prima rata"), prefisso + u'3',
                             {QStringLiteral("30 gg."), QStringLiteral("60 gg."), QStringLiteral("90 gg."),
                              QStringLiteral("120 gg."), QStringLiteral("150 gg.")},
                             {QStringLiteral("salto30"), QStringLiteral("salto60"), QStringLiteral("salto90"),
                              QStringLiteral("salto120"), QStringLiteral("salto150")},
                             primaRata_),
                      0, 2);
    gruppi->addWidget(gruppo(QStringLiteral("Giorno scadenza"), prefisso + u'4',
                             {QStringLiteral("data fattura"), QStringLiteral("al 10"), QStringLiteral("al 15"),
                              QStringLiteral("al 20"), QStringLiteral("fine mese")},
                             {QStringLiteral("giornodf"), QStringLiteral("giorno10"), QStringLiteral("giorno15"),
                              QStringLiteral("giorno20"), QStringLiteral("giornofm")},
                             giorno_),
                      0, 3);
    rate_[1]->setChecked(true);  // "1"
    auto* agosto = new QVBoxLayout;
    Check1 = new QCheckBox(QStringLiteral("Agosto a fine mese"), this);
    Check2 = new QCheckBox(QStringLiteral("Salta mese Agosto"), this);
    Check4 = new QCheckBox(QStringLiteral("Agosto e Dicembre al 15 successivo"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2->setObjectName(QStringLiteral("Check2"));
    Check4->setObjectName(QStringLiteral("Check4"));
    for (QCheckBox* c : {Check1, Check2, Check4}) agosto->addWidget(c);
    gruppi->addLayout(agosto, 1, 2, 1, 2);
    layout->addLayout(gruppi);

    auto* descrizione = new QHBoxLayout;
    descrizione->addWidget(kit::Etichetta(this, QStringLiteral("Descrizione"), QStringLiteral("Label1")));
    text1 = kit::Campo<QLineEdit>(this, QStringLiteral("text1"), 30);
    // "&" cannot be part of a description (typed: a beep, see eventFilter; pasted: refused).
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^&]*")), text1));
    text1->installEventFilter(this);
    descrizione->addWidget(text1);
    descrizione->addStretch();
    layout->addLayout(descrizione);

    auto* pulsanti = new QHBoxLayout;
    command1 = kit::Pulsante(this, QStringLiteral("&Inserisci"), QStringLiteral("command1"));
    Command2 = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("Command2"));
    Command3 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command3"));
    for (QPushButton* p : {command1, Command2, Command3}) pulsanti->addWidget(p);
    pulsanti->addStretch();
    layout->addLayout(pulsanti);

    connect(List1, &QListWidget::itemClicked, this, &FinestraCondizioni::mostra);
    connect(command1, &QPushButton::clicked, this, &FinestraCondizioni::inserisci);
    connect(Command2, &QPushButton::clicked, this, &FinestraCondizioni::elimina);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Check3, &QCheckBox::clicked, this, [this](bool solo) {
        abilita(!solo);
        if (solo) text1->setFocus();
    });
    connect(rate_[0], &QRadioButton::clicked, this, &FinestraCondizioni::aVista);
    for (int i = 1; i < rate_.size(); ++i)
        connect(rate_[i], &QRadioButton::clicked, this, [this] {
            if (rate_[0]->isChecked()) return;
            for (QRadioButton* o : primaRata_) o->setEnabled(true);
            for (int g = 1; g < giorno_.size(); ++g) giorno_[g]->setEnabled(true);
        });
    caricaElenco();
}

bool FinestraCondizioni::eventFilter(QObject* o, QEvent* e) {
    if (o == text1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("&")) {
        servizi().beep();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

SceltaCondizione FinestraCondizioni::scelta() const {
    SceltaCondizione s;
    s.descrizione = text1->text();
    s.ricevutaBancaria = tipo_[1]->isChecked();
    s.numeroRate = scelto(rate_);
    s.primaRata = scelto(primaRata_) + 1;
    s.giornoScadenza = GiorniScadenza[scelto(giorno_)];
    s.agostoFineMese = Check1->isChecked();
    s.saltaAgosto = Check2->isChecked();
    s.agostoDicembre15 = Check4->isChecked();
    s.soloDescrizione = Check3->isChecked();
    return s;
}

void FinestraCondizioni::caricaElenco() {
    QStringList descrizioni;
    (void)ElencoCondizioni(descrizioni);  // a failed read is reported; the list keeps what was read
    List1->clear();
    List1->addItems(descrizioni);
    List1->setCurrentRow(-1);
    List1->clearSelection();
}

void FinestraCondizioni::abilita(bool tutto) {
    for (auto* gruppo : {&tipo_, &rate_, &primaRata_, &giorno_})
        for (QRadioButton* o : *gruppo) o->setEnabled(tutto);
    for (QCheckBox* c : {Check1, Check2, Check4}) c->setEnabled(tutto);
}

// At sight there is no first instalment and no day rule but the document's day.
void FinestraCondizioni::aVista() {
    for (QRadioButton* o : primaRata_) o->setEnabled(false);
    for (int g = 1; g < giorno_.size(); ++g) giorno_[g]->setEnabled(false);
    giorno_[0]->setChecked(true);
}

void FinestraCondizioni::mostra() {
    const auto scelti = List1->selectedItems();
    if (scelti.isEmpty()) return;
    RecCPAG c;
    if (LeggiCondizione(scelti.front()->text(), c) != Lettura::Trovato) return;
    const SceltaCondizione s = SceltaDaCondizione(c);
    text1->setText(s.descrizione);
    Check3->setChecked(s.soloDescrizione);
    if (!s.soloDescrizione) tipo_[s.ricevutaBancaria ? 1 : 0]->setChecked(true);
    if (s.numeroRate >= 0 && s.numeroRate < rate_.size()) rate_[s.numeroRate]->setChecked(true);
    if (c.primaRata >= 1 && c.primaRata <= primaRata_.size()) primaRata_[c.primaRata - 1]->setChecked(true);
    for (int g = 0; g < giorno_.size(); ++g)
        if (GiorniScadenza[g] == s.giornoScadenza) giorno_[g]->setChecked(true);
    Check1->setChecked(s.agostoFineMese);
    Check4->setChecked(s.agostoDicembre15);
    Check2->setChecked(s.saltaAgosto);
    abilita(!s.soloDescrizione);
    if (!s.soloDescrizione && rate_[0]->isChecked()) aVista();
}

void FinestraCondizioni::inserisci() {
    const SceltaCondizione s = scelta();
    switch (RegistraCondizione(s)) {
    case EsitoCondizione::Registrata:
        List1->addItem(s.descrizione);  // at the end, until the list is loaded again
        text1->clear();
        text1->setFocus();
        break;
    case EsitoCondizione::DescrizioneVuota:
    case EsitoCondizione::DescrizioneRegistrata: text1->setFocus(); break;
    case EsitoCondizione::AgostoMultiplo:
    case EsitoCondizione::Errore: break;
    }
}

void FinestraCondizioni::elimina() {
    const auto scelti = List1->selectedItems();
    if (scelti.isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stato selezionato nessun pagamento"), tipo_messaggio::Avviso,
                  QStringLiteral("Errore"));
        return;
    }
    const QString descrizione = scelti.front()->text();
    // The conditions serve every company of the installation: the deletion is confirmed first.
    if (Messaggio(QStringLiteral("La condizione di pagamento \"%1\" vale per tutte le aziende.\rEliminarla?")
                      .arg(descrizione),
                  tipo_messaggio::DomandaSiNoPredefinitoNo, QStringLiteral("Attenzione")) != risposta::Si)
        return;
    (void)EliminaCondizione(descrizione);  // a failure is reported; the list shows what is stored
    caricaElenco();
    text1->clear();
}

}  // namespace plimo
