// The company choice with the keyboard alone: one Enter in "Anno di lavoro" confirms the year it shows.
#include "avvio_prova.h"
#include "banco_prova.h"

#include "archive/sessione.h"
#include "companies/file_di_una_riga.h"
#include "companies/nuova_azienda.h"
#include "companies/ui/scelta.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace plimo::prova {
namespace {

class TastiScelta : public ::testing::Test {
protected:
    void SetUp() override {
        QString codice;
        ASSERT_EQ(NuovaAzienda({"Beta Srl", "", "", "", "2011"}, &codice).esito, EsitoNuovaAzienda::Creata);
        // 2026, the calendar year, stays preselected when the company field is left.
        for (const char* anno : {"2013", "2026"}) ASSERT_EQ(CreaArchiviAzienda(installazione_.cartella.percorso(), codice, anno), 0);
        ScriviRigaDiTesto(installazione_.cartella.percorso() + "www", "Beta Srl");
    }
    AziendaDiProva installazione_;
    FinestraProva finestra_;
    DialoghiProva dialoghi_;
    TerminaProva termina_;
};

TEST_F(TastiScelta, UnInvioNellAnnoConfermaLAnnoMostrato) {
    struct Caso {
        const char* digitato;  // nullptr: the year preselected, reached with Tab
        const char* anno;
    };
    const Caso casi[] = {{nullptr, "2026"}, {"2011", "2011"}, {"201", "2011"}};  // "201": the completion proposed
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato ? c.digitato : "preselected");
        SCELTA scelta;
        scelta.impostaDialoghi(&dialoghi_);
        BancoProva banco(scelta, installazione_.servizi);
        ASSERT_EQ(banco.tab("Combo1", 1).last(), "Combo2");
        if (c.digitato) banco.scrivi("Combo2", c.digitato);
        EXPECT_EQ(banco.campo<QComboBox>("Combo2")->currentText(), c.anno);
        banco.tasto("Combo2", Qt::Key_Return);
        EXPECT_EQ(scelta.result(), QDialog::Accepted);
        EXPECT_FALSE(scelta.isVisible());
        EXPECT_EQ(sessione().annoContabile, c.anno);
        EXPECT_EQ(termina_.volte, 0);
    }
}

}  // namespace
}  // namespace plimo::prova
