// What the capture window (SCANN) and the viewer (SCANN1) share: the document's fields (folder with "Sfoglia",
// side, register and number), the display of a page with its zoom and quarter turn, the folder chooser of the
// images, and the conversions between scanned samples, pictures and page files.
#pragma once

#include "images/immagini_documento.h"
#include "images/immagini_scanner.h"

#include <QImage>
#include <QScrollArea>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace plimo {

class CampoNumero;

// The folder chooser of the images ("Selezione directory"), opened on the image folder of the parameters: the
// folder chosen, or `attuale` when the choice is cancelled.
QString ScegliCartellaImmagini(const QString& attuale);

// The picture of a scanned page (a null picture when the samples do not make one).
QImage ImmagineDaPagina(const PaginaScansionata& pagina);
// The file contents of a page in the image format of the parameters (1 JPEG, 2 BMP, 3 TIFF), 24 bits per
// pixel; empty when it cannot be encoded.
QByteArray CodificaImmagine(const QImage& immagine, int formato);

// The fields of the document, in rows of `griglia` from row `riga` on:
//     Percorso  [text1]           [Sfoglia]
//               (o) Acquisto ( ) Vendita
//     Numero:   [text2][text3]
struct CampiDocumento {
    QLineEdit* text1 = nullptr;
    QPushButton* command11 = nullptr;
    QRadioButton* option1 = nullptr;
    QRadioButton* option2 = nullptr;
    CampoNumero* text2 = nullptr;
    CampoNumero* text3 = nullptr;
    QHBoxLayout* rigaNumero = nullptr;  // holds text2 and text3; a window may add its own button

    // Builds the fields under `finestra`; "Sfoglia" chooses the folder, a register left at 0 becomes 1.
    void crea(QWidget* finestra, QGridLayout* griglia, int riga);
    // The document the fields describe, in the working year and company.
    DocumentoImmagine documento() const;
    // Fills side, register and number from the document handed over in the session.
    void riempiDaConsegna();
    // The checks of path, register and number, in this order: the message of the first that fails (its
    // field takes the focus), or an empty text.
    QString controlla() const;
};

// The page shown (Lead1), at a zoom in percent, turned a quarter at a time.
class VistaImmagine : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int ZoomMinimo = 10;
    static constexpr int ZoomMassimo = 400;

    explicit VistaImmagine(QWidget* parent = nullptr);
    void impostaImmagine(const QImage& immagine);
    // Discards the page held.
    void scarta();
    bool vuota() const { return immagine_.isNull(); }
    const QImage& immagine() const { return immagine_; }
    // Turns the page a quarter clockwise.
    void ruota();
    void impostaZoom(int percento);
    int zoom() const { return zoom_; }

private:
    void mostra();

    QImage immagine_;
    int zoom_ = 100;
    QWidget* pagina_ = nullptr;
};

// The zoom row: label "Zoom", the spinner CSSpin1 (steps of 10) and the value label Label8, driving `vista`.
QHBoxLayout* RigaZoom(QWidget* finestra, VistaImmagine* vista);

}  // namespace plimo
