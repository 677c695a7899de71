// The due-date windows left with a date typed wrong or in part, as the menu opens them: Esc, the close box of the
// frame or "Annulla" (clicked or Alt+A) close the window at once, without a word about the date and without
// writing anything; a date refused before (its message told once) is not told again on the way out.
#include "scadenzari_prova.h"

#include "cornice_prova.h"
#include "duedates/ui/REGSCA.h"
#include "duedates/ui/STSCAD.h"
#include "duedates/ui/finestra_scadenzario.h"

#include <QPushButton>

using namespace plimo;
using namespace plimo::prova;

namespace {

using ChiusuraScadenzari = ConScadenzari;

enum class Uscita { Esc, Crocetta, ClicAnnulla, AltA };

const char* Nome(Uscita u) {
    switch (u) {
        case Uscita::Esc: return "Esc";
        case Uscita::Crocetta: return "close box";
        case Uscita::ClicAnnulla: return "click on Annulla";
        case Uscita::AltA: return "Alt+A";
    }
    return "";
}

FabbricaFinestra Fabbrica(const QString& nome) {
    if (nome == QLatin1String("VISSCA")) return [] { return new VISSCA; };
    if (nome == QLatin1String("VARSCA")) return [] { return new VARSCA; };
    if (nome == QLatin1String("STSCAD")) return [] { return new STSCAD; };
    return [] { return new REGSCA; };
}

}  // namespace

TEST_F(ChiusuraScadenzari, LeavingTheWindowWithAWrongDateSaysNothingAndCloses) {
    AssicuraApplicazioneFinestre();
    const struct {
        const char *finestra, *campo, *digitato;
        bool rifiutataPrima;  // left with Tab first: refused with its message, the focus back in the field
        std::vector<Uscita> uscite;
    } casi[] = {
        {"VISSCA", "text1", "3102", true, {Uscita::Esc, Uscita::Crocetta}},
        {"VISSCA", "text1", "15", false, {Uscita::Esc, Uscita::Crocetta}},
        {"VARSCA", "text1", "1", false, {Uscita::Esc, Uscita::Crocetta, Uscita::ClicAnnulla, Uscita::AltA}},
        {"VARSCA", "text1", "3102", true, {Uscita::Esc, Uscita::Crocetta, Uscita::AltA}},
        {"STSCAD", "text1", "3102", true, {Uscita::Crocetta, Uscita::ClicAnnulla}},
        {"STSCAD", "text1", "1", false, {Uscita::Crocetta, Uscita::AltA}},
        {"REGSCA", "text3", "12", false, {Uscita::Crocetta, Uscita::ClicAnnulla, Uscita::AltA}},
    };
    for (const auto& c : casi) {
        for (const Uscita uscita : c.uscite) {
            SCOPED_TRACE(std::string(c.finestra) + " " + c.digitato + (c.rifiutataPrima ? " refused, " : ", ") +
                         Nome(uscita));
            servizi.messaggi.clear();
            AreaProva area;
            QWidget* finestra = area.apri(QLatin1String(c.finestra), Fabbrica(QLatin1String(c.finestra)));
            ASSERT_NE(finestra, nullptr);
            auto* campo = finestra->findChild<QWidget*>(QLatin1String(c.campo));
            ASSERT_NE(campo, nullptr);
            if (!campo->hasFocus()) area.clic(campo);
            ASSERT_TRUE(campo->hasFocus());
            area.digita(QLatin1String(c.digitato));
            size_t detti = 0;
            if (c.rifiutataPrima) {
                area.tasto(Qt::Key_Tab);
                ASSERT_EQ(servizi.messaggi.size(), 1u);
                EXPECT_EQ(servizi.messaggi.back().testo, "La data inserita non è valida");
                ASSERT_TRUE(campo->hasFocus());
                detti = 1;
            }
            switch (uscita) {
                case Uscita::Esc: area.tasto(Qt::Key_Escape); break;
                case Uscita::Crocetta: area.crocetta(finestra); break;
                case Uscita::ClicAnnulla: {
                    QPushButton* annulla = nullptr;
                    for (auto* b : finestra->findChildren<QPushButton*>())
                        if (b->text() == QLatin1String("&Annulla")) annulla = b;
                    ASSERT_NE(annulla, nullptr);
                    area.clic(annulla);
                    break;
                }
                case Uscita::AltA: area.tasto(Qt::Key_A, Qt::AltModifier); break;
            }
            EXPECT_FALSE(AreaProva::Aperta(QLatin1String(c.finestra)));
            std::string tutti;
            for (const auto& m : servizi.messaggi) tutti += m.testo.toStdString() + "; ";
            EXPECT_EQ(servizi.messaggi.size(), detti) << tutti;
        }
    }
    // Nothing was written on the way out.
    for (const Scadenzario s :
         {Scadenzario::ClientiRimesseDirette, Scadenzario::ClientiRicevuteBancarie, Scadenzario::Fornitori})
        EXPECT_TRUE(voci(s).empty());
}
