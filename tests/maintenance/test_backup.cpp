#include "archivi_prova.h"

#include "archive/passi_file.h"
#include "archive/piano_spostamenti.h"
#include "banco_prova.h"
#include "durata_prova.h"
#include "maintenance/backup_archivi.h"
#include "maintenance/ripristino_archivi.h"
#include "maintenance/ui/BACK1.h"
#include "maintenance/ui/promemoria_backup.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <fcntl.h>
#include <unistd.h>

namespace plimo::prova {
namespace {

using Backup = ConArchivi;

TEST_F(Backup, UnAziendaOTuttiGliArchivi) {
    const QString zip = cartella.file("uno.zip");
    OsservaFileAttaccati osserva;
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));
    EXPECT_TRUE(FileAttaccatiDurevoli({"plimo.db", "AB.db", "2024AB.db"}, osserva.durata()));
    EXPECT_EQ(VociZip(zip), QSet<QString>({"2024AB.db", "2024AB--.isx", "AB.db"}));
    EXPECT_EQ(TestoDelFile(cartella.file("2024ABBK.DAT")), "14/12/2026\r\n");
    EXPECT_TRUE(TestoDelFile(cartella.file("2024AB--.isx")).contains("Effettuato backup Azienda di prova"));
    EXPECT_EQ(QFile::permissions(zip) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // Once there, the backup-date file goes with the company's year.
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));
    EXPECT_TRUE(VociZip(zip).contains("2024ABBK.DAT"));

    // Every archive of the data folder goes, what a deleted company left (its own file, its logs) included, and
    // the backup restores. A year's file under a code the registry leaves free stays out: a restore would refuse
    // it, since the next company made under that code would find it as its own.
    ASSERT_TRUE(QFile::copy(cartella.file("CD.db"), cartella.file("ZZ.db")));
    ASSERT_TRUE(QFile::copy(cartella.file("2024AB--.isx"), cartella.file("2023ZZ--.isx")));
    ASSERT_TRUE(QFile::copy(cartella.file("2024CD.db"), cartella.file("2024ZZ.db")));
    const QString tutti = cartella.file("tutti.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", true}, "Azienda di prova", tutti, {}));
    EXPECT_EQ(VociZip(tutti), QSet<QString>({"plimo.db", "AB.db", "2024AB.db", "2024AB--.isx", "CD.db", "2024CD.db",
                                             "ZZ.db", "2023ZZ--.isx"}));
    QFile::remove(cartella.file("ZZ.db"));
    const EsitoRipristino ripristino = RipristinaBackup(tutti, true);
    EXPECT_TRUE(ripristino.fatto) << ripristino.messaggio.toStdString();
    EXPECT_TRUE(QFile::exists(cartella.file("ZZ.db")));
}

// The backup-date file written is that of what was packed: another company's backup dates that company's year
// and leaves the current one's as it was, so that the reminder at the exit still offers the backup the current
// books never had; with every archive the current company's working year is dated.
TEST_F(Backup, LaDataDelBackupEQuellaDiCioCheEStatoSalvato) {
    sessione().param.r.giorniPromemoriaBackup = 7;
    ASSERT_TRUE(EseguiBackup({"CD", "2024", false}, "Altra srl", cartella.file("altra.zip"), {}));
    EXPECT_EQ(TestoDelFile(cartella.file("2024CDBK.DAT")), "14/12/2026\r\n");
    EXPECT_FALSE(QFile::exists(cartella.file("2024ABBK.DAT")));
    EXPECT_TRUE(TestoDelFile(cartella.file("2024AB--.isx")).contains("Effettuato backup Altra srl"));
    EXPECT_EQ(PromemoriaDovuto().domanda, "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");

    ASSERT_TRUE(EseguiBackup({"CD", "2024", true}, "Altra srl", cartella.file("tutti.zip"), {}));
    EXPECT_EQ(TestoDelFile(cartella.file("2024ABBK.DAT")), "14/12/2026\r\n");
    EXPECT_EQ(PromemoriaDovuto().domanda, QString());
}

TEST_F(Backup, UnBackupFallitoLasciaIlPrecedente) {
    const QString zip = cartella.file("uno.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));
    const QString prima = TestoDelFile(zip);
    QFile::remove(cartella.file("2024ABBK.DAT"));
    QFile rotto(cartella.file("rotto.db"));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("non un archivio");
    rotto.close();
    QString errore;
    EXPECT_FALSE(CreaZipBackup({cartella.file("2024AB.db"), rotto.fileName()}, zip, {}, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(TestoDelFile(zip), prima);
    EXPECT_FALSE(QFile::exists(cartella.file("2024ABBK.DAT")));
}

TEST_F(Backup, UnBackupInterrottoNonLasciaCopieNeZipParziali) {
    const QString zip = cartella.file("uno.zip");
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));  // the backup-date file made
    SimulaGuastoFile(0);
    ASSERT_TRUE(EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {}));
    const int passi = PassiFileContati();
    ASSERT_GT(passi, 3);
    const QSet<QString> voci = VociZip(zip);
    auto avanzi = [&] {
        return QDir(cartella.file("Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) +
               QDir(cartella.percorso()).entryList({"uno.zip.*"}, QDir::Files | QDir::Hidden);
    };
    // The program stops at each step in turn: the next start removes what it left; the zip is the earlier one
    // or a whole new one.
    for (int n = 1; n <= passi; ++n) {
        SimulaGuastoFile(n, true);
        (void)EseguiBackup({"AB", "2024", false}, "Azienda di prova", zip, {});
        SimulaGuastoFile(0);
        EXPECT_TRUE(RecuperaPiani(cartella.percorso()).isEmpty());
        EXPECT_EQ(avanzi(), QStringList()) << n;
        EXPECT_EQ(VociZip(zip), voci) << n;
    }
}

TEST_F(Backup, CartelleDiLavoroDiUnaPostazioneAncoraAlLavoroRestano) {
    // Another workstation's backup at work, and one left by a program that stopped, with its partial zip; and
    // lock files without their folder: one of a workstation that has just made it, one left by a program that
    // stopped before making its folder or after removing it.
    const QString temp = cartella.file("Temp");
    ASSERT_TRUE(QDir().mkpath(temp + "/backup-Altra1") && QDir().mkpath(temp + "/backup-Ferma1"));
    const QString parziale = cartella.file("uno.zip.parziale-Ferma1");
    for (const QString& f : {temp + "/backup-Altra1/2024AB.db", temp + "/backup-Ferma1/2024AB.db", parziale,
                             parziale + ".abcXYZ", temp + "/backup-Ferma1.lck", temp + "/nuovo-Sola01.lck"}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("copia");
    }
    QFile note(temp + "/backup-Ferma1/.esterni");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(QFile::encodeName(parziale) + "\n" + QFile::encodeName(cartella.file("2024AB.db")) + "\n");
    note.close();
    // The other workstation's lock files, held as it holds them (a lock of the open file: a second opening in
    // this process does not share it).
    int altre[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        const char* nome = i ? "/ripristino-Sola02.lck" : "/backup-Altra1.lck";
        altre[i] = ::open(QFile::encodeName(temp + nome).constData(), O_RDWR | O_CREAT, 0666);
        ASSERT_GE(altre[i], 0);
        ASSERT_TRUE(BloccaProprietario(altre[i]));
    }

    PulisciCartelleAbbandonate(cartella.percorso());
    EXPECT_TRUE(QFile::exists(temp + "/backup-Altra1/2024AB.db"));
    EXPECT_TRUE(QFile::exists(temp + "/backup-Altra1.lck"));
    EXPECT_TRUE(QFile::exists(temp + "/ripristino-Sola02.lck"));
    EXPECT_FALSE(QFile::exists(temp + "/nuovo-Sola01.lck"));
    EXPECT_FALSE(QFile::exists(temp + "/backup-Ferma1"));
    EXPECT_FALSE(QFile::exists(temp + "/backup-Ferma1.lck"));
    EXPECT_FALSE(QFile::exists(parziale));
    EXPECT_FALSE(QFile::exists(parziale + ".abcXYZ"));
    EXPECT_TRUE(QFile::exists(cartella.file("2024AB.db")));  // a note never removes what is not a partial zip
    // Once the other workstation has stopped, its folder and its lone lock file go too.
    for (int fd : altre) ::close(fd);
    PulisciCartelleAbbandonate(cartella.percorso());
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST(NomeBackup, CaratteriAmmessiEProposta) {
    EXPECT_TRUE(NomeBackupAmmesso("Backup archivi Rossi 2024"));
    for (const char* nome : {"a.b", "a*b", "a?b", "a<b", "a>b", "a/b", "a|b", "a\"b"})
        EXPECT_FALSE(NomeBackupAmmesso(nome)) << nome;
    EXPECT_EQ(NomeBackupProposto("Rossi S.p.A.", "2024"), "Backup archivi Rossi SpA 2024");
    EXPECT_TRUE(NomeBackupAmmesso(NomeBackupProposto("Rossi S.p.A. <x>/y", "2024")));
}

TEST_F(Backup, PromemoriaAllUscita) {
    sessione().param.r.giorniPromemoriaBackup = 7;
    struct Caso {
        const char* data;  // nullptr: no backup-date file
        int risposta;
        int atteso;
        const char* domanda;  // nullptr: nothing asked
        bool riga;            // "Uscita dal programma senza fare backup" logged
    };
    const Caso casi[] = {
        {"08/12/2026", 7, 0, nullptr, false},
        {"07/12/2026", 7, 0, "L'ultimo backup degli archivi è stato effettuato il 07/12/2026. Effettuarlo ora?", true},
        {"07/12/2026", 6, 1, "L'ultimo backup degli archivi è stato effettuato il 07/12/2026. Effettuarlo ora?", false},
        {nullptr, 7, 0, "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?", false},
        // Closed with Esc or its close box: no backup window, the exit goes on as after No.
        {"07/12/2026", 0, 0, "L'ultimo backup degli archivi è stato effettuato il 07/12/2026. Effettuarlo ora?", true},
        {nullptr, 0, 0, "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?", false},
        {"non una data", 6, 1, "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.data ? c.data : "(nessun file)");
        QFile::remove(cartella.file("2024ABBK.DAT"));
        QFile::remove(cartella.file("2024AB--.isx"));
        if (c.data) {
            QFile f(cartella.file("2024ABBK.DAT"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(c.data) + "\r\n");
        }
        servizi.messaggi.clear();
        servizi.risposte = {c.risposta};
        int aperto = 0;
        EXPECT_EQ(PromemoriaBackup([&] { ++aperto; }), c.atteso);
        EXPECT_EQ(aperto, c.atteso);
        if (c.domanda) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, c.domanda);
            EXPECT_EQ(servizi.messaggi[0].tipo, 36);  // "SI" first: Enter offers the backup, it never skips it
            EXPECT_EQ(servizi.messaggi[0].titolo, "Attenzione");
        } else {
            EXPECT_TRUE(servizi.messaggi.empty());
        }
        EXPECT_EQ(TestoDelFile(cartella.file("2024AB--.isx")).contains("Uscita dal programma senza fare backup"), c.riga);
    }
}

TEST_F(Backup, FinestraBACK1) {
    AssicuraApplicazioneFinestre();
    BACK1 finestra;
    BancoProva banco(finestra, servizi);
    auto* aziende = banco.campo<QComboBox>("Combo1");
    EXPECT_EQ(aziende->currentText(), "Azienda di prova");
    EXPECT_EQ(aziende->findText("Altra srl") >= 0, true);
    EXPECT_EQ(banco.campo<QComboBox>("combo2")->currentText(), "2024");
    EXPECT_EQ(banco.testo("text1"), "Backup archivi Azienda di prova 2024");
    // The folder field only shows the folder chosen with "Sfoglia".
    auto* cartellaBackup = banco.campo<QLineEdit>("Dir1");
    EXPECT_TRUE(cartellaBackup->isReadOnly());
    servizi.cartelleScelte.push_back(cartella.percorso());
    banco.premi("Sfoglia");
    EXPECT_EQ(cartellaBackup->text(), cartella.percorso());
    banco.scrivi("text1", "copia.1");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(TestoCaratteriNonAmmessi));
    aziende->setCurrentIndex(aziende->findText("Altra srl"));
    // Only the calendar year is chosen for the user; 2024 is picked by hand.
    auto* anni = banco.campo<QComboBox>("combo2");
    EXPECT_EQ(anni->currentIndex(), -1);
    anni->setCurrentIndex(anni->findText("2024"));
    EXPECT_EQ(banco.testo("text1"), "Backup archivi Altra srl 2024");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "Operazione effettuata");
    EXPECT_EQ(VociZip(cartella.file("Backup archivi Altra srl 2024.zip")), QSet<QString>({"2024CD.db", "CD.db"}));
    // The other company was only looked up: the current one is still the one in force.
    EXPECT_EQ(sessione().dataz.r.ragioneSociale, "Azienda di prova");
}

// The name field follows the choices as the user makes them, and an empty name is refused before anything runs.
TEST_F(Backup, FinestraBACK1NomeProposto) {
    AssicuraApplicazioneFinestre();
    BACK1 finestra;
    BancoProva banco(finestra, servizi);
    banco.clicca("Check3");
    EXPECT_EQ(banco.testo("text1"), "Backup archivi directory Plimo");
    // A company chosen meanwhile proposes its name, the box still ticked.
    auto* anni = banco.campo<QComboBox>("combo2");
    anni->setCurrentIndex(-1);
    anni->setCurrentIndex(anni->findText("2024"));
    EXPECT_EQ(banco.testo("text1"), "Backup archivi Azienda di prova 2024");
    banco.clicca("Check3");
    EXPECT_EQ(banco.testo("text1"), "Backup Azienda di prova 2024");

    banco.scrivi("text1", "");
    const int beep = servizi.beep_;
    banco.premi("command1");
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(banco.fuoco(), banco.campo<QLineEdit>("text1"));
    EXPECT_FALSE(QFile::exists(cartella.file("2024ABBK.DAT")));
}

}  // namespace
}  // namespace plimo::prova
