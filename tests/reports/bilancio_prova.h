// The company of the balance-sheet tests, year 2024: a customer, a supplier, cash, share capital, purchases
// and sales of goods beside the predefined VAT accounts, and four registrations posted through the engine.
#pragma once

#include "valori_prova.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "common/conti/conti_predefiniti.h"
#include "common/posting/registrazione.h"
#include "common/posting/righe_iva.h"
#include "reports/balance/prospetto_bilancio.h"
#include "servizi_prova.h"

#include <gtest/gtest.h>

namespace plimo::prova::bilancio {

// These numbers are fixed by hand and must stay in step with SetUp, which writes the accounts
// under them and sets the account counter to 58, the highest in use.
inline const QString Rossi = QStringLiteral("00051");     // customer
inline const QString Bianchi = QStringLiteral("00052");   // supplier
inline const QString Cassa = QStringLiteral("00054");     // under the conto "Disponibilità liquide" (00053)
inline const QString Capitale = QStringLiteral("00056");  // under the conto "Patrimonio netto" (00055)
inline const QString Acquisti = QStringLiteral("00057");  // "Merci c/acquisti", cost
inline const QString Vendite = QStringLiteral("00058");   // "Merci c/vendite", income
// SetUp never writes the two VAT accounts itself: they come from CreaContiPredefiniti, and the
// numbers here must be the ones it assigns.
inline const QString IvaAcquisti = QStringLiteral("00011");
inline const QString IvaVendite = QStringLiteral("00012");

inline void ScriviConto(const QString& numero, const char* descrizione, const char* tipo, const char* natura,
                        const char* mastro, const char* conto) {
    RecPC c;
    c.descrizione = QString::fromUtf8(descrizione);
    c.tipoConto = QLatin1String(tipo);
    c.natura = QLatin1String(natura);
    c.codiceMastro = QLatin1String(mastro);
    // A conto ("cc") is its own group, so its number replaces the parent passed in, which callers
    // leave empty.
    c.codiceConto = c.tipoConto == QLatin1String("cc") ? numero : QString(QLatin1String(conto));
    // The full code is mastro, conto and account, five digits each. A conto ends in "00000" and so
    // sorts just before its accounts: 000010005300000 for "Disponibilità liquide", then
    // 000010005300054 for Cassa.
    c.codiceCompleto = c.codiceMastro + (c.tipoConto == QLatin1String("cc") ? numero + "00000" : c.codiceConto + numero);
    ImpostaChiaviRicerca(c);
    sessione().pc.r2 = c;
    ASSERT_EQ(sessione().pc.put(numero, PutInserisciOSostituisci), 0);
}

// One generic movement: (account, debit cents, credit cents) lines on `data`.
inline void Registra(const char* data, std::initializer_list<std::tuple<QString, qint64, qint64>> righe) {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("mg");
    r.dataRegistrazione = QLatin1String(data);
    r.descrizione = QStringLiteral("Prova");
    // No due dates are generated, so the lines on Rossi and Bianchi touch only the journal and the
    // balances.
    r.generaScadenze = false;
    for (const auto& [conto, dare, avere] : righe) {
        RigaGriglia g;
        g.conto = conto;
        g.dare = Importo::daCentesimi(dare);
        g.avere = Importo::daCentesimi(avere);
        g.colonne = {conto, {}, QString::number(dare), QString::number(avere)};
        r.righe.push_back(g);
    }
    ASSERT_EQ(ScriviRegistrazione(r).esito, EsitoScrittura::Registrata) << data;
}

// The balance of `fonte` from `da` to `a` of 2024, compiled with the journal open.
inline BilancioCompilato Compila(FonteBilancio fonte = FonteBilancio::Movimenti, const char* da = "20240101",
                                 const char* a = "20241231") {
    // Dates here are yyyymmdd, while Registra takes dd/mm/yyyy. The year is fixed at 2024 whatever
    // the range.
    RichiestaBilancio q{fonte, QLatin1String(da), QLatin1String(a), QStringLiteral("2024")};
    EXPECT_FALSE(ApriMC());
    BilancioCompilato b;
    // An EXPECT and not an ASSERT, since gtest's fatal checks cannot be used in a function that
    // returns a value. After a failure the journal is still closed and b is returned as it stands.
    EXPECT_EQ(CompilaBilancio(q, b).tipo, EsitoReport::Tipo::Pronto);
    ChiudiMC();
    return b;
}

class ConBilancio : public ::testing::Test {
protected:
    void SetUp() override {
        cartella.scegliAzienda();
        Sessione& s = sessione();
        s.inizioAnno = QStringLiteral("01/01/2024");
        s.dataOdierna = QStringLiteral("31/12/2024");
        s.dataz.r.ragioneSociale = QStringLiteral("Plimo Prova srl");
        s.dataz.r.indirizzo = QStringLiteral("Via Roma 1");
        s.dataz.r.citta = QStringLiteral("Milano");
        s.dataz.r.partitaIva = QStringLiteral("01234567890");
        // The argument serves only for its type: the record type gives the tag, and the tag gives
        // the name of the archive to create. A failed ASSERT leaves the lambda, not SetUp.
        auto crea = [](auto& archivio) {
            using R = std::remove_reference_t<decltype(archivio.r)>;
            ASSERT_EQ(Archivio<R>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag))), 0);
        };
        crea(s.mc);
        crea(s.tt);
        crea(s.sd);
        EXPECT_FALSE(ApriCIVA());
        EXPECT_FALSE(ApriNX());
        ChiudiNX();
        EXPECT_FALSE(ApriDX());
        ChiudiDX();
        {
            // The block ends the transaction before the first registration is posted. The accounts
            // and counters must be committed by then, because the posting engine works on them.
            Transazione tx;
            ASSERT_FALSE(CreaContiPredefiniti());
            ScriviConto(Rossi, "Rossi", "c", "p", "00001", "00005");
            ScriviConto(Bianchi, "Bianchi", "f", "p", "00002", "00006");
            ScriviConto("00053", "Disponibilità liquide", "cc", "p", "00001", "");
            ScriviConto(Cassa, "Cassa", "s", "p", "00001", "00053");
            ScriviConto("00055", "Patrimonio netto", "cc", "p", "00002", "");
            ScriviConto(Capitale, "Capitale sociale", "s", "p", "00002", "00055");
            ScriviConto(Acquisti, "Merci c/acquisti", "s", "e", "00004", "00010");
            ScriviConto(Vendite, "Merci c/vendite", "s", "e", "00003", "00009");
            // A default record starts each of these counters from zero.
            for (const char* nome : {"mc", "dati", "giornale"}) {
                s.pr.r2 = RecPR{};
                ASSERT_EQ(s.pr.put(QLatin1String(nome), PutInserisciOSostituisci), 0);
            }
            // 58 is the last account number used above, so an account created through the counter
            // would not fall on an existing one.
            s.pr.r2 = RecPR{58, {}};
            ASSERT_EQ(s.pr.put(QStringLiteral("conto"), PutInserisciOSostituisci), 0);
            ASSERT_EQ(tx.commit(), 0);
        }
        // In each registration debits equal credits, as in 60,000 + 13,200 = 73,200. In cents, the
        // year leaves cash at 1,122,000, Rossi at 0 and a profit of 100,000 - 60,000 = 40,000; the
        // tests' expected figures rest on these, so changing a line changes them all.
        Registra("02/01/2024", {{Cassa, 1'000'000, 0}, {Capitale, 0, 1'000'000}});
        Registra("15/03/2024", {{Rossi, 122'000, 0}, {Vendite, 0, 100'000}, {IvaVendite, 0, 22'000}});
        Registra("20/03/2024", {{Acquisti, 60'000, 0}, {IvaAcquisti, 13'200, 0}, {Bianchi, 0, 73'200}});
        Registra("10/04/2024", {{Cassa, 122'000, 0}, {Rossi, 0, 122'000}});
    }

    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova::bilancio
