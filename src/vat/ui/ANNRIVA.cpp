/*
 * Lets the user pick a register, a number and, for sales, an invoice date, then deletes the
 * matching rows of the VAT register. The chosen radio button drives the window: sceltoRegistro()
 * adapts the label and the date field, and elimina() reads the same buttons to build the request.
 * Deletion goes through checks, a count, a question and only then the removal, and each of these
 * steps can end it with the window still open.
 */
#include "vat/ui/ANNRIVA.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "vat/rettifiche/annullamento_righe_iva.h"
#include "vat/ui/campi_rettifiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace plimo {

ANNRIVA::ANNRIVA(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Annullamento registrazione nel registro iva"));
    kit::Modulo modulo(this);
    const auto opzioni = SceltaRegistro(this, modulo, [this] { sceltoRegistro(); });
    Option1 = opzioni[0];
    Option2 = opzioni[1];
    Option3 = opzioni[2];
    text1 = kit::Nominato(new CampoRegistro(this), QStringLiteral("text1"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Registro:"), QStringLiteral("Label1")), text1);
    text2 = kit::Nominato(new CampoNumero(this, 5), QStringLiteral("text2"));
    Label2 = kit::Etichetta(this, QStringLiteral("Numero protocollo:"), QStringLiteral("Label2"));
    modulo.riga(Label2, text2);
    // The field does no check of its own while the user types or leaves it; elimina() turns the
    // date check on just for the moment it needs it.
    text3 = kit::Nominato(new CampoData(this, CampoData::Controllo::Nessuno), QStringLiteral("text3"));
    text3->impostaMascheraAnno(false);
    text3->impostaMantieneData(true);  // the invoice date typed stays when the field is entered again
    Label3 = kit::Etichetta(this, QStringLiteral("Data fattura:"), QStringLiteral("Label3"));
    modulo.riga(Label3, text3);
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Elimina"), QStringLiteral("command1"), QStringLiteral("&Annulla"),
                                          QStringLiteral("command2")});
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &ANNRIVA::elimina);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    // The first call is made here, once the labels and text3 exist, because sceltoRegistro() uses
    // them and they are created after the radio buttons.
    sceltoRegistro();
}

void ANNRIVA::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown more than once, and the flag keeps the notice to the first time.
    if (avvisato_) return;
    avvisato_ = true;
    // The zero timer lets showEvent() return before the message waits for its answer. With `this`
    // as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [] {
        Messaggio(QStringLiteral("Vengono annullate le registrazioni solo nel registro iva"), tipo_messaggio::Informazione,
                  QStringLiteral("ATTENZIONE"));
    });
}

void ANNRIVA::sceltoRegistro() {
    const bool vendite = Option2->isChecked();
    Label2->setText(Option1->isChecked() ? QStringLiteral("Numero protocollo:")
                    : vendite            ? QStringLiteral("Numero fattura:")
                                         : QStringLiteral("Numero documento:"));
    Label3->setEnabled(vendite);
    kit::Abilita(text3, vendite);
    // A date typed for a sales invoice is cleared on leaving that register, so it does not come
    // back when sales are chosen again.
    if (!vendite) text3->azzera();
}

void ANNRIVA::elimina() {
    if (text1->text().isEmpty()) {
        servizi().beep();
        text1->setFocus();
        return;
    }
    if (text2->valore() == 0) {
        servizi().beep();
        text2->setFocus();
        return;
    }
    RegistrazioneDaAnnullare d;
    d.registro = RegistroScelto({Option1, Option2, Option3});
    if (d.registro == RegistroIva::Vendite) {
        // The check is switched on, run once and switched off again before the result is looked
        // at, so a refused date leaves the field as unchecked as it was.
        text3->impostaControllo(CampoData::Controllo::Data);
        const bool valida = text3->controlla();
        text3->impostaControllo(CampoData::Controllo::Nessuno);
        if (!valida) {
            text3->setFocus();
            return;
        }
        d.data = text3->testo();
    }
    d.numeroRegistro = text1->text();
    d.numero = text2->valore();
    Trovate trovate;
    // Counting comes before the question because its text is built from what was found. The same
    // `trovate` is then handed to the deletion, so both steps work from one count.
    if (Riportato(ContaDaAnnullare(d, trovate))) return;
    if (trovate.righe == 0) {
        servizi().beep();
        Messaggio(QStringLiteral("Non è stata trovata nessuna registrazione corrispondente"), tipo_messaggio::Avviso,
                  QStringLiteral("Attenzione"));
        return;
    }
    if (Messaggio(DomandaAnnullamento(trovate), tipo_messaggio::DomandaSiNoPredefinitoNo, QStringLiteral("Attenzione")) !=
        risposta::Si)
        return;
    // A file kept busy by another workstation beyond the wait: the user decides whether to try again.
    if (Riportato(EseguiRiprovando([&] { return AnnullaRegistrazioneIva(d, trovate); }))) return;
    // Reached only after a successful deletion; a "No" or a reported error leaves the window open
    // with its fields filled.
    close();
}

}  // namespace plimo
