#include "vat/ui/saldo_iva_finestra.h"

#include "base/messaggio.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/kit/modulo.h"
#include "vat/saldi_iva.h"
#include "vat/ui/scelta_periodo.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace plimo {

namespace {

// The amount field of a window that shows the stored amount to be changed: whenever the user enters it (when
// the window opens, by Tab, Shift+Tab or a click) the whole amount is selected, so that the first key typed
// replaces it and is never mixed into the amount shown. The focus coming back from a popup, a dialog or another
// window leaves the text and its selection as they are. A drag begun by the entering click keeps the whole amount
// selected; a later click places the caret where it lands.
class CampoImportoMostrato : public CampoImporto {
public:
    using CampoImporto::CampoImporto;

protected:
    void focusInEvent(QFocusEvent* e) override {
        CampoImporto::focusInEvent(e);
        if (entrato_ && !kit::EntrataVera(e)) return;
        entrato_ = true;
        selectAll();
        clicDiEntrata_ = e->reason() == Qt::MouseFocusReason;
    }
    void mousePressEvent(QMouseEvent* e) override {
        const bool entrata = clicDiEntrata_ && e->button() == Qt::LeftButton;
        clicDiEntrata_ = false;
        CampoImporto::mousePressEvent(e);
        ultimaDiEntrata_ = entrata;
        trattieni_ = entrata;
        if (entrata) selectAll();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (trattieni_ && (e->buttons() & Qt::LeftButton)) return;
        CampoImporto::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) trattieni_ = false;
        CampoImporto::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        CampoImporto::mouseDoubleClickEvent(e);
        // The double click that enters the field selects the whole amount, as its first click did.
        if (ultimaDiEntrata_ && e->button() == Qt::LeftButton) selectAll();
        ultimaDiEntrata_ = false;
    }

private:
    bool entrato_ = false;         // the field had the focus once: the opening's entry is done
    bool clicDiEntrata_ = false;   // the focus came by a click whose press is still to come
    bool ultimaDiEntrata_ = false;  // the last press was that click
    bool trattieni_ = false;       // its button is still held
};

template <class Campo>
Campo* campoSaldo(kit::Modulo& modulo, const QString& etichetta, const QString& nomeEtichetta, const QString& nome) {
    auto* campo = modulo.riga<Campo>(etichetta, nomeEtichetta, nome);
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
    text1 = campoSaldo<CampoImportoMostrato>(modulo, QStringLiteral("Importo:"), QStringLiteral("Label1"),
                                             QStringLiteral("text1"));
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
    TEXT1 = campoSaldo<CampoImporto>(modulo, QStringLiteral("Nuovo saldo:"), QStringLiteral("Label3"),
                                     QStringLiteral("TEXT1"));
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
