// The journal check on a damaged journal: a day out by less than a cent is named, and the window shows the day and
// the progress of the walk as it goes, each day's message as soon as its day is done.
#include "banco_prova.h"
#include "giornale_prova.h"

#include "journal/ui/VERPN.h"
#include "journal/verifica_prima_nota.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

TEST(TestoVerificaPrimaNota, TheDifferenceToTheCentAndAWordWhenUnderACent) {
    const std::pair<qint64, const char*> casi[] = {
        {40, "Sbilancio di 0,00 (meno di un centesimo) il giorno 10/01/2024"},
        {-40, "Sbilancio di -0,00 (meno di un centesimo) il giorno 10/01/2024"},
        {60, "Sbilancio di 0,01 (meno di un centesimo) il giorno 10/01/2024"},
        {-99, "Sbilancio di -0,01 (meno di un centesimo) il giorno 10/01/2024"},
        {100, "Sbilancio di 0,01 il giorno 10/01/2024"},
        {100040, "Sbilancio di 10,00 il giorno 10/01/2024"},
        {-50050, "Sbilancio di -5,01 il giorno 10/01/2024"},
    };
    for (const auto& [diecimillesimi, testo] : casi) {
        SCOPED_TRACE(diecimillesimi);
        EXPECT_EQ(TestoSbilancio({QStringLiteral("10/01/2024"), diecimillesimi}), QString::fromUtf8(testo));
    }
}

// Notes what the window shows when each message appears.
class ServiziCheGuardano : public ServiziProva {
public:
    int messaggio(const QString& testo, int tipo, const QString& titolo) override {
        if (finestra) visti.push_back({finestra->Label1->text(), finestra->ProgressBar1->value()});
        return ServiziProva::messaggio(testo, tipo, titolo);
    }
    VERPN* finestra = nullptr;
    std::vector<std::pair<QString, int>> visti;
};

class VerificaPrimaNotaGuasta : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        ScriviRighe({
            {"00000001", "20240110", "00057", 10000, 0, "1"},
            {"00000002", "20240110", "00058", 0, 10000, "1"},
            {"00000003", "20240111", "00057", 5000, 0, "2"},
            {"00000004", "20240111", "00058", 0, 5000, "2"},
            {"00000005", "20240112", "00057", 2000, 0, "3"},
            {"00000006", "20240112", "00058", 0, 2000, "3"},
            {"00000007", "20240115", "00057", 1000, 0, "4"},
        });
        // The damage: amounts a save never writes, off by 0,004 on the 10th and by -0,004 on the 12th.
        Guasta(QStringLiteral("00000001"), 100.004, 0);
        Guasta(QStringLiteral("00000006"), 0, 20.004);
    }

    static void Guasta(const QString& nome, double dare, double avere) {
        auto& mc = sessione().mc;
        ASSERT_FALSE(ApriMC());
        ASSERT_EQ(mc.trova(ChiaveNome, nome), 0);
        mc.r2 = mc.r;
        mc.r2.importoDare = dare;
        mc.r2.importoAvere = avere;
        ASSERT_EQ(mc.put(nome, PutRiscrivi), 0);
        ChiudiMC();
    }

    ServiziCheGuardano servizi_;
    CartellaProva cartella_;
};

TEST_F(VerificaPrimaNotaGuasta, EachUnbalancedDayIsToldWhenItsDayIsDoneWithTheDayAndTheProgressShown) {
    VERPN finestra;
    BancoProva banco(finestra, servizi_);
    servizi_.finestra = &finestra;
    banco.premi("command1");
    servizi_.finestra = nullptr;
    std::vector<std::pair<QString, QString>> messaggi;
    for (const auto& m : banco.messaggi()) messaggi.push_back({m.testo, m.titolo});
    EXPECT_EQ(messaggi, (std::vector<std::pair<QString, QString>>{
                            {"Sbilancio di 0,00 (meno di un centesimo) il giorno 10/01/2024", "ATTENZIONE"},
                            {"Sbilancio di -0,00 (meno di un centesimo) il giorno 12/01/2024", "ATTENZIONE"},
                            {"Sbilancio di 10,00 il giorno 15/01/2024", "ATTENZIONE"},
                            {"Operazione effettuata", ""},
                        }));
    // Each day's message while the window shows that day and the line the walk reached; the next day unread.
    EXPECT_EQ(servizi_.visti, (std::vector<std::pair<QString, int>>{
                                  {"10/01/2024", 2}, {"12/01/2024", 6}, {"15/01/2024", 7}, {"15/01/2024", 7}}));
    EXPECT_FALSE(finestra.isVisible());

    // The logic alone gives the same days, each once.
    const EsitoVerificaPrimaNota esito = VerificaPrimaNota();
    EXPECT_FALSE(esito.errore);
    ASSERT_EQ(esito.sbilanci.size(), 3);
    EXPECT_EQ(esito.sbilanci[0].diecimillesimi, 40);
    EXPECT_EQ(esito.sbilanci[1].diecimillesimi, -40);
    EXPECT_EQ(esito.sbilanci[2].diecimillesimi, 100000);
}

}  // namespace
