#include "manutenzione_prova.h"

#include "archive/rapporto_errori.h"
#include "maintenance/piano_conti_ricostruito.h"
#include "maintenance/ricostruzione_indici.h"
#include "maintenance/ui/VALL2.h"
#include "banco_prova.h"

#include <QDir>
#include <QListWidget>

namespace plimo::prova {
namespace {

using RicostruzioneIndici = ConAziende;

TEST(RigaRicostruzione, StatoConSegnoESpazi) {
    const struct {
        int stato;
        const char* riga;
    } casi[] = {{0, "OK archivio X"}, {5, "ERRORE  5  su archivio X"}, {22, "ERRORE  22  su archivio X"},
                {-3, "ERRORE -3  su archivio X"}};
    for (const auto& c : casi) EXPECT_EQ(RigaRicostruzione(c.stato, "X"), QString::fromUtf8(c.riga)) << c.stato;
}

TEST(ArrotondaQuattroDecimali, MetaAlPariEValoriTroppoGrandi) {
    const struct {
        double valore, atteso;
        bool ok;
    } casi[] = {{10.123456, 10.1235, true}, {-10.123456, -10.1235, true}, {1.03125, 1.0312, true}, {1.09375, 1.0938, true},
                {3.000001, 3.0, true},      {1e300, 1e300, false}};
    for (const auto& c : casi) {
        double v = c.valore;
        EXPECT_EQ(ArrotondaQuattroDecimali(v), c.ok) << c.valore;
        EXPECT_DOUBLE_EQ(v, c.atteso) << c.valore;
    }
}

TEST_F(RicostruzioneIndici, OgniArchivioInOrdineConPianoEContiPredefiniti) {
    Sessione& s = sessione();
    // A company made before some archives existed.
    ASSERT_EQ(VmxKill(NomeDiArchivio(Ambito::Azienda, "ba")), 0);
    // The chart: a predefined entry deleted, one renamed by the user, balances with more than four decimals.
    ASSERT_EQ(s.pc.elimina("00012"), 0);
    ASSERT_EQ(s.pc.elimina("00026"), 0);  // made with the deferred-VAT items, not here
    ASSERT_EQ(s.pc.trova(ChiaveNome, "00011"), 0);
    s.pc.r2 = s.pc.r;
    s.pc.r2.descrizione = "Iva sui nostri acquisti";
    s.pc.r2.progressivoDare = 7;
    ASSERT_EQ(s.pc.put("00011", PutRiscrivi), 0);
    s.pc.r2 = RecPC{};
    s.pc.r2.descrizione = "Cassa";
    s.pc.r2.tipoConto = "s";
    s.pc.r2.saldoIniziale = 10.123456;
    s.pc.r2.progressivoDare = 3.000001;
    s.pc.r2.saldoFinale = 13.123457;
    ASSERT_EQ(s.pc.put("00100", PutSoloInserimento), 0);
    int prima = 0;
    ASSERT_EQ(s.pc.scorri(ChiaveNome, [&](const RecPC&) { return ++prima, true; }), 0);

    const EsitoRicostruzioneIndici esito = RicostruisciIndici();
    ASSERT_TRUE(esito.eseguita);
    EXPECT_EQ(esito.errori, 0);
    ASSERT_EQ(esito.righe.size(), 22u);
    const QString dati = QDir::toNativeSeparators(cartella.percorso());
    EXPECT_EQ(esito.righe.front(), "OK archivio " + dati + "2024ABct");
    EXPECT_EQ(esito.righe[7], "OK archivio " + dati + "ABax");
    EXPECT_EQ(esito.righe[16], "OK archivio " + dati + "ABba");
    EXPECT_EQ(esito.righe.back(), "OK archivio " + dati + "dataz");
    EXPECT_TRUE(ArchivioEsiste(NomeDiArchivio(Ambito::Azienda, "ba")));
    EXPECT_TRUE(ArchivioEsiste(NomeArchivio::installazione(cartella.percorso(), "temppc")));
    ASSERT_FALSE(servizi.messaggi.empty());
    EXPECT_EQ(servizi.messaggi.back().testo, "La ricostruzione degli indici è stata effettuata");
    EXPECT_EQ(servizi.messaggi.back().titolo, "Plimo");
    const QString log = TestoDelFile(FileLog());
    EXPECT_TRUE(log.contains("Effettuata ricostruzione indici \r\n"));
    EXPECT_FALSE(log.contains("(errori)"));

    // The chart is open again: the same records, "00012" back, the user's entry as it was, balances rounded.
    ASSERT_TRUE(s.pc.aperto());
    int dopo = 0;
    ASSERT_EQ(s.pc.scorri(ChiaveNome, [&](const RecPC&) { return ++dopo, true; }), 0);
    EXPECT_EQ(dopo, prima + 1);  // "00012" only
    ASSERT_EQ(s.pc.cerca(ChiaveNome, "00012"), Lettura::Trovato);
    EXPECT_EQ(s.pc.r.descrizione, "Iva vendite");
    EXPECT_EQ(s.pc.r.tipoConto, "s");
    EXPECT_EQ(s.pc.r.codiceMastro, "00002");
    EXPECT_EQ(s.pc.r.codiceConto, "00008");
    EXPECT_EQ(s.pc.r.codiceCompleto, "000020000800012");
    EXPECT_EQ(s.pc.r.ricercaTipo, "sIva vendite");
    EXPECT_EQ(s.pc.r.ricercaGruppo, "ssIva vendite");
    ASSERT_EQ(s.pc.cerca(ChiaveNome, "00011"), Lettura::Trovato);
    EXPECT_EQ(s.pc.r.descrizione, "Iva sui nostri acquisti");
    EXPECT_EQ(s.pc.r.progressivoDare, 7);
    ASSERT_EQ(s.pc.cerca(ChiaveNome, "00100"), Lettura::Trovato);
    EXPECT_EQ(s.pc.r.saldoIniziale, 10.1235);
    EXPECT_EQ(s.pc.r.saldoFinale, 13.1235);
    EXPECT_EQ(s.pc.r.progressivoDare, 3.000001);
    EXPECT_EQ(s.pc.cerca(ChiaveNome, "00026"), Lettura::Assente);
}

TEST_F(RicostruzioneIndici, FileDanneggiatoDaRigheDiErroreESegnaIlRegistro) {
    // The company's own file is not an archive any more; the year's and the installation's are whole.
    {
        QFile f(cartella.file("AB.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    const EsitoRicostruzioneIndici esito = RicostruisciIndici();
    ASSERT_TRUE(esito.eseguita);
    const QString dati = QDir::toNativeSeparators(cartella.percorso());
    EXPECT_EQ(esito.righe[7], "ERRORE  22  su archivio " + dati + "ABax");
    EXPECT_EQ(esito.righe[0], "OK archivio " + dati + "2024ABct");
    EXPECT_EQ(esito.errori, 4);  // ax, ba, is, nx
    EXPECT_EQ(esito.errore.stato, stato::ArchivioDanneggiato);  // making `ba`, for the window to report
    EXPECT_EQ(servizi.messaggi.back().titolo, "Attenzione");
    EXPECT_TRUE(servizi.messaggi.back().testo.startsWith("Ci sono errori negli archivi."));
    EXPECT_TRUE(TestoDelFile(FileLog()).contains("Effettuata ricostruzione indici (errori)"));
    EXPECT_TRUE(sessione().pc.aperto());
}

TEST_F(RicostruzioneIndici, PianoDeiContiIntattoSeLaCopiaFallisce) {
    Sessione& s = sessione();
    int prima = 0;
    ASSERT_EQ(s.pc.scorri(ChiaveNome, [&](const RecPC&) { return ++prima, true; }), 0);
    // A failing call in each step (work archive, chart, the copy's walk and writes, the count; the first two calls
    // remove a work archive left by an earlier run, and their failure is ignored): the chart is
    // never left half copied.
    for (int n : {3, 4, 5, 6, 14, 23, 32, 39, 47, 58}) {
        SimulaGuastoArchivio(n);
        const ErroreArchivio esito = RicostruisciPianoConti();
        SimulaGuastoArchivio(0);
        ASSERT_FALSE(s.pc.aperto());
        ASSERT_EQ(s.pc.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pc")), 0);
        int dopo = 0;
        ASSERT_EQ(s.pc.scorri(ChiaveNome, [&](const RecPC&) { return ++dopo, true; }), 0) << n;
        EXPECT_TRUE(esito) << n;
        EXPECT_EQ(dopo, prima) << "guasto alla chiamata " << n;
    }
}

// The window's OK as the user presses it: the final message stands over the whole list of the archives, and the
// window closes only after a rebuild without errors.
TEST_F(RicostruzioneIndici, FinestraMostraLaListaPrimaDelMessaggioFinale) {
    AssicuraApplicazioneFinestre();
    // The list's lines at the moment each message shows.
    struct ServiziCheGuardanoLaLista : ServiziProva {
        QListWidget* lista = nullptr;
        std::vector<int> righeAlMessaggio;
        int messaggio(const QString& testo, int tipo, const QString& titolo) override {
            righeAlMessaggio.push_back(lista ? lista->count() : -1);
            return ServiziProva::messaggio(testo, tipo, titolo);
        }
    };
    const struct {
        bool fileDanneggiato;
        const char* titolo;
        bool restaAperta;
    } casi[] = {{false, "Plimo", false}, {true, "Attenzione", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.titolo);
        if (c.fileDanneggiato) {
            QFile f(cartella.file("AB.db"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        }
        {
            ServiziCheGuardanoLaLista guarda;
            VALL2 finestra;
            BancoProva banco(finestra, guarda);
            guarda.lista = banco.campo<QListWidget>("List1");
            banco.clicca("command1");
            ASSERT_FALSE(guarda.messaggi.empty());
            const auto finale = std::find_if(guarda.messaggi.begin(), guarda.messaggi.end(),
                                             [](const MessaggioMostrato& m) { return m.tipo == 64; });
            ASSERT_NE(finale, guarda.messaggi.end());
            EXPECT_EQ(finale->titolo, c.titolo);
            EXPECT_EQ(guarda.righeAlMessaggio[finale - guarda.messaggi.begin()], 22);
            EXPECT_EQ(finestra.isVisible(), c.restaAperta);
            EXPECT_EQ(guarda.lista->count(), 22);
        }
        impostaServizi(&servizi);
    }
}

}  // namespace
}  // namespace plimo::prova
