// The statement windows with the keys: a party of 30 characters chosen by typing shows whole, from its start.
#include "schede_prova.h"
#include "banco_prova.h"

#include "reports/ui/STEC.h"
#include "reports/ui/vec.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTimer>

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

// Entering the party field starts from an empty party (field and balance emptied) until a search has been used in
// the window; from then on an entry keeps the party and its balance. Every entry empties the list.
TEST_F(EstrattoFinestra, DopoUnaRicercaLEntrataTieneLaParte) {
    AssicuraApplicazioneFinestre();
    const QString nome = QStringLiteral("Ferramenta Rossi");
    {
        Transazione tx;
        ScriviConto({Rossi, "Ferramenta Rossi", "c", 0, 122000, 50000, 72000});
        ASSERT_EQ(tx.commit(), 0);
    }
    giornale.scrivi({{"20240110", Rossi, 122000, 0, "fv", "000123", "", "Fattura 123", "", "20240110",
                      "00051202401101"}});
    vec finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto* lista = banco.campo<QListWidget>("List1");
    const auto mostrata = [&] {
        banco.esci("text1");
        QCoreApplication::processEvents();
        ASSERT_EQ(lista->count(), 2);
        ASSERT_EQ(banco.testo("Label5"), "720,00");
    };
    banco.scrivi("text1", nome);
    mostrata();
    banco.clicca("text1");
    EXPECT_EQ(banco.testo("text1"), "");
    EXPECT_EQ(banco.testo("Label5"), "");
    EXPECT_EQ(lista->count(), 0);

    // F5, its dialog closed with Esc: the field emptied, the name typed again.
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &esc);
        }
    });
    banco.tasto("text1", Qt::Key_F5);
    EXPECT_EQ(banco.testo("text1"), "");
    banco.digita("text1", nome);
    mostrata();
    banco.clicca("text1");
    EXPECT_EQ(banco.testo("text1"), nome);
    EXPECT_EQ(banco.testo("Label5"), "720,00");
    EXPECT_EQ(lista->count(), 0);
}

}  // namespace
}  // namespace plimo::prova::schede
