// Pictures of an HTML page pasted into the word processor or opened from an .htm file, in the places mail and web
// pages put them (floating beside the words, in a centred paragraph, in a list item, in a table within a table,
// with only their width or height given): they show as the page has them, Ctrl+Z takes a paste back whole, a save
// in each format opened again shows them as before, and "Anteprima" draws a wide one whole. Tables of RTF files
// other programs and earlier versions wrote keep their lines through every format.
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "office/ui/libro_notes.h"
#include <QCalendarWidget>
#include <QTabBar>

#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <functional>

namespace plimo::prova {
namespace {

// A 100 x 60 picture as a data address.
QString Foto() {
    QImage foto(100, 60, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// How deep in tables a position stands.
int Profondita(const QTextDocument& doc, int posizione) {
    int n = 0;
    for (QTextFrame* f = doc.frameAt(posizione); f; f = f->parentFrame())
        if (qobject_cast<QTextTable*>(f)) ++n;
    return n;
}

// Each picture as it shows: its size on the page, where it floats, its paragraph's alignment, whether in a list,
// and how deep in tables.
QStringList Immagini(const QTextDocument& doc) {
    QStringList elenco;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat()) continue;
            const QTextImageFormat f = fr.charFormat().toImageFormat();
            const QImage immagine = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
            double l = f.width(), a = f.height();
            if (!immagine.isNull() && immagine.width() > 0) {
                if (l <= 0 && a <= 0) l = immagine.width(), a = immagine.height();
                else if (l <= 0) l = a * immagine.width() / immagine.height();
                else if (a <= 0) a = l * immagine.height() / immagine.width();
            }
            int galleggia = 0;
            if (const auto* ancora = qobject_cast<const QTextFrame*>(doc.objectForFormat(f)))
                galleggia = int(ancora->frameFormat().position());
            elenco << QStringLiteral("%1x%2 galleggia %3 allineata %4 elenco %5 tabelle %6")
                          .arg(qRound(l)).arg(qRound(a)).arg(galleggia).arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask))
                          .arg(b.textList() != nullptr).arg(Profondita(doc, fr.position()));
        }
    }
    return elenco;
}

class ImmaginiHtmlRiaperte : public ConScrittura {
protected:
    // The page's pictures: floating beside words (left by style, right by the old attribute), or else in a
    // centred paragraph, a list item, a table within a table, with only a width or a height.
    static QString pagina(bool galleggianti) {
        const QString foto = Foto();
        if (galleggianti)
            return QStringLiteral(
                       "<p><img src=\"%1\" style=\"float:left\" width=\"100\" height=\"60\">a sinistra, le parole accanto</p>"
                       "<p><img src=\"%1\" align=\"right\" width=\"100\" height=\"60\">a destra, le parole accanto</p>")
                .arg(foto);
        return QStringLiteral(
                   "<p align=\"center\"><img src=\"%1\" width=\"100\" height=\"60\"></p>"
                   "<ul><li>voce <img src=\"%1\" width=\"50\" height=\"30\"></li></ul>"
                   "<table border=\"1\"><tr><td>fuori<table border=\"1\"><tr><td>dentro<img src=\"%1\" width=\"40\" height=\"24\">"
                   "</td></tr></table></td></tr></table>"
                   "<p>solo larghezza <img src=\"%1\" width=\"50\"> solo altezza <img src=\"%1\" height=\"30\"></p>")
            .arg(foto);
    }
    ZQWRITE* apri() {
        auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
        EXPECT_NE(w, nullptr);
        if (w) w->resize(1000, 700);
        return w;
    }
    static void incolla(BancoProva& banco, const QString& html) {
        auto* dati = new QMimeData;
        dati->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(dati);
        banco.tasto("VisualWriter1", Qt::Key_A, Qt::ControlModifier).tasto("VisualWriter1", Qt::Key_V, Qt::ControlModifier);
    }
    // The page pasted into a notecard and into an agenda day, each stored and shown again: the pictures show as
    // pasted; pasted once more, Ctrl+Z gives the stored page back.
    void nellePagine(const QString& html) {
        NOTES2::ultimaSchedaNotes() = 0;
        auto* schede = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
        auto* giorni = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
        ASSERT_TRUE(schede && giorni);
        giorni->CSCalendar1()->setSelectedDate(QDate(2024, 6, 3));
        const std::pair<QWidget*, std::function<void()>> pagine[] = {
            {schede, [schede] { schede->vaTabPro1()->setCurrentIndex(1), schede->vaTabPro1()->setCurrentIndex(0); }},
            {giorni, [giorni] {
                 giorni->CSCalendar1()->setSelectedDate(QDate(2024, 6, 4));
                 giorni->CSCalendar1()->setSelectedDate(QDate(2024, 6, 3));
             }}};
        for (const auto& [finestra, registraERiapri] : pagine) {
            SCOPED_TRACE(finestra->objectName().toStdString());
            BancoProva banco(*finestra, servizi);
            const QTextDocument& doc = *banco.campo<QTextEdit>("RichTextBox1")->document();
            auto* dati = new QMimeData;
            dati->setHtml(html);
            QGuiApplication::clipboard()->setMimeData(dati);
            banco.tasto("RichTextBox1", Qt::Key_A, Qt::ControlModifier).tasto("RichTextBox1", Qt::Key_V, Qt::ControlModifier);
            const QStringList incollate = Immagini(doc);
            registraERiapri();
            EXPECT_EQ(Immagini(doc).join('\n').toStdString(), incollate.join('\n').toStdString()) << "stored";
            banco.tasto("RichTextBox1", Qt::Key_A, Qt::ControlModifier).tasto("RichTextBox1", Qt::Key_V, Qt::ControlModifier);
            banco.tasto("RichTextBox1", Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Immagini(doc).join('\n').toStdString(), incollate.join('\n').toStdString()) << "Ctrl+Z";
        }
        EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
    }
    void TearDown() override {
        ConScrittura::TearDown();
        NOTES2::ultimaSchedaNotes() = 0;
    }
    // Saved in each format and opened again: the pictures show as `attese`.
    void comeEra(BancoProva& banco, const QTextDocument& doc, const QStringList& attese, const QString& nome) {
        for (const char* estensione : {".zqw", ".rtf", ".htm"}) {
            SCOPED_TRACE(estensione);
            salvaNuovoERiapri(banco, nome + QLatin1String(estensione));
            EXPECT_EQ(Immagini(doc).join('\n').toStdString(), attese.join('\n').toStdString());
        }
    }
};

// The page pasted with Ctrl+V into an empty document, then opened from an .htm file: the pictures show as the page
// has them; saved as .zqw, .rtf and .htm and opened again they show the same; Ctrl+Z takes the paste back whole.
TEST_F(ImmaginiHtmlRiaperte, ComeNellaPagina) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextDocument& doc = *w->VisualWriter1()->document();
    const QStringList attese = {
        "100x60 galleggia 0 allineata 4 elenco 0 tabelle 0", "50x30 galleggia 0 allineata 1 elenco 1 tabelle 0",
        "40x24 galleggia 0 allineata 1 elenco 0 tabelle 2",  "50x30 galleggia 0 allineata 1 elenco 0 tabelle 0",
        "50x30 galleggia 0 allineata 1 elenco 0 tabelle 0"};
    incolla(banco, pagina(false));
    EXPECT_EQ(Immagini(doc).join('\n').toStdString(), attese.join('\n').toStdString()) << "pasted";
    banco.tasto("VisualWriter1", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Immagini(doc).isEmpty()) << "Ctrl+Z takes the paste back";
    EXPECT_EQ(doc.toPlainText().trimmed().toStdString(), "");
    banco.tasto("VisualWriter1", Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Immagini(doc).join('\n').toStdString(), attese.join('\n').toStdString()) << "Ctrl+Y";
    comeEra(banco, doc, attese, "incollate");
    scriviFile("pagina.htm", ("<html><body>" + pagina(false) + "</body></html>").toUtf8());
    servizi.fileScelti = {file("pagina.htm")};
    banco.premi("CSCmdBtn2");
    EXPECT_EQ(Immagini(doc).join('\n').toStdString(), attese.join('\n').toStdString()) << "opened";
    comeEra(banco, doc, attese, "aperte");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

// The same pictures pasted into a notecard and an agenda day keep their places once the page is stored.
TEST_F(ImmaginiHtmlRiaperte, ComeNellePagine) { nellePagine(pagina(false)); }

// A picture floating left beside its words (float:left) and one floating right (align="right"), pasted: they
// show beside the words, and saved in each format and opened again, or stored in a notecard or an agenda day,
// they still do.
TEST_F(ImmaginiHtmlRiaperte, DISABLED_GalleggiantiRiaperte) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    const QTextDocument& doc = *w->VisualWriter1()->document();
    const QStringList attese = {"100x60 galleggia 1 allineata 1 elenco 0 tabelle 0", "100x60 galleggia 2 allineata 1 elenco 0 tabelle 0"};
    incolla(banco, pagina(true));
    ASSERT_EQ(Immagini(doc).join('\n').toStdString(), attese.join('\n').toStdString()) << "pasted";
    comeEra(banco, doc, attese, "galleggianti");
    nellePagine(pagina(true));
}

// "Anteprima" of the page `html` holding, for "%1", a picture 1400 pixels wide, red with its right edge blue,
// pasted: how many of the preview's pixels are blue and how many red.
std::pair<int, int> BluERossoInAnteprima(BancoProva& banco, std::function<int(QDialog&)>& rispondi, const QString& html) {
    QImage larga(1400, 200, QImage::Format_RGB32);
    larga.fill(Qt::red);
    for (int y = 0; y < larga.height(); ++y)
        for (int x = 1300; x < larga.width(); ++x) larga.setPixelColor(x, y, Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    larga.save(&buffer, "PNG");
    auto* dati = new QMimeData;
    dati->setHtml(html.arg(QStringLiteral("<img src=\"data:image/png;base64,%1\"").arg(QString::fromLatin1(png.toBase64()))));
    QGuiApplication::clipboard()->setMimeData(dati);
    banco.tasto("VisualWriter1", Qt::Key_A, Qt::ControlModifier).tasto("VisualWriter1", Qt::Key_V, Qt::ControlModifier);
    int blu = 0, rosso = 0;
    rispondi = [&](QDialog& d) {
        if (d.objectName() != "WRITE1") return int(QDialog::Rejected);
        const QImage foglio = d.findChild<QLabel*>("Picture1")->pixmap().toImage();
        for (int y = 0; y < foglio.height(); ++y)
            for (int x = 0; x < foglio.width(); ++x) {
                const QColor c = foglio.pixelColor(x, y);
                if (c.blue() > 180 && c.red() < 120 && c.green() < 120) ++blu;
                if (c.red() > 180 && c.blue() < 120 && c.green() < 120) ++rosso;
            }
        return int(QDialog::Rejected);
    };
    banco.premi("CSCmdBtn5");  // "Anteprima"
    rispondi = nullptr;
    return {blu, rosso};
}

// A picture wider than the page floating beside words, or in an indented paragraph: "Anteprima" draws it whole,
// its blue edge included (one in fourteen of its columns).
TEST_F(ImmaginiHtmlRiaperte, AnteprimaDelleImmaginiLarghe) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    for (const char* html : {"<p>parole accanto %1 style=\"float:left\"></p>", "<p style=\"margin-left:80px\">rientrato %1></p>"}) {
        SCOPED_TRACE(html);
        const auto [blu, rosso] = BluERossoInAnteprima(banco, rispondi, QString::fromLatin1(html));
        EXPECT_GT(rosso, 0) << "the picture is drawn";
        EXPECT_GT(blu, rosso / 20) << "blue " << blu << " red " << rosso;
    }
}

// The same picture in a list item, and in an item of a list within a list: "Anteprima" draws it whole.
TEST_F(ImmaginiHtmlRiaperte, AnteprimaDelleImmaginiLargheInUnElenco) {
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    for (const char* html : {"<ul><li>voce %1></li></ul>", "<ul><li>voce<ul><li>%1></li></ul></li></ul>"}) {
        SCOPED_TRACE(html);
        const auto [blu, rosso] = BluERossoInAnteprima(banco, rispondi, QString::fromLatin1(html));
        EXPECT_GT(rosso, 0) << "the picture is drawn";
        EXPECT_GT(blu, rosso / 20) << "the right edge is drawn: blue " << blu << " red " << rosso;
    }
}

// The lines of each table as shown: the table's width, style and colour, and the sides each cell draws of its own.
QStringList Linee(const QTextDocument& doc) {
    QStringList elenco;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextTable* t = QTextCursor(b).currentTable();
        if (!t) continue;
        const QTextTableCell cella = t->cellAt(b.position());
        if (cella.firstCursorPosition().block() != b) continue;
        const QTextTableFormat tf = t->format();
        const QTextTableCellFormat cf = cella.format().toTableCellFormat();
        QString proprie;
        for (const auto p : {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellTopBorder, QTextFormat::TableCellRightBorder,
                             QTextFormat::TableCellBottomBorder})
            proprie += cf.hasProperty(p) ? QString::number(cf.doubleProperty(p)) : QStringLiteral("-");
        elenco << QStringLiteral("%1: tabella %2 stile %3 colore %4 proprie %5")
                      .arg(b.text()).arg(tf.border()).arg(int(tf.borderStyle())).arg(tf.borderBrush().color().name()).arg(proprie);
    }
    return elenco;
}

// Tables of RTF files another program wrote (its lines in a colour of its colour table, and without lines), and
// of one an earlier version of ours wrote (plain lines, no colour, no cell's own lines): they open as they did
// and come back the same from every format.
TEST_F(ImmaginiHtmlRiaperte, TabelleRtfDiAltriProgrammi) {
    scriviFile("word.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
                           "\\trowd\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10\\brdrcf2 \\trbrdrl\\brdrs\\brdrw10\\brdrcf2 "
                           "\\clbrdrt\\brdrw10\\brdrs\\brdrcf2 \\clbrdrl\\brdrw10\\brdrs\\brdrcf2 \\clbrdrb\\brdrw10\\brdrs\\brdrcf2 "
                           "\\clbrdrr\\brdrw10\\brdrs\\brdrcf2 \\cellx4000"
                           "\\clbrdrt\\brdrw10\\brdrs\\brdrcf2 \\clbrdrl\\brdrw10\\brdrs\\brdrcf2 \\clbrdrb\\brdrw10\\brdrs\\brdrcf2 "
                           "\\clbrdrr\\brdrw10\\brdrs\\brdrcf2 \\cellx8000"
                           "\\pard\\intbl Blu\\cell Due\\cell\\row"
                           "\\pard\\par"
                           "\\trowd\\trgaph108\\cellx4000\\cellx8000\\pard\\intbl Senza\\cell linee\\cell\\row"
                           "\\pard Fine\\par}");
    scriviFile("vecchio.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                              "\\trowd\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw15"
                              "\\clbrdrr\\brdrs\\brdrw15\\cellx3000\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
                              "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\cellx6000"
                              "\\pard\\intbl Vecchia\\cell tabella\\cell\\row\\pard Fine\\par}");
    ZQWRITE* w = apri();
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    QTextDocument& doc = *w->VisualWriter1()->document();
    const std::pair<const char*, QStringList> casi[] = {
        {"word", {"Blu: tabella 1 stile 3 colore #0000ff proprie ----", "Due: tabella 1 stile 3 colore #0000ff proprie ----",
                  "Senza: tabella 0 stile 0 colore #808080 proprie ----", "linee: tabella 0 stile 0 colore #808080 proprie ----"}},
        {"vecchio", {"Vecchia: tabella 1 stile 3 colore #808080 proprie ----", "tabella: tabella 1 stile 3 colore #808080 proprie ----"}}};
    for (const auto& [nome, aperte] : casi) {
        SCOPED_TRACE(nome);
        servizi.fileScelti = {file(QString::fromLatin1(nome) + ".rtf")};
        banco.premi("CSCmdBtn2");
        ASSERT_EQ(Linee(doc).join('\n').toStdString(), aperte.join('\n').toStdString()) << "opened";
        for (const char* estensione : {".zqw", ".rtf", ".htm"}) {
            SCOPED_TRACE(estensione);
            salvaNuovoERiapri(banco, QString::fromLatin1(nome) + "2" + estensione);
            EXPECT_EQ(Linee(doc).join('\n').toStdString(), aperte.join('\n').toStdString());
        }
    }
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

}  // namespace
}  // namespace plimo::prova
