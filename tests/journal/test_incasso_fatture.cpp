// Collections and payments of invoices: the checks of the form, the journal lines in their order, the due
// dates the rows settle, the save cut at every archive call, the open credit notes offered afterwards, and the
// deposits.
#include "valori_prova.h"
#include "common/posting/esito.h"
#include "guasti_prova.h"
#include "prima_nota_prova.h"
#include "programmi_prova.h"

#include "base/messaggio.h"
#include "common/controlli/memorie.h"
#include "common/posting/registrazione.h"
#include "archive/rapporto_errori.h"
#include "journal/incasso_fatture.h"
#include "righe_salvate_prova.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <functional>

using namespace plimo;
using namespace plimo::prova;

namespace {

// The saves as their windows make them: what a save gave is reported once it has ended.
EsitoRegistrazione Registra(const Incasso& in) {
    // The result is kept in a local because it is needed twice: RiportaRegistrazione turns it into
    // the messages the tests read from servizi_, and the caller compares its outcome.
    const EsitoRegistrazione esito = RegistraIncasso(in);
    RiportaRegistrazione(esito);
    return esito;
}
// Same two steps for a deposit. The overload lets tests of either kind call Registra and find the
// messages in the same place.
EsitoRegistrazione Registra(const Acconto& a) {
    const EsitoRegistrazione esito = RegistraAcconto(a);
    RiportaRegistrazione(esito);
    return esito;
}

// Shared ground for the collection and payment tests: a prepared company, due dates written
// straight into the archives, a form that is complete by default, and readers for what a save left
// behind. GoogleTest builds a new fixture for each test, so due date names can start again from 1
// in every test.
class Incassi : public ::testing::Test {
protected:
    void SetUp() override { PreparaAzienda(cartella_); }

    // Writes one due date for the account, among the customers' or the suppliers' according to the
    // side. `nome` is the numeric record name that NomeOttoCifre spells on eight digits (1 becomes
    // 00000001), `data` is yyyymmdd, `importo` is in cents and negative for a credit note. An
    // empty `saldo` leaves the due date open, a date marks it settled.
    static void Scadenza(LatoIncasso lato, qint32 nome, const QString& conto, const char* numero, const char* data,
                         qint64 importo, const char* saldo = "") {
        // The two sides live in separate archives with their own open and close functions, so
        // customer 1 and supplier 1 can exist together without clashing.
        if (lato == LatoIncasso::Clienti)
            ScriviScadenza(sessione().sd, ApriSD, ChiudiSD, nome, conto, QString::fromUtf8(numero), QLatin1String(data),
                           importo, QLatin1String(saldo));
        else
            ScriviScadenza(sessione().sf, ApriSF, ChiudiSF, nome, conto, QString::fromUtf8(numero), QLatin1String(data),
                           importo, QLatin1String(saldo));
    }

    // Settlement marks by record name.
    static std::map<QString, QString> Saldi(LatoIncasso lato) {
        // An open due date appears in the map with an empty string, while a deleted one has no
        // entry at all. Tests that expect a deletion must therefore use find or count, since at()
        // throws on a missing name.
        std::map<QString, QString> saldi;
        // A generic lambda because the two archives hold different record types. The record name
        // is taken from the archive during the scan, not from the record passed to the callback.
        auto raccogli = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
            EXPECT_FALSE(apri(Dove::current()));
            EXPECT_EQ(archivio.scorri(ChiaveNome, [&](const auto& r) {
                saldi[archivio.nome] = r.dataSaldo;
                return true;
            }), 0);
            // Closed before returning, so that a save or another reader called next opens the
            // archive for itself.
            chiudi();
        };
        if (lato == LatoIncasso::Clienti) raccogli(sessione().sd, ApriSD, ChiudiSD);
        else raccogli(sessione().sf, ApriSF, ChiudiSF);
        return saldi;
    }

    // A row for an invoice dated 15/01/2024, amounts in cents. With `nome` empty the row behaves
    // as typed by hand and finds its due date by number; with a record name it stands for a row
    // filled from the list.
    static RigaIncasso Riga(const char* numero, qint64 importo, qint64 abbuono = 0, const char* scadenza = "15/02/2024",
                            const char* nome = "") {
        return {QString::fromUtf8(numero), QStringLiteral("15/01/2024"), true, C(importo), C(abbuono),
                QLatin1String(scadenza), QLatin1String(nome)};
    }

    // A complete form registered on 20/03/2024 as document 7. `importo` is the money that changes
    // hands, so it must equal the sum of the row amounts without their discounts: rows of 600,00
    // and 380,00 with a 20,00 discount need 980,00. The document date is left empty on purpose,
    // which both the checks and the save accept.
    static Incasso Modulo(LatoIncasso lato, qint64 importo, std::vector<RigaIncasso> righe) {
        Incasso in;
        in.lato = lato;
        in.dataRegistrazione = QStringLiteral("20/03/2024");
        in.numeroDocumento = QStringLiteral("7");
        in.descrizione = QLatin1String(RegoleDi(lato).descrizione);
        in.parte = lato == LatoIncasso::Clienti ? QStringLiteral("Rossi Mario") : QStringLiteral("Bianchi srl");
        in.importo = C(importo);
        in.contropartita = QStringLiteral("Cassa");
        in.righe = std::move(righe);
        return in;
    }

    // A journal line cut down to what the order tests compare, with its amounts in cents.
    struct Linea {
        QString conto;
        qint64 dare, avere;
        bool abbuono;
    };
    // Gives the planned journal lines without calling the save, so line order can be tested with
    // no due dates stored. The party's account follows the side and the counterpart is always
    // Cassa, whatever the form names.
    static std::vector<Linea> Piano(const Incasso& in) {
        const QString parte = in.lato == LatoIncasso::Clienti ? Rossi : Bianchi;
        std::vector<RigaRegistrazione> righe;
        EXPECT_EQ(RigheGiornale(RegistrazioneIncasso(in, parte, Cassa), righe), 0);
        std::vector<Linea> linee;
        // Nothing in the line itself flags a discount here: it is recognised by the "(abbuono)"
        // ending of its description, so changing that text would break the order test.
        for (const auto& r : righe)
            linee.push_back({r.conto, r.dare.centesimi(), r.avere.centesimi(), r.descrizione.endsWith("(abbuono)")});
        return linee;
    }

    // Collects the messages shown during a test. They pile up until cleared, so a test that counts
    // them clears the list first or reads the last one.
    ServiziProva servizi_;
    // Declared after servizi_, hence destroyed before it.
    CartellaProva cartella_;
};

// Also covers the document number and key of a payment, the rows kept with the registration and
// the counterpart remembered for the supplier.
TEST_F(Incassi, PaymentOfTwoInvoicesWithADiscountWritesTheLinesInOrderAndSettlesBoth) {
    const QString Abbuoni = QStringLiteral("00015");
    struct Caso {
        qint64 seconda, abbuono, totale;
        std::vector<std::tuple<QString, qint64, qint64>> attese;
    };
    // A/2 is worth 400,00. Paid 380,00 with a discount of 20,00, the supplier is debited 600,00 +
    // 380,00 + 20,00 = 1.000,00 against 980,00 from Cassa and 20,00 on the discount account. Paid
    // 405,00 with a discount of -5,00, the discount pair changes sides: 600,00 + 405,00 + 5,00 on
    // one side, 1.005,00 + 5,00 on the other.
    const Caso casi[] = {
        {38000, 2000, 98000,
         {{Cassa, 0, 98000}, {Bianchi, 60000, 0}, {Bianchi, 38000, 0}, {Bianchi, 2000, 0}, {Abbuoni, 0, 2000}}},
        {40500, -500, 100500,
         {{Cassa, 0, 100500}, {Bianchi, 60000, 0}, {Bianchi, 40500, 0}, {Bianchi, 0, 500}, {Abbuoni, 500, 0}}},
    };
    // The counter runs on across the cases, giving names 1 and 2, then 3 and 4. The invoice
    // numbers repeat, so the second case must settle the new A/1 and A/2 while those of the first
    // case are already settled.
    qint32 nome = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.abbuono);
        const qint32 prima = nome++, seconda = nome++;
        Scadenza(LatoIncasso::Fornitori, prima, Bianchi, "A/1", "20240215", 60000);
        Scadenza(LatoIncasso::Fornitori, seconda, Bianchi, "A/2", "20240215", 40000);
        const Incasso in = Modulo(LatoIncasso::Fornitori, c.totale,
                                  {Riga("A/1", 60000), Riga("A/2", c.seconda, c.abbuono)});
        // The journal keeps the lines of the previous case, so their count is taken before the
        // save and that many are dropped from the front afterwards: 0 in the first case, 5 in the
        // second.
        const auto scritteprima = RigheGiornaleScritte().size();
        ASSERT_EQ(Registra(in).esito, EsitoScrittura::Registrata);
        EXPECT_TRUE(servizi_.messaggi.empty());
        auto righe = RigheGiornaleScritte();
        righe.erase(righe.begin(), righe.begin() + static_cast<long>(scritteprima));
        EXPECT_EQ(LineeInCentesimi(righe), c.attese);
        qint64 dare = 0, avere = 0;
        for (const auto& r : righe) {
            dare += InCentesimi(r.importoDare);
            avere += InCentesimi(r.importoAvere);
            EXPECT_EQ(r.tipoOperazione, "pf");
            // For a payment the key is the registration date followed by 99990, and the document
            // number stays "7" as typed. A collection instead pads the number and puts it in the
            // key.
            EXPECT_EQ(r.chiaveData, "2024032099990");
            EXPECT_EQ(r.numeroDocumento, "7");
        }
        EXPECT_EQ(dare, avere);
        // The reference is the account, the invoice date as yyyymmdd and the invoice number. The
        // discount line in righe[3] must carry the same one as the payment line, or the discount
        // would not count against invoice A/2.
        EXPECT_EQ(righe[2].riferimentoPartita, Bianchi + "20240115A/2");
        EXPECT_EQ(righe[3].riferimentoPartita, Bianchi + "20240115A/2");
        EXPECT_EQ(righe[3].descrizione, "Pagamento fattura (abbuono)");
        const auto saldi = Saldi(LatoIncasso::Fornitori);
        EXPECT_EQ(saldi.at(NomeOttoCifre(prima)), "20240320");
        EXPECT_EQ(saldi.at(NomeOttoCifre(seconda)), "20240320");
        // Two saved rows for five journal lines: what is kept is the form's rows, with the date as
        // typed, and the discount does not become a row of its own.
        const auto salvate = prova::RigheSalvate(righe[0].numeroRegistrazione);
        ASSERT_EQ(salvate.size(), 2u);
        EXPECT_EQ(salvate[1].colonna1, "A/2");
        EXPECT_EQ(salvate[1].colonna2, "15/01/2024");
    }
    EXPECT_EQ(casi[0].attese.size(), 5u);
    // The save also remembers the counterpart used, under "PF" followed by the supplier's account.
    RecNX memoria;
    ASSERT_EQ(LeggiContropartita(QStringLiteral("PF") + Bianchi, memoria), Lettura::Trovato);
    EXPECT_EQ(memoria.conto, Cassa);
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Incassi, CollectionLinesComeRowsFirstThenPositiveThenNegativeDiscountPairs) {
    const QString A = QStringLiteral("00020");
    struct Caso {
        qint64 abbuono0, abbuono2;
        std::vector<int> ordine;  // rows of the discount pairs, in the order written
    };
    // The discounts sit on the first and third rows. Both positive, their pairs follow row order,
    // 0 then 2; with -1,00 on the first row, the positive pair of row 2 moves ahead of it.
    for (const Caso& c : {Caso{100, 300, {0, 2}}, Caso{-100, 300, {2, 0}}}) {
        SCOPED_TRACE(c.abbuono0);
        const Incasso in = Modulo(LatoIncasso::Clienti, 6000, {Riga("1", 1000, c.abbuono0), Riga("2", 2000),
                                                              Riga("3", 3000, c.abbuono2)});
        const auto linee = Piano(in);
        // One line for Cassa, three for the rows and two for each of the two discounts: 1 + 3 + 2
        // * 2 = 8.
        ASSERT_EQ(linee.size(), 8u);
        EXPECT_EQ(linee[0].conto, Cassa);
        EXPECT_EQ(linee[0].dare, 6000);
        // The rows were given 10,00, 20,00 and 30,00, so the amount of line i also proves its
        // position.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(linee[i].avere, 1000 * i);
        for (int p = 0; p < 2; ++p) {
            const qint64 abbuono = c.ordine[p] == 0 ? c.abbuono0 : c.abbuono2;
            const Linea& cliente = linee[4 + 2 * p];
            const Linea& conto = linee[5 + 2 * p];
            EXPECT_TRUE(cliente.abbuono);
            EXPECT_EQ(cliente.conto, Rossi);
            EXPECT_EQ(conto.conto, A);
            // A positive discount credits the customer and debits the discount account. A negative
            // one swaps the sides and is written with its absolute value, never as a negative
            // amount.
            EXPECT_EQ(abbuono > 0 ? cliente.avere : cliente.dare, std::abs(abbuono));
            EXPECT_EQ(abbuono > 0 ? conto.dare : conto.avere, std::abs(abbuono));
        }
    }
    // A negative row goes on the other side, so that journal and totals agree.
    const auto linee = Piano(Modulo(LatoIncasso::Clienti, 5000, {Riga("1", 6000), Riga("2", -1000)}));
    // Cassa receives 60,00 - 10,00 = 50,00, and the -10,00 row becomes a debit of 10,00, so 50,00
    // + 10,00 balances the 60,00 credited.
    ASSERT_EQ(linee.size(), 3u);
    EXPECT_EQ(linee[2].dare, 1000);
    EXPECT_EQ(linee[2].avere, 0);
}

TEST_F(Incassi, CollectionNumbersItsDocumentOnSixDigitsAndSettlesByNumberReadAsNumber) {
    // The customer's due date stores 100123 while the row says 123, and the two must still meet.
    // The reference written in the journal has a third form, 000123.
    Scadenza(LatoIncasso::Clienti, 1, Rossi, "100123", "20240215", 10000);
    Scadenza(LatoIncasso::Clienti, 2, Verdi, "100123", "20240215", 10000);  // another customer's
    ASSERT_EQ(Registra(Modulo(LatoIncasso::Clienti, 10000, {Riga("123", 10000)})).esito,
              EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].numeroDocumento, "000007");
    // The padded number goes into the key after the date, 20240320 then 000007, unlike a payment's
    // fixed ending.
    EXPECT_EQ(righe[0].chiaveData, "20240320000007");
    EXPECT_EQ(righe[1].riferimentoPartita, Rossi + "20240115000123");
    EXPECT_EQ(righe[1].tipoOperazione, "if");
    const auto saldi = Saldi(LatoIncasso::Clienti);
    EXPECT_EQ(saldi.at("00000001"), "20240320");
    // Same number but another account: the match needs the party too, so Verdi's due date stays
    // open.
    EXPECT_EQ(saldi.at("00000002"), "");
}

TEST_F(Incassi, ARowSettlesOnlyTheDueDateItNames) {
    // A supplier's number is compared as typed; a row from the list settles the very due date chosen; a row
    // without an amount settles nothing; one due date is settled once.
    Scadenza(LatoIncasso::Fornitori, 1, Bianchi, "12/a", "20240215", 10000);
    Scadenza(LatoIncasso::Fornitori, 2, Bianchi, " 12/A", "20240215", 10000);
    Scadenza(LatoIncasso::Fornitori, 3, Bianchi, "12/A", "20240215", 10000);
    Scadenza(LatoIncasso::Fornitori, 4, Bianchi, "12/A", "20240215", 10000);
    Scadenza(LatoIncasso::Fornitori, 5, Bianchi, "13", "20240215", 10000);
    Scadenza(LatoIncasso::Fornitori, 6, Bianchi, "14", "20240215", 10000);
    const Incasso in = Modulo(LatoIncasso::Fornitori, 30000,
                              {Riga("12/A", 10000), Riga("12/A", 10000, 0, "15/02/2024", "00000006"),
                               Riga("13", 0), Riga("12/A", 10000, 0, "15/02/2024", "00000006")});
    // Calls the choice of due dates directly, without a save. Row one skips 1 (lower case) and 2
    // (leading blank) and takes 3, leaving its twin 4 open. Row two names 6 and gets it although
    // that invoice is number 14, because the name wins over the number. Row three has amount 0, so
    // 5 is left alone. Row four names 6 again and adds nothing.
    QStringList nomi;
    ASSERT_EQ(ScadenzeDaSaldare(in, Bianchi, nomi), 0);
    EXPECT_EQ(nomi, (QStringList{"00000003", "00000006"}));
}

// The due dates are chosen inside the save's transaction: one that another workstation settled or deleted after
// the row was filled from the list refuses the save, named, and nothing is written.
TEST_F(Incassi, ADueDateSettledOrDeletedAtAnotherWorkstationBeforeTheSaveRefusesItNamingTheDueDate) {
    struct Caso {
        const char* azione;
        qint32 nome;
        std::optional<QString> saldo;  // the due date afterwards: settled by the other workstation, or gone
    };
    // Each case works on its own due date, 1 and 2, because the first is already settled when the
    // second runs.
    for (const Caso& c : {Caso{"salda", 1, QStringLiteral("20240318")}, Caso{"elimina", 2, std::nullopt}}) {
        SCOPED_TRACE(c.azione);
        const QString nome = NomeOttoCifre(c.nome);
        Scadenza(LatoIncasso::Clienti, c.nome, Rossi, "45", "20240215", 10000);
        // The row carries the record name, as one filled from the list does; that is what lets the
        // save notice that this very due date is gone instead of looking for another with number
        // 45.
        const RigaIncasso riga = Riga("45", 9000, 0, "15/02/2024", nome.toUtf8().constData());
        // A separate process plays the other workstation, so its change reaches the archives from
        // outside this program's session. It must end, with exit code 0, before the save starts.
        QProcess altra;
        altra.start(ProgrammaDiProva(QStringLiteral("prova_scadenza")),
                    {cartella_.percorso(), nome, QLatin1String(c.azione)});
        ASSERT_TRUE(altra.waitForFinished(120000));
        ASSERT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().constData();
        servizi_.messaggi.clear();
        // Taken after the other program has written, so any difference found later can come only
        // from the refused save.
        const std::string prima = IstantaneaCartella(cartella_.percorso());
        EXPECT_EQ(Registra(Modulo(LatoIncasso::Clienti, 9000, {riga})).esito, EsitoScrittura::Errore);
        EXPECT_EQ(IstantaneaCartella(cartella_.percorso()), prima);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, "La scadenza del 15/02/2024 della fattura 45 è stata saldata o eliminata "
                                              "nel frattempo: la registrazione non è stata effettuata.");
        const auto saldi = Saldi(LatoIncasso::Clienti);
        const auto trovata = saldi.find(nome);
        // A name missing from the map becomes nullopt, the expected state after "elimina". The
        // optional is spelled out because nullopt and a QString have no common type for the
        // conditional.
        EXPECT_EQ(trovata == saldi.end() ? std::nullopt : std::optional<QString>(trovata->second), c.saldo);
    }
}

// A due date named by the rows is settled in full whatever they collect (less than it, a part of a credit note,
// with or without a discount, by one row or two), without a question; the party's due date no row names stays
// open.
TEST_F(Incassi, ADueDateIsSettledInFullWhateverTheRowsCollect) {
    struct Caso {
        LatoIncasso lato;
        qint64 scadenza, riga, abbuono, seconda;  // seconda: a second row naming the same due date, 0 for none
    };
    // The rows cover 90,00 of 100,00 with no discount, with one that still falls short (95,00),
    // with one that reaches the full amount, and as two rows of 50,00 and 40,00. Then come half of
    // a credit note of -20,00 on either side, 1,00 of 100,00, and a full payment.
    const Caso casi[] = {
        {LatoIncasso::Clienti, 10000, 9000, 0, 0},     {LatoIncasso::Clienti, 10000, 9000, 500, 0},
        {LatoIncasso::Clienti, 10000, 9000, 1000, 0},  {LatoIncasso::Clienti, 10000, 5000, 0, 4000},
        {LatoIncasso::Clienti, -2000, -1000, 0, 0},    {LatoIncasso::Fornitori, 10000, 100, 0, 0},
        {LatoIncasso::Fornitori, -2000, -1000, 0, 0},  {LatoIncasso::Fornitori, 10000, 10000, 0, 0},
    };
    // One due date per side that no row names. The eight cases use numbers 1 to 8, so 99 is never
    // matched and must still be open after every save.
    Scadenza(LatoIncasso::Clienti, 99, Rossi, "99", "20240215", 10000);
    Scadenza(LatoIncasso::Fornitori, 99, Bianchi, "99", "20240215", 10000);
    qint32 nome = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.scadenza << ": " << c.riga << " " << c.abbuono << " " << c.seconda
                                        << (c.lato == LatoIncasso::Clienti ? " c" : " f"));
        // The same number serves as record name and invoice number, so a typed row can match just
        // the due date of its own case.
        const qint32 n = nome++;
        const QByteArray numero = QByteArray::number(n);
        Scadenza(c.lato, n, c.lato == LatoIncasso::Clienti ? Rossi : Bianchi, numero.constData(), "20240215",
                 c.scadenza);
        servizi_.messaggi.clear();
        std::vector<RigaIncasso> righe = {Riga(numero.constData(), c.riga, c.abbuono)};
        // The second row repeats the invoice number, so both rows point at one due date, which
        // must be settled once.
        if (c.seconda != 0) righe.push_back(Riga(numero.constData(), c.seconda));
        ASSERT_EQ(Registra(Modulo(c.lato, c.riga + c.seconda, righe)).esito, EsitoScrittura::Registrata);
        // GoogleTest evaluates the streamed text only when the expectation fails, so front() is
        // not reached on an empty list.
        EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
        const auto saldi = Saldi(c.lato);
        EXPECT_EQ(saldi.at(NomeOttoCifre(n)), "20240320");
        EXPECT_EQ(saldi.at(NomeOttoCifre(99)), "");
    }
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Incassi, TheChecksRefuseInTheirOrderWithTheirTextsAndFocus) {
    struct Caso {
        const char* nome;
        std::function<void(Incasso&)> cambia;
        const char* testo;
        const char* titolo;
        CampoIncasso campo;
        int riga;
    };
    // Several cases break two things at once to fix the order: without customer and amount the
    // customer is named, without amount and counterpart the amount. The imbalance is shown without
    // sign: 120,50 - 100,00 gives 20,50, and 90,00 against 100,00 gives 10,00. The discount case
    // adds a second row, hence focus on row 1, counted from 0.
    const Caso casi[] = {
        {"document after registration", [](Incasso& in) { in.dataDocumento = "21/03/2024"; },
         "La data di registrazione è precedente alla data del documento", "", CampoIncasso::Nessuno, -1},
        {"no customer", [](Incasso& in) { in.parte.clear(); in.importo = {}; }, "NON E' STATO INSERITO IL CLIENTE",
         "Errore", CampoIncasso::Parte, -1},
        {"no amount", [](Incasso& in) { in.importo = {}; in.contropartita.clear(); },
         "NON E' STATO INSERITO L'IMPORTO INCASSATO", "Errore", CampoIncasso::Nessuno, -1},
        {"no counterpart", [](Incasso& in) { in.contropartita.clear(); }, "NON E' STATA INSERITA LA CONTROPARTITA",
         "Errore", CampoIncasso::Contropartita, -1},
        {"discount without amount", [](Incasso& in) { in.righe.push_back(Riga("2", 0, 100)); },
         "E' STATO INSERITO UN ABBUONO MA NON L'IMPORTO", "Errore", CampoIncasso::ImportoRiga, 1},
        {"rows not adding up", [](Incasso& in) { in.importo = C(12050); }, "20,50", "SBILANCIO",
         CampoIncasso::Nessuno, -1},
        {"rows above the amount", [](Incasso& in) { in.importo = C(9000); }, "10,00", "SBILANCIO",
         CampoIncasso::Nessuno, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        servizi_.messaggi.clear();
        // Starts from a form that passes, so the refusal comes from the change of the case alone.
        // One message is expected: the checks stop at the first failure.
        Incasso in = Modulo(LatoIncasso::Clienti, 10000, {Riga("1", 10000)});
        c.cambia(in);
        const ControlloIncasso esito = ControllaIncasso(in);
        EXPECT_FALSE(esito.valido);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(servizi_.messaggi[0].titolo, QLatin1String(c.titolo));
        EXPECT_EQ(esito.campo, c.campo);
        EXPECT_EQ(esito.riga, c.riga);
    }
    Incasso in = Modulo(LatoIncasso::Fornitori, 10000, {Riga("1", 10000)});
    in.importo = {};
    EXPECT_FALSE(ControllaIncasso(in).valido);
    // The messages are not cleared after the loop, so the supplier's wording is read from the last
    // one.
    EXPECT_EQ(servizi_.messaggi.back().testo, "NON E' STATO INSERITO L'IMPORTO PAGATO");
    // An empty document date takes the registration's.
    in = Modulo(LatoIncasso::Clienti, 10000, {Riga("1", 10000)});
    EXPECT_TRUE(ControllaIncasso(in).valido);
    EXPECT_EQ(in.dataDocumento, in.dataRegistrazione);
}

TEST_F(Incassi, ASaveCutAtAnyArchiveCallLeavesTheBooksAndDueDatesAsBefore) {
    Scadenza(LatoIncasso::Clienti, 1, Rossi, "1", "20240215", 10000);
    Scadenza(LatoIncasso::Clienti, 2, Rossi, "2", "20240315", 5000);
    // 100,00 + 49,00 = 149,00 collected; the 1,00 discount completes the 50,00 of invoice 2, so
    // the cuts also fall among the discount lines.
    const Incasso in = Modulo(LatoIncasso::Clienti, 14900, {Riga("1", 10000), Riga("2", 4900, 100, "15/03/2024")});
    // The lambda tells the helper whether the save went through. The checks below rely on the
    // final attempt having completed, since both due dates must then be settled.
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_,
                                     [&] { return Registra(in).esito == EsitoScrittura::Registrata; }));
    const auto saldi = Saldi(LatoIncasso::Clienti);
    EXPECT_EQ(saldi.at("00000001"), "20240320");
    EXPECT_EQ(saldi.at("00000002"), "20240320");
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Incassi, TheOpenCreditNotesOfTheParty) {
    // Of these seven, 1, 2 and 6 are Rossi's open credit notes: negative and not settled. Number 3
    // is settled, 4 is zero, 5 is positive and 7 belongs to Verdi.
    Scadenza(LatoIncasso::Clienti, 1, Rossi, "100012", "20240201", -123450);
    Scadenza(LatoIncasso::Clienti, 2, Rossi, "100013", "20240202", -5000);
    Scadenza(LatoIncasso::Clienti, 3, Rossi, "100014", "20240203", -3000, "20240210");  // settled
    Scadenza(LatoIncasso::Clienti, 4, Rossi, "100015", "20240204", 0);
    Scadenza(LatoIncasso::Clienti, 5, Rossi, "100016", "20240205", 8000);
    Scadenza(LatoIncasso::Clienti, 6, Rossi, "100017", "20240206", -1000);
    Scadenza(LatoIncasso::Clienti, 7, Verdi, "100018", "20240101", -7000);  // the next customer's
    bool presenti = false;
    ASSERT_EQ(NoteCreditoAperte(LatoIncasso::Clienti, Verdi, presenti), 0);
    EXPECT_TRUE(presenti);
    // `presenti` is still true from Verdi's call, so this also proves that the function sets it to
    // false and does not just leave it.
    ASSERT_EQ(NoteCreditoAperte(LatoIncasso::Clienti, Neri, presenti), 0);
    EXPECT_FALSE(presenti);

    std::vector<ScadenzaInElenco> voci;
    ASSERT_EQ(ElencoNoteCredito(LatoIncasso::Clienti, Rossi, voci), 0);
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[0].testo, "12      15/01/2024      -1.234,50          00000001");
    // The list is laid out by character position: the amount is right-aligned to end at column 33
    // and the record name starts at column 43. A change of width in any earlier column breaks
    // both.
    EXPECT_EQ(voci[0].testo.indexOf("-1.234,50") + 9, 33);
    EXPECT_EQ(voci[0].testo.mid(43), "00000001");
    EXPECT_EQ(voci[1].nome, "00000002");
    EXPECT_EQ(voci[2].nome, "00000006");

    // Deletes by record name just what is passed: credit note 2, open as well but not chosen, must
    // survive.
    ASSERT_EQ(EliminaNoteCredito(LatoIncasso::Clienti, {"00000001", "00000006"}), 0);
    const auto saldi = Saldi(LatoIncasso::Clienti);
    EXPECT_FALSE(saldi.count("00000001"));
    EXPECT_FALSE(saldi.count("00000006"));
    EXPECT_TRUE(saldi.count("00000002"));

    // The supplier's line keeps the document number as stored, in sixteen characters.
    Scadenza(LatoIncasso::Fornitori, 1, Bianchi, "0012", "20240201", -1000);
    // `voci` still holds the three customer entries; the size of 1 shows that the call replaces
    // the list instead of adding to it.
    ASSERT_EQ(ElencoNoteCredito(LatoIncasso::Fornitori, Bianchi, voci), 0);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].testo, "0012              15/01/2024         -10,00          00000001");

    // A deletion cut at any call deletes nothing.
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_, [] {
        // Both records are still there: 2 was spared above and 7 is Verdi's. After a cut, both
        // must be found again by the next attempt.
        const auto e = EliminaNoteCredito(LatoIncasso::Clienti, {"00000002", "00000007"});
        ControllaStato(e);
        return !e;
    }));
}

}  // namespace

namespace {

// Adds the deposit form to the same fixture. Inheriting shares the helpers without running the
// tests of Incassi a second time.
class Acconti : public Incassi {
protected:
    // A deposit of `importo` on due date `nome`, chosen as read now, leaving `residuo` open until `scadenza`.
    static Acconto Deposito(LatoIncasso lato, const char* nome, qint64 importo, qint64 residuo,
                            const char* scadenza = "31/10/2024") {
        // The due date must already be written when this is called, because the record is read
        // here. Amount and residual should add up to it: 300,00 + 700,00 for a due date of
        // 1.000,00.
        Acconto a;
        a.lato = lato;
        a.dataRegistrazione = QStringLiteral("20/03/2024");
        a.numeroDocumento = QStringLiteral("12");
        a.descrizione = QStringLiteral("Acconto");
        a.parte = lato == LatoIncasso::Clienti ? QStringLiteral("Rossi Mario") : QStringLiteral("Bianchi srl");
        a.importo = C(importo);
        a.contropartita = QStringLiteral("Cassa");
        a.scadenza = QLatin1String(nome);
        // Keeps the due date as it stood when chosen; the save refuses if the stored one has
        // changed since. EXPECT and not ASSERT, because ASSERT needs a function returning void.
        EXPECT_EQ(LeggiScadenza(lato, a.scadenza, a.letta), Lettura::Trovato);
        a.residuo = C(residuo);
        a.nuovaScadenza = QLatin1String(scadenza);
        return a;
    }
};

TEST_F(Acconti, ASupplierDepositLeavesTheResidualOpenAtItsNewPlace) {
    // F-9 falls due first, on 31/03. Its residual moves to 31/10, past F-10 on 30/06, so the two
    // must change places in the list.
    Scadenza(LatoIncasso::Fornitori, 1, Bianchi, "F-9", "20240331", 100000);
    Scadenza(LatoIncasso::Fornitori, 2, Bianchi, "F-10", "20240630", 50000);
    Acconto a = Deposito(LatoIncasso::Fornitori, "00000001", 30000, 70000);
    ASSERT_TRUE(ControllaAcconto(a).valido);
    ASSERT_EQ(Registra(a).esito, EsitoScrittura::Registrata);
    const auto righe = RigheGiornaleScritte();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].conto, Cassa);
    EXPECT_EQ(InCentesimi(righe[0].importoAvere), 30000);
    EXPECT_EQ(righe[1].conto, Bianchi);
    EXPECT_EQ(InCentesimi(righe[1].importoDare), 30000);
    EXPECT_EQ(righe[1].riferimentoPartita, Bianchi + "20240115F-9");
    EXPECT_EQ(righe[1].chiaveData, "2024032099990");
    const auto salvate = prova::RigheSalvate(righe[0].numeroRegistrazione);
    ASSERT_EQ(salvate.size(), 1u);
    EXPECT_EQ(salvate[0].colonna1, "F-9");
    EXPECT_TRUE(salvate[0].colonna4.isEmpty());
    std::vector<ScadenzaInElenco> voci;
    ASSERT_EQ(ScadenzeAperte(LatoIncasso::Fornitori, Bianchi, voci), 0);
    ASSERT_EQ(voci.size(), 2u);
    EXPECT_EQ(voci[0].nome, "00000002");
    // The residual stays under the same record name: the due date is updated with 700,00 and its
    // new date, and no second record appears.
    EXPECT_EQ(voci[1].nome, "00000001");
    EXPECT_EQ(voci[1].importo, C(70000));
    EXPECT_TRUE(voci[1].testo.contains("31/10/2024"));
    EXPECT_TRUE(ContabilitaCoerente());
}

TEST_F(Acconti, TheChecksRefuseInTheirOrder) {
    Scadenza(LatoIncasso::Clienti, 1, Rossi, "100123", "20240331", 100000);
    struct Caso {
        const char* nome;
        std::function<void(Acconto&)> cambia;
        const char* testo;
        CampoAcconto campo;
    };
    // A residual of 0 is refused in two ways: a deposit of the whole 1.000,00, or a 0 typed by
    // hand (residuoAMano) although 300,00 would leave 700,00. A negative amount gets the same
    // message as a missing one.
    const Caso casi[] = {
        {"no due date", [](Acconto& a) { a.scadenza.clear(); }, "NON E' STATA SELEZIONATA LA FATTURA",
         CampoAcconto::Nessuno},
        {"no amount", [](Acconto& a) { a.importo = {}; }, "NON E' STATO INSERITO L'IMPORTO INCASSATO",
         CampoAcconto::Importo},
        {"negative amount", [](Acconto& a) { a.importo = C(-100); }, "NON E' STATO INSERITO L'IMPORTO INCASSATO",
         CampoAcconto::Importo},
        {"the whole due date", [](Acconto& a) { a.importo = C(100000); a.residuo = {}; },
         "NON ESISTE IMPORTO RESIDUO DA INCASSARE", CampoAcconto::Nessuno},
        {"no counterpart", [](Acconto& a) { a.contropartita.clear(); }, "NON E' STATA INSERITA LA CONTROPARTITA",
         CampoAcconto::Contropartita},
        {"a residual of 0 typed by hand", [](Acconto& a) { a.residuoAMano = true; a.residuo = {}; },
         "NON ESISTE IMPORTO RESIDUO DA INCASSARE", CampoAcconto::Nessuno},
        {"no new due date", [](Acconto& a) { a.nuovaScadenza.clear(); }, "La data inserita non è valida",
         CampoAcconto::NuovaScadenza},
        {"wrong new due date", [](Acconto& a) { a.nuovaScadenza = "31/02/2024"; }, "La data inserita non è valida",
         CampoAcconto::NuovaScadenza},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        servizi_.messaggi.clear();
        Acconto a = Deposito(LatoIncasso::Clienti, "00000001", 30000, 70000);
        c.cambia(a);
        const ControlloAcconto esito = ControllaAcconto(a);
        EXPECT_FALSE(esito.valido);
        ASSERT_FALSE(servizi_.messaggi.empty());
        EXPECT_EQ(servizi_.messaggi.back().testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(esito.campo, c.campo);
    }
    // Read as a customer's deposit, since no supplier due date is stored in this test, then turned
    // to the supplier's side to check its wording.
    Acconto pagamento = Deposito(LatoIncasso::Clienti, "00000001", 100000, 0);
    pagamento.lato = LatoIncasso::Fornitori;
    EXPECT_FALSE(ControllaAcconto(pagamento).valido);
    EXPECT_EQ(servizi_.messaggi.back().testo, "NON ESISTE IMPORTO RESIDUO DA PAGARE");
}

// The supplier's deposit checks the amount and the counterpart before the choice in the list, the customer's
// the choice first: with several things missing, each side names the one of its own order.
TEST_F(Acconti, WithSeveralThingsMissingEachSideNamesTheFirstOfItsOwnOrder) {
    Scadenza(LatoIncasso::Clienti, 1, Rossi, "100123", "20240331", 100000);
    Scadenza(LatoIncasso::Fornitori, 1, Bianchi, "F-9", "20240331", 100000);
    // A true flag means that the field stays filled in, a false one that it is emptied.
    struct Caso {
        LatoIncasso lato;
        bool importo, contropartita, scelta;
        const char* testo;
    };
    // Each side is walked through its order by filling in one thing more each time: amount,
    // counterpart, choice for suppliers; choice, amount, counterpart for customers.
    const Caso casi[] = {
        {LatoIncasso::Fornitori, false, false, false, "NON E' STATO INSERITO L'IMPORTO PAGATO"},
        {LatoIncasso::Fornitori, true, false, false, "NON E' STATA INSERITA LA CONTROPARTITA"},
        {LatoIncasso::Fornitori, true, true, false, "NON E' STATA SELEZIONATA LA FATTURA"},
        {LatoIncasso::Clienti, false, false, false, "NON E' STATA SELEZIONATA LA FATTURA"},
        {LatoIncasso::Clienti, false, false, true, "NON E' STATO INSERITO L'IMPORTO INCASSATO"},
        {LatoIncasso::Clienti, true, false, true, "NON E' STATA INSERITA LA CONTROPARTITA"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        servizi_.messaggi.clear();
        Acconto a = Deposito(c.lato, "00000001", 30000, 70000);
        if (!c.importo) a.importo = {};
        if (!c.contropartita) a.contropartita.clear();
        if (!c.scelta) a.scadenza.clear();
        EXPECT_FALSE(ControllaAcconto(a).valido);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi.back().testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(servizi_.messaggi.back().titolo, "Errore");
    }
}

TEST_F(Acconti, ADueDateChangedSinceItWasChosenOrACutSaveLeavesEverythingAsBefore) {
    Scadenza(LatoIncasso::Clienti, 1, Rossi, "100123", "20240331", 100000);
    // One deposit, read once, serves all the attempts. If a cut save left the due date altered,
    // the next attempt would be refused as changed, so success here also proves that it was
    // restored.
    const Acconto a = Deposito(LatoIncasso::Clienti, "00000001", 30000, 70000);
    EXPECT_TRUE(OgniChiamataTagliata(cartella_.percorso(), servizi_,
                                     [&] { return Registra(a).esito == EsitoScrittura::Registrata; }));
    const auto righe = RigheGiornaleScritte();
    // Two lines in all: the cut attempts left none behind.
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].numeroDocumento, "000012");
    EXPECT_EQ(righe[1].riferimentoPartita, Rossi + "20240115000123");
    // The same choice again: the due date has changed meanwhile.
    servizi_.messaggi.clear();
    const std::string prima = IstantaneaCartella(cartella_.percorso());
    // The deposit still carries the due date as read before the first save, while the stored one
    // now has the residual and the new date, so the same deposit cannot be registered twice.
    EXPECT_EQ(Registra(a).esito, EsitoScrittura::Errore);
    EXPECT_EQ(IstantaneaCartella(cartella_.percorso()), prima);
    ASSERT_FALSE(servizi_.messaggi.empty());
    EXPECT_TRUE(servizi_.messaggi.back().testo.startsWith("La scadenza scelta"));
}

}  // namespace
