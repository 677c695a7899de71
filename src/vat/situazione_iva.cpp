#include "vat/situazione_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "common/posting/archivi_in_uso.h"
#include "common/posting/righe_iva.h"
#include "vat/saldi_iva.h"

#include <QHash>
#include <QStringList>

namespace plimo {

namespace {

// Archive numbers and positions of the archive-error report.
constexpr int PosizioneSaldi = 447, PosizioneAcquisti = 4471, PosizionePagati = 4472, PosizioneVendite = 4473,
              PosizioneIncassati = 4474, PosizioneCorrispettivi = 4475, PosizioneCodice = 4476;

struct Guasto {
    int stato = 0, operazione = 0, archivio = 0, posizione = 0;
};

bool differita(const QString& registro) { return registro.endsWith(QLatin1Char('x')); }

Importo centesimi(double euro) { return Importo::daEuro(euro).value_or(Importo()); }

void somma(Importo& totale, double euro) { totale = Importo::daCentesimi(totale.centesimi() + centesimi(euro).centesimi()); }

// The walks, inside the caller's read transaction. Codes missing from `civa` go to `mancanti`.
std::optional<Guasto> leggi(const PeriodoIva& periodo, SituazioneIva& sit, QStringList& mancanti) {
    Sessione& s = sessione();
    const QStringList mesi = periodo.mesi();
    const QString inizio = periodo.inizio(s.annoContabile), fine = periodo.fine(s.annoContabile);
    auto guasto = [](int st, int archivio, int posizione) {
        return Guasto{st, operazione::Lettura, archivio, posizione};
    };

    if (s.si.cerca(ChiaveNome, QStringLiteral("1")) != Lettura::Trovato)
        return guasto(statoArchivio(), ArchivioSI, PosizioneSaldi);
    const int e = periodo.elementoSaldoPrecedente();
    sit.saldoPrecedente = centesimi(e == ElementoCreditoAnnoPrecedente ? s.si.r.creditoAnnoPrecedente
                                                                       : s.si.r.saldoPeriodo[e]);

    // Purchases: only the deductible codes count; each code is read once.
    QHash<QString, bool> deducibile;
    std::optional<Guasto> guastoCodice;
    const int sa = s.ia.scorri(ChiaveNome, [&](const RecIA& r) {
        if (!mesi.contains(r.mese) || differita(r.registro)) return true;
        auto it = deducibile.constFind(r.codiceIva);
        if (it == deducibile.constEnd()) {
            switch (s.civa.cerca(RecCIVA::ChiaveCodice, r.codiceIva)) {
            case Lettura::Trovato: it = deducibile.insert(r.codiceIva, s.civa.r.indetraibile == 0); break;
            case Lettura::Assente:
                if (!mancanti.contains(r.codiceIva)) mancanti << r.codiceIva;
                it = deducibile.insert(r.codiceIva, false);
                break;
            case Lettura::Errore:
                guastoCodice = guasto(statoArchivio(), ArchivioCIVA, PosizioneCodice);
                return false;
            }
        }
        if (it.value()) somma(sit.acquisti, r.imposta);
        return true;
    });
    if (guastoCodice) return guastoCodice;
    if (sa) return guasto(sa, ArchivioIA, PosizioneAcquisti);

    auto pagatoNelPeriodo = [&](const CampiIvaDifferita& r, const QString& dataLimite) {
        return !r.dataIncasso.isEmpty() && dataLimite <= fine && r.dataIncasso >= inizio && r.dataIncasso <= fine;
    };
    if (const int sf = s.if_.scorri(ChiaveNome, [&](const RecIF& r) {
            if (pagatoNelPeriodo(r, r.dataRegistrazione)) somma(sit.acquisti, r.imposta);
            return true;
        }))
        return guasto(sf, ArchivioIS, PosizionePagati);

    if (const int sv = s.iv.scorri(ChiaveNome, [&](const RecIV& r) {
            if (mesi.contains(r.mese) && !differita(r.registro)) somma(sit.vendite, r.imposta);
            return true;
        }))
        return guasto(sv, ArchivioIV, PosizioneVendite);
    if (const int si = s.is.scorri(ChiaveNome, [&](const RecIS& r) {
            if (pagatoNelPeriodo(r, r.dataDocumento)) somma(sit.vendite, r.imposta);
            return true;
        }))
        return guasto(si, ArchivioIS, PosizioneIncassati);

    if (const int sc = s.ic.scorri(ChiaveNome, [&](const RecIC& r) {
            if (mesi.contains(r.mese)) somma(sit.corrispettivi, r.imposta);
            return true;
        }))
        return guasto(sc, ArchivioIC, PosizioneCorrispettivi);

    sit.risultato = Importo::daCentesimi(sit.saldoPrecedente.centesimi() + sit.acquisti.centesimi() -
                                         sit.vendite.centesimi() - sit.corrispettivi.centesimi());
    return std::nullopt;
}

}  // namespace

std::optional<SituazioneIva> CalcolaSituazioneIva(const PeriodoIva& periodo) {
    Sessione& s = sessione();
    ArchiviInUso archivi;
    if (archivi.usa(s.civa, ApriCIVA, ChiudiCIVA) || archivi.usa(s.si, ApriSI, ChiudiSI) ||
        archivi.usa(s.ia, ApriIA, ChiudiIA) || archivi.usa(s.if_, ApriIF, ChiudiIF) ||
        archivi.usa(s.iv, ApriIV, ChiudiIV) || archivi.usa(s.is, ApriIS, ChiudiIS) ||
        archivi.usa(s.ic, ApriIC, ChiudiIC))
        return std::nullopt;

    SituazioneIva sit;
    QStringList mancanti;
    std::optional<Guasto> guasto;
    {
        TransazioneLettura lettura;
        if (lettura.stato()) guasto = Guasto{lettura.stato(), operazione::Lettura, ArchivioSI, PosizioneSaldi};
        else guasto = leggi(periodo, sit, mancanti);
    }
    // The reports come after the read transaction has ended: nothing waits for a person while it is held.
    if (guasto) {
        statoArchivio() = guasto->stato;
        ControllaStato(guasto->operazione, guasto->archivio, guasto->posizione);
        return std::nullopt;
    }
    for (const QString& codice : mancanti)
        Messaggio(QStringLiteral("Il codice iva \"%1\" di una riga del registro acquisti non è nella tabella "
                                 "iva: l'imposta della riga non è stata contata.")
                      .arg(codice),
                  tipo_messaggio::Avviso, QStringLiteral("Situazione Iva"));
    return sit;
}

}  // namespace plimo
