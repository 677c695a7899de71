// The generic movement windows driven through their fields: an entry typed and saved, its revision saved
// unchanged, deleted, and cut at every archive call of its save.
#include "../posting/azienda_prova.h"
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "guasti_prova.h"

#include "archive/sessione.h"
#include "common/posting/registrazione.h"
#include "journal/ui/MCMG.h"
#include "righe_salvate_prova.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class MovimentoGenerico : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().param.r.completamentoAutomatico = 1;
    }

    // A two-row movement typed into MCMG: accounts by type-ahead, the credit of row 1 by F6.
    QString registraMovimento() {
        MCMG finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "10022024").esci("text1");
        banco.scrivi("text2", "7").scrivi("text4", "Giroconto");
        banco.scrivi("conto(0)", "Cas").esci("conto(0)");
        banco.scrivi("agg(0)", "cassa").esci("agg(0)");
        banco.scrivi("dare(0)", "1000").esci("dare(0)");
        banco.scrivi("conto(1)", "Affitti passivi").esci("conto(1)");
        banco.tasto("avere(1)", Qt::Key_F6).esci("avere(1)");
        EXPECT_EQ(banco.testo("conto(0)"), "Cassa");
        EXPECT_EQ(banco.testo("avere(1)"), "1.000,00");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        EXPECT_EQ(banco.testo("text1"), "10/02/2024");
        EXPECT_TRUE(banco.testo("conto(0)").isEmpty());
        const auto righe = RigheGiornaleScritte();
        return righe.empty() ? QString() : righe.front().numeroRegistrazione;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(MovimentoGenerico, EntrySavesTheTypedRowsWithTheirDescriptionsAndSavedTexts) {
    const QString numero = registraMovimento();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].conto, Cassa);
    EXPECT_EQ(righe[0].descrizione, "Giroconto cassa");
    EXPECT_EQ(righe[1].descrizione, "Giroconto ");  // the blank stays when the row has no description
    EXPECT_EQ(righe[1].importoAvere, 1000.0);
    EXPECT_EQ(righe[1].tipoOperazione, "mg");
    EXPECT_EQ(righe[0].dataDocumento, "20240210");  // the document date defaults to the registration date
    EXPECT_EQ(LeggiConto(Cassa).progressivoDare, 1000.0);
    EXPECT_TRUE(ContabilitaCoerente());
    const auto salvate = prova::RigheSalvate(numero);
    ASSERT_EQ(salvate.size(), 2u);
    EXPECT_EQ(salvate[0].colonna3, " 1000");
    EXPECT_EQ(salvate[0].colonna4, " 0");
    EXPECT_EQ(salvate[1].colonna1, "Affitti passivi");
}

TEST_F(MovimentoGenerico, EntryRefusesDatesOutsideTheWorkingYearOrBeforeTheDocument) {
    struct Caso {
        const char* registrazione;
        const char* documento;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"10022023", "", "La data inserita non è valida"},
        {"10022024", "11022024", "La data di registrazione è precedente alla data del documento"},
    };
    for (const Caso& c : casi) {
        servizi_.messaggi.clear();
        MCMG finestra;
        BancoProva banco(finestra, servizi_);
        finestra.impostaCella(0, 0, QStringLiteral("Cassa"));
        finestra.impostaCella(0, 2, QStringLiteral("5,00"));
        finestra.impostaCella(1, 0, QStringLiteral("Spese varie"));
        finestra.impostaCella(1, 3, QStringLiteral("5,00"));
        banco.scrivi("text1", c.registrazione);
        if (*c.documento) banco.scrivi("text3", c.documento);
        banco.premi("command1");
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(RigheGiornaleScritte().empty());
    }
}

// "&Registra" with no line writes nothing, says nothing, clears the window for the next
// registration with its date kept, and remembers the description for the type-ahead.
TEST_F(MovimentoGenerico, AnEntryWithoutLinesWritesNothingAndClearsTheWindow) {
    MCMG finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "10022024").esci("text1");
    banco.scrivi("text2", "7").scrivi("text4", "Apertura conti");
    banco.scrivi("agg(0)", "nota").esci("agg(0)");  // a description alone is no line
    banco.clicca("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_EQ(banco.testo("text1"), "10/02/2024");
    for (const char* campo : {"text2", "text4", "agg(0)"}) EXPECT_TRUE(banco.testo(campo).isEmpty()) << campo;
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));

    banco.scrivi("text4", "Ape");
    EXPECT_EQ(banco.testo("text4"), "Apertura conti");
}

// An account field refuses a conto, a mastro or an unknown description with a beep, the focus back and no
// message; the row keeps the account it had, and no save sees the refused text: "&Registra" from the field
// stops at its refusal, and after a page change the row saves its old account.
TEST_F(MovimentoGenerico, ARefusedAccountNeverReachesTheSave) {
    for (const char* rifiutato : {"Disponibilità liquide", "Ricavi"}) {
        SCOPED_TRACE(rifiutato);
        const size_t prima = RigheGiornaleScritte().size();
        servizi_.messaggi.clear();
        MCMG finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "10022024").esci("text1");
        banco.scrivi("conto(0)", "Cassa").esci("conto(0)");
        banco.scrivi("dare(0)", "10").esci("dare(0)");
        banco.scrivi("conto(1)", "Affitti passivi").esci("conto(1)");
        banco.scrivi("avere(1)", "10").esci("avere(1)");

        const int beep = servizi_.beep_;
        banco.scrivi("conto(1)", rifiutato).premi("command1");
        EXPECT_EQ(servizi_.beep_, beep + 1);
        EXPECT_EQ(banco.fuoco(), banco.campo("conto(1)"));
        EXPECT_EQ(RigheGiornaleScritte().size(), prima);

        banco.esci("conto(1)");
        EXPECT_EQ(banco.fuoco(), banco.campo("conto(1)"));
        finestra.mostraPagina(1);
        finestra.mostraPagina(0);
        EXPECT_EQ(banco.testo("conto(1)"), "Affitti passivi");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        const auto righe = RigheGiornaleScritte();
        ASSERT_EQ(righe.size(), prima + 2);
        EXPECT_EQ(righe.back().conto, Affitti);
    }
}

TEST_F(MovimentoGenerico, RevisionSavedUnchangedRestoresEveryTotalUnderNewNumbers) {
    const QString numero = registraMovimento();
    const auto prima = RigheGiornaleScritte();
    const double cassa = LeggiConto(Cassa).progressivoDare, affitti = LeggiConto(Affitti).progressivoAvere;
    {
        MCMG2 revisione;
        ASSERT_TRUE(revisione.apriRevisione(numero));
        BancoProva banco(revisione, servizi_);
        EXPECT_EQ(banco.testo("text4"), "Giroconto");
        EXPECT_EQ(banco.testo("agg(0)"), "cassa");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty());
    }
    const auto dopo = RigheGiornaleScritte();
    ASSERT_EQ(dopo.size(), 2u);
    EXPECT_GT(dopo[0].numeroRegistrazione.toInt(), numero.toInt() + 1);  // above the old lines' numbers
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(dopo[i].descrizione, prima[i].descrizione);
    EXPECT_EQ(LeggiConto(Cassa).progressivoDare, cassa);
    EXPECT_EQ(LeggiConto(Affitti).progressivoAvere, affitti);
    EXPECT_EQ(prova::RigheSalvate(numero).size(), 2u);  // the old saved rows stay
    EXPECT_TRUE(ContabilitaCoerente());

    MCMG2 elimina;
    ASSERT_TRUE(elimina.apriRevisione(dopo[0].numeroRegistrazione));
    BancoProva banco(elimina, servizi_);
    banco.rispondi({6}).premi("command2");
    EXPECT_EQ(servizi_.messaggi.back().testo, "Eliminare la registrazione?");
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_EQ(LeggiConto(Cassa).progressivoDare, 0.0);
    EXPECT_TRUE(ContabilitaCoerente());

    // Gone meanwhile: the revision does not open.
    MCMG2 sparita;
    EXPECT_FALSE(sparita.apriRevisione(dopo[0].numeroRegistrazione));
    EXPECT_EQ(servizi_.messaggi.back().testo, QString::fromUtf8("La registrazione non è più presente in prima nota"));
}

// A revision keeps the registration in the working year: a date of another year is refused, and the
// registration stays as it was.
TEST_F(MovimentoGenerico, ARevisionRefusesADateOfAnotherYear) {
    const QString numero = registraMovimento();
    const auto prima = RigheGiornaleScritte();
    MCMG2 revisione;
    ASSERT_TRUE(revisione.apriRevisione(numero));
    BancoProva banco(revisione, servizi_);
    banco.scrivi("text1", "10022023").esci("text1");
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    const auto dopo = RigheGiornaleScritte();
    ASSERT_EQ(dopo.size(), prima.size());
    for (size_t i = 0; i < dopo.size(); ++i) {
        EXPECT_EQ(dopo[i].numeroRegistrazione, numero);
        EXPECT_EQ(dopo[i].dataRegistrazione, prima[i].dataRegistrazione);
    }
}

// A date typed after a click in the middle of the date shown is the date saved. The entry's registration date
// keeps its date when entered (the caret goes to the day) and stays for the next registration; its document date
// starts again from the year's mask. The revision keeps both dates it shows.
TEST_F(MovimentoGenerico, ADateTypedAfterAClickInTheMiddleOfTheDateShownIsTheDateSaved) {
    QString numero;
    {
        MCMG finestra;
        BancoProva banco(finestra, servizi_);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.scrivi("text1", "10022024").esci("text1");
        banco.scrivi("text2", "7");
        banco.scrivi("text3", "05022024").esci("text3");
        banco.scrivi("text4", "Giroconto");
        EXPECT_EQ(DataCliccataERiscritta(banco, "text1", "16022024"), "16/02/2024");
        EXPECT_EQ(DataCliccataERiscritta(banco, "text3", "12022024"), "12/02/2024");
        banco.scrivi("conto(0)", "Cassa").esci("conto(0)");
        banco.scrivi("dare(0)", "1000").esci("dare(0)");
        banco.scrivi("conto(1)", "Affitti passivi").esci("conto(1)");
        banco.scrivi("avere(1)", "1000").esci("avere(1)");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        const auto righe = RigheGiornaleScritte();
        ASSERT_EQ(righe.size(), 2u);
        for (const auto& riga : righe) {
            EXPECT_EQ(riga.dataRegistrazione, "20240216");
            EXPECT_EQ(riga.dataDocumento, "20240212");
        }
        numero = righe[0].numeroRegistrazione;

        // The registration date stays, also entered again by the keyboard; the document date starts afresh.
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.fuoco(), banco.campo("text1"));
        banco.tasto("text1", Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.fuoco(), banco.campo("text2"));
        banco.tasto("text2", Qt::Key_Backtab);
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.fuoco(), banco.campo("text1"));
        EXPECT_EQ(banco.testo("text1"), "16/02/2024");
        banco.scrivi("text3", "05022024").esci("text3");
        QCoreApplication::processEvents();
        banco.tasto("text4", Qt::Key_Backtab);
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.fuoco(), banco.campo("text3"));
        EXPECT_EQ(banco.testo("text3"), "__/__/2024");
    }

    MCMG2 revisione;
    ASSERT_TRUE(revisione.apriRevisione(numero));
    BancoProva banco(revisione, servizi_);
    revisione.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text1"), "16/02/2024");
    EXPECT_EQ(banco.testo("text3"), "12/02/2024");
    // Entered by the keyboard, the document date keeps the registration's.
    prova::MossaVerso(banco.campo("text2"), Qt::TabFocusReason);
    banco.tasto("text2", Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(banco.fuoco(), banco.campo("text3"));
    EXPECT_EQ(banco.testo("text3"), "12/02/2024");
    EXPECT_EQ(DataCliccataERiscritta(banco, "text1", "20022024"), "20/02/2024");
    banco.premi("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    for (const auto& riga : righe) {
        EXPECT_EQ(riga.dataRegistrazione, "20240220");
        EXPECT_EQ(riga.dataDocumento, "20240212");
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

// The revision keeps a document dated after the registration, which the entry refuses.
TEST_F(MovimentoGenerico, RevisionSavesADocumentDateAfterTheRegistrationDate) {
    registraMovimento();
    MCMG2 revisione;
    ASSERT_TRUE(revisione.apriRevisione(RigheGiornaleScritte().front().numeroRegistrazione));
    BancoProva banco(revisione, servizi_);
    banco.scrivi("text3", "11022024").esci("text3");
    banco.clicca("command1");
    EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    for (const auto& riga : righe) {
        EXPECT_EQ(riga.dataRegistrazione, "20240210");
        EXPECT_EQ(riga.dataDocumento, "20240211");
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(MovimentoGenerico, ARevisionCutAtAnyCallOfItsSaveLeavesTheOldRegistrationWhole) {
    const QString numero = registraMovimento();
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_, [&] {
        MCMG2 revisione;
        if (!revisione.apriRevisione(numero)) return false;
        return revisione.registra();
    }));
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(MovimentoGenerico, ARevisionOfARegistrationChangedElsewhereIsRefusedAtTheSave) {
    const QString numero = registraMovimento();
    MCMG2 prima, seconda;
    ASSERT_TRUE(prima.apriRevisione(numero));
    ASSERT_TRUE(seconda.apriRevisione(numero));
    ASSERT_TRUE(seconda.registra());  // another workstation saved it first
    EXPECT_FALSE(prima.registra());
    EXPECT_EQ(servizi_.messaggi.back().titolo, "Errore");
    EXPECT_EQ(RigheGiornaleScritte().size(), 2u);  // one copy only
    EXPECT_FALSE(prima.elimina());
    EXPECT_EQ(RigheGiornaleScritte().size(), 2u);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(MovimentoGenerico, RowChecksRunPassByPassAndF6OnTheFirstLineDoesNothing) {
    struct Caso {
        std::vector<std::pair<int, std::array<const char*, 3>>> righe;  // row: account, debit, credit
        const char* messaggio;
    };
    const Caso casi[] = {
        {{{0, {"Cassa", "5,00", ""}}, {2, {"Spese varie", "", ""}}, {89, {"", "", "5,00"}}},
         "E' STATO INSERITO UN IMPORTO MA NON IL CONTO"},
        {{{0, {"Cassa", "5,00", ""}}, {1, {" ", "", "5,00"}}}, "E' STATO INSERITO UN IMPORTO MA NON IL CONTO"},
        {{{0, {"Cassa", "100,00", ""}}, {1, {"Spese varie", "", "99,99"}}}, "0,01"},
    };
    for (const Caso& c : casi) {
        servizi_.messaggi.clear();
        MCMG finestra;
        BancoProva banco(finestra, servizi_);
        banco.scrivi("text1", "10022024").esci("text1");
        for (const auto& [riga, testi] : c.righe)
            for (int k = 0; k < 3; ++k) finestra.impostaCella(riga, k == 0 ? 0 : k + 1, QString::fromUtf8(testi[k]));
        banco.premi("command1");
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(RigheGiornaleScritte().empty());
    }
    MCMG finestra;
    BancoProva banco(finestra, servizi_);
    finestra.impostaCella(19, 3, QStringLiteral("8,00"));
    finestra.mostraPagina(1);
    banco.tasto("dare(0)", Qt::Key_F6);
    EXPECT_EQ(finestra.importo(20, 2).centesimi(), 0);
    EXPECT_EQ(banco.testo("LabelX(1)"), "21");
}

// Over more than twenty rows each pass still runs over every row before the next: an amount without account on
// the second page is named before an account without amount on the first, and its field takes the focus.
TEST_F(MovimentoGenerico, RowChecksOverTwoPagesNameTheFirstFailingPassFirst) {
    MCMG finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "10022024").esci("text1");
    const auto riga = [&](int linea, const char* conto, const char* colonna) {
        const QString n = QString::number(linea);
        if (*conto) banco.scrivi("conto(" + n + ")", conto).esci("conto(" + n + ")");
        if (*colonna) banco.scrivi(colonna + ("(" + n + ")"), "1").esci(colonna + ("(" + n + ")"));
    };
    for (int linea = 0; linea < 20; ++linea)
        riga(linea, linea % 2 ? "Cassa" : "Spese varie", linea == 2 ? "" : linea % 2 ? "dare" : "avere");
    banco.tasto("Spin1", Qt::Key_Up);
    ASSERT_EQ(banco.testo("LabelX(1)"), "21");
    for (int linea = 0; linea < 4; ++linea) riga(linea, linea % 2 ? "Cassa" : "Spese varie", linea % 2 ? "dare" : "avere");
    riga(4, "", "dare");
    banco.premi("command1");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "E' STATO INSERITO UN IMPORTO MA NON IL CONTO");
    EXPECT_EQ(servizi_.messaggi[0].titolo, "Errore");
    EXPECT_EQ(banco.testo("LabelX(1)"), "21");
    EXPECT_EQ(banco.fuoco(), banco.campo("conto(4)"));
    EXPECT_TRUE(RigheGiornaleScritte().empty());
}

// The wheel over the page spinner that the user has not entered leaves the rows where they are; once the spinner
// has the focus the wheel turns the page.
TEST_F(MovimentoGenerico, TheWheelTurnsThePageOnlyOnceThePageSpinnerHasTheFocus) {
    MCMG finestra;
    BancoProva banco(finestra, servizi_);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    auto* pagina = banco.campo("Spin1");
    EXPECT_EQ(pagina->focusPolicy() & Qt::WheelFocus, Qt::StrongFocus);  // the wheel gives it no focus
    const auto rotella = [&] {
        const QPointF centro = QRectF(pagina->rect()).center();
        QWheelEvent giro(centro, pagina->mapToGlobal(centro), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(pagina, &giro);
    };
    banco.scrivi("text1", "10022024");
    rotella();
    EXPECT_EQ(banco.testo("LabelX(1)"), "1");
    prova::MossaVerso(pagina, Qt::TabFocusReason);
    rotella();
    EXPECT_EQ(banco.testo("LabelX(1)"), "21");
}

}  // namespace
