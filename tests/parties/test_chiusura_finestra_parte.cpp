// The supplier windows left with an entry their checks refuse (a birth date typed in part on its page, a name the
// chart holds already, a VAT number without its check digit), as the menu opens them: "Annulla" clicked, its
// Alt+A and the close box of the frame close the window at once, without a word and without writing anything.
#include "parti_prova.h"

#include "banco_prova.h"
#include "cornice_prova.h"
#include "parties/ui/finestra_parte.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace plimo::prova {
namespace {

using ChiusuraFinestraParte = ConPiano;

enum class Uscita { ClicAnnulla, AltA, Crocetta };

TEST_F(ChiusuraFinestraParte, UnCampoRifiutatoNonTrattieneLaFinestraCheSiChiude) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00051");
    const struct {
        const char *finestra, *campo, *digitato;
        int pagina;
    } casi[] = {
        {"regforn", "text201", "1205", 2},
        {"VARFORN", "text201", "1205", 2},
        {"regforn", "text1", "Verdi", 0},
        {"regforn", "TEXT7", "1234567890", 0},
    };
    const std::pair<Uscita, const char*> uscite[] = {
        {Uscita::ClicAnnulla, "click on Annulla"}, {Uscita::AltA, "Alt+A"}, {Uscita::Crocetta, "close box"}};
    for (const auto& c : casi) {
        for (const auto& [uscita, nomeUscita] : uscite) {
            SCOPED_TRACE(std::string(c.finestra) + " " + c.campo + ", " + nomeUscita);
            servizi.messaggi.clear();
            AreaProva area;
            const QString nome = QLatin1String(c.finestra);
            QWidget* finestra = area.apri(nome, [nome]() -> QWidget* {
                if (nome == QLatin1String("regforn")) return new regforn;
                return new VARFORN;
            });
            ASSERT_NE(finestra, nullptr);
            if (c.pagina != 0) {
                // The page chosen with a click on its tab.
                auto* schede = finestra->findChild<QTabWidget*>(QStringLiteral("TabPro1"));
                ASSERT_NE(schede, nullptr);
                area.clic(schede->tabBar(), schede->tabBar()->tabRect(c.pagina).center());
                ASSERT_EQ(schede->currentIndex(), c.pagina);
            }
            auto* campo = finestra->findChild<QLineEdit*>(QLatin1String(c.campo));
            ASSERT_NE(campo, nullptr);
            area.clic(campo, QPoint(4, campo->height() / 2));
            ASSERT_TRUE(campo->hasFocus());
            area.digita(QLatin1String(c.digitato));
            switch (uscita) {
                case Uscita::ClicAnnulla: area.clic(finestra->findChild<QPushButton*>(QStringLiteral("command2"))); break;
                case Uscita::AltA: area.tasto(Qt::Key_A, Qt::AltModifier); break;
                case Uscita::Crocetta: area.crocetta(finestra); break;
            }
            EXPECT_FALSE(AreaProva::Aperta(nome));
            std::string detti;
            for (const auto& m : servizi.messaggi) detti += m.testo.toStdString() + "; ";
            EXPECT_TRUE(servizi.messaggi.empty()) << detti;
        }
    }
    // Nothing written: no number taken for a new supplier.
    ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 51);
}

}  // namespace
}  // namespace plimo::prova
