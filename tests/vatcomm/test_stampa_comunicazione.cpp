// The print of a VAT communication file on the pages of the official model: the spacing routines, the
// amounts, the pages a file makes, the places of the values, the refusals, the geometry of the drawn boxes,
// a real PDF and the print from the window.
#include "comunicazione_prova.h"
#include "elenchi_prova.h"

#include "common/report/documento_report.h"
#include "common/ui/antep.h"
#include "common/ui/disegno_report.h"
#include "vatcomm/pagine_modello.h"
#include "vatcomm/scrittura_comunicazione.h"
#include "vatcomm/spaziatura_modello.h"
#include "vatcomm/stampa_comunicazione.h"
#include "vatcomm/tavole_modello.h"
#include "vatcomm/ui/ELENCO.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace plimo::prova {
namespace {

// The gaps are uneven, one or two blanks by place, and a short code keeps those of its missing
// characters: sixteen characters take 40 places, eleven take 35 and end in 8 blanks.
TEST(SpaziaturaModello, Tabella) {
    struct Caso {
        // Of a date the first two characters are the day, the next two the month and the last four
        // the year, whatever its length. So "3112" gives 3112 again as the year, and an empty text
        // leaves just the two gaps of four blanks.
        QString risultato, atteso;
    } casi[] = {
        {SpaziaCodiceFiscale("RSSMRA80A01H501U"), "R  S  S M R  A 8  0  A  0 1 H  5  0 1  U"},
        {SpaziaCodiceFiscale("12345678903"), "1  2  3 4 5  6 7  8  9  0 3" + QString(8, u' ')},
        {SpaziaNumeroModulo("00000001"), "0  0  0 0 0  0 0  1"},
        {SpaziaData("31122013"), "31    12    2013"},
        {SpaziaDataStretta("31122013"), "31   12   2013"},
        {SpaziaData(""), QString(8, u' ')},
        {SpaziaData("3112"), "31    12    3112"},
        {SpaziaCodiceFrontespizio("RSSMRA80A01H501U"), "R  S  S M  R  A 8  0  A 0  1 H 5  0  1 U"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.risultato, c.atteso);
    EXPECT_EQ(SpaziaCodiceFiscale("12345678903").size(), 35);
    // Its gaps sit in other places but add up to the same 24 blanks, so 16 characters make 40.
    EXPECT_EQ(SpaziaCodiceFrontespizio(QString(16, u'X')).size(), 40);
}

// Halves are rounded away from zero: 2.5 gives 3 and -1234.5 gives -1.235. Reading stops at the
// first character that cannot belong to the number, so 12x34 counts as 12. Zero and a text without
// a number print as blanks.
TEST(SpaziaturaModello, ImportiEConteggi) {
    struct Caso {
        const char* valore;
        int larghezza;
        QString atteso;
    } casi[] = {
        {"1234567", 18, "         1.234.567"}, {"0", 18, QString(18, u' ')},   {"", 18, QString(18, u' ')},
        {"ABC", 13, QString(13, u' ')},       {"-1234", 18, "            -1.234"}, {"  999", 13, "          999"},
        {"1234.5", 13, "        1.235"},     {"-1234.5", 13, "       -1.235"},  {"1234.49", 13, "        1.234"},
        {"12x34", 13, "           12"},      {"1234567890123456789", 13, "1.234.567.890"},
        // Signs and points on their own or at an end.
        {"+12", 13, "           12"},        {"12.", 13, "           12"},      {"-.6", 13, "           -1"},
        {"-", 13, QString(13, u' ')},        {".", 13, QString(13, u' ')},      {"2.5", 13, "            3"},
    };
    // A figure wider than its field keeps its first characters: the 19 digits in 13 places print
    // as 1.234.567.890.
    for (const Caso& c : casi) EXPECT_EQ(FormattaImporto(QString::fromLatin1(c.valore), c.larghezza), c.atteso) << c.valore;
    EXPECT_EQ(FormattaConteggio("1234"), QString(12, u' ') + "1234");
    EXPECT_EQ(FormattaConteggio("0"), QString(16, u' '));
}

// What a page draws: its frame, then what was written on it.
QList<ElementoReport> Elementi(const PaginaReport& pagina) { return pagina.fondo + pagina.elementi; }

// The texts printed at x, y of a page.
QStringList TestiIn(const PaginaReport& pagina, double x, double y) {
    // Every text at the place is gathered, so a value printed twice fails the comparison with a
    // one-item list. The tolerance absorbs the rounding of places worked out in floating point.
    QStringList t;
    for (const ElementoReport& e : Elementi(pagina))
        if (e.tipo == ElementoReport::Tipo::Testo && qAbs(e.x - x) < 1e-6 && qAbs(e.y - y) < 1e-6) t << e.testo;
    return t;
}

// The values printed on a page (in the print font; the model's own writing is smaller).
QStringList Valori(const PaginaReport& pagina) {
    // The font size alone decides: a caption set in the size of the values would be counted with
    // them.
    QStringList t;
    for (const ElementoReport& e : Elementi(pagina))
        if (e.tipo == ElementoReport::Tipo::Testo && e.carattere.punti == kPuntiStampaComunicazione) t << e.testo;
    return t;
}

// Writes the rows to a file in a temporary folder, which goes away with the fixture, and prints it
// into doc. A second print in the same test overwrites the file, and the page counts show that it
// replaces the pages of the first.
class StampaFile : public ::testing::Test {
protected:
    QString file(const QStringList& righe) {
        const QString percorso = dir.filePath(QStringLiteral("prova.spe"));
        // An ASSERT returns without a value, so it cannot stand in a function that returns one.
        EXPECT_TRUE(ScriviComunicazione(percorso, righe));
        return percorso;
    }
    EsitoReport stampa(const QStringList& righe) { return StampaComunicazione(file(righe), doc, {}); }

    QTemporaryDir dir;
    DocumentoReport doc;
};

TEST_F(StampaFile, PagineDelleSezioni) {
    ASSERT_EQ(stampa({RecordA(), RecordB(), RecordZ()}).tipo, EsitoReport::Tipo::Pronto);
    // Cover, frontispiece and totals: the totals page is made although this file has no record E.
    EXPECT_EQ(doc.numeroPagine(), 3);
    EXPECT_TRUE(doc.concluso());

    QStringList fe{Unita("FE", 1, 10, "1234567", true), Unita("FE", 1, 4, "0"), Unita("FE", 1, 6, "X"),
                   Unita("FE", 1, 3, "1"), Unita("FE", 2, 9, "FT/12"), Unita("FE", 2, 10, "100", true),
                   Unita("FE", 7, 1, "01234567897"), Unita("FE", 2, 12, "1")};
    QStringList ne;
    // The amount tells the document: 900 belongs to the ninth, 1.000 to the tenth.
    for (int d = 1; d <= 10; ++d) ne << Unita("NE", d, 1, "01234567897") << Unita("NE", d, 6, QString::number(d * 100), true);
    // TA099 is no total of the model; the count of values on the last page shows that it prints
    // nothing.
    const QString e = RecordConUnita(u'E', {Unita("TA", 4, 1, "1234", true), Unita("TA", 6, 1, "10", true),
                                            Unita("TA", 99, 1, "5", true)});
    // A section the model does not have makes no page, and an empty line is skipped. The six pages
    // are cover, frontispiece, FE, two for NE and the totals.
    const QString estranea = RecordConUnita(u'D', {Unita("XX", 1, 1, "1")});
    ASSERT_EQ(stampa({RecordA(), RecordB(), RecordConUnita(u'D', fe), QString(), estranea,
                      RecordConUnita(u'D', ne, 2), e, RecordZ()})
                  .tipo,
              EsitoReport::Tipo::Pronto);
    ASSERT_EQ(doc.numeroPagine(), 6);
    const auto& p = doc.pagine();
    // The FE page: header, amount at its place, document 002's number one millimetre below its line.
    EXPECT_EQ(TestiIn(p[2], 40, 10), QStringList{"12345678903     "});
    EXPECT_EQ(TestiIn(p[2], 153, 10), QStringList{"0  0  0 0 0  0 0  1"});
    EXPECT_EQ(TestiIn(p[2], 105, 40), QStringList{"         1.234.567"});
    EXPECT_EQ(TestiIn(p[2], 46, 70), QStringList{"FT/12"});
    EXPECT_EQ(TestiIn(p[2], 105, 69), QStringList{"               100"});
    // The mark of field 003, which holds "1"; a flag prints its X for that value.
    EXPECT_EQ(TestiIn(p[2], 48, 33), QStringList{"X"});
    // Flags "0" and "X" print nothing, and neither do document 007 and field 012.
    EXPECT_EQ(Valori(p[2]).size(), 2 + 4);
    // NE: nine documents on the first page, the tenth on the continuation page at the first one's places.
    EXPECT_EQ(TestiIn(p[3], 48, 269), QStringList{"               900"});
    EXPECT_EQ(TestiIn(p[4], 40, 10), QStringList{"12345678903     "});
    EXPECT_EQ(TestiIn(p[4], 48, 40), QStringList{"             1.000"});
    EXPECT_EQ(TestiIn(p[4], 47, 25).size(), 1);
    // The header is printed again here, above the code and the amount of the tenth document.
    EXPECT_EQ(Valori(p[4]).size(), 2 + 2);
    // The totals: a count without separators, no page after record E.
    EXPECT_EQ(TestiIn(p[5], 50, 78), QStringList{QString(12, u' ') + "1234"});
    EXPECT_EQ(TestiIn(p[5], 50, 110), QStringList{QString(14, u' ') + "10"});
    EXPECT_EQ(Valori(p[5]).size(), 2 + 2);
}

TEST_F(StampaFile, TestiContinuati) {
    // A unit that begins with "+" joins the value before it when the key is the same: both halves
    // of the surname are FN001001. +BETA is FN002007 after FN001007, another document, so it stays
    // apart and keeps its sign.
    const QStringList fn{Unita("FN", 1, 1, "ROSSIGNOLI-BIANC"), Unita("FN", 1, 1, "+HERI"),
                         Unita("FN", 1, 2, "MARIO"),
                         // A "+" under another line is no continuation: it prints as its own value.
                         Unita("FN", 1, 7, "ALFA"), Unita("FN", 2, 7, "+BETA")};
    ASSERT_EQ(stampa({RecordA(), RecordB(), RecordConUnita(u'D', fn)}).tipo, EsitoReport::Tipo::Pronto);
    const auto& p = doc.pagine()[2];
    EXPECT_EQ(TestiIn(p, 47, 25), QStringList{"ROSSIGNOLI-BIANCHERI"});
    EXPECT_EQ(TestiIn(p, 100, 25), QStringList{"MARIO"});
    EXPECT_EQ(TestiIn(p, 46, 45), QStringList{"ALFA"});
    EXPECT_EQ(TestiIn(p, 46, 110), QStringList{"+BETA"});
    EXPECT_FALSE(Valori(p).contains("+HERI"));
}

TEST_F(StampaFile, Rifiuti) {
    QString lunga = RecordB() + "X";
    QString senzaF10 = RecordA();
    // Positions 530-532 hold F10 in the record A that the communication's writer makes.
    Metti(senzaF10, 530, "F11");
    // Record A is judged before record B is looked for: an A cut to 100 characters gives the
    // general message even with no B, while a good A alone gets the one about the missing record.
    struct Caso {
        QStringList righe;
        QString messaggio;
    } casi[] = {
        {{RecordA()}, "Il file non è valido, manca record B"},
        {{RecordA(), RecordZ()}, "Il file non è valido, manca record B"},
        {{senzaF10, RecordB()}, "Il file non è valido"},
        {{RecordA().left(100)}, "Il file non è valido"},
        {{RecordA(), lunga}, "Il file non è valido: una riga supera i 1898 caratteri di un record."},
        {{RecordA(), RecordB(), lunga}, "Il file non è valido: una riga supera i 1898 caratteri di un record."},
    };
    // A file the print does not take is told under the program's title, not as an error.
    for (const Caso& c : casi) {
        const EsitoReport esito = stampa(c.righe);
        EXPECT_EQ(esito.tipo, EsitoReport::Tipo::Errore);
        EXPECT_EQ(esito.errore.testo, c.messaggio);
        EXPECT_EQ(esito.errore.titolo, "Plimo");
    }
    const EsitoReport vuoto = StampaComunicazione(QString(), doc);
    EXPECT_EQ(vuoto.errore.testo, "Scegliere con \"Sfoglia\" il file della comunicazione da stampare.");
    EXPECT_EQ(vuoto.errore.titolo, "Plimo");
    const QString assente = dir.filePath("assente.spe");
    EXPECT_TRUE(StampaComunicazione(assente, doc).errore.testo.startsWith("Il file "));
}

// The file as the communication's own writer makes it prints back its values: the amount of an issued invoice,
// a surname continued over two units, the counts of record E.
TEST_F(StampaFile, FileDelloScrittore) {
    FrontespizioComunicazione f;
    f.codiceFiscale = f.partitaIva = QStringLiteral("12345678903");
    f.denominazione = QStringLiteral("Alfa Srl");
    f.codiceAttivita = QStringLiteral("620100");
    f.telefono = QStringLiteral("0612345678");
    f.anno = QStringLiteral("2013");
    ElenchiComunicazione e;
    RigaElenco fe = RigaElenco::vuota(static_cast<int>(ColonneDi(SezioneElenco::FE).size()));
    // The writer cuts the decimals, so the file holds 1234567 and the print puts the points back.
    fe.imposta(5, QStringLiteral("1.234.567,49"));
    Elenco(e, SezioneElenco::FE) = {fe, fe};
    RigaElenco fn = RigaElenco::vuota(static_cast<int>(ColonneDi(SezioneElenco::FN).size()));
    // 21 characters: the writer splits them into ROSSIGNOLI-BIANC and +HIERI, in capitals, and the
    // print joins them.
    fn.imposta(4, QStringLiteral("Rossignoli-Bianchieri"));
    Elenco(e, SezioneElenco::FN).push_back(fn);
    const RecordComunicazione r = CostruisciComunicazione(f, e);
    ASSERT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
    const QString percorso = dir.filePath("12345678903-2013.spe");
    ASSERT_EQ(ScriviRecordSuFile(percorso, r.record), QString());

    ASSERT_EQ(StampaComunicazione(percorso, doc).tipo, EsitoReport::Tipo::Pronto);
    // Cover, frontispiece, FE, FN, totals.
    ASSERT_EQ(doc.numeroPagine(), 5);
    const auto& p = doc.pagine();
    EXPECT_EQ(TestiIn(p[2], 40, 10), QStringList{"12345678903     "});
    EXPECT_EQ(TestiIn(p[2], 105, 40), QStringList{"         1.234.567"});
    EXPECT_EQ(TestiIn(p[2], 105, 69), QStringList{"         1.234.567"});
    EXPECT_EQ(TestiIn(p[3], 47, 25), QStringList{"ROSSIGNOLI-BIANCHIERI"});
    EXPECT_EQ(TestiIn(p[4], 50, 78), QStringList{QString(15, u' ') + "2"});
}

// A record B and one record of every section with every field of every document filled, and record E.
QStringList FileCompleto() {
    QString b = RecordB();
    bool maschio = true;
    for (const CampoFrontespizio& c : CampiFrontespizio()) {
        QString v;
        switch (c.modo) {
        case ModoFrontespizio::Flag: v = "1"; break;
        case ModoFrontespizio::Sesso: v = maschio ? "M" : "F"; maschio = false; break;
        case ModoFrontespizio::Data: v = "31122013"; break;
        case ModoFrontespizio::CodiceAlto:
        case ModoFrontespizio::Codice: v = c.caselle == 16 ? "RSSMRA80A01H501U" : "01234567897"; break;
        // The text is as long as both the field in the file and its boxes on the page allow.
        default: v = QString("123456789012345678901234567890123456789012345678901234567890").left(std::min(c.lunghezza, c.caselle));
        }
        Metti(b, c.colonna, v);
    }
    QStringList righe{RecordA(), b};
    for (const QuadroModello& q : QuadriModello()) {
        QStringList unita;
        const char* s = q.sezione;
        for (int d = 1; d <= static_cast<int>(q.righe.size()); ++d)
            for (const CampoQuadro& c : q.campi) {
                switch (c.modo) {
                case ModoCampo::Codice: unita << Unita(s, d, c.numero, c.caselle == 16 ? "RSSMRA80A01H501U" : "01234567897"); break;
                case ModoCampo::Data:
                case ModoCampo::DataStretta: unita << Unita(s, d, c.numero, "31122013"); break;
                case ModoCampo::Flag: unita << Unita(s, d, c.numero, "1", true); break;
                // The sign and the points make it twelve characters on the page, -123.456.789.
                case ModoCampo::Importo: unita << Unita(s, d, c.numero, "-123456789", true); break;
                case ModoCampo::Testo: unita << Unita(s, d, c.numero, QString(std::min(16, c.caselle), u'W')); break;
                case ModoCampo::TestoContinuato: {
                    // 31 is what two units carry, 16 characters and then 15 after the "+". A field
                    // of 16 boxes or fewer needs no second unit.
                    const QString t(std::min(31, c.caselle), u'W');
                    unita << Unita(s, d, c.numero, t.left(16));
                    if (t.size() > 16) unita << Unita(s, d, c.numero, "+" + t.mid(16));
                    break;
                }
                }
            }
        // From index 89, 75 units of 24 characters end at 1889; one more would reach 1913, past
        // the 1898 characters of a line.
        EXPECT_LE(unita.size(), 75) << s;
        righe << RecordConUnita(u'D', unita);
    }
    QStringList totali;
    for (const CampoTotali& c : CampiTotali())
        totali << QStringLiteral("TA%1").arg(QLatin1String(c.codice)) + QString("123456789").rightJustified(16);
    righe << RecordConUnita(u'E', totali) << RecordZ();
    return righe;
}

TEST_F(StampaFile, UnFileDiTroppiRecordDSiRifiutaPrimaDiCostruireLePagine) {
    QStringList righe{RecordA(), RecordB()};
    // The <= gives one record more than the limit. A bare "D" will do, since records are counted
    // by their kind, before their fields matter.
    for (qint64 i = 0; i <= kRecordDMassimiStampa; ++i) righe << QStringLiteral("D");
    righe << RecordZ();
    const EsitoReport esito = stampa(righe);
    ASSERT_EQ(esito.tipo, EsitoReport::Tipo::Errore);
    EXPECT_EQ(esito.errore.testo,
              QString::fromUtf8("Il file contiene più di 20.000 record D: è troppo grande per essere stampato."));
    EXPECT_EQ(doc.numeroPagine(), 0);
    righe.removeAt(2);  // as many as the print takes
    EXPECT_EQ(stampa(righe).tipo, EsitoReport::Tipo::Pronto);
}

TEST_F(StampaFile, OgniValoreInUnaCasella) {
    ASSERT_EQ(stampa(FileCompleto()).tipo, EsitoReport::Tipo::Pronto);
    // Cover and frontispiece, seven sections, one continuation page and the totals.
    ASSERT_EQ(doc.numeroPagine(), 2 + 7 + 1 + 1);
    int valori = 0;
    for (int i = 0; i < doc.numeroPagine(); ++i) {
        const QList<ElementoReport> p = Elementi(doc.pagine()[i]);
        for (const ElementoReport& e : p) {
            if (e.tipo != ElementoReport::Tipo::Testo || e.carattere.punti != kPuntiStampaComunicazione) continue;
            // With a fixed pitch one width serves for each character, so an index in the text
            // becomes a distance on the page.
            const double passo = MisuraPassoFisso::larghezzaCarattere(e.carattere);
            // Padding is not measured. For 1.234.567 set to the right of 18 places the first
            // visible character is at 9 and the end at 18, so the nine blanks in front may lie
            // outside the box.
            const qsizetype inizio = e.testo.size() - QString(e.testo).remove(QRegularExpression("^ +")).size();
            const qsizetype fine = QString(e.testo).remove(QRegularExpression(" +$")).size();
            const double x0 = e.x + inizio * passo, x1 = e.x + fine * passo;
            bool dentro = false;
            // A single box of the same page must hold the text whole, in width and height; two
            // adjoining boxes that hold it together do not count.
            for (const ElementoReport& r : p)
                dentro = dentro || (r.tipo == ElementoReport::Tipo::Riquadro && r.x <= x0 && x1 <= r.x + r.larghezza &&
                                    r.y <= e.y && e.y + e.altezza <= r.y + r.altezza);
            EXPECT_TRUE(dentro) << "pagina " << i + 1 << " \"" << e.testo.toStdString() << "\" a " << e.x << ", " << e.y;
            ++valori;
        }
    }
    // With no value found the loop would have nothing to fail on, so empty pages must not pass.
    EXPECT_GT(valori, 400);
}

TEST_F(StampaFile, PdfLettoConPdftotext) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The tool belongs to the machine and may be absent; the test is then skipped, not failed.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext non installato";
    const QStringList fn{Unita("FN", 1, 1, "ROSSIGNOLI-BIANC"), Unita("FN", 1, 1, "+HERI")};
    const QStringList fe{Unita("FE", 1, 10, "1234567", true)};
    ASSERT_EQ(stampa({RecordA(), RecordB(), RecordConUnita(u'D', fe), RecordConUnita(u'D', fn)}).tipo,
              EsitoReport::Tipo::Pronto);
    const QString pdf = dir.filePath("stampa.pdf");
    QString errore;
    ASSERT_TRUE(ScriviPdf(doc, pdf, errore)) << errore.toStdString();
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed: cover, frontispiece, FE, FN and totals.
    EXPECT_EQ(testo.count("\f"), 5);
    EXPECT_TRUE(testo.contains("1.234.567"));
    EXPECT_TRUE(testo.contains("ROSSIGNOLI-BIANCHERI"));
    EXPECT_TRUE(testo.contains("QUADRO FE"));
}

TEST_F(ConElenchi, StampaDallaFinestra) {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("AB-2013.spe");
    ASSERT_TRUE(ScriviComunicazione(percorso, {RecordA(), RecordB(), RecordConUnita(u'D', {Unita("FE", 1, 10, "1234567", true)}),
                                               RecordZ()}));
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    EXPECT_TRUE(banco.campo<QCheckBox>("Check999")->isChecked());
    EXPECT_EQ(banco.campo<QCheckBox>("Check999")->text(), "Anteprima di stampa ");
    EXPECT_EQ(banco.campo<QPushButton>("XXButton")->text(), "Stampa");

    // Nothing chosen: a message, no preview.
    banco.campo<QPushButton>("XXButton")->click();
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].titolo, "Plimo");

    servizi.fileScelti.push_back(percorso);
    banco.campo<QPushButton>("XPButton2028")->click();
    EXPECT_EQ(banco.campo<QLabel>("Label999")->text(), percorso);
    int pagine = 0;
    QStringList fe;
    // The click on XXButton does not return while the modal preview is open, so this is queued
    // before it and runs in the preview's event loop. Without reject() the test would wait
    // forever. If no preview opens, pagine stays 0 and the check fails.
    QTimer::singleShot(0, [&] {
        if (auto* a = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) {
            pagine = a->numeroPagine();
            // Index 2 is the page after cover and frontispiece. The texts are copied now because
            // the preview is closed when the click returns.
            fe = TestiIn(a->documento().pagine()[2], 105, 40);
            a->reject();
        }
    });
    banco.campo<QPushButton>("XXButton")->click();
    EXPECT_EQ(pagine, 4);
    EXPECT_EQ(fe, QStringList{"         1.234.567"});
    // Still the one message of the first click: a print that succeeds adds none.
    EXPECT_EQ(servizi.messaggi.size(), 1u);
}

}  // namespace
}  // namespace plimo::prova
