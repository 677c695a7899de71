// The about window with its help, mail links and update action, the toolbar's calculator, and the lines of
// the blank-sheet numbering.
#include "finestre_prova.h"

#include "shell/calcolatrice.h"
#include "shell/impostazioni_postazione.h"
#include "shell/informazioni.h"
#include "shell/numeraz.h"
#include "shell/programma.h"
#include "shell/ui/about.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace plimo {
namespace {

using InformazioniTest = prova::FinestreProva;

TEST_F(InformazioniTest, TheAboutWindowOpensHelpMailAndUpdate) {
    ABOUT about;
    EXPECT_EQ(about.windowTitle(), "Plimo 8 Contabilità Ordinaria");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(), "  Versione: 8.0.15");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "  Filename: " + NomeEseguibile());
    auto clic = [&about](const char* nome) { about.findChild<QToolButton*>(QString::fromLatin1(nome))->click(); };

    clic("Image2");
    clic("Image4");
    ASSERT_EQ(servizi_.documentiAperti.size(), 2u);
    // Subjects are percent-encoded as UTF-8, so "à" becomes %C3%A0 and a blank %20. The assistance
    // link ends with an empty body, the suggestion link has none.
    EXPECT_EQ(servizi_.documentiAperti[0],
              "mailto:assistenza@plimo.example?subject=Richiesta%20assistenza%20per%20Plimo%208%20Contabilit%C3%A0%20"
              "Ordinaria&body=");
    EXPECT_EQ(servizi_.documentiAperti[1],
              "mailto:suggerimenti@plimo.example?subject=Invio%20suggerimento%20per%20Plimo%208%20Contabilit%C3%A0%20"
              "Ordinaria");

    // The addresses are this workstation's settings; what goes into the link is encoded.
    ASSERT_TRUE(ScriviImpostazionePostazione(impostazione::IndirizzoAssistenza, QStringLiteral("aiuto+conti@esempio.it")));
    // The new address shows in the next link built, with "+" encoded as %2B and "@" kept.
    EXPECT_TRUE(LinkRichiestaAssistenza().startsWith(QLatin1String("mailto:aiuto%2Bconti@esempio.it?subject=")));
    // "&", "=" and "?" inside the subject are encoded, otherwise "body=y?" would be read as a
    // second field of the link.
    EXPECT_EQ(LinkPosta(QStringLiteral("a@b.it"), QStringLiteral("x&body=y?"), false), "mailto:a@b.it?subject=x%26body%3Dy%3F");

    // Updates come with the system's packages; nothing is started.
    clic("Image3");
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, TestoAggiornamenti);
    EXPECT_TRUE(servizi_.programmiAvviati.empty());

    // The help beside the program: a clear message while it is missing, the desktop's viewer once it is there.
    clic("Image1");
    EXPECT_TRUE(ultimoMessaggio().startsWith(QStringLiteral("Il file della guida non è stato trovato: ")));
    // Still the two mail links: the missing help opened nothing.
    EXPECT_EQ(servizi_.documentiAperti.size(), 2u);
    QFile guida(FileGuida());
    ASSERT_TRUE(guida.open(QIODevice::WriteOnly));
    guida.close();
    clic("Image1");
    ASSERT_EQ(servizi_.documentiAperti.size(), 3u);
    EXPECT_EQ(servizi_.documentiAperti[2], FileGuida());
    // The two messages are the one about updates and the one about the missing guide; the
    // successful opening adds none.
    EXPECT_EQ(servizi_.messaggi.size(), 2u);
}

TEST_F(InformazioniTest, TheInformationWindowsCloseWithEsc) {
    for (const char* nome : {"INFO1", "INFO2"}) {
        QWidget* w = MostraFinestra(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &esc);
        // Pending events run before the registry is asked for the window again.
        prova::elabora();
        EXPECT_EQ(RegistroFinestre::istanza().finestra(QString::fromLatin1(nome)), nullptr) << nome;
    }
}

TEST_F(InformazioniTest, TheCalculatorIsTheOneSetOrTheFirstInstalled) {
    // This search knows two programs only, so the results do not depend on what the machine has
    // installed.
    auto cerca = [](const QString& programma) {
        return programma == QLatin1String("kcalc") || programma == QLatin1String("speedcrunch")
                   ? QStringLiteral("/usr/bin/") + programma
                   : QString();
    };
    // Both programs can be found here; with nothing set, kcalc comes before speedcrunch.
    EXPECT_EQ(TrovaCalcolatrice(QString(), cerca), "/usr/bin/kcalc");
    EXPECT_EQ(TrovaCalcolatrice(QStringLiteral("speedcrunch"), cerca), "/usr/bin/speedcrunch");
    // A set program that cannot be found falls back to the first installed one.
    EXPECT_EQ(TrovaCalcolatrice(QStringLiteral("/opt/manca/calc"), cerca), "/usr/bin/kcalc");
    EXPECT_EQ(TrovaCalcolatrice(QString(), [](const QString&) { return QString(); }), "");

    // Nothing installed: a message, nothing started.
    const QByteArray path = qgetenv("PATH");
    // The test's own folder becomes the whole search path, so no calculator of the machine can be
    // found.
    qputenv("PATH", cartella_.percorso().toUtf8());
    AvviaCalcolatrice();
    EXPECT_EQ(ultimoMessaggio(), TestoNessunaCalcolatrice);
    EXPECT_TRUE(servizi_.programmiAvviati.empty());

    // The program named in the parameters, started with an argument list.
    QFile programma(cartella_.file(QStringLiteral("calcolatrice")));
    ASSERT_TRUE(programma.open(QIODevice::WriteOnly));
    programma.close();
    programma.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScriviImpostazionePostazione(impostazione::Calcolatrice, programma.fileName());
    AvviaCalcolatrice();
    // Restored before the ASSERT below, which would leave the test on failure; PATH belongs to the
    // whole process, later tests included.
    qputenv("PATH", path);
    ASSERT_EQ(servizi_.programmiAvviati.size(), 1u);
    EXPECT_EQ(servizi_.programmiAvviati[0].first, programma.fileName());
    EXPECT_TRUE(servizi_.programmiAvviati[0].second.isEmpty());
}

TEST(Numeraz, TheChecksInTheirOrder) {
    struct Caso {
        qint64 iniziale, finale, colonna;
        const char* riga;
        const char* messaggio;
    };
    // An empty message means accepted. The third row breaks two rules, reversed numbers and no
    // column, and the range message wins. "Libro giornale" has 14 characters without its outer
    // blanks, so column 14 is refused and 15 passes. Equal first and last numbers are allowed.
    const Caso casi[] = {
        {0, 5, 40, "Libro giornale", "Non è stato inserito il numero iniziale"},
        {1, 0, 40, "Libro giornale", "Non è stato inserito il numero finale"},
        {6, 5, 0, "Libro giornale", "Il numero finale è minore del numero iniziale"},
        {1, 5, 0, "Libro giornale", "Non è stato inserito il numero della colonna di stampa della numerazione "},
        {1, 5, 14, "  Libro giornale  ",
         "il numero della colonna di stampa della numerazione è errato. Deve essere maggiore della lunghezza della "
         "prima riga."},
        {1, 5, 15, "  Libro giornale  ", ""},
        {5, 5, 15, "Libro giornale", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        DatiNumeraz d;
        d.numeroIniziale = c.iniziale;
        d.numeroFinale = c.finale;
        d.colonna = c.colonna;
        d.righe[0] = QString::fromUtf8(c.riga);
        EXPECT_EQ(ControllaNumeraz(d), QString::fromUtf8(c.messaggio));
    }
}

TEST(Numeraz, TheLinesOfASheet) {
    DatiNumeraz d;
    d.righe[0] = QStringLiteral("Ditta Rossi Srl");  // 15 characters
    d.righe[2] = QStringLiteral("Registro");
    d.colonna = 60;
    d.conAnno = true;
    // The padding is the column less the length of the first line: 60 - 15 = 45 blanks, then
    // year/number. Unset lines come out as empty strings.
    EXPECT_EQ(RigheFoglioNumerato(d, 3, QStringLiteral("2012")),
              QStringList({"Ditta Rossi Srl" + QString(45, u' ') + "2012/3", "", "Registro", ""}));

    // Blanks typed around the first line are printed and do not count; empty lines come first.
    d.righe[0] = QStringLiteral("  Ditta Rossi Srl ");
    d.colonna = 16;
    d.conAnno = false;
    d.righeVuote = 2;
    // One blank of padding (16 - 15) follows the typed trailing one, hence two before 12. The year
    // is passed but left out because conAnno is false.
    EXPECT_EQ(RigheFoglioNumerato(d, 12, QStringLiteral("2012")),
              QStringList({"", "", "  Ditta Rossi Srl  12", "", "Registro", ""}));
    EXPECT_EQ(CaptionAnnoNumero(QStringLiteral("2012")), "Stampa: 2012/numero");
}

}  // namespace
}  // namespace plimo
