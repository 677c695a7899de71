#include "vat/ui/campi_rettifiche.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/kit/modulo.h"
#include "vat/rettifiche/riga_manuale_iva.h"
#include "vat/ui/tasto_registro.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace plimo {

CampoRegistro::CampoRegistro(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(1);
    kit::LarghezzaCaratteri(this, 2);
    setText(QStringLiteral("1"));
}

void CampoRegistro::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || TastoRegistroRifiutato(e)) {
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) QLineEdit::keyPressEvent(e);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CampoRegistro::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (text().toInt() == 0) setText(QStringLiteral("1"));
}

void RifiutaUscita(QWidget* campo) {
    servizi().beep();
    kit::RifiutaCampo(campo);
}

bool ParteIvaAccettata(QLineEdit* campo, TipoParteIva tipo) {
    if (campo->text().isEmpty()) return true;
    QString conto;
    if (Riportato(ContoDellaParte(campo->text(), tipo, conto))) return false;
    if (!conto.isEmpty()) return true;
    RifiutaUscita(campo);
    return false;
}

void CollegaParte(CampoConto* campo, TipoParteIva tipo) {
    CollegaRicercheConto(*campo, tipo == TipoParteIva::Cliente ? TipoCampoConto::Cliente : TipoCampoConto::Fornitore, false);
}

bool CodiceIvaAccettato(QLineEdit* codice, const CampoImporto* imponibile, CampoImporto* imposta) {
    if (codice->text().isEmpty()) return true;
    Importo iva;
    const ErroreArchivio e = ImpostaDelCodice(imponibile->importo().value_or(Importo{}), codice->text(), iva);
    if (e && !e.testo.isEmpty()) {  // not in the table
        RifiutaUscita(codice);
        return false;
    }
    if (Riportato(e)) return false;
    imposta->impostaImporto(iva);
    return true;
}

}  // namespace plimo
