#include "vat/ui/saldo_iva_finestra.h"

#include "base/messaggio.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/tasti.h"
#include "vat/saldi_iva.h"
#include "vat/ui/scelta_periodo.h"

#include <QPushButton>

namespace plimo {

namespace {

CampoImporto* campoSaldo(kit::Modulo& modulo, const QString& etichetta, const QString& nomeEtichetta,
                         const QString& nome) {
    auto* campo = modulo.riga<CampoImporto>(etichetta, nomeEtichetta, nome);
    campo->impostaCifreIntere(8);
    campo->impostaNegativi(true);
    return campo;
}

// Shows the stored amount of `elemento` in `campo`; false (field left empty) when it cannot be read.
bool mostra(CampoImporto* campo, int elemento) {
    std::array<Importo, 14> saldi{};
    if (Riportato(LeggiSaldiIva(saldi))) {
        campo->clear();
        return false;
    }
    campo->impostaImporto(saldi[elemento]);
    return true;
}

}  // namespace

REGCRED::REGCRED(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione credito Iva anno precedente"));
    kit::Modulo modulo(this);
    // The stored credit is shown, wholly selected whenever the field is entered: OK on the untouched field keeps
    // it, and the first key typed starts a new amount.
    text1 = campoSaldo(modulo, QStringLiteral("Importo:"), QStringLiteral("Label1"), QStringLiteral("text1"));
    kit::SelezionaEntrando(text1);
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &REGCRED::registra);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QWidget::close);
    // Without the stored credit the window cannot tell a change from a wipe: it saves nothing.
    pulsanti.ok->setEnabled(mostra(text1, ElementoCreditoAnnoPrecedente));
}

void REGCRED::registra() {
    Importo valore;
    if (!LeggiImporto(text1, valore)) return;
    // A failed save has been reported; the window stays open with the amount typed.
    if (!Riportato(ScriviSaldoIva(ElementoCreditoAnnoPrecedente, valore))) close();
}

varsi::varsi(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Variazione saldo liquidazione iva"));
    kit::Modulo modulo(this);
    periodo_ = new SceltaPeriodo(this);
    modulo.rigaIntera(periodo_);
    // Opens empty: the balance typed replaces the stored one, which the window does not show; the save reads the
    // record again and changes that element only.
    TEXT1 = campoSaldo(modulo, QStringLiteral("Nuovo saldo:"), QStringLiteral("Label3"), QStringLiteral("TEXT1"));
    auto pulsanti = kit::OkAnnulla(this);
    modulo.rigaIntera(pulsanti.riga);
    connect(pulsanti.ok, &QPushButton::clicked, this, &varsi::registra);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void varsi::registra() {
    Importo valore;
    if (!LeggiImporto(TEXT1, valore)) return;
    if (Messaggio(QStringLiteral("Variare il saldo iva con il valore inserito?"),
                  tipo_messaggio::DomandaSiNoPredefinitoNo, QStringLiteral("Attenzione")) != risposta::Si)
        return;
    if (!Riportato(ScriviSaldoIva(periodo_->periodo().elemento(), valore))) accept();
}

}  // namespace plimo
