#include "cartella_prova.h"
#include "servizi_prova.h"

#include "archive/apertura_archivi.h"
#include "archive/installazione.h"

#include <cstdlib>

namespace plimo::prova {

CartellaProva::CartellaProva() {
    azzeraSessione();
    if (InstallaCartellaDati(percorso()) != 0) std::abort();
    ChiudiGestoreArchivi();
    sessione().cartellaDati = percorso();
    sessione().dataOdierna = QStringLiteral("14/12/2026");
}

void CartellaProva::scegliAzienda(const QString& codice, const QString& anno) {
    Sessione& s = sessione();
    s.codiceAzienda = codice;
    s.annoContabile = anno;
    auto prepara = [](auto& archivio) {
        using R = std::remove_reference_t<decltype(archivio.r)>;
        const NomeArchivio nome = NomeDiArchivio(Ambito::AnnoAzienda, QLatin1String(R::tag));
        if (!ArchivioEsiste(nome) && archivio.crea(nome) != 0) std::abort();
        if (archivio.apri(nome) != 0) std::abort();
    };
    prepara(s.pc);
    prepara(s.pr);
    prepara(s.ct);
}

}  // namespace plimo::prova
