// The report window base: the compile runs in one read transaction that has ended before anything is shown or
// asked; the document goes to the printer or into a real PDF (read back with pdftotext); an empty result says
// so; "Annulla" on the progress bar stops the compile and shows nothing; a read error is reported once.
#include "stampanti_prova.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include "archive/archivio.h"
#include "archive/record_manager.h"
#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "common/ui/disegno_report.h"
#include "common/ui/finestra_report.h"

#include <QApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace plimo {
namespace {

// What another workstation writes to show it could commit.
constexpr const char* kScritturaAltrui = "CREATE TABLE IF NOT EXISTS altra(x); INSERT INTO altra VALUES(1)";


// Records, with every message, whether a transaction was open when it was shown.
class ServiziAttenti : public prova::ServiziProva {
public:
    // The state is taken before the base class handles the message, so it is the one in force at
    // the moment the user would see the box.
    int messaggio(const QString& testo, int tipo, const QString& titolo) override {
        inTransazione.push_back(Transazione::inCorso());
        return ServiziProva::messaggio(testo, tipo, titolo);
    }
    // One entry for each message, in the order shown, so an index here matches the same index in
    // messaggi.
    std::vector<bool> inTransazione;
};

// A report window whose compile step is supplied by the test. lavoro must be set before esegui
// reaches compila, because calling an empty std::function throws std::bad_function_call.
class FinestraProva : public FinestraReport {
public:
    std::function<EsitoReport(DocumentoReport&, const ProgressoReport&)> lavoro;

protected:
    EsitoReport compila(DocumentoReport& doc, const ProgressoReport& progresso) override {
        return lavoro(doc, progresso);
    }
    // Writes a text in row 1 and a number in row 2 of the first column, and notes whether the
    // compile's transaction is still open while the sheet is being filled.
    void scriviFoglio(FoglioDati& foglio) override {
        foglio.impostaTesto(1, 1, QStringLiteral("Voce"));
        foglio.impostaNumero(2, 1, 12.5);
        foglioInTransazione = Transazione::inCorso();
    }

public:
    // Starts as true, the wrong result, so a test expecting false also fails when scriviFoglio was
    // not called at all.
    bool foglioInTransazione = true;
};


// Members are destroyed in reverse order of declaration: the window goes first, then the test
// printers and services it uses, and the folder with the archives last.
class FinestraReportTest : public ::testing::Test {
protected:
    // With a delay of 0 the progress bar need not wait out its usual time, so a compile of a few
    // quick steps can already find it.
    void SetUp() override {
        cartella_.scegliAzienda("AB", "2024");  // the company's archives open, as when a report runs
        FinestraReport::impostaAttesaAvanzamento(0);
    }
    // The delay is a static setting shared by all report windows, so it is put back for the tests
    // that follow.
    void TearDown() override { FinestraReport::impostaAttesaAvanzamento(1000); }

    // Reads the (empty) chart and writes three lines.
    static EsitoReport treRighe(DocumentoReport& doc, const ProgressoReport&) {
        // The read makes the compile touch the archive inside its transaction. An empty chart ends
        // with NonTrovato, which is as good as Ok here; another status becomes a failed result and
        // no line is written.
        auto& pc = sessione().pc;
        int s = pc.inizio(0).stato;
        if (s == stato::Ok) s = pc.successivo(0).stato;
        if (s != stato::Ok && s != stato::NonTrovato) return EsitoReport::fallito(s, 1, 0);
        PreparaReport(doc);
        for (const char* r : {"Prima riga", "Seconda riga", "Terza riga"}) doc.riga(QString::fromUtf8(r));
        doc.fineDocumento();
        return EsitoReport::pronto();
    }

    prova::CartellaProva cartella_;
    ServiziAttenti servizi_;
    prova::StampantiProva stampanti_{QStringLiteral("Ufficio")};
    FinestraProva finestra_;
};

TEST_F(FinestraReportTest, CompilaInUnaTransazioneChiusaPrimaDellaStampa) {
    const QString file = cartella_.file("2024AB.db");
    // Both flags start with the opposite of the expected value, so the checks fail if the compile
    // never runs.
    bool dentro = false, altraDentro = true;
    finestra_.lavoro = [&](DocumentoReport& doc, const ProgressoReport& p) {
        dentro = Transazione::inCorso();
        // The same write is tried twice: here, during the compile, it must be refused, and after
        // esegui it must succeed, which shows that the lock went with the transaction.
        altraDentro = prova::AltraConnessioneRegistra(file, kScritturaAltrui);  // the read holds the books still
        return treRighe(doc, p);
    };
    EXPECT_EQ(finestra_.esegui(FinestraReport::Destinazione::Stampante).tipo, EsitoReport::Tipo::Pronto);
    EXPECT_TRUE(dentro);
    EXPECT_FALSE(altraDentro);
    EXPECT_FALSE(Transazione::inCorso());
    EXPECT_TRUE(prova::AltraConnessioneRegistra(file, kScritturaAltrui));
    ASSERT_EQ(stampanti_.stampati.size(), 1u);
    EXPECT_EQ(stampanti_.stampati[0].righe(0), QStringList({"Prima riga", "Seconda riga", "Terza riga"}));
    // The window keeps the compiled document after printing, with the same lines the printer
    // received.
    EXPECT_EQ(finestra_.documento().righe(0), stampanti_.stampati[0].righe(0));
    EXPECT_TRUE(servizi_.messaggi.empty());
}

TEST_F(FinestraReportTest, PdfRilettoConPdftotext) {
    const QString pdf = cartella_.file("stampa.pdf");
    servizi_.fileScelti.push_back(pdf);
    finestra_.lavoro = treRighe;
    EXPECT_EQ(finestra_.esegui(FinestraReport::Destinazione::Pdf).tipo, EsitoReport::Tipo::Pronto);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // This is false on a timeout and also when the program did not start, so the test needs
    // pdftotext installed on the machine.
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList righe;
    // The -layout option keeps the page's spacing, so blank lines are dropped and margins trimmed
    // before the text is compared.
    for (const QString& r : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!r.trimmed().isEmpty()) righe << r.trimmed();
    EXPECT_EQ(righe, QStringList({"Prima riga", "Seconda riga", "Terza riga"}));
    EXPECT_TRUE(stampanti_.stampati.empty());
}

TEST_F(FinestraReportTest, NelFoglioDopoLaTransazione) {
    finestra_.lavoro = treRighe;
    EXPECT_EQ(finestra_.esegui(FinestraReport::Destinazione::Foglio).tipo, EsitoReport::Tipo::Pronto);
    // scriviFoglio ran and found no transaction open: the sheet is filled after the read has
    // ended.
    EXPECT_FALSE(finestra_.foglioInTransazione);
    EXPECT_EQ(finestraFoglio().foglio().testo(1, 1), "Voce");
    EXPECT_TRUE(stampanti_.stampati.empty());
}

TEST_F(FinestraReportTest, RisultatoVuotoLoDice) {
    finestra_.setWindowTitle(QStringLiteral("Stampa di prova"));
    finestra_.lavoro = [](DocumentoReport& doc, const ProgressoReport&) {
        PreparaReport(doc);
        return EsitoReport::vuoto();
    };
    EXPECT_EQ(finestra_.esegui(FinestraReport::Destinazione::Anteprima).tipo, EsitoReport::Tipo::Vuoto);
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Non ci sono dati da stampare");
    EXPECT_EQ(servizi_.messaggi[0].titolo, "Stampa di prova");
    // Exactly one message was shown, and no transaction was open behind it.
    EXPECT_EQ(servizi_.inTransazione, std::vector<bool>{false});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no preview of an empty page
}

TEST_F(FinestraReportTest, AnnullaFermaLaCompilazioneENonMostraNulla) {
    int passi = 0;
    QString pulsante;
    finestra_.lavoro = [&](DocumentoReport& doc, const ProgressoReport& progresso) {
        PreparaReport(doc);
        // The bar is cancelled in step 3, after that step's call to progresso has already returned
        // true. The call in step 4 is the first to return false, so the loop stops with passi at
        // 4.
        for (passi = 1; passi <= 1000; ++passi) {
            doc.riga(QStringLiteral("riga %1").arg(passi));
            if (!progresso(passi, 1000)) return EsitoReport::annullato();
            if (passi == 3) {  // the user presses "Annulla" on the bar
                auto* barra = finestra_.findChild<QProgressDialog*>();
                // Without a bar the compile ends as Pronto, and the test fails on the result type
                // instead of using a null pointer.
                if (!barra) return EsitoReport::pronto();
                for (auto* b : barra->findChildren<QPushButton*>()) pulsante = b->text();
                barra->cancel();
            }
        }
        return EsitoReport::pronto();
    };
    EXPECT_EQ(finestra_.esegui(FinestraReport::Destinazione::Stampante).tipo, EsitoReport::Tipo::Annullato);
    EXPECT_EQ(passi, 4);
    EXPECT_EQ(pulsante, "Annulla");
    EXPECT_EQ(finestra_.findChild<QProgressDialog*>(), nullptr);
    EXPECT_TRUE(stampanti_.stampati.empty());
    EXPECT_TRUE(servizi_.messaggi.empty());
}

TEST_F(FinestraReportTest, ErroreDiLetturaRiportatoUnaVoltaDopoLaTransazione) {
    finestra_.lavoro = [](DocumentoReport& doc, const ProgressoReport&) {
        PreparaReport(doc);
        // A line is already in the document when the error comes, so the empty printer list at the
        // end shows that a partial document is dropped.
        doc.riga(QStringLiteral("a metà"));
        // The status, the archive number and the position given here must come back in the
        // messages: 14 as "ERRORE DISCO", 1 as "piano conti", 3810 as the position.
        return EsitoReport::fallito(14, 1, 3810);
    };
    EXPECT_EQ(finestra_.esegui(FinestraReport::Destinazione::Stampante).tipo, EsitoReport::Tipo::Errore);
    ASSERT_EQ(servizi_.messaggi.size(), 2u);  // the status's own message and the archive-error report
    EXPECT_EQ(servizi_.messaggi[0].testo, "ERRORE DISCO");
    EXPECT_TRUE(servizi_.messaggi[1].testo.contains("Archivio: piano conti")) << servizi_.messaggi[1].testo.toStdString();
    EXPECT_TRUE(servizi_.messaggi[1].testo.contains("Posizione:  3810"));
    EXPECT_EQ(servizi_.inTransazione, std::vector<bool>({false, false}));
    EXPECT_TRUE(stampanti_.stampati.empty());  // no half report
}

}  // namespace
}  // namespace plimo
