/*
 * Prints the statement of one party, from its open items or its whole history. Leaving the party's
 * field and pressing the print button both go through controllaParte, which turns the typed text
 * into an account number and leaves it in opzioni_. stampa then adds the mode, the date and the
 * company, and starts esegui; compila passes those same options to the builder of the document.
 * opzioni_ must therefore be complete before esegui is called.
 */
#include "reports/ui/STEC.h"

#include "base/dati_sessione.h"
#include "base/servizi.h"
#include "common/azienda_in_uso.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "reports/archivi_report.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace plimo {

STEC::STEC(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Stampa estratto conto"));
    kit::Modulo modulo(this);
    modulo.rigaIntera(static_cast<QWidget*>(kit::Etichetta(this, QStringLiteral("Cliente/Fornitore"), QStringLiteral("Label1"))));
    text1_ = kit::Campo<CampoConto>(this, QStringLiteral("text1"), 30);
    CollegaRicercheConto(*text1_, TipoCampoConto::ClienteFornitoreAgente);
    // The party is checked when its field is left: a refusal beeps and takes the focus back.
    kit::AllUscita(text1_, [this] {
        // The zero timer waits for the focus change under way to finish; a setFocus made inside it
        // could be undone by the widget that is gaining the focus.
        if (!controllaParte()) QTimer::singleShot(0, text1_, [this] { text1_->setFocus(Qt::OtherFocusReason); });
    });
    modulo.rigaIntera(text1_);
    Option1_ = kit::Opzione(this, QStringLiteral("Partite aperte"), QStringLiteral("Option1"));
    Option2_ = kit::Opzione(this, QStringLiteral("Storico"), QStringLiteral("Option2"));
    Option1_->setChecked(true);
    Check2_ = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check2"));
    for (QWidget* w : {static_cast<QWidget*>(Option1_), static_cast<QWidget*>(Option2_), static_cast<QWidget*>(Check2_)})
        modulo.rigaIntera(w);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &STEC::stampa);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    text1_->setFocus();
}

// An empty field passes, so that the user can leave it; stampa stops on an empty field by itself.
// Only a party that is found changes opzioni_.conto.
bool STEC::controllaParte() {
    CancellaSuggerimento();
    if (text1_->text().isEmpty()) return true;
    QString numero;
    const EsitoRicerca l = ParteDellEstratto(text1_->text(), false, numero);
    switch (l.lettura) {
    case Lettura::Trovato: opzioni_.conto = numero; return true;
    case Lettura::Errore: (void)Riportato(l.errore); return false;
    case Lettura::Assente: servizi().beep(); return false;
    }
    return false;
}

void STEC::closeEvent(QCloseEvent* evento) {
    CancellaSuggerimento();
    FinestraReport::closeEvent(evento);
}

void STEC::stampa() {
    if (text1_->text().isEmpty()) return;
    // Cleared before the check, not after it: controllaParte writes opzioni_.conto, and a later
    // reset would wipe the account just found.
    opzioni_ = {};
    // A description that no longer names an account that takes postings is refused as the field does.
    if (!controllaParte()) {
        text1_->setFocus();
        return;
    }
    opzioni_.modo = Option2_->isChecked() ? ModoEstratto::Storico : ModoEstratto::PartiteAperte;
    opzioni_.data = datiSessione().dataOdierna;
    opzioni_.azienda = AziendaInUso().ragioneSociale;
    {
        // Lives to the end of this block, so it spans the whole of esegui and is gone before the
        // focus goes back to the field.
        ArchiviInUso archivi;  // the journal is opened before the print's read transaction begins
        if (Riportato(ApriArchiviReport(archivi, {ArchivioReport::Giornale}))) return;
        esegui(Check2_->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
    }
    text1_->setFocus();
}

EsitoReport STEC::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaStampaEstratto(doc, opzioni_, progresso);
}

}  // namespace plimo
