// The save dialog as every window asks it through the services: the filter's extension added to a bare name,
// and an existing file chosen only after the question; No opens the dialog again and leaves the file as it was.
// The hand-over to a program that ends at once says when it failed.
#include "base/servizi.h"
#include "common/report/documento_report.h"
#include "common/ui/antep.h"
#include "common/ui/servizi_qt.h"

#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace plimo {
namespace {

QByteArray Contenuto(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DialogoSalvataggio, EstensioneEDomandaPrimaDiSostituire) {
    prova::CartellaProva cartella;
    prova::ServiziProva scritti;
    QFile c(cartella.file("conti.xlsx"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.close();
    const struct {
        const char* scelto;
        const char* filtro;
        const char* finale;
    } nomi[] = {
        {"nota", "Testo (*.zqw);;RTF (*.rtf);;HTML (*.htm *.html)", "nota.zqw"},
        {"nota.RTF", "Testo (*.zqw);;RTF (*.rtf);;HTML (*.htm *.html)", "nota.RTF"},
        {"nota.html", "Testo (*.zqw);;RTF (*.rtf);;HTML (*.htm *.html)", "nota.html"},
        {"nota.doc", "Testo (*.zqw);;RTF (*.rtf);;HTML (*.htm *.html)", "nota.doc.zqw"},
        {"libro", "Cartelle di lavoro Excel (*.xlsx);;Tutti i file (*)", "libro.xlsx"},
        {"senza", "Tutti i file (*)", "senza"},
    };
    for (const auto& n : nomi) {
        scritti.fileScelti = {cartella.file(QLatin1String(n.scelto))};
        EXPECT_EQ(servizi().scegliFileDaSalvare("Salva", {}, QLatin1String(n.filtro)), cartella.file(QLatin1String(n.finale)))
            << n.scelto;
    }
    EXPECT_TRUE(scritti.messaggi.empty()) << "no file there: nothing asked";

    // There: No opens the dialog again (here cancelled), a box closed without answer the same, Yes takes it.
    const QString domanda = QString::fromUtf8("Il file %1 esiste già. Sostituirlo?").arg(QDir::toNativeSeparators(c.fileName()));
    const struct {
        std::deque<int> risposte;
        std::deque<QString> file;
        QString scelto;
    } casi[] = {
        {{7}, {cartella.file("conti")}, QString()},
        {{}, {c.fileName()}, QString()},
        {{7, 6}, {c.fileName(), c.fileName()}, c.fileName()},
        {{7}, {c.fileName(), cartella.file("nuovo")}, cartella.file("nuovo.xlsx")},
    };
    for (const auto& caso : casi) {
        scritti.messaggi.clear();
        scritti.risposte = caso.risposte;
        scritti.fileScelti = caso.file;
        EXPECT_EQ(servizi().scegliFileDaSalvare("Salva", {}, QStringLiteral("Excel (*.xlsx)")), caso.scelto);
        ASSERT_FALSE(scritti.messaggi.empty());
        EXPECT_EQ(scritti.messaggi[0].testo, domanda);
        EXPECT_EQ(scritti.messaggi[0].tipo, 292);
        EXPECT_EQ(scritti.messaggi[0].titolo, "Salva");
        EXPECT_TRUE(scritti.fileScelti.empty());
    }
}

TEST(DialogoSalvataggio, IlPdfDiUnReportSostituitoSoloConSi) {
    prova::CartellaProva cartella;
    prova::ServiziProva scritti;
    const QString pdf = cartella.file("bilancio.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("di prima");
    f.close();
    DocumentoReport doc;
    doc.riga(QStringLiteral("Bilancio"));
    doc.fineDocumento();
    scritti.fileScelti = {cartella.file("bilancio")};
    scritti.risposte = {7};
    EXPECT_FALSE(SalvaReportPdf(doc));
    EXPECT_EQ(scritti.messaggi.size(), 1u) << "asked once";
    EXPECT_EQ(Contenuto(pdf), "di prima");
    scritti.fileScelti = {pdf};
    scritti.risposte = {6};
    EXPECT_TRUE(SalvaReportPdf(doc));
    EXPECT_TRUE(Contenuto(pdf).startsWith("%PDF"));
    // The PDF output whose file the printer chooser already asked for: nothing asked again.
    scritti.messaggi.clear();
    EXPECT_TRUE(StampaSuScelta(doc, QStringLiteral("PDF:") + cartella.file("altro.pdf")));
    EXPECT_TRUE(Contenuto(cartella.file("altro.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(scritti.messaggi.empty());
}

TEST(AvvioTramite, UnProgrammaCheFallisceSubitoLoDice) {
    ServiziQt qt;
    EXPECT_TRUE(qt.avviaTramite(QStringLiteral("true"), {}));
    EXPECT_FALSE(qt.avviaTramite(QStringLiteral("false"), {}));
    EXPECT_FALSE(qt.avviaTramite(QStringLiteral("plimo-nessun-programma-così"), {}));
}

}  // namespace
}  // namespace plimo
