// The journal check day by day, and the cancellation of a single journal line through its window: the
// questions, the delete, and the unbalanced day it leaves for the check to find.
#include "archive/rapporto_errori.h"
#include "banco_prova.h"
#include "giornale_prova.h"

#include "journal/annullamento_riga.h"
#include "journal/ui/VERPN.h"
#include "journal/ui/annsr.h"
#include "journal/verifica_prima_nota.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QScreen>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class VerificaAnnullamento : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().dataOdierna = QStringLiteral("03/04/2024");
    }

    static QStringList Sbilanci() {
        const EsitoVerificaPrimaNota esito = VerificaPrimaNota();
        EXPECT_FALSE(esito.errore);
        QStringList testi;
        for (const SbilancioGiorno& s : esito.sbilanci) testi << TestoSbilancio(s);
        return testi;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(VerificaAnnullamento, VerificaGiornoPerGiornoAlCentesimo) {
    EXPECT_TRUE(Sbilanci().isEmpty());  // an empty journal
    ScriviRighe({
        {"00000001", "20240110", "00057", 10000, 0, "1"},
        {"00000002", "20240110", "00058", 0, 9000, "1"},
        {"00000003", "20240111", "00057", 12345, 0, "3"},
        {"00000004", "20240111", "00058", 0, 12345, "3"},
        {"00000005", "20240112", "00057", 0, 500, "5"},
        {"00000006", "20231231", "00057", 700, 0, "6"},  // the year before is not checked
    });
    EXPECT_EQ(Sbilanci(), (QStringList{"Sbilancio di 10,00 il giorno 10/01/2024", "Sbilancio di -5,00 il giorno 12/01/2024"}));
}

TEST_F(VerificaAnnullamento, FinestraVerificaDiceSbilancioEFineOppureLErrore) {
    ScriviRighe({{"00000001", "20240110", "00057", 10000, 0, "1"}, {"00000002", "20240110", "00058", 0, 9000, "1"}});
    {
        VERPN finestra;
        BancoProva banco(finestra, servizi_);
        banco.premi("command1");
        ASSERT_EQ(banco.messaggi().size(), 2u);
        EXPECT_EQ(banco.messaggi()[0].testo, "Sbilancio di 10,00 il giorno 10/01/2024");
        EXPECT_EQ(banco.messaggi()[0].tipo, 48);
        EXPECT_EQ(banco.messaggi()[0].titolo, "ATTENZIONE");
        EXPECT_EQ(banco.messaggi()[1].testo, "Operazione effettuata");
        EXPECT_EQ(banco.messaggi()[1].tipo, 64);
        EXPECT_FALSE(finestra.isVisible());
    }
    // A read that fails is reported, and the check does not claim to be done.
    servizi_.messaggi.clear();
    VERPN finestra;
    BancoProva banco(finestra, servizi_);
    SimulaGuastoArchivio(3);  // the counter, the journal's opening, then its first read
    banco.premi("command1");
    SimulaGuastoArchivio(0);
    ASSERT_FALSE(banco.messaggi().empty());
    EXPECT_EQ(banco.messaggi()[0].testo, "ERRORE DISCO");
    for (const auto& m : banco.messaggi()) EXPECT_NE(m.testo, "Operazione effettuata");
    EXPECT_FALSE(sessione().mc.aperto());
}

TEST_F(VerificaAnnullamento, AnnullamentoChiedeDueVolteECancellaUnaRigaSola) {
    ScriviRighe({
        {"00000001", "20240110", "00057", 10000, 0, "1", "mg", "", "", "Giroconto"},
        {"00000002", "20240110", "00058", 0, 10000, "1", "mg", "", "", "Giroconto"},
        {"00000003", "20240115", "00051", 12200, 0, "3", "fv", "000045", "20240115", "Fattura & nota"},
        {"00000004", "20240115", "00054", 0, 12200, "3", "fv", "000045", "20240115", "Fattura & nota"},
    });
    annsr finestra;
    BancoProva banco(finestra, servizi_);
    ASSERT_EQ(banco.messaggi().size(), 1u);  // the notice on opening
    EXPECT_EQ(banco.messaggi()[0].titolo, "ATTENZIONE");
    banco.scrivi("text1", "12012024").esci("text1");
    QCoreApplication::processEvents();
    auto* lista = banco.campo<QListWidget>("List1");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(0)->text(), " ");
    EXPECT_EQ(lista->item(1)->text(),
              "15/01 45               15/01/2024 Fattura & nota              Rossi Mario                         122,00"
              "                         00000003");
    EXPECT_EQ(lista->item(2)->data(Qt::UserRole).toString(), "00000004");
    // Every column up to the credit in sight on the 1366x768 screen; the line's number lies beyond.
    const QString finoAdAvere = lista->item(2)->text().left(LarghezzaRigaFinoAdAvere);
    EXPECT_TRUE(finoAdAvere.endsWith(" 122,00")) << finoAdAvere.toStdString();
    EXPECT_GE(lista->viewport()->width(), QFontMetrics(lista->font()).horizontalAdvance(finoAdAvere));
    EXPECT_LE(finestra.frameGeometry().right(), finestra.screen()->availableGeometry().right());

    // Nothing chosen, or a separator: refused.
    lista->setCurrentRow(0);
    banco.premi("command2");
    EXPECT_EQ(banco.ultimoMessaggio(), "Non è stata scelta nessuna registrazione");

    // No (or no answer) to either question leaves everything as it was.
    const std::initializer_list<int> rifiuti[] = {{7}, {0}, {6, 7}, {6, 0}};
    for (const auto& risposte : rifiuti) {
        lista->setCurrentRow(1);
        banco.rispondi(risposte).premi("command2");
        EXPECT_EQ(RigaGiornale(QStringLiteral("00000003")).conto, "00051");
        EXPECT_EQ(lista->count(), 3);
    }
    EXPECT_EQ(servizi_.messaggi.back().titolo, "Attenzione");

    // Yes and Yes delete the line alone; the rebuild offered at once puts the totals in step.
    const std::size_t prima = servizi_.messaggi.size();
    lista->setCurrentRow(1);
    banco.rispondi({6, 6, 6}).premi("command2");
    EXPECT_EQ(servizi_.messaggi.size(), prima + 3);
    EXPECT_TRUE(RigaGiornale(QStringLiteral("00000003")).conto.isEmpty());
    EXPECT_EQ(RigaGiornale(QStringLiteral("00000004")).conto, "00054");
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(LeggiConto(QStringLiteral("00054")).progressivoAvere, 122.0);  // rebuilt from the journal
    EXPECT_EQ(LeggiConto(QStringLiteral("00051")).progressivoDare, 0.0);
    // The check finds the day the deletion left unbalanced.
    EXPECT_EQ(Sbilanci(), QStringList{"Sbilancio di -122,00 il giorno 15/01/2024"});
}

TEST_F(VerificaAnnullamento, CancellazioneFallitaNonTocca) {
    ScriviRighe({{"00000001", "20240110", "00057", 10000, 0, "1"}});
    SimulaGuastoArchivio(4);  // the journal's opening, the begin, the find, then the delete
    bool eliminata = true;
    const ErroreArchivio e = EliminaRigaGiornale(QStringLiteral("00000001"), eliminata);
    EXPECT_EQ(e.stato, stato::ErroreDisco);
    EXPECT_FALSE(eliminata);
    ControllaStato(e);  // as the window reports it
    SimulaGuastoArchivio(0);
    EXPECT_EQ(RigaGiornale(QStringLiteral("00000001")).conto, "00057");
    ASSERT_FALSE(servizi_.messaggi.empty());
    EXPECT_TRUE(servizi_.messaggi.back().testo.contains(QLatin1String("cancellazione dati")));
    EXPECT_EQ(EliminaRigaGiornale(QStringLiteral("00000009"), eliminata).stato, 0);  // gone: nothing to do
    EXPECT_FALSE(eliminata);
}

}  // namespace
