// VAT register rows written and cancelled by hand: the rows of `ia`, `iv` and `ic` with the deferred item of a
// sales row, the checks of a save, the match rules of the cancellation and its count taken again.
#include "rettifiche_prova.h"

#include "vat/rettifiche/annullamento_righe_iva.h"
#include "vat/rettifiche/riga_manuale_iva.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

// Fixture for rows typed by hand. Vendita() gives a valid deferred sale that a test can alter one
// field at a time, and Registra() takes a row through check, tax and write in that order.
class RigheManuali : public RettificheProva {
protected:
    // The party is given by name, not by account: the check looks the account up. The tax is left
    // unset because Registra() works it out from the taxable amount and the code.
    static RigaManualeIva Vendita() {
        RigaManualeIva r;
        r.registro = RegistroIva::Vendite;
        r.numeroRegistro = QStringLiteral("2");
        r.numero = 7;
        r.dataDocumento = QStringLiteral("05/02/2013");
        r.dataRegistrazione = QStringLiteral("06/02/2013");
        r.parte = QStringLiteral("Rossi Mario");
        r.imponibile = Importo::daCentesimi(475);
        r.codiceIva = QStringLiteral("22");
        r.differita = true;
        return r;
    }
    // The row comes by value, so filling in its tax leaves the caller's copy as it was. The check
    // has to run first because it yields the account the write needs. An archive error at any step
    // ends the sequence and is returned, while a refused field shows up as a failed expectation on
    // esito.
    static ErroreArchivio Registra(RigaManualeIva r) {
        ControlloRigaManuale esito;
        QString conto;
        if (auto e = ControllaRigaManuale(r, esito, conto)) return e;
        EXPECT_EQ(esito.campo, CampoRigaManuale::Nessuno) << esito.messaggio.toStdString();
        if (auto e = ImpostaDelCodice(r.imponibile, r.codiceIva, r.imposta)) return e;
        return RegistraRigaManualeIva(r, conto);
    }
};

TEST_F(RigheManuali, VenditaDifferitaConLaSuaVoceEAnnullamento) {
    Importo iva;
    // 22% of 475 cents is 104.5, an exact half, so this amount shows which way the rounding goes.
    EXPECT_FALSE(ImpostaDelCodice(Importo::daCentesimi(475), QStringLiteral("22"), iva));
    EXPECT_EQ(iva, Importo::daCentesimi(105));  // whole cents, half away from zero
    EXPECT_FALSE(Registra(Vendita()));

    Sessione& s = sessione();
    const auto righe = Record(s.iv, ApriIV, ChiudiIV);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].first, QStringLiteral(" 1"));
    const RecIV& v = righe[0].second;
    // The deferred flag is stored as an "x" after the register: "2" becomes "2x". The key on the
    // next line is built from the bare register and the number padded to five digits, "2" +
    // "00007".
    EXPECT_EQ(v.registro, QStringLiteral("2x"));
    EXPECT_EQ(v.chiaveRegistroNumero, QStringLiteral("200007"));
    EXPECT_EQ(v.numeroDocumento, QStringLiteral("00007"));
    EXPECT_EQ(v.mese, QStringLiteral("02"));
    EXPECT_EQ(v.conto, Rossi);
    EXPECT_EQ(v.aliquota, QStringLiteral(" 22"));
    EXPECT_EQ(InCentesimi(v.imposta), 105);
    const auto voci = Record(s.is, ApriIS, ChiudiIS);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].first, QStringLiteral("00000001"));
    const RecIS& d = voci[0].second;
    // The item is tied to its invoice by register, padded number and document date with the year
    // first: "2" + "00007" + "20130205". The cancellation further down has to find the item again
    // from these same three values.
    EXPECT_EQ(d.chiaveDocumento, QStringLiteral("20000720130205"));
    EXPECT_EQ(d.registro, QStringLiteral("2"));
    EXPECT_EQ(d.dataDocumento, QStringLiteral("20130205"));
    // An empty collection date marks the item as still to be collected.
    EXPECT_TRUE(d.dataIncasso.isEmpty());
    // The instalment is the gross amount, 475 + 105 = 580 cents, with the tax share kept beside
    // it.
    EXPECT_EQ(InCentesimi(d.importoRata), 580);
    EXPECT_EQ(InCentesimi(d.imposta), 105);
    // Nothing else moves: no journal line, no protocol counter.
    EXPECT_TRUE(RigheGiornaleScritte().empty());
    EXPECT_EQ(Contatore("prot2"), 0);
    EXPECT_EQ(Contatore("mc"), 0);

    // The date given is the document date, 05/02/2013, not the registration date of the day after.
    // The register is given without its "x".
    const RegistrazioneDaAnnullare annulla{RegistroIva::Vendite, QStringLiteral("2"), 7, QStringLiteral("05/02/2013")};
    Trovate trovate;
    EXPECT_FALSE(ContaDaAnnullare(annulla, trovate));
    // The first figure counts register rows, the second deferred items.
    EXPECT_EQ(trovate, (Trovate{1, 1}));
    EXPECT_EQ(DomandaAnnullamento(trovate),
              QStringLiteral("Sono state trovate n. 1 registrazione/i. E' stata trovata anche una registrazione di Iva ad "
                             "esigibilità differita. Confermare solo se si è sicuri dell'operazione. Si vogliono annullare?"));
    // The count the user confirmed is handed back, so that the deletion can compare it with what
    // is there now. Row and item go together in the one call.
    EXPECT_FALSE(AnnullaRegistrazioneIva(annulla, trovate));
    EXPECT_TRUE(Record(s.iv, ApriIV, ChiudiIV).empty());
    EXPECT_TRUE(Record(s.is, ApriIS, ChiudiIS).empty());
}

TEST_F(RigheManuali, AcquistoECorrispettivo) {
    RigaManualeIva a;
    a.registro = RegistroIva::Acquisti;
    a.numeroRegistro = QStringLiteral("1");
    a.protocollo = 12;
    a.documento = QStringLiteral("A/15");
    a.dataDocumento = QStringLiteral("20/12/2012");
    a.dataRegistrazione = QStringLiteral("10/01/2013");
    a.parte = QStringLiteral("Bianchi srl");
    a.imponibile = Importo::daCentesimi(10000);
    a.codiceIva = QStringLiteral("22");
    a.differita = true;  // never on a purchase row
    EXPECT_FALSE(Registra(a));
    // The copy keeps the deferred flag, the protocol and both dates, so the receipts row is also
    // written with the flag set. The check for no deferred items below covers both rows.
    RigaManualeIva c = a;
    c.registro = RegistroIva::Corrispettivi;
    c.parte.clear();
    c.numero = 3;
    c.codiceIva = QStringLiteral("N1");
    EXPECT_FALSE(Registra(c));

    Sessione& s = sessione();
    const auto acquisti = Record(s.ia, ApriIA, ChiudiIA);
    ASSERT_EQ(acquisti.size(), 1u);
    const RecIA& r = acquisti[0].second;
    EXPECT_EQ(r.protocollo, QStringLiteral("00012"));
    EXPECT_EQ(r.chiaveRegistroProtocollo, QStringLiteral("100012"));
    EXPECT_EQ(r.numeroDocumento, QStringLiteral("A/15"));
    // The flag was set, yet the register has no "x": it is ignored for purchases.
    EXPECT_EQ(r.registro, QStringLiteral("1"));
    EXPECT_EQ(r.dataDocumento, QStringLiteral("20/12/2012"));
    EXPECT_EQ(r.dataRegistrazione, QStringLiteral("10/01/2013"));
    // The month follows the registration date, January 2013, not the document date of December
    // 2012. The two dates are set in different months so that a mix-up would show.
    EXPECT_EQ(r.mese, QStringLiteral("01"));
    EXPECT_EQ(r.conto, Bianchi);
    EXPECT_EQ(InCentesimi(r.imposta), 2200);
    EXPECT_EQ(Contatore("prot1"), 0);
    EXPECT_TRUE(Record(s.is, ApriIS, ChiudiIS).empty());
    EXPECT_TRUE(Record(s.if_, ApriIF, ChiudiIF).empty());
    const auto corrispettivi = Record(s.ic, ApriIC, ChiudiIC);
    ASSERT_EQ(corrispettivi.size(), 1u);
    // A receipts row has the document date, 20/12/2012, stored year first, whereas the purchase
    // row above keeps its dates as day/month/year.
    EXPECT_EQ(corrispettivi[0].second.data, QStringLiteral("20121220"));
    EXPECT_EQ(corrispettivi[0].second.numero, QStringLiteral("00003"));
    EXPECT_EQ(corrispettivi[0].second.chiaveRegistroNumero, QStringLiteral("100003"));
    // Code N1 bears no tax, so the same taxable amount of 10000 cents gives 0.
    EXPECT_EQ(InCentesimi(corrispettivi[0].second.imposta), 0);
}

// Some cases spoil two fields at once, and the field reported shows which check comes first:
// register before party, registration date before number, number before VAT code. A purchase is
// asked for its protocol although the number 7 is filled in, and a receipts row passes without a
// party.
TEST_F(RigheManuali, ControlliNelLoroOrdine) {
    using C = CampoRigaManuale;
    struct Caso {
        std::function<void(RigaManualeIva&)> cambia;
        C campo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {[](RigaManualeIva& r) { r.parte = QStringLiteral("Bianchi srl"); }, C::Parte, ""},  // a supplier on a sale
        {[](RigaManualeIva& r) { r.parte = QStringLiteral("Ross"); }, C::Parte, ""},
        {[](RigaManualeIva& r) { r.numeroRegistro.clear(); r.parte.clear(); }, C::Registro, ""},
        {[](RigaManualeIva& r) { r.parte.clear(); }, C::Parte, "Non è stato inserito il cliente/fornitore"},
        {[](RigaManualeIva& r) { r.dataRegistrazione = QStringLiteral("__/__/2013"); r.numero = 0; }, C::DataRegistrazione,
         "Non è stata inserita la data"},
        {[](RigaManualeIva& r) { r.dataDocumento = QStringLiteral("__/__/____"); }, C::DataDocumento, "Non è stata inserita la data"},
        {[](RigaManualeIva& r) { r.numero = 0; r.codiceIva.clear(); }, C::Numero, "Non è stata inserito il documento"},
        {[](RigaManualeIva& r) { r.registro = RegistroIva::Acquisti; r.parte = QStringLiteral("Bianchi srl"); }, C::Protocollo,
         "Non è stata inserito il protocollo"},
        {[](RigaManualeIva& r) { r.codiceIva.clear(); }, C::CodiceIva, "Non è stata inserito il codice iva"},
        {[](RigaManualeIva& r) { r.registro = RegistroIva::Corrispettivi; r.parte.clear(); }, C::Nessuno, ""},
    };
    for (const Caso& c : casi) {
        // Each case starts from a fresh valid sale, so no change carries over to the next.
        RigaManualeIva r = Vendita();
        c.cambia(r);
        ControlloRigaManuale esito;
        QString conto;
        // A refused field is not an archive error: the call succeeds and the refusal is in esito.
        // An empty message with a field set still means refused.
        EXPECT_FALSE(ControllaRigaManuale(r, esito, conto));
        EXPECT_EQ(esito.campo, c.campo) << c.messaggio;
        EXPECT_EQ(esito.messaggio, QString::fromUtf8(c.messaggio));
    }
}

TEST_F(RigheManuali, NumeroPresoNelFrattempoEFallimentoSenzaScritture) {
    Sessione& s = sessione();
    // Another workstation took row 1 and item 1 without raising the counters: the next free numbers serve.
    Metti(s.iv, ApriIV, ChiudiIV, QStringLiteral(" 1"), RecIV{});
    // The item already there has another document date and no invoice key, so only its record
    // number stands in the way of the new one.
    RecIS presa;
    presa.dataDocumento = QStringLiteral("20120101");
    Metti(s.is, ApriIS, ChiudiIS, QStringLiteral("00000001"), presa);
    EXPECT_FALSE(Registra(Vendita()));
    const auto righe = Record(s.iv, ApriIV, ChiudiIV);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[1].first, QStringLiteral(" 2"));
    EXPECT_EQ(righe[1].second.registro, QStringLiteral("2x"));
    const auto voci = Record(s.is, ApriIS, ChiudiIS);
    ASSERT_EQ(voci.size(), 2u);
    EXPECT_EQ(voci[1].first, QStringLiteral("00000002"));

    // A VAT code gone from the table is refused, with no row, no item and no counter raised.
    RigaManualeIva r = Vendita();
    r.codiceIva = QStringLiteral("ZZ");
    // The write is called directly, without the check and the tax calculation of Registra(), so
    // the refusal has to come from the write itself.
    const ErroreArchivio e = RegistraRigaManualeIva(r, Rossi);
    EXPECT_TRUE(e);
    EXPECT_EQ(Record(s.iv, ApriIV, ChiudiIV).size(), 2u);
    EXPECT_EQ(Record(s.is, ApriIS, ChiudiIS).size(), 2u);
    // Both counters stand at 2, the numbers taken by the successful save above, which skipped the
    // occupied 1. The refused row has not moved them.
    EXPECT_EQ(Contatore("iv"), 2);
    EXPECT_EQ(Contatore("is"), 2);
}

// Fixture with rows that differ in one respect at a time, such as the "x" of the register, the
// register itself or the invoice date, so that each count shows which of these the match looks at.
class Annullamento : public RettificheProva {
protected:
    void SetUp() override {
        RettificheProva::SetUp();
        Sessione& s = sessione();
        // Only register and protocol are filled in, which is enough for a purchase to be matched;
        // its cases below search with an empty date.
        auto acquisto = [](const char* registro, const char* protocollo) {
            RecIA r;
            r.registro = QLatin1String(registro);
            r.protocollo = QLatin1String(protocollo);
            return r;
        };
        Metti(s.ia, ApriIA, ChiudiIA, QStringLiteral(" 1"), acquisto("1x", "00012"));
        Metti(s.ia, ApriIA, ChiudiIA, QStringLiteral(" 2"), acquisto("1", "00012"));
        Metti(s.ia, ApriIA, ChiudiIA, QStringLiteral(" 3"), acquisto("2", "00012"));
        RecIV v;
        v.registro = QStringLiteral("1x");
        v.numeroDocumento = QStringLiteral("00007");
        v.dataDocumento = QStringLiteral("05/02/2013");
        Metti(s.iv, ApriIV, ChiudiIV, QStringLiteral(" 1"), v);
        RecIS voce;
        voce.chiaveDocumento = QStringLiteral("10000720130205");
        Metti(s.is, ApriIS, ChiudiIS, QStringLiteral("00000001"), voce);  // two instalments of the invoice
        Metti(s.is, ApriIS, ChiudiIS, QStringLiteral("00000002"), voce);
        // Same register and number with the date one day later: an item of a different invoice,
        // which must survive the cancellation of the first.
        voce.chiaveDocumento = QStringLiteral("10000720130206");
        Metti(s.is, ApriIS, ChiudiIS, QStringLiteral("00000003"), voce);
        RecIC c;
        c.registro = QStringLiteral("1x");
        c.numero = QStringLiteral("00004");
        Metti(s.ic, ApriIC, ChiudiIC, QStringLiteral(" 1"), c);
        // The same receipt number under "1x" and under "1". A search for "1" is to find only the
        // second, unlike purchases and sales, where the "x" is disregarded.
        c.registro = QStringLiteral("1");
        Metti(s.ic, ApriIC, ChiudiIC, QStringLiteral(" 2"), c);
    }
};

TEST_F(Annullamento, RegoleDiCorrispondenza) {
    struct Caso {
        RegistrazioneDaAnnullare cerca;
        Trovate attese;
    };
    // Rows and items are counted separately. With the date 06/02/2013 no sales row matches, but
    // the item keyed 10000720130206 does, hence 0 and 1.
    const Caso casi[] = {
        {{RegistroIva::Acquisti, QStringLiteral("1"), 12, {}}, {2, 0}},  // the "1x" row included, register 2 not
        {{RegistroIva::Acquisti, QStringLiteral("1"), 13, {}}, {0, 0}},
        {{RegistroIva::Vendite, QStringLiteral("1"), 7, QStringLiteral("05/02/2013")}, {1, 2}},
        {{RegistroIva::Vendite, QStringLiteral("1"), 7, QStringLiteral("06/02/2013")}, {0, 1}},  // another invoice date
        {{RegistroIva::Corrispettivi, QStringLiteral("1"), 4, {}}, {1, 0}},  // the register compared whole
    };
    for (const Caso& c : casi) {
        Trovate t;
        EXPECT_FALSE(ContaDaAnnullare(c.cerca, t));
        EXPECT_EQ(t, c.attese) << c.cerca.numero << " " << c.cerca.data.toStdString();
    }
    // With no deferred item the sentence about them drops out of the question.
    EXPECT_EQ(DomandaAnnullamento({3, 0}), QStringLiteral("Sono state trovate n. 3 registrazione/i. Si vogliono annullare?"));
}

TEST_F(Annullamento, OgniVoceDellaFatturaEConteggioRifatto) {
    Sessione& s = sessione();
    const RegistrazioneDaAnnullare vendita{RegistroIva::Vendite, QStringLiteral("1"), 7, QStringLiteral("05/02/2013")};
    Trovate t;
    EXPECT_FALSE(ContaDaAnnullare(vendita, t));
    // More than one item changes the wording to a plural with its number; a single item, as in the
    // earlier sale, is announced without one.
    EXPECT_TRUE(DomandaAnnullamento(t).contains(QStringLiteral("anche n. 2 registrazioni di Iva ad esigibilità differita")));
    EXPECT_FALSE(AnnullaRegistrazioneIva(vendita, t));
    const auto voci = Record(s.is, ApriIS, ChiudiIS);
    ASSERT_EQ(voci.size(), 1u);  // both instalments gone, the other invoice's item stays
    EXPECT_EQ(voci[0].first, QStringLiteral("00000003"));

    // A row written between the count and the deletion: nothing is deleted.
    const RegistrazioneDaAnnullare acquisto{RegistroIva::Acquisti, QStringLiteral("1"), 12, {}};
    // The count taken here is 2, the rows " 1" and " 2". Row " 9", added next, also matches and
    // makes it 3, so the count confirmed no longer holds.
    EXPECT_FALSE(ContaDaAnnullare(acquisto, t));
    RecIA altra;
    altra.registro = QStringLiteral("1");
    altra.protocollo = QStringLiteral("00012");
    Metti(s.ia, ApriIA, ChiudiIA, QStringLiteral(" 9"), altra);
    const ErroreArchivio e = AnnullaRegistrazioneIva(acquisto, t);
    EXPECT_TRUE(e);
    EXPECT_FALSE(e.testo.isEmpty());
    // The three purchase rows of the set-up and the added one are all still there: the refusal
    // comes before the first deletion, not halfway through.
    EXPECT_EQ(Record(s.ia, ApriIA, ChiudiIA).size(), 4u);
}

}  // namespace
