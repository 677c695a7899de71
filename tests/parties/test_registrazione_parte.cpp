/*
 * Checks how a customer or supplier is entered in the chart of accounts: the number it takes, the
 * codes and search keys built from it, the refusals, the copy into next year's chart and what
 * remains when the archive fails. The tests save through Registra, or through RegistraParte where
 * the returned error matters, then read back two archives of the session: pc for the party and pr
 * for the "conto" counter. Each test counts on that counter standing at 50 when it starts, so the
 * order of the saves within a test decides the numbers it expects.
 */
#include "parti_prova.h"

#include "archive/record_manager.h"
#include "parties/registrazione_parte.h"

namespace plimo::prova {
namespace {

using RegistrazioneParte = ConPiano;

TEST_F(RegistrazioneParte, NumeroCodiceEChiaviDiClienteEFornitore) {
    struct Caso {
        const TipoParte& tipo;
        const char *nome, *numero, *tipoConto, *completo, *ricercaTipo;
        qint64 saldo;
    };
    // The complete code joins two five-digit parent codes and the party's number: 00001, 00005 and
    // 00051 give 000010000500051, while suppliers go under 00002 and 00006. The second name ends
    // with a space because the description and both search keys must keep the name exactly as
    // given.
    const Caso casi[] = {
        {Clienti(), "Rossi Mario", "00051", "c", "000010000500051", "cRossi Mario", -1234},
        {Fornitori(), "Bianchi & C. ", "00052", "f", "000020000600052", "fBianchi & C. ", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(Registra(c.tipo, parte(c.nome, c.saldo)), c.numero);
        auto& pc = sessione().pc;
        ASSERT_EQ(pc.trova(0, c.numero), 0);
        EXPECT_EQ(pc.r.descrizione, c.nome);
        EXPECT_EQ(pc.r.tipoConto, c.tipoConto);
        EXPECT_EQ(pc.r.natura, "p");
        EXPECT_EQ(pc.r.codiceCompleto, c.completo);
        EXPECT_EQ(pc.r.ricercaTipo, c.ricercaTipo);
        EXPECT_EQ(pc.r.ricercaGruppo, QStringLiteral("cf") + c.nome);
        // The balance is passed in cents and stored in units, so -1234 becomes -12.34, and a new
        // party starts with equal opening and closing balances.
        EXPECT_EQ(pc.r.saldoIniziale, c.saldo / 100.0);
        EXPECT_EQ(pc.r.saldoFinale, c.saldo / 100.0);
        EXPECT_EQ(pc.r.citta, "Milano");
    }
    // The counter holds the last number given, not the next free one: two saves take it from 50 to
    // 52.
    ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 52);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST_F(RegistrazioneParte, UnNumeroGiaNelPianoPassaAlSuccessivo) {
    // 00051 is occupied before the save, so the counter's next number cannot be used; the party
    // gets 00052 and the counter must follow to 52, not stop at 51.
    scriviVoce("00051", "Venuto dall'anno prima", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    EXPECT_EQ(Registra(Clienti(), parte("Nuovo")), "00052");
    ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 52);
}

TEST_F(RegistrazioneParte, RifiutiConIlTesto) {
    scriviVoce("00060", "Verdi spa", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006");
    struct Caso {
        const TipoParte& tipo;
        const char *nome, *testo;
    };
    const Caso casi[] = {
        {Clienti(), "Verdi spa", "Già registrato"},       // a supplier's name for a customer
        {Fornitori(), "Crediti", "Già registrato"},       // a mastro
        {Clienti(), "Crediti clienti", "Già registrato"}, // a conto
        {Clienti(), "Iva acquisti", "Già registrato"},    // a sub-account
        {Clienti(), "   ", "Non è stata inserita la ragione sociale"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        servizi.messaggi.clear();
        // The result of NomeParteLibero tests true when the name is already taken, hence the
        // negation. The blank name counts as free here and is refused for its own reason. The
        // question is asked before Registra so that the save cannot influence the answer.
        const bool libero = !NomeParteLibero(c.nome);
        EXPECT_EQ(Registra(c.tipo, parte(c.nome)), "");
        ASSERT_FALSE(servizi.messaggi.empty());
        EXPECT_EQ(servizi.messaggi.back().testo, c.testo);
        EXPECT_EQ(libero, QString(c.testo) != "Già registrato");
    }
    // Nothing written and no number taken.
    ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
    EXPECT_EQ(sessione().pr.r.valore, 50);
}

TEST_F(RegistrazioneParte, CopiaNelPianoDellAnnoSuccessivoQuandoEsiste) {
    // Without next year: only this year.
    EXPECT_EQ(Registra(Clienti(), parte("Primo")), "00051");
    const NomeArchivio succ =
        NomeArchivio::diAnno(sessione().cartellaDati, "2025", sessione().codiceAzienda, QLatin1String(RecPC::tag));
    ASSERT_EQ(Archivio<RecPC>::crea(succ), 0);
    Archivio<RecPC> pc25;
    ASSERT_EQ(pc25.apri(succ), 0);
    // put writes the record in r2, while trova fills r; the two must not be mixed up when reading
    // back below.
    pc25.r2 = RecPC{};
    pc25.r2.descrizione = "Già là";
    ASSERT_EQ(pc25.put("00070", PutSoloInserimento), 0);

    EXPECT_EQ(Registra(Fornitori(), parte("Secondo", 500)), "00052");
    EXPECT_EQ(Registra(Clienti(), parte("Già là")), "00053");
    ASSERT_EQ(pc25.trova(0, "00052"), 0);
    EXPECT_EQ(pc25.r.descrizione, "Secondo");
    EXPECT_EQ(pc25.r.codiceCompleto, "000020000600052");
    EXPECT_EQ(pc25.r.saldoFinale, 5.0);
    // 00051 was saved before next year's archive existed, and later saves do not bring it over.
    EXPECT_EQ(pc25.trova(0, "00051"), stato::NonTrovato);
    EXPECT_EQ(pc25.trova(0, "00053"), stato::NonTrovato);  // the name is there already
    pc25.chiudi();
}

TEST_F(RegistrazioneParte, UnGuastoNonLasciaNullaAMeta) {
    // Every archive call of the save in turn fails: the counter and the chart are never left half written.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        servizi.messaggi.clear();
        SimulaGuastoArchivio(n);
        QString numero;
        const ErroreArchivio e = RegistraParte(Clienti(), parte("Guasto"), numero);
        // The fault is disarmed before the checks, which read the same archives and could
        // otherwise hit it themselves when the save made fewer than n calls.
        SimulaGuastoArchivio(0);
        // The save shows nothing itself: what it returns is the window's to report, once.
        EXPECT_TRUE(servizi.messaggi.empty());
        // An error and a number exclude each other: a failed save must hand back no number.
        EXPECT_EQ(static_cast<bool>(e), numero.isEmpty());
        if (e) {
            EXPECT_EQ(e.stato, 14);
        }
        ASSERT_EQ(sessione().pr.trova(0, "conto"), 0);
        if (!numero.isEmpty()) {
            EXPECT_EQ(sessione().pr.r.valore, 51);
            break;
        }
        EXPECT_EQ(sessione().pr.r.valore, 50);
        EXPECT_EQ(sessione().pc.cerca(RecPC::ChiaveDescrizione, "Guasto"), Lettura::Assente);
        // The loop ends at the first n for which the save succeeds; this bound stops it if that
        // never happens.
        ASSERT_LT(n, 50);
    }
}

}  // namespace
}  // namespace plimo::prova
