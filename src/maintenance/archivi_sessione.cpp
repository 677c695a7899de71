/*
 * Closes and reopens the archives held in the shared Sessione. Closing skips the archives that are
 * not open and ends with the archive manager. Reopening goes on past a failure and keeps the first
 * one, then reads the current company's record and marks the files in use.
 */
#include "maintenance/archivi_sessione.h"

#include "archive/ambiti_in_uso.h"
#include "archive/record_manager.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

template <class... A>
void chiudiAperti(A&... archivi) {
    ((archivi.aperto() ? (void)archivi.chiudi() : (void)0), ...);
}

// `primo` is filled once: when the second and the fourth opening fail, the second's error is the
// one kept.
template <class R>
void apri(Archivio<R>& a, const NomeArchivio& nome, ErroreArchivio& primo) {
    if (a.aperto()) a.chiudi();
    ErroreArchivio e = a.apri(nome);
    if (e && !primo) primo = std::move(e);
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
    // With no company chosen or the registry closed there is nothing to read, and no error: in
    // RiapriArchiviSessione() a failed opening is already in `primo`.
    if (s.codiceAzienda.isEmpty() || !s.dataz.aperto()) return {};
    return s.dataz.cerca(ChiaveNome, s.codiceAzienda).errore;
}

ErroreArchivio RiapriArchiviSessione() {
    Sessione& s = sessione();
    ErroreArchivio primo;
    apri(s.civa, NomeArchivio::installazione(s.cartellaDati, QLatin1String(RecCIVA::tag)), primo);
    apri(s.dataz, NomeArchivio::installazione(s.cartellaDati, QLatin1String(RecDATAZ::tag)), primo);
    if (!s.codiceAzienda.isEmpty()) {
        auto nome = [&s](const char* tag) {
            return NomeArchivio::diAnno(s.cartellaDati, s.annoContabile, s.codiceAzienda, QLatin1String(tag));
        };
        apri(s.ct, nome(RecCT::tag), primo);
        apri(s.pc, nome(RecPC::tag), primo);
        apri(s.pr, nome(RecPR::tag), primo);
    }
    ErroreArchivio riletta = RileggiAziendaCorrente();
    SegnaSessioneInUso();
    return primo ? primo : riletta;
}

}  // namespace plimo
