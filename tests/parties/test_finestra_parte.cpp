#include "parti_prova.h"

#include "data_cliccata_prova.h"

#include "banco_prova.h"
#include "archive/apertura_archivi.h"
#include "office/limiti_documento.h"
#include "office/ui/cancello_editori.h"
#include "office/ui/pagina_rtf.h"
#include "parties/registrazione_parte.h"
#include "parties/ui/finestra_parte.h"
#include "parties/ui/scheda_parte_finestra.h"
#include "common/ui/kit/dimensioni.h"
#include "common/ui/registro_finestre.h"
#include "common/ui/menu_contesto.h"

#include <QLabel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>

namespace plimo::prova {
namespace {

using FinestraParteProva = ConPiano;

// One open instalment of `conto`, due 31/12/2024, as long as a due-date line can be: the longest invoice number,
// an amount in the tens of millions.
template <class A, class Apri>
void Scadenza(A& archivio, Apri apri, void (*chiudi)(), const char* conto) {
    ASSERT_FALSE(apri(Dove::current()));
    auto& r = archivio.r2;
    r = {};
    r.numeroFattura = QStringLiteral("ABCDEFGHIJKLMNOP");
    r.dataFattura = QStringLiteral("20240115");
    r.conto = QString::fromLatin1(conto);
    r.importo = -12345678.9;
    r.dataScadenza = QStringLiteral("20241231");
    r.chiaveScadenzaConto = r.conto + r.dataScadenza;
    ASSERT_EQ(archivio.put(QStringLiteral("00000001"), PutInserisciOSostituisci), 0);
    chiudi();
}


TEST_F(FinestraParteProva, RegistraUnClienteDigitatoNeiCampi) {
    AssicuraApplicazioneFinestre();
    RegistraCancelloEditori();
    RCLIENTE finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_EQ(finestra.windowTitle(), "Registrazione cliente");
    banco.scrivi("text1", "Rossi Mario").esci("text1");
    banco.scrivi("text3", "Via Po 1");
    banco.scrivi("text6", "mi").esci("text6");
    banco.scrivi("TEXT7", "12a345").esci("TEXT7");  // the letter is refused; the number draws the warning
    EXPECT_EQ(banco.testo("TEXT7"), "12345");
    EXPECT_EQ(banco.ultimoMessaggio(), "La partita iva inserita non è corretta");
    auto* lista = banco.campo<QListWidget>("List1");
    ASSERT_GT(lista->count(), 1);  // the installation's payment conditions
    const QString condizione = lista->item(1)->text();
    lista->setCurrentRow(1);
    banco.scrivi("saldoiniz", "-12").tasto("saldoiniz", Qt::Key_Period, Qt::KeypadModifier).digita("saldoiniz", "5");
    banco.campo<QTextEdit>("RichTextBox1")->setHtml("<b>buon</b> cliente<img src=\"/etc/passwd\">");
    // The format buttons act on the selection of the notes.
    banco.campo<QTextEdit>("RichTextBox1")->selectAll();
    servizi.caratteriScelti.push_back({"Liberation Serif", 14, true, false, false, false});
    servizi.coloriScelti.push_back(0xFF0000);
    banco.premi("XPButton203").premi("XPButton202");
    banco.premi("command1");

    auto& pc = sessione().pc;
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Rossi Mario"), Lettura::Trovato);
    EXPECT_EQ(pc.nome, "00051");
    EXPECT_EQ(pc.r.indirizzo, "Via Po 1");
    EXPECT_EQ(pc.r.provincia, "MI");
    EXPECT_EQ(pc.r.partitaIva, "12345");
    EXPECT_EQ(pc.r.condizionePagamento, condizione);
    EXPECT_EQ(pc.r.saldoIniziale, -12.5);
    EXPECT_EQ(pc.r.saldoFinale, -12.5);
    // The note is kept as RTF, with its formatting.
    QTextEdit letta;
    QString motivo;
    ASSERT_EQ(MostraPaginaNelBox(letta, pc.r.note, motivo), EsitoPaginaMostrata::Intera) << motivo.toStdString();
    EXPECT_TRUE(letta.toPlainText().startsWith("buon cliente"));
    QTextCursor c(letta.document());
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_EQ(c.charFormat().fontPointSize(), 14);
    // Emptied for the next party.
    EXPECT_EQ(banco.testo("text1"), "");
    EXPECT_EQ(banco.testo("text3"), "");

    // The same name again is refused when the field is left.
    banco.scrivi("text1", "Rossi Mario").esci("text1");
    EXPECT_EQ(banco.ultimoMessaggio(), "Già registrato");
}

TEST_F(FinestraParteProva, SchedaApertaConIlNomeDaVisualizzare) {
    AssicuraApplicazioneFinestre();
    auto d = parte("Bianchi");
    d.email = "x@y.it?subject=a";
    ASSERT_EQ(Registra(Clienti(), d), "00051");
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00052");
    // The customers' due dates cannot be read: the card reports it and shows nothing of the party.
    {
        sessione().nomeDaVisualizzare = QString("Bianchi").leftJustified(30);
        VISCLI scheda;
        BancoProva banco(scheda, servizi);
        EXPECT_TRUE(banco.ultimoMessaggio().contains("scad. clienti"));
        EXPECT_EQ(banco.testo("Label1"), "");
    }
    ASSERT_FALSE(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)));
    ASSERT_FALSE(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)));
    servizi.messaggi.clear();
    sessione().nomeDaVisualizzare = QString("Bianchi").leftJustified(30);
    VISCLI scheda;
    BancoProva banco(scheda, servizi);
    EXPECT_TRUE(sessione().nomeDaVisualizzare.isEmpty());
    EXPECT_EQ(banco.testo("Label1"), "Bianchi");
    EXPECT_EQ(banco.testo("Label83"), "0,00");
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(banco.campo<QLabel>("Label41"), &doppio);
    ASSERT_EQ(servizi.documentiAperti.size(), 1u);
    EXPECT_EQ(servizi.documentiAperti[0], "mailto:x@y.it%3Fsubject%3Da");
    // A supplier's name: the customer's data stay, the due-date totals go.
    banco.scrivi("text1", "Verdi").esci("text1");
    EXPECT_EQ(banco.testo("Label1"), "Bianchi");
    EXPECT_EQ(banco.testo("Label83"), "");
}

// A name the card does not take (a party of the other kind, an ordinary name of nothing) beeps and gives the focus
// back to the name: the due-date lists and their totals go, the rest of the card keeps the party shown before.
TEST_F(FinestraParteProva, UnNomeRifiutatoLasciaLaSchedaPrecedenteSenzaScadenze) {
    AssicuraApplicazioneFinestre();
    auto bianchi = parte("Bianchi", 12345);
    bianchi.cap = QStringLiteral("20100");
    ASSERT_EQ(Registra(Clienti(), bianchi), "00051");
    auto verdi = parte("Verdi", 67800);
    verdi.citta = QStringLiteral("Torino");
    verdi.dataNascita = QStringLiteral("01/02/1970");
    ASSERT_EQ(Registra(Fornitori(), verdi), "00052");
    ASSERT_FALSE(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)));
    ASSERT_FALSE(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)));
    ASSERT_FALSE(Archivio<RecSF>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSF::tag)));
    Scadenza(sessione().sd, ApriSD, ChiudiSD, "00051");
    Scadenza(sessione().sf, ApriSF, ChiudiSF, "00052");
    const struct {
        bool clienti;
        const char *mostrato, *rifiutato, *citta, *saldo;
    } casi[] = {
        {true, "Bianchi", "Verdi", "Milano", "123,45"},
        {true, "Bianchi", "Nessuno", "Milano", "123,45"},
        {false, "Verdi", "Bianchi", "Torino", "678,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rifiutato);
        std::unique_ptr<QWidget> scheda(c.clienti ? static_cast<QWidget*>(new VISCLI) : new visforn);
        BancoProva banco(*scheda, servizi);
        scheda->show();
        banco.scrivi("text1", c.mostrato).esci("text1");
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.campo<QListWidget>("List2")->count(), 1);
        ASSERT_FALSE(banco.testo("Label83").isEmpty());
        servizi.beep_ = 0;
        banco.scrivi("text1", c.rifiutato).esci("text1");
        QCoreApplication::processEvents();
        EXPECT_EQ(servizi.beep_, 1);
        EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
        EXPECT_EQ(banco.testo("Label1"), c.mostrato);
        EXPECT_EQ(banco.testo("Label8"), c.citta);
        EXPECT_EQ(banco.testo("Label54"), c.saldo);
        EXPECT_EQ(banco.campo<QListWidget>("List2")->count(), 0);
        EXPECT_EQ(banco.testo("Label83"), "");
        if (c.clienti) {
            EXPECT_EQ(banco.testo("Label7"), "20100");
            EXPECT_EQ(banco.testo("Label85"), "");
        } else {
            EXPECT_EQ(banco.testo("Label201"), "01/02/1970");
        }
    }
}

// At the size the window kit gives the card, a due-date line of a customer or supplier shows whole, its due date
// included, without scrolling sideways.
TEST_F(FinestraParteProva, LaRigaDiScadenzaSiVedeInteraNellaScheda) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(Registra(Clienti(), parte("Bianchi")), "00051");
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00052");
    ASSERT_FALSE(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)));
    ASSERT_FALSE(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)));
    ASSERT_FALSE(Archivio<RecSF>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSF::tag)));
    // An instalment as long as a line can be: the longest invoice number, an amount in the tens of millions.
    Scadenza(sessione().sd, ApriSD, ChiudiSD, "00051");
    Scadenza(sessione().sf, ApriSF, ChiudiSF, "00052");
    const auto guarda = [&](QWidget& scheda, const char* nome) {
        SCOPED_TRACE(nome);
        kit::Dimensiona(&scheda);
        BancoProva banco(scheda, servizi);
        scheda.show();
        banco.scrivi("text1", nome).esci("text1");
        banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        auto* lista = banco.campo<QListWidget>("List2");
        ASSERT_EQ(lista->count(), 1);
        EXPECT_TRUE(lista->item(0)->text().endsWith("31/12/2024")) << lista->item(0)->text().toStdString();
        EXPECT_LE(lista->visualItemRect(lista->item(0)).left() + lista->fontMetrics().horizontalAdvance(lista->item(0)->text()),
                  lista->viewport()->width());
        EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);
    };
    VISCLI clienti;
    guarda(clienti, "Bianchi");
    visforn fornitori;
    guarda(fornitori, "Verdi");
}

// The card and the search by pattern close on Esc from any of their controls, the name field included.
TEST_F(FinestraParteProva, EscChiudeLaSchedaELaRicercaDaOgniControllo) {
    AssicuraApplicazioneFinestre();
    VISCLI scheda;
    TROVA ricerca;
    const std::pair<QWidget*, QWidget*> casi[] = {
        {&scheda, scheda.findChild<QWidget*>(QStringLiteral("text1"))},
        {&scheda, scheda.findChild<QTabBar*>()},
        {&ricerca, ricerca.findChild<QWidget*>(QStringLiteral("List1"))},
    };
    for (const auto& [finestra, controllo] : casi) {
        ASSERT_NE(controllo, nullptr);
        SCOPED_TRACE(controllo->metaObject()->className());
        finestra->show();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(controllo, &esc);
        EXPECT_FALSE(finestra->isVisible());
    }
}

TEST_F(FinestraParteProva, F5NelNomeDellaVariazioneCercaECarica) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(Registra(Clienti(), parte("Bianchi")), "00051");
    VARCLI finestra;
    BancoProva banco(finestra, servizi);
    finestra.show();
    banco.scrivi("text17", "Bian");
    // The customers' search dialog opens with the typed text; Enter takes its first row.
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d, &invio);
        }
    });
    banco.tasto("text17", Qt::Key_F5);
    EXPECT_EQ(banco.testo("text17").trimmed(), "Bianchi");
    EXPECT_EQ(banco.testo("text1"), "Bianchi");  // loaded at once
}

// The search dialog of F5 shows each party's line whole, a name of 30 characters and a town of 25 included,
// without scrolling sideways, also when the list is long enough to scroll down.
TEST_F(FinestraParteProva, F5MostraRigheInterConNomeECitta) {
    AssicuraApplicazioneFinestre();
    for (int i = 0; i < 40; ++i) {
        auto d = parte(QStringLiteral("Cliente %1 con un nome lunghissimo").arg(i, 2, 10, QLatin1Char('0')).left(30));
        d.citta = QStringLiteral("San Giovanni in Persicetox").left(25);
        ASSERT_FALSE(Registra(Clienti(), d).isEmpty());
    }
    VARCLI finestra;
    BancoProva banco(finestra, servizi);
    finestra.show();
    banco.scrivi("text17", "Cliente");
    QString riga;
    int larghezzaTesto = 0, larghezzaVista = 0, scorrimento = -1;
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        auto* lista = d ? d->findChild<QListWidget*>() : nullptr;
        if (lista && lista->count() > 0) {
            QCoreApplication::processEvents();
            riga = lista->item(0)->text();
            larghezzaTesto = lista->visualItemRect(lista->item(0)).left() + lista->fontMetrics().horizontalAdvance(riga);
            larghezzaVista = lista->viewport()->width();
            scorrimento = lista->horizontalScrollBar()->maximum();
        }
        if (d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &esc);
        }
    });
    banco.tasto("text17", Qt::Key_F5);
    EXPECT_TRUE(riga.endsWith("San Giovanni in Persiceto")) << riga.toStdString();
    EXPECT_LE(larghezzaTesto, larghezzaVista);
    EXPECT_EQ(scorrimento, 0);
}

// The postal code and the VAT number drop every character but the digits, with a beep for each.
TEST_F(FinestraParteProva, CampiDiCifreRifiutanoGliAltriTastiConUnBeep) {
    AssicuraApplicazioneFinestre();
    RCLIENTE finestra;
    BancoProva banco(finestra, servizi);
    const struct {
        const char *campo, *digitato, *atteso;
        int beep;
    } casi[] = {
        {"text4", "20a1 2-", "2012", 3},
        {"TEXT7", "0123.4x5", "012345", 2},
        {"TEXT7", "99", "99", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        servizi.beep_ = 0;
        banco.scrivi(c.campo, c.digitato);
        EXPECT_EQ(banco.testo(c.campo), c.atteso);
        EXPECT_EQ(servizi.beep_, c.beep);
    }
    banco.tasto("text4", Qt::Key_Backspace);
    EXPECT_EQ(banco.testo("text4"), "201");
}

// A field whose check refuses what it holds, left by a click on "Registra": one box, the field keeps the focus,
// nothing is saved and no number is taken; with a content the field takes, the next click saves.
TEST_F(FinestraParteProva, CampoRifiutatoEClicSuRegistraNonRegistra) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00051");
    const struct {
        const char *caso, *campo, *rifiutato, *accettato, *messaggio;
        int pagina;
    } casi[] = {
        {"nome registrato", "text1", "Verdi", "Verdini", "Già registrato", 0},
        {"data inesistente", "text201", "31041980", "29021980", "La data inserita non è valida", 2},
    };
    int numero = 51;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        servizi.messaggi.clear();
        regforn finestra;
        BancoProva banco(finestra, servizi);
        finestra.activateWindow();
        if (QString(c.campo) != "text1") banco.scrivi("text1", c.caso).esci("text1");
        banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(c.pagina);
        banco.scrivi(c.campo, c.rifiutato).clicca("command1");
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.messaggi().size(), 1u);
        EXPECT_EQ(banco.ultimoMessaggio(), c.messaggio);
        EXPECT_EQ(banco.fuoco(), banco.campo(c.campo));
        ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
        EXPECT_EQ(sessione().pr.r.valore, numero);
        banco.scrivi(c.campo, c.accettato).clicca("command1");
        EXPECT_EQ(banco.messaggi().size(), 1u);
        ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
        EXPECT_EQ(sessione().pr.r.valore, ++numero);
        finestra.close();
    }
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "data inesistente"), Lettura::Trovato);
    EXPECT_EQ(pc.r.dataNascita, "29/02/1980");
    EXPECT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Verdini"), Lettura::Trovato);
}

// A change to the name of another chart entry is refused with its box and the name typed again in its field;
// the party stays as stored.
TEST_F(FinestraParteProva, NomeDiUnAltraVoceRifiutatoNelCambioRiportaAlNome) {
    AssicuraApplicazioneFinestre();
    ASSERT_EQ(Registra(Clienti(), parte("Bianchi")), "00051");
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00052");
    VARCLI finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    banco.scrivi("text17", "Bianchi").esci("text17");
    ASSERT_EQ(banco.testo("text1"), "Bianchi");
    banco.scrivi("text1", "Verdi").clicca("command1");
    ASSERT_FALSE(banco.messaggi().empty());
    EXPECT_EQ(banco.messaggi().back().testo, "Descrizione già registrata");
    EXPECT_EQ(banco.messaggi().back().tipo, 48);
    EXPECT_EQ(banco.messaggi().back().titolo, "Errore");
    EXPECT_EQ(banco.fuoco(), banco.campo("text1"));
    EXPECT_EQ(banco.testo("text1"), "Verdi");
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.cerca(ChiaveNome, "00051"), Lettura::Trovato);
    EXPECT_EQ(pc.r.descrizione, "Bianchi");
}

// The search by pattern as a person uses it: the pattern typed and left, the list of the kind chosen with every
// column of its lines in sight under its heading, the other kind emptying it, and a double click opening the
// card of the party of the line, "&" and all.
TEST_F(FinestraParteProva, RicercaPerModelloMostraLeRigheIntereEApreLaScheda) {
    AssicuraApplicazioneFinestre();
    ASSERT_FALSE(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)));
    ASSERT_FALSE(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)));
    RegistroFinestre::istanza().registra(QStringLiteral("VISCLI"), [] { return new VISCLI; });
    auto a = parte("Rossi & C.");
    a.indirizzo = QString(30, QLatin1Char('V'));
    a.partitaIva = "01234567890";
    a.codiceFiscale = "RSSMRA80A01H501U";
    ASSERT_FALSE(Registra(Clienti(), a).isEmpty());
    ASSERT_FALSE(Registra(Fornitori(), parte("Rossetti")).isEmpty());
    TROVA finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    banco.clicca("text1");
    banco.digita("text1", "*ross*").tasto("text1", Qt::Key_Tab);
    auto* lista = banco.campo<QListWidget>("List1");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith("RSSMRA80A01H501U "));
    QCoreApplication::processEvents();
    EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);  // the tax code in sight without scrolling
    auto* testata = banco.campo<QLabel>("Label2");
    EXPECT_GE(testata->width(), testata->fontMetrics().horizontalAdvance(testata->text()));

    ClicDelMouse(banco.campo("Option2"), QPoint(6, banco.campo("Option2")->height() / 2));
    EXPECT_EQ(lista->count(), 0);
    ClicDelMouse(banco.campo("Option1"), QPoint(6, banco.campo("Option1")->height() / 2));
    banco.clicca("text1").tasto("text1", Qt::Key_Tab);
    ASSERT_EQ(lista->count(), 1);

    const QPoint punto = lista->visualItemRect(lista->item(0)).center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                 QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(punto), lista->viewport()->mapToGlobal(QPointF(punto)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lista->viewport(), &e);
    }
    QWidget* scheda = RegistroFinestre::istanza().finestra(QStringLiteral("VISCLI"));
    ASSERT_NE(scheda, nullptr);
    EXPECT_EQ(scheda->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Rossi & C.");
    scheda->close();
    RegistroFinestre::istanza().rimuovi(QStringLiteral("VISCLI"));
}

TEST_F(FinestraParteProva, IPulsantiDelleNoteEsconoPrimaDalCampo) {
    AssicuraApplicazioneFinestre();
    RCLIENTE finestra;
    BancoProva banco(finestra, servizi);
    // The province typed is put in capitals by the field's exit, which the notes' button runs before it acts.
    banco.scrivi("text6", "to").premi("XPButton202");
    EXPECT_EQ(banco.testo("text6"), "TO");
    EXPECT_EQ(banco.campo<QTextEdit>("RichTextBox1")->alignment(), Qt::AlignHCenter);
}

// The notes of a party pass the gate of every rich-text editor: on the "Note" page, clicked in and pasted with
// Ctrl+V, a picture naming a device is left out, a word beyond the word cap refused whole, paragraph separators
// beyond the paragraphs' cap refused with the page left as it was, and an ordinary note keeps its formatting,
// saved and shown again by the card; a stored note beyond the caps is shown empty and kept as it was.
TEST_F(FinestraParteProva, NoteIncollateEMostrateEntroILimiti) {
    AssicuraApplicazioneFinestre();
    RegistraCancelloEditori();
    const LimitiDocumento l;
    const QString normale = "<p align=\"center\"><b>buon</b> <span style=\"color:#ff0000\">cliente</span></p>";
    const QString separatori = QString(QChar::ParagraphSeparator).repeated(l.paragrafiMassimi);
    RCLIENTE finestra;
    BancoProva banco(finestra, servizi);
    auto* schede = banco.campo<QTabWidget>("TabPro1");
    auto* note = banco.campo<QTextEdit>("RichTextBox1");
    ASSERT_TRUE(schede && note);
    const auto clic = [](QWidget* w, QPointF punto) {
        for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, punto, w->mapToGlobal(punto), Qt::LeftButton,
                          tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    };
    clic(schede->tabBar(), schede->tabBar()->tabRect(1).center());
    ASSERT_EQ(schede->currentIndex(), 1);
    const struct {
        const char* caso;
        bool html;
        QString dati;
        std::function<void()> verifica;  // nullptr: refused, the page left as it was
    } casi[] = {
        {"dispositivo", true, "<img src=\"/dev/zero\">x", [&] { EXPECT_EQ(note->toPlainText(), "x"); }},
        {"riga lunga", false, QString(3 * l.caratteriParolaMassimi, QLatin1Char('x')), nullptr},
        {"separatori", true, separatori, nullptr},
        {"normale", true, normale, [&] {
             EXPECT_EQ(note->toPlainText(), "buon cliente");
             EXPECT_EQ(note->alignment(), Qt::AlignHCenter);
             EXPECT_TRUE(note->toHtml().contains("color:#ff0000"));
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        note->setPlainText(c.verifica ? QString() : QStringLiteral("mia"));
        auto* dati = new QMimeData;
        if (c.html) dati->setHtml(c.dati);
        else dati->setText(c.dati);
        QGuiApplication::clipboard()->setMimeData(dati);
        clic(note->viewport(), QPointF(5, 5));
        note->moveCursor(QTextCursor::End);
        QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(note, &incolla);
        if (c.verifica) c.verifica();
        else EXPECT_EQ(note->toPlainText(), "mia");
    }
    banco.scrivi("text1", "Rossi").esci("text1");
    banco.premi("command1");
    auto d = parte("Neri");
    d.note = "<img src=\"/dev/zero\">" + separatori;
    ASSERT_EQ(Registra(Clienti(), d), "00052");

    ASSERT_FALSE(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)));
    ASSERT_FALSE(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)));
    sessione().nomeDaVisualizzare = "Rossi";
    VISCLI scheda;
    BancoProva carta(scheda, servizi);
    auto* mostrata = carta.campo<QTextEdit>("RichTextBox1");
    EXPECT_EQ(mostrata->toPlainText(), "buon cliente");
    EXPECT_EQ(mostrata->alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(mostrata->toHtml().contains("color:#ff0000"));
    EXPECT_TRUE(mostrata->toHtml().contains("font-weight:700"));
    carta.scrivi("text1", "Neri").esci("text1");
    EXPECT_EQ(carta.testo("Label1"), "Neri");
    EXPECT_EQ(mostrata->toPlainText(), "");

    // The change of the party saves the note it could not show as it was.
    VARCLI variazione;
    BancoProva cambio(variazione, servizi);
    cambio.scrivi("text17", "Neri").esci("text17");
    EXPECT_EQ(cambio.testo("text1"), "Neri");
    cambio.scrivi("text3", "Via Roma 2");
    cambio.premi("command1");
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Neri"), Lettura::Trovato);
    EXPECT_EQ(pc.r.indirizzo, "Via Roma 2");
    EXPECT_EQ(pc.r.note, d.note);
}

// The checks of the name, the VAT number and the birth date run when the user leaves the field for another one
// of the window: the edit menu opened on the field, or another window brought to the front, leaves it without
// a word, and Tab to the next field checks it.
TEST_F(FinestraParteProva, IlMenuDiModificaEUnAltraFinestraNonControllanoIlCampo) {
    AssicuraApplicazioneFinestre();
    InstallaMenuContesto();  // as the main window does
    ASSERT_EQ(Registra(Fornitori(), parte("Verdi")), "00051");
    const struct {
        const char *campo, *digitato, *messaggio;
        int pagina;
    } casi[] = {
        {"text1", "Verdi", "Già registrato", 0},
        {"TEXT7", "1234567890", "La partita iva inserita non è corretta", 0},
        {"text201", "31041980", "La data inserita non è valida", 2},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        servizi.messaggi.clear();
        regforn finestra;
        BancoProva banco(finestra, servizi);
        finestra.activateWindow();
        QCoreApplication::processEvents();
        banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(c.pagina);
        auto* campo = banco.campo<QLineEdit>(c.campo);
        banco.scrivi(c.campo, c.digitato);
        ASSERT_TRUE(campo->hasFocus());
        const QString digitato = campo->text();

        QContextMenuEvent destro(QContextMenuEvent::Mouse, QPoint(3, 3), campo->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(campo, &destro);
        auto* menu = finestra.findChild<QMenu*>(QStringLiteral("PopMenu1"));
        ASSERT_NE(menu, nullptr);
        QAction* tutto = menu->actions().last();
        menu->hide();
        tutto->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();

        UnAltraFinestraDavanti(finestra);
        EXPECT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(campo->text(), digitato);

        ASSERT_TRUE(campo->hasFocus());
        banco.tasto(c.campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(banco.messaggi().size(), 1u);
        EXPECT_EQ(banco.ultimoMessaggio(), QString::fromUtf8(c.messaggio));
        finestra.close();
    }
}

// The card shows the party named when the user leaves the name for another control; the edit menu opened on the
// name, to paste the rest of it, leaves the party shown and draws no beep.
TEST_F(FinestraParteProva, IlMenuDiModificaSulNomeDellaSchedaLasciaLaParteMostrata) {
    AssicuraApplicazioneFinestre();
    InstallaMenuContesto();  // as the main window does
    ASSERT_EQ(Registra(Clienti(), parte("Bianchi")), "00051");
    ASSERT_FALSE(Archivio<RecSD>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecSD::tag)));
    ASSERT_FALSE(Archivio<RecST>::crea(NomeDiArchivio(Ambito::AnnoAzienda, RecST::tag)));
    sessione().nomeDaVisualizzare = QString("Bianchi").leftJustified(30);
    VISCLI scheda;
    BancoProva banco(scheda, servizi);
    scheda.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(banco.testo("Label1"), "Bianchi");
    banco.scrivi("text1", "Biax");  // no party of that name: nothing proposed
    servizi.beep_ = 0;
    auto* nome = banco.campo<QLineEdit>("text1");
    QContextMenuEvent destro(QContextMenuEvent::Mouse, QPoint(3, 3), nome->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(nome, &destro);
    auto* menu = scheda.findChild<QMenu*>(QStringLiteral("PopMenu1"));
    ASSERT_NE(menu, nullptr);
    menu->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 0);
    EXPECT_EQ(banco.testo("Label1"), "Bianchi");
    EXPECT_EQ(banco.testo("Label83"), "0,00");  // no fill ran
    EXPECT_EQ(banco.fuoco(), nome);
    banco.esci("text1");
    QCoreApplication::processEvents();
    EXPECT_EQ(servizi.beep_, 1);
    // The fill refused the name: the due-date totals gone, the party shown before kept.
    EXPECT_EQ(banco.testo("Label83"), "");
    EXPECT_EQ(banco.testo("Label1"), "Bianchi");
}

// A click anywhere in the untouched birth date puts the caret at the day, so that the date typed is the date
// shown and is saved as typed.
TEST_F(FinestraParteProva, UnClicNellaDataDiNascitaVuotaScriveDalGiorno) {
    AssicuraApplicazioneFinestre();
    regforn finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    QCoreApplication::processEvents();
    banco.scrivi("text1", "Neri").esci("text1");
    banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto* data = banco.campo<QLineEdit>("text201");
    ASSERT_EQ(data->displayText(), "__/__/____");
    const QRect dentro = data->contentsRect();
    const QFontMetrics metrica = data->fontMetrics();
    const QPoint sullAnno(dentro.left() + 4 + metrica.horizontalAdvance(QLatin1String("__/__/__")), dentro.center().y());
    ClicDelMouse(data, sullAnno);
    ASSERT_TRUE(data->hasFocus());
    EXPECT_EQ(data->cursorPosition(), 0);
    banco.digita("text201", "12031980");
    EXPECT_EQ(data->displayText(), "12/03/1980");
    banco.esci("text201");
    QCoreApplication::processEvents();
    EXPECT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
    banco.clicca("command1");
    QCoreApplication::processEvents();
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Neri"), Lettura::Trovato);
    EXPECT_EQ(pc.r.dataNascita, "12/03/1980");
}

// The birth date of a supplier loaded for a change stays when the user enters its field; a click in its year puts
// the whole date selected, so the date typed there is the date saved.
TEST_F(FinestraParteProva, LaDataDiNascitaCaricataRestaECorrettaConUnClicERegistrata) {
    AssicuraApplicazioneFinestre();
    DatiParte verdi = parte("Verdi");
    verdi.dataNascita = QStringLiteral("15/03/1970");
    ASSERT_EQ(Registra(Fornitori(), verdi), "00051");
    VARFORN finestra;
    BancoProva banco(finestra, servizi);
    finestra.activateWindow();
    banco.scrivi("text17", "Verdi").esci("text17");
    ASSERT_EQ(banco.testo("text1"), "Verdi");
    banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(banco.testo("text201"), "15/03/1970");
    banco.tab("text201", 1);  // the page gives the date the focus; Tab leaves it as it is
    EXPECT_EQ(banco.testo("text201"), "15/03/1970");
    ClicNellAnno(finestra, banco, "text201");
    EXPECT_EQ(banco.testo("text201"), "15/03/1970");
    EXPECT_EQ(banco.campo<QLineEdit>("text201")->selectedText(), "15/03/1970");  // typed over whole
    banco.digita("text201", "16031971").esci("text201");
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.testo("text201"), "16/03/1971");
    banco.clicca("command1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(banco.messaggi().empty()) << banco.ultimoMessaggio().toStdString();
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.cerca(RecPC::ChiaveDescrizione, "Verdi"), Lettura::Trovato);
    EXPECT_EQ(pc.r.dataNascita, "16/03/1971");
}

}  // namespace
}  // namespace plimo::prova
