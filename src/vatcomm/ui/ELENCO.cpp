/*
 * Collects the data of the yearly VAT communication in one window of tabs, and turns them into the
 * file to send, a saved work or a spreadsheet. The rows of the seven lists live in `elenchi_`;
 * they arrive from the registers, from dialogs, from entry fields or from a saved work, and after
 * each change the section's model or view is told to refresh. The frontispiece has no such store:
 * its controls are the data, read when needed, many of them by object name. The constructor
 * therefore builds models, then pages, and only then fills in the company.
 */
#include "vatcomm/ui/ELENCO.h"

#include "base/dati_sessione.h"
#include "common/azienda_in_uso.h"
#include "common/conti/ricerca.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/foglio/foglio_dati.h"
#include "common/riportato.h"
#include "common/foglio/riempimento.h"
#include "common/partita_iva.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"
#include "vat/tabella_iva.h"
#include "vatcomm/file_comunicazione.h"
#include "vatcomm/scrittura_comunicazione.h"
#include "vatcomm/ui/dialoghi_elenco.h"
#include "vatcomm/ui/modello_elenco.h"
#include "vatcomm/ui/stampa_elenco.h"
#include "vatcomm/voci_manuali.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace plimo {

namespace {

// A date field of the frontispiece (and a birth date of the tabs): "__/__/____" while empty, the date check when
// left; the date typed stays when the user enters the field again.
CampoData* dataFrontespizio(QWidget* finestra, const char* nome) {
    auto* c = kit::Campo<CampoData>(finestra, QLatin1String(nome));
    c->impostaControllo(CampoData::Controllo::Data);
    c->impostaMascheraAnno(false);
    c->impostaAmmettiVuota(true);
    c->impostaMantieneData(true);
    c->azzera();
    return c;
}

// A date field of the tabs: the year's mask on every entry (the field's own rule), the check at the insertion.
CampoData* dataScheda(QWidget* finestra, const char* nome) {
    auto* c = kit::Campo<CampoData>(finestra, QLatin1String(nome));
    c->impostaControllo(CampoData::Controllo::Nessuno);
    return c;
}

CampoImporto* importo(QWidget* finestra, const char* nome) {
    auto* c = kit::Campo<CampoImporto>(finestra, QLatin1String(nome));
    c->impostaNegativi(true);
    return c;
}

// The buttons of each list tab.
struct PulsantiElenco {
    // `carica` null means that the section has neither the load button nor the manual dialog, and
    // paginaElenco() then leaves `testoCarica` and `manuale` unread. The two numbers belong to
    // copiaNelFoglio(): how many columns it writes, and up to which column it fits the widths.
    const char *carica, *testoCarica, *manuale, *elimina, *copia;
    int colonneCopiate, colonneAdattate;
};
// Row i belongs to the section whose enum value is i, as in `titoliSchede`, so the order may not
// change alone. In the last three rows the `manuale` name is the one that the "Inserisci" button
// of the entry fields carries: XPButton2013 for DF, XPButton2016 for FN, XPButton209 for SE.
const PulsantiElenco pulsantiElenco[] = {
    {"command2", "Carica dati", "command3", "command4", "XPButton201", 10, 13},
    {"command10", "Carica dati", "command11", "command12", "command13", 10, 13},
    {"XPButton204", "Carica dati ", "XPButton206", "XPButton205", "XPButton207", 7, 13},
    {"XPButton202", "Carica dati ", "XPButton203", "XPButton2011", "XPButton2012", 9, 25},
    {nullptr, nullptr, "XPButton2013", "XPButton2014", "XPButton2015", 6, 25},
    {nullptr, nullptr, "XPButton2016", "XPButton2017", "XPButton2018", 16, 25},
    {nullptr, nullptr, "XPButton209", "XPButton2010", "XPButton2019", 16, 25},
};

// Indexed by section; the numbers in the titles go on from the two tabs before the lists, and the
// guide's text refers to the tabs by these numbers.
const char* const titoliSchede[] = {"3) Fatture emesse (vendite)",
                                    "4) Fatture ricevute (acquisti)",
                                    "5) Note variazione emesse",
                                    "6) Note variazione ricevute",
                                    "7) Operazioni senza fattura a residenti",
                                    "8) Operazioni con soggetti non residenti",
                                    "9) Acquisti da non residenti"};

// Shown as it stands by paginaGuida(). It describes what other code does (what is loaded, which
// codes are excluded, where the file goes, what "Apri" restores), so a change there has to be
// carried into this text.
const char* const testoGuida =
    "La procedura genera il file per la trasmissione telematica della comunicazione delle operazioni rilevanti ai "
    "fini IVA secondo le specifiche tecniche dell'Agenzia delle Entrate, in forma analitica.\n\n"
    "Gli elenchi vengono compilati, dove possibile, dalle registrazioni del programma e, negli altri casi, "
    "manualmente. Il programma non può verificare la coerenza delle registrazioni, i codici IVA errati, le "
    "operazioni con soggetti non residenti, i pagamenti con strumenti che escludono la comunicazione, i dati già "
    "comunicati con altre dichiarazioni, i noleggi e i leasing.\n\n"
    "L'UTENTE E' TENUTO A CONTROLLARE L'ESATTEZZA E LA CORRISPONDENZA DEI DATI INSERITI.\n\n"
    "Gli importi inseriti sono troncati all'unità.\n\n"
    "2) Parametri Iva: indicare i codici IVA delle registrazioni da escludere, i codici delle operazioni con IVA non "
    "esposta in fattura e quelli delle operazioni in reverse charge registrate nel registro IVA acquisti.\n\n"
    "3) Fatture emesse: \"Carica dati\" riporta le fatture del registro IVA vendite dell'anno, escluse quelle con i "
    "codici da escludere e quelle di clienti senza partita IVA e codice fiscale. Le fatture il cui cliente ha la "
    "partita IVA del dichiarante sono marcate come autofatture. I documenti riepilogativi si inseriscono "
    "manualmente.\n\n"
    "4) Fatture ricevute: \"Carica dati\" riporta le fatture del registro IVA acquisti dell'anno di fornitori con "
    "partita IVA. Documenti riepilogativi e schede carburante si inseriscono manualmente.\n\n"
    "5) e 6) Note di variazione: sono caricati i documenti dei registri IVA con importi negativi.\n\n"
    "7) Operazioni senza fattura a residenti: si inseriscono le operazioni con soggetti privi di partita IVA di "
    "importo pari o superiore a 3600 euro, IVA compresa.\n\n"
    "8) e 9) Operazioni con soggetti non residenti e acquisti di servizi da non residenti: si inseriscono "
    "manualmente.\n\n"
    "10) Generazione file: il file è salvato nella cartella Spesometro della cartella dei dati con il nome formato "
    "dal codice fiscale e dall'anno; un file con lo stesso nome viene sovrascritto. Prima dell'invio il file deve "
    "essere controllato con il software di controllo dell'Agenzia delle Entrate.\n\n"
    "I pulsanti \"Salva\" e \"Apri\" conservano e ricaricano il lavoro così come appare, eccetto l'anno, i dati del "
    "soggetto diverso dal contribuente e il tipo di comunicazione (ordinaria o sostitutiva), da controllare dopo "
    "\"Apri\". I codici IVA dei parametri sono conservati per posizione nell'elenco: dopo una modifica della tabella "
    "dei codici IVA vanno controllati. Salvare il lavoro non genera il file.\n\n"
    "Errori segnalati dal software di controllo: partita IVA o codice fiscale errati (dati anagrafici da "
    "correggere nel piano dei conti); una riga con imponibile e imposta entrambi a zero (documento da correggere o "
    "eliminare); imposta superiore al 22% dell'imponibile (spesso documenti con importi arrotondati o registrati "
    "con codici IVA errati).";

}  // namespace

// Order matters here. The pages create the fields that the last lines fill, and those lines also
// need `Label5` from the generation page and `TabPro1` itself.
ELENCO::ELENCO(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Comunicazione Operazioni IVA Spesometro (del 2013)"));
    // Before any page: paginaElenco() hands `modelli_[i]` to its view.
    for (int i = 0; i < NumeroSezioni; ++i)
        modelli_[static_cast<size_t>(i)] = new ModelloElenco(static_cast<SezioneElenco>(i), elenchi_[static_cast<size_t>(i)], this);

    auto* layout = new QVBoxLayout(this);
    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));
    layout->addWidget(TabPro1);
    // The frontispiece, taller than a small screen's room, scrolls; the tabs that do not fit scroll too.
    TabPro1->addTab(kit::Scorrevole(paginaFrontespizio()), QStringLiteral("1) Dati contribuente"));
    TabPro1->addTab(paginaParametri(), QStringLiteral("2) Parametri Iva"));
    for (int i = 0; i < NumeroSezioni; ++i)
        TabPro1->addTab(paginaElenco(static_cast<SezioneElenco>(i)), QString::fromUtf8(titoliSchede[i]));
    TabPro1->addTab(paginaGenerazione(), QStringLiteral("10) Generazione file/Stampa"));
    TabPro1->addTab(paginaGuida(), QStringLiteral("11) Guida"));
    // Opens on the guide: two tabs, seven lists and the generation page take the indexes 0 to 9.
    TabPro1->setCurrentIndex(10);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    auto* command51 = kit::Pulsante(this, QStringLiteral("Apri"), QStringLiteral("command51"));
    auto* command52 = kit::Pulsante(this, QStringLiteral("Salva"), QStringLiteral("command52"));
    auto* command1 = kit::Pulsante(this, QStringLiteral("Chiudi"), QStringLiteral("command1"));
    command1->setProperty(ProprietaSenzaControlli, true);
    for (QPushButton* p : {command51, command52, command1}) basso->addWidget(p);
    layout->addLayout(basso);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    connect(command51, &QPushButton::clicked, this, &ELENCO::apri);
    connect(command52, &QPushButton::clicked, this, &ELENCO::salva);

    // The company's data and the place of the file.
    const AziendaReport azienda = AziendaInUso();
    // The VAT number is proposed as fiscal code too; the user can overwrite it where the two
    // differ, as for a natural person.
    text1->setText(azienda.partitaIva);
    text2->setText(azienda.partitaIva);
    text3->setText(azienda.ragioneSociale);
    // A value set from code does not count as leaving the field, so the path shown has to be
    // refreshed by hand.
    if (!text1->text().isEmpty()) aggiornaPercorso();
    regolaAnno();
}

// Builds the fields first, then connects the reactions, and sets the starting choices last, so
// that those choices already run through the reactions and leave the right fields enabled. Three
// lists collect what is switched together: `personaFisica_`, `protocolli_` and `firmatario_`.
QWidget* ELENCO::paginaFrontespizio() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("Picture1"));
    auto* v = new QVBoxLayout(pagina);

    auto coppia = [&](const char* n1, const char* t1, const char* n2, const char* t2, QRadioButton*& a,
                      QRadioButton*& b) {
        // Each pair gets a parent widget of its own because Qt makes radio buttons exclusive among
        // the children of one parent. With `pagina` as parent of all four, choosing the kind of
        // communication would clear the kind of taxpayer.
        auto* box = new QWidget(pagina);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        a = kit::Opzione(box, QString::fromUtf8(t1), QLatin1String(n1));
        b = kit::Opzione(box, QString::fromUtf8(t2), QLatin1String(n2));
        l->addWidget(a);
        l->addWidget(b);
        return box;
    };
    auto* alto = new QHBoxLayout;
    alto->addWidget(coppia("Option1", "Persona giuridica", "Option2", "Persona fisica", Option1, Option2));
    alto->addWidget(coppia("Option10", "Comunicazione ordinaria", "Option11", "Comunicazione sostitutiva", Option10,
                           Option11));
    auto* protocolli = new QWidget(pagina);
    kit::Modulo mp(protocolli);
    Text650 = mp.riga(QStringLiteral("Protocollo comunicazione:"), QStringLiteral("Label650"), QStringLiteral("Text650"), 17);
    Text651 = mp.riga(QStringLiteral("Protocollo documento:"), QStringLiteral("Label651"), QStringLiteral("Text651"), 6);
    // Line edits only: the reaction of `Option10` casts these widgets to QLineEdit without a
    // check.
    protocolli_ = {Text650, Text651};
    alto->addWidget(protocolli);
    alto->addStretch();
    v->addLayout(alto);

    auto* colonne = new QHBoxLayout;
    auto* sinistra = new QWidget(pagina);
    kit::Modulo ms(sinistra);
    text1 = ms.riga(QStringLiteral("Codice fiscale:"), QStringLiteral("Label1"), QStringLiteral("text1"), 16);
    text2 = ms.riga(QStringLiteral("Partita IVA:"), QStringLiteral("Label2"), QStringLiteral("text2"), 11);
    text3 = ms.riga(QStringLiteral("Ragione sociale:"), QStringLiteral("Label3"), QStringLiteral("text3"), 60);
    // No member keeps this field; frontespizio() finds it again by the name "text1xx". The same
    // holds for the other fields whose return value is dropped here, so their names are part of
    // the code's logic and not just labels.
    ms.riga(QStringLiteral("Codice attività ATECO:"), QStringLiteral("Label4"), QStringLiteral("text1xx"), 6);
    auto* text9a = ms.riga(QStringLiteral("Telefono:"), QStringLiteral("Label9a"), QStringLiteral("Text9a"), 12);
    ms.riga(QStringLiteral("Email:"), QStringLiteral("Label9b"), QStringLiteral("Text9b"), 50);
    auto* destra = new QWidget(pagina);
    kit::Modulo md(destra);
    // The year comes from the session. The window reads it back from this field for the year
    // check, for the path of the file and for the frontispiece.
    text10 = kit::Campo<QLineEdit>(destra, QStringLiteral("text10"), 5);
    text10->setText(datiSessione().annoContabile);
    kit::Ingrigisci(text10, true);
    md.rigaIntera(text10);
    // The fields that make sense for a natural person alone; the two options of the taxpayer's
    // kind switch the whole list at once, so a new field of that kind belongs in it.
    personaFisica_ = {md.riga(QStringLiteral("Cognome:"), QStringLiteral("Label500"), QStringLiteral("text500"), 24),
                      md.riga(QStringLiteral("Nome:"), QStringLiteral("Label501"), QStringLiteral("text501"), 20)};
    auto* text502 = dataFrontespizio(destra, "text502");
    md.riga(kit::Etichetta(destra, QStringLiteral("Data di nascita:"), QStringLiteral("Label502")), text502);
    personaFisica_ << text502
                   << md.riga(QStringLiteral("Comune di nascita:"), QStringLiteral("Label503"), QStringLiteral("text503"), 40)
                   << md.riga(QStringLiteral("Prov. di nascita:"), QStringLiteral("Label504"), QStringLiteral("text504"), 2);
    auto* combo500 = kit::Elenco(destra, QStringLiteral("Combo500"), {QStringLiteral("M"), QStringLiteral("F")}, 0);
    md.riga(kit::Etichetta(destra, QStringLiteral("Sesso:"), QStringLiteral("Label505")), combo500);
    personaFisica_ << combo500;
    colonne->addWidget(sinistra);
    colonne->addWidget(destra);
    v->addLayout(colonne);

    QGroupBox* impegno = kit::Cornice(
        pagina, QStringLiteral("IMPEGNO ALLA TRASMISSIONE TELEMATICA (nel caso non si trasmette direttamente)"));
    kit::Modulo mi(impegno);
    mi.riga(QStringLiteral("Codice fiscale dell'intermediario che presenta la dichiarazione:"), QStringLiteral("Label7"),
            QStringLiteral("text7"), 16);
    auto* text8 = mi.riga(QStringLiteral("Numero di iscrizione all'albo del C.A.F.:"), QStringLiteral("Label8"),
                          QStringLiteral("text8"), 5);
    mi.rigaIntera(kit::Etichetta(impegno, QStringLiteral("(5 cifre, riempire con zeri p.e. 00154)"), QStringLiteral("Label8b")));
    auto* combo2 = kit::Elenco(impegno, QStringLiteral("combo2"),
                               {QStringLiteral("Comunicazione predisposta dal contribuente"),
                                QStringLiteral("Comunicazione predisposta da chi effettua l'invio")},
                               -1);
    // Text can be typed, but NoInsert keeps it from becoming an entry. The index read by
    // frontespizio() thus stays -1 (no choice), 0 or 1.
    combo2->setEditable(true);
    combo2->setInsertPolicy(QComboBox::NoInsert);
    combo2->setCurrentIndex(-1);
    mi.riga(kit::Etichetta(impegno, QStringLiteral("Impegno a trasmettere in via telematica la comunicazione:"),
                           QStringLiteral("Label9")),
            combo2);
    auto* text9 = dataFrontespizio(impegno, "text9");
    mi.riga(kit::Etichetta(impegno, QStringLiteral("Data dell'impegno:"), QStringLiteral("Label9c")), text9);
    v->addWidget(impegno);

    Check1 = kit::Casella(pagina,
                          QStringLiteral("Deve essere selezionato e compilato soltanto nel caso in cui il dichiarante "
                                         "sia un soggetto diverso dal contribuente"),
                          QStringLiteral("Check1"));
    v->addWidget(Check1);
    auto* firma = new QWidget(pagina);
    auto* g = new QGridLayout(firma);
    // Puts label and field side by side: c = 1 takes the grid columns 2 and 3. It also adds the
    // field to `firmatario_`, so whatever is placed through it follows `Check1`.
    auto cella = [&](int r, int c, const char* etichetta, QWidget* campo) {
        g->addWidget(new QLabel(QString::fromUtf8(etichetta), firma), r, 2 * c);
        g->addWidget(campo, r, 2 * c + 1);
        firmatario_ << campo;
    };
    // With the blank entry in front, the index of an entry equals the number it begins with: index
    // 9 is "09 ...". New entries go at the end, or this match and the indexes already saved are
    // lost. The text matters as well, since frontespizio() passes on the whole entry.
    Combo601 = kit::Elenco(
        firma, QStringLiteral("Combo601"),
        {QStringLiteral(" "), QStringLiteral("01 Rappresentante legale, negoziale o di fatto, socio amministratore"),
         QStringLiteral("02 Rappresentante di minore, inabilitato o interdetto, ovvero curatore dell’eredità giacente"),
         QStringLiteral("03 Curatore fallimentare"),
         QStringLiteral("04 Commissario liquidatore (liquidazione coatta amministrativa ovvero amministrazione "
                        "straordinaria)"),
         QStringLiteral("05 Commissario giudiziale"),
         QStringLiteral("06 Rappresentante fiscale di soggetto non residente"), QStringLiteral("07 Erede"),
         QStringLiteral("08 Liquidatore (liquidazione volontaria"),
         QStringLiteral(
             "09 Soggetto tenuto a presentare la dichiarazione ai fini IVA per conto del soggetto estinto a "
             "seguito di operazioni straordinarie o altre trasformazioni sostanziali soggettive (cessionario "
             "d’azienda, società beneficiaria, incorporante, conferitaria, ecc.)"),
         QStringLiteral("10 Rappresentante fiscale di soggetto non residente con le limitazioni di cui all’art. 44, "
                        "comma 3, del D.L. n. 331/1993"),
         QStringLiteral("11 Soggetto esercente l’attività tutoria del minore o interdetto in relazione alla funzione "
                        "istituzionale rivestita"),
         QStringLiteral("12 Liquidatore (liquidazione volontaria di ditta individuale - periodo ante messa in "
                        "liquidazione)")},
        -1);
    // The field as wide as a short entry; its list shows the long ones whole.
    Combo601->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Without a fixed length the longest entry would set the width of the box, and with it that of
    // the page.
    Combo601->setMinimumContentsLength(30);
    Combo601->view()->setMinimumWidth(Combo601->view()->sizeHintForColumn(0));
    // The closed box cuts the long entries, so the one chosen is repeated whole as its tooltip.
    connect(Combo601, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { Combo601->setToolTip(Combo601->itemText(i)); });
    cella(0, 0, "Codice fiscale:", kit::Campo<QLineEdit>(firma, QStringLiteral("Text601"), 16));
    cella(0, 1, "Data inizio procedura:", dataFrontespizio(firma, "Text602"));
    cella(0, 2, "Denominazione:", kit::Campo<QLineEdit>(firma, QStringLiteral("Text604"), 60));
    cella(1, 0, "Codice carica:", Combo601);
    cella(1, 1, "Data fine procedura:", dataFrontespizio(firma, "Text603"));
    cella(2, 0, "Cognome:", kit::Campo<QLineEdit>(firma, QStringLiteral("Text605"), 24));
    cella(2, 1, "Nome:", kit::Campo<QLineEdit>(firma, QStringLiteral("Text606"), 20));
    cella(2, 2, "Data nascita:", dataFrontespizio(firma, "Text607"));
    cella(3, 0, "Comune nasc.:", kit::Campo<QLineEdit>(firma, QStringLiteral("Text608"), 40));
    cella(3, 1, "Prov. di nascita:", kit::Campo<QLineEdit>(firma, QStringLiteral("Text609"), 2));
    cella(3, 2,
          "Sesso:", kit::Elenco(firma, QStringLiteral("Combo602"), {QStringLiteral("M"), QStringLiteral("F")}, 0));
    v->addWidget(firma);
    v->addStretch();

    // The property marks the field and the filter does the work: eventFilter() refuses what is not
    // a digit where "soloCifre" is true. Both are needed, and the comma keeps the two calls in the
    // one statement of the loop.
    for (QWidget* w : {static_cast<QWidget*>(text2), static_cast<QWidget*>(text8), static_cast<QWidget*>(Text650),
                       static_cast<QWidget*>(Text651), static_cast<QWidget*>(text9a)})
        w->setProperty("soloCifre", true), w->installEventFilter(this);
    // Leaving the fiscal code shows where the file goes; leaving the VAT number checks it (the field keeps the
    // focus and the number as typed).
    kit::AllUscita(text1, [this] { aggiornaPercorso(); });
    kit::AllUscita(text2, [this] { ControllaPartitaIva(text2->text()); });

    // The reactions, also when a value is set from code.
    connect(Option1, &QRadioButton::toggled, this, [this](bool si) {
        // Each change makes both buttons of the pair send `toggled`, one with false. Only the
        // button switched on acts, otherwise the result would depend on the order of the two
        // signals. The fields of the other kind are greyed and keep their text.
        if (!si) return;
        for (QWidget* w : personaFisica_) kit::Abilita(w, false);
        kit::Abilita(text3, true);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool si) {
        if (!si) return;
        for (QWidget* w : personaFisica_) kit::Abilita(w, true);
        kit::Abilita(text3, false);
    });
    // Unlike the taxpayer's fields, the protocol numbers are also emptied: an ordinary
    // communication has none to replace, and frontespizio() reads them whatever the option says.
    connect(Option10, &QRadioButton::toggled, this, [this](bool si) {
        if (!si) return;
        for (QWidget* w : protocolli_) {
            kit::Abilita(w, false);
            static_cast<QLineEdit*>(w)->clear();
        }
    });
    connect(Option11, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            for (QWidget* w : protocolli_) kit::Abilita(w, true);
    });
    // Ticking only enables the fields; unticking also empties them, so no data of a former
    // declarant stays behind in greyed fields.
    connect(Check1, &QCheckBox::toggled, this, [this](bool si) {
        for (QWidget* w : firmatario_) {
            kit::Abilita(w, si);
            if (si) continue;
            // The date type is tested first because a CampoData is a QLineEdit too, and needs
            // azzera() to go back to its empty mask. `Combo602` is neither of the two and keeps
            // its choice.
            if (auto* d = qobject_cast<CampoData*>(w)) d->azzera();
            else if (auto* t = qobject_cast<QLineEdit*>(w)) t->clear();
        }
        // Back to the blank entry at index 0.
        if (!si) Combo601->setCurrentIndex(0);
    });
    // These two calls run the reactions connected above: they grey the personal data and the
    // protocol numbers.
    Option1->setChecked(true);
    Option10->setChecked(true);
    // `Check1` starts unticked, so it sends no signal and its fields must be greyed here.
    for (QWidget* w : firmatario_) kit::Abilita(w, false);
    Combo601->setCurrentIndex(-1);
    return pagina;
}

// Offers the codes of the VAT table in sixteen boxes: twelve for the codes to leave out, two for
// VAT not shown on the invoice, two for reverse charge. parametri() reads them when a list is
// loaded.
QWidget* ELENCO::paginaParametri() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    QList<ErroreArchivio> errori;
    // Errors met while reading the table are reported one after the other, and the page is built
    // all the same with the codes that were read.
    const TabellaCodiciIva tabella = LeggiTabellaIva(errori);
    for (const ErroreArchivio& e : errori) ControllaStato(e);
    QStringList codici;
    // Rows without a code are left out of the boxes. An index in a box is therefore a position
    // among the codes offered, not a row of the table.
    for (const RigaTabellaIva& r : tabella)
        if (!r.codice.isEmpty()) codici << r.codice;
    // Every box made here gets the event filter, which is what lets the Delete key take a choice
    // away.
    auto codice = [&](const QString& nome) {
        QComboBox* c = kit::Elenco(pagina, nome, codici);
        c->installEventFilter(this);
        return c;
    };
    v->addWidget(new QLabel(QStringLiteral("Escludere le registrazioni effettuate con i seguenti codici IVA. (Per "
                                           "cancellare un codice selezionato: tasto canc)"),
                            pagina));
    auto* riga = new QHBoxLayout;
    // The array counts from 0 and the object names from 1: `Combo1A[0]` is "Combo1A(1)",
    // `Combo1A[11]` is "Combo1A(12)".
    for (int i = 0; i < 12; ++i) {
        Combo1A[static_cast<size_t>(i)] = codice(QStringLiteral("Combo1A(%1)").arg(i + 1));
        riga->addWidget(Combo1A[static_cast<size_t>(i)]);
    }
    v->addLayout(riga);
    v->addWidget(new QLabel(QStringLiteral("Codice IVA per le operazioni con IVA non esposta in fattura"), pagina));
    auto* x = new QHBoxLayout;
    ComboX1 = codice(QStringLiteral("ComboX1"));
    ComboX2 = codice(QStringLiteral("ComboX2"));
    x->addWidget(ComboX1);
    x->addWidget(ComboX2);
    x->addStretch();
    v->addLayout(x);
    v->addWidget(new QLabel(
        QStringLiteral("Codice IVA per le operazioni in reverse charge registrate nel registro IVA ACQUISTI"), pagina));
    auto* y = new QHBoxLayout;
    ComboY1 = codice(QStringLiteral("ComboY1"));
    ComboY2 = codice(QStringLiteral("ComboY2"));
    y->addWidget(ComboY1);
    y->addWidget(ComboY2);
    y->addStretch();
    v->addLayout(y);
    v->addStretch();
    return pagina;
}

// Builds a list tab from the row of `pulsantiElenco` for the section: entry fields on top where
// the section has them, then the view, then the buttons.
QWidget* ELENCO::paginaElenco(SezioneElenco s) {
    const int i = static_cast<int>(s);
    const PulsantiElenco& p = pulsantiElenco[i];
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    if (s == SezioneElenco::DF) v->addWidget(paginaDF(pagina));
    if (s == SezioneElenco::FN || s == SezioneElenco::SE) v->addWidget(paginaEstera(s, pagina));
    // Kept because the actions on rows need the view to learn which ones are selected.
    viste_[static_cast<size_t>(i)] = VistaElenco(modelli_[static_cast<size_t>(i)], pagina);
    v->addWidget(viste_[static_cast<size_t>(i)]);
    auto* pulsanti = new QHBoxLayout;
    if (p.carica) {
        auto* bottone = kit::Pulsante(pagina, QString::fromUtf8(p.testoCarica), QLatin1String(p.carica));
        // `s` is captured by value, here and in the other reactions: the parameter is gone by the
        // time a button is pressed.
        connect(bottone, &QPushButton::clicked, this, [this, s] { carica(s); });
        auto* manuale = kit::Pulsante(pagina, QStringLiteral("Inserimento dati manuale"), QLatin1String(p.manuale));
        connect(manuale, &QPushButton::clicked, this, [this, s] { apriDialogo(s); });
        pulsanti->addWidget(bottone);
        pulsanti->addWidget(manuale);
    }
    auto* elimina = kit::Pulsante(pagina, QStringLiteral("Elimina riga"), QLatin1String(p.elimina));
    connect(elimina, &QPushButton::clicked, this, [this, s] { eliminaRiga(s); });
    auto* copia = kit::Pulsante(pagina, QStringLiteral("Copia nel foglio elettr."), QLatin1String(p.copia));
    connect(copia, &QPushButton::clicked, this, [this, s] { copiaNelFoglio(s); });
    pulsanti->addWidget(elimina);
    pulsanti->addWidget(copia);
    if (s == SezioneElenco::FE) {
        auto* noleggio =
            kit::Pulsante(pagina, QStringLiteral("Inserisci manualmente dati noleggio alle righe selezionate"),
                          QStringLiteral("Command110"));
        connect(noleggio, &QPushButton::clicked, this, &ELENCO::assegnaNoleggio);
        pulsanti->addWidget(noleggio);
    }
    pulsanti->addStretch();
    v->addLayout(pulsanti);
    return pagina;
}

// The entry fields above the DF list. The name serves to find the tax code, by F5 or on leaving
// the field; inserisciDF() then reads the fields and adds the row.
QWidget* ELENCO::paginaDF(QWidget* pagina) {
    auto* campi = new QWidget(pagina);
    kit::Modulo m(campi);
    Text700 = m.riga(QStringLiteral("Nominativo:"), QStringLiteral("Label700"), QStringLiteral("Text700"), 30);
    m.rigaIntera(kit::Etichetta(campi,
                                QStringLiteral("(Non Obbligatorio. Non viene inserito nella comunicazione. Ricerca con "
                                               "F5 se registrato)"),
                                QStringLiteral("Label701")));
    Text700->installEventFilter(this);  // F5
    // The name is selected when the user enters it, not when the edit menu hands the focus back: its "Incolla" goes
    // where the cursor was. Left, it looks the tax code up.
    kit::AllEntrata(Text700, [this] {
        SuggerimentoF5();
        Text700->selectAll();
    });
    kit::AllUscita(Text700, [this] { nomeDFLasciato(); });
    Text702 = m.riga(QStringLiteral("Codice fiscale:"), QStringLiteral("Label702"), QStringLiteral("Text702"), 16);
    Text703 = dataScheda(campi, "Text703");
    m.riga(kit::Etichetta(campi, QStringLiteral("Data:"), QStringLiteral("Label703")), Text703);
    Text705 = importo(campi, "Text705");
    m.riga(kit::Etichetta(campi, QStringLiteral("Importo: (importo => 3600 euro)"), QStringLiteral("Label705")), Text705);
    Combo800x = kit::Elenco(campi, QStringLiteral("Combo800x"), TipiNoleggio(), 0);
    m.riga(kit::Etichetta(campi, QStringLiteral("Noleggio/Leasing:"), QStringLiteral("Label800x")), Combo800x);
    auto* inserisci = kit::Pulsante(campi, QStringLiteral("Inserisci"), QStringLiteral("XPButton2013"));
    connect(inserisci, &QPushButton::clicked, this, &ELENCO::inserisciDF);
    m.rigaIntera(inserisci);
    return campi;
}

// One builder for the two foreign sections, which differ in the names of the fields, in the VAT
// identifier (SE alone) and in the rental choice (FN alone). The fields go into `fn_` or `se_`,
// from which inserisciEstera() reads them.
QWidget* ELENCO::paginaEstera(SezioneElenco s, QWidget* pagina) {
    const bool fn = s == SezioneElenco::FN;
    CampiEsteri& c = fn ? fn_ : se_;
    const int base = fn ? 800 : 900;
    auto* campi = new QWidget(pagina);
    auto* g = new QGridLayout(campi);
    int posto = 0;
    constexpr int perRiga = 2;  // two fields a line: three run past the screen's width
    // Fills the grid two fields a line, in call order. The sixth field has `posto` 5: row 5 / 2 =
    // 2, label in column 2, field in column 3.
    auto metti = [&](const QString& etichetta, QWidget* campo) {
        g->addWidget(new QLabel(etichetta, campi), posto / perRiga, 2 * (posto % perRiga));
        g->addWidget(campo, posto / perRiga, 2 * (posto % perRiga) + 1);
        ++posto;
    };
    const char* const etichette[] = {"Ragione sociale:", "Indirizzo sede legale:", "Città estera sede legale:",
                                     "Codice stato estero:", "Cognome:", "Nome:", "Data di nascita:",
                                     "Comune o stato estero di nascita:", "Prov. di nascita:",
                                     "Codice stato estero del domicilio:"};
    for (int i = 0; i < 10; ++i) {
        // Names run from Text801 to Text810 for FN, and from Text901 to Text910 for SE.
        const QString nome = QStringLiteral("Text%1").arg(base + 1 + i);
        QLineEdit* campo;
        if (i == 6) {
            // The birth date is set up like those of the frontispiece but is not checked on
            // leaving. The check comes with the insertion, which answers with the name of the
            // field to correct; riprendiData() looks for that name, so it must be set here.
            auto* d = dataFrontespizio(campi, "");
            d->impostaControllo(CampoData::Controllo::Nessuno);
            d->setObjectName(nome);
            campo = d;
        } else {
            campo = kit::Campo<QLineEdit>(campi, nome);
        }
        c.anagrafica[static_cast<size_t>(i)] = campo;
        metti(QString::fromUtf8(etichette[i]), campo);
    }
    // FN leaves `codiceIva` unset, and inserisciEstera() tests the pointer before each use.
    if (!fn) {
        c.codiceIva = kit::Campo<QLineEdit>(campi, QStringLiteral("Text920"));
        metti(QStringLiteral("Codice identificativo iva:"), c.codiceIva);
    }
    c.data = dataScheda(campi, fn ? "Text811" : "Text911");
    metti(QStringLiteral("Data registrazione:"), c.data);
    c.numero = kit::Campo<QLineEdit>(campi, fn ? QStringLiteral("text812") : QStringLiteral("Text912"));
    metti(QStringLiteral("Numero:"), c.numero);
    c.imponibile = importo(campi, fn ? "Text813" : "Text913");
    metti(QStringLiteral("Imponibile:"), c.imponibile);
    c.imposta = importo(campi, fn ? "Text814" : "Text914");
    metti(QStringLiteral("Imposta:"), c.imposta);
    if (fn) {
        Combo800 = kit::Elenco(campi, QStringLiteral("Combo800"), TipiNoleggio(), 0);
        metti(QStringLiteral("Noleggio/Leasing:"), Combo800);
    }
    auto* inserisci = kit::Pulsante(campi, QStringLiteral("Inserisci"),
                                    fn ? QStringLiteral("XPButton2016") : QStringLiteral("XPButton209"));
    connect(inserisci, &QPushButton::clicked, this, [this, s] { inserisciEstera(s); });
    // Both sections place 15 fields, so the last is on row 14 / 2 = 7 and the button goes to row
    // 15 / 2 + 1 = 8, below it.
    g->addWidget(inserisci, posto / perRiga + 1, 0);
    return campi;
}

// Joins the two halves of the work: generation writes the file and leaves its path in `Label999`,
// and the print takes the path from there. "Sfoglia" sets the same label for a file made earlier.
QWidget* ELENCO::paginaGenerazione() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* command50 = kit::Pulsante(pagina, QStringLiteral("Generazione file"), QStringLiteral("Command50"));
    v->addWidget(command50);
    connect(command50, &QPushButton::clicked, this, &ELENCO::generaFile);
    // Hidden until aggiornaPercorso() has a fiscal code from which to form the path.
    Label5 = kit::Etichetta(pagina, QString(), QStringLiteral("Label5"));
    Label5->hide();
    v->addWidget(Label5);
    v->addWidget(kit::Etichetta(pagina, QStringLiteral("File comunicazione da stampare (deve essere prima generato)"),
                                QStringLiteral("Label1(97)")));
    auto* riga = new QHBoxLayout;
    Label999 = kit::Etichetta(pagina, QString(), QStringLiteral("Label999"));
    auto* sfoglia = kit::Pulsante(pagina, QStringLiteral("Sfoglia"), QStringLiteral("XPButton2028"));
    connect(sfoglia, &QPushButton::clicked, this, &ELENCO::sfoglia);
    riga->addWidget(Label999);
    riga->addWidget(sfoglia);
    riga->addStretch(1);
    v->addLayout(riga);
    // The print gets a function and not a text, so it sees the path that the label holds when it
    // asks, whether generation or "Sfoglia" put it there.
    v->addWidget(new StampaElenco([this] { return Label999->text(); }, pagina));
    v->addStretch();
    return pagina;
}

QWidget* ELENCO::paginaGuida() {
    auto* guida = new QPlainTextEdit(QString::fromUtf8(testoGuida));
    guida->setObjectName(QStringLiteral("Text1ww"));
    guida->setReadOnly(true);
    return guida;
}

// Warns for 2012 and closes the tabs for the years after 2013. The years are compared as texts,
// which gives the order of the numbers as long as they have four digits: "2014" > "2013".
void ELENCO::regolaAnno() {
    const QString anno = text10->text();
    if (anno == QLatin1String("2012")) {
        Messaggio(QStringLiteral("L'anno contabile è il 2012. Il termine per l'invio è scaduto. Se si richiama una "
                                 "comunicazione potrebbe essere stata effettuata con una versione precedente del "
                                 "programma. Verificare bene tutti i dati."),
                  tipo_messaggio::Avviso, QStringLiteral("Attenzione"));
    } else if (anno > QLatin1String("2013")) {
        Messaggio(QStringLiteral("L'anno contabile non è il 2013. Questa funzione è solo per la comunicazione relativa "
                                 "all'anno 2013. Per anni successivi attendere nuove disposizioni."),
                  tipo_messaggio::Avviso, QStringLiteral("Attenzione"));
        // Only the tabs are disabled: "Apri", "Salva" and "Chiudi" stand outside them and still
        // answer, so the window can be closed.
        TabPro1->setEnabled(false);
    }
}

// Shows where the file will go, or hides the line while there is no fiscal code. It has to be
// called whenever the code may have changed: at the start, on leaving the field, after a saved
// work is applied.
void ELENCO::aggiornaPercorso() {
    if (text1->text().isEmpty()) {
        Label5->hide();
        return;
    }
    Label5->setText(QStringLiteral("Il file sarà salvato nella cartella: ") +
                    PercorsoFileComunicazione(text1->text(), text10->text()));
    Label5->show();
}

void ELENCO::aggiornaElenco(SezioneElenco s) { modelli_[static_cast<size_t>(s)]->aggiorna(); }

// Takes the codes as texts at the moment of loading. A box without a choice, as after the Delete
// key, gives an empty text.
ParametriElenchi ELENCO::parametri() const {
    ParametriElenchi p;
    for (size_t i = 0; i < 12; ++i) p.esclusi[i] = Combo1A[i]->currentText();
    p.nonEsposta1 = ComboX1->currentText();
    p.nonEsposta2 = ComboX2->currentText();
    p.reverse1 = ComboY1->currentText();
    p.reverse2 = ComboY2->currentText();
    return p;
}

// Takes a picture of the frontispiece for the checks and for the building of the records. Greyed
// fields are read as well, so the flags for the kind of taxpayer, the other declarant and the kind
// of communication travel with the values.
FrontespizioComunicazione ELENCO::frontespizio() const {
    // The result of findChild() is used at once, so each name must belong to a control of that
    // type: renaming a field in its page means renaming it here. displayText() gives the text as
    // the field shows it.
    const auto t = [this](const char* nome) { return findChild<QLineEdit*>(QLatin1String(nome))->displayText(); };
    const auto scelta = [this](const char* nome) { return findChild<QComboBox*>(QLatin1String(nome))->currentText(); };
    FrontespizioComunicazione f;
    f.codiceFiscale = text1->text();
    f.partitaIva = text2->text();
    f.denominazione = text3->text();
    f.codiceAttivita = t("text1xx");
    f.telefono = t("Text9a");
    f.email = t("Text9b");
    f.personaGiuridica = Option1->isChecked();
    f.personaFisica = Option2->isChecked();
    f.cognome = t("text500");
    f.nome = t("text501");
    f.dataNascita = t("text502");
    f.comuneNascita = t("text503");
    f.provinciaNascita = t("text504");
    f.sesso = scelta("Combo500");
    f.anno = text10->text();
    f.intermediario = t("text7");
    f.numeroCaf = t("text8");
    f.dataImpegno = t("text9");
    // The index and not the text: -1 when nothing was chosen.
    f.tipoImpegno = findChild<QComboBox*>(QStringLiteral("combo2"))->currentIndex();
    f.altroDichiarante = Check1->isChecked();
    f.cfDichiarante = t("Text601");
    f.caricaDichiarante = Combo601->currentText();
    f.inizioProcedura = t("Text602");
    f.fineProcedura = t("Text603");
    f.denominazioneDichiarante = t("Text604");
    f.cognomeDichiarante = t("Text605");
    f.nomeDichiarante = t("Text606");
    f.sessoDichiarante = scelta("Combo602");
    f.dataNascitaDichiarante = t("Text607");
    f.comuneDichiarante = t("Text608");
    f.provinciaDichiarante = t("Text609");
    f.ordinaria = Option10->isChecked();
    f.sostitutiva = Option11->isChecked();
    f.protocolloComunicazione = Text650->text();
    f.protocolloDocumento = Text651->text();
    return f;
}

// An empty path means that nothing was written. In that case the same values `f` are searched for
// a refused date, so the field brought back is judged on what was just tried and not on a second
// reading.
void ELENCO::generaFile() {
    const FrontespizioComunicazione f = frontespizio();
    const QString percorso = ScriviFileComunicazione(f, elenchi_);
    if (!percorso.isEmpty()) Label999->setText(percorso);
    else riprendiData(DataFrontespizioRifiutata(f));
}

// The values are read once, before any question to the user, and the same list serves both the
// saving and, when that gives false, the search for the date to correct.
void ELENCO::salva() {
    const QStringList valori = valoriSalvati();
    if (!EseguiChiedendo([&](Domande& domande) { return SalvaComunicazione(valori, elenchi_, domande); }))
        riprendiData(DataNonSalvabile(valori));
}

void ELENCO::riprendiData(const QString& nome) {
    // No date is to blame. The test is needed because findChild() with a null name would return
    // the first date field of the window.
    if (nome.isEmpty()) return;
    // Its page comes forward, also for a field greyed by the other kind of taxpayer, which cannot take the focus.
    if (auto* campo = findChild<CampoData*>(nome)) campo->riprendiPerCorreggere();
}

// Without a work to apply the window stays as it was. The warnings come last, once the normal
// pointer is back and the values they speak of are on screen.
void ELENCO::apri() {
    const std::optional<LavoroLetto> lavoro = EseguiChiedendo([](Domande& domande) { return ApriComunicazione(domande); });
    if (!lavoro) return;
    servizi().puntatoreAttesa(true);
    applicaLavoro(*lavoro);
    servizi().puntatoreAttesa(false);
    AvvisaLavoroIncompleto(lavoro->avvisi);
}

// One text for each entry of VociFrontespizio(), in that order. The position is the only link
// between a value and its control, since no name is written along; applicaLavoro() relies on the
// same order.
QStringList ELENCO::valoriSalvati() const {
    QStringList valori;
    for (const VoceSalvata& voce : VociFrontespizio()) {
        const QString nome = QLatin1String(voce.controllo);
        switch (voce.tipo) {
        case TipoVoceSalvata::Opzione:
            valori << (findChild<QAbstractButton*>(nome)->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        case TipoVoceSalvata::Testo:
        case TipoVoceSalvata::Data: valori << findChild<QLineEdit*>(nome)->displayText(); break;
        case TipoVoceSalvata::Scelta:
        case TipoVoceSalvata::SceltaConSpazio: valori << QString::number(findChild<QComboBox*>(nome)->currentIndex()); break;
        }
    }
    return valori;
}

// The reverse of valoriSalvati(), value by value, followed by the lists. With fewer values than
// entries the remaining controls keep what they show, and values in excess are ignored.
void ELENCO::applicaLavoro(const LavoroLetto& lavoro) {
    const auto& voci = VociFrontespizio();
    // In the file's order, through the controls' own reactions: an option set enables or greys its fields
    // before they receive their values.
    for (qsizetype i = 0; i < lavoro.valori.size() && i < static_cast<qsizetype>(voci.size()); ++i) {
        const VoceSalvata& voce = voci[static_cast<size_t>(i)];
        const QString nome = QLatin1String(voce.controllo);
        const QString& v = lavoro.valori[i];
        switch (voce.tipo) {
        case TipoVoceSalvata::Opzione: {
            auto* b = findChild<QAbstractButton*>(nome);
            // A radio button is never switched off directly: it goes off when its partner receives
            // "True". "False" therefore acts on check boxes alone.
            if (v == QLatin1String("True")) b->setChecked(true);
            else if (v == QLatin1String("False") && !b->autoExclusive()) b->setChecked(false);
            break;
        }
        case TipoVoceSalvata::Testo:
        case TipoVoceSalvata::Data: findChild<QLineEdit*>(nome)->setText(v); break;
        case TipoVoceSalvata::Scelta:
        case TipoVoceSalvata::SceltaConSpazio: {
            auto* c = findChild<QComboBox*>(nome);
            const int p = v.toInt();
            // -1 is a good value and means no choice. An index beyond the entries, as when the VAT
            // table has become shorter since the saving, leaves the box as it is.
            if (p >= -1 && p < c->count()) c->setCurrentIndex(p);
            break;
        }
        }
    }
    // All seven lists are replaced together, so every model has to be refreshed. The path follows
    // because the fiscal code may be another one.
    elenchi_ = lavoro.elenchi;
    for (int s = 0; s < NumeroSezioni; ++s) aggiornaElenco(static_cast<SezioneElenco>(s));
    aggiornaPercorso();
}

// Keys only: the digits-only fields, Delete in the code boxes, F5 in the DF name.
bool ELENCO::eventFilter(QObject* o, QEvent* e) {
    // Returning false lets the event go on to the control; true stops it here.
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Tab and Backtab are let through first: Tab carries a text of its own, which the digit test
    // would refuse, and the user could not leave the field by keyboard.
    if (o->property("soloCifre").toBool() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
        const QString t = k->text();
        // Keys without text, such as the arrows, pass, and so does Backspace. isDigit() is also
        // true for the digits of other scripts, hence the second test that keeps to the plain 0 to
        // 9.
        if (!t.isEmpty() && t != QLatin1String("\b") && !(t.size() == 1 && t[0].isDigit() && t[0] < u'\x7f')) {
            servizi().beep();
            return true;
        }
    }
    // Only the boxes of the VAT codes have this filter installed, so Delete empties no other
    // choice.
    if (auto* c = qobject_cast<QComboBox*>(o); c && k->key() == Qt::Key_Delete) {
        c->setCurrentIndex(-1);
        return true;
    }
    if (o == Text700 && k->key() == Qt::Key_F5) {
        RicercaF5NelCampo(*Text700, TipoRicerca::Ricerca2);
        Text700->setText(Text700->text().trimmed());
        // The focus stays in the field after the search, so the look-up made on leaving is called
        // here for the name just found.
        nomeDFLasciato();
        return true;
    }
    return false;
}

// The hint goes away in any case, also for an empty name. When no code is found for the name, the
// one already in `Text702` stays.
void ELENCO::nomeDFLasciato() {
    CancellaSuggerimento();
    if (Text700->text().isEmpty()) return;
    QString cf;
    if (CodiceFiscaleDaNome(Text700->text(), cf)) Text702->setText(cf);
}

void ELENCO::carica(SezioneElenco s) {
    // No progress bar: the busy pointer while the register is read, the rows shown before the warnings.
    ErroreArchivio errore;
    // While the register is read, the first function given lets the window repaint but holds back
    // keys and clicks, so the user cannot start a second load or change the list being filled. The
    // second one shows the rows.
    EseguiChiedendo([&](Domande& domande) {
        return CaricaDaRegistri(
            s, elenco(s), parametri(), domande, errore,
            [](int) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
            [this, s] { aggiornaElenco(s); });
    });
    (void)Riportato(errore);
}

// Asks first and looks at the selection afterwards; with nothing selected it ends there. With
// several rows selected the first one alone is removed, so each confirmation costs one row.
void ELENCO::eliminaRiga(SezioneElenco s) {
    if (Messaggio(QStringLiteral("Eliminare dall'elenco la riga selezionata? "), tipo_messaggio::DomandaSiNoPredefinitoNo,
                  QStringLiteral("Attenzione")) != risposta::Si)
        return;
    const std::vector<int> selezionate = RigheSelezionate(viste_[static_cast<size_t>(s)]);
    if (selezionate.empty()) return;
    RimuoviRigaScelta(viste_[static_cast<size_t>(s)], selezionate.front());
}

// Copies the list as it stands: titles in row 1, data from row 2. The sheet counts rows and
// columns from 1 and the cells count from 0, hence c + 1.
void ELENCO::copiaNelFoglio(SezioneElenco s) {
    const PulsantiElenco& p = pulsantiElenco[static_cast<int>(s)];
    const auto& colonne = ColonneDi(s);
    const auto& righe = elenco(s);
    RiempiFoglioReport([&](FoglioDati& foglio) {
        for (int c = 0; c < p.colonneCopiate; ++c)
            foglio.impostaTesto(1, c + 1, QString::fromUtf8(colonne[static_cast<size_t>(c)].titolo));
        int r = 2;
        for (const RigaElenco& riga : righe) {
            // A row with fewer cells than the columns copied leaves the rest blank. The first cell
            // passes through NomeDaElenco() instead of being copied as it is.
            for (int c = 0; c < p.colonneCopiate && c < riga.celle.size(); ++c)
                foglio.impostaTesto(r, c + 1, c == 0 ? NomeDaElenco(riga.celle[0]) : riga.celle[c]);
            ++r;
        }
        // `r` is one past the last row written: with three rows of data it ends at 5 and the
        // widths are fitted on rows 1 to 4; with an empty list on the titles alone.
        foglio.adattaLarghezzaColonne(1, 1, r - 1, p.colonneAdattate, false);
    });
}

// Writes the chosen rental type into every selected FE row, in cell 9, the last of the ten columns
// that copiaNelFoglio() takes. Row numbers of the view are used directly as positions in the list,
// so the view must show the list in its own order.
void ELENCO::assegnaNoleggio() {
    QString tipo;
    if (!ELENCO2X::scegli(this, tipo)) return;
    auto& righe = elenco(SezioneElenco::FE);
    for (int r : RigheSelezionate(viste_[0])) righe[static_cast<size_t>(r)].imposta(9, tipo);
    // The number of rows has not changed, so a repaint is enough.
    viste_[0]->viewport()->update();
}

void ELENCO::sfoglia() {
    // A cancelled choice brings back the file chosen the previous time (none: an empty label), also over the path
    // that "Generazione file" put there.
    const QString scelto = servizi().scegliFileDaAprire(QString(), CartellaSpesometro(), QString());
    if (!scelto.isEmpty()) sceltoConSfoglia_ = scelto;
    Label999->setText(sceltoConSfoglia_);
}

// Adds a row only if the amount can be read and AggiungiDF() accepts the rest. On a refusal the
// fields keep their text, so the user corrects one thing and tries again; after a success they are
// emptied for the next entry, except the rental choice.
void ELENCO::inserisciDF() {
    VoceDF v;
    v.nome = Text700->text();
    v.codiceFiscale = Text702->text();
    v.data = Text703->testo();
    if (!LeggiImporto(Text705, v.importo)) return;
    v.noleggio = Combo800x->currentText();
    const EsitoVoce esito = AggiungiDF(v, elenco(SezioneElenco::DF));
    if (!esito.aggiunta) {
        if (!esito.fuoco.isEmpty()) Text703->riprendiPerCorreggere();  // the date wholly selected, to retype
        return;
    }
    modelli_[static_cast<size_t>(SezioneElenco::DF)]->aggiunte();
    Text700->clear();
    Text702->clear();
    Text703->azzera();
    Text705->clear();
    Text700->setFocus();
    SuggerimentoF5();  // the name's hint, as on entering it
}

// Same course as inserisciDF(), for the fields of either foreign section.
void ELENCO::inserisciEstera(SezioneElenco s) {
    CampiEsteri& c = s == SezioneElenco::FN ? fn_ : se_;
    VoceEstera v;
    // The amounts come first and stop everything when one cannot be read; a refused taxable amount
    // also keeps the tax from being read.
    if (!LeggiImporto(c.imponibile, v.imponibile) || !LeggiImporto(c.imposta, v.imposta)) return;
    // The ten positions have the same order as the labels in paginaEstera(): 0 is the company
    // name, 6 the birth date.
    for (size_t i = 0; i < 10; ++i) v.anagrafica[i] = c.anagrafica[i]->displayText();
    if (c.codiceIva) v.codiceIva = c.codiceIva->text();
    v.data = c.data->testo();
    v.numero = c.numero->text();
    if (s == SezioneElenco::FN) v.noleggio = Combo800->currentText();
    const EsitoVoce esito = AggiungiEstera(s, v, elenco(s));
    if (!esito.aggiunta) {
        riprendiData(esito.fuoco);  // the date refused wholly selected, to retype
        return;
    }
    modelli_[static_cast<size_t>(s)]->aggiunte();
    // The birth date is among these ten fields and needs azzera() to get its empty mask back; the
    // others are simply cleared. `Combo800` is not touched, so the rental choice holds for the
    // next row.
    for (QLineEdit* e : c.anagrafica) {
        if (auto* d = qobject_cast<CampoData*>(e)) d->azzera();
        else e->clear();
    }
    if (c.codiceIva) c.codiceIva->clear();
    c.data->azzera();
    c.numero->clear();
    c.imponibile->clear();
    c.imposta->clear();
    c.anagrafica[0]->setFocus();
}

// Four dialogs for the first four sections. The index stays in range because paginaElenco() makes
// the manual button just for the sections that can also be loaded from the registers.
void ELENCO::apriDialogo(SezioneElenco s) {
    static const DialogoElenco dialoghi[] = {DialogoElenco::ELENCO2, DialogoElenco::ELENCO3, DialogoElenco::ELENCO2CC,
                                             DialogoElenco::ELENCO3CA};
    // The dialog works directly on the section's list and calls the function given to show what
    // was added. exec() returns only when the dialog closes, so the list and this window outlive
    // it.
    DialogoDocumento dialogo(dialoghi[static_cast<int>(s)], elenco(s),
                             [this, s] { modelli_[static_cast<size_t>(s)]->aggiunte(); }, this);
    PreparaFinestra(&dialogo, {Posto::Centro});
    dialogo.exec();
}

}  // namespace plimo
