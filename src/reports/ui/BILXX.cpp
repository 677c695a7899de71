/*
 * Runs a user-defined balance schema over a period and writes the result to the spreadsheet. ok()
 * copies the fields into richiesta_, opens the archives needed and calls esegui; compila()
 * evaluates the request into schema_, from which compilato() takes the warnings and scriviFoglio()
 * the rows. The previous year's archives are held in precedente_, which must stay open through the
 * evaluation and is closed when esegui returns.
 */
#include "reports/ui/BILXX.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "reports/archivi_report.h"
#include "reports/schema/archivio_schemi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QPushButton>

namespace plimo {

BILXX::BILXX(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Bilancio personalizzato"));
    kit::Modulo modulo(this);
    combo1 = kit::Campo<QComboBox>(this, QStringLiteral("combo1"));
    combo1->setEditable(true);
    combo1->setInsertPolicy(QComboBox::NoInsert);
    modulo.rigaIntera(combo1);
    text1 = modulo.riga<CampoData>(QStringLiteral("Dalla data:"), QStringLiteral("Label2"), QStringLiteral("text1"));
    text2 = modulo.riga<CampoData>(QStringLiteral("Alla data:"), QStringLiteral("Label1"), QStringLiteral("text2"));
    const QFont courier(QStringLiteral("Courier New"));
    for (QWidget* w : std::initializer_list<QWidget*>{combo1, text1, text2}) w->setFont(courier);
    for (CampoData* d : {text1, text2}) {
        d->impostaControllo(CampoData::Controllo::Data);
        d->impostaMantieneData(true);  // the period proposed stays when the fields are entered
    }
    Check2 = kit::Casella(this, QStringLiteral("Dati anno precedente (periodo anno intero)"), QStringLiteral("Check2"));
    Check3 = kit::Casella(this, QStringLiteral("Grassetto riga con totali (con formule)"), QStringLiteral("Check3"));
    Check5 = kit::Casella(this, QStringLiteral("Importi arrotondata ad 1 Euro"), QStringLiteral("Check5"));
    for (QCheckBox* c : {Check2, Check3, Check5}) modulo.rigaIntera(c);
    Check3->setChecked(true);
    Check5->setChecked(true);
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, &BILXX::ok);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    PuntatoreAttesa attesa;
    QStringList nomi;
    (void)Riportato(ElencoSchemiBilancio(nomi).errore);  // the names read before a failure are offered
    combo1->addItems(nomi);
    // Adding items to an empty list selects the first one; this undoes it, so no schema is run
    // until the user names one.
    combo1->setCurrentIndex(-1);
    text1->impostaTesto(datiSessione().inizioAnno);
    text2->impostaTesto(QStringLiteral("31/12/") + datiSessione().annoContabile);
    if (!AnnoPrecedenteSchema::disponibile()) {
        Check2->setChecked(false);
        Check2->setEnabled(false);
    }
}

void BILXX::ok() {
    const QString nome = combo1->currentText();
    if (nome.isEmpty()) return;
    if (!text1->controlla()) return text1->setFocus();
    if (!text2->controlla()) return text2->setFocus();
    if (text2->chiave() < text1->chiave()) {
        servizi().beep();
        return text2->setFocus();
    }
    // The request is a snapshot: the evaluation and the sheet both take the rounding and the
    // previous-year choice from it, so the amounts and the columns laid out agree.
    richiesta_ = {};
    richiesta_.nome = nome.trimmed();
    richiesta_.da = text1->chiave();
    richiesta_.a = text2->chiave();
    richiesta_.anno = datiSessione().annoContabile;
    richiesta_.annoPrecedente = Check2->isEnabled() && Check2->isChecked();
    richiesta_.arrotonda = Check5->isChecked();

    // Every archive the evaluation reads is open before its read transaction begins.
    if (richiesta_.annoPrecedente && Riportato(precedente_.apri())) return;
    {
        // The inner block releases these archives before the previous year's are closed. A failed
        // opening only skips esegui, so chiudi() below is still reached.
        ArchiviInUso archivi;
        if (!Riportato(ApriArchiviReport(archivi, {ArchivioReport::Giornale, ArchivioReport::Schemi})))
            esegui(Destinazione::Foglio);
    }
    precedente_.chiudi();
}

EsitoReport BILXX::compila(DocumentoReport&, const ProgressoReport& progresso) {
    // Without the previous year precedente_ was never opened, and both pointers are null, matching
    // annoPrecedente being false in the request.
    return ValutaSchema(richiesta_, precedente_.pc(), precedente_.mc(), schema_, progresso);
}

// Each warning gets its own beep and message, in the order the evaluation found them.
void BILXX::compilato() {
    for (const QString& avviso : schema_.avvisi) {
        servizi().beep();
        Messaggio(avviso, tipo_messaggio::Avviso, {});
    }
}

// The heading shows the dates as typed, while the bold choice, which affects the look alone, is
// read from its box only now.
void BILXX::scriviFoglio(FoglioDati& foglio) {
    OpzioniFoglioSchema o;
    o.intestazione = IntestazioneSchema(richiesta_.nome, text1->testo(), text2->testo());
    o.colonnaC = richiesta_.annoPrecedente;
    o.grassetto = Check3->isChecked();
    o.arrotonda = richiesta_.arrotonda;
    ScriviFoglioSchema(foglio, o, schema_);
}

}  // namespace plimo
