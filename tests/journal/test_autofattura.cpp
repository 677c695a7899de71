// Reverse-charge and intra-EU purchases without their window: the amounts the form derives, the checks of a
// save, the three registrations written as one (lines, registers, counters, due dates, memories), the
// protocol taken meanwhile, a failure anywhere leaving nothing behind, and the clearing description's file.
#include "valori_prova.h"
#include "../posting/registrazioni_prova.h"
#include "azienda_giornale_prova.h"
#include "giornale_prova.h"
#include "guasti_prova.h"

#include "archive/contatori.h"
#include "base/dati_sessione.h"
#include "common/controlli/memorie.h"
#include "common/posting/esito.h"
#include "journal/autofattura.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Fills an Autofattura as the form would and takes it through the derived amounts, the checks of a
// save and the writing of purchase, self-invoice and clearing entry. The tests then read back the
// journal, VAT registers, due dates, counters, saved rows and memories. ReverseCharge gives a
// valid invoice and each test alters the part it is about. The counters start at 3000 for the
// journal and 42 for the protocol, so the first save gets registration 3001 with protocol 43. That
// save also takes self-invoice 101, so a further one in the same test needs other numbers.
const QString Fornitore = QStringLiteral("00130");
const QString Costo = QStringLiteral("00220");
const QString Transitorio = QStringLiteral("00230");
const QString Cliente = QStringLiteral("00310");

// Adds the four accounts a self-invoice needs: supplier, cost, transitory sub-account and
// transitory customer. Their type letters matter, because a name found under another type is
// refused.
struct Autofatture : AziendaGiornale {
    void SetUp() override {
        preparaAzienda();
        aggiungiConto(Fornitore, "Fornitore UE", "f", "00002", "00006", "R.D. 30/60/90 gg d.f.");
        aggiungiConto(Costo, "Merci UE", "s", "00004", "00010");
        aggiungiConto(Transitorio, "Transitorio autofatture", "s", "00004", "00010");
        aggiungiConto(Cliente, "Cliente transitorio", "c", "00001", "00005");
        contatore("mc", 3000);
        contatore("prot1", 42);
    }
};

// A reverse-charge invoice of `imponibile` at 22 % filled as the form fills it.
Autofattura ReverseCharge(qint64 imponibile, qint64 imposta, const char* codice = "22") {
    Autofattura a;
    a.dataRegistrazione = QStringLiteral("20/03/2024");
    a.registroAcquisti = QStringLiteral("1");
    a.numeroDocumento = QStringLiteral("UE-7");
    a.dataDocumento = QStringLiteral("10/03/2024");
    a.descrizione = QStringLiteral("Fattura acquisto");
    a.protocollo = QStringLiteral("43");
    a.fornitore = QStringLiteral("Fornitore UE");
    a.condizione = QStringLiteral("R.D. 30/60/90 gg d.f.");
    a.righe = {RigaFattura{QStringLiteral("Merci UE"), C(imponibile), QLatin1String(codice), C(imposta)}};
    // The total and the sales row come from the purchase rows, so the invoice agrees with itself
    // whatever amounts are passed: 100000 and 22000 give a total of 122000.
    const ImportiAutofattura importi = CalcolaAutofattura(a.righe);
    a.totale = importi.totale;
    a.registroVendite = QStringLiteral("2");
    a.numeroAutofattura = QStringLiteral("101");
    a.dataAutofattura = a.dataRegistrazione;
    a.descrizioneVendita = QStringLiteral("Fattura vendita");
    a.clienteTransitorio = QStringLiteral("Cliente transitorio");
    // The sales row has code "22" whatever code the purchase row was given; a test that needs
    // another one sets it afterwards.
    a.rigaVendita = RigaFattura{QStringLiteral("Transitorio autofatture"), importi.imponibile, QStringLiteral("22"),
                                importi.imposta};
    // Worked out once from the values above. A later change to the rows, the customer or the total
    // does not reach the clearing lines, which some tests use to make the parts disagree.
    a.giroconto = GirocontoAutofattura(a.clienteTransitorio, a.rigaVendita.contropartita, a.fornitore, importi);
    a.descrizioneGiroconto = QStringLiteral("Giroconto");
    return a;
}

// An expected journal line. The name labels the trace of a failure, and the other fields are
// compared with the line at the same position.
struct Linea {
    const char* nome;
    const char* tipo;
    const char* registrazione;
    QString conto;
    qint64 dare, avere;
    const char* documento;
    const char* registro;
};

TEST_F(Autofatture, TheVatOfARowAndTheAmountsTheFormDerives) {
    struct Caso {
        qint64 imponibile;
        const char* codice;
        qint64 imposta;
    };
    // Rounding is to the nearest cent with halves going up: 10 % of 1025 is 102.5 and gives 103,
    // 10 % of 1005 is 100.5 and gives 101. Rounding halves to even would give 102 and 100. At 4 %,
    // 5 cents give 0.2 and so no VAT.
    for (const Caso& c : {Caso{10001, "22", 2200}, Caso{10003, "22", 2201}, Caso{1025, "10", 103},
                          Caso{123456, "22", 27160}, Caso{1005, "10", 101}, Caso{5, "4", 0}}) {
        const IvaRiga iva = CalcolaIvaRiga(LatoAcquisti(), QLatin1String(c.codice), C(c.imponibile));
        EXPECT_EQ(iva.imposta, C(c.imposta)) << c.imponibile << " at " << c.codice;
    }
    const IvaRiga esente = CalcolaIvaRiga(LatoAcquisti(), QStringLiteral("N2"), C(5000));
    // A code without a rate is told by its outcome, so the caller can tell exemption from a VAT
    // that merely rounds to 0.
    EXPECT_EQ(esente.esito, IvaRiga::Esito::Esente);

    // 100,00 at 22 and 50,00 at a zero rate.
    const ImportiAutofattura importi =
        CalcolaAutofattura({RigaFattura{QStringLiteral("Merci UE"), C(10000), QStringLiteral("22"), C(2200)},
                            RigaFattura{QStringLiteral("Merci UE"), C(5000), QStringLiteral("N2"), C(0)}});
    // 10000 + 2200 + 5000 + 0 = 17200. The taxable amount sums both rows, the zero-rated one
    // included.
    EXPECT_EQ(importi.totale, C(17200));
    EXPECT_EQ(importi.imponibile, C(15000));
    EXPECT_EQ(importi.imposta, C(2200));
    // The customer is credited with the whole 17200, against 15000 in debit on the sub-account and
    // 2200 on the supplier, so the entry balances.
    const auto g = GirocontoAutofattura(QStringLiteral("K"), QStringLiteral("T"), QStringLiteral("S"), importi);
    EXPECT_EQ(g[0].conto, "K");
    EXPECT_EQ(g[0].avere, C(17200));
    EXPECT_EQ(g[1].dare, C(15000));
    EXPECT_EQ(g[2].conto, "S");
    EXPECT_EQ(g[2].dare, C(2200));
    // These are the opposite sides of the three lines, which have to stay at zero.
    EXPECT_EQ(g[0].dare.centesimi() + g[1].avere.centesimi() + g[2].avere.centesimi(), 0);
}

TEST_F(Autofatture, TheChecksOfASaveInTheirOrder) {
    // One way to spoil a valid invoice and the refusal it must meet: the text, the field concerned
    // and the row, or -1 where no row is meant.
    struct Caso {
        const char* come;
        std::function<void(Autofattura&)> cambia;
        const char* messaggio;
        CampoAutofattura campo;
        int riga;
    };
    // Two cases carry a second fault to fix the order: without supplier and customer the supplier
    // is named, without customer and register the customer is. Rows count the purchase rows first
    // and the sales row after them, so with one purchase row the sales row is 1. For a total of
    // 122001 against 122000 the message is just the difference, 0,01.
    const std::vector<Caso> casi{
        {"document after registration", [](Autofattura& a) { a.dataDocumento = QStringLiteral("21/03/2024"); },
         "La data di registrazione è precedente alla data del documento", CampoAutofattura::Nessuno, -1},
        {"no supplier", [](Autofattura& a) { a.fornitore.clear(); a.clienteTransitorio.clear(); },
         "NON E' STATO INSERITO IL FORNITORE", CampoAutofattura::Fornitore, -1},
        {"no customer", [](Autofattura& a) { a.clienteTransitorio.clear(); a.registroVendite.clear(); },
         "Non è stato inserito il cliente", CampoAutofattura::Cliente, -1},
        {"no sales register", [](Autofattura& a) { a.registroVendite.clear(); },
         "Non è stato inserito il registro", CampoAutofattura::RegistroVendite, -1},
        {"a customer as supplier", [](Autofattura& a) { a.fornitore = QStringLiteral("Cliente transitorio"); }, "",
         CampoAutofattura::Fornitore, -1},
        {"no protocol", [](Autofattura& a) { a.protocollo = QStringLiteral("0"); },
         "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", CampoAutofattura::Protocollo, -1},
        {"no self-invoice number", [](Autofattura& a) { a.numeroAutofattura.clear(); },
         "Non è stato inserito il numero di fattura vendita", CampoAutofattura::NumeroAutofattura, -1},
        {"no total", [](Autofattura& a) { a.totale = C(0); }, "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA",
         CampoAutofattura::Totale, -1},
        {"a cent off", [](Autofattura& a) { a.totale = C(122001); }, "0,01", CampoAutofattura::Nessuno, -1},
        {"sales row without its sub-account", [](Autofattura& a) { a.rigaVendita.contropartita.clear(); },
         "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA ", CampoAutofattura::Contropartita, 1},
        {"purchase row without code", [](Autofattura& a) { a.righe[0].codiceIva.clear(); },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", CampoAutofattura::CodiceIva, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.come);
        Autofattura a = ReverseCharge(100000, 22000);
        c.cambia(a);
        std::optional<RifiutoAutofattura> rifiuto;
        // The returned value tells of an archive error and the optional of a refusal. A refused
        // invoice therefore still returns no error, and both have to be looked at.
        ASSERT_FALSE(ControllaAutofattura(AutofatturaReverseCharge(), a, rifiuto));
        ASSERT_TRUE(rifiuto);
        EXPECT_EQ(rifiuto->messaggio, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(rifiuto->campo, c.campo);
        EXPECT_EQ(rifiuto->riga, c.riga);
    }
    // An empty document date takes the registration date, and the invoice passes.
    Autofattura a = ReverseCharge(100000, 22000);
    // The unfilled mask counts as an empty date. The check writes the registration date into the
    // invoice it was given, so a caller must save that same object.
    a.dataDocumento = QStringLiteral("__/__/____");
    std::optional<RifiutoAutofattura> rifiuto;
    ASSERT_FALSE(ControllaAutofattura(AutofatturaReverseCharge(), a, rifiuto));
    EXPECT_FALSE(rifiuto);
    EXPECT_EQ(a.dataDocumento, a.dataRegistrazione);
}

TEST_F(Autofatture, AReverseChargeWritesThreeRegistrationsLineByLine) {
    const Autofattura a = ReverseCharge(100000, 22000);
    const EsitoAutofattura e = RegistraAutofattura(AutofatturaReverseCharge(), a);
    ASSERT_EQ(e.esito.esito, EsitoScrittura::Registrata) << e.esito.errore.testo.toStdString();
    // A registration takes the number of its first line. With three lines each from 3001, the
    // self-invoice starts at 3004 and the clearing entry at 3007.
    EXPECT_EQ(e.numeroAcquisto, "3001");
    EXPECT_EQ(e.numeroAutofattura, "3004");
    EXPECT_EQ(e.numeroGiroconto, "3007");
    EXPECT_EQ(e.esito.numeroProtocollo, "43");

    // The self-invoice number is padded to six digits in the journal while the supplier's stays as
    // typed. The clearing lines carry the purchase's document number together with the sales
    // register.
    const std::vector<Linea> attese{
        {"00003001", "fa", "3001", Fornitore, 0, 122000, "UE-7", "1"},
        {"00003002", "fa", "3001", Costo, 100000, 0, "UE-7", "1"},
        {"00003003", "fa", "3001", QString(conto_predefinito::IvaAcquisti), 22000, 0, "UE-7", "1"},
        {"00003004", "fv", "3004", Cliente, 122000, 0, "000101", "2"},
        {"00003005", "fv", "3004", Transitorio, 0, 100000, "000101", "2"},
        {"00003006", "fv", "3004", QString(conto_predefinito::IvaVendite), 0, 22000, "000101", "2"},
        {"00003007", "mg", "3007", Cliente, 0, 122000, "UE-7", "2"},
        {"00003008", "mg", "3007", Transitorio, 100000, 0, "UE-7", "2"},
        {"00003009", "mg", "3007", Fornitore, 22000, 0, "UE-7", "2"},
    };
    const auto righe = RigheGiornaleScritte();
    // Must stop the test here, since the loop reads both lists at the same index.
    ASSERT_EQ(righe.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(attese[i].nome);
        const RecMC& l = righe[i];
        EXPECT_EQ(l.tipoOperazione, attese[i].tipo);
        EXPECT_EQ(l.numeroRegistrazione, attese[i].registrazione);
        EXPECT_EQ(l.conto, attese[i].conto);
        EXPECT_EQ(InCentesimi(l.importoDare), attese[i].dare);
        EXPECT_EQ(InCentesimi(l.importoAvere), attese[i].avere);
        EXPECT_EQ(l.numeroDocumento, attese[i].documento);
        EXPECT_EQ(l.registroIva, attese[i].registro);
        EXPECT_EQ(l.dataRegistrazione, "20240320");
    }
    EXPECT_EQ(righe[0].protocollo, "00043");
    // The key is the registration date followed by six digits: the protocol for a purchase, the
    // document's own number for the self-invoice.
    EXPECT_EQ(righe[0].chiaveData, "20240320000043");
    EXPECT_EQ(righe[3].chiaveData, "20240320000101");
    EXPECT_EQ(righe[6].dataDocumento, "20240310");
    EXPECT_EQ(righe[6].descrizione, "Giroconto");
    // The reference joins the line's account, the document date and the document number. Here the
    // document is the purchase, even on the customer's line.
    EXPECT_EQ(righe[6].riferimentoPartita, Cliente + "20240310UE-7");
    EXPECT_TRUE(ContabilitaCoerente());

    // The supplier owes the taxable amount; the transitory accounts are back to zero.
    EXPECT_EQ(InCentesimi(LeggiConto(Fornitore).saldoFinale), -100000);
    // The self-invoice debits the customer with 122000 and the clearing entry credits the same; on
    // the transitory sub-account 100000 in credit meets 100000 in debit. For the supplier, 122000
    // less the 22000 of VAT leaves 100000.
    EXPECT_EQ(InCentesimi(LeggiConto(Cliente).saldoFinale), 0);
    EXPECT_EQ(InCentesimi(LeggiConto(Transitorio).saldoFinale), 0);

    const auto ia = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(ia.size(), 1u);
    // Register and protocol form one key, the protocol in five digits: "1" and "00043". The sales
    // register builds its own from "2" and "00101".
    EXPECT_EQ(ia[0].chiaveRegistroProtocollo, "100043");
    EXPECT_EQ(InCentesimi(ia[0].imposta), 22000);
    const auto iv = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(iv[0].numeroDocumento, "00101");
    EXPECT_EQ(iv[0].chiaveRegistroNumero, "200101");
    EXPECT_EQ(iv[0].conto, Cliente);
    EXPECT_EQ(InCentesimi(iv[0].imponibile), 100000);

    // Due dates on the taxable amount, in three instalments.
    qint64 scadenze = 0;
    // 100000 does not divide by three: instalments of 33333 would lose a cent, so the sum is
    // checked apart from their number.
    for (const RecSF& sf : TuttiIRecord(sessione().sf, ApriSF, ChiudiSF)) scadenze += InCentesimi(sf.importo);
    EXPECT_EQ(scadenze, 100000);
    EXPECT_EQ(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size(), 3u);

    EXPECT_EQ(valore("prot1"), 43);
    // The counter moves by one for each journal line and not for each registration: 3000 + 9.
    EXPECT_EQ(valore("mc"), 3009);
    // Saved rows: purchase and self-invoice with their amounts as the fields show them, three clearing lines as
    // a generic movement keeps them.
    const auto tt = TuttiIRecord(sessione().tt, ApriTT, ChiudiTT);
    // One purchase row, one self-invoice row and three clearing lines, in that order. The indexes
    // below rely on it.
    ASSERT_EQ(tt.size(), 5u);
    for (size_t i : {size_t(0), size_t(1)}) {
        EXPECT_EQ(tt[i].colonna2, "1.000,00") << i;
        EXPECT_EQ(tt[i].colonna3, "22") << i;
        EXPECT_EQ(tt[i].colonna4, "220,00") << i;
    }
    EXPECT_EQ(tt[4].numeroRegistrazione, "3007");
    EXPECT_EQ(tt[2].colonna3, " 0");
    // Debit stands in the third column and credit in the fourth, as plain numbers after a space:
    // 122000 cents is " 1220", unlike the "1.000,00" of the VAT rows.
    EXPECT_EQ(tt[2].colonna4, " 1220");
    EXPECT_EQ(tt[4].colonna3, " 220");

    RecNX fa, fv;
    // The memory key is the operation and the account of the supplier or customer; the sub-account
    // and VAT code used in this save are kept under it.
    ASSERT_EQ(LeggiContropartita(QStringLiteral("FA") + Fornitore, fa), Lettura::Trovato);
    EXPECT_EQ(fa.conto, Costo);
    ASSERT_EQ(LeggiContropartita(QStringLiteral("FV") + Cliente, fv), Lettura::Trovato);
    EXPECT_EQ(fv.conto, Transitorio);
    EXPECT_EQ(fv.codiceIva, "22");
}

TEST_F(Autofatture, TheWorkedIntraEuExampleLeavesTheTotals) {
    Autofattura a = ReverseCharge(50000, 11000);
    a.condizione.clear();
    EXPECT_EQ(a.totale, C(61000));
    const EsitoAutofattura e = RegistraAutofattura(AutofatturaIntracomunitaria(), a);
    ASSERT_EQ(e.esito.esito, EsitoScrittura::Registrata) << e.esito.errore.testo.toStdString();
    struct Atteso {
        QString conto;
        qint64 dare, avere;
    };
    // The supplier is credited with the invoice's 61000 and debited with 11000 of VAT by the
    // clearing entry, so 50000 stays due. The two VAT accounts carry 11000 on opposite sides, and
    // the transitory accounts have equal sides.
    for (const Atteso& t : {Atteso{Costo, 50000, 0}, Atteso{QString(conto_predefinito::IvaAcquisti), 11000, 0},
                            Atteso{QString(conto_predefinito::IvaVendite), 0, 11000}, Atteso{Fornitore, 11000, 61000},
                            Atteso{Cliente, 61000, 61000}, Atteso{Transitorio, 50000, 50000}}) {
        const RecPC c = LeggiConto(t.conto);
        EXPECT_EQ(InCentesimi(c.progressivoDare), t.dare) << t.conto.toStdString();
        EXPECT_EQ(InCentesimi(c.progressivoAvere), t.avere) << t.conto.toStdString();
    }
    // No register on the clearing lines of an intra-EU purchase; no condition shown, no due dates.
    EXPECT_EQ(RigheGiornaleScritte().back().registroIva, "");
    EXPECT_TRUE(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).empty());
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Autofatture, AZeroRateSelfInvoiceKeepsItsVatLineOfZero) {
    Autofattura a = ReverseCharge(100000, 0, "N2");
    // ReverseCharge leaves "22" on the sales row, so the zero-rate code has to be set here as well
    // as on the purchase.
    a.rigaVendita.codiceIva = QStringLiteral("N2");
    a.condizione.clear();
    ASSERT_EQ(RegistraAutofattura(AutofatturaReverseCharge(), a).esito.esito, EsitoScrittura::Registrata);
    struct Attesa {
        const char* tipo;
        QString conto;
        qint64 dare, avere;
    };
    // No purchase VAT line of 0; the self-invoice's "00012" line always; the clearing line of the supplier too.
    const std::vector<Attesa> attese{
        {"fa", Fornitore, 0, 100000},    {"fa", Costo, 100000, 0},
        {"fv", Cliente, 100000, 0},      {"fv", Transitorio, 0, 100000},
        {"fv", QString(conto_predefinito::IvaVendite), 0, 0},
        {"mg", Cliente, 0, 100000},      {"mg", Transitorio, 100000, 0},
        {"mg", Fornitore, 0, 0},
    };
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(righe[i].tipoOperazione, attese[i].tipo);
        EXPECT_EQ(righe[i].conto, attese[i].conto);
        EXPECT_EQ(InCentesimi(righe[i].importoDare), attese[i].dare);
        EXPECT_EQ(InCentesimi(righe[i].importoAvere), attese[i].avere);
    }
    // The line of zero belongs to the self-invoice's registration, whose first line is at index 2.
    EXPECT_EQ(righe[4].numeroRegistrazione, righe[2].numeroRegistrazione);
    // The VAT of 0 is kept as its field shows it: empty.
    int senzaIva = 0;
    // Choosing by code leaves out the clearing lines, which keep a debit amount in that column.
    for (const RecTT& t : TuttiIRecord(sessione().tt, ApriTT, ChiudiTT))
        if (t.colonna3 == "N2") {
            ++senzaIva;
            EXPECT_EQ(t.colonna2, "1.000,00");
            EXPECT_EQ(t.colonna4, "");
        }
    EXPECT_EQ(senzaIva, 2);  // the purchase's row and the self-invoice's
    const auto iv = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(InCentesimi(iv[0].imponibile), 100000);
    EXPECT_EQ(InCentesimi(iv[0].imposta), 0);

    // An ordinary sales invoice of no VAT still writes no VAT line.
    const EsitoRegistrazione fattura = ScriviRegistrazione(FatturaVendita({RigaIva(Costo, "N2", 5000, 0)}));
    ASSERT_EQ(fattura.esito, EsitoScrittura::Registrata);
    const auto dopo = RigheGiornaleScritte();
    // Just the customer and the sub-account were added: the zero VAT line is peculiar to the
    // self-invoice, not to sales invoices in general.
    ASSERT_EQ(dopo.size(), righe.size() + 2);
    EXPECT_NE(dopo.back().conto, QString(conto_predefinito::IvaVendite));
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Autofatture, NonDeductibleVatGoesToItsAccountOrOnTheCostAndTheRegisterKeepsItWhole) {
    struct Caso {
        const char* parametro;
        const char* protocollo;
        const char* numero;
    };
    // Without the parameter the VAT goes to the non-deductible VAT account; with "s" it goes on
    // the cost account, its description marked "(Iva ind.)". The second pass needs new numbers
    // because the first has used 43 and 101.
    for (const Caso& c : {Caso{"", "43", "101"}, Caso{"s", "44", "102"}}) {
        SCOPED_TRACE(c.parametro);
        sessione().param.r.costoIvaIndetraibile = QLatin1String(c.parametro);
        Autofattura a = ReverseCharge(100000, 22000, "22I");
        a.protocollo = QLatin1String(c.protocollo);
        a.numeroAutofattura = QLatin1String(c.numero);
        const size_t prima = RigheGiornaleScritte().size();
        ASSERT_EQ(RegistraAutofattura(AutofatturaReverseCharge(), a).esito.esito, EsitoScrittura::Registrata);
        // The lines go supplier, cost, VAT, so the third line after those already present is the
        // VAT one. It is copied because the list is a temporary.
        const RecMC iva = RigheGiornaleScritte()[prima + 2];
        EXPECT_EQ(iva.conto, *c.parametro ? Costo : QString(conto_predefinito::IvaIndetraibile));
        EXPECT_EQ(iva.descrizione, *c.parametro ? "Fattura acquisto (Iva ind.)" : "Fattura acquisto");
        EXPECT_EQ(InCentesimi(iva.importoDare), 22000);
        // The purchase register shows the full 22000 in both passes, wherever the journal put the
        // cost of the VAT.
        EXPECT_EQ(InCentesimi(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).back().imposta), 22000);
    }
    // The parameter belongs to the shared session and not to the company folder, so it is put back
    // by hand.
    sessione().param.r.costoIvaIndetraibile.clear();
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Autofatture, WhatTheBooksCannotHoldIsRefusedBeforeWriting) {
    struct Caso {
        const char* come;
        std::function<void(Autofattura&)> cambia;
        const char* messaggio;
    };
    // These refusals come from the writing itself, without ControllaAutofattura having run. In the
    // unbalanced case the debits are 99999 + 22000 = 121999 against 122000 in credit, which the
    // message shows as 1219,99 and 1220,00.
    const std::vector<Caso> casi{
        {"a cost account not in the chart",
         [](Autofattura& a) { a.righe[0].contropartita = QStringLiteral("Nessuno"); },
         "\"Nessuno\" non è un conto del piano dei conti del tipo richiesto."},
        {"a supplier as transitory customer",
         [](Autofattura& a) { a.clienteTransitorio = QStringLiteral("Fornitore UE"); },
         "\"Fornitore UE\" non è un conto del piano dei conti del tipo richiesto."},
        {"a clearing entry that does not balance", [](Autofattura& a) { a.giroconto[1].dare = C(99999); },
         "Il giroconto non è bilanciato: dare 1219,99, avere 1220,00."},
        {"a self-invoice VAT apart from the purchase's", [](Autofattura& a) { a.rigaVendita.imposta = C(0); },
         "L'imponibile e l'imposta dell'autofattura devono essere quelli della fattura d'acquisto."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.come);
        Autofattura a = ReverseCharge(100000, 22000);
        c.cambia(a);
        const std::string prima = IstantaneaCartella(cartella.percorso());
        const EsitoAutofattura e = RegistraAutofattura(AutofatturaReverseCharge(), a);
        EXPECT_EQ(e.esito.esito, EsitoScrittura::Errore);
        EXPECT_EQ(e.esito.errore.testo, QString::fromUtf8(c.messaggio));
        // Nothing was written, the counters included, so each case can use protocol 43 and
        // self-invoice 101 again.
        EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
    }
}

TEST_F(Autofatture, NumbersTakenMeanwhileWriteNothing) {
    // Another workstation registered protocol 43 and self-invoice 101 after the form proposed them.
    Autofattura altra = ReverseCharge(1000, 220);
    altra.condizione.clear();
    ASSERT_EQ(RegistraAutofattura(AutofatturaReverseCharge(), altra).esito.esito, EsitoScrittura::Registrata);
    // With 43 in the register and the counter at 40, the number offered below is 44, the one after
    // the refused protocol, and not 41 from the counter.
    contatore("prot1", 40);  // the counter below what was used: never lowered by the next save

    const std::string prima = IstantaneaCartella(cartella.percorso());
    Autofattura a = ReverseCharge(100000, 22000);
    // A free self-invoice number leaves the protocol as the sole conflict of this attempt.
    a.numeroAutofattura = QStringLiteral("102");
    EsitoAutofattura e = RegistraAutofattura(AutofatturaReverseCharge(), a);
    ASSERT_EQ(e.esito.esito, EsitoScrittura::ProtocolloOccupato);
    EXPECT_EQ(e.esito.numeroLibero, 44);
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);

    // Yes: the first free protocol everywhere it is carried.
    a.protocollo = QString::number(e.esito.numeroLibero);
    // Now the protocol is free and the self-invoice number is the one taken; it gets an outcome of
    // its own, and no free number is read from it.
    a.numeroAutofattura = QStringLiteral("101");
    e = RegistraAutofattura(AutofatturaReverseCharge(), a);
    EXPECT_EQ(e.esito.esito, EsitoScrittura::FatturaGiaRegistrata);
    EXPECT_EQ(IstantaneaCartella(cartella.percorso()), prima);
    a.numeroAutofattura = QStringLiteral("102");
    e = RegistraAutofattura(AutofatturaReverseCharge(), a);
    ASSERT_EQ(e.esito.esito, EsitoScrittura::Registrata);
    EXPECT_EQ(e.esito.numeroProtocollo, "44");
    // Journal keys are the line number in eight digits with leading zeros. The registration number
    // is that of its first line, so it leads straight to the supplier's line.
    EXPECT_EQ(RigaGiornale(QStringLiteral("%1").arg(e.numeroAcquisto.toInt(), 8, 10, QLatin1Char('0'))).protocollo, "00044");
    // A protocol above the counter raises it, from 40 to 44.
    EXPECT_EQ(valore("prot1"), 44);

    // A protocol below the counter leaves it where it is.
    Autofattura bassa = ReverseCharge(2000, 440);
    // 30 is free in the register and may be used, but it is below the counter.
    bassa.protocollo = QStringLiteral("30");
    bassa.numeroAutofattura = QStringLiteral("103");
    ASSERT_EQ(RegistraAutofattura(AutofatturaReverseCharge(), bassa).esito.esito, EsitoScrittura::Registrata);
    EXPECT_EQ(valore("prot1"), 44);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Autofatture, AFailureAnywhereLeavesTheFilesAsTheyWere) {
    Autofattura a = ReverseCharge(100000, 22000);
    int tagli = 0;
    // Each attempt uses the same protocol and self-invoice number. Had a cut attempt left its
    // register records behind, the next would be refused as already registered and the save would
    // not go through.
    EXPECT_TRUE(OgniChiamataTagliata(
        cartella.percorso(), servizi,
        [&] {
            const EsitoAutofattura e = RegistraAutofattura(AutofatturaReverseCharge(), a);
            RiportaRegistrazione(e.esito);
            return e.esito.esito == EsitoScrittura::Registrata;
        },
        &tagli));
    EXPECT_GT(tagli, 60);  // cut in the clearing entry too
    // The three registrations of the one completed save, three lines each; the cut attempts added
    // none.
    EXPECT_EQ(RigheGiornaleScritte().size(), 9u);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Autofatture, TheClearingDescriptionIsKeptWholeThroughATemporaryFile) {
    const TipoAutofattura& tipo = AutofatturaReverseCharge();
    EXPECT_EQ(LeggiDescrizioneGiroconto(tipo), "Giroconto");  // no file yet
    struct Caso {
        const char* scritta;
        const char* letta;
    };
    // The comma must not cut the text when it is read back, an empty description falls back to
    // "Giroconto", and the accented letter has to survive the round trip.
    for (const Caso& c : {Caso{"Giroconto IVA, reverse charge", "Giroconto IVA, reverse charge"},
                          Caso{"", "Giroconto"}, Caso{"Storno è fatto", "Storno è fatto"}}) {
        ASSERT_TRUE(ScriviDescrizioneGiroconto(tipo, QString::fromUtf8(c.scritta)));
        EXPECT_EQ(LeggiDescrizioneGiroconto(tipo), QString::fromUtf8(c.letta));
    }
    QFile file(datiSessione().cartellaDati + QStringLiteral("mcrev.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds just the last description: each save replaces the content. The text is in
    // UTF-8, where the accented letter takes two bytes, and ends with CR LF; the file is opened
    // without text mode so that both can be seen.
    EXPECT_EQ(file.readAll(), QByteArray("Storno \xc3\xa8 fatto\r\n"));
    // The two kinds keep their own files.
    EXPECT_EQ(LeggiDescrizioneGiroconto(AutofatturaIntracomunitaria()), "Giroconto");
}

}  // namespace
