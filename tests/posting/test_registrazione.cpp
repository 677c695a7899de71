// Writing a registration: the journal lines of each kind, their numbers, the totals they move, the register
// rows, the rows as typed, the protocol, the due dates, the deferred VAT and the memories.
#include "archive/contatori.h"
#include "common/controlli/memorie.h"
#include "common/posting/iva_differita.h"
#include "common/ui/domande_finestra.h"
#include "common/posting/esito.h"
#include "registrazioni_prova.h"
#include "blocco_altrui.h"
#include "righe_salvate_prova.h"

#include <tuple>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Saves registrations of different kinds into a newly prepared company and reads back what they
// left in the journal, registers, due dates, deferred items, counters and memories. scrivi goes
// through the whole cycle: ScriviRegistrazione returns an outcome, RiportaRegistrazione turns it
// into messages where needed, and servizi collects them. The books are checked after each scrivi,
// refused saves included. Tests prepare the numbering with imposta and read it with contatore.
struct Registrazioni : ::testing::Test {
    ServiziProva servizi;
    CartellaProva cartella;
    void SetUp() override { PreparaAzienda(cartella); }

    // A save as a window makes it: what it gave is reported once it has ended.
    EsitoRegistrazione scrivi(const Registrazione& r) {
        const EsitoRegistrazione e = ScriviRegistrazione(r);
        RiportaRegistrazione(e);
        EXPECT_TRUE(ContabilitaCoerente());
        return e;
    }
    // A counter that can't be read gives -1, which differs from a counter standing at 0.
    qint32 contatore(const QString& nome) {
        return sessione().pr.trova(0, nome) == 0 ? sessione().pr.r.valore : -1;
    }
    // r2 is the record to be written and r the one a read fills. Insert-or-replace lets a test set
    // a counter whether or not it already exists.
    void imposta(const QString& nome, qint32 valore) {
        sessione().pr.r2 = RecPR{valore, {}};
        ASSERT_EQ(sessione().pr.put(nome, PutInserisciOSostituisci), 0);
    }
};

// A journal line cut down to what the tests compare, in whole cents so that equality is exact. The
// constructor lets the expected lines be written as short lists, with the description left out
// where it doesn't matter.
struct Linea {
    Linea(QString c, qint64 d, qint64 a, QString testo = {}) : conto(c), dare(d), avere(a), descrizione(testo) {}
    QString conto;
    qint64 dare, avere;
    QString descrizione;
};

// Amounts go from the archive's doubles to cents here, once for both sides.
std::vector<Linea> linee(const std::vector<RecMC>& righe) {
    std::vector<Linea> l;
    for (const auto& r : righe) l.push_back({r.conto, InCentesimi(r.importoDare), InCentesimi(r.importoAvere), r.descrizione});
    return l;
}

// The size check comes first because the loop indexes both lists up to the expected length. Being
// an ASSERT in a helper, it ends this function and not the calling test. An empty expected
// description means "not compared".
void attese(const std::vector<Linea>& effettive, const std::vector<Linea>& previste) {
    ASSERT_EQ(effettive.size(), previste.size());
    for (size_t i = 0; i < previste.size(); ++i) {
        EXPECT_EQ(effettive[i].conto, previste[i].conto) << "line " << i;
        EXPECT_EQ(effettive[i].dare, previste[i].dare) << "line " << i;
        EXPECT_EQ(effettive[i].avere, previste[i].avere) << "line " << i;
        if (!previste[i].descrizione.isEmpty()) {
            EXPECT_EQ(effettive[i].descrizione, previste[i].descrizione) << "line " << i;
        }
    }
}

}  // namespace

TEST_F(Registrazioni, AGenericMovementWritesOneLinePerRowNumberedFromItsFirstLine) {
    // From 40 the three lines take 41, 42 and 43. The registration is named after the first, 41,
    // and the counter ends on the last, 43.
    imposta("mc", 40);
    auto r = MovimentoGenerico({Movimento(Cassa, 10000, 0, "incasso"), Movimento(Spese, 0, 6000),
                                Movimento(Affitti, 0, 4000, "maggio")});
    // Clearing the typed columns leaves account and amount in place, so the row still posts its
    // journal line; it is missing just from the rows as typed.
    r.righe[1].colonne = {};  // a row typed empty is not kept
    const auto e = scrivi(r);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    EXPECT_EQ(e.numeroRegistrazione, "41");
    const auto righe = RigheGiornaleScritte();
    // The registration's description and the row's are joined by a space, which remains when the
    // row has none.
    attese(linee(righe), {{Cassa, 10000, 0, "Giroconto incasso"}, {Spese, 0, 6000, "Giroconto "},
                          {Affitti, 0, 4000, "Giroconto maggio"}});
    for (size_t i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(righe[i].numeroRegistrazione, "41");
        EXPECT_EQ(righe[i].dataRegistrazione, "20240210");
        EXPECT_EQ(righe[i].tipoOperazione, "mg");
        EXPECT_EQ(righe[i].chiaveContoData, righe[i].conto + "20240210");
    }
    const auto salvate = prova::RigheSalvate("41");
    ASSERT_EQ(salvate.size(), 2u);
    EXPECT_EQ(salvate[1].colonna2, "maggio");
    EXPECT_EQ(contatore("mc"), 43);
    // 00004 stands above both Spese and Affitti, so it collects 60.00 + 40.00.
    EXPECT_EQ(InCentesimi(LeggiConto("00004").progressivoAvere), 10000);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(Registrazioni, APurchaseInvoiceSumsItsCounterpartsAndSplitsDeductibleFromNonDeductibleVat) {
    // By account, Spese sums to 15000 and Affitti to -2000 + 1000 = -1000. Deductible VAT is 2200
    // + 1100 - 200 = 3100 and the non-deductible code gives 220. The supplier is owed 15000 - 1000
    // + 3100 + 220 = 17320.
    auto r = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200), RigaIva(Spese, "22", 5000, 1100),
                              RigaIva(Affitti, "10", -2000, -200), RigaIva(Affitti, "22I", 1000, 220)});
    r.memorizzaDescrizione = true;
    r.memorizzaContropartita = true;
    const auto e = scrivi(r);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    EXPECT_EQ(e.numeroProtocollo, "7");
    // The counterpart whose sum is negative goes on the supplier's side.
    const auto righe = RigheGiornaleScritte();
    attese(linee(righe), {{Bianchi, 0, 17320}, {Spese, 15000, 0}, {Affitti, 0, 1000}, {"00011", 3100, 0}, {"00014", 220, 0}});
    EXPECT_EQ(righe[0].protocollo, "00007");
    // The date key is the registration date followed by the protocol padded to six digits, while
    // the protocol field itself has five.
    EXPECT_EQ(righe[0].chiaveData, "20240120000007");
    // The reference ties the line to its document by account, document date and document number,
    // in that order.
    EXPECT_EQ(righe[0].riferimentoPartita, Bianchi + "20240115A/12");
    EXPECT_EQ(righe[0].registroIva, "1");

    const auto registro = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    // Four rows but three codes: the two rows at 22 are merged into 150.00 and 33.00, and the
    // register keeps the order in which the codes first appear.
    ASSERT_EQ(registro.size(), 3u);
    EXPECT_EQ(registro[0].codiceIva, "22");
    EXPECT_EQ(registro[0].imponibile, 150.0);
    EXPECT_EQ(registro[0].imposta, 33.0);
    EXPECT_EQ(registro[0].aliquota, " 22");
    EXPECT_EQ(registro[0].mese, "01");
    EXPECT_EQ(registro[0].dataDocumento, "15/01/2024");
    EXPECT_EQ(registro[0].dataRegistrazione, "20/01/2024");
    // Register 1 followed by the five-digit protocol; this is the key by which a protocol already
    // taken is recognised.
    EXPECT_EQ(registro[0].chiaveRegistroProtocollo, "100007");
    EXPECT_EQ(registro[1].codiceIva, "10");
    EXPECT_EQ(registro[2].codiceIva, "22I");
    EXPECT_EQ(contatore("prot1"), 7);
    // Register rows have their own counter, which moves by one per row written, not per
    // registration.
    EXPECT_EQ(contatore("ia"), 3);

    // Three instalments of the supplier's condition, the remainder on the first.
    const auto scadenze = TuttiIRecord(sessione().sf, ApriSF, ChiudiSF);
    ASSERT_EQ(scadenze.size(), 3u);
    // 17320 / 3 is 5773.33, so the later instalments get 5773 and the first takes what is left,
    // 17320 - 2 x 5773 = 5774.
    EXPECT_EQ(InCentesimi(scadenze[0].importo), 5774);
    EXPECT_EQ(InCentesimi(scadenze[1].importo), 5773);
    EXPECT_EQ(scadenze[0].dataScadenza, "20240215");
    EXPECT_EQ(scadenze[2].dataScadenza, "20240415");
    EXPECT_EQ(scadenze[0].numeroFattura, "A/12");
    EXPECT_EQ(scadenze[0].tipoPagamento, "rd");

    RecNX memoria;
    // The counterpart memory is kept per supplier, under "FA" and the account. Of the accounts and
    // codes in this invoice it holds those of the first row.
    ASSERT_EQ(LeggiContropartita("FA" + Bianchi, memoria), Lettura::Trovato);
    EXPECT_EQ(memoria.conto, Spese);
    EXPECT_EQ(memoria.codiceIva, "22");
    QString proposta;
    // The beginning of a description is enough to get the whole one back. A false return here
    // means that the reading gave no error.
    EXPECT_FALSE(PropostaDescrizione("Fatt", proposta));
    EXPECT_EQ(proposta, "Fattura acquisto");
}

TEST_F(Registrazioni, NonDeductibleVatGoesOnEachCostAccountWhenTheParametersAskAndMarksCreditNotes) {
    // The parameter is changed in the session's record alone, which is where the save looks for
    // it.
    sessione().param.r.costoIvaIndetraibile = QStringLiteral("s");
    auto r = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200), RigaIva(Affitti, "22I", 1000, 220),
                              RigaIva(Spese, "10I", 500, 50)});
    // A credit note swaps the sides. The supplier's debit is 11500 of costs + 2200 of deductible
    // VAT + 220 + 50 of the rest = 13970.
    r.tipoOperazione = QStringLiteral("ca");
    const auto e = scrivi(r);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    attese(linee(righe), {{Bianchi, 13970, 0},
                          {Spese, 0, 10500},
                          {Affitti, 0, 1000},
                          {"00011", 0, 2200},
                          {Affitti, 0, 220, "Fattura acquisto (Iva ind.)"},
                          {Spese, 0, 50, "Fattura acquisto (Iva ind.)"}});
    EXPECT_EQ(righe[3].tipoOperazione, "ca");
    // The non-deductible VAT lines land on the same accounts as the costs, so the different kind,
    // like the description's suffix, tells them apart.
    EXPECT_EQ(righe[4].tipoOperazione, "nc");
    // A credit note's due date: the whole amount, negative, at sight.
    const auto scadenze = TuttiIRecord(sessione().sf, ApriSF, ChiudiSF);
    // The supplier's condition would give three instalments; a credit note ignores it and falls
    // due on the document's own date.
    ASSERT_EQ(scadenze.size(), 1u);
    EXPECT_EQ(InCentesimi(scadenze[0].importo), -13970);
    EXPECT_EQ(scadenze[0].dataScadenza, "20240115");
}

TEST_F(Registrazioni, ADeferredSalesInvoiceMarksItsRegisterRowsAndSharesItsVatOverTheInstalments) {
    // The second row has a taxable amount and no VAT, to show which parts of the save leave it
    // out.
    auto r = FatturaVendita({RigaIva(Vendite, "22", 10000, 2200), RigaIva(Vendite, "N4", 1000, 0)});
    r.origine = 2;
    const auto e = scrivi(r);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    attese(linee(righe), {{Rossi, 13200, 0}, {Vendite, 0, 11000}, {"00025", 0, 2200}});
    // The same invoice number is padded to six digits in the journal and to five in the register,
    // where it also follows the register's number in the key.
    EXPECT_EQ(righe[0].numeroDocumento, "000045");
    EXPECT_EQ(righe[0].chiaveData, "20240115000045");
    EXPECT_EQ(righe[0].origine, 2);

    const auto registro = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
    ASSERT_EQ(registro.size(), 2u);
    // The "x" after the register's number is the mark of deferred VAT.
    EXPECT_EQ(registro[0].registro, "1x");
    EXPECT_EQ(registro[0].chiaveRegistroNumero, "100045");
    EXPECT_EQ(registro[0].numeroDocumento, "00045");
    EXPECT_EQ(registro[1].registro, "1");  // no VAT, no mark

    const auto scadenze = TuttiIRecord(sessione().sd, ApriSD, ChiudiSD);
    ASSERT_EQ(scadenze.size(), 2u);
    EXPECT_EQ(scadenze[0].numeroFattura, "100045");
    EXPECT_EQ(scadenze[0].chiaveScadenzaConto, Rossi + "20240215");

    // Only the rows with VAT are shared: 100,00 and 22,00 over two instalments of 66,00.
    const auto voci = TuttiIRecord(sessione().is, ApriIS, ChiudiIS);
    ASSERT_EQ(voci.size(), 2u);
    for (const auto& v : voci) {
        EXPECT_EQ(v.chiaveDocumento, "10004520240115");
        EXPECT_EQ(InCentesimi(v.imposta), 1100);
        EXPECT_EQ(InCentesimi(v.imponibile), 5000);
        // The instalment is half of the whole invoice, 13200 / 2, so it includes the row without
        // VAT. That is why it is more than the item's own 5000 + 1100.
        EXPECT_EQ(InCentesimi(v.importoRata), 6600);
        EXPECT_EQ(v.conto, Rossi);
        // An empty collection date marks the item as still open.
        EXPECT_TRUE(v.dataIncasso.isEmpty());
    }
}

TEST_F(Registrazioni, ADeferredInvoiceAskedForOneItemKeepsTheWholeInvoiceInItWhateverItsInstalments) {
    auto r = FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)});
    r.origine = 2;
    // The flag acts on the deferred items alone: the due dates still follow the customer's
    // condition and stay two.
    r.unaVoceIvaDifferita = true;
    ASSERT_EQ(scrivi(r).esito, EsitoScrittura::Registrata);
    EXPECT_EQ(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).size(), 2u);
    const auto voci = TuttiIRecord(sessione().is, ApriIS, ChiudiIS);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(InCentesimi(voci[0].imponibile), 10000);
    EXPECT_EQ(InCentesimi(voci[0].imposta), 2200);
    EXPECT_EQ(InCentesimi(voci[0].importoRata), 12200);
}

// A purchase invoice with deferred deductibility and its credit note, rows 100/22, 50/22, 10,05/10 and 20/22I
// (22I wholly non-deductible): the note mirrors the invoice. Only the deductible rows are marked "x" in the
// register and enter the deferred item (the note's -160,05 / -34,01, total -218,46), which is what the account of
// deferred VAT moves; the non-deductible 4,40 stays on its own account, never deducted by a payment nor given
// back by a credit note.
TEST_F(Registrazioni, ADeferredCreditNoteMirrorsItsInvoiceLeavingTheNonDeductibleRowOutOfTheDeferredItem) {
    const std::vector<RigaGriglia> righe = {RigaIva(Spese, "22", 10000, 2200), RigaIva(Spese, "22", 5000, 1100),
                                            RigaIva(Affitti, "10", 1005, 101), RigaIva(Affitti, "22I", 2000, 440)};
    struct Caso {
        const char* tipo;
        const char* protocollo;
        int segno;  // the register rows and the item: the invoice's amounts, the note's negated
    };
    // Both documents go into the same company one after the other, so the readings below have to
    // pick out their rows by protocol.
    for (const Caso c : {Caso{"fa", "7", 1}, Caso{"ca", "8", -1}}) {
        SCOPED_TRACE(c.tipo);
        Registrazione r = FatturaAcquisto(righe, c.protocollo);
        r.tipoOperazione = QLatin1String(c.tipo);
        r.origine = 2;
        r.unaVoceIvaDifferita = true;
        // A credit note names the invoice it corrects by date and number.
        if (QByteArray(c.tipo) == "ca") {
            r.dataRiferimento = QStringLiteral("20240115");
            r.numeroRiferimento = QStringLiteral("A/12");
        }
        ASSERT_EQ(scrivi(r).esito, EsitoScrittura::Registrata);
        // The total is positive for the note as well: the sign comes from the kind while saving,
        // not from the caller's amounts.
        EXPECT_EQ(r.totale.centesimi(), 21846);

        // The register: one row per code, the deductible codes marked, the non-deductible one not.
        std::vector<std::tuple<QString, qint64, qint64, QString>> registro;
        for (const RecIA& ia : TuttiIRecord(sessione().ia, ApriIA, ChiudiIA))
            if (ia.protocollo == QStringLiteral("0000%1").arg(QLatin1String(c.protocollo)))
                registro.emplace_back(ia.codiceIva, InCentesimi(ia.imponibile), InCentesimi(ia.imposta), ia.registro);
        const std::vector<std::tuple<QString, qint64, qint64, QString>> attesi = {
            {"22", c.segno * 15000, c.segno * 3300, "1x"},
            {"10", c.segno * 1005, c.segno * 101, "1x"},
            {"22I", c.segno * 2000, c.segno * 440, "1"}};
        EXPECT_EQ(registro, attesi);

        // The deferred item(s): the deductible rows only.
        qint64 imponibile = 0, imposta = 0, rate = 0;
        // Summing makes the check hold however many items the save wrote.
        for (const RecIF& v : TuttiIRecord(sessione().if_, ApriIF, ChiudiIF))
            if (v.protocollo == QStringLiteral("0000%1").arg(QLatin1String(c.protocollo))) {
                imponibile += InCentesimi(v.imponibile);
                imposta += InCentesimi(v.imposta);
                rate += InCentesimi(v.importoRata);
            }
        // 15000 + 1005 taxable and 3300 + 101 of VAT. The instalment amount remains the document's
        // full 21846, non-deductible row included.
        EXPECT_EQ(imponibile, c.segno * 16005);
        EXPECT_EQ(imposta, c.segno * 3401);
        EXPECT_EQ(rate, c.segno * 21846);

        // The journal: the deferred VAT account moves what the items hold, the rest is non-deductible.
        qint64 differita = 0, indetraibile = 0;
        for (const RecMC& l : RigheGiornaleScritte()) {
            if (l.protocollo != QStringLiteral("0000%1").arg(QLatin1String(c.protocollo))) continue;
            // Debit minus credit gives the account's movement the sign of the document: +3401 on
            // 00026 for the invoice and -3401 for the note, the same as the items.
            const qint64 saldo = InCentesimi(l.importoDare) - InCentesimi(l.importoAvere);
            if (l.conto == "00026") differita += saldo;
            if (l.conto == "00014") indetraibile += saldo;
        }
        EXPECT_EQ(differita, imposta);
        EXPECT_EQ(indetraibile, c.segno * 440);
    }
}

TEST_F(Registrazioni, LinesPlannedWithTheirOwnDocumentDataKeepItAndTakeTheRegistrationsWhereTheyGiveNone) {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("pf");
    r.origine = 2;
    r.dataRegistrazione = QStringLiteral("20/02/2024");
    r.dataDocumento = QStringLiteral("19/02/2024");
    r.numeroDocumento = QStringLiteral("B7");
    r.descrizione = QStringLiteral("Pagamento");
    // Builds a planned line with the fields the cases share. What it leaves unset, such as the
    // document's number and date, has to be filled from the registration.
    auto linea = [](const QString& conto, qint64 dare, qint64 avere, const QString& rif = {}) {
        RigaRegistrazione l;
        l.conto = conto;
        l.dare = Importo::daCentesimi(dare);
        l.avere = Importo::daCentesimi(avere);
        l.descrizione = QStringLiteral("Pagamento");
        l.riferimentoPartita = rif;
        return l;
    };
    // This line gives no document data of its own, so B7 and 19/02/2024 are expected on it.
    const RigaRegistrazione banca = linea(Cassa, 0, 12200, Cassa + "20240219B7");
    RigaRegistrazione parte = linea(Bianchi, 12200, 0, Bianchi + "20240115A/12");
    parte.protocollo = QStringLiteral("00007");
    // The reference points to the payment's document, B7, while the document fields set next
    // belong to the invoice being paid. Both must reach the journal as given, neither rebuilt from
    // the other.
    RigaRegistrazione iva = linea(QStringLiteral("00026"), 0, 2200, QStringLiteral("0002620240219B7"));
    iva.numeroDocumento = QStringLiteral("A/12");
    iva.dataDocumento = QStringLiteral("20240115");
    iva.registroIva = QStringLiteral("1");
    // Copying the VAT line and swapping its sides gives the opposite entry, which keeps the
    // planned lines balanced.
    RigaRegistrazione acquisti = iva;
    acquisti.conto = QStringLiteral("00011");
    std::swap(acquisti.dare, acquisti.avere);
    RigaRegistrazione zero = iva;  // a line of 0 is written all the same
    zero.avere = Importo{};
    RigaRegistrazione zeroAcquisti = acquisti;
    zeroAcquisti.dare = Importo{};
    // Lines in righePronte are posted as they stand and in this order; righe is left empty.
    r.righePronte = {banca, parte, iva, acquisti, zero, zeroAcquisti};
    ASSERT_EQ(scrivi(r).esito, EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    attese(linee(righe), {{Cassa, 0, 12200}, {Bianchi, 12200, 0}, {"00026", 0, 2200}, {"00011", 2200, 0},
                          {"00026", 0, 0}, {"00011", 0, 0}});
    struct Atteso {
        const char *numero, *data, *protocollo, *registro;
    };
    // The first four lines cover the combinations: no data of its own, a protocol alone, then a
    // full set on two accounts. The two lines of 0 are copies of the last two.
    const Atteso previsti[] = {{"B7", "20240219", "", ""}, {"B7", "20240219", "00007", ""},
                               {"A/12", "20240115", "", "1"}, {"A/12", "20240115", "", "1"}};
    for (size_t i = 0; i < std::size(previsti); ++i) {
        EXPECT_EQ(righe[i].numeroDocumento, previsti[i].numero) << i;
        EXPECT_EQ(righe[i].dataDocumento, previsti[i].data) << i;
        EXPECT_EQ(righe[i].protocollo, previsti[i].protocollo) << i;
        EXPECT_EQ(righe[i].registroIva, previsti[i].registro) << i;
        // The date at the front of this key is the registration's, even on the lines whose
        // document has a date of its own.
        EXPECT_EQ(righe[i].chiaveData, "2024022099990") << i;
        EXPECT_EQ(righe[i].origine, 2) << i;
    }
    EXPECT_EQ(righe[2].riferimentoPartita, "0002620240219B7");

    // The date key's document part, when the registration gives one.
    auto g = MovimentoGenerico({});
    g.numeroDocumento = QStringLiteral("12");
    // The text given here ends the date key unchanged, while the document number stays "12",
    // without padding.
    g.chiaveDataDocumento = QStringLiteral("000012");
    g.righePronte = {linea(Cassa, 100, 0), linea(Vendite, 0, 100)};
    ASSERT_EQ(scrivi(g).esito, EsitoScrittura::Registrata);
    // The journal now holds both registrations, so back() is the last line of the second one.
    const auto giro = RigheGiornaleScritte();
    EXPECT_EQ(giro.back().chiaveData, "20240210000012");
    EXPECT_EQ(giro.back().numeroDocumento, "12");
}

TEST_F(Registrazioni, DeferredVatSharesAreCutToTheCentWithTheRemainderOnTheFirst) {
    auto c = [](qint64 centesimi) { return Importo::daCentesimi(centesimi); };
    // The instalments add up to the first argument, 30001, which is also 23401 + 6600. The fourth
    // place is unused and has to receive nothing.
    const std::array<Importo, 4> rate{c(10000), c(10000), c(10001), c(0)};
    const auto q = QuoteIvaDifferita(c(30001), c(23401), c(6600), 3, rate);
    // The second share is 6600 x 10000 / 30001 = 2199.93, cut to 2199, and the third 2200.15, cut
    // to 2200. The first gets 6600 - 2199 - 2200 = 2201. Rounding would have given 2200 to the
    // second as well.
    EXPECT_EQ(q[0].imposta, c(2201));
    EXPECT_EQ(q[1].imposta, c(2199));
    EXPECT_EQ(q[2].imposta, c(2200));
    EXPECT_EQ(q[3].imposta, c(0));
    // The taxable amount is shared the same way: 7800.07 and 7800.85 both become 7800, leaving
    // 7801 for the first.
    EXPECT_EQ(q[0].imponibile, c(7801));
    EXPECT_EQ(q[1].imponibile, c(7800));
    EXPECT_EQ(q[2].imponibile, c(7800));
    // With a count of 1 the instalments are not used for sharing: the item takes all the VAT, and
    // its instalment amount is the whole 30001 instead of the first 10000.
    const auto uno = QuoteIvaDifferita(c(30001), c(23401), c(6600), 1, rate);
    EXPECT_EQ(uno[0].imposta, c(6600));
    EXPECT_EQ(uno[0].importoRata, c(30001));
    EXPECT_EQ(uno[1].imposta, c(0));
}

TEST_F(Registrazioni, ReceiptsAndCollectionsFollowTheirLinePlans) {
    Registrazione co;
    co.tipoOperazione = QStringLiteral("co");
    co.dataRegistrazione = QStringLiteral("31/01/2024");
    co.numeroDocumento = QStringLiteral("3");
    // Register 2, to show that the register's number enters both the row's key, 200003, and the
    // counter's name, co2.
    co.registroIva = QStringLiteral("2");
    co.descrizione = QStringLiteral("Corrispettivi");
    co.conto = Cassa;
    co.righe = {RigaIva(Vendite, "22", 10000, 2200)};
    co.totale = Importo::daCentesimi(12200);
    co.memorizzaContropartita = true;
    ASSERT_EQ(scrivi(co).esito, EsitoScrittura::Registrata);
    attese(linee(RigheGiornaleScritte()), {{Cassa, 12200, 0}, {Vendite, 0, 10000}, {"00013", 0, 2200}});
    const auto ic = TuttiIRecord(sessione().ic, ApriIC, ChiudiIC);
    ASSERT_EQ(ic.size(), 1u);
    EXPECT_EQ(ic[0].chiaveRegistroNumero, "200003");
    // No document date was given, so the register row is dated by the registration.
    EXPECT_EQ(ic[0].data, "20240131");
    EXPECT_EQ(contatore("co2"), 3);
    RecNX memoria;
    // Receipts have no customer or supplier, so their memory sits under one fixed key. It also
    // remembers the account that received the money, in sottoconto.
    ASSERT_EQ(LeggiContropartita("CO00000", memoria), Lettura::Trovato);
    EXPECT_EQ(memoria.sottoconto, Cassa);

    // A collection of 99,00 for an invoice of 100,00 with a discount of 1,00, and one with a negative discount.
    for (qint64 abbuono : {100, -100}) {
        // The total is what was really received: 9900 with a discount of 100, or 10100 with one of
        // -100. Either way 10000 of the invoice is settled.
        Registrazione inc;
        inc.tipoOperazione = QStringLiteral("if");
        inc.dataRegistrazione = QStringLiteral("20/02/2024");
        inc.descrizione = QStringLiteral("Incasso");
        inc.conto = Cassa;
        inc.soggetto = Rossi;
        inc.totale = Importo::daCentesimi(10000 - abbuono);
        RigaGriglia fattura;
        fattura.conto = Rossi;
        fattura.importo = Importo::daCentesimi(10000 - abbuono);
        fattura.dataRiferimento = QStringLiteral("20240115");
        fattura.numeroRiferimento = QStringLiteral("000045");
        inc.righe = {fattura};
        inc.abbuono = Importo::daCentesimi(abbuono);
        std::vector<RigaRegistrazione> piano;
        // The plan can be read before the save because RigheGiornale builds it without writing the
        // journal. Errors come back as its result and the lines in piano.
        ASSERT_EQ(RigheGiornale(inc, piano), 0);
        ASSERT_EQ(piano.size(), 4u);
        EXPECT_EQ(piano[1].riferimentoPartita, Rossi + "20240115000045");
        // The discount takes two lines of its own: one on the customer, which brings the amount
        // settled to the invoice's, and its counterpart on 00020.
        EXPECT_EQ(piano[2].conto, Rossi);
        EXPECT_EQ(piano[2].descrizione, "Incasso (abbuono)");
        EXPECT_EQ(piano[3].conto, "00020");
        // A negative discount changes sides and keeps a positive amount: for -100 the customer is
        // debited 100 and 00020 credited 100.
        if (abbuono > 0) {
            EXPECT_EQ(piano[2].avere.centesimi(), 100);
            EXPECT_EQ(piano[3].dare.centesimi(), 100);
        } else {
            EXPECT_EQ(piano[2].dare.centesimi(), 100);
            EXPECT_EQ(piano[3].avere.centesimi(), 100);
        }
        ASSERT_EQ(scrivi(inc).esito, EsitoScrittura::Registrata);
    }
}

TEST_F(Registrazioni, ATakenProtocolComesBackWithTheNextFreeNumberAskingNothingAndWritingNothing) {
    // The counter says 9, but the register holds just 7 and 8. The number offered must be the
    // first free one in the register, 9, and not the counter plus one, 10.
    imposta("prot1", 9);
    auto& ia = sessione().ia;
    EXPECT_FALSE(ApriIA());
    for (const char* p : {"00007", "00008"}) {
        // r2 is reset on each turn so that nothing carries over from the previous row. The record
        // keys must differ as well, since this put refuses one already there.
        ia.r2 = RecIA{};
        ia.r2.chiaveRegistroProtocollo = QStringLiteral("1") + p;
        ASSERT_EQ(ia.put(QStringLiteral(" 9") + p, PutSoloInserimento), 0);
    }
    ChiudiIA();

    // The invoice is made with protocol 7, and both 7 and 8 are taken.
    auto e = scrivi(FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}));
    EXPECT_EQ(e.esito, EsitoScrittura::ProtocolloOccupato);
    EXPECT_EQ(e.numeroLibero, 9);
    EXPECT_TRUE(servizi.messaggi.empty());
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    // A refused save uses up no line number.
    EXPECT_EQ(contatore("mc"), 0);

    // The window asks, with nothing held, and saves again with the number offered.
    servizi.risposte = {6};
    // 6 is the answer that makes the question return true. Asking is left to the caller, which
    // then has to save again itself with the free number.
    ASSERT_TRUE(ChiediNumeroSuccessivo("fa"));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.startsWith("Un'altra registrazione è stata nel frattempo effettuata con il "
                                                     "numero di protocollo inserito."));
    EXPECT_EQ(servizi.messaggi[0].tipo, 36);
    e = scrivi(FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, "9"));
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    EXPECT_EQ(e.numeroProtocollo, "9");
    EXPECT_EQ(RigheGiornaleScritte()[0].protocollo, "00009");
    // The counter is raised only above the value read under its lock: 9 stays 9, a lower protocol leaves it.
    EXPECT_EQ(contatore("prot1"), 9);
    // 3 is free in the register, so it is accepted although the counter is already beyond it.
    ASSERT_EQ(scrivi(FatturaAcquisto({RigaIva(Spese, "22", 100, 22)}, "3")).esito, EsitoScrittura::Registrata);
    EXPECT_EQ(contatore("prot1"), 9);
    ASSERT_EQ(scrivi(FatturaAcquisto({RigaIva(Spese, "22", 100, 22)}, "12")).esito, EsitoScrittura::Registrata);
    EXPECT_EQ(contatore("prot1"), 12);
}

TEST_F(Registrazioni, ATakenReceiptsNumberMovesTheDocumentNumberOfEveryLine) {
    EXPECT_FALSE(ApriIC());
    sessione().ic.r2 = RecIC{};
    // Just the key matters here: it is what the save looks up for number 3 of register 2.
    sessione().ic.r2.chiaveRegistroNumero = QStringLiteral("200003");
    ASSERT_EQ(sessione().ic.put(" 1", PutSoloInserimento), 0);
    ChiudiIC();
    Registrazione co;
    co.tipoOperazione = QStringLiteral("co");
    co.dataRegistrazione = QStringLiteral("31/01/2024");
    co.numeroDocumento = QStringLiteral("3");
    co.registroIva = QStringLiteral("2");
    co.descrizione = QStringLiteral("Corrispettivi");
    co.conto = Cassa;
    co.righe = {RigaIva(Vendite, "22", 10000, 2200)};
    co.totale = Importo::daCentesimi(12200);
    const auto occupato = scrivi(co);
    ASSERT_EQ(occupato.esito, EsitoScrittura::ProtocolloOccupato);
    // The save leaves co untouched and hands back a number; putting it into the document is up to
    // the caller, as done below.
    EXPECT_EQ(occupato.numeroLibero, 4);
    servizi.risposte = {6};
    ASSERT_TRUE(ChiediNumeroSuccessivo("co"));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_TRUE(servizi.messaggi[0].testo.contains("con il numero di documento inserito"));
    co.numeroDocumento = QString::number(occupato.numeroLibero);
    const auto e = scrivi(co);
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    // For receipts the protocol returned is the document number.
    EXPECT_EQ(e.numeroProtocollo, "4");
    for (const auto& riga : RigheGiornaleScritte()) {
        // The new number has to reach the journal in both places, the document field and the end
        // of the reference, or the lines would point to the document already taken.
        EXPECT_EQ(riga.numeroDocumento, "000004");
        EXPECT_TRUE(riga.riferimentoPartita.endsWith("20240131000004"));
    }
    EXPECT_EQ(contatore("co2"), 4);
}

TEST_F(Registrazioni, PastTheLastFiveDigitNumberThereIsNoFreeOneToOfferAndNothingIsCut) {
    // 99999 taken in the purchase register and in the receipts register.
    EXPECT_FALSE(ApriIA());
    sessione().ia.r2 = RecIA{};
    sessione().ia.r2.chiaveRegistroProtocollo = QStringLiteral("199999");
    ASSERT_EQ(sessione().ia.put(" 1", PutSoloInserimento), 0);
    ChiudiIA();
    EXPECT_FALSE(ApriIC());
    sessione().ic.r2 = RecIC{};
    sessione().ic.r2.chiaveRegistroNumero = QStringLiteral("199999");
    ASSERT_EQ(sessione().ic.put(" 1", PutSoloInserimento), 0);
    ChiudiIC();
    Registrazione co;
    co.tipoOperazione = QStringLiteral("co");
    co.dataRegistrazione = QStringLiteral("31/01/2024");
    co.numeroDocumento = QStringLiteral("99999");
    co.registroIva = QStringLiteral("1");
    co.descrizione = QStringLiteral("Corrispettivi");
    co.conto = Cassa;
    co.righe = {RigaIva(Vendite, "22", 10000, 2200)};
    co.totale = Importo::daCentesimi(12200);
    // The credit note shares the purchase register with the invoice, so the one row at 199999
    // blocks both.
    auto nota = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, "99999");
    nota.tipoOperazione = QStringLiteral("ca");
    // Each case comes with its message, because receipts are numbered by document and purchases by
    // protocol.
    const std::pair<Registrazione, const char*> casi[] = {
        {FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}, "99999"), "Il numero di protocollo non è valido"},
        {nota, "Il numero di protocollo non è valido"},
        {co, "Il numero di documento non è valido"},
    };
    for (const auto& [r, messaggio] : casi) {
        SCOPED_TRACE(r.tipoOperazione.toStdString());
        // Messages are cleared on each turn so that the count of one below belongs to this save
        // alone.
        servizi.messaggi.clear();
        const auto e = scrivi(r);
        EXPECT_EQ(e.esito, EsitoScrittura::Errore);
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        EXPECT_EQ(servizi.messaggi[0].testo, QString::fromUtf8(messaggio));
        // The number a cut field would have made is refused as well.
        Registrazione oltre = r;
        (oltre.tipoOperazione == "co" ? oltre.numeroDocumento : oltre.protocollo) = QStringLiteral("100000");
        // 100000 has six digits and the register key has room for five. Cut to fit, it would pass
        // for another number.
        EXPECT_EQ(scrivi(oltre).esito, EsitoScrittura::Errore);
    }
    // Six saves were refused, two per case, and none left a line or used a number.
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_EQ(contatore("mc"), 0);
}

// The register row and the deferred item of each kind: a credit note enters them negated and carries the year
// of the invoice it refers to, receipts enter the month of their document.
TEST_F(Registrazioni, EachKindEntersItsRegisterWithItsSignMonthAndReference) {
    // One shape for the three registers, whose records keep these values in different fields.
    struct Riga {
        qint64 imponibile = 0;
        QString mese, data, anno;  // data: the registration date the row keeps (receipts: the document's key)
    };
    // Reads the latest row of the register the kind belongs to: ia for purchases, ic for receipts,
    // iv for sales. An empty register gives a blank Riga, whose amount of 0 matches no case.
    auto leggi = [](const char* tipo) {
        Riga letta;
        const QString t = QLatin1String(tipo);
        if (t == "fa" || t == "ca") {
            const auto ia = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
            if (!ia.empty()) letta = {InCentesimi(ia.back().imponibile), ia.back().mese, ia.back().dataRegistrazione,
                                      ia.back().annoRiferimento};
        } else if (t == "co") {
            const auto ic = TuttiIRecord(sessione().ic, ApriIC, ChiudiIC);
            if (!ic.empty()) letta = {InCentesimi(ic.back().imponibile), ic.back().mese, ic.back().data, {}};
        } else {
            const auto iv = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
            if (!iv.empty())
                letta = {InCentesimi(iv.back().imponibile), iv.back().mese, iv.back().dataRegistrazione, {}};
        }
        return letta;
    };
    // Returns the VAT of the whole archive and not just of the latest save, so the expected lists
    // grow from case to case.
    auto imposteDifferite = [](const char* tipo) {
        std::vector<qint64> imposte;
        const bool acquisti = QByteArray(tipo) == "fa" || QByteArray(tipo) == "ca";
        if (acquisti)
            for (const auto& v : TuttiIRecord(sessione().if_, ApriIF, ChiudiIF)) imposte.push_back(InCentesimi(v.imposta));
        else
            for (const auto& v : TuttiIRecord(sessione().is, ApriIS, ChiudiIS)) imposte.push_back(InCentesimi(v.imposta));
        return imposte;
    };
    // Turns a ready invoice into another kind. Document and protocol get the same number because
    // each kind looks at one of the two. Receipts also start with "c", hence their exclusion from
    // the reference given to credit notes and from deferred VAT.
    auto di = [](Registrazione r, const char* tipo, const char* numero) {
        r.tipoOperazione = QLatin1String(tipo);
        r.origine = QByteArray(tipo) == "co" ? 0 : 2;
        r.unaVoceIvaDifferita = true;
        r.numeroDocumento = QLatin1String(numero);
        r.protocollo = QLatin1String(numero);
        if (QByteArray(tipo).startsWith('c') && QByteArray(tipo) != "co") {
            r.dataRiferimento = QStringLiteral("20231210");
            r.numeroRiferimento = QStringLiteral("31");
        }
        return r;
    };
    // Receipts are registered in February for a January document, so the expected month "01" can
    // come from the document date alone.
    Registrazione co = di(FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)}), "co", "5");
    co.conto = Cassa;
    co.dataRegistrazione = QStringLiteral("02/02/2024");
    co.dataDocumento = QStringLiteral("31/01/2024");
    struct Caso {
        Registrazione r;
        Riga riga;
        std::vector<qint64> differite;
    };
    // The order counts: each credit note follows its invoice, so its list holds both items, 2200
    // and -2200. Receipts come last and must leave the two sales items as they were. The purchase
    // register keeps the referred year in its own field, while the sales register joins it to the
    // registration date.
    const Caso casi[] = {
        {di(FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}), "fa", "7"), {10000, "01", "20/01/2024", ""}, {2200}},
        {di(FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)}), "ca", "8"),
         {-10000, "01", "20/01/2024", "2023"}, {2200, -2200}},
        {di(FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)}), "fv", "45"),
         {10000, "01", "15/01/2024", ""}, {2200}},
        {di(FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)}), "cv", "46"),
         {-10000, "01", "15/01/20242023", ""}, {2200, -2200}},
        {co, {10000, "01", "20240131", ""}, {2200, -2200}},
    };
    for (const Caso& caso : casi) {
        const QByteArray tipo = caso.r.tipoOperazione.toLatin1();
        SCOPED_TRACE(tipo.constData());
        ASSERT_EQ(scrivi(caso.r).esito, EsitoScrittura::Registrata);
        const Riga letta = leggi(tipo.constData());
        EXPECT_EQ(letta.imponibile, caso.riga.imponibile);
        EXPECT_EQ(letta.mese, caso.riga.mese);
        EXPECT_EQ(letta.data, caso.riga.data);
        EXPECT_EQ(letta.anno, caso.riga.anno);
        EXPECT_EQ(imposteDifferite(tipo.constData()), caso.differite);
    }
}

TEST_F(Registrazioni, ASalesInvoiceAlreadyRegisteredIsRefused) {
    ASSERT_EQ(scrivi(FatturaVendita({RigaIva(Vendite, "22", 10000, 2200)})).esito, EsitoScrittura::Registrata);
    const size_t righe = RigheGiornaleScritte().size();
    // Different amounts and leading zeros don't make it another invoice: register and number
    // decide.
    const auto e = scrivi(FatturaVendita({RigaIva(Vendite, "22", 500, 110)}, "000045"));
    EXPECT_EQ(e.esito, EsitoScrittura::FatturaGiaRegistrata);
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Fattura già registrata");
    EXPECT_EQ(RigheGiornaleScritte().size(), righe);
    // The first invoice used three line numbers, and the refused one none.
    EXPECT_EQ(contatore("mc"), 3);
    // The lock on "mc" was given back.
    EXPECT_EQ(scrivi(FatturaVendita({RigaIva(Vendite, "22", 500, 110)}, "46")).esito, EsitoScrittura::Registrata);
}

TEST_F(Registrazioni, ALineNumberAlreadyUsedTakesTheNextAndTheRegistrationTakesTheNumberItsFirstLineGot) {
    // The counter lags behind the journal: the next number would be 121, but 121 and 122 are
    // already there. The first line therefore lands on 123 and the second on 124.
    imposta("mc", 120);
    auto& mc = sessione().mc;
    EXPECT_FALSE(ApriMC());
    // Lines are keyed by their number padded to eight digits, so the seeded keys must have the
    // same form to get in the way.
    for (const char* n : {"00000121", "00000122"}) {
        mc.r2 = RecMC{};
        mc.r2.numeroRegistrazione = QStringLiteral("121");
        mc.r2.conto = Spese;
        ASSERT_EQ(mc.put(n, PutSoloInserimento), 0);
    }
    ChiudiMC();
    const auto e = scrivi(MovimentoGenerico({Movimento(Cassa, 500, 0), Movimento(Spese, 0, 500)}));
    ASSERT_EQ(e.esito, EsitoScrittura::Registrata);
    // The number isn't fixed before the first line is in. Had it been, the registration would be
    // called 121 and mix with the lines already under that number.
    EXPECT_EQ(e.numeroRegistrazione, "123");
    const auto righe = RigheGiornaleScritte();
    // The two seeded lines come first, so those of this save are at 2 and 3.
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[2].numeroRegistrazione, "123");
    EXPECT_EQ(righe[3].numeroRegistrazione, "123");
    EXPECT_EQ(contatore("mc"), 124);
}

TEST_F(Registrazioni, NothingToPostAnUnknownKindAnAccountThatTakesNoPostingsOrUnbalancedLinesAreRefused) {
    // A row with both sides at 0 posts nothing, which leaves the registration without lines.
    EXPECT_EQ(scrivi(MovimentoGenerico({Movimento(Cassa, 0, 0)})).esito, EsitoScrittura::Errore);
    Registrazione ignoto = MovimentoGenerico({Movimento(Cassa, 100, 0)});
    ignoto.tipoOperazione = QStringLiteral("zz");
    EXPECT_EQ(scrivi(ignoto).esito, EsitoScrittura::Errore);
    // Only sottoconti, customers, suppliers and agents take postings.
    EXPECT_EQ(scrivi(MovimentoGenerico({Movimento(Cassa, 100, 0), Movimento("00010", 0, 100)})).esito,
              EsitoScrittura::Errore);
    // One message for each of the three refusals so far; the account's name in the last one lets
    // the user find the wrong row.
    ASSERT_EQ(servizi.messaggi.size(), 3u);
    EXPECT_EQ(servizi.messaggi[2].testo, "Il conto 00010 (Costi diversi) non è un sottoconto: non può essere movimentato.");
    // A total that is not the sum of its rows would unbalance the books, whichever side it leans to.
    const std::pair<int, const char*> scarti[] = {{1, "dare 122,00, avere 122,01"}, {-1, "dare 122,00, avere 121,99"}};
    for (const auto& [scarto, testo] : scarti) {
        auto sbilanciata = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)});
        sbilanciata.totale = Importo::daCentesimi(sbilanciata.totale.centesimi() + scarto);
        EXPECT_EQ(scrivi(sbilanciata).esito, EsitoScrittura::Errore);
        EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("La registrazione non è bilanciata: %1.").arg(testo));
    }
    EXPECT_TRUE(RigheGiornaleScritte().empty());
}

TEST_F(Registrazioni, ARecordLockedElsewhereComesBackAsInUseWithoutAQuestionAndTheRetryPosts) {
    // A second opening of the same archive plays the other workstation: its lock on "mc", the
    // counter of the line numbers, is what the save runs into.
    Archivio<RecPR> pr;
    ASSERT_EQ(pr.apri(NomeDiArchivio(Ambito::AnnoAzienda, "pr")), 0);
    BloccoAltrui altraPostazione(pr.h, "mc");
    ASSERT_TRUE(altraPostazione.preso());
    const int attesa = attesaBloccoMs();
    // A short wait keeps the test quick. The setting outlives this save, so the earlier value is
    // put back before the retry.
    attesaBloccoMs() = 50;
    const auto r = MovimentoGenerico({Movimento(Cassa, 500, 0), Movimento(Spese, 0, 500)});
    auto e = scrivi(r);
    EXPECT_EQ(e.esito, EsitoScrittura::RecordInUso);
    EXPECT_EQ(e.datoInUso, "mc");
    // Type 36 is the kind of box that asks, as for the taken protocol. The save must return first,
    // so that no question stands open during it.
    for (const auto& m : servizi.messaggi) EXPECT_NE(m.tipo, 36) << m.testo.toStdString();
    EXPECT_TRUE(RigheGiornaleScritte().empty());

    servizi.risposte = {6};
    // The question names the record from the outcome, so e has to be the one the blocked save
    // returned.
    ASSERT_TRUE(ChiediRiprova(e));
    EXPECT_EQ(servizi.messaggi.back().testo, "Il dato \"mc\" è in uso su un'altra postazione.\rRiprovare?");
    // The lock goes before the archive is closed, since it was taken through that archive's
    // handle.
    altraPostazione.rilascia();
    pr.chiudi();
    attesaBloccoMs() = attesa;
    // The same registration is saved again unchanged: the blocked attempt wrote nothing that could
    // get in its way.
    e = scrivi(r);
    EXPECT_EQ(e.esito, EsitoScrittura::Registrata);
}
