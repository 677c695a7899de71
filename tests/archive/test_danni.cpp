// Damaged, missing and unwritable archives: each fault, made in a fresh data folder, is told to the user by
// name and leaves every file as it was.
#include "foto_cartella.h"
#include "archive/apertura_archivi.h"
#include "archive/contatori.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "servizi_prova.h"
#include "startup/avvio.h"
#include "companies/nuova_azienda.h"
#include "companies/scelta_azienda.h"
#include "companies/ui/scelta.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plimo;

namespace {

const QString Anno = QStringLiteral("2026");

struct SenzaFinestre : DialoghiScelta {
    bool chiediPassword(const QString&) override { return false; }
    void mostraSugger6() override {}
    void mostraInfo5() override {}
};

// The demo company's year, chosen as the company choice does.
EsitoScelta scegliDemo() {
    SenzaFinestre dialoghi;
    return ConfermaScelta(QStringLiteral("Azienda di prova"), Anno, dialoghi);
}

QString fileAnno(const QString& dati) { return dati + Anno + QStringLiteral("AB.db"); }

// Overwrites the first page of the chart's table in the year's file, as a failing disk sector would.
void sovrascriviPaginaPiano(const QString& dati) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(fileAnno(dati)).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size()) FROM sqlite_schema "
                                     "WHERE name = 'pc'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const qint64 pagina = sqlite3_column_int64(st, 0), dimensione = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile f(fileAnno(dati));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((pagina - 1) * dimensione));
    f.write(QByteArray(static_cast<int>(dimensione), '\x5a'));
}

void byteCasuali(const QString& dati) {
    QFile f(fileAnno(dati));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QRandomGenerator casuale(39);
    QByteArray b(16384, 0);
    for (char& c : b) c = static_cast<char>(casuale.bounded(256));
    f.write(b);
}

// A new company made in a child process whose files may not grow beyond `limite` bytes, as on a full disk.
// The child's exit code: 0 when the creation failed and said why (a full disk naming its file), 1 when it went
// through, 2 when it failed without a word.
int nuovaAziendaADiscoPieno(rlim_t limite) {
    const QString dati = sessione().cartellaDati, oggi = sessione().dataOdierna;
    azzeraSessione();  // no connection crosses the fork
    const pid_t figlio = fork();
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limite, limite};
        setrlimit(RLIMIT_FSIZE, &r);
        prova::ServiziProva servizi;
        sessione().cartellaDati = dati;
        sessione().dataOdierna = oggi;
        (void)ApriArchiviInstallazione();
        const RisultatoNuovaAzienda esito = NuovaAzienda({QStringLiteral("Rossi Srl"), {}, {}, {}, Anno});
        ControllaStato(esito.errore);  // as the window reports it
        bool detto = false;
        for (const auto& m : servizi.messaggi)
            detto = detto || m.testo.startsWith(QStringLiteral("DISCO PIENO\rIl disco è pieno"));
        azzeraSessione();
        _exit(esito.esito == EsitoNuovaAzienda::Creata ? 1 : detto ? 0 : 2);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    sessione().cartellaDati = dati;
    sessione().dataOdierna = oggi;
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

struct Guasto {
    const char* nome;
    std::function<void(const QString& dati)> guasta;  // makes the fault (and what must be in place first)
    std::function<void()> prova;                      // the procedure that meets it
    QString messaggio;                                // a part of the message that must be shown (empty: the
                                                      // procedure checks its own)
};

// Runs one fault in a fresh data folder holding the demo company.
void provaGuasto(const Guasto& c) {
    SCOPED_TRACE(c.nome);
    prova::ServiziProva servizi;
    prova::CartellaProva cartella;
    const QString dati = cartella.percorso();
    ASSERT_EQ(InstallaAziendaDiProva(dati, Anno), 0);
    ASSERT_TRUE(ApriArchiviInstallazione().registro);
    if (c.guasta) c.guasta(dati);
    const auto prima = prova::FotoCartella(dati);
    servizi.messaggi.clear();
    c.prova();
    if (!c.messaggio.isEmpty()) {
        bool mostrato = false;
        for (const auto& m : servizi.messaggi) mostrato = mostrato || m.testo.contains(c.messaggio);
        EXPECT_TRUE(mostrato) << (servizi.messaggi.empty() ? std::string("no message")
                                                           : servizi.messaggi.back().testo.toStdString());
    }
    azzeraSessione();  // every file closed before it is read back
    EXPECT_EQ(prova::FileCambiati(prima, prova::FotoCartella(dati)), QStringList{});
}

}  // namespace

TEST(Danni, EachFaultIsToldByNameAndNoFileChanges) {
    const Guasto casi[] = {
        {"a page of the year's file overwritten", sovrascriviPaginaPiano,
         [] { EXPECT_EQ(scegliDemo(), EsitoScelta::NonAperti); },
         "2026AB.db è danneggiato.\rL'azienda non è stata aperta: ripristinare una copia di sicurezza o ricostruire gli indici."},
        {"the year's file made of random bytes", byteCasuali,
         [] {
             QString avviso;
             EXPECT_EQ(AnniAzienda("AB", &avviso), QStringList{});
             EXPECT_TRUE(avviso.startsWith("L'anno 2026 non si può scegliere: Il file degli archivi ")) << avviso.toStdString();
             EXPECT_TRUE(avviso.endsWith("2026AB.db è danneggiato.")) << avviso.toStdString();
             EXPECT_EQ(scegliDemo(), EsitoScelta::NonAperti);
         },
         "2026AB.db è danneggiato."},
        {"the company's file deleted", [](const QString& dati) { ASSERT_TRUE(QFile::remove(dati + "AB.db")); },
         [] { EXPECT_EQ(scegliDemo(), EsitoScelta::NonAperti); },
         "AB.db.\rL'azienda non è stata aperta: ripristinare una copia di sicurezza."},
        {"the disk full during a new company", {},
         [] {
             // Room for the installation file to be rewritten in place, none for the new company's files.
             const auto limite = QFileInfo(sessione().cartellaDati + "plimo.db").size() + 8192;
             EXPECT_EQ(nuovaAziendaADiscoPieno(static_cast<rlim_t>(limite)), 0);
         },
         {}},
        // A folder in place of the lock file refuses root as well; a read-only lock file would not stop root,
        // under which the tests run.
        {"a lock file that cannot be opened",
         [](const QString& dati) {
             // In place before the company is chosen: the choice keeps the lock file open from then on.
             ASSERT_TRUE(QDir(dati).mkdir(Anno + "AB.lck"));
             ASSERT_EQ(scegliDemo(), EsitoScelta::Fatta);
         },
         [] {
             QString numero;
             const ErroreArchivio e = NuovoNumeroConto(numero);
             ControllaStato(e);
             EXPECT_TRUE(e);
             EXPECT_TRUE(numero.isEmpty());
         }, "ERRORE DISCO"},
    };
    for (const Guasto& c : casi) provaGuasto(c);
}

