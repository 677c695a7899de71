// The journal prints read back from their document: the page frame, the two printed lines of a journal line,
// page breaks, the totals; the control print from a line number; one print through a real PDF; and the
// print window driven through its fields.
#include "banco_prova.h"
#include "giornale_prova.h"
#include "stampanti_prova.h"

#include "common/report/documento_report.h"
#include "common/ui/antep.h"
#include "common/ui/disegno_report.h"
#include "journal/stampa_prima_nota.h"
#include "journal/ui/STMC.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

const QString Oggi = QStringLiteral("03/04/2024");
const QString Azienda = QStringLiteral("Prova srl");

class StampaPrimaNota : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        sessione().dataOdierna = Oggi;
        sessione().dataz.r.ragioneSociale = Azienda;
        ScriviRighe({
            {"00000001", "20240110", "00057", 10000, 0, "1", "mg", "7", "20240110", "Giroconto"},
            {"00000002", "20240110", "00058", 0, 10000, "1", "mg", "7", "20240110", "Giroconto"},
            {"00000003", "20240115", "00051", 12200, 0, "3", "fv", "000045", "20240115", "Fattura vendita"},
            {"00000004", "20240115", "00054", 0, 12200, "3", "fv", "000045", "20240115", "Fattura vendita"},
            {"00000005", "20240220", "00055", 5000, 0, "5", "fa", "000045", "20240218", "Fattura acquisto", "00012"},
            {"00000006", "20240220", "00053", 0, 5000, "5", "fa", "000045", "", "Fattura acquisto", "00012"},
            {"00000007", "20231231", "00057", 100, 0, "7", "mg", "", "", "Anno prima"},
        });
        EXPECT_FALSE(ApriMC());
    }
    void TearDown() override { ChiudiMC(); }

    DocumentoReport stampa(const char* dalla, const char* alla, const char* tipo = "", int righePerPagina = 0) {
        sessione().stampa.righePerPagina = righePerPagina;
        OpzioniStampaPrimaNota o{QLatin1String(dalla), QLatin1String(alla), QLatin1String(tipo), Oggi, Azienda};
        DocumentoReport doc;
        TransazioneLettura lettura;
        EXPECT_EQ(CompilaStampaPrimaNota(doc, o).tipo, EsitoReport::Tipo::Pronto);
        return doc;
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

QStringList Intestazione(int pagina, bool controllo = false) {
    return {SeparatorePrimaNota(), TitoloPrimaNota(Oggi, pagina, controllo), Azienda, SeparatorePrimaNota(),
            Intestazione1PrimaNota(controllo), Intestazione2PrimaNota(controllo)};
}

TEST_F(StampaPrimaNota, PaginaConIntestazioneRigheDoppieETotali) {
    const QString titolo = TitoloPrimaNota(Oggi, 1);
    EXPECT_EQ(titolo.indexOf(QLatin1String("PRIMA NOTA")), 43);
    EXPECT_EQ(titolo.indexOf(QLatin1String("Pag.  1")), 86);
    EXPECT_EQ(Intestazione2PrimaNota().indexOf(QLatin1String("Avere")), 94);
    EXPECT_EQ(Intestazione2PrimaNota(true).indexOf(QLatin1String("Avere")), 93);

    const QString sep = SeparatorePrimaNota();
    struct Caso {
        const char *dalla, *alla, *tipo;
        QStringList corpo;  // after the heading block
    };
    const Caso casi[] = {
        // Every kind: the period totals add the printed lines, the progressive ones the year up to the to-date.
        {"20240115", "20240131", "",
         {sep, "15/01/2024 45               15/01/2024",
          "  Fattura vendita                      Rossi Mario                            122,00               ",
          "15/01/2024 45               15/01/2024",
          "  Fattura vendita                      Vendite merci                                         122,00",
          sep, "Totali periodo           Totali progressivi ", "Dare : 122,00            Dare : 222,00",
          "Avere: 122,00            Avere: 222,00", sep}},
        // One kind: its lines as stored (a purchase number keeps its zeros), the protocol, period totals only.
        {"20240101", "20241231", "fa",
         {sep, "20/02/2024 000045           18/02/2024    12",
          "  Fattura acquisto                     Spese varie                             50,00               ",
          "20/02/2024 000045           //    12",
          "  Fattura acquisto                     Bianchi srl                                            50,00",
          sep, "Totali periodo     ", "Dare : 50,00", "Avere: 50,00", sep}},
        // An empty range: zero period totals, the progressive ones of the year so far.
        {"20240301", "20240301", "",
         {sep, "Totali periodo         Totali progressivi ", "Dare : 0,00            Dare : 272,00",
          "Avere: 0,00            Avere: 272,00", sep}},
    };
    for (const Caso& c : casi) {
        const DocumentoReport doc = stampa(c.dalla, c.alla, c.tipo);
        ASSERT_EQ(doc.numeroPagine(), 1) << c.dalla;
        EXPECT_EQ(doc.righe(0), Intestazione(1) + c.corpo) << c.dalla << " " << c.tipo;
    }
}

TEST_F(StampaPrimaNota, PaginaChiusaOltreLeRighePerPaginaETotaliSenzaSpazioSullaSuccessiva) {
    // Ten lines per page: the second line of the first registration takes the count to 11 and closes the page.
    const DocumentoReport doc = stampa("20240101", "20241231", "", 10);
    ASSERT_EQ(doc.numeroPagine(), 4);
    const QStringList prima = doc.righe(0);
    ASSERT_EQ(prima.size(), 12);
    EXPECT_EQ(prima.mid(0, 6), Intestazione(1));
    EXPECT_EQ(prima[7], "10/01/2024 7                10/01/2024");
    EXPECT_EQ(prima[11], SeparatorePrimaNota());
    const QStringList seconda = doc.righe(1);
    EXPECT_EQ(seconda.mid(0, 6), Intestazione(2));
    EXPECT_EQ(seconda[6], SeparatorePrimaNota());  // the next registration opens with its separator
    EXPECT_EQ(seconda[7], "15/01/2024 45               15/01/2024");
    EXPECT_EQ(doc.righe(3).mid(0, 7), Intestazione(4) + QStringList{SeparatorePrimaNota()});

    // Eleven lines per page and one registration of two lines fill the page exactly: the totals go on the next.
    const DocumentoReport pieno = stampa("20240115", "20240115", "fv", 11);
    ASSERT_EQ(pieno.numeroPagine(), 2);
    EXPECT_EQ(pieno.righe(0).size(), 12);
    EXPECT_EQ(pieno.righe(1).mid(6), (QStringList{SeparatorePrimaNota(), "Totali periodo     ", "Dare : 122,00",
                                                  "Avere: 122,00", SeparatorePrimaNota()}));
}

TEST_F(StampaPrimaNota, ControlloDalNumeroAllaFineConNumeroIntero) {
    struct Caso {
        const char* dal;
        QStringList corpo;
    };
    const QString sep = SeparatorePrimaNota();
    // The last six digits of the line's number in columns 1-6, the registration date from column 9, the number
    // from 20, the document date from 37; the headings over them ("Prot." in 49-53).
    const QString riga1 = QStringLiteral("000001  10/01/2024 7                10/01/2024");
    const QString intestazione = Intestazione1PrimaNota(true);
    const std::pair<const char*, int> colonne[] = {
        {"N.", 0}, {"Data reg.", 6}, {"N. doc.", 19}, {"Data doc.", 36}, {"Prot.", 48}};
    for (const auto& [titolo, colonna] : colonne) EXPECT_EQ(intestazione.indexOf(QLatin1String(titolo)), colonna) << titolo;
    EXPECT_EQ(riga1.indexOf(QLatin1String("10/01/2024")), 8);
    EXPECT_EQ(riga1.indexOf(u'7'), 19);
    EXPECT_EQ(Intestazione2PrimaNota(true).indexOf(QLatin1String("Avere")), 93);
    const Caso casi[] = {
        {"", {sep, riga1}},
        {"1", {sep, riga1}},
        {"4", {sep, "000004  15/01/2024 45               15/01/2024"}},
        {"99", {sep}},
    };
    for (const Caso& c : casi) {
        OpzioniControlloPrimaNota o{QLatin1String(c.dal), Oggi, Azienda};
        DocumentoReport doc;
        {
            TransazioneLettura lettura;
            ASSERT_EQ(CompilaControlloPrimaNota(doc, o).tipo, EsitoReport::Tipo::Pronto);
        }
        const QStringList righe = doc.righe(0);
        EXPECT_EQ(righe.mid(0, 6), Intestazione(1, true)) << c.dal;
        EXPECT_EQ(righe.mid(6, c.corpo.size()), c.corpo) << c.dal;
        EXPECT_EQ(righe.last(), sep);
        // No totals, and the line of the year before is never printed.
        EXPECT_FALSE(righe.join(u'\n').contains(QLatin1String("Totali"))) << c.dal;
        EXPECT_FALSE(righe.join(u'\n').contains(QLatin1String("Anno prima"))) << c.dal;
    }
}

TEST_F(StampaPrimaNota, StampaInUnPdfRilettoConPdftotext) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
    UsaMisuraQt();
    const DocumentoReport doc = stampa("20240101", "20241231");
    impostaMisuraTesto(nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("primanota.pdf"));
    QString errore;
    ASSERT_TRUE(ScriviPdf(doc, pdf, errore)) << errore.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList letto, atteso;
    for (const QString& r : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!r.trimmed().isEmpty()) letto << r.simplified();
    for (const QString& r : doc.righe(0))
        if (!r.trimmed().isEmpty()) atteso << r.simplified();
    ASSERT_EQ(doc.numeroPagine(), 1);
    EXPECT_EQ(letto.join(u'\n').toStdString(), atteso.join(u'\n').toStdString());
}

TEST_F(StampaPrimaNota, FinestraStampaDalleDateESceltaAllAnteprima) {
    StampantiProva stampanti;
    ChiudiMC();  // the window opens the journal itself
    STMC finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text1", "15012024").esci("text1");
    banco.scrivi("text2", "10012024").esci("text2");
    banco.premi("command1");
    ASSERT_EQ(banco.messaggi().size(), 1u);
    EXPECT_EQ(banco.ultimoMessaggio(), "La data finale è minore della data iniziale");
    EXPECT_EQ(banco.messaggi().back().titolo, "Errore");
    EXPECT_TRUE(stampanti.stampati.empty());

    banco.scrivi("text2", "31012024").esci("text2");
    banco.premi("Option2");
    banco.campo<QCheckBox>("Check2")->setChecked(true);
    QStringList inAnteprima;
    QTimer::singleShot(0, [&inAnteprima] {
        if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
            inAnteprima = a->documento().righe(0);
            a->reject();
        }
    });
    banco.premi("command1");
    EXPECT_TRUE(stampanti.stampati.empty());
    ASSERT_EQ(inAnteprima.size(), 16);
    EXPECT_EQ(inAnteprima.mid(0, 6), Intestazione(1));
    EXPECT_EQ(inAnteprima[7], "15/01/2024 45               15/01/2024");
    EXPECT_EQ(inAnteprima[12], "Totali periodo     ");
    EXPECT_FALSE(sessione().mc.aperto());

    // Esc in the from-date closes the window.
    banco.tasto("text1", Qt::Key_Escape);
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_FALSE(ApriMC());
}

}  // namespace
