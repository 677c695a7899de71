// The date fields of the collection, payment and deposit windows under the user's gesture (a whole date typed,
// Tab, a click back in its middle, eight digits typed): the registration date and a deposit's new due date keep
// their date and take the digits from the day; the document date and the rows' invoice and due dates start again
// from the year's mask. What is saved - the journal lines, their open-item references, the due dates settled or
// rewritten - is what was typed last.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "prima_nota_prova.h"

#include "journal/ui/MCIF.h"
#include "journal/ui/MCIFAC.h"
#include "common/posting/esito.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <memory>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

const QString DataNonValida = QStringLiteral("La data inserita non è valida");

// A click straight into `campo` while another window is the active one: the click that brings its window back.
void ClicDaUnAltraFinestra(QWidget* campo) {
    QWidget altra;
    altra.show();
    altra.activateWindow();
    QCoreApplication::processEvents();
    ClicDelMouse(campo);
    QCoreApplication::processEvents();
}

// The date field holds the focus of its window with its whole date selected, to be typed again.
bool DaRiscrivere(const QLineEdit* campo) {
    return campo->window()->focusWidget() == campo && campo->selectionStart() == 0 &&
           campo->selectedText() == campo->displayText();
}

class DateIncasso : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, 1, Rossi, "100045", "20240215", 10000, "");
        ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, 1, Bianchi, "F-1", "20240215", 10000, "");
    }

    struct Lato {
        LatoIncasso lato;
        const char* parte;
        QString conto;
        const char* numero;      // the invoice number typed in a row
        const char* riferimento; // ... as the open-item reference ends with it
        const char* documento;   // the document number "7" as the journal keeps it
    };
    const std::vector<Lato> lati_ = {{LatoIncasso::Clienti, "Rossi Mario", Rossi, "45", "000045", "000007"},
                                     {LatoIncasso::Fornitori, "Bianchi srl", Bianchi, "F-1", "F-1", "7"}};

    // The journal lines written since `prima` lines were there.
    static std::vector<RecMC> Nuove(size_t prima) {
        std::vector<RecMC> righe = RigheGiornaleScritte();
        righe.erase(righe.begin(), righe.begin() + static_cast<std::ptrdiff_t>(std::min(prima, righe.size())));
        return righe;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

// The collection and the payment: the registration date keeps its date, the document date and a row's invoice and
// due dates restart; an empty row date entered by Tab starts from the year's mask, so "1012" is the 10th of
// December of the working year, and a row date left without a day stays blank.
TEST_F(DateIncasso, ACollectionOrPaymentSavesTheDatesTypedAfterAClickInTheirMiddle) {
    for (const Lato& l : lati_) {
        SCOPED_TRACE(l.parte);
        const size_t prima = RigheGiornaleScritte().size();
        FinestraIncasso finestra(l.lato);
        BancoProva banco(finestra, servizi_);
        const DopoIlClic registrazione = RiscriviDopoIlClic(finestra, banco, "text1", "20032024", "21032024");
        EXPECT_EQ(registrazione.mostrata, "20/03/2024");
        EXPECT_TRUE(registrazione.prontaPerUnaData());
        EXPECT_EQ(banco.testo("text1"), "21/03/2024");
        banco.scrivi("text2", "7").esci("text2");
        const DopoIlClic documento = RiscriviDopoIlClic(finestra, banco, "text3", "18032024", "19032024");
        EXPECT_EQ(documento.mostrata, "__/__/2024");
        EXPECT_TRUE(documento.prontaPerUnaData());
        EXPECT_EQ(banco.testo("text3"), "19/03/2024");
        banco.scrivi("text5", QLatin1String(l.parte)).esci("text5");
        banco.scrivi("text7", "Cassa").esci("text7");

        banco.scrivi("nfatt(0)", QLatin1String(l.numero)).tasto("nfatt(0)", Qt::Key_Tab);
        ASSERT_TRUE(banco.campo("dfatt(0)")->hasFocus());
        EXPECT_EQ(banco.testo("dfatt(0)"), "__/__/2024");
        banco.digita("dfatt(0)", "1012").tasto("dfatt(0)", Qt::Key_Tab);
        EXPECT_EQ(banco.testo("dfatt(0)"), "10/12/2024");
        EXPECT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
        const DopoIlClic fattura = RiscriviDopoIlClic(finestra, banco, "dfatt(0)", "16012024", "15012024");
        EXPECT_EQ(fattura.mostrata, "__/__/2024");
        EXPECT_EQ(banco.testo("dfatt(0)"), "15/01/2024");
        banco.scrivi("impfatt(0)", "100").esci("impfatt(0)");
        const DopoIlClic scadenza = RiscriviDopoIlClic(finestra, banco, "dscad(0)", "16022024", "15022024");
        EXPECT_EQ(scadenza.mostrata, "__/__/2024");
        EXPECT_EQ(banco.testo("dscad(0)"), "15/02/2024");
        // The next row's invoice date passed through without a day: blank again.
        prova::MossaVerso(banco.campo("dfatt(1)"), Qt::TabFocusReason);
        EXPECT_EQ(banco.testo("dfatt(1)"), "__/__/2024");
        banco.tasto("dfatt(1)", Qt::Key_Tab);
        EXPECT_EQ(banco.testo("dfatt(1)"), "__/__/____");

        banco.premi("command1");
        ASSERT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
        const auto righe = Nuove(prima);
        ASSERT_EQ(righe.size(), 2u);
        for (const RecMC& r : righe) {
            EXPECT_EQ(r.dataRegistrazione, "20240321");
            EXPECT_EQ(r.dataDocumento, "20240319");
        }
        EXPECT_EQ(righe[0].riferimentoPartita, Cassa + "20240319" + QLatin1String(l.documento));
        EXPECT_EQ(righe[1].conto, l.conto);
        EXPECT_EQ(righe[1].riferimentoPartita, l.conto + "20240115" + QLatin1String(l.riferimento));
        // The row named the due date of the 15th of February: settled on the registration date typed.
        const QString saldata = l.lato == LatoIncasso::Clienti
                                    ? TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).front().dataSaldo
                                    : TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).front().dataSaldo;
        EXPECT_EQ(saldata, "20240321");
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

// The deposits: the document date restarts, the registration date and the residual's new due date keep theirs;
// the lines, the counterpart's open-item reference and the due date rewritten carry the dates typed last.
TEST_F(DateIncasso, ADepositSavesTheDatesTypedAfterAClickInTheirMiddle) {
    for (const Lato& l : lati_) {
        SCOPED_TRACE(l.parte);
        const size_t prima = RigheGiornaleScritte().size();
        FinestraAcconto finestra(l.lato);
        BancoProva banco(finestra, servizi_);
        EXPECT_EQ(RiscriviDopoIlClic(finestra, banco, "text1", "20032024", "21032024").mostrata, "20/03/2024");
        banco.scrivi("text2", "7").esci("text2");
        EXPECT_EQ(RiscriviDopoIlClic(finestra, banco, "text3", "18032024", "19032024").mostrata, "__/__/2024");
        banco.scrivi("text5", QLatin1String(l.parte)).esci("text5");
        auto* elenco = banco.campo<QListWidget>("List1");
        ASSERT_EQ(elenco->count(), 1);
        banco.scrivi("text6", "30").esci("text6");
        ClicDelMouse(elenco->viewport(), elenco->visualItemRect(elenco->item(0)).center());
        EXPECT_EQ(banco.testo("text10"), "70,00");
        EXPECT_EQ(banco.testo("text11"), "15/02/2024");
        const DopoIlClic nuova = RiscriviDopoIlClic(finestra, banco, "text11", "20022024", "28022024");
        EXPECT_EQ(nuova.mostrata, "20/02/2024");
        EXPECT_TRUE(nuova.prontaPerUnaData());
        EXPECT_EQ(banco.testo("text11"), "28/02/2024");
        banco.scrivi("text7", "Cassa").esci("text7");

        banco.premi("command1");
        ASSERT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
        const auto righe = Nuove(prima);
        ASSERT_EQ(righe.size(), 2u);
        for (const RecMC& r : righe) {
            EXPECT_EQ(r.dataRegistrazione, "20240321");
            EXPECT_EQ(r.dataDocumento, "20240319");
        }
        EXPECT_EQ(righe[0].riferimentoPartita, Cassa + "20240319" + QLatin1String(l.documento));
        EXPECT_EQ(righe[1].riferimentoPartita, l.conto + "20240115" + QLatin1String(l.riferimento));
        const auto riscritta = [&](const auto& s) {
            EXPECT_EQ(s.dataScadenza, "20240228");
            EXPECT_EQ(s.chiaveScadenzaConto, l.conto + "20240228");
            EXPECT_EQ(InCentesimi(s.importo), 7000);
            EXPECT_TRUE(s.dataSaldo.isEmpty());
        };
        if (l.lato == LatoIncasso::Clienti) riscritta(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).front());
        else riscritta(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).front());
        EXPECT_TRUE(ContabilitaCoerente());
    }
}

// A date typed in part - the document date, or a row's invoice date - is never saved. Left for "Scadenzario" it is
// refused there, and the list waits; brought past its field by a click from another window, the save refuses it.
// Either way nothing is written and the date comes back wholly selected; typed whole, the same entries are saved
// with it, and "Scadenzario" then shows the list with the window kept.
TEST_F(DateIncasso, ADateTypedInPartIsRefusedByScadenzarioAndByTheSaveAndNeverSaved) {
    for (const Lato& l : lati_) {
        for (const char* nome : {"text3", "dfatt(0)"}) {
            SCOPED_TRACE(std::string(l.parte) + " " + nome);
            const size_t prima = RigheGiornaleScritte().size();
            FinestraIncasso finestra(l.lato);
            BancoProva banco(finestra, servizi_);
            finestra.activateWindow();
            QCoreApplication::processEvents();
            auto* data = banco.campo<QLineEdit>(QLatin1String(nome));
            auto* elenco = banco.campo<QListWidget>("List1");
            banco.scrivi("text1", "20032024").esci("text1");
            banco.scrivi("text2", "7").esci("text2");
            banco.scrivi("text5", QLatin1String(l.parte)).esci("text5");
            banco.scrivi("text7", "Cassa").esci("text7");
            banco.scrivi("nfatt(0)", QLatin1String(l.numero)).esci("nfatt(0)");
            banco.scrivi("impfatt(0)", "100").esci("impfatt(0)");
            ASSERT_EQ(banco.testo("text6"), "100,00");

            banco.scrivi(QLatin1String(nome), "1");
            EXPECT_TRUE(banco.testo(QLatin1String(nome)).startsWith("1_/"));
            servizi_.messaggi.clear();
            ClicDelMouse(banco.campo("Command5"));
            QCoreApplication::processEvents();
            EXPECT_EQ(banco.ultimoMessaggio(), DataNonValida);
            EXPECT_FALSE(elenco->isVisible());
            EXPECT_TRUE(DaRiscrivere(data));

            ClicDaUnAltraFinestra(banco.campo("text4"));
            servizi_.messaggi.clear();
            banco.premi("command1");
            QCoreApplication::processEvents();
            EXPECT_EQ(banco.ultimoMessaggio(), DataNonValida);
            EXPECT_EQ(RigheGiornaleScritte().size(), prima);
            EXPECT_TRUE(DaRiscrivere(data));
            finestra.activateWindow();
            QCoreApplication::processEvents();
            EXPECT_TRUE(DaRiscrivere(data));

            banco.digita(QLatin1String(nome), "15012024");
            servizi_.messaggi.clear();
            ClicDelMouse(banco.campo("Command5"));
            QCoreApplication::processEvents();
            EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
            EXPECT_TRUE(elenco->isVisible());
            EXPECT_TRUE(finestra.isVisible());
            banco.premi("command1");
            EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
            const auto righe = Nuove(prima);
            ASSERT_EQ(righe.size(), 2u);
            const bool documento = QLatin1String(nome) == QLatin1String("text3");
            EXPECT_EQ(righe[0].dataDocumento, documento ? "20240115" : "20240320");
            EXPECT_EQ(righe[1].riferimentoPartita,
                      l.conto + (documento ? "" : "20240115") + QLatin1String(l.riferimento));
        }
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

// The revisions: a row's invoice date passed through by Tab keeps its date, and "Registra" writes the row's
// open-item reference with it, as the registration revised had it.
TEST_F(DateIncasso, ARevisionKeepsTheRowsInvoiceDatePassedByTab) {
    for (const Lato& l : lati_) {
        SCOPED_TRACE(l.parte);
        Incasso in;
        in.lato = l.lato;
        in.dataRegistrazione = QStringLiteral("20/03/2024");
        in.numeroDocumento = QStringLiteral("7");
        in.dataDocumento = QStringLiteral("20/03/2024");
        in.descrizione = QLatin1String(RegoleDi(l.lato).descrizione);
        in.parte = QLatin1String(l.parte);
        in.importo = Importo::daCentesimi(5000);
        in.contropartita = QStringLiteral("Cassa");
        in.righe = {{QStringLiteral("12"), QStringLiteral("15/03/2024"), true, Importo::daCentesimi(5000), {}, {}, {}}};
        const EsitoRegistrazione salvata = RegistraIncasso(in);
        ASSERT_EQ(salvata.esito, EsitoScrittura::Registrata);
        const QString riferimento = l.conto + "20240315" + (l.lato == LatoIncasso::Clienti ? "000012" : "12");
        ASSERT_EQ(Nuove(RigheGiornaleScritte().size() - 1).front().riferimentoPartita, riferimento);

        std::unique_ptr<FinestraIncasso> finestra;
        if (l.lato == LatoIncasso::Clienti) finestra = std::make_unique<MCIF2>();
        else finestra = std::make_unique<MCPF2>();
        BancoProva banco(*finestra, servizi_);
        ASSERT_TRUE(finestra->apriRevisione(salvata.numeroRegistrazione));
        finestra->activateWindow();
        QCoreApplication::processEvents();
        servizi_.messaggi.clear();
        EXPECT_EQ(banco.tab("nfatt(0)", 2), QStringList({"nfatt(0)", "dfatt(0)", "impfatt(0)"}));
        EXPECT_EQ(banco.testo("dfatt(0)"), "15/03/2024");
        banco.premi("command1");
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        const RecMC parte = RigheGiornaleScritte().back();
        EXPECT_NE(parte.numeroRegistrazione, salvata.numeroRegistrazione);
        EXPECT_EQ(parte.riferimentoPartita, riferimento);
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

}  // namespace
