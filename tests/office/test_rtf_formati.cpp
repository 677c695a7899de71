// What RTF keeps of a paragraph and a table besides their words (room, indents, rules, line spacing, cells'
// backgrounds, room and vertical place, a table's place across the page, the fonts of a table within a table), the lists as word processors write them (\listtable, \ls, \listtext), and a
// table ten tables deep written by hand.
#include "office/rtf.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

Paragrafo Par(const QString& testo, FormatoCaratteri f = {}) {
    Paragrafo p;
    Pezzo z;
    z.testo = testo;
    z.formato = f;
    p.pezzi = {z};
    return p;
}

// Room, indents, rules and line spacing, in the text and in a cell; cells' backgrounds, own room, vertical place
// and own lines; a centred table, the colour of its lines; a font and colours used only in a table within a
// table: written and read back as they were.
TEST(RtfFormati, AndataERitornoDiMisureSfondiERighe) {
    Paragrafo spaziato = Par("Gentile cliente");
    spaziato.spazioPrima = 300;
    spaziato.spazioDopo = 225;
    Paragrafo rientrato = Par("rientrato");
    rientrato.rientroSinistro = 600;
    rientrato.rientroDestro = 450;
    rientrato.rientroPrimaRiga = -300;
    Paragrafo riga;
    riga.lineaSotto = true;
    Paragrafo sottolineato = Par("sopra la riga");
    sottolineato.lineaSotto = true;
    sottolineato.spazioDopo = 90;
    spaziato.interlinea = 360;
    spaziato.interlineaMultipla = true;
    sottolineato.interlinea = -300;
    rientrato.interlinea = 280;

    FormatoCaratteri soloDentro;
    soloDentro.carattere = "Liberation Mono";
    soloDentro.colore = 0x123456;
    soloDentro.sfondo = 0xABCDEF;
    auto interna = std::make_shared<Tabella>();
    interna->bordiCelle = {1500};
    interna->righe = {{{Par("profondo", soloDentro)}}};
    interna->sfondiCelle = {{0x00FF00}};
    interna->formatiCelle = {{FormatoCella{{std::nullopt, 0, std::nullopt, 75}, VerticaleCella::Centro, {}}}};
    interna->allineamento = AllineamentoParagrafo::Destra;
    // Cells copied from a spreadsheet within a table without lines: one drawing four red lines of its own, one
    // only the line under it.
    interna->bordiCelle = {1500, 3000};
    interna->righe[0].append(QList<Paragrafo>{Par("totale")});
    interna->sfondiCelle[0].push_back(std::nullopt);
    interna->formatiCelle[0][0].linee.fill(LineaCella{StileBordo::Continuo, 30, 0xFF0000});
    interna->formatiCelle[0].push_back(FormatoCella{{}, VerticaleCella::Nessuno, {{{}, {}, {}, LineaCella{}}}});
    Paragrafo conTabella;
    conTabella.tabellaInterna = interna;
    auto tabella = std::make_shared<Tabella>();
    tabella->bordiCelle = {4500, 9000};
    tabella->righe = {{{Par("Articolo")}, {Par("Prezzo")}}, {{rientrato}, {conTabella, Paragrafo{}}}};
    tabella->sfondiCelle = {{0xCCCCCC, 0xCCCCCC}, {std::nullopt, std::nullopt}};
    tabella->formatiCelle = {{FormatoCella{{180, 180, 180, 180}, VerticaleCella::Nessuno, {}}, FormatoCella{}},
                             {FormatoCella{}, FormatoCella{{}, VerticaleCella::Basso, {}}}};
    tabella->allineamento = AllineamentoParagrafo::Centro;
    // Green dashed lines; a cell drawing a black line of its own on its left, none at its bottom, its table's
    // colour in a dotted line at its top.
    tabella->stileBordo = StileBordo::Tratteggiato;
    tabella->spessoreBordo = 45;
    tabella->coloreBordo = 0x00AA00;
    tabella->formatiCelle[1][0].linee = {LineaCella{StileBordo::Continuo, 15, 0x000000},
                                         LineaCella{StileBordo::Punteggiato, 20, std::nullopt}, std::nullopt,
                                         LineaCella{StileBordo::Nessuno, 0, std::nullopt}};

    DocumentoTesto d;
    d.blocchi = {Blocco{spaziato, nullptr}, Blocco{rientrato, nullptr}, Blocco{riga, nullptr},
                 Blocco{sottolineato, nullptr}, Blocco{Paragrafo{}, tabella}, Blocco{Par("fine"), nullptr}};
    const QByteArray rtf = ScriviRtf(d);
    EXPECT_FALSE(rtf.contains("\\f-1") || rtf.contains("\\cf0") || rtf.contains("\\chcbpat0")) << rtf.toStdString();
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto)) << rtf.toStdString();
    EXPECT_TRUE(letto == d) << rtf.toStdString();
    ASSERT_TRUE(letto.blocchi.size() == 6 && letto.blocchi[4].tabella);
    const Paragrafo& dentro = letto.blocchi[4].tabella->righe[1][1][0].tabellaInterna->righe[0][0][0];
    EXPECT_EQ(dentro.pezzi.value(0).formato, soloDentro);

    // A paragraph's line on another side, or a line under it taken away again, is no rule.
    const struct {
        const char* rtf;
        std::vector<bool> linee;  // each paragraph's
    } casi[] = {{"{\\rtf1\\pard\\brdrb\\brdrs\\brdrw10 a\\par}", {true}},
                {"{\\rtf1\\pard\\brdrt\\brdrs a\\par}", {false}},
                {"{\\rtf1\\pard\\brdrb\\brdrnone a\\par}", {false}},
                {"{\\rtf1\\pard\\brdrb\\brdrs a\\par\\pard b\\par}", {true, false}}};
    for (const auto& c : casi) {
        ASSERT_TRUE(LeggiRtf(c.rtf, letto)) << c.rtf;
        for (size_t i = 0; i < c.linee.size(); ++i)
            EXPECT_EQ(letto.blocchi.value(qsizetype(i)).paragrafo.lineaSotto, c.linee[i]) << c.rtf << " " << i;
    }
}

// Line spacing and cells' own formats as other programs write them, or a file written before them leaves them
// out: proportional, at least, exact; a cell's room counts only in twips (\clpadfl3), in whatever order its words
// come; beyond the caps it is cut to them.
TEST(RtfFormati, InterlineaEFormatiCelleLetti) {
    const auto cella = [](std::array<std::optional<int>, 4> margini, VerticaleCella v) {
        return std::vector<std::vector<FormatoCella>>{{FormatoCella{margini, v, {}}}};
    };
    const struct {
        const char* rtf;
        int interlinea;
        bool multipla;
        std::vector<std::vector<FormatoCella>> formati;
        AllineamentoParagrafo posto;
    } casi[] = {
        {"{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\row}", 0, false, {}, AllineamentoParagrafo::Sinistra},
        {"{\\rtf1\\trowd\\trqc\\clpadl200\\clpadfl3\\clpadft3\\clpadt90\\clvertalb\\cellx2000\\pard\\intbl\\sl480\\slmult1 a"
         "\\cell\\row}", 480, true, cella({200, 90, {}, {}}, VerticaleCella::Basso), AllineamentoParagrafo::Centro},
        {"{\\rtf1\\trowd\\trqr\\clpadfr0\\clpadr300\\clpadb100\\clvertalt\\cellx2000\\pard\\intbl\\sl-320 a\\cell\\row}",
         -320, false, cella({}, VerticaleCella::Alto), AllineamentoParagrafo::Destra},
        {"{\\rtf1\\trowd\\clpadfl3\\clpadl99999\\cellx2000\\pard\\intbl\\sl-2000000000\\slmult1 a\\cell\\row}",
         -InterlineaMassima, false, cella({MargineCelleMassimo, {}, {}, {}}, VerticaleCella::Nessuno),
         AllineamentoParagrafo::Sinistra},
        {"{\\rtf1\\trowd\\clpadfl3\\clpadl-5\\clvertalc\\cellx2000\\pard\\intbl\\sl300\\slmult0 a\\cell\\row}", 300,
         false, cella({0, {}, {}, {}}, VerticaleCella::Centro), AllineamentoParagrafo::Sinistra},
    };
    for (const auto& c : casi) {
        DocumentoTesto letto;
        ASSERT_TRUE(LeggiRtf(c.rtf, letto)) << c.rtf;
        ASSERT_TRUE(!letto.blocchi.isEmpty() && letto.blocchi[0].tabella) << c.rtf;
        const Tabella& t = *letto.blocchi[0].tabella;
        const Paragrafo& p = t.righe[0][0][0];
        EXPECT_EQ(p.interlinea, c.interlinea) << c.rtf;
        EXPECT_EQ(p.interlineaMultipla, c.multipla) << c.rtf;
        EXPECT_TRUE(t.formatiCelle == c.formati) << c.rtf;
        EXPECT_EQ(t.allineamento, c.posto) << c.rtf;
    }
}

// The lines of a table's cells and their colour as other programs write them, or a file written before their
// colour and a cell's own lines leaves them out: the table takes the first row's lines, a cell draws its own only
// on the sides \plimolineecella names, whatever the order of their words; beyond the caps (widths, a colour the
// colour table does not hold, sides that are none) they are cut to them.
TEST(RtfFormati, LineeDelleCelleLette) {
    const std::array<std::optional<LineaCella>, 4> nessuna{};
    const struct {
        const char* caso;
        const char* righe;  // after the head and its colour table: red, green
        StileBordo stile;
        int spessore;
        std::optional<quint32> colore;
        std::array<std::optional<LineaCella>, 4> proprie;  // the first cell's
    } casi[] = {
        {"scritto prima", "\\trowd\\clbrdrt\\brdrs\\brdrw30\\clbrdrl\\brdrs\\brdrw30\\clbrdrb\\brdrs\\brdrw30\\clbrdrr\\brdrs"
         "\\brdrw30\\cellx2000", StileBordo::Continuo, 30, std::nullopt, nessuna},
        {"di un altro programma", "\\trowd\\clbrdrb\\brdrw20\\brdrdot\\brdrcf2\\clbrdrr\\brdrs\\brdrw40\\brdrcf1\\cellx2000",
         StileBordo::Punteggiato, 40, 0x00AA00, nessuna},
        {"proprie", "\\trowd\\plimolineecella3\\clbrdrt\\brdrdash\\brdrw30\\clbrdrl\\brdrcf1\\brdrw15\\brdrs\\clbrdrb"
         "\\brdrs\\brdrw20\\clbrdrr\\brdrs\\brdrw20\\cellx2000", StileBordo::Continuo, 20, std::nullopt,
         {LineaCella{StileBordo::Continuo, 15, 0xFF0000}, LineaCella{StileBordo::Tratteggiato, 30, std::nullopt}, {}, {}}},
        {"solo proprie", "\\trowd\\plimolineecella12\\clbrdrr\\brdrs\\brdrw15\\clbrdrb\\brdrnone\\cellx2000",
         StileBordo::Nessuno, 0, std::nullopt, {{{}, {}, LineaCella{StileBordo::Continuo, 15, std::nullopt},
                                                 LineaCella{StileBordo::Nessuno, 0, std::nullopt}}}},
        {"oltre i limiti", "\\trowd\\plimolineecella-1\\clbrdrl\\brdrs\\brdrw99999\\brdrcf3\\clbrdrt\\brdrs\\brdrw-5"
         "\\brdrcf-2\\clbrdrr\\brdrnone\\brdrw30\\brdrcf1\\clbrdrb\\brdrw30\\cellx2000",
         StileBordo::Nessuno, 0, std::nullopt,
         {LineaCella{StileBordo::Continuo, SpessoreLineaMassimo, std::nullopt}, LineaCella{StileBordo::Continuo, 15, std::nullopt},
          LineaCella{StileBordo::Nessuno, 0, std::nullopt}, LineaCella{StileBordo::Nessuno, 0, std::nullopt}}},
        {"tabella oltre i limiti", "\\trowd\\clbrdrt\\brdrs\\brdrw99999\\brdrcf3\\cellx2000", StileBordo::Continuo,
         SpessoreLineaMassimo, std::nullopt, nessuna},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QByteArray rtf = QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green170\\blue0;}") + c.righe +
                               "\\pard\\intbl a\\cell\\row}";
        DocumentoTesto letto;
        ASSERT_TRUE(LeggiRtf(rtf, letto)) << rtf.toStdString();
        ASSERT_TRUE(!letto.blocchi.isEmpty() && letto.blocchi[0].tabella);
        const Tabella& t = *letto.blocchi[0].tabella;
        EXPECT_EQ(t.stileBordo, c.stile);
        EXPECT_EQ(t.spessoreBordo, c.spessore);
        EXPECT_EQ(t.coloreBordo, c.colore);
        const std::array<std::optional<LineaCella>, 4> proprie = t.formatiCelle.empty() ? nessuna : t.formatiCelle[0][0].linee;
        for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(proprie[i] == c.proprie[i]) << "lato " << i;
    }
}

// The lists of a current word processor: the kinds in \listtable, the paragraphs naming them by \ls and \ilvl,
// their marks written in {\listtext}. Dots, circles, squares, numbers, letters and roman numbers come back with
// their depth and without the marks' text; a list of dots right after a numbered one stays a list of its own;
// a paragraph naming a list the file does not describe is a dot's; a level without marks is no list.
TEST(RtfFormati, ElenchiDeiProgrammiDiScrittura) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}{\\f2 Courier New;}{\\f3 Wingdings;}}"
        "{\\*\\listtable"
        "{\\list\\listtemplateid1\\listhybrid"
        "{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\levelstartat1{\\leveltext\\leveltemplateid2\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
        "{\\listlevel\\levelnfc4\\levelnfcn4\\levelstartat1{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}}"
        "{\\listlevel\\levelnfc2\\levelnfcn2\\levelstartat1{\\leveltext\\'02\\'02.;}{\\levelnumbers\\'01;}}"
        "{\\listname ;}\\listid100}"
        "{\\list\\listtemplateid2"
        "{\\listlevel\\levelnfc23\\levelnfcn23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f1}"
        "{\\listlevel\\levelnfc23\\levelnfcn23{\\leveltext\\'01o;}{\\levelnumbers;}\\f2}"
        "{\\listlevel\\levelnfc23\\levelnfcn23{\\leveltext\\'01\\u-3929 ?;}{\\levelnumbers;}\\f3}"
        "\\listid200}"
        "{\\list{\\listlevel\\levelnfc255{\\leveltext\\'00;}}\\listid300}}"
        "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid200\\listoverridecount0\\ls2}{\\listoverride\\listid300\\ls3}}"
        "\\pard\\plain Prima\\par"
        "{\\listtext\\pard\\plain 1.\\tab}\\pard\\plain\\ls1\\ilvl0\\li720\\fi-360 Ordine\\par"
        "{\\listtext\\pard\\plain a.\\tab}\\pard\\plain\\ls1\\ilvl1\\li1440\\fi-360 Spedizione\\par"
        "{\\listtext\\pard\\plain i.\\tab}\\pard\\plain\\ls1\\ilvl2\\li2160\\fi-360 corriere\\par"
        "{\\listtext\\pard\\plain\\f1\\'b7\\tab}\\pard\\plain\\ls2\\ilvl0\\li720\\fi-360 punto\\par"
        "{\\listtext\\pard\\plain\\f2 o\\tab}\\pard\\plain\\ls2\\ilvl1\\li1440\\fi-360 cerchio\\par"
        "{\\listtext\\pard\\plain\\f3\\'a7\\tab}\\pard\\plain\\ls2\\ilvl2\\li2160\\fi-360 quadrato\\par"
        "\\pard\\plain\\ls9 ignoto\\par"
        "\\pard\\plain\\ls3 senza segni\\par"
        "\\pard\\plain Dopo\\par}";
    DocumentoTesto d;
    ASSERT_TRUE(LeggiRtf(rtf, d));
    const struct {
        const char* testo;
        TipoElenco tipo;
        int livello;
    } attesi[] = {{"Prima", TipoElenco::Nessuno, 0},      {"Ordine", TipoElenco::Numeri, 1},
                  {"Spedizione", TipoElenco::LettereMinuscole, 2}, {"corriere", TipoElenco::RomaniMinuscoli, 3},
                  {"punto", TipoElenco::Punto, 1},        {"cerchio", TipoElenco::Cerchio, 2},
                  {"quadrato", TipoElenco::Quadrato, 3},  {"ignoto", TipoElenco::Punto, 1},
                  {"senza segni", TipoElenco::Nessuno, 0}, {"Dopo", TipoElenco::Nessuno, 0}};
    ASSERT_GE(d.blocchi.size(), qsizetype(std::size(attesi)));
    for (size_t i = 0; i < std::size(attesi); ++i) {
        const Paragrafo& p = d.blocchi[qsizetype(i)].paragrafo;
        QString testo;
        for (const Pezzo& z : p.pezzi) testo += z.testo;
        EXPECT_EQ(testo, attesi[i].testo) << "the list's mark is no text of the paragraph";
        EXPECT_EQ(p.elenco, attesi[i].tipo) << attesi[i].testo;
        EXPECT_EQ(p.livelloElenco, attesi[i].livello) << attesi[i].testo;
        EXPECT_EQ(p.rientroSinistro, 0) << attesi[i].testo;
    }
}

// A table ten tables deep, as a word processor writes it (\itap, \nestcell, \nesttableprops), opens with every
// level; one more is refused for its depth.
TEST(RtfFormati, DieciTabelleUnaDentroLAltra) {
    const auto scritta = [](int livelli) {
        QByteArray rtf = "{\\rtf1\\ansi\\pard\\intbl\\itap" + QByteArray::number(livelli) + " in fondo";
        for (int l = livelli; l >= 2; --l)
            rtf += "\\nestcell{\\*\\nesttableprops\\trowd\\cellx" + QByteArray::number(200 * l) +
                   "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap" + QByteArray::number(l - 1) + " ";
        return rtf + "\\cell\\trowd\\cellx9000\\row\\pard fine\\par}";
    };
    DocumentoTesto d;
    LimiteSuperato superato = LimiteSuperato::Nessuno;
    ASSERT_TRUE(LeggiRtf(scritta(10), d, {}, &superato)) << int(superato);
    int livelli = 0;
    const Tabella* t = d.blocchi.value(0).tabella.get();
    const Paragrafo* p = nullptr;
    while (t) {
        ++livelli;
        if (t->righe.isEmpty() || t->righe[0].isEmpty() || t->righe[0][0].isEmpty()) break;
        p = &t->righe[0][0][0];
        t = p->tabellaInterna.get();
    }
    EXPECT_EQ(livelli, 10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pezzi.value(0).testo, "in fondo");
    // What the writer makes of it opens again.
    DocumentoTesto riletto;
    EXPECT_TRUE(LeggiRtf(ScriviRtf(d), riletto));
    EXPECT_TRUE(riletto == d);

    EXPECT_FALSE(LeggiRtf(scritta(11), d, {}, &superato));
    EXPECT_EQ(superato, LimiteSuperato::TabelleAnnidate);
}

}  // namespace
}  // namespace plimo
