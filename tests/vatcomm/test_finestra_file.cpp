// "Generazione file" on the communication window: the file lands where Label5 said and Label999 names it.
#include "elenchi_prova.h"

#include "vatcomm/file_comunicazione.h"
#include "vatcomm/ui/ELENCO.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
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

}  // namespace
}  // namespace plimo::prova
