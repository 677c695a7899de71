// The communication window driven as the user does: the frontispiece and its reactions, the parameters, a load
// of the issued invoices, a row removed, a DF row typed, and the year rule.
#include "elenchi_prova.h"

#include "vat/tabella_iva.h"
#include "vatcomm/ui/ELENCO.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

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
        ASSERT_EQ(ScriviTabellaIva(t), 0);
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
    banco.scrivi("Text700", "Gamma").esci("Text700");
    EXPECT_EQ(banco.testo("Text702"), "RSSMRA80A01H501U");
    banco.scrivi("Text703", "05032013").scrivi("Text705", "4000").premi("XPButton2013");
    ASSERT_EQ(finestra.elenco(SezioneElenco::DF).size(), 1u);
    EXPECT_EQ(finestra.elenco(SezioneElenco::DF)[0].celle,
              (QStringList{"Gamma", "RSSMRA80A01H501U", "05/03/2013", "4000", "", ""}));
    EXPECT_EQ(banco.testo("Text702"), "");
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

}  // namespace
}  // namespace plimo::prova
