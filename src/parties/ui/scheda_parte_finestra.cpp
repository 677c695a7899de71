#include "parties/ui/scheda_parte_finestra.h"

#include "common/riportato.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "base/dati_sessione.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/editor_ricco.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "parties/ricerca_parti.h"
#include "parties/scheda_parte.h"

#include <QApplication>

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plimo {

namespace {

QFont fisso() {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    return f;
}

}  // namespace

FinestraScheda::FinestraScheda(const TipoParte& tipo, QWidget* parent) : QWidget(parent), tipo_(tipo) {
    setObjectName(QLatin1String(tipo.tipo == TipoConto::Cliente ? "VISCLI" : "visforn"));
    setWindowTitle(QString::fromUtf8(tipo.titoloScheda));
    auto* layout = new QVBoxLayout(this);
    kit::Modulo testa(this, new QGridLayout);
    layout->addLayout(testa.griglia());
    text1 = testa.riga<CampoConto>(QString::fromUtf8(tipo.etichettaScheda), "Label3", "text1", 30);
    CollegaRicercheConto(*text1, CampoDelTipo(tipo), true, [this] { riempi(); });
    text1->installEventFilter(this);  // Return and Enter
    // The name left for another control of the window shows its party; the edit menu, the menu bar or another
    // window do not leave it.
    kit::AllUscita(text1, [this] { riempi(); });
    kit::EscChiude(this);

    auto* tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("TabPro1"));
    layout->addWidget(tab);
    auto* anagrafica = new QWidget;
    kit::Modulo m(anagrafica);
    auto valore = [&](const char* didascalia, const char* nome) {
        auto* l = kit::Etichetta(anagrafica, {}, QLatin1String(nome));
        m.riga(kit::Etichetta(anagrafica, QString::fromUtf8(didascalia), {}), l);
        return l;
    };
    Label1 = valore("Ragione sociale", "Label1");
    Label2 = valore("", "Label2");
    Label5 = valore("Indirizzo", "Label5");
    Label7 = valore("CAP", "Label7");
    Label8 = valore("Città", "Label8");
    Label9 = valore("Prov.", "Label9");
    Label13 = valore("Partita iva ", "Label13");
    Label17 = valore("Codice fiscale", "Label17");
    Label29 = valore("Condizioni di pagamento", "Label29");
    Label25 = valore("Tel.", "Label25");
    Label27 = valore("Fax", "Label27");
    Label40 = valore("Cellulare", "Label40");
    Label41 = valore("Email", "Label41");
    Label41A = valore("", "Label41A");
    Label54 = valore("Saldo iniziale:", "Label54");
    Label55 = valore("Prog. dare:", "Label55");
    Label56 = valore("Prog. avere:", "Label56");
    Label57 = valore("Saldo finale:", "Label57");
    Label41->installEventFilter(this);
    Label41A->installEventFilter(this);
    tab->addTab(anagrafica, QStringLiteral("Anagrafica"));

    auto* scadenze = new QWidget;
    auto* vs = new QVBoxLayout(scadenze);
    auto lista = [&](const char* titolo, const char* nomeLista, const char* nomeTotale, QLabel*& totale) {
        vs->addWidget(new QLabel(QString::fromUtf8(titolo)));
        auto* testata = new QLabel(TestataScadenze(tipo));
        testata->setFont(fisso());
        vs->addWidget(testata);
        auto* l = kit::Campo<QListWidget>(scadenze, QLatin1String(nomeLista));
        l->setFont(fisso());
        // A due-date line as wide as its heading shows whole, its due date included.
        kit::ColonnaPer(l, 0, QString(TestataScadenze(tipo).size(), u'0'));
        vs->addWidget(l);
        totale = kit::Etichetta(scadenze, {}, QLatin1String(nomeTotale));
        vs->addWidget(new QLabel(QStringLiteral("Totale")));
        vs->addWidget(totale);
        return l;
    };
    List2 = lista("Rimesse dir.", "List2", "Label83", Label83);
    if (tipo.tipo == TipoConto::Cliente) List3 = lista("Ric. bancarie", "List3", "Label85", Label85);
    tab->addTab(scadenze, QStringLiteral("Scadenze"));

    RichTextBox1 = new EditorRicco;
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    tab->addTab(RichTextBox1, QStringLiteral("Note"));
    if (tipo.datiNascita) {
        auto* nascita = new QWidget;
        kit::Modulo n(nascita);
        Label201 = kit::Etichetta(nascita, {}, QStringLiteral("Label201"));
        n.riga(kit::Etichetta(nascita, QStringLiteral("Data di nascita"), {}), Label201);
        Label202 = kit::Etichetta(nascita, {}, QStringLiteral("Label202"));
        n.riga(kit::Etichetta(nascita, QStringLiteral("Comune di nascita"), {}), Label202);
        Label203 = kit::Etichetta(nascita, {}, QStringLiteral("Label203"));
        n.riga(kit::Etichetta(nascita, QStringLiteral("Prov."), {}), Label203);
        tab->addTab(nascita, QStringLiteral("Dati per rit. d'acconto"));
    }
    text1->setText(datiSessione().nomeDaVisualizzare);
    datiSessione().nomeDaVisualizzare.clear();
    if (!text1->text().isEmpty()) riempi();
}

bool FinestraScheda::eventFilter(QObject* o, QEvent* e) {
    if (o == text1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) riempi();
    }
    if ((o == Label41 || o == Label41A) && e->type() == QEvent::MouseButtonDblClick)
        servizi().apriDocumento(IndirizzoMail(email_));
    return QWidget::eventFilter(o, e);
}

void FinestraScheda::svuotaScadenze() {
    List2->clear();
    if (List3) List3->clear();
    Label83->clear();
    if (Label85) Label85->clear();
}

void FinestraScheda::svuota() {
    for (QLabel* l : {Label1, Label2, Label5, Label7, Label8, Label9, Label13, Label17, Label29, Label25, Label27,
                      Label40, Label41, Label41A, Label54, Label55, Label56, Label57, Label201, Label202, Label203})
        if (l) l->clear();
    svuotaScadenze();
    RichTextBox1->clear();
    email_.clear();
}

void FinestraScheda::riempi() {
    CancellaSuggerimento();
    if (text1->text().isEmpty()) return;
    std::optional<SchedaParte> sc;
    const ErroreArchivio e =
        LeggiScheda(tipo_, text1->text(), DataInChiave(QDate::currentDate().toString(u"dd/MM/yyyy")), sc);
    // The due dates go at every fill. A name not found, or of another kind, keeps the rest of the card as the last
    // party left it; a read that failed leaves nothing of any party.
    svuotaScadenze();
    if (Riportato(e)) svuota();
    if (e || !sc) {
        text1->setFocus();
        return;
    }
    const DatiParte& r = sc->dati;
    Label1->setText(r.descrizione);
    Label2->setText(r.ragioneSociale2);
    Label5->setText(r.indirizzo);
    Label7->setText(r.cap);
    Label8->setText(r.citta);
    Label9->setText(r.provincia);
    Label13->setText(r.partitaIva);
    Label17->setText(r.codiceFiscale);
    Label29->setText(r.condizionePagamento);
    Label25->setText(r.telefono);
    Label27->setText(r.fax);
    Label40->setText(r.cellulare);
    email_ = r.email.left(40);
    Label41->setText(EmailRiga1(r.email));
    Label41A->setText(EmailRiga2(r.email));
    Label54->setText(r.saldoIniziale.testo());
    Label55->setText(sc->progressivoDare.testo());
    Label56->setText(sc->progressivoAvere.testo());
    Label57->setText(sc->saldoFinale.testo());
    RichTextBox1->mostraPagina(r.note, windowTitle());
    if (Label201) {
        Label201->setText(r.dataNascita);
        Label202->setText(r.comuneNascita);
        Label203->setText(r.provinciaNascita);
    }
    List2->addItems(sc->rimesse);
    Label83->setText(sc->totaleRimesse.testo());
    if (List3) {
        List3->addItems(sc->ricevute);
        Label85->setText(sc->totaleRicevute.testo());
    }
    text1->setText(r.descrizione);
}

TROVA::TROVA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TROVA"));
    setWindowTitle(QStringLiteral("Ricerca cliente/fornitore"));
    auto* layout = new QVBoxLayout(this);
    kit::Modulo m(this, new QGridLayout);
    layout->addLayout(m.griglia());
    text1 = m.riga("Trova", "Label1", "text1", 50);
    text1->setFont(fisso());
    Option1 = kit::Opzione(this, QStringLiteral("Cliente"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Fornitore"), QStringLiteral("Option2"));
    Option1->setChecked(true);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addWidget(kit::Etichetta(
        this, QStringLiteral("(Inserire anche caratteri jolly p.e. *rossi*. Doppio clic per visualizzare scheda)"),
        QStringLiteral("Label3")));
    auto* testata = kit::Etichetta(this,
                                   QStringLiteral("Ragione sociale                Indirizzo                      Città"
                                                  "                     P.Iva       C.F."),
                                   QStringLiteral("Label2"));
    testata->setFont(fisso());
    layout->addWidget(testata);
    List1 = kit::Campo<QListWidget>(this, QStringLiteral("List1"));
    List1->setFont(fisso());
    // The heading and the list as wide as a whole result line, so that every column is in sight.
    const QString riga(LarghezzaRigaTrovata, QLatin1Char('M'));
    testata->setMinimumWidth(List1->fontMetrics().horizontalAdvance(riga));
    kit::ColonnaPer(List1, 0, riga);
    layout->addWidget(List1);
    // Entered by the user, the pattern starts a new search; the focus given back (the window brought back from the
    // menu, a dialog closed) keeps the lines of the last one.
    kit::AllEntrata(text1, [this] { List1->clear(); });
    // Left, for another control or for another window (one opened from the menu while the pattern has the focus),
    // the pattern is searched: the lines stand ready behind that window.
    kit::AllUscita(text1, [this] { cerca(); }, kit::Uscita::AncheVersoAltreFinestre);
    connect(Option1, &QRadioButton::clicked, List1, &QListWidget::clear);
    connect(Option2, &QRadioButton::clicked, List1, &QListWidget::clear);
    connect(List1, &QListWidget::itemDoubleClicked, this, &TROVA::apriScheda);
    kit::ListaDiScelta(List1);
    kit::EscChiude(this);
}

void TROVA::cerca() {
    if (text1->text().isEmpty()) return;
    servizi().puntatoreAttesa(true);
    // The lines of this search only, also when the field was not entered anew since the last one.
    List1->clear();
    QStringList righe;
    const ErroreArchivio errore = TrovaParti(Option1->isChecked() ? Clienti() : Fornitori(), text1->text(), righe);
    List1->addItems(righe);
    servizi().puntatoreAttesa(false);
    (void)Riportato(errore);  // the list shows what was read before the failure
}

void TROVA::apriScheda() {
    if (!List1->currentItem()) return;
    const QString nome = NomeDaRiga(List1->currentItem()->text());
    if (nome.trimmed().isEmpty()) return;
    datiSessione().nomeDaVisualizzare = nome;
    // The card of the kind chosen, opened again so that it fills itself with this party.
    const QString finestra = QLatin1String(Option1->isChecked() ? "VISCLI" : "visforn");
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == finestra && qobject_cast<FinestraScheda*>(w)) ChiudiFinestra(w);
    MostraFinestra(finestra);
}

}  // namespace plimo
