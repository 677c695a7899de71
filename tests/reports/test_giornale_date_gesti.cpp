// The journal print's range as a bookkeeper types it and what comes out on paper: the to-date typed again after "La
// data finale è minore della data iniziale", a to-date pasted.
#include "schede_prova.h"

#include "banco_prova.h"
#include "stampanti_prova.h"

#include "common/ui/campi/campo_data.h"
#include "reports/giornale/stampa_giornale.h"
#include "reports/ui/STGC.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>

using namespace plimo;
using namespace plimo::prova;
using namespace plimo::prova::schede;

namespace {

class GiornaleDate : public ConSchede {
protected:
    void SetUp() override {
        ConSchede::SetUp();
        for (const char* k : {"giornale", "paggiorn"}) {
            sessione().pr.r2 = RecPR{};
            ASSERT_EQ(sessione().pr.put(QLatin1String(k), PutInserisciOSostituisci), 0);
        }
        Transazione tx;
        for (int g = 1; g <= 3; ++g) {
            const QByteArray data = QStringLiteral("202403%1").arg(g * 10, 2, 10, QLatin1Char('0')).toLatin1();
            const QByteArray numero = QByteArray::number(giornale.ultima() + 1);
            giornale.scriviUna({data.constData(), Cassa, 1000, 0, "mg", "", "", "Incasso", numero.constData()});
            giornale.scriviUna({data.constData(), Affitti, 0, 1000, "mg", "", "", "Incasso", numero.constData()});
        }
        ASSERT_EQ(tx.commit(), 0);
        ChiudiMC();  // the window opens the journal itself
    }
    void TearDown() override {
        EXPECT_FALSE(ApriMC());  // for the fixture's tear-down
        ConSchede::TearDown();
    }
    static void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& testo = {}) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, mod, testo);
        QApplication::sendEvent(w, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, tasto, mod, testo);
        QApplication::sendEvent(w, &rilasciato);
    }
};

// After "La data finale è minore della data iniziale" the to-date is typed again, day and month only: the range
// printed is the one typed.
TEST_F(GiornaleDate, TheToDateTypedAgainAfterTheRangeIsRefused) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    STGC finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "11032024").esci("text1");
    banco.scrivi("text2", "01032024").esci("text2");
    banco.premi("command1");
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.ultimoMessaggio(), "La data finale è minore della data iniziale");
    ASSERT_EQ(banco.fuoco(), banco.campo("text2"));
    banco.digita("text2", "3103");
    EXPECT_EQ(banco.testo("text2"), "31/03/2024");
    banco.esci("text2");
    QCoreApplication::processEvents();
    servizi.messaggi.clear();
    banco.premi("command1");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QString stampato = stampanti.stampati[0].righe(0).join(u'\n');
    EXPECT_TRUE(stampato.contains("20/03/2024"));
    EXPECT_TRUE(stampato.contains("30/03/2024"));
    EXPECT_FALSE(stampato.contains("10/03/2024"));
}

// A to-date pasted with Ctrl+V (the clipboard holding "20/3/2024"), through the window's filter of typed digits:
// read as a whole date, the range printed ends there; a paste of text with Shift+Insert is refused and the field
// stays as it was.
TEST_F(GiornaleDate, AToDatePastedIsTheDatePrinted) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    STGC finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "01032024").esci("text1");
    auto* alla = banco.campo<CampoData>("text2");
    prova::MossaVerso(alla, Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QApplication::clipboard()->setText(QStringLiteral("20/3/2024"));
    const int bip = servizi.beep_;
    Tasto(alla, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(banco.testo("text2"), "20/03/2024");
    EXPECT_EQ(servizi.beep_, bip);
    QApplication::clipboard()->setText(QStringLiteral("Fattura 12"));
    Tasto(alla, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(banco.testo("text2"), "20/03/2024");
    banco.esci("text2");
    QCoreApplication::processEvents();
    servizi.messaggi.clear();
    banco.premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QString stampato = stampanti.stampati[0].righe(0).join(u'\n');
    EXPECT_TRUE(stampato.contains("20/03/2024"));
    EXPECT_FALSE(stampato.contains("30/03/2024"));
}

// A from-date outside the working year, left: the focus comes back to it with the whole date selected, so that
// the date typed next replaces it and is the one printed.
TEST_F(GiornaleDate, AFromDateRefusedComesBackWhollySelected) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    STGC finestra;
    finestra.show();
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "01032023").esci("text1");
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    auto* dalla = banco.campo<CampoData>("text1");
    ASSERT_EQ(banco.fuoco(), dalla);
    EXPECT_EQ(dalla->selectedText(), dalla->displayText());
    for (const QChar c : QStringLiteral("20032024")) Tasto(dalla, c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(banco.testo("text1"), "20/03/2024");
    banco.scrivi("text2", "31032024").esci("text2");
    QCoreApplication::processEvents();
    servizi.messaggi.clear();
    banco.premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QString stampato = stampanti.stampati[0].righe(0).join(u'\n');
    EXPECT_TRUE(stampato.contains("20/03/2024"));
    EXPECT_FALSE(stampato.contains("10/03/2024"));
}

}  // namespace
