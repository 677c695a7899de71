#include "shell/ui/parges_finestra.h"

#include "archive/sessione.h"
#include "base/servizi.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/registro_finestre.h"
#include "startup/parametri.h"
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
#include <QVBoxLayout>

namespace plimo {

namespace {

template <class W>
W* nominato(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QCheckBox* casella(QWidget* parent, const char* nome, const char* testo) {
    return nominato(new QCheckBox(QString::fromUtf8(testo), parent), nome);
}

QRadioButton* opzione(QWidget* parent, const char* nome, const char* testo) {
    return nominato(new QRadioButton(QString::fromUtf8(testo), parent), nome);
}

// A path shown in a sunken label.
QLabel* percorso(QWidget* parent, const char* nome) {
    auto* l = nominato(new QLabel(parent), nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(320);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPushButton* pulsante(QWidget* parent, const char* nome, const char* testo) {
    return nominato(new QPushButton(QString::fromUtf8(testo), parent), nome);
}

// A group of option buttons, exclusive among themselves.
QGroupBox* gruppo(QWidget* parent, std::initializer_list<QRadioButton*> opzioni, bool orizzontale = false) {
    auto* g = new QGroupBox(parent);
    QBoxLayout* l = orizzontale ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    for (QRadioButton* o : opzioni) {
        o->setParent(g);
        l->addWidget(o);
    }
    return g;
}

QLabel* etichetta(QWidget* parent, const char* nome, const char* testo) {
    return nominato(new QLabel(QString::fromUtf8(testo), parent), nome);
}

// A colour as the parameters keep it (red in the low byte) and as the chooser takes it (0xRRGGBB).
quint32 inRgb(qint32 windows) {
    return (quint32(windows & 0xFF) << 16) | (quint32(windows) & 0xFF00) | ((quint32(windows) >> 16) & 0xFF);
}
qint32 daRgb(quint32 rgb) { return qint32(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF)); }

}  // namespace

QStringList CaratteriStampante() { return QFontDatabase::families(); }

Parges::Parges(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Parges"));
    setWindowTitle(QStringLiteral("Parametri di gestione"));

    tabPro1_ = nominato(new QTabWidget(this), "TabPro1");

    // "Ambiente"
    auto* ambiente = new QWidget(tabPro1_);
    {
        auto* l = new QGridLayout(ambiente);
        label22_ = nominato(new QLabel(ambiente), "Label22");
        label22_->setFixedSize(48, 20);
        label22_->setFrameShape(QFrame::Box);
        label22_->setAutoFillBackground(true);
        auto* command8 = pulsante(ambiente, "command8", "...");
        auto* colore = new QHBoxLayout;
        colore->addWidget(etichetta(ambiente, "Label1", "Colore di sfondo programma:"));
        colore->addWidget(label22_);
        colore->addWidget(command8);
        colore->addStretch(1);
        l->addLayout(colore, 0, 0, 1, 2);
        stile_[0] = opzione(ambiente, "Option5", "Senza sfondo");
        stile_[1] = opzione(ambiente, "Option6", "Stile 1");
        stile_[2] = opzione(ambiente, "Option19", "Stile 2");
        stile_[3] = opzione(ambiente, "Option20", "Stile 3");
        l->addWidget(gruppo(ambiente, {stile_[0], stile_[1], stile_[2], stile_[3]}), 1, 0, 3, 1);
        check21_ = casella(ambiente, "Check21", "Immagine sfondo programma");
        check1_ = casella(ambiente, "Check1", "Mostra toolbar");
        check11_ = casella(ambiente, "Check11", "Mostra barra di stato");
        check12_ = casella(ambiente, "Check12", "Mostra agenda all'avvio del programma");
        check4A_ = casella(ambiente, "Check4A", "Completamento automatico descrizioni");
        check80_ = casella(ambiente, "Check80", "Finestra alternativa Condizioni pagamento");
        auto* caselle = new QVBoxLayout;
        for (QCheckBox* c : {check21_, check1_, check11_, check12_, check4A_, check80_}) caselle->addWidget(c);
        l->addLayout(caselle, 1, 1, 3, 1);
        option3_ = opzione(ambiente, "Option3", "Notebook");
        option4_ = opzione(ambiente, "Option4", "Notecards");
        l->addWidget(gruppo(ambiente, {option3_, option4_}, true), 4, 0);
        auto* numeri = new QFormLayout;
        text100_ = nominato(new CampoNumero(ambiente, 4), "text100");
        text800_ = nominato(new CampoNumero(ambiente, 4), "text800");
        numeri->addRow(etichetta(ambiente, "Label9", "Numero massimo descrizioni nelle finestre di ricerca:"), text100_);
        numeri->addRow(etichetta(ambiente, "Label36", "Segnalazione backup giorni:"), text800_);
        l->addLayout(numeri, 5, 0, 1, 2);
        calcolatrice_ = percorso(ambiente, "LabelCalcolatrice");
        auto* sceltaCalcolatrice = pulsante(ambiente, "CommandCalcolatrice", "...");
        auto* riga = new QHBoxLayout;
        riga->addWidget(etichetta(ambiente, "LabelCalcolatriceTitolo", "Calcolatrice:"));
        riga->addWidget(calcolatrice_, 1);
        riga->addWidget(sceltaCalcolatrice);
        l->addLayout(riga, 6, 0, 1, 2);
        connect(command8, &QPushButton::clicked, this, [this] {
            quint32 rgb = inRgb(colore_);
            if (servizi().scegliColore(rgb)) mostraColore(daRgb(rgb));
        });
        connect(sceltaCalcolatrice, &QPushButton::clicked, this, [this] {
            const QString scelto = servizi().scegliFileDaAprire(QStringLiteral("Calcolatrice"),
                                                                 QStringLiteral("/usr/bin"), QStringLiteral("Programmi (*)"));
            if (!scelto.isEmpty()) calcolatrice_->setText(scelto);
        });
    }
    tabPro1_->addTab(ambiente, QStringLiteral("Ambiente"));

    // "Stampante"
    auto* stampante = new QWidget(tabPro1_);
    {
        auto* l = new QGridLayout(stampante);
        list3_ = nominato(new QListWidget(stampante), "List3");
        list3_->addItems(CaratteriStampante());
        l->addWidget(etichetta(stampante, "Label10", "Carattere di stampa"), 0, 0);
        l->addWidget(list3_, 1, 0, 6, 1);
        auto* nota = etichetta(stampante, "Label11",
                               "Il carattere non deve essere proporzionale (selezionare ad esempio il Courier New)");
        nota->setWordWrap(true);
        l->addWidget(nota, 7, 0, 1, 2);
        auto* numeri = new QFormLayout;
        text50_ = nominato(new CampoNumero(stampante, 3), "text50");
        text51_ = nominato(new CampoNumero(stampante, 4), "text51");
        text801_ = nominato(new CampoNumero(stampante, 3), "Text801");
        text802_ = nominato(new CampoNumero(stampante, 3), "Text802");
        numeri->addRow(etichetta(stampante, "Label4", "Dimensione:"), text50_);
        numeri->addRow(etichetta(stampante, "Label5", "Numero righe per pagina:"), text51_);
        numeri->addRow(etichetta(stampante, "Label41", "Margine sinistro mm:"), text801_);
        numeri->addRow(etichetta(stampante, "Label40", "Margine alto mm:"), text802_);
        combo5_ = nominato(new QComboBox(stampante), "Combo5");
        combo5_->addItems(ValoriZoomAnteprima());
        numeri->addRow(etichetta(stampante, "Label6", "Zoom anteprima:"), combo5_);
        l->addLayout(numeri, 1, 1);
        option10_ = opzione(stampante, "Option10", "Orientamento verticale");
        option11_ = opzione(stampante, "Option11", "Orientamento orizzontale");
        l->addWidget(gruppo(stampante, {option10_, option11_}), 2, 1);
    }
    tabPro1_->addTab(stampante, QStringLiteral("Stampante"));

    // "Contabile"
    auto* contabile = new QWidget(tabPro1_);
    {
        auto* l = new QFormLayout(contabile);
        text1_ = nominato(new CampoImporto(contabile), "text1");
        text1_->impostaCifreIntere(3);
        l->addRow(etichetta(contabile, "Label7", "Importo minimo iva a debito:"), text1_);
        check28_ = casella(contabile, "Check28", "Registrazione costo Iva indetraibile");
        l->addRow(check28_);
    }
    tabPro1_->addTab(contabile, QStringLiteral("Contabile"));

    // "Rete"
    auto* rete = new QWidget(tabPro1_);
    {
        auto* l = new QVBoxLayout(rete);
        option1_ = opzione(rete, "Option1", "Monoutente");
        option2_ = opzione(rete, "Option2", "Rete ");
        l->addWidget(gruppo(rete, {option1_, option2_}, true));
        label28_ = nominato(new QLabel(QStringLiteral("Percorso completo del programma (") + NomeEseguibile() +
                                           QStringLiteral(") sul server"), rete), "Label28");
        label29_ = percorso(rete, "Label29");
        command9_ = pulsante(rete, "Command9", "Sfoglia");
        auto* riga = new QHBoxLayout;
        riga->addWidget(label29_, 1);
        riga->addWidget(command9_);
        l->addWidget(label28_);
        l->addLayout(riga);
        l->addWidget(etichetta(rete, "Label2", "Dopo aver confermato riavviare  il programma per rendere effettiva la scelta"));
        l->addStretch(1);
        connect(option1_, &QRadioButton::toggled, this, [this] { aggiornaRete(); });
        connect(command9_, &QPushButton::clicked, this, [this] {
            const QString nome = NomeEseguibile();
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
        check25_ = casella(excel, "Check25", "Carica dati in Excel al posto del foglio elettronico di Plimo");
        label32_ = percorso(excel, "Label32");
        auto* command12 = pulsante(excel, "Command12", "Sfoglia");
        auto* riga = new QHBoxLayout;
        riga->addWidget(label32_, 1);
        riga->addWidget(command12);
        l->addWidget(check25_);
        l->addWidget(etichetta(excel, "Label39", "Percorso completo del programma Excel.exe "));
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
        text700_ = nominato(new QLineEdit(immagine), "TEXT700");
        auto* command11 = pulsante(immagine, "Command11", "...");
        l->addWidget(etichetta(immagine, "Label37", "Percorso"), 0, 0);
        l->addWidget(text700_, 0, 1);
        l->addWidget(command11, 0, 2);
        formato_[0] = opzione(immagine, "Option7", "JPEG");
        formato_[1] = opzione(immagine, "Option8", "BMP");
        formato_[2] = opzione(immagine, "Option9", "TIF");
        l->addWidget(gruppo(immagine, {formato_[0], formato_[1], formato_[2]}), 1, 0, 1, 2);
        check17_ = casella(immagine, "Check17", "Registra immagine fattura acquisto");
        check18_ = casella(immagine, "Check18", "Registra immagine fattura vendita");
        check19_ = casella(immagine, "Check19", "Richiesta conferma");
        auto* caselle = new QVBoxLayout;
        for (QCheckBox* c : {check17_, check18_, check19_}) caselle->addWidget(c);
        l->addLayout(caselle, 2, 0, 1, 3);
        l->setRowStretch(3, 1);
        connect(command11, &QPushButton::clicked, this, [this] {
            const QString scelta = servizi().scegliCartella(QStringLiteral("Selezione directory"), text700_->text());
            if (!scelta.isEmpty()) text700_->setText(QDir::toNativeSeparators(scelta));
        });
    }
    tabPro1_->addTab(immagine, QStringLiteral("Immagine"));

    // "Posta elettr."
    auto* posta = new QWidget(tabPro1_);
    {
        auto* l = new QVBoxLayout(posta);
        option242_ = opzione(posta, "Option242", "Outlook");
        option243_ = opzione(posta, "Option243", "Thunderbird");
        option244_ = opzione(posta, "Option244", "Altro (senza allegati)");
        l->addWidget(gruppo(posta, {option242_, option243_, option244_}));
        label38_ = percorso(posta, "Label38");
        auto* xpButton203 = pulsante(posta, "XPButton203", "...");
        auto* riga = new QHBoxLayout;
        riga->addWidget(label38_, 1);
        riga->addWidget(xpButton203);
        l->addWidget(etichetta(posta, "Label17", "Nome e percorso"));
        l->addLayout(riga);
        l->addStretch(1);
        connect(xpButton203, &QPushButton::clicked, this, [this] {
            const QString scelto = servizi().scegliFileDaAprire(QStringLiteral("Nome e percorso"),
                                                                 QStringLiteral("/usr/bin"), QStringLiteral("Programmi (*)"));
            if (!scelto.isEmpty()) label38_->setText(scelto);
        });
    }
    tabPro1_->addTab(posta, QStringLiteral("Posta elettr."));

    auto* command1 = pulsante(this, "command1", "OK");
    auto* command2 = pulsante(this, "Command2", "&Annulla");
    command2->setProperty("senzaControlli", true);
    connect(command1, &QPushButton::clicked, this, &Parges::salva);
    connect(command2, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(command2);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(tabPro1_);
    colonna->addLayout(pulsanti);

    // What is stored now, also when another workstation changed it.
    Sessione& s = sessione();
    LeggiParametri(1316);
    MascheraParges m = MascheraDaParametri(s.param.r, CaratteriStampante());
    servizi().puntatoreAttesa(false);
    LeggiRete(m, CartellaProgramma(), NomeEseguibile());
    mostraMaschera(m);
}

void Parges::mostraColore(qint32 colore) {
    colore_ = colore;
    QPalette tavolozza = label22_->palette();
    tavolozza.setColor(QPalette::Window, QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF));
    label22_->setPalette(tavolozza);
}

void Parges::aggiornaRete() {
    const bool rete = option2_->isChecked();
    command9_->setEnabled(rete);
    label29_->setEnabled(rete);
    label28_->setEnabled(rete);
}

void Parges::mostraMaschera(const MascheraParges& m) {
    mostraColore(m.coloreSfondo);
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
    combo5_->setCurrentIndex(combo5_->findText(m.zoomAnteprima, Qt::MatchExactly));
    if (m.zoomAnteprima.isEmpty()) combo5_->setCurrentIndex(-1);

    text1_->impostaImporto(m.importoMinimoIvaDebito);
    check28_->setChecked(m.costoIvaIndetraibile);

    (m.rete ? option2_ : option1_)->setChecked(true);
    label29_->setText(m.percorsoRete);
    aggiornaRete();

    check25_->setChecked(m.usaFoglioEsterno);
    label32_->setText(m.programmaFoglio);

    text700_->setText(m.cartellaImmagini);
    formato_[std::clamp(m.formatoImmagini, 1, 3) - 1]->setChecked(true);
    check17_->setChecked(m.immaginiAcquisti);
    check18_->setChecked(m.immaginiVendite);
    check19_->setChecked(m.immaginiConferma);

    (m.programmaPosta == 1 ? option242_ : m.programmaPosta == 2 ? option243_ : option244_)->setChecked(true);
    label38_->setText(m.percorsoThunderbird);
}

MascheraParges Parges::maschera() const {
    MascheraParges m;
    m.coloreSfondo = colore_;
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

    const QList<QListWidgetItem*> scelti = list3_->selectedItems();
    m.carattereStampa = scelti.isEmpty() ? QString() : scelti.first()->text();
    m.dimensioneCarattere = text50_->valore();
    m.righePerPagina = text51_->valore();
    m.margineSinistro = text801_->valore();
    m.margineAlto = text802_->valore();
    m.orientamento = option11_->isChecked() ? 1 : 0;
    m.zoomAnteprima = combo5_->currentIndex() < 0 ? QString() : combo5_->currentText();

    m.importoMinimoIvaDebito = text1_->importo().value_or(Importo());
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

    m.programmaPosta = option242_->isChecked() ? 1 : option243_->isChecked() ? 2 : 0;
    m.percorsoThunderbird = label38_->text();
    return m;
}

void Parges::salva() {
    if (!SalvaParges(maschera(), CartellaProgramma(), NomeEseguibile())) return;
    // What takes effect at once: the main window's look and the print settings (already derived).
    if (MDIForm1* principale = MDIForm1::istanza()) principale->ApplicaParametri(sessione().param.r);
    ChiudiFinestra(this);
}

}  // namespace plimo
