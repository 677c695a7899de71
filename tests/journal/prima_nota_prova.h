// Registrations written line by line in the shapes the year-end procedures and the deferred-VAT collections
// and payments give them, with the deferred-VAT items, due dates and year-end record they leave behind.
#pragma once

#include "../posting/azienda_prova.h"

#include "archive/contatori.h"
#include "common/posting/progressivi.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace plimo::prova {

struct Linea {
    Linea(QString c, qint64 d, qint64 a, QString descr = QStringLiteral("Registrazione"), QString numero = {},
          QString data = {}, QString registro = {})
        : conto(std::move(c)), dare(d), avere(a), descrizione(std::move(descr)), numeroDocumento(std::move(numero)),
          dataDocumento(std::move(data)), registroIva(std::move(registro)) {}
    QString conto;
    qint64 dare;  // cents
    qint64 avere;
    QString descrizione;
    QString numeroDocumento;
    QString dataDocumento;
    QString registroIva;
};

// Journal lines as (account, debit, credit) in cents, to compare with a table.
using LineaInCentesimi = std::tuple<QString, qint64, qint64>;
inline std::vector<LineaInCentesimi> LineeInCentesimi(const std::vector<RecMC>& righe) {
    std::vector<LineaInCentesimi> linee;
    for (const auto& r : righe) linee.emplace_back(r.conto, InCentesimi(r.importoDare), InCentesimi(r.importoAvere));
    return linee;
}

// Writes the lines of one registration of kind `tipo` dated `data` ("yyyymmdd") under the numbers of the
// counter "mc", each posted to the totals as posting does (the account lines of an opening entry are not).
// The registration's number.
inline QString ScriviLinee(const char* tipo, const QString& data, qint16 origine, const std::vector<Linea>& linee) {
    Sessione& s = sessione();
    EXPECT_FALSE(ApriMC());
    QString numero;
    for (const Linea& l : linee) {
        qint32 n = -1;
        EXPECT_FALSE(IncrementaContatore(QStringLiteral("mc"), n));
        EXPECT_GT(n, 0);
        if (numero.isEmpty()) numero = QString::number(n);
        RecMC r;
        r.dataRegistrazione = data;
        r.numeroDocumento = l.numeroDocumento;
        r.dataDocumento = l.dataDocumento;
        r.conto = l.conto;
        r.importoDare = Importo::daCentesimi(l.dare).euro();
        r.importoAvere = Importo::daCentesimi(l.avere).euro();
        r.numeroRegistrazione = numero;
        r.descrizione = l.descrizione;
        r.riferimentoPartita = l.conto + l.dataDocumento + l.numeroDocumento;
        r.chiaveContoData = l.conto + data;
        r.chiaveData = data + l.numeroDocumento;
        r.tipoOperazione = QLatin1String(tipo);
        r.registroIva = l.registroIva;
        r.origine = origine;
        s.mc.r2 = r;
        EXPECT_EQ(s.mc.put(NomeOttoCifre(n), PutSoloInserimento), 0);
        if (RigaNeiProgressivi(r)) {
            EXPECT_EQ(AggiornaProgressiviConto(l.conto, Importo::daCentesimi(l.dare), Importo::daCentesimi(l.avere)), 0);
        }
    }
    ChiudiMC();
    return numero;
}

// A deferred-VAT item (`is` for sales, `if` for purchases) under record name `nome`.
template <class R>
void ScriviVoceIva(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), qint32 nome, const QString& numero,
                   const QString& dataDocumento, qint64 imposta, const QString& dataIncasso,
                   const QString& conto = Rossi) {
    EXPECT_FALSE(apri(Dove::current()));
    R v;
    v.chiaveDocumento = QStringLiteral("1") + numero + dataDocumento;
    v.numeroDocumento = numero;
    v.dataDocumento = dataDocumento;
    v.registro = QStringLiteral("1");
    v.conto = conto;
    v.dataIncasso = dataIncasso;
    v.imposta = Importo::daCentesimi(imposta).euro();
    v.imponibile = Importo::daCentesimi(imposta * 10).euro();
    v.importoRata = Importo::daCentesimi(imposta * 11).euro();
    archivio.r2 = v;
    EXPECT_EQ(archivio.put(NomeOttoCifre(nome), PutSoloInserimento), 0);
    chiudi();
}

// A due date of `conto` (customers in `sd`, suppliers in `sf`), settled on `dataSaldo` (empty: open).
template <class R>
void ScriviScadenza(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), qint32 nome, const QString& conto,
                    const QString& numeroFattura, const QString& dataScadenza, qint64 importo,
                    const QString& dataSaldo) {
    EXPECT_FALSE(apri(Dove::current()));
    R v;
    v.numeroFattura = numeroFattura;
    v.dataFattura = QStringLiteral("20240115");
    v.conto = conto;
    v.importo = Importo::daCentesimi(importo).euro();
    v.dataScadenza = dataScadenza;
    v.dataSaldo = dataSaldo;
    v.chiaveScadenzaConto = conto + dataScadenza;
    archivio.r2 = v;
    EXPECT_EQ(archivio.put(NomeOttoCifre(nome), PutSoloInserimento), 0);
    chiudi();
}

// The year-end record "1" with its six fields.
inline void ScriviFineAnno(const std::array<const char*, 6>& campi) {
    auto& ct = sessione().ct;
    ct.r2 = RecCT{QLatin1String(campi[0]), QLatin1String(campi[1]), QLatin1String(campi[2]),
                  QLatin1String(campi[3]), QLatin1String(campi[4]), QLatin1String(campi[5])};
    EXPECT_EQ(ct.put(QStringLiteral("1"), PutInserisciOSostituisci), 0);
}

inline RecCT LeggiFineAnno() {
    auto& ct = sessione().ct;
    EXPECT_EQ(ct.trova(ChiaveNome, QStringLiteral("1")), 0);
    return ct.r;
}

// The progressive totals and balance of every account of the chart, in cents.
inline std::map<QString, std::array<qint64, 3>> TotaliPiano() {
    std::map<QString, std::array<qint64, 3>> totali;
    auto& pc = sessione().pc;
    EXPECT_EQ(pc.scorri(ChiaveNome, [&](const RecPC& c) {
        totali[pc.nome] = {InCentesimi(c.progressivoDare), InCentesimi(c.progressivoAvere), InCentesimi(c.saldoFinale)};
        return true;
    }), 0);
    return totali;
}

}  // namespace plimo::prova
