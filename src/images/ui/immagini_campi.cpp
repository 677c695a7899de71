/*
 * Builds and reads the document fields, converts scanned samples into pictures and pictures into
 * file contents, and displays a page with zoom and rotation. Scanned pages become 24-bit pictures
 * whatever their depth, so display and encoding need not know how they were scanned. The view owns
 * the picture and the zoom, while an inner sheet only refers to the picture and paints it. Each
 * change of picture or zoom must therefore be followed by a refresh, which resizes the sheet and
 * repaints it.
 */
#include "images/ui/immagini_campi.h"

#include "base/dati_sessione.h"
#include "base/servizi.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/kit/scelte.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTransform>

#include <algorithm>
#include <cstring>

namespace plimo {

QString ScegliCartellaImmagini(const QString& attuale) {
    const QString inizio = ImpostazioniImmaginiInVigore().cartella;
    const QString scelta = servizi().scegliCartella(QStringLiteral("Selezione directory"), inizio);
    // An empty choice means the chooser was cancelled and keeps the current folder; a chosen one
    // is written with the platform's own separators.
    return scelta.isEmpty() ? attuale : QDir::toNativeSeparators(scelta);
}

QImage ImmagineDaPagina(const PaginaScansionata& p) {
    // The loops below read row after row with no further check, so the buffer must hold them all.
    // The product is computed as qsizetype so that a large page does not overflow an int.
    if (p.larghezza <= 0 || p.righe <= 0 || p.dati.size() < qsizetype(p.bytePerRiga) * p.righe) return {};
    // Bytes per sample: 1 at depth 8 and 2 at depth 16. It is 0 at depth 1, which the next branch
    // handles without it.
    const int campione = p.profondita / 8;
    if (p.canali == 1 && p.profondita == 1) {
        // Eight pixels share a byte, rounded up: a row of 1001 pixels needs 126 bytes.
        if (p.bytePerRiga < (p.larghezza + 7) / 8) return {};
        QImage immagine(p.larghezza, p.righe, QImage::Format_Mono);
        immagine.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // a set bit is black
        // Copied row by row because the two row lengths can differ: QImage pads its rows to four
        // bytes, so 126 bytes of samples go into a row of 128.
        for (int r = 0; r < p.righe; ++r)
            std::memcpy(immagine.scanLine(r), p.dati.constData() + qsizetype(r) * p.bytePerRiga, (p.larghezza + 7) / 8);
        return immagine.convertToFormat(QImage::Format_RGB888);
    }
    // Only grey or three-channel pages at 8 or 16 bits pass, with rows long enough for all their
    // samples.
    if ((p.canali != 1 && p.canali != 3) || (p.profondita != 8 && p.profondita != 16) ||
        p.bytePerRiga < p.larghezza * p.canali * campione)
        return {};
    QImage immagine(p.larghezza, p.righe, QImage::Format_RGB888);
    for (int r = 0; r < p.righe; ++r) {
        // Rows are found by bytePerRiga, not by the width, so padding at the end of a row is
        // skipped.
        const auto* riga = reinterpret_cast<const uchar*>(p.dati.constData() + qsizetype(r) * p.bytePerRiga);
        uchar* destinazione = immagine.scanLine(r);
        for (int x = 0; x < p.larghezza; ++x)
            for (int c = 0; c < 3; ++c) {
                // A grey page gives its single sample to all three colours. In a 16-bit colour
                // page, pixel 2 and channel 1 start at byte (2 * 3 + 1) * 2 = 14; in an 8-bit grey
                // page pixel 2 is byte 2 for each channel.
                const uchar* s = riga + (x * p.canali + (p.canali == 3 ? c : 0)) * campione;
                // Of a 16-bit sample the high byte, in the machine's order.
                destinazione[x * 3 + c] = campione == 1 ? *s : uchar(*reinterpret_cast<const quint16*>(s) >> 8);
            }
    }
    return immagine;
}

QByteArray CodificaImmagine(const QImage& immagine, int formato) {
    static constexpr const char* nomi[] = {"jpg", "bmp", "tiff"};
    // A format outside 1 to 3 falls back to JPEG; format 2 picks index 1, "bmp".
    const char* nome = nomi[(formato >= 1 && formato <= 3) ? formato - 1 : 0];
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, nome);
    // The quality is set for JPEG, including the fallback case; BMP and TIFF keep the writer's
    // default.
    if (formato == 1 || formato < 1 || formato > 3) scrittore.setQuality(90);
    // On failure, bytes already in the buffer are dropped, so the caller never receives part of a
    // file.
    if (!scrittore.write(immagine.convertToFormat(QImage::Format_RGB888))) return {};
    return dati;
}

void CampiDocumento::crea(QWidget* finestra, QGridLayout* griglia, int riga) {
    text1 = kit::Campo<QLineEdit>(finestra, QStringLiteral("text1"));
    kit::LarghezzaCaratteri(text1, 40);
    command11 = kit::Pulsante(finestra, QStringLiteral("Sfoglia"), QStringLiteral("command11"));
    griglia->addWidget(kit::Etichetta(finestra, QStringLiteral("Percorso"), QStringLiteral("Label1Percorso")), riga, 0);
    auto* percorso = new QHBoxLayout;
    percorso->addWidget(text1, 1);
    percorso->addWidget(command11);
    griglia->addLayout(percorso, riga, 1);

    option1 = kit::Opzione(finestra, QStringLiteral("Acquisto"), QStringLiteral("Option1"));
    option2 = kit::Opzione(finestra, QStringLiteral("Vendita"), QStringLiteral("Option2"));
    kit::Esclusive(finestra, {option1, option2});
    option1->setChecked(true);
    QBoxLayout* lato = kit::Fila({option1, option2}, kit::Verso::Riga);
    lato->addStretch(1);
    griglia->addLayout(lato, riga + 1, 1);

    text2 = new CampoNumero(finestra, 2);
    text2->setObjectName(QStringLiteral("text2"));
    kit::LarghezzaCaratteri(text2, 2);
    text3 = new CampoNumero(finestra, 9);
    text3->setObjectName(QStringLiteral("text3"));
    kit::LarghezzaCaratteri(text3, 9);
    griglia->addWidget(kit::Etichetta(finestra, QStringLiteral("Numero:"), QStringLiteral("Label2Numero")), riga + 2, 0);
    // The stretch is the last item, so a window adding its own button must insert it before that,
    // at index 2 or lower.
    rigaNumero = new QHBoxLayout;
    rigaNumero->setSpacing(0);
    rigaNumero->addWidget(text2);
    rigaNumero->addWidget(text3);
    rigaNumero->addStretch(1);
    griglia->addLayout(rigaNumero, riga + 2, 1);

    text2->impostaValore(1);
    // The lambda holds the field's pointer and not the struct, so it does not depend on where the
    // struct lives, and the connection ends with the field.
    QObject::connect(text2, &QLineEdit::editingFinished, text2, [campo = text2] {
        if (campo->valore() == 0) campo->impostaValore(1);
    });
    QObject::connect(command11, &QPushButton::clicked, text1,
                     [campo = text1] { campo->setText(ScegliCartellaImmagini(campo->text())); });
}

DocumentoImmagine CampiDocumento::documento() const {
    DocumentoImmagine d;
    d.cartella = text1->text();
    // Year and company are read from the session at each call, so the result follows the session
    // and not the moment the window was opened.
    d.anno = datiSessione().annoContabile;
    d.azienda = datiSessione().codiceAzienda;
    d.lato = option2->isChecked() ? lato_documento::Vendita : lato_documento::Acquisto;
    d.registro = text2->valore();
    d.numero = text3->valore();
    return d;
}

void CampiDocumento::riempiDaConsegna() {
    const DatiSessione& s = datiSessione();
    // A side that is neither of the two leaves the current choice unchanged.
    if (s.tipoDocumentoImmagine == lato_documento::Acquisto) option1->setChecked(true);
    if (s.tipoDocumentoImmagine == lato_documento::Vendita) option2->setChecked(true);
    text2->impostaValore(s.registroImmagine);
    // The session keeps the number as a double; the conversion drops any fraction.
    text3->impostaValore(qint64(s.numeroDocumentoImmagine));
}

QString CampiDocumento::controlla() const {
    if (text1->text().isEmpty()) {
        text1->setFocus();
        return QStringLiteral("Non è stato indicato il percorso");
    }
    if (text2->valore() == 0) {
        text2->setFocus();
        return QStringLiteral("Non è stato inserito il numero del registro");
    }
    if (text3->valore() == 0) {
        text3->setFocus();
        // The same field holds an invoice number for sales and a protocol for purchases, so the
        // message follows the side chosen.
        return option2->isChecked() ? QStringLiteral("Non è stato inserito il numero della fattura")
                                     : QStringLiteral("Non è stato inserito il numero del protocollo");
    }
    return {};
}

namespace {

// The page at the zoom in force: only the part in sight is drawn, so a large page at a large zoom costs no
// more than a small one.
class FoglioImmagine : public QWidget {
public:
    explicit FoglioImmagine(const QImage& immagine) : immagine_(immagine) {}
    void aggiorna(int zoom) {
        // The sheet takes the scaled size, which sets what the scroll area can scroll: 2480 by
        // 3508 pixels at 50 percent give 1240 by 1754. A side of 4 pixels at 10 percent would
        // round to 0 and is held at 1.
        resize(immagine_.isNull() ? QSize(0, 0) : (immagine_.size() * zoom / 100).expandedTo(QSize(1, 1)));
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (immagine_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Limits the drawing to the exposed area, although the call below names the whole picture
        // and scales it to the whole sheet.
        p.setClipRect(e->rect());
        p.drawImage(rect(), immagine_);
    }

private:
    // A reference to the view's own member: a replaced picture is seen here without being passed
    // again, but the size follows only after aggiorna.
    const QImage& immagine_;
};

}  // namespace

VistaImmagine::VistaImmagine(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("Lead1"));
    // The sheet is bound to the member, not to a copy. setWidget then makes the scroll area its
    // owner.
    pagina_ = new FoglioImmagine(immagine_);
    setWidget(pagina_);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(420, 320);
    setBackgroundRole(QPalette::Dark);
}

void VistaImmagine::impostaImmagine(const QImage& immagine) {
    // The zoom is kept, so successive pages appear at the same percentage.
    immagine_ = immagine;
    mostra();
}

void VistaImmagine::scarta() {
    immagine_ = QImage();
    mostra();
}

void VistaImmagine::ruota() {
    if (immagine_.isNull()) return;
    // A quarter turn keeps every pixel; the picture's sides swap.
    immagine_ = immagine_.transformed(QTransform().rotate(90));
    mostra();
}

void VistaImmagine::impostaZoom(int percento) {
    zoom_ = std::clamp(percento, ZoomMinimo, ZoomMassimo);
    mostra();
}

// The cast holds because the constructor alone sets pagina_, and with a FoglioImmagine.
void VistaImmagine::mostra() { static_cast<FoglioImmagine*>(pagina_)->aggiorna(zoom_); }

QHBoxLayout* RigaZoom(QWidget* finestra, VistaImmagine* vista) {
    auto* riga = new QHBoxLayout;
    auto* spin = new QSpinBox(finestra);
    spin->setObjectName(QStringLiteral("CSSpin1"));
    spin->setRange(VistaImmagine::ZoomMinimo, VistaImmagine::ZoomMassimo);
    spin->setSingleStep(10);
    // Set before the connection is made, so taking over the view's zoom does not send it back to
    // the view.
    spin->setValue(vista->zoom());
    auto* valore = kit::Etichetta(finestra, QString::number(vista->zoom()), QStringLiteral("Label8"));
    QObject::connect(spin, &QSpinBox::valueChanged, vista, [vista, valore](int percento) {
        vista->impostaZoom(percento);
        // The label shows the zoom read back from the view, after its clamping, rather than the
        // spinner's value.
        valore->setText(QString::number(vista->zoom()));
    });
    riga->addWidget(kit::Etichetta(finestra, QStringLiteral("Zoom"), QStringLiteral("LabelZoom")));
    riga->addWidget(spin);
    riga->addWidget(valore);
    return riga;
}

}  // namespace plimo
