/*
 * Checks the withholding records from calculation to printed certificate: rounding, saving under a
 * numbered record, listing by period, cancelling, the yearly summary sheet, the supplier's
 * certificate and the completion of the account field. Most tests work through the session's
 * archives: `ra` holds the withholdings, `pr` the counter "mra" that numbers them, and `pc` the
 * chart entries from which names and addresses are taken. A lookup leaves its record in `r` and a
 * write takes it from `r2`, so a test must copy or use what it found before the next lookup. The
 * usual start is treRegistrazioni(), whose three amounts reappear in the expected lists, sheet and
 * certificate. Several tests repeat an operation with its archive calls cut, to prove that a
 * failure is reported and leaves no partial result.
 */
#include "ritenute_prova.h"

#include "guasti_prova.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "common/foglio/foglio_dati.h"
#include "common/report/documento_report.h"
#include "common/ui/campi/campo_parte.h"
#include "common/ui/disegno_report.h"
#include "withholding/certificazione_ritenute.h"
#include "withholding/elenco_ritenute.h"
#include "withholding/riepilogo_ritenute.h"

#include <QProcess>
#include <QTemporaryDir>

namespace plimo::prova {
namespace {

// The result is rounded to the cent with halves going up, for negative amounts too: 0.125 at 100%
// is 12.5 cents and gives 13, while -0.125 gives -12 and not -13. A reversal can therefore differ
// by one cent from the entry it reverses if it is calculated afresh instead of negated.
TEST(CalcoloRitenuta, MezzoCentesimoVersoPiuInfinito) {
    struct Caso {
        double imponibile, aliquota;
        qint64 ritenuta;
    };
    const Caso casi[] = {{1000, 20, 20000}, {333.33, 20, 6667}, {0.125, 100, 13}, {-0.125, 100, -12},
                         {100, 20, 2000},   {0, 20, 0},          {0.005, 100, 1}, {-0.005, 100, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.imponibile);
        // CalcolaRitenuta takes the rate first and the taxable amount second, the reverse of the
        // field order in Caso; both are doubles, so the compiler would not notice a swap.
        EXPECT_EQ(CalcolaRitenuta(c.aliquota, c.imponibile).centesimi(), c.ritenuta);
    }
    // The amount paid is taxable plus not subject minus withholding: 100,00 + 50,00 - 20,00 =
    // 130,00.
    EXPECT_EQ(CalcolaCorrisposto(Importo::daCentesimi(10000), Importo::daCentesimi(5000), Importo::daCentesimi(2000))
                  ->centesimi(),
              13000);
}

// Opens the withholdings, looks the record up by name and closes them again, so each call stands
// alone and must not be made while a test holds the archive open. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
RecRA letto(const QString& nome) {
    auto& ra = sessione().ra;
    EXPECT_FALSE(ApriRA());
    EXPECT_EQ(ra.trova(ChiaveNome, nome), 0) << nome.toStdString();
    // The record is copied out of the archive's buffer before the archive is closed.
    const RecRA r = ra.r;
    ChiudiRA();
    return r;
}

// Reads the last number given to a withholding from the archive, not from memory, so a test sees
// what a save really stored.
qint32 contatore() {
    EXPECT_EQ(sessione().pr.trova(ChiaveNome, QStringLiteral("mra")), 0);
    return sessione().pr.r.valore;
}

TEST_F(ConRitenute, RegistrazioniElencoEAnnullamento) {
    treRegistrazioni();
    const RecRA primo = letto(QStringLiteral("00000001"));
    // Dates are stored as yyyymmdd, which makes text order equal to date order. The combined key
    // puts the supplier's number before the date, "00102" + "20130201", so one supplier's entries
    // stand together in date order.
    EXPECT_EQ(primo.data, "20130201");
    EXPECT_EQ(primo.fornitore, "00102");
    EXPECT_EQ(primo.chiaveFornitoreData, "0010220130201");
    EXPECT_DOUBLE_EQ(primo.ritenuta, 20);
    EXPECT_DOUBLE_EQ(primo.importoCorrisposto, 130);
    EXPECT_DOUBLE_EQ(letto(QStringLiteral("00000002")).importoCorrisposto, 800);
    const RecRA terzo = letto(QStringLiteral("00000003"));
    // 333,33 at 20% is 66,666, rounded to 66,67; the amount paid starts from the rounded figure:
    // 333,33 + 50,00 - 66,67 = 316,66.
    EXPECT_DOUBLE_EQ(terzo.ritenuta, 66.67);
    EXPECT_DOUBLE_EQ(terzo.importoCorrisposto, 316.66);

    // A customer, or a description of no entry, is refused and nothing is written.
    for (const char* f : {"Verdi Spa", "Nessuno"})
        EXPECT_EQ(ScriviRitenuta(dati("10/06/2013", f, 10000)).esito, EsitoRitenuta::FornitoreNonValido);
    // A refused save must not use up a number: the counter still stands at the three good ones.
    EXPECT_EQ(contatore(), 3);

    ElencoRitenute elenco;
    ASSERT_FALSE(RitenuteDelPeriodo(QStringLiteral("20130101"), QStringLiteral("20131231"), elenco));
    ASSERT_EQ(elenco.voci.size(), 3u);
    EXPECT_EQ(elenco.voci[0].descrizione, "Bianchi Luca");
    EXPECT_EQ(elenco.voci[2].nomeRecord, "00000003");
    // 20,00 + 200,00 + 66,67.
    EXPECT_EQ(elenco.totale.testo(), "286,67");
    // Both ends included; an upside-down period lists nothing.
    ASSERT_FALSE(RitenuteDelPeriodo(QStringLiteral("20130315"), QStringLiteral("20130610"), elenco));
    EXPECT_EQ(elenco.voci.size(), 2u);
    ASSERT_FALSE(RitenuteDelPeriodo(QStringLiteral("20131231"), QStringLiteral("20130101"), elenco));
    EXPECT_TRUE(elenco.voci.empty());

    // The cancellation's lines: 92 characters before the doubling, the record name at the end.
    ASSERT_FALSE(RitenuteDalGiorno(QStringLiteral("20130315"), elenco));
    ASSERT_EQ(elenco.voci.size(), 2u);
    const QString riga = RigaAnnullamento(elenco.voci[0]);
    // The description is padded to 30 characters, here 11 letters and 19 blanks, so the amount
    // starts at the same column in each line. The record name fills the last 8 characters: 10 + 1
    // + 30 + 13 + 30 + 8 = 92.
    EXPECT_EQ(riga, "15/03/2013 Rossi Mario" + QString(19, ' ') + "       200,00" + QString(30, ' ') + "00000002");
    EXPECT_EQ(riga.size(), 92);
    elenco.voci[0].descrizione = QStringLiteral("A & B");
    // The ampersand in the description is doubled after the padding, so the line grows by one
    // character to 93. Code that reads the record name back must therefore not count on a fixed
    // position from the left, as the next check shows.
    EXPECT_EQ(RigaAnnullamento(elenco.voci[0]).size(), 93);
    EXPECT_EQ(NomeDaRigaAnnullamento(RigaAnnullamento(elenco.voci[0])), "00000002");

    EXPECT_EQ(EliminaRitenuta(QStringLiteral("00000002")), Lettura::Trovato);
    // Cancelling a record that is already gone is told apart from a cancellation that worked, and
    // is not an error.
    EXPECT_EQ(EliminaRitenuta(QStringLiteral("00000002")), Lettura::Assente);
    // The counter keeps its value: the next save takes the next number.
    auto esito = ScriviRitenuta(dati("11/06/2013", "Rossi Mario", 1000));
    // Numbers are not used again: 00000002 is free by now, yet the save goes on from the counter's
    // 3.
    EXPECT_EQ(esito.nomeRecord, "00000004");
    // A number taken meanwhile by another workstation: the save takes the following one.
    EXPECT_FALSE(ApriRA());
    // An empty record is put straight into the archive, without touching the counter, which stays
    // at 4. The next save then tries 00000005, finds it taken and moves on to 00000006.
    sessione().ra.r2 = RecRA{};
    ASSERT_EQ(sessione().ra.put(QStringLiteral("00000005"), PutSoloInserimento), 0);
    ChiudiRA();
    esito = ScriviRitenuta(dati("12/06/2013", "Rossi Mario", 1000));
    EXPECT_EQ(esito.nomeRecord, "00000006");
    // The counter ends on the number really used, not on the one first tried; otherwise the next
    // save would meet a taken number again.
    EXPECT_EQ(contatore(), 6);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(ConRitenute, UnGuastoNonLasciaNullaDiScritto) {
    treRegistrazioni();
    // The callback is one complete save, and it returns true only when the record was registered.
    // Its error is passed to ControllaStato so that a cut run is also reported to the user's side.
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [&] {
        const EsitoScritturaRitenuta esito = ScriviRitenuta(dati("12/06/2013", "Rossi Mario", 1000));
        ControllaStato(esito.errore);
        return esito.esito == EsitoRitenuta::Registrata;
    }));
    // Three records from the start plus the one save that got through. Had a cut run kept its
    // number, the counter would stand higher.
    EXPECT_EQ(contatore(), 4);
}

TEST_F(ConRitenute, Riepilogo) {
    treRegistrazioni();
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.trova(ChiaveNome, QStringLiteral("00101")), 0);
    // The write buffer starts as a copy of the record found, so the fields not set below keep
    // their values when the record is rewritten.
    pc.r2 = pc.r;
    pc.r2.codiceFiscale = QStringLiteral("RSSMRA70A01H501U");
    // An unfilled date is stored as its input mask; the summary must show it as an empty cell, as
    // the expected row for Rossi Mario requires.
    pc.r2.dataNascita = QStringLiteral("__/__/____");
    pc.r2.comuneNascita = QStringLiteral("Roma");
    pc.r2.provinciaNascita = QStringLiteral("RM");
    pc.r2.provincia = QStringLiteral("RM");
    pc.r2.indirizzo = QStringLiteral("Via Po 1");
    ASSERT_EQ(pc.put(QStringLiteral("00101"), PutRiscrivi), 0);
    // A supplier whose withholdings add up to 0, and an entry of another year: no row.
    scriviVoce("00104", "Neri Ugo", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006");
    DatiRitenuta storno = dati("01/03/2013", "Neri Ugo", 1000);
    ASSERT_EQ(ScriviRitenuta(storno).esito, EsitoRitenuta::Registrata);
    // The same entry is saved again with the taxable amount and withholding negated, so the
    // supplier has two records whose withholdings cancel out.
    storno.imponibile = storno.imponibile.opposto();
    storno.ritenuta = storno.ritenuta.opposto();
    ASSERT_EQ(ScriviRitenuta(storno).esito, EsitoRitenuta::Registrata);
    ASSERT_EQ(ScriviRitenuta(dati("31/12/2012", "Rossi Mario", 500000)).esito, EsitoRitenuta::Registrata);

    std::vector<FornitoreElencato> fornitori;
    ASSERT_FALSE(FornitoriConRitenuta(fornitori));
    // The list of suppliers does not look at the sums: Neri Ugo is in it with his total of 0, and
    // it is CalcolaRiepilogoRitenute that drops him from the rows.
    ASSERT_EQ(fornitori.size(), 3u);
    RiepilogoRitenute riepilogo;
    ASSERT_FALSE(CalcolaRiepilogoRitenute(fornitori, riepilogo));
    FoglioDati foglio;
    ScriviRiepilogoRitenute(foglio, riepilogo);
    // Row 2 is left blank between headings and data. For Rossi Mario the two entries of 2013 are
    // added: 1.000,00 + 333,33 taxable, 200,00 + 66,67 withheld, 800,00 + 316,66 paid. The
    // 5.000,00 of 2012 would show in each of these sums if the year were not respected.
    const QStringList attese[] = {
        {"Codice fiscale", "Cognome Nome", "Data nascita", "Comune nascita", "Prov.", "Comune domicilio", "Prov.",
         "Indirizzo domicilio", "Lordo corrisposto", "Somme non soggette", "Imponibile", "Ritenute operate"},
        {"", "", "", "", "", "", "", "", "", "", "", ""},
        {"", "Bianchi Luca", "", "", "", "Pisa", "", "", "130", "50", "100", "20"},
        {"RSSMRA70A01H501U", "Rossi Mario", "", "Roma", "RM", "Roma", "RM", "Via Po 1", "1116,66", "50", "1333,33",
         "266,67"},
        {"", "", "", "", "", "", "", "", "1246,66", "100", "1433,33", "286,67"},
    };
    // Sheet rows and columns count from 1, the expected lists from 0.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 12; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r + 1 << " column " << c + 1);
            EXPECT_EQ(foglio.testo(r + 1, c + 1), attese[r].at(c));
        }
    // The amount is stored as a number although it reads back as "266,67"; stored as text it could
    // not be summed in the sheet.
    EXPECT_EQ(foglio.valore(4, 12).tipo, ValoreCella::Tipo::Numero);
    // The styles reach column 13, one past the last heading.
    ASSERT_TRUE(foglio.stile(1, 13).carattere);
    EXPECT_TRUE(foglio.stile(1, 13).carattere->grassetto);
    EXPECT_EQ(foglio.stile(5, 9).sopra.stile, 2);
    EXPECT_EQ(foglio.stile(5, 9).sotto.stile, 0);
    // The number format covers row 6 as well, below the totals, yet ultimaRiga() stays at 5: a
    // cell that has only a style does not count as a used row.
    EXPECT_EQ(foglio.stile(6, 13).formatoNumero, "#.##0,00");
    EXPECT_EQ(foglio.ultimaRiga(), 5);

    // A failed read stops the summary with its error, never leaving a supplier out unseen.
    int tagli = 0;
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [&] {
        const ErroreArchivio e = CalcolaRiepilogoRitenute(fornitori, riepilogo);
        ControllaStato(e);
        // A run counts as good only with both rows present, so a summary that lost a supplier
        // without an error would fail here.
        return !e && riepilogo.righe.size() == 2u;
    }, &tagli));
    // Three suppliers are passed in, so at least three calls must have been cut; with fewer, the
    // check above would prove little.
    EXPECT_GE(tagli, 3);

    // A supplier no longer in the chart is left out and named.
    ASSERT_EQ(pc.elimina(QStringLiteral("00101")), 0);
    ASSERT_FALSE(CalcolaRiepilogoRitenute(fornitori, riepilogo));
    EXPECT_EQ(riepilogo.righe.size(), 1u);
    EXPECT_EQ(riepilogo.illeggibili, QStringList{"Rossi Mario (00101)"});
    EXPECT_EQ(riepilogo.totali.ritenuta.testo(), "20,00");
}

// Adds to the withholding fixture a helper that builds a certificate directly from its parts, with
// notes in the first and last of the five places.
class Certificato : public ConRitenute {
protected:
    DocumentoReport scrivi(const QString& numero, bool intestazione) {
        std::vector<RigaCertificato> righe;
        EXPECT_FALSE(RigheCertificato(numero, righe));
        // The lookup leaves the supplier in `pc.r`, which ScriviCertificato takes as the person to
        // print, so no other chart lookup may come between the two.
        EXPECT_EQ(sessione().pc.trova(ChiaveNome, numero), 0);
        DocumentoReport doc;
        // The report is prepared before any text is written to it.
        PreparaReport(doc);
        ScriviCertificato(doc, sessione().pc.r, righe,
                          {intestazione, {"Nota uno", "", "", "", "Nota cinque"}});
        return doc;
    }
};

TEST_F(Certificato, RigheDelCertificato) {
    treRegistrazioni();
    sessione().dataz.r.ragioneSociale = QStringLiteral("Alfa Srl");
    const DocumentoReport doc = scrivi(QStringLiteral("00101"), true);
    ASSERT_EQ(doc.numeroPagine(), 1);
    const QStringList righe = doc.righe(0);
    // The widths add up to 98: 42 for date and causal text, then 12 for the taxable amount, 7 for
    // the rate, 11 for the withholding, 13 for the amount not subject and 13 for the amount paid.
    // The ampersand stays single here, unlike in the cancellation's lines.
    const QString riga1 = "15/03/2013 Consulenza & C" + QString(17, ' ') + "    1.000,00  20,00     200,00" +
                          "         0,00       800,00";
    const QString riga2 = "10/06/2013 Saldo" + QString(26, ' ') + "      333,33  20,00      66,67" +
                          "        50,00       316,66";
    // The totals leave the rate column blank, so each sum stands right under its own column.
    const QString totali = "Totali" + QString(36, ' ') + "    1.333,33" + QString(6, ' ') + "      266,67" +
                           "        50,00     1.116,66";
    // The position of each line is part of the check. Labels are printed even when the chart entry
    // has nothing for them, and the three empty notes keep their lines, so "Nota cinque" stays in
    // fifth place.
    const QStringList attese = {
        "", "", "Alfa Srl", "", "", "", "", "", "", "", "",
        QString(20, ' ') + "CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO", "", "", "",
        "Cognome e nome:          Rossi Mario", "Luogo e data di nascita:  ", "Codice fiscale:          ",
        "Comune di residenza:     Roma  ", "Indirizzo:               ", "", "", "", PrimaRigaTitoli,
        SecondaRigaTitoli, riga1, riga2, QString(98, '-'), totali, "", "", "", "", "Nota uno", "", "", "",
        "Nota cinque"};
    EXPECT_EQ(righe, attese);
    EXPECT_EQ(riga1.size(), 98);
    EXPECT_EQ(totali.size(), 98);
    EXPECT_EQ(SecondaRigaTitoli.size(), 98);
    // Bold: the title and the two heading lines only.
    QStringList grassetto;
    for (const ElementoReport& e : doc.pagine().at(0).elementi)
        if (e.carattere.grassetto) grassetto << e.testo.trimmed();
    // The texts are trimmed because the title and headings carry their leading blanks as part of
    // the printed line.
    EXPECT_EQ(grassetto, (QStringList{"CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO",
                                      PrimaRigaTitoli.trimmed(), SecondaRigaTitoli.trimmed()}));

    // Rendered to PDF and read back whole, the last column included.
    DocumentoReport stampato;
    PreparaReport(stampato);
    std::vector<RigaCertificato> righeStampate;
    ASSERT_FALSE(RigheCertificato(QStringLiteral("00101"), righeStampate));
    // `pc.r` still holds supplier 00101 from the lookup made by scrivi(); a lookup added in
    // between would change whose certificate is printed.
    ScriviCertificato(stampato, sessione().pc.r, righeStampate, {});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("certificato.pdf"));
    QString errore;
    ASSERT_TRUE(ScriviPdf(stampato, file, errore)) << errore.toStdString();
    QProcess p;
    // `-layout` keeps the columns in place and the final `-` sends the text to standard output.
    // The tool must be installed where the tests run: if it cannot start, waitForFinished()
    // returns false and the test stops.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& atteso : {QStringLiteral("CERTIFICAZIONE DEI COMPENSI"), QStringLiteral("Consulenza & C"),
                                  QStringLiteral("corrisposto"), QStringLiteral("1.116,66")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString();
}

// With the print settings the installation brings (Courier New 10, 10 mm margins, portrait) the 98 columns are
// wider than the page: the font is made smaller so that the last column, the amounts paid and their total, prints
// whole ("850,00", not "850"); in landscape the font in force fits and stays.
TEST_F(Certificato, LaColonnaCorrispostoStaNellaPagina) {
    treRegistrazioni();
    ASSERT_EQ(ScriviRitenuta(dati("20/04/2013", "Rossi Mario", 100000, 5000, "Parcella")).esito,
              EsitoRitenuta::Registrata);
    Sessione& s = sessione();
    s.stampa.carattereStampa = QStringLiteral("Courier New");
    s.stampa.dimensioneCarattere = 10;
    s.stampa.margineSinistro = s.stampa.margineAlto = QStringLiteral("10mm");
    for (const int orientamento : {0, 1}) {
        SCOPED_TRACE(orientamento);
        s.param.r.orientamentoStampa = qint16(orientamento);
        // Orientation 1 is landscape, where the long side of the sheet becomes the available
        // width.
        const double carta = orientamento == 1 ? kAltezzaA4 : kLarghezzaA4;
        // Makes sure the case is a real one: a Courier New character at 10 points is about 2,1 mm
        // wide, so 98 of them need some 207 mm, against 190 between the margins in portrait and
        // 277 in landscape.
        ASSERT_GT(ColonneCertificato * MisuraPassoFisso::larghezzaCarattere({QStringLiteral("Courier New"), 10}),
                  kLarghezzaA4 - 20);
        DocumentoReport doc;
        bool scritto = false;
        // Unlike the tests that call ScriviCertificato themselves, this goes through the whole
        // path, from the supplier's number to a prepared and written report.
        ASSERT_FALSE(CertificatoFornitore(QStringLiteral("00101"), {}, doc, scritto));
        ASSERT_TRUE(scritto);
        ASSERT_EQ(doc.numeroPagine(), 1);
        const QStringList righe = doc.righe(0);
        const QStringList parcella = righe.filter(QStringLiteral("20/04/2013 Parcella"));
        ASSERT_EQ(parcella.size(), 1);
        // 1.000,00 + 50,00 - 200,00 = 850,00. The row must end with it, so a lost last digit would
        // show.
        EXPECT_TRUE(parcella[0].endsWith(QStringLiteral("      850,00"))) << parcella[0].toStdString();
        const QStringList totali = righe.filter(QStringLiteral("Totali"));
        ASSERT_EQ(totali.size(), 1);
        // The earlier 1.116,66 plus 850,00.
        EXPECT_TRUE(totali[0].endsWith(QStringLiteral("    1.966,66"))) << totali[0].toStdString();
        double punti = 0;
        for (const ElementoReport& e : doc.pagine()[0].elementi) {
            if (e.tipo != ElementoReport::Tipo::Testo) continue;
            punti = e.carattere.punti;
            // The right edge of a text is its start plus its characters times the width of one,
            // which holds because the font is fixed pitch. The tiny allowance absorbs
            // floating-point rounding when a line ends exactly on the margin.
            EXPECT_LE(e.x + e.testo.size() * MisuraPassoFisso::larghezzaCarattere(e.carattere), carta - 10 + 1e-6)
                << e.testo.toStdString();
        }
        if (orientamento == 1) {
            EXPECT_EQ(punti, 10);  // it fits: the font of the settings
        } else {
            EXPECT_LT(punti, 10);
        }
    }
}

TEST_F(Certificato, MolteRigheSuPiuPagineEImportiInteri) {
    // The rows are made in memory and the supplier is an empty record, so this checks the layout
    // alone. One withholding is raised to 1.000.000,00, 12 characters in a column of 11.
    std::vector<RigaCertificato> righe(80, RigaCertificato{"01/02/2013", "Riga", Importo::daCentesimi(100), 20,
                                                            Importo::daCentesimi(20), {}, Importo::daCentesimi(80)});
    righe[0].ritenuta = Importo::daCentesimi(100000000);
    DocumentoReport doc;
    PreparaReport(doc);
    ScriviCertificato(doc, RecPC{}, righe, {});
    ASSERT_GE(doc.numeroPagine(), 2);
    // Every page after the first opens with the two heading lines; no row is lost.
    int contate = 0;
    for (int p = 0; p < doc.numeroPagine(); ++p) {
        const QStringList r = doc.righe(p);
        if (p > 0) {
            EXPECT_EQ(r.mid(0, 2), (QStringList{PrimaRigaTitoli, SecondaRigaTitoli}));
        }
        // Counting over all the pages finds both a row lost at a page break and one printed twice.
        contate += static_cast<int>(r.filter(QStringLiteral("01/02/2013 Riga")).size());
    }
    EXPECT_EQ(contate, 80);
    // The withholding wider than its column is printed whole.
    EXPECT_TRUE(doc.righe(0).filter(QStringLiteral("01/02/2013")).at(0).contains(QStringLiteral("1.000.000,00")));
}

// An amount wider than its column is printed whole and never runs into the column before it (the rate, a long
// causal text, another amount): each row and the totals read back as their separate numbers, and the print font
// fits the lengthened lines into the page.
TEST_F(Certificato, ImportiLarghiInteriESeparati) {
    // Short name for an amount in cents, to keep the table below readable.
    const auto e = [](qint64 centesimi) { return Importo::daCentesimi(centesimi); };
    // Thirty characters without a blank fill the causal text's column to its end. They leave no
    // spare room for a wide amount to spill into, and the text remains one piece when the row is
    // split.
    const QString causale(30, u'C');
    // The amounts do not agree with their rates on purpose of width alone: the certificate prints
    // what each row holds and does not calculate it again.
    const std::vector<RigaCertificato> righe = {
        {"01/02/2013", causale, e(1234567), 20, e(246913578), e(0), e(1234567)},          // withholding of 12 chars
        {"02/02/2013", causale, e(100), 20, e(-99999999), e(0), e(100)},                    // of 11, negative
        {"03/02/2013", causale, e(1234567890), 100, e(10), e(99999999999), e(99999999999)},  // 13 chars, rate 100
        {"04/02/2013", causale, e(100), 20, e(20), e(0), e(80)},                            // an ordinary row
    };
    Sessione& s = sessione();
    s.stampa.carattereStampa = QStringLiteral("Courier New");
    s.stampa.dimensioneCarattere = 10;
    s.stampa.margineSinistro = s.stampa.margineAlto = QStringLiteral("10mm");
    s.param.r.orientamentoStampa = 0;
    DocumentoReport doc;
    PreparaReport(doc);
    ScriviCertificato(doc, RecPC{}, righe, {});
    ASSERT_EQ(doc.numeroPagine(), 1);
    const QStringList stampate = doc.righe(0);
    RigaCertificato totali;
    for (const RigaCertificato& r : righe) {
        // Each row has its own date, so the filter picks out exactly one printed line.
        const QStringList riga = stampate.filter(r.data);
        ASSERT_EQ(riga.size(), 1) << r.data.toStdString();
        // Splitting on blanks gives seven pieces only if at least one blank separates each pair of
        // columns; two amounts that touched would come back as one piece and fail the comparison.
        EXPECT_EQ(riga[0].split(u' ', Qt::SkipEmptyParts),
                  (QStringList{r.data, causale, r.imponibile.testo(), AliquotaDueDecimali(r.aliquota),
                               r.ritenuta.testo(), r.nonSoggetto.testo(), r.corrisposto.testo()}));
        // The expected totals are added up here on their own. The withholdings, for example, give
        // 2.469.135,78 - 999.999,99 + 0,10 + 0,20 = 1.469.136,09.
        totali.imponibile = Somma(totali.imponibile, r.imponibile);
        totali.ritenuta = Somma(totali.ritenuta, r.ritenuta);
        totali.nonSoggetto = Somma(totali.nonSoggetto, r.nonSoggetto);
        totali.corrisposto = Somma(totali.corrisposto, r.corrisposto);
    }
    // Only the rows that need it grow: an ordinary one keeps its 98 columns even beside longer
    // ones.
    EXPECT_EQ(stampate.filter(QStringLiteral("04/02/2013")).at(0).size(), ColonneCertificato);
    const QStringList riga = stampate.filter(QStringLiteral("Totali"));
    ASSERT_EQ(riga.size(), 1);
    // Five pieces and not seven, since the totals have neither a date nor a rate.
    EXPECT_EQ(riga[0].split(u' ', Qt::SkipEmptyParts),
              (QStringList{"Totali", totali.imponibile.testo(), totali.ritenuta.testo(), totali.nonSoggetto.testo(),
                           totali.corrisposto.testo()}));
    // The longest row, not only the certificate's 98 columns, stands inside the page.
    for (const ElementoReport& el : doc.pagine()[0].elementi) {
        if (el.tipo != ElementoReport::Tipo::Testo) continue;
        EXPECT_LE(el.x + el.testo.size() * MisuraPassoFisso::larghezzaCarattere(el.carattere), kLarghezzaA4 - 10 + 1e-6)
            << el.testo.toStdString();
    }
}

// A failed read (the entries, the supplier's chart entry) stops the certificate with its error, never "nothing to
// print"; a supplier without entries or no longer in the chart writes nothing.
TEST_F(Certificato, UnaLetturaFallitaNonENullaDaStampare) {
    treRegistrazioni();
    int tagli = 0;
    EXPECT_TRUE(OgniChiamataTagliata(cartella.percorso(), servizi, [&] {
        DocumentoReport doc;
        bool scritto = false;
        const ErroreArchivio e = CertificatoFornitore(QStringLiteral("00101"), {}, doc, scritto);
        ControllaStato(e);
        // The flag and the error must agree in each run: a failed read leaves `scritto` false with
        // an error set, so the caller can tell it from a supplier with nothing to print.
        EXPECT_EQ(scritto, !e);
        return !e && scritto && doc.numeroPagine() == 1;
    }, &tagli));
    // At least the entries and the chart entry have to be read, so fewer than two cut calls would
    // mean that one of these reads was not tried.
    EXPECT_GE(tagli, 2);
    for (const char* numero : {"00103", "00199"}) {
        DocumentoReport doc;
        // Starts as true so that the check below proves the call itself clears it.
        bool scritto = true;
        EXPECT_FALSE(CertificatoFornitore(QLatin1String(numero), {}, doc, scritto)) << numero;
        EXPECT_FALSE(scritto) << numero;
    }
}

TEST_F(ConRitenute, CompletamentoDelCampoParte) {
    scriviVoce("00105", "Rossini Ada", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006");
    scriviVoce("00106", "Rossetti", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    // One key press: the field before it, the character typed, the field after it, and what the
    // call returns. A return of 0 means the key has been dealt with; any other value is the
    // character handed back for the normal handling. In TestoCampo the numbers are the start and
    // the length of the selection.
    struct Caso {
        const char* nome;
        QChar tipo;
        TestoCampo prima;
        int carattere;
        TestoCampo dopo;
        int resta;
    };
    // A proposal shows the whole description with the part not typed selected: after "Ros" the
    // selection starts at 3 and covers the other 8 letters of "Rossi Mario". Typing the next
    // letter moves that start on by one, while backspace removes the proposal together with the
    // last letter typed. Rossini Ada also begins with "Ros", but Rossi Mario comes first in order.
    const Caso casi[] = {
        {"two letters never", u'f', {"R", 1, 0}, 'o', {"Ro", 2, 0}, 0},
        {"third letter completes", u'f', {"Ro", 2, 0}, 's', {"Rossi Mario", 3, 8}, 0},
        {"exact description kept", u'c', {"Rossett", 7, 0}, 'i', {"Rossetti", 8, 0}, 0},
        {"a customer never proposed to suppliers", u'f', {"Ve", 2, 0}, 'r', {"Ver", 3, 0}, 0},
        {"an agent never proposed to suppliers", u'f', {"Bi", 2, 0}, 'a', {"Bia", 3, 0}, 0},
        {"typed over a proposal", u'f', {"Rossi Mario", 3, 8}, 's', {"Rossi Mario", 4, 7}, 0},
        {"backspace on a proposal", u'f', {"Rossi Mario", 3, 8}, 8, {"Ro", 2, 0}, 0},
        {"caret inside the text", u'f', {"Rossi", 2, 0}, 'x', {"Rossi", 2, 0}, 'x'},
        {"escape never typed", u'f', {"Ros", 3, 0}, 27, {"Ros", 3, 0}, 0},
        {"enter left to the window", u'f', {"Ros", 3, 0}, 13, {"Ros", 3, 0}, 13},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TestoCampo campo = c.prima;
        ErroreArchivio errore;
        EXPECT_EQ(CompletaParte(c.tipo, campo, c.carattere, errore), c.resta);
        // Finding no match, or not searching at all, is not an error.
        EXPECT_FALSE(errore);
        EXPECT_EQ(campo.testo, c.dopo.testo);
        EXPECT_EQ(campo.inizioSelezione, c.dopo.inizioSelezione);
        EXPECT_EQ(campo.lunghezzaSelezione, c.dopo.lunghezzaSelezione);
    }
    // With completion switched off the field is left alone and the key is handed back, even for
    // the third letter that completed the name above.
    sessione().param.r.completamentoAutomatico = 0;
    TestoCampo campo{"Ro", 2, 0};
    ErroreArchivio errore;
    EXPECT_EQ(CompletaParte(u'f', campo, 's', errore), 's');
    EXPECT_EQ(campo.testo, "Ro");
}

}  // namespace
}  // namespace plimo::prova
