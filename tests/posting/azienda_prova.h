// A company ready to post into: the year's archives created, the predefined chart and a few accounts of
// every kind, the VAT codes open; and the checks that the books are whole after any registration.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "azienda_di_prova.h"
#include "cartella_prova.h"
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

// Creates the archives of a company's year and its chart (the session must point at the data folder).
inline void PreparaAzienda(CartellaProva& cartella) {
    cartella.scegliAzienda();
    ASSERT_EQ(CreaAziendaDiProva(), 0);
}

inline RecPC LeggiConto(const QString& numero) {
    auto& pc = sessione().pc;
    EXPECT_EQ(pc.trova(0, numero), 0) << numero.toStdString();
    return pc.r;
}

// Every record of an archive, in record-name order.
template <class R>
std::vector<R> TuttiIRecord(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)()) {
    const bool aperto = archivio.aperto();
    if (!aperto) { EXPECT_FALSE(apri(Dove::current())); }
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
    if (!aperto) { EXPECT_FALSE(ApriMC()); }
    const ErroreArchivio letturaGiornale = s.mc.scorri(ChiaveNome, [&](const RecMC& l) {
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
    if (letturaGiornale) return ::testing::AssertionFailure() << "journal read error " << letturaGiornale.stato;
    for (const auto& [numero, somme] : registrazioni) {
        if (somme.dare != somme.avere)
            return ::testing::AssertionFailure() << "registration " << numero.toStdString() << " does not balance: "
                                                 << somme.dare << " / " << somme.avere;
        if (primaRiga[numero].toInt() != numero.toInt())
            return ::testing::AssertionFailure() << "registration " << numero.toStdString() << " starts at line "
                                                 << primaRiga[numero].toStdString();
    }
    std::vector<std::pair<QString, RecPC>> piano;
    if (const ErroreArchivio e = s.pc.scorri(ChiaveNome, [&](const RecPC& r) {
            piano.emplace_back(s.pc.nome, r);
            return true;
        }))
        return ::testing::AssertionFailure() << "chart read error " << e.stato;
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
