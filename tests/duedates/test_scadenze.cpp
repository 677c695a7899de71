// Due dates entered by hand, changed and deleted in each schedule; the rows of the lists and the print.
#include "scadenzari_prova.h"

#include "archive/contatori.h"
#include "common/report/documento_report.h"
#include "duedates/stampa_scadenze.h"

#include <QRegularExpression>

using namespace plimo;
using namespace plimo::prova;

namespace {

using Scadenze = ConScadenzari;
using S = Scadenzario;

// Looks the counter up by name in `pr`; a result of 0 means found, and the record read is left in
// `pr.r`, where the value is taken from. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value, so a failed search is reported and the function still returns.
qint32 contatore(const char* nome) {
    EXPECT_EQ(sessione().pr.trova(ChiaveNome, QLatin1String(nome)), 0);
    return sessione().pr.r.valore;
}

}  // namespace

// Each schedule goes through the same life of one item: registered, read back, changed, searched
// by key, deleted, then changed and deleted again in vain. Every step relies on the one before,
// hence the ASSERTs on the calls that write. The item "00000001" stays in place throughout, to
// show that the deletion touches only its own item.
TEST_F(Scadenze, EntryChangeAndDeletionInEachSchedule) {
    struct Caso {
        S scadenzario;
        const char* conto;
        const char* numero;
        const char* tipo;
        const char* contatore;
        bool chiave;  // the schedule keeps the account-and-date key
    };
    // The counter's name differs for each schedule and also labels the failures through
    // SCOPED_TRACE. Only the supplier case carries a payment type, and it has no invoice number.
    const Caso casi[] = {
        {S::ClientiRimesseDirette, "00051", "200045", "", "scaclird", true},
        {S::ClientiRicevuteBancarie, "00052", "100007", "", "scaclitr", false},
        {S::Fornitori, "00053", "", "rb", "scafornrd", true},
    };
    // The register digit comes first and the number is padded to five digits: 2 and 45 give 2
    // 00045, the number used in the first case.
    EXPECT_EQ(NumeroFatturaCliente(2, 45), "200045");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.contatore);
        // A number already used (written elsewhere) is passed over.
        scriviVoce(c.scadenzario, "00000001", voce("X", c.conto, 100, "20240101"));
        NuovaScadenza n;
        n.scadenzario = c.scadenzario;
        n.numeroFattura = QLatin1String(c.numero);
        n.dataFattura = "20240110";
        n.conto = QLatin1String(c.conto);
        // Cents with a sign: -12345 is -123,45, so a negative amount must survive the writing and
        // the reading.
        n.importo = Importo::daCentesimi(-12345);
        n.dataScadenza = "20240410";
        n.tipoPagamento = QLatin1String(c.tipo);
        QString nome;
        // The error returned converts to true when something failed, so ASSERT_FALSE means
        // success. The name given to the item comes back through the pointer.
        ASSERT_FALSE(RegistraScadenza(n, &nome));
        EXPECT_EQ(nome, "00000002");
        // The counter must end on the name really given, 2, and not on the 1 that was found taken;
        // otherwise the next entry would start from a used number.
        EXPECT_EQ(contatore(c.contatore), 2);
        // The second argument is the first due date to include, so the item due on 1 January 2024
        // is left out and only the new one is read.
        auto lette = voci(c.scadenzario, "20240410");
        ASSERT_EQ(lette.size(), 1u);
        EXPECT_EQ(lette[0].nome, nome);
        EXPECT_EQ(lette[0].numeroFattura, c.numero);
        EXPECT_EQ(lette[0].dataFattura, "20240110");
        EXPECT_EQ(lette[0].conto, c.conto);
        EXPECT_EQ(InCentesimi(lette[0].importo), -12345);
        EXPECT_TRUE(lette[0].dataSaldo.isEmpty());
        EXPECT_EQ(lette[0].tipoPagamento, c.tipo);

        ASSERT_FALSE(VariaScadenza(c.scadenzario, nome, Importo::daCentesimi(5000), "20240520"));
        // Reading starts the day after the old due date, 10 April, so the item is found only if
        // its date really moved to 20 May.
        lette = voci(c.scadenzario, "20240411");
        ASSERT_EQ(lette.size(), 1u);
        EXPECT_EQ(lette[0].nome, nome);
        EXPECT_EQ(InCentesimi(lette[0].importo), 5000);
        EXPECT_EQ(lette[0].dataScadenza, "20240520");
        EXPECT_EQ(lette[0].numeroFattura, c.numero);
        // The change must also move the key. It is made of the account followed by the due date as
        // yyyymmdd: "00051" and "20240520" give "0005120240520". The archive is opened just for
        // the search and closed again, `sf` for suppliers and `sd` for customers.
        if (c.chiave) {
            auto& sd = sessione().sd;
            auto& sf = sessione().sf;
            if (c.scadenzario == S::Fornitori) {
                EXPECT_FALSE(ApriSF());
                EXPECT_EQ(sf.cerca(RecSF::ChiaveScadenzaConto, QString(c.conto) + "20240520"), Lettura::Trovato);
                ChiudiSF();
            } else {
                EXPECT_FALSE(ApriSD());
                EXPECT_EQ(sd.cerca(RecSD::ChiaveScadenzaConto, QString(c.conto) + "20240520"), Lettura::Trovato);
                ChiudiSD();
            }
        }

        ASSERT_FALSE(EliminaScadenza(c.scadenzario, nome));
        EXPECT_EQ(voci(c.scadenzario).size(), 1u);
        // Deleted meanwhile: a change is refused and writes nothing, a second deletion fails.
        servizi.messaggi.clear();
        // The error tells where the change stopped: at the reading, with the item not found, so
        // before any writing.
        const ErroreArchivio variata = VariaScadenza(c.scadenzario, nome, Importo::daCentesimi(1), "20240601");
        EXPECT_EQ(variata.stato, stato::NonTrovato);
        EXPECT_EQ(variata.operazione, operazione::Lettura);
        EXPECT_TRUE(servizi.messaggi.empty());  // the window reports it
        EXPECT_TRUE(EliminaScadenza(c.scadenzario, nome));
        EXPECT_EQ(voci(c.scadenzario).size(), 1u);
    }
}

TEST_F(Scadenze, RowsOfTheListsAndOfThePrint) {
    VoceScadenza cliente = voce("012345", "00051", -123456, "20240331");
    cliente.nome = "00000007";
    VoceScadenza fornitore = voce("FT 2024/77", "00053", 9876543, "20240430", "", "rb");
    fornitore.nome = "00000012";
    // Copied after `nome` is set, so it differs from `cliente` in the invoice number alone.
    VoceScadenza senzaNumero = cliente;
    senzaNumero.numeroFattura = "000000";
    const QString rossi = "Rossi Mario";
    struct Caso {
        S scadenzario;
        UsoRiga uso;
        // A reference, not a copy: the items above must outlive the table.
        const VoceScadenza& v;
        const char* attesa;
    };
    // Rows are compared blank by blank, since the columns line up only if every width holds. A
    // customer's number loses its leading zeros and is padded on the right: "012345" becomes
    // "12345 ". The change rows end with the item's name, while the print puts two blanks around
    // the date and before the due date.
    const Caso casi[] = {
        {S::ClientiRimesseDirette, UsoRiga::Vista, cliente,
         "12345  10/01/2024 Rossi Mario                        -1.234,56 31/03/2024"},
        {S::ClientiRicevuteBancarie, UsoRiga::Variazione, cliente,
         "12345    10/01/2024 Rossi Mario                        -1.234,56 31/03/2024         00000007"},
        {S::ClientiRimesseDirette, UsoRiga::Stampa, cliente,
         "12345  10/01/2024  Rossi Mario                        -1.234,56  31/03/2024"},
        {S::Fornitori, UsoRiga::Vista, fornitore,
         "FT 2024/77       10/01/2024 Rossi Mario                        98.765,43 30/04/2024 rb"},
        {S::Fornitori, UsoRiga::Variazione, fornitore,
         "FT 2024/77       10/01/2024 Rossi Mario                        98.765,43 30/04/2024 rb       00000012"},
        {S::Fornitori, UsoRiga::Stampa, fornitore,
         "FT 2024/77        10/01/2024  Rossi Mario                        98.765,43  30/04/2024 rb"},
        // An invoice number of zeros shows nothing.
        {S::ClientiRimesseDirette, UsoRiga::Vista, senzaNumero,
         "       10/01/2024 Rossi Mario                        -1.234,56 31/03/2024"},
        {S::ClientiRicevuteBancarie, UsoRiga::Variazione, senzaNumero,
         "         10/01/2024 Rossi Mario                        -1.234,56 31/03/2024         00000007"},
        {S::ClientiRimesseDirette, UsoRiga::Stampa, senzaNumero,
         "       10/01/2024  Rossi Mario                        -1.234,56  31/03/2024"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(RigaScadenza(c.scadenzario, c.uso, c.v, rossi), c.attesa);
    }
    // A name longer than its column is cut; a party missing from the chart leaves thirty blanks.
    EXPECT_EQ(RigaScadenza(S::ClientiRimesseDirette, UsoRiga::Vista, cliente, QString(40, u'N')).size(), 73);
    // The name starts at column 18: seven for the number, ten for the date and one blank. Thirty
    // for the name, fourteen for the amount, a blank and ten for the due date make the 73 checked
    // above.
    EXPECT_EQ(RigaScadenza(S::ClientiRimesseDirette, UsoRiga::Vista, cliente, "").mid(18, 30), QString(30, u' '));
    // Settled items leave the lists of `sd` and `sf`; nothing marks those of `st`.
    const VoceScadenza saldata = voce("1", "00051", 100, "20240331", "20240320");
    EXPECT_FALSE(ScadenzaDaMostrare(S::ClientiRimesseDirette, saldata));
    EXPECT_FALSE(ScadenzaDaMostrare(S::Fornitori, saldata));
    EXPECT_TRUE(ScadenzaDaMostrare(S::ClientiRicevuteBancarie, saldata));
    EXPECT_TRUE(ScadenzaDaMostrare(S::ClientiRimesseDirette, cliente));
}

// The due dates sit on and just outside the edges of March: the 1st and the 31st are inside, 29
// February and 1 April outside. Each amount is different, so a wrong item would show in the total.
TEST_F(Scadenze, ThePrintOfARange) {
    scriviVoce(S::ClientiRimesseDirette, "00000001", voce("100001", "00051", 10000, "20240301"));
    scriviVoce(S::ClientiRimesseDirette, "00000002", voce("100002", "00051", 20000, "20240310", "20240305"));
    scriviVoce(S::ClientiRimesseDirette, "00000003", voce("100003", "00099", -2550, "20240331"));
    scriviVoce(S::ClientiRimesseDirette, "00000004", voce("100004", "00051", 40000, "20240401"));
    scriviVoce(S::ClientiRimesseDirette, "00000005", voce("100005", "00051", 80000, "20240229"));
    scriviVoce(S::ClientiRicevuteBancarie, "00000001", voce("100006", "00052", 30000, "20240315", "20240320"));
    // Compiles the print with a new document at each call and returns the lines of all its pages
    // in one list. Trailing blanks are removed only after the width check, so that check sees the
    // line as printed.
    auto stampa = [](S s, const char* da, const char* a) {
        OpzioniStampaScadenze o;
        o.scadenzario = s;
        o.daChiave = QLatin1String(da);
        o.aChiave = QLatin1String(a);
        o.data = "15/03/2024";
        o.azienda = "Ditta Prova";
        o.righePerPagina = 65;
        DocumentoReport doc;
        EXPECT_EQ(CompilaStampaScadenze(doc, o).tipo, EsitoReport::Tipo::Pronto);
        QStringList righe;
        for (int p = 0; p < doc.numeroPagine(); ++p)
            for (const QString& r : doc.righe(p)) {
                EXPECT_LE(r.size(), ScadenzarioFornitori(s) ? 89 : 85) << "past the rule: " << r.toStdString();
                righe << QString(r).remove(QRegularExpression(" +$"));
            }
        return righe;
    };
    const QString riga(85, QChar(0x00AF));
    // The open items due from 1 to 31 March: the settled one left out, the item without a party printed with
    // blanks, the credit note lowering the total; the item due the day after is left out.
    QStringList righe = stampa(S::ClientiRimesseDirette, "20240301", "20240331");
    // Five heading lines, two items, the rule and the total.
    ASSERT_EQ(righe.size(), 9);
    EXPECT_EQ(righe[0], riga);
    EXPECT_EQ(righe[1], "Data: 15/03/2024        SCADENZARIO CLIENTI RIMESSE DIRETTE               Pag.  1");
    EXPECT_EQ(righe[2], "Ditta Prova");
    EXPECT_EQ(righe[4].trimmed(), IntestazioneScadenze(S::ClientiRimesseDirette, UsoRiga::Stampa).trimmed());
    EXPECT_EQ(righe[5], "100001 10/01/2024  Rossi Mario                           100,00  01/03/2024");
    EXPECT_EQ(righe[6], "100003 10/01/2024  " + QString(30, u' ') + "        -25,50  31/03/2024");
    EXPECT_EQ(righe[7], riga);
    // 100,00 less the credit of 25,50; the settled 200,00 is not counted.
    EXPECT_EQ(righe[8], "Totale importo: 74,50");
    // One day: only what falls due on it. Bank receipts: a settled item is printed.
    EXPECT_EQ(stampa(S::ClientiRimesseDirette, "20240331", "20240331").filter("100003").size(), 1);
    righe = stampa(S::ClientiRicevuteBancarie, "20240301", "20240331");
    EXPECT_EQ(righe.filter("100006").size(), 1);
    EXPECT_EQ(righe.last(), "Totale importo: 300,00");
    // Nothing in the range: the heading, the rule and a zero total.
    righe = stampa(S::Fornitori, "20240301", "20240331");
    // Five heading lines, the rule and the total, with no item between them.
    EXPECT_EQ(righe.size(), 7);
    EXPECT_EQ(righe[1], "Data: 15/03/2024          SCADENZARIO FORNITORI                         Pag.  1");
    EXPECT_EQ(righe.last(), "Totale importo: 0,00");
}

TEST_F(Scadenze, ThePrintPagesHoldSixtyOneItemsAtSixtyFiveLines) {
    // The two sides of the limit: 61 items fill the first page exactly, and the 62nd is the first
    // to go over.
    for (int n : {61, 62}) {
        SCOPED_TRACE(n);
        {
            // One transaction holds all the writes, and its block closes before the print is
            // compiled. The second round starts again from the name 00000001, so it ends with 62
            // items and not 123.
            Transazione tx;
            for (int i = 1; i <= n; ++i)
                scriviVoce(S::ClientiRimesseDirette, NomeOttoCifre(i), voce("1", "00051", 100, "20240301"));
            ASSERT_EQ(tx.commit(), 0);
        }
        OpzioniStampaScadenze o;
        // Both ends on the same day, the due date of every item. The schedule is left at its
        // default, which the title below shows to be the customers' direct remittances.
        o.daChiave = o.aChiave = "20240301";
        o.data = "15/03/2024";
        o.azienda = "Ditta Prova";
        o.righePerPagina = 65;
        DocumentoReport doc;
        ASSERT_EQ(CompilaStampaScadenze(doc, o).tipo, EsitoReport::Tipo::Pronto);
        // Two pages even with 61 items: the first has no room left for the total, which moves to
        // the second.
        ASSERT_EQ(doc.numeroPagine(), 2);
        const QStringList prima = doc.righe(0), seconda = doc.righe(1);
        ASSERT_EQ(prima.size(), 67);  // five heading lines, 61 items, the rule
        EXPECT_EQ(prima.last(), QString(85, QChar(0x00AF)));
        EXPECT_EQ(prima.filter("Rossi Mario").size(), 61);
        // The title stands two columns further right from page 2 on.
        EXPECT_EQ(seconda[1], "Data: 15/03/2024          SCADENZARIO CLIENTI RIMESSE DIRETTE               Pag.  2");
        EXPECT_EQ(seconda.filter("Rossi Mario").size(), n - 61);
        // Heading, items left over, rule and total: 7 lines for 61 items, 8 for 62.
        EXPECT_EQ(seconda.size(), 5 + (n - 61) + 2);
        // Each item is worth 1,00, so the total equals the number of items and must include those
        // of the first page: 62 items give 62,00.
        EXPECT_EQ(seconda.last(), QStringLiteral("Totale importo: %1,00").arg(n));
    }
}
