// A full disk - here a file-size limit reached - met by every procedure that writes: each says the disk is full
// and names the file it was writing, never that the books or the backup are damaged.
#include "manutenzione_prova.h"

#include "archive/passi_file.h"
#include "archive/rapporto_errori.h"
#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"
#include "maintenance/backup_archivi.h"
#include "maintenance/duplicazione_azienda.h"
#include "maintenance/ripristino_archivi.h"
#include "yearend/anno_nuovo.h"

#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace plimo::prova {
namespace {

// Files may not grow beyond `byte` while it lives (a write past it fails instead of ending the program).
class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &prima_);
        rlimit l = prima_;
        l.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~LimiteFile() { setrlimit(RLIMIT_FSIZE, &prima_); }

private:
    rlimit prima_{};
};

using DiscoPieno = ConAziende;

TEST_F(DiscoPieno, OgniProceduraLoDiceENominaIlFile) {
    QTemporaryDir fuori;
    const QString zip = fuori.filePath("uno.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));
    const struct {
        const char* nome;
        std::function<QString()> procedura;  // what it said when it did not get through, "fatto" when it did
    } casi[] = {
        {"backup",
         [&] {
             QString errore;
             return EseguiBackup({"AB", "2024", false}, "Azienda di prova", fuori.filePath("due.zip"), {}, &errore)
                        ? QString("fatto")
                        : errore;
         }},
        {"ripristino",
         [&] {
             const EsitoRipristino e = RipristinaBackup(zip, false);
             return e.fatto ? QString("fatto") : e.messaggio;
         }},
        {"anno nuovo", [] { return ApriAnnoNuovo() == EsitoAnnoNuovo::Creato ? QString("fatto") : QString(); }},
        {"duplicazione",
         [this] {
             servizi.risposte = {risposta::Si};
             const auto esito = EseguiChiedendo([](Domande& d) { return DuplicaAzienda("Nuova", d); });
             ControllaStato(esito.errore);
             return esito.esito == EsitoDuplicazione::Fatta ? QString("fatto") : QString();
         }},
        {"registrazione",
         [] {
             auto& pc = sessione().pc;
             pc.r2 = RecPC{};
             pc.r2.descrizione = QString(3000, u'x');
             const ErroreArchivio e = pc.put("00300", PutInserisciOSostituisci);
             ControllaStato(e);  // "DISCO PIENO", naming the file
             return e ? QString() : QString("fatto");
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        servizi.messaggi.clear();
        QString detto;
        {
            LimiteFile limite(4096);
            detto = c.procedura();
        }
        EXPECT_NE(detto, "fatto");
        for (const auto& m : servizi.messaggi) detto += u'\n' + m.testo;
        EXPECT_TRUE(detto.contains("Il disco è pieno: impossibile scrivere il file ")) << detto.toStdString();
        if (QByteArray(c.nome) == "registrazione") {
            EXPECT_TRUE(detto.contains("DISCO PIENO"));
            EXPECT_TRUE(detto.contains(cartella.file("2024AB.db"))) << detto.toStdString();
        }
        EXPECT_FALSE(detto.contains("danneggiat")) << detto.toStdString();
        EXPECT_FALSE(detto.contains("ERRORE DISCO")) << detto.toStdString();
    }
}

}  // namespace
}  // namespace plimo::prova
