// The VAT situation of a period over a small company year: the previous balance of each period, the register
// rows with their deductible and deferred rules, the deferred items by collection or payment date, a code
// missing from the table, and a failed read that stops the computation.
#include "iva_prova.h"
#include "banco_prova.h"

#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "common/posting/righe_iva.h"
#include "vat/situazione_iva.h"
#include "vat/ui/VIVA.h"

#include <QRadioButton>

using namespace plimo;
using namespace plimo::prova;

namespace {

RecIA acquisto(const char* mese, const char* codice, const char* registro, double imposta) {
    RecIA r;
    r.mese = QString::fromLatin1(mese);
    r.codiceIva = QString::fromLatin1(codice);
    r.registro = QString::fromLatin1(registro);
    r.imposta = imposta;
    return r;
}
RecIV vendita(const char* mese, const char* registro, double imposta) {
    RecIV r;
    r.mese = QString::fromLatin1(mese);
    r.registro = QString::fromLatin1(registro);
    r.imposta = imposta;
    return r;
}
RecIC corrispettivo(const char* mese, double imposta) {
    RecIC r;
    r.mese = QString::fromLatin1(mese);
    r.imposta = imposta;
    return r;
}
template <class R>
R differito(const char* data, const char* incasso, double imposta) {
    R r;
    if constexpr (std::is_same_v<R, RecIF>) r.dataRegistrazione = QString::fromLatin1(data);
    else r.dataDocumento = QString::fromLatin1(data);
    r.dataIncasso = QString::fromLatin1(incasso);
    r.imposta = imposta;
    return r;
}

class SituazioneIvaProva : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaAziendaIva(cartella_);
        Sessione& s = sessione();
        for (const RecIA& r : {acquisto("02", "22", "1", 22), acquisto("02", "22I", "1", 5),  // non-deductible
                               acquisto("02", "22", "1x", 100),                              // deferred
                               acquisto("05", "22", "1", 40), acquisto("07", "ZZ", "1", 9)})  // code missing
            Aggiungi(s.ia, ApriIA, ChiudiIA, r);
        for (const RecIV& r : {vendita("02", "1", 50), vendita("02", "1x", 70), vendita("03", "1", 30)})
            Aggiungi(s.iv, ApriIV, ChiudiIV, r);
        for (const RecIC& r : {corrispettivo("02", 4), corrispettivo("12", 8)}) Aggiungi(s.ic, ApriIC, ChiudiIC, r);
        for (const RecIS& r : {differito<RecIS>("20240110", "20240229", 7),   // collected on the last day of February
                               differito<RecIS>("20240120", "20240301", 11),  // on the first day of March
                               differito<RecIS>("20240120", "", 13),          // still open
                               differito<RecIS>("20240315", "20240228", 17),  // invoice after February
                               differito<RecIS>("20231215", "20240210", 19)}) // invoice of the year before
            Aggiungi(s.is, ApriIS, ChiudiIS, r);
        for (const RecIF& r : {differito<RecIF>("20240105", "20240229", 3),
                               differito<RecIF>("20240305", "20240220", 2)})  // registered after February
            Aggiungi(s.if_, ApriIF, ChiudiIF, r);
        RecSI saldi;
        saldi.saldoPeriodo[1] = 10;
        saldi.saldoPeriodo[2] = 20;
        saldi.saldoPeriodo[3] = -100;
        saldi.creditoAnnoPrecedente = 1000;
        RegistraSaldi(saldi);
    }

    ServiziProva servizi_;
    CartellaProva cartella_;
};

TEST_F(SituazioneIvaProva, FigureDiOgniPeriodo) {
    struct Caso {
        bool trimestrale;
        int numero;
        qint64 precedente, acquisti, vendite, corrispettivi, risultato;  // cents
    };
    const Caso casi[] = {
        {false, 1, 100000, 0, 0, 0, 100000},               // January: the prior-year credit
        {false, 2, 1000, 2500, 7600, 400, -4500},          // February: element 1
        {false, 3, 2000, 0, 4100, 0, -2100},               // March: element 2
        {false, 4, -10000, 0, 0, 0, -10000},               // a debt carried, no rows: a debt of 100,00
        {false, 5, 0, 4000, 0, 0, 4000},
        {true, 1, 100000, 2700, 13400, 400, 88900},        // first quarter: the prior-year credit
        {true, 2, 1000, 4000, 0, 0, 5000},                 // second quarter: element 1
        {true, 4, -10000, 0, 0, 800, -10800},              // fourth quarter: element 3
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.trimestrale).arg(c.numero).toStdString());
        SituazioneIva sit;
        ASSERT_FALSE(CalcolaSituazioneIva({c.trimestrale, c.numero}, sit));
        EXPECT_EQ(sit.saldoPrecedente.centesimi(), c.precedente);
        EXPECT_EQ(sit.acquisti.centesimi(), c.acquisti);
        EXPECT_EQ(sit.vendite.centesimi(), c.vendite);
        EXPECT_EQ(sit.corrispettivi.centesimi(), c.corrispettivi);
        EXPECT_EQ(sit.risultato.centesimi(), c.risultato);
    }
    EXPECT_TRUE(servizi_.messaggi.empty());
}

TEST_F(SituazioneIvaProva, CodiceMancanteNominatoENonContato) {
    SituazioneIva sit;
    ASSERT_FALSE(CalcolaSituazioneIva({false, 7}, sit));
    EXPECT_EQ(sit.acquisti.centesimi(), 0);
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_TRUE(servizi_.messaggi[0].testo.contains(QStringLiteral("\"ZZ\"")));
}

TEST_F(SituazioneIvaProva, LetturaFallitaNonMostraCifre) {
    // Every archive call of the computation fails in turn: each failure stops it with the report.
    for (int n = 1;; ++n) {
        servizi_.messaggi.clear();
        SimulaGuastoArchivio(n);
        SituazioneIva sit;
        const ErroreArchivio e = CalcolaSituazioneIva({true, 1}, sit);
        ControllaStato(e);  // as the window does
        const bool colpita = ChiamateArchivioContate() >= n;
        SimulaGuastoArchivio(0);
        if (!colpita) {
            EXPECT_FALSE(e);
            EXPECT_GT(n, 10);
            break;
        }
        EXPECT_TRUE(e) << "call " << n;
        EXPECT_EQ(sit.risultato.centesimi(), 0) << "call " << n;
        EXPECT_FALSE(servizi_.messaggi.empty()) << "call " << n;
    }
}

TEST_F(SituazioneIvaProva, FinestraMostraDebitoESvuotaAlCambio) {
    AssicuraApplicazioneFinestre();
    VIVA finestra;
    BancoProva banco(finestra, servizi_);
    banco.premi("mese4").premi("command1");
    EXPECT_EQ(banco.testo("Label6"), QStringLiteral("-100,00"));
    EXPECT_EQ(banco.testo("Label5"), QStringLiteral("Iva a debito:"));
    EXPECT_EQ(banco.testo("Label10"), QStringLiteral("100,00"));
    banco.premi("Option2");
    EXPECT_EQ(banco.testo("Label10"), QString());
    EXPECT_EQ(banco.testo("Label6"), QString());
}

}  // namespace
