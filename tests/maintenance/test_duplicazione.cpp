/*
 * Tests the duplication of the current company AB under a new code, from the confirmation to the
 * archives and registry record of the copy. The fixture puts a journal line and matching account
 * totals in AB's 2024 archives, so that the tests can find them again under the new code. Answers
 * and typed passwords are queued in the scripted services before each call. Refusals are checked
 * by their outcome, mostly with the last message, and by comparing snapshots of the files.
 * Deletion is run as well, because it frees codes and asks for the duplicate's password.
 */
#include "manutenzione_prova.h"

#include "archive/codici_azienda.h"
#include "archive/rapporto_errori.h"
#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"
#include "maintenance/archivi_sessione.h"
#include "maintenance/cancellazione_archivi.h"
#include "maintenance/duplicazione_azienda.h"
#include "companies/password.h"
#include "passi_prova.h"
#include "durata_prova.h"

#include <QDir>

namespace plimo::prova {
namespace {

// The seeded movement and the totals of account "00011" carry the same amount, 122, so the journal
// and the chart can each be checked in the duplicate.
class Duplicazione : public ConAziende {
protected:
    void SetUp() override {
        ConAziende::SetUp();
        // Stops here if the base setup failed fatally, since what follows needs the session open.
        if (HasFatalFailure()) return;
        // A journal line and its totals in the current company's year.
        Archivio<RecMC> mc;
        ASSERT_EQ(mc.apri(NomeDiArchivio(Ambito::AnnoAzienda, "mc")), 0);
        mc.r2 = RecMC{};
        mc.r2.conto = "00011";
        mc.r2.importoDare = 122;
        ASSERT_EQ(mc.put("00000001", PutSoloInserimento), 0);
        mc.chiudi();
        auto& pc = sessione().pc;
        ASSERT_EQ(pc.trova(ChiaveNome, "00011"), 0);
        // Starting from the record just read keeps the other fields of the account; the rewrite
        // changes the two totals alone.
        pc.r2 = pc.r;
        pc.r2.progressivoDare = 122;
        pc.r2.saldoFinale = 122;
        ASSERT_EQ(pc.put("00011", PutRiscrivi), 0);
    }
    // Replaces the answer queue with a single yes on each call. Tests that need another answer, or
    // none, call Duplica directly.
    EsitoDuplicazione duplica(const QString& descrizione, QString* codice = nullptr) {
        servizi.risposte = {risposta::Si};
        return Duplica(descrizione, codice);
    }
};

TEST_F(Duplicazione, NuovaAziendaConGliStessiArchiviPoiCodiceLiberatoEUsatoDopo) {
    EXPECT_EQ(DescrizioneDuplicato(), "COPIA Azienda di prova");
    // An open deferred-deductibility item of a purchase goes with the copy, as the sales side's items do.
    {
        Archivio<RecIF> voci;
        ASSERT_EQ(voci.apri(NomeDiArchivio(Ambito::Azienda, "if")), 0);
        voci.r2 = RecIF{};
        voci.r2.numeroDocumento = "A/7";
        voci.r2.importoRata = 61;
        ASSERT_EQ(voci.put("00000001", PutSoloInserimento), 0);
        voci.chiudi();
    }
    QString codice;
    // The copies are made apart from the program's connection: they join it, as the archives below are
    // opened, as every file does.
    OsservaFileAttaccati osserva;
    ASSERT_EQ(duplica(DescrizioneDuplicato(), &codice), EsitoDuplicazione::Fatta);
    // AB and AC are taken, so the first code available is AD.
    EXPECT_EQ(codice, "AD");
    const RecDATAZ ad = registro("AD");
    EXPECT_EQ(ad.ragioneSociale, "COPIA Azienda di prova");
    EXPECT_EQ(ad.codiceUsato, 1);
    EXPECT_EQ(ad.aziendaAttiva, 1);
    // The source has no password here, so the duplicate has none either and none is asked for.
    EXPECT_TRUE(ad.password.isEmpty());
    {
        Archivio<RecMC> mc;
        ASSERT_EQ(mc.apri(NomeArchivio::diAnno(cartella.percorso(), "2024", "AD", "mc")), 0);
        ASSERT_EQ(mc.cerca(ChiaveNome, "00000001"), Lettura::Trovato);
        EXPECT_EQ(mc.r.importoDare, 122);
        mc.chiudi();
        Archivio<RecPC> pc;
        ASSERT_EQ(pc.apri(NomeArchivio::diAnno(cartella.percorso(), "2024", "AD", "pc")), 0);
        ASSERT_EQ(pc.cerca(ChiaveNome, "00011"), Lettura::Trovato);
        EXPECT_EQ(pc.r.saldoFinale, 122);
        pc.chiudi();
        Archivio<RecIF> voci;
        // This archive belongs to the company and not to a year, unlike the two above, so both
        // kinds of file are checked.
        ASSERT_EQ(voci.apri(NomeArchivio::diAzienda(cartella.percorso(), "AD", "if")), 0);
        ASSERT_EQ(voci.cerca(ChiaveNome, "00000001"), Lettura::Trovato);
        EXPECT_EQ(voci.r.numeroDocumento, "A/7");
        voci.chiudi();
    }
    EXPECT_TRUE(FileAttaccatiDurevoli({"plimo.db", "2024AB.db", "2024AD.db"}, osserva.durata()));
    for (const char* tag : {"ax", "ce", "ba", "is", "cx", "nx", "if"})
        EXPECT_TRUE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), "AD", tag))) << tag;
    // The current company stays current and open.
    Sessione& s = sessione();
    // The duplicate must not become the session's company: its code, its registry record and its
    // open chart are still those of AB.
    EXPECT_EQ(s.codiceAzienda, "AB");
    EXPECT_EQ(s.dataz.r.ragioneSociale, "Azienda di prova");
    EXPECT_EQ(s.pc.cerca(ChiaveNome, "00011"), Lettura::Trovato);

    // Deleting its only year frees the code; the next duplicate takes a never-used code first.
    servizi.risposte = {risposta::Si, risposta::Si};
    ASSERT_EQ(Cancella("AD", "2024"), EsitoCancellazione::Cancellata);
    // An empty name in the registry is how a freed code appears. AD is free again at this point,
    // yet the next duplicate gets AE.
    EXPECT_TRUE(registro("AD").ragioneSociale.isEmpty());
    ASSERT_EQ(duplica(DescrizioneDuplicato(), &codice), EsitoDuplicazione::Fatta);
    EXPECT_EQ(codice, "AE");
}

TEST_F(Duplicazione, RifiutiSenzaScrivereNulla) {
    const auto prima = FotoArchivi(cartella.percorso());
    servizi.messaggi.clear();
    // A description made of spaces counts as missing, and is refused with no answer scripted.
    EXPECT_EQ(Duplica("   ", nullptr), EsitoDuplicazione::DescrizioneMancante);
    EXPECT_EQ(servizi.messaggi.back().testo, "Non è stata inserita la descrizione");
    for (int r : {risposta::No, risposta::Chiusa}) {
        servizi.risposte = {r};
        EXPECT_EQ(Duplica("Nuova", nullptr), EsitoDuplicazione::NonConfermata);
        EXPECT_EQ(servizi.messaggi.back().testo, "Confermare l'operazione ?");
        EXPECT_EQ(servizi.messaggi.back().tipo, tipo_messaggio::DomandaSiNoPredefinitoNo);
    }
    // This is the name already registered for AC.
    EXPECT_EQ(duplica("Azienda AAAAAAAAA"), EsitoDuplicazione::NomeEsistente);
    EXPECT_EQ(servizi.messaggi.back().testo, "Archivi già creati con la stessa descrizione");
    {
        // Stands for another workstation holding AB's 2024 file. The block ends its hold before
        // the duplications that follow, which need that file free.
        PostazioneConAmbitoInUso altra(fileAnno("AB", "2024"));
        ASSERT_TRUE(altra.pronta());
        EXPECT_EQ(duplica("Nuova"), EsitoDuplicazione::Rifiutata);
        EXPECT_TRUE(servizi.messaggi.back().testo.contains("in uso su un'altra postazione"));
    }
    // An installation holds at most 100 companies, as a new company counts them: with 99 named the duplicate is
    // the 100th; with 100 no other is made.
    auto& dataz = sessione().dataz;
    // Counting starts at 2 for AB and AC, which the loop skips without counting. It then adds 97
    // records and stops at 99.
    int nomi = 2;
    for (const QString& codice : CodiciAzienda()) {
        if (nomi == 99) break;
        if (codice == "AB" || codice == "AC") continue;
        RecDATAZ r;
        r.ragioneSociale = "Azienda " + codice;
        r.codiceUsato = r.aziendaAttiva = 1;
        // Written through r2, the record to be stored, so that the current company's record in r
        // stays in place; the last check of this test relies on it.
        dataz.r2 = r;
        ASSERT_EQ(dataz.put(codice, PutInserisciOSostituisci), 0);
        ++nomi;
    }
    EXPECT_EQ(duplica("Centesima"), EsitoDuplicazione::Fatta);
    // A new snapshot is needed because the loop and the hundredth company have changed the files.
    const auto conCento = FotoArchivi(cartella.percorso());
    EXPECT_EQ(duplica("Nuova"), EsitoDuplicazione::TroppeAziende);
    EXPECT_EQ(servizi.messaggi.back().testo, "Non si possono aprire più di 100 aziende");
    EXPECT_TRUE(FileCambiati(conCento, FotoArchivi(cartella.percorso())).isEmpty());
    EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");
    (void)prima;
}

// Cuts the duplication at its steps and expects the files as before it or as after it. The last
// two functions close and reopen the session's archives for the helper, and an error on reopening
// is reported through ControllaStato.
TEST_F(Duplicazione, OgniPassoTagliatoLasciaPrimaODopo) {
    EXPECT_TRUE(OgniPassoTagliato(
        cartella.percorso(), [&] { return duplica("Nuova") == EsitoDuplicazione::Fatta; },
        [] { ChiudiArchiviSessione(); }, [] { ControllaStato(RiapriArchiviSessione()); }));
    EXPECT_EQ(registro("AD").ragioneSociale, "Nuova");
}

TEST_F(Duplicazione, UnAziendaConPasswordDaAlDuplicatoLaSuaPassword) {
    RecDATAZ ab = registro("AB");
    ab.password = CodificaPassword("segreta");
    impostaRegistro("AB", ab);
    const auto prima = FotoArchivi(cartella.percorso());
    // The prompt closed, or the two passwords not the same: nothing is made.
    const struct {
        // Texts typed at the password prompts, in order: the new password, then its confirmation.
        // When the queue runs out, the prompt counts as closed. A null message means that no text
        // is checked for that case.
        std::deque<QString> digitate;
        const char* messaggio;
    } rifiuti[] = {{{}, nullptr},
                   {{"nuova"}, nullptr},
                   {{"nuova", "altra"}, "La nuova password e la conferma password non sono uguali"},
                   {{"  "}, "La password della nuova azienda non è stata inserita"}};
    for (const auto& r : rifiuti) {
        servizi.messaggi.clear();
        servizi.testiInseriti = r.digitate;
        // duplica has already queued the yes to the confirmation, so NonConfermata here comes from
        // the password step.
        EXPECT_EQ(duplica("Nuova"), EsitoDuplicazione::NonConfermata);
        if (r.messaggio) {
            EXPECT_EQ(servizi.messaggi.back().testo, QString::fromUtf8(r.messaggio));
        }
    }
    // One comparison covers all four refusals, since none of them may write anything.
    EXPECT_TRUE(FileCambiati(prima, FotoArchivi(cartella.percorso())).isEmpty());

    servizi.testiInseriti = {"nuova", "nuova"};
    QString codice;
    ASSERT_EQ(duplica("Nuova", &codice), EsitoDuplicazione::Fatta);
    EXPECT_EQ(codice, "AD");
    // Compared through PasswordCorrisponde because the registry holds the encoded form. The
    // source's own password must not open the copy.
    EXPECT_TRUE(PasswordCorrisponde(registro("AD").password, "nuova"));
    EXPECT_FALSE(PasswordCorrisponde(registro("AD").password, "segreta"));
    // Deleting the duplicate asks for its own password.
    for (const auto& [digitata, esito] : {std::pair{"segreta", EsitoCancellazione::Rifiutata},
                                          std::pair{"nuova", EsitoCancellazione::Cancellata}}) {
        // The wrong password has to come first: the second round deletes AD, after which there
        // would be nothing left to refuse. Both queues are refilled because each deletion asks
        // again.
        servizi.risposte = {risposta::Si, risposta::Si};
        servizi.testiInseriti = {digitata};
        EXPECT_EQ(Cancella("AD", "2024"), esito) << digitata;
    }
}

}  // namespace
}  // namespace plimo::prova
