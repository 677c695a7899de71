// The cancellation windows of the VAT registers and of the deferred-VAT items through their date fields: the
// date typed is the date the cancellation and the list use, after a click back in the middle of a date too, and
// the date shown stays when the field is entered again.
#include "banco_prova.h"
#include "gesto_data_prova.h"
#include "rettifiche_prova.h"

#include "vat/ui/ANNRIVA.h"
#include "vat/ui/ANNRIVA5.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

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

    DataRiscrittaDopoUnClic(b, QStringLiteral("text3"), "16122013", "17112013");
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

    DataRiscrittaDopoUnClic(b, QStringLiteral("text1"), "01122012", "02012013");
    EXPECT_EQ(b.testo("text1"), "02/01/2013");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("00000001")));
    EXPECT_TRUE(servizi_.messaggi.empty());
}

}  // namespace
