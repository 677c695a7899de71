// Deferred-VAT items typed by hand, listed and deleted: the item of each side with its counter, the checks of
// a save, the list from a date by state, its fixed-pitch lines and situation cells, the deletion.
#include "rettifiche_prova.h"

#include "vat/rettifiche/elenco_voci_differite.h"
#include "vat/rettifiche/riga_manuale_iva.h"
#include "vat/rettifiche/voci_differite.h"

using namespace plimo;
using namespace plimo::prova;

namespace {

using L = LatoIvaDifferita;

// The fixture builds on RettificheProva. A test takes the item from Voce() and changes just the
// fields it is about, so an unexpected refusal points at that change.
class VociManuali : public RettificheProva {
protected:
    // A complete item whose amounts agree: 100.00 at code 22 gives VAT of 22.00. It passes the
    // checks as it stands on the sales side. Rossi Mario is a customer, so a test of the purchase
    // checks must first put Bianchi srl in `parte`, or it stops at the party.
    static VoceDifferitaManuale Voce() {
        VoceDifferitaManuale v;
        v.registro = QStringLiteral("1");
        v.numero = QStringLiteral("123");
        v.dataDocumento = QStringLiteral("15/11/2012");
        v.dataRegistrazione = QStringLiteral("14/03/2013");  // purchases only
        v.parte = QStringLiteral("Rossi Mario");
        v.imponibile = Importo::daCentesimi(10000);
        v.codiceIva = QStringLiteral("22");
        v.imposta = Importo::daCentesimi(2200);
        return v;
    }
};

TEST(IvaDelCodice, CentesimiArrotondati) {
    // The VAT of a manual row or item: whole cents, half away from zero.
    struct Caso {
        qint64 imponibile;
        double aliquota;
        qint64 imposta;
    };
    const Caso casi[] = {{10000, 22, 2200}, {3333, 22, 733}, {-10000, 22, -2200}, {10000, 0, 0},
                         {475, 22, 105},    {1005, 22, 221}, {-475, 22, -105}};
    for (const Caso& c : casi) EXPECT_EQ(Importo::daCentesimi(c.imponibile).iva(c.aliquota).centesimi(), c.imposta) << c.imponibile;
}

// The two sides number their items separately: one sale brings "is" to 1, two purchases bring
// "isf" to 2. The record name is the counter padded to eight digits, so the same name can exist
// once on either side.
TEST_F(VociManuali, VoceDiOgniLatoConIlSuoContatore) {
    QString nome;
    EXPECT_FALSE(RegistraVoceManuale(L::Vendite, Voce(), Rossi, nome));
    EXPECT_EQ(Contatore("is"), 1);
    EXPECT_EQ(nome, QStringLiteral("00000001"));
    VoceDifferitaManuale f = Voce();
    // A number that isn't all digits goes into the key as typed, while a numeric one is padded to
    // five digits. The third item, number 15, shows the other case.
    f.numero = QStringLiteral("A/15");
    f.dataRegistrazione = QStringLiteral("10/01/2013");
    EXPECT_FALSE(RegistraVoceManuale(L::Acquisti, f, Bianchi, nome));
    f.numero = QStringLiteral("15");
    f.dataRegistrazione = QStringLiteral("14/03/2013");
    EXPECT_FALSE(RegistraVoceManuale(L::Acquisti, f, Bianchi, nome));
    EXPECT_EQ(Contatore("isf"), 2);
    EXPECT_EQ(nome, QStringLiteral("00000002"));

    Sessione& s = sessione();
    const auto vendite = Record(s.is, ApriIS, ChiudiIS);
    ASSERT_EQ(vendite.size(), 1u);
    const RecIS& v = vendite[0].second;
    // The key is register, number in five digits and document date reversed: "1" + "00123" +
    // "20121115". The number field beside it keeps what was typed, "123".
    EXPECT_EQ(v.chiaveDocumento, QStringLiteral("10012320121115"));
    EXPECT_EQ(v.numeroDocumento, QStringLiteral("123"));
    EXPECT_EQ(v.dataDocumento, QStringLiteral("20121115"));
    EXPECT_EQ(v.conto, Rossi);
    // An empty collection date is what makes an item count as still pending, so a new one must be
    // written without it.
    EXPECT_TRUE(v.dataIncasso.isEmpty());
    // Voce() does carry a registration date, but the sales side must drop it.
    EXPECT_TRUE(v.dataRegistrazione.isEmpty());
    // The instalment is taxable amount plus VAT: 100.00 + 22.00 = 122.00.
    EXPECT_EQ(InCentesimi(v.importoRata), 12200);
    const auto acquisti = Record(s.if_, ApriIF, ChiudiIF);
    ASSERT_EQ(acquisti.size(), 2u);
    EXPECT_EQ(acquisti[0].second.chiaveDocumento, QStringLiteral("1A/1520121115"));
    EXPECT_EQ(acquisti[0].second.numeroDocumento, QStringLiteral("A/15"));
    EXPECT_EQ(acquisti[0].second.dataRegistrazione, QStringLiteral("20130110"));
    EXPECT_EQ(acquisti[1].second.chiaveDocumento, QStringLiteral("10001520121115"));
    EXPECT_EQ(acquisti[1].second.dataRegistrazione, QStringLiteral("20130314"));
    // Saving an item by hand must leave the journal untouched.
    EXPECT_TRUE(RigheGiornaleScritte().empty());
}

// The write takes whole dates only: an invoice date untouched, typed in part or impossible, and a purchase's
// registration date not whole, are refused - no item, no counter raised, the items already there as they were.
TEST_F(VociManuali, UnaDataNonInteraNonVieneScritta) {
    // The same variable goes through the successful writes and then the refused ones. It holds a
    // real name when the cases start, so finding it empty afterwards proves that a refusal clears
    // it.
    QString nome;
    VoceDifferitaManuale gia = Voce();
    ASSERT_FALSE(RegistraVoceManuale(L::Vendite, gia, Rossi, nome));
    ASSERT_FALSE(RegistraVoceManuale(L::Acquisti, gia, Bianchi, nome));
    Sessione& s = sessione();
    // What the archives hold: each item's name, key and dates.
    const auto voci = [&] {
        std::vector<QStringList> v;
        for (const auto& [n, r] : Record(s.is, ApriIS, ChiudiIS)) v.push_back({n, r.chiaveDocumento, r.dataDocumento});
        for (const auto& [n, r] : Record(s.if_, ApriIF, ChiudiIF))
            v.push_back({n, r.chiaveDocumento, r.dataDocumento, r.dataRegistrazione});
        return v;
    };
    // This snapshot is taken after one good item per side and compared at the end. It would reveal
    // a refused write that added an item or altered the key or dates of an existing one.
    const auto prima = voci();
    ASSERT_EQ(prima.size(), 2u);
    struct Caso {
        L lato;
        const char* dataDocumento;
        const char* dataRegistrazione;
    };
    // Sales cases leave the registration date empty because that side ignores it. The purchase
    // cases spoil one date at a time and keep the other whole, so both dates are proved to be
    // checked. 30/02/2012 is fully typed yet impossible.
    const Caso casi[] = {
        {L::Vendite, "____0315", ""},           {L::Vendite, "15/__/2012", ""},
        {L::Vendite, "__/__/2012", ""},         {L::Vendite, "30/02/2012", ""},
        {L::Acquisti, "15/03/____", "14/03/2013"}, {L::Acquisti, "15/11/2012", "__/__/2013"},
        {L::Acquisti, "15/11/2012", ""},        {L::Acquisti, "15/11/2012", "14/0_/2013"},
    };
    for (const Caso& c : casi) {
        VoceDifferitaManuale v = Voce();
        v.dataDocumento = QLatin1String(c.dataDocumento);
        v.dataRegistrazione = QLatin1String(c.dataRegistrazione);
        // The account passed is the right one for the side, which leaves the date as the sole
        // reason for the refusal.
        const ErroreArchivio e = RegistraVoceManuale(c.lato, v, c.lato == L::Vendite ? Rossi : Bianchi, nome);
        EXPECT_TRUE(e) << c.dataDocumento << " " << c.dataRegistrazione;
        EXPECT_EQ(e.testo, QStringLiteral("La data inserita non è valida"));
        EXPECT_TRUE(nome.isEmpty());
    }
    // A refused write must not use up a number: both counters stay at the 1 left by the good
    // items.
    EXPECT_EQ(Contatore("is"), 1);
    EXPECT_EQ(Contatore("isf"), 1);
    EXPECT_EQ(voci(), prima);
}

// The check reports the first field that fails, with its message. Some cases spoil two fields to
// fix the order: with register and party both empty the register is named, and with a partial date
// and no party the date is named.
TEST_F(VociManuali, ControlliNelLoroOrdine) {
    using C = CampoVoceManuale;
    struct Caso {
        L lato;
        // The edit is applied to a fresh Voce(), so cases don't build on one another and can be
        // reordered.
        std::function<void(VoceDifferitaManuale&)> cambia;
        // `Nessuno` means the item is accepted. An empty message next to any other field means a
        // refusal that gives the field but no text, as for a party of the wrong kind.
        C campo;
        const char* messaggio;
    };
    // A document date with day and month blank counts as missing and has its own message, unlike
    // one typed in part. Number "0" is treated as no number. A zero taxable amount is refused, but
    // a negative one is accepted.
    const Caso casi[] = {
        {L::Vendite, [](VoceDifferitaManuale& v) { v.parte = QStringLiteral("Bianchi srl"); }, C::Parte, ""},
        {L::Acquisti, [](VoceDifferitaManuale&) {}, C::Parte, ""},  // a customer on the purchase side
        {L::Vendite, [](VoceDifferitaManuale& v) { v.registro.clear(); v.parte.clear(); }, C::Registro, ""},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.parte.clear(); }, C::Parte, "Non è stato inserito il cliente"},
        {L::Acquisti, [](VoceDifferitaManuale& v) { v.parte.clear(); }, C::Parte, "Non è stato inserito il fornitore"},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.dataDocumento = QStringLiteral("__/__/2013"); }, C::DataDocumento,
         "Non è stata inserita la data"},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.numero = QStringLiteral("0"); }, C::Numero, "Non è stata inserito il documento"},
        {L::Acquisti, [](VoceDifferitaManuale& v) { v.parte = QStringLiteral("Bianchi srl"); v.numero.clear(); }, C::Numero,
         "Non è stata inserito il documento"},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.imponibile = {}; }, C::Imponibile, "Non è stata inserito l'imponibile"},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.codiceIva.clear(); }, C::CodiceIva, "Non è stata inserito il codice iva"},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.imponibile = Importo::daCentesimi(-10000); }, C::Nessuno, ""},
        // The dates first, before the party: one typed in part or impossible is refused as the field refuses it;
        // a purchase's registration date is asked for whole, the untouched mask included.
        {L::Vendite, [](VoceDifferitaManuale& v) { v.dataDocumento = QStringLiteral("15/__/2012"); v.parte.clear(); },
         C::DataDocumento, "La data inserita non è valida"},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.dataDocumento = QStringLiteral("____0315"); }, C::DataDocumento,
         "La data inserita non è valida"},
        {L::Vendite, [](VoceDifferitaManuale& v) { v.dataRegistrazione.clear(); }, C::Nessuno, ""},  // sales take none
        {L::Acquisti, [](VoceDifferitaManuale& v) { v.parte = QStringLiteral("Bianchi srl"); v.dataDocumento = QStringLiteral("31/11/2012"); },
         C::DataDocumento, "La data inserita non è valida"},
        {L::Acquisti, [](VoceDifferitaManuale& v) { v.parte = QStringLiteral("Bianchi srl"); v.dataRegistrazione = QStringLiteral("__/__/2013"); },
         C::DataRegistrazione, "La data inserita non è valida"},
        {L::Acquisti, [](VoceDifferitaManuale& v) { v.parte.clear(); v.dataRegistrazione = QStringLiteral("1_/03/2013"); },
         C::DataRegistrazione, "La data inserita non è valida"},
        {L::Acquisti, [](VoceDifferitaManuale& v) { v.parte = QStringLiteral("Bianchi srl"); }, C::Nessuno, ""},
    };
    for (const Caso& c : casi) {
        VoceDifferitaManuale v = Voce();
        c.cambia(v);
        ControlloVoceManuale esito;
        QString conto;
        // A refusal travels in `esito`. The returned error concerns the archives and must stay
        // unset even when a field is rejected.
        EXPECT_FALSE(ControllaVoceManuale(c.lato, v, esito, conto));
        EXPECT_EQ(esito.campo, c.campo) << c.messaggio;
        EXPECT_EQ(esito.messaggio, QString::fromUtf8(c.messaggio));
    }
    EXPECT_TRUE(DomandaVoceManuale(L::Acquisti).startsWith(
        QStringLiteral("La registrazione viene effettuata solo per la situazione Iva a detraibilità differita. Serve solo")));
}

// Four sales items are written straight to the archive under fixed names, bypassing the save
// checks. This allows states that a manual save would not give, such as a collected item or an
// account missing from the chart.
class ElencoVoci : public RettificheProva {
protected:
    void SetUp() override {
        RettificheProva::SetUp();
        struct Riga {
            const char* nome;
            const char* numero;
            const char* data;
            const char* incasso;
            const char* conto;
            qint64 imposta, rata;
        };
        // Amounts are in cents. The first item falls exactly on the default from-date, the third
        // is the sole one with a collection date, and the last has an instalment too wide for its
        // column.
        const Riga righe[] = {
            {"00000001", "00012", "20120101", "", "00051", 2200, 12200},
            {"00000002", "00000", "20111231", "", "00051", 100, 200},          // before the from-date
            {"00000003", "7", "20120601", "20130110", "00099", -2200, -12200},  // account missing from the chart
            {"00000004", "8", "20130101", "", "00052", 123456789, 123456789012},
        };
        for (const Riga& r : righe) {
            RecIS v;
            v.registro = QStringLiteral("1");
            v.numeroDocumento = QLatin1String(r.numero);
            v.dataDocumento = QLatin1String(r.data);
            v.dataIncasso = QLatin1String(r.incasso);
            v.conto = QLatin1String(r.conto);
            // The record holds amounts in whole units, so 2200 cents become 22.00.
            v.imposta = r.imposta / 100.0;
            v.importoRata = r.rata / 100.0;
            Metti(sessione().is, ApriIS, ChiudiIS, QLatin1String(r.nome), v);
        }
    }
    // Returns the record names in the order the list gives them, so a comparison checks selection
    // and sorting together.
    static QStringList Nomi(FiltroVoci filtro, const char* dalla = "20120101") {
        std::vector<VoceLetta> voci;
        EXPECT_FALSE(LeggiVociDifferite(L::Vendite, filtro, QLatin1String(dalla), voci));
        QStringList nomi;
        for (const auto& v : voci) nomi << v.nome;
        return nomi;
    }
};

TEST_F(ElencoVoci, DallaDataPerStato) {
    // The from-date is included: item 1, dated exactly 20120101, is listed.
    EXPECT_EQ(Nomi(FiltroVoci::Sospese), (QStringList{"00000001", "00000004"}));
    EXPECT_EQ(Nomi(FiltroVoci::Chiuse), (QStringList{"00000003"}));
    EXPECT_EQ(Nomi(FiltroVoci::Tutte), (QStringList{"00000001", "00000003", "00000004"}));
    // Order follows the document date, not the name: item 2, of 20111231, comes before item 1.
    EXPECT_EQ(Nomi(FiltroVoci::Tutte, "20111231"), (QStringList{"00000002", "00000001", "00000003", "00000004"}));
    EXPECT_TRUE(Nomi(FiltroVoci::Tutte, "20130102").isEmpty());
}

TEST_F(ElencoVoci, RigheECelle) {
    std::vector<VoceLetta> voci;
    EXPECT_FALSE(LeggiVociDifferite(L::Vendite, FiltroVoci::Tutte, QStringLiteral("20111231"), voci));
    // Indexes below follow the date order: voci[0] is item 2, voci[1] item 1, voci[2] item 3 and
    // voci[3] item 4.
    ASSERT_EQ(voci.size(), 4u);
    const QString prima = RigaElencoVoce(L::Vendite, voci[1]);
    // register, number in 5, document date, collection date, account in 31, amount in 14, record name
    EXPECT_EQ(prima, QStringLiteral("1    12  01/01/2012") + QString(14, u' ') + QStringLiteral("Rossi Mario").leftJustified(31) +
                         QStringLiteral("122,00").rightJustified(14) + QString(20, u' ') + QStringLiteral("00000001"));
    // The sales widths add up as 19 up to the document date, 14 blank, 31 for the account, 14 for
    // the amount, 20 blank and 8 for the name. The column offsets used below depend on this
    // layout.
    EXPECT_EQ(prima.size(), 106);
    // The name at the end of the line is the way back from a listed line to its record, so it must
    // survive the formatting unchanged.
    EXPECT_EQ(NomeDallaRiga(prima), QStringLiteral("00000001"));
    EXPECT_EQ(RigaElencoVoce(L::Vendite, voci[0]).mid(2, 5), QStringLiteral("     "));  // number 0: blank
    const QString chiusa = RigaElencoVoce(L::Vendite, voci[2]);
    EXPECT_EQ(chiusa.mid(21, 10), QStringLiteral("10/01/2013"));
    EXPECT_EQ(chiusa.mid(33, 31), QString(31, u' '));  // account missing
    EXPECT_EQ(RigaElencoVoce(L::Vendite, voci[3]).mid(64, 14), QStringLiteral("1.234.567.890,"));  // cut to 14
    // The same record laid out for purchases: the number opens the line in a field of 19 and keeps
    // its zeros, "00012", where the sales line shows 12.
    const QString acquisto = RigaElencoVoce(L::Acquisti, voci[1]);
    EXPECT_EQ(acquisto.size(), 116);
    EXPECT_EQ(acquisto.left(19), QStringLiteral("00012              "));
    EXPECT_EQ(acquisto.mid(19, 10), QStringLiteral("01/01/2012"));

    EXPECT_EQ(CelleSituazione(L::Vendite, voci[2]),
              (QStringList{"01/06/2012", "1", "7", "10/01/2013", "", "-22,00", "-122,00", ""}));
    // In the situation cells the purchase number loses its zeros, unlike in the list line.
    EXPECT_EQ(CelleSituazione(L::Acquisti, voci[1]),
              (QStringList{"01/01/2012", "12", "", "Rossi Mario", "22,00", "122,00", ""}));
    // The column counts must equal the number of cells per row checked above, 8 for sales and 7
    // for purchases.
    EXPECT_EQ(ColonneSituazione(L::Vendite).size(), 8);
    EXPECT_EQ(ColonneSituazione(L::Acquisti).size(), 7);
}

TEST_F(ElencoVoci, EliminazioneDiUnaVoceTrovata) {
    Sessione& s = sessione();
    RecMC riga;  // the journal line of the collection stays
    riga.conto = QStringLiteral("00025");
    Metti(s.mc, ApriMC, ChiudiMC, QStringLiteral("00000001"), riga);
    EXPECT_FALSE(EliminaVoceDifferita(L::Vendite, QStringLiteral("00000003")));
    // Item 3 was the one closed item, so this list is now empty.
    EXPECT_EQ(Nomi(FiltroVoci::Chiuse), QStringList{});
    EXPECT_EQ(RigheGiornaleScritte().size(), 1u);
    const ErroreArchivio e = EliminaVoceDifferita(L::Vendite, QStringLiteral("00000003"));  // gone meanwhile
    EXPECT_TRUE(e);
    EXPECT_TRUE(e.testo.contains(QStringLiteral("non esiste più")));
    // Items 1, 2 and 4 remain: the failed second deletion removed nothing else.
    EXPECT_EQ(Nomi(FiltroVoci::Tutte, "20111231").size(), 3);
}

}  // namespace
