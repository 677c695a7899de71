// The e-mail window: the customers with an address start selected, each way of sending hands the mail
// program an argument list or a link through the services (never a shell), a hostile address is skipped and
// named, "Un'email alla volta" pauses after every message, and a missing mail program is said plainly.
#include "../accounts/piano_prova.h"

#include "banco_prova.h"
#include "finestre_chiuse_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/posta.h"
#include "office/ui/POSTA1.h"
#include "shell/ui/tabella_finestre.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QUrlQuery>

namespace plimo::prova {
namespace {

QString programmaPosta;

class FinestraPosta : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        RegistraFinestre();
        ImpostaProgrammaPostaPostazione([] { return programmaPosta; });
        programmaPosta.clear();
        cliente("00060", "BIANCHI SRL", "bianchi@esempio.it");
        cliente("00061", "NERI SPA", "");
        cliente("00062", "ROSSI & FIGLI", "rossi@esempio.it?cc=tutti@altro.it");
        cliente("00063", "VERDI SNC", "verdi@esempio.it");
    }
    void TearDown() override {
        ChiudiFinestreProva();
        ConPiano::TearDown();
    }
    static void cliente(const char* numero, const char* nome, const char* email) {
        scriviVoce(QLatin1String(numero), QString::fromUtf8(nome), TipoConto::Cliente, NaturaConto::Patrimoniale,
                   "00001", "00002");
        auto& pc = sessione().pc;
        pc.r2.email = QString::fromUtf8(email);
        ASSERT_FALSE(pc.put(QLatin1String(numero), PutInserisciOSostituisci));
    }
    POSTA1* apri(int modo) {
        sessione().param.r.programmaPosta = static_cast<qint16>(modo);
        auto* w = dynamic_cast<POSTA1*>(MostraFinestra(QStringLiteral("POSTA1")));
        EXPECT_NE(w, nullptr);
        return w;
    }
};

TEST_F(FinestraPosta, LinkPerOgniDestinatarioEIndirizzoOstileScartato) {
    POSTA1* w = apri(PostaLink);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->List1()->count(), 4);
    EXPECT_EQ(w->List1()->item(0)->text(), QStringLiteral("BIANCHI SRL").leftJustified(31) + "bianchi@esempio.it");
    const bool selezionati[] = {true, false, true, true};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->List1()->item(i)->isSelected(), selezionati[i]) << i;
    // The list's options and "Deseleziona tutto" are shown disabled: a click on it leaves the names chosen.
    for (const char* spento : {"Option1", "Option2", "Command3"}) {
        auto* c = w->findChild<QWidget*>(QLatin1String(spento));
        ASSERT_NE(c, nullptr) << spento;
        EXPECT_FALSE(c->isEnabled()) << spento;
    }
    auto* deseleziona = w->findChild<QPushButton*>(QStringLiteral("Command3"));
    EXPECT_EQ(deseleziona->text(), "Deseleziona tutto");
    w->findChild<QTabWidget*>(QStringLiteral("TabPro1"))->setCurrentIndex(1);
    ClicDelMouse(deseleziona, deseleziona->rect().center());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->List1()->item(i)->isSelected(), selezionati[i]) << i;
    w->List1()->item(3)->setSelected(false);  // the user picks the names

    BancoProva banco(*w, servizi);
    banco.scrivi(QStringLiteral("text9"), QStringLiteral("Auguri & saluti"));
    banco.premi(QStringLiteral("command1"));
    ASSERT_EQ(servizi.documentiAperti.size(), 1u);
    const QUrl link(servizi.documentiAperti[0]);
    EXPECT_EQ(link.path(), "bianchi@esempio.it");
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), "Auguri & saluti");
    EXPECT_TRUE(servizi.programmiAvviati.empty());
    EXPECT_TRUE(banco.ultimoMessaggio().contains(QLatin1String("ROSSI & FIGLI"))) << banco.ultimoMessaggio().toStdString();

    // The link ends with the attachment, empty with none; a file chosen (ticking "Allegato:") is named there, a
    // path of characters a link must encode whole. Unticked it stays behind.
    const auto allegato = [&] {
        const QUrl l(servizi.documentiAperti.back());
        EXPECT_TRUE(QUrlQuery(l).hasQueryItem(QStringLiteral("Attach"))) << l.toString().toStdString();
        EXPECT_TRUE(l.toString(QUrl::FullyEncoded).endsWith(QLatin1String("&Attach=") +
                                                            QUrlQuery(l).queryItemValue(QStringLiteral("Attach"), QUrl::FullyEncoded)));
        return QUrlQuery(l).queryItemValue(QStringLiteral("Attach"), QUrl::FullyDecoded);
    };
    EXPECT_EQ(allegato(), "");
    const QString percorso = QStringLiteral("/tmp/listino & prezzi #1.pdf");
    servizi.fileScelti = {percorso};
    banco.premi(QStringLiteral("command6")).premi(QStringLiteral("command1"));
    ASSERT_EQ(servizi.documentiAperti.size(), 2u);
    EXPECT_EQ(allegato(), percorso);
    EXPECT_EQ(QUrlQuery(QUrl(servizi.documentiAperti.back())).queryItemValue(QStringLiteral("body")), "");
    banco.premi(QStringLiteral("Check1")).premi(QStringLiteral("command1"));
    ASSERT_EQ(servizi.documentiAperti.size(), 3u);
    EXPECT_EQ(allegato(), "");
}

// The file chosen with "..." ticks "Allegato:" and goes with every message; unticked by the user it stays behind.
TEST_F(FinestraPosta, ClienteDesktopConAllegatoSceltoSpuntatoEUnaAllaVolta) {
    POSTA1* w = apri(PostaClienteDesktop);
    ASSERT_NE(w, nullptr);
    w->List1()->item(2)->setSelected(false);
    BancoProva banco(*w, servizi);
    auto* spunta = banco.campo<QCheckBox>(QStringLiteral("Check1"));
    // A click on a box's square, as a person ticks it.
    auto spunto = [&](const char* nome) {
        QWidget* casella = banco.campo(QLatin1String(nome));
        ClicDelMouse(casella, QPoint(6, casella->height() / 2));
    };
    EXPECT_FALSE(spunta->isChecked());
    servizi.fileScelti = {QStringLiteral("/tmp/listino.pdf")};
    banco.clicca(QStringLiteral("command6"));
    EXPECT_EQ(banco.testo(QStringLiteral("text10")), "/tmp/listino.pdf");
    EXPECT_TRUE(spunta->isChecked());
    spunto("Check9");
    banco.clicca(QStringLiteral("command1"));
    ASSERT_EQ(servizi.programmiAvviati.size(), 2u);
    EXPECT_EQ(servizi.programmiAvviati[0].first, "xdg-email");
    EXPECT_TRUE(servizi.programmiAvviati[0].second.contains("/tmp/listino.pdf"));
    EXPECT_TRUE(servizi.programmiAvviati[1].second.contains("/tmp/listino.pdf"));
    EXPECT_EQ(servizi.programmiAvviati[1].second.last(), "verdi@esempio.it");
    ASSERT_EQ(servizi.messaggi.size(), 2u) << "a pause after every message, the last one included";
    EXPECT_EQ(servizi.messaggi[1].testo, "Premere OK per continuare");

    servizi.programmiAvviati.clear();
    spunto("Check1");
    EXPECT_FALSE(spunta->isChecked());
    banco.clicca(QStringLiteral("command1"));
    ASSERT_EQ(servizi.programmiAvviati.size(), 2u);
    EXPECT_FALSE(servizi.programmiAvviati[0].second.contains("/tmp/listino.pdf")) << "\"Allegato:\" unticked";

    // Closing the chooser without a choice removes the attachment and its tick.
    spunto("Check1");
    banco.clicca(QStringLiteral("command6"));
    EXPECT_TRUE(banco.testo(QStringLiteral("text10")).isEmpty());
    EXPECT_FALSE(spunta->isChecked());
}

TEST_F(FinestraPosta, ProgrammaDiPostaDellaPostazione) {
    POSTA1* w = apri(PostaProgramma);
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    banco.premi(QStringLiteral("command1"));
    EXPECT_TRUE(servizi.programmiAvviati.empty());
    EXPECT_TRUE(banco.ultimoMessaggio().contains(QLatin1String("programma di posta"))) << banco.ultimoMessaggio().toStdString();

    programmaPosta = QStringLiteral("/usr/bin/thunderbird");
    w->List1()->item(3)->setSelected(false);
    banco.premi(QStringLiteral("command1"));
    ASSERT_EQ(servizi.programmiAvviati.size(), 1u);
    EXPECT_EQ(servizi.programmiAvviati[0].first, "/usr/bin/thunderbird");
    EXPECT_EQ(servizi.programmiAvviati[0].second.value(0), "-compose");
    EXPECT_TRUE(servizi.programmiAvviati[0].second.value(1).startsWith("to='bianchi@esempio.it'"));

    // An attachment whose path holds an apostrophe cannot be quoted in the field string: refused, said.
    servizi.programmiAvviati.clear();
    servizi.fileScelti = {QStringLiteral("/tmp/a',to='altro@esempio.it")};
    banco.premi(QStringLiteral("command6")).premi(QStringLiteral("command1"));
    EXPECT_TRUE(servizi.programmiAvviati.empty());
    EXPECT_TRUE(banco.ultimoMessaggio().contains(QLatin1String("apice"))) << banco.ultimoMessaggio().toStdString();
    EXPECT_TRUE(ArgomentiProgrammaPosta({"a@b.it", "x", "y", "/tmp/a'b"}, "/tmp/t").isEmpty());
}

// The desktop's mail client that reports a failure (no mail program installed): "Invia" says so.
TEST_F(FinestraPosta, SenzaProgrammaDiPostaLoDice) {
    POSTA1* w = apri(PostaClienteDesktop);
    ASSERT_NE(w, nullptr);
    servizi.avvioRiesce = false;
    BancoProva banco(*w, servizi);
    banco.premi(QStringLiteral("command1"));
    EXPECT_EQ(servizi.programmiAvviati.size(), 1u) << "stops at the first failure";
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_TRUE(banco.ultimoMessaggio().startsWith(QLatin1String("Impossibile inviare"))) << banco.ultimoMessaggio().toStdString();
}

}  // namespace
}  // namespace plimo::prova
