// The receipts summary: rows of a date range, both bounds included, summed by the exact rate text in the order
// the rates are first met, with no fixed number of rates; and the window's rows with empty zero sums, its to-date
// refused at "OK" clicked with the mouse, and "Annulla" clicked while it is wrong.
#include "iva_prova.h"
#include "../shell/finestre_prova.h"
#include "banco_prova.h"

#include "vat/riepilogo_corrispettivi.h"
#include "vat/ui/RIEPCORR.h"
#include "data_cliccata_prova.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/menu_contesto.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

RecIC ricevuta(const char* data, const QString& aliquota, double imponibile, double imposta) {
    RecIC r;
    r.data = QString::fromLatin1(data);
    r.mese = r.data.mid(4, 2);
    r.aliquota = aliquota;
    r.imponibile = imponibile;
    r.imposta = imposta;
    return r;
}

class RiepilogoProva : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAziendaIva(cartella_);
        auto& ic = sessione().ic;
        const RecIC righe[] = {
            ricevuta("20240301", QStringLiteral(" 22"), 100, 22),   // first day of the range
            ricevuta("20240315", QStringLiteral(" 10"), 50, 5),
            ricevuta("20240331", QStringLiteral(" 22"), 200, 44),   // last day, another code of rate 22
            ricevuta("20240229", QStringLiteral(" 4"), 1000, 40),   // before the range
            ricevuta("20240401", QStringLiteral(" 22"), 1000, 220), // after it
            ricevuta("20240320", QStringLiteral(" 0"), 0, 0),       // a rate with both sums 0
        };
        for (const RecIC& r : righe) Aggiungi(ic, ApriIC, ChiudiIC, r);
        // More rates than any fixed table holds.
        for (int a = 1; a <= 30; ++a) Aggiungi(ic, ApriIC, ChiudiIC, ricevuta("20240610", QStringLiteral(" %1").arg(a + 30), 1, 0));
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(RiepilogoProva, SommePerAliquotaConEntrambiGliEstremi) {
    auto riepilogo = [](const char* da, const char* a) {
        auto r = std::make_unique<RiepilogoCorrispettivi>();
        EXPECT_FALSE(CalcolaRiepilogoCorrispettivi(QString::fromLatin1(da), QString::fromLatin1(a), *r));
        return r;
    };
    const auto r = riepilogo("20240301", "20240331");
    ASSERT_EQ(r->righe.size(), 3u);
    EXPECT_EQ(r->righe[0].aliquota, QStringLiteral(" 22"));
    EXPECT_EQ(r->righe[0].imponibile.centesimi(), 30000);
    EXPECT_EQ(r->righe[0].imposta.centesimi(), 6600);
    EXPECT_EQ(r->righe[1].aliquota, QStringLiteral(" 10"));
    EXPECT_EQ(r->righe[2].totale().centesimi(), 0);
    EXPECT_EQ(r->totale.centesimi(), 36600 + 5500);

    EXPECT_EQ(riepilogo("20240610", "20240610")->righe.size(), 30u);
    const auto vuoto = riepilogo("20240331", "20240301");
    EXPECT_TRUE(vuoto->righe.empty());
}

TEST_F(RiepilogoProva, FinestraRigheETotale) {
    AssicuraApplicazioneFinestre();
    RIEPCORR finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "01032024").esci("text1").scrivi("text2", "31032024").esci("text2");
    banco.premi("command1");
    auto* righe = banco.campo<QTableWidget>("righe");
    ASSERT_TRUE(righe);
    ASSERT_EQ(righe->rowCount(), 3);
    EXPECT_EQ(righe->item(0, 3)->text(), QStringLiteral("366,00"));
    EXPECT_EQ(righe->item(2, 0)->text(), QStringLiteral(" 0"));
    EXPECT_EQ(righe->item(2, 1)->text(), QString());  // sums of 0 shown empty
    EXPECT_EQ(banco.testo("Label3"), QStringLiteral("421,00"));
}


// At the size the window kit gives it, the window shows its headings, seven rate rows and every column whole,
// the largest amounts included.
TEST_F(RiepilogoProva, SetteRigheEColonneInteriAllaDimensioneDellaFinestra) {
    for (int a = 1; a <= 7; ++a)
        Aggiungi(sessione().ic, ApriIC, ChiudiIC, ricevuta("20240701", QStringLiteral(" %1").arg(a), 123456789.12, 27160493.61));
    AssicuraApplicazioneFinestre();
    RIEPCORR finestra;
    kit::Dimensiona(&finestra);
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "01072024").esci("text1").scrivi("text2", "01072024").esci("text2");
    banco.premi("command1");
    QCoreApplication::processEvents();
    auto* righe = banco.campo<QTableWidget>("righe");
    ASSERT_EQ(righe->rowCount(), 7);
    EXPECT_EQ(righe->item(6, 3)->text(), QStringLiteral("150.617.282,73"));
    EXPECT_FALSE(righe->horizontalScrollBar()->isVisible());
    const QRect vista = righe->viewport()->rect();
    const QFontMetrics metrica(righe->font());
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRect cella = righe->visualRect(righe->model()->index(r, c));
            EXPECT_TRUE(vista.contains(cella)) << r << "," << c;
            EXPECT_GT(cella.width(), metrica.horizontalAdvance(righe->item(r, c)->text())) << r << "," << c;
        }
}

// The edit popup is no move into or out of a field: the untouched end date and the figures shown stay as they are;
// a click into a date empties the figures.
TEST_F(RiepilogoProva, IlMenuModificaNonSvuotaIlRiepilogoNeCompilaLaData) {
    AssicuraApplicazioneFinestre();
    InstallaMenuContesto();
    RIEPCORR finestra;
    kit::Dimensiona(&finestra);
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "01032024").esci("text1");
    DalMenuModifica(finestra, banco.campo(QStringLiteral("text2")), QStringLiteral("Seleziona tutto"));
    EXPECT_EQ(banco.testo(QStringLiteral("text2")), QStringLiteral("__/__/2024"));
    banco.scrivi("text2", "31032024").esci("text2");
    banco.premi("command1");
    QCoreApplication::processEvents();
    auto* righe = banco.campo<QTableWidget>("righe");
    ASSERT_EQ(righe->rowCount(), 3);
    DalMenuModifica(finestra, banco.campo(QStringLiteral("text1")), QStringLiteral("Copia"));
    EXPECT_EQ(righe->rowCount(), 3);
    // A click into a date enters it: the figures shown go.
    finestra.activateWindow();
    QCoreApplication::processEvents();
    ClicDelMouse(banco.campo(QStringLiteral("text2")));
    QCoreApplication::processEvents();
    EXPECT_EQ(righe->rowCount(), 0);
    EXPECT_EQ(banco.testo(QStringLiteral("Label3")), QString());
}

// The from-date is checked when it is left; the to-date only at "OK", which refuses one outside the working year
// and keeps it to be corrected. The to-date starts afresh when the user clicks back into it, the from-date keeps
// its date: the dates typed last are the range summed.
TEST_F(RiepilogoProva, LaDataFinaleEControllataAllOkELeDateCorretteConUnClicSonoIlPeriodo) {
    AssicuraApplicazioneFinestre();
    RIEPCORR finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "01012023").esci("text1");
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    servizi_.messaggi.clear();
    banco.scrivi("text1", "01032024").esci("text1");
    banco.scrivi("text2", "31032025").esci("text2");
    QCoreApplication::processEvents();
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    EXPECT_NE(banco.fuoco(), banco.campo("text2"));
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(banco.fuoco(), banco.campo("text2"));
    EXPECT_EQ(banco.testo("text2"), "31/03/2025");
    EXPECT_EQ(banco.campo<QLineEdit>("text2")->selectedText(), "31/03/2025");  // to be typed again at once
    auto* righe = banco.campo<QTableWidget>("righe");
    EXPECT_EQ(righe->rowCount(), 0);
    servizi_.messaggi.clear();

    banco.esci("text2");
    QCoreApplication::processEvents();
    CorreggiLaData(finestra, banco, "text2", "15032024");
    EXPECT_EQ(banco.testo("text2"), "15/03/2024");
    ClicNellAnno(finestra, banco, "text1");
    EXPECT_EQ(banco.testo("text1"), "01/03/2024");
    EXPECT_TRUE(ProntaPerUnaData(banco.campo<QLineEdit>("text1")));
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    ASSERT_EQ(righe->rowCount(), 2);  // the 1st and the 15th
    EXPECT_EQ(banco.testo("Label3"), QStringLiteral("177,00"));
}

// An out-of-year to-date: the mouse click on "OK" (the focus leaves the field for the button first) says so once
// and gives the field back; "Annulla" with the mouse, and another window in front, say nothing.
TEST_F(RiepilogoProva, LaDataFinaleFuoriAnnoConIlMouse) {
    AssicuraApplicazioneFinestre();
    {
        RIEPCORR finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi("text1", "01032024").esci("text1");
        banco.scrivi("text2", "31032025");
        UnAltraFinestraDavanti(finestra);
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        banco.scrivi("text2", "31032025");
        banco.clicca("command1");
        QCoreApplication::processEvents();
        EXPECT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
        EXPECT_EQ(banco.fuoco(), banco.campo("text2"));
    }
    servizi_.messaggi.clear();
    RIEPCORR finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "01032024");
    banco.scrivi("text2", "31032025");
    QPushButton* annulla = nullptr;
    for (QPushButton* b : finestra.findChildren<QPushButton*>())
        if (b->text().remove('&') == QStringLiteral("Annulla")) annulla = b;
    ASSERT_NE(annulla, nullptr);
    ClicDelMouse(annulla);
    QCoreApplication::processEvents();
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    EXPECT_FALSE(finestra.isVisible());
}

}  // namespace
