// The VAT code table: the check of repeated codes, the load that never shows the row read before, the save of
// the 36 rows, the rate as the view shows it, and the entry window typed into and saved.
#include "iva_prova.h"
#include "banco_prova.h"

#include "archive/record_manager.h"
#include "common/posting/righe_iva.h"
#include "common/ui/kit/modulo.h"
#include "common/ui/registro_finestre.h"
#include "vat/tabella_iva.h"
#include "vat/ui/rtiva.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>


using namespace plimo;
using namespace plimo::prova;

namespace {

TabellaCodiciIva conCodici(std::initializer_list<std::pair<int, const char*>> codici) {
    TabellaCodiciIva t;
    for (const auto& [riga, codice] : codici) t[riga].codice = QString::fromUtf8(codice);
    return t;
}

TEST(TabellaIva, CodiciRipetuti) {
    struct Caso {
        TabellaCodiciIva tabella;
        const char* messaggio;
    };
    const Caso casi[] = {
        {conCodici({{3, "a"}, {7, "A"}}), "Il codice a è stato inserito  2 volte"},
        {conCodici({{0, "4"}, {20, "4"}, {35, "4"}}), "Il codice 4 è stato inserito  3 volte"},
        {conCodici({{1, "X"}, {2, "Y"}, {5, "y"}, {9, "x"}}), "Il codice X è stato inserito  2 volte"},
        {conCodici({{1, "22"}, {2, " 22"}}), ""},  // a leading blank makes another code
        {TabellaCodiciIva{}, ""},                   // empty codes are never reported
    };
    for (const Caso& c : casi) EXPECT_EQ(CodiceIvaRipetuto(c.tabella), QString::fromUtf8(c.messaggio));
}

TEST(TabellaIva, NomiEPosizioniDelleRighe) {
    EXPECT_EQ(NomeRigaIva(0), QStringLiteral("0"));
    EXPECT_EQ(NomeRigaIva(7), QStringLiteral("07"));
    EXPECT_EQ(NomeRigaIva(35), QStringLiteral("35"));
    EXPECT_EQ(TestoAliquota(22), QStringLiteral("22"));
    EXPECT_EQ(TestoAliquota(10.5), QStringLiteral("10,5"));
    EXPECT_EQ(TestoAliquota(0), QStringLiteral("0"));
}

class TabellaIvaArchivio : public ::testing::Test {
protected:
    void SetUp() override { cartella_.scegliAzienda(); }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(TabellaIvaArchivio, SalvataggioERiletturaConRigaNonLetta) {
    TabellaCodiciIva t;
    t[0] = {QStringLiteral("22"), 22, false, QStringLiteral("Ordinaria")};
    t[1] = {QStringLiteral("22I"), 22, true, QStringLiteral("Indetraibile")};
    t[2] = {QString(), 4, true, QStringLiteral("libera")};  // a free row: written, never shown
    t[30] = {QStringLiteral("N1"), 0, false, QStringLiteral("Esclusa")};
    ASSERT_FALSE(ScriviTabellaIva(t));
    EXPECT_FALSE(ApriCIVA());
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("02")), 0);
    EXPECT_EQ(sessione().civa.r.descrizione, QStringLiteral("libera"));
    EXPECT_EQ(sessione().civa.r.indetraibile, 100);

    QList<ErroreArchivio> errori;
    const TabellaCodiciIva letta = LeggiTabellaIva(errori);
    EXPECT_TRUE(errori.empty());
    EXPECT_EQ(letta[1].codice, QStringLiteral("22I"));
    EXPECT_TRUE(letta[1].indetraibile);
    EXPECT_EQ(letta[2].descrizione, QString());
    EXPECT_EQ(letta[30].codice, QStringLiteral("N1"));
    EXPECT_TRUE(servizi_.messaggi.empty());

    // The read of row 1 fails: the row shows empty, not row 0, and the report names the read.
    SimulaGuastoArchivio(2);
    const TabellaCodiciIva guasta = LeggiTabellaIva(errori);
    SimulaGuastoArchivio(0);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_EQ(errori[0].operazione, operazione::Lettura);
    EXPECT_EQ(errori[0].archivio, RecCIVA::numeroArchivio);
    EXPECT_EQ(guasta[0].codice, QStringLiteral("22"));
    EXPECT_EQ(guasta[1].codice, QString());
    EXPECT_EQ(guasta[1].descrizione, QString());
    EXPECT_EQ(guasta[30].codice, QStringLiteral("N1"));
}

TEST_F(TabellaIvaArchivio, FinestraRifiutaCodiceRipetutoPoiSalva) {
    AssicuraApplicazioneFinestre();
    rtiva finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("Text1(0)"), QStringLiteral("22"));  // the supplied table
    EXPECT_EQ(banco.testo("text2(0)"), QStringLiteral("22,0"));
    banco.scrivi("Text1(20)", "k").scrivi("text2(20)", "7,5").scrivi("Text4(20)", "Sette e mezzo");
    banco.scrivi("Text1(21)", "K");
    banco.premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, QStringLiteral("Il codice k è stato inserito  2 volte"));
    EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
    EXPECT_EQ(servizi_.messaggi[0].titolo, QStringLiteral("Errore"));
    EXPECT_FALSE(ApriCIVA());
    EXPECT_EQ(sessione().civa.cerca(RecCIVA::ChiaveCodice, QStringLiteral("k")), Lettura::Assente);  // nothing written

    banco.scrivi("Text1(21)", "K2");
    banco.premi("command1");
    EXPECT_EQ(servizi_.messaggi.size(), 1u);
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("20")), 0);
    EXPECT_EQ(sessione().civa.r.codice, QStringLiteral("k"));
    EXPECT_EQ(sessione().civa.r.aliquota, 7.5);
    EXPECT_EQ(sessione().civa.r.descrizione, QStringLiteral("Sette e mezzo"));
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("21")), 0);
    EXPECT_EQ(sessione().civa.r.codice, QStringLiteral("K2"));
    EXPECT_EQ(finestra.result(), QDialog::Accepted);
}

// The rate field takes at most two whole digits and one decimal after the comma, typed key by key, and shows
// its decimal once left; the main keyboard's point is refused with a beep.
TEST_F(TabellaIvaArchivio, LAliquotaRifiutaCioCheNonSta) {
    AssicuraApplicazioneFinestre();
    rtiva finestra;
    BancoProva banco(finestra, servizi_);
    struct Caso {
        const char *digitato, *atteso, *lasciato;
    };
    const Caso casi[] = {
        {"22", "22", "22,0"}, {"123", "12", "12,0"}, {"7,55", "7,5", "7,5"}, {"-4", "4", "4,0"},
        {"a9", "9", "9,0"},   {"10,", "10,", "10,0"}, {"", "", ""},
    };
    for (const Caso& c : casi) {
        banco.scrivi("text2(5)", QString::fromLatin1(c.digitato));
        EXPECT_EQ(banco.testo("text2(5)"), QLatin1String(c.atteso)) << c.digitato;
        banco.esci("text2(5)");
        EXPECT_EQ(banco.testo("text2(5)"), QLatin1String(c.lasciato)) << c.digitato;
    }
    // The main keyboard's point is refused with a beep; the keypad's types the comma.
    banco.scrivi("text2(5)", "7").tasto("text2(5)", Qt::Key_Period);
    EXPECT_EQ(banco.testo("text2(5)"), "7");
    EXPECT_EQ(servizi_.beep_, 1);
    banco.tasto("text2(5)", Qt::Key_Period, Qt::KeypadModifier).digita("text2(5)", "5");
    EXPECT_EQ(banco.testo("text2(5)"), "7,5");
    EXPECT_EQ(servizi_.beep_, 1);
    banco.scrivi("text2(5)", "");
    banco.scrivi("Text1(5)", "Q9").premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty());
    ASSERT_FALSE(ApriCIVA());
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("05")), 0);
    EXPECT_EQ(sessione().civa.r.aliquota, 0);  // an empty rate counts as 0
}

// A free row keeps in its record what was typed beside it but opens empty; a mark other than 100 opens unticked
// and is saved back as 0. The view shows the used rows at their places, the rate in its shortest form, "X" for
// a non-deductible code, and closes with Esc.
TEST_F(TabellaIvaArchivio, RigaLiberaSegnoStranoEVista) {
    AssicuraApplicazioneFinestre();
    TabellaCodiciIva t;
    t[0] = {QStringLiteral("22"), 22, false, QStringLiteral("Ordinaria")};
    t[4] = {QStringLiteral("22I"), 22, true, QStringLiteral("Indetraibile")};
    t[9] = {QStringLiteral("10"), 10.5, false, QStringLiteral("Ridotta")};
    ASSERT_FALSE(ScriviTabellaIva(t));
    ASSERT_FALSE(ApriCIVA());
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("09")), 0);
    sessione().civa.r2 = sessione().civa.r;
    sessione().civa.r2.indetraibile = 37;
    ASSERT_FALSE(sessione().civa.put(QStringLiteral("09"), PutInserisciOSostituisci));
    {
        rtiva finestra;
        BancoProva banco(finestra, servizi_);
        EXPECT_FALSE(banco.campo<QCheckBox>("Check1(9)")->isChecked());
        EXPECT_TRUE(banco.campo<QCheckBox>("Check1(4)")->isChecked());
        banco.scrivi("text2(2)", "4").scrivi("Text4(2)", "libera");
        banco.clicca("Check1(2)");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty());
    }
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("02")), 0);
    EXPECT_EQ(sessione().civa.r.codice, QString());
    EXPECT_EQ(sessione().civa.r.aliquota, 4);
    EXPECT_EQ(sessione().civa.r.indetraibile, 100);
    EXPECT_EQ(sessione().civa.r.descrizione, QStringLiteral("libera"));
    ASSERT_EQ(sessione().civa.trova(ChiaveNome, QStringLiteral("09")), 0);
    EXPECT_EQ(sessione().civa.r.indetraibile, 0);
    {
        rtiva finestra;
        BancoProva banco(finestra, servizi_);
        EXPECT_EQ(banco.testo("text2(2)"), QString());
        EXPECT_EQ(banco.testo("Text4(2)"), QString());
        EXPECT_FALSE(banco.campo<QCheckBox>("Check1(2)")->isChecked());
    }

    vistiva vista;
    BancoProva banco(vista, servizi_);
    struct Riga {
        int r;
        const char *codice, *aliquota, *segno, *descrizione;
    };
    const Riga righe[] = {{0, "22", "22", "", "Ordinaria"}, {2, "", "", "", ""},
                          {4, "22I", "22", "X", "Indetraibile"}, {9, "10", "10,5", "", "Ridotta"}};
    for (const Riga& r : righe) {
        const QString n = QStringLiteral("(%1)").arg(r.r);
        EXPECT_EQ(banco.testo("Label1" + n), QLatin1String(r.codice)) << r.r;
        EXPECT_EQ(banco.testo("Label2" + n), QLatin1String(r.aliquota)) << r.r;
        EXPECT_EQ(banco.testo("Label3" + n), QLatin1String(r.segno)) << r.r;
        EXPECT_EQ(banco.testo("Label4" + n), QLatin1String(r.descrizione)) << r.r;
    }
    banco.tasto("Label1(0)", Qt::Key_Escape);
    EXPECT_FALSE(vista.isVisible());
    EXPECT_TRUE(servizi_.messaggi.empty());
}

// A key pressed as the window system delivers it to the active window: it reaches the control that holds the
// focus, or the window itself when no control holds it.
void TastoAllaFinestraAttiva(QWidget* principale, int tasto) {
    QWindow* finestra = principale->windowHandle();
    ASSERT_NE(finestra, nullptr);
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, tasto, Qt::NoModifier, tasto == Qt::Key_Escape ? QString(QChar(27)) : QString());
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(finestra, &e);
    }
    QCoreApplication::processEvents();
}

// "Tabella Iva" in the main window's area, as the menu opens it: Esc closes it when it has just opened, after a
// click on one of its rows, and after a click on its title bar once another window was in front; it opens wide
// enough for its longest description beside the scroll bar of its rows.
TEST_F(TabellaIvaArchivio, LaVistaSiChiudeConEscEMostraOgniDescrizione) {
    AssicuraApplicazioneFinestre();
    QMainWindow principale;
    auto* area = new QMdiArea;
    principale.setCentralWidget(area);
    principale.resize(1366, 768);
    principale.show();
    principale.activateWindow();
    QCoreApplication::processEvents();
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.impostaArea(area);
    registro.registra("vistiva", [] { return new vistiva; }, {Posto::AngoloInAlto});
    registro.registra("altra", [] {
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("Altra"));
        kit::Campo<QLineEdit>(w, QStringLiteral("campo"));
        return w;
    });
    struct Gesto {
        const char* nome;
        std::function<void(QWidget*)> prima;
    };
    const Gesto gesti[] = {
        {"appena aperta", [](QWidget*) {}},
        {"clic su una riga", [](QWidget* w) { ClicDelMouse(w->findChild<QLabel*>(QStringLiteral("Label4(3)"))); }},
        {"clic sul titolo dopo un'altra finestra",
         [&](QWidget* w) {
             MostraFinestra(QStringLiteral("altra"));
             QCoreApplication::processEvents();
             QMdiSubWindow* cornice = SottoFinestraDi(w);
             ASSERT_NE(area->activeSubWindow(), cornice);
             ClicDelMouse(cornice, QPoint(cornice->width() / 2, cornice->contentsMargins().top() / 2));
             QCoreApplication::processEvents();
             ASSERT_EQ(area->activeSubWindow(), cornice);
         }},
    };
    for (const Gesto& g : gesti) {
        SCOPED_TRACE(g.nome);
        QWidget* vista = MostraFinestra(QStringLiteral("vistiva"));
        ASSERT_NE(vista, nullptr);
        QCoreApplication::processEvents();
        QMdiSubWindow* cornice = SottoFinestraDi(vista);
        ASSERT_NE(cornice, nullptr);
        auto* descrizione = vista->findChild<QLabel*>(QStringLiteral("Label4(9)"));
        ASSERT_NE(descrizione, nullptr);
        ASSERT_EQ(descrizione->text(), QStringLiteral("Non imponibili art. 8 c.1 lett. a) b) DPR 633/72"));
        const int serve = descrizione->fontMetrics().horizontalAdvance(descrizione->text());
        EXPECT_GE(descrizione->width(), serve);
        // Whole in the part of the frame that shows the window, a vertical scroll bar included.
        auto* scorrimento = qobject_cast<QScrollArea*>(cornice->widget());
        ASSERT_NE(scorrimento, nullptr);
        EXPECT_LE(descrizione->mapTo(scorrimento->viewport(), QPoint(serve, 0)).x(), scorrimento->viewport()->width());
        g.prima(vista);
        TastoAllaFinestraAttiva(&principale, Qt::Key_Escape);
        EXPECT_EQ(RegistroFinestre::istanza().finestra(QStringLiteral("vistiva")), nullptr);
        QCoreApplication::processEvents();
    }
    for (QMdiSubWindow* s : area->subWindowList()) s->close();
    QCoreApplication::processEvents();
    registro.impostaArea(nullptr);
    registro.rimuovi("vistiva");
    registro.rimuovi("altra");
    EXPECT_TRUE(servizi_.messaggi.empty());
}

}  // namespace
