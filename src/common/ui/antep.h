// The print preview window ANTEP and the ways a finished report leaves the program: on the printer in use, on
// another printer chosen by the user, or into a PDF file. With no printer installed the PDF file takes the
// printer's place. Failures are shown to the user, and the document stays in the preview to try again.
#pragma once

#include "common/report/documento_report.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;
class QScrollArea;

namespace plimo {

// Sends a finished report on its way: with `anteprima`, the preview window, modally (the call returns when it
// closes); otherwise straight to the printer in use. True when the document went out: printed, or written as a
// PDF file (the printer's PDF, or one made from the preview); false when the preview was closed with neither or
// the printing failed.
bool ConcludiReport(const DocumentoReport& doc, bool anteprima);

// Prints the whole document on `stampante` (empty: the printer in use); with no printer installed, saves it as
// a PDF file instead. A failure is shown. True when the document was printed or saved.
bool StampaReport(const DocumentoReport& doc, const QString& stampante = QString());

// Asks for a file name ("Salva", PDF files, an existing file replaced only when the user says so) and writes
// the document into it as PDF. A failure is shown. True when a file was written.
// With `file`, the one the printer chooser already took, nothing is asked.
bool SalvaReportPdf(const DocumentoReport& doc, const QString& file = QString());

// Carries out the answer of the printer chooser: a printer's name prints the document there; its PDF output
// ("PDF", or "PDF:" and the file the chooser already asked for) writes the PDF file, asking for its name only
// when the chooser did not. True when the document went out.
bool StampaSuScelta(const DocumentoReport& doc, const QString& scelta);

class VistaPagina;

// The preview: the pages of one document at a zoom, with its page controls and the buttons "&Stampa",
// "S&tampante", "&Crea PDF" and "&Annulla". Every way of closing it drops the document; the result is
// Accepted when the document was printed. "&Crea PDF" leaves it open.
class ANTEP : public QDialog {
    Q_OBJECT

public:
    // Supplies the background picture that the program's windows take from the main window (a null picture when
    // the parameters ask for none).
    using FonteSfondo = QPixmap (*)();
    static void impostaFonteSfondo(FonteSfondo fonte);

    // Bounds of the zoom, in percent, and the zoom used when the parameters hold no number.
    static constexpr int kZoomMinimo = 10;
    static constexpr int kZoomMassimo = 400;
    static constexpr int kZoomPredefinito = 80;

    // Loads the window over a document: the zoom of the parameters in force, page 1 shown.
    explicit ANTEP(DocumentoReport documento, QWidget* parent = nullptr);
    ~ANTEP() override;

    int zoom() const { return zoom_; }
    int paginaMostrata() const { return pagina_; }
    int numeroPagine() const;
    const DocumentoReport& documento() const { return documento_; }
    // Whether the document went out while the window was open: printed, or written as a PDF file.
    bool uscito() const { return uscito_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void impostaZoom(int percento);
    void mostraPagina(int numero);
    void cambiaSpin(int valore);
    void stampa();
    void altraStampante();
    void creaPdf();

    DocumentoReport documento_;
    int zoom_ = kZoomPredefinito;
    int pagina_ = 1;
    int spin_ = 1;  // value of the page spin
    bool uscito_ = false;
    QPixmap sfondo_;

    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label5_ = nullptr;
    QScrollArea* vsPrinter_ = nullptr;
    VistaPagina* vista_ = nullptr;

    static FonteSfondo fonteSfondo_;
};

}  // namespace plimo
