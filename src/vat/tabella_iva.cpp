#include "vat/tabella_iva.h"

#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"

namespace plimo {

namespace {
}

QString NomeRigaIva(int riga) {
    return riga == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(riga, 2, 10, QLatin1Char('0'));
}

// Rows 0 to 24 keep their historical numbers; rows 25 to 35 take numbers that no other row uses.
int PosizioneLetturaRtiva(int riga) { return riga < 25 ? 164 + riga : 1164 + riga; }
int PosizioneScritturaRtiva(int riga) { return riga < 25 ? 139 + riga : 1139 + riga; }
int PosizioneLetturaVistiva(int riga) { return riga < 25 ? 114 + riga : 1114 + riga; }

TabellaCodiciIva LeggiTabellaIva(int (*posizione)(int)) {
    TabellaCodiciIva tabella;
    ArchiviInUso archivi;
    if (archivi.usa(sessione().civa, ApriCIVA, ChiudiCIVA)) return tabella;
    auto& civa = sessione().civa;
    for (int r = 0; r < RigheTabellaIva; ++r) {
        switch (civa.cerca(ChiaveNome, NomeRigaIva(r))) {
        case Lettura::Trovato:
            if (!civa.r.codice.isEmpty())
                tabella[r] = {civa.r.codice, civa.r.aliquota, civa.r.indetraibile == 100, civa.r.descrizione};
            break;
        case Lettura::Assente:
        case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioCIVA, posizione(r)); break;
        }
    }
    return tabella;
}

QString CodiceIvaRipetuto(const TabellaCodiciIva& tabella) {
    for (const RigaTabellaIva& riga : tabella) {
        if (riga.codice.isEmpty()) continue;
        const QString maiuscolo = riga.codice.toUpper();
        int volte = 0;
        for (const RigaTabellaIva& altra : tabella) volte += altra.codice.toUpper() == maiuscolo;
        if (volte > 1)
            return QStringLiteral("Il codice ") + riga.codice + QStringLiteral(" è stato inserito ") +
                   QLatin1Char(' ') + QString::number(volte) + QStringLiteral(" volte");
    }
    return {};
}

int ScriviTabellaIva(const TabellaCodiciIva& tabella) {
    ArchiviInUso archivi;
    if (const int s = archivi.usa(sessione().civa, ApriCIVA, ChiudiCIVA)) return s;
    auto& civa = sessione().civa;
    Transazione transazione;
    if (const int s = transazione.stato()) {
        statoArchivio() = s;
        ControllaStato(operazione::Registrazione, ArchivioCIVA, PosizioneScritturaRtiva(0));
        return s;
    }
    for (int r = 0; r < RigheTabellaIva; ++r) {
        const RigaTabellaIva& riga = tabella[r];
        civa.r2 = RecCIVA{};
        civa.r2.codice = riga.codice;
        civa.r2.aliquota = riga.aliquota;
        civa.r2.indetraibile = riga.indetraibile ? 100 : 0;
        civa.r2.descrizione = riga.descrizione;
        if (const int s = civa.put(NomeRigaIva(r), PutInserisciOSostituisci)) {
            transazione.rollback();
            statoArchivio() = s;
            ControllaStato(operazione::Registrazione, ArchivioCIVA, PosizioneScritturaRtiva(r));
            return s;
        }
    }
    if (const int s = transazione.commit()) {
        statoArchivio() = s;
        ControllaStato(operazione::Registrazione, ArchivioCIVA, PosizioneScritturaRtiva(RigheTabellaIva - 1));
        return s;
    }
    return 0;
}

QString TestoAliquota(double aliquota) {
    QString t = QString::number(aliquota, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

}  // namespace plimo
