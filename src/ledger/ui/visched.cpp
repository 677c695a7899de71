/*
 * Shows the ledger card of one account: its journal rows from a date, its totals, and the
 * registration behind the clicked row. One builder serves two forms, a card where the account is
 * typed and a card for a given account, whose number arrives through `appoggio2` of the session
 * data. Control follows the focus: leaving the account field checks it and sets `conto_`, and
 * leaving the date fills the rows for `conto_`. A double click on a row goes on to the document's
 * image, and in the typed form one on a registration item opens the other card for that account.
 */
#include "ledger/ui/visched.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "base/dati_sessione.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/date.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "images/ui/chiedi_immagine.h"
#include "ledger/scheda_contabile.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plimo {

namespace {


constexpr Qt::Alignment DestraScheda = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment SinistraScheda = Qt::AlignLeft | Qt::AlignVCenter;

// Heading, width and alignment of one column of the card.
struct ColonnaScheda {
    const char* titolo;
    int larghezza;  // pixels
    Qt::Alignment allineamento;
};
// The order must match RigaScheda::celle, because cells, headings and alignments are paired by
// index. A new column needs its place in both.
constexpr ColonnaScheda ColonneScheda[] = {
    {"Data", 75, SinistraScheda},         {"N. doc.", 120, SinistraScheda}, {"Data doc.", 75, SinistraScheda},
    {"Prot.", 40, DestraScheda},          {"Descrizione", 270, SinistraScheda}, {"Dare", 100, DestraScheda},
    {"Avere", 100, DestraScheda},
};
// The role under which column 0 of a row keeps the record name of its journal line.
constexpr int RuoloRiga = Qt::UserRole;

}  // namespace

visched::visched(QWidget* parent) : QWidget(parent) { costruisci(false); }

visched::visched(ContoDato, QWidget* parent) : QWidget(parent) { costruisci(true); }

// Builds the controls of both forms. `text2_` is created only when the account is typed, and
// `Label2_` is set only for a given account, so code shared by the two must not touch either
// without knowing the form.
void visched::costruisci(bool contoDato) {
    contoDato_ = contoDato;
    setWindowTitle(QStringLiteral("Scheda Contabile"));
    kit::EscChiude(this);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setPointSizeF(9.75);
    QFont fissoListe(QStringLiteral("Courier New"));
    fissoListe.setPointSizeF(9);

    auto* colonna = new QVBoxLayout(this);
    auto* sopra = new QHBoxLayout;
    colonna->addLayout(sopra);
    if (contoDato) {
        Label2_ = kit::Etichetta(this, QString(), QStringLiteral("Label2"));
        Label2_->setFont(fisso);
        sopra->addWidget(Label2_);
    } else {
        sopra->addWidget(kit::Etichetta(this, QStringLiteral("Sottoconto:"), QStringLiteral("Label2")));
        text2_ = kit::Campo<CampoConto>(this, QStringLiteral("text2"), 30);
        text2_->setFont(fisso);
        CollegaRicercheConto(*text2_, TipoCampoConto::VocePostabile);
        // Leaving the account checks it: a refused one takes the focus back once the focus has settled.
        kit::AllUscita(text2_, [this] {
            // AccettaConto has already reported or beeped when it answers false, so only the focus
            // is left to handle.
            if (!AccettaConto()) kit::RiprendiFuoco(text2_);
        });
        sopra->addWidget(text2_);
    }
    sopra->addSpacing(20);
    sopra->addWidget(kit::Etichetta(this, QStringLiteral("Dalla data:"), QStringLiteral("Label1")));
    text1_ = kit::Campo<CampoData>(this, QStringLiteral("text1"));
    text1_->impostaControllo(CampoData::Controllo::Nessuno);  // checked by the fill
    // Every entry into the ledger card's date starts from the empty date; the card of a given account keeps the
    // date typed before.
    text1_->impostaMantieneData(contoDato);
    text1_->setFont(fisso);
    // Entering the date empties the card, which waits for the date; leaving it fills the card.
    kit::AllEntrata(text1_, [this] { XPLV1_->clear(); });
    kit::AllUscita(text1_, [this] { RiempiScheda(); });
    sopra->addWidget(text1_);
    sopra->addStretch(1);

    XPLV1_ = new QTreeWidget(this);
    XPLV1_->setObjectName(QStringLiteral("XPLV1"));
    XPLV1_->setFont(fissoListe);
    XPLV1_->setRootIsDecorated(false);
    XPLV1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XPLV1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    XPLV1_->setUniformRowHeights(true);
    QStringList titoli;
    for (const ColonnaScheda& c : ColonneScheda) titoli << QString::fromUtf8(c.titolo);
    XPLV1_->setHeaderLabels(titoli);
    for (int c = 0; c < XPLV1_->columnCount(); ++c) {
        XPLV1_->headerItem()->setTextAlignment(c, ColonneScheda[c].allineamento);
        XPLV1_->setColumnWidth(c, ColonneScheda[c].larghezza);
    }
    // Columns 0 and 2 are the two dates of ColonneScheda; these indexes must follow any change of
    // its order.
    for (int data : {0, 2}) kit::ColonnaPer(XPLV1_, data, QStringLiteral("00/00/0000"));
    colonna->addWidget(XPLV1_, 1);
    // Qt sends the click before the double click, so a row whose image is asked for also has its
    // registration listed.
    connect(XPLV1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* r, int) { MostraRegistrazione(r); });
    connect(XPLV1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* r, int) { MostraImmagine(r); });
    kit::ListaDiScelta(XPLV1_);

    auto* sotto = new QHBoxLayout;
    colonna->addLayout(sotto);
    auto* griglia = new QGridLayout;
    const char* didascalie[] = {"Saldo iniz.:", "Prog. dare:", "Prog. avere:", "Saldo finale:"};
    for (int i = 0; i < 4; ++i) {
        // The captions are named Label4 to Label7 and the totals Label8 to Label11, in the order
        // of ContoScheda::totali.
        griglia->addWidget(kit::Etichetta(this, QString::fromUtf8(didascalie[i]), QStringLiteral("Label%1").arg(4 + i)), i, 0);
        totali_[i] = kit::Etichetta(this, QString(), QStringLiteral("Label%1").arg(8 + i));
        totali_[i]->setFont(fisso);
        totali_[i]->setAlignment(DestraScheda);
        // Sixteen digits leave room for the fourteen stars that TotaleMostrato gives for an amount
        // it cannot show.
        totali_[i]->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(16, u'0')));
        griglia->addWidget(totali_[i], i, 1);
    }
    sotto->addLayout(griglia);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFont(fissoListe);
    // An item takes 68 characters plus an account number of five, 73 in all, so 76 show it without
    // scrolling.
    List1_->setMinimumWidth(QFontMetrics(fissoListe).horizontalAdvance(QString(76, u'0')));
    sotto->addWidget(List1_, 1);
    // Only the form with a typed account opens further cards from its list; in the other a double
    // click here is not connected.
    if (!contoDato) connect(List1_, &QListWidget::itemDoubleClicked, this, [this] { apriConto(List1_); });
    kit::ListaDiScelta(List1_);

    // The first field to fill takes the focus: the date when the account is given, otherwise the
    // account.
    if (contoDato) {
        setTabOrder(text1_, XPLV1_);
        text1_->setFocus();
    } else {
        setTabOrder(text2_, text1_);
        text2_->setFocus();
    }
    setTabOrder(XPLV1_, List1_);
}

void visched::closeEvent(QCloseEvent* evento) {
    CancellaSuggerimento();
    QWidget::closeEvent(evento);
}

// A null `conto` blanks the four totals.
void visched::mostraTotali(const ContoScheda* conto) {
    for (int i = 0; i < 4; ++i) totali_[i]->setText(conto ? conto->totali[static_cast<size_t>(i)] : QString());
}

void visched::svuota() {
    XPLV1_->clear();
    List1_->clear();
}

// Everything belonging to the previous account is cleared before the new one is read. A refused
// account therefore leaves `conto_` empty, and RiempiScheda then has nothing to load.
bool visched::AccettaConto() {
    CancellaSuggerimento();
    mostraTotali(nullptr);
    svuota();
    conto_.clear();
    const QString descrizione = text2_->text();
    // An empty field is accepted, so the user can leave it without choosing an account.
    if (descrizione.isEmpty()) return true;
    ContoScheda conto;
    const EsitoRicerca l = ContoDellaScheda(descrizione, conto);
    switch (l.lettura) {
    case Lettura::Trovato: break;
    case Lettura::Errore: (void)Riportato(l.errore); return false;
    // Also reached for an entry that exists but takes no postings, since ContoDellaScheda answers
    // it as absent.
    case Lettura::Assente: servizi().beep(); return false;
    }
    conto_ = conto.numero;
    mostraTotali(&conto);
    return true;
}

// Takes the account number from the session data, so ApriSchedaConto must have stored it before
// this runs. The rows and the date of the previous account are dropped first.
void visched::CaricaContoDato() {
    conto_ = datiSessione().appoggio2;
    svuota();
    text1_->azzera();
    // An account that is gone is reported as a read that found nothing.
    ContoScheda conto;
    if (Riportato(TrovaContoScheda(conto_, conto))) {
        Label2_->clear();
        mostraTotali(nullptr);
        // Without an account the later fill stops early, so leaving the date does not try to load
        // the missing one.
        conto_.clear();
        return;
    }
    Label2_->setText(conto.descrizione);
    mostraTotali(&conto);
    text1_->setFocus();
}

// Runs whenever the date loses the focus. An empty date becomes the start of the year, and the
// date is checked before the account, so a bad one is refused even while no account is set.
void visched::RiempiScheda() {
    if (text1_->vuota()) text1_->impostaTesto(datiSessione().inizioAnno);
    QString data = text1_->testo();
    // A refused date stays as typed, wholly selected, to be typed again or corrected.
    if (!ControllaDataAnno(data)) {
        kit::RiprendiFuoco(text1_);
        return;
    }
    // No account has been accepted, so there is nothing to read.
    if (conto_.isEmpty()) return;
    List1_->clear();
    XPLV1_->clear();
    servizi().puntatoreAttesa(true);
    std::vector<RigaScheda> righe;
    // The error is held until the rows are in place and the wait pointer is off, and only then
    // reported.
    const ErroreArchivio e = CaricaScheda(conto_, text1_->chiave(), righe);
    QList<QTreeWidgetItem*> elementi;
    elementi.reserve(static_cast<qsizetype>(righe.size()));
    for (const RigaScheda& r : righe) {
        auto* elemento = new QTreeWidgetItem(QStringList(r.celle.begin(), r.celle.end()));
        for (int c = 0; c < XPLV1_->columnCount(); ++c) elemento->setTextAlignment(c, ColonneScheda[c].allineamento);
        // MostraRegistrazione and MostraImmagine read this name back; a row without it could not
        // be traced to its journal line.
        elemento->setData(0, RuoloRiga, r.nomeRiga);
        elementi << elemento;
    }
    // The tree takes ownership of the items, so they are not deleted here; they are added in one
    // call rather than one by one.
    XPLV1_->addTopLevelItems(elementi);
    servizi().puntatoreAttesa(false);
    (void)Riportato(e);  // the rows read before it are shown
    // The form with a typed account moves on to the registration list; the other leaves the focus
    // where the user put it.
    if (!contoDato_) List1_->setFocus();
}

// The list is emptied first, so it does not keep the items of another row when the read fails or
// the line is gone. Items read before a failure are still shown.
void visched::MostraRegistrazione(QTreeWidgetItem* riga) {
    List1_->clear();
    if (!riga) return;
    QStringList voci;
    const ErroreArchivio e = CaricaRegistrazione(riga->data(0, RuoloRiga).toString(), voci);
    List1_->addItems(voci);
    (void)Riportato(e);
}

void visched::MostraImmagine(QTreeWidgetItem* riga) {
    if (!riga) return;
    DocumentoRiga d;
    const EsitoRicerca l = LeggiDocumentoRiga(riga->data(0, RuoloRiga).toString(), d);
    // A failed read is reported, while a line that no longer exists ends here without a message.
    if (Riportato(l.errore) || l != Lettura::Trovato) return;
    MostraImmagineDocumento(d.tipoOperazione, d.protocollo, d.numeroDocumento, d.registroIva);
}

void visched::apriConto(QListWidget* lista) {
    QListWidgetItem* voce = lista->currentItem();
    if (!voce) return;
    // The list holds plain text only, so the account is recovered from the last characters of the
    // item.
    const QString conto = ContoDellaVoce(voce->text());
    if (conto.isEmpty()) return;
    ApriSchedaConto(conto);
}

// The base builds the controls before the account is loaded into them; the number must be in
// `appoggio2` before the window is created.
visched1::visched1(QWidget* parent) : visched(ContoDato{}, parent) { CaricaContoDato(); }

// Opens the card of an account of whatever kind and answers whether a card is shown. The number is
// stored first, because a newly created card reads it from the session data and not from an
// argument.
bool ApriSchedaConto(const QString& conto) {
    datiSessione().appoggio2 = conto;
    ContoScheda letto;
    // The account read here is not passed on; the lookup only keeps a card from opening for one
    // that is missing or unreadable.
    const EsitoRicerca l = LeggiContoScheda(conto, letto);
    switch (l.lettura) {
    case Lettura::Trovato: break;
    case Lettura::Assente: servizi().beep(); return false;
    case Lettura::Errore: (void)Riportato(l.errore); return false;
    }
    // One card of a given account at a time: an open one loads the new account, as a new opening would.
    if (auto* aperta = qobject_cast<visched1*>(RegistroFinestre::istanza().finestra(QStringLiteral("visched1")))) {
        aperta->Ricarica();
        MostraFinestra(QStringLiteral("visched1"));
        return true;
    }
    // No card is open yet, so the window is asked for by name; a null result means that it could
    // not be shown.
    return MostraFinestra(QStringLiteral("visched1")) != nullptr;
}

}  // namespace plimo
