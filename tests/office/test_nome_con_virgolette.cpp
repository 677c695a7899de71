// A document whose name holds a double quote (`lettera "x.zqw`) is opened, saved and saved again under that
// name: the save dialog proposes it whole and the file written is the one it names, never `x.zqw`.
#include "scrittura_prova.h"

#include "office/ui/ZQWRITE.h"

#include <QFileInfo>

namespace plimo::prova {
namespace {

class NomeConVirgolette : public ConScrittura {};

TEST_F(NomeConVirgolette, SalvatoEDRiapertoConIlSuoNome) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QString nome = file(QStringLiteral("lettera \"x.zqw"));
    w->VisualWriter1()->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Gentile cliente"));
    salvaNuovoERiapri(banco, QStringLiteral("lettera \"x.zqw"));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "Gentile cliente");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("PlimoWrite (") + nome + QLatin1Char(')'));

    // One word more and "Salva": the name proposed whole, the same file replaced after the question.
    w->VisualWriter1()->setFocus();
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_End, Qt::ControlModifier).digita(QStringLiteral("VisualWriter1"), QStringLiteral(" caro"));
    servizi.fileProposti.clear();
    servizi.fileScelti = {nome};
    banco.rispondi({6}).premi(QStringLiteral("CSCmdBtn3"));
    ASSERT_EQ(servizi.fileProposti.size(), 1);
    EXPECT_EQ(servizi.fileProposti[0], nome);
    EXPECT_TRUE(banco.ultimoMessaggio().contains(QStringLiteral("lettera \"x.zqw esiste già")));
    EXPECT_FALSE(w->testoVariato());
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("x.zqw"))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("x.zqw.zqw"))));
    banco.premi(QStringLiteral("CSCmdBtn1"));
    servizi.fileScelti = {nome};
    banco.premi(QStringLiteral("CSCmdBtn2"));
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "Gentile cliente caro");
}

}  // namespace
}  // namespace plimo::prova
