// A clipboard holding RTF alone (another word processor's copy) pastes into the word processor through the
// program's own RTF reader, by Ctrl+V and by "Incolla", its formats kept; what the reader refuses pastes nothing,
// is said and leaves the text unchanged for the question on closing.
#include "scrittura_prova.h"

#include "office/ui/ZQWRITE.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QTextCursor>

namespace plimo::prova {
namespace {

class IncollaRtf : public ConScrittura {};

void SoloRtf(const QByteArray& rtf) {
    auto* dati = new QMimeData;
    dati->setData(QStringLiteral("text/rtf"), rtf);
    QGuiApplication::clipboard()->setMimeData(dati);
}

TEST_F(IncollaRtf, IncollatoComeUnFileRtf) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    testo->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Inizio "));
    SoloRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 {\\b Grassetto} normale\\par}");
    EXPECT_TRUE(testo->canPaste());
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(testo->toPlainText(), "Inizio Grassetto normale\n");
    QTextCursor c(testo->document());
    c.setPosition(8);
    EXPECT_TRUE(c.charFormat().font().bold());
    c.setPosition(20);
    EXPECT_FALSE(c.charFormat().font().bold());
    EXPECT_TRUE(w->testoVariato());

    // The toolbar's "Incolla" the same; one step taken back by "Annulla".
    testo->moveCursor(QTextCursor::End);
    SoloRtf("{\\rtf1\\ansi fine}");
    banco.premi(QStringLiteral("CSCmdBtn8"));
    EXPECT_EQ(testo->toPlainText(), "Inizio Grassetto normale\nfine");
    banco.premi(QStringLiteral("CSCmdBtn9"));
    EXPECT_EQ(testo->toPlainText(), "Inizio Grassetto normale\n");

    // RTF nested deeper than the reader takes: nothing pasted, the refusal told.
    SoloRtf("{\\rtf1 " + QByteArray(100, '{') + "x" + QByteArray(101, '}'));
    banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(testo->toPlainText(), "Inizio Grassetto normale\n");
    EXPECT_FALSE(banco.campo<QLabel>(QStringLiteral("Avviso"))->text().isEmpty());
}

// RTF the reader cannot read (its groups not closed, no RTF at all) with nothing beside it, pasted into a text
// just saved, by Ctrl+V and by "Incolla": nothing pasted, the refusal said, and the text not marked as changed,
// so closing asks nothing.
TEST_F(IncollaRtf, IllegibileDettoETestoNonVariato) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextEdit* testo = w->VisualWriter1();
    testo->setFocus();
    banco.digita(QStringLiteral("VisualWriter1"), QStringLiteral("Salvato"));
    servizi.fileScelti = {cartella.percorso() + QStringLiteral("salvato.zqw")};
    banco.premi(QStringLiteral("CSCmdBtn3"));
    ASSERT_FALSE(w->testoVariato());
    for (const QByteArray& rtf : {QByteArray("{\\rtf1 {\\b mai chiuso"), QByteArray("non RTF")}) {
        for (const bool pulsante : {false, true}) {
            SCOPED_TRACE(rtf.constData() + std::string(pulsante ? " Incolla" : " Ctrl+V"));
            banco.campo<QLabel>(QStringLiteral("Avviso"))->clear();
            const int beep = servizi.beep_;
            SoloRtf(rtf);
            if (pulsante) banco.premi(QStringLiteral("CSCmdBtn8"));
            else banco.tasto(QStringLiteral("VisualWriter1"), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(testo->toPlainText(), "Salvato");
            EXPECT_EQ(banco.campo<QLabel>(QStringLiteral("Avviso"))->text(), "Non inserito: testo RTF non leggibile");
            EXPECT_EQ(servizi.beep_, beep + 1);
            EXPECT_FALSE(w->testoVariato());
        }
    }
    const std::size_t messaggi = servizi.messaggi.size();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(servizi.messaggi.size(), messaggi) << "closing asks nothing";
}

}  // namespace
}  // namespace plimo::prova
