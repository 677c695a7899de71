// The balance sheet's amounts, print and sheets over one small company year: the collection from the journal
// and from the stored balances, the group headings, the results, the page layout and the spreadsheet rows.
#include "bilancio_prova.h"

#include "common/foglio/foglio_dati.h"
#include "common/report/documento_report.h"
#include "reports/balance/foglio_bilancio.h"
#include "reports/balance/stampa_bilancio.h"
#include "reports/budget/budget.h"


namespace plimo::prova::bilancio {
namespace {

// A side as text: "# heading", "description amount".
QStringList Lato(const std::vector<VoceProspetto>& voci) {
    QStringList l;
    for (const VoceProspetto& v : voci)
        l << (v.intestazione ? QStringLiteral("# ") + v.descrizione
                             : v.descrizione + u' ' + v.importo.testo());
    return l;
}

// Writes a journal line straight into the journal, as an older program or a damaged book may hold it.
void RigaGiornale(const char* numero, const QString& conto, const char* data, double dare, double avere) {
    auto& mc = sessione().mc;
    mc.r2 = RecMC{};
    mc.r2.conto = conto;
    mc.r2.dataRegistrazione = QLatin1String(data);
    mc.r2.importoDare = dare;
    mc.r2.importoAvere = avere;
    mc.r2.chiaveContoData = conto + QLatin1String(data);
    ASSERT_EQ(mc.put(QLatin1String(numero), PutInserisciOSostituisci), 0);
}

using Bilancio = ConBilancio;

TEST_F(Bilancio, WholeYearFromTheJournalAndFromTheStoredBalances) {
    for (const FonteBilancio fonte : {FonteBilancio::Movimenti, FonteBilancio::SaldiPiano}) {
        SCOPED_TRACE(fonte == FonteBilancio::Movimenti ? "journal" : "stored balances");
        const BilancioCompilato b = Compila(fonte);
        const ProspettoBilancio& sp = b.patrimoniale;
        EXPECT_EQ(Lato(sp.positivo), QStringList({"# Disponibilità liquide", "Cassa 11.220,00",
                                                  "# Imposta Valore Aggiunto", "Iva acquisti 132,00"}));
        // Suppliers first with no heading; customers (settled) on no side.
        EXPECT_EQ(Lato(sp.negativo),
                  QStringList({"Debiti verso fornitori 732,00", "# Imposta Valore Aggiunto", "Iva vendite 220,00",
                               "# Patrimonio netto", "Capitale sociale 10.000,00"}));
        EXPECT_EQ(sp.totalePositivo, Importo::daCentesimi(1'135'200));
        EXPECT_EQ(sp.totaleNegativo, Importo::daCentesimi(1'095'200));
        EXPECT_EQ(sp.risultato(), Importo::daCentesimi(40'000));
        const ProspettoBilancio& ce = b.economico;
        EXPECT_EQ(Lato(ce.positivo), QStringList({"# Costi diversi", "Merci c/acquisti 600,00"}));
        EXPECT_EQ(Lato(ce.negativo), QStringList({"# Ricavi diversi", "Merci c/vendite 1.000,00"}));
        EXPECT_EQ(ce.risultato(), Importo::daCentesimi(-40'000));  // a profit
        EXPECT_TRUE(b.contiInesistenti.isEmpty());
    }
    // The stored balances: the party lines first, then the full-code order, zero balances included.
    RaccoltaBilancio r;
    ASSERT_EQ(RaccogliBilancio({FonteBilancio::SaldiPiano, {}, {}, QStringLiteral("2024")}, r).tipo,
              EsitoReport::Tipo::Pronto);
    QStringList conti;
    for (const RigaBilancio& riga : r.patrimoniale) conti << riga.conto;
    EXPECT_EQ(conti, QStringList({"00005", "00006", Cassa, IvaAcquisti, IvaVendite, "00013", "00014", "00025", "00026", Capitale}));
}

TEST_F(Bilancio, FirstQuarterPutsTheCustomersFirstWithoutHeading) {
    const BilancioCompilato b = Compila(FonteBilancio::Movimenti, "20240101", "20240331");
    EXPECT_EQ(Lato(b.patrimoniale.positivo),
              QStringList({"Crediti clienti 1.220,00", "# Disponibilità liquide", "Cassa 10.000,00",
                           "# Imposta Valore Aggiunto", "Iva acquisti 132,00"}));
    EXPECT_EQ(b.patrimoniale.risultato(), Importo::daCentesimi(40'000));
    // One day: only the capital.
    const BilancioCompilato g = Compila(FonteBilancio::Movimenti, "20240102", "20240102");
    EXPECT_EQ(Lato(g.patrimoniale.negativo), QStringList({"# Patrimonio netto", "Capitale sociale 10.000,00"}));
    EXPECT_TRUE(g.economico.positivo.empty() && g.economico.negativo.empty());
}

TEST_F(Bilancio, AgentsMissingAccountsOtherYearsAndOrder) {
    ScriviConto("00060", "Agente Neri", "ag", "p", "00002", "00007");
    ScriviConto("00061", "Cliente economico", "c", "e", "00001", "00005");
    EXPECT_FALSE(ApriMC());
    RigaGiornale("00000100", "00060", "20240505", 0, 300);        // an agent: a line of its own
    RigaGiornale("00000101", "00099", "20240506", 45.5, 0);        // an account missing from the chart
    RigaGiornale("00000102", "00099", "20240507", 0.00004, 0);
    RigaGiornale("00000103", Cassa, "20230506", 999, 0);           // another year
    RigaGiornale("00000104", "00061", "20240508", 10, 0);          // a customer of nature "e": with the customers
    ChiudiMC();
    const BilancioCompilato b = Compila(FonteBilancio::Movimenti);
    EXPECT_EQ(Lato(b.patrimoniale.positivo),
              QStringList({"Crediti clienti 10,00", "# Disponibilità liquide", "Cassa 11.220,00",
                           "# Imposta Valore Aggiunto", "Iva acquisti 132,00", "Conto 00099 inesistente 45,50"}));
    EXPECT_EQ(Lato(b.patrimoniale.negativo),
              QStringList({"Debiti verso fornitori 732,00", "# Agenti", "Agenti 300,00", "# Imposta Valore Aggiunto",
                           "Iva vendite 220,00", "# Patrimonio netto", "Capitale sociale 10.000,00"}));
    EXPECT_EQ(b.contiInesistenti, QStringList{"00099"});

    // The sort: by full code, empty codes last, equal codes in their order.
    std::vector<RigaBilancio> righe = {{"1", "b", {}}, {"2", "", {}}, {"3", "a", {}}, {"4", "a", {}}, {"5", "", {}}};
    OrdinaRighe(righe);
    QStringList ordine;
    for (const auto& r : righe) ordine << r.conto;
    EXPECT_EQ(ordine, QStringList({"3", "4", "1", "2", "5"}));
}

// A stored amount beyond what an amount holds is a read error of its archive, and a total past the largest amount
// a refusal: the compile stops, never printing a figure held at a bound or wrapped.
TEST_F(Bilancio, AmountsPastTheLargestStopTheCompile) {
    auto compila = [](FonteBilancio fonte) {
        EXPECT_FALSE(ApriMC());
        BilancioCompilato b;
        const EsitoReport e = CompilaBilancio({fonte, "20240101", "20241231", "2024"}, b);
        ChiudiMC();
        EXPECT_EQ(e.tipo, EsitoReport::Tipo::Errore);
        return e.errore;
    };
    auto& pc = sessione().pc;
    ASSERT_EQ(pc.trova(ChiaveNome, Cassa), 0);
    pc.r2 = pc.r;
    pc.r2.saldoFinale = 1e14;
    ASSERT_EQ(pc.put(Cassa, PutInserisciOSostituisci), 0);
    const ErroreArchivio letto = compila(FonteBilancio::SaldiPiano);
    EXPECT_EQ(letto.stato, stato::RecordNonValido);
    EXPECT_EQ(letto.archivio, RecPC::numeroArchivio);

    EXPECT_FALSE(ApriMC());
    RigaGiornale("00000100", Cassa, "20240505", 9e12, 0);
    RigaGiornale("00000101", Cassa, "20240506", 9e12, 0);
    ChiudiMC();
    const ErroreArchivio somma = compila(FonteBilancio::Movimenti);
    EXPECT_EQ(somma.stato, stato::RecordNonValido);
    EXPECT_TRUE(somma.testo.startsWith("Un totale del bilancio supera l'importo massimo gestito")) << somma.testo.toStdString();
}

// One account line on each side: the result is the difference of the two.
ProspettoBilancio DueRighe(qint64 dare, qint64 avere) {
    ProspettoBilancio p;
    p.positivo = {{false, QStringLiteral("Dare"), QStringLiteral("00100"), Importo::daCentesimi(dare), {}, {}}};
    p.negativo = {{false, QStringLiteral("Avere"), QStringLiteral("00101"), Importo::daCentesimi(avere), {}, {}}};
    p.totalePositivo = Importo::daCentesimi(dare);
    p.totaleNegativo = Importo::daCentesimi(avere);
    return p;
}

// The closing of a side: (label, amount in euro) rows; "P" a loss, "U" a profit, "T" the balancing total.
using Chiusura = std::vector<std::pair<char, int>>;

QString Etichetta(char c) {
    return c == 'P' ? QStringLiteral("Perdita d'esercizio") : c == 'U' ? QStringLiteral("Utile d'esercizio")
                                                             : QStringLiteral("Totale a pareggio");
}

QStringList ChiusuraStampata(const Chiusura& c) {
    QStringList l;
    for (const auto& [e, euro] : c) {
        if (!l.isEmpty()) l << QString(45, QChar(0xAF));
        l << Etichetta(e).leftJustified(30) + Importo::daCentesimi(euro * 100LL).testo().rightJustified(15);
    }
    return l;
}

QStringList ChiusuraNelFoglio(const Chiusura& c) {
    QStringList l;
    for (const auto& [e, euro] : c)
        l << (e == 'T' ? QStringLiteral("Totale a pareggio   ") : Etichetta(e) + u' ') + u'|' + QString::number(euro);
    return l;
}

TEST(BilancioChiusure, ProfitLossAndZeroInPrintAndSheet) {
    struct Caso {
        const char* nome;
        qint64 dare, avere;  // the one line in debit and the one in credit, in cents
        // Assets, liabilities, costs, revenues: the same two lines make both statements.
        Chiusura attivita, passivita, costi, ricavi;
    };
    const Caso casi[] = {
        {"debit wins", 150'000, 100'000, {{'T', 1500}}, {{'U', 500}, {'T', 1500}}, {{'T', 1500}},
         {{'P', 500}, {'T', 1500}}},
        {"credit wins", 100'000, 150'000, {{'P', 500}, {'T', 1500}}, {{'T', 1500}}, {{'U', 500}, {'T', 1500}},
         {{'T', 1500}}},
        {"zero", 100'000, 100'000, {{'T', 1000}}, {{'T', 1000}}, {{'T', 1000}}, {{'T', 1000}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const ProspettoBilancio p = DueRighe(c.dare, c.avere);
        const Chiusura* attese[] = {&c.attivita, &c.passivita, &c.costi, &c.ricavi};

        DocumentoReport doc;
        doc.impostaCarattere(QStringLiteral("Liberation Mono"), 8);
        OpzioniStampaBilancio o;
        o.dataStampa = QStringLiteral("31/12/2024");
        o.intestazioneCompleta = false;
        StampaBilancio(doc, o, p, p);
        ASSERT_EQ(doc.numeroPagine(), 4);
        for (int pagina = 0; pagina < 4; ++pagina) {
            const QStringList righe = doc.righe(pagina);
            const int corta = static_cast<int>(righe.indexOf(QString(45, QChar(0xAF))));
            ASSERT_GE(corta, 0) << pagina;
            EXPECT_EQ(righe.mid(corta + 1), ChiusuraStampata(*attese[pagina])) << pagina;
        }

        FoglioDati f;
        ScriviFoglioBilancio(f, {}, p, p);
        const char* titoli[] = {"ATTIVITA'", "PASSIVITA' ", "COSTI", "RICAVI"};
        int riga = 1;
        for (int i = 0; i < 4; ++i) {
            while (riga <= f.ultimaRiga() && f.testo(riga, 1) != QLatin1String(titoli[i])) ++riga;
            riga += 2;  // the title, the account line
            QStringList righe;
            for (; riga <= f.ultimaRiga() && !f.testo(riga, 1).isEmpty(); ++riga) {
                // Every closing row has a line along the top of its two cells, and the amounts' format.
                for (int colonna : {1, 2}) EXPECT_EQ(f.stile(riga, colonna).sopra.stile, 2) << riga;
                EXPECT_EQ(f.stile(riga, 3).sopra.stile, 0);
                EXPECT_EQ(f.stile(riga, 2).formatoNumero, "#.##0,00");
                righe << f.testo(riga, 1) + u'|' + f.testo(riga, 2);
            }
            EXPECT_EQ(righe, ChiusuraNelFoglio(*attese[i])) << titoli[i];
        }
    }
}

}  // namespace
}  // namespace plimo::prova::bilancio
