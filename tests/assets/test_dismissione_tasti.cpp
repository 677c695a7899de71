// The disposal window as a person meets it: the message of a refusal takes the window's activation for a
// while, and the asset field shows a description of the whole 30 characters.
#include "beni_prova.h"
#include "banco_prova.h"

#include "assets/ui/finestre_beni.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

namespace plimo::prova {
namespace {

// Messages shown as a real box shows them: in a window of their own that is active until they are answered.
class ServiziConFinestraMessaggio : public ServiziProva {
public:
    int messaggio(const QString& testo, int tipo, const QString& titolo) override {
        QWidget scatola;
        scatola.show();
        scatola.activateWindow();
        QCoreApplication::processEvents();
        return ServiziProva::messaggio(testo, tipo, titolo);
    }
};

class DismissioneTasti : public ::testing::Test {
protected:
    void SetUp() override {
        cartella.scegliAzienda();
        sessione().dataOdierna = QStringLiteral("20/01/2025");
        sessione().mascheraDataAnno = QStringLiteral("__/__/2024");
    }
    CartellaProva cartella;
    ServiziConFinestraMessaggio servizi;
};

TEST_F(DismissioneTasti, DopoIlRifiutoLaDataMostraLAnnoEIlBeneTuttoIlNome) {
    AssicuraApplicazioneFinestre();
    const QString descrizione = QStringLiteral("Autocarro Fiat Ducato targa AB");
    ASSERT_EQ(descrizione.size(), 30);
    ASSERT_EQ(registra(bene(descrizione)), "00001");
    DIMISBENE finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();

    // The whole description in sight, from its start.
    banco.scrivi("text17", descrizione);
    auto* bene = banco.campo<QLineEdit>("text17");
    ASSERT_EQ(bene->text(), descrizione);
    const int cornice = bene->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, bene);
    EXPECT_GE(bene->width() - 2 * cornice - 4, QFontMetrics(bene->font()).horizontalAdvance(descrizione));

    // "Registra" with the date never entered: refused; once the window is active again the date offers the year.
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    finestra.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.fuoco(), banco.campo("text4"));
    EXPECT_EQ(banco.testo("text4"), "__/__/2024");
    banco.digita("text4", "3006");
    EXPECT_EQ(banco.testo("text4"), "30/06/2024");

    // A date typed and refused stays as typed.
    banco.scrivi("text4", "31022024");
    servizi.messaggi.clear();
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    finestra.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text4"), "31/02/2024");
    EXPECT_EQ(letto("00001").dismesso, 0);
}

}  // namespace
}  // namespace plimo::prova
