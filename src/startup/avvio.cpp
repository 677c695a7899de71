#include "startup/avvio.h"

#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/versione_windows.h"
#include "shell/parametri.h"

#include <QDate>
#include <QDir>

namespace plimo {

void ImpostaAvvio(const QString& cartellaProgramma) {
    Sessione& s = sessione();
    s.cartellaDati = LeggiFileRR(cartellaProgramma);
    s.dataOdierna = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    s.versioneWindows = VersioneWindows();
}

bool ApriArchiviInstallazione() {
    Sessione& s = sessione();
    s.dataz.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecDATAZ::tag)));
    ControllaStato(2, 3, 1);
    const bool registro = statoArchivio() == 0;
    s.civa.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecCIVA::tag)));
    ControllaStato(2, 9, 2);
    return registro;
}

void CreaCartelle() {
    const QDir dati(sessione().cartellaDati);
    for (const char* cartella : {"Temp", "Immagini", "Spesometro"}) dati.mkpath(QLatin1String(cartella));
}

}  // namespace plimo
