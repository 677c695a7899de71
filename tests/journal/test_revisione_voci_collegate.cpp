// The due dates and deferred-VAT items of a revised invoice or credit note: each registration takes, revised or
// deleted, exactly those it wrote - also beside a twin of the same party, number, date and sign, or a negative
// invoice beside its note - by the link they carry, which a payment keeps; those an earlier version wrote,
// without a link, by their document as before, bank receipts included. A due date or item changed, added or
// deleted by another workstation while the revision is open refuses the press, naming it, as a registration
// changed meanwhile (not as one collected or paid).
#include "revisione_altra_postazione_prova.h"

#include "base/messaggio.h"
#include "common/date.h"
#include "common/posting/impronta_registrazione.h"
#include "common/posting/registrazione.h"
#include "common/posting/voci_collegate.h"
#include "common/scadenze/legame_registrazione.h"
#include "journal/fattura.h"
#include "journal/incasso_fatture.h"
#include "journal/revisione_prima_nota.h"
#include "journal/ui/MCIF.h"
#include "vat/rettifiche/voci_differite.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>
#include <tuple>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A due date or item as kept: archive, document reference, amount in cents, settlement or collection date and
// link, sorted.
using VoceTenuta = std::tuple<QString, QString, qint64, QString, QString>;

// Snapshot of the five archives that the tests compare before and after a revision. The amount is
// the whole instalment for due dates but only the VAT for deferred items. Record names are left
// out on purpose: a revision that writes the same due dates again under new names still compares
// equal.
std::vector<VoceTenuta> VociTenute() {
    Sessione& s = sessione();
    std::vector<VoceTenuta> voci;
    // Two readers are needed because the record types name their fields differently: due dates
    // have numeroFattura, importo and dataSaldo, deferred items numeroDocumento, imposta and
    // dataIncasso.
    auto scadenze = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        for (const R& v : TuttiIRecord(archivio, apri, chiudi))
            voci.emplace_back(QLatin1String(R::tag), v.numeroFattura, InCentesimi(v.importo), v.dataSaldo, CampoLegame(v));
    };
    auto differite = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        for (const R& v : TuttiIRecord(archivio, apri, chiudi))
            voci.emplace_back(QLatin1String(R::tag), v.numeroDocumento, InCentesimi(v.imposta), v.dataIncasso, CampoLegame(v));
    };
    scadenze(s.sf, ApriSF, ChiudiSF);
    scadenze(s.sd, ApriSD, ChiudiSD);
    scadenze(s.st, ApriST, ChiudiST);
    differite(s.if_, ApriIF, ChiudiIF);
    differite(s.is, ApriIS, ChiudiIS);
    // Sorting makes two snapshots comparable with a plain equality, whatever order the records
    // were written in. The archive tag comes first in the tuple, so entries group by archive and
    // then by document reference.
    std::sort(voci.begin(), voci.end());
    return voci;
}

// Without their links (the last field), sorted again.
std::vector<VoceTenuta> SenzaLegami(std::vector<VoceTenuta> voci) {
    // The vector is taken by value, so the caller's snapshot keeps its links. Tests compare this
    // way across a revision, because the revised document gets a new registration number and with
    // it a new link, while everything else must stay the same.
    for (auto& v : voci) std::get<4>(v).clear();
    std::sort(voci.begin(), voci.end());
    return voci;
}

// Those of the document numbered `n` (the number the reference ends with), or of the others.
std::vector<VoceTenuta> DelDocumento(const std::vector<VoceTenuta>& voci, int n, bool suo = true) {
    // Reads the last five characters as a number, so the purchase reference "110" and the sales
    // reference "100110" (register digit, then five digits) both belong to document 110. With
    // `suo` false the result is the exact complement. The input order is kept, so a subset of a
    // sorted snapshot can be compared directly with another.
    std::vector<VoceTenuta> scelte;
    for (const auto& v : voci)
        if ((std::get<1>(v).right(5).toLongLong() == n) == suo) scelte.push_back(v);
    return scelte;
}

// Rewrites the due dates and items of registration `numero` (every one when empty) without a link, as an
// earlier version wrote them.
void TogliLegami(const QString& numero = {}) {
    Sessione& s = sessione();
    // An empty link is the sign for "every record" in the scan below, so the link is built only
    // when a number was given.
    const QString legame = numero.isEmpty() ? QString() : LegameRegistrazione(numero);
    auto togli = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ASSERT_FALSE(apri(Dove::current()));
        // The records are copied out with their names first and rewritten only after the scan has
        // ended, so the scan never walks over records that are being changed.
        std::vector<std::pair<QString, R>> voci;
        ASSERT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
            if (legame.isEmpty() || CampoLegame(v) == legame) voci.emplace_back(archivio.nome, v);
            return true;
        }));
        for (auto& [nome, v] : voci) {
            CampoLegame(v).clear();
            // put writes what is in r2, so the changed copy goes there first. The record keeps its
            // name and all its other fields; only the link is emptied.
            archivio.r2 = v;
            ASSERT_FALSE(archivio.put(nome, PutRiscrivi));
        }
        chiudi();
    };
    togli(s.sf, ApriSF, ChiudiSF);
    togli(s.sd, ApriSD, ChiudiSD);
    togli(s.st, ApriST, ChiudiST);
    togli(s.if_, ApriIF, ChiudiIF);
    togli(s.is, ApriIS, ChiudiIS);
}

// True when the revision would find the registration held by a payment. A settled date on the due
// date is not enough: the last test deletes the payment, leaves the due date settled and expects
// false here.
bool ConVociChiuse(const QString& numero) {
    PrimaRiga prima;
    EXPECT_EQ(PrimaRigaRegistrazione(numero, prima), Lettura::Trovato);
    return FatturaMovimentata(prima) == Lettura::Trovato;
}

// The registrations of the journal, in the order they were written.
QStringList NumeriRegistrazione() {
    // A registration has several journal rows, so each number is kept at its first appearance
    // only. The tests rely on the order: the last element is the registration written most
    // recently.
    QStringList numeri;
    for (const RecMC& r : RigheGiornaleScritte())
        if (!numeri.contains(r.numeroRegistrazione)) numeri << r.numeroRegistrazione;
    return numeri;
}

// Returns the number given by the write. The check is an EXPECT because a function that returns a
// value cannot use ASSERT; the message of a refused write goes into the failure report.
QString Registrata(const Registrazione& r) {
    const EsitoRegistrazione esito = ScriviRegistrazione(r);
    EXPECT_EQ(esito.esito, EsitoScrittura::Registrata) << esito.errore.testo.toStdString();
    return esito.numeroRegistrazione;
}

// Pays (collects) the due date `nome` in full, chosen from the list as the payment window does, on 25/03/2024;
// the payment's registration.
QString PagaScadenza(const QString& nome, LatoIncasso lato) {
    // The due date is read back by its record name and the payment row is filled from it, so the
    // row agrees with the archive in number, dates and amount.
    ScadenzaLetta letta;
    EXPECT_EQ(LeggiScadenza(lato, nome, letta), Lettura::Trovato);
    RigaIncasso riga;
    riga.numeroFattura = letta.numeroFattura;
    riga.dataFattura = letta.dataFattura;
    riga.dataScadenza = letta.dataScadenza;
    riga.conImporto = true;
    riga.importo = letta.importo;
    // The record name tells which due date is paid. Number and dates could not do it alone: twin
    // invoices have due dates that agree in all of them.
    riga.scadenza = nome;
    Incasso pagamento;
    pagamento.lato = lato;
    // This date shows up in the snapshots as the settlement date "20240325", which the tests look
    // for.
    pagamento.dataRegistrazione = pagamento.dataDocumento = QStringLiteral("25/03/2024");
    pagamento.numeroDocumento = QStringLiteral("1");
    pagamento.descrizione = QStringLiteral("Pagamento");
    // The party is fixed for each side, so this helper serves only due dates of Bianchi
    // (suppliers) and Rossi (customers).
    pagamento.parte = lato == LatoIncasso::Fornitori ? QStringLiteral("Bianchi srl") : QStringLiteral("Rossi Mario");
    pagamento.contropartita = QStringLiteral("Cassa");
    pagamento.importo = riga.importo;
    pagamento.righe = {riga};
    const EsitoRegistrazione pagato = RegistraIncasso(pagamento);
    EXPECT_EQ(pagato.esito, EsitoScrittura::Registrata) << pagato.errore.testo.toStdString();
    return pagato.numeroRegistrazione;
}

// Pays (collects) the first due date of the document registered as `numero`, as PagaScadenza.
QString PagaPrimaScadenza(const QString& numero, LatoIncasso lato) {
    QString nome, scadenza;
    auto prima = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)()) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        EXPECT_FALSE(apri(Dove::current()));
        EXPECT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
            // Looks for the earliest due date carrying the registration's link. Dates are kept as
            // yyyymmdd, so comparing the strings compares the days. The test on `nome` lets the
            // first match in: `scadenza` starts empty and no date sorts before an empty string.
            if (CampoLegame(v) == LegameRegistrazione(numero) && (nome.isEmpty() || v.dataScadenza < scadenza)) {
                nome = archivio.nome;
                scadenza = v.dataScadenza;
            }
            return true;
        }));
        chiudi();
    };
    Sessione& s = sessione();
    if (lato == LatoIncasso::Fornitori) prima(s.sf, ApriSF, ChiudiSF);
    else prima(s.sd, ApriSD, ChiudiSD);
    return PagaScadenza(nome, lato);
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class RevisioneVociCollegate : public RevisioneAltraPostazioneProva {};

// Purchase invoice "9" of 18/03/2024 from Bianchi typed in the purchase window, under protocol `protocollo`.
void DigitaFatturaNove(BancoProva& banco, const char* protocollo) {
    // Each field whose value the window must take in is left with esci after it is typed, as a
    // user would tab out of it. Calling this twice with different protocols gives two invoices
    // equal in party, number, date and amounts: 100 at 22, under 11 and 12.
    banco.scrivi("text1", "20032024").esci("text1");
    banco.scrivi("text2", "9");
    banco.scrivi("text3", "18032024").esci("text3");
    banco.scrivi("text7", protocollo).esci("text7");
    banco.scrivi("text5", "Bianchi srl").esci("text5");
    banco.scrivi("controp(0)", "Spese varie").esci("controp(0)");
    banco.scrivi("imponibile(0)", "100").esci("imponibile(0)");
    banco.scrivi("codiva(0)", "22").esci("codiva(0)");
}

// Twins differ only by protocol and registration number, so the link is the one thing that can
// tell their due dates apart. The test pays one of the second's, then revises and deletes the
// first.
TEST_F(RevisioneVociCollegate, TwinInvoicesTypedTwiceEachKeepTheOthersDueDatesAlsoOncePaid) {
    {
        MCFA finestra;
        BancoProva banco(finestra, servizi_);
        DigitaFatturaNove(banco, "11");
        banco.premi("command1");
        DigitaFatturaNove(banco, "12");
        // The answer is queued before the press because the question comes up during it. Messages
        // are not cleared between the two invoices, so a count of one also proves that the first
        // was registered without any question.
        banco.rispondi({6}).premi("command1");
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_TRUE(servizi_.messaggi[0].testo.startsWith("Una fattura con lo stesso numero e data risulta già registrata"));
    }
    const QStringList numeri = NumeriRegistrazione();
    ASSERT_EQ(numeri.size(), 2);
    QString prima = numeri[0];
    const QString seconda = numeri[1];
    const auto tutte = VociTenute();
    // Three due dates for each of the two invoices, and each must carry the link of one of them.
    ASSERT_EQ(tutte.size(), 6u);
    for (const auto& v : tutte)
        EXPECT_TRUE(std::get<4>(v) == LegameRegistrazione(prima) || std::get<4>(v) == LegameRegistrazione(seconda));

    // The second's first due date paid, chosen from the list: the payment keeps its link, so it holds the second
    // and not the first.
    auto& sf = sessione().sf;
    ASSERT_FALSE(ApriSF());
    QString nome;
    ASSERT_FALSE(sf.scorri(ChiaveNome, [&](const RecSF& v) {
        // Returning true goes on with the scan, returning false stops it at the first record
        // linked to the second invoice; `nome` then holds that record's name.
        if (CampoLegame(v) != LegameRegistrazione(seconda)) return true;
        nome = sf.nome;
        return false;
    }));
    ChiudiSF();
    ASSERT_FALSE(PagaScadenza(nome, LatoIncasso::Fornitori).isEmpty());
    const auto conPagata = VociTenute();
    // Exactly one entry has both the payment's date and the second invoice's link. If the payment
    // dropped the link when it rewrote the due date, the count would be zero and the two checks
    // below would have nothing to tell the twins apart by.
    ASSERT_EQ(std::count_if(conPagata.begin(), conPagata.end(),
                            [&](const auto& v) { return std::get<3>(v) == "20240325" && std::get<4>(v) == LegameRegistrazione(seconda); }),
              1);
    EXPECT_FALSE(ConVociChiuse(prima));
    EXPECT_TRUE(ConVociChiuse(seconda));

    // The first revised unchanged: its three written again under its new registration, the second's stay.
    prima = rivediSenzaCambi(prima, QStringLiteral("MCFA2"), false);
    // Two checks are needed. Equality without links shows that no due date was lost, doubled or
    // altered, the paid one included; the count of three shows that the first invoice's own were
    // written again under its new number.
    const auto rivista = VociTenute();
    EXPECT_EQ(SenzaLegami(rivista), SenzaLegami(conPagata));
    EXPECT_EQ(std::count_if(rivista.begin(), rivista.end(), [&](const auto& v) { return std::get<4>(v) == LegameRegistrazione(prima); }), 3);
    // Deleted: the second's three are left, the paid one paid.
    rivediSenzaCambi(prima, QStringLiteral("MCFA2"), true);
    // What must remain is taken from the snapshot made before the revision, links included, so it
    // also proves that neither the revision nor the deletion touched the second invoice's entries.
    std::vector<VoceTenuta> attese;
    for (const auto& v : conPagata)
        if (std::get<4>(v) == LegameRegistrazione(seconda)) attese.push_back(v);
    EXPECT_EQ(VociTenute(), attese);
    EXPECT_EQ(attese.size(), 3u);
}

// Here the two documents agree in party, number, date, sign and amount of their due date, and a
// credit note can face an invoice with a negative total. Only the link separates them. Each case
// revises and deletes one and expects the other's due date to stay.
TEST_F(RevisioneVociCollegate, TwinNotesAndANegativeInvoiceWithItsNoteEachKeepTheOthersDueDates) {
    struct Caso {
        const char* descrizione;
        const char* finestra;  // of the document revised and deleted
        const char* altra;     // of the document that must keep its due dates
        bool negativa;         // the invoice has a negative total
    };
    const Caso casi[] = {
        {"twin notes", "mcca2", "mcca2", false},
        {"note beside a negative invoice", "mcca2", "MCFA2", true},
        {"negative invoice beside its note", "MCFA2", "mcca2", true},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        n += 10;
        std::array<Registrazione, 2> documenti{DocumentoRivisto(QLatin1String(c.finestra), n, false),
                                               DocumentoRivisto(QLatin1String(c.altra), n, false)};
        // Both documents keep number n, but a protocol can be held once only, so the second one
        // takes n + 1.
        documenti[1].protocollo = QString::number(n + 1);
        for (auto& d : documenti) {
            // Only the invoice has its row replaced by a negative one: -100.00 and -22.00 give
            // -122.00. The note needs no change, since its due date is already kept with a
            // negative amount, as the checks below confirm.
            if (!c.negativa || d.tipoOperazione != "fa") continue;
            d.righe = {RigaRivista(Spese, "Spese varie", -10000, -2200)};
            d.totale = Totale(d);
        }
        QString numero = Registrata(documenti[0]);
        const QString altra = Registrata(documenti[1]);
        const auto prima = VociTenute();
        const auto sue = DelDocumento(prima, n);
        // One due date from each document, both of -12200 cents. This is the precondition that
        // makes the case meaningful: by document and amount there is nothing to choose between
        // them.
        ASSERT_EQ(sue.size(), 2u);
        EXPECT_EQ(std::get<2>(sue[0]), -12200);  // the same amount, the same sign
        EXPECT_EQ(std::get<2>(sue[1]), -12200);
        numero = rivediSenzaCambi(numero, QLatin1String(c.finestra), false);
        EXPECT_EQ(SenzaLegami(VociTenute()), SenzaLegami(prima));
        rivediSenzaCambi(numero, QLatin1String(c.finestra), true);
        // The expected state is every entry of other numbers plus the one linked to the surviving
        // document. The survivors of earlier rounds are among those others: in the round for
        // number 20, the due date left by number 10 must still be there. The appended entry makes
        // a new sort necessary.
        auto attese = DelDocumento(prima, n, false);
        for (const auto& v : sue)
            if (std::get<4>(v) == LegameRegistrazione(altra)) attese.push_back(v);
        std::sort(attese.begin(), attese.end());
        EXPECT_EQ(VociTenute(), attese);
        EXPECT_EQ(attese.size(), DelDocumento(prima, n, false).size() + 1);
    }
}

// Runs each kind of document twice, first with links and then with every link removed, to show
// that both ways of finding a document's own entries end in the same result. A neighbour with the
// next number stands by to show that nothing more is taken.
TEST_F(RevisioneVociCollegate, ARevisionTakesItsOwnDueDatesAndItemsLinkedOrWrittenByAnEarlierVersion) {
    struct Caso {
        const char* finestra;
        const char* descrizione;
        QString conto;    // the party; empty: the document's
        bool differita;   // an invoice with deferred VAT
        // Deferred VAT doubles the count, because one item is kept beside each instalment: three
        // due dates become six entries for the supplier, two become four for the customer.
        size_t voci;      // its due dates and items
    };
    // (A deferred sales invoice kept in one item comes back from the journal revision split by instalments, as
    // the ordinary sales revision saves it: tested with the journal revision of deferred invoices.)
    const Caso casi[] = {
        {"MCFA2", "supplier", {}, false, 3},
        {"MCFA2", "supplier, deferred VAT", {}, true, 6},
        {"mcfv2", "customer, direct remittance", {}, false, 2},
        {"mcfv2", "customer, bank receipts", Verdi, false, 2},
        {"mcfv2", "customer, deferred VAT", {}, true, 4},
    };
    int n = 100;
    for (const bool collegate : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.descrizione) + (collegate ? ", linked" : ", without links"));
            n += 10;
            // The document and another of its party, with the next number.
            QString numero;
            // Writes documents n and n + 1 but keeps only the first one's registration number. The
            // second is there just to be left alone.
            for (int k : {0, 1}) {
                Registrazione r = DocumentoRivisto(QLatin1String(c.finestra), n + k, c.differita);
                if (!c.conto.isEmpty()) r.conto = c.conto;
                const QString scritta = Registrata(r);
                if (k == 0) numero = scritta;
            }
            // Empties the links of the whole archive, the neighbour's and those of earlier rounds
            // too, so in this half of the test only the document's own data can lead the revision
            // to its entries. The snapshot is taken afterwards and therefore expects empty links
            // to stay empty.
            if (!collegate) TogliLegami();
            const auto prima = VociTenute();
            const auto sue = DelDocumento(prima, n);
            ASSERT_EQ(sue.size(), c.voci);
            // Makes sure that this customer's due dates really are kept in the bank receipts
            // archive; otherwise the case would repeat the one before it.
            if (c.conto == Verdi) {
                EXPECT_TRUE(std::all_of(sue.begin(), sue.end(), [](const auto& v) { return std::get<0>(v) == "st"; }));
            }

            numero = rivediSenzaCambi(numero, QLatin1String(c.finestra), false);
            const auto rivista = VociTenute();
            EXPECT_EQ(SenzaLegami(rivista), SenzaLegami(prima));
            const auto nuove = DelDocumento(rivista, n);
            // Whatever the entries looked like before, those the revision writes carry the new
            // registration's link. A document without links is therefore linked after its first
            // revision, and the deletion that follows works on linked entries in both halves.
            EXPECT_TRUE(std::all_of(nuove.begin(), nuove.end(),
                                    [&](const auto& v) { return std::get<4>(v) == LegameRegistrazione(numero); }));
            rivediSenzaCambi(numero, QLatin1String(c.finestra), true);
            EXPECT_EQ(VociTenute(), DelDocumento(prima, n, false));
        }
    }
}

// For each kind of change, another workstation acts between the opening of the revision and the
// press. The refusal must begin with the text for a changed registration and then say which entry
// was touched and how, for the save and for the deletion.
TEST_F(RevisioneVociCollegate, ADueDateOrItemChangedAddedOrDeletedMeanwhileRefusesAsAChangedRegistrationNamingIt) {
    struct Caso {
        const char* finestra;
        bool differita;
        const char* accaduto;  // what the refusal says of it
        // Called with the document's number while the revision window is open.
        std::function<void(int n)> agisci;
    };
    Sessione& s = sessione();
    // The document's first item, with its record name.
    auto primaVoce = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)(), int n) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        // The name doubles as the "found" flag: it stays empty until the first match, and later
        // matches are then ignored.
        std::pair<QString, R> trovata;
        EXPECT_FALSE(apri(Dove::current()));
        EXPECT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
            // Due dates call the field numeroFattura and items numeroDocumento. The choice is made
            // at compile time, so each record type compiles only the branch whose field it has.
            const QString& numero = [&]() -> const QString& {
                if constexpr (requires { v.numeroFattura; }) return v.numeroFattura;
                else return v.numeroDocumento;
            }();
            if (trovata.first.isEmpty() && numero.right(5).toLongLong() == n) trovata = {archivio.nome, v};
            return true;
        }));
        chiudi();
        return trovata;
    };
    // Writes `voce` under `nome`, as the schedule's change and entry windows write a due date by hand.
    auto scrivi = [](auto& archivio, AperturaArchivio apri, void (*chiudi)(), const QString& nome, const auto& voce) {
        ASSERT_FALSE(apri(Dove::current()));
        archivio.r2 = voce;
        // The same put serves both uses: given the name of an existing record it changes that
        // record, given a new name it adds one.
        ASSERT_FALSE(archivio.put(nome, PutInserisciOSostituisci));
        chiudi();
    };
    const Caso casi[] = {
        {"MCFA2", false, "modificata nel frattempo",
         [&](int n) {
             auto [nome, voce] = primaVoce(s.sf, ApriSF, ChiudiSF, n);
             voce.importo = 50;
             voce.dataScadenza = QStringLiteral("20240430");
             // This key is made of the account and the due date, so it has to be rebuilt whenever
             // the date changes; otherwise the record would be filed under its old day.
             voce.chiaveScadenzaConto = voce.conto + voce.dataScadenza;
             scrivi(s.sf, ApriSF, ChiudiSF, nome, voce);
         }},
        {"mcfv2", false, "registrata nel frattempo",
         [&](int n) {
             // A due date typed by hand has no link, so it can belong to the open document only
             // through its number, date and party. For n = 203 the reference is "100203": register
             // 1, then the number on five digits.
             RecSD nuova;
             nuova.numeroFattura = QStringLiteral("1%1").arg(n, 5, 10, QLatin1Char('0'));
             nuova.dataFattura = QStringLiteral("20240318");
             nuova.conto = Rossi;
             nuova.importo = 10;
             nuova.dataScadenza = QStringLiteral("20240430");
             nuova.chiaveScadenzaConto = Rossi + nuova.dataScadenza;
             // The name is the same in the save round and in the deletion round. Since the put
             // inserts or replaces, a record left there by the first round does not make the
             // second one fail.
             scrivi(s.sd, ApriSD, ChiudiSD, QStringLiteral("00000099"), nuova);
         }},
        {"mcfv52", false, "registrata nel frattempo",
         [&](int n) {
             // An item of 10.00 plus 2.20 VAT at 22 under the document's register, number and
             // date. It goes through the check that the manual entry uses, which also supplies the
             // account the write needs.
             VoceDifferitaManuale voce{QStringLiteral("1"), QString::number(n), QStringLiteral("18/03/2024"), {},
                                       QStringLiteral("Rossi Mario"), Importo::daCentesimi(1000), QStringLiteral("22"),
                                       Importo::daCentesimi(220)};
             ControlloVoceManuale controllo;
             QString conto, nome;
             ASSERT_FALSE(ControllaVoceManuale(LatoIvaDifferita::Vendite, voce, controllo, conto));
             ASSERT_EQ(controllo.campo, CampoVoceManuale::Nessuno) << controllo.messaggio.toStdString();
             ASSERT_FALSE(RegistraVoceManuale(LatoIvaDifferita::Vendite, voce, conto, nome));
         }},
        {"mcfv52", false, "modificata o eliminata nel frattempo",
         [&](int n) { ASSERT_FALSE(EliminaVoceDifferita(LatoIvaDifferita::Vendite, primaVoce(s.is, ApriIS, ChiudiIS, n).first)); }},
        {"MCFA2", true, "modificata nel frattempo",
         [&](int n) {
             auto [nome, voce] = primaVoce(s.if_, ApriIF, ChiudiIF, n);
             // Only the VAT of a deferred item changes here; the invoice's due dates stay as they
             // were. The refusal must therefore come from comparing the items as well.
             voce.imposta += 1;
             scrivi(s.if_, ApriIF, ChiudiIF, nome, voce);
         }},
    };
    int n = 200;
    for (const Caso& c : casi) {
        for (const bool elimina : {false, true}) {
            SCOPED_TRACE(std::string(c.finestra) + " " + c.accaduto + (elimina ? ", &Elimina" : ", &Registra"));
            const QString finestra = QLatin1String(c.finestra);
            // The number goes up at each round, so every round has a document of its own; the
            // action below receives the same number.
            const QString numero = Registrata(DocumentoRivisto(finestra, ++n, c.differita));
            const QString messaggio = rifiutata(numero, finestra, elimina, [&] { c.agisci(n); });
            EXPECT_TRUE(messaggio.startsWith(TestoRegistrazioneCambiata() + u'\n')) << messaggio.toStdString();
            // The refusal for collected or paid due dates speaks of "saldate". That word must be
            // absent, since nothing was paid and the user would be sent looking for a payment that
            // does not exist.
            EXPECT_FALSE(messaggio.contains(QStringLiteral("saldate"))) << messaggio.toStdString();
            // The detail gives the plain document number, without register digit or zeros:
            // "Fattura 203 del 18/03/2024: ..., registrata nel frattempo". The middle part is left
            // open.
            const QRegularExpression dettaglio(QStringLiteral("\nFattura %1 del 18/03/2024: .*, %2").arg(n).arg(QLatin1String(c.accaduto)));
            EXPECT_TRUE(dettaglio.match(messaggio).hasMatch()) << messaggio.toStdString();
        }
    }
}


// The register rows of the register of window `finestra` as kept: key, party, document number and date, sorted.
using RigaTenuta = std::tuple<QString, QString, QString, QString>;
// Chooses the register by window: purchases and their notes, receipts, and sales for whatever
// remains. Receipts rows have no party, so that field is left empty. The key comes first in the
// tuple, and the result is therefore in order of register and number.
std::vector<RigaTenuta> RigheTenute(const QString& finestra) {
    Sessione& s = sessione();
    std::vector<RigaTenuta> righe;
    if (finestra == "MCFA2" || finestra == "mcca2")
        for (const RecIA& r : TuttiIRecord(s.ia, ApriIA, ChiudiIA))
            righe.emplace_back(r.chiaveRegistroProtocollo, r.conto, r.numeroDocumento, r.dataDocumento);
    else if (finestra == "mcco2")
        for (const RecIC& r : TuttiIRecord(s.ic, ApriIC, ChiudiIC))
            righe.emplace_back(r.chiaveRegistroNumero, QString(), r.numero, r.data);
    else
        for (const RecIV& r : TuttiIRecord(s.iv, ApriIV, ChiudiIV))
            righe.emplace_back(r.chiaveRegistroNumero, r.conto, r.numeroDocumento, r.dataDocumento);
    std::sort(righe.begin(), righe.end());
    return righe;
}

// Removes the register rows under `chiave`, as the cancellation of a register's registration does.
void AnnullaRigheRegistro(const QString& finestra, const QString& chiave) {
    Sessione& s = sessione();
    auto annulla = [&](auto& archivio, AperturaArchivio apri, void (*chiudi)(), auto campo) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ASSERT_FALSE(apri(Dove::current()));
        // Names are collected during the scan and deleted after it, so that no record disappears
        // under the scan. Only register rows go: the journal rows and due dates stay, and the
        // registration is left without the row it wrote.
        QStringList nomi;
        ASSERT_FALSE(archivio.scorri(ChiaveNome, [&](const R& r) {
            if (r.*campo == chiave) nomi << archivio.nome;
            return true;
        }));
        for (const QString& nome : nomi) ASSERT_FALSE(archivio.elimina(nome));
        chiudi();
    };
    if (finestra == "MCFA2" || finestra == "mcca2") annulla(s.ia, ApriIA, ChiudiIA, &RecIA::chiaveRegistroProtocollo);
    else if (finestra == "mcco2") annulla(s.ic, ApriIC, ChiudiIC, &RecIC::chiaveRegistroNumero);
    else annulla(s.iv, ApriIV, ChiudiIV, &RecIV::chiaveRegistroNumero);
}

// Covers the same loss of a number at two moments. While the revision is open, the press is
// refused as a changed registration. When the revision is opened afterwards, the deletion goes
// through without touching the other document's row, and the save is refused because the number is
// taken.
TEST_F(RevisioneVociCollegate, ANumberFreedAndTakenByAnotherDocumentKeepsItsRowAndIsNeverHeldTwice) {
    struct Caso {
        const char* finestra;
        const char* rifiuto;  // what "&Registra" says of the number another document holds
    };
    const Caso casi[] = {
        {"MCFA2", "Protocollo già registrato"}, {"mcca2", "Protocollo già registrato"},
        {"mcfv2", "Fattura già registrata"},    {"mccv2", "Fattura già registrata"},
        {"mcco2", "Documento già registrato"},
    };
    int n = 300;
    for (const Caso& c : casi) {
        for (const bool elimina : {false, true}) {
            SCOPED_TRACE(std::string(c.finestra) + (elimina ? ", &Elimina" : ", &Registra"));
            const QString finestra = QLatin1String(c.finestra);
            // Steps of ten leave room for the other purchase document's own number, n + 5, which
            // no later round uses.
            n += 10;
            const QString numero = Registrata(DocumentoRivisto(finestra, n, false));
            const auto sue = RigheTenute(finestra);
            ASSERT_EQ(sue.size(), 1u);
            const QString chiave = std::get<0>(sue[0]);
            // The other document under the same number: another supplier's invoice number, another customer,
            // receipts of another day.
            Registrazione altro = DocumentoRivisto(finestra, n, false);
            // The other document keeps the key and differs in one thing only: the supplier's
            // invoice number, the day, or the customer. That difference is what marks the row as
            // not belonging to the revised registration.
            if (finestra == "MCFA2" || finestra == "mcca2") altro.numeroDocumento = QString::number(n + 5);
            else if (finestra == "mcco2") altro.dataDocumento = QStringLiteral("19/03/2024");
            else altro.conto = Verdi;
            // Freed and taken while the revision is open: refused, nothing written.
            const QString messaggio = rifiutata(numero, finestra, elimina, [&] {
                AnnullaRigheRegistro(finestra, chiave);
                Registrata(altro);
            });
            // The whole text is compared, not just its beginning: a lost register row gives the
            // general refusal, without the detail lines that due dates and items add.
            EXPECT_EQ(messaggio, TestoRegistrazioneCambiata());
            const auto altrui = RigheTenute(finestra);
            ASSERT_EQ(altrui.size(), 1u);
            EXPECT_EQ(std::get<0>(altrui[0]), chiave);
            EXPECT_NE(altrui, sue);
            // Taken after the other document was registered, so its last element is that
            // document's number; the clean-up at the end of the round uses it.
            const QStringList numeri = NumeriRegistrazione();

            // Opened again: the other document's row stays; "&Registra" refuses the number it holds.
            servizi_.messaggi.clear();
            // This time the number was already lost when the revision opened, so nothing changes
            // while it is open. The refusal has to come from the ordinary check that the number is
            // free.
            rivedi(numero, finestra, [&](FinestraFattura& f, BancoProva& banco) {
                if (elimina) {
                    banco.rispondi({6});
                    EXPECT_TRUE(f.elimina());
                } else {
                    banco.premi("command1");
                }
            });
            if (elimina) {
                EXPECT_FALSE(NumeriRegistrazione().contains(numero));
            } else {
                ASSERT_FALSE(servizi_.messaggi.empty());
                EXPECT_EQ(servizi_.messaggi.back().testo, QString::fromUtf8(c.rifiuto));
                EXPECT_EQ(NumeriRegistrazione(), numeri);
            }
            EXPECT_EQ(RigheTenute(finestra), altrui);
            // Out of the way for the next case.
            if (!elimina) rivediSenzaCambi(numero, finestra, true);
            rivediSenzaCambi(numeri.back(), finestra, true);
            EXPECT_TRUE(RigheTenute(finestra).empty());
        }
    }
}

// Number 41 is revised and deleted beside its direct successor 42 and the more distant 50, so a
// removal that ran on past its own key would be caught.
TEST_F(RevisioneVociCollegate, RevisingAndDeletingReceiptsLeaveTheNextNumbersRows) {
    const QString finestra = QStringLiteral("mcco2");
    QString numero;
    for (int n : {41, 42, 50}) {
        const QString scritta = Registrata(DocumentoRivisto(finestra, n, false));
        if (n == 41) numero = scritta;
    }
    const auto tutte = RigheTenute(finestra);
    ASSERT_EQ(tutte.size(), 3u);
    // The keys sort as 200041, 200042, 200050 (register 2, number on five digits), so everything
    // after the first element is a neighbour.
    const std::vector<RigaTenuta> vicine(tutte.begin() + 1, tutte.end());
    EXPECT_EQ(std::get<0>(vicine[0]), "200042");
    EXPECT_EQ(std::get<0>(vicine[1]), "200050");
    numero = rivediSenzaCambi(numero, finestra, false);
    // No links have to be dropped here: register rows are compared by key, number and date, none
    // of which an unchanged revision alters.
    EXPECT_EQ(RigheTenute(finestra), tutte);
    rivediSenzaCambi(numero, finestra, true);
    EXPECT_EQ(RigheTenute(finestra), vicine);
}

// Last year's open due date of `conto` (invoice `numeroFattura` of 20/11/2023, 250,00 due 20/01/2024), carried
// with the link of last year's registration of the same number `numero`.
template <typename R>
void ScriviRiportata(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), const QString& conto,
                     const QString& numeroFattura, int n, const QString& numero) {
    R riportata;
    riportata.numeroFattura = numeroFattura;
    riportata.dataFattura = QStringLiteral("20231120");
    riportata.conto = conto;
    riportata.importo = 250;
    riportata.dataScadenza = QStringLiteral("20240120");
    riportata.chiaveScadenzaConto = conto + riportata.dataScadenza;
    // A link is made of the year and the registration number. With the same number, only the
    // "2023/" in front distinguishes this due date from those of the current registration.
    CampoLegame(riportata) = QStringLiteral("2023/") + numero;
    ASSERT_FALSE(apri(Dove::current()));
    archivio.r2 = riportata;
    // The last digit of n makes the record name, for example "00000091" for 61. The put refuses a
    // name already in use, so callers must pass numbers with different last digits.
    ASSERT_FALSE(archivio.put(QStringLiteral("0000009%1").arg(n % 10), PutSoloInserimento));
    chiudi();
}

// Registration numbers can repeat from one year to the next, so a removal that looked at the
// number without the year would take last year's open due date as well.
TEST_F(RevisioneVociCollegate, ADueDateCarriedFromLastYearUnderTheSameNumberStays) {
    int n = 60;
    for (const bool elimina : {false, true}) {
        SCOPED_TRACE(elimina ? "deleted" : "revised");
        const QString numero = Registrata(DocumentoRivisto(QStringLiteral("MCFA2"), ++n, false));
        const auto proprie = DelDocumento(VociTenute(), n);
        ASSERT_EQ(proprie.size(), 3u);
        // Fixes the form of the link, which the carried due date imitates with the year before. If
        // the form changed, the rest of the test would no longer put two similar links side by
        // side.
        for (const auto& v : proprie) EXPECT_EQ(std::get<4>(v), QStringLiteral("2024/") + numero);
        ScriviRiportata(sessione().sf, ApriSF, ChiudiSF, Bianchi, QStringLiteral("77"), n, numero);
        const auto tutte = VociTenute();
        const QString rivista = rivediSenzaCambi(numero, QStringLiteral("MCFA2"), elimina);
        const auto dopo = VociTenute();
        if (elimina) EXPECT_EQ(dopo, DelDocumento(tutte, n, false));
        else EXPECT_EQ(SenzaLegami(dopo), SenzaLegami(tutte));
        // Looks for the carried due date with all its fields: 25000 cents, still open, last year's
        // link unchanged. One match means it was neither removed nor written twice.
        EXPECT_EQ(std::count(dopo.begin(), dopo.end(),
                             VoceTenuta{QStringLiteral("sf"), QStringLiteral("77"), 25000, QString(),
                                        QStringLiteral("2023/") + numero}),
                  1);
        if (!elimina) rivediSenzaCambi(rivista, QStringLiteral("MCFA2"), true);
    }
}

// Here some entries of the first twin have no link, so they could pass for the second's by number,
// date and party. The second twin is linked, and its revision and deletion must take linked
// entries only.
TEST_F(RevisioneVociCollegate, TwinsOfAnEarlierVersionOrWithAPartSplitByHandKeepTheirDueDates) {
    struct Caso {
        const char* descrizione;
        const char* finestra;
        bool anziana;   // the first twin written by an earlier version (no links), one of its due dates settled
        // Four in the last case: the first twin's three instalments and the part split off by
        // hand.
        size_t altrui;  // the due dates of the first twin's schedule
    };
    const Caso casi[] = {
        {"invoices, the older without links", "MCFA2", true, 3},
        {"notes, the older without links", "mcca2", true, 1},
        {"both linked, a part of the first split by hand", "MCFA2", false, 4},
    };
    int n = 400;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        const QString finestra = QLatin1String(c.finestra);
        n += 10;
        // Two documents of Bianchi of the same number and date, protocols n and n + 1.
        QStringList numeri;
        for (int k : {0, 1}) {
            Registrazione r = DocumentoRivisto(finestra, n + k, false);
            // The number is set to n for both, while DocumentoRivisto has given them the protocols
            // n and n + 1.
            r.numeroDocumento = QString::number(n);
            numeri << Registrata(r);
        }
        if (c.anziana) TogliLegami(numeri[0]);
        auto& sf = sessione().sf;
        ASSERT_FALSE(ApriSF(Dove::current()));
        QString nome;
        RecSF prima;  // the first twin's first due date
        ASSERT_FALSE(sf.scorri(ChiaveNome, [&](const RecSF& v) {
            // Skips other documents and the second twin's entries. It does not ask for the first
            // twin's link, because in the older cases that link has just been removed.
            if (v.numeroFattura != QString::number(n) || CampoLegame(v) == LegameRegistrazione(numeri[1])) return true;
            nome = sf.nome;
            prima = v;
            return false;
        }));
        ASSERT_FALSE(nome.isEmpty());
        if (c.anziana) {
            sf.r2 = prima;
            // The settlement date is written straight into the record, with no payment behind it.
            // Having no link, this due date could wrongly make the second twin look paid, which
            // the check on numeri[1] below rules out.
            sf.r2.dataSaldo = QStringLiteral("20240325");
            ASSERT_FALSE(sf.put(nome, PutRiscrivi));
        } else {
            // Split off by hand in the schedule: same number and date, no link.
            CampoLegame(prima).clear();
            prima.dataScadenza = QStringLiteral("20240610");
            prima.chiaveScadenzaConto = prima.conto + prima.dataScadenza;
            sf.r2 = prima;
            ASSERT_FALSE(sf.put(QStringLiteral("00000095"), PutSoloInserimento));
        }
        ChiudiSF();
        const auto tutte = DelDocumento(VociTenute(), n);
        std::vector<VoceTenuta> altrui;
        // Whatever is not linked to the second twin counts as the first's, so entries with an
        // empty link are included.
        for (const auto& v : tutte)
            if (std::get<4>(v) != LegameRegistrazione(numeri[1])) altrui.push_back(v);
        ASSERT_EQ(altrui.size(), c.altrui);
        EXPECT_FALSE(ConVociChiuse(numeri[1]));
        const QString rivista = rivediSenzaCambi(numeri[1], finestra, false);
        EXPECT_EQ(SenzaLegami(DelDocumento(VociTenute(), n)), SenzaLegami(tutte));
        rivediSenzaCambi(rivista, finestra, true);
        // Compared with links, so the entries without one must also come through without being
        // given one.
        EXPECT_EQ(DelDocumento(VociTenute(), n), altrui);
    }
}


// Texts of the messages shown since the last clear, joined for a failure's report.
QString TestiMostrati(const ServiziProva& servizi) {
    QStringList testi;
    for (const auto& m : servizi.messaggi) testi << m.testo;
    return testi.join(QStringLiteral(" | "));
}

// The second document's revision is given the key the first one holds. The save must be refused,
// with the register and the journal as they were.
TEST_F(RevisioneVociCollegate, ANumberATwinHoldsTypedInTheRevisionIsRefusedAndNeverHeldTwice) {
    struct Caso {
        const char* finestra;
        const char* campo;    // the protocol (purchases) or the register (sales, receipts)
        const char* rifiuto;
    };
    const Caso casi[] = {
        {"MCFA2", "text7", "Protocollo già registrato"}, {"mcca2", "text7", "Protocollo già registrato"},
        {"mcfv2", "text7", "Fattura già registrata"},    {"mccv2", "Text9", "Fattura già registrata"},
        {"mcco2", "Text7", "Documento già registrato"},
    };
    int n = 500;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const QString finestra = QLatin1String(c.finestra);
        const bool acquisti = finestra == "MCFA2" || finestra == "mcca2";
        n += 10;
        // Two documents of one party, number and date: purchases under protocols n and n + 1, sales and
        // receipts in their register and in register 3.
        QStringList numeri;
        for (int k : {0, 1}) {
            Registrazione r = DocumentoRivisto(finestra, n, false);
            // Purchases are told apart by protocol, n and n + 1. Sales and receipts keep the same
            // number and are told apart by register, so moving the second to the first's register
            // makes the two keys equal.
            if (acquisti) r.protocollo = QString::number(n + k);
            else if (k == 1) r.registroIva = QStringLiteral("3");
            numeri << Registrata(r);
        }
        const auto prima = RigheTenute(finestra);
        // The second's revision given the first's protocol or register.
        const QString valore = acquisti ? QString::number(n) : DocumentoRivisto(finestra, n, false).registroIva;
        servizi_.messaggi.clear();
        rivedi(numeri[1], finestra, [&](FinestraFattura&, BancoProva& banco) {
            banco.scrivi(c.campo, valore).esci(c.campo);
            // More answers are queued than may be needed, so a question on the way, such as the
            // one about a duplicate, does not stop the press before the refusal. Those left over
            // are cleared afterwards, or they would answer questions of the next case.
            banco.rispondi({6, 6, 6}).premi("command1");
        });
        servizi_.risposte.clear();
        const QString mostrati = TestiMostrati(servizi_);
        EXPECT_TRUE(mostrati.contains(QString::fromUtf8(c.rifiuto))) << mostrati.toStdString();
        EXPECT_EQ(RigheTenute(finestra), prima);
        // Documents of earlier cases stay in the journal, so only the last two numbers are looked
        // at. A revision that had been saved would have put a new number there.
        EXPECT_EQ(NumeriRegistrazione().mid(NumeriRegistrazione().size() - 2), numeri);
    }
}

// The new holder of the number has the same party and the same document number, and only its date
// differs. Recognising the row by key and party would not be enough; the date must count too.
TEST_F(RevisioneVociCollegate, ANumberRetakenByTheSamePartysDocumentOfAnotherDateKeepsItsRow) {
    struct Caso {
        const char* finestra;
        const char* rifiuto;
    };
    const Caso casi[] = {
        {"MCFA2", "Protocollo già registrato"}, {"mcca2", "Protocollo già registrato"},
        {"mcfv2", "Fattura già registrata"},    {"mccv2", "Fattura già registrata"},
    };
    int n = 600;
    for (const Caso& c : casi) {
        for (const bool elimina : {false, true}) {
            SCOPED_TRACE(std::string(c.finestra) + (elimina ? ", &Elimina" : ", &Registra"));
            const QString finestra = QLatin1String(c.finestra);
            n += 10;
            const QString numero = Registrata(DocumentoRivisto(finestra, n, false));
            const auto sue = RigheTenute(finestra);
            // Freed at the other workstation, then the same party's document of the same number and another
            // date registered under it, all before the revision opens.
            AnnullaRigheRegistro(finestra, std::get<0>(sue.back()));
            Registrazione altro = DocumentoRivisto(finestra, n, false);
            altro.dataDocumento = QStringLiteral("19/03/2024");
            const QString altrui = Registrata(altro);
            const auto righe = RigheTenute(finestra);
            servizi_.messaggi.clear();
            rivedi(numero, finestra, [&](FinestraFattura& f, BancoProva& banco) {
                banco.rispondi({6, 6});
                if (elimina) f.elimina();
                else banco.premi("command1");
            });
            servizi_.risposte.clear();
            if (!elimina) {
                const QString mostrati = TestiMostrati(servizi_);
                EXPECT_TRUE(mostrati.contains(QString::fromUtf8(c.rifiuto))) << mostrati.toStdString();
            }
            // Holds for both presses: whether the save was refused or the deletion carried out,
            // the other document's row is unchanged.
            EXPECT_EQ(RigheTenute(finestra), righe);
            // Out of the way for the next case.
            rivediSenzaCambi(altrui, finestra, true);
            if (!elimina && NumeriRegistrazione().contains(numero)) rivediSenzaCambi(numero, finestra, true);
        }
    }
}

// The first due date of registration `numero` paid, or collected, in full by a payment of its own; the number
// of the payment.
template <typename R>
QString SaldaPrimaScadenza(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), LatoIncasso lato,
                           const QString& numero, const QString& numeroFattura, const char* data) {
    QString nome;
    R voce;
    EXPECT_FALSE(apri(Dove::current()));
    EXPECT_FALSE(archivio.scorri(ChiaveNome, [&](const R& v) {
        // Goes through all the linked due dates and keeps the earliest by its yyyymmdd date. Until
        // one is found `voce` is blank, hence the test on `nome` first.
        if (CampoLegame(v) != LegameRegistrazione(numero)) return true;
        if (nome.isEmpty() || v.dataScadenza < voce.dataScadenza) {
            nome = archivio.nome;
            voce = v;
        }
        return true;
    }));
    chiudi();
    EXPECT_FALSE(nome.isEmpty());
    RigaIncasso riga;
    // The number is passed as a user would type it, for example "710", while a customer's record
    // holds it with the register in front, "100710". Dates are likewise turned from the stored
    // form into the displayed one.
    riga.numeroFattura = numeroFattura;
    riga.dataFattura = Data::daChiave(voce.dataFattura).testo();
    riga.dataScadenza = Data::daChiave(voce.dataScadenza).testo();
    riga.conImporto = true;
    riga.importo = *Importo::daEuro(voce.importo);
    riga.scadenza = nome;
    Incasso in;
    in.lato = lato;
    in.dataRegistrazione = in.dataDocumento = QString::fromLatin1(data);
    in.numeroDocumento = QStringLiteral("1");
    in.descrizione = QStringLiteral("Saldo");
    in.parte = lato == LatoIncasso::Fornitori ? QStringLiteral("Bianchi srl") : QStringLiteral("Rossi Mario");
    in.contropartita = QStringLiteral("Cassa");
    in.importo = riga.importo;
    in.righe = {riga};
    const EsitoRegistrazione esito = RegistraIncasso(in);
    EXPECT_EQ(esito.esito, EsitoScrittura::Registrata) << esito.errore.testo.toStdString();
    return esito.numeroRegistrazione;
}

// A payment blocks the revision of its invoice, and the block must end when the payment is
// deleted, even if the payment was revised first and so had changed its registration number. The
// neighbour, paid separately, must remain blocked throughout.
TEST_F(RevisioneVociCollegate, AfterItsPaymentIsRevisedAndDeletedAnInvoiceCanBeRevisedAndDeletedAgain) {
    int n = 700;
    for (const bool rivistoPrima : {true, false}) {
      for (const bool fornitori : {true, false}) {
        SCOPED_TRACE(std::string(fornitori ? "supplier" : "customer") +
                     (rivistoPrima ? ", payment revised first" : ", payment deleted at once"));
        const QString finestra = fornitori ? QStringLiteral("MCFA2") : QStringLiteral("mcfv2");
        const LatoIncasso lato = fornitori ? LatoIncasso::Fornitori : LatoIncasso::Clienti;
        n += 10;
        // The invoice and its neighbour, the next number, each with its first due date settled.
        QString fattura = Registrata(DocumentoRivisto(finestra, n, false));
        const QString vicina = Registrata(DocumentoRivisto(finestra, n + 1, false));
        auto salda = [&](const QString& numero, int k, const char* data) {
            const QString numeroFattura = QString::number(k);
            // The two calls use different record types, so the side is chosen here and the rest of
            // the test can treat suppliers and customers alike.
            return fornitori ? SaldaPrimaScadenza(sessione().sf, ApriSF, ChiudiSF, lato, numero, numeroFattura, data)
                             : SaldaPrimaScadenza(sessione().sd, ApriSD, ChiudiSD, lato, numero, numeroFattura, data);
        };
        const QString pagamento = salda(fattura, n, "25/03/2024");
        // The neighbour is settled by a separate payment on another day, so a removal that went
        // too far would show in its entries.
        salda(vicina, n + 1, "26/03/2024");
        ASSERT_TRUE(ConVociChiuse(fattura));
        const auto saldateVicina = [&] {
            std::vector<VoceTenuta> v;
            for (const auto& voce : VociTenute())
                if (std::get<4>(voce) == LegameRegistrazione(vicina) && !std::get<3>(voce).isEmpty()) v.push_back(voce);
            return v;
        };
        const auto primaVicina = saldateVicina();
        ASSERT_EQ(primaVicina.size(), 1u);

        // The payment revised unchanged ("Lo scadenzario non viene aggiornato"), then deleted, Yes.
        QString rivisto = pagamento;
        if (rivistoPrima) {
            std::unique_ptr<FinestraIncasso> f;
            if (fornitori) f = std::make_unique<MCPF2>();
            else f = std::make_unique<MCIF2>();
            BancoProva banco(*f, servizi_);
            ASSERT_TRUE(f->apriRevisione(pagamento));
            ASSERT_TRUE(f->registra());
            // Revising writes the payment again under a new number, and it is this number that has
            // to be deleted below.
            rivisto = RigheGiornaleScritte().back().numeroRegistrazione;
        }
        {
            std::unique_ptr<FinestraIncasso> f;
            if (fornitori) f = std::make_unique<MCPF2>();
            else f = std::make_unique<MCIF2>();
            BancoProva banco(*f, servizi_);
            ASSERT_TRUE(f->apriRevisione(rivisto));
            servizi_.messaggi.clear();
            banco.rispondi({6}).premi("command6");
            servizi_.risposte.clear();
            EXPECT_FALSE(NumeriRegistrazione().contains(rivisto));
        }

        // No payment is left: the invoice can be revised and then deleted.
        for (const bool elimina : {false, true}) {
            // The save comes first and the deletion second, on the same invoice. After the save
            // `fattura` takes the new number; if a step fails the loop stops, since the next one
            // would start from a state that was not reached.
            servizi_.messaggi.clear();
            bool fatto = false;
            rivedi(fattura, finestra, [&](FinestraFattura& f, BancoProva& banco) {
                banco.rispondi({6, 6, 6});
                fatto = elimina ? f.elimina() : f.registra();
            });
            servizi_.risposte.clear();
            EXPECT_TRUE(fatto) << (elimina ? "&Elimina: " : "&Registra: ") << TestiMostrati(servizi_).toStdString();
            EXPECT_FALSE(TestiMostrati(servizi_).contains(QStringLiteral("rivedere prima l'incasso")));
            if (!fatto) break;
            if (!elimina) fattura = RigheGiornaleScritte().back().numeroRegistrazione;
        }
        EXPECT_FALSE(NumeriRegistrazione().contains(fattura));
        // The neighbour's settled due date stays settled, and its invoice blocked by its payment.
        EXPECT_EQ(saldateVicina(), primaVicina);
        EXPECT_TRUE(ConVociChiuse(vicina));
      }
    }
}

TEST_F(RevisioneVociCollegate, ACustomerDueDateCarriedFromLastYearUnderTheSameNumberStays) {
    const QString finestra = QStringLiteral("mcfv2");
    for (const bool elimina : {false, true}) {
        SCOPED_TRACE(elimina ? "deleted" : "revised");
        // The last digits must differ because ScriviRiportata builds the record name from them:
        // "00000092" in the first round, "00000091" in the second, where the first carried due
        // date is still present.
        const int n = elimina ? 91 : 92;
        const QString numero = Registrata(DocumentoRivisto(finestra, n, false));
        ScriviRiportata(sessione().sd, ApriSD, ChiudiSD, Rossi, QStringLiteral("100077"), n, numero);
        const QString rivista = rivediSenzaCambi(numero, finestra, elimina);
        const auto dopo = VociTenute();
        EXPECT_EQ(std::count(dopo.begin(), dopo.end(),
                             VoceTenuta{QStringLiteral("sd"), QStringLiteral("100077"), 25000, QString(),
                                        QStringLiteral("2023/") + numero}),
                  1);
        if (!elimina) rivediSenzaCambi(rivista, finestra, true);
    }
}

// The counterpart of the refusals: when the new number is free, the revision must move the
// register row and not leave a copy under the old key.
TEST_F(RevisioneVociCollegate, ARevisionMovedToAFreeNumberLeavesNoRowUnderItsOldOne) {
    struct Caso {
        const char* finestra;
        const char* campo;  // the protocol, or the document number
    };
    const Caso casi[] = {{"MCFA2", "text7"}, {"mcca2", "text7"}, {"mcfv2", "text2"}, {"mcco2", "text2"}};
    int n = 900;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const QString finestra = QLatin1String(c.finestra);
        n += 10;
        const QString numero = Registrata(DocumentoRivisto(finestra, n, false));
        // Counted as it stands, because the rows moved by earlier cases are still in the register.
        const size_t righe = RigheTenute(finestra).size();
        servizi_.messaggi.clear();
        rivedi(numero, finestra, [&](FinestraFattura&, BancoProva& banco) {
            banco.scrivi(c.campo, QString::number(n + 5)).esci(c.campo);
            banco.rispondi({6, 6}).premi("command1");
        });
        servizi_.risposte.clear();
        // The old registration must be gone from the journal, which shows that the save went
        // through; otherwise the messages shown explain why it did not.
        EXPECT_FALSE(NumeriRegistrazione().contains(numero)) << TestiMostrati(servizi_).toStdString();
        const auto dopo = RigheTenute(finestra);
        EXPECT_EQ(dopo.size(), righe);
        // Compares only the five digits at the end of the key, whatever the register: for n = 910
        // there must be no row ending in "00910" and one ending in "00915".
        auto sotto = [&](int k) {
            const QString coda = QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0'));
            return std::count_if(dopo.begin(), dopo.end(), [&](const auto& r) { return std::get<0>(r).endsWith(coda); });
        };
        EXPECT_EQ(sotto(n), 0);
        EXPECT_EQ(sotto(n + 5), 1);
    }
}

}  // namespace

namespace {

// Deleting a payment leaves the due dates settled. The invoice is then no longer blocked, but its
// revision would discard that settlement, so the user is asked first. The second document, whose
// payment is still in the journal, serves as the control.
TEST_F(RevisioneVociCollegate, AfterItsPaymentIsDeletedTheDocumentIsRevisedOrDeletedOnceTheUserAgrees) {
    struct Caso {
        const char* finestra;
        LatoIncasso lato;
        bool elimina;  // "&Elimina"; otherwise "&Registra" unchanged
    };
    const Caso casi[] = {
        {"MCFA2", LatoIncasso::Fornitori, true},
        {"MCFA2", LatoIncasso::Fornitori, false},
        {"mcfv2", LatoIncasso::Clienti, true},
        {"mcfv2", LatoIncasso::Clienti, false},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + (c.elimina ? " deleted" : " revised"));
        n += 10;
        // Document n, its first due date paid by a payment deleted since; document n + 1, paid and its payment
        // still in the journal.
        const QString numero = Registrata(DocumentoRivisto(QLatin1String(c.finestra), n, false));
        const QString altra = Registrata(DocumentoRivisto(QLatin1String(c.finestra), n + 1, false));
        const QString pagamento = PagaPrimaScadenza(numero, c.lato);
        PagaPrimaScadenza(altra, c.lato);
        ASSERT_TRUE(ConVociChiuse(numero));
        {
            std::unique_ptr<FinestraIncasso> finestra;
            if (c.lato == LatoIncasso::Fornitori) finestra = std::make_unique<MCPF2>();
            else finestra = std::make_unique<MCIF2>();
            BancoProva banco(*finestra, servizi_);
            ASSERT_TRUE(finestra->apriRevisione(pagamento));
            servizi_.messaggi.clear();
            banco.rispondi({6}).premi("command6");
            ASSERT_EQ(servizi_.messaggi.size(), 1u);
            // The deletion itself warns that the due dates stay settled; the snapshot taken next
            // therefore still has the settlement date.
            EXPECT_TRUE(servizi_.messaggi[0].testo.contains("restano saldate: la revisione della fattura"))
                << servizi_.messaggi[0].testo.toStdString();
        }
        const auto pagate = VociTenute();
        EXPECT_FALSE(ConVociChiuse(numero));
        EXPECT_TRUE(ConVociChiuse(altra));

        // Opened with no refusal; the question answered No leaves everything as it was, Yes takes the due dates.
        for (int risposta : {risposta::No, risposta::Si}) {
            servizi_.messaggi.clear();
            rivedi(numero, QLatin1String(c.finestra), [&](FinestraFattura&, BancoProva& banco) {
                EXPECT_TRUE(servizi_.messaggi.empty()) << servizi_.messaggi.front().testo.toStdString();
                // The deletion asks its own confirmation before the question about the due dates,
                // so it needs a Yes in front of the answer under test; the save asks only the
                // latter.
                if (c.elimina) banco.rispondi({6, risposta}).premi("command4");
                else banco.rispondi({risposta}).premi("command1");
            });
            ASSERT_FALSE(servizi_.messaggi.empty());
            const QString domanda = servizi_.messaggi.back().testo;
            // This must be the last message of the press, with either answer: after Yes the work
            // is finished without further questions or errors.
            EXPECT_TRUE(domanda.startsWith("Le scadenze del ") && domanda.contains("non più presente in prima nota"))
                << domanda.toStdString();
            EXPECT_EQ(servizi_.messaggi.back().tipo, 292);
            if (risposta == risposta::No) {
                EXPECT_EQ(VociTenute(), pagate);
            }
        }
        const QStringList numeri = NumeriRegistrazione();
        EXPECT_FALSE(numeri.contains(numero));
        EXPECT_TRUE(numeri.contains(altra));
        // The other documents' due dates as they were, the paid one paid; this one's gone or written again open.
        auto senza = [](std::vector<VoceTenuta> voci, const QString& registrazione) {
            std::erase_if(voci, [&](const VoceTenuta& v) { return std::get<4>(v) == LegameRegistrazione(registrazione); });
            return voci;
        };
        const auto dopo = VociTenute();
        const QString nuova = c.elimina ? QString() : numeri.back();
        // Leaving out this document's entries on both sides, the rest must match with links and
        // settlement dates, which includes the paid due date of the other document.
        EXPECT_EQ(senza(dopo, nuova), senza(pagate, numero));
        if (!c.elimina) {
            EXPECT_FALSE(ConVociChiuse(nuova));
            // The rewritten due dates start open again: the settlement belonged to a payment that
            // no longer exists and must not pass to the new registration.
            EXPECT_TRUE(std::none_of(dopo.begin(), dopo.end(), [&](const auto& v) {
                return std::get<4>(v) == LegameRegistrazione(nuova) && !std::get<3>(v).isEmpty();
            }));
        }
        EXPECT_TRUE(ConVociChiuse(altra));  // its payment is in the journal: still held
    }
}

}  // namespace
