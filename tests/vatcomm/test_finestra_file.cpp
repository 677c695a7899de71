// "Generazione file" on the communication window: the file lands where Label5 said and Label999 names it.
#include "elenchi_prova.h"

#include "vatcomm/file_comunicazione.h"
#include "vatcomm/ui/ELENCO.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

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

}  // namespace
}  // namespace plimo::prova
