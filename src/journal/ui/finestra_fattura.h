// The invoice form: one window for both sides, set up by the side's table (LatoFattura). MCFA, "Registrazione
// fattura acquisto", the purchase invoice of a supplier with its protocol in the purchase register, the
// payment conditions and the supplier's card; mcfv, "Registrazione fattura vendita", the sales invoice of a
// customer numbered by the user. Both: registration and document data, the party with its last counterpart
// proposed in the first row, rows of counterpart, taxable amount, VAT code and VAT (computed when the code is
// left, typed by hand after a double click), the total, and the deferred-VAT tick.
#pragma once

#include "journal/corrispettivi.h"
#include "journal/fattura.h"
#include "journal/ui/finestra_registrazione.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;

// The stops of the Tab key in an invoice-like window; each window lists them in its own order.
enum class PostoTab {
    DataRegistrazione,
    Registro,
    NumeroDocumento,
    DataDocumento,
    Descrizione,
    Protocollo,
    RiferimentoNumero,  // a credit note's "Riferimento partita"
    RiferimentoData,
    Parte,
    Pagamento,
    AggiornaScheda,
    Righe,              // row by row: counterpart, taxable amount, VAT code
    Registra,
    NuovaParte,
    NuovoSottoconto,
    Chiudi,             // "&Annulla", in a revision "&Elimina"
    Scorporo,           // the receipts' "Scorporo Iva "
    Scadenzario,        // a revision's "Registra anche nello scadenzario"
};
using OrdineTab = std::vector<PostoTab>;

class FinestraFattura : public FinestraRegistrazione {
    Q_OBJECT

public:
    // `ordineTab`: the window's stops of the Tab key, in their order.
    FinestraFattura(const LatoFattura& lato, bool revisione, const OrdineTab& ordineTab, QWidget* parent = nullptr);
    ~FinestraFattura() override;

    // Revision: the header from the registration's first journal line, the rows as typed. Nothing is removed
    // until the save. An invoice with a due date settled or deferred VAT collected or paid is shown but cannot
    // be saved or deleted. False (reported) when the registration cannot be read.
    bool apriRevisione(const QString& numeroRegistrazione);

    const LatoFattura& lato() const { return lato_; }
    // The total from the rows (taxable plus VAT) into the total field.
    void aggiornaTotale();

protected:
    void uscitaDa(QWidget* campo) override;
    void entrataIn(QWidget* campo) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool controllaIntestazione() override;
    bool controllaRighe() override;
    void completaRegistrazione(Registrazione& r) override;
    bool riprova(const EsitoRegistrazione& esito, Registrazione& r) override;
    void nonRegistrata(const EsitoRegistrazione& esito) override;
    void dopoRegistrazione(const EsitoRegistrazione& esito) override;
    void azzeraPropri() override;
    void lasciataDataRegistrazione() override;
    // The rows kept for the revision hold their amounts as the fields show them; a revision refills them from
    // that form or from the point form of rows kept by earlier versions.
    std::array<QString, 4> colonneSalvate(int riga) const override;
    void rigaDaSalvata(int riga, const RigaSalvata& salvata) override;

private:
    bool esceDaParte();
    // The memory of the side under `conto` into the first row (and the party field, where it holds one).
    void richiamaMemoria(const QString& conto);
    void esceDaRegistro();
    bool esceDaProtocollo();
    bool esceDaNumero();
    bool esceDaContropartita(int riga);
    bool esceDaCodice(int riga);
    std::vector<RigaFattura> righeFattura() const;
    void aggiornaScheda();
    void rilasciaNotaCredito();
    bool contropartiteRegistrate();
    // Whether the protocol (or number) typed is held in the register (a revision's: by another document's
    // row), said with the focus to `fuoco`; a failed read is reported and counts as held.
    bool numeroDiAltri(QWidget* fuoco);
    // The revision of an ordinary sales invoice (not a note, receipts or deferred VAT).
    bool venditaRivista() const;
    bool confermaRimozione(Impronta& impronta) override;

    const LatoFattura& lato_;
    QLineEdit* registro_ = nullptr;    // Text8 (purchases), Text7 (sales)
    QLineEdit* protocollo_ = nullptr;  // text7, purchases only
    QLineEdit* rifNumero_ = nullptr;   // credit notes: the referenced invoice's number and date
    CampoData* rifData_ = nullptr;
    CampoConto* parte_ = nullptr;      // text5
    CampoImporto* totale_ = nullptr;   // text6
    QComboBox* combo1_ = nullptr;      // purchases only
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;      // revision: "Registra anche nello scadenzario"
    bool revisione_ = false;
    PrimaRiga primaLetta_;             // revision: the first line of the registration opened
    std::vector<VoceCollegata> orfane_;  // revision: its due dates left settled by a deleted collection or payment
    QString sostituita_;               // revision: the registration opened
    bool notaCreditoDisabilitata_ = false;  // the counted switch between purchase invoice and supplier note
    std::vector<bool> daScorporare_;        // receipts: rows whose amount was typed since their last split
    // Receipts: each row's last split, its gross and the taxable amount it left, while that amount stands.
    std::vector<std::optional<ImportoScorporato>> scorporato_;
    std::vector<Importo> lordoScorporato_;
    bool chiediImmagine_ = false;
    QString descrizioneDaTenere_;
};

class MCFA : public FinestraFattura {
    Q_OBJECT
public:
    explicit MCFA(QWidget* parent = nullptr);
};

class mcfv : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcfv(QWidget* parent = nullptr);
};

class MCFA2 : public FinestraFattura {
    Q_OBJECT
public:
    explicit MCFA2(QWidget* parent = nullptr);
};

class mcfv2 : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcfv2(QWidget* parent = nullptr);
};

// The sales invoice with deferred VAT and its revision.
class mcfv5 : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcfv5(QWidget* parent = nullptr);
};

class mcfv52 : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcfv52(QWidget* parent = nullptr);
};

class mcca : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcca(QWidget* parent = nullptr);
};

class mccv : public FinestraFattura {
    Q_OBJECT
public:
    explicit mccv(QWidget* parent = nullptr);
};

class mcco : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcco(QWidget* parent = nullptr);
};

class mcca2 : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcca2(QWidget* parent = nullptr);
};

class mccv2 : public FinestraFattura {
    Q_OBJECT
public:
    explicit mccv2(QWidget* parent = nullptr);
};

class mcco2 : public FinestraFattura {
    Q_OBJECT
public:
    explicit mcco2(QWidget* parent = nullptr);
};

}  // namespace plimo
