// The supplier windows with the keyboard alone: in the entry window Enter in a field saves nothing, Tab out of the
// last field reaches "&Registra" and Enter there saves, as Space does; in the change window the supplier's name
// typed letter by letter: the key right after a proposal replaces its tail, unsearched, the key after it proposes
// again, and Tab loads the supplier.
#include "parti_prova.h"

#include "banco_prova.h"
#include "parties/ui/finestra_parte.h"

#include <QLineEdit>

namespace plimo::prova {
namespace {

using TastiFinestraParte = ConPiano;

TEST_F(TastiFinestraParte, InvioSulPulsanteRegistraInvioNelCampoNo) {
    AssicuraApplicazioneFinestre();
    regforn finestra;
    BancoProva banco(finestra, servizi);
    auto& pc = sessione().pc;
    banco.scrivi("text1", "Neri Forniture").esci("text1");
    banco.scrivi("saldoiniz", "10").tasto("saldoiniz", Qt::Key_Return);
    EXPECT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Neri Forniture"), Lettura::Assente);
    EXPECT_EQ(banco.testo("text1"), "Neri Forniture");

    const QStringList passi = banco.tab("saldoiniz", 1);
    ASSERT_EQ(passi.value(1), "command1");
    banco.tasto("command1", Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Neri Forniture"), Lettura::Trovato);
    EXPECT_EQ(pc.r.saldoIniziale, 10);
    EXPECT_EQ(banco.testo("text1"), "");  // emptied for the next supplier
}

TEST_F(TastiFinestraParte, IlTastoDopoLaPropostaNeSostituisceLaCodaEIlSeguenteProponeAncora) {
    AssicuraApplicazioneFinestre();
    for (const char* nome : {"Neri Forniture", "Nero Srl", "Marrone Legnami"})
        ASSERT_FALSE(Registra(Fornitori(), parte(QString::fromUtf8(nome))).isEmpty());
    VARFORN finestra;
    BancoProva banco(finestra, servizi);
    auto* campo = banco.campo<QLineEdit>("text17");
    struct Caso {
        const char *tasti, *testo;
        int inizioProposta;  // -1: nothing proposed
    };
    const Caso casi[] = {
        {"Ner", "Neri Forniture", 3},
        {"neri", "Neri", -1},                  // over the proposal's tail, as typed, nothing searched
        {"neri ", "Neri Forniture", 5},        // the key after it proposes again
        {"NERI FORN", "Neri Forniture", 9},
        {"Neri Forniture", "Neri Forniture", -1},
        {"Nero", "Nero", -1},                  // another letter over the tail: not searched either
        {"Nero ", "Nero Srl", 5},
        {"Nerx", "Nerx", -1},
        {"Mar", "Marrone Legnami", 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasti);
        banco.scrivi("text17", QString::fromUtf8(c.tasti));
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.testo));
        EXPECT_EQ(campo->hasSelectedText() ? campo->selectionStart() : -1, c.inizioProposta);
        if (c.inizioProposta >= 0) { EXPECT_EQ(campo->selectionStart() + campo->selectedText().size(), campo->text().size()); }
    }
    // Backspace drops the proposed tail only.
    banco.scrivi("text17", "ner").tasto("text17", Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), "Ner");

    // Letter by letter and Tab: the supplier proposed is taken and shown, with no beep.
    banco.scrivi("text17", "neri ");
    EXPECT_NE(banco.tab("text17", 1).value(1), "text17");
    EXPECT_EQ(banco.testo("text17"), "Neri Forniture");
    EXPECT_EQ(banco.testo("text1"), "Neri Forniture");
    EXPECT_EQ(servizi.beep_, 0);
}

}  // namespace
}  // namespace plimo::prova
