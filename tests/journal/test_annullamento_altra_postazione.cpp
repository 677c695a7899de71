// The cancellations of the journal revision (deferred-VAT collections and payments, year-end entries) whose
// registration another workstation removed after the list showed it: "Sì" to the question says so and writes
// nothing, instead of a cancellation that did nothing and passed for done.
#include "foto_cartella.h"
#include "prima_nota_prova.h"
#include "revisione_altra_postazione_prova.h"

#include "common/posting/eliminazione.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class AnnullamentoAltraPostazione : public RevisioneAltraPostazioneProva {};

TEST_F(AnnullamentoAltraPostazione, ARegistrationRemovedMeanwhileIsNamedAndNothingIsCancelled) {
    struct Caso {
        const char* codice;
        qint16 origine;
        const char* data;
    };
    const Caso casi[] = {{"if", 2, "20240301"}, {"pf", 2, "20240301"}, {"ce", 0, "20241231"},
                         {"cp", 0, "20241231"}, {"ap", 0, "20240101"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        ScriviFineAnno({"n", "n", "n", "", "", "20240101"});
        const QString numero = ScriviLinee(c.codice, QLatin1String(c.data), c.origine, {{Cassa, 10000, 0}, {Affitti, 0, 10000}});
        QMap<QString, QByteArray> foto;
        servizi_.messaggi.clear();
        {
            AMC amc;
            BancoProva elenco(amc, servizi_);
            elenco.scrivi("text1", "01012024").esci("text1");
            elenco.scrivi("text2", "31122024").esci("text2");
            auto* lista = elenco.campo<QListWidget>("List1");
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->data(Qt::UserRole).toString() == numero) lista->setCurrentRow(i);
            ASSERT_EQ(lista->currentItem()->data(Qt::UserRole).toString(), numero);
            servizi_.agisci = [&] {  // once the cancellation has begun
                ASSERT_FALSE(EliminaRegistrazione(numero));
                foto = FotoCartella(cartella_.percorso());
            };
            elenco.rispondi({6}).premi("command2");  // "Sì" to the cancellation's question
        }
        EXPECT_FALSE(servizi_.agisci) << "the other workstation did not act";
        EXPECT_EQ(FileCambiati(foto, FotoCartella(cartella_.percorso())), QStringList());
        ASSERT_EQ(servizi_.messaggi.size(), 2u);
        EXPECT_TRUE(servizi_.messaggi[1].testo.startsWith(
            QString::fromUtf8("La registrazione non è più presente in prima nota: è stata eliminata da un'altra postazione")))
            << servizi_.messaggi[1].testo.toStdString();
        const RecCT ct = LeggiFineAnno();
        EXPECT_EQ(ct.chiusuraEconomiciFatta, "n");
        EXPECT_EQ(ct.chiusuraPatrimonialiFatta, "n");
        EXPECT_EQ(ct.aperturaContiFatta, "n");
    }
}

}  // namespace
