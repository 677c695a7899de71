#include "stampanti_prova.h"
#include "piano_prova.h"
#include "banco_prova.h"
#include "../shell/finestre_prova.h"

#include "accounts/registrazione_conto.h"
#include "accounts/ui/REGFACIL.h"
#include "accounts/ui/RPC.h"
#include "accounts/ui/STPC.h"
#include "accounts/ui/finestre_voce.h"
#include "common/ui/campi/ricerca_dialogo.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/antep.h"
#include "common/ui/campi/campo_conto.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/disegno_report.h"
#include "common/ui/menu_contesto.h"

#include <QApplication>
#include <functional>
#include <memory>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTimer>
#include <QMouseEvent>
#include <QScrollBar>

namespace plimo::prova {
namespace {

void tasto(QWidget* w, int key, const QString& testo = {}) {
    QKeyEvent premuto(QEvent::KeyPress, key, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &premuto);
}
void digita(QWidget* w, const QString& testo) {
    for (QChar c : testo) tasto(w, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_Space, QString(c));
}

// Types an amount key by key; "." comes from the numeric keypad.
void digitaImporto(QWidget* w, const QString& testo) {
    for (QChar c : testo) {
        const int key = c == u'.' ? Qt::Key_Period : c == u',' ? Qt::Key_Comma : c == u'-' ? Qt::Key_Minus
                                                                                              : Qt::Key_0 + (c.unicode() - '0');
        QKeyEvent premuto(QEvent::KeyPress, key, c == u'.' ? Qt::KeypadModifier : Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &premuto);
    }
}

class FinestrePianoConti : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
    }
};

TEST_F(FinestrePianoConti, DialogoDiRicercaRestituisceLaRigaScelta) {
    scriviVoce("00060", "Rossi & figli", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005", "Roma");
    testoRicerca() = "ros";
    DialogoRicerca d(TipoRicerca::Ricerca2);
    ASSERT_EQ(d.lista()->count(), 1);
    EXPECT_EQ(d.lista()->item(0)->text(), "Rossi & figli                  Roma");
    tasto(&d, Qt::Key_Return);
    EXPECT_EQ(risultatoRicerca(), "Rossi & figli" + QString(17, ' '));

    testoRicerca() = "Zeta";
    DialogoRicerca vuoto(TipoRicerca::Ricerca2);
    EXPECT_EQ(vuoto.lista()->count(), 0);
    tasto(&vuoto, Qt::Key_Return);
    EXPECT_EQ(risultatoRicerca(), "");

    testoRicerca() = "Iva";
    DialogoRicerca esc(TipoRicerca::Ricerca1);
    tasto(&esc, Qt::Key_Escape);
    EXPECT_EQ(risultatoRicerca(), "");
}

TEST_F(FinestrePianoConti, RicercaFSenzaArchivioMostraUnaListaVuota) {
    RICERCAF d;  // a company without `ff` yet: the open failure is reported, the list is empty
    EXPECT_EQ(d.lista()->count(), 0);
    tasto(&d, Qt::Key_Return);
    EXPECT_EQ(risultatoRicerca(), "");
}

TEST_F(FinestrePianoConti, IlCampoCompletaDigitando) {
    CampoConto campo;
    CollegaRicercheConto(campo, TipoCampoConto::QualsiasiVoce);
    campo.show();
    digita(&campo, "iv");
    EXPECT_EQ(campo.text(), "iv");
    digita(&campo, "a v");
    EXPECT_EQ(campo.text(), "Iva vendite");
    EXPECT_EQ(campo.selectedText(), "endite");
    tasto(&campo, Qt::Key_Backspace);  // removes the selected tail
    EXPECT_EQ(campo.text(), "Iva v");
}

TEST_F(FinestrePianoConti, RPCRegistraUnSottocontoSottoIlContoScelto) {
    RPC w;
    w.show();
    EXPECT_TRUE(w.Option3->isChecked());
    EXPECT_TRUE(w.List1->isHidden());
    const auto trovati = w.List2->findItems("Imposta Valore Aggiunto", Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1);
    w.List2->setCurrentItem(trovati[0]);
    w.text1->setText("Banca");
    w.text6->setText("1.000,50");
    w.command1->click();
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_EQ(w.text1->text(), "");
    ASSERT_EQ(sessione().pc.trova(0, "00051"), 0);
    EXPECT_EQ(sessione().pc.r.codiceCompleto, "000020000800051");
    EXPECT_EQ(sessione().pc.r.saldoIniziale, 1000.5);

    w.Option1->click();
    EXPECT_TRUE(w.Option5->isChecked());
    w.text1->setText("Immobilizzazioni");
    w.command1->click();
    EXPECT_EQ(w.List1->findItems("Immobilizzazioni", Qt::MatchExactly).size(), 1);
}

// RPC through clicks and keys: a level chosen empties the fields; an entry whose number is already in the chart
// is reported, left unwritten with its number used, and the fields are emptied as after a save; the next entry
// takes the following number.
TEST_F(FinestrePianoConti, RPCNumeroGiaNelPianoSvuotaICampiELasciaIlNumero) {
    AssicuraApplicazioneFinestre();
    scriviVoce("00051", "Venuta dall'anno prima", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008");
    RPC w;
    BancoProva banco(w, servizi);
    w.activateWindow();
    const auto opzione = [&](const char* nome) {
        ClicDelMouse(banco.campo(nome), QPoint(6, banco.campo(nome)->height() / 2));
    };
    banco.scrivi("text1", "Banca").scrivi("text6", "12");
    opzione("Option2");
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(banco.testo("text1"), "");
    EXPECT_EQ(banco.testo("text6"), "");
    EXPECT_EQ(banco.testo("Label7"), "Mastro associato");
    opzione("Option3");
    const auto iva = w.List2->findItems("Imposta Valore Aggiunto", Qt::MatchExactly);
    ASSERT_EQ(iva.size(), 1);
    ClicDelMouse(w.List2->viewport(), w.List2->visualItemRect(iva[0]).center());
    banco.scrivi("text1", "Banca").scrivi("text6", "5").clicca("command1");
    ASSERT_EQ(banco.messaggi().size(), 1u);
    EXPECT_NE(banco.ultimoMessaggio(), "");
    EXPECT_EQ(banco.testo("text1"), "");
    EXPECT_EQ(banco.testo("text6"), "");
    auto& pc = sessione().pc;
    EXPECT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Banca"), Lettura::Assente);
    ASSERT_EQ(pc.cerca(ChiaveNome, "00051"), Lettura::Trovato);
    EXPECT_EQ(pc.r.descrizione, "Venuta dall'anno prima");

    banco.scrivi("text1", "Banca").clicca("command1");
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Banca"), Lettura::Trovato);
    EXPECT_EQ(pc.nome, "00052");
    EXPECT_EQ(pc.r.codiceCompleto, "000020000800052");
}

// The opening balance of RPC and VARPC: what is stored, or the refusal that stores nothing. VARPC adds the
// final balance to the totals posted (300,00 debit, 100,00 credit) in whole cents.
TEST_F(FinestrePianoConti, SaldoInizialeDigitatoInRPCEVARPC) {
    struct Caso {
        const char* testo;
        bool dallaTastiera;  // typed key by key (the keypad's "."), or put in as a whole
        std::optional<qint64> centesimi;
    };
    const Caso casi[] = {
        {"12.50", true, 1250},
        {"-0.05", true, -5},
        {"", false, 0},
        {"1.234,5", false, 123450},
        {"999.999.999,99", false, 99'999'999'999},
        {"1e3", false, std::nullopt},
        {"12,345", false, std::nullopt},
        {"1e300", false, std::nullopt},
        {"1.000.000.000", false, std::nullopt},  // ten whole digits
    };
    auto scrivi = [](CampoImporto* campo, const Caso& c) {
        campo->clear();
        if (c.dallaTastiera) digitaImporto(campo, QString::fromLatin1(c.testo));
        else campo->setText(QString::fromLatin1(c.testo));
    };
    auto& pc = sessione().pc;
    RPC nuova;
    VARPC variazione;
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        servizi.messaggi.clear();
        const QString descrizione = QStringLiteral("Banca %1").arg(++n);
        nuova.List2->setCurrentItem(nuova.List2->findItems("Imposta Valore Aggiunto", Qt::MatchExactly).value(0));
        nuova.text1->setText(descrizione);
        scrivi(nuova.text6, c);
        nuova.command1->click();
        if (!c.centesimi) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, "L'importo inserito non è valido");
            EXPECT_EQ(nuova.text1->text(), descrizione);  // what was typed stays
            EXPECT_NE(pc.trova(1, descrizione), 0);
            ASSERT_FALSE(Registra({Livello::Sottoconto, descrizione, {}, {}, "Imposta Valore Aggiunto"}).isEmpty());
        } else {
            EXPECT_TRUE(servizi.messaggi.empty());
            ASSERT_EQ(pc.trova(1, descrizione), 0);
            EXPECT_EQ(pc.r.saldoIniziale, *c.centesimi / 100.0);
            EXPECT_EQ(pc.r.saldoFinale, *c.centesimi / 100.0);
        }
        ASSERT_EQ(pc.trova(1, descrizione), 0);
        const QString numero = pc.nome;
        scriviTotali(numero, 7, 300, 100);

        servizi.messaggi.clear();
        variazione.text7->setText(descrizione);
        variazione.trovaVoce();
        EXPECT_EQ(variazione.text6->text(), "7,00");
        scrivi(variazione.text6, c);
        variazione.registra();
        ASSERT_EQ(pc.trova(0, numero), 0);
        if (!c.centesimi) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, "L'importo inserito non è valido");
            EXPECT_EQ(pc.r.saldoIniziale, 7);
            EXPECT_EQ(pc.r.saldoFinale, 207);
        } else {
            EXPECT_TRUE(servizi.messaggi.empty());
            EXPECT_EQ(pc.r.saldoIniziale, *c.centesimi / 100.0);
            EXPECT_EQ(pc.r.saldoFinale, (*c.centesimi + 20000) / 100.0);
        }
    }
}

// The record locks of the year's archives cannot be taken (their lock file is a folder): "Registra" of RPC and
// VARPC shows the archive-error report, writes nothing and keeps what was typed.
TEST_F(FinestrePianoConti, RegistraSenzaBloccoMostraLErroreDegliArchivi) {
    scriviVoce("00060", "Cassa", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00002", "00008");
    const QString blocchi = cartella.file("2024AB.lck");
    QFile::remove(blocchi);
    ASSERT_TRUE(QDir().mkdir(blocchi));
    auto controlla = [&](const char* finestra) {
        SCOPED_TRACE(finestra);
        ASSERT_EQ(servizi.messaggi.size(), 2u);
        EXPECT_EQ(servizi.messaggi[0].testo, "ERRORE DISCO");
        EXPECT_EQ(servizi.messaggi[1].titolo, "Errore durante operazione sugli archivi");
        servizi.messaggi.clear();
    };

    RPC nuova;
    nuova.List2->setCurrentItem(nuova.List2->findItems("Imposta Valore Aggiunto", Qt::MatchExactly).value(0));
    nuova.text1->setText("Banca");
    nuova.text6->setText("10,00");
    nuova.command1->click();
    controlla("RPC");
    EXPECT_EQ(nuova.text1->text(), "Banca");
    EXPECT_EQ(nuova.text6->text(), "10,00");
    EXPECT_NE(sessione().pc.trova(1, "Banca"), 0);
    ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 50);

    VARPC variazione;
    variazione.text7->setText("Cassa");
    variazione.trovaVoce();
    variazione.text6->setText("10,00");
    variazione.registra();
    controlla("VARPC");
    EXPECT_EQ(variazione.text6->text(), "10,00");
    ASSERT_EQ(sessione().pc.trova(0, "00060"), 0);
    EXPECT_EQ(sessione().pc.r.saldoIniziale, 0);
}

TEST_F(FinestrePianoConti, VISPCMostraEPoiNascondeLaRigaDelConto) {
    VISPC w;
    w.show();
    w.text1->setText("Iva acquisti");
    w.risolvi();
    EXPECT_EQ(w.Label4->text(), "Debiti");
    EXPECT_EQ(w.Label3->text(), "Imposta Valore Aggiunto");
    EXPECT_FALSE(w.Label3->isHidden());
    EXPECT_EQ(w.Label18->text(), "0,00");
    w.text1->setText("Costi");
    w.risolvi();
    EXPECT_EQ(w.Label4->text(), "economico");
    EXPECT_TRUE(w.Label3->isHidden());
}

// Answers the next modal dialog with `tasto` once it is shown; `aperti` counts the dialogs answered.
void rispondiAlDialogo(int tasto, int& aperti) {
    QTimer::singleShot(0, [tasto, &aperti] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            ++aperti;
            QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier);
            QApplication::sendEvent(d, &premuto);
        }
    });
}

TEST_F(FinestrePianoConti, F5NelCampoDelContoCercaEPoiControllaLaVoce) {
    VISPC w;
    w.show();
    w.text1->setText("Iva acq");
    int aperti = 0;
    rispondiAlDialogo(Qt::Key_Return, aperti);
    tasto(w.text1, Qt::Key_F5);
    EXPECT_EQ(aperti, 1);
    EXPECT_EQ(w.text1->text().trimmed(), "Iva acquisti");
    EXPECT_EQ(w.Label4->text(), "Debiti");  // the window's own check ran on the choice

    // A field without F9 lets the key through: no dialog opens.
    VARPC v;
    v.show();
    rispondiAlDialogo(Qt::Key_Escape, aperti);
    tasto(v.text7, Qt::Key_F9);
    QCoreApplication::processEvents();
    EXPECT_EQ(aperti, 1);
}


TEST_F(FinestrePianoConti, STPCStampaOMostraLAnteprimaDelPiano) {
    StampantiProva stampanti;
    sessione().dataOdierna = "03/04/2024";
    STPC w;
    w.show();
    w.command1->click();
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList righe = stampanti.stampati[0].righe(0);
    ASSERT_GT(righe.size(), 5);
    EXPECT_EQ(righe[1], RigaTitolo("03/04/2024", 1));
    EXPECT_EQ(righe[4], TitoliColonne());

    // With the preview the document goes to ANTEP instead of the printer.
    w.Check3->setChecked(true);
    QStringList inAnteprima;
    QTimer::singleShot(0, [&inAnteprima] {
        if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
            inAnteprima = a->documento().righe(0);
            a->reject();
        }
    });
    w.command1->click();
    EXPECT_EQ(inAnteprima, righe);
    EXPECT_EQ(stampanti.stampati.size(), 1u);
}


// The edit menu (right click) in VARPC: the focus it hands back to the account field is no new entry, so the
// description and the balance read from the entry stay and are copied and pasted by the menu. Entering the
// account field again with the mouse starts over.
TEST_F(FinestrePianoConti, VARPCIlMenuDiModificaLasciaLaVoceLetta) {
    AssicuraApplicazioneFinestre();
    InstallaMenuContesto();
    ASSERT_EQ(Registra({Livello::Sottoconto, "Banca", {}, {}, "Imposta Valore Aggiunto"}), "00051");
    ASSERT_EQ(sessione().pc.trova(0, "00051"), 0);
    scriviTotali("00051", 7, 300, 100);
    VARPC finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();  // the menu hands the focus back within the active window
    QCoreApplication::processEvents();
    const auto dalMenu = [&](const char* nome, const char* voce) {
        QWidget* campo = banco.campo(QLatin1String(nome));
        DalMenuModifica(finestra, campo, QString::fromUtf8(voce));
        finestra.activateWindow();  // the window system gives the window back its focus when the menu closes
        elabora();
        EXPECT_EQ(QApplication::focusWidget(), campo);
    };
    // The account typed and copied from its own field: the menu neither looks it up nor starts it over.
    QApplication::clipboard()->clear();
    banco.scrivi("text7", "Banca");
    dalMenu("text7", "Seleziona tutto");
    dalMenu("text7", "Copia");
    EXPECT_EQ(QApplication::clipboard()->text(), "Banca");
    EXPECT_EQ(banco.testo("text7"), "Banca");
    EXPECT_EQ(banco.testo("text1"), "");
    banco.esci("text7");
    elabora();
    ASSERT_EQ(banco.testo("text1"), "Banca");
    ASSERT_EQ(banco.testo("text6"), "7,00");

    // What the entry shows is copied and pasted by the menu and stays.
    dalMenu("text6", "Seleziona tutto");
    dalMenu("text6", "Copia");
    EXPECT_EQ(QApplication::clipboard()->text(), "7,00");
    dalMenu("text1", "Seleziona tutto");
    dalMenu("text1", "Copia");
    dalMenu("text1", "Incolla");
    EXPECT_EQ(QApplication::clipboard()->text(), "Banca");
    EXPECT_EQ(banco.testo("text1"), "Banca");
    EXPECT_EQ(banco.testo("text6"), "7,00");
    EXPECT_TRUE(servizi.messaggi.empty());

    // A right click in the account field enters it: the change starts over, and the account pasted there is
    // looked up again on leaving it.
    dalMenu("text7", "Seleziona tutto");
    EXPECT_EQ(banco.testo("text1"), "");
    EXPECT_EQ(banco.testo("text6"), "");
    dalMenu("text7", "Incolla");
    EXPECT_EQ(banco.testo("text7"), "Banca");
    banco.esci("text7");
    elabora();
    EXPECT_EQ(banco.testo("text1"), "Banca");
    EXPECT_EQ(banco.testo("text6"), "7,00");
}

// VISPC driven by keys: Enter or Tab shows the entry named, an unknown description gives one beep and empty
// values, an empty field nothing at all; a customer shows its mastro and conto, a mastro hides the conto line.
TEST_F(FinestrePianoConti, VISPCDaTastiera) {
    AssicuraApplicazioneFinestre();
    VISPC finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    struct Caso {
        const char* descrizione;
        int tasto;
        int beep;
        const char *mastro, *conto;  // nullptr: no conto line (or none shown)
        const char* saldo;
    };
    const Caso casi[] = {
        {"Iva acquisti", Qt::Key_Return, 0, "Debiti", "Imposta Valore Aggiunto", "0,00"},
        {"Iva acq", Qt::Key_Tab, 1, "", nullptr, ""},
        {"Crediti", Qt::Key_Tab, 0, "patrimoniale", nullptr, "0,00"},
        {"", Qt::Key_Tab, 0, "", nullptr, ""},
        {"Nessuna voce", Qt::Key_Return, 1, "", nullptr, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        const int prima = servizi.beep_;
        QLineEdit* campo = banco.campo<QLineEdit>("text1");
        prova::MossaVerso(campo, Qt::MouseFocusReason);
        campo->setText(QString::fromUtf8(c.descrizione));
        banco.tasto("text1", c.tasto);
        elabora();
        EXPECT_EQ(servizi.beep_ - prima, c.beep);
        EXPECT_EQ(banco.testo("Label4"), QString::fromUtf8(c.mastro));
        EXPECT_EQ(banco.testo("Label18"), QString::fromUtf8(c.saldo));
        // Nothing shown leaves the conto line as it stood.
        if (*c.saldo) { EXPECT_EQ(banco.campo("Label3")->isVisible(), c.conto != nullptr); }
        if (c.conto) { EXPECT_EQ(banco.testo("Label3"), QString::fromUtf8(c.conto)); }
    }
    EXPECT_TRUE(servizi.messaggi.empty());
}


// F5 in a field of customers, suppliers and agents opens the search: the user picks with Enter (after moving
// with Down), with a double click on a row, or leaves with Esc, from the list that holds the focus; the choice
// comes back into the field, Esc leaves it empty. The dialog shows its widest row whole, a long town included.
TEST_F(FinestrePianoConti, F5DalCampoSceltaConTastiEDoppioClic) {
    scriviVoce("00060", "Rossi & figli costruzioni srl", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001",
               "00005", "San Giovanni in Persiceto");
    scriviVoce("00061", "Bianchi spa", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006", "Milano");
    enum class Azione { Invio, GiuEInvio, DoppioClicSullaSeconda, Esc };
    struct Caso {
        const char* digitato;
        Azione azione;
        QString atteso;
    };
    const QString rossi = "Rossi & figli costruzioni srl ";
    const QString bianchi = QString("Bianchi spa").leftJustified(30);
    const Caso casi[] = {
        {"Rossi", Azione::Invio, rossi},
        {"", Azione::GiuEInvio, rossi},
        {"", Azione::DoppioClicSullaSeconda, rossi},
        {"Bianchi", Azione::Esc, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        QWidget finestra;
        auto* campo = new CampoConto(&finestra);
        CollegaRicercheConto(*campo, TipoCampoConto::ClienteFornitoreAgente);
        finestra.show();
        campo->setFocus();
        campo->setText(c.digitato);
        bool aperto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DialogoRicerca*>(QApplication::activeModalWidget());
            if (!d) return;
            aperto = true;
            QListWidget* lista = d->lista();
            d->activateWindow();  // as the window system activates a dialog it shows
            QCoreApplication::processEvents();
            EXPECT_EQ(campo->text(), "");  // emptied while the dialog is open
            EXPECT_EQ(QApplication::focusWidget(), lista);
            EXPECT_LE(lista->sizeHintForColumn(0), lista->viewport()->width());
            EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
            QWidget* fuoco = QApplication::focusWidget() ? QApplication::focusWidget() : lista;
            switch (c.azione) {
            case Azione::Invio: tasto(fuoco, Qt::Key_Return); break;
            case Azione::GiuEInvio:
                tasto(fuoco, Qt::Key_Down);
                tasto(fuoco, Qt::Key_Return);
                break;
            case Azione::DoppioClicSullaSeconda: {
                const QPoint p = lista->visualItemRect(lista->item(1)).center();
                for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                    QMouseEvent e(t, p, lista->viewport()->mapToGlobal(p), Qt::LeftButton,
                                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(lista->viewport(), &e);
                }
                break;
            }
            case Azione::Esc: tasto(fuoco, Qt::Key_Escape); break;
            }
            if (d->isVisible()) d->reject();  // the key did nothing: the test fails on the field
        });
        tasto(campo, Qt::Key_F5);
        EXPECT_TRUE(aperto);
        EXPECT_EQ(campo->text(), c.atteso);
    }
}

// A name that is in no entry, typed into the account field of the windows that check it when it is left, then
// the window left by "Annulla" or its close box: no beep, no message, the window closed.
TEST_F(FinestrePianoConti, UnNomeSbagliatoNonTrattieneAnnullaNeLaChiusura) {
    AssicuraApplicazioneFinestre();
    struct Caso {
        const char* finestra;
        std::function<QWidget*()> crea;
        const char* campo;
        const char* annulla;
    };
    const Caso casi[] = {
        {"REGFACIL", [] { return new REGFACIL; }, "text1", "Command3"},
        {"VARPC", [] { return new VARPC; }, "text7", "Command3"},
        {"anpc", [] { return new anpc; }, "text1", "command2"},
    };
    for (const Caso& c : casi) {
        for (const bool chiusura : {false, true}) {
            SCOPED_TRACE(std::string(c.finestra) + (chiusura ? " close box" : " Annulla"));
            std::unique_ptr<QWidget> finestra(c.crea());
            BancoProva banco(*finestra, servizi);
            finestra->activateWindow();
            QCoreApplication::processEvents();
            banco.scrivi(QLatin1String(c.campo), "Nessuno");
            servizi.beep_ = 0;
            servizi.messaggi.clear();
            if (chiusura) finestra->close();
            else banco.clicca(QLatin1String(c.annulla));
            QCoreApplication::processEvents();
            EXPECT_EQ(servizi.beep_, 0);
            EXPECT_TRUE(servizi.messaggi.empty());
            EXPECT_FALSE(finestra->isVisible());
        }
    }
}

}  // namespace
}  // namespace plimo::prova
