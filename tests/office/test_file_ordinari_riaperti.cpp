// Ordinary files opened in the word processor, saved as an own document and as RTF through its buttons and
// opened again: what they showed shows again (lists, merged cells, a picture in a cell, alignment, character
// formats) without a question before the save; the opening is nothing to undo.
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/stato_scrittura.h"
#include "office/ui/ZQWRITE.h"
#include "shell/ui/tabella_finestre.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace plimo::prova {
namespace {

class FileOrdinariRiaperti : public ConScrittura {
protected:
    void apriFile(BancoProva& banco, const QString& nome) {
        servizi.fileScelti = {file(nome)};
        banco.premi("CSCmdBtn2");
    }
};

// Each paragraph as it shows, one line each: its list (style, level, mark), its alignment, the formats of each
// piece; a table's size and the spans of its cells; the pictures.
QStringList AspettoDelFile(const QTextDocument& doc) {
    QStringList righe;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString riga = b.text();
        if (const QTextList* l = b.textList())
            riga += QStringLiteral(" [elenco %1 livello %2 %3]").arg(l->format().style()).arg(l->format().indent()).arg(l->itemText(b));
        riga += QStringLiteral(" all %1").arg(int(b.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            riga += QStringLiteral(" <%1%2%3%4%5 %6 %7>")
                        .arg(f.fontWeight() >= QFont::Bold ? "G" : "")
                        .arg(f.fontItalic() ? "C" : "")
                        .arg(f.fontUnderline() ? "S" : "")
                        .arg(f.fontStrikeOut() ? "B" : "")
                        .arg(f.isImageFormat() ? "I" : "")
                        .arg(f.foreground().color().name())
                        .arg(int(f.verticalAlignment()));
        }
        if (QTextTable* t = QTextCursor(b).currentTable()) {
            const QTextTableCell c = t->cellAt(b.position());
            riga += QStringLiteral(" cella %1,%2 %3x%4 di %5x%6")
                        .arg(c.row()).arg(c.column()).arg(c.rowSpan()).arg(c.columnSpan()).arg(t->rows()).arg(t->columns());
        }
        righe << riga;
    }
    return righe;
}

QByteArray PngRossoCella() {
    QImage immagine(24, 16, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    immagine.save(&b, "PNG");
    return dati;
}

TEST_F(FileOrdinariRiaperti, HtmlSalvatoComeDocumentoERtf) {
    const struct {
        const char* caso;
        QByteArray html;
    } casi[] = {
        {"elenchi senza chiusure",
         "<ul><li>uno<li>due<ul><li>sotto</ul></ul><ol type=\"a\"><li>primo<li>secondo</ol><ol start=\"4\"><li>quarto</ol>"},
        {"celle unite",
         "<table border=\"1\"><tr><td colspan=\"2\">Titolo</td></tr><tr><td rowspan=\"2\">a</td><td>b</td></tr>"
         "<tr><td>c</td></tr></table><p>fine</p>"},
        {"immagine in una cella",
         "<table border=\"1\"><tr><td>Logo</td><td><img src=\"data:image/png;base64," + PngRossoCella().toBase64() +
             "\"></td></tr></table><p>fine</p>"},
        {"allineamenti e caratteri",
         "<p align=\"center\">centro</p><p align=\"right\">destra</p><p align=\"justify\">giustificato</p>"
         "<p><b>g</b><i>c</i><u>s</u><s>b</s><font color=\"#ff0000\">rosso</font>x<sup>2</sup>H<sub>2</sub>O</p>"},
    };
    int numero = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QString base = QStringLiteral("ordinario%1").arg(++numero);
        scriviFile("ordinario.htm", "<html><body>" + c.html + "</body></html>");
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        ASSERT_NE(w, nullptr);
        BancoProva banco(*w, servizi);
        apriFile(banco, "ordinario.htm");
        const QStringList atteso = AspettoDelFile(*w->VisualWriter1()->document());
        for (const QString& nome : {base + ".zqw", base + ".rtf"}) {
            SCOPED_TRACE(nome.toStdString());
            servizi.messaggi.clear();
            servizi.fileScelti = {file(nome)};
            banco.premi("CSCmdBtn3");
            // Each format keeps all of these: nothing to ask.
            EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
            banco.premi("CSCmdBtn1");
            apriFile(banco, nome);
            EXPECT_EQ(AspettoDelFile(*w->VisualWriter1()->document()).join('\n').toStdString(), atteso.join('\n').toStdString());
            // The file opened is no step Ctrl+Z takes back.
            EXPECT_FALSE(w->VisualWriter1()->document()->isUndoAvailable());
            apriFile(banco, "ordinario.htm");
        }
        w->close();
    }
}

// A text file with Windows line ends, opened and saved as text: the same lines, none added.
TEST_F(FileOrdinariRiaperti, TestoConCrLf) {
    scriviFile("lettera.txt", "Spett.le ditta\r\n\r\nin allegato la fattura.\r\nSaluti\r\n");
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    apriFile(banco, "lettera.txt");
    const QString atteso = w->VisualWriter1()->toPlainText();
    EXPECT_EQ(atteso, "Spett.le ditta\n\nin allegato la fattura.\nSaluti\n");
    servizi.fileScelti = {file("lettera2.txt")};
    banco.premi("CSCmdBtn3");
    banco.premi("CSCmdBtn1");
    apriFile(banco, "lettera2.txt");
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), atteso);
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

}  // namespace
}  // namespace plimo::prova
