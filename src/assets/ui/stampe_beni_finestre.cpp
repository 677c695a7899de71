/*
 * Builds three print windows and turns their fields into documents for the report base class
 * FinestraReport. Each constructor lays out the controls, wires the buttons and ends by opening
 * the assets archive once. A button handler checks the input and calls esegui with a destination;
 * compila then reads the widgets again, so the fields, not stored copies, are the parameters of
 * the print. RIEPBENE prints the lines held in its list box, ELENBENE keeps its rows in voci_ for
 * both the page and the sheet, and STABENE prints one card or a filtered run of them.
 */
#include "assets/ui/stampe_beni_finestre.h"

#include "base/dati_sessione.h"
#include "assets/ammortamento.h"
#include "assets/beni.h"
#include "assets/stampe_beni.h"
#include "assets/ui/ricercab.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/posting/archivi_in_uso.h"
#include "common/report/documento_report.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "common/riportato.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

namespace {

// `ba` made when missing, before a compile reads it inside its read transaction.
void AssicuraBA() {
    // The outcome is dropped on purpose of the flow here: the window opens even when this fails.
    // ELENBENE::ok and STABENE::ok open the archive again and stop on an error.
    ArchiviInUso archivi;
    (void)Riportato(ApriBeni(archivi));
}

}  // namespace

// ---- RIEPBENE

RIEPBENE::RIEPBENE(QWidget* parent) : FinestraReport(parent) {
    setObjectName(QStringLiteral("RIEPBENE"));
    setWindowTitle(QStringLiteral("Riepilogo ammortamenti"));
    kit::Modulo modulo(this);
    text1 = modulo.riga(QStringLiteral("Anno"), QStringLiteral("Label1"), QStringLiteral("text1"), 4);
    // The validator only limits typing to a number from 0 to 9999; whether the year can be used is
    // decided in calcola.
    text1->setValidator(new QIntValidator(0, 9999, text1));
    // Before a company is chosen the working year is empty, toInt gives 0 and the field proposes
    // "0".
    text1->setText(QString::number(datiSessione().annoContabile.toInt()));
    // The year is a proposal: typing replaces it.
    kit::SelezionaEntrando(text1);
    Option1 = kit::Opzione(this, QStringLiteral("Generale"), QStringLiteral("Option1"));
    Option2 = kit::Opzione(this, QStringLiteral("Per categoria"), QStringLiteral("Option2"));
    Option3 = kit::Opzione(this, QStringLiteral("Per classe"), QStringLiteral("Option3"));
    Option1->setChecked(true);
    modulo.rigaIntera(kit::Fila({Option1, Option2, Option3}, kit::Verso::Riga));
    Check1 = kit::Casella(this, QStringLiteral("Solo beni effettivamente ammortizzati"), QStringLiteral("Check1"));
    modulo.rigaIntera(Check1);
    List1 = kit::ListaRighe(this, QStringLiteral("List1"));
    kit::ColonnaPer(List1, 0, QString(45, u'0'));  // its lines show whole
    modulo.rigaIntera(List1);
    auto* command3 = kit::Pulsante(this, QStringLiteral("OK"), QStringLiteral("command3"));
    auto* command2 = kit::Pulsante(this, QStringLiteral("&Stampa"), QStringLiteral("command2"));
    auto* Command1 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command1"));
    modulo.rigaIntera(kit::PulsantiADestra({command3, command2, Command1}));
    connect(command3, &QPushButton::clicked, this, &RIEPBENE::calcola);
    connect(command2, &QPushButton::clicked, this, &RIEPBENE::stampa);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    AssicuraBA();
}

// Clears the list before computing, so a reported error leaves it empty rather than holding lines
// of an earlier year. True means that no error occurred, not that there are lines: a year without
// results also returns true.
bool RIEPBENE::riempi(int anno) {
    List1->clear();
    const Raggruppamento g = Option2->isChecked()   ? Raggruppamento::Categoria
                             : Option3->isChecked() ? Raggruppamento::Classe
                                                    : Raggruppamento::Generale;
    PuntatoreAttesa attesa;
    QStringList righe;
    if (Riportato(RiepilogoAmmortamenti(anno, g, Check1->isChecked(), righe))) return false;
    List1->addItems(righe);
    return true;
}

// Empties the list before looking at the year, so an empty or refused year leaves nothing behind
// that stampa could print. An empty field ends silently, while a refused year beeps and takes the
// focus back.
void RIEPBENE::calcola() {
    List1->clear();
    if (text1->text().isEmpty()) return;
    const int anno = text1->text().toInt();
    if (!AnnoAmmortamentoValido(anno)) {
        servizi().beep();
        text1->setFocus();
        return;
    }
    riempi(anno);
}

// Prints the lines already shown without computing them again, so a change of grouping or of
// Check1 counts only after OK. Only an empty list is filled first, and an error reported by riempi
// stops the print.
void RIEPBENE::stampa() {
    if (List1->count() == 0 && !riempi(text1->text().toInt())) return;
    esegui(Destinazione::Stampante);
}

// Works from the text of the list rows and reads no archive, so what is printed matches what is on
// screen. The progress argument has no use here.
EsitoReport RIEPBENE::compila(DocumentoReport& doc, const ProgressoReport&) {
    QStringList righe;
    for (int i = 0; i < List1->count(); ++i) righe << List1->item(i)->text();
    PreparaReport(doc);
    // Headed by the year as the field shows it now, whatever year the lines were computed for.
    StampaRiepilogo(doc, text1->text(), righe);
    return EsitoReport::pronto();
}

// ---- ELENBENE

ELENBENE::ELENBENE(QWidget* parent) : FinestraReport(parent) {
    setObjectName(QStringLiteral("ELENBENE"));
    setWindowTitle(QStringLiteral("Stampa elenco beni ammortizzabili"));
    kit::Modulo modulo(this);
    text2 = modulo.riga(QStringLiteral("Categoria"), QStringLiteral("Label2"), QStringLiteral("text2"), 30);
    text3 = modulo.riga(QStringLiteral("Classe"), QStringLiteral("Label3"), QStringLiteral("text3"), 30);
    Check2 = kit::Casella(this, QStringLiteral("Anche beni dimessi"), QStringLiteral("Check2"));
    Check4 = kit::Casella(this, QStringLiteral("Stampa note"), QStringLiteral("Check4"));
    Check1 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    Check3 = kit::Casella(this, QStringLiteral("Carica dati nel foglio elettronico"), QStringLiteral("Check3"));
    for (QCheckBox* c : {Check2, Check4, Check1, Check3}) modulo.rigaIntera(c);
    kit::SiEscludono(Check1, Check3);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &ELENBENE::ok);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    AssicuraBA();
}

// The values are matched to the fields of FiltroElenco by position: category, class, disposed
// assets too, notes. Reordering that struct changes what each control means here.
FiltroElenco ELENBENE::filtro() const {
    return {text2->text(), text3->text(), Check2->isChecked(), Check4->isChecked()};
}

void ELENBENE::ok() {
    ArchiviInUso archivi;  // opened before the compile's read transaction
    if (Riportato(ApriBeni(archivi))) return;
    // The sheet is tested first, then the preview; with neither box checked the list goes to the
    // printer.
    esegui(Check3->isChecked()   ? Destinazione::Foglio
           : Check1->isChecked() ? Destinazione::Anteprima
                                 : Destinazione::Stampante);
}

// Loads the rows into voci_ and then lays them out. The rows stay in the member after the return
// because scriviFoglio reads them from there.
EsitoReport ELENBENE::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    const EsitoReport esito = ElencoBeni(filtro(), voci_, progresso);
    // A cancelled or failed load is handed back as it is, before anything is put in the document.
    if (esito.tipo != EsitoReport::Tipo::Pronto) return esito;
    PreparaReport(doc);
    StampaElenco(doc, voci_, filtro(), AziendaElenco(), datiSessione().stampa.righePerPagina);
    return EsitoReport::pronto();
}

// Needs voci_ as compila left it and does not load the rows itself; only the choice about notes is
// read from the window at this point.
void ELENBENE::scriviFoglio(FoglioDati& foglio) { ScriviElencoFoglio(foglio, voci_, Check4->isChecked()); }

// ---- STABENE

STABENE::STABENE(QWidget* parent) : FinestraReport(parent), text17(new CampoBene(this)) {
    setObjectName(QStringLiteral("STABENE"));
    setWindowTitle(QStringLiteral("Stampa schede beni ammortizzabili"));
    auto* g = new QGridLayout(this);
    Option1 = kit::Opzione(this, QStringLiteral("Singolo bene"), QStringLiteral("Option1"));
    // This button has no text of its own: the labels "Categoria:" and "Classe:" beside it say what
    // it selects.
    Option2 = kit::Opzione(this, QString(), QStringLiteral("Option2"));
    Option3 = kit::Opzione(this, QStringLiteral("Tutti i beni"), QStringLiteral("Option3"));
    text2 = kit::Campo<QLineEdit>(this, QStringLiteral("text2"), 30);
    text3 = kit::Campo<QLineEdit>(this, QStringLiteral("text3"), 30);
    g->addWidget(Option1, 0, 0);
    g->addWidget(text17, 0, 1, 1, 3);
    g->addWidget(Option2, 1, 0);
    g->addWidget(kit::Etichetta(this, QStringLiteral("Categoria:"), QStringLiteral("Label2")), 1, 1);
    g->addWidget(text2, 1, 2);
    g->addWidget(kit::Etichetta(this, QStringLiteral("Classe:"), QStringLiteral("Label3")), 2, 1);
    g->addWidget(text3, 2, 2);
    g->addWidget(Option3, 3, 0);
    Check3 = kit::Casella(this, QStringLiteral("Intestazione azienda completa"), QStringLiteral("Check3"));
    Check3->setChecked(true);
    Check4 = kit::Casella(this, QStringLiteral("Numerazione fogli dal n.:"), QStringLiteral("Check4"));
    text10 = kit::Campo<QLineEdit>(this, QStringLiteral("text10"), 6);
    // Negative starting numbers are accepted. Zero also passes the validator and is refused later,
    // in ok.
    text10->setValidator(new QIntValidator(-99999, 999999, text10));
    text10->setText(QStringLiteral("1"));
    Check5 = kit::Casella(this, QStringLiteral("Stampa: ") + datiSessione().annoContabile + QStringLiteral("/numero"),
                          QStringLiteral("Check5"));
    Check40 = kit::Casella(this, QStringLiteral("Stampa riga di note di ogni anno"), QStringLiteral("Check40"));
    Check1 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    g->addWidget(Check3, 4, 0, 1, 4);
    g->addWidget(Check4, 5, 0);
    g->addWidget(text10, 5, 1);
    g->addWidget(Check5, 6, 0, 1, 4);
    g->addWidget(Check40, 7, 0, 1, 4);
    g->addWidget(Check1, 8, 0, 1, 4);
    auto pulsanti = kit::OkAnnulla(this);
    g->addLayout(pulsanti.riga, 9, 0, 1, 4);
    kit::Esclusive(this, {Option1, Option2, Option3});
    // One change of choice toggles two buttons and so runs regole twice, which does no harm
    // because it works out everything from the current state.
    for (QRadioButton* o : {Option1, Option2, Option3}) connect(o, &QRadioButton::toggled, this, [this] { regole(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { regole(); });
    connect(Check4, &QCheckBox::toggled, this, [this] { regole(); });
    // Checks the code on leaving the field. An empty one passes, so the window can be left or
    // another option chosen; a code that is not found beeps and brings the focus back, while a
    // read error is only reported.
    connect(text17, &CampoBene::lasciato, this, [this] {
        if (text17->text().isEmpty()) return;
        BeneCaricato b;
        const EsitoRicerca l = LeggiBene(text17->text(), b);
        if (!Riportato(l.errore) && l == Lettura::Assente) {
            servizi().beep();
            // Queued so that it runs after the focus change in progress has finished; a direct
            // call could be undone by the widget that is receiving the focus.
            QMetaObject::invokeMethod(text17, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        }
    });
    connect(pulsanti.ok, &QPushButton::clicked, this, &STABENE::ok);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    Option1->setChecked(true);
    regole();
    AssicuraBA();
}

// Applies a chain of dependencies: sheet numbering (Check4) needs Option3 and Check3, and both
// text10 and Check5 need Check4. A box is cleared as well as disabled, so opzioni and ok never
// read a choice the user can no longer change. For example, with Check4 and Check5 checked, moving
// from Option3 to Option1 clears Check4, then Check5, and greys text10.
void STABENE::regole() {
    const bool tutti = Option3->isChecked();
    text17->setEnabled(Option1->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(text2), static_cast<QWidget*>(text3)}) w->setEnabled(Option2->isChecked());
    // Clearing a checked Check4 emits toggled and enters regole again; the nested call finds it
    // already clear, so the recursion ends there.
    if (!tutti || !Check3->isChecked()) Check4->setChecked(false);
    Check4->setEnabled(tutti && Check3->isChecked());
    // Read after the step above, which may just have cleared the box.
    const bool numeri = Check4->isChecked();
    text10->setEnabled(numeri);
    kit::Ingrigisci(text10, !numeri);
    if (!numeri) Check5->setChecked(false);
    Check5->setEnabled(numeri);
}

OpzioniSchede STABENE::opzioni() const {
    OpzioniSchede o;
    o.intestazioneCompleta = Check3->isChecked();
    o.numeraFogli = Check4->isChecked();
    o.numeroConAnno = Check5->isChecked();
    o.noteRighe = Check40->isChecked();
    IntestazioneSchede(o);
    return o;
}

// Makes the checks that need the user before esegui starts, so that a wrong field leaves the
// window open for correction.
void STABENE::ok() {
    // An empty field also converts to 0 and is refused. The number is checked only when sheets are
    // numbered.
    if (Check4->isChecked() && text10->text().toLongLong() == 0) {
        servizi().beep();
        Messaggio(QStringLiteral("Il numero di pagina iniziale non può essere zero"), tipo_messaggio::Avviso,
                  QStringLiteral("Errore"));
        return;
    }
    // Looks the asset up only to know that it exists; the copy read here is discarded and compila
    // loads it again.
    if (Option1->isChecked()) {
        if (text17->text().isEmpty()) return;
        BeneCaricato b;
        const EsitoRicerca l = LeggiBene(text17->text(), b);
        if (l != Lettura::Trovato) {
            // A read error has its own message, so the beep is left for a code that was not found.
            if (!Riportato(l.errore)) servizi().beep();
            return;
        }
    }
    ArchiviInUso archivi;  // opened before the compile's read transaction
    if (Riportato(ApriBeni(archivi))) return;
    esegui(Check1->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

// Takes one of two paths: a single card is written line by line here, while a category and class
// choice or the whole archive goes to StampaSchede.
EsitoReport STABENE::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    const OpzioniSchede o = opzioni();
    PreparaSchede(doc);
    if (Option1->isChecked()) {
        BeneCaricato b;
        const EsitoRicerca l = LeggiBene(text17->text(), b);
        if (l.errore) return EsitoReport::fallito(l.errore);
        // The asset was there when ok looked, so this covers one that has disappeared since; the
        // print ends as cancelled, not as an error.
        if (l != Lettura::Trovato) return EsitoReport::annullato();
        for (const QString& r : SchedaBene(b, o)) doc.riga(r);
        doc.fineDocumento();
        return EsitoReport::pronto();
    }
    // With Option3 the first value is false, although the two texts are still passed with whatever
    // the disabled fields hold.
    const FiltroSchede filtro{Option2->isChecked(), text2->text(), text3->text()};
    // Passes the number that comes before the first sheet: 1 in the field gives 0, 12 gives 11.
    return StampaSchede(doc, o, filtro, text10->text().toLongLong() - 1, progresso);
}

}  // namespace plimo
