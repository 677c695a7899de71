/*
 * Shows the management parameters on tabbed pages and writes them back when confirmed. Everything
 * passes through a `MascheraParges`: the constructor builds the pages, loads one and hands it to
 * `mostraMaschera`; on OK, `salva` collects another with `maschera` and passes it to
 * `SalvaParges`. The background colour is the one value kept outside the controls, in `colore_`,
 * because its label only displays it. The controls must all exist before `mostraMaschera` runs,
 * since it writes to them without checking the pointers.
 */
#include "shell/ui/parges_finestra.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/registro_finestre.h"
#include "shell/programma.h"
#include "shell/ui/mdiform1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace plimo {

namespace {

// A path shown in a sunken label.
QLabel* percorso(QWidget* parent, const char* nome) {
    QLabel* l = kit::Etichetta(parent, QString(), QLatin1String(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    // A label takes its size from its text, so without a minimum width an empty path would shrink
    // to almost nothing.
    l->setMinimumWidth(320);
    // The path can be selected and copied but not typed over: the user changes it through the
    // button beside it.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A colour as the parameters keep it (red in the low byte) and as the chooser takes it (0xRRGGBB).
quint32 inRgb(qint32 windows) {
    // Swaps the outer bytes and leaves green where it is. For example 0xC08040 (red 0x40, green
    // 0x80, blue 0xC0) becomes 0x4080C0. The masks drop whatever stands above the low 24 bits.
    return (quint32(windows & 0xFF) << 16) | (quint32(windows) & 0xFF00) | ((quint32(windows) >> 16) & 0xFF);
}
// The same swap the other way: 0x4080C0 gives 0xC08040 again, so a colour that goes to the chooser
// and comes back unchanged keeps its 24 bits.
qint32 daRgb(quint32 rgb) { return qint32(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF)); }

}  // namespace

// Lists every font family Qt knows, proportional ones included; the note on the printer page asks
// the user to pick a fixed-width one. The same list fills `list3_` and is passed to
// `CaricaMascheraParges`.
QStringList CaratteriStampante() { return QFontDatabase::families(); }

// Builds the pages one after the other, each in its own block so that the local layout names can
// be reused, and loads the stored values only at the end. The slots connected here change controls
// and `colore_` only; nothing is stored until `salva`.
Parges::Parges(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Parges"));
    setWindowTitle(QStringLiteral("Parametri di gestione"));

    tabPro1_ = kit::Campo<QTabWidget>(this, QStringLiteral("TabPro1"));

    // "Ambiente"
    auto* ambiente = new QWidget(tabPro1_);
    {
        auto* l = new QGridLayout(ambiente);
        label22_ = kit::Etichetta(ambiente, QString(), QStringLiteral("Label22"));
        label22_->setFixedSize(48, 20);
        label22_->setFrameShape(QFrame::Box);
        // A label normally lets its parent show through. Without this the colour that
        // `mostraColore` puts in the palette would not be painted.
        label22_->setAutoFillBackground(true);
        auto* command8 = kit::Pulsante(ambiente, QStringLiteral("..."), QStringLiteral("command8"));
        auto* colore = new QHBoxLayout;
        colore->addWidget(
            kit::Etichetta(ambiente, QStringLiteral("Colore di sfondo programma:"), QStringLiteral("Label1")));
        colore->addWidget(label22_);
        colore->addWidget(command8);
        colore->addStretch(1);
        l->addLayout(colore, 0, 0, 1, 2);
        // The position in `stile_` is the value stored as `stile`: 0 for no background, 1 to 3 for
        // the styles. `mostraMaschera` and `maschera` both rely on it, so changing the order would
        // change the meaning of saved parameters.
        stile_[0] = kit::Opzione(ambiente, QStringLiteral("Senza sfondo"), QStringLiteral("Option5"));
        stile_[1] = kit::Opzione(ambiente, QStringLiteral("Stile 1"), QStringLiteral("Option6"));
        stile_[2] = kit::Opzione(ambiente, QStringLiteral("Stile 2"), QStringLiteral("Option19"));
        stile_[3] = kit::Opzione(ambiente, QStringLiteral("Stile 3"), QStringLiteral("Option20"));
        // The styles take rows 1 to 3 of the left column, with the check boxes beside them over
        // the same rows, so the next free row is 4. The notes options need a group of their own:
        // Qt makes radio buttons with the same parent exclude one another, and choosing a notes
        // type would otherwise clear the style.
        l->addWidget(kit::Gruppo(ambiente, {stile_[0], stile_[1], stile_[2], stile_[3]}), 1, 0, 3, 1);
        check21_ = kit::Casella(ambiente, QStringLiteral("Immagine sfondo programma"), QStringLiteral("Check21"));
        check1_ = kit::Casella(ambiente, QStringLiteral("Mostra toolbar"), QStringLiteral("Check1"));
        check11_ = kit::Casella(ambiente, QStringLiteral("Mostra barra di stato"), QStringLiteral("Check11"));
        check12_ =
            kit::Casella(ambiente, QStringLiteral("Mostra agenda all'avvio del programma"), QStringLiteral("Check12"));
        check4A_ =
            kit::Casella(ambiente, QStringLiteral("Completamento automatico descrizioni"), QStringLiteral("Check4A"));
        check80_ = kit::Casella(ambiente, QStringLiteral("Finestra alternativa Condizioni pagamento"),
                                QStringLiteral("Check80"));
        auto* caselle = new QVBoxLayout;
        for (QCheckBox* c : {check21_, check1_, check11_, check12_, check4A_, check80_}) caselle->addWidget(c);
        l->addLayout(caselle, 1, 1, 3, 1);
        option3_ = kit::Opzione(ambiente, QStringLiteral("Notebook"), QStringLiteral("Option3"));
        option4_ = kit::Opzione(ambiente, QStringLiteral("Notecards"), QStringLiteral("Option4"));
        l->addWidget(kit::Gruppo(ambiente, {option3_, option4_}, kit::InRiga), 4, 0);
        auto* numeri = new QFormLayout;
        text100_ = kit::Nominato(new CampoNumero(ambiente, 4), QStringLiteral("text100"));
        text800_ = kit::Nominato(new CampoNumero(ambiente, 4), QStringLiteral("text800"));
        numeri->addRow(kit::Etichetta(ambiente, QStringLiteral("Numero massimo descrizioni nelle finestre di ricerca:"),
                                      QStringLiteral("Label9")),
                       text100_);
        numeri->addRow(
            kit::Etichetta(ambiente, QStringLiteral("Segnalazione backup giorni:"), QStringLiteral("Label36")),
            text800_);
        l->addLayout(numeri, 5, 0, 1, 2);
        calcolatrice_ = percorso(ambiente, "LabelCalcolatrice");
        auto* sceltaCalcolatrice =
            kit::Pulsante(ambiente, QStringLiteral("..."), QStringLiteral("CommandCalcolatrice"));
        auto* riga = new QHBoxLayout;
        riga->addWidget(
            kit::Etichetta(ambiente, QStringLiteral("Calcolatrice:"), QStringLiteral("LabelCalcolatriceTitolo")));
        riga->addWidget(calcolatrice_, 1);
        riga->addWidget(sceltaCalcolatrice);
        l->addLayout(riga, 6, 0, 1, 2);
        // The chooser works on `rgb` in place, starting from the present colour. Only when it
        // reports a choice is the value converted back and shown; otherwise `colore_` stays as it
        // was.
        connect(command8, &QPushButton::clicked, this, [this] {
            quint32 rgb = inRgb(colore_);
            if (servizi().scegliColore(rgb)) mostraColore(daRgb(rgb));
        });
        connect(sceltaCalcolatrice, &QPushButton::clicked, this, [this] {
            const QString scelto = servizi().scegliFileDaAprire(QStringLiteral("Calcolatrice"),
                                                                 QStringLiteral("/usr/bin"), QStringLiteral("Programmi (*)"));
            // An empty answer means that no file was chosen, and the path already shown is kept.
            // The other path buttons of this window follow the same rule.
            if (!scelto.isEmpty()) calcolatrice_->setText(scelto);
        });
    }
    tabPro1_->addTab(ambiente, QStringLiteral("Ambiente"));

    // "Stampante"
    auto* stampante = new QWidget(tabPro1_);
    {
        auto* l = new QGridLayout(stampante);
        list3_ = kit::Campo<QListWidget>(stampante, QStringLiteral("List3"));
        list3_->addItems(CaratteriStampante());
        l->addWidget(kit::Etichetta(stampante, QStringLiteral("Carattere di stampa"), QStringLiteral("Label10")), 0, 0);
        // The list covers rows 1 to 6 of the left column, which is why the note goes in row 7. The
        // numbers and the orientation share the right column beside it.
        l->addWidget(list3_, 1, 0, 6, 1);
        auto* nota = kit::Etichetta(
            stampante,
            QStringLiteral("Il carattere non deve essere proporzionale (selezionare ad esempio il Courier New)"),
            QStringLiteral("Label11"));
        nota->setWordWrap(true);
        l->addWidget(nota, 7, 0, 1, 2);
        auto* numeri = new QFormLayout;
        text50_ = kit::Nominato(new CampoNumero(stampante, 3), QStringLiteral("text50"));
        text51_ = kit::Nominato(new CampoNumero(stampante, 4), QStringLiteral("text51"));
        text801_ = kit::Nominato(new CampoNumero(stampante, 3), QStringLiteral("Text801"));
        text802_ = kit::Nominato(new CampoNumero(stampante, 3), QStringLiteral("Text802"));
        numeri->addRow(kit::Etichetta(stampante, QStringLiteral("Dimensione:"), QStringLiteral("Label4")), text50_);
        numeri->addRow(kit::Etichetta(stampante, QStringLiteral("Numero righe per pagina:"), QStringLiteral("Label5")),
                       text51_);
        numeri->addRow(kit::Etichetta(stampante, QStringLiteral("Margine sinistro mm:"), QStringLiteral("Label41")),
                       text801_);
        numeri->addRow(kit::Etichetta(stampante, QStringLiteral("Margine alto mm:"), QStringLiteral("Label40")),
                       text802_);
        combo5_ = kit::Campo<QComboBox>(stampante, QStringLiteral("Combo5"));
        combo5_->addItems(ValoriZoomAnteprima());
        numeri->addRow(kit::Etichetta(stampante, QStringLiteral("Zoom anteprima:"), QStringLiteral("Label6")), combo5_);
        l->addLayout(numeri, 1, 1);
        option10_ = kit::Opzione(stampante, QStringLiteral("Orientamento verticale"), QStringLiteral("Option10"));
        option11_ = kit::Opzione(stampante, QStringLiteral("Orientamento orizzontale"), QStringLiteral("Option11"));
        l->addWidget(kit::Gruppo(stampante, {option10_, option11_}), 2, 1);
    }
    tabPro1_->addTab(stampante, QStringLiteral("Stampante"));

    // "Contabile"
    auto* contabile = new QWidget(tabPro1_);
    {
        auto* l = new QFormLayout(contabile);
        text1_ = kit::Campo<CampoImporto>(contabile, QStringLiteral("text1"));
        text1_->impostaCifreIntere(3);
        l->addRow(kit::Etichetta(contabile, QStringLiteral("Importo minimo iva a debito:"), QStringLiteral("Label7")),
                  text1_);
        check28_ =
            kit::Casella(contabile, QStringLiteral("Registrazione costo Iva indetraibile"), QStringLiteral("Check28"));
        l->addRow(check28_);
    }
    tabPro1_->addTab(contabile, QStringLiteral("Contabile"));

    // "Rete"
    auto* rete = new QWidget(tabPro1_);
    {
        auto* l = new QVBoxLayout(rete);
        option1_ = kit::Opzione(rete, QStringLiteral("Monoutente"), QStringLiteral("Option1"));
        option2_ = kit::Opzione(rete, QStringLiteral("Rete "), QStringLiteral("Option2"));
        l->addWidget(kit::Gruppo(rete, {option1_, option2_}, kit::InRiga));
        label28_ = kit::Etichetta(
            rete,
            QStringLiteral("Percorso completo del programma (") + NomeEseguibile() + QStringLiteral(") sul server"),
            QStringLiteral("Label28"));
        label29_ = percorso(rete, "Label29");
        command9_ = kit::Pulsante(rete, QStringLiteral("Sfoglia"), QStringLiteral("Command9"));
        auto* riga = new QHBoxLayout;
        riga->addWidget(label29_, 1);
        riga->addWidget(command9_);
        l->addWidget(label28_);
        l->addLayout(riga);
        l->addWidget(kit::Etichetta(
            rete, QStringLiteral("Dopo aver confermato riavviare  il programma per rendere effettiva la scelta"),
            QStringLiteral("Label2")));
        l->addStretch(1);
        // One connection is enough for both options: they exclude one another, so `option1_`
        // toggles whenever the choice passes from one to the other. The slot ignores the signal's
        // value and reads `option2_`.
        connect(option1_, &QRadioButton::toggled, this, [this] { aggiornaRete(); });
        connect(command9_, &QPushButton::clicked, this, [this] {
            const QString nome = NomeEseguibile();
            // The filter is built as "name (name)", so the dialog offers only files called exactly
            // like the program's executable.
            const QString scelto = servizi().scegliFileDaAprire(label28_->text(), QDir::rootPath(),
                                                                 nome + QStringLiteral(" (") + nome + u')');
            if (!scelto.isEmpty()) label29_->setText(scelto);
        });
    }
    tabPro1_->addTab(rete, QStringLiteral("Rete"));

    // "Excel"
    auto* excel = new QWidget(tabPro1_);
    {
        auto* l = new QVBoxLayout(excel);
        check25_ = kit::Casella(excel, QStringLiteral("Carica dati in Excel al posto del foglio elettronico di Plimo"),
                                QStringLiteral("Check25"));
        label32_ = percorso(excel, "Label32");
        auto* command12 = kit::Pulsante(excel, QStringLiteral("Sfoglia"), QStringLiteral("Command12"));
        auto* riga = new QHBoxLayout;
        riga->addWidget(label32_, 1);
        riga->addWidget(command12);
        l->addWidget(check25_);
        l->addWidget(kit::Etichetta(excel, QStringLiteral("Percorso completo del programma Excel.exe "),
                                    QStringLiteral("Label39")));
        l->addLayout(riga);
        l->addStretch(1);
        connect(command12, &QPushButton::clicked, this, [this] {
            const QString scelto = servizi().scegliFileDaAprire(QStringLiteral("Programma del foglio elettronico"),
                                                                 QStringLiteral("/usr/bin"), QStringLiteral("Programmi (*)"));
            if (!scelto.isEmpty()) label32_->setText(scelto);
        });
    }
    tabPro1_->addTab(excel, QStringLiteral("Excel"));

    // "Immagine"
    auto* immagine = new QWidget(tabPro1_);
    {
        auto* l = new QGridLayout(immagine);
        text700_ = kit::Campo<QLineEdit>(immagine, QStringLiteral("TEXT700"));
        auto* command11 = kit::Pulsante(immagine, QStringLiteral("..."), QStringLiteral("Command11"));
        l->addWidget(kit::Etichetta(immagine, QStringLiteral("Percorso"), QStringLiteral("Label37")), 0, 0);
        l->addWidget(text700_, 0, 1);
        l->addWidget(command11, 0, 2);
        // Here the stored value is the position plus one: 1 for JPEG, 2 for BMP, 3 for TIF.
        // `mostraMaschera` takes the one away and `maschera` adds it again.
        formato_[0] = kit::Opzione(immagine, QStringLiteral("JPEG"), QStringLiteral("Option7"));
        formato_[1] = kit::Opzione(immagine, QStringLiteral("BMP"), QStringLiteral("Option8"));
        formato_[2] = kit::Opzione(immagine, QStringLiteral("TIF"), QStringLiteral("Option9"));
        l->addWidget(kit::Gruppo(immagine, {formato_[0], formato_[1], formato_[2]}), 1, 0, 1, 2);
        check17_ =
            kit::Casella(immagine, QStringLiteral("Registra immagine fattura acquisto"), QStringLiteral("Check17"));
        check18_ =
            kit::Casella(immagine, QStringLiteral("Registra immagine fattura vendita"), QStringLiteral("Check18"));
        check19_ = kit::Casella(immagine, QStringLiteral("Richiesta conferma"), QStringLiteral("Check19"));
        auto* caselle = new QVBoxLayout;
        for (QCheckBox* c : {check17_, check18_, check19_}) caselle->addWidget(c);
        l->addLayout(caselle, 2, 0, 1, 3);
        l->setRowStretch(3, 1);
        connect(command11, &QPushButton::clicked, this, [this] {
            // The folder dialog opens on the path now in the field. Unlike the other paths this
            // one is an edit field, so what the user types by hand is collected by `maschera` as
            // well.
            const QString scelta = servizi().scegliCartella(QStringLiteral("Selezione directory"), text700_->text());
            if (!scelta.isEmpty()) text700_->setText(QDir::toNativeSeparators(scelta));
        });
    }
    tabPro1_->addTab(immagine, QStringLiteral("Immagine"));

    // "Posta elettr."
    auto* posta = new QWidget(tabPro1_);
    {
        auto* l = new QVBoxLayout(posta);
        option242_ = kit::Opzione(posta, QStringLiteral("Outlook"), QStringLiteral("Option242"));
        option243_ = kit::Opzione(posta, QStringLiteral("Thunderbird"), QStringLiteral("Option243"));
        option244_ = kit::Opzione(posta, QStringLiteral("Altro (senza allegati)"), QStringLiteral("Option244"));
        l->addWidget(kit::Gruppo(posta, {option242_, option243_, option244_}));
        // One path serves the whole page. It is kept as `percorsoThunderbird` whichever mail
        // program is selected, so switching the option does not lose it.
        label38_ = percorso(posta, "Label38");
        auto* xpButton203 = kit::Pulsante(posta, QStringLiteral("..."), QStringLiteral("XPButton203"));
        auto* riga = new QHBoxLayout;
        riga->addWidget(label38_, 1);
        riga->addWidget(xpButton203);
        l->addWidget(kit::Etichetta(posta, QStringLiteral("Nome e percorso"), QStringLiteral("Label17")));
        l->addLayout(riga);
        l->addStretch(1);
        connect(xpButton203, &QPushButton::clicked, this, [this] {
            const QString scelto = servizi().scegliFileDaAprire(QStringLiteral("Nome e percorso"),
                                                                 QStringLiteral("/usr/bin"), QStringLiteral("Programmi (*)"));
            if (!scelto.isEmpty()) label38_->setText(scelto);
        });
    }
    tabPro1_->addTab(posta, QStringLiteral("Posta elettr."));

    const kit::Pulsanti pulsanti = kit::OkAnnulla(this);
    connect(pulsanti.ok, &QPushButton::clicked, this, &Parges::salva);
    connect(pulsanti.annulla, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(tabPro1_);
    colonna->addLayout(pulsanti.riga);

    // What is stored now, also when another workstation changed it. Parameters that cannot be read close the
    // window: nothing wrong is shown to be saved back.
    MascheraParges m;
    // The installed fonts go in with the request, and `m` comes back filled. The wait pointer is
    // released right after, ahead of the error test, so that both outcomes leave it off.
    const ErroreArchivio letti = CaricaMascheraParges(CaratteriStampante(), m);
    servizi().puntatoreAttesa(false);
    if (Riportato(letti)) {
        // The window is still under construction here, and whoever is creating it has yet to
        // receive it. A timer of zero puts the closing off until control is back in the event
        // loop; with `this` as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { ChiudiFinestra(this); });
        return;
    }
    // This completes the same `m`, so it has to come before `mostraMaschera`. Folder and
    // executable name are the two that `salva` hands to `SalvaParges`.
    LeggiRete(m, CartellaProgramma(), NomeEseguibile());
    mostraMaschera(m);
}

// The only place that changes `colore_`, so the value to be saved and the colour on screen stay
// together. The low byte is red: 0xC08040 is shown as red 64, green 128, blue 192.
void Parges::mostraColore(qint32 colore) {
    colore_ = colore;
    QPalette tavolozza = label22_->palette();
    tavolozza.setColor(QPalette::Window, QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF));
    label22_->setPalette(tavolozza);
}

// The server path matters only for network use, so its caption, label and button are enabled with
// `option2_`. The path itself is not cleared: going to single user and back finds it again.
void Parges::aggiornaRete() {
    const bool rete = option2_->isChecked();
    command9_->setEnabled(rete);
    label29_->setEnabled(rete);
    label28_->setEnabled(rete);
}

// Writes every value of `m` to its control; `maschera` is its mirror image. A new field needs a
// line in both, otherwise saving would pass on the default of `MascheraParges` instead of the
// stored value.
void Parges::mostraMaschera(const MascheraParges& m) {
    mostraColore(m.coloreSfondo);
    // A stored value outside the range still has to select a button: -1 ends up as 0, no
    // background, and 7 as 3, the last style. Without the clamp it would index past the array.
    stile_[std::clamp(m.stile, 0, 3)]->setChecked(true);
    check21_->setChecked(m.immagineSfondo);
    check1_->setChecked(m.mostraToolbar);
    check11_->setChecked(m.mostraBarraStato);
    check12_->setChecked(m.agendaAllAvvio);
    check4A_->setChecked(m.completamentoAutomatico);
    check80_->setChecked(m.condizioniAlternative);
    (m.tipoNotes == 2 ? option4_ : option3_)->setChecked(true);
    text100_->impostaValore(m.descrizioniRicerca);
    text800_->impostaValore(m.giorniPromemoriaBackup);
    calcolatrice_->setText(m.calcolatrice);

    // Selection and current row are both cleared first, so a font that is empty or not installed
    // leaves the list with nothing chosen. `maschera` then returns an empty font name.
    list3_->clearSelection();
    list3_->setCurrentRow(-1);
    const auto trovati = list3_->findItems(m.carattereStampa, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!m.carattereStampa.isEmpty() && !trovati.isEmpty()) {
        list3_->setCurrentItem(trovati.first());
        list3_->scrollToItem(trovati.first());
    }
    text50_->impostaValore(m.dimensioneCarattere);
    text51_->impostaValore(m.righePerPagina);
    text801_->impostaValore(m.margineSinistro);
    text802_->impostaValore(m.margineAlto);
    (m.orientamento == 1 ? option11_ : option10_)->setChecked(true);
    // `findText` gives -1 for a zoom that is not in the list, which leaves the box without a
    // choice. That has to be set explicitly, because a combo box selects its first entry when it
    // is filled.
    combo5_->setCurrentIndex(combo5_->findText(m.zoomAnteprima, Qt::MatchExactly));
    // An empty zoom means no choice, whatever the search for an empty text may have found.
    if (m.zoomAnteprima.isEmpty()) combo5_->setCurrentIndex(-1);

    text1_->impostaImporto(m.importoMinimoIvaDebito);
    check28_->setChecked(m.costoIvaIndetraibile);

    (m.rete ? option2_ : option1_)->setChecked(true);
    label29_->setText(m.percorsoRete);
    // Called directly because the signal is not certain to come: if neither option was selected
    // before, selecting `option2_` does not toggle `option1_`.
    aggiornaRete();

    check25_->setChecked(m.usaFoglioEsterno);
    label32_->setText(m.programmaFoglio);

    text700_->setText(m.cartellaImmagini);
    // Brought into 1 to 3 before the one is taken away: a stored 0 gives position 0, JPEG, and a 9
    // gives position 2, TIF.
    formato_[std::clamp(m.formatoImmagini, 1, 3) - 1]->setChecked(true);
    check17_->setChecked(m.immaginiAcquisti);
    check18_->setChecked(m.immaginiVendite);
    check19_->setChecked(m.immaginiConferma);

    (m.programmaPosta == 1 ? option242_ : m.programmaPosta == 2 ? option243_ : option244_)->setChecked(true);
    label38_->setText(m.percorsoThunderbird);
}

// Reads the controls into a new `MascheraParges` without changing anything on screen. It does not
// check the values; the minimum amount is tested by `salva` before this is called.
MascheraParges Parges::maschera() const {
    MascheraParges m;
    m.coloreSfondo = colore_;
    // The buttons exclude one another, so at most one position is taken; with none selected
    // `stile` keeps the default of `MascheraParges`.
    for (int i = 0; i < 4; ++i)
        if (stile_[i]->isChecked()) m.stile = i;
    m.immagineSfondo = check21_->isChecked();
    m.mostraToolbar = check1_->isChecked();
    m.mostraBarraStato = check11_->isChecked();
    m.agendaAllAvvio = check12_->isChecked();
    m.completamentoAutomatico = check4A_->isChecked();
    m.condizioniAlternative = check80_->isChecked();
    m.tipoNotes = option4_->isChecked() ? 2 : 1;
    m.descrizioniRicerca = text100_->valore();
    m.giorniPromemoriaBackup = text800_->valore();
    m.calcolatrice = calcolatrice_->text();

    // An empty selection has to be caught before `first()`, which must not be called on an empty
    // list.
    const QList<QListWidgetItem*> scelti = list3_->selectedItems();
    m.carattereStampa = scelti.isEmpty() ? QString() : scelti.first()->text();
    m.dimensioneCarattere = text50_->valore();
    m.righePerPagina = text51_->valore();
    m.margineSinistro = text801_->valore();
    m.margineAlto = text802_->valore();
    m.orientamento = option11_->isChecked() ? 1 : 0;
    // No choice in the box goes back as an empty text, the same form in which `mostraMaschera`
    // receives it.
    m.zoomAnteprima = combo5_->currentIndex() < 0 ? QString() : combo5_->currentText();

    if (const std::optional<Importo> minimo = text1_->importo()) m.importoMinimoIvaDebito = *minimo;  // checked by salva
    m.costoIvaIndetraibile = check28_->isChecked();

    m.rete = option2_->isChecked();
    m.percorsoRete = label29_->text();

    m.usaFoglioEsterno = check25_->isChecked();
    m.programmaFoglio = label32_->text();

    m.cartellaImmagini = text700_->text();
    for (int i = 0; i < 3; ++i)
        if (formato_[i]->isChecked()) m.formatoImmagini = i + 1;
    m.immaginiAcquisti = check17_->isChecked();
    m.immaginiVendite = check18_->isChecked();
    m.immaginiConferma = check19_->isChecked();

    // 1 is Outlook and 2 Thunderbird; 0 stands for the third option and also for no selection,
    // just as `mostraMaschera` shows any other number as the third option.
    m.programmaPosta = option242_->isChecked() ? 1 : option243_->isChecked() ? 2 : 0;
    m.percorsoThunderbird = label38_->text();
    return m;
}

void Parges::salva() {
    // A minimum amount that is no amount is refused on its page: nothing is saved.
    if (!text1_->valido()) {
        servizi().beep();
        // Looks for the page that contains the field instead of relying on a fixed number, so
        // pages can be added or moved. The page has to be brought to the front first: the focus
        // would not be seen on a hidden one.
        for (int i = 0; i < tabPro1_->count(); ++i)
            if (tabPro1_->widget(i)->isAncestorOf(text1_)) tabPro1_->setCurrentIndex(i);
        text1_->setFocus();
        return;
    }
    const EsitoParges salvati = SalvaParges(maschera(), CartellaProgramma(), NomeEseguibile());
    (void)Riportato(salvati.errore);
    // The error and the outcome are looked at separately: an error is passed on even if the
    // parameters were saved. If they were not, the window stays open with the user's entries, and
    // the main window keeps its look.
    if (!salvati.salvati) return;
    // What takes effect at once: the main window's look and the print settings (already derived).
    if (MDIForm1* principale = MDIForm1::istanza()) principale->ApplicaParametri(ParametriFinestreInUso());
    // Reached only after a successful save. A refused amount or a failed save returns earlier, so
    // what was entered is still there to correct or try again.
    ChiudiFinestra(this);
}

}  // namespace plimo
