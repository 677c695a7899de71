// Circular letters with no printer, run again under the same PDF name: the end of a run names the files of the
// set an earlier run left beside its own, which stay as they were; a run the user would not let replace the
// earlier letters leaves no run open, so the next print asks for its own file.
#include "scrittura_prova.h"

#include "stampanti_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/serie_lettere.h"
#include "office/ui/WRITE5.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/stampa_testo.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace plimo::prova {
namespace {

QByteArray Byte(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SerieLettere : public ConScrittura {
protected:
    void TearDown() override {
        ZQWRITE::impostaSceltaStampa({});
        ConScrittura::TearDown();
    }
};

TEST_F(SerieLettere, UnaSecondaSerieNominaLeLetterePrecedenti) {
    scriviVoce("00090", "GAMMA SNC", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Como");
    scriviVoce("00091", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Lecco");
    scriviVoce("00092", "BETA SPA", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Pavia");
    StampantiProva nessuna{QString()};
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    w->VisualWriter1()->setPlainText(QStringLiteral("Gentile cliente"));
    const QString serie = file(QStringLiteral("lettere.pdf"));
    const QString lettera[] = {file(QStringLiteral("lettere-1.pdf")), file(QStringLiteral("lettere-2.pdf")),
                               file(QStringLiteral("lettere-3.pdf"))};

    // Three customers: three files, the run named first to last.
    {
        servizi.fileScelti = {serie};
        WRITE5 selezione;
        BancoProva(selezione, servizi).premi(QStringLiteral("command1"));
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, QStringLiteral("Lettere salvate in PDF, una per file: %1 ... %2").arg(lettera[0], lettera[2]));
    }
    for (const QString& f : lettera) ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    const QByteArray seconda = Byte(lettera[1]), terza = Byte(lettera[2]);
    EXPECT_EQ(FileDellaSerie(serie), QStringList(std::begin(lettera), std::end(lettera)));

    // One customer chosen: its letter replaces the first after the question; the end names the two left.
    {
        servizi.messaggi.clear();
        servizi.fileScelti = {serie};
        WRITE5 selezione;
        BancoProva banco(selezione, servizi);
        banco.premi(QStringLiteral("Command6"));  // "Deseleziona tutto"
        auto* elenco = banco.campo<QListWidget>(QStringLiteral("List1"));
        ClicDelMouse(elenco->viewport(), elenco->visualItemRect(elenco->item(1)).center());
        ASSERT_EQ(elenco->selectedItems().size(), 1);
        banco.rispondi({6}).premi(QStringLiteral("command1"));
        ASSERT_EQ(servizi.messaggi.size(), 2u);
        EXPECT_TRUE(servizi.messaggi[0].testo.contains(QStringLiteral("Sostituire i file delle lettere?")));
        EXPECT_EQ(servizi.messaggi[1].testo,
                  QStringLiteral("Lettere salvate in PDF, una per file: %1\nNella stessa cartella restano 2 file di una stampa "
                                 "precedente: lettere-2.pdf, lettere-3.pdf")
                      .arg(lettera[0]));
    }
    EXPECT_EQ(Byte(lettera[1]), seconda);
    EXPECT_EQ(Byte(lettera[2]), terza);

    // The same name refused: nothing printed, and the document's own print asks for its file.
    const QByteArray prima = Byte(lettera[0]);
    {
        servizi.messaggi.clear();
        servizi.fileScelti = {serie};
        WRITE5 selezione;
        BancoProva(selezione, servizi).rispondi({7}).premi(QStringLiteral("command1"));
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_TRUE(servizi.fileScelti.empty());
    }
    ZQWRITE::impostaSceltaStampa([](int, SceltaStampa&) { return true; });
    servizi.fileScelti = {file(QStringLiteral("documento.pdf"))};
    BancoProva(*w, servizi).premi(QStringLiteral("CSCmdBtn4"));
    EXPECT_TRUE(servizi.fileScelti.empty()) << "the print asked for its file";
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("documento.pdf"))));
    EXPECT_EQ(Byte(lettera[0]), prima);
}

}  // namespace
}  // namespace plimo::prova
