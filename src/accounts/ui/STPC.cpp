#include "accounts/ui/STPC.h"

#include "archive/sessione.h"
#include "common/servizi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plimo {

namespace {

double millimetri(const QString& margine) {
    QString t = margine.trimmed();
    t.remove(QStringLiteral("mm"));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 15.0;
}

void disegna(QPrinter* printer, const std::vector<QStringList>& pagine) {
    const auto& st = sessione().stampa;
    QPainter p(printer);
    if (!p.isActive()) return;
    QFont font(st.carattereStampa.isEmpty() ? QStringLiteral("Liberation Mono") : st.carattereStampa);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(st.dimensioneCarattere > 0 ? st.dimensioneCarattere : 8);
    p.setFont(font);
    const int altezza = p.fontMetrics().lineSpacing();
    for (size_t i = 0; i < pagine.size(); ++i) {
        if (i > 0) printer->newPage();
        int y = altezza;
        for (const QString& riga : pagine[i]) {
            p.drawText(0, y, riga);
            y += altezza;
        }
    }
}

}  // namespace

STPC::STPC(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Stampa Piano dei Conti"));
    Option1 = new QRadioButton(QStringLiteral("Alfabetico"));
    Option2 = new QRadioButton(QStringLiteral("Per mastro"));
    Option2->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Clienti"));
    Check2 = new QCheckBox(QStringLiteral("Fornitori"));
    Check3 = new QCheckBox(QStringLiteral("Anteprima di stampa"));
    command1 = new QPushButton(QStringLiteral("OK"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"));
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Check1, Check2, Check3}) l->addWidget(w);
    auto* b = new QHBoxLayout;
    b->addWidget(command1);
    b->addWidget(Command2);
    l->addLayout(b);
    connect(command1, &QPushButton::clicked, this, [this] { stampa(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

std::vector<QStringList> STPC::pagine() const {
    OpzioniStampaPianoConti o;
    o.alfabetico = Option1->isChecked();
    o.clienti = Check1->isChecked();
    o.fornitori = Check2->isChecked();
    o.data = sessione().dataOdierna;
    o.azienda = sessione().dataz.r.ragioneSociale;
    o.righePerPagina = sessione().stampa.righePerPagina > 0 ? sessione().stampa.righePerPagina : 65;
    return PaginePianoConti(o);
}

void STPC::stampa() {
    servizi().puntatoreAttesa(true);
    const auto doc = pagine();
    servizi().puntatoreAttesa(false);
    const auto& st = sessione().stampa;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(sessione().param.r.orientamentoStampa == 1 ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(millimetri(st.margineSinistro), millimetri(st.margineAlto), 10, 10),
                           QPageLayout::Millimeter);
    // Without a printer the document goes to a PDF file of the data folder.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sessione().cartellaDati + QStringLiteral("Temp/PianoDeiConti.pdf"));
    }
    if (Check3->isChecked()) {
        QPrintPreviewDialog anteprima(&printer, this);
        anteprima.setWindowTitle(QStringLiteral("Anteprima di stampa"));
        connect(&anteprima, &QPrintPreviewDialog::paintRequested, this, [&doc](QPrinter* p) { disegna(p, doc); });
        anteprima.exec();
    } else {
        disegna(&printer, doc);
    }
}

}  // namespace plimo
