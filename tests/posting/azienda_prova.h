// A company ready to post into: the year's archives created, the predefined chart and a few accounts of
// every kind, the VAT codes open; and the checks that the books are whole after any registration.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "common/conti/conti_predefiniti.h"
#include "common/importo.h"
#include "common/posting/progressivi.h"
#include "common/posting/righe_iva.h"
#include "servizi_prova.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace plimo::prova {

// An amount stored in a record, in cents (a value the record cannot keep fails the test).
inline qint64 InCentesimi(double euro) {
    const auto importo = Importo::daEuro(euro);
    EXPECT_TRUE(importo.has_value()) << euro;
    return importo ? importo->centesimi() : 0;
}

// Accounts of the test company.
inline const QString Rossi = QStringLiteral("00051");        // customer, direct remittance 30/60 days
inline const QString Verdi = QStringLiteral("00052");        // customer, bank receipts 30/60 days end of month
inline const QString Bianchi = QStringLiteral("00053");      // supplier, direct remittance 30/60/90 days
inline const QString Vendite = QStringLiteral("00054");      // revenue
inline const QString Spese = QStringLiteral("00055");        // cost
inline const QString Liquidita = QStringLiteral("00056");    // conto under Crediti
inline const QString Cassa = QStringLiteral("00057");        // cash, under Liquidita
inline const QString Affitti = QStringLiteral("00058");      // cost
inline const QString Neri = QStringLiteral("00059");         // customer without condition

// Creates the archives of a company's year and its chart (the session must point at the data folder).
inline void PreparaAzienda(CartellaProva& cartella) {
    cartella.scegliAzienda();
    auto crea = [](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        ASSERT_EQ(Archivio<R>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag))), 0);
    };
    Sessione& s = sessione();
    crea(s.mc);
    crea(s.tt);
    crea(s.ia);
    crea(s.iv);
    crea(s.ic);
    crea(s.sd);
    crea(s.st);
    crea(s.sf);
    ApriCIVA();
    ApriIS();
    ChiudiIS();
    ApriIF();
    ChiudiIF();
    ApriNX();  // the memories, created on their first use
    ChiudiNX();
    ApriDX();
    ChiudiDX();
    Transazione tx;  // one commit for the chart and the counters
    ASSERT_EQ(CreaContiPredefiniti(), 0);
    auto conto = [&](const QString& numero, const char* descrizione, const char* tipo, const char* mastro,
                     const char* contoPadre, const char* condizione = "", double saldoIniziale = 0) {
        RecPC c;
        c.descrizione = QString::fromUtf8(descrizione);
        c.tipoConto = QLatin1String(tipo);
        c.natura = QStringLiteral("p");
        c.codiceMastro = QLatin1String(mastro);
        c.codiceConto = c.tipoConto == QLatin1String("cc") ? numero : QString(QLatin1String(contoPadre));
        c.codiceCompleto = c.codiceMastro + c.codiceConto + numero;
        c.condizionePagamento = QString::fromUtf8(condizione);
        c.saldoIniziale = saldoIniziale;
        c.saldoFinale = saldoIniziale;
        s.pc.r2 = c;
        ASSERT_EQ(s.pc.put(numero, PutSoloInserimento), 0);
    };
    conto(Rossi, "Rossi Mario", "c", "00001", "00005", "Rimessa diretta 30/60 gg d.f.", 150.25);
    conto(Verdi, "Verdi Anna", "c", "00001", "00005", "Ri.Ba. 30/60 gg f.m.");
    conto(Bianchi, "Bianchi srl", "f", "00002", "00006", "R.D. 30/60/90 gg d.f.");
    conto(Vendite, "Vendite merci", "s", "00003", "00009");
    conto(Spese, "Spese varie", "s", "00004", "00010");
    conto(Liquidita, "Disponibilità liquide", "cc", "00001", "");
    conto(Cassa, "Cassa", "s", "00001", "00056", "", 1000);
    conto(Affitti, "Affitti passivi", "s", "00004", "00010");
    conto(Neri, "Neri Luca", "c", "00001", "00005");
    // The counters a new company writes.
    QStringList contatori = {"mc", "ia", "ic", "iv", "is", "isf", "dati", "scaclird", "scaclitr", "scafornrd", "giornale"};
    for (int i = 1; i <= 9; ++i)
        contatori << QStringLiteral("prot%1").arg(i) << QStringLiteral("co%1").arg(i) << QStringLiteral("regia%1").arg(i);
    for (const QString& nome : contatori) {
        s.pr.r2 = RecPR{};
        ASSERT_EQ(s.pr.put(nome, PutInserisciOSostituisci), 0);
    }
    s.pr.r2 = RecPR{58, {}};
    ASSERT_EQ(s.pr.put(QStringLiteral("conto"), PutInserisciOSostituisci), 0);
    ASSERT_EQ(tx.commit(), 0);
}

inline RecPC LeggiConto(const QString& numero) {
    auto& pc = sessione().pc;
    EXPECT_EQ(pc.trova(0, numero), 0) << numero.toStdString();
    return pc.r;
}

// Every record of an archive, in record-name order.
template <class R>
std::vector<R> TuttiIRecord(Archivio<R>& archivio, void (*apri)(), void (*chiudi)()) {
    const bool aperto = archivio.aperto();
    if (!aperto) apri();
    std::vector<R> record;
    EXPECT_EQ(archivio.scorri(ChiaveNome, [&](const R& r) {
        record.push_back(r);
        return true;
    }), 0);
    if (!aperto) chiudi();
    return record;
}

inline std::vector<RecMC> RigheGiornaleScritte() {
    return TuttiIRecord(sessione().mc, ApriMC, ChiudiMC);
}

// The books are whole: every registration balances and carries the number of its first line; every
// account's balance is opening + debit - credit; every sottoconto's totals are the sum of its journal lines
// that reach the totals,
// every conto's and mastro's the sum of those of the accounts below it.
inline ::testing::AssertionResult ContabilitaCoerente() {
    struct Somme {
        qint64 dare = 0, avere = 0;
    };
    std::map<QString, Somme> registrazioni, conti;
    std::map<QString, QString> primaRiga;
    Sessione& s = sessione();
    const bool aperto = s.mc.aperto();
    if (!aperto) ApriMC();
    const int letturaGiornale = s.mc.scorri(ChiaveNome, [&](const RecMC& l) {
        auto& reg = registrazioni[l.numeroRegistrazione];
        reg.dare += InCentesimi(l.importoDare);
        reg.avere += InCentesimi(l.importoAvere);
        auto& c = conti[l.conto];
        if (RigaNeiProgressivi(l)) {  // the account lines of an opening entry stand in the opening balances
            c.dare += InCentesimi(l.importoDare);
            c.avere += InCentesimi(l.importoAvere);
        }
        if (!primaRiga.count(l.numeroRegistrazione)) primaRiga[l.numeroRegistrazione] = s.mc.nome;
        return true;
    });
    if (!aperto) ChiudiMC();
    if (letturaGiornale != 0) return ::testing::AssertionFailure() << "journal read error " << letturaGiornale;
    for (const auto& [numero, somme] : registrazioni) {
        if (somme.dare != somme.avere)
            return ::testing::AssertionFailure() << "registration " << numero.toStdString() << " does not balance: "
                                                 << somme.dare << " / " << somme.avere;
        if (primaRiga[numero].toInt() != numero.toInt())
            return ::testing::AssertionFailure() << "registration " << numero.toStdString() << " starts at line "
                                                 << primaRiga[numero].toStdString();
    }
    std::vector<std::pair<QString, RecPC>> piano;
    if (const int e = s.pc.scorri(ChiaveNome, [&](const RecPC& r) {
            piano.emplace_back(s.pc.nome, r);
            return true;
        }))
        return ::testing::AssertionFailure() << "chart read error " << e;
    std::map<QString, Somme> figli;
    for (const auto& [numero, c] : piano) {
        const qint64 atteso = InCentesimi(c.saldoIniziale) + InCentesimi(c.progressivoDare) - InCentesimi(c.progressivoAvere);
        if (InCentesimi(c.saldoFinale) != atteso)
            return ::testing::AssertionFailure() << "balance of " << numero.toStdString() << " is " << c.saldoFinale;
        if (c.tipoConto == QLatin1String("m") || c.tipoConto == QLatin1String("cc")) continue;
        const Somme righe = conti.count(numero) ? conti[numero] : Somme{};
        if (InCentesimi(c.progressivoDare) != righe.dare || InCentesimi(c.progressivoAvere) != righe.avere)
            return ::testing::AssertionFailure() << "totals of " << numero.toStdString() << " are " << c.progressivoDare
                                                 << " / " << c.progressivoAvere << ", its lines " << righe.dare << " / "
                                                 << righe.avere;
        for (const QString& padre : {c.codiceMastro, c.codiceConto}) {
            figli[padre].dare += righe.dare;
            figli[padre].avere += righe.avere;
        }
    }
    for (const auto& [numero, c] : piano) {
        if (c.tipoConto != QLatin1String("m") && c.tipoConto != QLatin1String("cc")) continue;
        const Somme attese = figli.count(numero) ? figli[numero] : Somme{};
        if (InCentesimi(c.progressivoDare) != attese.dare || InCentesimi(c.progressivoAvere) != attese.avere)
            return ::testing::AssertionFailure() << "totals of " << numero.toStdString() << " are " << c.progressivoDare
                                                 << " / " << c.progressivoAvere << ", its children's " << attese.dare
                                                 << " / " << attese.avere;
    }
    for (const auto& [numero, somme] : conti)
        if (std::none_of(piano.begin(), piano.end(), [&](const auto& p) { return p.first == numero; }))
            return ::testing::AssertionFailure() << "lines on the unknown account " << numero.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace plimo::prova
