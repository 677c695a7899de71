// A change of a supplier or customer whose note would not open again: "Registra" says that nothing of the party
// was saved and why, the telephone changed meanwhile included; the window keeps every field and the note as
// typed, the note still unsaved, and once the note is shortened the same "Registra" saves everything.
#include "parti_prova.h"

#include "banco_prova.h"
#include "office/ui/cancello_editori.h"
#include "parties/ui/finestra_parte.h"

#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

namespace plimo::prova {
namespace {

class NotaNonRegistrabile : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        AssicuraApplicazioneFinestre();
        RegistraCancelloEditori();
    }
    static RecPC registrato(const QString& nome) {
        auto& pc = sessione().pc;
        EXPECT_EQ(pc.cerca(RecPC::ChiaveDescrizione, nome), Lettura::Trovato);
        return pc.r;
    }
};

TEST_F(NotaNonRegistrabile, NienteDellaParteRegistratoELaFinestraResta) {
    struct Caso {
        const char* registrazione;
        const char* variazione;
        const char* avvio;
    };
    const Caso casi[] = {
        {"RCLIENTE", "VARCLI", "Il cliente non è stato registrato"},
        {"regforn", "VARFORN", "Il fornitore non è stato registrato"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.variazione);
        const QString nome = QStringLiteral("Rossi ") + QLatin1String(caso.variazione);
        {
            std::unique_ptr<FinestraParte> nuova(std::string(caso.registrazione) == "RCLIENTE"
                                                     ? static_cast<FinestraParte*>(new RCLIENTE)
                                                     : new regforn);
            BancoProva banco(*nuova, servizi);
            banco.scrivi("text1", nome).esci("text1");
            banco.scrivi("text13", "0511111").premi("command1");
            ASSERT_EQ(registrato(nome).telefono, "0511111");
        }
        std::unique_ptr<FinestraParte> finestra(std::string(caso.variazione) == "VARCLI"
                                                    ? static_cast<FinestraParte*>(new VARCLI)
                                                    : new VARFORN);
        finestra->show();
        BancoProva banco(*finestra, servizi);
        banco.scrivi("text17", nome).esci("text17");
        ASSERT_EQ(banco.testo("text1"), nome);
        banco.scrivi("text13", "0512222");
        // A note with a paragraph longer than a note's may be, then a word typed at its end.
        auto* note = banco.campo<QTextEdit>("RichTextBox1");
        ASSERT_NE(note, nullptr);
        banco.campo<QTabWidget>("TabPro1")->setCurrentIndex(1);
        note->setPlainText(QStringLiteral("ab ").repeated(70000) + QStringLiteral("\nfine"));
        note->moveCursor(QTextCursor::End);
        banco.digita("RichTextBox1", " ok");
        const QString scritta = note->toPlainText();
        ASSERT_TRUE(scritta.endsWith(QLatin1String("fine ok")));

        const std::size_t messaggi = banco.messaggi().size();
        banco.premi("command1");
        ASSERT_EQ(banco.messaggi().size(), messaggi + 1);
        const auto& avviso = banco.messaggi().back();
        EXPECT_TRUE(avviso.testo.startsWith(QString::fromUtf8(caso.avvio))) << avviso.testo.toStdString();
        EXPECT_TRUE(avviso.testo.contains(QStringLiteral("nessuno dei dati della finestra è stato salvato")));
        EXPECT_TRUE(avviso.testo.contains(QStringLiteral("(paragrafo troppo lungo)")));
        EXPECT_EQ(avviso.titolo, finestra->windowTitle());
        // Nothing of the party written; the window as it was, the note still to be saved.
        EXPECT_EQ(registrato(nome).telefono, "0511111");
        EXPECT_TRUE(registrato(nome).note.isEmpty());
        EXPECT_TRUE(finestra->isVisible());
        EXPECT_EQ(banco.testo("text1"), nome);
        EXPECT_EQ(banco.testo("text13"), "0512222");
        EXPECT_EQ(note->toPlainText(), scritta);
        EXPECT_TRUE(note->document()->isModified());

        // The note shortened, "Registra" saves the telephone and the note together.
        note->selectAll();
        banco.digita("RichTextBox1", "breve");
        banco.premi("command1");
        EXPECT_EQ(banco.messaggi().size(), messaggi + 1) << banco.ultimoMessaggio().toStdString();
        EXPECT_EQ(registrato(nome).telefono, "0512222");
        EXPECT_TRUE(registrato(nome).note.contains(QLatin1String("breve")));
    }
}

}  // namespace
}  // namespace plimo::prova
