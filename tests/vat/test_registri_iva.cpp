// The three VAT registers read back from the document: the lines of rows and totals, the classes of the
// purchase totals, the page frame (skip lines, page numbers, page breaks, totals that do not fit), the
// warnings of a print, a failed read, and the final-print mark.
#include "registri_prova.h"
#include "blocco_altrui.h"

#include "archive/contatori.h"
#include "base/messaggio.h"
#include "common/report/misura_testo.h"
#include "vat/ui/avvisi_registro.h"

#include <utility>

using namespace plimo;
using namespace plimo::prova;

namespace {

const QString RigaVendite(98, QLatin1Char('-'));

class RegistroVendite : public RegistriProva {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        AggiungiVendite({
            {"00007", "1", "03", "00100", "22", " 22", 1000, 220},
            {"00007", "1", "03", "00100", "e15", " 0", 50, 0},  // the code in other capitals
            {"00008", "2", "03", "00100", "22", " 22", 1, 1},    // another register
            {"00009", "1x", "03", "00100", "22", " 22", 100, 22, "10/03/2024", "10/03/2024"},
            {"00010", "1", "03", "00999", "ZZ", " 5", 10, 0.5},  // customer and code missing
            {"00011", "1", "03", "00100", "22", " 22", 200, 44, ""},
            {"00011", "1", "03", "00100", "LUNGA", " 0", 30, 0},
            {"00012", "1", "04", "00100", "22", " 22", 1, 1},    // another month
        });
    }
};

TEST_F(RegistroVendite, RigheTotaliEDifferita) {
    sessione().stampa.dimensioneCarattere = 10;  // a usual size, at which the notes would run off the paper
    const auto r = stampa(opzioni(TipoRegistro::Vendite));
    ASSERT_EQ(r->esito.tipo, EsitoReport::Tipo::Pronto);
    const QStringList p = r->pagina(0);
    const QString titolo = QStringLiteral("REGISTRO IVA VENDITE 1   Mese: Marzo  Anno: 2024");
    const QStringList attese = {
        RigaVendite,
        sp(25) + titolo,
        "Alfa Srl",
        "Via Roma 1",
        "Milano",
        "P.IVA 01234567890",
        RigaVendite,
        "Data reg.   Fatt. Data   ",
        "                Ragione sociale               Imponibile Aliq.  Imposta     Totale Note      ",
        "05/03/2024      7 04/03/2024",
        sp(16) + "Rossi Mario" + sp(19) + "   1000,00   22    220,00    1220,00 Iva 22%",
        sp(46) + "     50,00    0" + sp(10) + "      50,00 Art.15",
        "10/03/2024      9 10/03/2024",
        sp(16) + "Rossi Mario" + sp(19) + "    100,00   22     22,00     122,00 Esig. Differita",
        "05/03/2024     10 04/03/2024",
        sp(46) + "     10,00    5      0,50      10,50 ",  // no name, no note: never the previous row's
        sp(8) + "     11 04/03/2024",                    // no registration date: 8 blanks
        sp(16) + "Rossi Mario" + sp(19) + "    200,00   22     44,00     244,00 Iva 22%",
        sp(46) + "     30,00    0" + sp(10) + "      30,00 Esente articolo 10 comma 1",
        RigaVendite,
        "T O T A L I",
        "Aliquota             Imponibile       Imposta",
        "22" + sp(15) + "      1.300,00        286,00",
        "Art.15" + sp(11) + "         50,00          0,00",
        "0" + sp(16) + "         30,00          0,00",  // a 0% description too long for its column
        macron(50),
        sp(17) + "      1.380,00        286,00",
        macron(50),
        "",
        "Esig. Differita  " + QStringLiteral("        100,00         22,00"),
        macron(50),
    };
    EXPECT_EQ(p, attese);
    EXPECT_EQ(r->doc.numeroPagine(), 1);
    // Every line stays on the paper, the notes of the last column whole: the print font is fitted to them.
    for (const ElementoReport& e : r->doc.pagine()[0].elementi) {
        QString t = e.testo;
        while (t.endsWith(u' ')) t.chop(1);
        if (e.tipo != ElementoReport::Tipo::Testo) continue;
        EXPECT_LE(e.x + t.size() * MisuraPassoFisso::larghezzaCarattere(e.carattere), kLarghezzaA4 - 10 + 1e-6)
            << e.testo.toStdString();
    }

    // The warnings come in the order met: the gap, then the missing customer and code of invoice 10.
    EXPECT_FALSE(r->avvisi.guasto());
    MostraAvvisi(r->avvisi);
    QStringList testi;
    for (const auto& m : servizi_.messaggi)
        if (!m.testo.startsWith(QStringLiteral("Errore:"))) testi << m.testo;
    ASSERT_GE(testi.size(), 2);
    EXPECT_TRUE(testi.contains(QStringLiteral("Salto fattura dal numero: 7- 9")));
    EXPECT_TRUE(testi.contains(QStringLiteral("Il codice iva ZZ non risulta più registrato nella tabella iva. Il "
                                              "registro non sarà stampato correttamente.")));
    EXPECT_EQ(testi.indexOf(QStringLiteral("Salto fattura dal numero: 7- 9")), 0);
}

TEST_F(RegistroVendite, NumeroConAnnoEMeseVuoto) {
    OpzioniRegistroIva o = opzioni(TipoRegistro::Vendite);
    o.numeroFatturaAnno = true;
    const QStringList p = stampa(o)->pagina(0);
    EXPECT_EQ(p[7], QStringLiteral("Data reg.   Fatt.      Data   "));
    EXPECT_EQ(p[9], QStringLiteral("05/03/2024      7/2024 04/03/2024"));
    EXPECT_EQ(p[9].indexOf(QLatin1Char('/'), 10), 17);  // the slash in column 18

    // A month without rows: heading, rule, totals of zeros, no deferred block.
    const QStringList vuoto = stampa(opzioni(TipoRegistro::Vendite, "06"))->pagina(0);
    const QStringList coda = {RigaVendite, "T O T A L I", "Aliquota             Imponibile       Imposta",
                              macron(50), sp(17) + "          0,00          0,00", macron(50)};
    EXPECT_EQ(vuoto.mid(9), coda);
}

TEST_F(RegistroVendite, ImportiDiOgniGrandezzaInteri) {
    AggiungiVendite({{"00020", "3", "05", "00100", "22", " 22", 12345678901.0, 99999999.99}});
    OpzioniRegistroIva o = opzioni(TipoRegistro::Vendite, "05");
    o.registro = QStringLiteral("3");
    const QStringList p = stampa(o)->pagina(0);
    EXPECT_EQ(p[10], sp(16) + "Rossi Mario" + sp(19) + " 12345678901,00   22 99999999,99 12445678900,99 Iva 22%");
    EXPECT_EQ(p[14], "22" + sp(15) + " 12.345.678.901,00 99.999.999,99");
}

TEST_F(RegistroVendite, LetturaFallitaFermaLaStampa) {
    // The last call of a clean run is the read that ends the walk: failing it stops the print.
    const int chiamate = stampa(opzioni(TipoRegistro::Vendite))->chiamate;
    EXPECT_EQ(stampa(opzioni(TipoRegistro::Vendite), chiamate)->esito.tipo, EsitoReport::Tipo::Errore);

    // A customer that cannot be read prints blanks and marks the print as failed.
    const auto r = stampa(opzioni(TipoRegistro::Vendite), 36 + 2);  // the 36 codes, the first row, its customer
    EXPECT_EQ(r->esito.tipo, EsitoReport::Tipo::Pronto);
    EXPECT_TRUE(r->avvisi.guasto());
    EXPECT_EQ(r->pagina(0)[10], sp(46) + "   1000,00   22    220,00    1220,00 Iva 22%");
}

class PaginePerRighe : public RegistriProva {};

TEST_F(PaginePerRighe, SaltoRigheENumerazione) {
    for (int i = 1; i <= 30; ++i) {
        const QByteArray n = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
        AggiungiVendite({{n.constData(), "1", "03", "00100", "22", " 22", 10, 2.2}});
    }
    OpzioniRegistroIva o = opzioni(TipoRegistro::Vendite);
    o.righeSalto = 3;
    o.numerazione = true;
    o.numeroPagina = 5;
    const auto r = stampa(o);
    ASSERT_EQ(r->doc.numeroPagine(), 2);
    const QStringList p1 = r->pagina(0), p2 = r->pagina(1);
    // The counter starts at 12: 27 invoices of two lines bring it to 66, then the rule and a new page.
    EXPECT_EQ(p1.size(), 3 + 9 + 27 * 2 + 1);
    EXPECT_EQ(p1.mid(0, 3), QStringList({"", "", ""}));
    EXPECT_EQ(p1[5], "Alfa Srl" + sp(84) + " 5");
    EXPECT_EQ(p1.last(), RigaVendite);
    EXPECT_EQ(p2.mid(0, 3), QStringList({"", "", ""}));
    EXPECT_EQ(p2[5], "Alfa Srl" + sp(84) + " 6");
    EXPECT_EQ(p2[12], QStringLiteral("05/03/2024     28 04/03/2024"));

    o.numeroConAnno = true;
    EXPECT_EQ(stampa(o)->pagina(0)[5], "Alfa Srl" + sp(80) + "2024/5");

    // Without the company heading its four lines are empty and no page number is printed.
    o.intestazioneAzienda = false;
    EXPECT_EQ(stampa(o)->pagina(0).mid(5, 4), QStringList({"", "", "", ""}));
}

TEST_F(PaginePerRighe, TitoloCentrato) {
    const struct {
        int lunghezza, blanchi;
    } casi[] = {{21, 38}, {23, 38}, {90, 4}};
    for (const auto& c : casi) {
        OpzioniRegistroIva o = opzioni(TipoRegistro::Vendite);
        o.titolo = QString(c.lunghezza, QLatin1Char('T'));
        EXPECT_EQ(stampa(o)->pagina(0)[1], sp(c.blanchi) + o.titolo);
    }
}

TEST(OpzioniRegistro, PaginaInizialeZeroRifiutata) {
    OpzioniRegistroIva o;
    o.numerazione = true;
    EXPECT_EQ(ControllaOpzioniRegistro(o), QStringLiteral("Il numero di pagina iniziale non può essere zero"));
    o.numeroPagina = 1;
    EXPECT_EQ(ControllaOpzioniRegistro(o), QString());
    o.numeroPagina = 0;
    o.numerazione = false;
    EXPECT_EQ(ControllaOpzioniRegistro(o), QString());
}

// Purchases: three protocols of March in register 1, one of them deferred, one whose rows cancel.
class RegistroAcquisti : public RegistriProva {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        struct Riga {
            const char *protocollo, *registro, *numero, *data, *codice, *aliquota;
            double imponibile, imposta;
        };
        const Riga righe[] = {
            {"00005", "1", "F-12", "06/03/2024", "22", " 22", 1000, 220},
            {"00005", "1", "F-12", "06/03/2024", "22I", " 22", 100, 22},
            {"00005", "1", "F-12", "06/03/2024", "N8", " 0", 40, 0},
            {"00008", "1x", "77", "07/03/2024", "10", " 10", 200, 20},
            {"00009", "1", "78", "08/03/2024", "4", " 4", 100, 4},
            {"00009", "1", "78", "08/03/2024", "4", " 4", -100, -4},
        };
        for (const Riga& g : righe) {
            RecIA r;
            r.mese = QStringLiteral("03");
            r.protocollo = QString::fromLatin1(g.protocollo);
            r.registro = QString::fromLatin1(g.registro);
            r.chiaveRegistroProtocollo = r.registro.left(1) + r.protocollo;
            r.numeroDocumento = QString::fromLatin1(g.numero);
            r.dataRegistrazione = QString::fromLatin1(g.data);
            r.dataDocumento = QStringLiteral("01/03/2024");
            r.conto = QStringLiteral("00200");
            r.codiceIva = QString::fromLatin1(g.codice);
            r.aliquota = QString::fromLatin1(g.aliquota);
            r.imponibile = g.imponibile;
            r.imposta = g.imposta;
            Aggiungi(sessione().ia, ApriIA, ChiudiIA, r);
        }
    }
};

TEST_F(RegistroAcquisti, RigheEClassiDeiTotali) {
    const auto r = stampa(opzioni(TipoRegistro::Acquisti));
    ASSERT_EQ(r->doc.numeroPagine(), 2);  // the totals always on a page of their own
    const QStringList p1 = r->pagina(0);
    EXPECT_EQ(p1[7], QStringLiteral("N.Reg. Data Reg.   N.Fatt.          Data fatt."));
    const QStringList righe = {
        "     5 06/03/2024 F-12" + sp(14) + "01/03/2024",
        sp(7) + "Beta Spa" + sp(22) + "    1000,00 22      220,00    1220,00 Iva 22%",
        sp(37) + "     100,00 22       22,00     122,00 Indetraibile",
        sp(37) + "      40,00 0   " + sp(10) + "      40,00 Art.8 non imp.",
        "     8 07/03/2024 77" + sp(16) + "01/03/2024",
        sp(7) + "Beta Spa" + sp(22) + "     200,00 10       20,00     220,00 Detr. Differita",
        "     9 08/03/2024 78" + sp(16) + "01/03/2024",
        sp(7) + "Beta Spa" + sp(22) + "     100,00 4         4,00     104,00 Iva 4%",
        sp(37) + "    -100,00 4        -4,00    -104,00 Iva 4%",
        macron(91),
    };
    EXPECT_EQ(p1.mid(9), righe);

    const QString testa = QStringLiteral("Aliquota             Imponibile       Imposta");
    const QStringList totali = {
        "  ",
        "IVA NORMALE", testa,
        "22" + sp(15) + "      1.000,00        220,00",
        "10" + sp(15) + "        200,00         20,00",  // the code of the deferred row too; "4" cancels out
        macron(50), sp(17) + "      1.200,00        240,00", macron(50), "  ", "  ",
        "IVA INDETRAIBILE", testa,
        "22" + sp(15) + "        100,00         22,00",
        macron(50), sp(17) + "        100,00         22,00", macron(50), "  ", "  ",
        "ESENTE - NON SOGGETTO", "Articolo             Imponibile  ",
        "Art.8 non imp.   " + QStringLiteral("         40,00"),  // rate 0 with a share of 100
        macron(50), sp(15) + "           40,00", macron(50),
        "",
        "Detr. Differita  " + QStringLiteral("        200,00         20,00"),
        macron(50),
    };
    EXPECT_EQ(r->pagina(1).mid(7), totali);

    MostraAvvisi(r->avvisi);
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, QStringLiteral("Salto protocollo dal numero: 5- 8"));
    EXPECT_EQ(servizi_.messaggi[0].tipo, 64);
}

TEST_F(RegistroAcquisti, RegistroVuotoTotaliAZero) {
    OpzioniRegistroIva o = opzioni(TipoRegistro::Acquisti);
    o.registro = QStringLiteral("2");
    const auto r = stampa(o);
    ASSERT_EQ(r->doc.numeroPagine(), 2);
    EXPECT_EQ(r->pagina(0).size(), 10);  // heading and the closing rule
    EXPECT_EQ(r->pagina(1).filter(QStringLiteral("0,00")).size(), 3);
    EXPECT_TRUE(r->pagina(1).filter(QStringLiteral("Differita")).isEmpty());
}

// A customer credit note's row keeps its registration date followed by the year of the invoice it credits, a
// supplier note's row keeps that year in a field of its own: each register prints the date alone, the note's row
// beside an invoice's.
class NoteNeiRegistri : public RegistriProva {};

TEST_F(NoteNeiRegistri, DataDiRegistrazioneSenzaAnnoDellaFattura) {
    AggiungiVendite({{"00020", "1", "05", "00100", "22", " 22", 100, 22, "05/05/2024"},
                     {"00021", "1", "05", "00100", "22", " 22", -50, -11, "06/05/20242023"}});
    struct Acquisto {
        const char *protocollo, *data, *anno;
        double imponibile, imposta;
    };
    for (const Acquisto& a : {Acquisto{"00030", "07/05/2024", "", 100, 22}, Acquisto{"00031", "08/05/2024", "2023", -50, -11}}) {
        RecIA r;
        r.mese = QStringLiteral("05");
        r.protocollo = QString::fromLatin1(a.protocollo);
        r.registro = QStringLiteral("1");
        r.chiaveRegistroProtocollo = r.registro + r.protocollo;
        r.numeroDocumento = QStringLiteral("A1");
        r.dataRegistrazione = QString::fromLatin1(a.data);
        r.annoRiferimento = QString::fromLatin1(a.anno);
        r.dataDocumento = QStringLiteral("01/03/2024");
        r.conto = QStringLiteral("00200");
        r.codiceIva = QStringLiteral("22");
        r.aliquota = QStringLiteral(" 22");
        r.imponibile = a.imponibile;
        r.imposta = a.imposta;
        Aggiungi(sessione().ia, ApriIA, ChiudiIA, r);
    }
    struct Caso {
        TipoRegistro tipo;
        QStringList righe;  // the first line of the invoice, then of the note
    };
    const Caso casi[] = {
        {TipoRegistro::Vendite, {"05/05/2024     20 04/03/2024", "06/05/2024     21 04/03/2024"}},
        {TipoRegistro::Acquisti, {"    30 07/05/2024 A1" + sp(16) + "01/03/2024", "    31 08/05/2024 A1" + sp(16) + "01/03/2024"}},
    };
    for (const Caso& c : casi) {
        const QStringList p = stampa(opzioni(c.tipo, "05"))->pagina(0);
        for (const QString& riga : c.righe) EXPECT_TRUE(p.contains(riga)) << riga.toStdString() << "\n" << p.join(u'\n').toStdString();
    }
}

class RegistroCorrispettivi : public RegistriProva {
protected:
    static void aggiungi(const char* data, const char* mese, const char* registro, const char* codice,
                         const char* aliquota, double imponibile, double imposta) {
        RecIC r;
        r.data = QString::fromLatin1(data);
        r.mese = QString::fromLatin1(mese);
        r.registro = QString::fromLatin1(registro);
        r.codiceIva = QString::fromLatin1(codice);
        r.aliquota = QString::fromLatin1(aliquota);
        r.imponibile = imponibile;
        r.imposta = imposta;
        Aggiungi(sessione().ic, ApriIC, ChiudiIC, r);
    }
};

TEST_F(RegistroCorrispettivi, RighePerDataETotaliLordi) {
    aggiungi("20240302", "03", "1", "22", " 22", 100, 22);
    aggiungi("20240301", "03", "1", "10", " 10", 0, 5);   // VAT without taxable: printed and counted
    aggiungi("20240415", "03", "1", "22", " 22", 50, 11);  // chosen by its month, not its date
    aggiungi("20240303", "03", "2", "22", " 22", 9, 9);
    aggiungi("20240310", "04", "1", "22", " 22", 9, 9);
    const QStringList p = stampa(opzioni(TipoRegistro::Corrispettivi))->pagina(0);
    EXPECT_EQ(p[7], QStringLiteral("Data        Imponibile  Aliq.      Imposta     Totale Note"));
    const QStringList attese = {
        "01/03/2024" + sp(15) + "10    " + QStringLiteral("       5,00       5,00 Iva 10%"),
        "02/03/2024      100,00   22    " + QStringLiteral("      22,00     122,00 Iva 22%"),
        "15/04/2024       50,00   22    " + QStringLiteral("      11,00      61,00 Iva 22%"),
        macron(92),
        "T O T A L I",
        "Aliquota             Imponibile       Imposta        Totale",
        "22" + sp(15) + "        150,00         33,00        183,00",
        "10" + sp(15) + "          0,00          5,00          5,00",
        macron(65),
        sp(17) + "        150,00         38,00        188,00",
        macron(65),
    };
    EXPECT_EQ(p.mid(8), attese);
}

TEST_F(RegistroCorrispettivi, PagineEDTotaliCheNonStanno) {
    for (int i = 0; i < 60; ++i) aggiungi("20240305", "03", "1", "22", " 22", 1, 0.22);
    OpzioniRegistroIva o = opzioni(TipoRegistro::Corrispettivi);
    o.righeSalto = 3;
    auto r = stampa(o);
    // The counter starts at 11: 55 rows bring it to 66, then the rule and a new page.
    EXPECT_EQ(r->pagina(0).size(), 3 + 8 + 55 + 1);

    // 20 rows of register 2 leave the counter at 28, below 50, but the totals do not fit in 34 lines.
    for (int i = 0; i < 20; ++i) aggiungi("20240305", "03", "2", "22", " 22", 1, 0.22);
    sessione().stampa.righePerPagina = 34;
    o = opzioni(TipoRegistro::Corrispettivi);
    o.registro = QStringLiteral("2");
    r = stampa(o);
    ASSERT_EQ(r->doc.numeroPagine(), 2);
    EXPECT_EQ(r->pagina(0).size(), 8 + 20 + 1);
    EXPECT_EQ(r->pagina(1)[7], QStringLiteral("T O T A L I"));  // under a heading without column headings
}

class StampaDefinitiva : public RegistriProva {
protected:
    static void segna(const char* chiave, const char* mese) {
        auto& pr = sessione().pr;
        pr.r2 = RecPR{};
        pr.r2.testo = QString::fromLatin1(mese);
        ASSERT_EQ(pr.put(QString::fromLatin1(chiave), PutInserisciOSostituisci), 0);
    }
    static ErroreArchivio segnaMese(int mese) {
        return SegnaStampaDefinitiva(TipoRegistro::Vendite, QStringLiteral("4"), mese);
    }
    static int ultimo() {
        int mese = -1;
        return UltimoMeseStampato(TipoRegistro::Vendite, QStringLiteral("4"), mese) ? -1 : mese;
    }
};

// The printed month becomes the mark whatever the mark held: nothing is asked and nothing compared.
TEST_F(StampaDefinitiva, IlMeseStampatoDiventaIlSegnoSenzaDomande) {
    const struct {
        const char* prima;
        int mese;
        const char* dopo;
    } casi[] = {
        {"", 1, "01"},    // never printed: January
        {"", 2, "02"},    // never printed: February, January skipped
        {"03", 4, "04"},  // the next month
        {"03", 3, "03"},  // the same month again
        {"03", 1, "01"},  // January after March
        {"03", 6, "06"},  // a month after a gap
        {"11", 12, "12"}, // December
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.mese);
        segna("regiv4", c.prima);
        servizi_.messaggi.clear();
        EXPECT_FALSE(segnaMese(c.mese));
        EXPECT_TRUE(servizi_.messaggi.empty());
        ASSERT_FALSE(sessione().pr.trova(ChiaveNome, QStringLiteral("regiv4")));
        EXPECT_EQ(sessione().pr.r.testo, QLatin1String(c.dopo));
    }
    EXPECT_EQ(ChiaveStampaDefinitiva(TipoRegistro::Acquisti, QStringLiteral("2")), QStringLiteral("regia2"));
    EXPECT_EQ(ChiaveStampaDefinitiva(TipoRegistro::Corrispettivi, QStringLiteral("2")), QString());
    // The receipts register has no mark; no month is no mark.
    EXPECT_FALSE(SegnaStampaDefinitiva(TipoRegistro::Corrispettivi, QStringLiteral("1"), 3));
    EXPECT_TRUE(sessione().pr.trova(ChiaveNome, QStringLiteral("regic1")));
    EXPECT_FALSE(segnaMese(0));
    EXPECT_EQ(ultimo(), 12);
}

TEST_F(StampaDefinitiva, IlSegnoBloccatoAltroveNonVieneScritto) {
    segna("regiv4", "03");
    BloccoAltrui altra(sessione().pr.h, QStringLiteral("regiv4"));
    ASSERT_TRUE(altra.preso());
    const int attesa = std::exchange(attesaBloccoMs(), 0);
    const ErroreArchivio e = segnaMese(4);
    EXPECT_EQ(e.stato, 4);
    EXPECT_EQ(e.archivio, RecPR::numeroArchivio);
    EXPECT_EQ(DatoInUso(), "regiv4");
    altra.rilascia();
    attesaBloccoMs() = attesa;
    EXPECT_EQ(ultimo(), 3);
    EXPECT_FALSE(segnaMese(4));
    EXPECT_EQ(ultimo(), 4);
}

}  // namespace
