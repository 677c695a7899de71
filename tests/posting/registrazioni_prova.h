// Registrations of the kinds the entry windows hand the posting engine, for the tests.
#pragma once

#include "azienda_prova.h"
#include "common/posting/registrazione.h"

namespace plimo::prova {

// Amounts are in cents. The texts in colonne carry the same plain cent figures, not formatted
// euros: 10000 gives "10000".
inline RigaGriglia RigaIva(const QString& conto, const char* codice, qint64 imponibile, qint64 imposta) {
    RigaGriglia r;
    r.conto = conto;
    r.codiceIva = QLatin1String(codice);
    r.imponibile = Importo::daCentesimi(imponibile);
    r.imposta = Importo::daCentesimi(imposta);
    r.colonne = {conto, QString::number(imponibile), r.codiceIva, QString::number(imposta)};
    return r;
}

// Both sides are in cents, with 0 for the side not used.
inline RigaGriglia Movimento(const QString& conto, qint64 dare, qint64 avere, const char* testo = "") {
    RigaGriglia r;
    r.conto = conto;
    r.dare = Importo::daCentesimi(dare);
    r.avere = Importo::daCentesimi(avere);
    r.testo = QString::fromUtf8(testo);
    r.colonne = {conto, r.testo, QString::number(dare), QString::number(avere)};
    return r;
}

// Sums taxable amount and tax in whole cents, so nothing is rounded: 10000 + 2200 gives 12200. The
// dare and avere of a row are not counted.
inline Importo Totale(const Registrazione& r) {
    qint64 t = 0;
    for (const auto& riga : r.righe) t += riga.imponibile.centesimi() + riga.imposta.centesimi();
    return Importo::daCentesimi(t);
}

// A purchase invoice of Bianchi (three instalments) with the given rows, register 1, protocol `protocollo`.
inline Registrazione FatturaAcquisto(std::vector<RigaGriglia> righe, const char* protocollo = "7") {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("fa");
    r.dataRegistrazione = QStringLiteral("20/01/2024");
    r.dataDocumento = QStringLiteral("15/01/2024");
    r.numeroDocumento = QStringLiteral("A/12");
    r.protocollo = QLatin1String(protocollo);
    r.registroIva = QStringLiteral("1");
    r.descrizione = QStringLiteral("Fattura acquisto");
    r.conto = Bianchi;
    r.righe = std::move(righe);
    // Must follow the move above: Totale reads r.righe, which would still be empty before it and
    // give a total of 0.
    r.totale = Totale(r);
    return r;
}

// A sales invoice of Rossi (two instalments by direct remittance), register 1, number `numero`.
inline Registrazione FatturaVendita(std::vector<RigaGriglia> righe, const char* numero = "45") {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("fv");
    r.dataRegistrazione = QStringLiteral("15/01/2024");
    r.numeroDocumento = QLatin1String(numero);
    r.registroIva = QStringLiteral("1");
    r.descrizione = QStringLiteral("Fattura vendita");
    r.conto = Rossi;
    r.righe = std::move(righe);
    // Taken from r.righe, since the parameter has been moved from by now.
    r.totale = Totale(r);
    return r;
}

// No party account, VAT register or total is set here. The rows alone carry the amounts, so their
// debits and credits have to be equal for the registration to balance.
inline Registrazione MovimentoGenerico(std::vector<RigaGriglia> righe) {
    Registrazione r;
    r.tipoOperazione = QStringLiteral("mg");
    r.dataRegistrazione = QStringLiteral("10/02/2024");
    r.descrizione = QStringLiteral("Giroconto");
    r.righe = std::move(righe);
    return r;
}

}  // namespace plimo::prova
