/*
 * Hands a document to the image windows through the session, either to capture its pages or to
 * view them. Side, number and register travel in session fields, and precompilaImmagine set to 1
 * marks them as waiting to be loaded. The mark is therefore set before the window is shown.
 */
#include "images/ui/chiedi_immagine.h"

#include "base/dati_sessione.h"
#include "base/messaggio.h"
#include "common/ui/registro_finestre.h"
#include "images/immagini_documento.h"
#include "images/ui/SCANN1.h"

namespace plimo {

void ChiediImmagine() {
    DatiSessione& s = datiSessione();
    // Cleared first, so the paths that return without opening the window leave no request behind.
    s.precompilaImmagine = 0;
    switch (OffertaCattura(ImpostazioniImmaginiInVigore().registrazione, s.tipoDocumentoImmagine)) {
    case OffertaImmagine::Nessuna: return;
    case OffertaImmagine::DomandaPrima:
        if (Messaggio(QStringLiteral("Registrare l'immagine del documento?"), tipo_messaggio::DomandaSiNo, QString()) !=
            risposta::Si)
            return;
        break;
    case OffertaImmagine::Finestra: break;
    }
    s.precompilaImmagine = 1;
    MostraFinestraModale(QStringLiteral("SCANN"));
}

bool MostraImmagineDocumento(const QString& tipoOperazione, const QString& protocollo,
                             const QString& numeroDocumento, const QString& registroIva) {
    // The numeric value of a text: its leading digits.
    auto valore = [](const QString& testo) {
        // At most 15 digits are read, which a double holds exactly. "12/A" gives 12; a text that
        // does not begin with a digit gives 0.
        const QString t = testo.trimmed();
        qsizetype cifre = 0;
        while (cifre < t.size() && cifre < 15 && t[cifre].isDigit()) ++cifre;
        return t.left(cifre).toDouble();
    };
    const QString tipo = tipoOperazione.trimmed().toLower();
    int lato = 0;
    double numero = 0;
    if (tipo == QLatin1String("fa") || tipo == QLatin1String("ca")) {
        lato = lato_documento::Acquisto;
        numero = valore(protocollo);
    } else if (tipo == QLatin1String("fv") || tipo == QLatin1String("cv")) {
        lato = lato_documento::Vendita;
        numero = valore(numeroDocumento);
    }
    // Tested before the session is touched, so a refused line leaves the fields of an earlier
    // document as they were.
    if (lato == 0 || numero == 0) return false;
    DatiSessione& s = datiSessione();
    s.tipoDocumentoImmagine = qint16(lato);
    s.numeroDocumentoImmagine = numero;
    s.registroImmagine = qint16(valore(registroIva));
    s.precompilaImmagine = 1;
    // An open viewer loads the new document as a new one would.
    if (auto* aperto = qobject_cast<SCANN1*>(RegistroFinestre::istanza().finestra(QStringLiteral("SCANN1")))) {
        aperto->carica();
        MostraFinestra(QStringLiteral("SCANN1"));
        return true;
    }
    // A new viewer runs carica in its constructor, so the session must be complete by this point.
    return MostraFinestra(QStringLiteral("SCANN1")) != nullptr;
}

}  // namespace plimo
