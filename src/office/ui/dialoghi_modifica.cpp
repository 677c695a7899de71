/*
 * Builds the print, find and replace, and table border dialogs, and carries out the last two on
 * the QTextEdit they are given. The print dialog only gathers values, which its caller reads back
 * as a SceltaStampa. Find and replace share the editor's selection: a search leaves the word it
 * found selected, and a single replacement writes only over a selection that matches. Replacements
 * run as measured steps that are refused whole beyond a cap. The border dialog reads the table at
 * the caret when it is built and looks it up again when it applies.
 */
#include "office/ui/dialoghi_modifica.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/ui/editor_ricco.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "office/ui/crescita_documento.h"
#include "office/ui/stampa_testo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>

namespace plimo {

namespace {

const QString kTitoloModifica = QStringLiteral("PlimoWrite");
const QString kPdf = QStringLiteral("PDF");

// The range has to come before the value, since a spin box clamps what it is given: with its
// default top of 99, a value of 150 set first would stay 99 even after the range grew.
QSpinBox* Numero(QWidget* finestra, const QString& nome, int minimo, int massimo, int valore) {
    auto* s = kit::Nominato(new QSpinBox(finestra), nome);
    s->setRange(minimo, massimo);
    s->setValue(valore);
    return s;
}

}  // namespace

// At least one page is assumed, so that the page boxes below get a valid range, from 1 to 1 for a
// count of 0.
DialogoStampa::DialogoStampa(int pagine, QWidget* parent) : QDialog(parent), pagine_(std::max(1, pagine)) {
    setObjectName(QStringLiteral("DialogoStampa"));
    setWindowTitle(QStringLiteral("Stampa"));
    kit::Modulo modulo(this);
    StampanteScrittura& s = stampanteScrittura();
    QStringList nomi = s.nomi();
    if (nomi.isEmpty()) nomi << kPdf;  // no printer: the PDF file takes its place
    // A default printer missing from the list gives -1, which becomes 0: the first entry is then
    // shown.
    stampante_ = kit::Elenco(this, QStringLiteral("Stampante"), nomi, std::max(0, int(nomi.indexOf(s.predefinita()))));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Stampante:"), QStringLiteral("Label1")), stampante_);
    tutte_ = kit::Opzione(this, QStringLiteral("Tutte"), QStringLiteral("Tutte"));
    QRadioButton* intervallo = kit::Opzione(this, QStringLiteral("Pagine"), QStringLiteral("Pagine"));
    kit::Esclusive(this, QList<QRadioButton*>{tutte_, intervallo});
    tutte_->setChecked(true);
    da_ = Numero(this, QStringLiteral("Da"), 1, pagine_, 1);
    a_ = Numero(this, QStringLiteral("A"), 1, pagine_, pagine_);
    auto* riga = new QHBoxLayout;
    riga->addWidget(tutte_);
    riga->addWidget(intervallo);
    riga->addWidget(kit::Etichetta(this, QStringLiteral("da:"), QStringLiteral("Label2")));
    riga->addWidget(da_);
    riga->addWidget(kit::Etichetta(this, QStringLiteral("a:"), QStringLiteral("Label3")));
    riga->addWidget(a_);
    modulo.rigaIntera(riga);
    copie_ = Numero(this, QStringLiteral("Copie"), 1, 999, 1);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Copie:"), QStringLiteral("Label4")), copie_);
    const auto attiva = [this, intervallo] { da_->setEnabled(intervallo->isChecked()); a_->setEnabled(intervallo->isChecked()); };
    connect(intervallo, &QRadioButton::toggled, this, attiva);
    // The signal comes only when the button changes, and it starts unchecked: this first call is
    // what disables the two page boxes.
    attiva();
    const kit::Pulsanti p = kit::OkAnnulla(this);
    modulo.rigaIntera(p.riga);
    connect(p.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(p.annulla, &QPushButton::clicked, this, &QDialog::reject);
}

SceltaStampa DialogoStampa::scelta() const {
    SceltaStampa s;
    // "PDF" turns into an empty name only while the list of printers is empty, so a printer that
    // really bears that name keeps it. The list is asked for again here, not remembered from when
    // the dialog was built.
    s.stampante = stampante_->currentText() == kPdf && stampanteScrittura().nomi().isEmpty() ? QString()
                                                                                             : stampante_->currentText();
    // With `tutte_` checked the page boxes are ignored, whatever they hold: 12 pages give 1 and
    // 12.
    s.prima = tutte_->isChecked() ? 1 : da_->value();
    s.ultima = tutte_->isChecked() ? pagine_ : a_->value();
    s.copie = copie_->value();
    return s;
}

DialogoTrova::DialogoTrova(QTextEdit* testo, int tipo, QWidget* parent) : QDialog(parent), testo_(testo) {
    setObjectName(QStringLiteral("DialogoTrova"));
    setWindowTitle(tipo == 2 ? QStringLiteral("Sostituisci") : QStringLiteral("Trova"));
    kit::Modulo modulo(this);
    cerca_ = modulo.riga<QLineEdit>(QStringLiteral("Trova:"), QStringLiteral("Label1"), QStringLiteral("Text1"), 60);
    cerca_->setText(testo->textCursor().selectedText());
    // Only type 2 creates this field. The other methods and the buttons below take a null
    // `sostituto_` to mean a dialog that only finds, so it must start out null.
    if (tipo == 2)
        sostituto_ = modulo.riga<QLineEdit>(QStringLiteral("Sostituisci con:"), QStringLiteral("Label2"),
                                            QStringLiteral("Text2"), 60);
    maiuscole_ = kit::Casella(this, QStringLiteral("Maiuscole/minuscole"), QStringLiteral("Check1"));
    modulo.rigaIntera(maiuscole_);
    auto* riga = new QHBoxLayout;
    QPushButton* successivo = kit::Pulsante(this, QStringLiteral("&Trova successivo"), QStringLiteral("Command1"));
    riga->addWidget(successivo);
    connect(successivo, &QPushButton::clicked, this, [this] { trovaSuccessivo(); });
    if (sostituto_) {
        QPushButton* uno = kit::Pulsante(this, QStringLiteral("&Sostituisci"), QStringLiteral("Command3"));
        QPushButton* tutti = kit::Pulsante(this, QStringLiteral("Sostituisci t&utto"), QStringLiteral("Command4"));
        riga->addWidget(uno);
        riga->addWidget(tutti);
        connect(uno, &QPushButton::clicked, this, &DialogoTrova::sostituisci);
        connect(tutti, &QPushButton::clicked, this, [this] { sostituisciTutto(); });
    }
    QPushButton* chiudi = kit::Pulsante(this, QStringLiteral("Chiudi"), QStringLiteral("Command2"));
    riga->addWidget(chiudi);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    modulo.rigaIntera(riga);
}

// The word shown opens selected, with the focus: a new word typed takes its place. Selected here, as the dialog
// shows, since preparing the dialog to be shown may drop a selection made earlier.
void DialogoTrova::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    cerca_->setFocus(Qt::OtherFocusReason);
    cerca_->selectAll();
}

bool DialogoTrova::trovaSuccessivo() {
    if (cerca_->text().isEmpty()) return false;
    const QTextDocument::FindFlags f = maiuscole_->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    // The search runs forward from the editor's cursor and does not wrap: a word that stands only
    // before the caret is reported as not found. A match becomes the editor's selection, which
    // sostituisci() relies on.
    if (testo_->find(cerca_->text(), f)) return true;
    Messaggio(QStringLiteral("Testo non trovato"), 64, kTitoloModifica);
    return false;
}

namespace {

// The places of `cerca` in `doc`, paragraph by paragraph (a word is never found across two), in order, apart.
QList<int> PostiTrovati(const QTextDocument& doc, const QString& cerca, Qt::CaseSensitivity cs) {
    QList<int> posti;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString testo = b.text();
        // Each search resumes after the whole match, so places never overlap: "aa" in "aaaa" gives
        // 0 and 2, in "aaa" only 0. `cerca` must not be empty, or the search would stay at the
        // same index for ever; sostituisciTutto() checks this first.
        for (qsizetype i = testo.indexOf(cerca, 0, cs); i >= 0; i = testo.indexOf(cerca, i + cerca.size(), cs))
            posti << b.position() + int(i);
    }
    return posti;
}

// Runs `passo` on the text of `testo` as a step measured on what it leaves (refused beyond a cap): false then.
bool PassoNelTesto(QTextEdit* testo, const std::function<void()>& passo) {
    // An EditorRicco takes the step through its own measure. For any other editor PassoEntroLimiti
    // has already undone a step beyond a cap when it returns, so only the beep and the false
    // answer are left to give.
    if (auto* ricco = qobject_cast<EditorRicco*>(testo)) return ricco->passoMisurato(passo);
    const LimiteSuperato s = PassoEntroLimiti(*testo->document(), passo);
    if (s == LimiteSuperato::Nessuno) return true;
    servizi().beep();
    return false;
}

}  // namespace

void DialogoTrova::sostituisci() {
    if (!sostituto_) return;
    QTextCursor c = testo_->textCursor();
    const Qt::CaseSensitivity cs = maiuscole_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only a selection that is the word itself, under the current case choice, is replaced.
    // Otherwise the click merely moves on to the next match, which the following click can then
    // replace.
    if (c.hasSelection() && c.selectedText().compare(cerca_->text(), cs) == 0) {
        // A refused replacement ends here, without searching on, so the editor does not move past
        // a word that was not replaced.
        if (!PassoNelTesto(testo_, [&] { c.insertText(sostituto_->text()); })) return;
        // After the insertion `c` stands behind the new text, and the editor must take that
        // position before the next search: replacing "a" with "aa" would otherwise risk finding
        // the letters just written.
        testo_->setTextCursor(c);
    }
    trovaSuccessivo();
}

int DialogoTrova::sostituisciTutto() {
    if (!sostituto_ || cerca_->text().isEmpty()) return 0;
    const Qt::CaseSensitivity cs = maiuscole_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QTextDocument* doc = testo_->document();
    // The places are plain positions taken before anything is written, valid only as long as the
    // text ahead of them does not change.
    const QList<int> posti = PostiTrovati(*doc, cerca_->text(), cs);
    if (posti.isEmpty()) {
        Messaggio(QStringLiteral("Testo non trovato"), 64, kTitoloModifica);
        return 0;
    }
    // From the last to the first, so that each place found stays where it was; one step, whole or not at all.
    const int lunghezza = int(cerca_->text().size());
    const bool fatto = PassoNelTesto(testo_, [&] {
        QTextCursor c(doc);
        // With "uno" at 4 and 20 and "quattro" to be written, going forwards would push the second
        // place to 24 while the list still says 20.
        for (auto it = posti.crbegin(); it != posti.crend(); ++it) {
            c.setPosition(*it);
            // The first call moves both ends of the cursor, this one only the moving end: the
            // match is now selected and insertText() replaces it.
            c.setPosition(*it + lunghezza, QTextCursor::KeepAnchor);
            c.insertText(sostituto_->text());
        }
    });
    // A refused step leaves no replacement behind, so the count is 0, the same as when nothing was
    // found.
    return fatto ? int(posti.size()) : 0;
}

DialogoBordi::DialogoBordi(QTextEdit* testo, QWidget* parent) : QDialog(parent), testo_(testo) {
    setObjectName(QStringLiteral("DialogoBordi"));
    setWindowTitle(QStringLiteral("Bordi tabella"));
    kit::Modulo modulo(this);
    QTextTable* tabella = testo->textCursor().currentTable();
    const QTextTableFormat f = tabella ? tabella->format() : QTextTableFormat();
    // The box holds whole numbers from 0 to 10: a border of 2.5 shows as 2 and one of 14 as 10,
    // and OK writes the number shown. Outside a table the dialog still opens, on 1.
    spessore_ = Numero(this, QStringLiteral("Spessore"), 0, 10, tabella ? int(f.border()) : 1);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Spessore:"), QStringLiteral("Label1")), spessore_);
    stile_ = kit::Elenco(this, QStringLiteral("Stile"),
                         {QStringLiteral("Continuo"), QStringLiteral("Tratteggiato"), QStringLiteral("Punteggiato")}, 0);
    // The indexes follow the order of the list above and of `stili` in applica(); all three must
    // change together. A border style other than these two shows as the first entry, and OK then
    // makes it solid.
    if (tabella && f.borderStyle() == QTextFrameFormat::BorderStyle_Dashed) stile_->setCurrentIndex(1);
    if (tabella && f.borderStyle() == QTextFrameFormat::BorderStyle_Dotted) stile_->setCurrentIndex(2);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Stile:"), QStringLiteral("Label2")), stile_);
    const kit::Pulsanti p = kit::OkAnnulla(this);
    modulo.rigaIntera(p.riga);
    // The table is changed before the dialog closes, so whoever waits for the accepted result
    // finds the borders already set.
    connect(p.ok, &QPushButton::clicked, this, [this] {
        applica();
        accept();
    });
    connect(p.annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoBordi::applica() {
    // Looked up again because the caret may have left the table since the dialog was built; with
    // no table there, nothing is done.
    QTextTable* tabella = testo_->textCursor().currentTable();
    if (!tabella) return;
    // Starting from the table's present format keeps its other properties, such as padding and
    // column widths, when the whole format is set back.
    QTextTableFormat f = tabella->format();
    f.setBorder(spessore_->value());
    const QTextFrameFormat::BorderStyle stili[3] = {QTextFrameFormat::BorderStyle_Solid, QTextFrameFormat::BorderStyle_Dashed,
                                                    QTextFrameFormat::BorderStyle_Dotted};
    // A list with no current entry gives -1, which the clamp turns into 0, the solid style, so the
    // array is never read outside its three entries.
    f.setBorderStyle(stili[std::clamp(stile_->currentIndex(), 0, 2)]);
    tabella->setFormat(f);
}

}  // namespace plimo
