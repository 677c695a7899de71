#include "archivi_prova.h"
#include "manutenzione_prova.h"

#include "foto_cartella.h"
#include "maintenance/archivi_sessione.h"
#include "maintenance/backup_archivi.h"
#include "maintenance/ripristino_archivi.h"
#include "maintenance/ui/BACK2.h"
#include "banco_prova.h"
#include "base/messaggio.h"
#include "passi_prova.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plimo::prova {
namespace {

using Ripristino = ConArchivi;

// Writes a zip of (name, content) entries; `collegamento` marks the entries stored as symbolic links.
void scriviZip(const QString& file, const std::vector<std::pair<QString, QByteArray>>& voci,
               const QString& collegamento = {}) {
    int e = 0;
    zip_t* z = zip_open(file.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, contenuto] : voci) {
        auto* copia = new QByteArray(contenuto);  // kept until the zip is written
        zip_source_t* s = zip_source_buffer(z, copia->constData(), static_cast<zip_uint64_t>(copia->size()), 0);
        const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        if (nome == collegamento)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QByteArray contenuto(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a database: a copy of `base` (none: a new one) after `sql`.
QByteArray baseDati(const char* sql, const QString& base = {}) {
    QTemporaryDir d;
    const QString f = d.filePath("x.db");
    if (!base.isEmpty()) QFile::copy(base, f);
    sqlite3* db = nullptr;
    sqlite3_open(f.toUtf8().constData(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return contenuto(f);
}

TEST_F(Ripristino, RiportaGliArchiviDelBackup) {
    const QString zip = cartella.file("tutti.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", true}, "Azienda di prova", zip, {}));
    scriviContoProva("00200", "Banca");    // a posting made after the backup
    scriviAzienda("EF", "Nuova dopo il backup");  // a company made since

    const EsitoRipristino esito = RipristinaBackup(zip, false);
    ASSERT_TRUE(esito.fatto) << esito.messaggio.toStdString();
    Sessione& s = sessione();
    EXPECT_EQ(s.pc.cerca(ChiaveNome, "00200"), Lettura::Assente);
    EXPECT_EQ(s.pc.cerca(ChiaveNome, "00100"), Lettura::Trovato);
    // Without the backup's registry, the company made since stays; the current one is in force.
    auto nomeEF = [&s] {
        return s.dataz.cerca(ChiaveNome, "EF") == Lettura::Trovato ? s.dataz.r.ragioneSociale : QString();
    };
    EXPECT_EQ(nomeEF(), "Nuova dopo il backup");
    EXPECT_FALSE(RileggiAziendaCorrente());
    EXPECT_TRUE(QFile(cartella.file("2024AB--.isx")).open(QIODevice::ReadOnly));
    EXPECT_TRUE(contenuto(cartella.file("2024AB--.isx")).contains("Effettuato ripristino dati (senza dataz) " +
                                                                  zip.toUtf8()));

    // With the backup's registry, the company made since goes.
    ASSERT_TRUE(RipristinaBackup(zip, true).fatto);
    EXPECT_EQ(nomeEF(), "");
    Archivio<RecDATAZ> copia;
    ASSERT_EQ(copia.apri(NomeDiArchivio(Ambito::Installazione, "tmpdataz")), 0);
    ASSERT_EQ(copia.cerca(ChiaveNome, "EF"), Lettura::Trovato);  // the registry as it was before
    EXPECT_EQ(copia.r.ragioneSociale, "Nuova dopo il backup");
    copia.chiudi();
}

// The window opens with "Ripristina dati elenco aziende" ticked: a backup of every archive comes back with its
// registry, so a company made since the backup goes; unticked, the registry stays.
TEST_F(Ripristino, FinestraBACK2RipristinaIlRegistroSeNonTolto) {
    AssicuraApplicazioneFinestre();
    const QString zip = cartella.file("tutti.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", true}, "Azienda di prova", zip, {}));
    auto nomeEF = [] {
        Sessione& s = sessione();
        const QString nome = s.dataz.cerca(ChiaveNome, "EF") == Lettura::Trovato ? s.dataz.r.ragioneSociale : QString();
        EXPECT_FALSE(RileggiAziendaCorrente());
        return nome;
    };
    for (const bool togli : {true, false}) {
        SCOPED_TRACE(togli ? "unticked" : "ticked");
        scriviAzienda("EF", "Nuova dopo il backup");
        BACK2 finestra;
        BancoProva banco(finestra, servizi);
        EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isChecked());
        if (togli) banco.clicca("Check1");
        banco.scrivi("text1", zip).rispondi({risposta::Si}).premi("command2");
        EXPECT_EQ(banco.ultimoMessaggio(), "Ripristino effettuato");
        EXPECT_EQ(nomeEF(), togli ? "Nuova dopo il backup" : "");
    }
}

TEST_F(Ripristino, ZipOstiliRifiutati) {
    const QByteArray registro = "registro";
    const QString anno = cartella.file("2024AB.db");
    const QByteArray annoIntero = contenuto(anno);
    struct Caso {
        const char* nome;
        QByteArray dati;
        bool collegamento;
        qint64 perVoce = 1 << 20;
    };
    const Caso casi[] = {
        {"../x", registro, false},          {"/tmp/x", registro, false},
        {"sub/2013AB.db", registro, false}, {"2024AB--.isx", registro, true},
        {"evil.sh", registro, false},       {"2024AB--.isx", QByteArray(200, 'x'), false, 100},
        {"2024AB.db", "non un archivio", false},
        // Databases that are not ours for their name, and names the program never writes.
        {"2024AB.db", QByteArray(), false},
        {"2024AB.db", baseDati("CREATE TABLE t(x); DROP TABLE t;"), false},
        {"2024AB.db", baseDati("CREATE TABLE clienti(nome TEXT); INSERT INTO clienti VALUES('Rossi');"), false},
        {"2024AB.db", baseDati("DROP TABLE mc; DELETE FROM _archivi WHERE tag = 'mc';", anno), false},
        {"2024AB.db", baseDati("INSERT INTO pr(_nome, _k0, valore, testo) VALUES('versione', 'VERSIONE', 0, '99.0.1');", anno), false},
        {"AB.db", annoIntero, false},
        {"2024ab.db", annoIntero, false},
        {"2099ZZ.db", annoIntero, false},
        {"2099ZZBK.DAT", "01/01/2099", false},
        // Under a free code, a company's file is taken only as a company's or as what a deletion leaves of one.
        {"AE.db", annoIntero, false},
        {"AE.db", baseDati("DROP TABLE ax; DELETE FROM _archivi; CREATE TABLE cx(x); "
                           "INSERT INTO _archivi VALUES('cx', 'x', 1, 'x');", cartella.file("AB.db")), false},
    };
    const auto prima = FotoCartella(cartella.percorso());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        limitiRipristino().perVoce = c.perVoce;
        QTemporaryDir d;
        const QString zip = d.filePath("ostile.zip");
        scriviZip(zip, {{"2024ABBK.DAT", "01/01/2024\r\n"}, {c.nome, c.dati}}, c.collegamento ? c.nome : QString());
        const EsitoRipristino esito = RipristinaBackup(zip, true);
        EXPECT_FALSE(esito.fatto);
        EXPECT_TRUE(esito.messaggio.contains("Nessun archivio è stato sostituito")) << esito.messaggio.toStdString();
        EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("\"%1\"").arg(c.nome))) << esito.messaggio.toStdString();
        EXPECT_TRUE(FileCambiati(prima, FotoCartella(cartella.percorso())).isEmpty());
        EXPECT_TRUE(Avanzi(cartella.percorso()).isEmpty());
    }
    limitiRipristino() = {};
    // The same year whole is taken.
    QTemporaryDir d;
    scriviZip(d.filePath("buono.zip"), {{"2024AB.db", annoIntero}});
    EXPECT_TRUE(RipristinaBackup(d.filePath("buono.zip"), true).fatto);
}

TEST_F(Ripristino, OgniPassoTagliatoLasciaGliArchiviPrimaODopo) {
    QTemporaryDir d;
    const QString zip = d.filePath("uno.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));
    // A first restore leaves the registry's copy "tmpdataz" as every later one writes it.
    ASSERT_TRUE(RipristinaBackup(zip, false).fatto);
    scriviContoProva("00200", "Banca");  // what the restore takes away
    int tagli = 0;
    EXPECT_TRUE(OgniPassoTagliato(
        cartella.percorso(),
        [&] {
            const EsitoRipristino esito = RipristinaBackup(zip, false);
            ControllaStato(esito.errore);
            return esito.fatto;
        },
        [] { ChiudiArchiviSessione(); },
        [] { ControllaStato(RiapriArchiviSessione()); }, &tagli));
    EXPECT_GT(tagli, 20);
}

TEST_F(Ripristino, RifiutatoSeUnAltraPostazioneHaLAzienda) {
    const QString zip = cartella.file("uno.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));
    scriviContoProva("00200", "Banca");
    // Another program working on the company's year: it holds the shared mark of the year's file.
    const QByteArray lck = cartella.file("2024AB.lck").toLocal8Bit();
    int pronto[2], fine[2];
    ASSERT_EQ(pipe(pronto), 0);
    ASSERT_EQ(pipe(fine), 0);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        const int fd = ::open(lck.constData(), O_RDWR | O_CREAT, 0666);
        struct flock fl {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = PosizioneAmbitoInUso;
        fl.l_len = 1;
        const char esito = fd >= 0 && fcntl(fd, F_SETLK, &fl) == 0 ? 's' : 'n';
        (void)!write(pronto[1], &esito, 1);
        char c;
        (void)!read(fine[0], &c, 1);
        _exit(0);
    }
    char esitoFiglio = 0;
    ASSERT_EQ(read(pronto[0], &esitoFiglio, 1), 1);
    ASSERT_EQ(esitoFiglio, 's');
    const auto prima = FotoCartella(cartella.percorso());
    const EsitoRipristino esito = RipristinaBackup(zip, false);
    (void)!write(fine[1], "x", 1);
    waitpid(figlio, nullptr, 0);
    for (int fd : {pronto[0], pronto[1], fine[0], fine[1]}) close(fd);
    EXPECT_FALSE(esito.fatto);
    EXPECT_TRUE(esito.messaggio.contains("in uso su un'altra postazione")) << esito.messaggio.toStdString();
    EXPECT_TRUE(FileCambiati(prima, FotoCartella(cartella.percorso())).isEmpty());
    EXPECT_EQ(sessione().pc.cerca(ChiaveNome, "00200"), Lettura::Trovato);
    // Once the other program has gone, the restore goes through.
    EXPECT_TRUE(RipristinaBackup(zip, false).fatto);
    EXPECT_EQ(sessione().pc.cerca(ChiaveNome, "00200"), Lettura::Assente);
}

// A backup of every archive made after a company's last year was deleted holds what the deletion left of the
// company's own file. The restore takes it back as it is while the code is free; once the code names a company
// again, that company's file stays and the restore says so.
using RipristinoDopoLaCancellazione = ConAziende;

TEST_F(RipristinoDopoLaCancellazione, IlBackupDiTuttiGliArchiviSiRipristina) {
    QString copia;
    servizi.risposte = {risposta::Si};
    ASSERT_EQ(Duplica(DescrizioneDuplicato(), &copia), EsitoDuplicazione::Fatta);
    servizi.risposte = {risposta::Si, risposta::Si};
    ASSERT_EQ(Cancella(copia, "2024"), EsitoCancellazione::Cancellata);
    const QString residuo = cartella.file(copia + ".db");
    const QString zip = cartella.file("tutti.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", true}, "Azienda di prova", zip, {}));
    ASSERT_TRUE(VociZip(zip).contains(copia + ".db"));

    for (const bool conRegistro : {true, false}) {
        SCOPED_TRACE(conRegistro ? "with the registry" : "without the registry");
        // What the restore brings back: a year deleted since, and the leftover itself.
        servizi.risposte = {risposta::Si, risposta::Si};
        ASSERT_EQ(Cancella("AC", "2024"), EsitoCancellazione::Cancellata);
        ASSERT_TRUE(QFile::remove(residuo));
        const EsitoRipristino esito = RipristinaBackup(zip, conRegistro);
        ASSERT_TRUE(esito.fatto) << esito.messaggio.toStdString();
        EXPECT_TRUE(esito.messaggio.isEmpty()) << esito.messaggio.toStdString();
        EXPECT_TRUE(QFile::exists(fileAnno("AC", "2024")));
        for (const char* tag : {"is", "if", "cx", "nx"})
            EXPECT_TRUE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), copia, tag))) << tag;
        EXPECT_FALSE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), copia, "ax")));
        EXPECT_TRUE(registro(copia).ragioneSociale.isEmpty());
        EXPECT_EQ(registro("AC").ragioneSociale, "Azienda AAAAAAAAA");
    }

    // The code given to a new company: without the backup's registry its file stays as it is.
    ASSERT_EQ(CreaArchiviAzienda(cartella.percorso(), copia, "2025"), 0);
    RecDATAZ nuova;
    nuova.ragioneSociale = "Nuova sotto lo stesso codice";
    impostaRegistro(copia, nuova);
    const QByteArray viva = contenuto(residuo);
    AssicuraApplicazioneFinestre();
    BACK2 finestra;
    BancoProva banco(finestra, servizi);
    banco.clicca("Check1");
    banco.scrivi("text1", zip).rispondi({risposta::Si}).premi("command2");
    EXPECT_EQ(banco.ultimoMessaggio(),
              QStringLiteral("Ripristino effettuato\rIl file \"%1.db\", quanto restava di un'azienda cancellata, non è "
                             "stato ripristinato: il codice %1 è ora di un'altra azienda.")
                  .arg(copia));
    EXPECT_EQ(contenuto(residuo), viva);
    EXPECT_TRUE(ArchivioEsiste(NomeArchivio::diAzienda(cartella.percorso(), copia, "ax")));
    EXPECT_EQ(registro(copia).ragioneSociale, "Nuova sotto lo stesso codice");
}

}  // namespace
}  // namespace plimo::prova
