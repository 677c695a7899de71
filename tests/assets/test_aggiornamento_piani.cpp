// The upgrade of the stored plans: "Costo" to the cent as the amount type keeps it, the quotas ("Totale"
// included) as computed; what the prints show stays the same.
#include "beni_prova.h"

#include "archive/migrazioni.h"
#include "assets/piano_ammortamento.h"
#include "assets/stampe_beni.h"
#include "common/decimillesimi.h"

#include <cmath>

namespace plimo::prova {
namespace {

class AggiornamentoPiani : public ConBeni {
protected:
    // Rewrites the stored record `nome` through `cambia`, as an older release left it.
    template <class F>
    void riscrivi(const QString& nome, F cambia) {
        RecBA r = letto(nome);
        cambia(r);
        ASSERT_FALSE(ApriBA());
        sessione().ba.r2 = r;
        EXPECT_FALSE(sessione().ba.put(nome, PutRiscrivi));
        ChiudiBA();
    }
    QStringList scheda(const QString& nome) {
        QStringList righe;
        EXPECT_FALSE(SchedaBene(letto(nome), OpzioniSchede{}, 0, righe));
        return righe;
    }
    QStringList riepilogo() {
        QStringList righe;
        EXPECT_FALSE(RiepilogoAmmortamenti(2025, Raggruppamento::Categoria, false, righe));
        return righe;
    }
};

TEST_F(AggiornamentoPiani, ArrotondaICostiMemorizzatiELeStampeRestanoUguali) {
    // A computed plan whose last "Totale" took the cents left over, and a manual one, as an older release stored
    // them: the last "Totale" from a binary addition, the manual one unrounded.
    DatiBene calcolato = bene("Calcolato", 123457, 25);
    calcolato.riduzionePrimoAnno = false;
    const QString nomeCalcolato = registra(calcolato);
    const QString nomeManuale = registra(bene("Manuale"));
    ASSERT_FALSE(nomeCalcolato.isEmpty());
    riscrivi(nomeCalcolato, [](RecBA& r) { r.pianoQuotaTotale[3] = std::nextafter(308.65, 1000.0); });
    riscrivi(nomeManuale, [](RecBA& r) {
        r.pianoManuale = 1;
        r.pianoCosto[1] = 10;
        r.pianoPercNormale[1] = r.pianoPercTotale[1] = 33.33;
        r.pianoQuotaNormale[1] = 10 * 33.33 / 100;
        r.pianoQuotaTotale[1] = r.pianoQuotaNormale[1];  // 3,333
        r.pianoCosto[2] = 1000.005;                        // a cost typed with a third decimal
    });
    const QStringList schedaCalcolato = scheda(nomeCalcolato), schedaManuale = scheda(nomeManuale);
    const QStringList righeRiepilogo = riepilogo();
    const RecBA primaCalcolato = letto(nomeCalcolato);

    ASSERT_FALSE(AggiornaBA());

    const RecBA c = letto(nomeCalcolato), m = letto(nomeManuale);
    // The quotas stay as computed, "Totale" as the grid left it.
    EXPECT_EQ(c.pianoQuotaTotale, primaCalcolato.pianoQuotaTotale);
    EXPECT_EQ(c.pianoQuotaNormale, primaCalcolato.pianoQuotaNormale);
    EXPECT_EQ(c.pianoPercTotale, primaCalcolato.pianoPercTotale);
    EXPECT_EQ(m.pianoQuotaTotale[1], 10 * 33.33 / 100);
    EXPECT_EQ(m.pianoQuotaNormale[1], 10 * 33.33 / 100);
    EXPECT_EQ(m.pianoCosto[2], 1000.01);
    EXPECT_EQ(m.pianoManuale, 1);
    EXPECT_EQ(scheda(nomeCalcolato), schedaCalcolato);
    EXPECT_EQ(scheda(nomeManuale), schedaManuale);
    EXPECT_EQ(riepilogo(), righeRiepilogo);

    // A plan computed again from the same data after the upgrade shows the same figures as the stored one.
    BeneCaricato b;
    ASSERT_EQ(LeggiBene("Calcolato", b), Lettura::Trovato);
    const Piano nuovo = CalcolaPiano(b.dati.daAmmortizzare(), b.dati.percentuale, false, b.dati.dataAcquisto);
    ASSERT_EQ(nuovo.size(), b.piano.size());
    for (std::size_t i = 0; i < nuovo.size(); ++i) {
        EXPECT_EQ(InDecimillesimi(nuovo[i].quotaTotale), InDecimillesimi(b.piano[i].quotaTotale)) << i;
        EXPECT_EQ(nuovo[i].costo, b.piano[i].costo) << i;
        EXPECT_EQ(nuovo[i].quotaNormale, b.piano[i].quotaNormale) << i;
    }
    // A second run finds nothing left to round.
    ASSERT_FALSE(AggiornaBA());
    EXPECT_EQ(letto(nomeManuale).pianoCosto, m.pianoCosto);
}

TEST_F(AggiornamentoPiani, ComeIlTipoImportoEUnValoreIllegibileRestaUnErrore) {
    // The upgrade rounds as the amount type reads a stored value: half away from zero.
    const double valori[] = {0.125, -0.125, 2.675, 308.6425, -3.335, 9'999'999'999.995, 1e-9};
    const QString nome = registra(bene("Furgone"));
    for (const double v : valori) {
        SCOPED_TRACE(v);
        riscrivi(nome, [v](RecBA& r) { r.pianoCosto[0] = v; });
        ASSERT_FALSE(AggiornaBA());
        EXPECT_EQ(letto(nome).pianoCosto[0], Importo::daEuro(v)->euro());
    }
    // A value no amount holds stays as stored, and reading the plan then fails instead of showing 0.
    riscrivi(nome, [](RecBA& r) { r.pianoQuotaTotale[2] = 1e14; });
    ASSERT_FALSE(AggiornaBA());
    EXPECT_EQ(letto(nome).pianoQuotaTotale[2], 1e14);
    BeneCaricato b;
    EXPECT_EQ(LeggiBene("Furgone", b).errore.stato, stato::RecordNonValido);
    QStringList righe;
    EXPECT_EQ(RiepilogoAmmortamenti(2024, Raggruppamento::Generale, false, righe).stato, stato::RecordNonValido);
    EXPECT_TRUE(righe.isEmpty());
}

}  // namespace
}  // namespace plimo::prova
