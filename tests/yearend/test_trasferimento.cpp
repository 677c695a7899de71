// The transfer of the previous year's open items.
#include "anno_prova.h"

#include "guasti_prova.h"
#include "archive/rapporto_errori.h"
#include "yearend/anno_nuovo.h"
#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"
#include "yearend/trasferimento_partite.h"

namespace plimo::prova {
namespace {

// The transfer as its window runs it: the confirmation asked (from the scripted answers) with nothing held,
// and what it met reported once it ended.
RisultatoTrasferimento Trasferisci(const AvanzamentoTrasferimento& avanzamento = {}) {
    const RisultatoTrasferimento r =
        EseguiChiedendo([&](Domande& domande) { return TrasferisciPartiteAperte(domande, avanzamento); });
    for (const ErroreArchivio& avviso : r.avvisi) ControllaStato(avviso);
    ControllaStato(r.errore);
    return r;
}

// 2013's journal holds, beside the fixture's registration (whose Alfa and Beta lines are open items of their
// own reference), a reference paid in full, one paid in part, a party line without reference, lines of other
// accounts, and an open party item whose reference sorts last; its due dates are open and settled.
class Trasferimento : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAnno2013(cartella);
        EXPECT_FALSE(ApriMC());
        riga("00000100", Alfa, 50000, 0, "X1");
        riga("00000101", Alfa, 0, 50000, "X1");
        riga("00000102", Alfa, 80000, 0, "X2");
        riga("00000103", Cassa13, 0, 99999, "X2");  // not a party: never carried, never counted
        riga("00000104", Alfa, 0, 30000, "X2");
        riga("00000105", Beta, 0, 7000, "");        // no reference: never visited
        riga("00000106", Cassa13, 7000, 0, "ZZ");
        riga("00000107", Beta, 4500, 0, "ZZZ");     // the last group of the walk
        ChiudiMC();
        scadenza<RecSD>(ApriSD, ChiudiSD, sessione().sd, "00000001", "");
        scadenza<RecSD>(ApriSD, ChiudiSD, sessione().sd, "00000002", "20130301");
        scadenza<RecSD>(ApriSD, ChiudiSD, sessione().sd, "00000003", "");
        scadenza<RecSF>(ApriSF, ChiudiSF, sessione().sf, "00000001", "");
        ASSERT_EQ(ApriAnnoNuovo().esito, EsitoAnnoNuovo::Creato);
        ScegliAnno(QStringLiteral("2014"));
        ImpostaContatore(QStringLiteral("mc"), 10);
        servizi.messaggi.clear();
    }

    static void riga(const char* nome, const QString& conto, qint64 dare, qint64 avere, const char* riferimento) {
        RecMC& r = sessione().mc.r2;
        r = RecMC{};
        r.dataRegistrazione = QStringLiteral("20130501");
        r.dataDocumento = QStringLiteral("20130501");
        r.numeroDocumento = QStringLiteral("12");
        r.conto = conto;
        r.importoDare = dare / 100.0;
        r.importoAvere = avere / 100.0;
        r.numeroRegistrazione = QString::number(QLatin1String(nome).toInt());
        r.descrizione = QStringLiteral("Riga ") + QLatin1String(nome);
        r.riferimentoPartita = QLatin1String(riferimento);
        r.tipoOperazione = QStringLiteral("fv");
        r.registroIva = QStringLiteral("1");
        r.origine = 2;
        ASSERT_EQ(sessione().mc.put(QLatin1String(nome), PutSoloInserimento), 0);
    }

    template <class R>
    static void scadenza(AperturaArchivio apri, void (*chiudi)(), Archivio<R>& archivio, const char* nome, const char* saldo) {
        EXPECT_FALSE(apri(Dove::current()));
        R& r = archivio.r2;
        r = R{};
        r.numeroFattura = QLatin1String(nome);
        r.conto = Alfa;
        r.importo = 123.45;
        r.dataScadenza = QStringLiteral("20140131");
        r.dataSaldo = QLatin1String(saldo);
        if constexpr (std::is_same_v<R, RecSF>) r.tipoPagamento = QStringLiteral("rd");
        else r.riservato9 = QStringLiteral("non portato");
        ASSERT_EQ(archivio.put(QLatin1String(nome), PutSoloInserimento), 0);
        chiudi();
    }

    CartellaProva cartella;
    ServiziProva servizi;
};

TEST_F(Trasferimento, CarriesUnbalancedPartyGroupsAndOpenDueDates) {
    servizi.risposte = {risposta::Si};
    int avanzamenti = 0;
    const RisultatoTrasferimento r = Trasferisci([&](int, int, int) { ++avanzamenti; });
    ASSERT_EQ(r.esito, EsitoTrasferimento::Trasferite);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("Conferma l'operazione."));
    EXPECT_EQ(servizi.messaggi[0].tipo, 292);

    // In reference order: Alfa's and Beta's own lines of the fixture ("00111...", "00112..."), then X2, then ZZZ.
    const auto righe = RigheGiornaleScritte();
    std::vector<std::pair<QString, qint64>> portate;
    for (const RecMC& l : righe) portate.emplace_back(l.conto, InCentesimi(l.importoDare) - InCentesimi(l.importoAvere));
    const std::vector<std::pair<QString, qint64>> attese = {{Alfa, 120000}, {Beta, -30000}, {Alfa, 80000},
                                                            {Alfa, -30000}, {Beta, 4500}};
    EXPECT_EQ(portate, attese);
    for (size_t i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(righe[i].numeroRegistrazione, QString::number(11 + i));  // each line a registration of its own
        EXPECT_TRUE(righe[i].registroIva.isEmpty());
        EXPECT_EQ(righe[i].origine, 0);
    }
    EXPECT_EQ(righe[2].descrizione, QStringLiteral("Riga 00000102"));
    EXPECT_EQ(righe[2].riferimentoPartita, QStringLiteral("X2"));
    EXPECT_EQ(righe[2].dataRegistrazione, QStringLiteral("20130501"));
    EXPECT_EQ(righe[2].tipoOperazione, QStringLiteral("fv"));
    EXPECT_EQ(Contatore(QStringLiteral("mc")), 15);
    // No totals move.
    EXPECT_EQ(LeggiConto(Alfa).progressivoDare, 0);

    const auto clienti = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    ASSERT_EQ(clienti.size(), 2u);
    EXPECT_EQ(clienti[0].numeroFattura, QStringLiteral("00000001"));
    EXPECT_EQ(clienti[1].numeroFattura, QStringLiteral("00000003"));
    EXPECT_TRUE(clienti[0].riservato9.isEmpty());  // only the first eight fields are carried
    EXPECT_EQ(Contatore(QStringLiteral("scaclird")), 2);
    const auto fornitori = TuttiIRecord(sessione().sf, ApriSF, ChiudiSF);
    ASSERT_EQ(fornitori.size(), 1u);
    EXPECT_EQ(fornitori[0].tipoPagamento, QStringLiteral("rd"));
    EXPECT_EQ(Contatore(QStringLiteral("scafornrd")), 1);
    EXPECT_EQ(Controllo().trasferimentoPartiteFatto, QStringLiteral("n"));
    EXPECT_EQ(r.righe, 5);
    EXPECT_GT(avanzamenti, 0);

    const std::string dopo = IstantaneaCartella(cartella.percorso());
    EXPECT_EQ(Trasferisci().esito, EsitoTrasferimento::GiaEffettuata);
    EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("Operazione già effettuata"));
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), dopo);
}

TEST_F(Trasferimento, ATakenLineNumberTakesTheNext) {
    EXPECT_FALSE(ApriMC());
    riga("00000012", Cassa13, 0, 0, "");  // posted meanwhile by another workstation
    ChiudiMC();
    servizi.risposte = {risposta::Si};
    ASSERT_EQ(Trasferisci().esito, EsitoTrasferimento::Trasferite);
    QStringList nomi;
    EXPECT_FALSE(ApriMC());
    ASSERT_EQ(sessione().mc.scorri(0, [&](const RecMC& r) {
        nomi << sessione().mc.nome + u'=' + r.numeroRegistrazione;
        return true;
    }), 0);
    ChiudiMC();
    EXPECT_EQ(nomi, QStringList({"00000011=11", "00000012=12", "00000013=13", "00000014=14", "00000015=15",
                                 "00000016=16"}));
}

TEST_F(Trasferimento, NothingIsWrittenUnconfirmedOrWithoutThePreviousYear) {
    const std::string prima = IstantaneaCartella(cartella.percorso());
    servizi.risposte = {risposta::No};
    EXPECT_EQ(Trasferisci().esito, EsitoTrasferimento::NonConfermata);
    ScegliAnno(QStringLiteral("2013"));
    EXPECT_EQ(Trasferisci().esito, EsitoTrasferimento::AnnoPrecedenteAssente);
    EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("Archivi anno precedente non presenti"));
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
}

TEST_F(Trasferimento, AFailureAtAnyCallLeavesFilesAndMarkerAsTheyWere) {
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [&] {
        servizi.risposte = {risposta::Si};
        const bool fatto = Trasferisci().esito == EsitoTrasferimento::Trasferite;
        // Only the confirmation was shown: no failure was reported.
        if (servizi.messaggi.size() == 1 && servizi.messaggi[0].testo == QStringLiteral("Conferma l'operazione."))
            servizi.messaggi.clear();
        return fatto;
    }));
    EXPECT_EQ(Controllo().trasferimentoPartiteFatto, QStringLiteral("n"));
}

}  // namespace
}  // namespace plimo::prova
