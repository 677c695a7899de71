#include "journal/ui/MCIFAC.h"

#include "base/servizi.h"
#include "common/posting/esito.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/kit/tasti.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The headings over the columns of the list of due dates: each over its column (the amount's to its right
// edge), one blank at least after the previous heading.
QString IntestazioneElenco(const RegoleIncasso& regole) {
    const int data = regole.larghezzaNumeroElenco + 2;
    const int fineImporto = data + 10 + 1 + 14;
    const struct {
        QString testo;
        int inizio;
    } colonne[] = {
        {QStringLiteral("N. fattura"), 0},
        {QStringLiteral("Data fattura"), data},
        {QStringLiteral("Importo"), fineImporto - 7},
        {QStringLiteral("Scadenza"), fineImporto + 3},
    };
    QString riga;
    for (const auto& c : colonne) {
        const int inizio = riga.isEmpty() ? c.inizio : std::max<int>(c.inizio, int(riga.size()) + 1);
        riga = riga.leftJustified(inizio, u' ') + c.testo;
    }
    return riga;
}

}  // namespace

FinestraAcconto::FinestraAcconto(LatoIncasso lato, QWidget* parent) : QWidget(parent), regole_(RegoleDi(lato)) {
    const bool clienti = lato == LatoIncasso::Clienti;
    setObjectName(clienti ? QStringLiteral("MCIFAC") : QStringLiteral("MCPFAC"));
    setWindowTitle(clienti ? QStringLiteral("Registrazione incasso acconto su fattura")
                           : QStringLiteral("Registrazione pagamento acconto su fattura fornitore"));
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    kit::Modulo modulo(this, griglia);
    h_.costruisci(modulo, regole_);

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    QFont fisso(QStringLiteral("Liberation Mono"));
    fisso.setStyleHint(QFont::Monospace);
    list1_->setFont(fisso);
    auto* intestazione = new QLabel(IntestazioneElenco(regole_), this);
    intestazione->setObjectName(QStringLiteral("LabelElenco"));
    intestazione->setFont(fisso);
    intestazione->setContentsMargins(list1_->frameWidth() + 2, 0, 0, 0);
    modulo.rigaIntera(intestazione);
    modulo.rigaIntera(list1_);
    // A due date's line whole in sight: number, dates, amount and its record name.
    kit::ColonnaPer(list1_, 0, QString(regole_.larghezzaNumeroElenco + 58, u'0'));
    // The save acts on the due date whose residual and due date are shown: they follow the row chosen, by a click
    // or by the keys.
    kit::RigaScelta(list1_, [this](QListWidgetItem* item) { scegliScadenza(list1_->row(item)); });
    text10_ = modulo.riga<CampoImporto>(QStringLiteral("Importo residuo:"), QStringLiteral("Label10"),
                                        QStringLiteral("text10"));
    // The residual follows the amount until the user types it; then it is written as typed.
    connect(text10_, &QLineEdit::textEdited, this, [this] { residuoAMano_ = true; });
    // A deposit above the due date, or a credit note chosen, leaves a residual below zero: the field shows it
    // and the save refuses it as no residual left, not as an amount it cannot read.
    text10_->impostaNegativi(true);
    text11_ = modulo.riga<CampoData>(QStringLiteral("Scadenza:"), QStringLiteral("Label11"), QStringLiteral("text11"));
    text11_->impostaControllo(CampoData::Controllo::Data);
    text11_->impostaAmmettiVuota(true);
    // The due date proposed from the list, or typed, stays when the field is entered again.
    text11_->impostaMantieneData(true);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Registra"), QStringLiteral("command1"));
    auto* command2 = kit::Pulsante(this, clienti ? QStringLiteral("&Nuovo cliente") : QStringLiteral("Nuovo &fornitore"),
                                   QStringLiteral("command2"));
    auto* command3 = kit::Pulsante(this, QStringLiteral("Nuovo &sottoc."), QStringLiteral("command3"));
    auto* command4 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("command4"));
    command4->setProperty(ProprietaSenzaControlli, true);
    for (QPushButton* p : {command1, command2, command3, command4}) pulsanti->addWidget(p);
    colonna->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, [this] { registra(); });
    connect(command2, &QPushButton::clicked, this,
            [clienti] { MostraFinestra(clienti ? QStringLiteral("RCLIENTE") : QStringLiteral("regforn")); });
    connect(command3, &QPushButton::clicked, this, [] { MostraFinestra(QStringLiteral("RPC")); });
    connect(command4, &QPushButton::clicked, this, [this] { ChiudiFinestra(this); });
    // Only the user's own moves count: the focus coming back from a popup or another window finds the window as
    // it was left, and leaving for one runs no exit. Entering the party empties the list, the residual and the due
    // date; leaving it lists the party's open due dates.
    kit::AllEntrata(h_.text5, [this] {
        list1_->clear();
        text10_->clear();
        text11_->clear();
        scadenza_.clear();
    });
    kit::AllUscita(h_.text5, [this] {
        if (const QString conto = h_.lasciaParte(regole_.lato); !conto.isEmpty()) {
            contoParte_ = conto;
            list1_->clear();
            std::vector<ScadenzaInElenco> voci;
            const ErroreArchivio errore = ScadenzeAperte(regole_.lato, conto, voci);
            for (const auto& v : voci) (new QListWidgetItem(v.testo, list1_))->setData(Qt::UserRole, v.nome);
            (void)Riportato(errore);  // the list shows what was read before the failure
        }
    });
    kit::AllUscita(h_.text6, [this] { segueImporto(); });
    h_.text1->setFocus();
}

void FinestraAcconto::scegliScadenza(int indice) {
    QListWidgetItem* item = list1_->item(indice);
    if (!item) return;
    ScadenzaLetta s;
    const QString nome = item->data(Qt::UserRole).toString();
    const EsitoRicerca letta = LeggiScadenza(regole_.lato, nome, s);
    if (Riportato(letta.errore) || letta != Lettura::Trovato) {
        // Unreadable, or gone at another workstation since the list was filled: nothing is chosen, so that the
        // save never falls on the due date chosen before, whose residual and due date the fields still show.
        scadenza_.clear();
        list1_->clearSelection();
        return;
    }
    scadenza_ = nome;
    letta_ = s;
    residuoAMano_ = false;  // another due date: its own residual, from the amount (the whole due date without one)
    text10_->impostaImporto(s.importo);
    segueImporto();
    text11_->impostaTesto(s.dataScadenza);
}

void FinestraAcconto::segueImporto() {
    if (scadenza_.isEmpty() || residuoAMano_) return;
    // A text not yet an amount leaves the residual as it is.
    const auto importo = h_.text6->importo();
    if (!importo) return;
    Acconto a;
    a.letta = letta_;
    a.importo = *importo;
    text10_->impostaImporto(ResiduoAcconto(a));
}

bool FinestraAcconto::registra() {
    if (!h_.text1->controlla()) {
        h_.text1->setFocus();
        return false;
    }
    Acconto a;
    a.lato = regole_.lato;
    a.dataRegistrazione = h_.text1->testo();
    a.numeroDocumento = h_.text2->text();
    a.dataDocumento = h_.text3->vuota() ? QString() : h_.text3->testo();
    a.descrizione = h_.text4->text();
    a.parte = h_.text5->text();
    if (!LeggiImporto(h_.text6, a.importo)) return false;
    a.contropartita = h_.text7->text();
    a.scadenza = scadenza_;
    a.letta = letta_;
    a.residuoAMano = residuoAMano_;
    if (residuoAMano_ && !LeggiImporto(text10_, a.residuo)) return false;
    a.nuovaScadenza = text11_->vuota() ? QString() : text11_->testo();
    const ControlloAcconto controllo = ControllaAcconto(a);
    if (h_.text3->vuota() && !a.dataDocumento.isEmpty()) h_.text3->impostaTesto(a.dataDocumento);
    if (!controllo.valido) {
        switch (controllo.campo) {
        // A date refused comes back wholly selected, to be typed again.
        case CampoAcconto::DataRegistrazione: h_.text1->riprendiPerCorreggere(); break;
        case CampoAcconto::DataDocumento: h_.text3->riprendiPerCorreggere(); break;
        case CampoAcconto::Parte: h_.text5->setFocus(); break;
        case CampoAcconto::Importo: h_.text6->setFocus(); break;
        case CampoAcconto::NuovaScadenza: text11_->riprendiPerCorreggere(); break;
        case CampoAcconto::Contropartita: h_.text7->setFocus(); break;
        case CampoAcconto::Nessuno: break;
        }
        return false;
    }
    const EsitoRegistrazione esito = SalvaRiprovando([&] { return RegistraAcconto(a); });
    RiportaRegistrazione(esito);
    if (esito.esito != EsitoScrittura::Registrata) return false;
    azzera();
    return true;
}

void FinestraAcconto::azzera() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{h_.text2, h_.text5, h_.text6, h_.text7, text11_}) e->clear();
    h_.text3->azzera();
    text10_->impostaImporto(Importo{});
    list1_->clear();
    scadenza_.clear();
    // The registration date stays for the next deposit and comes back wholly selected.
    h_.text1->riprendiDopoLavoro();
}

}  // namespace plimo
