// The VAT balances record changed by hand: one element written inside a transaction, keeping what another
// workstation wrote meanwhile to the others; the prior-year credit's window showing the stored credit, wholly
// selected whenever its field is entered, the balance's window opening empty and asking first.
#include "iva_prova.h"
#include "banco_prova.h"

#include "archive/record_manager.h"
#include "vat/saldi_iva.h"
#include "vat/ui/saldo_iva_finestra.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <memory>
#include <string>

using namespace plimo;
using namespace plimo::prova;

namespace {

class SaldiIvaProva : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAziendaIva(cartella_);
        RecSI saldi;
        for (int p = 1; p <= 12; ++p) saldi.saldoPeriodo[p] = p;
        saldi.creditoAnnoPrecedente = 500;
        RegistraSaldi(saldi);
    }
    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(SaldiIvaProva, UnSoloElementoETenutoCioCheAltriHannoScritto) {
    std::array<Importo, 14> mostrati{};
    ASSERT_FALSE(LeggiSaldiIva(mostrati));
    EXPECT_EQ(mostrati[ElementoCreditoAnnoPrecedente].centesimi(), 50000);
    // Another workstation settles May meanwhile.
    RecSI altro = SaldiRegistrati();
    altro.saldoPeriodo[5] = -42.5;
    RegistraSaldi(altro);

    ASSERT_FALSE(ScriviSaldoIva(ElementoCreditoAnnoPrecedente, Importo::daCentesimi(12345)));
    const RecSI dopo = SaldiRegistrati();
    EXPECT_EQ(dopo.creditoAnnoPrecedente, 123.45);
    EXPECT_EQ(dopo.saldoPeriodo[5], -42.5);
    for (int p : {1, 4, 6, 12}) EXPECT_EQ(dopo.saldoPeriodo[p], p);
}

TEST_F(SaldiIvaProva, LetturaOScritturaFallitaNonScriveNulla) {
    for (int n = 1;; ++n) {
        SimulaGuastoArchivio(n);
        const ErroreArchivio s = ScriviSaldoIva(3, Importo::daCentesimi(-700));
        const bool colpita = ChiamateArchivioContate() >= n;
        SimulaGuastoArchivio(0);
        if (!colpita) {
            EXPECT_FALSE(s);
            break;
        }
        EXPECT_TRUE(s) << "call " << n;
        EXPECT_EQ(s.archivio, RecSI::numeroArchivio) << "call " << n;
        EXPECT_EQ(SaldiRegistrati().saldoPeriodo[3], 3) << "call " << n;
    }
}

TEST_F(SaldiIvaProva, UnImportoRegistratoFuoriMisuraEUnErroreNonZero) {
    RecSI guasto = SaldiRegistrati();
    guasto.saldoPeriodo[7] = 1e300;
    RegistraSaldi(guasto);
    std::array<Importo, 14> saldi{};
    const ErroreArchivio e = LeggiSaldiIva(saldi);
    EXPECT_TRUE(e);
    EXPECT_EQ(e.operazione, operazione::Lettura);
    EXPECT_EQ(e.archivio, RecSI::numeroArchivio);
}

TEST_F(SaldiIvaProva, VarsiGennaioDopoLaDomanda) {
    AssicuraApplicazioneFinestre();
    varsi finestra;
    BancoProva banco(finestra, servizi_);
    // The amount opens empty and stays so whichever period is chosen: the stored balance is not shown.
    EXPECT_EQ(banco.testo("TEXT1"), QString());
    banco.premi("Option2").premi("trim1");
    EXPECT_EQ(banco.testo("TEXT1"), QString());
    banco.premi("Option1").premi("mese1");
    EXPECT_EQ(banco.testo("TEXT1"), QString());
    banco.scrivi("TEXT1", "250,5").esci("TEXT1");
    banco.rispondi({7}).premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, QStringLiteral("Variare il saldo iva con il valore inserito?"));
    EXPECT_EQ(servizi_.messaggi[0].tipo, 292);
    EXPECT_EQ(servizi_.messaggi[0].titolo, QStringLiteral("Attenzione"));
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[1], 1);  // "No" writes nothing
    EXPECT_EQ(banco.testo("TEXT1"), QStringLiteral("250,50"));

    banco.rispondi({6}).premi("command1");
    const RecSI dopo = SaldiRegistrati();
    EXPECT_EQ(dopo.saldoPeriodo[1], 250.5);
    EXPECT_EQ(dopo.saldoPeriodo[2], 2);
    EXPECT_EQ(dopo.creditoAnnoPrecedente, 500);
}

TEST_F(SaldiIvaProva, RegcredMostraIlCreditoRegistrato) {
    AssicuraApplicazioneFinestre();
    REGCRED finestra;
    BancoProva banco(finestra, servizi_);
    EXPECT_EQ(banco.testo("text1"), QStringLiteral("500,00"));
    banco.premi("command1");  // OK on the untouched field keeps the credit
    EXPECT_EQ(SaldiRegistrati().creditoAnnoPrecedente, 500);
    EXPECT_TRUE(servizi_.messaggi.empty());
}

// The credit shown is wholly selected whenever the user enters its field (the window opening, Tab, Shift+Tab, a
// click): the first key typed replaces it, and the keypad's point then types the decimal comma of the new amount.
TEST_F(SaldiIvaProva, RegcredIlCreditoMostratoESostituitoDalPrimoTasto) {
    AssicuraApplicazioneFinestre();
    enum class Entrata { Apertura, Tab, ShiftTab, Clic };
    const struct {
        Entrata entrata;
        double credito;
        const char* mostrato;
    } casi[] = {{Entrata::Apertura, 1234.56, "1.234,56"}, {Entrata::Apertura, 0, "0,00"},
                {Entrata::Tab, 1234.56, "1.234,56"},      {Entrata::ShiftTab, 0, "0,00"},
                {Entrata::Clic, 1234.56, "1.234,56"},     {Entrata::Clic, 0, "0,00"}};
    for (const auto& k : casi) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.entrata)) + " " + k.mostrato);
        RecSI saldi = SaldiRegistrati();
        saldi.creditoAnnoPrecedente = k.credito;
        RegistraSaldi(saldi);
        REGCRED finestra;
        BancoProva banco(finestra, servizi_);
        auto* campo = banco.campo<QLineEdit>("text1");
        finestra.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.fuoco(), campo);
        switch (k.entrata) {
            case Entrata::Apertura: break;
            case Entrata::Tab: EXPECT_EQ(banco.tab("command1", 2), (QStringList{"command1", "Command2", "text1"})); break;
            case Entrata::ShiftTab:
                banco.tab("command1", 0);
                banco.tasto("command1", Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Entrata::Clic:
                banco.tab("command1", 0);
                banco.clicca("text1");
                break;
        }
        ASSERT_EQ(banco.fuoco(), campo);
        EXPECT_EQ(campo->text(), QLatin1String(k.mostrato));
        EXPECT_EQ(campo->selectedText(), QLatin1String(k.mostrato));
        banco.digita("text1", "1234").tasto("text1", Qt::Key_Period, Qt::KeypadModifier).digita("text1", "56");
        EXPECT_EQ(campo->text(), QStringLiteral("1234,56"));
        banco.clicca("command1");
        EXPECT_FALSE(finestra.isVisible());
        EXPECT_EQ(SaldiRegistrati().creditoAnnoPrecedente, 1234.56);
        EXPECT_EQ(SaldiRegistrati().saldoPeriodo[5], 5);
    }
    // Once in the field, a second click places the caret: the user may then correct a digit of the amount.
    REGCRED finestra;
    BancoProva banco(finestra, servizi_);
    banco.tab("command1", 0);
    banco.clicca("text1");
    auto* campo = banco.campo<QLineEdit>("text1");
    EXPECT_TRUE(campo->hasSelectedText());
    banco.clicca("text1");
    EXPECT_FALSE(campo->hasSelectedText());
    EXPECT_TRUE(servizi_.messaggi.empty());
}

// Each window writes the amount typed into its own element only: the balance a month or a quarter leaves, or
// the prior-year credit; 0 clears it, the keypad's point types the comma, "&Annulla" writes nothing.
TEST_F(SaldiIvaProva, OgniFinestraScriveSoloIlSuoElemento) {
    AssicuraApplicazioneFinestre();
    struct Caso {
        bool credito;           // REGCRED, or varsi
        const char* regime;     // the option pressed in varsi
        const char* periodo;
        const char* digitato;   // "." is the keypad's point
        int elemento;           // 13 the prior-year credit
        double atteso;
        bool annulla;  // "&Annulla" instead of "OK": the element keeps what it held
    };
    const Caso casi[] = {
        {false, "Option2", "trim4", "80.25", 4, 80.25, false},
        {false, "Option1", "mese12", "-3.1", 12, -3.1, false},
        {false, "Option1", "mese3", "0", 3, 0, false},
        {false, "Option2", "trim1", "", 1, 0, false},  // left empty: 0, after the question
        {false, "Option2", "trim2", "9", 2, 0, true},
        {true, nullptr, nullptr, "12.5", 13, 12.5, false},
        {true, nullptr, nullptr, "0", 13, 0, false},
        {true, nullptr, nullptr, "9", 13, 0, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.periodo ? c.periodo : "REGCRED") + " " + c.digitato);
        const RecSI prima = SaldiRegistrati();
        std::unique_ptr<QWidget> finestra;
        if (c.credito) finestra = std::make_unique<REGCRED>();
        else finestra = std::make_unique<varsi>();
        BancoProva banco(*finestra, servizi_);
        if (c.regime) banco.premi(QLatin1String(c.regime)).premi(QLatin1String(c.periodo));
        const QString campo = c.credito ? QStringLiteral("text1") : QStringLiteral("TEXT1");
        banco.scrivi(campo, QString());
        for (const char* t = c.digitato; *t; ++t) {
            if (*t == '.') banco.tasto(campo, Qt::Key_Period, Qt::KeypadModifier);
            else banco.digita(campo, QString(QLatin1Char(*t)));
        }
        if (!c.annulla && std::string(c.digitato) == "12.5") { EXPECT_EQ(banco.testo(campo), "12,5"); }
        banco.esci(campo);
        servizi_.messaggi.clear();
        if (!c.credito) banco.rispondi({6});
        banco.premi(c.annulla ? "Command2" : "command1");
        EXPECT_FALSE(finestra->isVisible());
        EXPECT_EQ(servizi_.messaggi.size(), c.credito || c.annulla ? 0u : 1u);
        const RecSI dopo = SaldiRegistrati();
        for (int e = 1; e <= 13; ++e) {
            const double letto = e == 13 ? dopo.creditoAnnoPrecedente : dopo.saldoPeriodo[e];
            const double era = e == 13 ? prima.creditoAnnoPrecedente : prima.saldoPeriodo[e];
            EXPECT_EQ(letto, e == c.elemento && !c.annulla ? c.atteso : era) << "element " << e;
        }
    }
}

}  // namespace
