// The RTF reader and writer: a round trip of the whole subset, files of other programs, and damaged or hostile
// files that must end in a refusal within the caps.
#include "office/rtf.h"

#include <gtest/gtest.h>

#include <functional>

namespace plimo {
namespace {

Pezzo Testo(const QString& t, FormatoCaratteri f = {}) {
    Pezzo p;
    p.testo = t;
    p.formato = f;
    return p;
}

Paragrafo Par(QList<Pezzo> pezzi, AllineamentoParagrafo a = AllineamentoParagrafo::Sinistra) {
    Paragrafo p;
    p.pezzi = std::move(pezzi);
    p.allineamento = a;
    return p;
}

QString Tutto(const DocumentoTesto& d) {
    QString t;
    for (const Blocco& b : d.blocchi) {
        if (b.tabella) {
            for (const auto& r : b.tabella->righe)
                for (const auto& c : r)
                    for (const auto& p : c)
                        for (const auto& z : p.pezzi) t += z.testo + "|";
        } else {
            for (const auto& z : b.paragrafo.pezzi) t += z.testo;
            t += "\n";
        }
    }
    return t;
}

TEST(Rtf, AndataERitornoDiTuttoIlSottoinsieme) {
    DocumentoTesto d;
    d.attributi[0] = 11906;
    d.attributi[1] = 16837;
    d.attributi[2] = 1000;
    d.attributi[3] = 1200;
    d.attributi[4] = 1300;
    d.attributi[5] = 1400;

    FormatoCaratteri grassetto;
    grassetto.grassetto = true;
    grassetto.carattere = "Liberation Serif";
    grassetto.mezziPunti = 28;
    FormatoCaratteri tutto;
    tutto.corsivo = tutto.sottolineato = tutto.barrato = true;
    tutto.colore = 0xFF0000;
    tutto.sfondo = 0x00FF80;
    tutto.carattere = "Liberation Sans";

    Paragrafo primo = Par({Testo("Caro {cliente} \\ ", grassetto), Testo(QString::fromUtf8("città € 漢\tfine\u2028riga"), tutto)},
                          AllineamentoParagrafo::Centro);
    primo.tabulazioni = {1134, 2268};
    Pezzo campo;
    campo.tipo = Pezzo::Tipo::Campo;
    campo.testo = QString::fromUtf8("[Città]");
    campo.formato = grassetto;
    Pezzo campo2 = campo;
    campo2.testo = "[Cap]";
    Pezzo immagine;
    immagine.tipo = Pezzo::Tipo::Immagine;
    immagine.immagine = QByteArray("\x89PNG\r\n\x1a\n\0\1\2\xff", 12);
    immagine.larghezza = 1440;
    immagine.altezza = 720;
    Pezzo foto = immagine;
    foto.jpeg = true;
    foto.immagine = QByteArray("\xff\xd8\xff\xe0 jpeg", 9);
    Paragrafo secondo = Par({campo, campo2, Testo(" "), immagine, foto}, AllineamentoParagrafo::Giustificato);

    auto tabella = std::make_shared<Tabella>();
    tabella->bordiCelle = {2000, 4000};
    tabella->righe = {{{Par({Testo("a1")})}, {Par({Testo("b1")}, AllineamentoParagrafo::Destra), Par({Testo("b1 bis")})}},
                      {{Par({})}, {Par({Testo("b2")})}}};
    tabella->stileBordo = StileBordo::Tratteggiato;
    tabella->spessoreBordo = 30;

    FormatoCaratteri apice, pedice;
    apice.posizione = 1;
    pedice.posizione = -1;

    d.blocchi = {Blocco{primo, nullptr}, Blocco{secondo, nullptr}, Blocco{Par({}), tabella},
                 Blocco{Par({Testo("dopo")}, AllineamentoParagrafo::Destra), nullptr},
                 Blocco{Par({Testo("m"), Testo("2", apice), Testo(" H"), Testo("2", pedice), Testo("O")}), nullptr},
                 Blocco{Par({}), nullptr},
                 // The last paragraph keeps its alignment and tab stops too.
                 Blocco{Par({Testo("ultimo")}, AllineamentoParagrafo::Centro), nullptr}};
    d.blocchi.last().paragrafo.tabulazioni = {567};

    const QByteArray rtf = ScriviRtf(d);
    EXPECT_FALSE(rtf.contains("\xc3")) << "only 7-bit text in the file";
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto)) << rtf.constData();
    EXPECT_EQ(Tutto(letto), Tutto(d));
    EXPECT_TRUE(letto == d) << rtf.constData();
}

TEST(Rtf, FileDiAltriProgrammi) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Courier New;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20;}{\\info{\\author x}}"
        "{\\stylesheet{\\s0 Normal;}}\\viewkind4\\uc1\\pard\\qr\\f0\\fs24 Citt\\'e0 \\b gr\\b0 \\cf1 rosso\\cf0"
        "\\par\\pard \\u8364?\\uc2\\u26465\\'3f\\'3f ok{\\*\\unknownword hidden}\\unknownword2 fine"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"
        "{\\pict\\wmetafile8 0102}\\par}";
    DocumentoTesto d;
    ASSERT_TRUE(LeggiRtf(rtf, d));
    ASSERT_EQ(d.blocchi.size(), 3);
    const Paragrafo& p = d.blocchi[0].paragrafo;
    EXPECT_EQ(p.allineamento, AllineamentoParagrafo::Destra);
    ASSERT_EQ(p.pezzi.size(), 3);
    EXPECT_EQ(p.pezzi[0].testo, QString::fromUtf8("Città "));
    EXPECT_EQ(p.pezzi[0].formato.carattere, "Arial");
    EXPECT_EQ(p.pezzi[0].formato.mezziPunti, 24);
    EXPECT_TRUE(p.pezzi[1].formato.grassetto);
    EXPECT_EQ(p.pezzi[2].formato.colore, 0xFF0000u);
    EXPECT_EQ(Tutto(d), QString::fromUtf8("Città grrosso\n€条 okfinelink\n\n"));
    EXPECT_EQ(d.blocchi[1].paragrafo.allineamento, AllineamentoParagrafo::Sinistra);
}

// The fonts each piece of text of a file written by hand is drawn in: the document's font (\deff) where the text
// names none, names one the table lacks, or comes back to it by \plain; the font it names elsewhere; in a table's
// cell as in the text. A file naming no default leaves the text in the editor's.
TEST(Rtf, CarattereDelDocumento) {
    const QByteArray testa = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\n";
    const struct {
        const char* nome;
        QByteArray rtf;
        QString documento;
        QStringList pezzi;  // "text=font" of each piece, in order
    } casi[] = {
        {"none named", testa + "\\pard\\plain\\fs20 Testo normale\\par}", "Times New Roman",
         {"Testo normale=Times New Roman"}},
        {"named, then \\plain", testa + "\\pard\\plain\\f1 Arial \\plain di nuovo\\par}", "Times New Roman",
         {"Arial =Arial", "di nuovo=Times New Roman"}},
        {"a group ends", testa + "\\pard{\\f1 dentro}fuori\\par}", "Times New Roman",
         {"dentro=Arial", "fuori=Times New Roman"}},
        {"a font the table lacks", testa + "\\pard\\f7 sette\\par}", "Times New Roman", {"sette=Times New Roman"}},
        {"a cell", testa + "\\trowd\\cellx2000\\pard\\intbl cella\\cell\\row}", "Times New Roman",
         {"cella=Times New Roman"}},
        {"default after the table", "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}\\deff1 uno\\par}", "Arial",
         {"uno=Arial"}},
        {"no default", "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}uno {\\f0 due}\\par}", "", {"uno =", "due=Times New Roman"}},
    };
    for (const auto& c : casi) {
        DocumentoTesto d;
        ASSERT_TRUE(LeggiRtf(c.rtf, d)) << c.nome;
        EXPECT_EQ(d.carattere, c.documento) << c.nome;
        QStringList pezzi;
        const std::function<void(const Paragrafo&)> paragrafo = [&](const Paragrafo& p) {
            for (const Pezzo& z : p.pezzi) pezzi << z.testo + "=" + z.formato.carattere;
        };
        for (const Blocco& b : d.blocchi) {
            if (!b.tabella) paragrafo(b.paragrafo);
            else
                for (const auto& r : b.tabella->righe)
                    for (const auto& cella : r)
                        for (const Paragrafo& p : cella) paragrafo(p);
        }
        EXPECT_EQ(pezzi, c.pezzi) << c.nome;
    }
}

// The writer names the document's font as the table's first and the default (\deff0), a piece in it with no font
// of its own, and any other font where a piece is in it; read back, every piece is in the font it was written in.
TEST(Rtf, CarattereDelDocumentoScritto) {
    DocumentoTesto d;
    d.carattere = "DejaVu Sans";
    FormatoCaratteri sans, nove, serif;
    sans.carattere = "DejaVu Sans";
    nove.mezziPunti = 18;
    serif.carattere = "DejaVu Serif";
    serif.mezziPunti = 32;
    d.blocchi = {Blocco{Par({Testo("dodici", sans)}), nullptr}, Blocco{Par({Testo("nove", nove)}), nullptr},
                 Blocco{Par({Testo("sedici", serif)}), nullptr}};
    const QByteArray rtf = ScriviRtf(d);
    EXPECT_TRUE(rtf.contains("\\deff0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil DejaVu Sans;}{\\f1\\fnil DejaVu Serif;}}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{dodici}") && rtf.contains("{\\fs18 nove}") && rtf.contains("{\\f1\\fs32 sedici}"))
        << rtf.constData();
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto));
    EXPECT_EQ(letto.carattere, "DejaVu Sans");
    ASSERT_EQ(letto.blocchi.size(), 3);
    const char* const attesi[] = {"DejaVu Sans", "DejaVu Sans", "DejaVu Serif"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(letto.blocchi[i].paragrafo.pezzi.value(0).formato.carattere, attesi[i]) << i;
    EXPECT_EQ(letto.blocchi[1].paragrafo.pezzi.value(0).formato.mezziPunti, 18);
}

TEST(Rtf, BordiDelleTabelleDiAltriProgrammi) {
    struct Caso {
        const char* riga;
        StileBordo stile;
        int spessore;
    } casi[] = {
        {"\\trowd\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw20\\cellx1000", StileBordo::Continuo, 20},
        {"\\trowd\\trbrdrl\\brdrdot\\cellx1000", StileBordo::Punteggiato, 15},
        {"\\trowd\\clbrdrt\\brdrnone\\cellx1000", StileBordo::Nessuno, 0},
        // A paragraph's own line is not the table's.
        {"\\trowd\\cellx1000\\pard\\brdrb\\brdrs\\brdrw30", StileBordo::Nessuno, 0},
        {"\\trowd\\cellx1000", StileBordo::Nessuno, 0},
    };
    for (const Caso& c : casi) {
        DocumentoTesto d;
        ASSERT_TRUE(LeggiRtf(QByteArray("{\\rtf1 ") + c.riga + "\\intbl a\\cell\\row\\pard dopo\\par}", d)) << c.riga;
        ASSERT_EQ(d.blocchi.size(), 3) << c.riga;
        ASSERT_TRUE(d.blocchi[0].tabella) << c.riga;
        EXPECT_EQ(d.blocchi[0].tabella->stileBordo, c.stile) << c.riga;
        EXPECT_EQ(d.blocchi[0].tabella->spessoreBordo, c.spessore) << c.riga;
    }
}

// A Windows metafile cannot be drawn here: the picture is left out and the rest of the file loads, however
// large the picture (its bytes are not kept, so the picture cap does not apply to it).
// A table within a table's cell, through RTF's words for it: written here and read back as it was, and as other
// programs write it (the outer row described again before \row, the inner row's cells in \nesttableprops, a
// plain-text stand-in in \nonesttables that is left out); tables deeper than the cap are refused.
TEST(Rtf, TabelleNelleTabelle) {
    auto interna = std::make_shared<Tabella>();
    interna->bordiCelle = {1000, 2000};
    interna->stileBordo = StileBordo::Continuo;
    interna->spessoreBordo = 15;
    interna->righe = {{{Par({Testo("dentro 1")})}, {Par({Testo("dentro 2")})}}};
    Paragrafo conTabella;
    conTabella.tabellaInterna = interna;
    auto esterna = std::make_shared<Tabella>();
    esterna->bordiCelle = {2500, 5000};
    esterna->righe = {{{Par({Testo("prima")}), conTabella, Par({Testo("dopo")})}, {Par({Testo("accanto")})}},
                      {{Par({})}, {Par({Testo("sotto")})}}};
    DocumentoTesto d;
    d.blocchi = {Blocco{Par({Testo("sopra")}), nullptr}, Blocco{Par({}), esterna}, Blocco{Par({Testo("fine")}), nullptr}};
    const QByteArray rtf = ScriviRtf(d);
    EXPECT_TRUE(rtf.contains("\\itap2") && rtf.contains("\\nestcell") && rtf.contains("\\nestrow")) << rtf.toStdString();
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto));
    EXPECT_TRUE(letto == d) << rtf.toStdString();

    const QByteArray altro =
        "{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000\\pard\\intbl fuori\\par"
        "\\pard\\intbl\\itap2 uno\\nestcell\\pard\\intbl\\itap2 due\\nestcell"
        "{\\*\\nesttableprops\\trowd\\clbrdrt\\brdrs\\cellx900\\cellx1800\\nestrow}{\\nonesttables\\par uno due}"
        "\\pard\\intbl\\itap1\\cell\\pard\\intbl altra\\cell\\trowd\\cellx2000\\cellx4000\\row\\pard fine\\par}";
    ASSERT_TRUE(LeggiRtf(altro, letto));
    ASSERT_TRUE(letto.blocchi.size() >= 2 && letto.blocchi[0].tabella);
    const auto& cella = letto.blocchi[0].tabella->righe.value(0).value(0);
    ASSERT_EQ(cella.size(), 3);
    EXPECT_EQ(cella[0].pezzi.value(0).testo, "fuori");
    ASSERT_TRUE(cella[1].tabellaInterna);
    const Tabella& t = *cella[1].tabellaInterna;
    ASSERT_EQ(t.righe.size(), 1);
    ASSERT_EQ(t.righe[0].size(), 2);
    EXPECT_EQ(t.righe[0][1].value(0).pezzi.value(0).testo, "due");
    EXPECT_EQ(t.bordiCelle, (std::vector<int>{900, 1800}));
    EXPECT_EQ(t.stileBordo, StileBordo::Continuo);
    EXPECT_EQ(letto.blocchi[0].tabella->righe[0][1].value(0).pezzi.value(0).testo, "altra");
    EXPECT_EQ(letto.blocchi[0].tabella->bordiCelle, (std::vector<int>{2000, 4000}));

    LimitiDocumento limiti;
    QByteArray profondo = "{\\rtf1 \\pard\\intbl\\itap" + QByteArray::number(limiti.tabelleAnnidateMassime + 1) + " x\\nestcell}";
    LimiteSuperato superato = LimiteSuperato::Nessuno;
    EXPECT_FALSE(LeggiRtf(profondo, letto, limiti, &superato));
    EXPECT_EQ(superato, LimiteSuperato::TabelleAnnidate);
}

// The widths tables and columns ask for: a table whose columns fit their words, one of shares of the page,
// the room in and between cells and their own lines, in the outer table and in one within a cell, written and
// read back as they were; as other programs write them, a column stands on its \\cellx edge unless its row fits
// its words (\\trautofit1) and the cell has no width of its own (\\clftsWidth1), or it asks for a share.
TEST(Rtf, LarghezzeRichiesteDalleTabelle) {
    using T = LarghezzaRichiesta::Tipo;
    auto interna = std::make_shared<Tabella>();
    interna->bordiCelle = {700, 1400};
    interna->colonne = {{T::Libera, 0}, {T::Libera, 0}};
    interna->lineeSeparate = true;
    interna->righe = {{{Par({Testo("in1")})}, {Par({Testo("in2")})}}};
    Paragrafo conTabella;
    conTabella.tabellaInterna = interna;
    auto libera = std::make_shared<Tabella>();
    libera->bordiCelle = {1500, 1575, 3000};
    libera->colonne = {{T::Libera, 0}, {T::Libera, 0}, {T::Fissa, 0}};
    libera->righe = {{{Par({Testo("Nome")})}, {Par({})}, {conTabella, Par({Testo("sotto")})}}};
    auto quote = std::make_shared<Tabella>();
    quote->bordiCelle = {3000, 9000};
    quote->colonne = {{T::Percentuale, 1250}, {T::Percentuale, 3750}};
    quote->larghezza = {T::Percentuale, 5000};
    quote->margineCelle = 45;
    quote->spazioCelle = 30;
    quote->lineeSeparate = true;
    quote->righe = {{{Par({Testo("un quarto")})}, {Par({Testo("tre quarti")})}}};
    DocumentoTesto d;
    d.blocchi = {Blocco{Par({}), libera}, Blocco{Par({Testo("fra")}), nullptr}, Blocco{Par({}), quote},
                 Blocco{Par({Testo("fine")}), nullptr}};
    const QByteArray rtf = ScriviRtf(d);
    EXPECT_TRUE(rtf.contains("\\trautofit1") && rtf.contains("\\clftsWidth1") && rtf.contains("\\clftsWidth2\\clwWidth1250"))
        << rtf.toStdString();
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto));
    EXPECT_TRUE(letto == d) << rtf.toStdString();

    const auto colonne = [](const QByteArray& riga) {
        DocumentoTesto t;
        EXPECT_TRUE(LeggiRtf("{\\rtf1\\ansi" + riga + "\\pard\\intbl a\\cell b\\cell\\row}", t));
        return t.blocchi.value(0).tabella ? t.blocchi[0].tabella->colonne : std::vector<LarghezzaRichiesta>{{T::Libera, -1}};
    };
    const std::vector<LarghezzaRichiesta> suiBordi;
    EXPECT_EQ(colonne("\\trowd\\trgaph108\\cellx2000\\cellx4000"), suiBordi);
    EXPECT_EQ(colonne("\\trowd\\trautofit1\\clftsWidth3\\clwWidth2000\\cellx2000\\clftsWidth3\\clwWidth2000\\cellx4000"), suiBordi);
    EXPECT_EQ(colonne("\\trowd\\clftsWidth1\\cellx2000\\clftsWidth1\\cellx4000"), suiBordi) << "no row fitting its words";
    EXPECT_EQ(colonne("\\trowd\\trautofit1\\clftsWidth1\\cellx2000\\clftsWidth3\\clwWidth2000\\cellx4000"),
              (std::vector<LarghezzaRichiesta>{{T::Libera, 0}, {T::Fissa, 0}}));
    EXPECT_EQ(colonne("\\trowd\\clftsWidth2\\clwWidth9999\\cellx2000\\clftsWidth2\\clwWidth0\\cellx4000"),
              (std::vector<LarghezzaRichiesta>{{T::Percentuale, 5000}, {T::Fissa, 0}}));
}

// Joined cells, across the columns and down the rows, in a table and in a table within its cell: written with
// RTF's words for them and read back as they were; as another program writes them, a join is read from its
// first cell and the cells it covers, and a covered cell with no first cell joins nothing.
TEST(Rtf, CelleUnite) {
    auto interna = std::make_shared<Tabella>();
    interna->bordiCelle = {1000, 2000};
    interna->righe = {{{Par({Testo("alta")})}, {Par({Testo("uno")})}}, {{Par({})}, {Par({Testo("due")})}}};
    interna->unioni = {{0, 0, 2, 1}};
    Paragrafo conTabella;
    conTabella.tabellaInterna = interna;
    auto esterna = std::make_shared<Tabella>();
    esterna->bordiCelle = {2000, 4000, 6000};
    esterna->righe = {{{Par({Testo("Articolo")})}, {Par({Testo("Prezzo")})}, {conTabella, Par({})}},
                      {{Par({Testo("Totale")})}, {Par({})}, {Par({Testo("12,50")})}}};
    esterna->unioni = {{1, 0, 1, 2}};
    DocumentoTesto d;
    d.blocchi = {Blocco{Par({}), esterna}, Blocco{Par({Testo("fine")}), nullptr}};
    const QByteArray rtf = ScriviRtf(d);
    EXPECT_TRUE(rtf.contains("\\clmgf") && rtf.contains("\\clmrg") && rtf.contains("\\clvmgf") && rtf.contains("\\clvmrg"));
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto));
    EXPECT_TRUE(letto == d) << rtf.toStdString();

    const struct {
        const char* rtf;
        std::vector<UnioneCelle> unioni;
    } casi[] = {
        {"{\\rtf1\\trowd\\clvmgf\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000\\pard\\intbl a\\cell b\\cell\\cell\\row"
         "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell c\\cell d\\cell\\row"
         "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell e\\cell f\\cell\\row}",
         {{0, 0, 3, 1}, {0, 1, 1, 2}}},
        {"{\\rtf1\\trowd\\clmrg\\cellx1000\\clvmrg\\cellx2000\\pard\\intbl a\\cell b\\cell\\row}", {}},
    };
    for (const auto& c : casi) {
        ASSERT_TRUE(LeggiRtf(c.rtf, letto)) << c.rtf;
        ASSERT_FALSE(letto.blocchi.isEmpty());
        ASSERT_TRUE(letto.blocchi[0].tabella) << c.rtf;
        EXPECT_EQ(letto.blocchi[0].tabella->unioni, c.unioni) << c.rtf;
    }
}

// Lists of every mark and depth, in the text and in a table's cell, written as RTF's paragraph numbering and read
// back as they were; a paragraph after a list is outside it.
TEST(Rtf, Elenchi) {
    const auto voce = [](const char* testo, TipoElenco tipo, int livello) {
        Paragrafo p = Par({Testo(testo)});
        p.elenco = tipo;
        p.livelloElenco = livello;
        return p;
    };
    auto tabella = std::make_shared<Tabella>();
    tabella->bordiCelle = {2000};
    tabella->righe = {{{voce("in cella", TipoElenco::Numeri, 1), voce("ancora", TipoElenco::Numeri, 1)}}};
    DocumentoTesto d;
    const TipoElenco tipi[] = {TipoElenco::Punto,           TipoElenco::Cerchio,          TipoElenco::Quadrato,
                               TipoElenco::Numeri,          TipoElenco::LettereMinuscole, TipoElenco::LettereMaiuscole,
                               TipoElenco::RomaniMinuscoli, TipoElenco::RomaniMaiuscoli};
    int livello = 0;
    for (const TipoElenco t : tipi) d.blocchi.append(Blocco{voce("voce", t, livello++ % 3 + 1), nullptr});
    d.blocchi.append(Blocco{Par({}), tabella});
    d.blocchi.append(Blocco{Par({Testo("fuori")}), nullptr});
    const QByteArray rtf = ScriviRtf(d);
    DocumentoTesto letto;
    ASSERT_TRUE(LeggiRtf(rtf, letto));
    EXPECT_TRUE(letto == d) << rtf.toStdString();
}

TEST(Rtf, MetafileSaltato) {
    LimitiDocumento stretti;
    stretti.byteImmagineMassimi = 4;
    for (const QByteArray& immagine : {QByteArray("{\\pict\\wmetafile8\\picw100\\pich100 0102030405060708090a}"),
                                      QByteArray("{\\pict\\wmetafile8 \\bin6 abcdef}"),
                                      QByteArray("{\\*\\shppict{\\pict\\emfblip 0102030405}}")}) {
        DocumentoTesto d;
        ASSERT_TRUE(LeggiRtf("{\\rtf1 prima " + immagine + "dopo\\par}", d, stretti)) << immagine.constData();
        EXPECT_EQ(Tutto(d), "prima dopo\n\n") << immagine.constData();
    }
}

TEST(Rtf, FileDannosiORotti) {
    const QByteArray profondo = "{\\rtf1 " + QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + "}";
    const QByteArray binEnorme = "{\\rtf1 {\\pict\\pngblip\\bin2000000000 ab}}";
    const QByteArray binOltre = "{\\rtf1 {\\pict\\pngblip\\bin20 ab}}";
    const struct {
        const char* nome;
        QByteArray dati;
    } casi[] = {
        {"not rtf", "Questo non è un file RTF"},
        {"empty", ""},
        {"unclosed", "{\\rtf1 {\\b testo}"},
        {"too many closing", "{\\rtf1 testo}}"},
        {"closing first", "}{\\rtf1 testo}"},
        {"deep nesting", profondo},
        {"huge bin", binEnorme},
        {"bin beyond the file", binOltre},
        {"huge number", "{\\rtf1 \\fs99999999999999 x}"},
        {"endless word", "{\\rtf1 \\" + QByteArray(100, 'a') + " x}"},
        {"broken hex", "{\\rtf1 \\'zz}"},
    };
    for (const auto& c : casi) {
        DocumentoTesto d;
        d.attributi[0] = 7;
        EXPECT_FALSE(LeggiRtf(c.dati, d)) << c.nome;
        EXPECT_EQ(d.attributi[0], 7) << c.nome << ": the document is untouched";
    }

    LimitiDocumento stretti;
    stretti.righeMassime = 3;
    stretti.byteImmagineMassimi = 4;
    stretti.byteMassimi = 200;
    DocumentoTesto d;
    QByteArray righe = "{\\rtf1 ";
    for (int i = 0; i < 4; ++i) righe += "\\trowd\\cellx100\\intbl a\\cell\\row ";
    righe += "}";
    EXPECT_FALSE(LeggiRtf(righe, d, stretti)) << "table beyond the cap";
    EXPECT_FALSE(LeggiRtf("{\\rtf1 {\\pict\\pngblip 0102030405}}", d, stretti)) << "picture beyond the cap";
    EXPECT_TRUE(LeggiRtf("{\\rtf1 {\\pict\\pngblip 01020304}}", d, stretti));
    EXPECT_FALSE(LeggiRtf("{\\rtf1 " + QByteArray(300, 'x') + "}", d, stretti)) << "file beyond the cap";
}

// Every cap of the document, on it (loaded) and one beyond it (refused); rows and cells outside \intbl count as
// those of one table.
TEST(Rtf, LimitiDelDocumento) {
    LimitiDocumento l;
    l.tabelleMassime = 2;
    l.righeMassime = 3;
    l.celleMassime = 3;
    l.celleTotaliMassime = 6;
    l.paragrafiMassimi = 6;
    l.pezziParagrafoMassimi = 4;
    l.caratteriParagrafoMassimi = 10;
    l.caratteriMassimi = 15;
    l.immaginiMassime = 2;
    l.byteImmaginiMassimi = 5;
    const auto rtf = [](const QByteArray& testo) { return "{\\rtf1 " + testo + "}"; };
    const QByteArray tabella = "\\trowd\\cellx100\\intbl x\\cell\\row\\pard y\\par ";
    const QByteArray riga3 = "\\intbl a\\cell b\\cell c\\cell\\row ";
    const QByteArray riga1 = "\\intbl a\\cell\\row ";
    const struct {
        const char* nome;
        QByteArray entro, oltre;
    } casi[] = {
        {"tables", rtf(tabella.repeated(2)), rtf(tabella.repeated(3))},
        {"rows without intbl", rtf(QByteArray("x\\cell\\row ").repeated(2)), rtf(QByteArray("x\\cell\\row ").repeated(3))},
        {"rows of one table", rtf(riga1.repeated(3)), rtf(riga1.repeated(4))},
        {"cells of a row", rtf(QByteArray("\\intbl x\\cell ").repeated(3)), rtf(QByteArray("\\intbl x\\cell ").repeated(4))},
        {"cells", rtf(riga3 + riga3), rtf(riga3 + riga3 + riga1)},
        {"cells filled out", rtf(riga3 + riga3), rtf(riga3 + riga1 + riga1)},
        {"paragraphs", rtf(QByteArray("x\\par ").repeated(6)), rtf(QByteArray("x\\par ").repeated(7))},
        {"pieces of a paragraph", rtf(QByteArray("\\b x\\b0 y").repeated(2)), rtf(QByteArray("\\b x\\b0 y").repeated(2) + "\\b z")},
        {"characters of a paragraph", rtf(QByteArray(10, 'x')), rtf(QByteArray(11, 'x'))},
        {"characters", rtf(QByteArray("xxxxx\\par ").repeated(3)), rtf(QByteArray("xxxxx\\par ").repeated(3) + "x")},
        {"pictures", rtf(QByteArray("{\\pict\\pngblip 01}").repeated(2)), rtf(QByteArray("{\\pict\\pngblip 01}").repeated(3))},
        {"bytes of the pictures", rtf("{\\pict\\pngblip 0102}{\\pict\\pngblip 010203}"), rtf(QByteArray("{\\pict\\pngblip 010203}").repeated(2))},
    };
    for (const auto& c : casi) {
        DocumentoTesto d;
        EXPECT_TRUE(LeggiRtf(c.entro, d, l)) << c.nome << ": " << c.entro.constData();
        EXPECT_FALSE(LeggiRtf(c.oltre, d, l)) << c.nome << ": " << c.oltre.constData();
    }
}

}  // namespace
}  // namespace plimo
