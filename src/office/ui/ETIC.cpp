/*
 * Sets up sheets of labels, previews and prints them, and keeps their settings in layout files.
 * The fields hold the settings, and stile_ the font, which has no field of its own; layout()
 * gathers both into a LayoutEtichette, and applica() spreads one back over them. modo_ decides
 * where the printed text comes from: the five manual lines, or the names listed by caricaNomi.
 * Printing and saving first pass through layoutCompleto, for missing values, and layoutAccettato,
 * for refused ones, while the preview draws from the fields without these checks.
 */
#include "office/ui/ETIC.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/report/documento_report.h"
#include "common/riportato.h"
#include "common/ui/antep.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/disegno_report.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "office/file_documento.h"
#include "office/indirizzi.h"
#include "office/ui/elenco_nominativi.h"
#include "office/ui/foglio_anteprima.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Millimetres with one decimal after the comma, up to the whole millimetres the layout file takes: 999,9 is
// not typed where 999 is the most.
class ValidatoreMillimetri : public QRegularExpressionValidator {
public:
    // The number of digits comes from the maximum: 999 gives up to three, 99 up to two, then an
    // optional comma with at most one decimal.
    ValidatoreMillimetri(int massimo, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}(,\\d?)?").arg(QString::number(massimo).size())), parent),
          massimo_(massimo) {}
    State validate(QString& testo, int& posizione) const override {
        const State forma = QRegularExpressionValidator::validate(testo, posizione);
        if (forma == Invalid) return Invalid;
        return QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > massimo_ ? Invalid : forma;
    }

private:
    int massimo_;
};

// Millimetres with one decimal after the comma; the keypad's point types the comma.
class CampoMillimetri : public QLineEdit {
public:
    CampoMillimetri(QWidget* parent, const QString& nome, int massimo) : QLineEdit(parent) {
        setObjectName(nome);
        setValidator(new ValidatoreMillimetri(massimo, this));
    }
    // Tenths of a millimetre.
    int decimi() const { return qRound(QString(text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 10); }
    // 371 is written as 37,1 and 700 as 70. setText is not stopped by the validator, so the
    // field's maximum does not hold for a value set here.
    void impostaDecimi(int d) {
        setText(d % 10 == 0 ? QString::number(d / 10) : QStringLiteral("%1,%2").arg(d / 10).arg(d % 10));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Period && (e->modifiers() & Qt::KeypadModifier)) {
            QKeyEvent virgola(e->type(), Qt::Key_Comma, e->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","));
            QLineEdit::keyPressEvent(&virgola);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

// The place in this list is the number kept in the layout, so a new order would change what an
// existing number selects.
const QStringList Allineamenti = {
    QStringLiteral("in alto a sinistra"),  QStringLiteral("in alto e centrato"),  QStringLiteral("in alto a destra"),
    QStringLiteral("in basso a sinistra"), QStringLiteral("in basso e centrato"), QStringLiteral("in basso a destra"),
    QStringLiteral("centrato a sinistra"), QStringLiteral("centrato"),            QStringLiteral("centrato a destra"),
};
const QString FiltroEti = QStringLiteral("Etichette (*.eti)");
const QString TestoDeseleziona = QStringLiteral("Deseleziona tutto");
const QString TestoSeleziona = QStringLiteral("Seleziona tutto");
// Tab positions: they must follow the order of the addTab calls in the constructor, where the
// settings come first as 0.
constexpr int SchedaNomi = 1;
constexpr int SchedaAnteprima = 2;

// The cast is unchecked, so only entries of misure_ may be passed: they are the ones built as
// CampoMillimetri.
CampoMillimetri* millimetri(QWidget* w) { return static_cast<CampoMillimetri*>(w); }

}  // namespace

// singola_ and circolare_ stay null until the settings tab is built, and modo() also needs the
// manual lines and the names tab; for this reason the starting values are applied at the very end.
ETIC::ETIC(QWidget* parent)
    : QWidget(parent),
      schede_(new QTabWidget(this)),
      singola_(nullptr),
      circolare_(nullptr),
      altezzaFoglio_(new CampoNumero(this, 3)),
      colonne_(new CampoNumero(this, 2)),
      righe_(new CampoNumero(this, 2)),
      allineamento_(kit::Elenco(this, QStringLiteral("Combo1"), Allineamenti, 6)),
      carattere_(kit::Etichetta(this, QString(), QStringLiteral("Label2"))),
      label13_(kit::Etichetta(this, QStringLiteral("Numero totale:"), QStringLiteral("Label13"))),
      numero_(new CampoNumero(this, 3)),
      lista_(kit::Campo<QListWidget>(this, QStringLiteral("List1"))),
      seleziona_(kit::Pulsante(this, TestoDeseleziona, QStringLiteral("Command6"))),
      vsPrinter1_(new FoglioAnteprima(this)) {
    setObjectName(QStringLiteral("ETIC"));
    NascondiNumeriDiConto(lista_);
    setWindowTitle(QStringLiteral("Etichette"));
    setAttribute(Qt::WA_DeleteOnClose);
    schede_->setObjectName(QStringLiteral("TabPro1"));
    altezzaFoglio_->setObjectName(QStringLiteral("text25"));
    colonne_->setObjectName(QStringLiteral("text1"));
    righe_->setObjectName(QStringLiteral("text2"));
    numero_->setObjectName(QStringLiteral("text7"));

    // "Etichette": sheet, grid, sizes, font, alignment, manual text, mode and number.
    auto* impostazioni = new QWidget(schede_);
    auto* g = new QGridLayout(impostazioni);
    // A button's place plus one is the sheet number in the layout, from 1 for A4 to 4 for a height
    // given by the user.
    fogli_ = kit::Opzioni(impostazioni, {{QStringLiteral("A4"), QStringLiteral("Option8")},
                                         {QStringLiteral("11 pollici"), QStringLiteral("Option9")},
                                         {QStringLiteral("12 pollici"), QStringLiteral("Option10")},
                                         {QStringLiteral("Altezza mm:"), QStringLiteral("Option11")}});
    auto* rigaFogli = new QHBoxLayout;
    for (QRadioButton* o : fogli_) rigaFogli->addWidget(o);
    rigaFogli->addWidget(altezzaFoglio_);
    g->addLayout(rigaFogli, 0, 0, 1, 4);
    // The order fixes misure_: width, height, top margin, left margin. layout(), applica() and
    // layoutAccettato use these positions.
    const struct {
        const char* etichetta;
        const char* nome;
        int massimo;
    } campiMisura[] = {{"Larghezza mm:", "text3", 999}, {"Altezza mm:", "text4", 999},
                       {"Margine alto mm:", "text5", 99}, {"Margine sn. mm:", "text6", 99}};
    g->addWidget(new QLabel(QStringLiteral("Colonne:"), impostazioni), 1, 0);
    g->addWidget(colonne_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Righe:"), impostazioni), 1, 2);
    g->addWidget(righe_, 1, 3);
    for (int i = 0; i < 4; ++i) {
        auto* campo = new CampoMillimetri(impostazioni, QLatin1String(campiMisura[i].nome), campiMisura[i].massimo);
        misure_ << campo;
        g->addWidget(new QLabel(QString::fromUtf8(campiMisura[i].etichetta), impostazioni), 2 + i / 2, (i % 2) * 2);
        g->addWidget(campo, 2 + i / 2, (i % 2) * 2 + 1);
    }
    auto* font = kit::Pulsante(impostazioni, QStringLiteral("Font"), QStringLiteral("command1"));
    g->addWidget(font, 4, 0);
    g->addWidget(carattere_, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Allineamento testo"), impostazioni), 5, 0);
    g->addWidget(allineamento_, 5, 1, 1, 3);
    for (int i = 1; i <= 5; ++i) {
        auto* riga = kit::Campo<QLineEdit>(impostazioni, QStringLiteral("testo%1").arg(i));
        riga->setMaxLength(CaratteriRigaEtichetta);
        testo_ << riga;
        g->addWidget(riga, 5 + i, 0, 1, 4);
    }
    modi_ = kit::Opzioni(impostazioni, {{QStringLiteral("Manuale"), QStringLiteral("Option1")},
                                        {QStringLiteral("Clienti"), QStringLiteral("Option2")},
                                        {QStringLiteral("Fornitori"), QStringLiteral("Option12")}});
    const QList<QRadioButton*> tipi = kit::Opzioni(impostazioni, {{QStringLiteral("Singola"), QStringLiteral("Option6")},
                                                                  {QStringLiteral("Circolare"), QStringLiteral("Option7")}});
    singola_ = tipi[0];
    circolare_ = tipi[1];
    g->addWidget(kit::Gruppo(impostazioni, modi_), 11, 0, 1, 2);
    g->addWidget(kit::Gruppo(impostazioni, tipi), 11, 2, 1, 2);
    g->addWidget(label13_, 12, 0);
    g->addWidget(numero_, 12, 1);
    auto* salva = kit::Pulsante(impostazioni, QStringLiteral("Salva"), QStringLiteral("Command2"));
    auto* apri = kit::Pulsante(impostazioni, QStringLiteral("Apri"), QStringLiteral("Command3"));
    g->addWidget(salva, 12, 2);
    g->addWidget(apri, 12, 3);
    schede_->addTab(impostazioni, QStringLiteral("Etichette"));

    // "Nominativi": the names list; the user may pick the names.
    auto* nomi = new QWidget(schede_);
    auto* v = new QVBoxLayout(nomi);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::Monospace);
    lista_->setFont(fisso);
    lista_->setSelectionMode(QAbstractItemView::MultiSelection);
    v->addWidget(lista_, 1);
    v->addWidget(seleziona_, 0, Qt::AlignRight);
    schede_->addTab(nomi, QStringLiteral("Nominativi"));
    // "Anteprima": one sheet of the manual label, drawn when the tab is brought to the front.
    auto* schedaAnteprima = new QWidget(schede_);
    auto* vista = new QVBoxLayout(schedaAnteprima);
    vista->setContentsMargins(0, 0, 0, 0);
    vsPrinter1_->setObjectName(QStringLiteral("VSPrinter1"));
    vista->addWidget(vsPrinter1_);
    schede_->addTab(schedaAnteprima, QStringLiteral("Anteprima"));

    auto* stampa = kit::Pulsante(this, QStringLiteral("&Stampa"), QStringLiteral("Command4"));
    auto* annulla = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command5"));
    auto* principale = new QVBoxLayout(this);
    principale->addWidget(schede_, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(kit::Etichetta(this, QStringLiteral("ATTENZIONE: DEVE ESSERE IN PRIMO PIANO LA SCHEDA ANTEPRIMA"),
                                       QStringLiteral("Label39")));
    pulsanti->addStretch(1);
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(annulla);
    principale->addLayout(pulsanti);

    // clicked comes from the user and not from setChecked, so code that checks a button must call
    // foglio() or modo() itself. foglio() counts from 1, modo() from 0.
    for (int i = 0; i < fogli_.size(); ++i) connect(fogli_[i], &QRadioButton::clicked, this, [this, i] { foglio(i + 1); });
    for (int i = 0; i < modi_.size(); ++i) connect(modi_[i], &QRadioButton::clicked, this, [this, i] { modo(i); });
    connect(circolare_, &QRadioButton::clicked, this, [this] { numero_->impostaValore(1); });
    connect(font, &QPushButton::clicked, this, &ETIC::scegliCarattere);
    connect(salva, &QPushButton::clicked, this, &ETIC::salva);
    connect(apri, &QPushButton::clicked, this, &ETIC::apri);
    connect(stampa, &QPushButton::clicked, this, &ETIC::stampa);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    connect(seleziona_, &QPushButton::clicked, this, &ETIC::selezionaTutto);
    // A click on "Anteprima" draws the sheet again, also when the tab is in front already; so does bringing it
    // to the front from the keyboard. A click on another tab draws nothing.
    connect(schede_, &QTabWidget::tabBarClicked, this, [this](int scheda) {
        // tabBarClicked arrives before the tab changes, so on a click from another tab the current
        // index is still the old one and currentChanged alone draws; the sheet is not drawn twice.
        if (scheda == SchedaAnteprima && schede_->currentIndex() == SchedaAnteprima) vsPrinter1_->mostra(anteprima());
    });
    connect(schede_, &QTabWidget::currentChanged, this, [this](int scheda) {
        if (scheda == SchedaAnteprima) vsPrinter1_->mostra(anteprima());
    });

    // Tab runs through the settings in their order: sheet, grid, sizes and margins, font, alignment, the manual
    // lines, mode, kind and number, then the buttons.
    QList<QWidget*> ordine(fogli_.cbegin(), fogli_.cend());
    ordine << altezzaFoglio_ << colonne_ << righe_;
    for (QLineEdit* m : misure_) ordine << m;
    ordine << font << allineamento_;
    for (QLineEdit* t : testo_) ordine << t;
    for (QRadioButton* o : modi_) ordine << o;
    ordine << singola_ << circolare_ << numero_ << salva << apri << stampa << annulla;
    for (int i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    // The number is selected on entry: what is typed replaces it.
    kit::SelezionaEntrando(numero_);

    fogli_[0]->setChecked(true);
    foglio(1);
    // A common sheet to start from: three columns of eight labels, 70 by 37,1 mm, filling an A4 sheet.
    colonne_->impostaValore(3);
    righe_->impostaValore(8);
    // Tenths of a millimetre in the order of misure_. Three times 70 is the 210 mm of an A4
    // sheet's width; eight times 37,1 is 296,8 of its 297 mm.
    const int misureIniziali[] = {700, 371, 0, 0};
    for (int i = 0; i < 4; ++i) millimetri(misure_[i])->impostaDecimi(misureIniziali[i]);
    modi_[0]->setChecked(true);
    modo(0);
    mostraCarattere();
}

LayoutEtichette ETIC::layout() const {
    // The copy of stile_ supplies the font; the lines below write the field values over it.
    LayoutEtichette l = stile_;
    for (int i = 0; i < fogli_.size(); ++i)
        if (fogli_[i]->isChecked()) l.foglio = i + 1;
    l.altezzaFoglio = static_cast<int>(altezzaFoglio_->valore());
    l.colonne = static_cast<int>(colonne_->valore());
    l.righe = static_cast<int>(righe_->valore());
    l.larghezza = millimetri(misure_[0])->decimi();
    l.altezza = millimetri(misure_[1])->decimi();
    l.margineAlto = millimetri(misure_[2])->decimi();
    l.margineSinistro = millimetri(misure_[3])->decimi();
    // With nothing chosen the list gives -1, which becomes 0, the first alignment.
    l.allineamento = std::max(0, allineamento_->currentIndex());
    for (int i = 0; i < 5; ++i) l.testo[i] = testo_[i]->text();
    return l;
}

// The counterpart of layout(). A sheet number outside 1 to 4 leaves the sheet as it was. foglio()
// clears the height for a fixed sheet, so it runs before the height is filled in. The mode, the
// number of labels and the names are not touched.
void ETIC::applica(const LayoutEtichette& l) {
    if (l.foglio >= 1 && l.foglio <= fogli_.size()) {
        fogli_[l.foglio - 1]->setChecked(true);
        foglio(l.foglio);
    }
    altezzaFoglio_->impostaValore(l.altezzaFoglio);
    colonne_->impostaValore(l.colonne);
    righe_->impostaValore(l.righe);
    millimetri(misure_[0])->impostaDecimi(l.larghezza);
    millimetri(misure_[1])->impostaDecimi(l.altezza);
    millimetri(misure_[2])->impostaDecimi(l.margineAlto);
    millimetri(misure_[3])->impostaDecimi(l.margineSinistro);
    stile_.carattere = l.carattere;
    stile_.dimensione = l.dimensione;
    stile_.grassetto = l.grassetto;
    stile_.corsivo = l.corsivo;
    stile_.barrato = l.barrato;
    stile_.sottolineato = l.sottolineato;
    mostraCarattere();
    allineamento_->setCurrentIndex(l.allineamento);
    for (int i = 0; i < 5; ++i) testo_[i]->setText(l.testo[i]);
}

// Only sheet 4 takes a height. The others set it to 0, the value layoutCompleto reads as not
// given, so going back to sheet 4 calls for a new height.
void ETIC::foglio(int f) {
    const bool personalizzato = f == 4;
    if (!personalizzato) altezzaFoglio_->impostaValore(0);
    kit::Abilita(altezzaFoglio_, personalizzato);
}

// m is 0 for manual labels, 1 for customers, 2 for suppliers. modo_ is set first because
// caricaNomi reads it. The names modes lock the manual lines without clearing them, and refill the
// list at each call, which selects all its names again.
void ETIC::modo(int m) {
    modo_ = m;
    const bool manuale = m == 0;
    for (QLineEdit* t : testo_) {
        t->setReadOnly(!manuale);
        kit::Ingrigisci(t, !manuale);
    }
    singola_->setEnabled(manuale);
    circolare_->setEnabled(!manuale);
    (manuale ? singola_ : circolare_)->setChecked(true);
    // The setChecked above does not fire the clicked handler that sets the number to 1, so it is
    // done here too. Manual mode keeps the number as it is.
    if (!manuale) numero_->impostaValore(1);
    label13_->setText(manuale ? QStringLiteral("Numero totale:") : QStringLiteral("Numero per nominativo:"));
    schede_->setTabEnabled(SchedaNomi, !manuale);
    if (!manuale) {
        schede_->setTabText(SchedaNomi, m == 1 ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"));
        caricaNomi();
    }
}

// Lists the customers for 'c' or the suppliers for 'f', all selected. What voci holds is listed
// even after an error, which is reported last.
void ETIC::caricaNomi() {
    lista_->clear();
    QList<VoceLettera> voci;
    const ErroreArchivio e = ElencaParti(modo_ == 1 ? QLatin1Char('c') : QLatin1Char('f'), voci);
    for (const VoceLettera& voce : voci) new QListWidgetItem(RigaElenco(voce), lista_);
    lista_->selectAll();
    // NoUpdate moves the current row without changing which rows are selected.
    if (lista_->count() > 0) lista_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    (void)Riportato(e);
}

// The button's caption decides, not the rows: with some rows already cleared by hand, "Deseleziona
// tutto" clears the rest. The caption is turned round at the end for the next click.
void ETIC::selezionaTutto() {
    const bool seleziona = seleziona_->text() == TestoSeleziona;
    for (int i = 0; i < lista_->count(); ++i) lista_->item(i)->setSelected(seleziona);
    if (lista_->count() > 0) lista_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    seleziona_->setText(seleziona ? TestoDeseleziona : TestoSeleziona);
}

void ETIC::mostraCarattere() {
    // The font as the print resolves it: a font not installed shows as it will print.
    QFont f = CarattereQt(Carattere{stile_.carattere, stile_.dimensione, stile_.grassetto});
    f.setItalic(stile_.corsivo);
    f.setStrikeOut(stile_.barrato);
    f.setUnderline(stile_.sottolineato);
    carattere_->setFont(f);
    carattere_->setText(stile_.carattere + QStringLiteral("  ") + QLocale(QLocale::Italian).toString(stile_.dimensione));
}

// The dialog works on a copy, c, and stile_ changes only when it returns true. A size of 0 or less
// keeps the former one.
void ETIC::scegliCarattere() {
    CarattereScelto c{stile_.carattere, stile_.dimensione, stile_.grassetto, stile_.corsivo, stile_.barrato,
                      stile_.sottolineato};
    if (servizi().scegliCarattere(c)) {
        stile_.carattere = c.famiglia;
        if (c.punti > 0) stile_.dimensione = c.punti;
        stile_.grassetto = c.grassetto;
        stile_.corsivo = c.corsivo;
        stile_.barrato = c.barrato;
        stile_.sottolineato = c.sottolineato;
    }
    mostraCarattere();
}

// One label for each cell: 3 columns by 8 rows make 24 copies of the manual text. An empty column
// or row count gives no labels. The manual lines are used in the names modes too.
DocumentoReport ETIC::anteprima() const {
    const LayoutEtichette l = layout();
    DocumentoReport doc;
    const int celle = std::max(0, l.colonne * l.righe);
    ImpaginaEtichette(doc, l, QList<QString>(celle, EtichettaManuale(l.testo)), true);
    return doc;
}

// Tells the user only the first value found missing. Zero means not given, and the height counts
// only for sheet 4.
bool ETIC::layoutCompleto(const LayoutEtichette& l) {
    QString errore;
    if (l.foglio == 4 && l.altezzaFoglio == 0)
        errore = QStringLiteral("Non è stato inserita l'altezza del foglio personalizzato");
    else if (l.colonne == 0)
        errore = QStringLiteral("Non è stato inserito il numero di colonne");
    else if (l.righe == 0)
        errore = QStringLiteral("Non è stato inserito il numero di righe");
    if (errore.isEmpty()) return true;
    servizi().beep();
    Messaggio(errore, 48, QString());
    return false;
}

// The checks come first, then the printer, then the labels, so a refusal or a cancelled choice
// costs no reading of names. The document reaches the printer only when no error and no cut-off
// label has turned up. A number of 0 ends it without a message.
void ETIC::stampa() {
    const LayoutEtichette l = layout();
    const int numero = static_cast<int>(numero_->valore());
    if (numero == 0) return;
    if (!layoutCompleto(l)) return;
    // What the save refuses is not printed either (lines the cells would cut off): the names modes print no
    // manual line, so only the sheet, the grid, the sizes and the font count there, and each name's label is
    // measured once it is read. The labels are measured as the print's document lays them out.
    const MisuraTesto& misura = misuraTesto();
    LayoutEtichette stampato = l;
    if (modo_ != 0) stampato.testo = {};
    if (!layoutAccettato(stampato)) return;
    const QString stampante = servizi().scegliStampante(stampanti().predefinita());
    if (stampante.isEmpty()) return;
    // From here to the matching false there must be no return, or the wait pointer would stay on:
    // failures are kept in e and tagliata and told afterwards.
    servizi().puntatoreAttesa(true);
    QList<QString> etichette;
    ErroreArchivio e;
    QString tagliata;  // the first name's label the cells would cut off
    if (modo_ == 0) {
        etichette = QList<QString>(numero, EtichettaManuale(l.testo));
    } else {
        QStringList conti;
        for (int i = 0; i < lista_->count(); ++i)
            if (lista_->item(i)->isSelected()) conti << NumeroDellaRiga(lista_->item(i)->text());
        e = EtichetteDeiConti(conti, numero, etichette);
        // Only the first label of each run of numero is measured, as the others are copies: with 3
        // copies of 2 names, places 0 and 3 of 6. This needs the copies of a name to stand
        // together. The step is at least 1, so the loop moves on.
        for (qsizetype i = 0; !e && tagliata.isEmpty() && i < etichette.size(); i += std::max(1, numero))
            if (!EtichettaEntra(l, etichette[i], misura)) tagliata = etichette[i];
    }
    DocumentoReport doc(misura);
    if (!e && tagliata.isEmpty()) ImpaginaEtichette(doc, l, etichette, false);
    servizi().puntatoreAttesa(false);
    if (Riportato(e)) return;
    if (!tagliata.isEmpty()) {
        servizi().beep();
        Messaggio(QStringLiteral("Etichetta non stampabile: %1\n%2").arg(TestoMostrato(tagliata.section(QLatin1Char('\n'), 0, 0)), MotivoRigheNonEntrano(l)),
                  48, QString());
        misure_[1]->setFocus();
        return;
    }
    StampaSuScelta(doc, stampante);
}

void ETIC::salva() {
    // Only a layout that "Apri" reads back is written: an empty sheet height, column or row count is asked for
    // as the print asks for it, and a value a sheet cannot take is said first (layoutAccettato).
    const LayoutEtichette l = layout();
    if (!layoutCompleto(l) || !layoutAccettato(l)) return;
    const QString file = servizi().scegliFileDaSalvare(QStringLiteral("Salva"), QString(), FiltroEti);
    if (file.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the chosen one only at commit, so a failed
    // write leaves a former layout whole. A failure at any of the three steps gives the same
    // message.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(ScriviLayoutEtichette(l)) < 0 || !f.commit())
        Messaggio(QStringLiteral("Impossibile salvare il file ") + file, 16, QString());
}

bool ETIC::layoutAccettato(const LayoutEtichette& l) {
    if (const ValoreFuoriLimite oltre = ControllaLayoutEtichette(l, misuraTesto()); oltre.riga >= 0) {
        QWidget* const campi[] = {fogli_[0], altezzaFoglio_, colonne_, righe_, misure_[0], misure_[1], misure_[2], misure_[3]};
        QWidget* campo = oltre.riga < 8 ? campi[oltre.riga]
                         : oltre.riga >= 15 ? static_cast<QWidget*>(testo_[oltre.riga - 15])
                         : oltre.riga == 14 ? static_cast<QWidget*>(allineamento_)
                                            : findChild<QWidget*>(QStringLiteral("command1"));
        // The value as the user sees it: a field's text as typed (millimetres with their comma, characters the
        // file would change), the font's name; the line of the file for the rest.
        QString valore = DaWindows1252(ScriviLayoutEtichette(l)).split(QStringLiteral("\r\n")).value(oltre.riga);
        if (auto* riga = qobject_cast<QLineEdit*>(campo)) valore = riga->text();
        else if (oltre.riga == 8) valore = l.carattere;
        servizi().beep();
        QString testo = QStringLiteral("Valore non valido (%1): %2").arg(oltre.nome, TestoMostrato(valore));
        if (!oltre.motivo.isEmpty()) testo += QLatin1Char('\n') + oltre.motivo;
        Messaggio(testo, 48, QString());
        // The font button is a local of the constructor and is looked up by name, so campo can be
        // null.
        if (campo) campo->setFocus();
        return false;
    }
    return true;
}

void ETIC::apri() {
    const QString file = servizi().scegliFileDaAprire(QStringLiteral("Apri"), QString(), FiltroEti);
    if (file.isEmpty()) return;
    QByteArray dati;
    if (!LeggiFile(file, dati, 64 * 1024)) {  // a small regular file: a device or a pipe is never opened
        Messaggio(QStringLiteral("Impossibile leggere il file ") + file, 16, QString());
        return;
    }
    // The lines read before one the window cannot take are applied, without a word.
    LayoutEtichette l = layout();
    // l starts from the present settings, so a value the file does not give keeps what the window
    // shows.
    LeggiLayoutEtichette(dati, l);
    applica(l);
}

}  // namespace plimo
