#include "parti_prova.h"

#include "banco_prova.h"
#include "parties/registrazione_parte.h"
#include "parties/ui/finestra_parte.h"
#include "parties/ui/scheda_parte_finestra.h"

#include <QLabel>
#include <QApplication>
#include <QMouseEvent>

#include <QListWidget>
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
    ASSERT_EQ(RegistraParte(Clienti(), d), "00051");
    ASSERT_EQ(RegistraParte(Fornitori(), parte("Verdi")), "00052");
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

}  // namespace
}  // namespace plimo::prova
