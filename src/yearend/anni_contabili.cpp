/*
 * Finds the neighbouring years and their archives and reads or rewrites the control record; the
 * two record functions work on the session's already open `ct`, while the probe opens one of its
 * own.
 */
#include "yearend/anni_contabili.h"

#include "archive/archivio.h"
#include "archive/sessione.h"

namespace plimo {

namespace {

// "2024" with step 1 gives "2025"; only the last four characters are kept, so "9999" gives "0000".
QString annoVicino(const QString& anno, int passo) { return QString::number(anno.toInt() + passo).right(4); }
}  // namespace

QString AnnoSuccessivo(const QString& anno) { return annoVicino(anno, 1); }
QString AnnoPrecedente(const QString& anno) { return annoVicino(anno, -1); }

NomeArchivio ArchivioDellAnno(const QString& anno, const QString& tag) {
    const Sessione& s = sessione();
    return NomeArchivio::diAnno(s.cartellaDati, anno, s.codiceAzienda, tag);
}

ErroreArchivio ProvaAnno(const QString& anno) {
    Archivio<RecCT> ct;
    ErroreArchivio e = ct.apri(ArchivioDellAnno(anno, QLatin1String(RecCT::tag)));
    if (!e) ct.chiudi();
    return e;
}

ErroreArchivio AnnoPrecedentePresente(const QString& precedente) {
    ErroreArchivio e = ProvaAnno(precedente);
    if (e.stato == stato::FileMancante) return ErroreArchivio::rifiuto(QStringLiteral("Archivi anno precedente non presenti"));
    return e;
}

ErroreArchivio LeggiControllo(RecCT& ct) {
    auto& archivio = sessione().ct;
    ErroreArchivio e = archivio.trova(ChiaveNome, QStringLiteral("1"));
    // The copy is made even when the read fails, so the error must be looked at before the record
    // is used.
    ct = archivio.r;
    return e;
}

ErroreArchivio ScriviControllo(const RecCT& ct) {
    auto& archivio = sessione().ct;
    archivio.r2 = ct;
    if (auto e = archivio.put(QStringLiteral("1"), PutRiscrivi)) return e;
    return archivio.flush();
}

}  // namespace plimo
