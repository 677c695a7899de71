// The journal revision opens the ordinary sales-invoice revision for every sales invoice, those with deferred VAT
// included, whichever window registered them. Saved, a deferred invoice's items are the new registration's only:
// the removal took the old ones, linked to it or written by an earlier version, and a neighbour's stay. The
// ordinary invoice's revision is as it was.
#include "revisione_altra_postazione_prova.h"

#include "common/scadenze/legame_registrazione.h"

#include <QCheckBox>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Every deferred-VAT item of the sales side as (document key, link, VAT in cents); sorted.
using VoceIsTenuta = std::tuple<QString, QString, qint64>;
std::vector<VoceIsTenuta> VociIsTenute() {
    std::vector<VoceIsTenuta> voci;
    for (const RecIS& v : TuttiIRecord(sessione().is, ApriIS, ChiudiIS))
        voci.emplace_back(v.chiaveDocumento, CampoLegame(v), InCentesimi(v.imposta));
    std::sort(voci.begin(), voci.end());
    return voci;
}

// The items as an earlier version wrote them: without a link.
void TogliLegamiVociIs() {
    Sessione& s = sessione();
    ASSERT_FALSE(ApriIS(Dove::current()));
    std::vector<std::pair<QString, RecIS>> voci;
    ASSERT_FALSE(s.is.scorri(ChiaveNome, [&](const RecIS& v) {
        voci.emplace_back(s.is.nome, v);
        return true;
    }));
    for (auto& [nome, v] : voci) {
        CampoLegame(v).clear();
        s.is.r2 = v;
        ASSERT_FALSE(s.is.put(nome, PutRiscrivi));
    }
    ChiudiIS();
}

QString FatturaRegistrata(const Registrazione& r) {
    const EsitoRegistrazione esito = ScriviRegistrazione(r);
    EXPECT_EQ(esito.esito, EsitoScrittura::Registrata) << esito.errore.testo.toStdString();
    return esito.numeroRegistrazione;
}

class RevisioneFatturaDifferita : public RevisioneAltraPostazioneProva {};

TEST_F(RevisioneFatturaDifferita, TheJournalRevisionOpensTheOrdinarySalesRevisionAndTheNewItemsAloneStay) {
    struct Caso {
        const char* come;
        bool differita;
        bool unaVoce;  // registered by the deferred-VAT invoice window: one item for the whole invoice
        const QString& cliente;
    };
    const Caso casi[] = {
        {"deferred, one item, customer paying in two instalments", true, true, Rossi},
        {"deferred, one item per instalment", true, false, Rossi},
        {"deferred, one item, customer without condition", true, true, Neri},
        {"ordinary", false, false, Rossi},
    };
    int n = 40;
    for (const bool collegate : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.come) + (collegate ? ", linked" : ", without links"));
            n += 2;
            const QString documento = QStringLiteral("1%1").arg(n, 5, 10, QLatin1Char('0')) + "20240318";
            Registrazione fattura = DocumentoRivisto(QStringLiteral("mcfv2"), n, c.differita);
            fattura.conto = c.cliente;
            fattura.unaVoceIvaDifferita = c.unaVoce;
            const QString numero = FatturaRegistrata(fattura);
            // The same customer's next invoice, deferred: a neighbour no removal of the first may touch.
            Registrazione seguente = DocumentoRivisto(QStringLiteral("mcfv2"), n + 1, true);
            seguente.conto = c.cliente;
            seguente.unaVoceIvaDifferita = c.unaVoce;
            const QString vicino = FatturaRegistrata(seguente);
            if (!collegate) TogliLegamiVociIs();
            std::vector<VoceIsTenuta> sue, altre;
            for (const auto& v : VociIsTenute()) (std::get<0>(v) == documento ? sue : altre).push_back(v);
            ASSERT_EQ(sue.empty(), !c.differita);
            ASSERT_FALSE(altre.empty());

            // "&Varia" on it in the journal revision: the ordinary sales revision (the fixture's window would be
            // missing otherwise), the deferred box as the invoice was registered; saved as it is.
            servizi_.messaggi.clear();
            rivedi(numero, QStringLiteral("mcfv2"), [&](FinestraFattura& f, BancoProva& banco) {
                EXPECT_EQ(f.objectName(), "mcfv2");
                EXPECT_EQ(banco.campo<QCheckBox>("Check1")->isChecked(), c.differita);
                banco.premi("command1");
            });
            for (const auto& m : servizi_.messaggi) ADD_FAILURE() << m.testo.toStdString();
            const QString nuovo = RigheGiornaleScritte().back().numeroRegistrazione;
            ASSERT_NE(nuovo, numero);
            ASSERT_NE(nuovo, vicino);

            // The invoice's items are the new registration's alone, with its whole VAT; every other item is as
            // it was.
            std::vector<VoceIsTenuta> nuove, restanti;
            for (const auto& v : VociIsTenute()) (std::get<0>(v) == documento ? nuove : restanti).push_back(v);
            EXPECT_EQ(restanti, altre);
            EXPECT_EQ(nuove.empty(), !c.differita);
            qint64 imposta = 0;
            for (const auto& v : nuove) {
                EXPECT_EQ(std::get<1>(v), LegameRegistrazione(nuovo));
                imposta += std::get<2>(v);
            }
            EXPECT_EQ(imposta, c.differita ? 2200 : 0);

            // Out of the way for the next case.
            rivediSenzaCambi(nuovo, QStringLiteral("mcfv2"), true);
            rivediSenzaCambi(vicino, QStringLiteral("mcfv2"), true);
            EXPECT_TRUE(VociIsTenute().empty());
        }
    }
}

}  // namespace
