// The invoice revisions: MCFA2 opened from the journal revision and saved with a row changed through its
// fields, a revision saved unchanged giving the same books, "&Elimina" giving back the books of before, the
// sales revision of register 3, the refusals (settled due dates, a counterpart removed meanwhile) and a failure
// at any call of the save.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "guasti_prova.h"

#include "journal/ui/AMC.h"
#include "journal/ui/finestra_fattura.h"
#include "journal/ui/finestra_revisione.h"
#include "shell/ui/registro_finestre.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A grid row as the invoice windows keep it in `tt`.
RigaGriglia Riga(const QString& conto, const char* descrizione, const char* codice, qint64 imponibile, qint64 imposta) {
    RigaGriglia r = RigaIva(conto, codice, imponibile, imposta);
    r.colonne = {QString::fromUtf8(descrizione), ImportoSalvato(imponibile), r.codiceIva, ImportoSalvato(imposta)};
    return r;
}

using Totali = std::map<QString, std::pair<qint64, qint64>>;
Totali TotaliConti() {
    Totali t;
    for (const RecPC& c : TuttiIRecord(sessione().pc, [] {}, [] {}))
        t[c.codiceCompleto] = {InCentesimi(c.progressivoDare), InCentesimi(c.progressivoAvere)};
    return t;
}

class RevisioneFattura : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().mascheraDataAnno = QStringLiteral("__/__/2024");
        sessione().dataOdierna = QStringLiteral("15/03/2024");
        prima_ = TotaliConti();
        Registrazione fa = FatturaAcquisto({Riga(Spese, "Spese varie", "22", 10000, 2200),
                                            Riga(Affitti, "Affitti passivi", "10", 5000, 500)}, "42");
        const auto esito = ScriviRegistrazione(fa);
        ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
        acquisto_ = esito.numeroRegistrazione;
        dopo_ = TotaliConti();
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
    QString acquisto_;
    Totali prima_, dopo_;
};

TEST_F(RevisioneFattura, OpenedFromTheJournalRevisionARowChangedThroughItsFieldsIsSavedUnderANewNumber) {
    RegistroFinestre& registro = RegistroFinestre::istanza();
    registro.registra(QStringLiteral("MCFA2"), &CreaRevisione<MCFA2>);
    registro.impostaModaleSenzaAttesa(true);
    {
        AMC amc;
        BancoProva elenco(amc, servizi_);
        elenco.scrivi("text1", "01012024").esci("text1");
        elenco.scrivi("text2", "31122024").esci("text2");
        auto* lista = elenco.campo<QListWidget>("List1");
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toString() == acquisto_) lista->setCurrentRow(i);
        elenco.premi("command2");
        auto* finestra = qobject_cast<MCFA2*>(registro.finestra(QStringLiteral("MCFA2")));
        ASSERT_NE(finestra, nullptr);
        BancoProva banco(*finestra, servizi_);
        EXPECT_EQ(banco.testo("text7"), "42");
        EXPECT_EQ(banco.testo("Text8"), "1");
        EXPECT_EQ(banco.testo("text5"), "Bianchi srl");
        EXPECT_EQ(banco.testo("text6"), "177,00");
        EXPECT_EQ(banco.testo("controp(1)"), "Affitti passivi");
        EXPECT_EQ(banco.testo("imponibile(1)"), "50,00");
        EXPECT_TRUE(banco.campo<QCheckBox>("Check2")->isChecked());
        EXPECT_EQ(banco.testo("command4"), "&Elimina");
        EXPECT_EQ(TotaliConti(), dopo_);  // nothing removed at the opening

        banco.scrivi("imponibile(0)", "200").esci("imponibile(0)");
        banco.esci("codiva(0)");
        EXPECT_EQ(banco.testo("importoiva(0)"), "44,00");
        EXPECT_EQ(banco.testo("text6"), "299,00");
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        ChiudiFinestra(finestra);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    registro.rimuovi(QStringLiteral("MCFA2"));
    registro.impostaModaleSenzaAttesa(false);

    const auto righe = RigheGiornaleScritte();
    ASSERT_FALSE(righe.empty());
    EXPECT_NE(righe.front().numeroRegistrazione, acquisto_);
    EXPECT_EQ(righe.front().protocollo, "00042");
    EXPECT_EQ(InCentesimi(righe.front().importoAvere), 29900);
    EXPECT_EQ(InCentesimi(LeggiConto(Spese).progressivoDare), 20000);
    EXPECT_EQ(TuttiIRecord(sessione().tt, ApriTT, ChiudiTT).size(), 4u);  // the old rows stay
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("prot1")), 0);
    EXPECT_EQ(sessione().pr.r.valore, 42);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, SavedUnchangedTheBooksAreTheSameAndWithoutCheck2NoDueDates) {
    MCFA2 finestra;
    ASSERT_TRUE(finestra.apriRevisione(acquisto_));
    BancoProva banco(finestra, servizi_);
    banco.campo<QCheckBox>("Check2")->setChecked(false);
    banco.premi("command1");
    ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    EXPECT_EQ(TotaliConti(), dopo_);
    const auto registro = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(registro.size(), 2u);
    EXPECT_EQ(registro[0].chiaveRegistroProtocollo, "100042");
    EXPECT_TRUE(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).empty());
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, AFailureAtAnyCallOfTheSaveLeavesTheOldInvoiceWhole) {
    MCFA2 finestra;
    ASSERT_TRUE(finestra.apriRevisione(acquisto_));
    BancoProva banco(finestra, servizi_);
    banco.scrivi("imponibile(0)", "200").esci("imponibile(0)");
    banco.esci("codiva(0)");
    int tagli = 0;
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_, [&] { return finestra.registra(); }, &tagli));
    EXPECT_GT(tagli, 10);
    EXPECT_EQ(InCentesimi(LeggiConto(Spese).progressivoDare), 20000);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(RevisioneFattura, EliminaAsksAndGivesBackTheBooksOfBefore) {
    {
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(acquisto_));
        BancoProva banco(finestra, servizi_);
        banco.rispondi({0}).premi("command4");  // the box closed without an answer keeps the invoice
        EXPECT_EQ(TotaliConti(), dopo_);
        banco.rispondi({6}).premi("command4");
    }
    EXPECT_EQ(TotaliConti(), prima_);
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_TRUE(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).empty());
    EXPECT_TRUE(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).empty());
}

TEST_F(RevisioneFattura, ASettledDueDateOrACounterpartRemovedMeanwhileRefusesTheRevision) {
    {
        MCFA2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(acquisto_));
        BancoProva banco(finestra, servizi_);
        ASSERT_EQ(sessione().pc.elimina(Affitti), 0);
        banco.premi("command1");
        EXPECT_EQ(banco.ultimoMessaggio(),
                  QString::fromUtf8("La descrizione di un sottoconto non risulta più registrata (Affitti passivi)"));
    }
    // A due date settled by a payment.
    auto& sf = sessione().sf;
    ApriSF();
    ASSERT_EQ(sf.scorri(ChiaveNome, [&](const RecSF& v) {
        sf.r2 = v;
        return false;
    }), 0);
    const QString nome = sf.nome;
    sf.r2.dataSaldo = QStringLiteral("20240301");
    ASSERT_EQ(sf.put(nome, PutRiscrivi), 0);
    ChiudiSF();
    MCFA2 finestra;
    ASSERT_TRUE(finestra.apriRevisione(acquisto_));
    BancoProva banco(finestra, servizi_);
    EXPECT_TRUE(banco.ultimoMessaggio().startsWith("La fattura ha scadenze saldate"));
    EXPECT_FALSE(banco.campo<QPushButton>("command1")->isEnabled());
    EXPECT_FALSE(banco.campo<QPushButton>("command4")->isEnabled());
}

TEST_F(RevisioneFattura, ASalesInvoiceOfRegister3IsSavedAgainWithItsNumberAndKeys) {
    Registrazione fv = FatturaVendita({Riga(Vendite, "Vendite merci", "22", 100000, 22000)}, "45");
    fv.registroIva = QStringLiteral("3");
    const auto esito = ScriviRegistrazione(fv);
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
    {
        mcfv2 finestra;
        ASSERT_TRUE(finestra.apriRevisione(esito.numeroRegistrazione));
        BancoProva banco(finestra, servizi_);
        EXPECT_EQ(banco.testo("text2"), "45");
        EXPECT_EQ(banco.testo("Text7"), "3");
        banco.esci("text2");  // its own number is not "already registered"
        banco.premi("command1");
        ASSERT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    }
    const auto righe = RigheGiornaleScritte();
    EXPECT_EQ(righe.back().numeroDocumento, "000045");
    const auto registro = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_EQ(registro[0].chiaveRegistroNumero, "300045");
    EXPECT_EQ(registro[0].numeroDocumento, "00045");
    const auto scadenze = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    ASSERT_FALSE(scadenze.empty());
    EXPECT_EQ(scadenze[0].numeroFattura, "300045");
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
