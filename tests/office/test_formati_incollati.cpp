// Rich text pasted from another program into the word processor, a notecard and an agenda day, then stored
// (saved as .zqw or .rtf and opened again; another card or day shown and this one shown again): it reads back as
// it showed when pasted.
#include "scrittura_prova.h"

#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "office/ui/libro_notes.h"
#include "office/ui/ZQWRITE.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMimeData>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include <functional>
#include <tuple>

namespace plimo::prova {
namespace {

// A centred table whose cells carry formats of their own: one more room inside it than its neighbours, one
// standing at the bottom of its row; paragraphs set in double and one-and-a-half spacing.
const char* const kTabellaIncollata =
    "<table border=\"2\" cellpadding=\"8\" cellspacing=\"4\" width=\"80%\" align=\"center\">"
    "<tr><td>uno</td><td style=\"padding:12px\">due</td><td bgcolor=\"#ffcc00\" valign=\"bottom\">tre</td></tr>"
    "<tr><td colspan=\"2\">quattro</td><td>cinque</td></tr></table><p>dopo</p>";
// Cells copied from a spreadsheet, each drawing its own lines, beside a table whose lines have a colour of their
// own.
const char* const kBordiIncollati =
    "<table cellspacing=\"0\" border=\"0\" style=\"border-collapse:collapse\"><tr>"
    "<td style=\"border-top:1px solid #000000; border-bottom:1px solid #000000; border-left:1px solid #000000;"
    " border-right:1px solid #000000\">Voce</td>"
    "<td style=\"border:2px solid #ff0000\">Importo</td></tr></table>"
    "<table border=\"3\" cellspacing=\"2\" style=\"border-color:#00aa00\"><tr><td>verde</td></tr></table>";
// Cells each drawing different lines on each side (a spreadsheet's header underlined, a total boxed in red and
// dashed), some sides without a line of their own, and a table of coloured lines within a cell of them.
const char* const kLatiDiversiIncollati =
    "<table cellspacing=\"0\" border=\"0\" style=\"border-collapse:collapse\"><tr>"
    "<td style=\"border-bottom:2px solid #0000ff\">Voce</td>"
    "<td style=\"border-left:1px dotted #00aa00; border-right:3px dashed #ff0000\">Importo</td>"
    "<td style=\"border-top:1px solid #000000\">Note"
    "<table border=\"2\" cellspacing=\"2\" style=\"border-color:#aa00aa\"><tr><td>viola</td></tr></table></td>"
    "</tr></table>";
const char* const kParagrafiIncollati =
    "<p>semplice</p><p style=\"line-height:200%\">doppio</p><p style=\"line-height:150%\">uno e mezzo</p>";

// The table's format and each cell's, as shown.
QStringList FormatoTabella(const QTextDocument& doc) {
    QTextTable* t = nullptr;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if ((t = qobject_cast<QTextTable*>(f))) break;
    if (!t) return {QStringLiteral("nessuna tabella")};
    const QTextTableFormat f = t->format();
    QStringList elenco{QStringLiteral("tabella: padding %1 spacing %2 bordo %3 larghezza %4 posto %5")
                           .arg(f.cellPadding()).arg(f.cellSpacing()).arg(f.border()).arg(f.width().rawValue())
                           .arg(int(f.alignment()))};
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cella = t->cellAt(r, c);
            if (cella.row() != r || cella.column() != c) continue;
            const QTextTableCellFormat cf = cella.format().toTableCellFormat();
            elenco << QStringLiteral("%1: span %2 padding %3 %4 %5 %6 sfondo %7 verticale %8")
                          .arg(cella.firstCursorPosition().block().text()).arg(cella.columnSpan())
                          .arg(cf.leftPadding()).arg(cf.topPadding()).arg(cf.rightPadding()).arg(cf.bottomPadding())
                          .arg(cf.background().color().name()).arg(int(cf.verticalAlignment()));
        }
    return elenco;
}

// The lines each table and each cell draw, as shown.
QStringList FormatoBordi(const QTextDocument& doc) {
    QStringList elenco;
    for (QTextFrame* f : doc.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        const QTextTableFormat tf = t->format();
        elenco << QStringLiteral("tabella: bordo %1 colore %2").arg(tf.border()).arg(tf.borderBrush().color().name());
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cella = t->cellAt(0, c);
            const QTextTableCellFormat cf = cella.format().toTableCellFormat();
            elenco << QStringLiteral("%1: %2 %3 %4 %5 stile %6 colore %7")
                          .arg(cella.firstCursorPosition().block().text()).arg(cf.leftBorder()).arg(cf.topBorder())
                          .arg(cf.rightBorder()).arg(cf.bottomBorder()).arg(int(cf.leftBorderStyle()))
                          .arg(cf.leftBorderBrush().color().name());
        }
    }
    return elenco;
}

// Every side of every cell of every table, the tables within cells included, and each table's own lines.
QStringList FormatoLati(const QTextDocument& doc) {
    QStringList elenco;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextTable* t = QTextCursor(b).currentTable();
        if (!t) continue;
        const QTextTableCell cella = t->cellAt(b.position());
        if (cella.firstCursorPosition().block() != b) continue;
        const QTextTableFormat tf = t->format();
        const QTextTableCellFormat cf = cella.format().toTableCellFormat();
        QString lati;
        for (const auto& [l, s, p] : {std::tuple{QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
                                      std::tuple{QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
                                      std::tuple{QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush},
                                      std::tuple{QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush}}) {
            const double w = cf.hasProperty(l) ? cf.doubleProperty(l) : tf.border();
            int stile = cf.hasProperty(s) ? cf.intProperty(s) : int(tf.borderStyle());
            if (stile == int(QTextFrameFormat::BorderStyle_Outset)) stile = int(QTextFrameFormat::BorderStyle_Solid);  // kept as solid
            const QString colore = cf.hasProperty(p) ? cf.brushProperty(p).color().name() : tf.borderBrush().color().name();
            lati += w > 0 && stile != int(QTextFrameFormat::BorderStyle_None) ? QStringLiteral(" %1/%2/%3").arg(w).arg(stile).arg(colore)
                                                                               : QStringLiteral(" -");
        }
        elenco << b.text() + QStringLiteral(" (tabella %1 %2):").arg(tf.border()).arg(tf.borderBrush().color().name()) + lati;
    }
    return elenco;
}

// Each paragraph's line spacing, as shown.
QStringList FormatoParagrafi(const QTextDocument& doc) {
    QStringList elenco;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!b.text().isEmpty())
            elenco << QStringLiteral("%1: riga %2 tipo %3").arg(b.text()).arg(b.blockFormat().lineHeight())
                          .arg(b.blockFormat().lineHeightType());
    return elenco;
}

class FormatiIncollati : public ConScrittura {
protected:
    void TearDown() override {
        ConScrittura::TearDown();
        NOTES2::ultimaSchedaNotes() = 0;
    }
    // Where a paste is stored: the page it goes into, and how it is stored and shown again.
    struct Luogo {
        const char* nome;
        QWidget* finestra;
        const char* campo;  // the page's name in its window
        QTextEdit* pagina;
        std::function<void()> registraERiapri;
    };
    std::vector<Luogo> luoghi() {
        std::vector<Luogo> elenco;
        auto* scrittura = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        NOTES2::ultimaSchedaNotes() = 0;
        auto* schede = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
        auto* giorni = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
        EXPECT_TRUE(scrittura && schede && giorni);
        if (!scrittura || !schede || !giorni) return elenco;
        scrittura->resize(1000, 700);
        banco_ = std::make_unique<BancoProva>(*scrittura, servizi);
        for (const char* nome : {"incollata.zqw", "incollata.rtf"})
            elenco.push_back({nome, scrittura, "VisualWriter1", scrittura->VisualWriter1(), [this, nome] { salvaNuovoERiapri(*banco_, nome); }});
        elenco.push_back({"notecard", schede, "RichTextBox1", schede->RichTextBox1(), [schede] {
                              schede->vaTabPro1()->setCurrentIndex(1);
                              schede->vaTabPro1()->setCurrentIndex(0);
                          }});
        giorni->CSCalendar1()->setSelectedDate(QDate(2024, 6, 3));
        elenco.push_back({"giorno", giorni, "RichTextBox1", giorni->RichTextBox1(), [giorni] {
                              giorni->CSCalendar1()->setSelectedDate(QDate(2024, 6, 4));
                              giorni->CSCalendar1()->setSelectedDate(QDate(2024, 6, 3));
                          }});
        return elenco;
    }
    // The HTML on the clipboard pasted with Ctrl+V over the whole page.
    void incolla(const Luogo& luogo, const char* html) {
        auto* dati = new QMimeData;
        dati->setHtml(QString::fromLatin1(html));
        QGuiApplication::clipboard()->setMimeData(dati);
        BancoProva banco(*luogo.finestra, servizi);
        banco.tasto(luogo.campo, Qt::Key_A, Qt::ControlModifier);
        banco.tasto(luogo.campo, Qt::Key_V, Qt::ControlModifier);
    }
    // Pasted in every place, stored and shown again: `formato` reads the same.
    void rilettoComeIncollato(const char* html, const std::function<QStringList(const QTextDocument&)>& formato) {
        for (const Luogo& luogo : luoghi()) {
            SCOPED_TRACE(luogo.nome);
            incolla(luogo, html);
            const QStringList incollato = formato(*luogo.pagina->document());
            luogo.registraERiapri();
            EXPECT_EQ(formato(*luogo.pagina->document()).join('\n').toStdString(), incollato.join('\n').toStdString());
        }
        EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
    }
    std::unique_ptr<BancoProva> banco_;
};

// A cell's own padding and its vertical place, and the table's place across the page, come back: "due" with its
// 12 pixels rather than the table's 8, "tre" at the bottom of its row, the table centred.
TEST_F(FormatiIncollati, CelleIncollateRiletteComeMostrate) { rilettoComeIncollato(kTabellaIncollata, FormatoTabella); }

// The lines a cell draws of its own (cells copied from a spreadsheet) and the colour of a table's lines come back.
TEST_F(FormatiIncollati, BordiIncollatiRiletti) { rilettoComeIncollato(kBordiIncollati, FormatoBordi); }

// Each side of a cell keeps its own line, or none, and a coloured table within a cell keeps its colour.
TEST_F(FormatiIncollati, LatiDiversiRiletti) { rilettoComeIncollato(kLatiDiversiIncollati, FormatoLati); }

// Double and one-and-a-half spacing come back as they were, not single.
TEST_F(FormatiIncollati, InterlineaIncollataRiletta) { rilettoComeIncollato(kParagrafiIncollati, FormatoParagrafi); }

}  // namespace
}  // namespace plimo::prova
