#include "journal/ui/MCXX.h"

#include "common/conti/piano_conti.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/controlli/controllo_righe.h"
#include "common/posting/codici_operazione.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "common/ui/registro_finestre.h"
#include "journal/causali_automatiche.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {


DescrizioneRegistrazione Causale() {
    DescrizioneRegistrazione d;
    d.nome = QStringLiteral("MCXX");
    d.titolo = QStringLiteral("Registrazione causale automatizzata");
    d.tipoOperazione = QString(codice_operazione::MovimentoGenerico);
    d.colonne = {{TipoColonna::Conto, QStringLiteral("conto"), QStringLiteral("Conto"), 30},
                 {TipoColonna::Testo, QStringLiteral("agg"), QStringLiteral("Descr.aggiunt."), 10},
                 {TipoColonna::Dare, QStringLiteral("dare"), QStringLiteral("Dare")},
                 {TipoColonna::Avere, QStringLiteral("avere"), QStringLiteral("Avere")}};
    d.righeVisibili = SchemaCausale::Righe;
    d.pagine = 1;
    d.memorizzaDescrizione = false;
    d.senzaRigheAzzera = true;  // no scheme laid out: nothing is written and the window is cleared
    return d;
}

}  // namespace

MCXX::MCXX(QWidget* parent) : FinestraRegistrazione(Causale(), parent) {
    dataRegistrazione()->impostaControllo(CampoData::Controllo::Anno);
    // Both dates start again from the year's mask at every entry, a date typed before included; the
    // registration date stays only across registrations, shown until the user enters it again.
    for (CampoData* data : {dataRegistrazione(), dataDocumento()}) data->impostaMantieneData(false);
    descrizioneMovimento()->impostaCompletamento({});
    descrizioneMovimento()->setMaxLength(25);
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(QStringLiteral("Data reg.:"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label4"))) l->setText(QStringLiteral("Descrizione:"));
    auto* azzera = aggiungiPulsante(QStringLiteral("A&zzera"), QStringLiteral("Command5"));
    azzera->setProperty(ProprietaSenzaControlli, true);  // it empties the window: nothing typed is used
    connect(azzera, &QPushButton::clicked, this, [this] { this->azzera(); });
    if (auto* annulla = findChild<QPushButton*>(QStringLiteral("command4"))) {
        annulla->setObjectName(QStringLiteral("command3"));
        setTabOrder(azzera, annulla);
        annulla_ = annulla;
    }
    // A click on the label of the document date closes the window, as "&Annulla" does.
    etichettaDataDocumento_ = findChild<QLabel*>(QStringLiteral("Label3"));
    if (etichettaDataDocumento_) etichettaDataDocumento_->installEventFilter(this);
    if (auto* registra = findChild<QPushButton*>(QStringLiteral("command1"))) setTabOrder(registra, azzera);

    // The scheme names, in name order; a scheme stored later is still loaded by typing its name.
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->lineEdit()->setMaxLength(SchemaCausale::LunghezzaNome);
    combo1_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    QStringList nomi;
    (void)Riportato(NomiSchemi(nomi));  // the names read before a failure are listed
    combo1_->addItems(nomi);
    combo1_->setCurrentIndex(-1);
    // Leaving the name for another control loads its scheme; the menu bar or another window taking the focus for a
    // while does not.
    kit::AllUscita(combo1_, [this] { caricaSchema(); });
    kit::EscChiude(this, combo1_);
    auto* riga = new QHBoxLayout;
    riga->addWidget(kit::Etichetta(this, QStringLiteral("Causale"), QStringLiteral("Label9")));
    riga->addWidget(combo1_, 1);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, riga);
    setTabOrder(combo1_, dataRegistrazione());

    // Each row of a scheme has its place, shown or not: the window opens with room for all of them, and the rows a
    // scheme uses sit at their places under the headings.
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        if (auto* numero = findChild<QLabel*>(QStringLiteral("LabelX(%1)").arg(i + 1))) numero->hide();
        for (int c = 0; c < static_cast<int>(descrizione().colonne.size()); ++c) {
            QWidget* campo = campoCella(i, c);
            QSizePolicy regola = campo->sizePolicy();
            regola.setRetainSizeWhenHidden(true);
            campo->setSizePolicy(regola);
        }
    }
    azzeraPropri();
    combo1_->setFocus();
}

bool MCXX::schemaCaricato() const { return !combo1_->isEnabled(); }

QWidget* MCXX::primoCampo() const { return combo1_; }

bool MCXX::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == etichettaDataDocumento_) {
        const auto* mouse = evento->type() == QEvent::MouseButtonRelease ? static_cast<QMouseEvent*>(evento) : nullptr;
        if (mouse && mouse->button() == Qt::LeftButton && etichettaDataDocumento_->rect().contains(mouse->position().toPoint()) &&
            annulla_) {
            annulla_->click();
            return true;
        }
        return false;
    }
    return FinestraRegistrazione::eventFilter(oggetto, evento);
}

bool MCXX::caricaSchema() {
    if (schemaCaricato()) return false;
    SchemaCausale schema;
    const EsitoRicerca letto = LeggiSchema(combo1_->currentText(), schema);
    if (Riportato(letto.errore) || letto != Lettura::Trovato) return false;
    if (!schema.descrizione.isEmpty()) descrizioneMovimento()->setText(schema.descrizione);
    const int conto = colonna(TipoColonna::Conto), agg = colonna(TipoColonna::Testo),
              dare = colonna(TipoColonna::Dare), avere = colonna(TipoColonna::Avere);
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        const RigaSchema& r = schema.righe[i];
        if (r.conto.isEmpty()) continue;
        impostaCella(i, conto, r.conto);
        if (!r.descrizioneAggiuntiva.isEmpty()) impostaCella(i, agg, r.descrizioneAggiuntiva);
        campoCella(i, conto)->show();
        campoCella(i, agg)->show();
        campoCella(i, agg)->setEnabled(true);
        if (r.sezione == Sezione::Dare) campoCella(i, dare)->show();
        if (r.sezione == Sezione::Avere) campoCella(i, avere)->show();
    }
    combo1_->setEnabled(false);
    return true;
}

// Each row at its own place of the check: the accounts still in the chart, then the amounts and the balance.
bool MCXX::controllaRighe() {
    const int conto = colonna(TipoColonna::Conto), dare = colonna(TipoColonna::Dare),
              avere = colonna(TipoColonna::Avere);
    RigheDaControllare controllo;
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        if (!conConto(i)) continue;
        const QString descrizione = cella(i, conto);
        const EsitoRicerca l = LeggiVocePerDescrizione(descrizione);
        if (Riportato(l.errore)) return false;
        if (l == Lettura::Assente) {
            servizi().beep();
            Messaggio(QStringLiteral("Un conto (") + descrizione +
                          QStringLiteral(") non risulta più registrato nel piano dei conti"),
                      tipo_messaggio::Avviso, QStringLiteral("Errore"));
            return false;
        }
        controllo.contiRighe[i] = descrizione;
    }
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        controllo.dareRighe[i] = importo(i, dare);
        controllo.avereRighe[i] = importo(i, avere);
    }
    ControllaRighe(controllo);
    return controllo.erroreControllo != -1;
}

void MCXX::azzeraPropri() {
    for (int i = 0; i < SchemaCausale::Righe; ++i)
        for (int c = 0; c < static_cast<int>(descrizione().colonne.size()); ++c) {
            QWidget* campo = campoCella(i, c);
            campo->hide();
            if (descrizione().colonne[c].tipo == TipoColonna::Conto || descrizione().colonne[c].tipo == TipoColonna::Testo)
                campo->setEnabled(false);
        }
    combo1_->setEnabled(true);
}

}  // namespace plimo
