// The form of the purchase invoices the buyer self-invoices, one window set up per kind (TipoAutofattura):
// MCREVERSEXX, "Registrazione fattura acquisto reverse charge" (one purchase row), and MCINTRAXX,
// "Registrazione fattura acquisto intracomunitaria" (six). The purchase half is the entry window's header and
// rows with the protocol, the supplier and its payment condition; the self-invoice half takes the transitory
// customer and sub-account, its amounts follow the purchase rows; the clearing grid is filled by the window
// alone. One "&Registra" writes the three registrations (RegistraAutofattura).
#pragma once

#include "journal/autofattura.h"
#include "journal/ui/finestra_registrazione.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;

class FinestraAutofattura : public FinestraRegistrazione {
    Q_OBJECT

public:
    FinestraAutofattura(const TipoAutofattura& tipo, QWidget* parent = nullptr);
    ~FinestraAutofattura() override;

    const TipoAutofattura& tipo() const { return tipo_; }

protected:
    void uscitaDa(QWidget* campo) override;
    void entrataIn(QWidget* campo) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool controllaIntestazione() override;
    EsitoRegistrazione scrivi(Registrazione& r) override;
    void nonRegistrata(const EsitoRegistrazione& esito) override;
    void dopoRegistrazione(const EsitoRegistrazione& esito) override;
    void azzeraPropri() override;
    void lasciataDataRegistrazione() override;

private:
    Autofattura letta() const;
    // After an amount or a code is left: the total and the self-invoice's amounts (and, intra-EU, the clearing
    // amounts) from the purchase rows. The accounts, and the clearing lines the form never fills, stay.
    void calcolaTotali();
    // Reverse charge: the clearing amounts that follow a change of a taxable amount (or of a VAT amount).
    void seguiGiroconto(bool imponibile);
    bool esceDaFornitore();
    bool esceDaCliente();
    bool esceDaContropartita(const QLineEdit* campo);
    bool esceDaCodiceVendita();
    bool esceDaProtocollo();
    bool esceDaNumero();
    void vaiAlCampo(CampoAutofattura campo, int riga);

    const TipoAutofattura& tipo_;
    QLineEdit* text8_ = nullptr;      // purchase register
    QLineEdit* text7_ = nullptr;      // protocol
    CampoConto* text5_ = nullptr;     // supplier
    QComboBox* combo1_ = nullptr;     // payment condition
    CampoImporto* text6_ = nullptr;   // total
    QLineEdit* text7x_ = nullptr;     // sales register
    QLineEdit* text2x_ = nullptr;     // self-invoice number
    CampoData* text3x_ = nullptr;     // self-invoice date
    CampoConto* text4x_ = nullptr;    // self-invoice description
    CampoConto* text5x_ = nullptr;    // transitory customer
    CampoConto* sottoconto_ = nullptr;      // controp(n): the transitory sub-account
    CampoImporto* imponibileVendita_ = nullptr;
    QLineEdit* codiceVendita_ = nullptr;
    CampoImporto* impostaVendita_ = nullptr;
    CampoConto* text9x_ = nullptr;    // clearing description
    std::array<QLineEdit*, 3> conto_{};
    std::array<CampoImporto*, 3> dare_{};
    std::array<CampoImporto*, 3> avere_{};
    QString descrizioneDaTenere_;
    bool chiediImmagine_ = false;
};

class MCREVERSEXX : public FinestraAutofattura {
    Q_OBJECT
public:
    explicit MCREVERSEXX(QWidget* parent = nullptr);
};

class MCINTRAXX : public FinestraAutofattura {
    Q_OBJECT
public:
    explicit MCINTRAXX(QWidget* parent = nullptr);
};

}  // namespace plimo
