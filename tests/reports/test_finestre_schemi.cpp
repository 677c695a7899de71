// The schema editor and the custom balance sheet driven as the user does.
#include "banco_prova.h"
#include "bilancio_prova.h"

#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "archive/records/rec_ct.h"
#include "reports/schema/archivio_schemi.h"
#include "reports/ui/BILXX.h"
#include "reports/ui/REGBLX.h"
#include "spreadsheet/ui/foglio.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>
#include <QWheelEvent>

namespace plimo::prova::bilancio {
namespace {

class FinestreSchemi : public ConBilancio {
protected:
    void SetUp() override {
        ConBilancio::SetUp();
        AssicuraApplicazioneFinestre();
    }
    void TearDown() override { finestraFoglio().chiudi(); }

    static void scegliConto(REGBLX& w, const QString& descrizione) {
        const auto trovati = w.List1->findItems(descrizione, Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << descrizione.toStdString();
        w.List1->setCurrentItem(trovati.front());
    }
    static bool scriviCella(REGBLX& w, int riga, int colonna, const QString& testo) {
        return w.F1Book2->model()->setData(w.F1Book2->model()->index(riga - 1, colonna - 1), testo);
    }
    static QString cella(REGBLX& w, int riga, int colonna) {
        return w.F1Book2->model()->index(riga - 1, colonna - 1).data().toString();
    }
    // A schema in the archive whose row 1 reads `riga1`.
    static void schema(const QString& nome, const QString& riga1) {
        EditorSchema e;
        e.riga(1).descrizione = riga1;
        ASSERT_EQ(SalvaSchemaBilancio(nome, e).tipo, EsitoReport::Tipo::Pronto);
    }
    static QString riga1(const QString& nome) {
        EditorSchema e;
        int mancanti = 0;
        const EsitoReport esito = CaricaSchemaBilancio(nome, e, mancanti);
        return esito.tipo == EsitoReport::Tipo::Pronto ? e.riga(1).descrizione : QStringLiteral("<assente>");
    }
    static QStringList nomi() {
        QStringList n;
        EXPECT_EQ(ElencoSchemiBilancio(n).tipo, EsitoReport::Tipo::Pronto);
        return n;
    }
    static void tasto(QWidget* w, QEvent::Type tipo, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(tipo, k, m);
        QCoreApplication::sendEvent(w, &e);
    }
    // Opens the list of names with F4 and picks `nome`: a click on it, or Down to it and Enter (a key that the
    // open list sees first as a shortcut, as the application delivers it).
    static void scegliNome(REGBLX& w, const QString& nome, bool tasti) {
        w.Combo1->setFocus();
        tasto(w.Combo1, QEvent::KeyPress, Qt::Key_F4);
        QAbstractItemView* v = w.Combo1->view();
        ASSERT_TRUE(v->isVisible());
        const int riga = w.Combo1->findText(nome);
        ASSERT_GE(riga, 0) << nome.toStdString();
        if (tasti) {
            v->setCurrentIndex(v->model()->index(0, 0));
            for (int i = 0; i < riga; ++i) tasto(v, QEvent::KeyPress, Qt::Key_Down);
            tasto(v, QEvent::ShortcutOverride, Qt::Key_Return);
            tasto(v, QEvent::KeyPress, Qt::Key_Return);
            return;
        }
        const QPoint p = v->visualRect(v->model()->index(riga, 0)).center();
        const QPointF g = v->viewport()->mapToGlobal(QPointF(p));
        for (const QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), g, t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(v->viewport(), &e);
        }
    }
};

TEST_F(FinestreSchemi, EditorSavesAndLoadsASchema) {
    REGBLX w;
    BancoProva banco(w, servizi);
    EXPECT_EQ(w.F1Book2->model()->rowCount(), 999);
    EXPECT_EQ(w.F1Book2->model()->headerData(2, Qt::Horizontal).toString(), "C  -  Piano dei conti");
    EXPECT_FALSE(w.List1->findItems("Rossi", Qt::MatchExactly).size());  // customers are never items

    ASSERT_TRUE(scriviCella(w, 1, 1, "Ricavi"));
    w.selezionaCella(1, 1);
    scegliConto(w, "Merci c/vendite");
    banco.premi("Command7");
    EXPECT_EQ(banco.testo("Label2"), "1");
    ASSERT_EQ(w.List2->count(), 1);
    EXPECT_EQ(w.List2->item(0)->text().trimmed(), "+ Merci c/vendite");
    EXPECT_EQ(cella(w, 1, 3), "+ Merci c/vendite");
    EXPECT_FALSE(scriviCella(w, 1, 2, "5"));  // column B of a row with accounts takes nothing
    banco.premi("Command8");                  // the same account with the other sign
    EXPECT_EQ(banco.ultimoMessaggio(), "La voce risulta già inserita");

    ASSERT_TRUE(scriviCella(w, 3, 2, "B1-B2"));
    w.selezionaCella(3, 1);
    banco.premi("Command7");
    EXPECT_EQ(banco.ultimoMessaggio(),
              "Non possono essere inseriti conti. E' stata inserita una formula nella stessa riga.");
    // A selection over two rows adds nothing.
    w.selezionaCella(2, 1);
    w.selezionaRighe(2, 3);
    banco.premi("Command7");
    EXPECT_EQ(w.editor().riga(2).numeroVoci(), 0);

    // A wrong formula stops the save; the schema is saved once it is right.
    ASSERT_TRUE(scriviCella(w, 5, 2, "ABS(B3)"));
    w.Combo1->setEditText("  Esempio ");
    banco.premi("Command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La formula nella riga 5 è errata");
    ASSERT_TRUE(scriviCella(w, 5, 2, ""));
    banco.premi("Command1");
    EXPECT_EQ(w.Combo1->currentText(), QString());  // no second save under the old name
    EXPECT_EQ(cella(w, 1, 1), QString());
    ASSERT_EQ(w.Combo1->count(), 1);
    EXPECT_EQ(w.Combo1->itemText(0), "Esempio");

    // Loaded again by choosing its name.
    scegliNome(w, "Esempio", false);
    EXPECT_EQ(cella(w, 1, 1), "Ricavi");
    EXPECT_EQ(cella(w, 1, 3), "+ Merci c/vendite");
    EXPECT_EQ(cella(w, 3, 2), "B1-B2");
    EXPECT_EQ(w.List2->count(), 1);

    // Deleted only on "Sì".
    banco.rispondi({7}).premi("Command3");
    EXPECT_EQ(w.Combo1->count(), 1);
    banco.rispondi({6}).premi("Command3");
    EXPECT_EQ(w.Combo1->count(), 0);
    EXPECT_EQ(cella(w, 1, 1), QString());
}

TEST_F(FinestreSchemi, TheNameFieldLoadsOnlyANamePickedInItsListAndSavesTheTypedName) {
    schema("Prova", "riga di Prova");
    schema("Schema Uno", "riga di Schema Uno");

    // The completion shows the listed name, the rest of it selected; leaving the field or saving keeps what was
    // typed, and the sheet as shown is saved under it.
    struct Caso {
        const char* digitato;
        const char* proposto;
        enum { Clic, Acceleratore, TabEClic, InvioEClic } come;
    };
    for (const Caso& c : {Caso{"Pro", "Prova", Caso::Clic}, Caso{"Pro", "Prova", Caso::Acceleratore},
                          Caso{"Schema", "Schema Uno", Caso::TabEClic}, Caso{"Pro", "Prova", Caso::InvioEClic}}) {
        SCOPED_TRACE(testing::Message() << c.digitato << " " << int(c.come));
        REGBLX w;
        BancoProva banco(w, servizi);
        ASSERT_TRUE(scriviCella(w, 1, 1, "Nuovo schema"));
        banco.scrivi("Combo1", c.digitato);
        EXPECT_EQ(w.Combo1->currentText(), c.proposto);
        EXPECT_EQ(w.Combo1->lineEdit()->selectedText(), QString(c.proposto).mid(QString(c.digitato).size()));
        if (c.come == Caso::TabEClic) {
            EXPECT_NE(banco.tab("Combo1", 1).value(1), "Combo1");
            EXPECT_EQ(w.Combo1->currentText(), c.digitato);
            EXPECT_EQ(cella(w, 1, 1), "Nuovo schema");
        }
        if (c.come == Caso::InvioEClic) {
            banco.tasto("Combo1", Qt::Key_Return);
            EXPECT_EQ(w.Combo1->currentText(), c.digitato);
            EXPECT_EQ(cella(w, 1, 1), "Nuovo schema");
        }
        if (c.come == Caso::Acceleratore) banco.premi("Command1");
        else banco.clicca("Command1");
        EXPECT_EQ(riga1(c.digitato), "Nuovo schema");
        EXPECT_EQ(riga1("Prova"), "riga di Prova");
        EXPECT_EQ(riga1("Schema Uno"), "riga di Schema Uno");
        EXPECT_GE(w.Combo1->findText(c.digitato, Qt::MatchFixedString | Qt::MatchCaseSensitive), 0);
        ASSERT_EQ(EliminaSchemaBilancio(c.digitato).tipo, EsitoReport::Tipo::Pronto);
        EXPECT_TRUE(banco.messaggi().empty());
    }

    REGBLX w;
    BancoProva banco(w, servizi);
    // A name picked in the list loads, by the mouse or by the keys.
    scegliNome(w, "Prova", true);
    EXPECT_EQ(cella(w, 1, 1), "riga di Prova");
    scegliNome(w, "Schema Uno", false);
    EXPECT_EQ(cella(w, 1, 1), "riga di Schema Uno");
    // Retyped in other letters and left, the name loads nothing over the edit; saved, it keeps the edit and
    // the typed letters.
    ASSERT_TRUE(scriviCella(w, 1, 1, "modificata"));
    w.Combo1->lineEdit()->selectAll();
    banco.scrivi("Combo1", "schema uno").tab("Combo1", 1);
    EXPECT_EQ(w.Combo1->currentText(), "schema uno");
    EXPECT_EQ(cella(w, 1, 1), "modificata");
    banco.clicca("Command1");
    EXPECT_EQ(riga1("Schema Uno"), "modificata");
    EXPECT_EQ(nomi(), QStringList({"Prova", "schema uno"}));
    EXPECT_TRUE(banco.messaggi().empty());
}

// A proposal taken with End stays when the name field is left; one still standing when another window came in
// front is dropped when the field is then left for another control of the window.
TEST_F(FinestreSchemi, AProposalTakenWithEndStaysOneStillStandingIsDroppedOnLeaving) {
    schema("Prova", "riga di Prova");
    REGBLX w;
    BancoProva banco(w, servizi);
    w.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("Combo1", "Pro").tasto("Combo1", Qt::Key_End);
    EXPECT_NE(banco.tab("Combo1", 1).value(1), "Combo1");
    EXPECT_EQ(w.Combo1->currentText(), "Prova");
    banco.scrivi("Combo1", "Pro");
    UnAltraFinestraDavanti(w);
    EXPECT_EQ(w.Combo1->currentText(), "Prova");
    EXPECT_NE(banco.tab("Combo1", 1).value(1), "Combo1");
    EXPECT_EQ(w.Combo1->currentText(), "Pro");
    EXPECT_TRUE(banco.messaggi().empty());
}

// The arrows or the wheel over the closed name field show another listed name and load it: the field never
// names one schema over the rows of another, so a save cannot write them over it.
TEST_F(FinestreSchemi, AnotherNameShownByTheArrowsOrTheWheelIsLoadedAndASaveLeavesTheFirstSchemaAlone) {
    schema("Prova", "riga di Prova");
    schema("Schema Uno", "riga di Schema Uno");
    struct Caso {
        const char* daCaricare;
        enum { Su, Giu, PaginaSu, Rotella } come;
        const char* mostrato;
    };
    for (const Caso& c : {Caso{"Schema Uno", Caso::Su, "Prova"}, Caso{"Prova", Caso::Giu, "Schema Uno"},
                          Caso{"Schema Uno", Caso::PaginaSu, "Prova"}, Caso{"Prova", Caso::Rotella, "Schema Uno"}}) {
        SCOPED_TRACE(int(c.come));
        REGBLX w;
        BancoProva banco(w, servizi);
        scegliNome(w, c.daCaricare, false);
        ASSERT_EQ(cella(w, 1, 1), QStringLiteral("riga di ") + c.daCaricare);
        ASSERT_TRUE(scriviCella(w, 1, 1, "modificata"));
        w.activateWindow();
        QCoreApplication::processEvents();
        w.Combo1->setFocus();
        if (c.come == Caso::Rotella) {  // one notch down over the field that has the focus
            ASSERT_TRUE(w.Combo1->hasFocus());
            const QPointF p(w.Combo1->rect().center());
            QWheelEvent rotella(p, w.Combo1->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w.Combo1, &rotella);
        } else {
            banco.tasto("Combo1", c.come == Caso::Su ? Qt::Key_Up : c.come == Caso::Giu ? Qt::Key_Down : Qt::Key_PageUp);
        }
        EXPECT_EQ(w.Combo1->currentText(), c.mostrato);
        EXPECT_EQ(cella(w, 1, 1), QStringLiteral("riga di ") + c.mostrato);
        banco.clicca("Command1");
        EXPECT_EQ(riga1("Prova"), "riga di Prova");
        EXPECT_EQ(riga1("Schema Uno"), "riga di Schema Uno");
        EXPECT_EQ(nomi(), QStringList({"Prova", "Schema Uno"}));
        EXPECT_TRUE(banco.messaggi().empty());
    }
}

TEST_F(FinestreSchemi, EditorKeepsItsRowsWhenASaveFailsOrAnInsertIsRefused) {
    REGBLX w;
    BancoProva banco(w, servizi);
    ASSERT_TRUE(scriviCella(w, 1, 1, "Ricavi"));
    ASSERT_TRUE(scriviCella(w, 999, 1, "Ultima"));
    w.selezionaCella(1, 1);
    banco.premi("Command4");
    EXPECT_EQ(cella(w, 1, 1), "Ricavi");
    EXPECT_EQ(cella(w, 999, 1), "Ultima");
    EXPECT_FALSE(banco.ultimoMessaggio().isEmpty());

    w.Combo1->setEditText("Esempio");
    const size_t messaggi = banco.messaggi().size();
    SimulaGuastoArchivio(300);
    banco.premi("Command1");
    SimulaGuastoArchivio(0);
    EXPECT_GT(banco.messaggi().size(), messaggi);  // the archive-error report
    EXPECT_EQ(cella(w, 1, 1), "Ricavi");
    EXPECT_EQ(w.Combo1->currentText(), "Esempio");
    EXPECT_EQ(w.Combo1->count(), 0);

    ASSERT_TRUE(scriviCella(w, 999, 1, ""));
    banco.premi("Command10");
    EXPECT_EQ(cella(w, 1, 1), "Plimo Prova srl");
    EXPECT_EQ(cella(w, 4, 1), "P.IVA 01234567890");
    EXPECT_EQ(cella(w, 5, 1), "Ricavi");
}


TEST_F(FinestreSchemi, CustomBalanceSheetFillsTheSheet) {
    EditorSchema e;
    e.riga(1).descrizione = QStringLiteral("Ricavi");
    e.aggiungiVoce(1, u'+', Vendite, QStringLiteral("Merci c/vendite"));
    e.riga(2).descrizione = QStringLiteral("Costi");
    e.aggiungiVoce(2, u'+', Acquisti, QStringLiteral("Merci c/acquisti"));
    e.riga(3).descrizione = QStringLiteral("Utile");
    e.riga(3).formula = QStringLiteral("B1-B2");
    EXPECT_FALSE(ApriCX());
    ASSERT_EQ(SalvaSchemaBilancio(QStringLiteral("Conto economico riclassificato"), e).tipo, EsitoReport::Tipo::Pronto);
    ChiudiCX();

    BILXX w;
    BancoProva banco(w, servizi);
    EXPECT_FALSE(w.Check2->isEnabled());  // no year 2023
    EXPECT_TRUE(w.Check3->isChecked());
    EXPECT_EQ(banco.testo("text2"), "31/12/2024");
    // The period proposed stays when the user enters its fields.
    EXPECT_EQ(banco.tab("text1", 1), QStringList({"text1", "text2"}));
    EXPECT_EQ(banco.testo("text1"), "01/01/2024");
    EXPECT_EQ(banco.testo("text2"), "31/12/2024");
    ASSERT_EQ(w.combo1->count(), 1);
    w.combo1->setCurrentIndex(0);
    banco.scrivi("text2", "01/01/2023");
    banco.premi("command1");
    EXPECT_GE(servizi.beep_, 1);  // the end before the start
    EXPECT_FALSE(finestraFoglio().visibile());

    banco.scrivi("text2", "31/12/2024");
    banco.premi("command1");
    ASSERT_TRUE(finestraFoglio().visibile());
    const FoglioDati& f = finestraFoglio().foglio();
    EXPECT_EQ(f.titolo(), "Conto economico riclassificato Periodo dal 01-01-2024 al 31-12-2024");
    EXPECT_EQ(f.valore(1, 2), ValoreCella::diNumero(1000));
    EXPECT_EQ(f.valore(3, 2), ValoreCella::diNumero(400));
    EXPECT_EQ(f.testo(3, 1), "Utile");
    EXPECT_TRUE(servizi.messaggi.empty());

    // With a year 2023 (whose chart lacks both accounts) the previous year fills column C.
    for (const char* tag : {"pc", "mc", "ct"}) {
        const NomeArchivio n = NomeArchivio::diAnno(cartella.percorso(), "2023", "AB", QLatin1String(tag));
        ASSERT_EQ(tag == QLatin1String("pc") ? Archivio<RecPC>::crea(n)
                  : tag == QLatin1String("mc") ? Archivio<RecMC>::crea(n)
                                               : Archivio<RecCT>::crea(n),
                  0);
    }
    BILXX w2;
    BancoProva banco2(w2, servizi);
    ASSERT_TRUE(w2.Check2->isEnabled());
    w2.Check2->setChecked(true);
    w2.combo1->setCurrentIndex(0);
    banco2.premi("command1");
    const FoglioDati& f2 = finestraFoglio().foglio();
    EXPECT_EQ(f2.formula(3, 3), "C1-C2");
    EXPECT_EQ(f2.valore(1, 3), ValoreCella::diNumero(0));
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi[1].testo, "Una voce inserita non risulta registrata nel piano dei conti (anno "
                                         "precedente). Posizione: 2");
}

// Through the spreadsheet window: the report's header names the sheet in the window's name box, and the save
// proposes it as the file's name.
TEST_F(FinestreSchemi, TheCustomBalanceSheetNamesTheSheetInTheWindowAndItsSave) {
    schema(QStringLiteral("Riclassificato"), QStringLiteral("Ricavi"));
    InstallaFoglio();
    BILXX w;
    BancoProva banco(w, servizi);
    w.combo1->setCurrentIndex(0);
    banco.premi("command1");
    Foglio* foglio = Foglio::istanza();
    ASSERT_NE(foglio, nullptr);
    const QString nome = QStringLiteral("Riclassificato Periodo dal 01-01-2024 al 31-12-2024");
    EXPECT_EQ(foglio->findChild<QLineEdit*>(QStringLiteral("TEXT1"))->text(), nome);
    EXPECT_EQ(foglio->F1Book1().nomeFoglio(), nome);
    foglio->eseguiPulsante(QStringLiteral("p3"));  // the chooser closed without a choice
    ASSERT_FALSE(servizi.fileProposti.isEmpty());
    EXPECT_EQ(QFileInfo(servizi.fileProposti.back()).fileName(),
              "Riclassificato_Periodo_dal_01-01-2024_al_31-12-2024.xlsx");
    delete foglio;
    ImpostaFinestraFoglio(nullptr);
}

}  // namespace
}  // namespace plimo::prova::bilancio
