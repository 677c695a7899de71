// "Generazione file" on the communication window: the file lands where Label5 said and Label999 names it; a
// date typed in part is neither written to the file nor saved with "Salva".
#include "elenchi_prova.h"

#include "vatcomm/file_comunicazione.h"
#include "vatcomm/lavoro_salvato.h"
#include "vatcomm/ui/ELENCO.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace plimo::prova {
namespace {

TEST_F(ConElenchi, GenerazioneFileDallaFinestra) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    auto* label999 = banco.campo<QLabel>("Label999");
    banco.campo<QPushButton>("Command50")->click();
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Non è stata inserito il codice attività");
    EXPECT_TRUE(label999->text().isEmpty());

    banco.scrivi("text1xx", "620100").scrivi("Text9b", "info@alfa.it");
    banco.campo<QPushButton>("Command50")->click();
    ASSERT_EQ(servizi.messaggi.size(), 2u);
    EXPECT_EQ(servizi.messaggi[1].testo, "Operazione effettuata. Il file è stato salvato nel percorso indicato.");
    const QString percorso = PercorsoFileComunicazione(QStringLiteral("12345678903"), QStringLiteral("2013"));
    EXPECT_EQ(label999->text(), percorso);
    EXPECT_EQ(QFileInfo(percorso).size(), 4 * 1900);
}

// "Sfoglia" cancelled gives back the file chosen with it the previous time, also over the path of the file just
// written; with no earlier choice the label is emptied.
TEST_F(ConElenchi, SfogliaAnnullatoRidaLaSceltaPrecedente) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    auto* label999 = banco.campo<QLabel>("Label999");
    banco.scrivi("text1xx", "620100").scrivi("Text9b", "info@alfa.it");
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    for (int i = 0; i < schede->count(); ++i)
        if (schede->widget(i)->isAncestorOf(label999)) schede->setCurrentIndex(i);
    const QString percorso = PercorsoFileComunicazione(QStringLiteral("12345678903"), QStringLiteral("2013"));
    const QString scelto = QStringLiteral("/dati/Spesometro/x-2013.spe");
    struct Passo {
        const char* azione;  // "genera", or the file chosen with "Sfoglia" ("" cancelled)
        QString etichetta;
    };
    const Passo passi[] = {
        {"genera", percorso}, {"", QString()},     {"/dati/Spesometro/x-2013.spe", scelto},
        {"genera", percorso}, {"", scelto},        {"", scelto},
    };
    for (const Passo& p : passi) {
        if (QLatin1String(p.azione) == QLatin1String("genera")) {
            banco.clicca("Command50");
        } else {
            servizi.fileScelti = {QString::fromUtf8(p.azione)};
            banco.clicca("XPButton2028");
        }
        EXPECT_EQ(label999->text(), p.etichetta) << p.azione;
    }
}

// "Data dell'impegno" typed 1503 on the first page, then a click on another tab: the date is refused as Tab would
// refuse it, its page stays forward and the date comes back wholly selected.
TEST_F(ConElenchi, UnaDataInParteRifiutataAlCambioDiScheda) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    schede->setCurrentIndex(0);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text9", "1503");
    auto* barra = schede->tabBar();
    ClicDelMouse(barra, barra->tabRect(1).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "La data inserita non è valida");
    auto* data = banco.campo<QLineEdit>("text9");
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_EQ(banco.fuoco(), data);
    EXPECT_EQ(data->selectedText(), "15/03/____");
}

// A saved work whose "Data dell'impegno" holds a date typed in part (written by an earlier release): restored, it
// is refused by "Generazione file" and by "Salva", from whatever tab: "La data inserita non è valida" once,
// nothing written, the first page forward with the date wholly selected; typed whole, the date is what the file
// and the saved work hold.
TEST_F(ConElenchi, UnaDataInParteNonVaNelFileNeNelLavoroSalvato) {
    {
        ELENCO prima;
        BancoProva banco(prima, servizi);
        banco.scrivi("text1xx", "620100").scrivi("Text9b", "info@alfa.it").scrivi("text7", "VRDGPP70A01H501X");
        banco.campo<QComboBox>("combo2")->setCurrentIndex(0);
        banco.premi("command52");
        ASSERT_EQ(banco.ultimoMessaggio(), "Operazione effettuata");
    }
    QFile spg(FileLavoroSalvato(QStringLiteral("SPG")));
    ASSERT_TRUE(spg.open(QIODevice::ReadOnly));
    QList<QByteArray> linee = spg.readAll().split('\n');
    spg.close();
    ASSERT_EQ(linee.value(16), "__/__/____\r");
    linee[16] = "15/03/____\r";  // line 17, the commitment's date
    ASSERT_TRUE(spg.open(QIODevice::WriteOnly));
    spg.write(linee.join('\n'));
    spg.close();

    struct Caso {
        const char* pulsante;
        int scheda;  // the button's tab
        std::function<QByteArray()> scritto;  // what was written of the date, empty when nothing
        const char* atteso;                   // what it is once the date is typed whole
    };
    const QString file = PercorsoFileComunicazione(QStringLiteral("12345678903"), QStringLiteral("2013"));
    const auto leggi = [](const QString& percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto salvata = [&] { return leggi(FileLavoroSalvato(QStringLiteral("SPG"))).split('\n').value(16); };
    const Caso casi[] = {
        {"Command50", 9, [&] { return leggi(file).mid(1900 + 593, 8); }, "15032013"},  // record B, 594-601
        {"command52", 1, [&] { return salvata() == "15/03/____\r" ? QByteArray() : salvata(); }, "15/03/2013\r"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pulsante);
        servizi.risposte.clear();
        ELENCO finestra;
        BancoProva banco(finestra, servizi);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.rispondi({risposta::Si}).premi("command51");
        ASSERT_EQ(banco.testo("text9"), "15/03/____");
        auto* schede = banco.campo<QTabWidget>("TabPro1");
        schede->setCurrentIndex(c.scheda);
        servizi.messaggi.clear();
        banco.clicca(QLatin1String(c.pulsante));
        QCoreApplication::processEvents();
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_TRUE(c.scritto().isEmpty());
        auto* data = banco.campo<QLineEdit>("text9");
        EXPECT_EQ(schede->currentIndex(), 0);
        EXPECT_EQ(banco.fuoco(), data);
        EXPECT_EQ(data->selectedText(), "15/03/____");

        banco.digita("text9", "15032013");
        schede->setCurrentIndex(c.scheda);
        banco.rispondi({risposta::Si}).clicca(QLatin1String(c.pulsante));
        EXPECT_EQ(servizi.messaggi.back().tipo, tipo_messaggio::Informazione);
        EXPECT_EQ(c.scritto(), QByteArray(c.atteso));
    }
}

}  // namespace
}  // namespace plimo::prova
