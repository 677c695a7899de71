/*
 * Passes the chart through a second archive, so that the live one is replaced only after the copy
 * has been read back and counted. ArrotondaQuattroDecimali treats the two balances of each record
 * on the way out. RicostruisciPianoConti leaves the session's `pc` closed while
 * ScriviContiPredefiniti writes into it, so the caller has to open it between the two.
 */
#include "maintenance/piano_conti_ricostruito.h"

#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/conti/conti_predefiniti.h"

#include <QStringList>
#include <cmath>

namespace plimo {

namespace {
const QString TitoloErrore = QStringLiteral("Errore (ric. indici)");
}  // namespace

bool ArrotondaQuattroDecimali(double& valore) {
    const double scalato = valore * 10000.0;
    // The scaled value is tested against a limit just under 2^63, so balances of about 9.2e14 and
    // more in size are refused, and NaN and infinities with them.
    if (!std::isfinite(scalato) || std::fabs(scalato) >= 9.2e18) return false;
    // 0.03125 scales to 312.5 and becomes 0.0312, not 0.0313.
    valore = std::nearbyint(scalato) / 10000.0;  // the default rounding mode: halves to even
    return true;
}

ErroreArchivio RicostruisciPianoConti() {
    Sessione& s = sessione();
    if (s.pc.aperto()) s.pc.chiudi();
    const NomeArchivio lavoro = NomeArchivio::installazione(s.cartellaDati, QStringLiteral("temppc"));
    const NomeArchivio piano = NomeDiArchivio(Ambito::AnnoAzienda, QStringLiteral("pc"));

    (void)VmxKill(lavoro);  // a work archive left by an earlier run goes; a missing one is normal
    if (auto e = Archivio<RecPC>::crea(lavoro, 5)) return e;
    Archivio<RecPC> temp;
    if (auto e = temp.apri(lavoro)) return e;
    if (auto e = s.pc.apri(piano)) {
        // Closed by hand: the `Chiudi` guard exists only inside the transaction below.
        temp.chiudi();
        return e;
    }

    // Nothing is shown while the transaction is open: the failure comes back once it has rolled back.
    QStringList fuoriMisura;
    int letti = 0, copiati = 0;
    const ErroreArchivio guasto = [&]() -> ErroreArchivio {
        Transazione t;
        // Declared after `t`, so on an early return the archives are closed before the transaction
        // is rolled back.
        struct Chiudi {
            Archivio<RecPC>& a;
            Archivio<RecPC>& b;
            // The copy back needs both archives closed; inside the transaction their files stay attached.
            ~Chiudi() { a.chiudi(), b.chiudi(); }
        } chiudi{temp, s.pc};
        if (auto e = ErroreDi<RecPC>(t.stato(), operazione::Registrazione)) return e;
        ErroreArchivio scrittura;
        if (auto e = s.pc.scorri(ChiaveNome, [&](const RecPC& r) {
                temp.r2 = r;
                // The test stops at the first balance that does not fit: an opening balance of
                // 1e15 leaves the final one unrounded too. The record is copied anyway and its
                // number is listed once.
                if (!ArrotondaQuattroDecimali(temp.r2.saldoIniziale) || !ArrotondaQuattroDecimali(temp.r2.saldoFinale))
                    fuoriMisura << s.pc.nome;
                scrittura = temp.put(s.pc.nome, PutSoloInserimento);
                ++letti;
                return !scrittura;
            }))
            return e;
        if (scrittura) return scrittura;
        if (auto e = temp.scorri(ChiaveNome, [&](const RecPC&) { return ++copiati, true; })) return e;
        temp.chiudi();
        s.pc.chiudi();
        // With 120 records read and 119 found in the copy, the return comes before ArchivioCopia,
        // so `pc` has not been written.
        if (copiati != letti) return ContiDiversi();
        if (auto e = ErroreDi<RecPC>(ArchivioCopia(lavoro, piano), operazione::Creazione)) return e;
        return ErroreDi<RecPC>(t.commit(), operazione::Registrazione);
    }();
    if (guasto.stato == ContiDiversi().stato)
        Messaggio(QStringLiteral("Il piano dei conti copiato ha %1 voci invece di %2: il piano dei conti non è stato "
                                 "modificato.")
                      .arg(copiati)
                      .arg(letti),
                  tipo_messaggio::Avviso, TitoloErrore);
    // The accounts with unrounded balances are listed only after a commit.
    if (guasto) return guasto;
    for (const QString& conto : fuoriMisura)
        Messaggio(QStringLiteral("Il saldo del conto %1 è troppo grande per essere arrotondato a quattro decimali: è "
                                 "stato copiato com'era.")
                      .arg(conto),
                  tipo_messaggio::Avviso, TitoloErrore);
    return {};
}

ErroreArchivio ScriviContiPredefiniti() {
    auto& pc = sessione().pc;
    for (const ContoPredefinito& c : ContiPredefiniti()) {
        const QString numero = QLatin1String(c.numero);
        if (numero == conto_predefinito::IvaDetraibilitaDifferita) continue;  // made with the deferred-VAT items
        pc.r2 = VocePredefinita(c);
        ErroreArchivio e = pc.put(numero, PutSoloInserimento);
        if (e && e.stato != stato::NomeEsistente) return e;
    }
    return {};
}

}  // namespace plimo
