// The communication window driven as the user does: the frontispiece and its reactions, the parameters, a load
// of the issued invoices, a row removed, a DF row typed, and the year rule.
#include "../shell/finestre_prova.h"
#include "elenchi_prova.h"
#include "data_cliccata_prova.h"

#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "common/ui/campi/campo_parte.h"
#include "common/ui/campi/suggerimento.h"
#include "common/ui/menu_contesto.h"
#include "common/ui/registro_finestre.h"
#include "vat/tabella_iva.h"
#include "vatcomm/ui/dialoghi_elenco.h"
#include "vatcomm/ui/ELENCO.h"
#include "vatcomm/ui/modello_elenco.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace plimo::prova {
namespace {

class FinestraElenco : public ConElenchi {
protected:
    void SetUp() override {
        ConElenchi::SetUp();
        TabellaCodiciIva t;
        t[0].codice = QStringLiteral("22");
        t[2].codice = QStringLiteral("10");  // row 1 stays empty: no item
        t[3].codice = QStringLiteral("FC");
        ASSERT_FALSE(ScriviTabellaIva(t));
    }
};

TEST_F(FinestraElenco, FrontespizioCaricamentoEdEliminazione) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(banco.campo<QTabWidget>("TabPro1")->currentIndex(), 10);
    EXPECT_EQ(banco.testo("text3"), "ALFA SRL");
    EXPECT_EQ(banco.testo("text10"), "2013");
    auto* label5 = banco.campo<QLabel>("Label5");
    EXPECT_TRUE(label5->text().endsWith("Spesometro/12345678903-2013.spe")) << label5->text().toStdString();

    // The fiscal code names the file with its letters and digits only; an empty one hides the label.
    banco.scrivi("text1", " ab/12 ").esci("text1");
    EXPECT_TRUE(label5->text().endsWith("Spesometro/ab12-2013.spe"));
    EXPECT_EQ(banco.testo("text1"), " ab/12 ");
    banco.scrivi("text1", "").esci("text1");
    EXPECT_TRUE(label5->isHidden());

    // The options react also when set from code.
    EXPECT_FALSE(banco.campo("text500")->isEnabled());
    banco.campo<QRadioButton>("Option2")->setChecked(true);
    EXPECT_TRUE(banco.campo("text500")->isEnabled());
    EXPECT_FALSE(banco.campo("text3")->isEnabled());
    banco.campo<QRadioButton>("Option11")->setChecked(true);
    banco.scrivi("Text650", "12a3");
    EXPECT_EQ(banco.testo("Text650"), "123");
    EXPECT_EQ(servizi.beep_, 1);
    banco.campo<QRadioButton>("Option10")->setChecked(true);
    EXPECT_EQ(banco.testo("Text650"), "");
    EXPECT_FALSE(banco.campo("Text650")->isEnabled());

    // The code boxes hold the table's codes in row order; Delete clears a choice.
    auto* escluso = banco.campo<QComboBox>("Combo1A(1)");
    ASSERT_EQ(escluso->count(), 3);
    EXPECT_EQ(escluso->itemText(1), "10");
    escluso->setCurrentIndex(2);
    auto* x1 = banco.campo<QComboBox>("ComboX1");
    x1->setCurrentIndex(0);
    banco.tasto("ComboX1", Qt::Key_Delete);
    EXPECT_EQ(x1->currentIndex(), -1);

    registroEsempio();
    banco.premi("command2");
    auto* vista = banco.campo<QTableView>("XPLV1");
    ASSERT_EQ(vista->model()->rowCount(), 1);
    EXPECT_EQ(vista->model()->index(0, 0).data().toString(), "Alfa & Beta Srl");
    EXPECT_EQ(finestra.elenco(SezioneElenco::FE)[0].celle[0], "Alfa && Beta Srl");
    EXPECT_TRUE(vista->isColumnHidden(10));

    // Removal: No keeps the row; Yes without a selection removes nothing; Yes with the row selected removes it.
    banco.rispondi({risposta::No}).premi("command4");
    vista->clearSelection();
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(vista->model()->rowCount(), 1);
    vista->selectRow(0);
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(vista->model()->rowCount(), 0);
    EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("Eliminare dall'elenco la riga selezionata? "));

    // A DF row typed on its tab.
    banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(6);
    banco.scrivi("Text700", "Gamma");
    EXPECT_EQ(SuggerimentoAttuale(), TestoSuggerimentoF5);  // entering the name
    banco.esci("Text700");
    EXPECT_EQ(SuggerimentoAttuale(), "");
    EXPECT_EQ(banco.testo("Text702"), "RSSMRA80A01H501U");
    banco.scrivi("Text703", "05032013").scrivi("Text705", "4000,5").premi("XPButton2013");
    EXPECT_EQ(banco.fuoco(), banco.campo("Text700"));  // back to the name for the next operation
    EXPECT_EQ(SuggerimentoAttuale(), TestoSuggerimentoF5);
    ASSERT_EQ(finestra.elenco(SezioneElenco::DF).size(), 1u);
    EXPECT_EQ(finestra.elenco(SezioneElenco::DF)[0].celle,
              (QStringList{"Gamma", "RSSMRA80A01H501U", "05/03/2013", "4.000,50", "", ""}));
    EXPECT_EQ(banco.testo("Text702"), "");
}

// The wheel over a combo that the user has not entered leaves its choice alone: what the communication states is
// only ever chosen; once the combo has the focus the wheel moves its choice.
TEST_F(FinestraElenco, LaRotellaSopraUnaSceltaSenzaFuocoNonLaCambia) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    finestra.resize(1366, 768);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(0);
    auto* combo = banco.campo<QComboBox>("combo2");
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->focusPolicy() & Qt::WheelFocus, Qt::StrongFocus);  // the wheel gives it no focus
    auto rotella = [&] {
        const QPointF centro = QRectF(combo->rect()).center();
        QWheelEvent giro(centro, combo->mapToGlobal(centro), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &giro);
    };
    banco.campo("text9")->setFocus();
    for (int i = 0; i < 3; ++i) rotella();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(combo->currentText().isEmpty());
    prova::MossaVerso(combo, Qt::MouseFocusReason);
    ASSERT_TRUE(combo->hasFocus());
    rotella();
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(FinestraElenco, CopiaNelFoglioESfoglia) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    RigaElenco r = RigaElenco::vuota(12);
    r.imposta(0, QStringLiteral("Rossi && Figli"));
    r.imposta(5, QStringLiteral("1234"), codice_cella::Importo);
    r.imposta(10, QStringLiteral(" 1"));
    finestra.elenco(SezioneElenco::FE).push_back(r);
    finestra.aggiornaElenco(SezioneElenco::FE);
    banco.premi("XPButton201");
    const FoglioDati& f = finestraFoglio().foglio();
    EXPECT_EQ(f.testo(1, 1), "Nominativo");
    EXPECT_EQ(f.testo(1, 10), "Noleggio");
    EXPECT_EQ(f.testo(1, 11), "");  // "Registro" is not copied
    EXPECT_EQ(f.testo(2, 1), "Rossi & Figli");
    EXPECT_EQ(f.valore(2, 6).tipo, ValoreCella::Tipo::Testo);  // amounts arrive as texts
    EXPECT_EQ(f.testo(2, 6), "1234");

    // "Sfoglia" in the data folder's "Spesometro"; a cancelled choice keeps the label.
    servizi.fileScelti = {QStringLiteral("/dati/Spesometro/x-2013.spe"), QString()};
    banco.premi("XPButton2028");
    EXPECT_EQ(banco.campo<QLabel>("Label999")->text(), "/dati/Spesometro/x-2013.spe");
    banco.premi("XPButton2028");
    EXPECT_EQ(banco.campo<QLabel>("Label999")->text(), "/dati/Spesometro/x-2013.spe");
}

TEST_F(FinestraElenco, DialogoFattureEmesse) {
    std::vector<RigaElenco> fe;
    int aggiornamenti = 0;
    DialogoDocumento dialogo(DialogoElenco::ELENCO2, fe, [&] { ++aggiornamenti; });
    BancoProva banco(dialogo, servizi);
    EXPECT_EQ(dialogo.windowTitle(), "Inserimento manuale nell'elenco fatture emesse");
    banco.scrivi("text1", "Noi").esci("text1");  // not a customer of the chart: refused
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 1);
    banco.scrivi("text1", "Alfa & Beta Srl").esci("text1");
    EXPECT_EQ(banco.testo("Label4"), "01234567897");
    banco.scrivi("text3", "20032013").scrivi("Text2", "12").scrivi("text4", "1500").scrivi("text5", "330");
    banco.premi("command1");
    ASSERT_EQ(fe.size(), 1u);
    EXPECT_EQ(fe[0].celle.mid(0, 7),
              (QStringList{"Alfa && Beta Srl", "01234567897", "", "20/03/2013", "12", "1500", "330"}));
    EXPECT_EQ(fe[0].nascosto, "00200");
    EXPECT_EQ(aggiornamenti, 1);
    EXPECT_EQ(banco.testo("text1"), "");
    // Another name typed after the lookup empties the labels: the insertion refuses it until it is looked up.
    banco.scrivi("text1", "Alfa & Beta Srl").esci("text1");
    banco.scrivi("text3", "21032013").scrivi("text4", "10");
    banco.campo<QLineEdit>("text1")->setText(QStringLiteral("Gamma"));
    EXPECT_EQ(banco.testo("Label2"), "");
    dialogo.inserisci();
    EXPECT_EQ(fe.size(), 1u);
}

// In the main window's area, as the program shows it: a wrong VAT number is told when "Partita IVA" is left, and
// clicks on the tab bar's scroll arrows neither take the focus from the field nor tell the number again.
TEST_F(FinestraElenco, LeFrecceDellaBarraLascianoIlFuocoDoveSta) {
    QMainWindow principale;
    auto* area = new QMdiArea;
    principale.setCentralWidget(area);
    principale.resize(1366, 768);
    principale.show();
    principale.activateWindow();
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.impostaArea(area);
    registro.registra("ELENCO", [] { return new ELENCO; });
    QWidget* finestra = MostraFinestra("ELENCO");
    ASSERT_NE(finestra, nullptr);
    BancoProva banco(*finestra, servizi);
    QCoreApplication::processEvents();  // at its size in the area the bar is too narrow for every tab
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    QWidget* campo = banco.campo("text2");
    for (int i = 0; i < schede->count(); ++i)
        if (schede->widget(i)->isAncestorOf(campo)) schede->setCurrentIndex(i);
    QToolButton* freccia = nullptr;
    for (QToolButton* b : schede->tabBar()->findChildren<QToolButton*>())
        if (b->isVisible() && b->isEnabled()) freccia = b;
    ASSERT_NE(freccia, nullptr);

    banco.scrivi("text2", "12345678901");
    prova::MossaVerso(campo, Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);
    for (int i = 0; i < 3; ++i) ClicDelMouse(freccia);
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(QApplication::focusWidget(), campo);

    banco.esci("text2");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "La partita iva inserita non è corretta");
    QWidget* dopo = QApplication::focusWidget();
    EXPECT_NE(dopo, campo);
    for (int i = 0; i < 3; ++i) ClicDelMouse(freccia);
    EXPECT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), dopo);

    registro.impostaArea(nullptr);
    registro.rimuovi("ELENCO");
}

TEST_F(FinestraElenco, RegolaDellAnno) {
    struct Caso {
        const char* anno;
        const char* inizio;  // of the message; empty: none
        bool abilitata;
    };
    for (const Caso& c : {Caso{"2012", "L'anno contabile è il 2012.", true}, Caso{"2011", "", true},
                          Caso{"2014", "L'anno contabile non è il 2013.", false}}) {
        sessione().annoContabile = QLatin1String(c.anno);
        servizi.messaggi.clear();
        ELENCO finestra;
        BancoProva banco(finestra, servizi);
        EXPECT_EQ(banco.campo("TabPro1")->isEnabled(), c.abilitata) << c.anno;
        if (*c.inizio) {
            ASSERT_EQ(servizi.messaggi.size(), 1u) << c.anno;
            EXPECT_TRUE(servizi.messaggi[0].testo.startsWith(QString::fromUtf8(c.inizio)));
            EXPECT_EQ(servizi.messaggi[0].titolo, "Attenzione");
        } else {
            EXPECT_TRUE(servizi.messaggi.empty()) << c.anno;
        }
    }
}

// A wrong VAT number is told when the user leaves "Partita IVA" for another field, not when the edit menu opens on
// it or another window is used for a while: the field keeps the focus, and the number is told once on leaving.
TEST_F(FinestraElenco, LaPartitaIvaErrataSiDiceSoloUscendoDalCampo) {
    InstallaMenuContesto();
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    QWidget* campo = banco.campo("text2");
    for (int i = 0; i < schede->count(); ++i)
        if (schede->widget(i)->isAncestorOf(campo)) schede->setCurrentIndex(i);
    finestra.activateWindow();
    banco.scrivi("text2", "12345678901");
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);

    for (int volta = 0; volta < 2; ++volta) {
        QContextMenuEvent destro(QContextMenuEvent::Mouse, QPoint(3, 3), campo->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(campo, &destro);
        QCoreApplication::processEvents();
        auto* menu = finestra.findChild<QMenu*>("PopMenu1");
        ASSERT_NE(menu, nullptr);
        menu->hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), campo);

        UnAltraFinestraDavanti(finestra);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
    EXPECT_TRUE(servizi.messaggi.empty());

    banco.esci("text2");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "La partita iva inserita non è corretta");
    EXPECT_NE(QApplication::focusWidget(), campo);
}

// A wrong VAT number or a DF name is not looked at when the window is left with it: "Chiudi" clicked or the close
// box closes the window with no message.
TEST_F(FinestraElenco, UscendoDallaFinestraNonSiControllaNulla) {
    struct Caso {
        const char* campo;
        const char* testo;
        bool conChiudi;  // "Chiudi" clicked, else the close box
    };
    const Caso casi[] = {{"text2", "12345678901", true}, {"text2", "12345678901", false}, {"Text700", "Gamma", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + (c.conChiudi ? " Chiudi" : " close box"));
        servizi.messaggi.clear();
        ELENCO finestra;
        BancoProva banco(finestra, servizi);
        const QString nome = QLatin1String(c.campo);
        auto* schede = banco.campo<QTabWidget>("TabPro1");
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(banco.campo(nome))) schede->setCurrentIndex(i);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi(nome, QLatin1String(c.testo));
        ASSERT_EQ(QApplication::focusWidget(), banco.campo(nome));
        if (c.conChiudi) banco.clicca("command1");
        else finestra.close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(finestra.isVisible());
        EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
        EXPECT_EQ(banco.testo("Text702"), "");  // no lookup of the name
    }
}

// A right click in the field `nome` and the item `voce` chosen in the edit menu shown, as a person does.
void DalMenu(BancoProva& banco, QWidget& finestra, const char* nome, const char* voce) {
    QWidget* w = banco.campo(QLatin1String(nome));
    const QPoint punto = w->rect().center();
    QContextMenuEvent destro(QContextMenuEvent::Mouse, punto, w->mapToGlobal(punto));
    QCoreApplication::sendEvent(w, &destro);
    EXPECT_EQ(banco.fuoco(), w);
    auto* menu = finestra.findChild<QMenu*>(QStringLiteral("PopMenu1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    ScegliNelMenu(menu, QString::fromUtf8(voce), false);
    elabora();
}

// The dates that start again from the year's mask on entering keep what was typed when the edit menu (right click)
// hands the focus back: the menu selects, copies and pastes the date itself.
TEST_F(FinestraElenco, IlMenuModificaCopiaLaDataScritta) {
    InstallaMenuContesto();
    struct Caso {
        const char* campo;
        const char* altrove;  // another field of the same page, pasted over
        bool dialogo;         // the manual entry of an issued invoice, else the communication window's tab
    };
    for (const Caso& c : {Caso{"text3", "Text2", true}, Caso{"Text703", "Text702", false},
                          Caso{"Text811", "text812", false}, Caso{"Text911", "Text912", false}}) {
        SCOPED_TRACE(c.campo);
        std::vector<RigaElenco> fe;
        std::unique_ptr<QWidget> finestra;
        if (c.dialogo)
            finestra = std::make_unique<DialogoDocumento>(DialogoElenco::ELENCO2, fe, [] {});
        else
            finestra = std::make_unique<ELENCO>();
        BancoProva banco(*finestra, servizi);
        QWidget* campo = banco.campo(QLatin1String(c.campo));
        if (auto* schede = finestra->findChild<QTabWidget*>(QStringLiteral("TabPro1")))
            for (int i = 0; i < schede->count(); ++i)
                if (schede->widget(i)->isAncestorOf(campo)) schede->setCurrentIndex(i);
        finestra->activateWindow();
        QCoreApplication::processEvents();
        const auto dalMenu = [&](const char* nome, const char* voce) { DalMenu(banco, *finestra, nome, voce); };
        banco.scrivi(QLatin1String(c.campo), QStringLiteral("05032013"));
        ASSERT_EQ(banco.testo(QLatin1String(c.campo)), "05/03/2013");
        QApplication::clipboard()->clear();

        dalMenu(c.campo, "Seleziona tutto");
        dalMenu(c.campo, "Copia");
        EXPECT_EQ(banco.testo(QLatin1String(c.campo)), "05/03/2013");
        EXPECT_EQ(QApplication::clipboard()->text(), "05/03/2013");
        dalMenu(c.altrove, "Seleziona tutto");
        dalMenu(c.altrove, "Incolla");
        EXPECT_EQ(banco.testo(QLatin1String(c.altrove)), "05/03/2013");
        EXPECT_EQ(banco.testo(QLatin1String(c.campo)), "05/03/2013");
        dalMenu(c.campo, "Seleziona tutto");
        dalMenu(c.campo, "Incolla");
        EXPECT_EQ(banco.testo(QLatin1String(c.campo)), "05/03/2013");
    }
}

// The notes' dialogs: Tab runs through the fields to the buttons and round again, past the credit note box.
TEST_F(FinestraElenco, OrdineDiTabulazioneDelleNote) {
    struct Caso {
        DialogoElenco dialogo;
        QStringList giro;
    };
    const Caso casi[] = {
        {DialogoElenco::ELENCO2CC, {"text1", "text3", "Text2", "text4", "text5", "command1", "command2", "text1"}},
        {DialogoElenco::ELENCO3CA, {"text1", "text3", "text4", "text5", "command1", "command2", "text1"}},
    };
    for (const Caso& c : casi) {
        std::vector<RigaElenco> note;
        DialogoDocumento dialogo(c.dialogo, note, [] {});
        BancoProva banco(dialogo, servizi);
        EXPECT_EQ(banco.tab(QStringLiteral("text1"), static_cast<int>(c.giro.size()) - 1), c.giro)
            << dialogo.windowTitle().toStdString();
        EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
    }
}

// The DF name is selected on entering it; the edit menu hands the focus back without selecting it, so "Incolla"
// adds at the cursor, and the tax code is looked up when the user leaves the field.
TEST_F(FinestraElenco, IlMenuModificaIncollaNelNomeDF) {
    InstallaMenuContesto();
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(6);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("Text700", "Gam");
    QApplication::clipboard()->setText(QStringLiteral("ma"));
    DalMenu(banco, finestra, "Text700", "Incolla");
    EXPECT_EQ(banco.testo("Text700"), "Gamma");
    EXPECT_EQ(banco.testo("Text702"), "");
    banco.esci("Text700");
    EXPECT_EQ(banco.testo("Text702"), "RSSMRA80A01H501U");
    EXPECT_TRUE(servizi.messaggi.empty());
}

// The rows chosen in a list stay chosen while rows are added and removed: with B and D chosen in FE, "Elimina riga"
// takes B and then D, and once no row is chosen the one that takes the place of the row removed (the new last)
// is; a row chosen in DF stays chosen while others are inserted, and once it is removed the row that takes its
// place is the chosen one, so that "Elimina riga" goes on down the list. Headers and cells are both in Courier
// New 9.
TEST_F(FinestraElenco, LeRigheScelteRestanoTraUnaRimozioneEUnInserimento) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    auto nomi = [&](SezioneElenco s) {
        QStringList n;
        for (const RigaElenco& r : finestra.elenco(s)) n << r.celle[0];
        return n;
    };
    auto* fe = banco.campo<QTableView>("XPLV1");
    for (const char* nome : {"A", "B", "C", "D"}) {
        RigaElenco r = RigaElenco::vuota(12);
        r.imposta(0, QLatin1String(nome));
        finestra.elenco(SezioneElenco::FE).push_back(r);
    }
    finestra.aggiornaElenco(SezioneElenco::FE);
    for (int riga : {1, 3})
        fe->selectionModel()->select(fe->model()->index(riga, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(SezioneElenco::FE), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(RigheSelezionate(fe), std::vector<int>{2});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(SezioneElenco::FE), (QStringList{"A", "C"}));
    EXPECT_EQ(RigheSelezionate(fe), std::vector<int>{1});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_EQ(nomi(SezioneElenco::FE), (QStringList{"A"}));
    EXPECT_EQ(RigheSelezionate(fe), std::vector<int>{0});
    banco.rispondi({risposta::Si}).premi("command4");
    EXPECT_TRUE(nomi(SezioneElenco::FE).isEmpty());

    banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(6);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto* df = banco.campo<QTableView>("XPLV7");
    std::vector<std::pair<int, int>> inserite;  // what the view was told of each insertion
    QObject::connect(df->model(), &QAbstractItemModel::rowsInserted, df,
                     [&](const QModelIndex&, int prima, int ultima) { inserite.emplace_back(prima, ultima); });
    auto inserisci = [&](const char* nome) {
        banco.scrivi("Text700", QLatin1String(nome)).scrivi("Text702", "RSSMRA80A01H501U");
        banco.scrivi("Text703", "05032013").scrivi("Text705", "4000").premi("XPButton2013");
    };
    inserisci("Primo");
    ClicDelMouse(df->viewport(), df->visualRect(df->model()->index(0, 0)).center());
    inserisci("Secondo");
    inserisci("Terzo");
    ASSERT_EQ(nomi(SezioneElenco::DF), (QStringList{"Primo", "Secondo", "Terzo"}));
    EXPECT_EQ(inserite, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(RigheSelezionate(df), std::vector<int>{0});
    for (const QStringList& restano : {QStringList{"Secondo", "Terzo"}, QStringList{"Terzo"}, QStringList{}}) {
        banco.rispondi({risposta::Si}).premi("XPButton2014");
        EXPECT_EQ(nomi(SezioneElenco::DF), restano);
        EXPECT_EQ(df->model()->rowCount(), restano.size());
        if (!restano.isEmpty()) {
            EXPECT_EQ(RigheSelezionate(df), std::vector<int>{0});
        }
    }

    for (QTableView* vista : finestra.findChildren<QTableView*>()) {
        SCOPED_TRACE(vista->objectName().toStdString());
        for (const QFont& f : {vista->font(), vista->horizontalHeader()->font()}) {
            EXPECT_EQ(f.family(), QStringLiteral("Courier New"));
            EXPECT_EQ(f.pointSize(), 9);
        }
    }
}

// A date typed is the date kept. The dates of the DF, FN and SE rows start again from the year's mask on every
// entry; the frontispiece's dates and the birth dates keep what they show. A click back in the middle of a date
// followed by a whole date typed gives the date typed, in the field and in what is kept of it.
TEST_F(FinestraElenco, UnaDataRiscrittaDopoUnClicEQuellaTenuta) {
    InstallaMenuContesto();
    struct Caso {
        const char* campo;
        bool mantiene;
        std::function<void(BancoProva&)> riempi;
        std::function<QString(ELENCO&, BancoProva&)> tenuta;  // what the window keeps of the date
    };
    auto ultima = [](ELENCO& f, SezioneElenco s, int colonna) {
        return f.elenco(s).empty() ? QString() : f.elenco(s).back().celle.value(colonna);
    };
    const Caso casi[] = {
        {"Text703", false, [](BancoProva& b) { b.scrivi("Text702", "RSSMRA80A01H501U").scrivi("Text705", "4000"); },
         [&](ELENCO& f, BancoProva& b) {
             b.premi("XPButton2013");
             return ultima(f, SezioneElenco::DF, 2);
         }},
        {"Text811", false, [](BancoProva& b) { b.scrivi("Text813", "100"); },
         [&](ELENCO& f, BancoProva& b) {
             b.premi("XPButton2016");
             return ultima(f, SezioneElenco::FN, 10);
         }},
        {"Text911", false, [](BancoProva& b) { b.scrivi("Text913", "100"); },
         [&](ELENCO& f, BancoProva& b) {
             b.premi("XPButton209");
             return ultima(f, SezioneElenco::SE, 11);
         }},
        {"Text807", true, [](BancoProva& b) { b.scrivi("Text811", "10032013").scrivi("Text813", "100"); },
         [&](ELENCO& f, BancoProva& b) {
             b.premi("XPButton2016");
             return ultima(f, SezioneElenco::FN, 6);
         }},
        {"text9", true, [](BancoProva&) {}, [](ELENCO& f, BancoProva&) { return f.frontespizio().dataImpegno; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo);
        ELENCO finestra;
        BancoProva banco(finestra, servizi);
        const QString nome = QLatin1String(c.campo);
        auto* campo = banco.campo<QLineEdit>(nome);
        auto* schede = banco.campo<QTabWidget>("TabPro1");
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(campo)) schede->setCurrentIndex(i);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        c.riempi(banco);

        // Entered again with a click and left: the date stays, or the field starts again from the year's mask.
        banco.scrivi(nome, "16122013").esci(nome);
        ClicDelMouse(campo, PuntoNelTesto(campo, 9));
        banco.esci(nome);
        EXPECT_EQ(banco.testo(nome), c.mantiene ? "16/12/2013" : "__/__/2013");

        CorreggiLaData(finestra, banco, nome, "17112013", "16122013");
        EXPECT_EQ(banco.testo(nome), "17/11/2013");
        EXPECT_EQ(c.tenuta(finestra, banco), "17/11/2013");
        EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
    }

    // The manual entries: the date starts from the year's mask on every entry.
    struct Dialogo {
        DialogoElenco membro;
        const char* parte;
        int colonna;  // of "Data reg."
    };
    for (const Dialogo& d : {Dialogo{DialogoElenco::ELENCO2, "Alfa & Beta Srl", 3},
                             Dialogo{DialogoElenco::ELENCO3, "Fornitore Uno", 2},
                             Dialogo{DialogoElenco::ELENCO2CC, "Alfa & Beta Srl", 3},
                             Dialogo{DialogoElenco::ELENCO3CA, "Fornitore Uno", 2}}) {
        std::vector<RigaElenco> righe;
        DialogoDocumento dialogo(d.membro, righe, [] {});
        SCOPED_TRACE(dialogo.windowTitle().toStdString());
        BancoProva banco(dialogo, servizi);
        dialogo.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(banco.testo("text3"), "__/__/____");
        banco.scrivi("text1", QString::fromUtf8(d.parte)).esci("text1").scrivi("text4", "100");
        auto* campo = banco.campo<QLineEdit>("text3");
        banco.scrivi("text3", "16122013").esci("text3");
        ClicDelMouse(campo, PuntoNelTesto(campo, 9));
        banco.esci("text3");
        EXPECT_EQ(banco.testo("text3"), "__/__/2013");
        CorreggiLaData(dialogo, banco, QStringLiteral("text3"), "17112013", "16122013");
        EXPECT_EQ(banco.testo("text3"), "17/11/2013");
        banco.premi("command1");
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe[0].celle.value(d.colonna), "17/11/2013");
        EXPECT_EQ(banco.testo("text3"), "__/__/____");
        EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
    }
}

// A load shows no progress bar: not behind its question, not while it reads; its warnings come with the new rows
// already in the list.
TEST_F(FinestraElenco, IlCaricamentoMostraLeRighePrimaDegliAvvisiESenzaBarra) {
    // The scripted services, with what the window shows while each message is on the screen.
    struct Osservatore : ServiziProva {
        std::function<void()> alMessaggio;
        int messaggio(const QString& testo, int tipo, const QString& titolo) override {
            if (alMessaggio) alMessaggio();
            return ServiziProva::messaggio(testo, tipo, titolo);
        }
    } osservatore;
    ELENCO finestra;
    auto* barra = finestra.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(barra, nullptr);
    auto* vista = finestra.findChild<QTableView*>(QStringLiteral("XPLV1"));
    ASSERT_NE(vista, nullptr);
    std::vector<std::pair<bool, int>> visti;  // bar visible, rows shown
    osservatore.alMessaggio = [&] { visti.emplace_back(barra->isVisible(), vista->model()->rowCount()); };
    BancoProva banco(finestra, osservatore);
    registroEsempio();
    vendita("00016", "00200", "29/03/2013", "22", 0.40, 0.09);  // "0" and "0": the warning after the load
    RigaElenco vecchia = RigaElenco::vuota(12);
    vecchia.imposta(0, QStringLiteral("A mano"));
    finestra.elenco(SezioneElenco::FE).push_back(vecchia);
    finestra.aggiornaElenco(SezioneElenco::FE);

    banco.rispondi({risposta::Si}).premi("command2");
    ASSERT_EQ(osservatore.messaggi.size(), 2u);
    EXPECT_EQ(osservatore.messaggi[0].testo,
              QStringLiteral("I dati caricati sostituiranno quelli già presenti. Confermare l'operazione ?"));
    EXPECT_EQ(osservatore.messaggi[1].testo, QStringLiteral("Risulta una riga con imponibile ed iva azzerati, uno dei "
                                                            "due importi deve essere maggiore di zero."));
    ASSERT_EQ(visti.size(), 2u);
    EXPECT_EQ(visti[0], std::make_pair(false, 1));  // the question over the old row
    EXPECT_EQ(visti[1], std::make_pair(false, 3));  // the warning over the three rows loaded
    EXPECT_FALSE(barra->isVisible());

    // A read that fails is reported, and the list keeps its rows.
    osservatore.alMessaggio = {};
    int errori = 0;
    for (int n = 3; n <= 7; ++n) {
        osservatore.messaggi.clear();
        osservatore.risposte = {risposta::Si};
        SimulaGuastoArchivio(n);
        banco.premi("command2");
        SimulaGuastoArchivio(0);
        if (osservatore.messaggi.back().titolo != QStringLiteral("Errore durante operazione sugli archivi")) continue;
        ++errori;
        EXPECT_EQ(vista->model()->rowCount(), 3) << n;
        EXPECT_EQ(finestra.elenco(SezioneElenco::FE).size(), 3u) << n;
    }
    EXPECT_GE(errori, 1);
}

}  // namespace
}  // namespace plimo::prova
