/*
 * Builds the file names of document images, finds the stored pages of a document by those names,
 * and writes page files. A name is put together from a base ending in "-", a page part and an
 * extension, and the search probes the disk with names of the same shape, so a change to the
 * naming must be made on both sides. The functions keep no state; the settings are read from the
 * session at each call.
 */
#include "images/immagini_documento.h"

#include "archive/sessione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plimo {

QString EstensioneImmagine(int formato) {
    switch (formato) {
    case 2: return QStringLiteral(".bmp");
    case 3: return QStringLiteral(".tif");
    default: return QStringLiteral(".jpg");
    }
}

QString BaseNomeImmagine(const DocumentoImmagine& documento) {
    const QString lato = documento.lato == lato_documento::Vendita ? QStringLiteral("-V-") : QStringLiteral("-A-");
    // Only the number goes through arg, so a "%1" in the folder or company text stays as it is.
    // Five digits is a minimum: register 2 with number 431 gives "200431", with number 123456 it
    // gives "2123456".
    return documento.cartella + QDir::separator() + documento.anno + documento.azienda + lato +
           QString::number(documento.registro) + QStringLiteral("%1").arg(documento.numero, 5, 10, QLatin1Char('0')) +
           QLatin1Char('-');
}

std::optional<QString> ParteNumeroPagina(int pagineTotali, int pagina) {
    if (pagineTotali < 1) return std::nullopt;
    // The page asked for is not looked at here: a one-page document takes "0" whatever `pagina`
    // holds.
    if (pagineTotali == 1) return QStringLiteral("0");
    if (pagina < 1 || pagina > MassimoPagineImmagine) return std::nullopt;
    return QString::number(pagina);
}

QString NomeFileImmagine(const DocumentoImmagine& documento, const QString& partePagina, int formato) {
    return BaseNomeImmagine(documento) + partePagina + EstensioneImmagine(formato);
}

PagineTrovate CercaPagine(const QString& baseNome, const QString& estensione) {
    auto pagina = [&](int n) { return baseNome + QString::number(n) + estensione; };
    PagineTrovate trovate;
    // Page "0" is probed first because it settles the count by itself. Without it, files 1, 2 and
    // 4 give numero 2, as the count stops at the gap and page 4 is not seen.
    if (QFileInfo::exists(pagina(0))) {
        trovate.numero = 1;
        trovate.primoFile = pagina(0);
        return trovate;
    }
    while (trovate.numero < MassimoPagineImmagine && QFileInfo::exists(pagina(trovate.numero + 1))) ++trovate.numero;
    if (trovate.numero > 0) trovate.primoFile = pagina(1);
    return trovate;
}

QString CartellaImmaginiProposta(const QString& cartellaParametri, const QString& cartellaDati) {
    // An empty setting is returned empty; joined to the data folder it would turn into the data
    // folder itself.
    if (cartellaParametri.isEmpty() || !QDir::isRelativePath(cartellaParametri)) return cartellaParametri;
    // cleanPath resolves the dots: data folder "/dati/ab" with "../img" gives "/dati/img".
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(cartellaDati).filePath(cartellaParametri)));
}

ImpostazioniImmagini ImpostazioniImmaginiInVigore() {
    const Sessione& s = sessione();
    // The values follow the field order of ImpostazioniImmagini; the last two are both numbers, so
    // swapping them would still compile.
    return {CartellaImmaginiProposta(s.param.r.cartellaImmagini, s.cartellaDati), s.param.r.formatoImmagini,
            s.param.r.registrazioneImmagini};
}

OffertaImmagine OffertaCattura(int registrazioneImmagini, int lato) {
    // The setting's units say which sides are offered (1 purchases, 2 sales, 3 both); 10 more asks first.
    const bool domanda = registrazioneImmagini >= 11 && registrazioneImmagini <= 13;
    // Setting 12 gives 2 and asks first, for sales only. Setting 10 is outside 11..13, stays 10
    // and is refused by the range test below.
    const int lati = domanda ? registrazioneImmagini - 10 : registrazioneImmagini;
    if (lati < 1 || lati > 3) return OffertaImmagine::Nessuna;
    const bool offerto = (lato == lato_documento::Acquisto && (lati == 1 || lati == 3)) ||
                         (lato == lato_documento::Vendita && (lati == 2 || lati == 3));
    if (!offerto) return OffertaImmagine::Nessuna;
    return domanda ? OffertaImmagine::DomandaPrima : OffertaImmagine::Finestra;
}

EsitoScritturaPagina ScriviPagina(const QString& percorso, const QByteArray& dati, bool sostituisci) {
    if (sostituisci) {
        // QSaveFile writes to a temporary file and renames it over the old one at commit; if a
        // step fails before that, the old page stays as it was.
        QSaveFile file(percorso);
        if (!file.open(QIODevice::WriteOnly) || file.write(dati) != dati.size() || !file.commit())
            return EsitoScritturaPagina::Errore;
        return EsitoScritturaPagina::Scritta;
    }
    QFile file(percorso);
    // NewOnly makes the open fail when the file exists. The exists() test afterwards only tells
    // that case from other failures, such as a folder without write permission.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.exists() ? EsitoScritturaPagina::Esiste : EsitoScritturaPagina::Errore;
    // The flush brings out errors of data still in the buffer, such as a full disk, before the
    // page is reported as written.
    if (file.write(dati) != dati.size() || !file.flush()) {
        file.close();
        file.remove();  // ours alone: it was created by this call
        return EsitoScritturaPagina::Errore;
    }
    file.close();
    return EsitoScritturaPagina::Scritta;
}

}  // namespace plimo
