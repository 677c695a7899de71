// The statement windows with the keys: a party of 30 characters chosen by typing shows whole, from its start.
#include "schede_prova.h"
#include "banco_prova.h"

#include "reports/ui/STEC.h"
#include "reports/ui/vec.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

#include <functional>
#include <memory>

namespace plimo::prova::schede {
namespace {

class EstrattoFinestra : public ConSchede {};

TEST_F(EstrattoFinestra, UnNomeDiTrentaCaratteriSiVedeIntero) {
    AssicuraApplicazioneFinestre();
    sessione().param.r.completamentoAutomatico = 1;
    const QString trenta = QStringLiteral("Ferramenta Bianchi e Galli Snc");
    ASSERT_EQ(trenta.size(), 30);
    {
        Transazione tx;
        ScriviConto({Rossi, "Ferramenta Bianchi e Galli Snc", "c", 0, 122000, 50000, 72000});
        ASSERT_EQ(tx.commit(), 0);
    }
    giornale.scrivi({{"20240110", Rossi, 122000, 0, "fv", "000123", "", "Fattura 123", "", "20240110",
                      "00051202401101"}});
    const std::function<QWidget*()> finestre[] = {[] { return new vec; }, [] { return new STEC; }};
    for (const auto& crea : finestre) {
        std::unique_ptr<QWidget> aperta(crea());
        QWidget& finestra = *aperta;
        SCOPED_TRACE(finestra.windowTitle().toStdString());
        BancoProva banco(finestra, servizi);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi("text1", "Fer");  // the type-ahead proposes the whole name
        auto* campo = banco.campo<QLineEdit>("text1");
        ASSERT_EQ(campo->text(), trenta);
        banco.esci("text1");
        QCoreApplication::processEvents();
        EXPECT_EQ(campo->text(), trenta);
        EXPECT_TRUE(servizi.messaggi.empty());
        const int cornice = campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, campo);
        EXPECT_GE(campo->width() - 2 * cornice - 4, QFontMetrics(campo->font()).horizontalAdvance(trenta));
        if (auto* lista = finestra.findChild<QListWidget*>("List1")) {
            EXPECT_EQ(lista->count(), 2);  // the statement of the party chosen
        }
    }
}

}  // namespace
}  // namespace plimo::prova::schede
