// The opening of the next year and the update of its opening balances.
#include "anno_prova.h"

#include "accounts/ricostruzione_progressivi.h"
#include "archive/migrazioni.h"
#include "guasti_prova.h"
#include "durata_prova.h"
#include "maintenance/archivi_sessione.h"
#include "passi_prova.h"
#include "yearend/anni_contabili.h"
#include "yearend/anno_nuovo.h"
#include "yearend/saldi_iniziali.h"

#include <QFile>

namespace plimo::prova {
namespace {

// The folder and the services are built before SetUp() runs, so the company is created inside the
// test's own folder.
class AnnoNuovo : public ::testing::Test {
protected:
    void SetUp() override { PreparaAnno2013(cartella); }
    CartellaProva cartella;
    ServiziProva servizi;
};

TEST_F(AnnoNuovo, CarriesTheChartTheCountersAndEmptyMarkers) {
    // The markers and the date are filled in for 2013 so that finding them empty in 2014 proves
    // they were cleared, not merely copied from an empty record.
    sessione().ct.r2 = RecCT{"n", "n", "n", "n", {}, "20130101"};
    ASSERT_EQ(sessione().ct.put(QStringLiteral("1"), PutRiscrivi), 0);
    {
        // The observer lives only in this block, so it follows the files used while the year is
        // opened and not those used by the checks after it.
        OsservaFileAttaccati osserva;
        ASSERT_EQ(ApriAnnoNuovo().esito, EsitoAnnoNuovo::Creato);
        EXPECT_TRUE(FileAttaccatiDurevoli({"plimo.db", "2013AB.db", "2014AB.db"}, osserva.durata()));
    }
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(sessione().annoContabile, QStringLiteral("2013"));  // the working year stays

    // The new year must be chosen explicitly before its accounts are read: the opening leaves the
    // session on 2013.
    ScegliAnno(QStringLiteral("2014"));
    const RecPC cassa = LeggiConto(Cassa13);
    // The final balance of 1.250,40 becomes both the opening and the final balance, while the
    // year's running totals start from zero.
    EXPECT_EQ(InCentesimi(cassa.saldoIniziale), 125040);
    EXPECT_EQ(InCentesimi(cassa.saldoFinale), 125040);
    EXPECT_EQ(cassa.progressivoDare, 0);
    EXPECT_EQ(cassa.progressivoAvere, 0);
    EXPECT_EQ(InCentesimi(LeggiConto(Beta).saldoIniziale), -30000);
    // Income statement accounts start the year at zero; their balances of 3.000,00 and -5.000,00
    // are not carried over.
    for (const QString& economico : {Costi, Ricavi}) {
        const RecPC c = LeggiConto(economico);
        EXPECT_EQ(c.saldoIniziale, 0);
        EXPECT_EQ(c.saldoFinale, 0);
    }
    const RecPC alfa = LeggiConto(Alfa);
    EXPECT_EQ(alfa.descrizione, QStringLiteral("Alfa Srl"));
    EXPECT_EQ(alfa.tipoConto, QStringLiteral("c"));
    EXPECT_EQ(alfa.riservato60[3], QStringLiteral("nota"));
    EXPECT_EQ(LeggiConto(QStringLiteral("00100")).progressivoDare, 0);  // mastri too

    // "conto" goes from 120 to 320 and "ba" from 37 to 1037, so both go on from the old value with
    // a gap. "is" starts at 1000 although 2013 has no such counter, while "prot1" and "mc" begin
    // again from 0 in spite of their 350 and 41.
    const std::pair<const char*, qint32> contatori[] = {{"conto", 320}, {"ba", 1037}, {"is", 1000}, {"isf", 1000},
                                                        {"prot1", 0},   {"mc", 0},     {"magaz", 1}, {"giornale", 0}};
    for (const auto& [nome, valore] : contatori) EXPECT_EQ(Contatore(QLatin1String(nome)), valore) << nome;
    EXPECT_EQ(sessione().pr.trova(0, QStringLiteral("versione")), 0);
    // The version is kept in the text field of a counter record, not in its value.
    EXPECT_EQ(sessione().pr.r.testo, VersioneArchivi);  // the company choice finds nothing to upgrade

    const RecCT ct = Controllo();
    for (const QString* campo : {&ct.chiusuraEconomiciFatta, &ct.chiusuraPatrimonialiFatta, &ct.aperturaContiFatta,
                                 &ct.trasferimentoPartiteFatto, &ct.riservato5, &ct.dataApertura})
        EXPECT_TRUE(campo->isEmpty());
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(AnnoNuovo, LeavesTheCompanyArchivesAndRefusesASecondRun) {
    const std::string prima = IstantaneaCartella(cartella.percorso());
    ASSERT_EQ(ApriAnnoNuovo().esito, EsitoAnnoNuovo::Creato);
    const std::string dopo = IstantaneaCartella(cartella.percorso());
    // The working year's and the company's files are as they were: only 2014AB.db is new.
    auto senza2014 = [](const std::string& t) {
        // Cuts one file out of the snapshot: a line that begins with "==" opens the section of a
        // file, and `salta` holds from the heading of 2014AB.db until the next one.
        std::string r;
        bool salta = false;
        for (const auto& riga : QString::fromStdString(t).split(u'\n')) {
            if (riga.startsWith(QStringLiteral("=="))) salta = riga.startsWith(QStringLiteral("== 2014AB.db"));
            if (!salta) r += riga.toStdString() + "\n";
        }
        return r;
    };
    // The earlier snapshot goes through the same filter, because splitting and joining the lines
    // may change the end of the text.
    EXPECT_EQ(senza2014(dopo), senza2014(prima));

    const RisultatoAnnoNuovo giaAperti = ApriAnnoNuovo();
    // A year already there has its own outcome, and its text comes back in the result without a
    // message being shown.
    EXPECT_EQ(giaAperti.esito, EsitoAnnoNuovo::GiaAperti);
    EXPECT_TRUE(servizi.messaggi.empty());  // the window says it
    EXPECT_EQ(giaAperti.errore.testo, QStringLiteral("Archivi già aperti"));
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), dopo);
}

TEST_F(AnnoNuovo, AFailureMakesNothing) {
    // A cut at every 23rd archive call from the probe on, until one run gets through: each cut run leaves every
    // file as it was and reports the failure. (Every call of the closings and the transfer is cut in turn.)
    int tagli = 0;
    // The steps are 1, 24, 47 and so on. Each round takes a new snapshot before the fault is set,
    // so what is compared is the effect of that one cut run.
    for (int n = 1;; n += 23) {
        SCOPED_TRACE(n);
        const std::string prima = IstantaneaCartella(cartella.percorso());
        servizi.messaggi.clear();
        SimulaGuastoArchivio(n);
        const RisultatoAnnoNuovo esito = ApriAnnoNuovo();
        // The fault is switched off before anything is inspected, otherwise it could strike the
        // checks themselves.
        SimulaGuastoArchivio(0);
        if (esito.esito == EsitoAnnoNuovo::Creato) break;
        ++tagli;
        EXPECT_EQ(esito.esito, EsitoAnnoNuovo::Errore);
        EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
        EXPECT_TRUE(esito.errore || !servizi.messaggi.empty());  // for the window to report, or told
        // Ends the test if the opening never gets through, where the loop would otherwise run on.
        ASSERT_LT(n, 5000);
    }
    // At least six runs must have been cut, which means the opening survived only from the 139th
    // call or later; a fault that did not work would end the loop at once.
    EXPECT_GT(tagli, 5);
}

TEST_F(AnnoNuovo, AProgramStoppedAtAnyFileStepLeavesTheYearWholeOrNotThere) {
    // The three callbacks are the work itself, the closing of the session's archives and the
    // choice of 2013 again, which restores the state the work starts from.
    EXPECT_TRUE(OgniPassoTagliato(
        cartella.percorso(), [] {
            const RisultatoAnnoNuovo r = ApriAnnoNuovo();
            ControllaStato(r.errore);
            return r.esito == EsitoAnnoNuovo::Creato;
        }, [] { ChiudiArchiviSessione(); },
        [] { ScegliAnno(QStringLiteral("2013")); }));
    ScegliAnno(QStringLiteral("2014"));
    // The year that was finally made must be complete, not just present: its opening balance and
    // the consistency of the accounts are checked.
    EXPECT_EQ(InCentesimi(LeggiConto(Cassa13).saldoIniziale), 125040);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(AnnoNuovo, AYearLeftHalfMadeIsMadeAgain) {
    // As an older release stopped in the middle left it: only `ct`.
    ASSERT_EQ(Archivio<RecCT>::crea(ArchivioDellAnno(QStringLiteral("2014"), QStringLiteral("ct"))), 0);
    // The presence of `ct` alone must not pass for a year already opened: the outcome is Creato
    // and not GiaAperti.
    ASSERT_EQ(ApriAnnoNuovo().esito, EsitoAnnoNuovo::Creato);
    EXPECT_TRUE(servizi.messaggi.empty());
    ScegliAnno(QStringLiteral("2014"));
    EXPECT_EQ(InCentesimi(LeggiConto(Cassa13).saldoIniziale), 125040);
}

// Update of opening balances: 2013 moves on after the new year was opened, 2014 has its own movements.
class SaldiIniziali : public AnnoNuovo {
protected:
    // The order creates the difference to be corrected. 2014 is opened while Cassa stands at
    // 1.250,40, and only then do another 100,00 and the account 00119 enter 2013. The session is
    // left on 2014, where the update is run, with messages cleared so that the tests count only
    // their own.
    void SetUp() override {
        AnnoNuovo::SetUp();
        ASSERT_EQ(ApriAnnoNuovo().esito, EsitoAnnoNuovo::Creato);
        Movimento(QStringLiteral("30/12/2013"), Cassa13, Capitale, 10000);
        // The new account is a copy of Cassa under another description and number, so it brings a
        // balance that 2014 has no account for.
        RecPC banca = LeggiConto(Cassa13);
        banca.descrizione = QStringLiteral("Banca nuova");
        sessione().pc.r2 = banca;
        ASSERT_EQ(sessione().pc.put(QStringLiteral("00119"), PutSoloInserimento), 0);
        ScegliAnno(QStringLiteral("2014"));
        Movimento(QStringLiteral("10/01/2014"), Cassa13, Ricavi, 30000);
        Movimento(QStringLiteral("11/01/2014"), Costi, Cassa13, 10000);
        servizi.messaggi.clear();
    }
    // Writes a registration of two rows with the same amount, one account on the dare side and the
    // other on the avere side, so it balances whatever the amount. The date must belong to the
    // year chosen at that moment.
    static void Movimento(const QString& data, const QString& dare, const QString& avere, qint64 centesimi) {
        Registrazione r;
        r.tipoOperazione = QStringLiteral("mg");
        r.dataRegistrazione = data;
        r.descrizione = QStringLiteral("Movimento");
        RigaGriglia d, a;
        d.conto = dare;
        d.dare = Importo::daCentesimi(centesimi);
        a.conto = avere;
        a.avere = Importo::daCentesimi(centesimi);
        r.righe = {d, a};
        ASSERT_EQ(ScriviRegistrazione(r).esito, EsitoScrittura::Registrata);
    }
};

TEST_F(SaldiIniziali, TakesThePreviousFinalBalancesAndKeepsThisYearsTotals) {
    const RisultatoSaldiIniziali r = AggiornaSaldi();
    ASSERT_EQ(r.esito, EsitoSaldiIniziali::Aggiornati);
    const RecPC cassa = LeggiConto(Cassa13);
    // 1.250,40 + 100,00 from the late movement of 2013. The final balance then adds this year's
    // own movements: 1.350,40 + 300,00 - 100,00 = 1.550,40.
    EXPECT_EQ(InCentesimi(cassa.saldoIniziale), 135040);
    EXPECT_EQ(InCentesimi(cassa.saldoFinale), 155040);
    EXPECT_EQ(InCentesimi(cassa.progressivoDare), 30000);
    // -150,40 - 100,00, since the late movement had Capitale on the avere side.
    EXPECT_EQ(InCentesimi(LeggiConto(Capitale).saldoIniziale), -25040);
    EXPECT_EQ(InCentesimi(LeggiConto(Costi).saldoIniziale), 0);  // income statement untouched
    EXPECT_EQ(InCentesimi(LeggiConto(Costi).saldoFinale), 10000);
    // The account only 2013 has is named once; the others are still updated.
    EXPECT_EQ(r.nonRegistrati, QStringList{QStringLiteral("Banca nuova")});
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo,
              QStringLiteral("Il conto Banca nuova non è registrato. Il saldo dovrà essere aggiornato manualmente."));
    EXPECT_TRUE(ContabilitaCoerente());
    // A second run gives the same balances.
    const std::string dopo = IstantaneaCartella(cartella.percorso());
    ASSERT_EQ(AggiornaSaldi().esito, EsitoSaldiIniziali::Aggiornati);
    // The opening balance is replaced and not added to, so running the update again changes no
    // file.
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), dopo);
}

// A previous year whose file is there but is no archive is a failure, never a missing year.
TEST_F(SaldiIniziali, APreviousYearThatCannotBeOpenedIsNotAMissingOne) {
    // The whole file that holds the 2013 archives is overwritten with bytes that are no archive.
    // The session is on 2014, so its own pc, pr and ct are not the ones damaged.
    QFile file(ArchivioDellAnno(QStringLiteral("2013"), QStringLiteral("ct")).fileAmbito());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    // Taken after the damage, so the comparison shows only what the update itself did.
    const std::string prima = IstantaneaCartella(cartella.percorso());
    EXPECT_EQ(AggiornaSaldi().esito, EsitoSaldiIniziali::Errore);
    ASSERT_FALSE(servizi.messaggi.empty());
    // The message must not say that the previous year is missing, which would send the user
    // looking for a file that is there.
    EXPECT_NE(servizi.messaggi[0].testo, QStringLiteral("Archivi anno precedente non presenti"));
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
}

TEST_F(SaldiIniziali, IsRefusedWithoutThePreviousYearOrAfterTheOpeningEntry) {
    RecCT ct = Controllo();
    // Even "n" in this marker makes the update refuse, while the empty marker left by the opening
    // of the year lets it run.
    ct.aperturaContiFatta = QStringLiteral("n");
    sessione().ct.r2 = ct;
    ASSERT_EQ(sessione().ct.put(QStringLiteral("1"), PutRiscrivi), 0);
    const std::string prima = IstantaneaCartella(cartella.percorso());
    EXPECT_EQ(AggiornaSaldi().esito, EsitoSaldiIniziali::AperturaEffettuata);
    // For 2013 the previous year would be 2012, which was not created.
    ScegliAnno(QStringLiteral("2013"));
    EXPECT_EQ(AggiornaSaldi().esito, EsitoSaldiIniziali::AnnoPrecedenteAssente);
    // One comparison covers both refusals: neither they nor the change of year wrote anything.
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("Operazione non effettuabile. Bilancio apertura già effettuato."));
    EXPECT_EQ(servizi.messaggi[1].testo, QStringLiteral("Archivi anno precedente non presenti"));
}

}  // namespace
}  // namespace plimo::prova
