// Undo in a party's note reaches back only to what was typed in it: the note the change window shows is not
// undone into emptiness and registered so; a note emptied on purpose is.
#include "parti_prova.h"

#include "banco_prova.h"
#include "office/ui/cancello_editori.h"
#include "parties/ui/finestra_parte.h"

#include <QTextEdit>

namespace plimo::prova {
namespace {

class AnnullaNotaMostrata : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        AssicuraApplicazioneFinestre();
        RegistraCancelloEditori();
    }
};

TEST_F(AnnullaNotaMostrata, NotaMostrataNonSiAnnulla) {
    DatiParte d = parte(QStringLiteral("Verdi"));
    d.note = QStringLiteral("{\\rtf1\\ansi Paga a 30 giorni}");
    ASSERT_FALSE(Registra(Clienti(), d).isEmpty());
    VARCLI variazione;
    BancoProva cambio(variazione, servizi);
    cambio.scrivi("text17", "Verdi").esci("text17");
    auto* note = cambio.campo<QTextEdit>("RichTextBox1");
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->toPlainText(), "Paga a 30 giorni");
    note->moveCursor(QTextCursor::End);
    cambio.digita("RichTextBox1", "!");
    for (int i = 0; i < 4; ++i) cambio.tasto("RichTextBox1", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(note->toPlainText(), "Paga a 30 giorni");
    // Ctrl+Y redoes on every desktop, as Ctrl+Shift+Z does.
    cambio.tasto("RichTextBox1", Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(note->toPlainText(), "Paga a 30 giorni!");
    cambio.tasto("RichTextBox1", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(note->toPlainText(), "Paga a 30 giorni");
    cambio.premi("command1");
    ASSERT_EQ(sessione().pc.cerca(RecPC::ChiaveDescrizione, QStringLiteral("Verdi")), Lettura::Trovato);
    EXPECT_TRUE(sessione().pc.r.note.contains(QLatin1String("Paga a 30 giorni")));

    // A note emptied on purpose is registered empty.
    cambio.scrivi("text17", "Verdi").esci("text17");
    ASSERT_EQ(note->toPlainText(), "Paga a 30 giorni");
    cambio.tasto("RichTextBox1", Qt::Key_A, Qt::ControlModifier);
    cambio.tasto("RichTextBox1", Qt::Key_Delete);
    cambio.premi("command1");
    ASSERT_EQ(sessione().pc.cerca(RecPC::ChiaveDescrizione, QStringLiteral("Verdi")), Lettura::Trovato);
    EXPECT_TRUE(sessione().pc.r.note.isEmpty()) << sessione().pc.r.note.toStdString();
}

}  // namespace
}  // namespace plimo::prova
