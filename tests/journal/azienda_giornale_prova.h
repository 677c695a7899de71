// The company the journal's entry tests post into: a fresh data folder with the test company of a year (its
// archives, the predefined chart and a few accounts of every kind), and what a suite lays on top of it - chart
// entries, VAT codes, counters.
#pragma once

#include "../posting/azienda_prova.h"

#include <gtest/gtest.h>

namespace plimo::prova {

class AziendaGiornale : public ::testing::Test {
protected:
    // The test company AB in the working year `anno`.
    void preparaAzienda(const QString& anno = QStringLiteral("2024")) {
        cartella.scegliAzienda(QStringLiteral("AB"), anno);
        ASSERT_EQ(CreaAziendaDiProva(), 0);
    }

    // A chart entry of kind `tipo` under `mastro` and `padre`, with its payment condition.
    static void aggiungiConto(const QString& numero, const char* descrizione, const char* tipo, const char* mastro,
                              const char* padre, const char* condizione = "") {
        RecPC c;
        c.descrizione = QString::fromUtf8(descrizione);
        c.tipoConto = QLatin1String(tipo);
        c.natura = QStringLiteral("p");
        c.codiceMastro = QLatin1String(mastro);
        c.codiceConto = QLatin1String(padre);
        c.codiceCompleto = c.codiceMastro + c.codiceConto + numero;
        c.condizionePagamento = QString::fromUtf8(condizione);
        auto& pc = sessione().pc;
        pc.r2 = c;
        ASSERT_EQ(pc.put(numero, PutSoloInserimento), 0) << numero.toStdString();
    }

    // A VAT code written into the installation's table under the record name `nome`.
    static void aggiungiCodiceIva(const char* nome, const char* codice, double aliquota, qint16 indetraibile,
                                  const char* descrizione) {
        auto& civa = sessione().civa;
        civa.r2 = RecCIVA{};
        civa.r2.codice = QLatin1String(codice);
        civa.r2.aliquota = aliquota;
        civa.r2.indetraibile = indetraibile;
        civa.r2.descrizione = QString::fromUtf8(descrizione);
        ASSERT_EQ(civa.put(QLatin1String(nome), PutInserisciOSostituisci), 0) << codice;
    }

    static void contatore(const char* nome, qint32 valore) {
        auto& pr = sessione().pr;
        pr.r2 = RecPR{valore, {}};
        ASSERT_EQ(pr.put(QLatin1String(nome), PutInserisciOSostituisci), 0) << nome;
    }

    static qint32 valore(const char* nome) {
        auto& pr = sessione().pr;
        EXPECT_EQ(pr.trova(ChiaveNome, QLatin1String(nome)), 0) << nome;
        return pr.r.valore;
    }

    ServiziProva servizi;
    CartellaProva cartella;
};

}  // namespace plimo::prova
