#include "yearend/anni_contabili.h"

#include "archive/archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

QString annoVicino(const QString& anno, int passo) { return QString::number(anno.toInt() + passo).right(4); }
}  // namespace

QString AnnoSuccessivo(const QString& anno) { return annoVicino(anno, 1); }
QString AnnoPrecedente(const QString& anno) { return annoVicino(anno, -1); }

NomeArchivio ArchivioDellAnno(const QString& anno, const QString& tag) {
    const Sessione& s = sessione();
    return NomeArchivio::diAnno(s.cartellaDati, anno, s.codiceAzienda, tag);
}

int ProvaAnno(const QString& anno) {
    Archivio<RecCT> ct;
    const int esito = ct.apri(ArchivioDellAnno(anno, QLatin1String(RecCT::tag)));
    if (esito == stato::Ok) ct.chiudi();
    return esito;
}

bool AnnoPrecedentePresente(const QString& precedente) {
    if (ProvaAnno(precedente) == stato::Ok) return true;
    RifiutaOperazione(QStringLiteral("Archivi anno precedente non presenti"));
    return false;
}

ErroreArchivio LeggiControllo(RecCT& ct) {
    auto& archivio = sessione().ct;
    ErroreArchivio e = archivio.trova(ChiaveNome, QStringLiteral("1"));
    ct = archivio.r;
    return e;
}

ErroreArchivio ScriviControllo(const RecCT& ct) {
    auto& archivio = sessione().ct;
    archivio.r2 = ct;
    if (auto e = archivio.put(QStringLiteral("1"), PutRiscrivi)) return e;
    return archivio.flush();
}

void RifiutaOperazione(const QString& testo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
}

}  // namespace plimo
