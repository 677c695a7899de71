// The company and year choice: the list, the preselections, the OK and its window.
#include "avvio_prova.h"
#include "banco_prova.h"
#include "durata_prova.h"

#include "common/ui/kit/dimensioni.h"
#include "common/ui/registro_finestre.h"
#include "companies/file_di_una_riga.h"
#include "companies/nuova_azienda.h"
#include "companies/password.h"
#include "shell/ui/mdiform1.h"
#include "startup/ui/finestre_avvio.h"
#include "companies/ui/scelta.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace plimo;

namespace {

// Every test here starts from the same installation, in which the order of creation fixes the
// codes: Zeta Spa gets "AD" and Beta Srl "AE". After SetUp Beta has the years 2011 and 2013, Zeta
// 2011, 2026 and 2030, so Beta lacks the calendar year 2026 and Zeta has a year beyond it. The
// tests choose a company either through the SCELTA window or by calling ConfermaScelta directly,
// then read the outcome from the session and from the substitutes held as members.
class Scelta : public ::testing::Test {
protected:
    // Zeta is created before Beta, so that a list in creation order would differ from the name
    // order expected below. A failed ASSERT here keeps the test body from running on half an
    // installation.
    void SetUp() override {
        ASSERT_EQ(NuovaAzienda({"Zeta Spa", "", "", "", "2011"}).esito, EsitoNuovaAzienda::Creata);  // ZS: "AD"
        ASSERT_EQ(NuovaAzienda({"Beta Srl", "", "", "", "2011"}).esito, EsitoNuovaAzienda::Creata);  // "AE"
        ASSERT_EQ(CreaArchiviAzienda(dati(), "AE", "2013"), 0);
        ASSERT_EQ(CreaArchiviAzienda(dati(), "AD", "2026"), 0);
        ASSERT_EQ(CreaArchiviAzienda(dati(), "AD", "2030"), 0);
    }
    // File names are appended to this path with no separator, so it has to end with one.
    QString dati() const { return installazione_.cartella.percorso(); }
    // Call this before building a SCELTA: the window already shows the remembered company once
    // constructed.
    void ultimaAzienda(const QString& nome) { ScriviRigaDiTesto(dati() + "www", nome); }

    // Declared first, so built before the other substitutes and destroyed after them.
    prova::AziendaDiProva installazione_;
    prova::FinestraProva finestra_;
    prova::DialoghiProva dialoghi_;
    prova::TerminaProva termina_;
};

QComboBox* combo(SCELTA& s, const char* nome) { return s.findChild<QComboBox*>(QLatin1String(nome)); }

}  // namespace

TEST_F(Scelta, CompaniesInNameOrderAndTheirYears) {
    QStringList aziende;
    // A false result means success here; the names come back through the argument.
    EXPECT_FALSE(ElencoAziende(aziende));
    EXPECT_EQ(aziende, (QStringList{"Azienda AAAAAAAAA", "Azienda di prova", "Beta Srl", "Zeta Spa"}));
    EXPECT_EQ(AnniAzienda("AE"), (QStringList{"2011", "2013"}));
    EXPECT_EQ(AnniAzienda("AC"), QStringList{});
    // The years a new company may be made in, 1990 to 2050, are the years listed; one past them is not.
    for (const char* anno : {"1990", "2050"}) ASSERT_EQ(CreaArchiviAzienda(dati(), "AE", anno), 0);
    // Copying an existing archive puts a 2051 file on disk without going through the creation, so
    // only the listing decides whether that year appears.
    ASSERT_TRUE(QFile::copy(dati() + "2013AE.db", dati() + "2051AE.db"));
    EXPECT_EQ(AnniAzienda("AE"), (QStringList{"1990", "2011", "2013", "2050"}));

    // The expected value is an index into the years, -1 when none is to be preselected.
    struct Caso {
        QStringList anni;
        bool dopoScelta;
        int atteso;
    };
    // These rows hold with 2026 as the calendar year. In 2025, 2026, 2030 the answer is index 1,
    // not the last index 2, because the calendar year comes before the latest one. The latest is
    // the fallback only just after a company is chosen.
    const Caso casi[] = {
        {{"2011", "2013"}, true, 1},           // the latest
        {{"2011", "2013"}, false, -1},         // after leaving the company field: only the calendar year
        {{"2025", "2026", "2030"}, true, 1},   // the calendar year however many come later
        {{"2025", "2026", "2030"}, false, 1},
        {{}, true, -1},
    };
    for (const auto& c : casi) EXPECT_EQ(AnnoPreselezionato(c.anni, c.dopoScelta), c.atteso) << c.anni.join(',').toStdString();
}

TEST_F(Scelta, TheWindowPreselectsTheLastCompanyAndItsYear) {
    ultimaAzienda("Beta Srl");
    SCELTA scelta;
    scelta.impostaDialoghi(&dialoghi_);
    EXPECT_EQ(combo(scelta, "Combo1")->currentText(), "Beta Srl");
    EXPECT_EQ(combo(scelta, "Combo1")->count(), 4);
    EXPECT_EQ(combo(scelta, "Combo2")->count(), 2);
    EXPECT_EQ(combo(scelta, "Combo2")->currentText(), "2013");

    // Tab out of the company field lists its years again with only the calendar year preselected: none of
    // Beta's; Zeta's 2026.
    prova::BancoProva banco(scelta, installazione_.servizi);
    // The names returned are the starting field and the one reached after a single Tab. It must be
    // an ASSERT, since what follows presumes that the company field was really left.
    ASSERT_EQ(banco.tab("Combo1", 1).last(), "Combo2");
    EXPECT_EQ(combo(scelta, "Combo2")->count(), 2);
    EXPECT_EQ(combo(scelta, "Combo2")->currentIndex(), -1);
    EXPECT_TRUE(combo(scelta, "Combo2")->currentText().isEmpty());
    // Typing the name is not enough: the Tab makes the company field lose the focus, and that
    // replaces Beta's two years with Zeta's three.
    banco.scrivi("Combo1", "Zeta Spa").tasto("Combo1", Qt::Key_Tab);
    EXPECT_EQ(combo(scelta, "Combo2")->count(), 3);
    EXPECT_EQ(combo(scelta, "Combo2")->currentText(), "2026");

    scelta.findChild<QPushButton*>("command1")->click();
    EXPECT_EQ(scelta.result(), QDialog::Accepted);
    EXPECT_FALSE(scelta.isVisible());
    EXPECT_EQ(sessione().codiceAzienda, "AD");
    EXPECT_EQ(finestra_.azienda, "Zeta Spa");
    // Accepting also hides the window, and that must not count as closing it, which would end the
    // program.
    EXPECT_EQ(termina_.volte, 0);
}

// Centred on the screen, wherever the main window stands and whatever its size.
TEST_F(Scelta, TheChoiceStandsCentredOnTheScreen) {
    ultimaAzienda("Beta Srl");
    QWidget principale;
    const QRect schermo = kit::Schermo(&principale);
    // The main window fills only the top left quarter. On a 1366 by 768 screen its centre is near
    // 341, 192 and the screen's near 683, 384, so centring on the parent would fail the checks.
    principale.setGeometry(schermo.x(), schermo.y(), schermo.width() / 2, schermo.height() / 2);
    principale.show();
    SCELTA scelta(&principale);
    scelta.impostaDialoghi(&dialoghi_);
    PreparaFinestra(&scelta, {Posto::Centro});
    scelta.show();
    QApplication::processEvents();
    const QRect dove = scelta.frameGeometry();
    // One pixel of tolerance absorbs the integer rounding of the centre when the screen and the
    // frame differ in parity.
    EXPECT_LE(std::abs(dove.center().x() - schermo.center().x()), 1) << dove.x() << "," << dove.y();
    EXPECT_LE(std::abs(dove.center().y() - schermo.center().y()), 1) << dove.x() << "," << dove.y();
    scelta.hide();
}

TEST_F(Scelta, ClosingTheChoiceEndsTheProgramButEscDoesNot) {
    // No company has this name, so the field starts empty and the OK has nothing to confirm.
    ultimaAzienda("nessuna");
    SCELTA scelta;
    scelta.impostaDialoghi(&dialoghi_);
    EXPECT_TRUE(combo(scelta, "Combo1")->currentText().isEmpty());
    scelta.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&scelta, &esc);
    EXPECT_TRUE(scelta.isVisible());
    scelta.findChild<QPushButton*>("command1")->click();  // nothing chosen: nothing happens
    EXPECT_TRUE(scelta.isVisible());
    EXPECT_TRUE(installazione_.servizi.messaggi.empty());
    scelta.close();
    // The count covers the whole test, so 1 also proves that neither Esc nor the empty OK ended
    // the program.
    EXPECT_EQ(termina_.volte, 1);
}

TEST_F(Scelta, TheOkOpensTheYearAndUpgradesItOnce) {
    EXPECT_EQ(ConfermaScelta("Beta Srl", "2013", dialoghi_), EsitoScelta::Fatta);
    // A reference, not a copy: the checks after the refused choices below read the session as it
    // is then.
    const Sessione& s = sessione();
    EXPECT_EQ(s.codiceAzienda, "AE");
    EXPECT_EQ(s.annoContabile, "2013");
    EXPECT_TRUE(s.pr.aperto() && s.ct.aperto() && s.pc.aperto());
    EXPECT_TRUE(prova::FileAttaccatiDurevoli({"plimo.db", "2013AE.db"}));
    EXPECT_EQ(finestra_.anno, "2013");
    EXPECT_TRUE(finestra_.annoInRosso);
    EXPECT_EQ(finestra_.azienda, "Beta Srl");
    QString versione;
    EXPECT_FALSE(LeggiVersioneArchivi(versione));
    EXPECT_EQ(versione, VersioneArchivi);
    // The exact list also shows that a company without a password opens no PASS.
    EXPECT_EQ(dialoghi_.mostrati, (QStringList{"SUGGER6", "INFO5"}));

    // A company or year without archives changes nothing.
    for (auto [azienda, anno] : {std::pair{"Beta", "2013"}, {"Beta Srl", "2012"}, {"Beta Srl", "2013/"}, {"Beta Srl", "20a3"}}) {
        // Emptied on each round so that the size of 1 below counts this attempt's message alone.
        // The rows cover part of a company name, a year with no archive and two texts that are not
        // years.
        installazione_.servizi.messaggi.clear();
        EXPECT_EQ(ConfermaScelta(azienda, anno, dialoghi_), EsitoScelta::NonAperti) << azienda << anno;
        ASSERT_EQ(installazione_.servizi.messaggi.size(), 1u);
        EXPECT_EQ(installazione_.servizi.messaggi[0].testo, "Archivi azienda non aperti");
        EXPECT_EQ(installazione_.servizi.messaggi[0].titolo, "Errore");
        EXPECT_EQ(s.annoContabile, "2013");
    }
    // An empty field gives a result of its own, distinct from archives that could not be opened.
    EXPECT_EQ(ConfermaScelta("", "2013", dialoghi_), EsitoScelta::Incompleta);
}

TEST_F(Scelta, ASetPasswordIsAskedAtTheNextChoice) {
    ASSERT_EQ(ConfermaScelta("Beta Srl", "2013", dialoghi_), EsitoScelta::Fatta);
    // The password goes to the company in use, so Beta has to be chosen first.
    ASSERT_EQ(SalvaPassword("Segreto", "Segreto").esito, EsitoCambioPassword::Salvata);
    const QString memorizzata = sessione().dataz.r.password;
    EXPECT_FALSE(memorizzata.contains("Segreto", Qt::CaseInsensitive));

    // Closed, or wrong six times: the program ends there, before any upgrade.
    dialoghi_.mostrati.clear();
    // The empty answer is the sixth wrong one and ends the program, so the right password in
    // seventh place is never reached.
    dialoghi_.password = {"segreto", "a", "b", "c", "d", "", "Segreto"};
    EXPECT_EQ(ConfermaScelta("Beta Srl", "2013", dialoghi_), EsitoScelta::Terminata);
    EXPECT_EQ(dialoghi_.mostrati, QStringList{"PASS"});

    dialoghi_.mostrati.clear();
    // The spaces around the right answer are trimmed before the comparison, so the sixth attempt
    // passes.
    dialoghi_.password = {"segreto", "a", "b", "c", "d", " Segreto "};  // five wrong, then the right one
    EXPECT_EQ(ConfermaScelta("Beta Srl", "2013", dialoghi_), EsitoScelta::Fatta);
    // PASS has to come first, ahead of any other dialog. On an empty list value(0) gives an empty
    // string, so the check fails without stopping the run.
    EXPECT_EQ(dialoghi_.mostrati.value(0), "PASS");

    // Another company without a password is never asked.
    dialoghi_.mostrati.clear();
    EXPECT_EQ(ConfermaScelta("Zeta Spa", "2026", dialoghi_), EsitoScelta::Fatta);
    EXPECT_FALSE(dialoghi_.mostrati.contains("PASS"));
}

TEST_F(Scelta, TheMenuKeyA1ClosesTheYearAndShowsTheChoiceAgain) {
    ASSERT_EQ(ConfermaScelta("Beta Srl", "2013", dialoghi_), EsitoScelta::Fatta);
    RegistroFinestre& registro = RegistroFinestre::istanza();
    // With this set, the command returns while the modal choice is still open, which lets the test
    // drive the window itself.
    registro.impostaModaleSenzaAttesa(true);
    auto principale = std::make_unique<MDIForm1>();
    RegistraFinestreAvvio();
    EXPECT_TRUE(principale->azioneMenu("a1")->isEnabled());

    principale->EseguiComando("a1");
    // The OR inside EXPECT_FALSE requires all three archives to be closed.
    EXPECT_FALSE(sessione().pc.aperto() || sessione().pr.aperto() || sessione().ct.aperto());
    auto* scelta = qobject_cast<SCELTA*>(registro.finestra("SCELTA"));
    ASSERT_NE(scelta, nullptr);
    EXPECT_TRUE(scelta->isVisible());
    // The registry supplied this window, so the substitute dialogs must be set on it before the OK
    // needs them.
    scelta->impostaDialoghi(&dialoghi_);
    combo(*scelta, "Combo1")->setEditText("Zeta Spa");
    // Leaving the field lists Zeta's years and preselects 2026; the OK then has a year to open.
    prova::LasciaCampo(combo(*scelta, "Combo1"));
    scelta->findChild<QPushButton*>("command1")->click();
    EXPECT_TRUE(sessione().pc.aperto());
    EXPECT_EQ(sessione().codiceAzienda, "AD");
    EXPECT_EQ(finestra_.azienda, "Zeta Spa");
    EXPECT_EQ(termina_.volte, 0);

    // The registry is one shared instance, so the windows and the modal setting are undone here,
    // or they would carry over into later tests.
    for (const char* nome : {"SCELTA", "APRIAZ", "REGDATI", "PASSW"}) registro.rimuovi(nome);
    registro.impostaModaleSenzaAttesa(false);
    principale.reset();
    // No event loop runs here, so deletions asked for with deleteLater are carried out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
