// The base of the entry windows of registrations. It builds the header (registration date, document number,
// document date, description with completion), a grid of rows shown a page at a time (account fields with
// their searches and type-ahead, amount fields in whole cents, VAT codes with their VAT, row descriptions),
// checks what was typed with its messages and the focus on the field in error, hands a Registrazione to
// ScriviRegistrazione and clears itself for the next one. In revision it fills the same window from a saved
// registration, removes nothing until the save (the save replaces the old registration in its own
// transaction), and changes nothing when it is closed without saving.
//
// A window of its own kind describes its grid and kind (DescrizioneRegistrazione), adds its own header fields
// to intestazione() in its constructor and overrides only the hooks whose rules are its own.
#pragma once

#include "common/conti/completamento.h"
#include "common/posting/impronta_registrazione.h"
#include "common/posting/registrazione.h"
#include "common/ui/kit/modulo.h"
#include "journal/prima_riga.h"

#include <memory>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace plimo {

class CampoConto;
class CampoData;
class CampoImporto;
struct LatoFattura;

// What a column of the grid holds.
enum class TipoColonna {
    Conto,       // an account named by its description (CampoConto, F5 / F9 and type-ahead)
    Testo,       // the row's additional description
    Dare,        // amounts (CampoImporto): F6 copies the opposite amount of the line above
    Avere,
    CodiceIva,   // a VAT code of the table: leaving it computes the row's VAT from its taxable amount
    Imponibile,
    Imposta,
    Importo,     // an amount settled
};

struct ColonnaGriglia {
    TipoColonna tipo;
    QString nome;          // control name of the column's fields: "conto" gives "conto(0)" ... "conto(19)"
    QString intestazione;  // heading above the column
    int lunghezza = 0;     // text columns: most characters
    TipoCampoConto tipoConto = TipoCampoConto::VocePostabile;  // account columns: what the field names
};

struct DescrizioneRegistrazione {
    QString nome;            // window (object) name, e.g. "MCMG"
    QString titolo;          // caption
    QString tipoOperazione;  // "mg", "fa" ...
    std::vector<ColonnaGriglia> colonne;
    int righeVisibili = 20;  // lines of the grid shown at once
    int pagine = 5;          // pages of rows (Spin1 0 to pagine - 1)
    // Refuse a registration date earlier than the document date.
    bool dataNonPrimaDelDocumento = true;
    // Remember the description for the completion of later entries (entry only).
    bool memorizzaDescrizione = true;
    // "&Registra" with no line writes nothing: the description is remembered and the window cleared (entry
    // only; otherwise the save refuses a registration without amounts).
    bool senzaRigheAzzera = false;
    // Backspace in the description is the field's own and proposes nothing (the completion looks the memory up
    // only for a character typed).
    bool backspaceSenzaProposta = false;
};

class FinestraRegistrazione : public QWidget {
    Q_OBJECT

public:
    explicit FinestraRegistrazione(DescrizioneRegistrazione descrizione, QWidget* parent = nullptr);

    // Revision of registration `numeroRegistrazione`: header from its first journal line, rows from the rows
    // saved with it. Nothing is removed. False (reported) when the registration cannot be read.
    bool apriRevisione(const QString& numeroRegistrazione);
    bool inRevisione() const { return !sostituisce_.isEmpty(); }

    // "&Registra": the checks, then the save; true when the registration was written (an entry window is
    // cleared, a revision window closes).
    bool registra();
    // "&Elimina" of a revision: asks first; only "Sì" removes the registration, then the window closes.
    bool elimina();
    // Clears the window for the next registration; the registration date stays.
    void azzera();

    // The row store: rows 0 to righe() - 1, each with one text per column (amounts as shown). An account cell
    // holds what its field last accepted (the field may show a text it refused).
    int righe() const { return static_cast<int>(celle_.size()); }
    int colonna(TipoColonna tipo) const;  // first column of that kind, -1 when none
    QString cella(int riga, int colonna) const;
    void impostaCella(int riga, int colonna, const QString& testo);
    // The amount of a cell (0 for an empty one, and for a text not yet an amount, which the save refuses).
    Importo importo(int riga, int colonna) const;
    // Whether the row names an account (not empty, not a single blank).
    bool conConto(int riga) const;

    int pagina() const { return pagina_; }
    void mostraPagina(int pagina);
    // Shows the row's page and puts the focus on its field of column `colonna`.
    void vaiA(int riga, int colonna);
    // The field that shows (row, column) on the current page, or nullptr.
    QWidget* campoCella(int riga, int colonna) const;

protected:
    // Leaving a row's taxable amount sends the focus to the row's VAT code (the VAT follows from it), unless the
    // user goes back with Shift+Tab: the way back through the row stays open.
    void versoCodiceIva(int riga);
    // The window's handling of `campo` when the user leaves it for another control of the window, and when the user
    // enters it (the kit's one rule, kit::AllUscita and kit::AllEntrata): attached once per field by seguiCampo;
    // each window extends uscitaDa and entrataIn for its own fields and hands the others to its base. The base
    // handles the registration date and the grid's fields.
    void seguiCampo(QWidget* campo);
    virtual void uscitaDa(QWidget* campo);
    virtual void entrataIn(QWidget* campo);
    // Hooks of the windows of each kind; the defaults serve a movement of debits and credits.
    // Extra header checks, after the dates (false after the message, with the focus set).
    virtual bool controllaIntestazione() { return true; }
    // The row checks: by default the debit/credit checks and the balance; windows without both columns pass.
    virtual bool controllaRighe();
    // A row's own rules, after the row checks, for every row with an account.
    virtual bool controllaRiga(int /*riga*/) { return true; }
    // The registration's own fields (party, protocol, register ...).
    virtual void completaRegistrazione(Registrazione& /*r*/) {}
    // The four texts kept for the row, and the row refilled from them (revision).
    virtual std::array<QString, 4> colonneSalvate(int riga) const;
    virtual void rigaDaSalvata(int riga, const RigaSalvata& salvata);
    // A revision's own question before the registration opened is removed, by the save or by "&Elimina",
    // asked with nothing held; what the user agrees to goes into `impronta`. False: nothing is done.
    virtual bool confermaRimozione(Impronta& /*impronta*/) { return true; }
    // After a successful save (before the window clears or closes).
    virtual void dopoRegistrazione(const EsitoRegistrazione& /*esito*/) {}
    // After a save that came back unwritten (a question answered No, a refusal, a failure).
    virtual void nonRegistrata(const EsitoRegistrazione& /*esito*/) {}
    // The window's own fields back to empty.
    virtual void azzeraPropri() {}
    // The registration date was left holding a valid date of the working year.
    virtual void lasciataDataRegistrazione() {}
    // The field that takes the focus once the window is cleared for the next registration.
    virtual QWidget* primoCampo() const;
    // A protocol or number taken meanwhile, after the user chose to take the first free one: the window puts
    // esito.numeroLibero into `r` (and its own field) and answers true to save again. The base has no
    // protocol: false.
    virtual bool riprova(const EsitoRegistrazione& esito, Registrazione& r);
    // The save of the registration built from the window, asking about a record in use or a number taken
    // meanwhile, and reporting its result. A window whose save writes more than one registration writes its own.
    virtual EsitoRegistrazione scrivi(Registrazione& r);

    const DescrizioneRegistrazione& descrizione() const { return d_; }
    // The row of a grid field and its column's kind; -1 when `campo` is no field of the grid.
    int rigaDelCampo(const QObject* campo, TipoColonna& tipo) const;
    // A computed amount (the VAT of a row) made typeable, as a double click does, or back to read-only and grey.
    static void rendiModificabile(CampoImporto* importo, bool modificabile);
    // The VAT of row `riga` when its code is left, by the side's rules (CalcolaIvaRiga): the VAT cell set (left
    // empty for a zero-rate code, whose description is shown); false after the beep of a code refused.
    bool ivaDellaRiga(const LatoFattura& lato, int riga);
    // A button of the window's own, placed after "&Registra".
    QPushButton* aggiungiPulsante(const QString& testo, const QString& nome);
    // Nothing typed: the empty mask, or no text at all.
    static bool senzaData(const CampoData* data);
    // `data` ("dd/mm/yyyy") proposed into the field, its mask given back first.
    static void proponiData(CampoData* campo, const QString& data);
    kit::Modulo& intestazione() { return *intestazione_; }
    CampoData* dataRegistrazione() const { return text1_; }
    QLineEdit* numeroDocumento() const { return text2_; }
    CampoData* dataDocumento() const { return text3_; }
    CampoConto* descrizioneMovimento() const { return text4_; }

    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void costruisciGriglia(QWidget* contenitore);
    void salvaPagina();
    void caricaPagina();
    std::pair<int, int> posizione(const QObject* campo) const;  // (line, column) of a grid field, or (-1, -1)
    bool esceDaConto(int riga, int colonna);
    void esceDaIva(int riga);
    void copiaOpposto(int linea, int colonna);
    bool contoDellaRiga(int riga, QString& numero);
    // Every amount cell holds an amount; otherwise the first that does not is refused and takes the focus.
    bool controllaImporti();
    bool costruisci(Registrazione& r);
    void chiudi();

    DescrizioneRegistrazione d_;
    QString sostituisce_;
    std::unique_ptr<kit::Modulo> intestazione_;
    CampoData* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    CampoData* text3_ = nullptr;
    CampoConto* text4_ = nullptr;
    std::vector<std::vector<QWidget*>> campi_;  // [colonna][linea]
    std::vector<QLabel*> numeriRiga_;
    QSpinBox* spin1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command4_ = nullptr;
    QHBoxLayout* pulsanti_ = nullptr;
    Impronta impronta_;  // revision: the registration as it was at opening, compared again inside the save
    std::vector<std::vector<QString>> celle_;  // [riga][colonna]
    int pagina_ = 0;
};

}  // namespace plimo
