/*
 * Carries out the actions of the about window: it builds mail links from the workstation's
 * addresses and the product title, and opens them or the local help through the desktop services.
 * The update action only shows a text.
 */
#include "shell/informazioni.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "shell/impostazioni_postazione.h"
#include "shell/programma.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace plimo {

namespace {
// Used when the workstation's settings hold no address, or an empty one.
const QString assistenzaPredefinita = QStringLiteral("assistenza@plimo.example");
const QString suggerimentiPredefinito = QStringLiteral("suggerimenti@plimo.example");
}  // namespace

QString LinkPosta(const QString& indirizzo, const QString& oggetto, bool conCorpo) {
    // The "@" is left readable in the address. In the subject, "A & B" becomes "A%20%26%20B", so
    // its ampersand cannot be taken for the start of another field. The encoded bytes are plain
    // ASCII, which makes fromLatin1 lossless.
    QString link = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(indirizzo, "@")) +
                   QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(oggetto));
    if (conCorpo) link += QStringLiteral("&body=");
    return link;
}

QString LinkRichiestaAssistenza() {
    return LinkPosta(ImpostazionePostazione(impostazione::IndirizzoAssistenza, assistenzaPredefinita),
                     QStringLiteral("Richiesta assistenza per ") + TitoloProdotto(), true);
}

QString LinkInvioSuggerimento() {
    return LinkPosta(ImpostazionePostazione(impostazione::IndirizzoSuggerimenti, suggerimentiPredefinito),
                     QStringLiteral("Invio suggerimento per ") + TitoloProdotto(), false);
}

// The result is dropped here, unlike in ApriGuida, so a failed opening gives no message.
void RichiediAssistenza() { servizi().apriDocumento(LinkRichiestaAssistenza()); }

void InviaSuggerimento() { servizi().apriDocumento(LinkInvioSuggerimento()); }

QString FileGuida() { return QDir(CartellaProgramma()).filePath(QStringLiteral("plimo.html")); }

void ApriGuida() {
    const QString guida = FileGuida();
    // Also false for a folder of that name, so a missing file and a missing viewer get different
    // messages.
    if (!QFileInfo(guida).isFile()) {
        Messaggio(QStringLiteral("Il file della guida non è stato trovato: ") + QDir::toNativeSeparators(guida), 48,
                  QString());
        return;
    }
    if (!servizi().apriDocumento(guida))
        Messaggio(QStringLiteral("Nessun programma del sistema apre la guida ") + QDir::toNativeSeparators(guida),
                  48, QString());
}

void AggiornaProgramma() { Messaggio(TestoAggiornamenti, 64, QString()); }

}  // namespace plimo
