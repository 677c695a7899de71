#include "beni_prova.h"

#include "../shell/finestre_prova.h"

#include "banco_prova.h"
#include "assets/ammortamento.h"
#include "assets/ui/finestra_ammortamento.h"
#include "assets/ui/finestra_bene.h"
#include "assets/ui/finestre_beni.h"
#include "assets/ui/stampe_beni_finestre.h"
#include "stampanti_prova.h"
#include "base/messaggio.h"
#include "common/report/misura_testo.h"
#include "common/ui/menu_contesto.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <functional>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <memory>
#include <QPushButton>

namespace plimo::prova {
namespace {

namespace cp = colonna_piano;
using FinestreBeni = ConBeni;

// Types `testo` into the cell of the plan grid and confirms it with Enter.
void modificaCella(BancoProva& banco, VistaPiano* griglia, int riga, int colonna, const QString& testo) {
    const QModelIndex i = griglia->model()->index(riga, colonna);
    griglia->setCurrentIndex(i);
    griglia->edit(i);
    banco.scrivi("cella", testo).tasto("cella", Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid commits the cell once the key is handled
}

TEST_F(FinestreBeni, RegistrazioneDaiCampiConUnaModificaDelPiano) {
    AssicuraApplicazioneFinestre();
    REGBENE finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(finestra.windowTitle(), "Registrazione bene ammortizzabile");
    banco.scrivi("text1", "Tornio").esci("text1");
    banco.scrivi("text2", "Macchine").scrivi("text3", "B");
    banco.scrivi("text4", "01/03/2024").esci("text4");
    banco.scrivi("text6", "1000").esci("text6");
    banco.scrivi("text7", "-5").esci("text7");  // a negative part already depreciated becomes 0
    EXPECT_EQ(banco.testo("Text8"), "1.000,00");
    banco.scrivi("text9", "1").esci("text9");
    EXPECT_EQ(banco.ultimoMessaggio(), "La percentuale non può essere minore del 2%");
    banco.scrivi("text9", "20").esci("text9");
    banco.campo<QAbstractButton>("Check1")->setChecked(false);
    banco.premi("command1");
    auto* griglia = banco.campo<VistaPiano>("TDBGrid1");
    ASSERT_EQ(griglia->model()->rowCount(), 5);
    EXPECT_EQ(griglia->model()->index(0, cp::Anno).data().toString(), "2024");
    EXPECT_EQ(griglia->model()->index(0, cp::QuotaTotale).data().toString(), "200,00");

    modificaCella(banco, griglia, 0, cp::Variazione, "20");
    ASSERT_EQ(griglia->model()->rowCount(), 4);
    EXPECT_EQ(griglia->model()->index(0, cp::PercTotale).data().toString(), "40,00");
    EXPECT_EQ(griglia->model()->index(0, cp::QuotaTotale).data().toString(), "400,00");
    // A locked column refuses the edit; a letter is refused in the cell.
    EXPECT_FALSE(griglia->model()->flags(griglia->model()->index(0, cp::Costo)) & Qt::ItemIsEditable);

    const std::size_t messaggi = servizi.messaggi.size();
    banco.premi("command2");
    EXPECT_EQ(servizi.messaggi.size(), messaggi) << banco.ultimoMessaggio().toStdString();
    EXPECT_EQ(banco.testo("text1"), "");
    EXPECT_EQ(griglia->model()->rowCount(), 1);
    const RecBA r = letto("00001");
    EXPECT_EQ(r.descrizione, "Tornio");
    EXPECT_EQ(r.dataAcquisto, "01/03/2024");
    EXPECT_EQ(r.importoAmmortizzato, 0);
    EXPECT_EQ(r.ultimaRiga, 3);
    EXPECT_EQ(r.pianoVariazione[0], 20);
    EXPECT_EQ(r.pianoQuotaTotale[0], 400);
    EXPECT_EQ(r.riduzionePrimoAnno, 0);
}

// "Pianifica" with the purchase date never typed says it is missing. An edit of the plan keeps its quotas
// unrounded: 33,33 % of 32.267,98 with -12,5 on the first year shows quotas that look whole to the cent, but added
// they make 32.267,9799, so the edit warns of nothing and the save refuses the plan.
TEST_F(FinestreBeni, LeQuoteModificateNonSonoArrotondate) {
    AssicuraApplicazioneFinestre();
    REGBENE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "Capannone").esci("text1");
    banco.scrivi("text6", "32267,98").esci("text6");
    banco.scrivi("text9", "33,33").esci("text9");
    banco.campo<QAbstractButton>("Check1")->setChecked(false);
    servizi.messaggi.clear();
    banco.premi("command1");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Non è stata inserita la data");
    EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    EXPECT_EQ(banco.fuoco(), banco.campo("text4"));
    auto* griglia = banco.campo<VistaPiano>("TDBGrid1");
    EXPECT_EQ(griglia->model()->rowCount(), 1);

    banco.scrivi("text4", "01012024").esci("text4");
    banco.premi("command1");
    ASSERT_EQ(griglia->model()->rowCount(), 4);
    servizi.messaggi.clear();
    modificaCella(banco, griglia, 0, cp::Variazione, "-12,5");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    ASSERT_EQ(griglia->model()->rowCount(), 4);
    const char* totali[] = {"6.721,42", "10.754,92", "10.754,92", "4.036,72"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(griglia->model()->index(i, cp::QuotaTotale).data().toString(), totali[i]);
    EXPECT_EQ(griglia->model()->index(3, cp::PercTotale).data().toString(), "12,51");

    banco.premi("command2");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Il totale delle quote annuali non è uguale all'importo da ammortizzare");
    EXPECT_EQ(servizi.messaggi[0].titolo, "Attenzione");
    BeneCaricato b;
    EXPECT_EQ(LeggiBene("Capannone", b), Lettura::Assente);
    EXPECT_EQ(banco.testo("text1"), "Capannone");
}

// The rate is checked as it is left: below 2 and above 100 refused with their messages, the focus back on it.
TEST_F(FinestreBeni, LaPercentualeTraDueECento) {
    AssicuraApplicazioneFinestre();
    REGBENE finestra;
    BancoProva banco(finestra, servizi);
    struct Caso {
        const char* aliquota;
        const char* messaggio;  // empty: taken
    };
    const Caso casi[] = {
        {"1,99", "La percentuale non può essere minore del 2%"},
        {"100,01", "La percentuale non può essere maggiore del 100%"},
        {"2", ""},
        {"100", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.aliquota);
        servizi.messaggi.clear();
        banco.scrivi("text9", c.aliquota).esci("text9");
        QCoreApplication::processEvents();
        if (*c.messaggio) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
            EXPECT_EQ(banco.fuoco(), banco.campo("text9"));
        } else {
            EXPECT_TRUE(servizi.messaggi.empty());
            EXPECT_EQ(banco.fuoco(), banco.campo("text10"));
        }
    }
}

// "Annulla" leaves without using the entries: a field holding what its own check would refuse closes the window
// with no message and no beep.
TEST_F(FinestreBeni, AnnullaLasciaSenzaControllareICampi) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(registra(bene("Furgone")), "00001");
    struct Caso {
        std::function<QWidget*()> apri;
        const char* campo;
        const char* testo;
        const char* annulla;
    };
    const Caso casi[] = {
        {[] { return new REGBENE; }, "text1", "Furgone", "command3"},  // a description already registered
        {[] { return new REGBENE; }, "text9", "1", "command3"},        // a rate below 2
        {[] { return new DIMISBENE; }, "text17", "Nessuno", "Command2"},  // no asset has it
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.testo);
        std::unique_ptr<QWidget> finestra(c.apri());
        BancoProva banco(*finestra, servizi);
        banco.scrivi(c.campo, c.testo);
        servizi.messaggi.clear();
        servizi.beep_ = 0;
        banco.clicca(c.annulla);
        QCoreApplication::processEvents();
        EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(servizi.beep_, 0);
        EXPECT_FALSE(finestra->isVisible());
    }
}

TEST_F(FinestreBeni, VariazioneDiUnBeneConRigheRegistrate) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(registra(bene("Furgone")), "00001");
    ASSERT_EQ(ammortizza({2024, "", "", false}), 1);
    VARBENE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text17", "Furgone").esci("text17");
    EXPECT_EQ(banco.testo("text1"), "Furgone");
    EXPECT_EQ(banco.testo("text4"), "15/06/2024");
    EXPECT_FALSE(banco.campo<QPushButton>("command1")->isEnabled());
    auto* griglia = banco.campo<VistaPiano>("TDBGrid1");
    ASSERT_EQ(griglia->model()->rowCount(), 6);
    EXPECT_TRUE(griglia->model()->index(0, cp::Anno).data(Qt::FontRole).value<QFont>().italic());
    const int beep = servizi.beep_;
    EXPECT_FALSE(griglia->model()->setData(griglia->model()->index(0, cp::PercAnticipata), "5", Qt::EditRole));
    EXPECT_GT(servizi.beep_, beep);
    EXPECT_TRUE(griglia->model()->setData(griglia->model()->index(0, cp::Nota), "registrato", Qt::EditRole));
    // Entering and leaving the date keeps the purchase date.
    banco.esci("text4");
    banco.scrivi("text10", "revisionato");
    banco.premi("command2");
    const RecBA r = letto("00001");
    EXPECT_EQ(r.note, "revisionato");
    EXPECT_EQ(r.dataAcquisto, "15/06/2024");
    EXPECT_EQ(r.pianoNota[0], "registrato");
    EXPECT_EQ(r.pianoRegistrato[0], 1);
}

// A click on a check box's own box, as a person gives it.
void Spunta(BancoProva& banco, const QString& nome) {
    QWidget* casella = banco.campo(nome);
    ClicDelMouse(casella, QPoint(6, casella->height() / 2));
}

// The refusals of a save, each with its text and the title of its box ("Plimo": a box with no title of its own);
// the fields and the Tab key in the order of the form.
TEST_F(FinestreBeni, RegistrazioneRifiutataConIlSuoAvviso) {
    AssicuraApplicazioneFinestre();
    REGBENE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "Tornio").esci("text1");
    banco.scrivi("text4", "01/03/2024").esci("text4");
    banco.scrivi("text6", "1000").esci("text6");
    banco.scrivi("text9", "20").esci("text9");
    EXPECT_EQ(banco.tab("text1", 9), (QStringList{"text1", "text2", "text3", "text4", "text5", "text6", "text7",
                                                   "text9", "text10", "TDBGrid1"}));
    EXPECT_EQ(banco.tab("Check1", 3), (QStringList{"Check1", "command1", "command2", "command3"}));
    for (const char* campo : {"text1", "text5", "text6", "text7", "Text8", "text9", "text10"})
        EXPECT_EQ(banco.campo(campo)->font().family(), "Courier New") << campo;
    struct Caso {
        const char* nome;
        std::function<void()> prima;
        const char* testo;
        const char* titolo;
    };
    const Caso casi[] = {
        {"no plan computed", [] {}, "Nessuna rata pianificata", "Plimo"},
        {"amount changed after the plan",
         [&] {
             banco.premi("command1");
             banco.scrivi("text6", "1200").esci("text6");
         },
         "Il totale delle quote annuali non è uguale all'importo da ammortizzare", "Attenzione"},
        {"fully depreciated with the reduction",
         [&] {
             banco.scrivi("text9", "100").esci("text9");
             Spunta(banco, "Check20");
             banco.premi("command1");
         },
         "E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati", "Plimo"},
        {"fully depreciated at another rate",
         [&] { banco.scrivi("text9", "50").esci("text9"); },
         "E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento inserita non corrisponde",
         "Plimo"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prima();
        servizi.messaggi.clear();
        banco.premi("command2");
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(servizi.messaggi[0].titolo, c.titolo);
        EXPECT_EQ(banco.testo("text1"), "Tornio");
    }
    // At 100 % without the reduction the single year is stored as recorded.
    banco.scrivi("text9", "100").esci("text9");
    Spunta(banco, "Check1");
    banco.premi("command1").premi("command2");
    const RecBA r = letto("00001");
    EXPECT_EQ(r.importoDaAmmortizzare, 1200);
    EXPECT_EQ(r.ultimaRiga, 0);
    EXPECT_EQ(r.pianoRegistrato[0], 1);
}

// The disposal date: a date never typed is refused, one left untouched after entering becomes today's date; the
// refusals of the disposal with their texts and titles, then what is written.
TEST_F(FinestreBeni, DismissioneDallaFinestra) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(registra(bene("Furgone")), "00001");
    sessione().mascheraDataAnno = QStringLiteral("__/__/2024");
    DIMISBENE finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text4"), "__/__/____");
    banco.scrivi("text17", "Furgone").premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
    EXPECT_EQ(letto("00001").dismesso, 0);
    EXPECT_EQ(banco.fuoco(), banco.campo("text4"));
    EXPECT_EQ(banco.testo("text4"), "__/__/2024");
    banco.esci("text4");
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text4"), "20/01/2025");

    struct Caso {
        const char* data;
        const char* testo;
        const char* titolo;
        bool dataDaCorreggere;  // the date given back wholly selected
    };
    const Caso casi[] = {
        {"14062024", "La data inserita è precedente alla data di acquisto.", "Plimo", true},
        {"15062024",
         "Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere annullata l'operazione. Confermare?",
         "", false},
        {"16062024", "   Il bene ammortizzabile risulta già dismesso", "Plimo", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.data);
        banco.scrivi("text17", "Furgone").esci("text17");
        banco.scrivi("text4", c.data).esci("text4");
        banco.scrivi("text10", "venduto");
        servizi.messaggi.clear();
        banco.rispondi({risposta::Si}).clicca("command1");
        QCoreApplication::processEvents();
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(servizi.messaggi[0].titolo, c.titolo);
        auto* data = banco.campo<QLineEdit>("text4");
        EXPECT_EQ(banco.fuoco() == data && data->selectedText() == data->displayText(), c.dataDaCorreggere);
    }
    const RecBA r = letto("00001");
    EXPECT_EQ(r.dismesso, 1);
    EXPECT_EQ(r.dataDismissione, "15/06/2024");
    EXPECT_EQ(r.noteDismissione, "venduto");
}

// "&Stampa" heads the lines shown with the year field's text as it stands: a year typed after "OK" heads the
// lines computed before it.
TEST_F(FinestreBeni, IlRiepilogoStampatoPortaLAnnoDelCampo) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    registra(bene("Furgone"));
    sessione().annoContabile = "2024";
    RIEPBENE riepilogo;
    BancoProva banco(riepilogo, servizi);
    banco.scrivi("text1", "2024").premi("command3");
    ASSERT_EQ(riepilogo.lista()->count(), 1);
    banco.scrivi("text1", "2031").premi("command2");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList righe = stampanti.stampati[0].righe(0);
    EXPECT_EQ(righe.first(), "Ammortamento anno: 2031");
    EXPECT_EQ(righe.last(), "Totale:" + QString(24, u' ') + "      2.000,00");  // the lines of 2024
}

TEST_F(FinestreBeni, RiepilogoElencoESchedeAllaStampante) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    registra(bene("Furgone"));
    registra(bene("Moto", 100000, 50));
    sessione().annoContabile = "2024";

    RIEPBENE riepilogo;
    BancoProva banco(riepilogo, servizi);
    banco.premi("command2");  // an empty list is computed first
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    EXPECT_EQ(stampanti.stampati[0].righe(0).first(), "Ammortamento anno: 2024");
    EXPECT_TRUE(stampanti.stampati[0].righe(0).last().endsWith("2.250,00"));

    ELENBENE elenco;
    BancoProva bancoElenco(elenco, servizi);
    bancoElenco.premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 2u) << bancoElenco.ultimoMessaggio().toStdString();
    EXPECT_EQ(stampanti.stampati[1].righe(0).size(), 9);

    STABENE schede;
    BancoProva bancoSchede(schede, servizi);
    bancoSchede.campo<QAbstractButton>("Option3")->setChecked(true);
    bancoSchede.campo<QAbstractButton>("Check4")->setChecked(true);
    bancoSchede.scrivi("text10", "5");
    bancoSchede.premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 3u);
    const DocumentoReport& doc = stampanti.stampati[2];
    ASSERT_GE(doc.numeroPagine(), 2);
    EXPECT_TRUE(doc.righe(0)[2].endsWith(" 5"));
    EXPECT_TRUE(doc.righe(1)[2].endsWith(" 6"));
    EXPECT_TRUE(doc.righe(1)[1].endsWith("Moto"));
}

// At the installed print settings (Courier New 10) a card stays on the paper, the " ammort." of a depreciated
// year whole: the card of one asset, of the assets of a category and of every asset.
TEST_F(FinestreBeni, LeSchedeStannoSullaCartaAlCarattereInstallato) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    registra(bene("Furgone"));
    ASSERT_EQ(ammortizza({2024, "", "", false}), 1);
    sessione().annoContabile = "2024";
    sessione().stampa.carattereStampa = "Courier New";
    sessione().stampa.dimensioneCarattere = 10;
    sessione().stampa.margineSinistro = "15mm";
    STABENE schede;
    BancoProva banco(schede, servizi);
    for (const QString opzione : {"Option1", "Option2", "Option3"}) {
        SCOPED_TRACE(opzione.toStdString());
        banco.campo<QAbstractButton>(opzione)->setChecked(true);
        if (opzione == "Option1") banco.scrivi("text17", "Furgone");
        const size_t prima = stampanti.stampati.size();
        banco.premi("command1");
        ASSERT_EQ(stampanti.stampati.size(), prima + 1) << banco.ultimoMessaggio().toStdString();
        bool ammortizzato = false;
        for (const ElementoReport& e : stampanti.stampati.back().pagine()[0].elementi) {
            if (e.tipo != ElementoReport::Tipo::Testo) continue;
            const QString t = e.testo.trimmed();
            EXPECT_LE(e.x + e.testo.size() * MisuraPassoFisso::larghezzaCarattere(e.carattere), kLarghezzaA4 - 10 + 1e-6)
                << e.testo.toStdString();
            ammortizzato |= t.endsWith("2.000,00 ammort.");
        }
        EXPECT_TRUE(ammortizzato);
    }
}

// The list tells its progress asset by asset, so that a long list shows its bar and can be stopped.
TEST_F(FinestreBeni, LElencoDeiBeniDiceIlSuoAvanzamentoEPuoEssereFermato) {
    AssicuraApplicazioneFinestre();
    registra(bene("Furgone"));
    registra(bene("Moto", 100000, 50));
    struct Elenco : ELENBENE {
        using ELENBENE::compila;
    } elenco;
    for (const qint64 fermaA : {0, 1}) {  // 0: never stopped
        SCOPED_TRACE(fermaA);
        qint64 chiamate = 0;
        DocumentoReport doc;
        const EsitoReport esito = elenco.compila(doc, [&](qint64 fatti, qint64) {
            chiamate = fatti;
            return fatti != fermaA;
        });
        EXPECT_EQ(chiamate, fermaA ? fermaA : 2);
        EXPECT_EQ(esito.tipo, fermaA ? EsitoReport::Tipo::Annullato : EsitoReport::Tipo::Pronto);
    }
}

// In the manual plan the last row goes even when its depreciation was recorded; the saved plan ends one row
// earlier and that position keeps no recorded flag.
TEST_F(FinestreBeni, PianoManualeTogliLUltimaRigaRegistrata) {
    AssicuraApplicazioneFinestre();
    const QString nome = registra(bene("Moto", 100000, 100));
    ASSERT_EQ(ammortizza({2024, "", "", false}), 1);
    ASSERT_EQ(ammortizza({2025, "", "", false}), 1);
    ASSERT_EQ(letto(nome).ultimaRiga, 1);
    PIANOBENE finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text17", "Moto").esci("text17");
    auto* griglia = banco.campo<VistaPiano>("TDBGrid1");
    ASSERT_EQ(griglia->model()->rowCount(), 2);
    const int beep = servizi.beep_;
    banco.premi("Command4");
    EXPECT_EQ(servizi.beep_, beep);
    EXPECT_EQ(griglia->model()->rowCount(), 1);
    banco.premi("command2");
    EXPECT_EQ(banco.testo("text17"), "");
    const RecBA r = letto(nome);
    EXPECT_EQ(r.pianoManuale, 1);
    EXPECT_EQ(r.ultimaRiga, 0);
    EXPECT_EQ(r.pianoRegistrato[0], 1);
    EXPECT_EQ(r.pianoAnno[0], 2024);
    EXPECT_EQ(r.pianoRegistrato[1], 0);
    EXPECT_EQ(r.pianoAnno[1], 0);
    EXPECT_EQ(r.pianoQuotaTotale[1], 0);
}

// The manual plan writes every row as the grid shows it, and each position keeps the recorded flag stored there:
// the recorded 2027 row removed and added again, its rate and note typed, is written as typed. A row recorded at
// another workstation after the window loaded the asset refuses the save, named, and the typed values stay in
// the grid.
TEST_F(FinestreBeni, PianoManualeScriveLeRigheComeMostrate) {
    AssicuraApplicazioneFinestre();
    const QString nome = registra(bene("Auto", 80000, 20, "15/06/2026"));
    ASSERT_EQ(ammortizza({2026, "", "", false}), 1);
    PIANOBENE finestra;
    BancoProva banco(finestra, servizi);
    auto* griglia = banco.campo<VistaPiano>("TDBGrid1");
    // Types `testo` into the cell of row `riga`, column `colonna`, as a person does: a click on it, the keys
    // (the first opens the cell), Enter.
    const auto scriviCella = [&](int riga, int colonna, const QString& testo) {
        const QModelIndex i = griglia->model()->index(riga, colonna);
        static_cast<QAbstractItemView*>(griglia)->scrollTo(i);  // the note is off to the right
        ClicDelMouse(griglia->viewport(), griglia->visualRect(i).center());
        banco.digita("TDBGrid1", testo.left(1)).digita("cella", testo.mid(1)).tasto("cella", Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the next cell's editor is the only one
    };
    const auto cella = [&](int riga, int colonna) { return griglia->model()->index(riga, colonna).data().toString(); };

    // The window opened on the plan with 2026 recorded; another workstation records 2027 meanwhile.
    banco.scrivi("text17", "Auto").esci("text17");
    ASSERT_EQ(griglia->model()->rowCount(), 6);
    ASSERT_EQ(ammortizza({2027, "", "", false}), 1);
    scriviCella(1, cp::PercNormale, "25");
    EXPECT_EQ(cella(1, cp::QuotaTotale), "200,00");
    const RecBA prima = letto(nome);
    servizi.messaggi.clear();
    banco.clicca("command2");
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo,
              QStringLiteral("L'ammortamento dell'anno 2027 di questo bene è stato registrato nel frattempo da "
                             "un'altra postazione: il piano non è stato registrato. Per vedere il piano aggiornato "
                             "scegliere di nuovo il bene."));
    const RecBA dopo = letto(nome);
    EXPECT_EQ(dopo.pianoPercNormale, prima.pianoPercNormale);
    EXPECT_EQ(dopo.pianoQuotaTotale, prima.pianoQuotaTotale);
    EXPECT_EQ(dopo.pianoManuale, 0);
    EXPECT_EQ(banco.testo("text17"), "Auto");
    EXPECT_EQ(cella(1, cp::QuotaTotale), "200,00");

    // Loaded again with 2026 and 2027 recorded: "Elimina riga" down to 2026, "Inserisci riga", rate and note.
    banco.scrivi("text17", "Auto").esci("text17");
    ASSERT_EQ(griglia->model()->rowCount(), 6);
    for (int i = 0; i < 5; ++i) banco.clicca("Command4");
    ASSERT_EQ(griglia->model()->rowCount(), 1);
    banco.clicca("Command1");
    ASSERT_EQ(griglia->model()->rowCount(), 2);
    scriviCella(1, cp::PercNormale, "25");
    scriviCella(1, cp::Nota, "rivisto");
    EXPECT_EQ(cella(1, cp::QuotaTotale), "200,00");
    servizi.messaggi.clear();
    banco.clicca("command2");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
    EXPECT_EQ(banco.testo("text17"), "");
    const RecBA r = letto(nome);
    EXPECT_EQ(r.pianoManuale, 1);
    EXPECT_EQ(r.ultimaRiga, 1);
    EXPECT_EQ(r.pianoAnno[0], 2026);  // the neighbour, recorded, as it was
    EXPECT_EQ(r.pianoQuotaTotale[0], 80);
    EXPECT_EQ(r.pianoRegistrato[0], 1);
    EXPECT_EQ(r.pianoAnno[1], 2027);
    EXPECT_EQ(r.pianoPercNormale[1], 25);
    EXPECT_EQ(r.pianoQuotaNormale[1], 200);
    EXPECT_EQ(r.pianoQuotaTotale[1], 200);
    EXPECT_EQ(r.pianoNota[1], "rivisto");
    EXPECT_EQ(r.pianoRegistrato[1], 1);
    EXPECT_EQ(r.pianoAnno[2], 0);
    EXPECT_EQ(r.pianoQuotaTotale[2], 0);
    EXPECT_EQ(r.descrizione, "Auto");
    EXPECT_EQ(r.importoDaAmmortizzare, 800);
}

// The result lines of the depreciation run, of its cancellation and of the summary show whole in their list,
// its scroll bar shown, at the size the window opens with.
TEST_F(FinestreBeni, LeRigheDeiRisultatiStannoNellaLista) {
    AssicuraApplicazioneFinestre();
    for (int i = 0; i < 30; ++i) registra(bene(QStringLiteral("Bene %1").arg(i, 2, 10, QLatin1Char('0'))));
    ASSERT_EQ(ammortizza({2024, "", "", false}), 30);
    const struct {
        std::function<QWidget*()> crea;
        const char* anno;  // a year with lines to show
    } finestre[] = {{[] { return new AMMBENE; }, "2025"}, {[] { return new ANNAMM; }, "2024"},
                    {[] { return new RIEPBENE; }, "2024"}};
    for (const auto& c : finestre) {
        std::unique_ptr<QWidget> f(c.crea());
        BancoProva banco(*f, servizi);
        SCOPED_TRACE(f->objectName().toStdString());
        banco.scrivi("text1", c.anno).clicca("command3");
        auto* lista = banco.campo<QListWidget>("List1");
        ASSERT_GE(lista->count(), 1);
        QCoreApplication::processEvents();
        const QString riga = lista->item(0)->text();
        EXPECT_EQ(riga.size(), 45);
        const int margine = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
        EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
        EXPECT_GE(lista->viewport()->width() - 2 * margine,
                  QFontMetrics(lista->font()).horizontalAdvance(riga))
            << riga.toStdString();
    }
}

// The purchase date, and the disposal date, left for a while, not for another field of the window (another
// window in front, the edit menu of a right click): the field keeps the working year's mask, and a date pasted at
// the caret from the menu is the date written.
TEST_F(FinestreBeni, LaDataLasciataPerUnMomentoTieneLaMaschera) {
    AssicuraApplicazioneFinestre();
    InstallaMenuContesto();
    sessione().annoContabile = "2024";
    sessione().mascheraDataAnno = QStringLiteral("__/__/2024");
    struct Caso {
        const char* nome;
        std::function<void(BancoProva&, QWidget&)> altrove;
        const char* atteso;
        const char* uscendo;  // once left for the next field
    };
    const Caso casi[] = {
        {"another window in front",
         [](BancoProva&, QWidget& finestra) {
             UnAltraFinestraDavanti(finestra);
         },
         "__/__/2024", "20/01/2025"},
        {"pasted from the edit menu",
         [](BancoProva&, QWidget& finestra) {
             QApplication::clipboard()->setText(QStringLiteral("0103"));
             DalMenuModifica(finestra, finestra.findChild<QWidget*>(QStringLiteral("text4")), QStringLiteral("Incolla"));
         },
         "01/03/2024", "01/03/2024"},
    };
    const struct {
        std::function<QWidget*()> crea;
        const char* primaDellaData;  // the field the Tab key leaves for the date
    } finestre[] = {{[] { return new REGBENE; }, "text3"}, {[] { return new DIMISBENE; }, "text17"}};
    for (const auto& f : finestre) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            std::unique_ptr<QWidget> aperta(f.crea());
            QWidget& finestra = *aperta;
            SCOPED_TRACE(finestra.objectName().toStdString());
            BancoProva banco(finestra, servizi);
            finestra.activateWindow();
            QCoreApplication::processEvents();
            banco.tab(f.primaDellaData, 1);
            ASSERT_EQ(banco.fuoco(), banco.campo("text4"));
            ASSERT_EQ(banco.testo("text4"), "__/__/2024");
            c.altrove(banco, finestra);
            EXPECT_EQ(banco.fuoco(), banco.campo("text4"));
            EXPECT_EQ(banco.testo("text4"), QLatin1String(c.atteso));
            EXPECT_TRUE(servizi.messaggi.empty());
            // Left for the next field, the date typed stays and an untouched mask becomes today's date.
            banco.esci("text4");
            QCoreApplication::processEvents();
            EXPECT_EQ(banco.testo("text4"), QLatin1String(c.uscendo));
        }
    }
}

// A purchase date the field refuses, the save clicked with the mouse straight from the field: the refusal is
// said, the focus goes back to the date and nothing is written, in the registration and in the change.
TEST_F(FinestreBeni, UnaDataRifiutataNonVieneRegistrata) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(registra(bene("Furgone")), "00001");
    const struct {
        std::function<QWidget*()> crea;
        std::function<void(BancoProva&)> prepara;
    } casi[] = {
        {[] { return new REGBENE; },
         [](BancoProva& banco) {
             banco.scrivi("text1", "Tornio").esci("text1");
             banco.scrivi("text4", "01/03/2024").esci("text4");
             banco.scrivi("text6", "1000").esci("text6");
             banco.scrivi("text9", "20").esci("text9");
             banco.premi("command1");
         }},
        {[] { return new VARBENE; },
         [](BancoProva& banco) { banco.scrivi("text17", "Furgone").esci("text17"); }},
    };
    for (const auto& c : casi) {
        std::unique_ptr<QWidget> f(c.crea());
        SCOPED_TRACE(f->objectName().toStdString());
        BancoProva banco(*f, servizi);
        f->activateWindow();
        QCoreApplication::processEvents();
        c.prepara(banco);
        const QString descrizione = banco.testo("text1");
        servizi.messaggi.clear();
        banco.scrivi("text4", "31022024").clicca("command2");
        QCoreApplication::processEvents();
        ASSERT_FALSE(servizi.messaggi.empty());
        EXPECT_EQ(banco.ultimoMessaggio(), "La data inserita non è valida");
        EXPECT_EQ(banco.fuoco(), banco.campo("text4"));
        EXPECT_EQ(banco.testo("text1"), descrizione);
        EXPECT_EQ(banco.testo("text4"), "31/02/2024");
        EXPECT_EQ(letto("00001").dataAcquisto, "15/06/2024");
        EXPECT_FALSE(ApriBA());
        EXPECT_EQ(sessione().ba.trova(0, QStringLiteral("00002")).stato, stato::NonTrovato);
        ChiudiBA();
    }
}

// The decimal point of the numeric keypad types a comma in every field of the asset windows, the descriptions and
// the notes as well as the amounts.
TEST_F(FinestreBeni, IlPuntoDelTastierinoScriveUnaVirgola) {
    AssicuraApplicazioneFinestre();
    const struct {
        std::function<QWidget*()> crea;
        QStringList campi;
    } finestre[] = {
        {[] { return new REGBENE; }, {"text1", "text2", "text3", "text5", "text6", "text10"}},
        {[] { return new VARBENE; }, {"text17", "text1", "text10"}},
        {[] { return new PIANOBENE; }, {"text17"}},
    };
    for (const auto& f : finestre) {
        std::unique_ptr<QWidget> finestra(f.crea());
        SCOPED_TRACE(finestra->objectName().toStdString());
        BancoProva banco(*finestra, servizi);
        for (const QString& campo : f.campi) {
            SCOPED_TRACE(campo.toStdString());
            banco.scrivi(campo, "2").tasto(campo, Qt::Key_Period, Qt::KeypadModifier).digita(campo, "5");
            EXPECT_TRUE(banco.testo(campo).startsWith("2,5")) << banco.testo(campo).toStdString();
        }
    }
}

}  // namespace
}  // namespace plimo::prova
