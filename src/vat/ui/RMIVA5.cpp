/*
 * Writes one deferred-VAT item by hand, with the same form for sales and purchases. lato_, fixed
 * at construction, decides the titles, the type of the number field, the party looked up and
 * whether a registration date exists. registra() fills a VoceDifferitaManuale, has it checked,
 * asks for confirmation and only then saves; a refusal, an error or a No leaves what was typed in
 * place. conto is filled on the way from the check to the save, so the check must come first.
 */
#include "vat/ui/RMIVA5.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "vat/ui/campi_rettifiche.h"

#include <QPushButton>

namespace plimo {

FinestraVoceManuale::FinestraVoceManuale(LatoIvaDifferita lato, QWidget* parent) : QWidget(parent), lato_(lato) {
    const bool vendite = lato == LatoIvaDifferita::Vendite;
    setWindowTitle(vendite ? QStringLiteral("Registrazione manuale solo dell'Iva ad esigibilità differita")
                           : QStringLiteral("Registrazione manuale solo dell'Iva a detraibilità differita"));
    kit::Modulo modulo(this);
    text1 = kit::Nominato(new CampoRegistro(this), QStringLiteral("text1"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Registro numero:"), QStringLiteral("Label1")), text1);
    // Both branches end up as a QLineEdit pointer, so registra() takes the number as text on
    // either side and does not ask which field was built.
    text2 = vendite ? kit::Campo<CampoNumero>(this, QStringLiteral("text2"), 9) : kit::Campo<QLineEdit>(this, QStringLiteral("text2"), 20);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Numero fattura:"), QStringLiteral("Label2")), text2);
    text3 = kit::Nominato(new CampoData(this, CampoData::Controllo::Data), QStringLiteral("text3"));
    text3->impostaMascheraAnno(false);
    text3->azzera();
    text3->impostaMantieneData(true);  // the invoice date stays when the user enters it again
    modulo.riga(kit::Etichetta(this, QStringLiteral("Data fattura:"), QStringLiteral("Label3")), text3);
    // Only purchases get Text2a; for sales it keeps the null of its declaration, and code that
    // uses it must allow for that.
    if (!vendite) {
        Text2a = kit::Nominato(new CampoData(this, CampoData::Controllo::Anno), QStringLiteral("Text2a"));
        // The registration date shows today's date from the opening, and again whenever it is entered: the date
        // saved is the one shown.
        Text2a->impostaEntrata(CampoData::Entrata::Oggi);
        Text2a->impostaTesto(DataOdierna().testo());
        modulo.riga(kit::Etichetta(this, QStringLiteral("Data reg.:"), QStringLiteral("Label2a")), Text2a);
    }
    text5 = kit::Nominato(new CampoConto(this), QStringLiteral("text5"));
    kit::LarghezzaCaratteri(text5, 40);
    // Linked once, as the side cannot change while the window lives. tipoParte() reads lato_,
    // which the initializer list has already set.
    CollegaParte(text5, tipoParte());
    modulo.riga(kit::Etichetta(this, vendite ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"), QStringLiteral("Label5")),
                text5);
    const CampiImportiIva importi = RigheImportiIva(this, modulo);
    text6 = importi.imponibile;
    text7 = importi.codice;
    Text8 = importi.imposta;
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Registra"), QStringLiteral("command1")});
    modulo.rigaIntera(pulsanti.riga);
    // What this returns is ignored: it serves the user on leaving the field, while the check that
    // can stop a save is the one in registra().
    kit::AllUscita(text5, [this] { (void)ParteIvaAccettata(text5, tipoParte()); });
    kit::AllUscita(text7, [this] { (void)CodiceIvaAccettato(text7, text6, Text8); });
    connect(pulsanti.ok, &QPushButton::clicked, this, &FinestraVoceManuale::registra);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
}

TipoParteIva FinestraVoceManuale::tipoParte() const {
    return lato_ == LatoIvaDifferita::Vendite ? TipoParteIva::Cliente : TipoParteIva::Fornitore;
}

void FinestraVoceManuale::registra() {
    VoceDifferitaManuale voce;
    voce.registro = text1->text();
    voce.numero = text2->text();
    voce.dataDocumento = text3->testo();
    // For sales there is no such field and dataRegistrazione keeps its default value.
    if (Text2a) voce.dataRegistrazione = Text2a->testo();
    voce.parte = text5->text();
    voce.imponibile = text6->importo().value_or(Importo{});
    voce.codiceIva = text7->text();
    voce.imposta = Text8->importo().value_or(Importo{});

    ControlloVoceManuale esito;
    QString conto;
    // An error while checking ends the attempt here; a refused field is a different outcome and
    // comes back in esito.
    if (Riportato(ControllaVoceManuale(lato_, voce, esito, conto))) return;
    if (esito.campo != CampoVoceManuale::Nessuno) {
        servizi().beep();
        if (!esito.messaggio.isEmpty()) Messaggio(esito.messaggio, tipo_messaggio::Avviso, QStringLiteral("Errore"));
        // A date refused comes back wholly selected, to be typed again.
        if (esito.campo == CampoVoceManuale::DataRegistrazione) return Text2a->riprendiPerCorreggere();
        // Both dates leave the method before the table below, which has no widget for them. The
        // registration date can be refused only where Text2a exists, that is for purchases.
        if (esito.campo == CampoVoceManuale::DataDocumento) return text3->riprendiPerCorreggere();
        // Indexed by the value of CampoVoceManuale, so a change in that enum must be followed
        // here: value 2 puts the cursor in text1, value 4 in text2. Slot 3 is null, and its value
        // has to be dealt with before this point.
        QWidget* const campi[] = {nullptr, text5, text1, nullptr, text2, text6, text7};
        campi[static_cast<int>(esito.campo)]->setFocus();
        return;
    }
    // Asked only once the item has passed the check. Anything but Si, the closing of the box
    // included, returns with nothing written and the fields untouched.
    if (Messaggio(DomandaVoceManuale(lato_), tipo_messaggio::DomandaSiNoPredefinitoNo, QString()) != risposta::Si) return;
    QString nome;
    // A counter held by another workstation is asked about, as every save does; what was typed stays.
    if (Riportato(EseguiRiprovando([&] { return RegistraVoceManuale(lato_, voce, conto, nome); }))) return;
    // text1 and, for purchases, Text2a are left out, so the next item starts with the same
    // register and registration date; the cursor therefore goes to the invoice number.
    for (QLineEdit* c : {text2, static_cast<QLineEdit*>(text5), static_cast<QLineEdit*>(text6), text7,
                         static_cast<QLineEdit*>(Text8)})
        c->clear();
    text3->azzera();
    text2->setFocus();
}

}  // namespace plimo
