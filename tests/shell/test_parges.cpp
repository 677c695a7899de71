// The management parameters: what the window shows of the record and of `rr`, what a save writes, its checks,
// and the window's save read back.
#include "finestre_prova.h"

#include "banco_prova.h"

#include "shell/parges.h"
#include "shell/programma.h"
#include "shell/ui/mdiform1.h"
#include "shell/ui/parges_finestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <array>
#include <tuple>
#include <memory>

namespace plimo {
namespace {

// Every field of a record as "name=value", to compare two records whole.
struct Campi {
    QStringList valori;
    void operator()(const char* nome, const QString& v) { valori << QString::fromLatin1(nome) + u'=' + v; }
    template <std::size_t N>
    void operator()(const char* nome, const std::array<QString, N>& v) {
        for (std::size_t i = 0; i < N; ++i) valori << QStringLiteral("%1[%2]=%3").arg(QLatin1String(nome)).arg(i).arg(v[i]);
    }
    template <class T>
    void operator()(const char* nome, const T& v) { valori << QString::fromLatin1(nome) + u'=' + QString::number(v); }
};

QStringList campi(RecPARAM p) {
    Campi c;
    p.campi(c);
    return c.valori;
}

// A record with a value in every field, the reserved ones included.
RecPARAM recordPieno() {
    RecPARAM p;
    for (std::size_t i = 0; i < p.riservato1.size(); ++i) p.riservato1[i] = p.riservato2[i] = p.riservato3[i] = QStringLiteral("r%1").arg(i);
    for (std::size_t i = 0; i < p.riservato66.size(); ++i) p.riservato66[i] = QStringLiteral("s%1").arg(i);
    p.coloreSfondo = 0x336699;
    p.carattereStampa = QStringLiteral("Monospace");
    p.riservato6 = p.riservato67 = p.riservato72 = p.riservato78 = QStringLiteral("x");
    p.riservato10 = p.riservato55 = p.riservato56 = p.riservato58 = 7;
    p.importoMinimoIvaDebito = 25.82;
    p.programmaPosta = 2;
    p.mostraToolbar = 1;
    p.mostraBarraStato = 1;
    p.riservato26 = p.riservato37 = p.riservato41 = p.riservato48 = 3;
    p.margineSinistro = 12;
    p.margineAlto = 8;
    p.orientamentoStampa = 1;
    p.inizializzato = 1;
    p.dimensioneCarattere = 9;
    p.righePerPagina = 70;
    p.agendaAllAvvio = 1;
    p.descrizioniRicerca = 40;
    p.ricercaPrecedenti = 1;
    p.completamentoAutomatico = 1;
    p.giorniPromemoriaBackup = 10;
    p.registrazioneImmagini = 13;
    p.formatoImmagini = 3;
    p.immagineSfondo = 1;
    p.stileSfondo = 2;
    p.usaFoglioEsterno = 1;
    p.riservato63 = 0;
    p.zoomAnteprima = QStringLiteral("85");
    p.cartellaImmagini = QStringLiteral("/srv/immagini");
    p.programmaFoglio = QStringLiteral("/usr/bin/localc");
    p.tipoNotes = QStringLiteral("2");
    p.costoIvaIndetraibile = QStringLiteral("s");
    p.condizioniAlternative = QStringLiteral("1");
    p.percorsoThunderbird = QStringLiteral("/usr/bin/thunderbird");
    return p;
}

const QStringList caratteri = {QStringLiteral("Monospace"), QStringLiteral("Courier New")};

// The controls of a record that reads without error.
MascheraParges maschera(RecPARAM& p) {
    MascheraParges m;
    EXPECT_FALSE(MascheraDaParametri(p, caratteri, m));
    return m;
}

TEST(MascheraParges, AStoredMinimumThatIsNoAmountStopsTheLoad) {
    RecPARAM p = recordPieno();
    p.importoMinimoIvaDebito = std::numeric_limits<double>::quiet_NaN();
    MascheraParges m;
    const ErroreArchivio e = MascheraDaParametri(p, caratteri, m);
    EXPECT_EQ(e.stato, stato::RecordNonValido);
    EXPECT_EQ(e.archivio, RecPARAM::numeroArchivio);
}

TEST(MascheraParges, ASaveKeepsWhatTheWindowDoesNotOwnAndWritesTheRest) {
    RecPARAM inVigore = recordPieno();
    const MascheraParges m = maschera(inVigore);
    const RecPARAM scritto = ParametriDaMaschera(m, inVigore);

    // What the window shows is written back unchanged...
    RecPARAM atteso = inVigore;
    // ...except what a save always writes: the arrays' element 0 and the fields 78-79 empty, the reserved
    // fields of the window's range 0, field 63 at 1, the search of earlier entries off.
    atteso.riservato1[0] = atteso.riservato2[0] = atteso.riservato3[0] = atteso.riservato66[0] = QString();
    atteso.riservato78.clear();
    atteso.riservato6.clear();
    atteso.riservato72.clear();
    atteso.riservato10 = 0;
    atteso.riservato26 = atteso.riservato37 = 0;
    atteso.riservato56 = 0;
    atteso.riservato63 = 1;
    atteso.ricercaPrecedenti = 0;
    EXPECT_EQ(campi(scritto), campi(atteso));
}

TEST(MascheraParges, EmptyAndUnknownValuesTakeTheirSubstitutes) {
    RecPARAM p = recordPieno();
    p.carattereStampa = QStringLiteral("Arial");  // not among the printer's fonts
    p.zoomAnteprima = QStringLiteral("33");
    p.descrizioniRicerca = 0;
    p.programmaPosta = 3;
    p.stileSfondo = 5;
    p.formatoImmagini = 7;
    p.tipoNotes = QStringLiteral("9");
    p.registrazioneImmagini = 10;
    MascheraParges m = maschera(p);
    EXPECT_EQ(m.carattereStampa, "");
    EXPECT_EQ(m.zoomAnteprima, "");
    EXPECT_EQ(m.descrizioniRicerca, 50);
    EXPECT_EQ(p.descrizioniRicerca, 50);  // in force even when the window is cancelled
    EXPECT_EQ(m.programmaPosta, 0);
    EXPECT_EQ(m.stile, 1);
    EXPECT_EQ(m.formatoImmagini, 1);
    EXPECT_EQ(m.tipoNotes, 1);
    EXPECT_FALSE(m.immaginiAcquisti || m.immaginiVendite || m.immaginiConferma);

    m.dimensioneCarattere = m.righePerPagina = m.descrizioniRicerca = m.giorniPromemoriaBackup = 0;
    m.immaginiConferma = true;  // alone it means nothing
    const RecPARAM s = ParametriDaMaschera(m, p);
    EXPECT_EQ(s.carattereStampa, "Courier New");
    EXPECT_EQ(s.zoomAnteprima, "");
    EXPECT_EQ(s.programmaPosta, 0);
    EXPECT_EQ(s.stileSfondo, 1);
    EXPECT_EQ(s.dimensioneCarattere, 10);
    EXPECT_EQ(s.righePerPagina, 65);
    EXPECT_EQ(s.descrizioniRicerca, 2);
    EXPECT_EQ(s.giorniPromemoriaBackup, 1);
    EXPECT_EQ(s.registrazioneImmagini, 0);
    EXPECT_EQ(s.tipoNotes, "1");

    // "Mostra toolbar" ticked whenever the main window shows the toolbar: hidden only by a stored 0, shown by 1
    // and by the first start's 2 (the toolbar as drawn); a save writes what the box shows.
    for (const auto& [salvato, spuntato, scritto] : {std::tuple{0, false, 0}, std::tuple{1, true, 1},
                                                     std::tuple{2, true, 1}, std::tuple{-1, true, 1}}) {
        SCOPED_TRACE(salvato);
        p.mostraToolbar = qint16(salvato);
        EXPECT_EQ(maschera(p).mostraToolbar, spuntato);
        EXPECT_EQ(ParametriDaMaschera(maschera(p), p).mostraToolbar, scritto);
    }

    // The document-image boxes and their values both ways.
    for (int valore : {0, 1, 2, 3, 11, 12, 13}) {
        SCOPED_TRACE(valore);
        p.registrazioneImmagini = qint16(valore);
        EXPECT_EQ(ParametriDaMaschera(maschera(p), p).registrazioneImmagini, valore);
    }
}

TEST(MascheraParges, TheChecksOfASave) {
    const QString eseguibile = QStringLiteral("plimo");
    struct Caso {
        bool rete;
        const char* percorso;
        int posta;
        const char* thunderbird;
        const char* errore;
    };
    const Caso casi[] = {
        {false, "", 0, "", ""},
        {true, "/srv/plimo/plimo", 0, "", ""},
        {true, "/srv/plimo/PLIMO", 0, "", ""},
        {true, "", 0, "", "Non è stato inserito il percorso di rete"},
        {true, "/srv/plimo/altro", 0, "", "Non è stato inserito il percorso di rete"},
        {true, "/srv/xplimo", 0, "", "Non è stato inserito il percorso di rete"},
        {false, "", 2, "", "Non è stato inserito il percorso di Thunderbird"},
        {false, "", 2, "/usr/bin/thunderbird", ""},
        {false, "", 1, "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.percorso) + " " + std::to_string(c.posta));
        MascheraParges m;
        m.rete = c.rete;
        m.percorsoRete = QString::fromUtf8(c.percorso);
        m.programmaPosta = c.posta;
        m.percorsoThunderbird = QString::fromUtf8(c.thunderbird);
        EXPECT_EQ(ControllaMascheraParges(m, eseguibile), QString::fromUtf8(c.errore));
    }
    MascheraParges m;
    EXPECT_EQ(RigaRR(m, eseguibile), "mono");
    m.rete = true;
    m.percorsoRete = QStringLiteral("/srv/plimo/plimo");
    EXPECT_EQ(RigaRR(m, eseguibile), "/srv/plimo/");
}

TEST(MascheraParges, TheNetworkSettingComesFromRr) {
    QTemporaryDir programma;
    struct Caso {
        const char* contenuto;  // nullptr: no file
        bool rete;
        const char* percorso;
    };
    const Caso casi[] = {
        {nullptr, false, ""},
        {"", false, ""},
        {"mono\n", false, ""},
        {"MONO\n", false, ""},  // as the start-up reads it
        {"/srv/dati/\n", true, "/srv/dati/plimo"},
        {"/srv/dati\n", true, "/srv/dati/plimo"},
        {"/srv/da,ti/\n", true, "/srv/da/plimo"},  // a comma ends the field
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.contenuto ? c.contenuto : "(none)");
        QFile::remove(programma.filePath("rr"));
        if (c.contenuto) {
            QFile rr(programma.filePath("rr"));
            ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
            rr.write(c.contenuto);
        }
        MascheraParges m;
        m.rete = !c.rete;
        LeggiRete(m, programma.path(), QStringLiteral("plimo"));
        EXPECT_EQ(m.rete, c.rete);
        EXPECT_EQ(m.percorsoRete, QString::fromUtf8(c.percorso));
    }
}

class PargesTest : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        principale_ = std::make_unique<MDIForm1>();
        principale_->show();
    }
    void TearDown() override {
        principale_.reset();
        FinestreProva::TearDown();
    }

    Parges* apri() { return qobject_cast<Parges*>(MostraFinestra(QStringLiteral("Parges"))); }
    template <class W>
    W* in(Parges* p, const char* nome) {
        W* w = p->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QString rr() const {
        QFile f(QDir(CartellaProgramma()).filePath(QStringLiteral("rr")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(none)");
    }

    std::unique_ptr<MDIForm1> principale_;
};

TEST_F(PargesTest, TheParametersSavedAndReadBackGiveTheSameRecordAndRr) {
    Parges* p = apri();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "Parametri di gestione");
    // The installation's record after the first start: toolbar left as drawn (2: shown, so ticked), single
    // workstation.
    EXPECT_TRUE(in<QCheckBox>(p, "Check1")->isChecked());
    EXPECT_TRUE(principale_->findChild<QToolBar*>(QStringLiteral("Picture5"))->isVisible());
    EXPECT_TRUE(in<QRadioButton>(p, "Option1")->isChecked());
    EXPECT_FALSE(in<QPushButton>(p, "Command9")->isEnabled());
    EXPECT_EQ(in<QComboBox>(p, "Combo5")->currentText(), "100");

    in<QCheckBox>(p, "Check25")->setChecked(true);
    in<QRadioButton>(p, "Option11")->setChecked(true);
    in<QRadioButton>(p, "Option4")->setChecked(true);
    in<QComboBox>(p, "Combo5")->setCurrentText(QStringLiteral("75"));
    in<QLineEdit>(p, "text1")->setText(QStringLiteral("25,82"));
    in<QLineEdit>(p, "text100")->setText(QStringLiteral("0"));
    in<QLineEdit>(p, "Text801")->setText(QStringLiteral("20"));
    in<QRadioButton>(p, "Option2")->setChecked(true);
    EXPECT_TRUE(in<QPushButton>(p, "Command9")->isEnabled());
    const QString server = QDir(cartella_.percorso()).filePath(QStringLiteral("server"));
    servizi_.fileScelti = {server + QDir::separator() + NomeEseguibile()};
    in<QPushButton>(p, "Command9")->click();
    servizi_.coloriScelti = {0x112233};
    in<QPushButton>(p, "command8")->click();
    // A chooser cancelled keeps the value shown.
    in<QLabel>(p, "Label32")->setText(QStringLiteral("/usr/bin/localc"));
    in<QPushButton>(p, "Command12")->click();
    EXPECT_EQ(in<QLabel>(p, "Label32")->text(), "/usr/bin/localc");
    // The image folder as well ("Annulla" of the folder chooser keeps the path, it does not empty it).
    const QString immagini = in<QLineEdit>(p, "TEXT700")->text();
    ASSERT_FALSE(immagini.isEmpty());
    in<QPushButton>(p, "Command11")->click();
    EXPECT_EQ(in<QLineEdit>(p, "TEXT700")->text(), immagini);

    const MascheraParges scelta = p->maschera();
    const RecPARAM atteso = ParametriDaMaschera(scelta, sessione().param.r);
    in<QPushButton>(p, "command1")->click();
    prova::elabora();
    EXPECT_TRUE(servizi_.messaggi.empty());
    EXPECT_EQ(RegistroFinestre::istanza().finestra("Parges"), nullptr);

    // Stored, read back, in force, and applied at once.
    ASSERT_FALSE(LeggiParametri());
    const RecPARAM letto = sessione().param.r;
    EXPECT_EQ(campi(letto), campi(atteso));
    EXPECT_EQ(letto.coloreSfondo, 0x332211);  // the Windows form: red in the low byte
    EXPECT_EQ(letto.importoMinimoIvaDebito, 25.82);
    EXPECT_EQ(letto.descrizioniRicerca, 2);
    EXPECT_EQ(letto.orientamentoStampa, 1);
    EXPECT_EQ(sessione().stampa.margineSinistro, "20mm");
    EXPECT_EQ(letto.mostraToolbar, 1);
    EXPECT_TRUE(principale_->findChild<QToolBar*>(QStringLiteral("Picture5"))->isVisible());
    EXPECT_EQ(rr(), server + QDir::separator() + QStringLiteral("\n"));

    // The window opened again shows what was saved.
    p = apri();
    ASSERT_NE(p, nullptr);
    MascheraParges riletta = p->maschera();
    EXPECT_EQ(riletta.descrizioniRicerca, 2);
    EXPECT_TRUE(riletta.rete);
    EXPECT_EQ(riletta.percorsoRete, scelta.percorsoRete);
    EXPECT_EQ(campi(ParametriDaMaschera(riletta, sessione().param.r)), campi(atteso));

    // Back to a single workstation.
    in<QRadioButton>(p, "Option1")->setChecked(true);
    in<QPushButton>(p, "command1")->click();
    EXPECT_EQ(rr(), "mono\n");
}

// Two users met it: the toolbar shown, "Mostra toolbar" unticked, and OK pressed to change something else hid
// the toolbar. The box shows the toolbar as it is; only unticking it hides the toolbar.
TEST_F(PargesTest, OkForAnotherSettingKeepsTheToolbarShown) {
    auto* barra = principale_->findChild<QToolBar*>(QStringLiteral("Picture5"));
    ASSERT_TRUE(barra->isVisible());
    ASSERT_EQ(sessione().param.r.mostraToolbar, 2);  // the first start's "as drawn"
    auto clicca = [](QWidget* w) {
        ASSERT_NE(w, nullptr);
        prova::ClicDelMouse(w, QPoint(6, w->height() / 2));
    };

    Parges* p = apri();
    ASSERT_NE(p, nullptr);
    auto* check1 = in<QCheckBox>(p, "Check1");
    EXPECT_TRUE(check1->isChecked());
    clicca(in<QCheckBox>(p, "Check11"));  // "Mostra barra di stato" off
    EXPECT_FALSE(in<QCheckBox>(p, "Check11")->isChecked());
    clicca(in<QPushButton>(p, "command1"));
    prova::elabora();
    ASSERT_EQ(RegistroFinestre::istanza().finestra("Parges"), nullptr);
    EXPECT_TRUE(barra->isVisible());
    ASSERT_FALSE(LeggiParametri());
    EXPECT_EQ(sessione().param.r.mostraToolbar, 1);
    EXPECT_EQ(sessione().param.r.mostraBarraStato, 0);

    // Unticked by the user, the toolbar goes; ticked again, it comes back.
    for (const bool mostra : {false, true}) {
        SCOPED_TRACE(mostra);
        p = apri();
        ASSERT_NE(p, nullptr);
        check1 = in<QCheckBox>(p, "Check1");
        EXPECT_EQ(check1->isChecked(), !mostra);
        clicca(check1);
        EXPECT_EQ(check1->isChecked(), mostra);
        clicca(in<QPushButton>(p, "command1"));
        prova::elabora();
        EXPECT_EQ(barra->isVisible(), mostra);
        ASSERT_FALSE(LeggiParametri());
        EXPECT_EQ(sessione().param.r.mostraToolbar, mostra ? 1 : 0);
    }
}

TEST_F(PargesTest, ARefusedSaveOrACancelWritesNothing) {
    const QStringList prima = campi(sessione().param.r);
    Parges* p = apri();
    in<QCheckBox>(p, "Check11")->setChecked(false);
    in<QRadioButton>(p, "Option2")->setChecked(true);  // no path chosen
    in<QPushButton>(p, "command1")->click();
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Non è stato inserito il percorso di rete");
    EXPECT_EQ(servizi_.messaggi[0].tipo, 48);
    EXPECT_EQ(servizi_.messaggi[0].titolo, "Errore");
    EXPECT_EQ(RegistroFinestre::istanza().finestra("Parges"), p);

    in<QRadioButton>(p, "Option1")->setChecked(true);
    in<QRadioButton>(p, "Option243")->setChecked(true);  // Thunderbird without its path
    in<QPushButton>(p, "command1")->click();
    EXPECT_EQ(servizi_.messaggi.back().testo, "Non è stato inserito il percorso di Thunderbird");

    in<QPushButton>(p, "Command2")->click();
    prova::elabora();
    EXPECT_EQ(RegistroFinestre::istanza().finestra("Parges"), nullptr);
    ASSERT_FALSE(LeggiParametri());
    EXPECT_EQ(campi(sessione().param.r), prima);
    EXPECT_EQ(rr(), "(none)");
}

}  // namespace
}  // namespace plimo
