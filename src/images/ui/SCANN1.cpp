/*
 * Finds, shows and prints the stored pages of one document. A search starts from the fields, or
 * from a document handed over in the session, and fixes the base name and page count from which
 * the spinner then builds the name of each page's file. The search and the page changes both end
 * in the same reading step, which also switches off the wait cursor they switched on. The
 * displayed picture and the remembered file name change together, because printing goes back to
 * the file and not to the picture on screen.
 */
#include "images/ui/SCANN1.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/report/documento_report.h"
#include "common/ui/antep.h"
#include "common/ui/campi/campo_numero.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace plimo {

namespace {

constexpr double MargineStampa = 15;  // millimetres from the paper's top-left corner
// Pixels become millimetres at this fixed density, whatever resolution the image file declares:
// 960 pixels count as 254 mm before any reduction.
constexpr double PixelPerPollice = 96;

// Asked for at each use rather than kept in the window, so a search and a later page change each
// take the format in force at that moment.
int FormatoImmagini() { return ImpostazioniImmaginiInVigore().formato; }

}  // namespace

SCANN1::SCANN1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Immagine"));
    auto* principale = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    principale->addLayout(griglia);
    campi_.crea(this, griglia, 0);
    auto* command2 = kit::Pulsante(this, QStringLiteral("OK"), QStringLiteral("Command2"));
    // The shared row arrives as text2, text3 and a stretch. Index 2 puts the gap before the
    // stretch and index 3 puts the button after the gap, so the stretch stays last and holds
    // everything to the left.
    campi_.rigaNumero->insertSpacing(2, 8);
    campi_.rigaNumero->insertWidget(3, command2);

    spin2_ = kit::Campo<QSpinBox>(this, QStringLiteral("Spin2"));
    spin2_->setRange(1, 1);
    label1_ = kit::Etichetta(this, QStringLiteral("1/1"), QStringLiteral("Label1"));
    auto* pagina = new QHBoxLayout;
    pagina->addWidget(spin2_);
    pagina->addWidget(label1_);
    pagina->addStretch(1);
    // The shared fields, built from row 0, take rows 0 to 2, so the page row goes on row 3.
    griglia->addWidget(kit::Etichetta(this, QStringLiteral("Pagina"), QStringLiteral("Label4")), 3, 0);
    griglia->addLayout(pagina, 3, 1);

    lead1_ = new VistaImmagine(this);
    principale->addWidget(lead1_, 1);

    auto* pulsanti = RigaZoom(this, lead1_);
    pulsanti->addStretch(1);
    auto* command9 = kit::Pulsante(this, QStringLiteral("Ruota"), QStringLiteral("Command9"));
    auto* command3 = kit::Pulsante(this, QStringLiteral("Ap&ri"), QStringLiteral("Command3"));
    auto* command4 = kit::Pulsante(this, QStringLiteral("S&tampa"), QStringLiteral("Command4"));
    auto* command1 = kit::Pulsante(this, QStringLiteral("&Annulla"), QStringLiteral("Command1"));
    for (QPushButton* b : {command9, command3, command4, command1}) pulsanti->addWidget(b);
    principale->addLayout(pulsanti);

    connect(command2, &QPushButton::clicked, this, &SCANN1::ok);
    // Only a change made by the user loads a page; cercaPagine lowers guardia_ while it sets the
    // spinner itself.
    connect(spin2_, &QSpinBox::valueChanged, this, [this](int valore) {
        if (guardia_) mostraPagina(valore);
    });
    connect(command9, &QPushButton::clicked, lead1_, &VistaImmagine::ruota);
    connect(command3, &QPushButton::clicked, this, &SCANN1::apri);
    connect(command4, &QPushButton::clicked, this, &SCANN1::stampa);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    // Kept last: it fills the fields and may already show a page, so the spinner, the label and
    // the view must exist.
    carica();
}

void SCANN1::carica() {
    campi_.text2->impostaValore(1);
    campi_.text1->setText(ImpostazioniImmaginiInVigore().cartella);
    if (datiSessione().precompilaImmagine != 1) return;
    // The request is used up here, so a later opening without a new document starts from the
    // defaults.
    datiSessione().precompilaImmagine = 0;
    campi_.riempiDaConsegna();
    cercaPagine();
}

void SCANN1::ok() {
    if (const QString errore = campi_.controlla(); !errore.isEmpty()) {
        servizi().beep();
        Messaggio(errore, tipo_messaggio::Avviso, QString());
        return;
    }
    cercaPagine();
}

void SCANN1::cercaPagine() {
    servizi().puntatoreAttesa(true);
    // The old page goes before the search, so when nothing is found the view stays empty and
    // stampa has no file to print.
    lead1_->scarta();
    fileMostrato_.clear();
    // The spinner pages through this document until the next "OK", whatever is typed meanwhile.
    baseNome_ = BaseNomeImmagine(campi_.documento());
    const PagineTrovate trovate = CercaPagine(baseNome_, EstensioneImmagine(FormatoImmagini()));
    if (trovate.numero == 0) {
        // The cursor is restored before the message, since mostraFile, which otherwise does it, is
        // not reached on this path.
        servizi().puntatoreAttesa(false);
        servizi().beep();
        Messaggio(QStringLiteral("Il file non risulta registrato. Verificare il percorso."), tipo_messaggio::Avviso,
                  QString());
        return;
    }
    pagine_ = trovate.numero;
    // Both setRange, which may clamp the old value, and setValue can emit valueChanged. Going from
    // page 3 of one document to another would otherwise load a page here and again below.
    guardia_ = false;
    spin2_->setRange(1, pagine_);
    spin2_->setValue(1);
    label1_->setText(QStringLiteral("1/%1").arg(pagine_));
    guardia_ = true;
    mostraFile(trovate.primoFile);
}

// With three pages and the spinner on 2, the label reads "2/3" and the file is the base name, "2"
// and the extension.
void SCANN1::mostraPagina(int pagina) {
    servizi().puntatoreAttesa(true);
    // A one-page document has only its page "0".
    const QString parte = pagine_ == 1 ? QStringLiteral("0") : QString::number(pagina);
    label1_->setText(QStringLiteral("%1/%2").arg(pagina).arg(spin2_->maximum()));
    mostraFile(baseNome_ + parte + EstensioneImmagine(FormatoImmagini()));
}

bool SCANN1::mostraFile(const QString& file) {
    QImageReader lettore(file);
    // The pixels are taken as they lie in the file, ignoring any orientation noted in its
    // metadata.
    lettore.setAutoTransform(false);
    const QImage immagine = lettore.read();
    servizi().puntatoreAttesa(false);
    // On failure the view and fileMostrato_ are both left untouched, so they still refer to the
    // same file.
    if (immagine.isNull()) {
        servizi().beep();
        Messaggio(QStringLiteral("Impossibile leggere il file"), tipo_messaggio::Avviso, QString());
        return false;
    }
    lead1_->impostaImmagine(immagine);
    fileMostrato_ = file;
    return true;
}

void SCANN1::apri() {
    const QString estensione = EstensioneImmagine(FormatoImmagini());
    // With the extension ".jpg" this gives "*.jpg (*.jpg);;*.* (*)".
    const QString filtro = QStringLiteral("*%1 (*%1);;*.* (*)").arg(estensione);
    const QString file = servizi().scegliFileDaAprire(QStringLiteral("Apri"), campi_.text1->text(), filtro);
    if (file.isEmpty()) return;
    const QImage immagine = QImageReader(file).read();
    if (immagine.isNull()) return;  // a file that cannot be read is left without a word
    lead1_->impostaImmagine(immagine);
    // From here stampa prints this file, while baseNome_ is unchanged and the spinner still pages
    // through the document found before.
    fileMostrato_ = file;
}

void SCANN1::stampa() {
    if (lead1_->vuota() || fileMostrato_.isEmpty()) return;
    // The page as stored in its file (the turns and the zoom of the display are not printed), at its own size
    // or smaller to fit the paper.
    const QSize pixel = QImageReader(fileMostrato_).size();
    // Without a valid size the divisions below would have no meaning, so nothing is printed.
    if (!pixel.isValid()) return;
    const double larghezzaUtile = kLarghezzaA4 - 2 * MargineStampa;
    const double altezzaUtile = kAltezzaA4 - 2 * MargineStampa;
    double larghezza = pixel.width() * 25.4 / PixelPerPollice;
    double altezza = pixel.height() * 25.4 / PixelPerPollice;
    // The smallest ratio fits both sides and keeps the proportions; the 1.0 stops small pictures
    // from being enlarged. On A4 the usable area is 180 by 267 mm: 960 by 1920 pixels make 254 by
    // 508 mm, the ratios are 0.709 and 0.526, and the page prints at 133.5 by 267 mm.
    const double riduzione = std::min({1.0, larghezzaUtile / larghezza, altezzaUtile / altezza});
    larghezza *= riduzione;
    altezza *= riduzione;
    DocumentoReport doc;
    doc.iniziaDocumento();
    doc.immagine(fileMostrato_, MargineStampa, MargineStampa, larghezza, altezza);
    doc.fineDocumento();
    StampaReport(doc);
}

}  // namespace plimo
