// What another workstation took away after this one read it, said in words rather than with a beep or nothing:
// the journal line chosen in the cancellation of a single line, removed after the list was read (before
// "&Elimina" or while its questions were asked), and the party of a revision renamed or removed after the
// revision opened.
#include "../posting/registrazioni_prova.h"
#include "banco_prova.h"
#include "foto_cartella.h"
#include "giornale_prova.h"

#include "common/ui/domande_finestra.h"
#include "journal/annullamento_riga.h"
#include "journal/ui/annsr.h"
#include "journal/ui/finestra_fattura.h"
#include "parties/variazione_parte.h"

#include <QCoreApplication>
#include <QListWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Services whose questions may let the other workstation act while one is on the screen.
struct ServiziMentreChiede : ServiziProva {
    QString allaDomanda;  // the question during which `agisci` runs
    std::function<void()> agisci;
    int messaggio(const QString& testo, int tipo, const QString& titolo) override {
        if (agisci && testo == allaDomanda) std::exchange(agisci, nullptr)();
        return ServiziProva::messaggio(testo, tipo, titolo);
    }
};

class SpariteAltroveProva : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().mascheraDataAnno = QStringLiteral("__/__/2024");
        sessione().dataOdierna = QStringLiteral("20/03/2024");
    }
    ServiziMentreChiede servizi_;
    CartellaProva cartella_;
};

const QString RigaSparita = QString::fromUtf8("La riga scelta non è più presente in prima nota: l'elenco viene letto di nuovo.");

QStringList RigheElencate(QListWidget& lista) {
    QStringList righe;
    for (int i = 0; i < lista.count(); ++i)
        if (const QString r = lista.item(i)->data(Qt::UserRole).toString(); !r.isEmpty()) righe << r;
    return righe;
}

TEST_F(SpariteAltroveProva, ALineRemovedElsewhereIsSaidAndTheListReadAgain) {
    ScriviDueGiroconti();
    annsr finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "01012024").esci("text1");
    QCoreApplication::processEvents();
    auto* lista = banco.campo<QListWidget>("List1");
    ASSERT_EQ(RigheElencate(*lista), (QStringList{"00000001", "00000002", "00000003", "00000004"}));
    // The other workstation runs the same cancellation on the line chosen here.
    auto rimuovi = [](const char* riga) {
        bool eliminata = false;
        EXPECT_FALSE(EliminaRigaGiornale(QLatin1String(riga), eliminata));
        EXPECT_TRUE(eliminata);
    };
    auto scegli = [&](const QString& riga) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toString() == riga) lista->setCurrentRow(i);
    };

    // Removed before "&Elimina": no question asked.
    scegli(QStringLiteral("00000002"));
    rimuovi("00000002");
    servizi_.messaggi.clear();
    banco.premi("command2");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, RigaSparita);
    EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
    EXPECT_EQ(RigheElencate(*lista), (QStringList{"00000001", "00000003", "00000004"}));

    // Removed while the second question is on the screen: the Yes finds nothing to delete.
    scegli(QStringLiteral("00000003"));
    servizi_.allaDomanda = QStringLiteral("Riconfermare la cancellazione ?");
    servizi_.agisci = [&] { rimuovi("00000003"); };
    servizi_.messaggi.clear();
    banco.rispondi({6, 6}).premi("command2");
    EXPECT_FALSE(servizi_.agisci) << "the other workstation did not act";
    ASSERT_EQ(servizi_.messaggi.size(), 3u);
    EXPECT_EQ(servizi_.messaggi[2].testo, RigaSparita);
    EXPECT_EQ(RigheElencate(*lista), (QStringList{"00000001", "00000004"}));
    EXPECT_EQ(RigaGiornale(QStringLiteral("00000004")).conto, "00058");  // nothing else deleted in its place
}

Registrazione DocumentoDaRivedere(const char* tipo) {
    const QString t = QLatin1String(tipo);
    const bool acquisti = t == "fa" || t == "ca";
    // Each kind under a number of its own (protocol, or number in the sales register).
    const char* numero = t == "ca" ? "42" : t == "fa" ? "43" : t == "cv" ? "8" : "9";
    Registrazione r = acquisti ? FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, numero)
                               : FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)}, numero);
    r.tipoOperazione = t;
    r.dataRegistrazione = QStringLiteral("20/03/2024");
    r.dataDocumento = QStringLiteral("18/03/2024");
    for (RigaGriglia& riga : r.righe) riga.colonne[0] = acquisti ? QStringLiteral("Spese varie") : QStringLiteral("Vendite merci");
    if (t == "ca" || t == "cv") {
        r.numeroRiferimento = QStringLiteral("15");
        r.dataRiferimento = QStringLiteral("20240310");
    }
    return r;
}

// The party renamed at another workstation as its change window does it, the rename confirmed.
void RinominaParte(ServiziProva& servizi, const TipoParte& tipo, const QString& nome, const QString& nuovo) {
    ParteCaricata caricata;
    std::optional<DatiParte> dati;
    ASSERT_FALSE(CaricaParte(tipo, nome, caricata, dati));
    ASSERT_TRUE(dati);
    dati->descrizione = nuovo;
    servizi.risposte = {6};
    bool scritto = false;
    ASSERT_FALSE(EseguiChiedendo([&](Domande& domande) { return VariaParte(tipo, caricata, *dati, domande, scritto); }));
    ASSERT_TRUE(scritto);
    servizi.risposte.clear();
}

// The party renamed at another workstation after the revision opened, each kind of revision in turn.
TEST_F(SpariteAltroveProva, ARevisionWhosePartyWasRenamedMeanwhileNamesIt) {
    struct Caso {
        const char* tipo;
        std::function<std::unique_ptr<FinestraFattura>()> crea;
        const char* parte;
    };
    const Caso casi[] = {
        {"ca", [] { return std::make_unique<mcca2>(); }, "del fornitore"},
        {"cv", [] { return std::make_unique<mccv2>(); }, "del cliente"},
        {"fa", [] { return std::make_unique<MCFA2>(); }, "del fornitore"},
        {"fv", [] { return std::make_unique<mcfv2>(); }, "del cliente"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        const Registrazione documento = DocumentoDaRivedere(c.tipo);
        const EsitoRegistrazione scritta = ScriviRegistrazione(documento);
        ASSERT_EQ(scritta.esito, EsitoScrittura::Registrata) << scritta.errore.testo.toStdString();
        const auto finestra = c.crea();
        ASSERT_TRUE(finestra->apriRevisione(scritta.numeroRegistrazione));
        BancoProva banco(*finestra, servizi_);
        const QString nome = banco.testo("text5");
        ASSERT_FALSE(nome.isEmpty());
        RinominaParte(servizi_, documento.conto == Bianchi ? Fornitori() : Clienti(), nome, nome + QStringLiteral(" nuova"));
        servizi_.messaggi.clear();
        const auto foto = FotoCartella(cartella_.percorso());
        banco.premi("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo,
                  QStringLiteral("La descrizione %1 non risulta più registrata (%2)").arg(QLatin1String(c.parte), nome));
        EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
        EXPECT_EQ(banco.fuoco(), banco.campo("text5"));
        EXPECT_EQ(FileCambiati(foto, FotoCartella(cartella_.percorso())), QStringList());
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
