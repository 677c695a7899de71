#include "parti_prova.h"

#include "banco_prova.h"
#include "archive/apertura_archivi.h"
#include "parties/registrazione_parte.h"
#include "parties/ui/finestra_parte.h"
#include "parties/ui/scheda_parte_finestra.h"

#include <QLabel>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <QListWidget>
#include <QTabBar>
#include <QTextEdit>

namespace plimo::prova {
namespace {

using FinestraParteProva = ConPiano;

TEST_F(FinestraParteProva, RegistraUnClienteDigitatoNeiCampi) {
    AssicuraApplicazioneFinestre();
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
    EXPECT_TRUE(pc.r.note.contains("buon"));
    EXPECT_TRUE(pc.r.note.contains("align=\"center\""));
    EXPECT_TRUE(pc.r.note.contains("color:#ff0000"));
    EXPECT_TRUE(pc.r.note.contains("font-size:14pt"));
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
    // A supplier's name: a beep and the whole card emptied.
    banco.scrivi("text1", "Verdi").esci("text1");
    EXPECT_EQ(banco.testo("Label1"), "");
    EXPECT_EQ(banco.testo("Label5"), "");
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

TEST_F(FinestraParteProva, IPulsantiDelleNoteEsconoPrimaDalCampo) {
    AssicuraApplicazioneFinestre();
    RCLIENTE finestra;
    BancoProva banco(finestra, servizi);
    // The province typed is put in capitals by the field's exit, which the notes' button runs before it acts.
    banco.scrivi("text6", "to").premi("XPButton202");
    EXPECT_EQ(banco.testo("text6"), "TO");
    EXPECT_EQ(banco.campo<QTextEdit>("RichTextBox1")->alignment(), Qt::AlignHCenter);
}

}  // namespace
}  // namespace plimo::prova
