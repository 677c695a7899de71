// Windows tried along other ways in than their first tests took: "Tabella Iva" opened from the menu inside the
// main window and closed with Esc after clicks and other windows; the reverse-charge window walked backwards with
// Shift+Tab, its self-invoice VAT typed after a double click, a zero-rate or empty code left in either row and the
// registration that follows; the receipts summary's to-date refused at "OK" reached with the mouse; the VAT
// communication lists' "Elimina riga" after a row chosen with the mouse.
#include "../posting/registrazioni_prova.h"
#include "../shell/finestre_prova.h"
#include "../vatcomm/elenchi_prova.h"
#include "banco_prova.h"
#include "iva_prova.h"
#include "valori_prova.h"

#include "common/ui/registro_finestre.h"
#include "journal/ui/finestra_autofattura.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/MCMG.h"
#include "shell/ui/mdiform1.h"
#include "vat/tabella_iva.h"
#include "vat/ui/RIEPCORR.h"
#include "vatcomm/ui/ELENCO.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include "common/posting/registrazione.h"
#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A key as the window system delivers it: to the active window, where Qt passes it to the control with the focus.
void Rottura97Tasto(QWidget* principale, int tasto) {
    QWindow* finestra = principale->windowHandle();
    ASSERT_NE(finestra, nullptr);
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, tasto, Qt::NoModifier, tasto == Qt::Key_Escape ? QString(QChar(27)) : QString());
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(finestra, &e);
    }
    QCoreApplication::processEvents();
}

class Rottura97Principale : public FinestreProva {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        FinestreProva::SetUp();
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
        principale_ = std::make_unique<MDIForm1>();
        principale_->impostaFineProgramma([] {});
        principale_->resize(1366, 768);
        principale_->show();
        principale_->activateWindow();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        principale_.reset();
        MDIForm1::impostaPromemoriaBackup(nullptr);
        FinestreProva::TearDown();
    }
    QWidget* aperta(const char* nome) { return RegistroFinestre::istanza().finestra(QLatin1String(nome)); }
    QMdiSubWindow* cornice(QWidget* w) {
        for (QMdiSubWindow* s : principale_->area()->subWindowList())
            if (s->widget() == w || (s->widget() && s->widget()->isAncestorOf(w))) return s;
        return nullptr;
    }
    std::unique_ptr<MDIForm1> principale_;
};

// "Tabella Iva" as the menu ("e2") opens it: 400 twips from the area's left edge at the top, row 09 whole, and Esc
// closes it after a click on a heading, after a click on one of its rows once another window was in front, and
// after the menu brought it forward again; Esc while another window is in front leaves it open.
TEST_F(Rottura97Principale, TabellaIvaDalMenuSiChiudeConEscDaOgniVia) {
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    QWidget* vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    QMdiSubWindow* c = cornice(vista);
    ASSERT_NE(c, nullptr);
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    EXPECT_EQ(c->pos(), QPoint(qRound(400.0 * dpi / 1440), 0));
    auto* nove = vista->findChild<QLabel*>(QStringLiteral("Label4(9)"));
    ASSERT_NE(nove, nullptr);
    const int serve = nove->fontMetrics().horizontalAdvance(nove->text());
    EXPECT_GE(nove->width(), serve);
    EXPECT_LE(nove->mapTo(c, QPoint(serve, 0)).x(), c->contentsRect().right()) << "row 09 cut by its frame";
    EXPECT_LE(c->geometry().right(), principale_->area()->viewport()->width()) << "frame beyond the area";

    // A click on the scroll bar of its rows, then Esc.
    if (auto* scorrimento = qobject_cast<QScrollArea*>(c->widget()); scorrimento && scorrimento->verticalScrollBar()->isVisible()) {
        QScrollBar* barra = scorrimento->verticalScrollBar();
        ClicDelMouse(barra, QPoint(barra->width() / 2, barra->height() - 4));
        QCoreApplication::processEvents();
        Rottura97Tasto(principale_.get(), Qt::Key_Escape);
        EXPECT_EQ(aperta("vistiva"), nullptr) << "after a click on its scroll bar";
        principale_->EseguiComando(QStringLiteral("e2"));
        QCoreApplication::processEvents();
        vista = aperta("vistiva");
        ASSERT_NE(vista, nullptr);
        c = cornice(vista);
    }
    // A click on a heading, then Esc.
    ClicDelMouse(vista->findChild<QLabel*>(QStringLiteral("Label61")));
    Rottura97Tasto(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after a click on a heading";

    // Another window in front, a click back on a row of the table, Esc: the table closes, the other stays.
    principale_->EseguiComando(QStringLiteral("e2"));
    principale_->EseguiComando(QStringLiteral("v8"));
    QCoreApplication::processEvents();
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    ASSERT_NE(aperta("Parges"), nullptr);
    // Esc while the other window is in front leaves the table open.
    Rottura97Tasto(principale_.get(), Qt::Key_Escape);
    EXPECT_NE(aperta("vistiva"), nullptr) << "Esc meant for the window in front closed the table";
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    ClicDelMouse(vista->findChild<QLabel*>(QStringLiteral("Label4(3)")));
    QCoreApplication::processEvents();
    EXPECT_EQ(principale_->area()->activeSubWindow(), cornice(vista));
    Rottura97Tasto(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after a click on a row behind another window";

    // Brought forward again by the menu while another window is in front, then Esc.
    principale_->EseguiComando(QStringLiteral("e2"));
    principale_->EseguiComando(QStringLiteral("v8"));
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(principale_->area()->activeSubWindow(), cornice(vista));
    Rottura97Tasto(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after the menu brought it forward";

    // Minimised, brought back by the menu, then Esc.
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    vista = aperta("vistiva");
    ASSERT_NE(vista, nullptr);
    cornice(vista)->showMinimized();
    QCoreApplication::processEvents();
    principale_->EseguiComando(QStringLiteral("e2"));
    QCoreApplication::processEvents();
    Rottura97Tasto(principale_.get(), Qt::Key_Escape);
    EXPECT_EQ(aperta("vistiva"), nullptr) << "after it was minimised and brought back";
}

class Rottura97Reverse : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

// Shift+Tab walks the reverse-charge window back along its order, from "Annulla" to the registration date,
// skipping the read-only amounts and the clearing grid: once past the purchase row's VAT code it must not be
// thrown back there by the taxable amount it crosses.
TEST_F(Rottura97Reverse, ShiftTabPercorreLOrdineAlRovescio) {
    MCREVERSEXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "20012024").tasto("text1", Qt::Key_Tab);
    banco.scrivi("text3", "15012024").tasto("text3", Qt::Key_Tab);
    const QStringList ordine = {"text1",      "Text8",     "text2",     "text3",         "text4",     "text7",
                                "text5",      "Combo1",    "Command5",  "controp(0)",    "imponibile(0)",
                                "codiva(0)",  "Text7x",    "text2x",    "text3x",        "text4x",    "text5x",
                                "controp(1)", "codiva(1)", "Text9x",    "command1",      "Command2",  "Command3",
                                "command4"};
    auto indietro = [&](const QString& da, int passi) {
        banco.campo(da)->setFocus();
        QCoreApplication::processEvents();
        QStringList visti{da};
        for (int i = 0; i < passi; ++i) {
            QWidget* f = banco.fuoco();
            if (!f) break;
            QKeyEvent su(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QCoreApplication::sendEvent(f, &su);
            QCoreApplication::processEvents();
            QWidget* ora = banco.fuoco();
            while (ora && ora->objectName().isEmpty() && ora->parentWidget()) ora = ora->parentWidget();
            // The buttons' names are compared without their case.
            visti << (ora ? ora->objectName() : QString());
        }
        return visti.join(' ').toLower().toStdString();
    };
    auto atteso = [&](const QString& da, const QString& a) {
        QStringList parte = ordine.mid(ordine.indexOf(a), ordine.indexOf(da) - ordine.indexOf(a) + 1);
        std::reverse(parte.begin(), parte.end());
        return parte.join(' ').toLower().toStdString();
    };
    QStringList avanti = banco.tab("text1", int(ordine.size()) - 1);
    EXPECT_EQ(avanti.join(' ').toLower().toStdString(), ordine.join(' ').toLower().toStdString());
    EXPECT_EQ(indietro("command4", 14), atteso("command4", "controp(0)"));
    EXPECT_EQ(indietro("controp(0)", 9), atteso("controp(0)", "text1"));
}

// A double click on a VAT amount as the mouse gives it.
void Rottura97DoppioClic(QWidget* w) {
    const QPoint p = w->rect().center();
    QMouseEvent d(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &d);
    QMouseEvent r(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &r);
}

// After 1000 at 22%: a VAT typed into the self-invoice after a double click comes back as the purchase's, and the
// clearing credit follows; a zero-rate code in either row leaves the self-invoice's VAT equal to the purchase's, so
// that the clearing entry balances; an empty code left in the purchase row gives a VAT of 0, shown empty in both
// halves.
// Whatever the window shows, a registration it accepts balances.
TEST_F(Rottura97Reverse, IvaDellAutofatturaCodiceAZeroECodiceVuoto) {
    MCREVERSEXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto lascia = [&](const char* campo, const char* testo) {
        banco.scrivi(campo, testo).tasto(campo, Qt::Key_Tab);
        EXPECT_NE(banco.fuoco(), banco.campo(campo)) << campo << " refused";
    };
    lascia("text1", "20012024");
    lascia("text5", "Bianchi srl");
    lascia("text5x", "Neri Luca");
    lascia("controp(1)", "Vendite merci");
    lascia("controp(0)", "Spese varie");
    banco.scrivi("imponibile(0)", "1000").tasto("imponibile(0)", Qt::Key_Tab);
    lascia("codiva(0)", "22");
    lascia("codiva(1)", "22");
    ASSERT_EQ(banco.testo("importoiva(1)"), "220,00");

    // A zero-rate code in the purchase row empties the purchase VAT, and the self-invoice's with it.
    servizi_.messaggi.clear();
    lascia("codiva(0)", "N2");
    EXPECT_FALSE(servizi_.messaggi.empty());
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.000,00");
    lascia("codiva(0)", "22");
    ASSERT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");

    Rottura97DoppioClic(banco.campo("importoiva(1)"));
    banco.scrivi("importoiva(1)", "50").tasto("importoiva(1)", Qt::Key_Tab);
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.220,00");
    EXPECT_EQ(banco.testo("dare(2)").toStdString(), "220,00");

    // The purchase VAT typed after a double click: the self-invoice, the total and the clearing follow it.
    Rottura97DoppioClic(banco.campo("importoiva(0)"));
    banco.scrivi("importoiva(0)", "100").tasto("importoiva(0)", Qt::Key_Tab);
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "100,00");
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.100,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.100,00");
    EXPECT_EQ(banco.testo("dare(2)").toStdString(), "100,00");
    lascia("codiva(0)", "22");
    ASSERT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");

    servizi_.messaggi.clear();
    lascia("codiva(1)", "N2");
    EXPECT_FALSE(servizi_.messaggi.empty());
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "220,00");
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "220,00");
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.220,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.220,00");
    EXPECT_EQ(banco.testo("dare(1)").toStdString(), "1.000,00");
    EXPECT_EQ(banco.testo("dare(2)").toStdString(), "220,00");
    for (const char* mai : {"dare(0)", "avere(1)", "avere(2)"}) EXPECT_EQ(banco.testo(mai), "") << mai;

    servizi_.messaggi.clear();
    lascia("codiva(0)", "");
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "") << "a VAT of 0 shown";
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "") << "a VAT of 0 shown";
    EXPECT_EQ(banco.testo("text6").toStdString(), "1.000,00");
    EXPECT_EQ(banco.testo("avere(0)").toStdString(), "1.000,00");
    for (const char* mai : {"dare(0)", "avere(1)", "avere(2)"}) EXPECT_EQ(banco.testo(mai), "") << mai;

    // Back to 22 in the purchase row, then the zero-rate code in the self-invoice: the halves differ; the
    // registration refuses or balances.
    lascia("codiva(0)", "22");
    lascia("codiva(1)", "N2");
    banco.scrivi("text2", "RC-9");
    lascia("text7", "4");
    lascia("text2x", "8");
    servizi_.messaggi.clear();
    banco.rispondi({risposta::Si, risposta::Si, risposta::Si}).premi("command1");
    if (!RigheGiornaleScritte().empty()) {
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

class Rottura97Riepilogo : public ::testing::Test {
protected:
    void SetUp() override { PreparaAziendaIva(cartella_); }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

// An out-of-year to-date: the mouse click on "OK" (the focus leaves the field for the button first) says so once
// and gives the field back; "Annulla" with the mouse, and another window in front, say nothing.
TEST_F(Rottura97Riepilogo, LaDataFinaleFuoriAnnoConIlMouse) {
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

class Rottura97Elenco : public ConElenchi {};

std::vector<int> Rottura97Scelte(QTableView* v) {
    std::vector<int> r;
    for (const QModelIndex& i : v->selectionModel()->selectedRows()) r.push_back(i.row());
    std::sort(r.begin(), r.end());
    return r;
}

// A row chosen with the mouse: "Elimina riga" answered No keeps the rows and the choice; answered Sì twice it
// removes the row and then the one that took its place.
TEST_F(Rottura97Elenco, EliminaRigaDopoUnClicERispostaNo) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto nomi = [&] {
        QStringList n;
        for (const RigaElenco& r : finestra.elenco(SezioneElenco::FE)) n << r.celle[0];
        return n;
    };
    for (const char* nome : {"A", "B", "C", "D"}) {
        RigaElenco r = RigaElenco::vuota(12);
        r.imposta(0, QLatin1String(nome));
        finestra.elenco(SezioneElenco::FE).push_back(r);
    }
    finestra.aggiornaElenco(SezioneElenco::FE);
    auto* fe = banco.campo<QTableView>("XPLV1");
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    for (int i = 0; i < schede->count(); ++i)
        if (schede->widget(i)->isAncestorOf(fe)) schede->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QPoint dove = fe->visualRect(fe->model()->index(1, 0)).center();
    QWidget* sotto = finestra.childAt(fe->viewport()->mapTo(&finestra, dove));
    ASSERT_EQ(sotto, fe->viewport()) << (sotto ? sotto->objectName().toStdString() : std::string("nothing"))
                                    << " visible " << fe->isVisible() << " at " << dove.x() << "," << dove.y();
    ClicDelMouse(fe->viewport(), dove);
    ASSERT_EQ(Rottura97Scelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::No}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(Rottura97Scelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(Rottura97Scelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A", "D"}));
    // The keyboard moves the choice: Down, then "Elimina riga".
    fe->setFocus();
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(fe, &giu);
    ASSERT_EQ(Rottura97Scelte(fe), std::vector<int>{1});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(), (QStringList{"A"}));
    EXPECT_EQ(Rottura97Scelte(fe), std::vector<int>{0});
}

}  // namespace

namespace {

// The first line of the registration of operation `codice` among the journal lines written.
QString Rottura97Numero(const char* codice) {
    for (const RecMC& r : RigheGiornaleScritte())
        if (r.tipoOperazione == QLatin1String(codice)) return r.numeroRegistrazione;
    ADD_FAILURE() << "no registration " << codice;
    return {};
}

// A self-invoiced purchase whose VAT is 0 (0,05 at 4%), saved, as each revision window shows it again: the
// purchase and the self-invoice with their VAT empty as the entry showed it and kept it, the clearing with its
// amounts.
TEST_F(Rottura97Reverse, UnaIvaZeroRegistrataSiRivedeVuota) {
    {
        MCREVERSEXX finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        auto lascia = [&](const char* campo, const char* testo) {
            banco.scrivi(campo, testo).tasto(campo, Qt::Key_Tab);
            EXPECT_NE(banco.fuoco(), banco.campo(campo)) << campo << " refused";
        };
        lascia("text1", "20012024");
        lascia("text5", "Bianchi srl");
        lascia("text5x", "Neri Luca");
        lascia("controp(1)", "Vendite merci");
        lascia("codiva(1)", "4");
        lascia("controp(0)", "Spese varie");
        banco.scrivi("imponibile(0)", "0,05").tasto("imponibile(0)", Qt::Key_Tab);
        lascia("codiva(0)", "4");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
        banco.scrivi("text2", "RC-2");
        lascia("text7", "4");
        lascia("text2x", "8");
        servizi_.messaggi.clear();
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        EXPECT_TRUE(ContabilitaCoerente());
    }
    // What was kept: the VAT of 0 empty, as the entry showed it.
    for (const char* codice : {"fa", "fv"}) {
        std::vector<RecTT> salvate;
        ASSERT_FALSE(RigheSalvate(Rottura97Numero(codice), salvate));
        ASSERT_EQ(salvate.size(), 1u) << codice;
        EXPECT_EQ(salvate[0].colonna4.toStdString(), "") << codice;
    }
    {
        MCFA2 revisione;
        ASSERT_TRUE(revisione.apriRevisione(Rottura97Numero("fa")));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("imponibile(0)").toStdString(), "0,05");
        EXPECT_EQ(banco.testo("codiva(0)").toStdString(), "4");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        revisione.close();
    }
    {
        mcfv2 revisione;
        ASSERT_TRUE(revisione.apriRevisione(Rottura97Numero("fv")));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("imponibile(0)").toStdString(), "0,05");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        revisione.close();
    }
    {
        MCMG2 revisione;
        ASSERT_TRUE(revisione.apriRevisione(Rottura97Numero("mg")));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("conto(0)").toStdString(), "Neri Luca");
        EXPECT_EQ(banco.testo("avere(0)").toStdString(), "0,05");
        EXPECT_EQ(banco.testo("conto(1)").toStdString(), "Vendite merci");
        EXPECT_EQ(banco.testo("dare(1)").toStdString(), "0,05");
        revisione.close();
    }
}

// The intra-EU form: a row whose VAT is 0 shows it empty beside a row with VAT; the self-invoice sums them; the
// clearing lines the form never fills stay empty; the saved purchase comes back in its revision as shown.
TEST_F(Rottura97Reverse, IntraUnaRigaConIvaZeroAccantoAUnaConIva) {
    {
        MCINTRAXX finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi("text1", "20012024").esci("text1");
        banco.scrivi("text2", "UE-2");
        banco.scrivi("text3", "15012024").esci("text3");
        banco.scrivi("text7", "7").esci("text7");
        banco.scrivi("text5", "Bianchi srl").esci("text5");
        for (const char* cella : {"dare(0)", "avere(1)", "avere(2)", "avere(0)", "dare(1)", "dare(2)", "text6"})
            EXPECT_EQ(banco.testo(cella).toStdString(), "") << cella << " after the supplier";
        const char* righe[][3] = {{"Spese varie", "100", "22"}, {"Affitti passivi", "0,05", "4"}};
        for (int i = 0; i < 2; ++i) {
            const QString n = QStringLiteral("(%1)").arg(i);
            banco.scrivi("controp" + n, righe[i][0]).esci("controp" + n);
            banco.scrivi("imponibile" + n, righe[i][1]).esci("imponibile" + n);
            banco.scrivi("codiva" + n, righe[i][2]).esci("codiva" + n);
        }
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "22,00");
        EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
        for (const char* vuota : {"imponibile(2)", "importoiva(2)", "dare(0)", "avere(1)", "avere(2)"})
            EXPECT_EQ(banco.testo(vuota).toStdString(), "") << vuota;
        banco.scrivi("text2x", "5").esci("text2x");
        banco.scrivi("text5x", "Neri Luca").esci("text5x");
        banco.scrivi("controp(6)", "Vendite merci").esci("controp(6)");
        banco.scrivi("codiva(6)", "22").esci("codiva(6)");
        EXPECT_EQ(banco.testo("imponibile(6)").toStdString(), "100,05");
        EXPECT_EQ(banco.testo("importoiva(6)").toStdString(), "22,00");
        EXPECT_EQ(banco.testo("text6").toStdString(), "122,05");
        EXPECT_EQ(banco.testo("avere(0)").toStdString(), "122,05");
        EXPECT_EQ(banco.testo("dare(2)").toStdString(), "22,00");
        // Every purchase VAT 0: the self-invoice's VAT shows empty too; back to 22 it comes back.
        banco.scrivi("codiva(0)", "N2").esci("codiva(0)");
        EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "");
        EXPECT_EQ(banco.testo("importoiva(6)").toStdString(), "");
        EXPECT_EQ(banco.testo("text6").toStdString(), "100,05");
        EXPECT_EQ(banco.testo("avere(0)").toStdString(), "100,05");
        banco.scrivi("codiva(0)", "22").esci("codiva(0)");
        EXPECT_EQ(banco.testo("importoiva(6)").toStdString(), "22,00");
        EXPECT_EQ(banco.testo("dare(2)").toStdString(), "22,00");
        for (const char* mai : {"dare(0)", "avere(1)", "avere(2)"}) EXPECT_EQ(banco.testo(mai).toStdString(), "") << mai;
        servizi_.messaggi.clear();
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        EXPECT_TRUE(ContabilitaCoerente());
    }
    MCFA2 revisione;
    ASSERT_TRUE(revisione.apriRevisione(Rottura97Numero("fa")));
    BancoProva banco(revisione, servizi_);
    EXPECT_EQ(banco.testo("importoiva(0)").toStdString(), "22,00");
    EXPECT_EQ(banco.testo("imponibile(1)").toStdString(), "0,05");
    EXPECT_EQ(banco.testo("importoiva(1)").toStdString(), "");
    revisione.close();
}

}  // namespace

namespace {

// The main window started with the background "Stile 1": "Condizioni pagamento" ("v2") shows the ordinary window
// with the main window's background picture; with the alternative window chosen it shows REGPAG2, with plain
// frames and no background, at the ordinary one's height.
class Rottura97Stile : public FinestreProva {};

TEST_F(Rottura97Stile, CondizioniPagamentoConLoStileUno) {
    AssicuraApplicazioneFinestre();
    cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
    sessione().param.r.stileSfondo = 1;
    sessione().param.r.condizioniAlternative = QString();
    struct Ripristina {
        ~Ripristina() {
            sessione().param.r.stileSfondo = 0;
            sessione().param.r.condizioniAlternative = QString();
        }
    } ripristina;
    auto principale = std::make_unique<MDIForm1>();
    principale->impostaFineProgramma([] {});
    principale->resize(1366, 768);
    principale->show();
    QCoreApplication::processEvents();
    auto conSfondo = [](QWidget* w) {
        return w->autoFillBackground() && !w->palette().brush(QPalette::Window).texture().isNull();
    };
    principale->EseguiComando(QStringLiteral("v2"));
    QCoreApplication::processEvents();
    QWidget* ordinaria = RegistroFinestre::istanza().finestra(QStringLiteral("REGPAG"));
    ASSERT_NE(ordinaria, nullptr);
    EXPECT_TRUE(conSfondo(ordinaria)) << "REGPAG without the background of Stile 1";
    QPoint posto;
    for (QMdiSubWindow* s : principale->area()->subWindowList())
        if (s->widget() == ordinaria || s->isAncestorOf(ordinaria)) posto = s->pos();
    ChiudiFinestra(ordinaria);
    QCoreApplication::processEvents();

    sessione().param.r.condizioniAlternative = QStringLiteral("1");
    principale->EseguiComando(QStringLiteral("v2"));
    QCoreApplication::processEvents();
    QWidget* alternativa = RegistroFinestre::istanza().finestra(QStringLiteral("REGPAG2"));
    ASSERT_NE(alternativa, nullptr);
    EXPECT_EQ(RegistroFinestre::istanza().finestra(QStringLiteral("REGPAG")), nullptr);
    EXPECT_FALSE(conSfondo(alternativa));
    for (QMdiSubWindow* s : principale->area()->subWindowList())
        if (s->widget() == alternativa || s->isAncestorOf(alternativa)) {
            EXPECT_EQ(s->pos().y(), posto.y());
        }
    principale.reset();
    MDIForm1::impostaPromemoriaBackup(nullptr);
}

}  // namespace

namespace {

// Shift+Tab across a purchase row of the intra-EU form goes back from the VAT code to the taxable amount and on
// to the counterpart, as it does in the reverse-charge form.
TEST_F(Rottura97Reverse, IntraShiftTabAttraversaUnaRiga) {
    MCINTRAXX finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "20012024").esci("text1");
    banco.campo("codiva(1)")->setFocus();
    QCoreApplication::processEvents();
    QStringList visti{"codiva(1)"};
    for (int i = 0; i < 2; ++i) {
        QKeyEvent su(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::sendEvent(banco.fuoco(), &su);
        QCoreApplication::processEvents();
        visti << (banco.fuoco() ? banco.fuoco()->objectName() : QString());
    }
    EXPECT_EQ(visti.join(' ').toStdString(), "codiva(1) imponibile(1) controp(1)");
}

}  // namespace
