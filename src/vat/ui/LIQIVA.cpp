/*
 * Gathers the options of a VAT settlement, has it compiled and printed, and for a final periodic
 * run stores the result. The constructor builds either the annual or the periodic form and links
 * the boxes that depend on each other. liquida() then freezes the typed options in `inCorso_`,
 * checks them, opens the archives and starts the report; compila() fills `figure_` and `avvisi_`,
 * and compilato() reads them to warn and to decide on storing. These members carry the state of
 * one run, so they must be set in that order.
 */
#include "vat/ui/LIQIVA.h"
#include "common/date.h"
#include "vat/ui/avvisi_registro.h"
#include "vat/ui/riga_pro_rata.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "common/controlli/avvisi_stampa.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>

#include <algorithm>
#include <functional>
#include <vector>

namespace plimo {

// With `annuale` true the period buttons, `definitiva`, the interest fields, `text40` and the
// notes are never created and stay null. Code that touches them must test `annuale_` first, as
// opzioni() and compilato() do.
FinestraLiquidazioneIva::FinestraLiquidazioneIva(bool annuale, QWidget* parent)
    : FinestraReport(parent), annuale_(annuale) {
    setWindowTitle(annuale ? QStringLiteral("Liquidazione Iva annuale senza iva differita")
                           : QStringLiteral("Liquidazione Iva"));
    kit::Modulo modulo(this);
    if (annuale) {
        modulo.rigaIntera(kit::Etichetta(this, QStringLiteral("Dati riepilogativi Iva ") + datiSessione().annoContabile,
                                         QStringLiteral("Label1")));
    } else {
        QGroupBox* periodo = kit::Cornice(this);
        auto* g = new QGridLayout(periodo);
        Option1 = kit::Opzione(periodo, QStringLiteral("Mensile"), QStringLiteral("Option1"));
        Option2 = kit::Opzione(periodo, QStringLiteral("Trimestrale"), QStringLiteral("Option2"));
        // Radio buttons with the same parent exclude each other by default. Separate groups for
        // the kind, the months and the quarters let each keep its own choice, so picking a month
        // does not clear "Mensile".
        kit::Esclusive(this, {Option1, Option2});
        g->addWidget(Option1, 0, 0);
        g->addWidget(Option2, 0, 1);
        for (int m = 0; m < 12; ++m) {
            mese[m] = kit::Opzione(periodo, nomiMesi()[m], QStringLiteral("mese%1").arg(m + 1));
            // Months fill two columns of six below the kind buttons: January (0) goes to row 1,
            // column 0 and July (6) to row 1, column 1. The quarters take column 2.
            g->addWidget(mese[m], 1 + m % 6, m / 6);
        }
        kit::Esclusive(this, mese);
        for (int t = 0; t < 4; ++t) {
            trim[t] = kit::Opzione(periodo, QString::number(t + 1) + QStringLiteral("°"),
                                   QStringLiteral("trim%1").arg(t + 1));
            g->addWidget(trim[t], 1 + t, 2);
        }
        kit::Esclusive(this, trim);
        modulo.rigaIntera(periodo);
    }

    auto* caselle = new QGridLayout;
    auto* colonna1 = new QVBoxLayout;
    auto* colonna2 = new QVBoxLayout;
    caselle->addLayout(colonna1, 0, 0);
    caselle->addLayout(colonna2, 0, 1);
    if (annuale) {
        // The object names do not mean the same in the two forms: "Check1" is the preview here but
        // the final-run box in the periodic form. Use the member pointers, not the names, to tell
        // the boxes apart.
        anteprima = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
        ventilazione = kit::Casella(this, QStringLiteral("Ventilazione iva "), QStringLiteral("Check2"));
        intestazione = kit::Casella(this, QStringLiteral("Intestazione azienda"), QStringLiteral("Check3"));
        for (QCheckBox* c : {anteprima, ventilazione, intestazione}) colonna1->addWidget(c);
    } else {
        definitiva = kit::Casella(this, QStringLiteral("Definitiva"), QStringLiteral("Check1"));
        ventilazione = kit::Casella(this, QStringLiteral("Ventilazione Iva"), QStringLiteral("Check2"));
        anteprima = kit::Casella(this, QStringLiteral("Antepr. di stampa"), QStringLiteral("Check3"));
        intestazione = kit::Casella(this, QStringLiteral("Intestaz. azienda"), QStringLiteral("Check4"));
        for (QCheckBox* c : {definitiva, ventilazione, anteprima, intestazione}) colonna1->addWidget(c);
        Check5 = kit::Casella(this, QStringLiteral("Interessi versamento trimestrale:"), QStringLiteral("Check5"));
        text600 = new CampoImporto(this);
        text600->setObjectName(QStringLiteral("text600"));
        text600->impostaCifreIntere(2);
        auto* interessi = new QHBoxLayout;
        interessi->addWidget(Check5);
        interessi->addWidget(text600);
        colonna2->addLayout(interessi);
    }
    intestazione->setChecked(true);
    Check6 = kit::Casella(this, QStringLiteral("Totali arrotondati ad un Euro"), QStringLiteral("Check6"));
    colonna2->addWidget(Check6);
    RigaProRata proRata(this);
    Check7 = proRata.casella;
    text900 = proRata.percentuale;
    colonna2->addLayout(proRata.riga);
    Check20 = kit::Casella(this, QStringLiteral("Stampa anche descrizione codici"), QStringLiteral("Check20"));
    colonna2->addWidget(Check20);
    modulo.rigaIntera(caselle);

    // One container holds all the receipts fields, so a single call shows or hides them together.
    campiVentilazione_ = new QWidget(this);
    kit::Modulo vent(campiVentilazione_);
    text3 = new CampoImporto(campiVentilazione_);
    text3->setObjectName(QStringLiteral("text3"));
    text3->impostaImporto(Importo());  // "0,00"
    vent.riga(kit::Etichetta(campiVentilazione_, QStringLiteral("Importo corrispettivi:"),
                             annuale ? QStringLiteral("Label3") : QStringLiteral("Label2")),
              text3);
    vent.rigaIntera(kit::Etichetta(campiVentilazione_,
                                   QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo "
                                                  "dell'ammontare degli acquisti:"),
                                   annuale ? QStringLiteral("Label4") : QStringLiteral("Label3")));
    auto* codici = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        esclusi[i] = kit::Campo<QLineEdit>(campiVentilazione_, QStringLiteral("Text%1").arg(i + 4), 2);
        codici->addWidget(esclusi[i]);
    }
    vent.rigaIntera(codici);
    modulo.rigaIntera(campiVentilazione_);
    // The receipts fields keep their room while hidden: the window opens at the size that shows them, so that
    // ticking the ventilation pushes nothing, OK included, out of view.
    QSizePolicy spazio = campiVentilazione_->sizePolicy();
    spazio.setRetainSizeWhenHidden(true);
    campiVentilazione_->setSizePolicy(spazio);
    // Matches the unticked box at the start; the toggled handler runs only on a change and would
    // not hide the fields by itself.
    campiVentilazione_->hide();

    if (!annuale) {
        text40 = new CampoNumero(this, 2);
        text40->setObjectName(QStringLiteral("text40"));
        text40->setText(QStringLiteral("0"));
        modulo.riga(kit::Etichetta(this, QStringLiteral("Salto righe iniziali:"), QStringLiteral("Label4")), text40);
        Text1 = modulo.riga(QStringLiteral("Note:"), QStringLiteral("Label1"), QStringLiteral("Text1"), 80);
        Text2 = kit::Campo<QLineEdit>(this, QStringLiteral("Text2"), 80);
        modulo.rigaIntera(Text2);
    }
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);

    // Ventilation and pro-rata exclude each other; interest only for a quarterly settlement.
    connect(ventilazione, &QCheckBox::toggled, this, [this](bool si) {
        campiVentilazione_->setVisible(si);
        // The other box is both unticked and disabled, so the user must untick the one in use to
        // reach it, and opzioni() never finds the two ticked together.
        if (si) Check7->setChecked(false);
        Check7->setEnabled(!si);
    });
    connect(Check7, &QCheckBox::toggled, this, [this](bool si) {
        if (si) ventilazione->setChecked(false);
        ventilazione->setEnabled(!si);
    });
    // The percentage opens grey yet open to a click; it is no Tab stop until its box is ticked.
    kit::Abilita(text900, true);
    kit::Ingrigisci(text900, true);
    text900->setFocusPolicy(Qt::ClickFocus);
    connect(Check7, &QCheckBox::toggled, this, [this](bool si) {
        if (si) text900->setFocusPolicy(Qt::StrongFocus);
    });
    if (!annuale) {
        connect(Check5, &QCheckBox::toggled, this, [this](bool si) {
            kit::Abilita(text600, si);
            // Clearing the rate with the box means that opzioni(), which reads this field whether
            // or not interest is ticked, finds zero and no leftover percentage.
            if (!si) text600->impostaImporto(Importo());
        });
        connect(Option1, &QRadioButton::toggled, this, [this](bool si) {
            if (!si) return;
            Check5->setChecked(false);
            Check5->setEnabled(false);
            // Unticking Check5 emits nothing when it was already unticked, so the amount is
            // cleared and the field locked here as well, without relying on that box's handler.
            text600->impostaImporto(Importo());
            kit::Abilita(text600, false);
        });
        connect(Option2, &QRadioButton::toggled, this, [this](bool si) {
            // This only makes the box available; the rate field opens when the user ticks it.
            if (si) Check5->setEnabled(true);
        });
        // Done after the connections, so that the monthly handler runs and the window opens with
        // the interest fields locked.
        Option1->setChecked(true);
        const int m = DataOdierna().mese();
        mese[m - 1]->setChecked(true);
        // Both groups get a choice, so switching to quarterly finds one ready. In August `m` is 8:
        // mese[7] is checked, and 7 / 3 = 2 checks the third quarter.
        trim[(m - 1) / 3]->setChecked(true);
    }
    connect(command1, &QPushButton::clicked, this, &FinestraLiquidazioneIva::liquida);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// Reads the widgets into a new options value and changes nothing in the window's run state. In the
// annual form the periodic options keep their defaults, because their widgets do not exist.
std::optional<OpzioniLiquidazione> FinestraLiquidazioneIva::opzioni() const {
    OpzioniLiquidazione o;
    o.annuale = annuale_;
    if (!annuale_) {
        o.periodo.trimestrale = Option2->isChecked();
        // Only the group that fits the chosen kind is read, since the other also has a button
        // checked. Positions start at 0 and periods at 1, so the third button gives period 3; with
        // no button checked the number keeps its default.
        const int scelta = o.periodo.trimestrale ? kit::Scelta(trim) : kit::Scelta(mese);
        if (scelta >= 0) o.periodo.numero = scelta + 1;
        o.definitiva = definitiva->isChecked();
        o.interessi = Check5->isChecked();
        Importo interessi;
        if (!LeggiImporto(text600, interessi)) return std::nullopt;
        o.percentualeInteressi = interessi.euro();
        o.righeSalto = static_cast<int>(text40->valore());
        o.nota1 = Text1->text();
        o.nota2 = Text2->text();
    }
    o.ventilazione = ventilazione->isChecked();
    if (o.ventilazione) {
        // The receipts amount is read only with ventilation ticked, so an unreadable value in the
        // hidden field cannot block a settlement that does not use it.
        if (!LeggiImporto(text3, o.importoCorrispettivi)) return std::nullopt;
        for (int i = 0; i < 5; ++i) o.codiciEsclusi[i] = esclusi[i]->text();
    }
    o.intestazioneAzienda = intestazione->isChecked();
    o.arrotonda = Check6->isChecked();
    RigaProRata::applica(o, Check7, text900);
    o.descrizioni = Check20->isChecked();
    return o;
}

// Works from the options frozen by liquida() and not from the widgets, so the printed figures and
// the ones stored later rest on the same choices.
EsitoReport FinestraLiquidazioneIva::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaLiquidazioneIva(doc, inCorso_, figure_, avvisi_, progresso);
}

// Shows the warnings of the run first, whatever its kind, and then goes on only for a final
// periodic settlement.
void FinestraLiquidazioneIva::compilato() {
    MostraAvvisi(avvisi_);
    if (annuale_ || !inCorso_.definitiva) return;
    // A result reached without all the balances, or with a fault recorded among the warnings, is
    // not stored, since the next period would start from it. The user is told, because the report
    // itself may already have been produced.
    if (!figure_.saldiLetti || avvisi_.guasto()) {
        Messaggio(QStringLiteral("Il risultato non è stato memorizzato: durante la liquidazione non è stato possibile "
                                 "leggere tutti gli archivi."),
                  tipo_messaggio::Avviso, windowTitle());
        return;
    }
    QString memorizzato;
    if (Riportato(EseguiChiedendo(
            [&](Domande& domande) { return MemorizzaLiquidazione(inCorso_, figure_, domande, memorizzato); })))
        return;
    // The text is filled by the storing step; when it comes back empty there is nothing to
    // announce.
    if (!memorizzato.isEmpty()) Messaggio(memorizzato, tipo_messaggio::Informazione, QStringLiteral("Liquidazione Iva"));
}

// Each step can stop the run before the report starts: an unreadable amount, a refused combination
// of options, or an archive that does not open.
void FinestraLiquidazioneIva::liquida() {
    const std::optional<OpzioniLiquidazione> scelte = opzioni();
    if (!scelte) return;
    inCorso_ = *scelte;
    const QString rifiuto = ControllaOpzioniLiquidazione(inCorso_);
    if (!rifiuto.isEmpty()) {
        Messaggio(rifiuto, tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return;
    }
    // Warnings left from an earlier run would be shown again, and an old fault among them would
    // keep compilato() from storing a good result.
    avvisi_.svuota();
    // Declared in the method's own scope so that it outlives the call to esegui(), which reads the
    // archives it opened.
    ArchiviInUso archivi;
    if (Riportato(UsaArchiviLiquidazione(archivi))) return;
    esegui(anteprima->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

}  // namespace plimo
