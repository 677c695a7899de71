// The records of the communication file: frame, A, B, the packing of the detail records, E and Z, the checks
// of the frontispiece, the amount forms, Windows-1252, and the file written whole or not at all.
#include "elenchi_prova.h"

#include "vatcomm/file_comunicazione.h"
#include "vatcomm/scrittura_comunicazione.h"
#include "vatcomm/voci_manuali.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plimo::prova {
namespace {

// Positions da..a (from 1, inclusive) of a record.
QString pos(const QString& r, int da, int a) { return r.mid(da - 1, a - da + 1); }

// Fills what the checks ask of a company with no intermediary and no other declarant, so the
// builder accepts it as it stands and a test changes just the field it is about. The expected
// records spell out these values, so a change here moves them too.
FrontespizioComunicazione frontespizioBase() {
    FrontespizioComunicazione f;
    f.codiceFiscale = QStringLiteral("12345678903");
    f.partitaIva = QStringLiteral("12345678903");
    f.denominazione = QStringLiteral("Alfa Srl");
    f.codiceAttivita = QStringLiteral("620100");
    f.telefono = QStringLiteral("0612345678");
    f.anno = QStringLiteral("2013");
    return f;
}

// A row of section `s` with cells {column, text}.
RigaElenco riga(SezioneElenco s, std::initializer_list<std::pair<int, const char*>> celle) {
    // Column numbers count from 0 and are not the field numbers of the file: column 5 of an FE row
    // comes out as field 010, column 0 of an FN row as field 007. Cells not named stay empty.
    RigaElenco r = RigaElenco::vuota(static_cast<int>(ColonneDi(s).size()));
    for (const auto& [k, t] : celle) r.imposta(k, QString::fromUtf8(t));
    return r;
}

// The fields of a record D or E from position 90: key followed by value, one string each.
QStringList campi(const QString& record) {
    QStringList c;
    // Index 89 is position 90. Each unit has an 8-character key (section, three-digit row,
    // three-digit field) and a 16-character value, so FE001010 is FE, row 1, field 010. A blank
    // where a key should start ends the list, and the length test keeps at() inside the content of
    // a full record.
    for (int p = 89; p + 24 <= LunghezzaContenutoRecord && record.at(p) != u' '; p += 24) c << record.mid(p, 24);
    return c;
}

// For tests that expect success. Its expectations do not stop the test, so the result comes back
// even after a failure; a test of a refusal calls CostruisciComunicazione itself.
RecordComunicazione costruisci(const ElenchiComunicazione& e, const FrontespizioComunicazione& f = frontespizioBase()) {
    RecordComunicazione r = CostruisciComunicazione(f, e);
    EXPECT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
    for (const QString& rec : r.record) {
        // 1897 characters of fields, the closing "A" at 1898, then CR and LF. One character more
        // or less would shift every record after it in the file.
        EXPECT_EQ(rec.size(), 1900);
        EXPECT_TRUE(rec.endsWith(QLatin1String("A\r\n")));
    }
    return r;
}

TEST(RecordComunicazione, ElenchiVuotiEFrontespizio) {
    const RecordComunicazione r = costruisci({});
    ASSERT_EQ(r.record.size(), 4);
    const QString &a = r.record[0], &b = r.record[1], &e = r.record[2], &z = r.record[3];
    // "NSP00" is at 16-20, the kind of sender at 21-22 and its code, padded to 16, at 23-38. Kind
    // 01 goes with the taxpayer's own code; the intermediary below has 10.
    EXPECT_EQ(pos(a, 1, 38), QStringLiteral("A") + QString(14, u' ') + "NSP0001" + "12345678903     ");
    EXPECT_EQ(pos(a, 522, 532), "00000000F10");
    EXPECT_EQ(pos(b, 1, 25), "B12345678903     00000001");
    // Flags 100 for an ordinary communication, then two protocol numbers of 17 and 6 digits, zero
    // when absent. The seven zeros at 121-127 tell that no list has rows.
    EXPECT_EQ(pos(b, 90, 129), "100" + QString(17 + 6, u'0') + "01" "000" "0000000" "01");
    EXPECT_EQ(pos(b, 130, 158), "12345678903620100" "0612345678  ");
    EXPECT_EQ(pos(b, 265, 273), " 00000000");
    EXPECT_EQ(pos(b, 316, 381), "ALFA SRL" + QString(52, u' ') + "2013  ");
    EXPECT_EQ(pos(b, 382, 601), QString(16, u' ') + "000000000000000000" + QString(45, u' ') + "00000000" +
                                    QString(102, u' ') + QString(16, u' ') + "000000 00000000");
    EXPECT_EQ(pos(e, 1, 89), "E12345678903     00000001" + QString(64, u' '));
    EXPECT_TRUE(campi(e).isEmpty());
    // Four counts of nine digits follow the blanks. The third, at 34-42, counts the detail
    // records: zero here, 10 in the packing test.
    EXPECT_EQ(pos(z, 1, 51), QStringLiteral("Z") + QString(14, u' ') + "000000001000000000000000000000000001");
    EXPECT_EQ(pos(z, 52, 1897), QString(1846, u' '));

    // A replacing communication by an intermediary, for a natural person, declared by someone else.
    FrontespizioComunicazione f = frontespizioBase();
    f.codiceFiscale = QStringLiteral("rssmra80a01h501u");
    f.personaGiuridica = false;
    f.personaFisica = true;
    f.cognome = QStringLiteral("rossi");
    f.nome = QStringLiteral("mario");
    f.sesso = QStringLiteral("F");
    f.dataNascita = QStringLiteral("01/01/1980");
    f.comuneNascita = QStringLiteral("roma");
    f.provinciaNascita = QStringLiteral("rm");
    f.ordinaria = false;
    f.sostitutiva = true;
    f.protocolloComunicazione = QStringLiteral("123");
    f.protocolloDocumento = QStringLiteral("00154");
    f.intermediario = QStringLiteral("vrdgpp70a01h501x");
    f.numeroCaf = QStringLiteral("00154");
    f.tipoImpegno = 1;
    f.dataImpegno = QStringLiteral("10/02/2014");
    f.altroDichiarante = true;
    f.cfDichiarante = QStringLiteral("bncgnn60a01h501y");
    f.caricaDichiarante = QStringLiteral("01 Rappresentante legale");
    f.cognomeDichiarante = QStringLiteral("bianchi");
    // A mask with no digit typed counts as no date: zeros in the record, no refusal.
    f.inizioProcedura = QStringLiteral("__/__/____");
    const RecordComunicazione s = costruisci({}, f);
    EXPECT_EQ(pos(s.record[0], 21, 38), "10VRDGPP70A01H501X");
    const QString& b2 = s.record[1];
    EXPECT_EQ(pos(b2, 2, 17), "RSSMRA80A01H501U");
    // Replacing turns the flags to 010. Protocol 123 is padded to 17 digits and 00154 to 6, which
    // gives 000154.
    EXPECT_EQ(pos(b2, 90, 115), "010" + QString(14, u'0') + "123" + "000154");
    EXPECT_EQ(pos(b2, 221, 225), "ROSSI");
    EXPECT_EQ(pos(b2, 245, 250), "MARIO ");
    EXPECT_EQ(pos(b2, 265, 275), "F01011980RO");
    EXPECT_EQ(pos(b2, 314, 316), "RM ");
    // The base still carries the company name, but a natural person's record leaves its 60
    // positions blank.
    EXPECT_EQ(pos(b2, 316, 375), QString(60, u' '));
    EXPECT_EQ(pos(b2, 382, 415), "BNCGNN60A01H501Y01" + QString(16, u'0'));
    EXPECT_EQ(pos(b2, 416, 423), "BIANCHI ");
    EXPECT_EQ(pos(b2, 460, 468), "M00000000");
    // The undertaking comes out as 2 because the field counts the choices from 0 and the file from
    // 1. The date at 594-601 loses its separators.
    EXPECT_EQ(pos(b2, 571, 601), "VRDGPP70A01H501X001542 10022014");
    // Without an intermediary the declarant sends it.
    f.intermediario.clear();
    // The other data of the intermediary are still set: the empty code alone changes the sender,
    // back to 01 with the declarant's code.
    EXPECT_EQ(pos(costruisci({}, f).record[0], 21, 38), "01BNCGNN60A01H501Y");
}

// The first check that fails gives the message, and several cases leave two gaps to pin down the
// order: with VAT number and activity code both cleared, the answer is about the VAT number.
TEST(RecordComunicazione, ControlliInOrdine) {
    struct Caso {
        std::function<void(FrontespizioComunicazione&)> cambia;
        const char* messaggio;
    };
    // The email case clears just the email because the loop has already emptied the telephone. The
    // last two cases go together: without a date the date message comes first though no type of
    // undertaking is chosen either; a whole date lets the check reach the type.
    const Caso casi[] = {
        {[](auto& f) { f.codiceFiscale = QStringLiteral("  "); f.partitaIva.clear(); },
         "Non è stato inserito il codice fiscale. Il file non viene generato."},
        {[](auto& f) { f.partitaIva.clear(); f.codiceAttivita.clear(); }, "Non è stata inserita la partita iva"},
        {[](auto& f) { f.codiceAttivita.clear(); }, "Non è stata inserito il codice attività"},
        {[](auto& f) { f.email.clear(); }, "E' richiesto l'inserimento del telefono o dell'email"},
        {[](auto& f) { f.altroDichiarante = true; f.denominazione.clear(); },
         "Non è stato inserito il c.f. soggetto diverso che effettua la comunicazione"},
        {[](auto& f) { f.denominazione.clear(); }, "Non è stata inserita la denominazione"},
        {[](auto& f) { f.personaGiuridica = false; f.personaFisica = true; }, "Non è stato inserito il cognome"},
        {[](auto& f) {
             f.personaGiuridica = false;
             f.personaFisica = true;
             // Without a surname the answer would be the surname's message, as in the case above.
             // The untouched mask on the next line counts as a missing date, not as an invalid
             // one.
             f.cognome = f.nome = f.comuneNascita = QStringLiteral("x");
             f.dataNascita = QStringLiteral("__/__/____");
         },
         "Non è stata inserita la data di nascita"},
        {[](auto& f) { f.intermediario = QStringLiteral("X"); f.dataImpegno = QStringLiteral("__/__/____"); },
         "Non è stata inserita la data dell'impegno"},
        {[](auto& f) { f.intermediario = QStringLiteral("X"); f.dataImpegno = QStringLiteral("01/02/2014"); },
         "Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione"},
    };
    for (const Caso& c : casi) {
        FrontespizioComunicazione f = frontespizioBase();
        f.telefono.clear();
        f.email = QStringLiteral("a@b.it");
        c.cambia(f);
        const RecordComunicazione r = CostruisciComunicazione(f, {});
        EXPECT_EQ(r.errore, QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(r.record.isEmpty());
    }
}

// A date the file writes is whole or untouched: one typed in part or impossible refuses the file with the date
// fields' message and names its field; a date the file does not write is not looked at. A list's cell holding no
// date refuses the file naming it; an untouched one is left out as a blank cell.
TEST(RecordComunicazione, DateNonIntereRifiutate) {
    struct Caso {
        std::function<void(FrontespizioComunicazione&)> cambia;
        const char* campo;  // empty: the file is written
    };
    // Everything but the birth date is in order, so a refusal can come just from the text passed
    // in.
    const auto fisica = [](FrontespizioComunicazione& f, const char* nascita) {
        f.personaGiuridica = false;
        f.personaFisica = true;
        f.cognome = f.nome = f.comuneNascita = f.provinciaNascita = QStringLiteral("x");
        f.dataNascita = QLatin1String(nascita);
    };
    const auto intermediario = [](FrontespizioComunicazione& f, const char* data) {
        f.intermediario = QStringLiteral("VRDGPP70A01H501X");
        // 0 is a choice, not a gap: without it the case expected to be written would stop at the
        // type of undertaking.
        f.tipoImpegno = 0;
        f.dataImpegno = QLatin1String(data);
    };
    // A mask filled in part and an impossible day such as 31 February are refused alike. With two
    // bad dates the birth date is named first. 29/02/1980 passes, since 1980 is a leap year.
    const Caso casi[] = {
        {[&](auto& f) { fisica(f, "01/01/19__"); }, "text502"},
        {[&](auto& f) { fisica(f, "__/__/1980"); }, "text502"},
        {[&](auto& f) { f.dataNascita = QStringLiteral("15/03/____"); }, ""},  // a company: not written
        {[&](auto& f) { f.altroDichiarante = true; f.cfDichiarante = QStringLiteral("x"); f.inizioProcedura = QStringLiteral("15/03/____"); }, "Text602"},
        {[&](auto& f) { f.altroDichiarante = true; f.cfDichiarante = QStringLiteral("x"); f.fineProcedura = QStringLiteral("31/02/2013"); }, "Text603"},
        {[&](auto& f) { f.altroDichiarante = true; f.cfDichiarante = QStringLiteral("x"); f.dataNascitaDichiarante = QStringLiteral("1_/__/____"); }, "Text607"},
        {[&](auto& f) { f.inizioProcedura = QStringLiteral("15/03/____"); }, ""},  // no declarant: not written
        {[&](auto& f) { intermediario(f, "15/03/____"); }, "text9"},
        {[&](auto& f) { f.dataImpegno = QStringLiteral("15/03/____"); }, ""},  // no intermediary: not written
        {[&](auto& f) { fisica(f, "01/01/19__"); intermediario(f, "15/03/____"); }, "text502"},
        {[&](auto& f) { fisica(f, "29/02/1980"); intermediario(f, "15/03/2013"); }, ""},
    };
    for (const Caso& c : casi) {
        FrontespizioComunicazione f = frontespizioBase();
        c.cambia(f);
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(DataFrontespizioRifiutata(f), QLatin1String(c.campo));
        const RecordComunicazione r = CostruisciComunicazione(f, {});
        EXPECT_EQ(r.dataRifiutata, QLatin1String(c.campo));
        if (*c.campo) {
            EXPECT_EQ(r.errore, "La data inserita non è valida");
            EXPECT_TRUE(r.record.isEmpty());
        } else {
            EXPECT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
            ASSERT_EQ(r.record.size(), 4);
            EXPECT_EQ(r.record[1].size(), 1900);
        }
    }
    FrontespizioComunicazione f = frontespizioBase();
    fisica(f, "29/02/1980");
    intermediario(f, "15/03/2013");
    const QString b = CostruisciComunicazione(f, {}).record[1];
    EXPECT_EQ(pos(b, 266, 273), "29021980");
    EXPECT_EQ(pos(b, 594, 601), "15032013");

    ElenchiComunicazione e;
    Elenco(e, SezioneElenco::FN).push_back(riga(SezioneElenco::FN, {{6, "__/__/____"}, {10, "05/03/2013"}, {12, "10"}}));
    EXPECT_EQ(campi(costruisci(e).record[2]),
              (QStringList{"FN001012        05032013", "FN001015              10"}));
    // The valid FN row is still in the lists, so the message has to single out DF, with its row
    // counted from 1.
    Elenco(e, SezioneElenco::DF).push_back(riga(SezioneElenco::DF, {{1, "RSSMRA80A01H501U"}, {2, "31/02/2013"}, {3, "4000"}}));
    const RecordComunicazione r = CostruisciComunicazione(frontespizioBase(), e);
    EXPECT_EQ(r.errore, "La data \"31/02/2013\" dell'elenco DF, riga 1, colonna \"Data\" non è valida. Il file non "
                        "viene generato.");
    // This name is for fields of the frontispiece; a bad date in a list is told by the message
    // alone.
    EXPECT_TRUE(r.dataRifiutata.isEmpty());
    EXPECT_TRUE(r.record.isEmpty());
}

// Whole units come from cutting, not rounding: 999999.99 gives 999999. Both 1234.56 and the
// Italian 1.234,56 are read. A zero result has no sign, leading zeros go, and an empty cell counts
// as 0.
TEST(RecordComunicazione, ImportiInUnitaTroncate) {
    const std::pair<const char*, const char*> casi[] = {
        {"1234.56", "1234"}, {"-0", "0"},         {".5", "0"},          {"-.5", "0"},   {"1.234,56", "1234"},
        {" -150 ", "-150"},  {"1000000", "1000000"}, {"999999.99", "999999"}, {"", "0"}, {"0012", "12"}};
    for (const auto& [cella, atteso] : casi) EXPECT_EQ(UnitaDaCella(QLatin1String(cella)), QLatin1String(atteso)) << cella;

    // The flag of amounts above 999999 tests the whole units; every amount cell is written in them.
    ElenchiComunicazione e;
    // Column 5 is field 010 and the flag field 012. A negative amount is below the limit whatever
    // its size, so -2000000 gets no flag.
    for (const char* imponibile : {"1000000", "999999", "999999.99", "1.000.000,00", "-2000000", "-150"})
        Elenco(e, SezioneElenco::FE).push_back(riga(SezioneElenco::FE, {{5, imponibile}}));
    Elenco(e, SezioneElenco::DF).push_back(riga(SezioneElenco::DF, {{3, "1000000"}}));
    Elenco(e, SezioneElenco::DF).push_back(riga(SezioneElenco::DF, {{3, "999999.5"}}));
    // A DF amount as its entry field shows it goes in its whole units too.
    Elenco(e, SezioneElenco::DF).push_back(riga(SezioneElenco::DF, {{3, "4.000,50"}}));
    const RecordComunicazione r = costruisci(e);
    EXPECT_EQ(campi(r.record[2]),
              (QStringList{"FE001010         1000000", "FE001012               1", "FE002010          999999",
                           "FE003010          999999", "FE004010         1000000", "FE004012               1",
                           "FE005010        -2000000", "FE006010            -150"}));
    EXPECT_EQ(campi(r.record[3]), (QStringList{"DF001003         1000000", "DF001005               1",
                                               "DF002003          999999", "DF003003            4000"}));
}

TEST(RecordComunicazione, RecordDiDettaglioPieniEModuli) {
    // Rows per section: FE 7 (6 a record), NE 11 (10), DF 10, FN 4 (3), SE 7 (3).
    ElenchiComunicazione e;
    // Sections do not share a record, so each rounds up by itself: FE 7 at 6 a record takes 2, NE
    // 2, DF 1, FN 2, SE 3, ten in all.
    const std::pair<SezioneElenco, int> righe[] = {{SezioneElenco::FE, 7}, {SezioneElenco::NE, 11},
                                                   {SezioneElenco::DF, 10}, {SezioneElenco::FN, 4},
                                                   {SezioneElenco::SE, 7}};
    for (const auto& [s, n] : righe)
        for (int i = 0; i < n; ++i) {
            const int colonna = s == SezioneElenco::FE || s == SezioneElenco::NE ? 1
                                : s == SezioneElenco::DF                              ? 1
                                : s == SezioneElenco::FN                              ? 11
                                                                                      : 12;  // the numbers
            Elenco(e, s).push_back(riga(s, {{colonna, "1"}}));
        }
    const RecordComunicazione r = costruisci(e);
    // A, B, FE 2, NE 2, DF 1, FN 2, SE 3, E, Z.
    ASSERT_EQ(r.record.size(), 2 + 10 + 2);
    // Section and row of the last unit in each record. Rows restart from 001 in each record, so
    // the seventh FE row is FE001 in the second one.
    const char* attesi[] = {"FE006", "FE001", "NE010", "NE001", "DF010", "FN003", "FN001", "SE003", "SE003", "SE001"};
    for (int i = 0; i < 10; ++i) {
        const QString& d = r.record[2 + i];
        // The module number, unlike the rows, runs on through the sections: the tenth detail
        // record is 00000010.
        EXPECT_EQ(pos(d, 1, 25), QStringLiteral("D12345678903     %1").arg(i + 1, 8, 10, QLatin1Char('0'))) << i;
        EXPECT_EQ(campi(d).last().left(5), QLatin1String(attesi[i])) << i;
        EXPECT_EQ(campi(d).first().mid(2, 3), "001");
    }
    // Record E counts rows, not records: 7 for FE although it fills two. The empty lists get no
    // total.
    EXPECT_EQ(pos(r.record[12], 90, 89 + 24 * 5),
              "TA004001               7TA006001              11TA008001              10TA009001               4"
              "TA010001               7");
    EXPECT_EQ(pos(r.record[13], 34, 42), "000000010");
    // One flag a section, in the order FE, FR, NE, NR, DF, FN, SE; the zeros are the two empty
    // lists.
    EXPECT_EQ(pos(r.record[1], 121, 127), "1010111");
}

TEST(RecordComunicazione, TestiLunghiMaiuscoleEConteggiFR) {
    ElenchiComunicazione e;
    auto& fn = Elenco(e, SezioneElenco::FN);
    // Sixteen characters fill one unit with no continuation. The twenty of the next row need a
    // second unit with the same key, which holds "+" and the last four.
    fn.push_back(riga(SezioneElenco::FN, {{4, "abcdefghijklmnop"}, {9, "it"}, {12, "10.5"}}));
    // A doubled ampersand comes out as one, and of "B - Caravan" the file takes the B. Units
    // follow the field numbers, not the columns: field 001 from column 4 precedes field 007 from
    // column 0.
    fn.push_back(riga(SezioneElenco::FN, {{0, "A&&B srl"}, {4, "abcdefghijklmnopqrst"}, {6, "05/03/1970"}, {14, "B - Caravan"}}));
    auto& se = Elenco(e, SezioneElenco::SE);
    // A continued text stops at 31 characters, 16 and then 15 after the "+": this name ends at
    // LIMITA.
    se.push_back(riga(SezioneElenco::SE, {{0, "Società a responsabilità limitata di Berlino"}, {11, "01/02/2013"}}));
    auto& fr = Elenco(e, SezioneElenco::FR);
    // The word is recognised in capitals, after trimming. In lower case it is taken for a VAT
    // number and goes to field 001. The empty row gives no unit but keeps its number, so the next
    // is FR004.
    for (const char* p : {"RIEPILOGATIVO", " riepilogativo", "", "00000000018", " RIEPILOGATIVO "})
        fr.push_back(riga(SezioneElenco::FR, {{1, p}}));
    const RecordComunicazione r = costruisci(e);
    ASSERT_EQ(r.record.size(), 7);
    EXPECT_EQ(campi(r.record[2]), (QStringList{"FR001002               1", "FR002001riepilogativo   ",
                                               "FR00400100000000018     ", "FR005002               1"}));
    EXPECT_EQ(campi(r.record[3]),
              (QStringList{"FN001001ABCDEFGHIJKLMNOP", "FN001006              IT", "FN001015              10",
                           "FN002001ABCDEFGHIJKLMNOP", "FN002001+QRST           ", "FN002003        05031970",
                           "FN002007A&B SRL         ", "FN002014B               "}));
    EXPECT_EQ(campi(r.record[4]), (QStringList{"SE001007SOCIETÀ A RESPON", "SE001007+SABILITÀ LIMITA",
                                               "SE001013        01022013"}));
    // Two FR rows with a VAT number under TA005001 and two summary ones under TA005002; the empty
    // row is in neither count.
    EXPECT_EQ(campi(r.record[5]),
              (QStringList{"TA005001               2", "TA005002               2", "TA009001               2",
                           "TA010001               1"}));
}

TEST(RecordComunicazione, CarattereNonScrivibile) {
    ElenchiComunicazione e;
    Elenco(e, SezioneElenco::NE).push_back(riga(SezioneElenco::NE, {{0, "Ωmega"}, {4, "€ 1"}}));
    // The name does not reach the file; the euro sign has its byte.
    RecordComunicazione r = costruisci(e);
    // Checked on the bytes: Windows-1252 has one byte a character, so index 89 is still position
    // 90 and the euro sign is 0x80.
    EXPECT_EQ(In1252(r.record[2])->mid(89, 24), QByteArray("NE001005\x80 1             "));
    Elenco(e, SezioneElenco::NE).push_back(riga(SezioneElenco::NE, {{2, "rss\xe2\x80\x8bmra"}}));
    r = CostruisciComunicazione(frontespizioBase(), e);
    // A zero-width space cannot be seen in the cell, so list, row and column are what leads to it.
    EXPECT_EQ(r.errore, QString::fromUtf8("Il carattere \"\xe2\x80\x8b\" dell'elenco NE, riga 2, colonna \"C.F.\" non "
                                          "può essere scritto nel file. Il file non viene generato."));
    EXPECT_TRUE(r.record.isEmpty());
    // A line break typed in a cell would break the fixed width: it is refused like any other.
    Elenco(e, SezioneElenco::NE).back() = riga(SezioneElenco::NE, {{2, "rss\nmra"}});
    r = CostruisciComunicazione(frontespizioBase(), e);
    EXPECT_TRUE(r.errore.startsWith(QStringLiteral("Il carattere \"\n\" dell'elenco NE, riga 2"))) << r.errore.toStdString();
    EXPECT_TRUE(r.record.isEmpty());
    FrontespizioComunicazione f = frontespizioBase();
    f.denominazione = QStringLiteral("Ωmega");
    // The same letter passed in the NE name because that column is not written; the company name
    // is.
    EXPECT_TRUE(CostruisciComunicazione(f, {}).errore.startsWith(QStringLiteral("Il carattere \"Ω\" del frontespizio")));
}

// The example: the lists loaded from the registers, a summary document and a DF row typed in.
TEST_F(ConElenchi, FileDellEsempio) {
    registroEsempio();
    ElenchiComunicazione e;
    ParametriElenchi p;
    p.esclusi[0] = QStringLiteral("FC");
    ASSERT_EQ(Carica(SezioneElenco::FE, Elenco(e, SezioneElenco::FE), p), EsitoCaricamentoRegistri::Caricato);
    ASSERT_EQ(Carica(SezioneElenco::NE, Elenco(e, SezioneElenco::NE), p), EsitoCaricamentoRegistri::Caricato);
    VoceManuale v;
    v.data = QStringLiteral("31/05/2013");
    // The cents are dropped on the way to the file: 1.234,99 is written as 1234 and 271,70 as 271.
    v.imponibile = *Importo::leggi(QStringLiteral("1.234,99"));
    v.imposta = *Importo::leggi(QStringLiteral("271,70"));
    v.riepilogativo = true;
    ASSERT_TRUE(AggiungiManuale(DialogoElenco::ELENCO3, v, {}, Elenco(e, SezioneElenco::FR)).aggiunta);
    ASSERT_TRUE(AggiungiDF({QStringLiteral(" "), QStringLiteral("rssmra80a01h501u"), QStringLiteral("05/03/2013"),
                            *Importo::leggi(QStringLiteral("4.000,50")), QString()},
                           Elenco(e, SezioneElenco::DF))
                    .aggiunta);
    FrontespizioComunicazione f = frontespizioBase();
    f.denominazione = QStringLiteral("ALFA SRL");

    const QString percorso = ScriviFileComunicazione(f, e);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Operazione effettuata. Il file è stato salvato nel percorso indicato.");
    EXPECT_EQ(servizi.messaggi[0].tipo, tipo_messaggio::Informazione);
    EXPECT_EQ(percorso, PercorsoFileComunicazione(f.codiceFiscale, f.anno));
    EXPECT_EQ(QFileInfo(percorso).fileName(), "12345678903-2013.spe");
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so positions in the text are byte offsets. 15200
    // is eight records of 1900.
    const QString testo = QString::fromLatin1(file.readAll());
    ASSERT_EQ(testo.size(), 15200);
    QStringList rec;
    for (int i = 0; i < 8; ++i) rec << testo.mid(i * 1900, 1900);
    EXPECT_EQ(pos(rec[0], 21, 22), "01");
    // FE, FR, NE and DF have rows, and their records follow in that order as modules 1 to 4.
    EXPECT_EQ(pos(rec[1], 121, 127), "1110100");
    EXPECT_EQ(pos(rec[1], 376, 379), "2013");
    EXPECT_EQ(pos(rec[2], 1, 25), "D12345678903     00000001");
    EXPECT_EQ(campi(rec[2]), (QStringList{"FE00100101234567897     ", "FE001008        20032013",
                                          "FE00100912              ", "FE001010            1500",
                                          "FE001011             270"}));
    EXPECT_EQ(pos(rec[3], 18, 25), "00000002");
    EXPECT_EQ(campi(rec[3]), (QStringList{"FR001002               1", "FR001004        31052013",
                                          "FR001008            1234", "FR001009             271"}));
    EXPECT_EQ(pos(rec[4], 18, 25), "00000003");
    EXPECT_TRUE(campi(rec[4]).contains("NE001006            -100"));
    EXPECT_EQ(pos(rec[5], 18, 25), "00000004");
    EXPECT_EQ(campi(rec[5]), (QStringList{"DF001001RSSMRA80A01H501U", "DF001002        05032013",
                                          "DF001003            4000"}));
    // The summary document counts under TA005002; TA005001 is left out, not written as 0.
    EXPECT_EQ(campi(rec[6]), (QStringList{"TA004001               1", "TA005002               1",
                                          "TA006001               1", "TA008001               1"}));
    EXPECT_EQ(pos(rec[7], 34, 42), "000000004");
}

// The module number runs across the lists: the 32.767th module is written, the 32.768th is the run-time failure
// "Overflow" with no record at all.
TEST(RecordComunicazione, IlModulo32768EOverflow) {
    for (const bool oltre : {false, true}) {
        SCOPED_TRACE(oltre ? "32.768 modules" : "32.767 modules");
        ElenchiComunicazione e;
        // 10.922 modules each of three rows (FN, SE), 5.461 each of six (FE, FR): 32.766, then NE's one or two.
        for (const SezioneElenco s : {SezioneElenco::FN, SezioneElenco::SE, SezioneElenco::FE, SezioneElenco::FR})
            Elenco(e, s).assign(32766, riga(s, {{1, "12345678903"}}));
        // NE takes ten rows a record, so the eleventh row alone opens module 32768.
        Elenco(e, SezioneElenco::NE).assign(oltre ? 11 : 10, riga(SezioneElenco::NE, {{1, "12345678903"}}));
        const RecordComunicazione r = CostruisciComunicazione(frontespizioBase(), e);
        if (oltre) {
            EXPECT_EQ(r.errore, "Overflow");
            EXPECT_TRUE(r.guasto);
            EXPECT_TRUE(r.record.isEmpty());
        } else {
            EXPECT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
            ASSERT_EQ(r.record.size(), 2 + 32767 + 2);
            // A and B take the first two places, so this is the last detail record; the count in Z
            // must agree with its number.
            EXPECT_EQ(pos(r.record[2 + 32766], 1, 25), "D12345678903     00032767");
            EXPECT_EQ(pos(r.record.back(), 34, 42), "000032767");
        }
    }
}

TEST_F(ConElenchi, CartellaNonScrivibileNonLasciaFile) {
    // "Spesometro" is a file: the folder cannot be made.
    QFile::remove(CartellaSpesometro());
    // The name may belong to a file or to a folder; both must go before a plain file can take it.
    QDir(CartellaSpesometro()).removeRecursively();
    QFile ostacolo(CartellaSpesometro());
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    const FrontespizioComunicazione f = frontespizioBase();
    EXPECT_TRUE(ScriviFileComunicazione(f, {}).isEmpty());
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].titolo, "Errore");
    EXPECT_EQ(servizi.beep_, 1);
    EXPECT_FALSE(QFileInfo::exists(PercorsoFileComunicazione(f.codiceFiscale, f.anno)));

    // A refused character writes nothing, and an existing file stays as it was.
    QFile::remove(CartellaSpesometro());
    // Leaves a good file in place, so the refusal below has something it could damage.
    ASSERT_FALSE(ScriviFileComunicazione(f, {}).isEmpty());
    ElenchiComunicazione e;
    Elenco(e, SezioneElenco::DF).push_back(riga(SezioneElenco::DF, {{1, "\xe2\x80\x8b"}}));
    EXPECT_TRUE(ScriviFileComunicazione(f, e).isEmpty());
    EXPECT_EQ(servizi.messaggi.back().tipo, tipo_messaggio::Avviso);
    // Still A, B, E and Z: a file opened for writing before the checks would have been emptied.
    EXPECT_EQ(QFileInfo(PercorsoFileComunicazione(f.codiceFiscale, f.anno)).size(), 4 * 1900);
}

TEST_F(ConElenchi, ElencoOltreIlLimiteNonScriveIlFile) {
    // A list of more rows than the file's counters hold is a run-time failure: beep, "Errore", no file.
    const FrontespizioComunicazione f = frontespizioBase();
    const QString percorso = PercorsoFileComunicazione(f.codiceFiscale, f.anno);
    struct Caso {
        SezioneElenco sezione;
        int righe;
        bool scritto;
    };
    // The limit is inclusive: a list exactly as long as the constant is written, one row more is
    // not.
    const Caso casi[] = {{SezioneElenco::DF, MassimoContatoreComunicazione, true},
                         {SezioneElenco::NR, MassimoContatoreComunicazione + 1, false}};
    for (const Caso& c : casi) {
        // Otherwise the file written by the first case would still be there for the second.
        QFile::remove(percorso);
        servizi.messaggi.clear();
        servizi.beep_ = 0;
        ElenchiComunicazione e;
        Elenco(e, c.sezione).assign(static_cast<size_t>(c.righe), riga(c.sezione, {{1, "12345678903"}}));
        EXPECT_EQ(ScriviFileComunicazione(f, e).isEmpty(), !c.scritto) << c.righe;
        EXPECT_EQ(QFileInfo::exists(percorso), c.scritto) << c.righe;
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].titolo, c.scritto ? QString() : QStringLiteral("Errore"));
        EXPECT_EQ(servizi.messaggi[0].testo == "Overflow", !c.scritto);
        EXPECT_EQ(servizi.beep_, c.scritto ? 0 : 1);
    }
}

}  // namespace
}  // namespace plimo::prova
