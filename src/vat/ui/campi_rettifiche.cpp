/*
 * Builds and checks the input fields shared by the windows that adjust VAT by hand. SceltaRegistro
 * and RigheImportiIva add their rows to the caller's form and hand back the controls, which the
 * caller then passes to RegistroScelto and CodiceIvaAccettato. The two acceptance functions are
 * meant for the moment a field is left: they look its text up in the archive and return false when
 * the user may not go on. A value that is not found goes through RifiutaUscita, whereas a failed
 * read is reported by Riportato.
 */
#include "vat/ui/campi_rettifiche.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/kit/modulo.h"
#include "vat/rettifiche/riga_manuale_iva.h"
#include "vat/ui/tasto_registro.h"

#include "common/ui/kit/scelte.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace plimo {

QList<QRadioButton*> SceltaRegistro(QWidget* finestra, kit::Modulo& modulo, std::function<void()> scelto) {
    const auto opzioni = kit::Opzioni(finestra, {{QStringLiteral("Acquisti"), QStringLiteral("Option1")},
                                                 {QStringLiteral("Vendite"), QStringLiteral("Option2")},
                                                 {QStringLiteral("Corrispettivi"), QStringLiteral("Option3")}});
    opzioni[0]->setChecked(true);  // before the window's fields exist: nothing to set yet
    auto* riga = new QHBoxLayout;
    for (QRadioButton* o : opzioni) {
        riga->addWidget(o);
        // A change of choice toggles two buttons, one off and one on; the test makes `scelto` run
        // once, for the new one.
        QObject::connect(o, &QRadioButton::toggled, finestra, [scelto](bool acceso) {
            if (acceso) scelto();
        });
    }
    riga->addStretch();
    modulo.rigaIntera(riga);
    return opzioni;
}

// Goes by position, so it depends on the order in which SceltaRegistro creates the options;
// anything but the first two counts as Corrispettivi.
RegistroIva RegistroScelto(const QList<QRadioButton*>& opzioni) {
    return opzioni[0]->isChecked() ? RegistroIva::Acquisti : opzioni[1]->isChecked() ? RegistroIva::Vendite
                                                                                      : RegistroIva::Corrispettivi;
}

CampiImportiIva RigheImportiIva(QWidget* finestra, kit::Modulo& modulo) {
    // Made in the order Tab takes them, as in every entry row: taxable, code, VAT.
    CampiImportiIva c;
    c.imponibile = kit::Nominato(new CampoImporto(finestra), QStringLiteral("text6"));
    // A code takes the characters of the entry rows' code column, and the field is no wider than that.
    c.codice = kit::Campo<QLineEdit>(finestra, QStringLiteral("text7"), 3);
    // Pins the maximum to the minimum, so the layout cannot stretch the field.
    c.codice->setMaximumWidth(c.codice->minimumWidth());
    c.imposta = kit::Nominato(new CampoImporto(finestra), QStringLiteral("Text8"));
    for (CampoImporto* importo : {c.imponibile, c.imposta}) {
        importo->impostaCifreIntere(8);
        importo->impostaNegativi(true);
    }
    modulo.riga(kit::Etichetta(finestra, QStringLiteral("Imponibile:"), QStringLiteral("Label6")), c.imponibile);
    modulo.riga(kit::Etichetta(finestra, QStringLiteral("Codice iva:"), QStringLiteral("Label7")), c.codice);
    modulo.riga(kit::Etichetta(finestra, QStringLiteral("Importo iva:"), QStringLiteral("Label8")), c.imposta);
    return c;
}

CampoRegistro::CampoRegistro(QWidget* parent) : QLineEdit(parent) {
    RegolaCampoRegistro(this);
    kit::LarghezzaCaratteri(this, 2);
    setText(QStringLiteral("1"));
    kit::AllUscita(this, [this] {
        // Both an empty text and "0" convert to 0, so one test covers the two cases.
        if (text().toInt() == 0) setText(QStringLiteral("1"));
    });
}

void CampoRegistro::keyPressEvent(QKeyEvent* e) {
    if (!TastoRegistroRifiutato(e)) QLineEdit::keyPressEvent(e);
}

void RifiutaUscita(QWidget* campo) {
    servizi().beep();
    kit::RifiutaCampo(campo);
}

bool ParteIvaAccettata(QLineEdit* campo, TipoParteIva tipo) {
    if (campo->text().isEmpty()) return true;
    QString conto;
    // A failed read also leaves no usable account, so it is tested first: the user gets the error
    // report and not the beep for an unknown party.
    if (Riportato(ContoDellaParte(campo->text(), tipo, conto))) return false;
    if (!conto.isEmpty()) return true;
    RifiutaUscita(campo);
    return false;
}

void CollegaParte(CampoConto* campo, TipoParteIva tipo) {
    CollegaRicercheConto(*campo, tipo == TipoParteIva::Cliente ? TipoCampoConto::Cliente : TipoCampoConto::Fornitore, false);
}

// An empty code passes and leaves the VAT amount as it is. A missing taxable amount counts as
// zero.
bool CodiceIvaAccettato(QLineEdit* codice, const CampoImporto* imponibile, CampoImporto* imposta) {
    if (codice->text().isEmpty()) return true;
    Importo iva;
    const ErroreArchivio e = ImpostaDelCodice(imponibile->importo().value_or(Importo{}), codice->text(), iva);
    // An error that carries a text means an unknown code and only beeps; the other errors fall
    // through to Riportato.
    if (e && !e.testo.isEmpty()) {  // not in the table
        RifiutaUscita(codice);
        return false;
    }
    if (Riportato(e)) return false;
    // Replaces whatever the VAT field held, including an amount typed by hand, each time a filled
    // code is accepted.
    imposta->impostaImporto(iva);
    return true;
}

}  // namespace plimo
