/*
 * Takes one VAT register row from the form, has it checked and writes it, then clears the form for
 * another. The register choice drives the form: sceltoRegistro() switches the party type, the
 * number field, the protocol and the deferred box to suit purchases, sales or receipts. registra()
 * gathers all the fields into a RigaManualeIva, sends the cursor to the field the check refuses,
 * and saves only when none is refused. The account found by the check travels in conto to the
 * save, so the two calls must stay in this order.
 */
#include "vat/ui/RMIVA.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/domande_finestra.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"
#include "vat/rettifiche/riga_manuale_iva.h"
#include "vat/ui/campi_rettifiche.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace plimo {

RMIVA::RMIVA(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione manuale nel registro iva"));
    kit::Modulo modulo(this);
    // The callback uses fields that are built further down, so it must not run before the
    // constructor has made them; the call to sceltoRegistro() at the end sets the first state.
    const auto opzioni = SceltaRegistro(this, modulo, [this] { sceltoRegistro(); });
    Option1 = opzioni[0];
    Option2 = opzioni[1];
    Option3 = opzioni[2];
    text1 = kit::Nominato(new CampoRegistro(this), QStringLiteral("text1"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Registro numero:"), QStringLiteral("Label1")), text1);
    text2 = kit::Nominato(new CampoNumero(this, 5), QStringLiteral("text2"));
    text2F = kit::Campo<QLineEdit>(this, QStringLiteral("text2F"), 20);
    auto* documento = new QWidget(this);  // text2F stands in the place of text2 for purchases
    auto* posto = new QHBoxLayout(documento);
    posto->setContentsMargins(0, 0, 0, 0);
    posto->addWidget(text2);
    posto->addWidget(text2F);
    modulo.riga(kit::Etichetta(this, QStringLiteral("Numero doc.:"), QStringLiteral("Label2")), documento);
    text3 = kit::Nominato(new CampoData(this, CampoData::Controllo::Data), QStringLiteral("text3"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Data doc.:"), QStringLiteral("Label3")), text3);
    text4 = kit::Nominato(new CampoNumero(this, 5), QStringLiteral("text4"));
    Label4 = kit::Etichetta(this, QStringLiteral("Protocollo:"), QStringLiteral("Label4"));
    modulo.riga(Label4, text4);
    text5 = kit::Nominato(new CampoConto(this), QStringLiteral("text5"));
    kit::LarghezzaCaratteri(text5, 40);
    Label5 = kit::Etichetta(this, QStringLiteral("Fornitore:"), QStringLiteral("Label5"));
    modulo.riga(Label5, text5);
    const CampiImportiIva importi = RigheImportiIva(this, modulo);
    text6 = importi.imponibile;
    text7 = importi.codice;
    Text8 = importi.imposta;
    text9 = kit::Nominato(new CampoData(this, CampoData::Controllo::Anno), QStringLiteral("text9"));
    modulo.riga(kit::Etichetta(this, QStringLiteral("Data registr.:"), QStringLiteral("Label9")), text9);
    Check1 = kit::Casella(this, QStringLiteral("Esigibilità differita"), QStringLiteral("Check1"));
    modulo.rigaIntera(Check1);
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Registra"), QStringLiteral("command1")});
    modulo.rigaIntera(pulsanti.riga);

    // Left empty, the registration date is today's and the document date the registration date.
    text9->impostaVuotaDiventaOggi();
    text3->impostaVuotaDiventa([this] { return text9->testo(); });
    // The result is dropped because leaving the field does not decide the save: registra() has the
    // whole row checked again. Receipts count as Fornitore in this test, but their party field is
    // disabled and empty.
    kit::AllUscita(text5, [this] {
        (void)ParteIvaAccettata(text5, Option2->isChecked() ? TipoParteIva::Cliente : TipoParteIva::Fornitore);
    });
    // The code's check also gets the taxable amount and the tax field, so text6 and Text8 must
    // exist by the time text7 can be left.
    kit::AllUscita(text7, [this] { (void)CodiceIvaAccettato(text7, text6, Text8); });
    connect(pulsanti.ok, &QPushButton::clicked, this, &RMIVA::registra);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    // Brings labels, enabled fields and the visible number field into line with the register
    // selected at the opening. It has to follow the creation of all the widgets it touches.
    sceltoRegistro();
}

// Safe to repeat: each call sets the whole state from the three options and does not depend on the
// previous choice. With sales, for instance, text5 looks up customers, text4 is disabled and
// emptied, Check1 is enabled and text2 replaces text2F.
void RMIVA::sceltoRegistro() {
    const bool acquisti = Option1->isChecked(), vendite = Option2->isChecked();
    // Receipts, which name no party, stand with sales as the customers' side (as the search and the type-ahead do).
    Label5->setText(acquisti ? QStringLiteral("Fornitore:") : QStringLiteral("Cliente:"));
    Label5->setEnabled(!Option3->isChecked());
    kit::Abilita(text5, !Option3->isChecked());
    if (Option3->isChecked()) text5->clear();
    CollegaParte(text5, acquisti ? TipoParteIva::Fornitore : TipoParteIva::Cliente);
    Label4->setEnabled(acquisti);
    kit::Abilita(text4, acquisti);
    // registra() reads text4 and Check1 even when they are disabled, so a value left from another
    // register would end up in the row unless it is removed here.
    if (!acquisti) text4->clear();
    Check1->setEnabled(vendite);
    if (!vendite) Check1->setChecked(false);
    text2F->setVisible(acquisti);
    text2->setVisible(!acquisti);
}

void RMIVA::registra() {
    RigaManualeIva riga;
    riga.registro = RegistroScelto({Option1, Option2, Option3});
    riga.numeroRegistro = text1->text();
    // Both number fields go into the row, the hidden one too; riga.registro says which register
    // the row is for.
    riga.numero = text2->valore();
    riga.documento = text2F->text();
    riga.protocollo = text4->valore();
    riga.dataDocumento = text3->testo();
    riga.dataRegistrazione = text9->testo();
    riga.parte = text5->text();
    // An amount field that yields no amount counts as a default Importo, so the row has a value to
    // check in either case.
    riga.imponibile = text6->importo().value_or(Importo{});
    riga.codiceIva = text7->text();
    riga.imposta = Text8->importo().value_or(Importo{});
    riga.differita = Check1->isChecked();

    ControlloRigaManuale esito;
    QString conto;
    if (Riportato(ControllaRigaManuale(riga, esito, conto))) return;
    if (esito.campo != CampoRigaManuale::Nessuno) {
        servizi().beep();
        if (!esito.messaggio.isEmpty()) Messaggio(esito.messaggio, tipo_messaggio::Avviso, QStringLiteral("Errore"));
        // Indexed by the value of CampoRigaManuale, so the order here must follow that enum: value
        // 1 goes to text5, value 4 to text3. The null in slot 0 is not reached, as Nessuno is
        // excluded above.
        QWidget* const campi[] = {nullptr, text5, text1, text9, text3, text2, text4, text7};
        campi[static_cast<int>(esito.campo)]->setFocus();
        return;
    }
    // A counter held by another workstation is asked about, as every save does; what was typed stays.
    if (Riportato(EseguiRiprovando([&] { return RegistraRigaManualeIva(riga, conto); }))) return;
    // The casts give the braced list a single element type, which the loop needs. The register
    // choice and its number in text1 are not in the list and stay for the next row.
    for (QLineEdit* c : {static_cast<QLineEdit*>(text2), text2F, static_cast<QLineEdit*>(text4), static_cast<QLineEdit*>(text5),
                         static_cast<QLineEdit*>(text6), text7, static_cast<QLineEdit*>(Text8)})
        c->clear();
    text3->azzera();
    text9->azzera();
    Check1->setChecked(false);
    text9->setFocus();
}

}  // namespace plimo
