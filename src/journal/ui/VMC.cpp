#include "journal/ui/VMC.h"

#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/tasti.h"
#include "journal/tipi_prima_nota.h"

#include "base/dati_sessione.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"
#include "journal/vista_prima_nota.h"
#include "ledger/ui/visched.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plimo {

namespace {

struct Colonna {
    const char* titolo;
    int larghezza;
    Qt::Alignment allineamento;
};

constexpr Qt::Alignment Destra = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Sinistra = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Colonna Colonne[] = {
    {"Data", 75, Sinistra},         {"N. doc.", 120, Sinistra}, {"Data doc.", 75, Sinistra},
    {"Prot.", 50, Destra},          {"Descrizione", 230, Sinistra}, {"Sottoconto", 230, Sinistra},
    {"Dare", 80, Destra},           {"Avere", 80, Destra},
};

constexpr int RuoloConto = Qt::UserRole;

}  // namespace

VMC::VMC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VMC"));
    setWindowTitle(QStringLiteral("Prima Nota"));
    kit::EscChiude(this);
    const QFont fisso(QStringLiteral("Courier New"));

    auto* colonna = new QVBoxLayout(this);
    auto* sopra = new QHBoxLayout;
    colonna->addLayout(sopra);
    auto* opzioni = new QGridLayout;
    for (int i = 0; i < TipiPrimaNota().size(); ++i) {
        opzioni_[i] =
            kit::Opzione(this, QString::fromUtf8(TipiPrimaNota()[i].titolo), QLatin1String(TipiPrimaNota()[i].opzione));
        opzioni->addWidget(opzioni_[i], i % 3, i / 3);
    }
    QButtonGroup* gruppo = kit::Esclusive(this, opzioni_);
    opzioni_[0]->setChecked(true);
    // A filter whose list the dates refuse gives its place back to the filter of the list shown.
    connect(gruppo, &QButtonGroup::idClicked, this, [this](int) {
        if (!CaricaPrimaNota()) opzioni_[size_t(filtroElencato_)]->setChecked(true);
    });
    sopra->addLayout(opzioni);
    auto* date = new QGridLayout;
    kit::Modulo modulo(this, date);
    text1_ = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    text2_ = modulo.riga<CampoData>(QStringLiteral("Alla data:"), QStringLiteral("Label2"), QStringLiteral("text2"));
    text1_->impostaControllo(CampoData::Controllo::Nessuno);
    text2_->impostaControllo(CampoData::Controllo::Nessuno);
    for (CampoData* d : {text1_, text2_}) {
        d->setFont(fisso);
        d->impostaVuotaDiventaOggi();  // left empty, each is today's date
    }
    // Entering a date starts it again from the year's mask by itself; entering the to-date also empties the list,
    // leaving it fills the list again.
    kit::AllEntrata(text2_, [this] { XPLV1_->clear(); });
    kit::AllUscita(text2_, [this] { CaricaPrimaNota(); });
    sopra->addLayout(date);
    sopra->addStretch(1);

    XPLV1_ = new QTreeWidget(this);
    XPLV1_->setObjectName(QStringLiteral("XPLV1"));
    XPLV1_->setFont(fisso);
    XPLV1_->header()->setFont(fisso);
    XPLV1_->setRootIsDecorated(false);
    XPLV1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XPLV1_->setSortingEnabled(false);
    XPLV1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    XPLV1_->setUniformRowHeights(true);
    ImpostaColonnePrimaNota();
    colonna->addWidget(XPLV1_, 1);
    connect(XPLV1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* riga, int) { apriScheda(riga); });
    kit::ListaDiScelta(XPLV1_);

    text1_->setFocus();
}

void VMC::ImpostaColonnePrimaNota() {
    QStringList titoli;
    for (const Colonna& c : Colonne) titoli << QString::fromUtf8(c.titolo);
    XPLV1_->setHeaderLabels(titoli);
    const QFontMetrics metrica(XPLV1_->font());
    for (int c = 0; c < 8; ++c) {
        XPLV1_->headerItem()->setTextAlignment(c, Colonne[c].allineamento);
        // The widths of a list in pixels, for the font's average character width of 7 pixels.
        XPLV1_->setColumnWidth(c, Colonne[c].larghezza * metrica.averageCharWidth() / 7);
    }
    for (int data : {0, 2}) kit::ColonnaPer(XPLV1_, data, QStringLiteral("00/00/0000"));
}

bool VMC::CaricaPrimaNota() {
    text1_->riempiSeVuota();
    text2_->riempiSeVuota();
    // The fill checks the dates itself (the fields check nothing when left); a refused date takes the focus
    // back once the focus change under way has ended.
    QString da = text1_->testo();
    if (!ControllaDataAnno(da)) {
        kit::RiprendiFuoco(text1_);
        return false;
    }
    // The to-date is checked before it is compared: an impossible date is refused, never replaced.
    QString a = text2_->testo();
    if (!ControllaData(a)) {
        kit::RiprendiFuoco(text2_);
        return false;
    }
    if (text2_->chiave() < text1_->chiave()) text2_->impostaTesto(text1_->testo());
    QString codice;
    for (int i = 0; i < TipiPrimaNota().size(); ++i)
        if (opzioni_[i]->isChecked()) {
            codice = QLatin1String(TipiPrimaNota()[i].codice);
            filtroElencato_ = i;
        }

    XPLV1_->clear();
    servizi().puntatoreAttesa(true);
    std::vector<RigaPrimaNota> righe;
    const ErroreArchivio errore = plimo::CaricaPrimaNota(text1_->chiave(), text2_->chiave(), codice, righe);
    QList<QTreeWidgetItem*> elementi;
    elementi.reserve(static_cast<qsizetype>(righe.size()));
    for (const RigaPrimaNota& r : righe) {
        auto* elemento = new QTreeWidgetItem(QStringList(r.celle.begin(), r.celle.end()));
        for (int c = 0; c < 8; ++c) elemento->setTextAlignment(c, Colonne[c].allineamento);
        elemento->setData(0, RuoloConto, r.conto);
        elementi << elemento;
    }
    XPLV1_->addTopLevelItems(elementi);
    servizi().puntatoreAttesa(false);
    (void)Riportato(errore);  // the rows read before the failure stay listed
    return true;
}

void VMC::apriScheda(QTreeWidgetItem* riga) {
    if (!riga) return;
    const QString conto = riga->data(0, RuoloConto).toString();
    datiSessione().appoggio2 = conto;
    if (conto.isEmpty()) return;
    ApriSchedaConto(conto);  // a missing account beeps
}

}  // namespace plimo
