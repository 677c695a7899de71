// The sheet written as an Excel workbook and read back: by the program's own reader and by an independent one
// (openpyxl); workbooks made by another program; damaged and foreign files.
#include "valori_prova.h"
#include "common/foglio/foglio_dati.h"
#include "common/foglio/xlsx.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace plimo {
namespace {

// The Python interpreter that has openpyxl (the system's one is tried first).
QString PythonConOpenpyxl() {
    for (const QString& candidato : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(candidato, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        // A missing interpreter never starts and makes waitForFinished return false; one without
        // openpyxl exits with a nonzero code. In both cases the next candidate is tried.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return candidato;
    }
    return {};
}

// Runs a Python script with openpyxl on `file`; its standard output.
QByteArray Openpyxl(const QString& script, const QString& file) {
    const QString python = PythonConOpenpyxl();
    // ASSERT macros need a function returning void, so this one records the failure and returns an
    // empty result, which the callers must expect.
    EXPECT_FALSE(python.isEmpty()) << "python3 with openpyxl is missing (scripts/install-deps installs it)";
    if (python.isEmpty()) return {};
    QProcess p;
    // With -c, Python puts the first argument after the script in sys.argv[1]; the scripts below
    // take the workbook's path from there.
    p.start(python, {QStringLiteral("-c"), script, file});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// A zip file with the given parts.
void ScriviZip(const QString& percorso, const std::vector<std::pair<const char*, QByteArray>>& parti) {
    int errore = 0;
    // ZIP_TRUNCATE empties an archive that already exists, so no old parts remain among the new
    // ones.
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, dati] : parti) {
        // The final 0 leaves the buffer with the caller. libzip does not copy it and reads it when
        // the archive is closed, so `parti` must stay alive and unchanged until zip_close.
        zip_source_t* s = zip_source_buffer(z, dati.constData(), zip_uint64_t(dati.size()), 0);
        ASSERT_GE(zip_file_add(z, nome, s, ZIP_FL_OVERWRITE), 0);
    }
    // The file is written here, so a part that cannot be stored may show up as an error at this
    // point and not when it was added.
    ASSERT_EQ(zip_close(z), 0);
}

// The parts of a minimal workbook whose one sheet holds `datiFoglio`.
std::vector<std::pair<const char*, QByteArray>> CartellaMinima(const QByteArray& datiFoglio) {
    // The parts form a chain: the package relationships lead to the workbook, and the workbook's
    // rId1 leads to the sheet. There are no styles and no shared strings, so a cell that refers to
    // a shared string finds none.
    return {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
         "name=\"Dati\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", datiFoglio},
    };
}

QByteArray Foglio(const QByteArray& righe) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + righe +
           "</sheetData></worksheet>";
}

// A sheet with a bit of everything the window and the reports give it.
void Riempi(FoglioDati& f) {
    f.impostaNomeFoglio("Bilancio 2024");
    f.impostaTitolo("Bilancio 2024");
    // The ampersand has to be escaped in XML, and the accent, dash and quotes have to survive as
    // UTF-8.
    f.impostaTesto(1, 1, "Società & C. – «prova»");
    f.impostaNumero(2, 2, 1234.5);
    f.impostaNumero(3, 2, -0.25);
    f.impostaFormula(4, 2, "Sum(B2:B3)");
    // B4 is 1234.5 - 0.25 = 1234.25, so this gives 2468.5 + 308.625 = 2777.125, the value expected
    // after reading back.
    f.impostaFormula(4, 3, "$B$4*2+B2/4");
    f.impostaFormula(5, 3, "1/0");
    // The result is handed over with the formula: (1234.5 - 0.25) / 2 = 617.125. The readers below
    // must find both in the file.
    f.impostaFormulaEsterna(6, 3, "AVERAGE(B2:B3)", ValoreCella::diNumero(617.125));
    f.selezionaIntervallo(2, 2, 4, 2);
    f.impostaFormatoNumeroSelezione("#.##0,00");
    // This overlaps the selection above in B4 alone: B4 gets the number format and the looks that
    // follow, C4 the looks without that format.
    f.selezionaIntervallo(4, 2, 4, 3);
    f.impostaCarattereSelezione("Courier New", 12, true, true, true, false, 0x0000FF);  // red, as 0x00BBGGRR
    f.impostaBordoSelezione(-1, -1, -1, 2, 6, 0, -1, 4, 4, 4, 0xFF0000);
    f.impostaAllineamentoSelezione(4, true, 2);
    f.impostaMotivoSelezione(1, 0x00FFFF, 0);  // yellow
    f.impostaLarghezzaColonne(1, 1, 40 * 256);
    // Heights are in twentieths of a point, so 600 is 30 points. The column width above counts 256
    // units to a character, so it stands for 40 characters.
    f.impostaAltezzaRighe(4, 4, 600);
    f.impostaZoom(150);
    f.impostaGrigliaVisibile(true);
    f.impostaGrigliaStampata(false);
    // In a workbook's header "&" introduces a code, so this one must be doubled in the file and
    // made single again on reading.
    f.impostaIntestazione("Ditta & figli");
    f.impostaPiePagina("Pagina di prova");
    f.impostaOrizzontale(true);
}

// gtest builds a new fixture object for each test, so each one has its own temporary folder,
// removed together with the fixture. File names can repeat between tests without clashing.
class FoglioXlsx : public ::testing::Test {
protected:
    QString file(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }
    QTemporaryDir dir_;
};

TEST_F(FoglioXlsx, WrittenAndReadBackKeepsValuesFormulasAndLooks) {
    FoglioDati f;
    Riempi(f);
    QString errore;
    ASSERT_TRUE(ScriviCartellaXlsx(f, file("prova.xlsx"), &errore)) << errore.toStdString();

    FoglioDati letto;
    ASSERT_TRUE(LeggiCartellaXlsx(file("prova.xlsx"), letto, &errore)) << errore.toStdString();
    EXPECT_EQ(letto.nomeFoglio(), "Bilancio 2024");
    EXPECT_EQ(letto.titolo(), "Bilancio 2024");
    EXPECT_EQ(letto.testo(1, 1), f.testo(1, 1));
    EXPECT_EQ(letto.valore(2, 2), ValoreCella::diNumero(1234.5));
    // Formulas come back in their normal form: entered as "Sum(B2:B3)", this one returns in
    // capitals.
    EXPECT_EQ(letto.formula(4, 2), "SUM(B2:B3)");
    EXPECT_EQ(letto.formula(4, 3), "$B$4*2+B2/4");
    EXPECT_EQ(letto.valore(4, 3), ValoreCella::diNumero(2777.125));
    EXPECT_EQ(letto.valore(5, 3), ValoreCella::errore(ErroreDivisione));
    EXPECT_EQ(letto.formula(6, 3), "AVERAGE(B2:B3)");
    EXPECT_EQ(letto.valore(6, 3), ValoreCella::diNumero(617.125));
    // The formulas are live again: an edit recomputes them.
    letto.impostaNumero(3, 2, 100);
    // B4 sums B2 and the new B3: 1234.5 + 100. A result merely copied from the file would still be
    // 1234.25.
    EXPECT_EQ(letto.valore(4, 2), ValoreCella::diNumero(1334.5));

    // The loop also covers cells that were never formatted, so a style leaking into its neighbours
    // is caught as well.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(letto.stile(r, c), f.stile(r, c)) << r << "," << c;
    EXPECT_EQ(letto.testoMostrato(4, 2), "1.334,50");
    // Colours are passed in as 0x00BBGGRR but kept as 0xRRGGBB: the red given as 0x0000FF reads
    // 0xFF0000 here, and the blue border goes the other way round.
    EXPECT_EQ(letto.stile(4, 3).carattere->colore, 0xFF0000u);
    EXPECT_EQ(letto.stile(4, 3).sotto.colore, 0x0000FFu);
    // The integer division allows 36 units, about a seventh of a character, for what the width
    // loses on its way through the file.
    EXPECT_NEAR(letto.larghezzaColonna(1), 40 * 256, 256 / 7);
    EXPECT_EQ(letto.larghezzaColonna(2), LarghezzaColonnaPredefinita);
    EXPECT_EQ(letto.altezzaRiga(4), 600);
    EXPECT_EQ(letto.zoom(), 150);
    EXPECT_TRUE(letto.grigliaVisibile());
    EXPECT_FALSE(letto.grigliaStampata());
    EXPECT_EQ(letto.intestazione(), "Ditta & figli");
    EXPECT_EQ(letto.piePagina(), "Pagina di prova");
    EXPECT_TRUE(letto.orizzontale());
}

TEST_F(FoglioXlsx, AnIndependentReaderOpensTheWorkbook) {
    FoglioDati f;
    Riempi(f);
    ASSERT_TRUE(ScriviCartellaXlsx(f, file("prova.xlsx")));
    // The script prints all its findings as a single JSON object, so Python opens the workbook
    // just once. It makes the header's doubled ampersand single itself, because openpyxl hands the
    // header text over with the doubling still in it.
    const QString script = QStringLiteral(R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
b4 = ws['B4']
print(json.dumps({
  'fogli': wb.sheetnames, 'titolo': wb.properties.title,
  'a1': ws['A1'].value, 'b2': ws['B2'].value, 'b4': b4.value, 'c4': ws['C4'].value, 'c6': ws['C6'].value,
  'formato': ws['B2'].number_format, 'font': b4.font.name, 'grassetto': b4.font.b, 'dimensione': b4.font.sz,
  'sotto': b4.border.bottom.style, 'sopra': b4.border.top.style, 'orizzontale': b4.alignment.horizontal,
  'riempimento': b4.fill.fgColor.rgb, 'larghezza': ws.column_dimensions['A'].width,
  'altezza': ws.row_dimensions[4].height, 'zoom': ws.sheet_view.zoomScale,
  'intestazione': ws.oddHeader.center.text.replace('&&', '&'), 'orientamento': ws.page_setup.orientation}))
)");
    const QJsonObject o = QJsonDocument::fromJson(Openpyxl(script, file("prova.xlsx"))).object();
    // Without openpyxl, or if the script fails, the output is not a JSON object and `o` stays
    // empty. Stopping here avoids a long row of misleading failures.
    ASSERT_FALSE(o.isEmpty());
    EXPECT_EQ(o["fogli"].toArray().first().toString(), "Bilancio 2024");
    EXPECT_EQ(o["titolo"].toString(), "Bilancio 2024");
    EXPECT_EQ(o["a1"].toString(), f.testo(1, 1));
    EXPECT_EQ(o["b2"].toDouble(), 1234.5);
    EXPECT_EQ(o["b4"].toString(), "=SUM(B2:B3)");
    EXPECT_EQ(o["c4"].toString(), "=$B$4*2+B2/4");
    EXPECT_EQ(o["c6"].toString(), "=AVERAGE(B2:B3)");
    // The file holds formats with a comma for thousands and a point for decimals, the reverse of
    // the "#.##0,00" given to the sheet.
    EXPECT_EQ(o["formato"].toString(), "#,##0.00");
    EXPECT_EQ(o["font"].toString(), "Courier New");
    EXPECT_TRUE(o["grassetto"].toBool());
    EXPECT_EQ(o["dimensione"].toDouble(), 12);
    EXPECT_EQ(o["sopra"].toString(), "medium");
    EXPECT_EQ(o["sotto"].toString(), "double");
    EXPECT_EQ(o["orizzontale"].toString(), "right");
    // openpyxl gives the colour with two leading alpha digits; the last six are red, green and
    // blue.
    EXPECT_EQ(o["riempimento"].toString().right(6), "FFFF00");
    // Widths in the file include 5 pixels of padding at 7 pixels a character: 40 + 5/7 is about
    // 40.71.
    EXPECT_NEAR(o["larghezza"].toDouble(), 40.71, 0.1);
    EXPECT_EQ(o["altezza"].toDouble(), 30);
    EXPECT_EQ(o["zoom"].toInt(), 150);
    EXPECT_EQ(o["intestazione"].toString(), "Ditta & figli");
    EXPECT_EQ(o["orientamento"].toString(), "landscape");
}

TEST_F(FoglioXlsx, ReadsAWorkbookMadeByAnotherProgram) {
    const QString script = QStringLiteral(R"(
import sys, openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Altro'
ws['A1'] = 'Voce'
ws['B1'] = 10
ws['B2'] = 2.5
ws['B3'] = '=SUM(B1:B2)*2'
ws['B3'].number_format = '#,##0.00'
ws['A2'] = True
ws['A1'].font = Font(name='Arial', size=10, bold=True)
ws.column_dimensions['A'].width = 20
wb.save(sys.argv[1])
)");
    Openpyxl(script, file("altro.xlsx"));
    FoglioDati f;
    QString errore;
    ASSERT_TRUE(LeggiCartellaXlsx(file("altro.xlsx"), f, &errore)) << errore.toStdString();
    EXPECT_EQ(f.nomeFoglio(), "Altro");
    EXPECT_EQ(f.testo(1, 1), "Voce");
    EXPECT_TRUE(f.stile(1, 1).carattere->grassetto);
    // The sheet has no separate true or false here: a boolean cell arrives as the Italian word in
    // text.
    EXPECT_EQ(f.testo(2, 1), "VERO");
    EXPECT_EQ(f.formula(3, 2), "SUM(B1:B2)*2");
    // openpyxl stores a formula without its result, so the 25 must be computed on loading: (10 +
    // 2.5) * 2.
    EXPECT_EQ(f.testoMostrato(3, 2), "25,00");
    // The padding is taken off again on reading: 20 - 5/7 characters of 256 units make 4937.
    EXPECT_NEAR(f.larghezzaColonna(1), int((20 - 5.0 / 7) * 256), 2);

    // Shared formulas, inline texts, cells without a reference and a phonetic hint, as other programs write them.
    ScriviZip(file("condivise.xlsx"), CartellaMinima(Foglio(
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2</f><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
        "<row r=\"3\"><c><v>3</v></c><c><f t=\"shared\" si=\"0\"/><v>6</v></c>"
        "<c t=\"inlineStr\"><is><r><t>in</t></r><r><t>linea</t></r><rPh><t>x</t></rPh></is></c></row>")));
    // The sheet filled from the previous workbook is used again, so loading has to replace its
    // contents and name.
    ASSERT_TRUE(LeggiCartellaXlsx(file("condivise.xlsx"), f, &errore)) << errore.toStdString();
    EXPECT_EQ(f.nomeFoglio(), "Dati");
    EXPECT_EQ(f.formula(2, 2), "A2*2");
    // B1 holds the shared formula A1*2; B3 names just its index and gets the text moved down two
    // rows. The cells of row 3 carry no reference, so their columns follow from their order: A3,
    // B3, C3.
    EXPECT_EQ(f.formula(3, 2), "A3*2");
    EXPECT_EQ(f.valore(3, 2), ValoreCella::diNumero(6));
    // The two text runs are joined, while the "x" of the phonetic hint is left out.
    EXPECT_EQ(f.testo(3, 3), "inlinea");
}

TEST_F(FoglioXlsx, DamagedOrForeignFilesGetAMessageAndLeaveTheSheet) {
    QFile testo(file("testo.xlsx"));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    testo.write("Questo non è un foglio.\n");
    testo.close();

    // A sound zip archive, but without any of the parts that make a workbook.
    ScriviZip(file("zip_qualsiasi.xlsx"), {{"leggimi.txt", "ciao"}});

    FoglioDati buono;
    Riempi(buono);
    ASSERT_TRUE(ScriviCartellaXlsx(buono, file("buono.xlsx")));
    QFile intero(file("buono.xlsx"));
    ASSERT_TRUE(intero.open(QIODevice::ReadOnly));
    const QByteArray tutto = intero.readAll();
    QFile mezzo(file("troncato.xlsx"));
    ASSERT_TRUE(mezzo.open(QIODevice::WriteOnly));
    // A zip file keeps its directory at the end, so the first half alone cannot be opened as an
    // archive, although its beginning is intact.
    mezzo.write(tutto.left(tutto.size() / 2));
    mezzo.close();

    ScriviZip(file("xml_rotto.xlsx"), CartellaMinima("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>"));
    ScriviZip(file("stringa_assente.xlsx"), CartellaMinima(Foglio("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>")));
    ScriviZip(file("numero_falso.xlsx"), CartellaMinima(Foglio("<row r=\"1\"><c r=\"A1\"><v>dodici</v></c></row>")));
    ScriviZip(file("fuori_foglio.xlsx"), CartellaMinima(Foglio("<row r=\"70000\"><c r=\"A70000\"><v>1</v></c></row>")));
    ScriviZip(file("colonna_fuori.xlsx"), CartellaMinima(Foglio("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>")));
    // A part that unpacks to more than the reader accepts (a few kilobytes packed).
    ScriviZip(file("enorme.xlsx"), CartellaMinima(Foglio(QByteArray(MaxByteParteXlsx + 1, ' '))));

    struct Caso {
        const char* nome;
        const char* parola;  // a word of the expected message
    };
    // The last file is never created, so it stands for a path that does not exist. The others
    // split into files that are not workbooks, workbooks with broken contents, and contents past
    // the sheet's limits: row 70000 is beyond 65536, and column XFD is beyond IV.
    const Caso casi[] = {
        {"testo.xlsx", "non è una cartella"},   {"zip_qualsiasi.xlsx", "non è una cartella"},
        {"troncato.xlsx", "non è una cartella"}, {"xml_rotto.xlsx", "danneggiato"},
        {"stringa_assente.xlsx", "danneggiato"}, {"numero_falso.xlsx", "danneggiato"},
        {"fuori_foglio.xlsx", "troppo grande"},  {"colonna_fuori.xlsx", "troppo grande"},
        {"enorme.xlsx", "troppo grande"},        {"mancante.xlsx", "Impossibile aprire"},
    };
    for (const Caso& c : casi) {
        FoglioDati f;
        f.impostaTesto(1, 1, "mio");
        QString errore;
        EXPECT_FALSE(LeggiCartellaXlsx(file(QString::fromLatin1(c.nome)), f, &errore)) << c.nome;
        EXPECT_TRUE(errore.contains(QString::fromUtf8(c.parola))) << c.nome << ": " << errore.toStdString();
        // Nothing may be applied before the whole file proves good. xml_rotto.xlsx, for one, has a
        // readable A1 before it breaks off, yet the sheet must keep its own text and its default
        // name.
        EXPECT_EQ(f.testo(1, 1), "mio") << c.nome;
        EXPECT_EQ(f.nomeFoglio(), "Foglio1") << c.nome;
    }
}

TEST_F(FoglioXlsx, AFailedWriteKeepsThePreviousFile) {
    FoglioDati f;
    f.impostaTesto(1, 1, "primo");
    ASSERT_TRUE(ScriviCartellaXlsx(f, file("doppio.xlsx")));
    QString errore;
    // The folder "manca" does not exist, so there is nowhere to create the file.
    EXPECT_FALSE(ScriviCartellaXlsx(f, file("manca/doppio.xlsx"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    // A directory in the way of the destination: the write fails and leaves no temporary file behind.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("occupato.xlsx/dentro"));
    EXPECT_FALSE(ScriviCartellaXlsx(f, file("occupato.xlsx"), &errore));
    EXPECT_TRUE(errore.contains("occupato.xlsx")) << errore.toStdString();
    // The temporary file's name begins with a dot, so without QDir::Hidden the listing would skip
    // it and the check would pass with the file still there.
    EXPECT_EQ(QDir(dir_.path()).entryList({".plimo-*"}, QDir::Files | QDir::Hidden).size(), 0);
    FoglioDati letto;
    ASSERT_TRUE(LeggiCartellaXlsx(file("doppio.xlsx"), letto));
    EXPECT_EQ(letto.testo(1, 1), "primo");
}

TEST_F(FoglioXlsx, HeadersAndFootersComeBackAsTyped) {
    // Blanks at the ends position the text on the page; "&" is the user's, not a code.
    const char* testi[] = {"  Ditta Rossi", "Pagina   ", " & ", "&P di &N", "Bilancio\t2024"};
    // The same text goes into header and footer. "&P di &N" matters most: unescaped, it would be
    // read as the codes for page number and page count.
    for (const char* testo : testi) {
        SCOPED_TRACE(testo);
        FoglioDati f;
        f.impostaTesto(1, 1, "x");
        f.impostaIntestazione(testo);
        f.impostaPiePagina(testo);
        // The path is the same in each round, so from the second one on the write also has to
        // replace an existing workbook.
        ASSERT_TRUE(ScriviCartellaXlsx(f, file("intestazione.xlsx")));
        FoglioDati letto;
        ASSERT_TRUE(LeggiCartellaXlsx(file("intestazione.xlsx"), letto));
        EXPECT_EQ(letto.intestazione(), testo);
        EXPECT_EQ(letto.piePagina(), testo);
    }
}

}  // namespace
}  // namespace plimo
