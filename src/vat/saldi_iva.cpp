#include "vat/saldi_iva.h"

#include "archive/apertura_archivi.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"

namespace plimo {

namespace {

const QString RecordSaldi = QStringLiteral("1");

double& elementoDi(RecSI& r, int elemento) {
    return elemento == ElementoCreditoAnnoPrecedente ? r.creditoAnnoPrecedente : r.saldoPeriodo[elemento];
}

int riporta(int operazioneArchivio, int posizione, int s) {
    statoArchivio() = s;
    ControllaStato(operazioneArchivio, ArchivioSI, posizione);
    return s;
}

}  // namespace

std::optional<std::array<Importo, 14>> LeggiSaldiIva(int posizione) {
    ArchiviInUso archivi;
    if (archivi.usa(sessione().si, ApriSI, ChiudiSI)) return std::nullopt;
    auto& si = sessione().si;
    if (si.cerca(ChiaveNome, RecordSaldi) != Lettura::Trovato) {
        riporta(operazione::Lettura, posizione, statoArchivio());
        return std::nullopt;
    }
    std::array<Importo, 14> saldi{};
    for (int e = 1; e <= 13; ++e) saldi[e] = Importo::daEuro(elementoDi(si.r, e)).value_or(Importo());
    return saldi;
}

int ScriviSaldoIva(int elemento, Importo valore, int posizioneLettura, int posizioneScrittura) {
    ArchiviInUso archivi;
    if (const int s = archivi.usa(sessione().si, ApriSI, ChiudiSI)) return s;
    auto& si = sessione().si;
    Transazione transazione;
    if (const int s = transazione.stato()) return riporta(operazione::Registrazione, posizioneScrittura, s);
    if (si.cerca(ChiaveNome, RecordSaldi) != Lettura::Trovato) {
        const int s = statoArchivio();
        transazione.rollback();
        return riporta(operazione::Lettura, posizioneLettura, s);
    }
    si.r2 = si.r;
    elementoDi(si.r2, elemento) = valore.euro();
    if (const int s = si.put(RecordSaldi, PutRiscrivi)) {
        transazione.rollback();
        return riporta(operazione::Registrazione, posizioneScrittura, s);
    }
    if (const int s = transazione.commit()) return riporta(operazione::Registrazione, posizioneScrittura, s);
    return 0;
}

}  // namespace plimo
