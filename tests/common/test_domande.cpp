// The questions of a procedure asked by its window between runs: the answers given back on the next runs, the
// same question asked as many times as a run meets it, a question that changed asked anew, the password prompt.
#include "servizi_prova.h"

#include "base/messaggio.h"
#include "common/ui/domande_finestra.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace plimo {
namespace {

// Each case queues its answers, runs its procedure through EseguiChiedendo and compares the
// questions shown, the last run's result and the number of runs.
TEST(Domande, OgniDomandaSiChiedeUnaVoltaETraUnGiroELAltro) {
    struct Caso {
        const char* nome;
        // giro counts the runs from 0, so a case can word its question differently on a later run.
        std::function<QStringList(Domande&, int giro)> procedura;  // the answers it got, as "testo=si|no"
        std::deque<int> risposte;
        QStringList chieste;
        QStringList esito;
    };
    // A question without its answer yet leaves the run pending; nothing is noted for it then, so
    // esito holds answered questions alone.
    auto chiedi = [](Domande& d, const QString& testo, QStringList& esito) {
        const bool si = d.si(testo, QStringLiteral("Titolo"));
        if (!d.inSospeso()) esito << testo + (si ? "=si" : "=no");
        return si;
    };
    const Caso casi[] = {
        {"two in a row, Yes and Yes",
         [&](Domande& d, int) {
             QStringList e;
             if (chiedi(d, "A?", e)) chiedi(d, "B?", e);
             return e;
         },
         {risposta::Si, risposta::Si}, {"A?", "B?"}, {"A?=si", "B?=si"}},
        {"No to the first ends it",
         [&](Domande& d, int) {
             QStringList e;
             if (chiedi(d, "A?", e)) chiedi(d, "B?", e);
             return e;
         },
         {risposta::No}, {"A?"}, {"A?=no"}},
        {"the same question twice in a run, answered each time",
         [&](Domande& d, int) {
             // Run 0 asks the first A?, run 1 has its answer and asks the second, run 2 has both;
             // a closed box counts as no.
             QStringList e;
             chiedi(d, "A?", e);
             chiedi(d, "A?", e);
             return e;
         },
         {risposta::Si, risposta::Chiusa}, {"A?", "A?"}, {"A?=si", "A?=no"}},
        {"a question that changed meanwhile is asked anew, the old answer unused",
         [&](Domande& d, int giro) {
             // The Yes given to A? after run 0 does not serve B? in run 1: B? is asked, and run 2
             // gets its No.
             QStringList e;
             chiedi(d, giro == 0 ? "A?" : "B?", e);
             return e;
         },
         {risposta::Si, risposta::No}, {"A?", "B?"}, {"B?=no"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prova::ServiziProva servizi;
        servizi.risposte = c.risposte;
        int giri = 0;
        const QStringList esito = EseguiChiedendo([&](Domande& d) { return c.procedura(d, giri++); });
        EXPECT_EQ(esito, c.esito);
        QStringList chieste;
        for (const auto& m : servizi.messaggi) {
            chieste << m.testo;
            EXPECT_EQ(m.tipo, tipo_messaggio::DomandaSiNoPredefinitoNo);
            EXPECT_EQ(m.titolo, "Titolo");
        }
        EXPECT_EQ(chieste, c.chieste);
        // Each question costs one run, and a last run completes with the answers: two questions
        // give three runs.
        EXPECT_EQ(giri, c.chieste.size() + 1);
    }
}

TEST(Domande, PasswordESegnale) {
    prova::ServiziProva servizi;
    auto password = [](Domande& d) { return d.password(QStringLiteral("Password"), QStringLiteral("Password di X")); };
    // One text is queued for two prompts; the second finds none, which counts as closed and gives
    // nullopt.
    servizi.testiInseriti = {"segreta"};
    EXPECT_EQ(EseguiChiedendo(password), std::optional<QString>("segreta"));
    EXPECT_EQ(EseguiChiedendo(password), std::nullopt);  // the prompt closed
    EXPECT_TRUE(servizi.messaggi.empty());

    // No answer is queued, so the box counts as closed and si gives false. The beep asked for by
    // the third argument sounds once, with the message.
    EXPECT_TRUE(EseguiChiedendo([](Domande& d) { return !d.si(QStringLiteral("A?"), QString(), true); }));
    EXPECT_EQ(servizi.beep_, 1);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
}

}  // namespace
}  // namespace plimo
