// The rows typed by hand: DF, FN and SE from their tabs, invoices and notes from the four dialogs, the party
// lookups, and the checks in their order.
#include "elenchi_prova.h"

#include "vatcomm/voci_manuali.h"

namespace plimo::prova {
namespace {

// Types entries into the add functions and checks each result: whether a row was added, which
// control gets the focus and which message appeared. Messages gather in the fixture's servizi, so
// the loops that compare them clear the list before each case. The dialog entries need a party
// first: CercaParteElenco fills a ParteAccettata, and AggiungiManuale takes it together with the
// entry and the list that SezioneDi picks. Amounts are given in cents, so euro(123450) stands for
// 1,234.50.
Importo euro(qint64 centesimi) { return Importo::daCentesimi(centesimi); }

TEST_F(ConElenchi, OperazioniSenzaFatturaEConNonResidenti) {
    // One list serves all the cases, so after the loop its rows 0 and 1 are the two accepted
    // entries, in table order.
    std::vector<RigaElenco> df;
    struct CasoDF {
        VoceDF voce;
        const char* messaggio;  // empty: added
        // The control expected to take the focus, empty when the entry is added or when only a
        // message is expected.
        const char* fuoco;
    };
    const CasoDF casi[] = {
        {{"", "", "15/03/2013", euro(0), ""}, "Non è stato inserito il codice fiscale", ""},
        {{"", "RSSMRA80A01H501U", "15/03/2013", euro(0), ""}, "Non è stato inserito l'importo", ""},
        {{"", "RSSMRA80A01H501U", "15/03/2012", euro(10000), ""}, "La data inserita non è valida", "Text703"},
        {{"Rossi & Figli", "   ", "15/03/2013", euro(10000), "B - Caravan"}, "", ""},  // blanks are a tax code
        {{"", "rssmra80a01h501u", "05/03/2013", euro(400050), ""}, "", ""},
    };
    for (const CasoDF& c : casi) {
        servizi.messaggi.clear();
        // The list grows across cases, so the size is compared with the one just before the call.
        const size_t prima = df.size();
        const EsitoVoce e = AggiungiDF(c.voce, df);
        EXPECT_EQ(e.aggiunta, *c.messaggio == 0) << c.messaggio;
        EXPECT_EQ(e.fuoco, QLatin1String(c.fuoco));
        EXPECT_EQ(df.size(), prima + (e.aggiunta ? 1 : 0));
        if (*c.messaggio) EXPECT_EQ(servizi.messaggi.back().testo, QString::fromUtf8(c.messaggio));
        else EXPECT_TRUE(servizi.messaggi.empty());
    }
    ASSERT_EQ(df.size(), 2u);
    // The amount as its field shows it.
    EXPECT_EQ(df[0].celle, (QStringList{"Rossi && Figli", "   ", "15/03/2013", "100,00", "B - Caravan", ""}));
    // A missing name is stored as a single blank, the tax code keeps its lower case, and 400050
    // cents become "4.000,50".
    EXPECT_EQ(df[1].celle, (QStringList{" ", "rssmra80a01h501u", "05/03/2013", "4.000,50", "", ""}));
    EXPECT_EQ(df[1].codici[3], codice_cella::Importo);

    std::vector<RigaElenco> fn, se;
    VoceEstera v;
    // Ten cells that open the row unchanged, except that the unfilled date mask at index 6 is
    // stored as an empty cell.
    v.anagrafica = {"Acme Ltd", "1 Main St", "London", "031", "", "", "__/__/____", "", "", ""};
    v.data = QStringLiteral("10/04/2013");
    v.numero = QStringLiteral("  12 ");
    v.imponibile = euro(123456);
    v.imposta = euro(50);
    v.noleggio = QStringLiteral("A - Autovetture");
    EXPECT_TRUE(AggiungiEstera(SezioneElenco::FN, v, fn).aggiunta);
    ASSERT_EQ(fn.size(), 1u);
    // Unlike the DF amount, these have a decimal point, no thousands separator and no needless
    // zeros: 123456 cents give "1234.56" and 50 give ".5". The number is trimmed from "  12 " to
    // "12".
    EXPECT_EQ(fn[0].celle, (QStringList{"Acme Ltd", "1 Main St", "London", "031", "", "", "", "", "", "", "10/04/2013",
                                        "12", "1234.56", ".5", "A - Autovetture", ""}));
    v.codiceIva = QStringLiteral("GB123");
    EXPECT_TRUE(AggiungiEstera(SezioneElenco::SE, v, se).aggiunta);
    // The SE row puts the VAT code before the date, at index 10, and has no cell for the hire type
    // although v still carries it.
    EXPECT_EQ(se[0].celle.mid(10), (QStringList{"GB123", "10/04/2013", "12", "1234.56", ".5", ""}));
    // A wrong birth date and a zero taxable amount are refused.
    v.anagrafica[6] = QStringLiteral("31/04/1980");
    EXPECT_EQ(AggiungiEstera(SezioneElenco::SE, v, se).fuoco, "Text907");
    // The impossible birth date is still in v, yet the last message is about the taxable amount.
    v.imponibile = euro(0);
    EXPECT_FALSE(AggiungiEstera(SezioneElenco::FN, v, fn).aggiunta);
    EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("Non è stato inserito l'imponibile"));
    // One row in each list: the two refusals added nothing.
    EXPECT_EQ(fn.size() + se.size(), 2u);

    // The starting text shows that a successful lookup replaces what was there; the blanks around
    // the name do not prevent the match.
    QString cf = QStringLiteral("typed");
    EXPECT_TRUE(CodiceFiscaleDaNome(QStringLiteral(" Gamma "), cf));
    EXPECT_EQ(cf, "RSSMRA80A01H501U");
    EXPECT_FALSE(CodiceFiscaleDaNome(QStringLiteral("Nessuno"), cf));
}

TEST_F(ConElenchi, RicercaDellaParteNeiDialoghi) {
    struct Caso {
        DialogoElenco dialogo;
        const char* nome;
        EsitoRicercaParte esito;
        const char *conto, *partitaIva, *codiceFiscale;
        bool autofattura;
    };
    // The ELENCO2 dialogs refuse the supplier and the ELENCO3 ones refuse Gamma, which ELENCO2CC
    // accepts. "Alfa" is refused because the start of a name is not enough.
    const Caso casi[] = {
        {DialogoElenco::ELENCO2, "Alfa & Beta Srl", EsitoRicercaParte::Accettata, "00200", "01234567897", "", false},
        {DialogoElenco::ELENCO2CC, "Gamma", EsitoRicercaParte::Accettata, "00201", "", "RSSMRA80A01H501U", false},
        {DialogoElenco::ELENCO2, "Fornitore Uno", EsitoRicercaParte::Rifiutata, "", "", "", false},
        {DialogoElenco::ELENCO2, "Alfa", EsitoRicercaParte::Rifiutata, "", "", "", false},
        {DialogoElenco::ELENCO3, "Noi Stessi", EsitoRicercaParte::Accettata, "00301", "12345678903", "", true},
        {DialogoElenco::ELENCO3CA, "Gamma", EsitoRicercaParte::Rifiutata, "", "", "", false},
    };
    for (const Caso& c : casi) {
        ParteAccettata p;
        // An old account makes it visible that a refusal empties the party instead of leaving the
        // previous one.
        p.conto = QStringLiteral("old");
        EXPECT_EQ(CercaParteElenco(c.dialogo, QString::fromUtf8(c.nome), p), c.esito) << c.nome;
        EXPECT_EQ(p.conto, QLatin1String(c.conto)) << c.nome;
        EXPECT_EQ(p.partitaIva, QLatin1String(c.partitaIva));
        EXPECT_EQ(p.codiceFiscale, QLatin1String(c.codiceFiscale));
        EXPECT_EQ(p.autofattura, c.autofattura);
    }
    // One beep for each of the three Rifiutata rows; the accepted ones are silent.
    EXPECT_EQ(servizi.beep_, 3);
    // A supplier with a tax code only is refused with the message.
    parte("00302", "Solo CF", TipoConto::Fornitore, "", "RSSMRA80A01H501U");
    ParteAccettata p;
    EXPECT_EQ(CercaParteElenco(DialogoElenco::ELENCO3CA, QStringLiteral("Solo CF"), p), EsitoRicercaParte::SenzaDati);
    EXPECT_EQ(servizi.messaggi.back().testo, QStringLiteral("Il nominativo inserito non ha la p.iva registrata"));
    // Nothing typed: the labels stay.
    p.conto = QStringLiteral("00200");
    EXPECT_EQ(CercaParteElenco(DialogoElenco::ELENCO2, QString(), p), EsitoRicercaParte::Vuota);
    EXPECT_EQ(p.conto, "00200");
}

TEST_F(ConElenchi, DocumentiDeiDialoghi) {
    ParteAccettata alfa, gamma, uno;
    // Asserted rather than expected, since the documents below are built on these three parties.
    ASSERT_EQ(CercaParteElenco(DialogoElenco::ELENCO2, QStringLiteral("Alfa & Beta Srl"), alfa),
              EsitoRicercaParte::Accettata);
    ASSERT_EQ(CercaParteElenco(DialogoElenco::ELENCO2CC, QStringLiteral("Gamma"), gamma), EsitoRicercaParte::Accettata);
    ASSERT_EQ(CercaParteElenco(DialogoElenco::ELENCO3, QStringLiteral("Fornitore Uno"), uno),
              EsitoRicercaParte::Accettata);
    // The number always has blanks around it, so the "7" in the expected rows also proves the
    // trimming.
    auto voce = [](const char* nome, const char* data, qint64 imponibile, qint64 imposta) {
        VoceManuale v;
        v.nome = QString::fromUtf8(nome);
        v.data = QLatin1String(data);
        v.numero = QStringLiteral(" 7 ");
        v.imponibile = euro(imponibile);
        v.imposta = euro(imposta);
        return v;
    };
    ElenchiComunicazione e;
    // The list follows from the dialog: ELENCO2 fills FE, ELENCO3 fills FR, ELENCO2CC fills NE and
    // ELENCO3CA fills NR.
    auto aggiungi = [&](DialogoElenco d, const VoceManuale& v, const ParteAccettata& p) {
        return AggiungiManuale(d, v, p, Elenco(e, SezioneDi(d)));
    };

    VoceManuale v = voce("Alfa & Beta Srl", "20/03/2012", 123450, 40);
    v.noleggio = QStringLiteral(" B - Caravan ");
    EXPECT_TRUE(aggiungi(DialogoElenco::ELENCO2, v, alfa).aggiunta);  // any year from 1900 on
    EXPECT_EQ(Elenco(e, SezioneElenco::FE)[0].celle, (QStringList{"Alfa && Beta Srl", "01234567897", "", "20/03/2012", "7",
                                                           "1234.5", ".4", "", "", "B - Caravan", "1", ""}));
    // The account found by the lookup travels with the row outside its visible cells.
    EXPECT_EQ(Elenco(e, SezioneElenco::FE)[0].nascosto, "00200");

    // A summary document needs no name; the received invoice cuts the amounts down to whole units.
    v = voce("", "31/05/2013", 123499, -50);
    v.riepilogativo = true;
    EXPECT_TRUE(aggiungi(DialogoElenco::ELENCO3, v, {}).aggiunta);
    // The cut goes towards the lower unit, not towards zero: 1234.99 gives "1234" but -0.50 gives
    // "-1".
    EXPECT_EQ(Elenco(e, SezioneElenco::FR)[0].celle,
              (QStringList{" ", "RIEPILOGATIVO", "31/05/2013", "1234", "-1", "", "", "", "", "", "", ""}));

    // Notes: the sign comes from the box alone.
    v = voce("Gamma", "10/12/2012", 123456, -27160);
    EXPECT_TRUE(aggiungi(DialogoElenco::ELENCO2CC, v, gamma).aggiunta);
    // Both amounts come out negative, though one was typed positive and the other negative.
    EXPECT_EQ(Elenco(e, SezioneElenco::NE)[0].celle,
              (QStringList{"Gamma", "", "RSSMRA80A01H501U", "10/12/2012", "7", "-1234.56", "-271.6", "1", ""}));
    v = voce("Fornitore Uno", "10/12/2013", 123456, 27160);
    // The box is ticked unless cleared, as the previous note shows; cleared, the amounts stay
    // positive, here cut to 1234 and 271.
    v.notaDiCredito = false;
    EXPECT_TRUE(aggiungi(DialogoElenco::ELENCO3CA, v, uno).aggiunta);
    EXPECT_EQ(Elenco(e, SezioneElenco::NR)[0].celle,
              (QStringList{"Fornitore Uno", "00000000018", "10/12/2013", "1234", "271", "", "", "", ""}));

    // The checks in their order.
    struct Rifiuto {
        DialogoElenco dialogo;
        VoceManuale voce;
        // Points to one of the parties looked up above, which outlive the table.
        const ParteAccettata* parte;
        const char* messaggio;
        const char* fuoco;
    };
    VoceManuale entrambi = voce("Fornitore Uno", "10/01/2013", 100, 0);
    entrambi.reverse = entrambi.autofattura = true;
    VoceManuale nonEsposta = voce("Alfa & Beta Srl", "10/01/2013", 100, 22);
    nonEsposta.ivaNonEsposta = true;
    // The first entries break several rules at once, so the message tells which check runs first:
    // the name before the amounts, and the amounts before the date "xx". The 2012 date is refused
    // here by ELENCO3CA although ELENCO2 accepted one above.
    const Rifiuto rifiuti[] = {
        {DialogoElenco::ELENCO2, voce("  ", "xx", 0, 0), &alfa, "Non è stato inserito il nominativo", ""},
        {DialogoElenco::ELENCO2, voce("Alfa & Beta Srl", "xx", 0, 0), &alfa,
         "Non è stato inserito l'imponibile e l'iva", ""},
        {DialogoElenco::ELENCO2, voce("Alfa & Beta", "10/01/2013", 100, 0), &alfa, "", "text1"},  // not the name looked up
        {DialogoElenco::ELENCO3CA, voce("Fornitore Uno", "10/12/2012", 100, 0), &uno,
         "La data inserita non è valida", "text3"},
        {DialogoElenco::ELENCO3, entrambi, &uno, "Non è possibile selezionare sia reverse charge sia autofattura", ""},
        {DialogoElenco::ELENCO2, nonEsposta, &alfa, "Se selezionato iva non esposta, l'importo iva deve essere zero",
         ""},
    };
    for (const Rifiuto& r : rifiuti) {
        servizi.messaggi.clear();
        const EsitoVoce esito = aggiungi(r.dialogo, r.voce, *r.parte);
        EXPECT_FALSE(esito.aggiunta) << r.messaggio;
        EXPECT_EQ(esito.fuoco, QLatin1String(r.fuoco)) << r.messaggio;
        // With no message shown, an empty text is compared, which is what the mismatched name
        // expects: it only moves the focus.
        EXPECT_EQ(servizi.messaggi.empty() ? QString() : servizi.messaggi.back().testo, QString::fromUtf8(r.messaggio));
    }
    // The accepted documents left one row in each of their lists, so a second row would mean that
    // a refusal had added something.
    for (const auto& l : e) EXPECT_LE(l.size(), 1u);
}

}  // namespace
}  // namespace plimo::prova
