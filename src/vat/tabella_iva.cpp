/*
 * Moves the VAT code table between the `civa` archive and an array indexed by row position, and
 * supplies the duplicate check and the rate text for its users. Load and save both open the
 * archive through a local ArchiviInUso and both name records with NomeRigaIva, so a position
 * stands for the same record in each direction. Reading takes its values from the buffer `r`,
 * writing fills `r2`.
 */
#include "vat/tabella_iva.h"

#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"

namespace plimo {


QString NomeRigaIva(int riga) {
    // Row 0 is the one name without padding: 7 gives "07" and 12 gives "12", but 0 gives "0", not
    // "00".
    return riga == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(riga, 2, 10, QLatin1Char('0'));
}

TabellaCodiciIva LeggiTabellaIva(QList<ErroreArchivio>& errori) {
    TabellaCodiciIva tabella;
    ArchiviInUso archivi;
    if (ErroreArchivio e = archivi.apri(sessione().civa, ApriCIVA, ChiudiCIVA)) {
        errori.append(std::move(e));
        return tabella;
    }
    auto& civa = sessione().civa;
    for (int r = 0; r < RigheTabellaIva; ++r) {
        if (ErroreArchivio e = civa.trova(ChiaveNome, NomeRigaIva(r))) {
            errori.append(std::move(e));
            continue;
        }
        if (!civa.r.codice.isEmpty())
            tabella[r] = {civa.r.codice, civa.r.aliquota, civa.r.indetraibile == 100, civa.r.descrizione};
    }
    return tabella;
}

QString CodiceIvaRipetuto(const TabellaCodiciIva& tabella) {
    for (const RigaTabellaIva& riga : tabella) {
        if (riga.codice.isEmpty()) continue;
        const QString maiuscolo = riga.codice.toUpper();
        int volte = 0;
        // The row also counts itself, so 1 means unique; "a1" and "A1" give 2 on either row.
        for (const RigaTabellaIva& altra : tabella) volte += altra.codice.toUpper() == maiuscolo;
        if (volte > 1)
            return QStringLiteral("Il codice ") + riga.codice + QStringLiteral(" è stato inserito ") +
                   QLatin1Char(' ') + QString::number(volte) + QStringLiteral(" volte");
    }
    return {};
}

ErroreArchivio ScriviTabellaIva(const TabellaCodiciIva& tabella) {
    ArchiviInUso archivi;
    if (auto e = archivi.apri(sessione().civa, ApriCIVA, ChiudiCIVA)) return e;
    auto& civa = sessione().civa;
    Transazione transazione;
    if (auto e = ErroreDi<RecCIVA>(transazione.stato(), operazione::Registrazione)) return e;
    for (int r = 0; r < RigheTabellaIva; ++r) {
        const RigaTabellaIva& riga = tabella[r];
        // A blank record for each row keeps values of the previous one out, and lets a free row
        // overwrite whatever its record held.
        civa.r2 = RecCIVA{};
        civa.r2.codice = riga.codice;
        civa.r2.aliquota = riga.aliquota;
        civa.r2.indetraibile = riga.indetraibile ? 100 : 0;
        civa.r2.descrizione = riga.descrizione;
        if (auto e = civa.put(NomeRigaIva(r), PutInserisciOSostituisci)) return e;
    }
    return ErroreDi<RecCIVA>(transazione.commit(), operazione::Registrazione);
}

QString TestoAliquota(double aliquota) {
    // Format 'g' drops trailing zeros: 22.0 becomes "22", and 10.5 becomes "10.5" before the comma
    // goes in.
    QString t = QString::number(aliquota, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

}  // namespace plimo
