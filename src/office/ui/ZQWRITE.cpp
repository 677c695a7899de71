#include "office/ui/ZQWRITE.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/impaginazione_pagina.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/menu_contesto.h"
#include "common/ui/registro_finestre.h"
#include "office/indirizzi.h"
#include "office/limiti_documento.h"
#include "office/pagine_stampa.h"
#include "office/stato_scrittura.h"
#include "office/tabulazioni.h"
#include "office/ui/dialoghi_modifica.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/carattere_selezione.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/dialoghi_pagina.h"
#include "office/ui/documento_qt.h"
#include "office/ui/peso_documento.h"
#include "office/ui/stampa_testo.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

const QString kTitolo = QStringLiteral("PlimoWrite");
const QString kDomanda = QStringLiteral("Il testo è stato variato.\n\rVuoi salvare?");

void (*menuScrittura)() = nullptr;

// The size in points of a new document's text, the one the size box proposes.
constexpr int CorpoScrittura = 12;
// The sizes in points the size box takes: up to the largest a document holds.
constexpr double CorpoMinimo = 1;
const double CorpoMassimo = LimitiDocumento{}.puntiCarattereMassimi;

ZQWRITE::EseguiDialogo& esecuzione() {
    static ZQWRITE::EseguiDialogo e;
    return e;
}
ZQWRITE::ChiediStampa& sceltaStampa() {
    static ZQWRITE::ChiediStampa c;
    return c;
}

// The ruler over the text: centimetres of the page's writing width at the zoom in force, and the tab stops of
// the paragraph under the caret. A click on the ruler sets a stop there on every paragraph of the selection; a
// stop dragged along moves, a stop dragged off the ruler goes.
class Righello : public QWidget {
public:
    Righello(QWidget* parent, QTextEdit* testo, const RecPagina* pagina, const int* zoom)
        : QWidget(parent), testo_(testo), pagina_(pagina), zoom_(zoom) {
        setFixedHeight(18);
        setToolTip(QStringLiteral("Tabulazioni"));
        connect(testo_, &QTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const double pxPerCm = 567.0 * scala();
        const double larghezza = larghezzaTwip() * scala();
        p.fillRect(QRectF(kInizio, 2, larghezza, height() - 4), Qt::white);
        for (int cm = 0; cm * pxPerCm <= larghezza; ++cm) {
            const double x = kInizio + cm * pxPerCm;
            p.drawLine(QPointF(x, height() - 6), QPointF(x, height() - 2));
            if (cm > 0) p.drawText(QPointF(x - 4, height() - 7), QString::number(cm));
        }
        // A left tab stop: a corner standing on the bottom edge.
        p.setPen(QPen(Qt::black, 2));
        for (const int t : tabulazioni()) {
            const double x = kInizio + t * scala();
            p.drawLine(QPointF(x, height() - 8), QPointF(x, height() - 2));
            p.drawLine(QPointF(x, height() - 2), QPointF(x + 4, height() - 2));
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int t = twipDi(e->position().x());
        trascinata_ = -1;
        for (const int s : tabulazioni())
            if (std::abs((s - t) * scala()) <= 4) trascinata_ = s;
        if (trascinata_ < 0 && imposta(SpostaTabulazione(tabulazioni(), -1, t))) trascinata_ = t;
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (trascinata_ < 0 || !rect().adjusted(0, -kFuori, 0, kFuori).contains(e->position().toPoint())) return;
        const int t = twipDi(e->position().x());
        if (t != trascinata_ && imposta(SpostaTabulazione(tabulazioni(), trascinata_, t))) trascinata_ = t;
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (trascinata_ >= 0 && !rect().adjusted(0, -kFuori, 0, kFuori).contains(e->position().toPoint()))
            imposta(SpostaTabulazione(tabulazioni(), trascinata_, -1));
        trascinata_ = -1;
    }

private:
    static constexpr double kInizio = 4;  // where the writing width begins, in pixels
    static constexpr int kFuori = 10;     // how far off the ruler a dragged stop still stays

    double scala() const { return *zoom_ / 100.0 / TwipPerPixel; }  // pixels a twip
    int larghezzaTwip() const { return std::max(0, pagina_->larghezza - pagina_->sinistro - pagina_->destro); }
    int twipDi(double x) const { return std::clamp(qRound((x - kInizio) / scala()), 0, larghezzaTwip()); }

    std::vector<int> tabulazioni() const {
        std::vector<int> tab;
        for (const QTextOption::Tab& t : testo_->textCursor().blockFormat().tabPositions())
            tab.push_back(qRound(t.position * TwipPerPixel));
        return tab;
    }

    // Gives the stops to the paragraphs of the selection; false when they are the ones in force.
    bool imposta(const std::vector<int>& tab) {
        if (tab == tabulazioni()) return false;
        QList<QTextOption::Tab> posizioni;
        for (const int t : tab) posizioni.append(QTextOption::Tab(t / TwipPerPixel, QTextOption::LeftTab));
        QTextBlockFormat f;
        f.setTabPositions(posizioni);
        QTextCursor c = testo_->textCursor();
        c.mergeBlockFormat(f);
        update();
        return true;
    }

    QTextEdit* testo_;
    const RecPagina* pagina_;
    const int* zoom_;
    int trascinata_ = -1;  // the stop being dragged, in twips
};

}  // namespace

EditorScrittura::EditorScrittura(QWidget* parent) : EditorRicco(parent) {
    // The word processor's document, whenever the editor is made, saved in any of its formats, its fields kept.
    DocumentoDi(*this).impostaCampi(true);
    ImpostaConservazione(DocumentoDi(*this), Conservazione::Documento);
    // The text is written in the font the formatting bar names: the family that draws the toolkit's own, at 12
    // points, the size the bar proposes.
    QFont carattere(QFontInfo(font()).family());
    carattere.setPointSize(CorpoScrittura);
    setFont(carattere);
    ImpostaFormeDelTesto(*this, true);
    ImpostaImpaginazionePagina(DocumentoDi(*this), false);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { ScriviFuoriDalCampo(*this); });
    MenuProprio(this, [this] {
        if (menuScrittura) menuScrittura();
        else MostraMenuContesto(this, QCursor::pos());
    });
}

void EditorScrittura::keyPressEvent(QKeyEvent* e) {
    ScriviFuoriDalCampo(*this);
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        return;
    }
    if (e->key() == Qt::Key_Period && (e->modifiers() & Qt::KeypadModifier)) {
        const QString virgola = QStringLiteral(",");
        // Over a selection the comma takes its place: measured on what it leaves, as a letter is.
        if (textCursor().hasSelection()) {
            passoMisurato([&] { insertPlainText(virgola); });
            return;
        }
        const LimiteSuperato limite = LimiteBattendo(textCursor(), virgola);
        if (limite != LimiteSuperato::Nessuno) rifiuta(NomeLimite(limite));
        else insertPlainText(virgola);
        return;
    }
    // In a table Tab goes to the next cell and Shift+Tab to the one before, row after row.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QTextCursor c = textCursor();
        if (QTextTable* t = c.currentTable()) {
            const QTextTableCell cella = t->cellAt(c);
            const bool indietro = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            const int indice = cella.row() * t->columns() + cella.column() + (indietro ? -1 : cella.columnSpan());
            if (indice >= 0 && indice < t->rows() * t->columns()) {
                setTextCursor(t->cellAt(indice / t->columns(), indice % t->columns()).firstCursorPosition());
                return;
            }
        }
    }
    EditorRicco::keyPressEvent(e);
}

void EditorScrittura::inputMethodEvent(QInputMethodEvent* e) {
    ScriviFuoriDalCampo(*this);
    EditorRicco::inputMethodEvent(e);
}

bool EditorScrittura::canInsertFromMimeData(const QMimeData* dati) const {
    return (!isReadOnly() && DatiRtf(*dati)) || EditorRicco::canInsertFromMimeData(dati);
}

void EditorScrittura::insertFromMimeData(const QMimeData* dati) {
    ScriviFuoriDalCampo(*this);
    EditorRicco::insertFromMimeData(dati);
}

QMimeData* EditorScrittura::createMimeDataFromSelection() const { return DatiDaCopiare(textCursor()); }

void ImpostaMenuScrittura(void (*menu)()) { menuScrittura = menu; }

void ZQWRITE::impostaEsecuzioneDialoghi(EseguiDialogo esegui) { esecuzione() = std::move(esegui); }
void ZQWRITE::impostaSceltaStampa(ChiediStampa chiedi) { sceltaStampa() = std::move(chiedi); }

// The window's own dialogs take the background, size and place the registry gives its windows.
int ZQWRITE::esegui(QDialog& d) {
    PreparaFinestra(&d, {Posto::Centro});
    return esecuzione() ? esecuzione()(d) : d.exec();
}

ZQWRITE::ZQWRITE(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZQWRITE"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitolo);
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // The top panel: the sixteen buttons, the zoom, the account and the formatting bar.
    auto* picture1 = kit::Nominato(new QWidget(this), QStringLiteral("Picture1"));
    auto* pannello = new QVBoxLayout(picture1);
    pannello->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QHBoxLayout;
    struct Pulsante {
        const char* suggerimento;
        const char* testo;
        QStyle::StandardPixmap icona;
    };
    const Pulsante tabella[16] = {
        {"Nuovo testo", "", QStyle::SP_FileIcon},
        {"Apri", "", QStyle::SP_DialogOpenButton},
        {"Salva", "", QStyle::SP_DialogSaveButton},
        {"Stampa", "Stampa", QStyle::SP_CustomBase},
        {"Anteprima", "Anteprima", QStyle::SP_CustomBase},
        {"Taglia", "Taglia", QStyle::SP_CustomBase},
        {"Copia", "Copia", QStyle::SP_CustomBase},
        {"Incolla", "Incolla", QStyle::SP_CustomBase},
        {"Annulla", "", QStyle::SP_ArrowBack},
        {"Ripristina", "", QStyle::SP_ArrowForward},
        {"Colore testo", "A", QStyle::SP_CustomBase},
        {"Colore sfondo", "▆", QStyle::SP_CustomBase},
        {"&Mostra/Nasconde caratteri di controllo", "¶", QStyle::SP_CustomBase},
        {"Inserisce dati nei campi", "[ ]", QStyle::SP_CustomBase},
        {"Tabella", "▦", QStyle::SP_CustomBase},
        {"Bordi tabella", "□", QStyle::SP_CustomBase},
    };
    for (int i = 1; i <= 16; ++i) {
        const Pulsante& p = tabella[i - 1];
        auto* b = kit::Nominato(new QToolButton(picture1), QStringLiteral("CSCmdBtn%1").arg(i));
        b->setToolTip(QString::fromUtf8(p.suggerimento));
        if (p.icona != QStyle::SP_CustomBase) b->setIcon(style()->standardIcon(p.icona));
        else b->setText(QString::fromUtf8(p.testo));
        b->setAutoRaise(true);
        barra->addWidget(b);
        pulsanti_[i] = b;
    }
    combo1_ = kit::Elenco(picture1, QStringLiteral("Combo1"),
                          {"20", "30", "40", "50", "60", "70", "80", "90", "100", "125", "150", "200"}, 8);
    combo1_->setToolTip(QStringLiteral("Zoom"));
    barra->addWidget(combo1_);
    text1_ = kit::Nominato(new CampoConto(picture1), QStringLiteral("Text1"));
    text1_->setToolTip(QStringLiteral("Cliente/Fornitore/Agente"));
    kit::LarghezzaCaratteri(text1_, 30);
    CollegaRicercheConto(*text1_, TipoCampoConto::ClienteFornitoreAgente);
    // Left by the user with a name that is no customer, supplier or agent: a beep and the focus back.
    kit::AllUscita(text1_, [this] {
        if (text1_->text().isEmpty()) return;
        DatiIndirizzo dati;
        bool trovato = false;
        if (Riportato(IndirizzoPerNome(text1_->text(), dati, trovato))) return;
        if (!trovato) {
            servizi().beep();
            kit::RifiutaCampo(text1_);
        }
    });
    barra->addWidget(text1_);
    barra->addStretch();
    pannello->addLayout(barra);

    editor_ = kit::Nominato(new EditorScrittura(this), QStringLiteral("VisualWriter1"));
    editor_->setAcceptRichText(true);

    // The formatting bar.
    auto* formati = kit::Nominato(new QWidget(picture1), QStringLiteral("VWButtonBar1"));
    auto* rigaFormati = new QHBoxLayout(formati);
    rigaFormati->setContentsMargins(0, 0, 0, 0);
    auto* carattere = kit::Nominato(new QFontComboBox(formati), QStringLiteral("Carattere"));
    auto* dimensione = kit::Elenco(formati, QStringLiteral("Dimensione"),
                                   {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "36", "48", "72"}, 4);
    dimensione->setEditable(true);
    rigaFormati->addWidget(carattere);
    rigaFormati->addWidget(dimensione);
    struct Formato {
        const char* suggerimento;
        const char* testo;
        const char* nome;
    };
    const Formato stili[] = {{"Grassetto", "G", "Grassetto"}, {"Corsivo", "C", "Corsivo"}, {"Sottolineato", "S", "Sottolineato"}};
    QToolButton* bottoniStile[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* b = kit::Nominato(new QToolButton(formati), QString::fromLatin1(stili[i].nome));
        b->setText(QString::fromLatin1(stili[i].testo));
        b->setToolTip(QString::fromLatin1(stili[i].suggerimento));
        b->setCheckable(true);
        rigaFormati->addWidget(b);
        bottoniStile[i] = b;
    }
    const Formato allineamenti[] = {{"Allinea a sinistra", "⇤", "AllineaSinistra"}, {"Centra", "≡", "Centra"},
                                    {"Allinea a destra", "⇥", "AllineaDestra"}, {"Giustifica", "☰", "Giustifica"}};
    const Qt::Alignment valori[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    for (int i = 0; i < 4; ++i) {
        auto* b = kit::Nominato(new QToolButton(formati), QString::fromLatin1(allineamenti[i].nome));
        b->setText(QString::fromUtf8(allineamenti[i].testo));
        b->setToolTip(QString::fromUtf8(allineamenti[i].suggerimento));
        rigaFormati->addWidget(b);
        const Qt::Alignment a = valori[i];
        connect(b, &QToolButton::clicked, this, [this, a] {
            editor_->setAlignment(a);
            editor_->setFocus();
        });
    }
    rigaFormati->addStretch();
    pannello->addWidget(formati);
    layout->addWidget(picture1);

    righello_ = kit::Nominato(new Righello(this, editor_, &pagina_, &zoom_), QStringLiteral("VWRuler1"));
    layout->addWidget(righello_);
    layout->addWidget(editor_, 1);

    auto* stato = kit::Nominato(new QWidget(this), QStringLiteral("VWStatusBar1"));
    auto* rigaStato = new QHBoxLayout(stato);
    rigaStato->setContentsMargins(4, 0, 4, 0);
    pag_ = kit::Etichetta(stato, QString(), QStringLiteral("Pag"));
    riga_ = kit::Etichetta(stato, QString(), QStringLiteral("Riga"));
    colonna_ = kit::Etichetta(stato, QString(), QStringLiteral("Colonna"));
    avviso_ = kit::Etichetta(stato, QString(), QStringLiteral("Avviso"));
    for (QLabel* l : {pag_, riga_, colonna_}) rigaStato->addWidget(l);
    rigaStato->addStretch();
    rigaStato->addWidget(avviso_);
    // A step refused beyond a cap says which, until the caret moves on.
    connect(editor_, &EditorRicco::rifiutato, avviso_, [this](const QString& motivo) {
        avviso_->setText(QStringLiteral("Non inserito: ") + motivo);
    });
    layout->addWidget(stato);

    // Formatting follows the caret; the bar acts on the selection.
    // A format set over a selection may part the pieces it falls in: measured on what it leaves.
    const auto unisci = [this](const QTextCharFormat& f) {
        editor_->passoMisurato([&] { editor_->mergeCurrentCharFormat(f); });
        editor_->setFocus();
    };
    // The font and the size of the text at the caret, or of the selection; empty when it mixes several.
    const auto mostraCarattere = [this, carattere, dimensione] {
        const QTextCursor c = editor_->textCursor();
        if (c.isNull()) return;  // the document being replaced
        const QSignalBlocker fermo1(carattere), fermo2(dimensione);
        if (const std::optional<QString> famiglia = FamigliaDellaSelezione(c)) {
            carattere->setCurrentFont(QFont(*famiglia));
            carattere->setEditText(*famiglia);
        } else {
            carattere->setCurrentIndex(-1);
            carattere->setEditText(QString());
        }
        const std::optional<double> punti = PuntiDellaSelezione(c);
        dimensione->setCurrentIndex(-1);
        // Written as the box reads it back: no thousands separator, a comma before the decimals.
        QLocale italiano(QLocale::Italian, QLocale::Italy);
        italiano.setNumberOptions(QLocale::OmitGroupSeparator);
        dimensione->setEditText(punti && *punti > 0 ? italiano.toString(*punti, 'g', 4) : QString());
    };
    // What the boxes cannot take is refused with a beep, the box back to the text's own.
    const auto rifiutaCasella = [this, mostraCarattere] {
        servizi().beep();
        mostraCarattere();
        editor_->setFocus();
    };
    // A font is taken once chosen (Enter, or a click on the list), not at every letter typed in the box: only an
    // installed family, named as installed whatever the letters' case.
    connect(carattere, &QComboBox::activated, this, [unisci, carattere, rifiutaCasella] {
        const QString nome = carattere->currentText().trimmed();
        const QStringList installate = QFontDatabase::families();
        const auto trovata = std::find_if(installate.begin(), installate.end(), [&](const QString& famiglia) {
            return famiglia.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (nome.isEmpty() || trovata == installate.end()) return rifiutaCasella();
        QTextCharFormat f;
        f.setFontFamilies({*trovata});
        unisci(f);
    });
    // A name that is no family in the list is not added to it: it is refused when Enter is pressed on it.
    carattere->setInsertPolicy(QComboBox::NoInsert);
    connect(carattere->lineEdit(), &QLineEdit::returnPressed, this, [carattere, rifiutaCasella] {
        const QString nome = carattere->currentText().trimmed();
        if (nome.isEmpty() || carattere->findText(nome, Qt::MatchFixedString) < 0) rifiutaCasella();
    });
    // A size a font can take, in the range the size labels use.
    connect(dimensione, &QComboBox::textActivated, this, [unisci, rifiutaCasella](const QString& t) {
        bool numero = false;
        const double punti = QString(t).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
        if (!numero || !(punti >= CorpoMinimo && punti <= CorpoMassimo)) return rifiutaCasella();
        QTextCharFormat f;
        f.setFontPointSize(punti);
        unisci(f);
    });
    connect(bottoniStile[0], &QToolButton::clicked, this, [unisci](bool on) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        unisci(f);
    });
    connect(bottoniStile[1], &QToolButton::clicked, this, [unisci](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        unisci(f);
    });
    connect(bottoniStile[2], &QToolButton::clicked, this, [unisci](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        unisci(f);
    });
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [bottoniStile](const QTextCharFormat& f) {
        bottoniStile[0]->setChecked(f.fontWeight() >= QFont::DemiBold);
        bottoniStile[1]->setChecked(f.fontItalic());
        bottoniStile[2]->setChecked(f.fontUnderline());
    });
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, mostraCarattere);
    connect(editor_, &QTextEdit::selectionChanged, this, mostraCarattere);
    connect(editor_, &QTextEdit::cursorPositionChanged, this, mostraCarattere);
    mostraCarattere();

    connect(pulsanti_[1], &QToolButton::clicked, this, &ZQWRITE::nuovoTesto);
    connect(pulsanti_[2], &QToolButton::clicked, this, &ZQWRITE::apri);
    connect(pulsanti_[3], &QToolButton::clicked, this, [this] { salva(); });
    connect(pulsanti_[4], &QToolButton::clicked, this, &ZQWRITE::stampa);
    connect(pulsanti_[5], &QToolButton::clicked, this, &ZQWRITE::anteprima);
    const ComandoModifica comandi[3] = {ComandoModifica::Taglia, ComandoModifica::Copia, ComandoModifica::Incolla};
    for (int i = 0; i < 3; ++i) {
        const ComandoModifica c = comandi[i];
        connect(pulsanti_[6 + i], &QToolButton::clicked, this, [this, c] {
            editor_->setFocus();
            EseguiComandoModifica(editor_, c);
        });
    }
    connect(pulsanti_[9], &QToolButton::clicked, this, [this] {
        editor_->setFocus();
        editor_->annulla();
    });
    connect(pulsanti_[10], &QToolButton::clicked, this, [this] {
        editor_->setFocus();
        editor_->ripristina();
    });
    connect(pulsanti_[11], &QToolButton::clicked, this, [this] { coloreTesto(false); });
    connect(pulsanti_[12], &QToolButton::clicked, this, [this] { coloreTesto(true); });
    pulsanti_[13]->setCheckable(true);
    connect(pulsanti_[13], &QToolButton::clicked, this, &ZQWRITE::caratteriControllo);
    connect(pulsanti_[14], &QToolButton::clicked, this, &ZQWRITE::riempiCampiNelTesto);
    connect(pulsanti_[15], &QToolButton::clicked, this, &ZQWRITE::inserisciTabella);
    connect(pulsanti_[16], &QToolButton::clicked, this, &ZQWRITE::bordiTabella);
    connect(combo1_, &QComboBox::currentTextChanged, this, [this](const QString& t) { impostaZoom(t.toInt()); });

    // A change of the text or of its format; a step that changed nothing (a paste refused before anything was
    // written) leaves the text as it was.
    connect(editor_->document(), &QTextDocument::contentsChange, this, [this](int, int tolti, int aggiunti) {
        if (caricamento_ || (tolti == 0 && aggiunti == 0)) return;
        testoVariato_ = !editor_->document()->isEmpty();
    });
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &ZQWRITE::aggiornaStato);
    connect(editor_, &QTextEdit::cursorPositionChanged, avviso_, &QLabel::clear);

    adattaLarghezza();
    aggiornaStato();
    // "Nota integrativa": the notes to the accounts of the data folder.
    if (PrendiNotaIntegrativa()) CaricaDocumento(PercorsoNotaIntegrativa(), FormatoDocumento::Proprio);
}

ZQWRITE::~ZQWRITE() {
    if (editor_) editor_->document()->documentLayout()->setPaintDevice(nullptr);
}

void ZQWRITE::impostaPagina(const RecPagina& p) {
    pagina_ = p;
    adattaLarghezza();
}

void ZQWRITE::titolo(const QString& percorso) {
    setWindowTitle(percorso.isEmpty() ? kTitolo : kTitolo + QStringLiteral(" (") + percorso + QStringLiteral(")"));
}

void ZQWRITE::impostaZoom(int percento) {
    if (percento <= 0) return;
    zoom_ = percento;
    QAbstractTextDocumentLayout* l = editor_->document()->documentLayout();
    if (percento == 100) {
        l->setPaintDevice(nullptr);
    } else {
        // The text is laid out for a screen of more (or fewer) points to the inch: everything grows alike.
        dispositivoZoom_ = QImage(1, 1, QImage::Format_RGB32);
        const int punti = qRound(96.0 * percento / 100.0 / 0.0254);
        dispositivoZoom_.setDotsPerMeterX(punti);
        dispositivoZoom_.setDotsPerMeterY(punti);
        l->setPaintDevice(nullptr);
        l->setPaintDevice(&dispositivoZoom_);
    }
    QTextDocument* doc = editor_->document();
    doc->markContentsDirty(0, doc->characterCount());
    adattaLarghezza();
}

void ZQWRITE::adattaLarghezza() {
    const double larghezza = (pagina_.larghezza - pagina_.sinistro - pagina_.destro) / TwipPerPixel * zoom_ / 100.0;
    editor_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    editor_->setLineWrapColumnOrWidth(std::max(50, qRound(larghezza)));
    if (righello_) righello_->update();
}

void ZQWRITE::aggiornaStato() {
    const QTextCursor c = editor_->textCursor();
    const double altezza = (pagina_.lunghezza - pagina_.superiore - pagina_.inferiore) / TwipPerPixel * zoom_ / 100.0;
    const QRectF r = editor_->document()->documentLayout()->blockBoundingRect(c.block());
    const int pagina = altezza > 0 ? int(r.top() / altezza) + 1 : 1;
    pag_->setText(QStringLiteral("Pag. %1").arg(pagina));
    riga_->setText(QStringLiteral("Riga %1").arg(c.blockNumber() + 1));
    colonna_->setText(QStringLiteral("Colonna %1").arg(c.positionInBlock() + 1));
}

bool ZQWRITE::chiediSalvataggio() {
    if (!testoVariato_) return true;
    // Closed without an answer (Esc, its close box), the question leaves the text where it is.
    const int risposta = Messaggio(kDomanda, 36, kTitolo);
    if (risposta == 0) return false;
    if (risposta != 6) return true;
    return salva();
}

void ZQWRITE::closeEvent(QCloseEvent* e) {
    // A dialog of the window still open keeps it open, so that the dialog never dies inside its own loop: the
    // window closes once the dialog has closed.
    for (QDialog* d : findChildren<QDialog*>())
        if (d->isVisible()) {
            e->ignore();
            connect(d, &QDialog::finished, this, [this] {
                QMetaObject::invokeMethod(this, [this] { if (isVisible()) close(); }, Qt::QueuedConnection);
            }, Qt::SingleShotConnection);
            return;
        }
    // Yes with a save that did not happen keeps the window open: the text is not lost.
    inChiusura_ = true;
    const bool chiudi = chiediSalvataggio();
    inChiusura_ = false;
    if (!chiudi) {
        e->ignore();
        return;
    }
    e->accept();
}

void ZQWRITE::nuovoTesto() {
    if (!chiediSalvataggio()) return;
    caricamento_ = true;
    editor_->clear();
    // Nothing of the last text's format is left for what is typed next, nor its font.
    ImpostaCarattereDocumento(*editor_->document(), QString());
    editor_->setCurrentCharFormat(QTextCharFormat());
    editor_->document()->clearUndoRedoStacks();
    caricamento_ = false;
    testoVariato_ = false;
    pagina_ = PaginaA4();
    // A new window in place of this one: no account named yet.
    text1_->clear();
    adattaLarghezza();
    titolo(QString());
}

void ZQWRITE::apri() {
    if (!chiediSalvataggio()) return;
    ApriDocumento(QString());
}

void ZQWRITE::ApriDocumento(QString percorso) {
    if (percorso.isEmpty()) {
        percorso = servizi().scegliFileDaAprire(
            QStringLiteral("Apri"), QString(),
            QStringLiteral("PlimoWrite (*.zqw);;Rich Text Format (*.rtf);;Hypertext Markup Language (*.htm *.html);;"
                           "Solo testo (*.txt)"));
        if (percorso.isEmpty()) return;
    }
    percorso = TogliVirgolette(percorso);
    CaricaDocumento(percorso, FormatoPerCaricare(percorso));
}

void ZQWRITE::CaricaDocumento(const QString& percorso, FormatoDocumento formato) {
    servizi().puntatoreAttesa(true);
    int attributi[NumeroAttributiPagina] = {};
    RecPagina letta = pagina_;
    caricamento_ = true;
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    QStringList lasciate;
    const EsitoCaricamentoFile esito =
        CaricaFile(DocumentoDi(*editor_), percorso, formato, attributi, letta, &limite, &lasciate);
    caricamento_ = false;
    servizi().puntatoreAttesa(false);
    switch (esito) {
    case EsitoCaricamentoFile::NonApribile:
        Messaggio((formato == FormatoDocumento::Proprio ? QStringLiteral("Impossibile aprire il file: ")
                                                        : QStringLiteral("Impossibile caricare il file: ")) +
                      percorso + MotivoRifiuto(limite),
                  48, QString());
        return;
    case EsitoCaricamentoFile::VersioneErrata: Messaggio(QStringLiteral("Wrong file type: ") + percorso, 48, QString()); return;
    case EsitoCaricamentoFile::NonCaricabile:
        Messaggio(QStringLiteral("Impossibile caricare il file: ") + percorso + MotivoRifiuto(limite), 48, QString());
        return;
    case EsitoCaricamentoFile::Caricato: break;
    }
    if (formato == FormatoDocumento::Proprio) {
        statoScrittura().paginaDocumento = letta;
        pagina_ = letta;
    } else {
        qint32* campi[NumeroAttributiPagina] = {&pagina_.larghezza, &pagina_.lunghezza, &pagina_.sinistro,
                                                &pagina_.superiore, &pagina_.destro,    &pagina_.inferiore};
        RecPagina nuova = pagina_;
        qint32* nuovi[NumeroAttributiPagina] = {&nuova.larghezza, &nuova.lunghezza, &nuova.sinistro,
                                                &nuova.superiore, &nuova.destro,    &nuova.inferiore};
        for (int i = 0; i < NumeroAttributiPagina; ++i)
            if (attributi[i] > 0) *nuovi[i] = attributi[i];
        // A page the page dialog would refuse is not taken.
        if (ControllaValori(nuova))
            for (int i = 0; i < NumeroAttributiPagina; ++i) *campi[i] = *nuovi[i];
    }
    editor_->document()->clearUndoRedoStacks();
    testoVariato_ = false;
    statoScrittura().percorsoDocumento = percorso;
    adattaLarghezza();
    titolo(percorso);
    // The pictures that could not be read or drawn are named: the text is there without them.
    if (!lasciate.isEmpty()) {
        const qsizetype quante = lasciate.size();
        lasciate.removeDuplicates();
        QString elenco = QStringList(lasciate.mid(0, 10)).join(QStringLiteral(", "));
        if (lasciate.size() > 10) elenco += QStringLiteral(", ...");
        Messaggio(QStringLiteral("Il file %1 è stato caricato senza %2: ")
                      .arg(percorso, quante == 1 ? QStringLiteral("un'immagine non leggibile")
                                                 : QStringLiteral("%1 immagini non leggibili").arg(quante)) +
                      elenco,
                  48, QString());
    }
}

bool ZQWRITE::salva() {
    QString percorso = servizi().scegliFileDaSalvare(
        QStringLiteral("Salva"), statoScrittura().percorsoDocumento,
        QStringLiteral("PlimoWrite (*.zqw);;Rich Text Format (*.rtf);;Hypertext Markup Language(*.htm, *.html) (*.htm *.html);;"
                       "Solo testo (*.txt)"));
    if (percorso.isEmpty()) return false;
    // A name that is none of the known kinds is an own document, and says so.
    percorso = NomePerSalvare(percorso);
    // What the format cannot keep is told before anything is written; "No" writes nothing.
    const QString perdite = PerditeSalvando(*editor_->document(), FormatoPerSalvare(percorso));
    if (!perdite.isEmpty() && Messaggio(perdite + QStringLiteral("\n\rVuoi salvare?"), 36, kTitolo) != 6) return false;
    servizi().puntatoreAttesa(true);
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    const bool ok = SalvaFile(*editor_->document(), percorso, FormatoPerSalvare(percorso), pagina_, &limite);
    servizi().puntatoreAttesa(false);
    if (!ok) {
        Messaggio(QStringLiteral("Impossibile salvare il file: ") + percorso + MotivoRifiuto(limite), 48, QString());
        return false;
    }
    testoVariato_ = false;
    titolo(percorso);
    return true;
}

bool ZQWRITE::datiDelTesto(const DatiIndirizzo*& dati, DatiIndirizzo& letti) {
    dati = nullptr;
    const QString nome = text1_->text();
    if (nome.isEmpty()) return true;  // the placeholders print as they are
    bool trovato = false;
    if (Riportato(IndirizzoPerNome(nome, letti, trovato))) return false;
    if (!trovato) {
        // Never another party's data in place of the one named.
        Messaggio(QStringLiteral("Nominativo non trovato tra clienti, fornitori e agenti: ") + nome, 48, kTitolo);
        return false;
    }
    dati = &letti;
    return true;
}

void ZQWRITE::stampa() {
    const int pagine = ImpaginazioneTesto(*editor_->document(), pagina_).pagine();
    SceltaStampa scelta;
    scelta.ultima = pagine;
    if (sceltaStampa()) {
        if (!sceltaStampa()(pagine, scelta)) return;
    } else {
        DialogoStampa dialogo(pagine, this);
        if (esegui(dialogo) != QDialog::Accepted) return;
        scelta = dialogo.scelta();
    }
    const DatiIndirizzo* dati = nullptr;
    DatiIndirizzo letti;
    if (!datiDelTesto(dati, letti)) return;
    // The fields are filled on a copy: the document keeps its placeholders whatever happens to the print.
    std::unique_ptr<QTextDocument> copia(editor_->document()->clone());
    if (dati) {
        CampiTesto campi(*copia);
        const CampiSalvati salvati = SalvaCampi(campi);
        RiempiCampi(campi, *dati, SegnapostoStampa, salvati.numero);
        campi.togliCampiVuoti();
    }
    const ImpaginazioneTesto impaginazione(*copia, pagina_);
    stampanteScrittura().stampa(impaginazione, SequenzaPagine(impaginazione.pagine(), scelta.prima, scelta.ultima, scelta.copie),
                                scelta.stampante);
}

void ZQWRITE::stampaLettera(const DatiIndirizzo* dati) {
    std::unique_ptr<QTextDocument> copia(editor_->document()->clone());
    if (dati) {
        CampiTesto campi(*copia);
        const CampiSalvati salvati = SalvaCampi(campi);
        RiempiCampi(campi, *dati, SegnapostoLettera, salvati.numero);
        campi.togliCampiVuoti();
    }
    const ImpaginazioneTesto impaginazione(*copia, pagina_);
    stampanteScrittura().stampa(impaginazione, SequenzaPagine(impaginazione.pagine(), 1, impaginazione.pagine(), 1),
                                QString());
}

void ZQWRITE::Circolare() {
    const DatiIndirizzo* dati = nullptr;
    DatiIndirizzo letti;
    if (!datiDelTesto(dati, letti)) return;
    stampaLettera(dati);
}

bool ZQWRITE::letteraPer(const QString& numero) {
    DatiIndirizzo dati;
    bool trovato = false;
    if (Riportato(IndirizzoPerNumero(numero, dati, trovato))) return false;
    if (!trovato) return true;  // an account that cannot be read by its number is skipped
    text1_->setText(dati.descrizione);
    stampaLettera(&dati);
    return true;
}

void ZQWRITE::riempiCampiNelTesto() {
    if (text1_->text().isEmpty()) return;
    const DatiIndirizzo* dati = nullptr;
    DatiIndirizzo letti;
    if (!datiDelTesto(dati, letti) || !dati) return;
    CampiTesto campi(*editor_->document());
    QTextCursor blocco(editor_->document());
    blocco.beginEditBlock();
    RiempiCampi(campi, *dati, SegnapostoLettera, CampiMassimi);
    campi.togliCampiVuoti();
    blocco.endEditBlock();
}

void ZQWRITE::anteprima() {
    WRITE1 dialogo(*editor_->document(), pagina_, this);
    esegui(dialogo);
}

void ZQWRITE::inserisciTabella() {
    Write4 dialogo(this);
    if (esegui(dialogo) == QDialog::Accepted) {
        QTextTableFormat f;
        QTextCursor c = editor_->textCursor();
        ImpostaCelleTabella(f, c.currentTable() != nullptr);
        const LimiteSuperato limite = PassoEntroLimiti(*editor_->document(), [&] {
            c.insertTable(std::clamp(dialogo.righe(), 1, 100), std::clamp(dialogo.colonne(), 1, 20), f);
        });
        if (limite != LimiteSuperato::Nessuno) editor_->rifiuta(NomeLimite(limite));
        else editor_->setTextCursor(c);
    }
    editor_->setFocus();
}

void ZQWRITE::bordiTabella() {
    if (editor_->textCursor().currentTable()) {
        DialogoBordi dialogo(editor_, this);
        esegui(dialogo);
    }
    editor_->setFocus();
}

void ZQWRITE::caratteriControllo() {
    caratteriControllo_ = !caratteriControllo_;
    QTextOption opzioni = editor_->document()->defaultTextOption();
    const QTextOption::Flags segni = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    opzioni.setFlags(caratteriControllo_ ? (opzioni.flags() | segni) : (opzioni.flags() & ~segni));
    editor_->document()->setDefaultTextOption(opzioni);
    pulsanti_[13]->setChecked(caratteriControllo_);
    editor_->setFocus();
}

void ZQWRITE::coloreTesto(bool sfondo) {
    quint32 rgb = 0;
    if (!servizi().scegliColore(rgb)) return;
    editor_->setFocus();
    editor_->passoMisurato([&] {
        if (sfondo) editor_->setTextBackgroundColor(QColor(QRgb(rgb)));
        else editor_->setTextColor(QColor(QRgb(rgb)));
    });
}

void ZQWRITE::zqwrite_inserisci_immagine() {
    const QString percorso = servizi().scegliFileDaAprire(
        QStringLiteral("Inserisci immagine"), QString(),
        QStringLiteral("Immagini (*.bmp *.gif *.tif *.tiff *.png *.jpg *.jpeg);;Windows Bitmap(.BMP) (*.bmp);;"
                       "Graphics Interchange Format(.GIF) (*.gif);;Tagged Image Format(.TIF) (*.tif *.tiff)"));
    if (percorso.isEmpty()) return;
    QTextCursor c = editor_->textCursor();
    const QTextCharFormat testo = editor_->currentCharFormat();
    bool inserita = false;
    const LimiteSuperato limite = PassoEntroLimiti(*editor_->document(), [&] { inserita = InserisciImmagine(c, percorso); });
    if (limite != LimiteSuperato::Nessuno) return editor_->rifiuta(NomeLimite(limite));
    if (!inserita) return;  // a picture that cannot be read is not inserted, silently
    // What is typed after the picture is in the text's format, not the picture's.
    c.setCharFormat(testo);
    mostraCursore(c);
}

void ZQWRITE::Inserisci_testo() {
    const QString percorso = servizi().scegliFileDaAprire(QStringLiteral("Inserisci testo"), QString(),
                                                          QStringLiteral("Text (*.txt);;RTF (*.rtf)"));
    if (percorso.isEmpty()) return;
    QTextCursor c = editor_->textCursor();
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    bool inserito = false;
    const LimiteSuperato dopo = PassoEntroLimiti(*editor_->document(), [&] { inserito = InserisciFile(c, percorso, &limite); });
    if (dopo != LimiteSuperato::Nessuno) limite = dopo;
    if (!inserito || dopo != LimiteSuperato::Nessuno) {
        Messaggio(QStringLiteral("Non è possibile inserire il file: ") + percorso + MotivoRifiuto(limite), 48, QString());
        return;
    }
    mostraCursore(c);
}

// The caret after what was inserted, in sight.
void ZQWRITE::mostraCursore(const QTextCursor& c) {
    editor_->setTextCursor(c);
    editor_->ensureCursorVisible();
}

void ZQWRITE::zqwrite_dialog1() {
    statoScrittura().paginaDocumento = pagina_;
    frmPageDlg dialogo(this);
    esegui(dialogo);
    impostaPagina(statoScrittura().paginaDocumento);
}

void ZQWRITE::trovaSostituisci(int tipo) {
    DialogoTrova dialogo(editor_, tipo, this);
    esegui(dialogo);
}

void ZQWRITE::inserisciCampo(const QString& segnaposto) {
    // A field is text as any other: within a word it makes the word longer, and is measured on what it leaves.
    editor_->passoMisurato([&] {
        QTextCursor c = editor_->textCursor();
        InserisciCampo(c, segnaposto);
        editor_->setTextCursor(c);
    });
    editor_->setFocus();
}

void ZQWRITE::apriNotaIntegrativa() {
    if (!PrendiNotaIntegrativa()) return;
    if (!chiediSalvataggio()) return;
    CaricaDocumento(PercorsoNotaIntegrativa(), FormatoDocumento::Proprio);
}

}  // namespace plimo
