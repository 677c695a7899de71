#include "maintenance/archivi_sessione.h"

#include "archive/ambiti_in_uso.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

template <class... A>
void chiudiAperti(A&... archivi) {
    ((archivi.aperto() ? (void)archivi.chiudi() : (void)0), ...);
}

template <class R>
void apri(Archivio<R>& a, const NomeArchivio& nome) {
    if (a.aperto()) a.chiudi();
    ControllaStato(a.apri(nome));
}

}  // namespace

void ChiudiArchiviSessione() {
    Sessione& s = sessione();
    chiudiAperti(s.dataz, s.civa, s.param, s.parnot, s.nn, s.gg, s.cpag, s.dx, s.ax, s.is, s.if_, s.nx, s.cx, s.ba,
                 s.pc, s.ct, s.pr, s.mc, s.mc2, s.tt, s.ia, s.iv, s.ic, s.si, s.sd, s.st, s.sf, s.ff, s.ra, s.bp);
    ChiudiGestoreArchivi();
}

ErroreArchivio RileggiAziendaCorrente() {
    Sessione& s = sessione();
    if (s.codiceAzienda.isEmpty() || !s.dataz.aperto()) return {};
    return s.dataz.cerca(ChiaveNome, s.codiceAzienda).errore;
}

void RiapriArchiviSessione() {
    Sessione& s = sessione();
    apri(s.civa, NomeArchivio::installazione(s.cartellaDati, QLatin1String(RecCIVA::tag)));
    apri(s.dataz, NomeArchivio::installazione(s.cartellaDati, QLatin1String(RecDATAZ::tag)));
    if (!s.codiceAzienda.isEmpty()) {
        auto nome = [&s](const char* tag) {
            return NomeArchivio::diAnno(s.cartellaDati, s.annoContabile, s.codiceAzienda, QLatin1String(tag));
        };
        apri(s.ct, nome(RecCT::tag));
        apri(s.pc, nome(RecPC::tag));
        apri(s.pr, nome(RecPR::tag));
    }
    ControllaStato(RileggiAziendaCorrente());
    SegnaSessioneInUso();
}

}  // namespace plimo
