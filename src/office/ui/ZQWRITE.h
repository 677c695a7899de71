// The word processor PlimoWrite: a toolbar of sixteen buttons, the zoom list, the field of the customer,
// supplier or agent whose data the address fields take, the formatting bar, the ruler, the text and its status
// line. It reads and writes its documents in its own format, RTF, HTML and text, prints with a page range and
// copies, fills its address fields for a print or for good, and prints circular letters (WRITE5).
#pragma once

#include "common/ui/editor_ricco.h"
#include "office/campi.h"
#include "office/file_documento.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QToolButton;
class QDialog;

namespace plimo {

class CampoConto;
struct SceltaStampa;

// The text of the word processor: the Insert key switches overwriting, the keypad point types a comma, the
// right button opens the word processor's popup menu, and whatever is typed, pasted or dropped with the caret at
// the end of a field goes outside it, however the caret came there (End at a line's end does not move it).
// What is pasted or dropped passes the caps as in every rich-text editor; what is copied or dragged carries its
// pictures.
class EditorScrittura : public EditorRicco {
    Q_OBJECT

public:
    explicit EditorScrittura(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // RTF alone (a word processor's copy) is pasted or dropped as the program reads an RTF file.
    bool canInsertFromMimeData(const QMimeData* dati) const override;
    void insertFromMimeData(const QMimeData* dati) override;
    QMimeData* createMimeDataFromSelection() const override;
};

// The popup menu "PopMenu6" at the mouse pointer, bound by the main window.
void ImpostaMenuScrittura(void (*menu)());

class ZQWRITE : public QWidget {
    Q_OBJECT

public:
    explicit ZQWRITE(QWidget* parent = nullptr);
    ~ZQWRITE() override;

    QTextEdit* VisualWriter1() const { return editor_; }
    CampoConto* Text1() const { return text1_; }
    const RecPagina& pagina() const { return pagina_; }
    void impostaPagina(const RecPagina& p);
    bool testoVariato() const { return testoVariato_; }
    // In the middle of its closing: the question on the text is open.
    bool inChiusura() const { return inChiusura_; }

    // The toolbar's actions.
    void nuovoTesto();
    void apri();
    bool salva();
    void stampa();
    void anteprima();
    void riempiCampiNelTesto();
    void inserisciTabella();
    void bordiTabella();
    void caratteriControllo();
    void coloreTesto(bool sfondo);

    // What the main window's popup calls.
    void zqwrite_inserisci_immagine();
    void Inserisci_testo();
    void zqwrite_dialog1();
    void trovaSostituisci(int tipo);
    void inserisciCampo(const QString& segnaposto);
    // "Nota integrativa" chosen while the window is open: the note is opened after the question on the text.
    void apriNotaIntegrativa();

    // Loads `percorso` in `formato`; the failures are shown.
    void CaricaDocumento(const QString& percorso, FormatoDocumento formato);
    void ApriDocumento(QString percorso);
    // One letter of the document for the account named in Text1 (Circolare), or for the account `numero`.
    void Circolare();
    bool letteraPer(const QString& numero);

    // How the window's own dialogs are run (exec() by default); window tests answer them without a real modal
    // loop. The function gets the dialog and returns its result.
    using EseguiDialogo = std::function<int(QDialog&)>;
    static void impostaEsecuzioneDialoghi(EseguiDialogo esegui);
    // The printer dialog's answer; false when cancelled.
    using ChiediStampa = std::function<bool(int pagine, SceltaStampa& scelta)>;
    static void impostaSceltaStampa(ChiediStampa chiedi);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    static int esegui(QDialog& d);
    void mostraCursore(const QTextCursor& c);
    // The question on a changed text: true when the window may go on (No, or Yes and a save that succeeded).
    bool chiediSalvataggio();
    bool datiDelTesto(const DatiIndirizzo*& dati, DatiIndirizzo& letti);
    void stampaLettera(const DatiIndirizzo* dati);
    void impostaZoom(int percento);
    void adattaLarghezza();
    void aggiornaStato();
    void titolo(const QString& percorso);

    EditorScrittura* editor_ = nullptr;
    CampoConto* text1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QToolButton* pulsanti_[17] = {};
    QWidget* righello_ = nullptr;
    QLabel* pag_ = nullptr;
    QLabel* riga_ = nullptr;
    QLabel* colonna_ = nullptr;
    QLabel* avviso_ = nullptr;  // the cap a step was refused for
    RecPagina pagina_;
    int zoom_ = 100;
    QImage dispositivoZoom_;
    bool testoVariato_ = false;
    bool caratteriControllo_ = false;
    bool caricamento_ = false;
    bool inChiusura_ = false;
};

}  // namespace plimo
