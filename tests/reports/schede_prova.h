// The company of the ledger-card tests, year 2024: a customer, a supplier, an agent, cash with an opening
// balance, a cost account, a mastro and a conto, with journal lines written straight into the journal.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "azienda_di_prova.h"
#include "cartella_prova.h"
#include "common/conti/regole_conti.h"
#include "common/importo.h"
#include "servizi_prova.h"

#include <gtest/gtest.h>

namespace plimo::prova::schede {

// The accounts are the test company's (Rossi, Bianchi, Cassa, Affitti, Liquidita) and an agent.
inline const QString Agente = QStringLiteral("00054");  // agent "Blu Agenzia"

// SetUp fills this by position, so a field added in the middle would shift the amounts after it.
// The closing balance is not computed: whoever writes the row must keep it at opening plus debit
// minus credit, as for Cassa, 100000 + 50000 - 0 = 150000.
struct Conto {
    QString numero;
    const char* descrizione;
    const char* tipo;
    qint64 saldoIniziale = 0;  // cents
    qint64 dare = 0;
    qint64 avere = 0;
    qint64 saldoFinale = 0;
};

// Amounts are given in cents and stored in euro. Every account gets nature "p" and mastro "00001",
// whatever its kind.
inline void ScriviConto(const Conto& c) {
    RecPC r;
    r.descrizione = QString::fromUtf8(c.descrizione);
    r.tipoConto = QLatin1String(c.tipo);
    r.natura = QStringLiteral("p");
    r.codiceMastro = QStringLiteral("00001");
    r.saldoIniziale = Importo::daCentesimi(c.saldoIniziale).euro();
    r.progressivoDare = Importo::daCentesimi(c.dare).euro();
    r.progressivoAvere = Importo::daCentesimi(c.avere).euro();
    r.saldoFinale = Importo::daCentesimi(c.saldoFinale).euro();
    ImpostaChiaviRicerca(r);
    sessione().pc.r2 = r;
    ASSERT_EQ(sessione().pc.put(c.numero, PutInserisciOSostituisci), 0);
}

// The text fields are read through their pointers, so an absent value is "" and never null.
struct Riga {
    const char* data;  // "yyyymmdd"
    QString conto;
    qint64 dare = 0;  // cents
    qint64 avere = 0;
    const char* tipo = "mg";
    const char* documento = "";
    const char* protocollo = "";
    const char* descrizione = "Giroconto";
    const char* registrazione = "";  // empty: its own line number
    const char* dataDocumento = "20240105";
    const char* riferimento = "";  // open-item reference
};

// Writes journal lines under the names that follow the last one written.
class Giornale {
public:
    // All the lines go into one transaction. A failed ASSERT in scriviUna leaves only that call,
    // so the loop still goes on to the next line.
    void scrivi(std::initializer_list<Riga> righe) {
        Transazione tx;
        for (const Riga& r : righe) scriviUna(r);
        ASSERT_EQ(tx.commit(), 0);
    }
    // Opens no transaction of its own; a caller that needs one has to provide it, as scrivi does.
    void scriviUna(const Riga& r) {
        RecMC l;
        // The counter moves before use, so the first line is "00000001". The zero padding keeps
        // the names in numeric order when they are sorted as text.
        const QString nome = QStringLiteral("%1").arg(++ultima_, 8, 10, QLatin1Char('0'));
        l.dataRegistrazione = QLatin1String(r.data);
        l.conto = r.conto;
        l.importoDare = Importo::daCentesimi(r.dare).euro();
        l.importoAvere = Importo::daCentesimi(r.avere).euro();
        // Lines given the same registrazione form one registration. Without it each line stands
        // alone under its number unpadded, "1" and not "00000001".
        l.numeroRegistrazione = *r.registrazione ? QLatin1String(r.registrazione) : QString::number(ultima_);
        l.tipoOperazione = QLatin1String(r.tipo);
        l.numeroDocumento = QString::fromUtf8(r.documento);
        l.dataDocumento = QLatin1String(r.dataDocumento);
        l.protocollo = QLatin1String(r.protocollo);
        l.descrizione = QString::fromUtf8(r.descrizione);
        l.registroIva = QStringLiteral("1");
        l.riferimentoPartita = QLatin1String(r.riferimento);
        // Two lines of one account on one day share this key. The next one ends with the line's
        // name, so it is unique and keeps a day's lines in the order they were written.
        l.chiaveContoData = l.conto + l.dataRegistrazione;
        l.chiaveData = l.dataRegistrazione + nome;
        sessione().mc.r2 = l;
        ASSERT_EQ(sessione().mc.put(nome, PutSoloInserimento), 0);
    }
    int ultima() const { return ultima_; }

private:
    int ultima_ = 0;
};

class ConSchede : public ::testing::Test {
protected:
    void SetUp() override {
        cartella.scegliAzienda();
        Sessione& s = sessione();
        s.inizioAnno = QStringLiteral("01/01/2024");
        s.mascheraDataAnno = QStringLiteral("__/__/2024");
        s.dataOdierna = QStringLiteral("31/12/2024");
        s.dataz.r.ragioneSociale = QStringLiteral("Plimo Prova srl");
        s.stampa.righePerPagina = 65;
        // The journal must exist before it is opened, and it stays open until TearDown because
        // Giornale writes straight to it.
        ASSERT_EQ(Archivio<RecMC>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QStringLiteral("mc"))), 0);
        EXPECT_FALSE(ApriMC());
        ASSERT_TRUE(s.mc.aperto());
        Transazione tx;
        // The stored totals are set while the journal is still empty; a test that needs the two to
        // agree has to write matching lines.
        ScriviConto({QStringLiteral("00001"), "Crediti", "m"});
        ScriviConto({Liquidita, "Disponibilità liquide", "cc"});
        ScriviConto({Rossi, "Rossi Mario", "c", 0, 122000, 50000, 72000});
        ScriviConto({Bianchi, "Bianchi srl", "f", 0, 0, 30000, -30000});
        ScriviConto({Agente, "Blu Agenzia", "ag", 0, 0, 1000, -1000});
        ScriviConto({Cassa, "Cassa", "s", 100000, 50000, 0, 150000});
        ScriviConto({Affitti, "Affitti passivi", "s"});
        ASSERT_EQ(tx.commit(), 0);
    }
    void TearDown() override { ChiudiMC(); }

    CartellaProva cartella;
    ServiziProva servizi;
    // A new one for each test, so line names start again from 1 along with the newly created
    // journal.
    Giornale giornale;
};

}  // namespace plimo::prova::schede
