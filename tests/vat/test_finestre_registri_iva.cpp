// The register print windows through their fields: the register field and the last month printed, the title,
// the chaining of the page options, the refusal of page 0, a final print written as a PDF file from the preview
// with its one confirmation, a preview closed with nothing out, the month proposed for an earlier year, and a
// final print that any failed archive call leaves unmarked.
#include "registri_prova.h"
#include "banco_prova.h"
#include "stampanti_prova.h"

#include "common/ui/antep.h"
#include "vat/ui/STRIV.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace plimo;
using namespace plimo::prova;

namespace {

class FinestreRegistri : public RegistriProva {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        AssicuraApplicazioneFinestre();
        sessione().dataOdierna = QStringLiteral("15/03/2024");
        AggiungiVendite({{"00007", "1", "03", "00100", "22", " 22", 1000, 220}});
        segna("regiv2", "03");
    }
    static void segna(const char* chiave, const char* mese) {
        auto& pr = sessione().pr;
        pr.r2 = RecPR{};
        pr.r2.testo = QString::fromLatin1(mese);
        ASSERT_EQ(pr.put(QString::fromLatin1(chiave), PutInserisciOSostituisci), 0);
    }
    static int segnato(const char* registro) {
        int mese = -1;
        return UltimoMeseStampato(TipoRegistro::Vendite, QString::fromLatin1(registro), mese) ? -1 : mese;
    }
};

bool abilitato(BancoProva& b, const char* nome) { return b.campo(QString::fromLatin1(nome))->isEnabled(); }
bool spuntato(BancoProva& b, const char* nome) { return b.campo<QCheckBox>(QString::fromLatin1(nome))->isChecked(); }

TEST_F(FinestreRegistri, STRIVCampiOpzioniEStampaDefinitivaInAnteprima) {
    STRIV w;
    BancoProva banco(w, servizi_);
    EXPECT_TRUE(banco.campo<QRadioButton>("mese3")->isChecked());
    EXPECT_EQ(banco.testo("Label2"), QStringLiteral("(nessuno)"));
    EXPECT_EQ(banco.testo("text50"), QStringLiteral("REGISTRO IVA VENDITE 1   Mese: Marzo  Anno: 2024"));

    // The register takes one digit 1-9; leaving it reads the register's mark and rebuilds the title.
    banco.digita("Text1", "0a").tasto("Text1", Qt::Key_Return);
    EXPECT_EQ(servizi_.beep_, 3);
    EXPECT_EQ(banco.testo("Text1"), QStringLiteral("1"));
    banco.scrivi("text50", "a mano").scrivi("Text1", "2").esci("Text1");
    EXPECT_EQ(banco.testo("Label2"), QStringLiteral("Marzo"));
    EXPECT_EQ(banco.testo("text50"), QStringLiteral("REGISTRO IVA VENDITE 2   Mese: Marzo  Anno: 2024"));
    banco.scrivi("Text1", "3").esci("Text1");
    EXPECT_EQ(banco.testo("Label2"), QString());  // never printed for good: "(nessuno)" is the opening's alone
    banco.scrivi("Text1", "1").esci("Text1");
    EXPECT_EQ(banco.testo("Label2"), QString());
    banco.scrivi("Text1", "").esci("Text1");
    EXPECT_EQ(banco.testo("Text1"), QStringLiteral("1"));
    banco.premi("mese4");
    EXPECT_EQ(banco.testo("text50"), QStringLiteral("REGISTRO IVA VENDITE 1   Mese: Aprile  Anno: 2024"));
    banco.premi("mese3");

    // The page options: numbering needs the company heading, the year needs numbering.
    EXPECT_FALSE(abilitato(banco, "text10"));
    EXPECT_FALSE(abilitato(banco, "Check5"));
    banco.premi("Check4").premi("Check5");
    EXPECT_TRUE(abilitato(banco, "text10"));
    EXPECT_TRUE(spuntato(banco, "Check5"));
    banco.premi("Check3");
    EXPECT_FALSE(spuntato(banco, "Check4"));
    EXPECT_FALSE(abilitato(banco, "Check4"));
    EXPECT_FALSE(abilitato(banco, "text10"));
    EXPECT_FALSE(spuntato(banco, "Check5"));
    EXPECT_FALSE(abilitato(banco, "Check5"));
    banco.premi("Check3").premi("Check4");

    // Page 0 is refused before anything is printed.
    const int stampati = static_cast<int>(servizi_.messaggi.size());
    banco.premi("command1");
    ASSERT_EQ(static_cast<int>(servizi_.messaggi.size()), stampati + 1);
    EXPECT_EQ(banco.ultimoMessaggio(), QStringLiteral("Il numero di pagina iniziale non può essere zero"));

    // A final print in the preview, written as a PDF file from it; the month is stored once the user says the
    // print came out, the one question asked though March follows no month printed for good.
    banco.scrivi("text10", "5").premi("Check2").premi("Check1");
    QStringList anteprima;
    auto chiudiAnteprima = [&anteprima](bool pdf) {
        QTimer::singleShot(0, [&anteprima, pdf] {
            if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
                anteprima = a->documento().righe(0);
                if (pdf) a->findChild<QPushButton*>(QStringLiteral("Commad5"))->click();
                a->reject();
            }
        });
    };
    servizi_.fileScelti.push_back(cartella_.file(QStringLiteral("marzo.pdf")));
    chiudiAnteprima(true);
    const size_t primaDellaStampa = servizi_.messaggi.size();
    banco.rispondi({6}).premi("command1");  // the print came out
    ASSERT_GT(anteprima.size(), 10);
    EXPECT_EQ(anteprima[2], "Alfa Srl" + sp(84) + " 5");
    EXPECT_EQ(anteprima[9], QStringLiteral("05/03/2024      7 04/03/2024"));
    ASSERT_EQ(servizi_.messaggi.size(), primaDellaStampa + 1);
    EXPECT_EQ(servizi_.messaggi.back().testo, QStringLiteral("Stampa eseguita correttamente?"));
    EXPECT_EQ(servizi_.messaggi.back().tipo, 292);
    EXPECT_EQ(segnato("1"), 3);

    // Leaving the field again after the print reads the month just marked.
    banco.esci("Text1");
    EXPECT_EQ(banco.testo("Label2"), QStringLiteral("Marzo"));

    // April printed but not confirmed: the mark stays.
    banco.premi("mese4");
    servizi_.fileScelti.push_back(cartella_.file(QStringLiteral("aprile.pdf")));
    chiudiAnteprima(true);
    banco.rispondi({7}).premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), QStringLiteral("Stampa eseguita correttamente?"));
    EXPECT_EQ(segnato("1"), 3);

    // April only seen in the preview: nothing went out, nothing is asked and the mark stays.
    const size_t chiesti = servizi_.messaggi.size();
    chiudiAnteprima(false);
    banco.rispondi({6}).premi("command1");
    EXPECT_EQ(servizi_.messaggi.size(), chiesti);
    EXPECT_EQ(segnato("1"), 3);

    // January printed again for good after March: the one question, and January becomes the mark.
    banco.premi("mese1");
    servizi_.fileScelti.push_back(cartella_.file(QStringLiteral("gennaio.pdf")));
    chiudiAnteprima(true);
    banco.rispondi({6}).premi("command1");
    EXPECT_EQ(servizi_.messaggi.size(), chiesti + 1);
    EXPECT_EQ(banco.ultimoMessaggio(), QStringLiteral("Stampa eseguita correttamente?"));
    EXPECT_EQ(segnato("1"), 1);
    servizi_.risposte.clear();
}

TEST_F(FinestreRegistri, AnnoPrecedenteEFinestraCorrispettivi) {
    sessione().annoContabile = QStringLiteral("2023");
    segna("regia1", "05");
    STRIA acquisti;
    BancoProva a(acquisti, servizi_);
    EXPECT_TRUE(a.campo<QRadioButton>("mese3")->isChecked());  // today's month, whatever the year and its mark
    EXPECT_EQ(a.testo("Label2"), QStringLiteral("Maggio"));
    EXPECT_TRUE(abilitato(a, "Check5"));
    EXPECT_EQ(a.campo<QCheckBox>("Check5")->text(), QStringLiteral("Stampa: 2023/numero"));

    STRIC corrispettivi;
    BancoProva c(corrispettivi, servizi_);
    EXPECT_TRUE(c.campo<QRadioButton>("mese3")->isChecked());  // no mark: today's month
    EXPECT_EQ(c.campo<QCheckBox>("Check1")->text(), QStringLiteral("Intestazione azienda "));
    EXPECT_EQ(corrispettivi.findChild<QWidget*>(QStringLiteral("Label2")), nullptr);
    EXPECT_EQ(c.testo("text50"), QStringLiteral("REGISTRO IVA CORRISPETTIVI 1   Mese: Marzo  Anno: 2023"));
}

TEST_F(FinestreRegistri, NessunSegnoDopoUnaChiamataFallita) {
    StampantiProva stampanti;
    STRIV w;
    BancoProva banco(w, servizi_);
    banco.premi("Check1");
    for (int n = 1;; ++n) {
        segna("regiv1", "");
        servizi_.risposte.assign({6});
        SimulaGuastoArchivio(n);
        banco.premi("command1");
        const bool colpita = ChiamateArchivioContate() >= n;
        SimulaGuastoArchivio(0);
        if (!colpita) {
            EXPECT_EQ(segnato("1"), 3);
            EXPECT_GT(n, 36);
            break;
        }
        EXPECT_EQ(segnato("1"), 0) << "call " << n;
    }
}

}  // namespace
