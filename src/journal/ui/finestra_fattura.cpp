#include "journal/ui/finestra_fattura.h"

#include "common/ui/campi/tasti_campo_conto.h"
#include "common/riportato.h"
#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/date.h"
#include "common/posting/registrazione.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/numero_proposto.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/linee.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "duedates/condizioni_pagamento.h"
#include "journal/corrispettivi.h"
#include "journal/importi_righe_salvate.h"
#include "journal/revisione_prima_nota.h"
#include "images/ui/chiedi_immagine.h"
#include "common/ui/voci_bloccate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace plimo {

namespace {


DescrizioneRegistrazione Descrizione(const LatoFattura& lato, bool revisione) {
    DescrizioneRegistrazione d;
    d.nome = QLatin1String(lato.nome) + (revisione ? QStringLiteral("2") : QString());
    d.titolo = QString::fromUtf8(revisione ? lato.titoloRevisione : lato.titolo);
    d.memorizzaDescrizione = !revisione;
    d.tipoOperazione = QLatin1String(lato.tipoOperazione);
    d.colonne = {{TipoColonna::Conto, QStringLiteral("controp"), QStringLiteral("Contropartita"), 30,
                  TipoCampoConto::Sottoconto},
                 {TipoColonna::Imponibile, QStringLiteral("imponibile"), QStringLiteral("Imponibile")},
                 {TipoColonna::CodiceIva, QStringLiteral("codiva"), QStringLiteral("Codice iva"), 3},
                 {TipoColonna::Imposta, QStringLiteral("importoiva"), QStringLiteral("Importo iva")}};
    d.righeVisibili = lato.righe;
    d.pagine = 1;
    // The revisions of credit notes and receipts take a registration dated before its document.
    d.dataNonPrimaDelDocumento = !revisione || lato.genere == GenereFattura::Fattura;
    // The customer's note, the receipts and the invoice with deferred VAT complete their description while a
    // character is typed, never on Backspace.
    d.backspaceSenzaProposta = lato.corrispettivo() || lato.ivaDifferita || (lato.notaCredito() && !lato.acquisti);
    return d;
}

QLineEdit* CampoCifre(QLineEdit* campo, const char* cifre) {
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(cifre)), campo));
    return campo;
}

void Errore(const QString& testo, QWidget* fuoco) {
    servizi().beep();
    Messaggio(testo, 48, QStringLiteral("Errore"));
    if (fuoco) fuoco->setFocus();
}

// Each window's Tab order.
using Sosta = PostoTab;
const OrdineTab TabFatturaAcquisto{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::Protocollo, Sosta::Parte, Sosta::Pagamento, Sosta::AggiornaScheda, Sosta::Righe,
    Sosta::Registra, Sosta::NuovaParte, Sosta::NuovoSottoconto, Sosta::Chiudi};
const OrdineTab TabFatturaVendita{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::Parte, Sosta::Righe,
    Sosta::Registra, Sosta::NuovaParte, Sosta::NuovoSottoconto, Sosta::Chiudi};
const OrdineTab TabRevisioneAcquisto{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::Protocollo, Sosta::Parte, Sosta::Righe,
    Sosta::Registra, Sosta::Chiudi, Sosta::Scadenzario};
const OrdineTab TabRevisioneVendita{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::Parte, Sosta::Righe,
    Sosta::Registra, Sosta::Chiudi, Sosta::Scadenzario};
// The supplier's note: "&Annulla" (in its revision "&Elimina") comes first after the rows.
const OrdineTab TabNotaFornitore{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::Protocollo, Sosta::RiferimentoNumero, Sosta::RiferimentoData, Sosta::Parte, Sosta::Righe,
    Sosta::Chiudi, Sosta::Registra, Sosta::NuovaParte, Sosta::NuovoSottoconto};
const OrdineTab TabRevisioneNotaFornitore{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::Protocollo, Sosta::RiferimentoNumero, Sosta::RiferimentoData, Sosta::Parte, Sosta::Righe,
    Sosta::Chiudi, Sosta::Registra, Sosta::Scadenzario};
const OrdineTab TabNotaCliente{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::RiferimentoNumero, Sosta::RiferimentoData, Sosta::Parte, Sosta::Righe,
    Sosta::Registra, Sosta::NuovaParte, Sosta::NuovoSottoconto, Sosta::Chiudi};
// The customer's note's revision takes the number before the register.
const OrdineTab TabRevisioneNotaCliente{
    Sosta::DataRegistrazione, Sosta::NumeroDocumento, Sosta::Registro, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::RiferimentoNumero, Sosta::RiferimentoData, Sosta::Parte, Sosta::Righe,
    Sosta::Registra, Sosta::Chiudi, Sosta::Scadenzario};
const OrdineTab TabCorrispettivo{
    Sosta::DataRegistrazione, Sosta::Registro, Sosta::NumeroDocumento, Sosta::DataDocumento, Sosta::Descrizione,
    Sosta::Parte, Sosta::Righe,
    Sosta::Registra, Sosta::Chiudi, Sosta::Scorporo};

}  // namespace

FinestraFattura::FinestraFattura(const LatoFattura& lato, bool revisione, const OrdineTab& ordineTab, QWidget* parent)
    : FinestraRegistrazione(Descrizione(lato, revisione), parent), lato_(lato), revisione_(revisione) {
    dataRegistrazione()->impostaControllo(CampoData::Controllo::Anno);
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QStringLiteral("Data reg.:"));
    // The receipts entry window writes its label with a blank before the colon.
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label4")))
        l->setText(lato_.corrispettivo() && !revisione_ ? QStringLiteral("Descrizione :") : QStringLiteral("Descrizione:"));
    if (!lato_.acquisti) {
        numeroDocumento()->setMaxLength(5);
        CampoCifre(numeroDocumento(), "[0-9]{0,5}");
    }
    if (!revisione_) descrizioneMovimento()->setText(QString::fromUtf8(lato_.descrizione));
    else descrizioneMovimento()->impostaCompletamento({});
    // The supplier's note, once registered, takes a longer description in its revision.
    const bool revisioneNotaFornitore = revisione_ && lato_.notaCredito() && lato_.acquisti;
    if (revisioneNotaFornitore) {
        descrizioneMovimento()->setMaxLength(30);
        kit::LarghezzaCaratteri(descrizioneMovimento(), 30);
    }

    // The sales revision calls its register field text7 (the sales entry window Text7); the deferred-VAT
    // invoice's revision keeps Text7.
    const QString nomeRegistro = venditaRivista() ? QStringLiteral("text7") : QLatin1String(lato_.nomeRegistro);
    registro_ = CampoCifre(intestazione().riga<QLineEdit>(QStringLiteral("Registro:"), QStringLiteral("LabelRegistro"),
                                                         nomeRegistro, 1),
                           "[1-9]?");
    if (!revisione_) registro_->setText(QStringLiteral("1"));
    if (lato_.acquisti)
        protocollo_ = CampoCifre(intestazione().riga<QLineEdit>(QStringLiteral("Protocollo:"), QStringLiteral("Label7"),
                                                               QStringLiteral("text7"), 5),
                                 "[0-9]{0,5}");
    parte_ = intestazione().riga<CampoConto>(QString::fromUtf8(lato_.etichettaParte), QStringLiteral("Label5"),
                                             QStringLiteral("text5"), 30);
    CollegaRicercheConto(*parte_, lato_.corrispettivo() ? TipoCampoConto::Sottoconto
                                  : lato_.acquisti      ? TipoCampoConto::Fornitore
                                                        : TipoCampoConto::Cliente);
    if (lato_.notaCredito()) {
        rifNumero_ = intestazione().riga<QLineEdit>(QStringLiteral("Riferimento partita: N."), QStringLiteral("LabelRif"),
                                                    QLatin1String(lato_.nomeRiferimentoNumero), lato_.acquisti ? 16 : 5);
        if (!lato_.acquisti) CampoCifre(rifNumero_, "[0-9]{0,5}");
        const QString etichettaData = revisioneNotaFornitore ? QStringLiteral("Data:") : QStringLiteral("Data");
        rifData_ = intestazione().riga<CampoData>(etichettaData, QStringLiteral("LabelRifData"),
                                                  QLatin1String(lato_.nomeRiferimentoData), 10);
        rifData_->impostaControllo(CampoData::Controllo::Data);
    }
    // The receipts call their total "Importo: ".
    const QString etichettaTotale = lato_.corrispettivo() ? QStringLiteral("Importo: ") : QStringLiteral("Totale:");
    totale_ = intestazione().riga<CampoImporto>(etichettaTotale, QStringLiteral("Label6"), QStringLiteral("text6"));
    totale_->impostaNegativi(true);
    totale_->setReadOnly(true);
    totale_->setFocusPolicy(Qt::NoFocus);
    kit::Ingrigisci(totale_, true);

    QPushButton* command5 = nullptr;
    if (lato_.acquisti && !revisione_ && lato_.genere == GenereFattura::Fattura) {
        auto* riga = new QWidget(this);
        auto* h = new QHBoxLayout(riga);
        h->setContentsMargins(0, 0, 0, 0);
        combo1_ = new QComboBox(riga);
        combo1_->setObjectName(QStringLiteral("Combo1"));
        command5 = kit::Pulsante(riga, QStringLiteral("Aggiorna sc&heda"), QStringLiteral("Command5"));
        h->addWidget(combo1_);
        h->addWidget(command5);
        h->addStretch(1);
        intestazione().riga(kit::Etichetta(this, QStringLiteral("Pagamento:"), QStringLiteral("Label9")), riga);
        QStringList condizioni;
        (void)Riportato(ElencoCondizioni(condizioni));  // a failed read ends the list
        combo1_->addItems(condizioni);
        combo1_->setCurrentIndex(-1);
        connect(command5, &QPushButton::clicked, this, [this] { aggiornaScheda(); });
    }

    // The header in lines, in the order Tab takes its fields.
    std::vector<std::vector<QWidget*>> linee{{dataRegistrazione(), registro_, numeroDocumento(), dataDocumento()},
                                             {descrizioneMovimento()},
                                             {parte_, totale_}};
    if (protocollo_) linee[1].push_back(protocollo_);
    if (rifNumero_) linee[1].insert(linee[1].end(), {rifNumero_, rifData_});
    if (combo1_) linee.push_back({combo1_->parentWidget()});
    kit::InLinee(intestazione().griglia(), linee);

    // The deferred-VAT invoice's revision gives the name Check1 to its "Registra anche nello scadenzario".
    const bool scadenzarioCheck1 = revisione_ && lato_.ivaDifferita;
    check1_ = kit::Casella(this, QString::fromUtf8(lato_.etichettaDifferita),
                           scadenzarioCheck1 ? QStringLiteral("Differita") : QStringLiteral("Check1"));
    // Only the receipts' "Scorporo Iva" is reached with Tab, after the buttons. The others take the focus from a
    // click alone, which so leaves the field that held it: a field that refuses keeps the box as it was.
    if (!lato_.corrispettivo()) check1_->setFocusPolicy(Qt::ClickFocus);
    check1_->setVisible(!lato_.ivaDifferita);
    if (auto* colonna = qobject_cast<QVBoxLayout*>(layout())) colonna->insertWidget(colonna->count() - 1, check1_);

    auto* elimina = findChild<QPushButton*>(QStringLiteral("command2"));
    auto* annulla = findChild<QPushButton*>(QStringLiteral("command4"));
    if (revisione_) {
        // "&Elimina" stands where the entry window has "&Annulla".
        if (annulla) annulla->setObjectName(QStringLiteral("Annulla"));
        if (elimina) elimina->setObjectName(QStringLiteral("command4"));
        // Receipts have no due dates.
        if (!lato_.corrispettivo()) {
            check2_ = kit::Casella(this, QStringLiteral("Registra anche nello scadenzario"),
                                   scadenzarioCheck1 ? QStringLiteral("Check1") : QStringLiteral("Check2"));
            check2_->setChecked(true);
            if (auto* colonna = qobject_cast<QVBoxLayout*>(layout()))
                colonna->insertWidget(colonna->count() - 1, check2_);
        }
    } else if (lato_.corrispettivo()) {
        if (elimina) elimina->setObjectName(QStringLiteral("Elimina"));
    } else {
        // The base's "&Elimina" of a revision gives its control name to the new-party button.
        if (elimina) elimina->setObjectName(QStringLiteral("Elimina"));
        QPushButton* command2 = aggiungiPulsante(QString::fromUtf8(lato_.nuovaParte), QStringLiteral("command2"));
        QPushButton* command3 = aggiungiPulsante(QStringLiteral("Nuovo &sottoc."), QStringLiteral("command3"));
        connect(command2, &QPushButton::clicked, this,
                [this] { MostraFinestra(QLatin1String(lato_.finestraNuovaParte)); });
        connect(command3, &QPushButton::clicked, this, [] { MostraFinestra(QStringLiteral("RPC")); });
    }

    const int imponibile = colonna(TipoColonna::Imponibile), imposta = colonna(TipoColonna::Imposta);
    for (int r = 0; r < righe(); ++r) {
        auto* campoImponibile = static_cast<CampoImporto*>(campoCella(r, imponibile));
        campoImponibile->impostaNegativi(true);
        // Receipts split only an amount typed since the row's last split.
        connect(campoImponibile, &QLineEdit::textEdited, this, [this, r] {
            if (static_cast<size_t>(r) < daScorporare_.size()) {
                daScorporare_[static_cast<size_t>(r)] = true;
                scorporato_[static_cast<size_t>(r)].reset();
            }
        });
        auto* iva = static_cast<CampoImporto*>(campoCella(r, imposta));
        iva->impostaNegativi(true);
        rendiModificabile(iva, false);
    }

    // The registration date keeps what it shows when the user enters it again: it stays from one document to the
    // next. An entry's document and reference dates start from the working year's empty date at every entry, and
    // stand empty, without their mask, until the first. A revision's dates keep the registration's (emptied by the
    // user they read "__/__/____", which their exits take as nothing typed).
    dataRegistrazione()->impostaMantieneData(true);
    for (CampoData* data : {dataDocumento(), rifData_}) {
        if (!data) continue;
        if (revisione_) data->impostaMantieneData(true);
        else data->svuotaSenzaMaschera();
    }

    // Tab order: the window's own list of stops; a stop whose control the window lacks is passed over.
    const int conto = colonna(TipoColonna::Conto), codice = colonna(TipoColonna::CodiceIva);
    const auto pulsante = [this](const char* nome) { return findChild<QPushButton*>(QLatin1String(nome)); };
    std::vector<QWidget*> ordine;
    for (const PostoTab posto : ordineTab) {
        switch (posto) {
        case Sosta::DataRegistrazione: ordine.push_back(dataRegistrazione()); break;
        case Sosta::Registro: ordine.push_back(registro_); break;
        case Sosta::NumeroDocumento: ordine.push_back(numeroDocumento()); break;
        case Sosta::DataDocumento: ordine.push_back(dataDocumento()); break;
        case Sosta::Descrizione: ordine.push_back(descrizioneMovimento()); break;
        case Sosta::Protocollo: ordine.push_back(protocollo_); break;
        case Sosta::RiferimentoNumero: ordine.push_back(rifNumero_); break;
        case Sosta::RiferimentoData: ordine.push_back(rifData_); break;
        case Sosta::Parte: ordine.push_back(parte_); break;
        case Sosta::Pagamento: ordine.push_back(combo1_); break;
        case Sosta::AggiornaScheda: ordine.push_back(command5); break;
        case Sosta::Righe:
            for (int r = 0; r < righe(); ++r)
                ordine.insert(ordine.end(), {campoCella(r, conto), campoCella(r, imponibile), campoCella(r, codice)});
            break;
        case Sosta::Registra: ordine.push_back(pulsante("command1")); break;
        case Sosta::NuovaParte: ordine.push_back(pulsante("command2")); break;
        case Sosta::NuovoSottoconto: ordine.push_back(pulsante("command3")); break;
        case Sosta::Chiudi: ordine.push_back(pulsante("command4")); break;
        case Sosta::Scorporo: ordine.push_back(lato_.corrispettivo() ? check1_ : nullptr); break;
        case Sosta::Scadenzario: ordine.push_back(check2_); break;
        }
    }
    std::erase(ordine, nullptr);

    // Keys of the digit fields; the exits and entries of the header's own fields.
    for (QWidget* w : std::initializer_list<QWidget*>{registro_, parte_, numeroDocumento()}) {
        w->installEventFilter(this);
        seguiCampo(w);
    }
    if (protocollo_) {
        protocollo_->installEventFilter(this);
        seguiCampo(protocollo_);
    }
    // The register and the protocol hold a proposal: typing replaces it.
    kit::SelezionaEntrando(registro_);
    if (protocollo_) kit::SelezionaEntrando(protocollo_);

    for (size_t i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    // The purchase invoice and the supplier note keep each other closed while one of them is open.
    if (lato_.acquisti && !revisione_) {
        if (lato_.notaCredito()) DisabilitaFatturaAcquisto();
        else DisabilitaNotaCreditoFornitore();
        notaCreditoDisabilitata_ = true;
    }
    daScorporare_.assign(static_cast<size_t>(righe()), false);
    scorporato_.assign(static_cast<size_t>(righe()), std::nullopt);
    lordoScorporato_.assign(static_cast<size_t>(righe()), Importo{});
    dataRegistrazione()->setFocus();
}

FinestraFattura::~FinestraFattura() { rilasciaNotaCredito(); }

void FinestraFattura::closeEvent(QCloseEvent* evento) {
    FinestraRegistrazione::closeEvent(evento);
    if (evento->isAccepted()) rilasciaNotaCredito();
}

void FinestraFattura::rilasciaNotaCredito() {
    if (!notaCreditoDisabilitata_) return;
    notaCreditoDisabilitata_ = false;
    if (lato_.notaCredito()) AbilitaFatturaAcquisto();
    else AbilitaNotaCreditoFornitore();
}

void FinestraFattura::entrataIn(QWidget* campo) {
    // Receipts: entering the number proposes the register's next one, the caret after it and nothing selected;
    // entering the protocol proposes the register's next one (typing replaces it).
    if (!revisione_ && campo == numeroDocumento() && lato_.corrispettivo()) {
        ErroreArchivio errore;
        ProponiNumero(*numeroDocumento(), PropostaProtocollo(registro_->text(), &errore, "co"));
        (void)Riportato(errore);
    } else if (!revisione_ && campo == protocollo_ && !registro_->text().isEmpty()) {
        ErroreArchivio errore;
        ProponiNumero(*protocollo_, PropostaProtocollo(registro_->text(), &errore));
        (void)Riportato(errore);
    }
    FinestraRegistrazione::entrataIn(campo);
}

void FinestraFattura::uscitaDa(QWidget* campo) {
    // A check that fails takes the focus back.
    auto controlla = [campo](bool esito) {
        if (!esito) kit::RifiutaCampo(campo);
    };
    if (campo == registro_) return esceDaRegistro();
    if (campo == protocollo_) return controlla(esceDaProtocollo());
    if (campo == parte_) return controlla(esceDaParte());
    if (campo == numeroDocumento() && !lato_.acquisti) return controlla(esceDaNumero());
    TipoColonna tipo = TipoColonna::Testo;
    const int riga = rigaDelCampo(campo, tipo);
    if (riga < 0) return FinestraRegistrazione::uscitaDa(campo);
    const int c = colonna(tipo);
    switch (tipo) {
    case TipoColonna::Conto: return controlla(esceDaContropartita(riga));
    case TipoColonna::CodiceIva: return controlla(esceDaCodice(riga));
    case TipoColonna::Imponibile:
        impostaCella(riga, c, static_cast<QLineEdit*>(campo)->text());
        aggiornaTotale();
        versoCodiceIva(riga);
        return;
    default:
        impostaCella(riga, c, static_cast<QLineEdit*>(campo)->text());
        aggiornaTotale();
        return;
    }
}

bool FinestraFattura::eventFilter(QObject* oggetto, QEvent* evento) {
    // The digit fields drop any other printable key, and Enter, with a beep; the register takes 1 to 9 only.
    if (evento->type() == QEvent::KeyPress &&
        (oggetto == registro_ || oggetto == protocollo_ || (oggetto == numeroDocumento() && !lato_.acquisti))) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const QString t = tasto->text();
        const QChar primo = oggetto == registro_ ? u'1' : u'0';
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        if (invio || (t.size() == 1 && t[0].isPrint() && (t[0] < primo || t[0] > u'9'))) {
            servizi().beep();
            return true;
        }
    }
    TipoColonna tipo = TipoColonna::Testo;
    const int riga = rigaDelCampo(oggetto, tipo);
    if (riga >= 0 && tipo == TipoColonna::Imposta && evento->type() == QEvent::MouseButtonDblClick) {
        rendiModificabile(static_cast<CampoImporto*>(oggetto), true);
        static_cast<QWidget*>(oggetto)->setFocus();
        return true;
    }
    return FinestraRegistrazione::eventFilter(oggetto, evento);
}

bool FinestraFattura::venditaRivista() const {
    return revisione_ && !lato_.acquisti && lato_.genere == GenereFattura::Fattura && !lato_.ivaDifferita;
}

void FinestraFattura::esceDaRegistro() {
    if (registro_->text().toInt() == 0) registro_->setText(QStringLiteral("1"));
}

bool FinestraFattura::numeroDiAltri(QWidget* fuoco) {
    QLineEdit* campo = protocollo_ ? protocollo_ : numeroDocumento();
    // The purchase register's number is 1 when none is typed.
    const QString registro = protocollo_ && registro_->text().isEmpty() ? QStringLiteral("1") : registro_->text();
    // A revision's own rows go with the save, which removes them first: only another document's hold the number.
    const EsitoRicerca registrato = revisione_                ? NumeroDiAltroDocumento(primaLetta_, registro, campo->text())
                                    : protocollo_             ? ProtocolloRegistrato(registro, campo->text())
                                    : lato_.corrispettivo() ? NumeroCorrispettivoRegistrato(registro, campo->text())
                                                              : NumeroFatturaRegistrato(registro, campo->text());
    if (Riportato(registrato.errore)) return true;
    if (registrato != Lettura::Trovato) return false;
    Errore(protocollo_              ? QStringLiteral("Protocollo già registrato")
           : lato_.corrispettivo() ? QStringLiteral("Documento già registrato")
                                    : QStringLiteral("Fattura già registrata"),
           fuoco);
    return true;
}

bool FinestraFattura::esceDaProtocollo() {
    if (numeroDiAltri(nullptr)) return false;
    if (revisione_) return true;
    const QString registro = registro_->text().isEmpty() ? QStringLiteral("1") : registro_->text();
    datiSessione().chiaveContatore = QStringLiteral("prot") + registro;
    (void)Riportato(ControllaRegistroAcquisti(dataRegistrazione()->testo(), datiSessione().chiaveContatore).errore);
    return true;
}

bool FinestraFattura::esceDaNumero() {
    // An empty document date takes the registration date; a typed one, and a revision's own, stay.
    if (!revisione_ && senzaData(dataDocumento())) proponiData(dataDocumento(), dataRegistrazione()->testo());
    if (!numeroDiAltri(nullptr)) return true;
    if (lato_.corrispettivo() && !revisione_)
        ProponiNumero(*numeroDocumento(), PropostaProtocollo(registro_->text(), nullptr, "co"));
    return false;
}

bool FinestraFattura::esceDaParte() {
    CancellaSuggerimento();
    const QString testo = parte_->text();
    if (testo.isEmpty()) return true;
    QString conto, condizione;
    const EsitoRicerca l = ContoDiTipo(testo, lato_.tipiParte, conto, &condizione);
    if (Riportato(l.errore)) return false;
    if (conto.isEmpty()) {
        servizi().beep();
        return false;
    }
    if (revisione_ || !lato_.prefissoMemoria || lato_.contoMemoria) return true;
    if (combo1_) {
        const int i = combo1_->findText(condizione, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (i >= 0 && !condizione.isEmpty()) combo1_->setCurrentIndex(i);
    }
    // The party's last counterpart goes into the first row only while that row is empty: what the user
    // typed there stays.
    if (cella(0, colonna(TipoColonna::Conto)).trimmed().isEmpty() &&
        cella(0, colonna(TipoColonna::CodiceIva)).trimmed().isEmpty())
        richiamaMemoria(conto);
    return true;
}

// Receipts: the last receipt's account and first row, over whatever the fields held.
void FinestraFattura::lasciataDataRegistrazione() {
    if (!revisione_ && lato_.contoMemoria) richiamaMemoria(QLatin1String(lato_.contoMemoria));
}

void FinestraFattura::richiamaMemoria(const QString& conto) {
    ContropartitaMemorizzata memoria;
    const EsitoRicerca letta = LeggiContropartitaParte(QLatin1String(lato_.prefissoMemoria), conto, memoria);
    if (!memoria.parte.isEmpty()) parte_->setText(memoria.parte);
    if (letta == Lettura::Trovato) {
        impostaCella(0, colonna(TipoColonna::Conto), memoria.descrizione);
        impostaCella(0, colonna(TipoColonna::CodiceIva), memoria.codiceIva);
    }
    (void)Riportato(letta.errore);  // the fields stay as they were and are typed
}

bool FinestraFattura::esceDaContropartita(int riga) {
    const int c = colonna(TipoColonna::Conto);
    const QString testo = static_cast<QLineEdit*>(campoCella(riga, c))->text();
    if (!testo.trimmed().isEmpty()) {
        QString conto;
        const EsitoRicerca l = ContoDiTipo(testo, lato_.tipiContropartita, conto);
        if (Riportato(l.errore)) return false;
        if (conto.isEmpty()) {
            servizi().beep();
            return false;
        }
    }
    impostaCella(riga, c, testo);
    return true;
}

bool FinestraFattura::esceDaCodice(int riga) {
    const int codice = colonna(TipoColonna::CodiceIva), imponibile = colonna(TipoColonna::Imponibile);
    impostaCella(riga, codice, cella(riga, codice));
    const size_t i = static_cast<size_t>(riga);
    if (lato_.corrispettivo() && check1_->isChecked()) {
        // "Scorporo Iva ": the amount typed is the gross, split by the code shown. While the taxable field still
        // holds what the row's last split left, the code splits that split's gross again: a changed code gives
        // the VAT of the new code, the same code the same split (leaving it again splits nothing more).
        const Importo inCampo = importo(riga, imponibile);
        std::optional<Importo> lordo;
        if (daScorporare_[i]) lordo = inCampo;
        else if (scorporato_[i] && scorporato_[i]->imponibile == inCampo) lordo = lordoScorporato_[i];
        if (lordo) {
            const IvaRiga iva = CalcolaIvaRiga(lato_, cella(riga, codice), *lordo);
            if (Riportato(iva.errore)) return false;
            if (iva.esito == IvaRiga::Esito::Calcolata) {
                const ImportoScorporato diviso = Scorporo(*lordo, iva.aliquota);
                impostaCella(riga, imponibile, diviso.imponibile.testo());
                impostaCella(riga, colonna(TipoColonna::Imposta),
                             diviso.imposta == Importo{} ? QString() : diviso.imposta.testo());
                daScorporare_[i] = false;
                scorporato_[i] = diviso;
                lordoScorporato_[i] = *lordo;
                aggiornaTotale();
                return true;
            }
            if (iva.esito == IvaRiga::Esito::Esente) {
                // A code of rate 0 leaves the gross whole in the taxable field, to be split by the next code.
                impostaCella(riga, imponibile, lordo->testo());
                daScorporare_[i] = true;
                scorporato_[i].reset();
            }
        }
    }
    if (!ivaDellaRiga(lato_, riga)) return false;
    aggiornaTotale();
    return true;
}

std::vector<RigaFattura> FinestraFattura::righeFattura() const {
    const int conto = colonna(TipoColonna::Conto), imponibile = colonna(TipoColonna::Imponibile),
              codice = colonna(TipoColonna::CodiceIva), imposta = colonna(TipoColonna::Imposta);
    std::vector<RigaFattura> elenco;
    for (int r = 0; r < righe(); ++r)
        elenco.push_back({cella(r, conto), importo(r, imponibile), cella(r, codice), importo(r, imposta)});
    return elenco;
}

void FinestraFattura::aggiornaTotale() { totale_->impostaImporto(TotaleFattura(righeFattura())); }

bool FinestraFattura::controllaIntestazione() {
    // The fields left empty, each kind in its own order: receipts test their number before the account, the
    // supplier's credit note its document number before the total and the protocol after it, the purchase
    // invoice its protocol before the total (it has no test of the document number). The revised sales invoice
    // tests its number against the register's other invoices right after the number, before the total.
    enum class Campo { Parte, Numero, Importo, Protocollo, Riferimento, DataRiferimento, NumeroDiAltri };
    using C = Campo;
    const std::vector<Campo> ordine =
        venditaRivista()                         ? std::vector{C::Parte, C::Numero, C::NumeroDiAltri, C::Importo}
        : lato_.corrispettivo()                  ? std::vector{C::Numero, C::Parte, C::Importo}
        : lato_.acquisti && lato_.notaCredito() ? std::vector{C::Parte, C::Numero, C::Importo, C::Protocollo,
                                                              C::Riferimento, C::DataRiferimento}
        : lato_.acquisti                         ? std::vector{C::Parte, C::Protocollo, C::Importo}
        : lato_.notaCredito() ? std::vector{C::Parte, C::Numero, C::Importo, C::Riferimento, C::DataRiferimento}
                              : std::vector{C::Parte, C::Numero, C::Importo};
    // No register, no save: nothing is said (the field's exit gives it "1" whenever it is left).
    if (registro_->text().toInt() == 0) return false;
    QString conto;
    Importo totale;
    auto presente = [&](Campo campo) {
        switch (campo) {
        case C::Parte: {
            if (parte_->text().isEmpty()) {
                Errore(QString::fromUtf8(lato_.messaggioParte), parte_);
                return false;
            }
            const EsitoRicerca letta = ContoDiTipo(parte_->text(), lato_.tipiParte, conto);
            if (Riportato(letta.errore)) return false;
            if (!conto.isEmpty()) return true;
            // Renamed or removed since it was typed (or since the revision opened), at this workstation or another.
            const char* parte = lato_.corrispettivo() ? "del conto" : lato_.acquisti ? "del fornitore" : "del cliente";
            Errore(QStringLiteral("La descrizione %1 non risulta più registrata (%2)")
                       .arg(QLatin1String(parte), parte_->text()),
                   parte_);
            return false;
        }
        case C::Numero:
            // The purchase side keeps the number as typed; the sales side and receipts number with digits.
            if (lato_.acquisti ? !numeroDocumento()->text().trimmed().isEmpty()
                               : numeroDocumento()->text().toInt() != 0)
                return true;
            Errore(QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"), numeroDocumento());
            return false;
        case C::Importo:
            if (!LeggiImporto(totale_, totale)) return false;
            if (totale != Importo{}) return true;
            Errore(QString::fromUtf8(lato_.messaggioImporto), totale_);
            return false;
        case C::NumeroDiAltri: return !numeroDiAltri(numeroDocumento());
        case C::Protocollo:
            if (protocollo_->text().toInt() != 0) return true;
            Errore(QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO"), protocollo_);
            return false;
        case C::Riferimento:
            // A customer's invoice is a number, which 0 is not.
            if (lato_.acquisti ? !rifNumero_->text().trimmed().isEmpty() : rifNumero_->text().toInt() != 0) return true;
            Errore(QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)"), rifNumero_);
            return false;
        case C::DataRiferimento: {
            // Read as a number up to its first non-digit: an untouched field, or a day unfilled or 0, reads 0.
            const QString data = rifData_->testo();
            qsizetype cifre = 0;
            while (cifre < data.size() && data[cifre].isDigit()) ++cifre;
            if (data.left(cifre).toInt() != 0) return true;
            Errore(QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)"), rifData_);
            return false;
        }
        }
        return false;
    };
    for (const Campo campo : ordine)
        if (!presente(campo)) return false;
    // A revision's protocol (number) freed and registered meanwhile by another document is not taken twice. The
    // deferred-VAT invoice's revision checks its number as its entry does: at the save, after every other check,
    // in the same words and without moving the focus.
    if (revisione_ && !venditaRivista() && !lato_.ivaDifferita &&
        numeroDiAltri(protocollo_ ? static_cast<QWidget*>(protocollo_) : numeroDocumento()))
        return false;
    // An invoice with deferred VAT without VAT would leave nothing to collect.
    if (lato_.ivaDifferita && ImpostaFattura(righeFattura()) == Importo{}) {
        Errore(QStringLiteral("Non è stato inserito nessun importo Iva."), nullptr);
        return false;
    }
    if (const Importo d = SbilancioFattura(totale, righeFattura()); d != Importo{}) {
        servizi().beep();
        Messaggio(d.testoDueDecimali(), 48, QStringLiteral("SBILANCIO"));
        return false;
    }
    if (lato_.acquisti && lato_.genere == GenereFattura::Fattura) {
        const EsitoRicerca presente =
            FatturaAcquistoPresente(conto, dataDocumento()->chiave(), numeroDocumento()->text(), sostituita_);
        switch (presente.lettura) {
        case Lettura::Errore: (void)Riportato(presente.errore); return false;
        case Lettura::Assente: break;
        case Lettura::Trovato:
            servizi().beep();
            if (Messaggio(QStringLiteral("Una fattura con lo stesso numero e data risulta già registrata. Procedere "
                                         "ugualmente con la registrazione ?"),
                          292, QString()) != 6)
                return false;
        }
    }
    return true;
}

bool FinestraFattura::controllaRighe() {
    const auto errore = ControllaRigheFattura(righeFattura());
    if (!errore) return !revisione_ || contropartiteRegistrate();
    const TipoColonna tipo = errore->campo == CampoRiga::Contropartita ? TipoColonna::Conto
                             : errore->campo == CampoRiga::Imponibile  ? TipoColonna::Imponibile
                                                                        : TipoColonna::CodiceIva;
    Errore(errore->messaggio, nullptr);
    vaiA(errore->riga, colonna(tipo));
    return false;
}

// Revision: every counterpart is still in the chart (its kind was checked when it was typed).
bool FinestraFattura::contropartiteRegistrate() {
    const int c = colonna(TipoColonna::Conto);
    for (int r = 0; r < righe(); ++r) {
        const QString testo = cella(r, c);
        if (testo.trimmed().isEmpty()) continue;
        QString conto;
        const EsitoRicerca l = ContoDiTipo(testo, lato_.tipiContropartita, conto);
        if (l == Lettura::Trovato) continue;
        if (Riportato(l.errore)) return false;
        // Only the purchase invoice's revision beeps before the message.
        if (lato_.acquisti && lato_.genere == GenereFattura::Fattura) servizi().beep();
        Messaggio(QStringLiteral("La descrizione di un sottoconto non risulta più registrata (") + testo + u')', 48,
                  QString());
        return false;
    }
    return true;
}

bool FinestraFattura::apriRevisione(const QString& numeroRegistrazione) {
    if (!FinestraRegistrazione::apriRevisione(numeroRegistrazione)) return false;
    PrimaRiga prima;
    const EsitoRicerca letta = PrimaRigaRegistrazione(numeroRegistrazione, prima);
    if (Riportato(letta.errore) || letta != Lettura::Trovato) return false;
    QString parte;
    Importo totale;
    if (Riportato(IntestazioneFattura(lato_, prima, parte, totale))) return false;
    parte_->setText(parte);
    totale_->impostaImporto(totale);
    registro_->setText(prima.registroIva);
    primaLetta_ = prima;
    if (protocollo_) protocollo_->setText(QString::number(prima.protocollo.toInt()));
    if (rifNumero_) {
        QString data, numero;
        RiferimentoNota(prima, data, numero);
        rifNumero_->setText(numero);
        rifData_->impostaTesto(data);
    }
    check1_->setChecked(!lato_.corrispettivo() && prima.origine == 2);
    sostituita_ = numeroRegistrazione;
    // Settled due dates, deferred VAT already collected or paid, a deposit taken on an open due date: each would
    // be lost with the invoice's due dates, written again or deleted.
    QString chiusa;
    const EsitoRicerca movimentata = FatturaMovimentata(prima, &orfane_);
    if (Riportato(movimentata.errore) || movimentata == Lettura::Trovato) {
        chiusa = TestoFatturaMovimentata(lato_);
    } else {
        const EsitoRicerca acconto = ScadenzaConAcconto(prima);
        if (Riportato(acconto.errore) || acconto == Lettura::Trovato) chiusa = TestoScadenzaConAcconto(lato_);
    }
    if (!chiusa.isEmpty()) {
        servizi().beep();
        Messaggio(chiusa, 48, QString());
        for (const char* nome : {"command1", "command4"})
            if (auto* p = findChild<QPushButton*>(QLatin1String(nome))) p->setEnabled(false);
    }
    return true;
}

bool FinestraFattura::confermaRimozione(Impronta& impronta) {
    impronta.saldateDaTogliere.clear();
    if (orfane_.empty()) return true;
    if (Messaggio(DomandaScadenzeOrfane(lato_, orfane_), tipo_messaggio::DomandaSiNoPredefinitoNo, QString()) !=
        risposta::Si)
        return false;
    impronta.saldateDaTogliere = orfane_;
    return true;
}

void FinestraFattura::completaRegistrazione(Registrazione& r) {
    (void)ContoDiTipo(parte_->text(), lato_.tipiParte, r.conto);  // read a moment ago by the checks
    (void)LeggiImporto(totale_, r.totale);  // an amount: the checks read it a moment ago
    if (protocollo_) r.protocollo = protocollo_->text();
    r.registroIva = registro_->text();
    r.origine = lato_.ivaDifferita || (check1_->isChecked() && !lato_.corrispettivo()) ? 2 : 0;
    r.unaVoceIvaDifferita = lato_.ivaDifferita;
    if (rifNumero_) {
        r.numeroRiferimento = rifNumero_->text().trimmed();
        r.dataRiferimento = rifData_->chiave();
    }
    // Purchases: due dates only while a payment condition is shown.
    r.generaScadenze = check2_ ? check2_->isChecked() : !combo1_ || !combo1_->currentText().isEmpty();
    // A sales revision splits its deferred VAT by the customer's condition even without due dates; the
    // purchase revision keeps one item then.
    r.rateDallaCondizione = revisione_ && !lato_.acquisti;
    r.memorizzaContropartita = !inRevisione();
}

namespace {
bool ColonnaDiImportoFattura(TipoColonna tipo) { return tipo == TipoColonna::Imponibile || tipo == TipoColonna::Imposta; }
}  // namespace

std::array<QString, 4> FinestraFattura::colonneSalvate(int riga) const {
    std::array<QString, 4> testi;
    const auto& colonne = descrizione().colonne;
    for (size_t c = 0; c < colonne.size() && c < testi.size(); ++c) {
        const QString testo = cella(riga, static_cast<int>(c));
        testi[c] = ColonnaDiImportoFattura(colonne[c].tipo) ? ImportoComeMostrato(testo) : testo;
    }
    return testi;
}

void FinestraFattura::rigaDaSalvata(int riga, const RigaSalvata& salvata) {
    const auto& colonne = descrizione().colonne;
    for (size_t c = 0; c < colonne.size() && c < salvata.size(); ++c)
        impostaCella(riga, static_cast<int>(c),
                     ColonnaDiImportoFattura(colonne[c].tipo) ? ImportoSalvatoDaMostrare(salvata[c]) : salvata[c]);
}

bool FinestraFattura::riprova(const EsitoRegistrazione& esito, Registrazione& r) {
    // The first free number goes to the save as it is, and to the field whole.
    QLineEdit* campo = lato_.corrispettivo() ? numeroDocumento() : protocollo_;
    if (!campo) return false;
    ProponiNumero(*campo, esito.numeroLibero);
    (lato_.corrispettivo() ? r.numeroDocumento : r.protocollo) = campo->text();
    return true;
}

void FinestraFattura::nonRegistrata(const EsitoRegistrazione& esito) {
    if (esito.esito == EsitoScrittura::ProtocolloOccupato)
        (protocollo_ ? static_cast<QWidget*>(protocollo_) : numeroDocumento())->setFocus();
}

void FinestraFattura::dopoRegistrazione(const EsitoRegistrazione& esito) {
    if (inRevisione()) return;
    // The description stays for the next document.
    descrizioneDaTenere_ = descrizioneMovimento()->text();
    if (lato_.tipoDocumentoImmagine == 0) return;  // receipts have no document image
    DatiSessione& s = datiSessione();
    s.numeroDocumentoImmagine = lato_.acquisti ? esito.numeroProtocollo.toDouble() : numeroDocumento()->text().toDouble();
    s.registroImmagine = static_cast<qint16>(registro_->text().toInt());
    s.tipoDocumentoImmagine = lato_.tipoDocumentoImmagine;
    chiediImmagine_ = true;
}

void FinestraFattura::azzeraPropri() {
    descrizioneMovimento()->setText(descrizioneDaTenere_);
    parte_->clear();
    totale_->clear();
    if (protocollo_) protocollo_->clear();
    if (rifNumero_) rifNumero_->clear();
    // The document and reference dates empty, without their mask, until they are entered.
    dataDocumento()->svuotaSenzaMaschera();
    if (rifData_) rifData_->svuotaSenzaMaschera();
    daScorporare_.assign(static_cast<size_t>(righe()), false);
    scorporato_.assign(static_cast<size_t>(righe()), std::nullopt);
    lordoScorporato_.assign(static_cast<size_t>(righe()), Importo{});
    if (combo1_) combo1_->setCurrentIndex(-1);
    const int imposta = colonna(TipoColonna::Imposta);
    for (int r = 0; r < righe(); ++r) rendiModificabile(static_cast<CampoImporto*>(campoCella(r, imposta)), false);
    if (chiediImmagine_) {
        chiediImmagine_ = false;
        ChiediImmagine();
    }
}

void FinestraFattura::aggiornaScheda() {
    if (parte_->text().isEmpty() || !combo1_) return;
    (void)Riportato(EseguiRiprovando(
        [&] { return AggiornaCondizioneParte(parte_->text(), lato_.tipiParte, combo1_->currentText()); }));
}

MCFA::MCFA(QWidget* parent) : FinestraFattura(LatoAcquisti(), false, TabFatturaAcquisto, parent) {}

mcfv::mcfv(QWidget* parent) : FinestraFattura(LatoVendite(), false, TabFatturaVendita, parent) {}

MCFA2::MCFA2(QWidget* parent) : FinestraFattura(LatoAcquisti(), true, TabRevisioneAcquisto, parent) {}

mcfv2::mcfv2(QWidget* parent) : FinestraFattura(LatoVendite(), true, TabRevisioneVendita, parent) {}

mcfv5::mcfv5(QWidget* parent) : FinestraFattura(LatoVenditeIvaDifferita(), false, TabFatturaVendita, parent) {}

mcfv52::mcfv52(QWidget* parent) : FinestraFattura(LatoVenditeIvaDifferita(), true, TabRevisioneVendita, parent) {}

mcca::mcca(QWidget* parent) : FinestraFattura(LatoNotaFornitore(), false, TabNotaFornitore, parent) {}

mccv::mccv(QWidget* parent) : FinestraFattura(LatoNotaCliente(), false, TabNotaCliente, parent) {}

mcco::mcco(QWidget* parent) : FinestraFattura(LatoCorrispettivi(), false, TabCorrispettivo, parent) {}

mcca2::mcca2(QWidget* parent) : FinestraFattura(LatoNotaFornitore(), true, TabRevisioneNotaFornitore, parent) {}

mccv2::mccv2(QWidget* parent) : FinestraFattura(LatoNotaCliente(), true, TabRevisioneNotaCliente, parent) {}

mcco2::mcco2(QWidget* parent) : FinestraFattura(LatoCorrispettivi(), true, TabCorrispettivo, parent) {}

}  // namespace plimo
