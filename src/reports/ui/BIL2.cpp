/*
 * Builds a spreadsheet comparing the journal's balances up to a date with the budget of a chosen
 * month. ok() checks the date, opens the journal and the budget archive and always runs towards
 * the sheet. compila() computes the balances into bilancio_ and then adds the budget to the same
 * object, which scriviFoglio() lays out.
 */
#include "reports/ui/BIL2.h"

#include "base/dati_sessione.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/kit/modulo.h"
#include "reports/archivi_report.h"
#include "reports/balance/foglio_bilancio.h"
#include "reports/budget/budget.h"
#include "reports/ui/BIL.h"

#include <QComboBox>
#include <QPushButton>

namespace plimo {

BIL2::BIL2(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Bilancio  previsionale"));
    kit::Modulo modulo(this);
    Combo1 = modulo.riga<QComboBox>(QStringLiteral("Bil. previsionale mese:"), QStringLiteral("Label2"), QStringLiteral("Combo1"));
    for (int m = 1; m <= 12; ++m) Combo1->addItem(QString::number(m));
    text2 = modulo.riga<CampoData>(QStringLiteral("Movimenti fino alla data:"), QStringLiteral("Label1"),
                                   QStringLiteral("text2"));
    text2->impostaControllo(CampoData::Controllo::Data);
    text2->impostaMantieneData(true);  // today's date proposed stays when the field is entered
    text2->impostaTesto(datiSessione().dataOdierna);
    // Proposes the month of the date above it: a date in March gives 3 - 1 = 2, the item "3". The
    // clamp keeps the index on one of the twelve items even if the month came out as 0.
    Combo1->setCurrentIndex(std::clamp(Data::daTesto(text2->testo()).mese() - 1, 0, 11));
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);
    connect(command1, &QPushButton::clicked, this, &BIL2::ok);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void BIL2::ok() {
    if (!text2->controlla()) return text2->setFocus();
    ArchiviInUso archivi;  // opened before the read transaction begins
    if (Riportato(ApriArchiviReport(archivi, {ArchivioReport::Giornale, ArchivioReport::Previsionale}))) return;
    esegui(Destinazione::Foglio);
}

EsitoReport BIL2::compila(DocumentoReport&, const ProgressoReport& progresso) {
    RichiestaBilancio richiesta;
    richiesta.fonte = FonteBilancio::Movimenti;
    richiesta.a = text2->chiave();  // from the year's first line
    richiesta.anno = datiSessione().annoContabile;
    const EsitoReport e = CompilaBilancio(richiesta, bilancio_, progresso);
    if (e.tipo != EsitoReport::Tipo::Pronto) return e;
    // The budget is added only to a complete balance, since a failed or stopped one has already
    // returned. The list index counts from 0, so index 2 asks for month 3.
    return AggiungiPrevisioni(bilancio_, Combo1->currentIndex() + 1);
}

void BIL2::scriviFoglio(FoglioDati& foglio) {
    OpzioniFoglioBilancio o;
    o.previsionale = true;
    o.movimenti = true;
    ScriviFoglioBilancio(foglio, o, bilancio_.patrimoniale, bilancio_.economico);
}

void BIL2::compilato() { AvvisaContiInesistenti(bilancio_.contiInesistenti, windowTitle()); }

}  // namespace plimo
