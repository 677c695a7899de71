/*
 * Prints the annual VAT settlement with deferred VAT included, from a window that has only print
 * options and a pro-rata percentage. liquida() copies the options into `inCorso_`, empties the
 * warnings, opens the archives and starts the report; compila() passes that state to the annual
 * calculation, and compilato() shows the warnings it gathered. Nothing is stored at the end.
 */
#include "vat/ui/LIQIVA2.h"
#include "vat/ui/avvisi_registro.h"
#include "vat/ui/riga_pro_rata.h"

#include "base/dati_sessione.h"
#include "common/riportato.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "vat/liquidazione/liquidazione_annuale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace plimo {

LIQIVA2::LIQIVA2(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Liquidazione Iva annuale con iva differita"));
    kit::Modulo modulo(this);
    Label1 = kit::Etichetta(this, QStringLiteral("Dati riepilogativi iva ") + datiSessione().annoContabile,
                            QStringLiteral("Label1"));
    modulo.rigaIntera(Label1);
    auto casella = [this](const QString& testo, const QString& nome) { return kit::Casella(this, testo, nome); };
    Check3 = casella(QStringLiteral("Intestazione azienda"), QStringLiteral("Check3"));
    Check1 = casella(QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    Check6 = casella(QStringLiteral("Totali arrotondati ad un Euro"), QStringLiteral("Check6"));
    Check20 = casella(QStringLiteral("Stampa anche descrizione codici"), QStringLiteral("Check20"));
    // The helper is a local object, so its box and field are kept in Check7 and text900 for
    // opzioni() to read later.
    RigaProRata proRata(this);
    Check7 = proRata.casella;
    text900 = proRata.percentuale;
    Check3->setChecked(true);
    Check20->setChecked(true);
    for (QCheckBox* c : {Check3, Check1, Check6, Check20}) modulo.rigaIntera(c);
    modulo.rigaIntera(proRata.riga);
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);

    QWidget* ordine[] = {Check3, Check1, Check6, Check7, text900, command1, Command2, Check20};
    // setTabOrder links two widgets at a time, so the loop chains the neighbours of the array:
    // Check3 to Check1, Check1 to Check6 and so on. Check20 comes last, after the buttons,
    // although it stands higher in the window.
    for (std::size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    connect(command1, &QPushButton::clicked, this, &LIQIVA2::liquida);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// Returns a plain value and not an optional, because no amount field here can refuse its content.
// `annuale` is fixed to true, so the period options stay at their defaults.
OpzioniLiquidazione LIQIVA2::opzioni() const {
    OpzioniLiquidazione o;
    o.annuale = true;
    o.intestazioneAzienda = Check3->isChecked();
    o.arrotonda = Check6->isChecked();
    o.descrizioni = Check20->isChecked();
    RigaProRata::applica(o, Check7, text900);
    return o;
}

EsitoReport LIQIVA2::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaLiquidazioneAnnualeDifferita(doc, inCorso_, figure_, avvisi_, progresso);
}

void LIQIVA2::compilato() { MostraAvvisi(avvisi_); }

void LIQIVA2::liquida() {
    inCorso_ = opzioni();
    // Without this the warnings of an earlier run in the same window would be shown again by
    // compilato().
    avvisi_.svuota();
    ArchiviInUso archivi;
    // `archivi` lives until the method returns, so the archives it opened stay in use while
    // esegui() runs; if one fails to open, the error is reported and no report starts.
    if (Riportato(UsaArchiviLiquidazione(archivi))) return;
    esegui(Check1->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

}  // namespace plimo
