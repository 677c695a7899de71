/*
 * Collects the choices for the VAT settlement of one register and prints it through the
 * FinestraReport base. liquida() copies the form into inCorso_, empties avvisi_ and takes the
 * archives before it calls esegui(). compila() reads that copy, not the fields, and hands figure_
 * and avvisi_ to CompilaLiquidazioneIva; compilato() shows the warnings in avvisi_. The copying
 * and the emptying have to come before esegui(), or a run would work with the choices and warnings
 * of the one before.
 */
#include "vat/ui/LIQIVASR.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "common/ui/kit/tasti.h"
#include "vat/ui/avvisi_registro.h"
#include "vat/ui/scelta_periodo.h"
#include "vat/ui/tasto_registro.h"
#include "vat/ui/riga_pro_rata.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace plimo {

LIQIVASR::LIQIVASR(QWidget* parent) : FinestraReport(parent) {
    setWindowTitle(QStringLiteral("Liquidazione iva singolo registro"));
    kit::Modulo modulo(this);
    periodo = new SceltaPeriodo(this, NomiTrimestri::Cifre);
    modulo.rigaIntera(periodo);
    Text3 = modulo.riga(QStringLiteral("Registro:"), QStringLiteral("Label3"), QStringLiteral("Text3"), 1);
    RegolaCampoRegistro(Text3);
    Text3->setText(QStringLiteral("1"));
    text40 = new CampoNumero(this, 2);
    text40->setObjectName(QStringLiteral("text40"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Salto righe iniziali:"), QStringLiteral("Label4")), text40);
    Check2 = kit::Casella(this, QStringLiteral("Intestazione azienda"), QStringLiteral("Check2"));
    Check2->setChecked(true);
    modulo.rigaIntera(Check2);
    Check1 = kit::Casella(this, QStringLiteral("Anteprima di stampa"), QStringLiteral("Check1"));
    modulo.rigaIntera(Check1);
    // proRata lasts only as long as the constructor; its two widgets are kept in members because
    // opzioni() passes them to RigaProRata::applica.
    RigaProRata proRata(this);
    Check7 = proRata.casella;
    text900 = proRata.percentuale;
    modulo.rigaIntera(proRata.riga);
    Text1 = modulo.riga(QStringLiteral("Note:"), QStringLiteral("Label1"), QStringLiteral("Text1"), 80);
    Text2 = kit::Campo<QLineEdit>(this, QStringLiteral("Text2"), 80);
    modulo.rigaIntera(Text2);
    auto pulsanti = kit::OkAnnulla(this);
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);

    for (QLineEdit* t : {Text1, Text2, Text3}) kit::SelezionaEntrando(t);
    Text3->installEventFilter(this);  // its keys
    // Text that toInt() reads as 0 becomes register 1 when the field is left: an empty field, "0"
    // or a letter. "7" stays as it is.
    kit::AllUscita(Text3, [this] {
        if (Text3->text().toInt() == 0) Text3->setText(QStringLiteral("1"));
    });
    connect(command1, &QPushButton::clicked, this, &LIQIVASR::liquida);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

bool LIQIVASR::eventFilter(QObject* o, QEvent* e) {
    // True stops the key press before Text3 sees it; any other object or event gives false and
    // goes on as usual.
    return o == Text3 && e->type() == QEvent::KeyPress && TastoRegistroRifiutato(static_cast<QKeyEvent*>(e));
}

OpzioniLiquidazione LIQIVASR::opzioni() const {
    OpzioniLiquidazione o;
    o.periodo = periodo->periodo();
    o.registro = Text3->text();
    o.righeSalto = static_cast<int>(text40->valore());
    o.intestazioneAzienda = Check2->isChecked();
    RigaProRata::applica(o, Check7, text900);
    o.nota1 = Text1->text();
    o.nota2 = Text2->text();
    return o;
}

EsitoReport LIQIVASR::compila(DocumentoReport& doc, const ProgressoReport& progresso) {
    return CompilaLiquidazioneIva(doc, inCorso_, figure_, avvisi_, progresso);
}

void LIQIVASR::compilato() { MostraAvvisi(avvisi_); }

void LIQIVASR::liquida() {
    // An empty register stops here, before inCorso_ and avvisi_ are touched.
    if (Text3->text().isEmpty()) {
        servizi().beep();
        Text3->setFocus();
        return;
    }
    inCorso_ = opzioni();
    avvisi_.svuota();
    // archivi is a local of liquida(), so it lasts through esegui() and goes when the method
    // returns.
    ArchiviInUso archivi;
    if (Riportato(UsaArchiviLiquidazione(archivi))) return;
    esegui(Check1->isChecked() ? Destinazione::Anteprima : Destinazione::Stampante);
}

}  // namespace plimo
