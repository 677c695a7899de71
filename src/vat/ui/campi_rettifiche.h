// The fields that the windows of the manual VAT rows and deferred-VAT items share: the register digit, the
// party checked when it is left, and the VAT code that computes the VAT amount when it is left.
#pragma once

#include "common/posting/codici_operazione.h"
#include "vat/rettifiche/parte_iva.h"

#include <QLineEdit>
#include <QList>
#include <functional>

class QRadioButton;

namespace plimo {

class CampoImporto;
class CampoConto;
namespace kit {
class Modulo;
}

// The row of the three registers "Acquisti" (Option1, chosen), "Vendite" (Option2), "Corrispettivi" (Option3);
// `scelto` runs on the option that becomes the chosen one.
QList<QRadioButton*> SceltaRegistro(QWidget* finestra, kit::Modulo& modulo, std::function<void()> scelto);
RegistroIva RegistroScelto(const QList<QRadioButton*>& opzioni);

// The rows "Imponibile:" (text6), "Codice iva:" (text7) and "Importo iva:" (Text8): amounts of eight whole
// digits, negative ones taken.
struct CampiImportiIva {
    CampoImporto* imponibile;
    QLineEdit* codice;
    CampoImporto* imposta;
};
CampiImportiIva RigheImportiIva(QWidget* finestra, kit::Modulo& modulo);

// One digit from 1 to 9; any other character beeps. Left empty or 0 for another control, it reads "1" again.
class CampoRegistro : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoRegistro(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A field that refuses what it holds while it is being left: a beep and the focus back on it.
void RifiutaUscita(QWidget* campo);

// The party field left: an empty field passes; a description of no entry of the kind is refused (a beep, the
// focus back, no message). False when refused or the read failed (reported).
bool ParteIvaAccettata(QLineEdit* campo, TipoParteIva tipo);

// F5 and the type-ahead of the party field for the kind `tipo`.
void CollegaParte(CampoConto* campo, TipoParteIva tipo);

// The VAT code field left: with a code in it, the VAT amount becomes the VAT of the taxable amount at the code's
// rate; a code not in the table is refused (a beep, the focus back). False when refused or the read failed.
bool CodiceIvaAccettato(QLineEdit* codice, const CampoImporto* imponibile, CampoImporto* imposta);

}  // namespace plimo
