// The dates of the journal's lists and print (revision, view, print, cancellation of one line) as the user meets
// them: a date typed after a click in the middle of the date shown is the date the list or the print takes, since
// every entry starts the field again from the year's mask.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "prima_nota_prova.h"
#include "stampanti_prova.h"

#include "journal/ui/AMC.h"
#include "journal/ui/STMC.h"
#include "journal/ui/VMC.h"
#include "journal/ui/annsr.h"
#include "archive/nome_archivio.h"
#include "archive/record_manager.h"
#include "journal/causali_automatiche.h"
#include "journal/ui/regxx.h"
#include "ledger/ui/visched.h"
#include "common/ui/campi/campo_data.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QSet>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

class DateElenchiPrimaNota : public ::testing::Test {
protected:
    void SetUp() override {
        AssicuraApplicazioneFinestre();
        PreparaAzienda(cartella_);
        Sessione& s = sessione();
        s.mascheraDataAnno = QStringLiteral("__/__/2024");
        s.dataOdierna = QStringLiteral("20/02/2024");
        for (const char* data : {"20240115", "20240210", "20240216", "20240301"})
            ScriviLinee("mg", QLatin1String(data), 0, {{Cassa, 1000, 0}, {Affitti, 0, 1000}});
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

// The days ("dd/mm") of the rows of a list whose line rows begin with the registration day.
QSet<QString> GiorniElencati(const QListWidget* lista) {
    QSet<QString> giorni;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().trimmed().size() > 5) giorni << lista->item(i)->text().left(5);
    return giorni;
}

struct Finestra {
    const char* nome;
    std::function<std::unique_ptr<QWidget>()> crea;
    QStringList date;  // its date fields, in tab order
    // The registration days ("dd/mm") the window lists or prints from its dates.
    std::function<QSet<QString>(QWidget&, BancoProva&)> giorni;
};

TEST_F(DateElenchiPrimaNota, ADateTypedAfterAClickInTheMiddleOfTheDateShownIsTheDateUsed) {
    StampantiProva stampanti;
    const Finestra finestre[] = {
        {"AMC", [] { return std::make_unique<AMC>(); }, {"text1", "text2"},
         [](QWidget&, BancoProva& banco) { return GiorniElencati(banco.campo<QListWidget>("List1")); }},
        {"VMC", [] { return std::make_unique<VMC>(); }, {"text1", "text2"},
         [](QWidget&, BancoProva& banco) {
             QSet<QString> giorni;
             const auto* lista = banco.campo<QTreeWidget>("XPLV1");
             for (int i = 0; i < lista->topLevelItemCount(); ++i)
                 if (!lista->topLevelItem(i)->text(0).isEmpty()) giorni << lista->topLevelItem(i)->text(0).left(5);
             return giorni;
         }},
        {"STMC", [] { return std::make_unique<STMC>(); }, {"text1", "text2"},
         [&stampanti](QWidget&, BancoProva& banco) {
             stampanti.stampati.clear();
             banco.premi("command1");
             QSet<QString> giorni;
             if (stampanti.stampati.size() != 1u) {
                 ADD_FAILURE() << "nothing printed: " << banco.ultimoMessaggio().toStdString();
                 return giorni;
             }
             // The first of a journal line's two printed lines begins with its registration date.
             for (const QString& riga : stampanti.stampati[0].righe(0))
                 if (riga.size() > 10 && riga[2] == u'/' && riga[5] == u'/') giorni << riga.left(5);
             return giorni;
         }},
        {"annsr", [] { return std::make_unique<annsr>(); }, {"text1"},
         [](QWidget&, BancoProva& banco) { return GiorniElencati(banco.campo<QListWidget>("List1")); }},
    };
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        servizi_.messaggi.clear();
        const auto finestra = f.crea();
        BancoProva banco(*finestra, servizi_);
        finestra->activateWindow();
        QCoreApplication::processEvents();
        // Whole dates typed first: the whole year.
        banco.scrivi(f.date[0], "01012024").esci(f.date[0]);
        if (f.date.size() > 1) banco.scrivi(f.date[1], "31122024").esci(f.date[1]);
        QCoreApplication::processEvents();
        // Entered again by Shift+Tab, the last date starts from the year's mask; typed again, Tab.
        ASSERT_NE(banco.fuoco(), nullptr);
        banco.tasto(banco.fuoco()->objectName(), Qt::Key_Backtab);
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.fuoco(), banco.campo(f.date.back()));
        EXPECT_EQ(banco.testo(f.date.back()), "__/__/2024");
        banco.digita(f.date.back(), f.date.size() > 1 ? "31122024" : "01012024").tasto(f.date.back(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QSet<QString> tutti{"15/01", "10/02", "16/02", "01/03"};
        EXPECT_EQ(f.giorni(*finestra, banco), tutti);

        // Clicked back in the middle of each date: the eight digits typed are the date, and what the window
        // takes. A field left untouched behind the focus is passed over with Tab.
        EXPECT_EQ(DataCliccataERiscritta(banco, f.date[0], "10022024"), "10/02/2024");
        if (f.date.size() > 1) {
            // Entered by Tab, the next date starts from the year's mask.
            ASSERT_EQ(banco.fuoco(), banco.campo(f.date[1]));
            EXPECT_EQ(banco.testo(f.date[1]), "__/__/2024");
            banco.tasto(f.date[1], Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(DataCliccataERiscritta(banco, f.date[1], "16022024"), "16/02/2024");
            EXPECT_EQ(banco.testo(f.date[1]), "16/02/2024");
        }
        EXPECT_EQ(banco.testo(f.date[0]), "10/02/2024");
        const QSet<QString> presi =
            f.date.size() > 1 ? QSet<QString>{"10/02", "16/02"} : QSet<QString>{"10/02", "16/02", "01/03"};
        EXPECT_EQ(f.giorni(*finestra, banco), presi);
        for (const auto& m : servizi_.messaggi)
            EXPECT_EQ(m.titolo, "ATTENZIONE") << m.testo.toStdString();  // only the notice of annsr's opening
    }
}

// The ledger card's from-date refused (typed in part, of another year) comes back as typed, wholly selected, the
// card empty; the date typed next replaces it whole and fills the card.
TEST_F(DateElenchiPrimaNota, TheLedgerCardsRefusedFromDateComesBackAsTypedWhollySelected) {
    visched finestra;
    BancoProva banco(finestra, servizi_);
    banco.scrivi("text2", "Cassa").esci("text2");
    auto* data = banco.campo<CampoData>("text1");
    auto* scheda = banco.campo<QTreeWidget>("XPLV1");
    for (const char* rifiutata : {"15", "01012023"}) {
        SCOPED_TRACE(rifiutata);
        servizi_.messaggi.clear();
        banco.scrivi("text1", QLatin1String(rifiutata));
        const QString scritta = data->testo();
        banco.esci("text1");
        QCoreApplication::processEvents();
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8("La data inserita non è valida"));
        EXPECT_EQ(banco.fuoco(), data);
        EXPECT_EQ(data->testo(), scritta);
        EXPECT_EQ(data->selectedText(), scritta) << "caret at " << data->cursorPosition();
        EXPECT_EQ(scheda->topLevelItemCount(), 0);
    }
    banco.digita("text1", "10022024");
    EXPECT_EQ(data->testo(), "10/02/2024");
    banco.esci("text1");
    EXPECT_EQ(scheda->topLevelItemCount(), 3);
}

// Leaving a window with an entry its window checks, by Esc or "&Annulla": the window closes, nothing is said, no
// beep, nothing is listed from the entry (the windows' checks run only when the user moves to another control).
TEST_F(DateElenchiPrimaNota, AWindowLeftByEscOrAnnullaWithAWrongEntrySaysNothing) {
    ASSERT_EQ(Archivio<RecAX>::crea(NomeDiArchivio(Ambito::Azienda, QStringLiteral("ax"))), 0);
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<QWidget>()> crea;
        std::function<void(BancoProva&)> scrivi;  // the entry typed, the focus left in its field
        const char* campo;
        const char* annulla;  // the button clicked; Esc in the field when none
    };
    const Caso casi[] = {
        {"VMC", [] { return std::make_unique<VMC>(); }, [](BancoProva& b) { b.scrivi("text2", "3"); }, "text2", nullptr},
        {"visched", [] { return std::make_unique<visched>(); },
         [](BancoProva& b) {
             b.scrivi("text2", "Cassa").esci("text2");
             b.scrivi("text1", "15");
         },
         "text1", nullptr},
        {"AMC", [] { return std::make_unique<AMC>(); }, [](BancoProva& b) { b.scrivi("text2", "1"); }, "text2",
         "Command1"},
        {"regxx", [] { return std::make_unique<regxx>(); },
         [](BancoProva& b) { b.scrivi("conto(0)", "Disponibilit"); }, "conto(0)", "command4"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const std::unique_ptr<QWidget> finestra = c.crea();
        BancoProva banco(*finestra, servizi_);
        finestra->activateWindow();
        QCoreApplication::processEvents();
        c.scrivi(banco);
        ASSERT_EQ(banco.fuoco(), banco.campo(QLatin1String(c.campo)));
        servizi_.messaggi.clear();
        servizi_.beep_ = 0;
        if (c.annulla) banco.clicca(QLatin1String(c.annulla));
        else banco.tasto(QLatin1String(c.campo), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(servizi_.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(servizi_.beep_, 0);
        EXPECT_FALSE(finestra->isVisible());
    }
}

}  // namespace
