// Credit notes and receipts as the posting engine writes them: the supplier note of a small company with
// deferred and non-deductible VAT, the receipts of a day, a customer note's number per register, the split of
// a gross amount and a revision saved unchanged.
#include "valori_prova.h"
#include "../posting/registrazioni_prova.h"
#include "azienda_giornale_prova.h"

#include "archive/sessione.h"
#include "common/controlli/memorie.h"
#include "common/posting/righe_iva.h"
#include "journal/corrispettivi.h"
#include "journal/fattura.h"
#include "journal/revisione_prima_nota.h"

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Builds sample registrations, posts them through ScriviRegistrazione and reads the archives back
// to compare journal lines, VAT register rows, deferred items, due dates and counters with fixed
// values. Three builders in the fixture return fresh registrations, which the tests post as they
// are or alter first. The fixture prepares the 2012 company before a test and checks that its
// books agree after it. Amounts are compared in cents, and the order of the journal lines counts.
// The gross amount split needs no company and is tested on plain numbers, outside the fixture.
const QString RossiSrl = QStringLiteral("00120");
const QString Merci = QStringLiteral("00200");
const QString Auto = QStringLiteral("00210");
const QString Cassa2012 = QStringLiteral("00050");
const QString Ricavi = QStringLiteral("00410");

// Year 2012; codes "22" and "10" of the installation and "I1" (22 %, wholly non-deductible); a supplier with
// a payment condition at 30 days, two cost accounts, a cash and a revenue account.
struct NoteCredito : AziendaGiornale {
    void SetUp() override {
        preparaAzienda(QStringLiteral("2012"));
        aggiungiConto(RossiSrl, "ROSSI SRL", "f", "00002", "00006", "Rimessa diretta 30 gg d.f.");
        aggiungiConto(Merci, "Merci c/acquisti", "s", "00004", "00010");
        aggiungiConto(Auto, "Spese auto", "s", "00004", "00010");
        aggiungiConto(Cassa2012, "Cassa contanti", "s", "00001", "00056");
        aggiungiConto(Ricavi, "Ricavi corrispettivi", "s", "00003", "00009");
        // The last two numbers are the rate and the non-deductible percentage: at 100 the whole
        // VAT of a row under this code is a cost.
        aggiungiCodiceIva("30", "I1", 22, 100, "Iva 22% indetraibile");
        // Both counters stand one below the number the sample registrations carry, so posting
        // protocol 42 and receipt 57 moves them on by one, which the tests then read back.
        contatore("prot1", 41);
        contatore("co1", 56);
    }
    // Runs after each test of the fixture, so a test that rewrites a record by hand must still
    // leave books that pass this check.
    void TearDown() override { EXPECT_TRUE(ContabilitaCoerente()); }

    // A supplier note of 183,00: 100,00 + 22,00 on a deductible code and 50,00 + 11,00 on a
    // non-deductible one. The amounts are given positive; it is the engine that turns the signs in
    // the registers. The reference date and number name the invoice being credited, not the note
    // itself.
    static Registrazione NotaRossi() {
        Registrazione r;
        r.tipoOperazione = QStringLiteral("ca");
        r.dataRegistrazione = QStringLiteral("20/03/2012");
        r.dataDocumento = QStringLiteral("18/03/2012");
        r.numeroDocumento = QStringLiteral("NC7");
        r.protocollo = QStringLiteral("42");
        r.registroIva = QStringLiteral("1");
        r.descrizione = QStringLiteral("Nota credito");
        r.origine = 2;
        r.conto = RossiSrl;
        r.dataRiferimento = QStringLiteral("20120310");
        r.numeroRiferimento = QStringLiteral("F15");
        r.righe = {RigaIva(Merci, "22", 10000, 2200), RigaIva(Auto, "I1", 5000, 1100)};
        r.totale = C(18300);
        return r;
    }

    // Receipts of 177,00 at two rates on one revenue account. The document date is in March and
    // the registration date in April, so that a test can tell which of the two decides the month
    // in the register.
    static Registrazione Corrispettivo() {
        Registrazione r;
        r.tipoOperazione = QStringLiteral("co");
        r.dataRegistrazione = QStringLiteral("05/04/2012");
        r.dataDocumento = QStringLiteral("31/03/2012");
        r.numeroDocumento = QStringLiteral("57");
        r.registroIva = QStringLiteral("1");
        r.descrizione = QStringLiteral("Corrispettivo");
        r.conto = Cassa2012;
        r.righe = {RigaIva(Ricavi, "22", 10000, 2200), RigaIva(Ricavi, "10", 5000, 500)};
        r.totale = C(17700);
        r.memorizzaContropartita = true;
        return r;
    }

    // A customer note of 122,00 whose register and number the caller picks. It sets no document
    // date, and the invoice it refers to is of the previous year, 2011.
    static Registrazione NotaCliente(const char* registro, const char* numero) {
        Registrazione r;
        r.tipoOperazione = QStringLiteral("cv");
        r.dataRegistrazione = QStringLiteral("12/04/2012");
        r.numeroDocumento = QLatin1String(numero);
        r.registroIva = QLatin1String(registro);
        r.descrizione = QStringLiteral("Nota credito");
        r.conto = Rossi;
        r.dataRiferimento = QStringLiteral("20111220");
        r.numeroRiferimento = QStringLiteral("31");
        r.righe = {RigaIva(Vendite, "22", 10000, 2200)};
        r.totale = C(12200);
        return r;
    }
};

// One expected journal line, with debit (dare) and credit (avere) in cents; the side not used is
// 0.
struct Linea {
    QString conto;
    qint64 dare, avere;
    const char* descrizione;
    const char* tipo;
};

// Compares line by line in the order written, so a caller must list the lines as the engine emits
// them. The size is checked first because the loop indexes both vectors; a mismatch ends this
// function, not the test that called it. The index printed with a failure tells which line
// differs.
void ControllaLinee(const std::vector<RecMC>& scritte, const std::vector<Linea>& attese) {
    ASSERT_EQ(scritte.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(scritte[i].conto, attese[i].conto) << i;
        EXPECT_EQ(InCentesimi(scritte[i].importoDare), attese[i].dare) << i;
        EXPECT_EQ(InCentesimi(scritte[i].importoAvere), attese[i].avere) << i;
        EXPECT_EQ(scritte[i].descrizione, QString::fromUtf8(attese[i].descrizione)) << i;
        EXPECT_EQ(scritte[i].tipoOperazione, QLatin1String(attese[i].tipo)) << i;
    }
}

TEST_F(NoteCredito, TheSupplierNoteCreditsCostsAndVatAndRefersItsPartyLineToTheInvoice) {
    const EsitoRegistrazione esito = ScriviRegistrazione(NotaRossi());
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata) << esito.errore.testo.toStdString();
    const auto linee = RigheGiornaleScritte();
    // The debit of 18300 equals the credits 10000 + 5000 + 2200 + 1100. The VAT falls on two
    // accounts: 00026 takes that of code 22, 00014 the non-deductible part.
    ControllaLinee(linee, {{RossiSrl, 18300, 0, "Nota credito", "ca"},
                           {Merci, 0, 10000, "Nota credito", "ca"},
                           {Auto, 0, 5000, "Nota credito", "ca"},
                           {QStringLiteral("00026"), 0, 2200, "Nota credito", "ca"},
                           {QStringLiteral("00014"), 0, 1100, "Nota credito", "ca"}});
    // The supplier line is the invoice's open item; the others carry the note's own document.
    EXPECT_EQ(linee[0].riferimentoPartita, RossiSrl + "20120310F15");
    // The key is account, date and number: the note's own document date of 18 March with NC7,
    // where the supplier line has the invoice's 10 March with F15.
    EXPECT_EQ(linee[1].riferimentoPartita, Merci + "20120318NC7");
    for (const RecMC& l : linee) {
        EXPECT_EQ(l.origine, 2);
        // Protocol 42 is stored padded to five digits, and to six after the registration date in
        // the date key.
        EXPECT_EQ(l.protocollo, "00042");
        EXPECT_EQ(l.chiaveData, "20120320000042");
        EXPECT_EQ(l.numeroRegistrazione, esito.numeroRegistrazione);
    }

    // Register rows negated; only the fully deductible code is marked deferred.
    const auto ia = TuttiIRecord(sessione().ia, ApriIA, ChiudiIA);
    ASSERT_EQ(ia.size(), 2u);
    EXPECT_EQ(InCentesimi(ia[0].imponibile), -10000);
    EXPECT_EQ(InCentesimi(ia[0].imposta), -2200);
    // The "x" after the register number is the mark of deferral; the non-deductible row keeps the
    // bare number.
    EXPECT_EQ(ia[0].registro, "1x");
    EXPECT_EQ(InCentesimi(ia[1].imponibile), -5000);
    EXPECT_EQ(InCentesimi(ia[1].imposta), -1100);
    EXPECT_EQ(ia[1].registro, "1");
    for (const RecIA& r : ia) {
        EXPECT_EQ(r.chiaveRegistroProtocollo, "100042");
        EXPECT_EQ(r.annoRiferimento, "2012");
        EXPECT_EQ(r.mese, "03");
        EXPECT_EQ(r.dataRegistrazione, "20/03/2012");
    }

    // One deferred item of the deductible rows, negated, though the condition has its own instalments.
    const auto voci = TuttiIRecord(sessione().if_, ApriIF, ChiudiIF);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(InCentesimi(voci[0].imponibile), -10000);
    EXPECT_EQ(InCentesimi(voci[0].imposta), -2200);
    // Taxable amount and VAT cover the deductible row alone, but the instalment is the whole note:
    // 10000 + 2200 + 5000 + 1100 = 18300, negated.
    EXPECT_EQ(InCentesimi(voci[0].importoRata), -18300);
    EXPECT_EQ(voci[0].protocollo, "00042");

    // One due date at sight for minus the total.
    const auto scadenze = TuttiIRecord(sessione().sf, ApriSF, ChiudiSF);
    ASSERT_EQ(scadenze.size(), 1u);
    EXPECT_EQ(InCentesimi(scadenze[0].importo), -18300);
    // This is the document date, 18 March: neither the registration date nor the 30 days of the
    // supplier's condition come into it.
    EXPECT_EQ(scadenze[0].dataScadenza, "20120318");

    // A false result means the record was found; it is then read from pr.r. The counter has gone
    // from 41 to 42.
    ASSERT_FALSE(sessione().pr.trova(ChiaveNome, QStringLiteral("prot1")));
    EXPECT_EQ(sessione().pr.r.valore, 42);
}

TEST_F(NoteCredito, WithTheNonDeductibleCostParameterTheVatGoesOnTheCostAccountUnderItsOwnCode) {
    Sessione& s = sessione();
    s.param.r.costoIvaIndetraibile = QStringLiteral("s");
    ASSERT_EQ(ScriviRegistrazione(NotaRossi()).esito, EsitoScrittura::Registrata);
    const auto linee = RigheGiornaleScritte();
    ASSERT_EQ(linee.size(), 5u);
    // The fifth line moves from account 00014 to the cost account itself. It stays a line of its
    // own, with its own type and description, and is not added to the 5000 already credited there.
    ControllaLinee({linee[4]}, {{Auto, 0, 1100, "Nota credito (Iva ind.)", "nc"}});
    s.param.r.costoIvaIndetraibile.clear();
}

TEST_F(NoteCredito, ReceiptsCreditRevenueAndVatAndEnterTheRegisterInTheDocumentsMonth) {
    const EsitoRegistrazione esito = ScriviRegistrazione(Corrispettivo());
    ASSERT_EQ(esito.esito, EsitoScrittura::Registrata) << esito.errore.testo.toStdString();
    EXPECT_EQ(esito.numeroProtocollo, "57");
    const auto linee = RigheGiornaleScritte();
    // The two rows share an account and come out as one line, 10000 + 5000 = 15000; their VAT is
    // likewise summed, 2200 + 500 = 2700.
    ControllaLinee(linee, {{Cassa2012, 17700, 0, "Corrispettivo", "co"},
                           {Ricavi, 0, 15000, "Corrispettivo", "co"},
                           {QStringLiteral("00013"), 0, 2700, "Corrispettivo", "co"}});
    EXPECT_EQ(linee[0].numeroDocumento, "000057");
    const auto ic = TuttiIRecord(sessione().ic, ApriIC, ChiudiIC);
    ASSERT_EQ(ic.size(), 2u);
    for (const RecIC& r : ic) {
        // The register pads the number to five digits while the journal pads it to six. Month and
        // date come from the document, 31 March, not from the registration in April.
        EXPECT_EQ(r.numero, "00057");
        EXPECT_EQ(r.mese, "03");
        EXPECT_EQ(r.data, "20120331");
    }
    EXPECT_EQ(InCentesimi(ic[1].imposta), 500);
    EXPECT_EQ(ic[1].aliquota, " 10");
    ASSERT_FALSE(sessione().pr.trova(ChiaveNome, QStringLiteral("co1")));
    EXPECT_EQ(sessione().pr.r.valore, 57);
    RecNX memoria;
    // The registration asked for its counter-account to be remembered. With two rows on the same
    // account, the code kept is that of the first, 22, not 10.
    ASSERT_EQ(LeggiContropartita(QStringLiteral("CO00000"), memoria), Lettura::Trovato);
    EXPECT_EQ(memoria.conto, Ricavi);
    EXPECT_EQ(memoria.codiceIva, "22");
    // A receipt number is looked up within its register, so 57 is taken in register 1 and free in
    // register 2.
    EXPECT_EQ(NumeroCorrispettivoRegistrato(QStringLiteral("1"), QStringLiteral("57")), Lettura::Trovato);
    EXPECT_EQ(NumeroCorrispettivoRegistrato(QStringLiteral("2"), QStringLiteral("57")), Lettura::Assente);

    // The same number again: the first free one is offered; a number beyond five digits is refused.
    EXPECT_EQ(ScriviRegistrazione(Corrispettivo()).esito, EsitoScrittura::ProtocolloOccupato);
    Registrazione lungo = Corrispettivo();
    lungo.numeroDocumento = QStringLiteral("100000");
    EXPECT_EQ(ScriviRegistrazione(lungo).esito, EsitoScrittura::Errore);
}

TEST_F(NoteCredito, ANegativeReceiptsVatTotalIsWrittenOnTheDebitSide) {
    Registrazione r = Corrispettivo();
    r.righe = {RigaIva(Ricavi, "22", -10000, -2200)};
    r.totale = C(-12200);
    ASSERT_EQ(ScriviRegistrazione(r).esito, EsitoScrittura::Registrata);
    // No negative amount reaches the journal: -12200 due on the debit side becomes 12200 in
    // credit, and revenue and VAT cross over to debit in the same way.
    ControllaLinee(RigheGiornaleScritte(), {{Cassa2012, 0, 12200, "Corrispettivo", "co"},
                                            {Ricavi, 10000, 0, "Corrispettivo", "co"},
                                            {QStringLiteral("00013"), 2200, 0, "Corrispettivo", "co"}});
}

TEST_F(NoteCredito, ACustomerNotesNumberIsRefusedInItsRegisterAndTakenInAnother) {
    const EsitoRegistrazione prima = ScriviRegistrazione(NotaCliente("1", "8"));
    ASSERT_EQ(prima.esito, EsitoScrittura::Registrata) << prima.errore.testo.toStdString();
    const auto linee = RigheGiornaleScritte();
    ControllaLinee(linee, {{Rossi, 0, 12200, "Nota credito", "cv"},
                           {Vendite, 10000, 0, "Nota credito", "cv"},
                           {QStringLiteral("00012"), 2200, 0, "Nota credito", "cv"}});
    // A numeric document number is padded to six digits in the key, 31 to 000031, whereas the
    // supplier's F15 stays as typed. The revenue line falls back on the registration date, as the
    // note has no document date.
    EXPECT_EQ(linee[0].riferimentoPartita, Rossi + "20111220000031");
    EXPECT_EQ(linee[1].riferimentoPartita, Vendite + "20120412000008");
    const auto iv = TuttiIRecord(sessione().iv, ApriIV, ChiudiIV);
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(InCentesimi(iv[0].imponibile), -10000);
    EXPECT_EQ(InCentesimi(iv[0].imposta), -2200);
    // The field holds the registration date followed directly by the year of the invoice referred
    // to, 2011.
    EXPECT_EQ(iv[0].dataRegistrazione, "12/04/20122011");

    EXPECT_EQ(ScriviRegistrazione(NotaCliente("1", "8")).esito, EsitoScrittura::FatturaGiaRegistrata);
    EXPECT_EQ(ScriviRegistrazione(NotaCliente("2", "8")).esito, EsitoScrittura::Registrata);
}

TEST_F(NoteCredito, ARevisionSavedUnchangedKeepsTheBooksUnderANewNumber) {
    const EsitoRegistrazione prima = ScriviRegistrazione(NotaRossi());
    ASSERT_EQ(prima.esito, EsitoScrittura::Registrata);
    // Leaves the registration number out, since a revision gets a new one and would otherwise
    // never compare equal.
    auto senzaNumero = [] {
        std::vector<std::tuple<QString, qint64, qint64, QString>> v;
        for (const RecMC& l : RigheGiornaleScritte())
            v.emplace_back(l.conto, InCentesimi(l.importoDare), InCentesimi(l.importoAvere), l.riferimentoPartita);
        return v;
    };
    const auto prime = senzaNumero();
    // A copy taken before the revision, to show that undoing and rewriting the note brings the
    // supplier's balance back to the same figure.
    const RecPC fornitore = LeggiConto(RossiSrl);
    Registrazione revisione = NotaRossi();
    // Marks the registration as a replacement; it carries the same protocol and document number as
    // the one it replaces.
    revisione.sostituisce = prima.numeroRegistrazione;
    const EsitoRegistrazione seconda = ScriviRegistrazione(revisione);
    ASSERT_EQ(seconda.esito, EsitoScrittura::Registrata) << seconda.errore.testo.toStdString();
    EXPECT_NE(seconda.numeroRegistrazione, prima.numeroRegistrazione);
    EXPECT_EQ(senzaNumero(), prime);
    EXPECT_EQ(LeggiConto(RossiSrl).saldoFinale, fornitore.saldoFinale);
    // The old rows must go as the new ones come: if they stayed, the counts would be 4, 2 and 2.
    EXPECT_EQ(TuttiIRecord(sessione().ia, ApriIA, ChiudiIA).size(), 2u);
    EXPECT_EQ(TuttiIRecord(sessione().if_, ApriIF, ChiudiIF).size(), 1u);
    EXPECT_EQ(TuttiIRecord(sessione().sf, ApriSF, ChiudiSF).size(), 1u);
}

TEST_F(NoteCredito, ANoteWithItsDueDateSettledOrItsDeferredItemCollectedIsNotReopened) {
    for (const bool scadenza : {true, false}) {
        SCOPED_TRACE(scadenza ? "due date settled" : "deferred item collected");
        Sessione& s = sessione();
        Registrazione nota = NotaRossi();
        // The note of the first pass is still in the books during the second, so the second needs
        // a protocol and a document number of its own.
        nota.protocollo = scadenza ? QStringLiteral("42") : QStringLiteral("43");
        nota.numeroDocumento = scadenza ? QStringLiteral("NC7") : QStringLiteral("NC8");
        const EsitoRegistrazione esito = ScriviRegistrazione(nota);
        ASSERT_EQ(esito.esito, EsitoScrittura::Registrata);
        PrimaRiga prima;
        ASSERT_EQ(PrimaRigaRegistrazione(esito.numeroRegistrazione, prima), Lettura::Trovato);
        QString data, numero;
        RiferimentoNota(prima, data, numero);
        EXPECT_EQ(data, "10/03/2012");
        EXPECT_EQ(numero, "F15");
        EXPECT_EQ(FatturaMovimentata(prima), Lettura::Assente);
        // Closes one record by hand, as a payment or collection would. The callback returns true
        // to go on and false to stop at the record wanted. Records with a protocol are matched on
        // it, in the stored five-digit form; the others are taken at the first one without a
        // settlement date.
        auto chiudi = [](auto& archivio, auto apri, auto chiudiArchivio, const QString& protocollo) {
            ASSERT_FALSE(apri(Dove::current()));
            QString nome;
            std::remove_reference_t<decltype(archivio.r)> voce;
            ASSERT_FALSE(archivio.scorri(ChiaveNome, [&](const auto& v) {
                if constexpr (requires { v.protocollo; }) {
                    if (v.protocollo != protocollo) return true;
                } else if (!v.dataSaldo.isEmpty()) {
                    return true;
                }
                nome = archivio.nome;
                voce = v;
                return false;
            }));
            ASSERT_FALSE(nome.isEmpty());
            // Starting from a copy of the record found, the rewrite changes nothing but the date.
            archivio.r2 = voce;
            if constexpr (requires { voce.dataIncasso; }) archivio.r2.dataIncasso = QStringLiteral("20120401");
            else archivio.r2.dataSaldo = QStringLiteral("20120401");
            ASSERT_FALSE(archivio.put(nome, PutRiscrivi));
            chiudiArchivio();
        };
        if (scadenza) chiudi(s.sf, ApriSF, ChiudiSF, nota.protocollo);
        else chiudi(s.if_, ApriIF, ChiudiIF, QStringLiteral("00043"));
        EXPECT_EQ(FatturaMovimentata(prima), Lettura::Trovato);
    }
}

TEST(Scorporo, TheVatIsTakenOutOfTheGrossAmountAndTheCentGoesToTheVatWhenItMust) {
    struct Caso {
        qint64 lordo;
        double aliquota;
        qint64 imponibile, imposta;
    };
    const Caso casi[] = {
        {1006, 22, 824, 182},      // 8,25 + 1,81 first; the VAT of 8,25 is 1,82: the cent moves
        {12200, 22, 10000, 2200},  // exact
        {824, 22, 675, 149},       // the taxable amount split again
        {-1006, 22, -824, -182},   // a negative amount mirrors the positive one
        {10000, 0, 10000, 0},      // rate 0 leaves it whole
    };
    for (const Caso& c : casi) {
        const ImportoScorporato s = Scorporo(C(c.lordo), c.aliquota);
        EXPECT_EQ(s.imponibile, C(c.imponibile)) << c.lordo;
        EXPECT_EQ(s.imposta, C(c.imposta)) << c.lordo;
    }
    // Without the split the VAT of 8,25 at 22 % is 1,82, and of -10,05 at 10 % -1,01.
    EXPECT_EQ(C(825).iva(22), C(182));
    EXPECT_EQ(C(-1005).iva(10), C(-101));
}

}  // namespace
