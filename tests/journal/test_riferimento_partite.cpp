// The change of an open-item reference: the party found by its description, its lines grouped by reference,
// regrouped under the first selected line and taken out of the open items, the other lines untouched.
#include "archive/rapporto_errori.h"
#include "banco_prova.h"
#include "giornale_prova.h"

#include "journal/riferimento_partite.h"
#include "journal/ui/VARRIFP.h"

#include "common/ui/registro_finestre.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QScreen>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

const char* const Fattura = "0005120240115000045";
const char* const Incasso1 = "0005120240201000045";
const char* const Incasso2 = "0005120240301000046";

class RiferimentoPartite : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        ScriviRighe({
            {"00000003", "20240115", "00051", 12200, 0, "3", "fv", "000045", "20240115", "Fattura vendita", "", Fattura},
            {"00000004", "20240115", "00054", 0, 12200, "3", "fv", "000045", "20240115", "Fattura vendita", "", Fattura},
            {"00000005", "20240201", "00051", 0, 6100, "5", "if", "45", "20240201", "Incasso", "", Incasso1},
            {"00000006", "20240201", "00057", 6100, 0, "5", "if", "45", "20240201", "Incasso", "", Incasso1},
            {"00000007", "20240301", "00051", 0, 6100, "7", "if", "46", "20240301", "Incasso", "", Incasso2},
            {"00000008", "20240301", "00052", 500, 0, "8", "fv", "000047", "20240301", "Altro cliente", "",
             "0005220240301000047"},
        });
    }

    static QStringList Righe(const QList<RigaElencoGiornale>& elenco) {
        QStringList r;
        for (const auto& e : elenco) r << (e.riga.isEmpty() ? QStringLiteral("-") : e.riga);
        return r;
    }
    static QStringList Elenco(const QListWidget* lista) {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i) {
            const QString riga = lista->item(i)->data(Qt::UserRole).toString();
            r << (riga.isEmpty() ? QStringLiteral("-") : riga);
        }
        return r;
    }
    static QStringList Partite() {
        QList<RigaElencoGiornale> elenco;
        EXPECT_EQ(ElencoPartite(QStringLiteral("00051"), elenco).stato, 0);
        return Righe(elenco);
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(RiferimentoPartite, ParteTrovataSoloTraClientiFornitoriEAgenti) {
    struct Caso {
        const char* descrizione;
        const char* conto;  // empty: no such party
    };
    const Caso casi[] = {
        {"Rossi Mario", "00051"}, {"Bianchi srl", "00053"}, {"Cassa", ""},
        {"Disponibilità liquide", ""}, {"Nessuno", ""},
    };
    for (const Caso& c : casi) {
        QString conto;
        EXPECT_EQ(TrovaParteRiferimento(QString::fromUtf8(c.descrizione), conto).stato, 0) << c.descrizione;
        EXPECT_EQ(conto, QLatin1String(c.conto)) << c.descrizione;
    }
}

TEST_F(RiferimentoPartite, ElencoPerRiferimentoConLeSoleRigheDellaParte) {
    QList<RigaElencoGiornale> elenco;
    ASSERT_EQ(ElencoPartite(QStringLiteral("00051"), elenco).stato, 0);
    EXPECT_EQ(Righe(elenco), (QStringList{"-", "00000003", "-", "00000005", "-", "00000007"}));
    EXPECT_EQ(elenco[1].testo,
              "45                15/01/2024 Fattura vendita                             122,00              ");
    EXPECT_EQ(elenco[5].testo,
              "46                01/03/2024 Incasso                                                    61,00");
}

TEST_F(RiferimentoPartite, RaggruppaSottoLaPrimaScelteEdEliminaIRiferimenti) {
    // The first selected line gives its reference to the others; a vanished line is skipped.
    ASSERT_EQ(RaggruppaPartite({"00000005", "00000099", "00000003"}).stato, 0);
    EXPECT_EQ(RigaGiornale("00000003").riferimentoPartita, Incasso1);
    EXPECT_EQ(Partite(), (QStringList{"-", "00000003", "00000005", "-", "00000007"}));
    ASSERT_EQ(RaggruppaPartite({"00000003", "00000007"}).stato, 0);
    EXPECT_EQ(RigaGiornale("00000007").riferimentoPartita, Incasso1);
    EXPECT_EQ(Partite(), (QStringList{"-", "00000003", "00000005", "00000007"}));

    ASSERT_EQ(EliminaRiferimenti({"00000005"}).stato, 0);
    EXPECT_EQ(RigaGiornale("00000005").riferimentoPartita, "");
    EXPECT_EQ(Partite(), (QStringList{"-", "00000003", "00000007"}));

    // The other lines keep their references and everything else stays as it was.
    EXPECT_EQ(RigaGiornale("00000004").riferimentoPartita, Fattura);
    EXPECT_EQ(RigaGiornale("00000006").riferimentoPartita, Incasso1);
    EXPECT_EQ(RigaGiornale("00000008").riferimentoPartita, "0005220240301000047");
    const RecMC incasso = RigaGiornale("00000007");
    EXPECT_EQ(incasso.importoAvere, 61.0);
    EXPECT_EQ(incasso.descrizione, "Incasso");
    EXPECT_EQ(incasso.conto, "00051");
}

TEST_F(RiferimentoPartite, RiscritturaFallitaNonCambiaNulla) {
    // The journal's opening, the begin, then a find and a rewrite per line: the third line's rewrite fails, and
    // the second line's new reference goes with it.
    SimulaGuastoArchivio(8);
    const ErroreArchivio e = RaggruppaPartite({"00000007", "00000003", "00000005"});
    EXPECT_EQ(e.stato, stato::ErroreDisco);
    ControllaStato(e);  // as the window reports it
    SimulaGuastoArchivio(0);
    EXPECT_EQ(RigaGiornale("00000003").riferimentoPartita, Fattura);
    EXPECT_EQ(RigaGiornale("00000005").riferimentoPartita, Incasso1);
    ASSERT_FALSE(servizi_.messaggi.empty());
    EXPECT_TRUE(servizi_.messaggi.back().testo.contains(QLatin1String("registrazione dati")));
}

TEST_F(RiferimentoPartite, FinestraRaggruppaSottoLaPrimaRigaDellElenco) {
    VARRIFP finestra;
    BancoProva banco(finestra, servizi_);
    auto* lista = banco.campo<QListWidget>("List1");
    banco.scrivi("Text1", "Cassa").esci("Text1");  // an ordinary sub-account: refused with a beep
    EXPECT_EQ(servizi_.beep_, 1);
    EXPECT_EQ(lista->count(), 0);

    banco.scrivi("Text1", "Rossi Mario").esci("Text1");
    ASSERT_EQ(Elenco(lista), (QStringList{"-", "00000003", "-", "00000005", "-", "00000007"}));
    // Selected from the bottom up: the invoice, first in the list, still gives its reference.
    lista->item(5)->setSelected(true);
    lista->item(0)->setSelected(true);
    lista->item(1)->setSelected(true);
    banco.premi("command1");
    EXPECT_EQ(RigaGiornale("00000007").riferimentoPartita, Fattura);
    ASSERT_EQ(Elenco(lista), (QStringList{"-", "00000003", "00000007", "-", "00000005"}));

    // "&Elimina" asks first; No changes nothing.
    lista->item(2)->setSelected(true);
    banco.rispondi({7}).premi("Command3");
    EXPECT_EQ(banco.ultimoMessaggio(), "Eliminare le partite selezionate  ?");
    EXPECT_EQ(RigaGiornale("00000007").riferimentoPartita, Fattura);
    lista->item(2)->setSelected(true);
    banco.rispondi({6}).premi("Command3");
    EXPECT_EQ(RigaGiornale("00000007").riferimentoPartita, "");
    EXPECT_EQ(Elenco(lista), (QStringList{"-", "00000003", "-", "00000005"}));
}

// Opened as the menu opens it on the 1366x768 screen, the window shows a line's row whole, credit included.
TEST_F(RiferimentoPartite, FinestraMostraLeRigheFinoAllAvere) {
    VARRIFP finestra;
    PreparaFinestra(&finestra, RegistroFinestre::istanza().regola(QStringLiteral("VARRIFP")));
    BancoProva banco(finestra, servizi_);
    banco.scrivi("Text1", "Rossi Mario").esci("Text1");
    auto* lista = banco.campo<QListWidget>("List1");
    ASSERT_EQ(Elenco(lista), (QStringList{"-", "00000003", "-", "00000005", "-", "00000007"}));
    const QString incasso = lista->item(3)->text();
    ASSERT_EQ(incasso.size(), LarghezzaRigaPartita);
    EXPECT_TRUE(incasso.endsWith(QLatin1String(" 61,00"))) << incasso.toStdString();
    EXPECT_GE(lista->viewport()->width(), QFontMetrics(lista->font()).horizontalAdvance(QString(LarghezzaRigaPartita, u'0')));
    EXPECT_LE(finestra.frameGeometry().right(), finestra.screen()->availableGeometry().right());
}

}  // namespace
