// The cancellation windows of the VAT registers and of the deferred-VAT items: the date typed is the date the
// cancellation and the list use, after a click back in the middle of a date too, and the date shown stays when
// the field is entered again; a cancellation answered while another workstation writes waits for it, or asks.
#include "banco_prova.h"
#include "data_cliccata_prova.h"
#include "programmi_prova.h"
#include "rettifiche_prova.h"

#include "archive/blocchi.h"

#include "vat/ui/ANNRIVA.h"
#include "vat/ui/ANNRIVA5.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>

#include <utility>

using namespace plimo;
using namespace plimo::prova;

namespace {

class AnnullamentiIva : public RettificheProva {
protected:
    void SetUp() override {
        RettificheProva::SetUp();
        AssicuraApplicazioneFinestre();
    }
    // A sales register row of invoice `numero` of register 1 dated `data`.
    static void Vendita(const char* nome, const char* numero, const char* data) {
        RecIV v;
        v.registro = QStringLiteral("1");
        v.numeroDocumento = QLatin1String(numero);
        v.dataDocumento = QLatin1String(data);
        v.imponibile = 100;
        v.imposta = 22;
        Metti(sessione().iv, ApriIV, ChiudiIV, QLatin1String(nome), v);
    }
    // An open deferred sales item of the document date `data` ("yyyymmdd").
    static void Voce(const char* nome, const char* data) {
        RecIS v;
        v.registro = QStringLiteral("1");
        v.numeroDocumento = QStringLiteral("1");
        v.dataDocumento = QLatin1String(data);
        v.conto = Rossi;
        v.importoRata = 122;
        v.imposta = 22;
        Metti(sessione().is, ApriIS, ChiudiIS, QLatin1String(nome), v);
    }
    ServiziProva servizi_;
};

// The invoice date keeps what it shows when entered again; a date typed over it after a click in its middle is
// the date whose rows go, and the invoice of the same number dated otherwise stays.
TEST_F(AnnullamentiIva, LaDataFatturaScrittaEQuellaAnnullata) {
    Vendita(" 1", "00007", "17/11/2013");
    Vendita(" 2", "00007", "16/12/2013");
    ANNRIVA w;
    BancoProva b(w, servizi_);
    w.activateWindow();
    QApplication::processEvents();
    servizi_.messaggi.clear();  // the notice shown on opening
    b.campo<QRadioButton>("Option2")->click();
    b.scrivi("text1", "1").scrivi("text2", "7");
    auto* data = b.campo<QLineEdit>("text3");
    b.scrivi("text3", "16122013").esci("text3");
    ClicDelMouse(data, PuntoNelTesto(data, 9));
    b.esci("text3");
    EXPECT_EQ(b.testo("text3"), "16/12/2013");

    CorreggiLaData(w, b, QStringLiteral("text3"), "17112013", "16122013");
    EXPECT_EQ(b.testo("text3"), "17/11/2013");
    b.rispondi({6}).premi("command1");
    EXPECT_EQ(b.ultimoMessaggio(), QStringLiteral("Sono state trovate n. 1 registrazione/i. Si vogliono annullare?"));
    const auto restano = Record(sessione().iv, ApriIV, ChiudiIV);
    ASSERT_EQ(restano.size(), 1u);
    EXPECT_EQ(restano[0].second.dataDocumento, "16/12/2013");
}

// "Dalla data:" keeps what it shows when entered again; a date typed over it after a click in its middle is the
// date the list starts from.
TEST_F(AnnullamentiIva, LaDataDiPartenzaScrittaEQuellaDellElenco) {
    Voce("00000001", "20130105");
    Voce("00000002", "20121231");
    ANNRIVA5 w;
    BancoProva b(w, servizi_);
    w.activateWindow();
    QApplication::processEvents();
    auto* lista = b.campo<QListWidget>("List1");
    auto* data = b.campo<QLineEdit>("text1");
    b.scrivi("text1", "01122012").esci("text1");
    ASSERT_EQ(lista->count(), 2);
    ClicDelMouse(data, PuntoNelTesto(data, 9));
    b.esci("text1");
    EXPECT_EQ(b.testo("text1"), "01/12/2012");
    EXPECT_EQ(lista->count(), 2);

    CorreggiLaData(w, b, QStringLiteral("text1"), "02012013", "01122012");
    EXPECT_EQ(b.testo("text1"), "02/01/2013");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("00000001")));
    EXPECT_TRUE(servizi_.messaggi.empty());
}

// Another workstation holding the company's file (the deferred items') for `ms` milliseconds, as one committing
// its write does; started once it holds it.
void TieniFileDiAltraPostazione(QProcess& altra, const QString& file, int ms) {
    altra.start(ProgrammaDiProva(QStringLiteral("prova_registrazioni")),
                {QStringLiteral("tieni-file"), file, QString::number(ms)});
    ASSERT_TRUE(altra.waitForReadyRead(60000)) << altra.readAllStandardError().constData();
    ASSERT_EQ(altra.readAllStandardOutput().trimmed(), "preso");
}

// The sales cancellation answered while another workstation writes the deferred items' file: it waits for the
// file and goes through, with no message; kept beyond the wait, the user is asked whether to try again, and No
// leaves both the rows and the item, the window open, until the file is free.
TEST_F(AnnullamentiIva, UnaScritturaDiUnAltraPostazioneSiAttendeOSiRiprova) {
    const QString fileAzienda = cartella_.file(QStringLiteral("AB.db"));
    ASSERT_TRUE(QFileInfo::exists(fileAzienda));
    auto prepara = [&] {
        Vendita(" 1", "00007", "05/02/2013");
        RecIS voce;
        voce.chiaveDocumento = QStringLiteral("10000720130205");
        Metti(sessione().is, ApriIS, ChiudiIS, QStringLiteral("00000001"), voce);
    };
    auto compila = [](BancoProva& b) {
        b.campo<QRadioButton>("Option2")->click();
        b.scrivi("text1", "1").scrivi("text2", "7").scrivi("text3", "05022013");
    };
    const int attesa = attesaBloccoMs();
    prepara();
    {
        attesaBloccoMs() = 60000;
        ANNRIVA w;
        BancoProva b(w, servizi_);
        QApplication::processEvents();
        compila(b);
        servizi_.messaggi.clear();
        QProcess altra;
        TieniFileDiAltraPostazione(altra, fileAzienda, 800);
        b.rispondi({6}).premi("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u) << servizi_.messaggi.back().testo.toStdString();
        EXPECT_TRUE(Record(sessione().iv, ApriIV, ChiudiIV).empty());
        EXPECT_TRUE(Record(sessione().is, ApriIS, ChiudiIS).empty());
        EXPECT_FALSE(w.isVisible());
        altra.waitForFinished(60000);
    }
    prepara();
    {
        attesaBloccoMs() = 200;
        ANNRIVA w;
        BancoProva b(w, servizi_);
        QApplication::processEvents();
        compila(b);
        servizi_.messaggi.clear();
        QProcess altra;
        TieniFileDiAltraPostazione(altra, fileAzienda, 20000);
        b.rispondi({6, 7}).premi("command1");
        ASSERT_GE(servizi_.messaggi.size(), 2u);
        EXPECT_EQ(servizi_.messaggi[1].testo, QStringLiteral("Il dato \"AB.db\" è in uso su un'altra postazione.\rRiprovare?"));
        EXPECT_EQ(Record(sessione().iv, ApriIV, ChiudiIV).size(), 1u);
        EXPECT_EQ(Record(sessione().is, ApriIS, ChiudiIS).size(), 1u);
        EXPECT_TRUE(w.isVisible());
        altra.kill();
        altra.waitForFinished(60000);
        servizi_.messaggi.clear();
        b.rispondi({6}).premi("command1");
        EXPECT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_TRUE(Record(sessione().iv, ApriIV, ChiudiIV).empty());
        EXPECT_TRUE(Record(sessione().is, ApriIS, ChiudiIS).empty());
        EXPECT_FALSE(w.isVisible());
    }
    attesaBloccoMs() = attesa;
}

}  // namespace
