// Damaged and hostile documents: the RTF reader on randomly damaged copies of a saved document, and the RTF
// and HTML files that go beyond a cap, each loaded within the caps or refused with the message.
#include "../accounts/piano_prova.h"

#include "common/ui/registro_finestre.h"
#include "office/limiti_documento.h"
#include "office/rtf.h"
#include "office/stato_scrittura.h"
#include "office/ui/ZQWRITE.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"
#include "shell/ui/tabella_finestre.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTemporaryDir>

#include <cctype>
#include <cstring>
#include <random>

namespace plimo::prova {
namespace {

QByteArray Png() {
    QImage immagine(4, 3, QImage::Format_RGB32);
    immagine.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return png;
}

// A document as the word processor saves it: text in two formats, two fields, a table with lines and a picture.
QByteArray DocumentoSalvato() {
    Pezzo testo;
    testo.testo = "Gentile cliente ";
    Pezzo grassetto = testo;
    grassetto.testo = "importante";
    grassetto.formato.grassetto = true;
    grassetto.formato.colore = 0xFF0000;
    Pezzo campo;
    campo.tipo = Pezzo::Tipo::Campo;
    campo.testo = "[Indirizzo]";
    Pezzo cap = campo;
    cap.testo = "[Cap]";
    Pezzo immagine;
    immagine.tipo = Pezzo::Tipo::Immagine;
    immagine.immagine = Png();
    immagine.larghezza = 600;
    immagine.altezza = 450;
    Paragrafo primo;
    primo.pezzi = {testo, grassetto, campo};
    Paragrafo secondo;
    secondo.allineamento = Allineamento::Destra;
    secondo.tabulazioni = {1134};
    secondo.pezzi = {cap, testo, immagine};
    auto tabella = std::make_shared<Tabella>();
    tabella->bordiCelle = {2000, 4000};
    tabella->stileBordo = StileBordo::Continuo;
    tabella->spessoreBordo = 15;
    tabella->righe = {{{primo}, {Paragrafo{}}}, {{Paragrafo{}}, {secondo}}};
    DocumentoTesto d;
    d.attributi[0] = 11906;
    d.blocchi = {Blocco{primo, nullptr}, Blocco{Paragrafo{}, tabella}, Blocco{secondo, nullptr}};
    return ScriviRtf(d);
}

// The control word that starts at `i` (the backslash), with its number and delimiting blank.
qsizetype FineParola(const QByteArray& d, qsizetype i) {
    qsizetype j = i + 1;
    while (j < d.size() && (std::isalnum(static_cast<uchar>(d[j])) || d[j] == '-')) ++j;
    if (j < d.size() && d[j] == ' ') ++j;
    return std::max(j, i + 2);
}

// One damage of `d`: a byte changed, a cut, a brace repeated or dropped, a control word repeated or dropped.
void Danneggia(QByteArray& d, std::mt19937& caso) {
    if (d.isEmpty()) return;
    const auto a = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(caso)); };
    const auto cerca = [&](const char* caratteri) {
        for (int prova = 0; prova < 64; ++prova) {
            const qsizetype i = a(d.size());
            if (std::strchr(caratteri, d[i])) return i;
        }
        return qsizetype(-1);
    };
    switch (a(6)) {
    case 0: d[a(d.size())] = char(a(256)); break;
    case 1: d.truncate(a(d.size())); break;
    case 2: if (const qsizetype i = cerca("{}"); i >= 0) d.insert(i, d[i]); break;
    case 3: if (const qsizetype i = cerca("{}"); i >= 0) d.remove(i, 1); break;
    case 4:
        if (const qsizetype i = cerca("\\"); i >= 0) {
            const QByteArray parola = d.mid(i, FineParola(d, i) - i);
            d.insert(i, parola.repeated(1 + int(a(3))));
        }
        break;
    default:
        if (const qsizetype i = cerca("\\"); i >= 0) d.remove(i, FineParola(d, i) - i);
        break;
    }
}

TEST(DocumentiOstili, CampoCheAttraversaUnParagrafo) {
    DocumentoTesto d;
    ASSERT_TRUE(LeggiRtf("{\\rtf1 {\\field{\\*\\fldinst PLIMOCAMPO}{\\fldrslt x\\par y}}}", d));
    ASSERT_EQ(d.blocchi.size(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(d.blocchi[i].paragrafo.pezzi.size(), 1) << i;
        EXPECT_EQ(d.blocchi[i].paragrafo.pezzi[0].tipo, Pezzo::Tipo::Campo) << i;
        EXPECT_EQ(d.blocchi[i].paragrafo.pezzi[0].testo, i == 0 ? "x" : "y");
    }
    // A picture inside the field's text ends its piece in the same way.
    ASSERT_TRUE(LeggiRtf("{\\rtf1 {\\field{\\*\\fldinst PLIMOCAMPO}{\\fldrslt x{\\pict\\pngblip 0102}y}}\\cell}", d));
    QTextDocument doc;
    RiempiDocumento(doc, d);
    EXPECT_EQ(doc.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(), "xy");
}

// Damaged copies of a saved document, read the way "Apri" reads them: each is loaded (and what was loaded lays
// out and is saved again) or refused with the editor's text untouched; none ends the program.
TEST(DocumentiOstili, CopieDanneggiateCaricateORifiutate) {
    QTemporaryDir cartella;
    const QByteArray originale = DocumentoSalvato();
    std::mt19937 caso(70);
    int caricati = 0, rifiutati = 0;
    for (int copia = 0; copia < 150; ++copia) {
        QByteArray dati = originale;
        const int danni = 1 + copia % 3;
        for (int i = 0; i < danni; ++i) Danneggia(dati, caso);
        const QString percorso = cartella.filePath(QStringLiteral("copia.rtf"));
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dati);
        f.close();
        QTextDocument doc;
        doc.setPlainText("prima");
        int attributi[NumeroAttributiPagina] = {};
        RecPagina pagina;
        const EsitoCaricamento esito = CaricaFile(doc, percorso, FormatoDocumento::Rtf, attributi, pagina);
        if (esito == EsitoCaricamento::NonCaricabile) {
            ++rifiutati;
            EXPECT_EQ(doc.toPlainText(), "prima") << copia;
            continue;
        }
        ASSERT_EQ(esito, EsitoCaricamento::Caricato) << copia;
        ++caricati;
        doc.setTextWidth(600);
        EXPECT_GT(doc.documentLayout()->documentSize().height(), 0) << copia;
        DocumentoTesto riletto;
        EXPECT_TRUE(LeggiRtf(ScriviRtf(LeggiDocumento(doc)), riletto)) << copia << ": what was loaded saves";
    }
    EXPECT_GT(caricati, 15);
    EXPECT_GT(rifiutati, 15);
}

class Ostili : public ConPiano {
protected:
    void SetUp() override {
        ConPiano::SetUp();
        statoScrittura() = StatoScrittura{};
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->hide();
            if (w->windowType() != Qt::Popup) w->deleteLater();
        }
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
        ConPiano::TearDown();
    }
    QString scrivi(const QString& nome, const QByteArray& dati) {
        const QString percorso = cartella.percorso() + nome;
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return percorso;
    }
};

QByteArray Ripeti(const QByteArray& prima, const QByteArray& pezzo, int volte, const QByteArray& dopo) {
    return prima + pezzo.repeated(volte) + dopo;
}

// Each file beyond a cap is refused with the message and leaves the text as it was; each file just within the
// caps, or whose harm is left out (a picture that is none), loads. (Every cap of the RTF reader, on and just
// beyond it, is in the reader's own tests.)
TEST_F(Ostili, FileOltreILimitiRifiutatiConIlMessaggio) {
    auto* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    const LimitiDocumento l;
    const QByteArray png = Png().toBase64();
    const QByteArray immagine = "<img src=\"data:image/png;base64," + png + "\">";
    const QByteArray nonImmagine = "<img src='data:image/png;base64," + QByteArray(3000, 'A') + "'>";
    const QByteArray nonBase64 = "<img src=\"data:image/png,not a picture\">";
    const auto annidate = [](int n) {
        return Ripeti("<html><body>", "<table border=1><tr><td>", n, "x" + QByteArray("</td></tr></table>").repeated(n));
    };
    const auto riga = [](int celle) { return "\\trowd" + QByteArray("\\cellx100").repeated(celle) + "\\intbl" + QByteArray(" x\\cell").repeated(celle) + "\\row "; };
    const struct {
        const char* nome;
        QByteArray dati;
        bool carica;
    } casi[] = {
        {"nested.htm", annidate(3000), false},
        {"nested20.htm", annidate(20), false},
        {"nestedok.htm", annidate(l.tabelleAnnidateMassime), true},
        {"tables.htm", Ripeti("<html><body>", "<table><tr><td>x</td></tr></table>", l.tabelleMassime + 1, ""), false},
        {"rows.htm", Ripeti("<table>", "<tr><td>x</td></tr>", l.righeMassime + 1, "</table>"), false},
        {"span.htm", "<table><tr><td colspan=100000>x</td></tr></table>", false},
        {"rowspan.htm", "<table><tr><td rowspan=\"9999999\">x</td></tr></table>", false},
        {"cells.htm", Ripeti("<table>", "<tr>" + QByteArray("<td>x</td>").repeated(50) + "</tr>", l.celleTotaliMassime / 50 + 1, "</table>"), false},
        {"pictures.htm", Ripeti("<html><body>", immagine, l.immaginiMassime + 1, ""), false},
        {"picture.htm", "<html><body>" + immagine + "</body></html>", true},
        {"notapicture.htm", "<html><body>prima" + nonImmagine + nonBase64 + "dopo</body></html>", true},
        {"pieces.htm", Ripeti("<p>", "<b>x</b>y", l.pezziParagrafoMassimi + 1, "</p>"), false},
        {"paragraphs.htm", QByteArray("<br>").repeated(l.paragrafiMassimi + 1), false},
        {"word.htm", QByteArray(l.caratteriParagrafoMassimi + 1, 'x'), false},
        {"comment.htm", "<!-- <table><table><table><table><table><table><table><table><table><table><table> -->x", true},
        {"rows.rtf", Ripeti("{\\rtf1 ", "x\\cell\\row ", l.righeMassime + 1, "}"), false},
        {"cellsnointbl.rtf", Ripeti("{\\rtf1 ", "x\\cell ", l.celleTotaliMassime + 1, "}"), false},
        {"pictures.rtf", Ripeti("{\\rtf1 ", "{\\pict\\pngblip 0102}", l.immaginiMassime + 1, "}"), false},
        {"word.rtf", "{\\rtf1 " + QByteArray(l.caratteriParagrafoMassimi + 1, 'x') + "}", false},
        {"tablesok.rtf", Ripeti("{\\rtf1 ", riga(2) + "\\pard y\\par ", 50, "}"), true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        w->VisualWriter1()->setPlainText("testo mio");
        servizi.messaggi.clear();
        const QString percorso = scrivi(QString::fromLatin1(c.nome), c.dati);
        w->ApriDocumento(percorso);
        if (c.carica) {
            EXPECT_TRUE(servizi.messaggi.empty());
            EXPECT_EQ(w->windowTitle(), "PlimoWrite (" + percorso + ")");
        } else {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi.back().testo, "Impossibile caricare il file: " + percorso);
            EXPECT_EQ(w->VisualWriter1()->toPlainText(), "testo mio");
        }
    }

    // The picture that is none is left out, the real one kept.
    w->ApriDocumento(cartella.percorso() + "notapicture.htm");
    EXPECT_EQ(w->VisualWriter1()->toPlainText(), "primadopo");
    w->ApriDocumento(cartella.percorso() + "picture.htm");
    const DocumentoTesto d = LeggiDocumento(*w->VisualWriter1()->document());
    ASSERT_FALSE(d.blocchi.isEmpty());
    ASSERT_EQ(d.blocchi[0].paragrafo.pezzi.size(), 1);
    EXPECT_EQ(d.blocchi[0].paragrafo.pezzi[0].immagine, Png());
}

// The notes and agenda pages read their text with the same reader and caps: a damaged or hostile page is
// shown empty.
TEST(DocumentiOstili, PagineDelleNoteEDellAgenda) {
    QTextEdit pagina;
    CaricaRtfNellaPagina(pagina, "{\\rtf1 {\\field{\\*\\fldinst PLIMOCAMPO}{\\fldrslt x\\par y}}}");
    EXPECT_EQ(pagina.toPlainText(), "x\ny");
    CaricaRtfNellaPagina(pagina, QString::fromLatin1(Ripeti("{\\rtf1 ", "x\\cell\\row ", LimitiDocumento{}.righeMassime + 1, "}")));
    EXPECT_TRUE(pagina.toPlainText().isEmpty());
}

}  // namespace
}  // namespace plimo::prova
