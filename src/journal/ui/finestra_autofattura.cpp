/*
 * Records a purchase invoice in one go with the self-invoice that answers it in the sales VAT
 * register and the clearing entry between the two. The entry window it derives from supplies the
 * header, the purchase rows and the buttons, and the constructor adds the sales half and a
 * read-only clearing grid. Leaving a field runs its check through uscitaDa, and an accepted amount
 * or VAT code goes on to calcolaTotali, which refreshes the total, the sale's row and the grid.
 * letta() gathers the screen into one Autofattura, and the totals, the check before saving and the
 * save itself work from what it returns. After a save, dopoRegistrazione sets aside what
 * azzeraPropri needs when it empties the fields for the next document.
 */
#include "journal/ui/finestra_autofattura.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/posting/esito.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/numero_proposto.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/linee.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/voci_bloccate.h"
#include "duedates/condizioni_pagamento.h"
#include "images/ui/chiedi_immagine.h"
#include "journal/importi_righe_salvate.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The account types a field accepts, handed to ContoDiTipo. The supplier list also serves the
// update of the payment condition, so the button looks among the same accounts as the check of the
// field.
const QStringList TipiFornitore{QStringLiteral("f"), QStringLiteral("ag")};
const QStringList TipiCliente{QStringLiteral("c")};
const QStringList TipiContropartita{QStringLiteral("s"), QStringLiteral("f"), QStringLiteral("ag")};

// Runs in the constructor's initializer list, before tipo_ is set, which is why it is a free
// function that takes the type as an argument.
DescrizioneRegistrazione Descrizione(const TipoAutofattura& tipo) {
    DescrizioneRegistrazione d;
    d.nome = QLatin1String(tipo.nome);
    d.titolo = QString::fromUtf8(tipo.titolo);
    d.tipoOperazione = QStringLiteral("fa");
    d.colonne = {{TipoColonna::Conto, QStringLiteral("controp"), QStringLiteral("Contropartita"), 30,
                  TipoCampoConto::Sottoconto},
                 {TipoColonna::Imponibile, QStringLiteral("imponibile"), QStringLiteral("Imponibile")},
                 {TipoColonna::CodiceIva, QStringLiteral("codiva"), QStringLiteral("Codice iva"), 3},
                 {TipoColonna::Imposta, QStringLiteral("importoiva"), QStringLiteral("Importo iva")}};
    // The purchase rows have the indexes from 0 to righeAcquisto - 1. The index righeAcquisto
    // itself stands for the self-invoice's row, in the object names and in vaiAlCampo.
    d.righeVisibili = tipo.righeAcquisto;
    d.pagine = 1;
    d.memorizzaDescrizione = false;  // the save remembers the self-invoice's description
    return d;
}

// The validator belongs to the field and goes with it. The pattern has to match the whole text, so
// "[1-9]?" admits nothing or one digit from 1 to 9.
QLineEdit* Cifre(QLineEdit* campo, const char* cifre) {
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(cifre)), campo));
    return campo;
}

// For amounts the window works out. Negative values are admitted because the purchase rows they
// derive from admit them, and without a focus policy neither the Tab key nor a click stops here.
CampoImporto* SolaLettura(CampoImporto* campo) {
    campo->impostaNegativi(true);
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    kit::Ingrigisci(campo, true);
    return campo;
}

// A field that holds no amount counts as a default Importo, so the sums need no case of their own
// for it.
Importo ImportoDi(CampoImporto* campo) { return campo->importo().value_or(Importo{}); }

void Errore(const QString& testo) {
    servizi().beep();
    Messaggio(testo, 48, QStringLiteral("Errore"));
}

}  // namespace

// The order of the construction matters: the fields of the three parts come first, then the tab
// order that names them, and last the filters and signals, whose handlers use fields from more
// than one part.
FinestraAutofattura::FinestraAutofattura(const TipoAutofattura& tipo, QWidget* parent)
    : FinestraRegistrazione(Descrizione(tipo), parent), tipo_(tipo) {
    dataRegistrazione()->impostaControllo(CampoData::Controllo::Anno);
    // The registration date stays for the next invoice and is typed over when entered again; the document date
    // starts again from the empty date of the year at every entry (the field's own rule).
    dataRegistrazione()->impostaMantieneData(true);
    // The labels belong to the base window and are found by object name. When a name is not found
    // the label keeps its text.
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QStringLiteral("Data reg.:"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label4"))) l->setText(QStringLiteral("Descrizione:"));
    descrizioneMovimento()->setText(QStringLiteral("Fattura acquisto"));

    // The purchase half: the entry window's header with the register, the protocol, the supplier and its
    // payment condition, and the total.
    kit::Modulo& h = intestazione();
    // One digit from 1 to 9. The field can be empty while it is being edited, and letta() and the
    // protocol check both read that as register 1.
    text8_ = Cifre(h.riga<QLineEdit>(QStringLiteral("Registro:"), QStringLiteral("LabelRegistro"), QStringLiteral("Text8"), 1),
                   "[1-9]?");
    text8_->setText(QStringLiteral("1"));
    text7_ = Cifre(h.riga<QLineEdit>(QStringLiteral("Protocollo:"), QStringLiteral("Label7"), QStringLiteral("text7"), 5),
                   "[0-9]{0,5}");
    text5_ = h.riga<CampoConto>(QStringLiteral("Fornitore:"), QStringLiteral("Label5"), QStringLiteral("text5"), 30);
    CollegaRicercheConto(*text5_, TipoCampoConto::Fornitore);
    auto* pagamento = new QWidget(this);
    auto* ph = new QHBoxLayout(pagamento);
    ph->setContentsMargins(0, 0, 0, 0);
    QStringList condizioni;
    (void)Riportato(ElencoCondizioni(condizioni));  // a failed read ends the list
    combo1_ = kit::Elenco(pagamento, QStringLiteral("Combo1"), condizioni);
    // A condition missing from the list can be typed, and it is saved as typed because letta()
    // reads the current text and not the index. NoInsert keeps such a text from becoming an entry
    // of the list.
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Starts with no condition chosen; esceDaFornitore selects the supplier's own one.
    combo1_->setCurrentIndex(-1);
    QPushButton* command5 = kit::Pulsante(pagamento, QStringLiteral("Aggiorna sc&heda"), QStringLiteral("Command5"));
    ph->addWidget(combo1_);
    ph->addWidget(command5);
    ph->addStretch(1);
    h.riga(kit::Etichetta(this, QStringLiteral("Pagamento:"), QStringLiteral("Label9")), pagamento);
    text6_ = SolaLettura(h.riga<CampoImporto>(QString::fromUtf8(tipo_.etichettaTotale), QStringLiteral("Label6"),
                                              QStringLiteral("text6")));
    kit::InLinee(h.griglia(), {{dataRegistrazione(), text8_, numeroDocumento(), dataDocumento()},
                               {descrizioneMovimento(), text7_},
                               {text5_, text6_},
                               {pagamento}});
    // Writes the condition shown, picked or typed, to the supplier's record without saving the
    // invoice. The fields are read inside the inner lambda, so each run of it takes what they show
    // at that moment.
    connect(command5, &QPushButton::clicked, this, [this] {
        if (text5_->text().isEmpty()) return;
        (void)Riportato(EseguiRiprovando(
            [&] { return AggiornaCondizioneParte(text5_->text(), TipiFornitore, combo1_->currentText()); }));
    });

    // Columns are looked up by type, so their order in Descrizione can change without touching the
    // code that reads the cells.
    const int imponibile = colonna(TipoColonna::Imponibile), imposta = colonna(TipoColonna::Imposta);
    for (int r = 0; r < righe(); ++r) {
        static_cast<CampoImporto*>(campoCella(r, imponibile))->impostaNegativi(true);
        // The VAT follows from the code and starts locked. A double click opens it for typing, see
        // eventFilter, and azzeraPropri locks it again for the next document.
        auto* iva = static_cast<CampoImporto*>(campoCella(r, imposta));
        iva->impostaNegativi(true);
        rendiModificabile(iva, false);
    }

    // The self-invoice half and the clearing entry, between the rows and the buttons.
    auto* parti = new QWidget(this);
    auto* griglia = new QGridLayout(parti);
    griglia->setContentsMargins(0, 0, 0, 0);
    kit::Modulo vendite(parti, griglia);
    vendite.rigaIntera(kit::Etichetta(parti, QStringLiteral("----- Registrazione nel registro iva vendite -----"),
                                      QStringLiteral("LabelVendite")));
    text7x_ = Cifre(vendite.riga<QLineEdit>(QStringLiteral("Registro:"), QStringLiteral("Label7x"), QStringLiteral("Text7x"), 1),
                    "[1-9]?");
    text7x_->setText(QStringLiteral("2"));
    text2x_ = Cifre(vendite.riga<QLineEdit>(QStringLiteral("N. doc.:"), QStringLiteral("Label2x"), QStringLiteral("text2x"), 5),
                    "[0-9]{0,5}");
    text3x_ = vendite.riga<CampoData>(QStringLiteral("Data doc.:"), QStringLiteral("Label3x"), QStringLiteral("text3x"));
    text3x_->impostaControllo(CampoData::Controllo::Data);
    // The self-invoice's date follows the registration date (left empty, it takes it) and keeps whatever it shows
    // when entered.
    text3x_->impostaMantieneData(true);
    text3x_->impostaMascheraAnno(tipo_.dataAutofatturaConAnno);
    text3x_->azzera();
    text3x_->impostaVuotaDiventa([this] { return dataRegistrazione()->testo(); });
    text4x_ = vendite.riga<CampoConto>(QStringLiteral("Descrizione:"), QStringLiteral("Label4x"), QStringLiteral("text4x"), 25);
    CollegaRicercheConto(*text4x_, TipoCampoConto::Descrizione, false);
    text4x_->setText(QStringLiteral("Fattura vendita"));
    text5x_ = vendite.riga<CampoConto>(QStringLiteral("Cliente transitorio:"), QStringLiteral("Label5x"),
                                       QStringLiteral("text5x"), 30);
    CollegaRicercheConto(*text5x_, TipoCampoConto::Cliente);

    kit::InLinee(griglia, {{text7x_, text2x_, text3x_}, {text4x_, text5x_}});

    // The self-invoice's row under its column headings, as the purchase rows.
    const QString n = QString::number(tipo_.righeAcquisto);
    // The self-invoice's fields are named with the index after the last purchase row: with 4
    // purchase rows, numbered 0 to 3, they are "controp(4)", "imponibile(4)" and so on.
    auto* riga = new QGridLayout;
    sottoconto_ = kit::Campo<CampoConto>(parti, QStringLiteral("controp(%1)").arg(n), 30);
    CollegaRicercheConto(*sottoconto_, TipoCampoConto::Sottoconto);
    imponibileVendita_ = SolaLettura(kit::Campo<CampoImporto>(parti, QStringLiteral("imponibile(%1)").arg(n)));
    codiceVendita_ = kit::Campo<QLineEdit>(parti, QStringLiteral("codiva(%1)").arg(n), 3);
    impostaVendita_ = kit::Campo<CampoImporto>(parti, QStringLiteral("importoiva(%1)").arg(n));
    impostaVendita_->impostaNegativi(true);
    rendiModificabile(impostaVendita_, false);
    const std::pair<const char*, const char*> intestazioni[] = {{"Sottoconto transitorio", "LabelSottoconto"},
                                                                {"Imponibile", "LabelImponibileVendita"},
                                                                {"Codice iva", "LabelCodiceVendita"},
                                                                {"Importo iva", "LabelImportoVendita"}};
    QWidget* const campiVendita[] = {sottoconto_, imponibileVendita_, codiceVendita_, impostaVendita_};
    for (int c = 0; c < 4; ++c) {
        riga->addWidget(
            kit::Etichetta(parti, QString::fromUtf8(intestazioni[c].first), QLatin1String(intestazioni[c].second)), 0, c);
        riga->addWidget(campiVendita[c], 1, c);
    }
    // An empty fifth column takes the spare width, so the four fields are not stretched apart.
    riga->setColumnStretch(4, 1);
    vendite.rigaIntera(riga);

    vendite.rigaIntera(kit::Etichetta(parti, QStringLiteral("----- Giroconto -----"), QStringLiteral("LabelGiroconto")));
    text9x_ = vendite.riga<CampoConto>(QStringLiteral("Descrizione:"), QStringLiteral("Label9x"), QStringLiteral("Text9x"), 25);
    CollegaRicercheConto(*text9x_, TipoCampoConto::Descrizione, false);
    // Opens with the description stored for this type of self-invoice; dopoRegistrazione stores
    // the one in use after each save.
    text9x_->setText(LeggiDescrizioneGiroconto(tipo_));
    auto* giroconto = new QGridLayout;
    giroconto->addWidget(kit::Etichetta(parti, QStringLiteral("Sottoconto"), QStringLiteral("LabelConto")), 0, 0);
    giroconto->addWidget(kit::Etichetta(parti, QStringLiteral("Dare"), QStringLiteral("LabelDare")), 0, 1);
    giroconto->addWidget(kit::Etichetta(parti, QStringLiteral("Avere"), QStringLiteral("LabelAvere")), 0, 2);
    // The rows have fixed roles: 0 is the transitory customer, 1 the transitory sub-account, 2 the
    // supplier. Nothing is typed here; the names arrive when the matching fields are left, the
    // amounts from calcolaTotali or seguiGiroconto.
    for (int i = 0; i < 3; ++i) {
        conto_[static_cast<size_t>(i)] = kit::Campo<QLineEdit>(parti, QStringLiteral("conto(%1)").arg(i), 30);
        conto_[static_cast<size_t>(i)]->setReadOnly(true);
        conto_[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
        kit::Ingrigisci(conto_[static_cast<size_t>(i)], true);
        dare_[static_cast<size_t>(i)] = SolaLettura(kit::Campo<CampoImporto>(parti, QStringLiteral("dare(%1)").arg(i)));
        avere_[static_cast<size_t>(i)] = SolaLettura(kit::Campo<CampoImporto>(parti, QStringLiteral("avere(%1)").arg(i)));
        giroconto->addWidget(conto_[static_cast<size_t>(i)], i + 1, 0);
        giroconto->addWidget(dare_[static_cast<size_t>(i)], i + 1, 1);
        giroconto->addWidget(avere_[static_cast<size_t>(i)], i + 1, 2);
    }
    vendite.rigaIntera(giroconto);
    // Under the rows, in their scrolling area: the header and the buttons stay in sight on a small screen.
    auto* areaRighe = findChild<QWidget*>(QStringLiteral("righe"));
    // rowCount() is the first row below those in use, and the span of -1 reaches the last column.
    // If the rows' area or its grid is not found, the block goes into the window's own column just
    // before its last item: with 3 items it takes index 2 and the last one moves down.
    if (auto* sotto = areaRighe ? qobject_cast<QGridLayout*>(areaRighe->layout()) : nullptr)
        sotto->addWidget(parti, sotto->rowCount(), 0, 1, -1);
    else if (auto* colonna = qobject_cast<QVBoxLayout*>(layout()))
        colonna->insertWidget(colonna->count() - 1, parti);

    // The buttons: the new supplier and the new sub-account after "&Registra".
    if (auto* elimina = findChild<QPushButton*>(QStringLiteral("command2"))) elimina->setObjectName(QStringLiteral("Elimina"));
    // The base window's button of this name has just been renamed, which frees "command2" for this
    // one. The tab order further down finds the buttons by name and would otherwise meet two with
    // the same one.
    QPushButton* command2 = aggiungiPulsante(QStringLiteral("Nuovo &fornitore"), QStringLiteral("command2"));
    QPushButton* command3 = aggiungiPulsante(QStringLiteral("Nuovo &sottoc."), QStringLiteral("command3"));
    connect(command2, &QPushButton::clicked, this, [] { MostraFinestra(QStringLiteral("regforn")); });
    connect(command3, &QPushButton::clicked, this, [] { MostraFinestra(QStringLiteral("RPC")); });

    // Tab order: the purchase half as the user fills it, the rows, the self-invoice half, the buttons.
    std::vector<QWidget*> ordine{dataRegistrazione(), text8_, numeroDocumento(), dataDocumento(),
                                 descrizioneMovimento(), text7_, text5_, combo1_, command5};
    // Each row contributes account, taxable amount and code. The VAT is left out because it is
    // normally locked, and a double click gives it the focus directly.
    const int conto = colonna(TipoColonna::Conto), codice = colonna(TipoColonna::CodiceIva);
    for (int r = 0; r < righe(); ++r)
        ordine.insert(ordine.end(), {campoCella(r, conto), campoCella(r, imponibile), campoCella(r, codice)});
    ordine.insert(ordine.end(), {text7x_, text2x_, text3x_, text4x_, text5x_, sottoconto_, codiceVendita_, text9x_});
    for (const char* nome : {"command1", "command2", "command3", "command4"})
        if (auto* p = findChild<QPushButton*>(QLatin1String(nome))) ordine.push_back(p);
    // Each call links a single pair, so the chain has to be built from the first field to the
    // last.
    for (size_t i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    // Keys of the digit fields, the double click on the sale's VAT; the exits and entries of the own fields.
    for (QWidget* w : std::initializer_list<QWidget*>{text8_, text7_, text5_, text7x_, text2x_, text5x_,
                                                      sottoconto_, codiceVendita_, impostaVendita_}) {
        w->installEventFilter(this);
        seguiCampo(w);
    }
    kit::SelezionaEntrando(text8_);
    kit::SelezionaEntrando(text7_);
    // For the types whose self-invoice copies the purchase row, the clearing grid is driven by
    // textChanged, which fires for text set by code as well as for typing. The other types have
    // their grid filled by calcolaTotali, so nothing is connected for them.
    if (tipo_.copiaRigaAcquisto) {
        for (QWidget* campo : {campoCella(0, imponibile), static_cast<QWidget*>(imponibileVendita_)})
            connect(static_cast<QLineEdit*>(campo), &QLineEdit::textChanged, this, [this] { seguiGiroconto(true); });
        for (QWidget* campo : {campoCella(0, imposta), static_cast<QWidget*>(impostaVendita_)})
            connect(static_cast<QLineEdit*>(campo), &QLineEdit::textChanged, this, [this] { seguiGiroconto(false); });
    }
    DisabilitaNotaCreditoFornitore();
    dataRegistrazione()->setFocus();
}

// Pairs with the DisabilitaNotaCreditoFornitore at the end of the constructor: the entry stays
// disabled for as long as the window exists.
FinestraAutofattura::~FinestraAutofattura() { AbilitaNotaCreditoFornitore(); }

// A snapshot of the screen with the defaults for empty fields already applied. It changes nothing,
// so it can be called at each recalculation and again at each attempt to save.
Autofattura FinestraAutofattura::letta() const {
    Autofattura a;
    a.dataRegistrazione = dataRegistrazione()->testo();
    a.registroAcquisti = text8_->text().isEmpty() ? QStringLiteral("1") : text8_->text();
    a.numeroDocumento = numeroDocumento()->text();
    // An empty date field still shows its mask, so it is passed on as an empty string and not as
    // the text of the mask.
    a.dataDocumento = dataDocumento()->vuota() ? QString() : dataDocumento()->testo();
    a.descrizione = descrizioneMovimento()->text();
    a.protocollo = text7_->text();
    a.fornitore = text5_->text();
    a.condizione = combo1_->currentText();
    a.totale = ImportoDi(text6_);
    const int conto = colonna(TipoColonna::Conto), imponibile = colonna(TipoColonna::Imponibile),
              codice = colonna(TipoColonna::CodiceIva), imposta = colonna(TipoColonna::Imposta);
    // Every row is passed, blank ones too. Row r of the list is therefore row r on the screen, and
    // a refusal that carries a row number leads vaiAlCampo to the right cell.
    for (int r = 0; r < righe(); ++r)
        a.righe.push_back(RigaFattura{cella(r, conto).trimmed(), importo(r, imponibile), cella(r, codice).trimmed(),
                                      importo(r, imposta)});
    a.registroVendite = text7x_->text();
    a.numeroAutofattura = text2x_->text();
    // The same default the field applies when it is left, repeated here for a save made without
    // going through the field.
    a.dataAutofattura = text3x_->vuota() ? a.dataRegistrazione : text3x_->testo();
    a.descrizioneVendita = text4x_->text();
    a.clienteTransitorio = text5x_->text();
    a.rigaVendita = RigaFattura{sottoconto_->text().trimmed(), ImportoDi(imponibileVendita_),
                                codiceVendita_->text().trimmed(), ImportoDi(impostaVendita_)};
    // The clearing amounts are handed over as the grid shows them and are not worked out again, so
    // the grid has to be up to date before a save.
    for (size_t i = 0; i < 3; ++i)
        a.giroconto[i] = RigaGiroconto{conto_[i]->text(), ImportoDi(dare_[i]), ImportoDi(avere_[i])};
    a.descrizioneGiroconto = text9x_->text();
    return a;
}

// Called after an amount or a VAT code has been accepted. It works from the stored cells, so a
// caller has to store the new value with impostaCella first.
void FinestraAutofattura::calcolaTotali() {
    const ImportiAutofattura importi = CalcolaAutofattura(letta().righe);
    text6_->impostaImporto(importi.totale);
    if (tipo_.copiaRigaAcquisto) {
        // The self-invoice's row is a copy of the purchase row as it shows; the clearing amounts follow the change.
        imponibileVendita_->setText(ImportoComeMostrato(cella(0, colonna(TipoColonna::Imponibile))));
        impostaVendita_->setText(ImportoComeMostrato(cella(0, colonna(TipoColonna::Imposta))));
        // No call to seguiGiroconto is needed: a setText that changes the text fires textChanged,
        // which the constructor has tied to it. If neither text changes, the grid is already
        // right.
        return;
    }
    imponibileVendita_->impostaImporto(importi.imponibile);
    impostaVendita_->setText(ImportoMostratoSenzaZero(importi.imposta));
    // The transitory customer's credit, the transitory sub-account's and the supplier's debits; the other three
    // amounts of the clearing grid are never set.
    avere_[0]->impostaImporto(importi.totale);
    dare_[1]->impostaImporto(importi.imponibile);
    dare_[2]->impostaImporto(importi.imposta);
}

// The argument tells which half has changed and so which debit to renew; the customer's credit
// depends on both and is set each time. With 1000.00 taxable and 220.00 VAT, 100000 + 22000 cents
// give a credit of 1220.00 against debits of 1000.00 and 220.00. The supplier's debit reads the
// purchase row's VAT, which calcolaTotali copies to the sale's, so the two sides agree once the
// copy is made.
void FinestraAutofattura::seguiGiroconto(bool imponibile) {
    const Importo imponibileVendita = ImportoDi(imponibileVendita_), impostaVendita = ImportoDi(impostaVendita_);
    avere_[0]->impostaImporto(Importo::daCentesimi(imponibileVendita.centesimi() + impostaVendita.centesimi()));
    if (imponibile) dare_[1]->impostaImporto(imponibileVendita);
    else dare_[2]->impostaImporto(importo(0, colonna(TipoColonna::Imposta)));
}

void FinestraAutofattura::entrataIn(QWidget* campo) {
    // The protocol depends on the register, so it is proposed on entering the field and not when
    // the window opens. With the register empty there is nothing to base a proposal on.
    if (campo == text7_ && !text8_->text().isEmpty()) {
        ErroreArchivio errore;
        ProponiNumero(*text7_, PropostaProtocollo(text8_->text(), &errore));
        (void)Riportato(errore);
    }
    FinestraRegistrazione::entrataIn(campo);
}

// Sends each field to its check: first the window's own fields, then the cells of the purchase
// rows, and what remains to the base window. The fields handled here return without reaching the
// base, so its own handling of them does not run.
void FinestraAutofattura::uscitaDa(QWidget* campo) {
    // A check that fails takes the focus back.
    auto controlla = [campo](bool esito) {
        if (!esito) kit::RifiutaCampo(campo);
    };
    // An amount or a code accepted: the totals follow.
    auto conTotali = [&](bool esito) {
        // The totals are brought up to date only on success; after a refusal they keep the values
        // of the last accepted state.
        if (esito) calcolaTotali();
        controlla(esito);
    };
    if (campo == text8_ || campo == text7x_) {
        auto* registro = static_cast<QLineEdit*>(campo);
        // toInt gives 0 for an empty text, so an emptied register becomes 1. This holds for the
        // sales register too, although it opens on 2.
        if (registro->text().toInt() == 0) registro->setText(QStringLiteral("1"));
        return;
    }
    if (campo == text7_) return controlla(esceDaProtocollo());
    if (campo == text2x_) return controlla(esceDaNumero());
    if (campo == text5_) return controlla(esceDaFornitore());
    if (campo == text5x_) return controlla(esceDaCliente());
    if (campo == sottoconto_) return controlla(esceDaContropartita(sottoconto_));
    if (campo == codiceVendita_) return conTotali(esceDaCodiceVendita());
    if (campo == impostaVendita_) return conTotali(true);  // the purchase's VAT comes back
    TipoColonna tipo = TipoColonna::Testo;
    // A negative row means the field is not a cell of the purchase rows; otherwise tipo receives
    // its column.
    const int riga = rigaDelCampo(campo, tipo);
    if (riga < 0) return FinestraRegistrazione::uscitaDa(campo);
    if (tipo == TipoColonna::Conto) {
        // A purchase row's counterpart is a sub-account or a supplier, as the self-invoice's.
        const bool esito = esceDaContropartita(static_cast<QLineEdit*>(campo));
        // Stored only once the account is accepted; a refused text stays in the field to be
        // corrected.
        if (esito) impostaCella(riga, colonna(TipoColonna::Conto), static_cast<QLineEdit*>(campo)->text());
        return controlla(esito);
    }
    if (tipo == TipoColonna::CodiceIva) {
        // Stored before the check, because ivaDellaRiga is given only the row number. It runs
        // before conTotali is entered, so the totals already include the VAT it has set.
        impostaCella(riga, colonna(TipoColonna::CodiceIva), static_cast<QLineEdit*>(campo)->text());
        return conTotali(ivaDellaRiga(LatoAcquisti(), riga));
    }
    if (tipo == TipoColonna::Imponibile || tipo == TipoColonna::Imposta) {
        // The amount as typed becomes the field's; the VAT is the code's business, when the code is left.
        impostaCella(riga, colonna(tipo), static_cast<QLineEdit*>(campo)->text());
        calcolaTotali();
        // After a new taxable amount the VAT is still the one worked out before. Moving on to the
        // code gets it renewed when that is left, while a VAT typed by hand needs no such step.
        if (tipo == TipoColonna::Imponibile) versoCodiceIva(riga);
        return;
    }
    FinestraRegistrazione::uscitaDa(campo);
}

bool FinestraAutofattura::eventFilter(QObject* oggetto, QEvent* evento) {
    // The digit fields drop any other printable key with a beep; the registers take 1 to 9 only.
    if (evento->type() == QEvent::KeyPress && (oggetto == text8_ || oggetto == text7x_ || oggetto == text7_ ||
                                               oggetto == text2x_)) {
        const QString t = static_cast<QKeyEvent*>(evento)->text();
        const QChar primo = oggetto == text8_ || oggetto == text7x_ ? u'1' : u'0';
        // Keys without text, such as the arrows, and control characters, such as Backspace, go
        // through. A "0" is dropped in the register fields, where the lowest digit is 1, and
        // accepted in the protocol and document numbers.
        if (t.size() == 1 && t[0].isPrint() && (t[0] < primo || t[0] > u'9')) {
            servizi().beep();
            return true;
        }
    }
    TipoColonna tipo = TipoColonna::Testo;
    const int riga = rigaDelCampo(oggetto, tipo);
    if (evento->type() == QEvent::MouseButtonDblClick &&
        ((riga >= 0 && tipo == TipoColonna::Imposta) || oggetto == impostaVendita_)) {
        // Unlocked before it takes the focus, so that typing can start at once. What is typed in a
        // purchase row stays until its code is left again; the self-invoice's is replaced by the
        // purchase's as soon as the field is left.
        rendiModificabile(static_cast<CampoImporto*>(oggetto), true);
        static_cast<QWidget*>(oggetto)->setFocus();
        return true;
    }
    return FinestraRegistrazione::eventFilter(oggetto, evento);
}

// A valid registration date of the working year is the self-invoice's date too.
void FinestraAutofattura::lasciataDataRegistrazione() { text3x_->impostaTesto(dataRegistrazione()->testo()); }

// Refuses a protocol already used in the register. A failed read refuses it as well, since it
// cannot be told whether the number is free.
bool FinestraAutofattura::esceDaProtocollo() {
    const QString registro = text8_->text().isEmpty() ? QStringLiteral("1") : text8_->text();
    const EsitoRicerca registrato = ProtocolloRegistrato(registro, text7_->text());
    if (Riportato(registrato.errore)) return false;
    if (registrato == Lettura::Trovato) {
        Errore(QStringLiteral("Protocollo già registrato"));
        return false;
    }
    // The counter's key is "prot" followed by the register, "prot3" for register 3, and it stays
    // in the session data afterwards. The check of the register does not hold the field: only a
    // read error is reported, and the protocol is accepted either way.
    datiSessione().chiaveContatore = QStringLiteral("prot") + registro;
    (void)Riportato(ControllaRegistroAcquisti(dataRegistrazione()->testo(), datiSessione().chiaveContatore).errore);
    return true;
}

bool FinestraAutofattura::esceDaNumero() {
    // An empty number does not hold the user in the field; the whole document is checked before
    // the save.
    if (text2x_->text().isEmpty()) return true;
    const QString registro = text7x_->text().isEmpty() ? QStringLiteral("1") : text7x_->text();
    const EsitoRicerca registrato = NumeroFatturaRegistrato(registro, text2x_->text());
    if (Riportato(registrato.errore)) return false;
    if (registrato == Lettura::Trovato) {
        Errore(QStringLiteral("Fattura già registrata"));
        return false;
    }
    return true;
}

bool FinestraAutofattura::esceDaFornitore() {
    if (text5_->text().isEmpty()) return true;
    QString conto, condizione;
    const EsitoRicerca l = ContoDiTipo(text5_->text(), TipiFornitore, conto, &condizione);
    if (Riportato(l.errore)) return false;
    if (l != Lettura::Trovato) {
        servizi().beep();
        return false;
    }
    // MatchFixedString alone ignores case, hence the second flag. A condition that is empty or not
    // in the list leaves the choice as it was.
    const int scelta = combo1_->findText(condizione, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (scelta >= 0 && !condizione.isEmpty()) combo1_->setCurrentIndex(scelta);
    conto_[2]->setText(text5_->text());
    ContropartitaMemorizzata memoria;
    const EsitoRicerca letta = LeggiContropartitaParte(QStringLiteral("FA"), conto, memoria);
    (void)Riportato(letta.errore);  // the supplier stays chosen; the row is typed
    // The counterpart and the VAT code remembered for this supplier go into the first purchase
    // row, over whatever it held. Without a memory the row is left alone.
    if (letta == Lettura::Trovato) {
        impostaCella(0, colonna(TipoColonna::Conto), memoria.descrizione);
        impostaCella(0, colonna(TipoColonna::CodiceIva), memoria.codiceIva);
    }
    return true;
}

bool FinestraAutofattura::esceDaCliente() {
    if (text5x_->text().isEmpty()) return true;
    QString conto;
    const EsitoRicerca l = ContoDiTipo(text5x_->text(), TipiCliente, conto);
    if (Riportato(l.errore)) return false;
    if (l != Lettura::Trovato) {
        servizi().beep();
        return false;
    }
    ContropartitaMemorizzata memoria;
    const EsitoRicerca letta = LeggiContropartitaParte(QStringLiteral("FV"), conto, memoria);
    (void)Riportato(letta.errore);
    // The customer's memory fills the self-invoice's row in the same way as the supplier's fills
    // the first purchase row, but under its own operation, "FV".
    if (letta == Lettura::Trovato) {
        sottoconto_->setText(memoria.descrizione);
        codiceVendita_->setText(memoria.codiceIva);
    }
    conto_[0]->setText(text5x_->text());
    // Must come after the memory has been applied: read earlier, the clearing grid would show the
    // sub-account that has just been replaced.
    conto_[1]->setText(sottoconto_->text());
    return true;
}

// Shared by the purchase rows and the self-invoice's row. Only the existence of the account
// matters, so the one found is not used further, and a blank text passes.
bool FinestraAutofattura::esceDaContropartita(const QLineEdit* campo) {
    if (campo->text().trimmed().isEmpty()) return true;
    QString conto;
    const EsitoRicerca l = ContoDiTipo(campo->text(), TipiContropartita, conto);
    if (Riportato(l.errore)) return false;
    if (l == Lettura::Trovato) {
        conto_[1]->setText(sottoconto_->text());  // whichever counterpart was left
        return true;
    }
    servizi().beep();
    return false;
}

bool FinestraAutofattura::esceDaCodiceVendita() {
    // The self-invoice's VAT is the purchase's: its code is only checked.
    const IvaRiga iva = CalcolaIvaRiga(LatoVendite(), codiceVendita_->text(), ImportoDi(imponibileVendita_));
    if (Riportato(iva.errore)) return false;
    if (iva.esito == IvaRiga::Esito::Rifiutato) {
        servizi().beep();
        return false;
    }
    // An exempt code is accepted; the message only shows its description. The VAT worked out by
    // the check is not used.
    if (iva.esito == IvaRiga::Esito::Esente) Messaggio(iva.descrizione, 64, QStringLiteral("CODICE IVA"));
    return true;
}

void FinestraAutofattura::vaiAlCampo(CampoAutofattura campo, int riga) {
    // Only the counterpart, the taxable amount and the code exist in both halves, so only they
    // look at the row. With 4 purchase rows, row 4 leads to the self-invoice and rows 0 to 3 to
    // the grid above.
    const bool vendita = riga == tipo_.righeAcquisto;
    switch (campo) {
    case CampoAutofattura::Nessuno: return;
    case CampoAutofattura::Fornitore: text5_->setFocus(); return;
    case CampoAutofattura::Cliente: text5x_->setFocus(); return;
    case CampoAutofattura::RegistroVendite: text7x_->setFocus(); return;
    case CampoAutofattura::Protocollo: text7_->setFocus(); return;
    case CampoAutofattura::NumeroAutofattura: text2x_->setFocus(); return;
    case CampoAutofattura::Totale: text6_->setFocus(); return;
    case CampoAutofattura::Contropartita:
        if (vendita) sottoconto_->setFocus();
        else vaiA(riga, colonna(TipoColonna::Conto));
        return;
    case CampoAutofattura::Imponibile:
        if (vendita) imponibileVendita_->setFocus();
        else vaiA(riga, colonna(TipoColonna::Imponibile));
        return;
    case CampoAutofattura::CodiceIva:
        if (vendita) codiceVendita_->setFocus();
        else vaiA(riga, colonna(TipoColonna::CodiceIva));
        return;
    }
}

// The rules come first and the search for a duplicate second, so the user is not asked to confirm
// a document that would be refused anyway. A failed read stops the save in both steps.
bool FinestraAutofattura::controllaIntestazione() {
    Autofattura a = letta();
    std::optional<RifiutoAutofattura> rifiuto;
    if (Riportato(ControllaAutofattura(tipo_, a, rifiuto))) return false;
    if (rifiuto) {
        servizi().beep();
        // A refusal without a message is told by the beep and by the focus on the field concerned.
        if (!rifiuto->messaggio.isEmpty()) Messaggio(rifiuto->messaggio, 48, rifiuto->titolo);
        vaiAlCampo(rifiuto->campo, rifiuto->riga);
        return false;
    }
    const EsitoRicerca presente = AutofatturaGiaPresente(a);
    if (Riportato(presente.errore)) return false;
    // The same number and date do not forbid the save; the user decides, and any other answer goes
    // back to the window.
    if (presente == Lettura::Trovato) {
        servizi().beep();
        if (Messaggio(QStringLiteral("Una fattura con lo stesso numero e data risulta già registrata. Procedere "
                                     "ugualmente con la registrazione ?"),
                      292, QString()) != 6)
            return false;
    }
    return true;
}

// The base window's record is ignored: letta() reads the fields afresh at each turn, so a change
// made between two attempts is included. The loop goes on only when the user accepts one of the
// two retries; any other outcome is reported once and returned.
EsitoRegistrazione FinestraAutofattura::scrivi(Registrazione& /*r*/) {
    for (;;) {
        servizi().puntatoreAttesa(true);
        const EsitoAutofattura esito = RegistraAutofattura(tipo_, letta());
        // The wait cursor goes before the questions below, which need the normal pointer.
        servizi().puntatoreAttesa(false);
        if (esito.esito.esito == EsitoScrittura::RecordInUso && ChiediRiprova(esito.esito)) continue;
        if (esito.esito.esito == EsitoScrittura::ProtocolloOccupato && ChiediNumeroSuccessivo(QStringLiteral("fa"))) {
            // The free number goes into the field and the next turn reads it from there: if 120 is
            // taken and 121 is free, the second attempt saves with 121.
            ProponiNumero(*text7_, esito.esito.numeroLibero);
            continue;
        }
        RiportaRegistrazione(esito.esito);
        return esito.esito;
    }
}

// Brings the user to the number that was refused. Other outcomes leave the focus where it is.
void FinestraAutofattura::nonRegistrata(const EsitoRegistrazione& esito) {
    if (esito.esito == EsitoScrittura::ProtocolloOccupato) text7_->setFocus();
    if (esito.esito == EsitoScrittura::FatturaGiaRegistrata) text2x_->setFocus();
}

void FinestraAutofattura::dopoRegistrazione(const EsitoRegistrazione& esito) {
    (void)ScriviDescrizioneGiroconto(tipo_, text9x_->text());  // kept for the next document; a failure only loses it
    DatiSessione& s = datiSessione();
    // The session data tell the image request which document it concerns. They are filled here
    // because azzeraPropri is about to empty the window, and the number is the one actually saved.
    s.numeroDocumentoImmagine = esito.numeroProtocollo.toDouble();
    s.registroImmagine = static_cast<qint16>(text8_->text().toInt());
    s.tipoDocumentoImmagine = 1;
    // The question itself is put off to azzeraPropri, which asks it once the window is empty.
    chiediImmagine_ = true;
    descrizioneDaTenere_ = descrizioneMovimento()->text();
}

// Empties what belongs to a single document. The two registers, the self-invoice's description and
// the clearing description are not touched, so they serve for the next one.
void FinestraAutofattura::azzeraPropri() {
    descrizioneMovimento()->setText(descrizioneDaTenere_);
    for (QLineEdit* campo : std::initializer_list<QLineEdit*>{text5_, text7_, text2x_, text5x_, sottoconto_, codiceVendita_})
        campo->clear();
    combo1_->setCurrentIndex(-1);
    const int imposta = colonna(TipoColonna::Imposta);
    // A double click may have opened any of these for typing, so all of them are locked again.
    for (int r = 0; r < righe(); ++r) rendiModificabile(static_cast<CampoImporto*>(campoCella(r, imposta)), false);
    rendiModificabile(impostaVendita_, false);
    // The total, the self-invoice's sums and the clearing grid show empty, as in a window just opened.
    for (CampoImporto* somma : {text6_, imponibileVendita_, impostaVendita_}) somma->clear();
    // Has to follow the clearing of the sums: for the types that copy the purchase row, emptying
    // those fields fires textChanged, and seguiGiroconto writes amounts into this grid again.
    for (size_t i = 0; i < 3; ++i) {
        conto_[i]->clear();
        dare_[i]->clear();
        avere_[i]->clear();
    }
    if (chiediImmagine_) {
        // Lowered before the question, so that another clearing while it is open does not ask
        // again. A clearing that follows no save finds the flag down and asks nothing.
        chiediImmagine_ = false;
        ChiediImmagine();
    }
}

// The two kinds of self-invoice add no behaviour of their own: they differ in the TipoAutofattura
// they pass, which sets titles, number of purchase rows and whether the sale copies the purchase
// row or takes the sums.
MCREVERSEXX::MCREVERSEXX(QWidget* parent) : FinestraAutofattura(AutofatturaReverseCharge(), parent) {}

MCINTRAXX::MCINTRAXX(QWidget* parent) : FinestraAutofattura(AutofatturaIntracomunitaria(), parent) {}

}  // namespace plimo
