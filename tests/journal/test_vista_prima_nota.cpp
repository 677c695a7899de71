// The journal view: the rows of a fixture of registrations of several kinds, under every kind and under one,
// and the window that lists them and opens the ledger card of a row's account.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"

#include "archive/sessione.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/menu_contesto.h"
#include "journal/ui/VMC.h"
#include "journal/vista_prima_nota.h"
#include "ledger/righe_prima_nota.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class VistaPrimaNota : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        auto scrivi = [](const Registrazione& r) { ASSERT_EQ(ScriviRegistrazione(r).esito, EsitoScrittura::Registrata); };
        scrivi(FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, "7"));  // 20/01
        scrivi(FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)}, "45"));  // 15/01
        scrivi(MovimentoGenerico({Movimento(Cassa, 5000, 0), Movimento(Affitti, 0, 5000)}));  // 10/02
        scrivi(MovimentoGenerico({Movimento(Spese, 700, 0), Movimento(Cassa, 0, 700)}));
    }

    // Each row as "date|document|protocol|debit|credit", a blank row as "".
    static QStringList Righe(const char* da, const char* a, const char* codice) {
        std::vector<RigaPrimaNota> righe;
        EXPECT_EQ(CaricaPrimaNota(QLatin1String(da), QLatin1String(a), QLatin1String(codice), righe), 0);
        QStringList testi;
        for (const RigaPrimaNota& r : righe) {
            const bool vuota = std::all_of(r.celle.begin(), r.celle.end(), [](const QString& c) { return c.isEmpty(); });
            testi << (vuota ? QString() : QStringList{r.celle[0], r.celle[1], r.celle[3], r.celle[6], r.celle[7]}.join(u'|'));
        }
        return testi;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(VistaPrimaNota, RowsComeInDateKeyOrderWithABlankRowBeforeEachRegistration) {
    struct Caso {
        const char* da;
        const char* a;
        const char* codice;
        QStringList righe;
    };
    const Caso casi[] = {
        // The first line comes from the reads after the find: a blank row first. Sales documents show their
        // number without leading zeros, purchases as typed with their protocol; a zero amount shows nothing.
        {"20240101", "20241231", "",
         {"", "15/01/2024|45||122,00|", "15/01/2024|45|||100,00", "15/01/2024|45|||22,00",
          "", "20/01/2024|A/12|7||122,00", "20/01/2024|A/12|7|100,00|", "20/01/2024|A/12|7|22,00|",
          "", "10/02/2024|||50,00|", "10/02/2024||||50,00",
          "", "10/02/2024|||7,00|", "10/02/2024||||7,00"}},
        // A line whose date key is the from-date itself is read by the find: no blank row before it.
        {"20240210", "20240210", "",
         {"10/02/2024|||50,00|", "10/02/2024||||50,00", "", "10/02/2024|||7,00|", "10/02/2024||||7,00"}},
        // One kind: the other registrations leave neither rows nor blank rows.
        {"20240101", "20240131", "fa",
         {"", "20/01/2024|A/12|7||122,00", "20/01/2024|A/12|7|100,00|", "20/01/2024|A/12|7|22,00|"}},
        {"20240101", "20241231", "cv", {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(Righe(c.da, c.a, c.codice), c.righe) << c.da << " " << c.codice;

    std::vector<RigaPrimaNota> righe;
    ASSERT_EQ(CaricaPrimaNota(QStringLiteral("20240115"), QStringLiteral("20240115"), {}, righe), 0);
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[1].celle[5], "Rossi Mario");
    EXPECT_EQ(righe[1].conto, Rossi);
    EXPECT_EQ(righe[1].celle[4], "Fattura vendita");
    EXPECT_TRUE(righe[0].conto.isEmpty());
}

TEST_F(VistaPrimaNota, TheWindowListsTheRangeAndADoubleClickOnABlankRowDoesNothing) {
    VMC finestra;
    BancoProva banco(finestra, servizi_);
    auto* lista = banco.campo<QTreeWidget>("XPLV1");
    ASSERT_EQ(lista->columnCount(), 8);
    EXPECT_EQ(lista->headerItem()->text(5), "Sottoconto");
    banco.scrivi("text1", "01012024").esci("text1");
    banco.scrivi("text2", "31122024").esci("text2");
    EXPECT_EQ(lista->topLevelItemCount(), 14);
    banco.premi("Option3");  // "Fattura acquisto"
    ASSERT_EQ(lista->topLevelItemCount(), 4);
    EXPECT_EQ(lista->topLevelItem(1)->text(3), "7");

    sessione().appoggio2 = QStringLiteral("x");
    emit lista->itemDoubleClicked(lista->topLevelItem(0), 2);
    EXPECT_TRUE(sessione().appoggio2.isEmpty());
    emit lista->itemDoubleClicked(lista->topLevelItem(1), 0);
    EXPECT_EQ(sessione().appoggio2, Bianchi);
    EXPECT_EQ(servizi_.beep_, 0);

    // A to-date before the from-date becomes the from-date.
    banco.scrivi("text2", "01012024").esci("text2");
    banco.scrivi("text1", "20012024").esci("text1");
    banco.premi("Option1");
    EXPECT_EQ(banco.testo("text2"), "20/01/2024");
    EXPECT_EQ(lista->topLevelItemCount(), 4);
}

// "Dalla data:" as the user meets it: a year typed over the year alone is a date to check, refused with its
// message and the focus back in the field, and the list stays empty; left untouched it starts from today.
TEST_F(VistaPrimaNota, AFromDateTypedInPartIsRefusedAndAnUntouchedOneIsToday) {
    sessione().dataOdierna = QStringLiteral("10/02/2024");
    VMC finestra;
    kit::Dimensiona(&finestra);
    BancoProva banco(finestra, servizi_);
    auto* lista = banco.campo<QTreeWidget>("XPLV1");
    auto* dalla = banco.campo<QLineEdit>("text1");
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "01012024").esci("text1");
    banco.scrivi("text2", "31122024").esci("text2");
    ASSERT_EQ(lista->topLevelItemCount(), 14);

    prova::MossaVerso(dalla, Qt::MouseFocusReason);
    // A click on the year: past the day and the month as the field draws them.
    const QRect dentro = dalla->contentsRect();
    const QFontMetrics metrica = dalla->fontMetrics();
    const QPoint anno(dentro.left() + 4 + metrica.horizontalAdvance(QStringLiteral("__/__/")) +
                          metrica.horizontalAdvance(u'_') / 4,
                      dentro.center().y());
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(tipo, anno, dalla->mapToGlobal(anno), Qt::LeftButton,
                         tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dalla, &clic);
    }
    // The click puts the caret at the day; the arrow keys take it to the year.
    ASSERT_EQ(dalla->cursorPosition(), 0);
    for (int i = 0; i < 4; ++i) banco.tasto("text1", Qt::Key_Right);
    ASSERT_EQ(dalla->cursorPosition(), 6);
    banco.digita("text1", "12032024");
    EXPECT_EQ(banco.testo("text1"), "__/__/1203");
    banco.esci("text1").esci("text2");  // the list is filled on leaving "Alla data:"
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("La data inserita non è valida"));
    EXPECT_EQ(banco.fuoco(), dalla);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    // The refused date stays in the field, to be corrected.
    EXPECT_EQ(banco.testo("text1"), "__/__/1203");

    // Entered again by the user (Shift+Tab to the options, Tab back) it starts from the year's mask.
    servizi_.messaggi.clear();
    banco.tasto("text1", Qt::Key_Backtab);
    QCoreApplication::processEvents();
    ASSERT_NE(banco.fuoco(), dalla);
    banco.tasto(banco.fuoco()->objectName(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(banco.fuoco(), dalla);
    EXPECT_EQ(banco.testo("text1"), "__/__/2024");
    banco.esci("text1");
    banco.premi("Option1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(banco.testo("text1"), "10/02/2024");
    EXPECT_EQ(lista->topLevelItemCount(), 5);  // the two movements of today
}

// A click anywhere in the untouched "Dalla data:" puts the caret at the day, so that the date typed is the date
// shown; in a typed date the caret goes where the click lands. The edit menu opened on a typed date leaves the
// date and its selection as they are.
TEST_F(VistaPrimaNota, AClickInTheUntouchedDateTypesFromTheDayAndTheEditMenuKeepsTheDate) {
    InstallaMenuContesto();  // as the main window does
    sessione().dataOdierna = QStringLiteral("10/02/2024");  // a from-date of the working year when left empty
    VMC finestra;
    kit::Dimensiona(&finestra);
    BancoProva banco(finestra, servizi_);
    auto* dalla = banco.campo<QLineEdit>("text1");
    finestra.activateWindow();
    QCoreApplication::processEvents();
    const QRect dentro = dalla->contentsRect();
    const QFontMetrics metrica = dalla->fontMetrics();
    const auto dopo = [&](const char* testo) {
        return QPoint(dentro.left() + 4 + metrica.horizontalAdvance(QLatin1String(testo)) +
                          metrica.horizontalAdvance(u'_') / 4,
                      dentro.center().y());
    };
    const struct {
        const char* dove;
        QPoint punto;
    } clic[] = {{"day", dopo("_")}, {"month", dopo("__/_")}, {"year", dopo("__/__/2")}, {"past the end", dentro.bottomRight() - QPoint(2, 2)}};
    for (const auto& c : clic) {
        SCOPED_TRACE(c.dove);
        prova::MossaVerso(banco.campo("text2"), Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ClicDelMouse(dalla, c.punto);
        ASSERT_TRUE(dalla->hasFocus());
        EXPECT_EQ(banco.testo("text1"), "__/__/2024");
        EXPECT_EQ(dalla->cursorPosition(), 0);
        banco.digita("text1", "12032024");
        EXPECT_EQ(banco.testo("text1"), "12/03/2024");
    }
    ClicDelMouse(dalla, dopo("12/03/2"));
    EXPECT_EQ(dalla->cursorPosition(), 7);

    banco.tasto("text1", Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(dalla->selectedText(), "12/03/2024");
    QContextMenuEvent destro(QContextMenuEvent::Mouse, QPoint(3, 3), dalla->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(dalla, &destro);
    auto* menu = finestra.findChild<QMenu*>(QStringLiteral("PopMenu1"));
    ASSERT_NE(menu, nullptr);
    QAction* copia = menu->findChild<QAction*>(QStringLiteral("popb"));
    ASSERT_NE(copia, nullptr);
    menu->hide();
    copia->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "12/03/2024");
    EXPECT_EQ(banco.testo("text1"), "12/03/2024");
    EXPECT_EQ(dalla->selectedText(), "12/03/2024");
    EXPECT_EQ(banco.fuoco(), dalla);
}

// Opened at the size the window kit gives it, the list shows its eight columns whole without scrolling.
TEST_F(VistaPrimaNota, TheListShowsItsColumnsWholeAtOpening) {
    VMC finestra;
    kit::Dimensiona(&finestra);
    BancoProva banco(finestra, servizi_);
    QCoreApplication::processEvents();
    auto* lista = banco.campo<QTreeWidget>("XPLV1");
    EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);
    const QHeaderView* intestazione = lista->header();
    EXPECT_LE(intestazione->sectionViewportPosition(7) + intestazione->sectionSizeHint(7), lista->viewport()->width());
}

// The number forms the journal's lists share: the kinds the program numbers (sales invoices, customer credit
// notes, collections, receipts) show the number the document number begins with (0 for a document typed
// without a number), every other kind the number as stored; the deferred-VAT lists show a whole number without its zeros, nothing for 0, any other text as
// stored.
TEST(NumeriMostrati, DocumentoDellaRigaENumeroSenzaZeri) {
    struct Documento {
        const char* tipo;
        const char* numero;
        const char* mostrato;
    };
    const Documento documenti[] = {{"fv", "000123", "123"}, {"cv", "  0045", "45"},   {"if", "", "0"},
                                   {"if", "000000", "0"},   {"co", "12/A", "12"},     {"fa", " A/12 ", " A/12 "},
                                   {"mg", "000123", "000123"}};
    for (const Documento& d : documenti) {
        RecMC r;
        r.tipoOperazione = QLatin1String(d.tipo);
        r.numeroDocumento = QLatin1String(d.numero);
        EXPECT_EQ(NumeroDocumentoMostrato(r), d.mostrato) << d.tipo << " '" << d.numero << "'";
    }
    const std::pair<const char*, const char*> numeri[] = {
        {"000123", "123"}, {" 45 ", "45"}, {"000000", ""}, {"", ""}, {"A/12", "A/12"}, {" 7B", " 7B"}};
    for (const auto& [numero, mostrato] : numeri)
        EXPECT_EQ(NumeroSenzaZeri(QLatin1String(numero)), mostrato) << "'" << numero << "'";
}

}  // namespace
