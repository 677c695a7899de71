// The windows of the manual VAT rows and deferred-VAT items, through their fields: a purchase row typed and
// saved, a sales row cancelled after the question, a manual item refused and then confirmed, an item chosen
// from the cancellation list, the situation opened on the year before and copied into the sheet.
#include "data_cliccata_prova.h"
#include "banco_prova.h"
#include "blocco_altrui.h"
#include "rettifiche_prova.h"

#include "archive/blocchi.h"
#include "common/conti/regole_conti.h"
#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "vat/ui/ANNRIVA.h"
#include "vat/ui/ANNRIVA5.h"
#include "vat/ui/RMIVA.h"
#include "vat/ui/RMIVA5.h"
#include "vat/ui/situazione_differita.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <utility>

using namespace plimo;
using namespace plimo::prova;

namespace {

class FinestreRettifiche : public RettificheProva {
protected:
    void SetUp() override {
        RettificheProva::SetUp();
        AssicuraApplicazioneFinestre();
    }
    static void Voce(const char* nome, const char* data, const char* incasso, const char* numero = "1") {
        RecIS v;
        v.registro = QStringLiteral("1");
        v.numeroDocumento = QLatin1String(numero);
        v.dataDocumento = QLatin1String(data);
        v.dataIncasso = QLatin1String(incasso);
        v.conto = Rossi;
        v.importoRata = 122;
        v.imposta = 22;
        Metti(sessione().is, ApriIS, ChiudiIS, QLatin1String(nome), v);
    }
    ServiziProva servizi_;
};

TEST_F(FinestreRettifiche, RMIVAUnaRigaDiAcquistoRegistrata) {
    RMIVA w;
    BancoProva b(w, servizi_);
    EXPECT_TRUE(b.campo<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(b.testo("text1"), QStringLiteral("1"));
    EXPECT_FALSE(b.campo("Check1")->isEnabled());
    EXPECT_TRUE(b.campo("text2F")->isVisible());
    EXPECT_FALSE(b.campo("text2")->isVisible());

    // The states of the register choice.
    b.campo<QRadioButton>("Option2")->click();
    EXPECT_EQ(b.testo("Label5"), QStringLiteral("Cliente:"));
    EXPECT_FALSE(b.campo("text4")->isEnabled());
    EXPECT_TRUE(b.campo("Check1")->isEnabled());
    b.scrivi("text5", "Rossi Mario");
    b.campo<QRadioButton>("Option3")->click();
    EXPECT_FALSE(b.campo("text5")->isEnabled());
    EXPECT_TRUE(b.testo("text5").isEmpty());
    b.campo<QRadioButton>("Option1")->click();
    EXPECT_EQ(b.testo("Label5"), QStringLiteral("Fornitore:"));

    // A customer on the purchase side only beeps and keeps the focus.
    const int beep = servizi_.beep_;
    b.scrivi("text5", "Rossi Mario").esci("text5");
    EXPECT_EQ(servizi_.beep_, beep + 1);
    EXPECT_EQ(b.fuoco(), b.campo("text5"));
    EXPECT_TRUE(b.messaggi().empty());

    b.scrivi("text2F", "A/15").scrivi("text4", "12").scrivi("text5", "Bianchi srl").esci("text5");
    b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
    EXPECT_EQ(b.testo("Text8"), QStringLiteral("22,00"));
    b.scrivi("text9", "10/01/2013").esci("text9");
    b.scrivi("text3", "").esci("text3");  // untouched: the registration date
    EXPECT_EQ(b.testo("text3"), QStringLiteral("10/01/2013"));
    b.premi("command1");
    EXPECT_TRUE(b.messaggi().empty()) << b.ultimoMessaggio().toStdString();

    const auto righe = Record(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].second.chiaveRegistroProtocollo, QStringLiteral("100012"));
    EXPECT_EQ(righe[0].second.numeroDocumento, QStringLiteral("A/15"));
    EXPECT_EQ(righe[0].second.conto, Bianchi);
    EXPECT_EQ(InCentesimi(righe[0].second.imposta), 2200);
    // Emptied for the next row, register and kind kept.
    EXPECT_TRUE(b.testo("text5").isEmpty());
    EXPECT_TRUE(b.testo("Text8").isEmpty());
    EXPECT_EQ(b.testo("text1"), QStringLiteral("1"));
    EXPECT_TRUE(b.campo<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(b.fuoco(), b.campo("text9"));

    // A save with the party missing: the message, the focus on the party, nothing written.
    b.scrivi("text4", "13").premi("command1");
    EXPECT_EQ(b.ultimoMessaggio(), QStringLiteral("Non è stato inserito il cliente/fornitore"));
    EXPECT_EQ(b.fuoco(), b.campo("text5"));
    EXPECT_EQ(Record(sessione().ia, ApriIA, ChiudiIA).size(), 1u);
}

TEST_F(FinestreRettifiche, ParteCompletataSecondoIlRegistroEDataRegDelleVociDiAcquisto) {
    sessione().param.r.completamentoAutomatico = 1;
    auto& pc = sessione().pc;  // the search keys by which the type-ahead finds the parties
    for (const QString& conto : {Rossi, Bianchi}) {
        pc.r2 = LeggiConto(conto);
        ImpostaChiaviRicerca(pc.r2);
        ASSERT_EQ(pc.put(conto, PutRiscrivi), 0);
    }
    {
        RMIVA w;
        BancoProva b(w, servizi_);
        b.scrivi("text5", "Bia");  // purchases: suppliers
        EXPECT_EQ(b.testo("text5"), QStringLiteral("Bianchi srl"));
        b.scrivi("text5", "Ros");
        EXPECT_EQ(b.testo("text5"), QStringLiteral("Ros"));
        b.campo<QRadioButton>("Option2")->click();  // sales: customers
        b.scrivi("text5", "Ros");
        EXPECT_EQ(b.testo("text5"), QStringLiteral("Rossi Mario"));
    }
    RMIVA5F w;
    BancoProva b(w, servizi_);
    prova::EntraCon(b.campo("Text2a"));
    EXPECT_EQ(b.testo("Text2a"), QStringLiteral("14/03/2013"));  // entering shows today's date
    b.scrivi("Text2a", "10/01/2012").esci("Text2a");
    QApplication::processEvents();
    EXPECT_EQ(b.ultimoMessaggio(), QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(b.fuoco(), b.campo("Text2a"));
}

TEST_F(FinestreRettifiche, ANNRIVAVenditaAnnullataDopoLaDomanda) {
    RecIV v;
    v.registro = QStringLiteral("2x");
    v.numeroDocumento = QStringLiteral("00007");
    v.dataDocumento = QStringLiteral("05/02/2013");
    Metti(sessione().iv, ApriIV, ChiudiIV, QStringLiteral(" 1"), v);
    RecIS voce;
    voce.chiaveDocumento = QStringLiteral("20000720130205");
    Metti(sessione().is, ApriIS, ChiudiIS, QStringLiteral("00000001"), voce);

    ANNRIVA w;
    BancoProva b(w, servizi_);
    QApplication::processEvents();
    ASSERT_FALSE(b.messaggi().empty());
    EXPECT_EQ(b.messaggi()[0].testo, QStringLiteral("Vengono annullate le registrazioni solo nel registro iva"));
    EXPECT_EQ(b.messaggi()[0].titolo, QStringLiteral("ATTENZIONE"));
    EXPECT_FALSE(b.campo("text3")->isEnabled());
    b.campo<QRadioButton>("Option2")->click();
    EXPECT_EQ(b.testo("Label2"), QStringLiteral("Numero fattura:"));
    b.scrivi("text1", "2").scrivi("text2", "7").scrivi("text3", "06/02/2013").premi("command1");
    EXPECT_EQ(b.ultimoMessaggio(), QStringLiteral("Non è stata trovata nessuna registrazione corrispondente"));
    b.scrivi("text3", "05/02/2013").rispondi({7}).premi("command1");
    EXPECT_TRUE(b.ultimoMessaggio().startsWith(QStringLiteral("Sono state trovate n. 1 registrazione/i. E' stata trovata anche")));
    EXPECT_EQ(Record(sessione().iv, ApriIV, ChiudiIV).size(), 1u);  // No: nothing removed
    b.rispondi({6}).premi("command1");
    EXPECT_TRUE(Record(sessione().iv, ApriIV, ChiudiIV).empty());
    EXPECT_TRUE(Record(sessione().is, ApriIS, ChiudiIS).empty());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FinestreRettifiche, RMIVA5RifiutataEPoiConfermata) {
    RMIVA5 w;
    BancoProva b(w, servizi_);
    b.scrivi("text2", "123").scrivi("text3", "15/11/2012").scrivi("text5", "Rossi Mario").esci("text5");
    b.scrivi("text6", "33,33").esci("text6").scrivi("text7", "22").esci("text7");
    EXPECT_EQ(b.testo("Text8"), QStringLiteral("7,33"));
    b.rispondi({7}).premi("command1");
    EXPECT_TRUE(b.ultimoMessaggio().startsWith(QStringLiteral("La registrazione viene effettuata solo per la situazione Iva ad")));
    EXPECT_EQ(b.messaggi().back().tipo, 292);
    EXPECT_TRUE(Record(sessione().is, ApriIS, ChiudiIS).empty());
    EXPECT_EQ(b.testo("text5"), QStringLiteral("Rossi Mario"));  // No keeps every field
    b.rispondi({6}).premi("command1");
    const auto voci = Record(sessione().is, ApriIS, ChiudiIS);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].first, QStringLiteral("00000001"));
    EXPECT_EQ(InCentesimi(voci[0].second.importoRata), 4066);
    EXPECT_TRUE(b.testo("text5").isEmpty());
    EXPECT_EQ(b.testo("text1"), QStringLiteral("1"));
    EXPECT_EQ(b.fuoco(), b.campo("text2"));
}

// "Registra" refusing a manual item names its field and gives it the focus: a purchase's registration date left
// empty comes back wholly selected to be typed again, a party missing takes the focus to the party; nothing is
// asked or written.
TEST_F(FinestreRettifiche, RMIVA5IlCampoRifiutatoDaRegistraPrendeIlFuoco) {
    struct Caso {
        const char* finestra;
        bool registrazioneVuota;  // purchases: "Data reg." emptied
        const char* parte;
        const char* messaggio;
        const char* fuoco;
    };
    const Caso casi[] = {
        {"RMIVA5F", true, "Bianchi srl", "La data inserita non è valida", "Text2a"},
        {"RMIVA5F", false, "", "Non è stato inserito il fornitore", "text5"},
        {"RMIVA5", false, "", "Non è stato inserito il cliente", "text5"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.fuoco);
        std::unique_ptr<QWidget> w;
        if (QByteArray(c.finestra) == "RMIVA5F") w = std::make_unique<RMIVA5F>();
        else w = std::make_unique<RMIVA5>();
        BancoProva b(*w, servizi_);
        if (c.registrazioneVuota) b.scrivi("Text2a", "");
        b.scrivi("text2", "9").scrivi("text3", "15/11/2012").esci("text3");
        b.scrivi("text5", QLatin1String(c.parte)).esci("text5");
        b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
        servizi_.messaggi.clear();
        b.rispondi({6}).premi("command1");
        QApplication::processEvents();
        ASSERT_EQ(b.messaggi().size(), 1u) << b.ultimoMessaggio().toStdString();
        EXPECT_EQ(b.ultimoMessaggio(), QString::fromUtf8(c.messaggio));
        auto* fuoco = b.campo<QLineEdit>(QLatin1String(c.fuoco));
        EXPECT_EQ(b.fuoco(), fuoco);
        if (c.registrazioneVuota) {
            EXPECT_EQ(fuoco->selectedText(), fuoco->displayText());
        }
        EXPECT_TRUE(Record(sessione().is, ApriIS, ChiudiIS).empty());
        EXPECT_TRUE(Record(sessione().if_, ApriIF, ChiudiIF).empty());
        servizi_.risposte.clear();
    }
}

// The manual item's fields as they are left: the register emptied reads "1" again; a party of the other side only
// beeps and keeps the focus, nothing said.
TEST_F(FinestreRettifiche, RMIVA5RegistroVuotoEParteDellAltroLato) {
    struct Caso {
        const char* finestra;
        const char* altroLato;
    };
    for (const Caso c : {Caso{"RMIVA5", "Bianchi srl"}, Caso{"RMIVA5F", "Rossi Mario"}}) {
        SCOPED_TRACE(c.finestra);
        std::unique_ptr<QWidget> w;
        if (QByteArray(c.finestra) == "RMIVA5F") w = std::make_unique<RMIVA5F>();
        else w = std::make_unique<RMIVA5>();
        BancoProva b(*w, servizi_);
        servizi_.messaggi.clear();
        b.scrivi("text1", "").esci("text1");
        EXPECT_EQ(b.testo("text1"), QStringLiteral("1"));
        const int beep = servizi_.beep_;
        b.scrivi("text5", QLatin1String(c.altroLato)).esci("text5");
        QApplication::processEvents();
        EXPECT_EQ(servizi_.beep_, beep + 1);
        EXPECT_EQ(b.fuoco(), b.campo("text5"));
        EXPECT_TRUE(b.messaggi().empty()) << b.ultimoMessaggio().toStdString();
    }
}

// Tab runs taxable, VAT code, VAT amount as in every entry row: "100 Tab 22 Tab" puts the code and its VAT in
// place; the code field holds what a code holds.
TEST_F(FinestreRettifiche, TabDallImponibileAlCodiceEAllImportoIva) {
    RMIVA rmiva;
    RMIVA5 rmiva5;
    RMIVA5F rmiva5f;
    for (QWidget* w : {static_cast<QWidget*>(&rmiva), static_cast<QWidget*>(&rmiva5), static_cast<QWidget*>(&rmiva5f)}) {
        SCOPED_TRACE(w->metaObject()->className());
        BancoProva b(*w, servizi_);
        EXPECT_EQ(b.tab("text6", 2), (QStringList{"text6", "text7", "Text8"}));
        b.tab("text6", 0);
        b.digita("text6", "100").tasto("text6", Qt::Key_Tab);
        ASSERT_EQ(b.fuoco(), b.campo("text7"));
        b.digita("text7", "22").tasto("text7", Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(b.testo("text7"), QStringLiteral("22"));
        EXPECT_EQ(b.testo("Text8"), QStringLiteral("22,00"));
        EXPECT_EQ(b.campo<QLineEdit>("text7")->maxLength(), 3);
        EXPECT_LE(b.campo("text7")->width(), b.campo("text6")->width());
    }
}

// The counter of the deferred items held by another workstation: the save asks whether to try again, as
// every save does; No writes nothing and keeps what was typed, and once the counter is free the save goes.
TEST_F(FinestreRettifiche, UnContatoreTenutoDaUnAltraPostazioneChiedeSeRiprovare) {
    Archivio<RecPR> pr;
    ASSERT_EQ(pr.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pr")), 0);
    const int attesa = std::exchange(attesaBloccoMs(), 50);
    auto domandaSu = [&](const char* contatore) {
        int domande = 0;
        for (const auto& m : servizi_.messaggi)
            domande += m.testo == QStringLiteral("Il dato \"%1\" è in uso su un'altra postazione.\rRiprovare?")
                                      .arg(QLatin1String(contatore));
        return domande;
    };
    {
        RMIVA w;  // a deferred sales row: counter "is"
        BancoProva b(w, servizi_);
        b.campo<QRadioButton>("Option2")->click();
        b.scrivi("text2", "15").scrivi("text5", "Rossi Mario").esci("text5");
        b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
        b.scrivi("text9", "10/01/2013").esci("text9").scrivi("text3", "").esci("text3");
        b.campo<QCheckBox>("Check1")->setChecked(true);
        BloccoAltrui altraPostazione(pr.h, QStringLiteral("is"));
        ASSERT_TRUE(altraPostazione.preso());
        b.rispondi({7}).premi("command1");
        EXPECT_EQ(domandaSu("is"), 1);
        EXPECT_TRUE(Record(sessione().iv, ApriIV, ChiudiIV).empty());
        EXPECT_EQ(b.testo("text5"), QStringLiteral("Rossi Mario"));
        altraPostazione.rilascia();
        b.premi("command1");
        EXPECT_EQ(Record(sessione().is, ApriIS, ChiudiIS).size(), 1u);
    }
    {
        RMIVA5F w;  // a purchase item: counter "isf"
        BancoProva b(w, servizi_);
        b.scrivi("text2", "A/7").scrivi("text3", "15/11/2012").scrivi("text5", "Bianchi srl").esci("text5");
        b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
        b.scrivi("Text2a", "10/01/2013").esci("Text2a");
        BloccoAltrui altraPostazione(pr.h, QStringLiteral("isf"));
        ASSERT_TRUE(altraPostazione.preso());
        b.rispondi({6, 7}).premi("command1");
        EXPECT_EQ(domandaSu("isf"), 1);
        EXPECT_TRUE(Record(sessione().if_, ApriIF, ChiudiIF).empty());
        EXPECT_EQ(b.testo("text5"), QStringLiteral("Bianchi srl"));
        altraPostazione.rilascia();
        b.rispondi({6}).premi("command1");
        EXPECT_EQ(Record(sessione().if_, ApriIF, ChiudiIF).size(), 1u);
    }
    pr.chiudi();
    attesaBloccoMs() = attesa;
}

TEST_F(FinestreRettifiche, ANNRIVA5VoceSceltaDallElenco) {
    Voce("00000001", "20130105", "");
    Voce("00000002", "20121231", "");  // before the from-date
    Voce("00000003", "20130201", "20130301");
    ANNRIVA5 w;
    BancoProva b(w, servizi_);
    EXPECT_EQ(b.testo("text1"), QStringLiteral("01/01/2013"));
    auto* lista = b.campo<QListWidget>("List1");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("00000001")));
    b.scrivi("text1", "01/12/2012").esci("text1");
    EXPECT_EQ(lista->count(), 2);
    b.premi("command1");  // no line selected: nothing asked
    EXPECT_TRUE(b.messaggi().empty());
    b.campo<QRadioButton>("Option2")->click();
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    b.rispondi({6}).premi("command1");
    EXPECT_EQ(b.ultimoMessaggio(), QStringLiteral("Viene annullata solo la registrazione nel registro dell'iva ad esigibilità "
                                                  "differita. Confermare l'operazione?"));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(Record(sessione().is, ApriIS, ChiudiIS).size(), 2u);
}

TEST_F(FinestreRettifiche, VISIVASDallAnnoPrimaECopiaNelFoglio) {
    Voce("00000001", "20111231", "");
    Voce("00000002", "20120101", "", "00012");
    Voce("00000003", "20120301", "20120401");
    VISIVAS w;
    BancoProva b(w, servizi_);
    EXPECT_EQ(b.testo("text1"), QStringLiteral("01/01/2012"));
    EXPECT_TRUE(b.campo<QRadioButton>("Option2")->isChecked());
    auto* lista = b.campo<QTreeWidget>("XPLV1");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(2), QStringLiteral("12"));
    EXPECT_EQ(lista->topLevelItem(0)->text(4), QStringLiteral("Rossi Mario"));
    b.campo<QRadioButton>("Option1")->click();
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    b.premi("Command1");
    const FoglioDati& f = finestraFoglio().foglio();
    EXPECT_EQ(f.testo(1, 1), QStringLiteral("Data fatt."));
    EXPECT_EQ(f.testo(1, 7), QStringLiteral("Totale fatt./Importo rata"));
    EXPECT_EQ(f.testo(2, 1), QStringLiteral("01/01/2012"));
    EXPECT_EQ(f.testo(3, 4), QStringLiteral("01/04/2012"));
    EXPECT_TRUE(f.testo(4, 1).isEmpty());

    // A date that does not exist: its message, the date kept as typed, the list unchanged.
    b.scrivi("text1", "31/02/2012").esci("text1");
    EXPECT_EQ(b.ultimoMessaggio(), QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(b.testo("text1"), QStringLiteral("31/02/2012"));
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    b.tasto("XPLV1", Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// "&Annulla" clicked with the mouse while a field holds what its leave check refuses: the window closes at
// once, without the field's beep or message.
TEST_F(FinestreRettifiche, AnnullaChiudeSenzaControllareIlCampoLasciato) {
    struct Caso {
        const char* finestra;
        const char* campo;
        const char* testo;
        const char* annulla;
    };
    const Caso casi[] = {
        {"ANNRIVA5", "text1", "31/02/2013", "command2"},  // a date that does not exist
        {"RMIVA5", "text7", "ZZ", "Command2"},            // a VAT code not in the table
        {"RMIVA5F", "text5", "Nessuno", "Command2"},      // a party that is not in the chart
        {"RMIVA", "text7", "ZZ", "Command2"},
    };
    for (const Caso& c : casi) {
        std::unique_ptr<QWidget> w;
        const QString nome = QLatin1String(c.finestra);
        if (nome == "ANNRIVA5") w = std::make_unique<ANNRIVA5>();
        else if (nome == "RMIVA5") w = std::make_unique<RMIVA5>();
        else if (nome == "RMIVA5F") w = std::make_unique<RMIVA5F>();
        else w = std::make_unique<RMIVA>();
        BancoProva b(*w, servizi_);
        QApplication::processEvents();
        const size_t messaggi = b.messaggi().size();
        const int beep = servizi_.beep_;
        b.scrivi(QLatin1String(c.campo), QLatin1String(c.testo)).clicca(QLatin1String(c.annulla));
        QApplication::processEvents();
        EXPECT_FALSE(w->isVisible()) << c.finestra;
        EXPECT_EQ(b.messaggi().size(), messaggi) << c.finestra << " " << b.ultimoMessaggio().toStdString();
        EXPECT_EQ(servizi_.beep_, beep) << c.finestra;
    }
}

// The dates of the adjustment windows as the user corrects them with a click: the manual row's dates start
// afresh from the year's mask, the manual item's invoice date keeps what it shows, the purchase item's
// registration date shows today's date when entered; the date typed last is the one stored.
TEST_F(FinestreRettifiche, LeDateCorretteConUnClicSonoQuelleRegistrate) {
    {
        RMIVA w;
        BancoProva b(w, servizi_);
        b.scrivi("text2F", "A/16").scrivi("text4", "14").scrivi("text5", "Bianchi srl").esci("text5");
        b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
        CorreggiLaData(w, b, "text9", "11012013", "10012013");
        CorreggiLaData(w, b, "text3", "05012013", "04012013");
        EXPECT_EQ(b.testo("text9"), QStringLiteral("11/01/2013"));
        EXPECT_EQ(b.testo("text3"), QStringLiteral("05/01/2013"));
        b.premi("command1");
        EXPECT_TRUE(b.messaggi().empty()) << b.ultimoMessaggio().toStdString();
        const auto righe = Record(sessione().ia, ApriIA, ChiudiIA);
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe[0].second.dataRegistrazione, QStringLiteral("11/01/2013"));
        EXPECT_EQ(righe[0].second.dataDocumento, QStringLiteral("05/01/2013"));
    }
    RMIVA5F w;
    BancoProva b(w, servizi_);
    b.scrivi("text2", "A/8").scrivi("text3", "15/11/2012").esci("text3");
    ClicNellAnno(w, b, "text3");
    EXPECT_EQ(b.testo("text3"), QStringLiteral("15/11/2012"));  // kept, wholly selected
    b.digita("text3", "16112012").esci("text3");
    b.scrivi("text5", "Bianchi srl").esci("text5");
    b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
    ClicNellAnno(w, b, "Text2a");
    EXPECT_EQ(b.testo("Text2a"), QStringLiteral("14/03/2013"));  // entering shows today's date
    EXPECT_TRUE(ProntaPerUnaData(b.campo<QLineEdit>("Text2a")));
    b.digita("Text2a", "10032013").esci("Text2a");
    QApplication::processEvents();
    EXPECT_EQ(b.testo("Text2a"), QStringLiteral("10/03/2013"));
    b.rispondi({6}).premi("command1");
    EXPECT_EQ(b.messaggi().size(), 1u) << b.ultimoMessaggio().toStdString();  // the question alone
    const auto voci = Record(sessione().if_, ApriIF, ChiudiIF);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].second.dataDocumento, QStringLiteral("20121116"));
    EXPECT_EQ(voci[0].second.dataRegistrazione, QStringLiteral("20130310"));
}

// The windows that list deferred items from a date: a from-date refused when left (impossible, or typed in part)
// comes back as typed and wholly selected with its message, the list as it was; the first digit typed then starts
// a new date, and leaving it loads the list from there.
TEST_F(FinestreRettifiche, LaDataDiPartenzaRifiutataTornaComeDigitataETuttaSelezionata) {
    Voce("00000001", "20120101", "");
    Voce("00000002", "20120301", "");
    Voce("00000003", "20130301", "");
    struct Caso {
        const char* finestra;
        const char* digitato;
        const char* mostrato;
        const char* nuova;  // typed next over the whole date
        int righePrima, righeDopo;
    };
    const Caso casi[] = {
        {"VISIVAS", "31022012", "31/02/2012", "01022012", 3, 2},
        {"VISIVAS", "1503", "15/03/____", "01022013", 3, 1},
        {"VISIVASF", "30022012", "30/02/2012", "01022012", 0, 0},
        {"ANNRIVA5", "31022013", "31/02/2013", "01022012", 1, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.digitato);
        std::unique_ptr<QWidget> w;
        const QString nome = QLatin1String(c.finestra);
        if (nome == "VISIVAS") w = std::make_unique<VISIVAS>();
        else if (nome == "VISIVASF") w = std::make_unique<VISIVASF>();
        else w = std::make_unique<ANNRIVA5>();
        BancoProva b(*w, servizi_);
        w->activateWindow();
        QApplication::processEvents();
        auto righe = [&] {
            if (auto* albero = w->findChild<QTreeWidget*>(QStringLiteral("XPLV1"))) return albero->topLevelItemCount();
            return b.campo<QListWidget>("List1")->count();
        };
        ASSERT_EQ(righe(), c.righePrima);
        servizi_.messaggi.clear();
        b.scrivi("text1", QLatin1String(c.digitato)).esci("text1");
        QApplication::processEvents();
        auto* data = b.campo<QLineEdit>("text1");
        ASSERT_EQ(b.messaggi().size(), 1u);
        EXPECT_EQ(b.ultimoMessaggio(), QStringLiteral("La data inserita non è valida"));
        EXPECT_EQ(b.fuoco(), data);
        EXPECT_EQ(data->displayText(), QLatin1String(c.mostrato));
        EXPECT_EQ(data->selectedText(), data->displayText());
        EXPECT_EQ(righe(), c.righePrima);

        b.digita("text1", QLatin1String(c.nuova)).esci("text1");
        QApplication::processEvents();
        EXPECT_EQ(b.messaggi().size(), 1u) << b.ultimoMessaggio().toStdString();
        EXPECT_EQ(righe(), c.righeDopo);
    }
}

// A from-date typed in part and the window left at once, by Esc or its close box: it closes with nothing said.
TEST_F(FinestreRettifiche, VISIVASChiusoConUnaDataInParteNonDiceNulla) {
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        VISIVAS w;
        BancoProva b(w, servizi_);
        w.activateWindow();
        QApplication::processEvents();
        servizi_.messaggi.clear();
        const int beep = servizi_.beep_;
        b.scrivi("text1", "31");
        if (esc) b.tasto("text1", Qt::Key_Escape);
        else w.close();
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(b.messaggi().empty()) << b.ultimoMessaggio().toStdString();
        EXPECT_EQ(servizi_.beep_, beep);
    }
}

// The situation's from-date keeps what it shows when the user clicks back into it.
TEST_F(FinestreRettifiche, VISIVASLaDataRestaQuandoSiRientra) {
    Voce("00000001", "20120101", "");
    Voce("00000002", "20120301", "", "00012");
    VISIVAS w;
    BancoProva b(w, servizi_);
    auto* lista = b.campo<QTreeWidget>("XPLV1");
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    b.esci("text1");  // the window opens in the date
    ClicNellAnno(w, b, "text1");
    EXPECT_EQ(b.testo("text1"), QStringLiteral("01/01/2012"));
    EXPECT_TRUE(ProntaPerUnaData(b.campo<QLineEdit>("text1")));
    b.digita("text1", "01022012").esci("text1");
    EXPECT_EQ(b.testo("text1"), QStringLiteral("01/02/2012"));
    EXPECT_EQ(lista->topLevelItemCount(), 1);
}

// "Data reg." shows today's date from the opening and stores the date it shows. An invoice date typed in part is
// refused when left; brought past its field by a click from another window straight into "Fornitore", it is
// refused by the save, after the question is answered Sì: nothing written, the date wholly selected; typed whole,
// the item is written with it.
TEST_F(FinestreRettifiche, RMIVA5FRegistraLaDataMostrataEMaiUnaDataInParte) {
    const QString nonValida = QStringLiteral("La data inserita non è valida");
    RMIVA5F w;
    BancoProva b(w, servizi_);
    w.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(b.testo("Text2a"), QStringLiteral("14/03/2013"));
    auto* data = b.campo<QLineEdit>("text3");
    const qint32 contatore = Contatore("isf");
    b.scrivi("text2", "F-3");
    b.scrivi("text3", "1503").tasto("text3", Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(b.testo("text3"), QStringLiteral("15/03/____"));
    EXPECT_EQ(b.ultimoMessaggio(), nonValida);
    EXPECT_EQ(b.fuoco(), data);

    {
        QWidget altra;
        altra.show();
        altra.activateWindow();
        QApplication::processEvents();
        ClicDelMouse(b.campo("text5"));
        QApplication::processEvents();
    }
    w.activateWindow();
    QApplication::processEvents();
    b.scrivi("text5", "Bianchi srl").esci("text5");
    b.scrivi("text6", "100,00").esci("text6").scrivi("text7", "22").esci("text7");
    servizi_.messaggi.clear();
    b.rispondi({6}).premi("command1");
    QApplication::processEvents();
    EXPECT_EQ(b.ultimoMessaggio(), nonValida);
    EXPECT_TRUE(Record(sessione().if_, ApriIF, ChiudiIF).empty());
    EXPECT_EQ(Contatore("isf"), contatore);
    EXPECT_EQ(b.fuoco(), data);
    EXPECT_EQ(data->selectedText(), data->displayText());

    b.digita("text3", "15032013");
    servizi_.messaggi.clear();
    b.rispondi({6}).premi("command1");
    EXPECT_EQ(b.messaggi().size(), 1u) << b.ultimoMessaggio().toStdString();  // the question alone
    const auto voci = Record(sessione().if_, ApriIF, ChiudiIF);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].second.dataDocumento, QStringLiteral("20130315"));
    EXPECT_EQ(voci[0].second.chiaveDocumento, QStringLiteral("1F-320130315"));
    EXPECT_EQ(voci[0].second.dataRegistrazione, QStringLiteral("20130314"));
    EXPECT_EQ(b.testo("Text2a"), QStringLiteral("14/03/2013"));  // kept for the next item
}

}  // namespace
