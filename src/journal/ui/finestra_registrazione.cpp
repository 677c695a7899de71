/*
 * Runs a journal registration window whose header, grid and buttons are built from a description
 * table: columns, visible rows, pages. Fields exist for one page; the text of all the rows lives
 * in celle_, and the two are kept in step when a field is left, a page is turned or a save starts.
 * A save checks dates, amounts, header and rows, turns the rows that have an account into a
 * Registrazione and hands it to the engine, asking again when a record or number is taken. A
 * revision first loads a saved registration and its fingerprint; until sostituisce_ is cleared,
 * saving replaces that registration and deletion removes it.
 */
#include "journal/ui/finestra_registrazione.h"

#include "journal/importi_righe_salvate.h"

#include "journal/fattura.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/controlli/controllo_righe.h"
#include "common/controlli/memorie.h"
#include "common/date.h"
#include "common/importo.h"
#include "common/posting/eliminazione.h"
#include "common/posting/esito.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/gesti.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/uscita_campo.h"
#include "journal/fattura.h"
#include "journal/revisione_prima_nota.h"
#include "journal/righe_registrazione.h"

#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QApplication>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace plimo {

namespace {

// Tells which cells are read as amounts. Checking, saving and reloading a row branch on this
// answer, so a new amount type missing here would be stored as plain text and escape
// controllaImporti.
bool Importi(TipoColonna t) {
    return t == TipoColonna::Dare || t == TipoColonna::Avere || t == TipoColonna::Imponibile ||
           t == TipoColonna::Imposta || t == TipoColonna::Importo;
}

// One blank counts as empty, just like no text at all; two blanks do not, and as an account they
// go on to the lookup.
bool Vuoto(const QString& testo) { return testo.isEmpty() || testo == QLatin1String(" "); }

}  // namespace

// The grid's memory covers all the pages while the widgets cover one: with 10 visible rows and 3
// pages, celle_ holds 30 rows and the fields show 10 of them at a time. It is sized before the
// grid is built, from the description already moved into d_.
FinestraRegistrazione::FinestraRegistrazione(DescrizioneRegistrazione descrizione, QWidget* parent)
    : QWidget(parent), d_(std::move(descrizione)) {
    setObjectName(d_.nome);
    setWindowTitle(d_.titolo);
    celle_.assign(static_cast<size_t>(d_.righeVisibili * d_.pagine), std::vector<QString>(d_.colonne.size()));

    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    intestazione_ = std::make_unique<kit::Modulo>(this, griglia);
    text1_ = intestazione_->riga<CampoData>(QStringLiteral("Data registrazione:"), QStringLiteral("Label1"),
                                            QStringLiteral("text1"));
    text1_->impostaControllo(CampoData::Controllo::Data);
    text2_ = intestazione_->riga<QLineEdit>(QStringLiteral("N. doc.:"), QStringLiteral("Label2"),
                                            QStringLiteral("text2"), 16);
    text3_ = intestazione_->riga<CampoData>(QStringLiteral("Data doc.:"), QStringLiteral("Label3"),
                                            QStringLiteral("text3"));
    text3_->impostaControllo(CampoData::Controllo::Data);
    // Left empty, the registration date is today's and the document date the registration date.
    text1_->impostaVuotaDiventaOggi();
    text3_->impostaVuotaDiventa([this] { return text1_->testo(); });
    text4_ = intestazione_->riga<CampoConto>(QStringLiteral("Descrizione  movimento:"), QStringLiteral("Label4"),
                                             QStringLiteral("text4"), 25);
    // Returning the character leaves the key to the field; returning 0 means that text, caret and
    // selection were set here. The option for a plain Backspace is copied into the handler when
    // the window is built.
    text4_->impostaCompletamento([senzaProposta = d_.backspaceSenzaProposta](QString& testo, int& inizio,
                                                                           int& lunghezza, int carattere) {
        // The field's own Backspace: the character before the caret (or the selection) goes, nothing is looked up.
        if (carattere == 8 && senzaProposta) return carattere;
        const TastoDescrizione tasto = carattere == 8    ? TastoDescrizione::Backspace
                                       : carattere == 9  ? TastoDescrizione::Tab
                                       : carattere == 13 ? TastoDescrizione::Invio
                                                         : TastoDescrizione::Carattere;
        // The lookup is told whether the caret stands at the end of the text, not where it stands.
        // A failed read is reported, and whether the key counts as handled is still decided by the
        // result's own flag.
        const Completamento c =
            CompletamentoDescrizione(testo, inizio >= testo.size(), tasto, QChar(static_cast<char16_t>(carattere)));
        (void)Riportato(c.errore);
        if (!c.gestito) return carattere;
        testo = c.testo;
        inizio = c.cursore;
        lunghezza = c.lunghezzaSelezione;
        return 0;
    });
    // Of the header fields, this is the one whose leaving is followed here; uscitaDa recognises it
    // before it looks for a grid cell.
    seguiCampo(text1_);

    // The rows scroll when the screen is too small for them; the header and the buttons stay in sight.
    auto* righe = new QWidget;
    righe->setObjectName(QStringLiteral("righe"));
    costruisciGriglia(righe);
    colonna->addWidget(kit::Scorrevole(righe), 1);

    command1_ = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    command2_ = kit::Pulsante(this, QStringLiteral("&Elimina"), QStringLiteral("command2"));
    command4_ = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command4"));
    command2_->setProperty(ProprietaSenzaControlli, true);
    command4_->setProperty(ProprietaSenzaControlli, true);
    // Elimina stays hidden for a new registration; apriRevisione shows it and hides Annulla in its
    // place.
    command2_->hide();
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addStretch(1);
    for (QPushButton* p : {command1_, command2_, command4_}) pulsanti_->addWidget(p);
    colonna->addLayout(pulsanti_);
    connect(command1_, &QPushButton::clicked, this, [this] { registra(); });
    connect(command2_, &QPushButton::clicked, this, [this] { elimina(); });
    connect(command4_, &QPushButton::clicked, this, [this] { chiudi(); });
    text1_->setFocus();
}

// Each added button goes right before Elimina, so several of them stand after Registra in the
// order of the calls.
QPushButton* FinestraRegistrazione::aggiungiPulsante(const QString& testo, const QString& nome) {
    QPushButton* p = kit::Pulsante(this, testo, nome);
    pulsanti_->insertWidget(pulsanti_->indexOf(command2_), p);
    return p;
}

bool FinestraRegistrazione::senzaData(const CampoData* data) { return data->vuota() || data->testo().isEmpty(); }

void FinestraRegistrazione::proponiData(CampoData* campo, const QString& data) { campo->impostaTesto(data); }

// Mind the two index orders: campi_ is column first, then line on screen, while celle_ is row
// first, then column. The headings' names go on from Label5 because the header has used Label1 to
// Label4.
void FinestraRegistrazione::costruisciGriglia(QWidget* contenitore) {
    auto* griglia = new QGridLayout(contenitore);
    griglia->setContentsMargins(0, 0, 0, 0);
    const int n = static_cast<int>(d_.colonne.size());
    campi_.assign(d_.colonne.size(), std::vector<QWidget*>(static_cast<size_t>(d_.righeVisibili), nullptr));
    for (int c = 0; c < n; ++c)
        griglia->addWidget(kit::Etichetta(contenitore, d_.colonne[c].intestazione, QStringLiteral("Label%1").arg(5 + c)),
                           0, c + 1);
    // Row by row, so that Tab runs along a row and then to the next one.
    for (int i = 0; i < d_.righeVisibili; ++i) {
        for (int c = 0; c < n; ++c) {
            const ColonnaGriglia& col = d_.colonne[c];
            const QString nome = QStringLiteral("%1(%2)").arg(col.nome).arg(i);
            QLineEdit* campo = nullptr;
            switch (col.tipo) {
            case TipoColonna::Conto: {
                auto* conto = kit::Campo<CampoConto>(contenitore, nome, col.lunghezza > 0 ? col.lunghezza : 30);
                CollegaRicercheConto(*conto, col.tipoConto);
                campo = conto;
                break;
            }
            case TipoColonna::Testo:
            case TipoColonna::CodiceIva:
                campo = kit::Campo<QLineEdit>(contenitore, nome, col.lunghezza > 0 ? col.lunghezza : 10);
                break;
            // Whatever type has no case above becomes a CampoImporto. controllaImporti and
            // copiaOpposto cast their fields on the strength of this, so a new column type that is
            // not an amount needs its own case.
            default: {
                auto* importo = kit::Campo<CampoImporto>(contenitore, nome);
                importo->impostaCifreIntere(11);
                kit::LarghezzaCaratteri(importo, 15);
                campo = importo;
                break;
            }
            }
            campo->installEventFilter(this);  // F6
            seguiCampo(campo);
            campi_[c][i] = campo;
            griglia->addWidget(campo, i + 1, c + 1);
        }
    }
    for (int i = 0; i < d_.righeVisibili; ++i) {
        // The labels' names count from 1, the fields' names from 0: the label LabelX(1) stands
        // beside the fields numbered (0).
        auto* numero = kit::Etichetta(contenitore, QString::number(i + 1), QStringLiteral("LabelX(%1)").arg(i + 1));
        numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        numeriRiga_.push_back(numero);
        griglia->addWidget(numero, i + 1, 0);
    }
    // Room left below the rows stays below them: the rows keep to their headings in a large window.
    griglia->setRowStretch(d_.righeVisibili + 1, 1);
    spin1_ = new QSpinBox(contenitore);
    spin1_->setObjectName(QStringLiteral("Spin1"));
    spin1_->setRange(0, d_.pagine - 1);
    spin1_->setToolTip(QStringLiteral("Pagina precedente/seguente"));
    spin1_->setVisible(d_.pagine > 1);
    griglia->addWidget(spin1_, 1, n + 1, Qt::AlignTop);
    // Turning the page also sets the spin box, which fires this signal again. The comparison ends
    // that circle, provided pagina_ is changed before setValue, as mostraPagina, azzera and
    // apriRevisione do.
    connect(spin1_, &QSpinBox::valueChanged, this, [this](int p) {
        if (p != pagina_) mostraPagina(p);
    });
}

// Gives the first column of the type, or -1 when the window has none. cella, impostaCella and
// campoCella accept the -1 and answer with an empty text, no change and nullptr.
int FinestraRegistrazione::colonna(TipoColonna tipo) const {
    for (size_t c = 0; c < d_.colonne.size(); ++c)
        if (d_.colonne[c].tipo == tipo) return static_cast<int>(c);
    return -1;
}

QWidget* FinestraRegistrazione::campoCella(int riga, int colonna) const {
    const int linea = riga - pagina_ * d_.righeVisibili;
    if (colonna < 0 || colonna >= static_cast<int>(campi_.size()) || linea < 0 || linea >= d_.righeVisibili)
        return nullptr;
    return campi_[colonna][linea];
}

// For a row on screen the field is read, since it may hold text typed after celle_ was last
// updated; for the other pages celle_ is the one source. Callers can therefore read any row
// without turning pages.
QString FinestraRegistrazione::cella(int riga, int colonna) const {
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= static_cast<int>(d_.colonne.size())) return {};
    // An account is the one its field last accepted: a text the field refused is never the row's.
    if (d_.colonne[colonna].tipo == TipoColonna::Conto) return celle_[riga][colonna];
    if (auto* campo = qobject_cast<QLineEdit*>(campoCella(riga, colonna))) return campo->text();
    return celle_[riga][colonna];
}

// Writes the memory and, when the row is on screen, its field, so the two agree at once. An
// account set this way counts as accepted without the lookup of esceDaConto; contoDellaRiga looks
// it up at the save.
void FinestraRegistrazione::impostaCella(int riga, int colonna, const QString& testo) {
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= static_cast<int>(d_.colonne.size())) return;
    celle_[riga][colonna] = testo;
    if (auto* campo = qobject_cast<QLineEdit*>(campoCella(riga, colonna))) campo->setText(testo);
}

Importo FinestraRegistrazione::importo(int riga, int colonna) const {
    // Only a text on its way to an amount fails to read: it counts nothing in the running totals, and the save
    // refuses it (controllaImporti) before it reads any amount.
    const std::optional<Importo> letto = Importo::leggi(cella(riga, colonna).trimmed());
    return letto ? *letto : Importo{};
}

bool FinestraRegistrazione::controllaImporti() {
    for (int riga = 0; riga < righe(); ++riga)
        for (size_t c = 0; c < d_.colonne.size(); ++c) {
            const int col = static_cast<int>(c);
            if (!Importi(d_.colonne[c].tipo) || Importo::leggi(cella(riga, col).trimmed())) continue;
            // The cell is brought on screen first, because campoCella gives nullptr for a row of
            // another page. caricaPagina puts an unreadable text back as typed, so LeggiImporto
            // works on the very text that failed.
            vaiA(riga, col);
            Importo ignorato;
            return LeggiImporto(static_cast<CampoImporto*>(campoCella(riga, col)), ignorato);
        }
    return true;
}

// The account alone makes a row count: costruisci writes the rows for which this is true and skips
// the rest.
bool FinestraRegistrazione::conConto(int riga) const {
    const int c = colonna(TipoColonna::Conto);
    return c >= 0 && !Vuoto(cella(riga, c));
}

void FinestraRegistrazione::salvaPagina() {
    for (size_t c = 0; c < campi_.size(); ++c)
        if (d_.colonne[c].tipo != TipoColonna::Conto)  // accounts are stored when their field accepts them
            for (int i = 0; i < d_.righeVisibili; ++i)
                celle_[pagina_ * d_.righeVisibili + i][c] = static_cast<QLineEdit*>(campi_[c][i])->text();
}

// Fills the visible fields and the row numbers from celle_. An account text that its field refused
// is replaced here by the last one accepted.
void FinestraRegistrazione::caricaPagina() {
    for (size_t c = 0; c < campi_.size(); ++c)
        for (int i = 0; i < d_.righeVisibili; ++i) {
            auto* campo = static_cast<QLineEdit*>(campi_[c][i]);
            const QString& testo = celle_[pagina_ * d_.righeVisibili + i][c];
            // An amount shows in its own form; a text not yet an amount comes back as it was typed.
            const std::optional<Importo> letto = Importo::leggi(testo.trimmed());
            // An empty text reads as an amount too, which is why controllaImporti lets it pass.
            // The last test keeps it out of this branch, so that an empty cell stays empty and
            // does not turn into a shown zero.
            if (auto* importo = qobject_cast<CampoImporto*>(campo); importo && letto && !testo.trimmed().isEmpty())
                importo->impostaImporto(*letto);
            else
                campo->setText(testo);
        }
    // Numbers run on across the pages: with 10 visible rows, the page with pagina_ 1 is numbered
    // 11 to 20.
    for (int i = 0; i < d_.righeVisibili; ++i)
        numeriRiga_[i]->setText(QString::number(pagina_ * d_.righeVisibili + i + 1));
}

// The order matters: salvaPagina writes to the rows of the old pagina_, so it must run before the
// change, and caricaPagina reads those of the new one, so it must run after. A page out of range
// is ignored.
void FinestraRegistrazione::mostraPagina(int pagina) {
    if (pagina < 0 || pagina >= d_.pagine) return;
    salvaPagina();
    pagina_ = pagina;
    caricaPagina();
    if (spin1_->value() != pagina) spin1_->setValue(pagina);
    if (!campi_.empty()) campi_[0][0]->setFocus();
}

// Turning the page puts the focus in the first cell, so the focus on the wanted cell is set last.
// A column of -1 turns the page but moves the focus no further.
void FinestraRegistrazione::vaiA(int riga, int colonna) {
    if (riga < 0 || riga >= righe()) return;
    const int pagina = riga / d_.righeVisibili;
    if (pagina != pagina_) mostraPagina(pagina);
    if (QWidget* campo = campoCella(riga, colonna)) campo->setFocus();
}

// Gives the line on screen, not the row: callers add pagina_ times the visible rows. A header
// field or any other object gives -1 twice, which callers use to tell grid cells from the rest.
std::pair<int, int> FinestraRegistrazione::posizione(const QObject* campo) const {
    for (size_t c = 0; c < campi_.size(); ++c)
        for (int i = 0; i < d_.righeVisibili; ++i)
            if (campi_[c][i] == campo) return {i, static_cast<int>(c)};
    return {-1, -1};
}

void FinestraRegistrazione::showEvent(QShowEvent* evento) {
    // Enter in a field presses no button: none of the window's buttons becomes the default of the dialog a revision
    // stands in, which chooses one as it shows, once its window has shown.
    for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
    QWidget::showEvent(evento);
}

// Only hooks are set here. They call the virtual uscitaDa and entrataIn when the focus moves later
// on, so a derived window's overrides also receive the fields created by this class's constructor.
void FinestraRegistrazione::seguiCampo(QWidget* campo) {
    kit::AllUscita(campo, [this, campo] { uscitaDa(campo); });
    kit::AllEntrata(campo, [this, campo] { entrataIn(campo); });
}

void FinestraRegistrazione::uscitaDa(QWidget* campo) {
    if (campo == text1_) {
        // Nothing typed: the field has taken today's date. The field checks the date itself; the year is only a
        // notice, given where the field takes a date of another year (a field that refuses it shows its refusal
        // alone).
        const Data data = Data::daTesto(text1_->testo());
        const bool altroAnno = data.anno() != datiSessione().annoContabile.toInt();
        // A date of another year gets through unless the field itself checks the year, since then
        // the field has already refused it. With 2024 as working year, a date in 2023 is looked up
        // in the journal and then brings the notice; under Controllo::Anno neither happens here.
        if (data.valida() && !(altroAnno && text1_->controllo() == CampoData::Controllo::Anno)) {
            (void)Riportato(ControllaGiornale(text1_->testo()).errore);
            if (altroAnno) Messaggio(QStringLiteral("L'anno inserito non corrisponde all'anno di lavoro"), 64, QString());
        }
        // The follow-up for derived windows is kept for a valid date of the working year; a date
        // that just brought the notice does not trigger it.
        if (data.valida() && !altroAnno) lasciataDataRegistrazione();
        return;
    }
    const auto [linea, c] = posizione(campo);
    if (linea < 0) return;
    const TipoColonna tipo = d_.colonne[c].tipo;
    const int riga = pagina_ * d_.righeVisibili + linea;
    // Accounts return before the general store at the end: esceDaConto writes celle_ itself, and
    // only for a text it accepts.
    if (tipo == TipoColonna::Conto) {
        // A refused account takes the focus back.
        if (!esceDaConto(riga, c)) kit::RifiutaCampo(campo);
        return;
    }
    if (Importi(tipo)) CancellaSuggerimento();
    // The VAT depends on both code and taxable amount, so leaving either one computes it again.
    // The row is on screen, so cella reads the new text from the field although celle_ is updated
    // just below.
    if (tipo == TipoColonna::CodiceIva || tipo == TipoColonna::Imponibile) esceDaIva(riga);
    celle_[riga][c] = static_cast<QLineEdit*>(campo)->text();
}

void FinestraRegistrazione::entrataIn(QWidget* campo) {
    const auto [linea, c] = posizione(campo);
    if (linea < 0) return;
    const TipoColonna tipo = d_.colonne[c].tipo;
    if (tipo == TipoColonna::Dare) MostraSuggerimento(QStringLiteral("F6 inserisce importo precedente 'avere'"));
    if (tipo == TipoColonna::Avere) MostraSuggerimento(QStringLiteral("F6 inserisce importo precedente 'dare'"));
}

// F6 is consumed in any grid cell, even where copiaOpposto then finds nothing to copy. Other keys
// and other objects go on to the base class.
bool FinestraRegistrazione::eventFilter(QObject* oggetto, QEvent* evento) {
    const auto [linea, c] = posizione(oggetto);
    if (linea < 0 || evento->type() != QEvent::KeyPress) return QWidget::eventFilter(oggetto, evento);
    if (static_cast<const QKeyEvent*>(evento)->key() == Qt::Key_F6) {
        copiaOpposto(linea, c);
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

// The row must be on the page shown, since its field is reached directly. An empty text is
// accepted and takes the account off the row; a refused one leaves the earlier account in celle_.
// What is stored is the text as typed, not the number found, which contoDellaRiga resolves at the
// save.
bool FinestraRegistrazione::esceDaConto(int riga, int colonna) {
    const QString testo = static_cast<QLineEdit*>(campi_[colonna][riga - pagina_ * d_.righeVisibili])->text();
    if (!Vuoto(testo)) {
        QString conto;
        const EsitoRicerca l = ContoPostabile(testo, conto);
        if (Riportato(l.errore)) return false;
        if (l != Lettura::Trovato) {
            servizi().beep();
            return false;
        }
    }
    celle_[riga][colonna] = testo;
    return true;
}

// Does nothing unless the window has all three columns. An empty code or a failed read leaves the
// VAT as it stands; otherwise the computed value replaces what was there, even a figure typed by
// hand.
void FinestraRegistrazione::esceDaIva(int riga) {
    const int codice = colonna(TipoColonna::CodiceIva), imponibile = colonna(TipoColonna::Imponibile),
              imposta = colonna(TipoColonna::Imposta);
    if (codice < 0 || imponibile < 0 || imposta < 0) return;
    const QString testo = cella(riga, codice).trimmed();
    if (testo.isEmpty()) return;
    Importo iva;
    if (Riportato(IvaDelCodice(testo, importo(riga, imponibile), iva))) return;
    impostaCella(riga, imposta, iva.testo());
}

void FinestraRegistrazione::copiaOpposto(int linea, int colonna) {
    const TipoColonna tipo = d_.colonne[colonna].tipo;
    if (linea == 0 || (tipo != TipoColonna::Dare && tipo != TipoColonna::Avere)) return;
    const int opposta = this->colonna(tipo == TipoColonna::Dare ? TipoColonna::Avere : TipoColonna::Dare);
    if (opposta < 0) return;
    const std::optional<Importo> sopra = static_cast<CampoImporto*>(campi_[opposta][linea - 1])->importo();
    if (sopra && sopra->centesimi() != 0) static_cast<CampoImporto*>(campi_[colonna][linea])->impostaImporto(*sopra);
}

// The double-entry check, for windows that have account, Dare and Avere columns; the others pass
// at once. On a refusal the focus goes to the cell concerned.
bool FinestraRegistrazione::controllaRighe() {
    const int conto = colonna(TipoColonna::Conto), dare = colonna(TipoColonna::Dare),
              avere = colonna(TipoColonna::Avere);
    if (conto < 0 || dare < 0 || avere < 0) return true;
    // The check takes 20 rows: the rows with something in them, in order (the others fail no pass and move
    // no balance); more of them are checked 19 at a time with a line that balances each group, then the
    // totals alone.
    std::vector<int> usate;
    for (int r = 0; r < righe(); ++r)
        if (conConto(r) || importo(r, dare).centesimi() != 0 || importo(r, avere).centesimi() != 0) usate.push_back(r);
    // Up to 20 rows fill one group. Beyond that the last place is kept for the balancing line: 25
    // rows make a group of 19 and one of 6.
    const size_t perGruppo = usate.size() <= 20 ? 20 : 19;
    if (perGruppo == 19) {
        // Each pass runs over every row before the next: the rows a pass refuses go first, in row order, so that
        // the first group names the lowest row of the first pass that fails (an amount without account, an
        // account without amount, an amount on both sides).
        const auto passo = [&](int r) {
            const bool conDare = importo(r, dare).centesimi() != 0, conAvere = importo(r, avere).centesimi() != 0;
            return !conConto(r) ? 0 : !conDare && !conAvere ? 1 : conDare && conAvere ? 2 : 3;
        };
        std::stable_sort(usate.begin(), usate.end(), [&](int a, int b) { return passo(a) < passo(b); });
    }
    qint64 totaleDare = 0, totaleAvere = 0;
    // The second condition lets the loop run once with no rows at all, so that ControllaRighe also
    // judges an empty grid.
    for (size_t inizio = 0; inizio < usate.size() || inizio == 0; inizio += perGruppo) {
        RigheDaControllare controllo;
        qint64 sbilancio = 0;
        size_t k = 0;
        for (; k < perGruppo && inizio + k < usate.size(); ++k) {
            const int r = usate[inizio + k];
            controllo.contiRighe[k] = conConto(r) ? cella(r, conto) : QString();
            controllo.dareRighe[k] = importo(r, dare);
            controllo.avereRighe[k] = importo(r, avere);
            sbilancio += controllo.dareRighe[k].centesimi() - controllo.avereRighe[k].centesimi();
        }
        for (size_t j = 0; j < k; ++j) {
            totaleDare += controllo.dareRighe[j].centesimi();
            totaleAvere += controllo.avereRighe[j].centesimi();
        }
        // Without this line a group would be refused for an imbalance that another group makes
        // good. If a group has 500,00 in Dare and 300,00 in Avere, the line carries 200,00 in
        // Avere. A single group of up to 20 rows gets none, so its real imbalance is seen.
        if (perGruppo == 19 && sbilancio != 0) {
            controllo.contiRighe[19] = QStringLiteral("-");
            (sbilancio > 0 ? controllo.avereRighe[19] : controllo.dareRighe[19]) =
                Importo::daCentesimi(sbilancio > 0 ? sbilancio : -sbilancio);
        }
        ControllaRighe(controllo);
        if (controllo.erroreControllo == -1) {
            // An empty appoggio1 is taken as an error tied to one row, whose place in the group is
            // mapped back to the grid through usate, as empty rows were left out and long lists
            // reordered. Otherwise the focus goes to the first row used.
            if (controllo.appoggio1.isEmpty()) {
                const int r = usate[inizio + controllo.ritornoRicerca];
                // Unless the account is at fault, the focus goes to the side that holds the
                // amount; Dare is chosen when both or neither do.
                vaiA(r, controllo.campoErrore == 1 ? conto
                         : importo(r, dare).centesimi() == 0 && importo(r, avere).centesimi() != 0 ? avere
                                                                                : dare);
            } else if (!usate.empty()) {
                vaiA(usate.front(), dare);
            }
            return false;
        }
        // With a single unbalanced-as-typed group the check is complete; the totals below serve
        // the grouped case, where the balancing lines have hidden any overall difference.
        if (usate.size() <= 20) return true;
        if (inizio + perGruppo >= usate.size()) break;
    }
    RigheDaControllare totali;
    totali.contiRighe[0] = totali.contiRighe[1] = QStringLiteral("-");
    totali.dareRighe[0] = Importo::daCentesimi(totaleDare);
    totali.avereRighe[1] = Importo::daCentesimi(totaleAvere);
    // A total of zero loses its placeholder account, since an account without amount is itself a
    // refusal and would hide the real one, the missing balance.
    if (totaleDare == 0) totali.contiRighe[0].clear();
    if (totaleAvere == 0) totali.contiRighe[1].clear();
    ControllaRighe(totali);
    if (totali.erroreControllo == -1) {
        vaiA(usate.front(), dare);
        return false;
    }
    return true;
}

// Keeps the first four columns as the texts a later revision reloads: amounts in their numeric
// saved form, the rest as the cell has it. rigaDaSalvata is the reverse, so the two must change
// together, as must the column order of a window with saved rows.
std::array<QString, 4> FinestraRegistrazione::colonneSalvate(int riga) const {
    std::array<QString, 4> testi;
    for (size_t c = 0; c < d_.colonne.size() && c < 4; ++c) {
        const int col = static_cast<int>(c);
        testi[c] = Importi(d_.colonne[c].tipo) ? ImportoNumericoSalvato(importo(riga, col)) : cella(riga, col);
    }
    return testi;
}

// A saved amount that cannot be read comes back as zero and does not stop the revision from
// opening.
void FinestraRegistrazione::rigaDaSalvata(int riga, const RigaSalvata& testi) {
    for (size_t c = 0; c < d_.colonne.size() && c < 4; ++c) {
        const int col = static_cast<int>(c);
        impostaCella(riga, col,
                     Importi(d_.colonne[c].tipo) ? LeggiImportoSalvato(testi[c]).value_or(Importo{}).testo() : testi[c]);
    }
}

// By default a taken number is not replaced, so scrivi reports the failure even after a Yes. An
// override that returns true has to put a new number into r, or the engine is handed the same
// registration again.
bool FinestraRegistrazione::riprova(const EsitoRegistrazione&, Registrazione&) { return false; }

// Looks the account up again at the save and returns its number, because the row holds only the
// text typed. On failure the focus goes to the account's cell and costruisci gives up.
bool FinestraRegistrazione::contoDellaRiga(int riga, QString& numero) {
    const int c = colonna(TipoColonna::Conto);
    const EsitoRicerca l = ContoPostabile(cella(riga, c), numero);
    if (l == Lettura::Trovato) return true;
    if (!Riportato(l.errore)) {
        // Removed or changed at another workstation since it was typed.
        servizi().beep();
        Messaggio(QStringLiteral("Il conto \"%1\" non è più nel piano dei conti").arg(cella(riga, c).trimmed()), 48,
                  QStringLiteral("Errore"));
    }
    vaiA(riga, c);
    return false;
}

// Expects the checks to have passed, since importo counts an unreadable text as zero. When it
// returns false, r is partly filled and must be dropped, as registra does.
bool FinestraRegistrazione::costruisci(Registrazione& r) {
    r.tipoOperazione = d_.tipoOperazione;
    r.dataRegistrazione = text1_->testo();
    r.dataDocumento = text3_->testo();
    r.numeroDocumento = text2_->text();
    r.descrizione = text4_->text();
    r.sostituisce = sostituisce_;
    // Read again inside the save's transaction, before the old registration is removed.
    if (inRevisione()) r.impronta = std::make_shared<const Impronta>(impronta_);
    // A revision leaves the memory of descriptions alone, whatever the window's setting.
    r.memorizzaDescrizione = d_.memorizzaDescrizione && !inRevisione();
    for (int riga = 0; riga < righe(); ++riga) {
        if (!conConto(riga)) continue;
        RigaGriglia g;
        if (!contoDellaRiga(riga, g.conto)) return false;
        for (size_t c = 0; c < d_.colonne.size(); ++c) {
            const int col = static_cast<int>(c);
            switch (d_.colonne[c].tipo) {
            case TipoColonna::Conto: break;
            case TipoColonna::Testo: g.testo = cella(riga, col); break;
            case TipoColonna::CodiceIva: g.codiceIva = cella(riga, col).trimmed(); break;
            case TipoColonna::Dare: g.dare = importo(riga, col); break;
            case TipoColonna::Avere: g.avere = importo(riga, col); break;
            case TipoColonna::Imponibile: g.imponibile = importo(riga, col); break;
            case TipoColonna::Imposta: g.imposta = importo(riga, col); break;
            case TipoColonna::Importo: g.importo = importo(riga, col); break;
            }
        }
        g.colonne = colonneSalvate(riga);
        r.righe.push_back(g);
    }
    // Comes last so that a derived window completes a registration whose header and rows are
    // already in place.
    completaRegistrazione(r);
    return true;
}

// The one place that hands a registration to the engine. The engine asks nothing while it holds the
// archives: a number taken meanwhile or a record in use elsewhere comes back unwritten, the question is asked
// here with nothing held, and on Yes the save runs again.
EsitoRegistrazione FinestraRegistrazione::scrivi(Registrazione& r) {
    for (;;) {
        // The wait cursor covers the write alone and is off again before a question is put to the
        // user.
        servizi().puntatoreAttesa(true);
        const EsitoRegistrazione esito = ScriviRegistrazione(r);
        servizi().puntatoreAttesa(false);
        // A record in use is tried again with r unchanged, while a taken number also needs riprova
        // to agree. A No to either question falls through to the report, and the caller receives
        // the failed outcome.
        if (esito.esito == EsitoScrittura::RecordInUso && ChiediRiprova(esito)) continue;
        if (esito.esito == EsitoScrittura::ProtocolloOccupato && ChiediNumeroSuccessivo(r.tipoOperazione) &&
            riprova(esito, r))
            continue;
        RiportaRegistrazione(esito);
        return esito;
    }
}

// Runs the whole save and returns true when the window has finished with its data, which includes
// the case with nothing to post. After a false the typed rows are still there to be corrected.
bool FinestraRegistrazione::registra() {
    salvaPagina();
    // An empty document date takes the registration date before the checks below, which then judge
    // the value that will be saved.
    if (senzaData(text3_)) proponiData(text3_, text1_->testo());
    for (CampoData* data : {text1_, text3_}) {
        if (!data->controlla()) {
            data->setFocus();
            return false;
        }
    }
    // The dates are compared as keys, because the text form does not sort by time. Equal dates
    // pass.
    if (d_.dataNonPrimaDelDocumento &&
        DataInChiave(text1_->testo()) < DataInChiave(text3_->testo())) {
        servizi().beep();
        Messaggio(QStringLiteral("La data di registrazione è precedente alla data del documento"), 48, QString());
        return false;  // the focus stays where it is
    }
    // Amounts are checked first: the later checks and costruisci read them through importo, which
    // would turn an unreadable text into zero without a word.
    if (!controllaImporti() || !controllaIntestazione() || !controllaRighe()) return false;
    for (int riga = 0; riga < righe(); ++riga)
        if (conConto(riga) && !controllaRiga(riga)) return false;
    // The confirmation waits until the other checks have passed, so nobody is asked about a save
    // that would then be refused. It can change impronta_, so it must also precede costruisci,
    // which copies the fingerprint into the registration.
    if (inRevisione() && !confermaRimozione(impronta_)) return false;
    Registrazione r;
    if (!costruisci(r)) return false;
    if (r.righe.empty() && d_.senzaRigheAzzera && !inRevisione()) {
        // Nothing to post: only the memory of the description, whose failure loses nothing else.
        if (r.memorizzaDescrizione) (void)Riportato(MemorizzaDescrizione(r.descrizione));
        azzera();
        return true;
    }
    const EsitoRegistrazione esito = scrivi(r);
    if (esito.esito != EsitoScrittura::Registrata) {  // the window keeps what was typed
        nonRegistrata(esito);
        return false;
    }
    // This hook runs before azzera or chiudi, while the fields still show the document just saved.
    dopoRegistrazione(esito);
    if (inRevisione()) {
        // The registration opened has been replaced, so its number is dropped before closing;
        // whatever runs during the close no longer finds the window tied to it.
        sostituisce_.clear();
        chiudi();
    } else {
        azzera();
    }
    return true;
}

// Applies to a revision only. A refusal, a No or a failed deletion leaves the window open with its
// number and fingerprint, so the user can try again.
bool FinestraRegistrazione::elimina() {
    if (!inRevisione()) return false;
    servizi().beep();
    if (Messaggio(QStringLiteral("Eliminare la registrazione?"), 292, QString()) != 6)
        return false;
    if (!confermaRimozione(impronta_)) return false;
    // Changed, removed, settled or collected at another workstation since the window opened: refused inside the
    // deletion's transaction, and said once it has rolled back.
    const ErroreArchivio esito = EseguiRiprovando([&] {
        // The cursor is switched on and off inside the attempt, because EseguiRiprovando may
        // repeat it and the wait cursor must not stay on between two attempts.
        servizi().puntatoreAttesa(true);
        const ErroreArchivio e = EliminaRegistrazione(sostituisce_, &impronta_);
        servizi().puntatoreAttesa(false);
        return e;
    });
    if (Riportato(esito)) return false;
    // Rows of an earlier version that a twin of the document may have written stay: the user is told which.
    if (!impronta_.righeLasciate.isEmpty())
        Messaggio(TestoRigheLasciate(impronta_.righeLasciate), tipo_messaggio::Avviso, QString());
    sostituisce_.clear();
    chiudi();
    return true;
}

// Prepares the next document and leaves the registration date as it is, so a series of documents
// can share it.
void FinestraRegistrazione::azzera() {
    text2_->clear();
    text3_->azzera();
    text4_->clear();
    // Accounts are read from celle_, not from their fields, so clearing the fields alone would
    // leave the old accounts counted in the next registration.
    for (auto& riga : celle_) std::fill(riga.begin(), riga.end(), QString());
    pagina_ = 0;
    spin1_->setValue(0);
    caricaPagina();
    for (const auto& colonna : campi_)
        for (QWidget* campo : colonna) static_cast<QLineEdit*>(campo)->clear();
    // Derived windows clear their own fields before the focus is set, so that what they do here
    // cannot take it away afterwards.
    azzeraPropri();
    // After the work the date kept for the next document comes back wholly selected: its first digit starts a new
    // date, never digits mixed into the date kept.
    if (auto* data = qobject_cast<CampoData*>(primoCampo()))
        data->riprendiDopoLavoro();
    else
        primoCampo()->setFocus();
}

QWidget* FinestraRegistrazione::primoCampo() const { return text1_; }

int FinestraRegistrazione::rigaDelCampo(const QObject* campo, TipoColonna& tipo) const {
    const auto [linea, c] = posizione(campo);
    if (linea < 0) return -1;
    tipo = d_.colonne[static_cast<size_t>(c)].tipo;
    return pagina_ * d_.righeVisibili + linea;
}

// Computes the VAT by the rules of the invoice's side, and needs the code, taxable amount and VAT
// columns. False means a failed read or a refused code, and the VAT stays as it was. Unlike
// esceDaIva, an empty code clears the VAT.
bool FinestraRegistrazione::ivaDellaRiga(const LatoFattura& lato, int riga) {
    const int imposta = colonna(TipoColonna::Imposta);
    const IvaRiga iva = CalcolaIvaRiga(lato, cella(riga, colonna(TipoColonna::CodiceIva)),
                                       importo(riga, colonna(TipoColonna::Imponibile)));
    if (Riportato(iva.errore)) return false;
    switch (iva.esito) {
    case IvaRiga::Esito::Rifiutato: servizi().beep(); return false;
    case IvaRiga::Esito::Vuoto: impostaCella(riga, imposta, QString()); break;
    case IvaRiga::Esito::Esente:
        Messaggio(iva.descrizione, 64, QStringLiteral("CODICE IVA"));
        impostaCella(riga, imposta, QString());
        break;
    case IvaRiga::Esito::Calcolata:
        // A computed VAT of zero is shown as an empty cell, the same as for an empty or exempt
        // code.
        impostaCella(riga, imposta, iva.imposta == Importo{} ? QString() : iva.imposta.testo());
        break;
    }
    return true;
}

// A locked amount drops out of the Tab order but can still take the focus by mouse, so its text
// can be selected and a click on it still arrives.
void FinestraRegistrazione::rendiModificabile(CampoImporto* importo, bool modificabile) {
    importo->setReadOnly(!modificabile);
    importo->setFocusPolicy(modificabile ? Qt::StrongFocus : Qt::ClickFocus);
    kit::Ingrigisci(importo, !modificabile);
}

// The first line, the fingerprint and the rows are all read before any field is touched, so a
// failed read leaves the window's contents as they were.
bool FinestraRegistrazione::apriRevisione(const QString& numeroRegistrazione) {
    PrimaRiga prima;
    const EsitoRicerca trovata = PrimaRigaRegistrazione(numeroRegistrazione, prima);
    if (Riportato(trovata.errore)) return false;
    if (trovata == Lettura::Assente) {
        servizi().beep();
        Messaggio(QStringLiteral("La registrazione non è più presente in prima nota"), 48, QString());
        return false;
    }
    // Taken before the rows are read, so that a change made elsewhere between the two reads shows
    // up as a difference at the save or deletion.
    if (Riportato(ImprontaRegistrazione(numeroRegistrazione, impronta_))) return false;
    std::vector<RigaSalvata> salvate;
    if (Riportato(RigheDaRivedere(numeroRegistrazione, salvate))) return false;
    text1_->impostaTesto(ChiaveInData(prima.dataRegistrazione));
    text3_->impostaTesto(ChiaveInData(prima.dataDocumento));
    bool numerico = false;
    // A purely numeric document number loses its leading zeros, so 000123 shows as 123; one such
    // as 12/A is shown as saved.
    const qlonglong numero = prima.numeroDocumento.trimmed().toLongLong(&numerico);
    text2_->setText(numerico ? QString::number(numero) : prima.numeroDocumento);

    for (auto& riga : celle_) std::fill(riga.begin(), riga.end(), QString());
    int riga = 0;
    for (const RigaSalvata& salvata : salvate) {
        if (riga >= righe()) break;  // more rows than the grid holds: the rest is not shown
        // The first row is kept even when its first column is empty, because the description below
        // is trimmed by its text. Later ones like it are skipped and the gap closes: with the
        // second of three saved rows empty, the third lands in the grid's second row.
        if (riga > 0 && salvata[0].isEmpty()) continue;
        rigaDaSalvata(riga++, salvata);
    }
    // The description without what the save appended to it: a blank and the first row's own description
    // (the blank alone when that is empty).
    QString descrizione = prima.descrizione;
    // With "Incasso fattura saldo" saved and "saldo" in the first row, the tail is " saldo" and
    // "Incasso fattura" remains. Without this step each revision would append the row's text once
    // more.
    if (const int testo = colonna(TipoColonna::Testo); testo >= 0) {
        const QString coda = u' ' + celle_[0][testo];
        if (descrizione.endsWith(coda)) descrizione.chop(coda.size());
    }
    text4_->setText(descrizione);
    // Set after the reads have succeeded: from here on saving replaces this registration and
    // elimina can act on it.
    sostituisce_ = numeroRegistrazione;
    pagina_ = 0;
    spin1_->setValue(0);
    caricaPagina();
    command2_->show();
    command4_->hide();
    return true;
}

// Closes the frame around the form, either the MDI subwindow or the window it stands in, such as a
// revision's dialog. Closing the form alone would leave an empty frame behind.
void FinestraRegistrazione::chiudi() {
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* sotto = qobject_cast<QMdiSubWindow*>(p)) {
            sotto->close();
            return;
        }
    window()->close();
}

// The row must be on the page shown, as the focus goes straight to its field. Without a VAT code
// column nothing moves.
void FinestraRegistrazione::versoCodiceIva(int riga) {
    // Leaving a taxable amount leads to the row's VAT code, wherever the user was going (so tabbing on from the
    // code computes the VAT); Shift+Tab goes back where the user asked.
    if (kit::GestoAllIndietro()) return;
    const int codice = colonna(TipoColonna::CodiceIva);
    if (codice >= 0) campoCella(riga, codice)->setFocus();
}

}  // namespace plimo
