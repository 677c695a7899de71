// Journal lines written straight into the journal of the test company, for the windows that only read or
// change single lines.
#pragma once

#include "../posting/azienda_prova.h"

namespace plimo::prova {

struct RigaProva {
    const char* nome;         // eight-digit line number
    const char* data;         // registration date "yyyymmdd"
    const char* conto;
    qint64 dare = 0;          // cents
    qint64 avere = 0;
    const char* registrazione = "";
    const char* tipo = "mg";
    const char* documento = "";
    const char* dataDocumento = "";
    const char* descrizione = "";
    const char* protocollo = "";
    const char* riferimento = "";
};

inline void ScriviRighe(std::initializer_list<RigaProva> righe) {
    auto& mc = sessione().mc;
    const bool aperto = mc.aperto();
    if (!aperto) { EXPECT_FALSE(ApriMC()); }
    for (const RigaProva& r : righe) {
        RecMC l;
        l.dataRegistrazione = QLatin1String(r.data);
        l.conto = QLatin1String(r.conto);
        l.importoDare = Importo::daCentesimi(r.dare).euro();
        l.importoAvere = Importo::daCentesimi(r.avere).euro();
        l.numeroRegistrazione = QLatin1String(r.registrazione);
        l.tipoOperazione = QLatin1String(r.tipo);
        l.numeroDocumento = QString::fromUtf8(r.documento);
        l.dataDocumento = QLatin1String(r.dataDocumento);
        l.descrizione = QString::fromUtf8(r.descrizione);
        l.protocollo = QLatin1String(r.protocollo);
        l.riferimentoPartita = QString::fromUtf8(r.riferimento);
        l.chiaveData = l.dataRegistrazione + l.numeroDocumento;
        l.chiaveContoData = l.conto + l.dataRegistrazione;
        mc.r2 = l;
        ASSERT_EQ(mc.put(QLatin1String(r.nome), PutSoloInserimento), 0) << r.nome;
    }
    if (!aperto) ChiudiMC();
}

// Two transfers between 00057 and 00058 in the journal: registration 1 of 100,00 on 10/01/2024, registration 3 of
// 50,00 on 15/01/2024.
inline void ScriviDueGiroconti() {
    ScriviRighe({
        {"00000001", "20240110", "00057", 10000, 0, "1", "mg", "", "", "Giroconto"},
        {"00000002", "20240110", "00058", 0, 10000, "1", "mg", "", "", "Giroconto"},
        {"00000003", "20240115", "00057", 5000, 0, "3", "mg", "", "", "Giroconto"},
        {"00000004", "20240115", "00058", 0, 5000, "3", "mg", "", "", "Giroconto"},
    });
}

// The journal line `nome` as it stands (an empty record when it is gone).
inline RecMC RigaGiornale(const QString& nome) {
    auto& mc = sessione().mc;
    const bool aperto = mc.aperto();
    if (!aperto) { EXPECT_FALSE(ApriMC()); }
    RecMC r;
    if (mc.trova(ChiaveNome, nome) == 0) r = mc.r;
    if (!aperto) ChiudiMC();
    return r;
}

}  // namespace plimo::prova
