// The test company, built without the test framework, so that the tests, the helper programs they start and
// the benchmarks all post into the same books: the archives of a company's year, the predefined chart, a few
// accounts of every kind and the counters a new company writes.
#pragma once

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/conti/conti_predefiniti.h"
#include "common/posting/righe_iva.h"

#include <QStringList>
#include <utility>

namespace plimo::prova {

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

// Chooses the session's company and year as the company choice leaves them: `pc`, `pr` and `ct` created
// when missing and open. 0, or the status of the failure.
inline int ScegliAziendaDiProva(const QString& codice, const QString& anno) {
    Sessione& s = sessione();
    s.codiceAzienda = codice;
    s.annoContabile = anno;
    int e = 0;
    auto prepara = [&](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        const NomeArchivio nome = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag));
        if (!e && !ArchivioEsiste(nome)) e = archivio.crea(nome).stato;
        if (!e) e = archivio.apri(nome).stato;
    };
    prepara(s.pc);
    prepara(s.pr);
    prepara(s.ct);
    return e;
}

// Creates, in the chosen company, the archives of its year and its chart and counters. 0, or the status of the
// failure.
inline int CreaAziendaDiProva() {
    Sessione& s = sessione();
    int e = 0;
    auto crea = [&](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        if (!e) e = Archivio<R>::crea(NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag))).stato;
    };
    crea(s.mc);
    crea(s.tt);
    crea(s.ia);
    crea(s.iv);
    crea(s.ic);
    crea(s.sd);
    crea(s.st);
    crea(s.sf);
    if (e) return e;
    if ((e = ApriCIVA().stato)) return e;
    // The memories are created on their first use.
    for (const auto& [apri, chiudi] : {std::pair{&ApriIS, &ChiudiIS}, {&ApriIF, &ChiudiIF}, {&ApriNX, &ChiudiNX}, {&ApriDX, &ChiudiDX}}) {
        e = apri(Dove::current()).stato;
        chiudi();
        if (e) return e;
    }
    Transazione tx;  // one commit for the chart and the counters
    if ((e = CreaContiPredefiniti().stato)) return e;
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
        if (!e) e = s.pc.put(numero, PutSoloInserimento).stato;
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
        if (!e) e = s.pr.put(nome, PutInserisciOSostituisci).stato;
    }
    s.pr.r2 = RecPR{58, {}};
    if (!e) e = s.pr.put(QStringLiteral("conto"), PutInserisciOSostituisci).stato;
    return e ? e : tx.commit();
}

}  // namespace plimo::prova
