#include "common/controlli/avvisi_stampa.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "common/date.h"
#include "base/messaggio.h"
#include "base/servizi.h"

namespace plimo {

namespace {

// The text of a counter of `pr`; empty when it is not there, or when it cannot be read (the failed read is
// reported: these checks only warn, called from a field's exit with nothing held).
QString testoContatore(const QString& nome) {
    auto& pr = sessione().pr;
    const EsitoRicerca l = pr.cerca(ChiaveNome, nome);
    if (l == Lettura::Trovato) return pr.r.testo;
    ControllaStato(l.errore);
    return {};
}

void avvisa(const QString& testo) {
    servizi().beep();
    Messaggio(testo, 48, QStringLiteral("ATTENZIONE"));
}

}  // namespace

const QStringList& nomiMesi() {
    static const QStringList mesi = {QStringLiteral("Gennaio"),   QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                                     QStringLiteral("Aprile"),    QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
                                     QStringLiteral("Luglio"),    QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
                                     QStringLiteral("Ottobre"),   QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
    return mesi;
}

bool ControllaRegistroAcquisti(const QString& dataRegistrazione, const QString& chiave) {
    if (!chiave.startsWith(QLatin1String("prot"))) return false;
    const QString stampato = testoContatore(QStringLiteral("regia") + chiave.mid(4));
    if (stampato.isEmpty() || dataRegistrazione.mid(3, 2) > stampato) return false;
    const int mese = stampato.toInt();
    avvisa(QStringLiteral("Il registro iva acquisti è stato stampato al mese di ") +
           (mese >= 1 && mese <= 12 ? nomiMesi()[mese - 1] : stampato));
    return true;
}

bool ControllaGiornale(const QString& dataRegistrazione) {
    const QString stampato = testoContatore(QStringLiteral("giornale"));
    if (stampato.isEmpty() || DataInChiave(dataRegistrazione) > stampato) return false;
    avvisa(QStringLiteral("Il giornale di contabilità è stato stampato al ") + DataConBarre(ChiaveInData(stampato)));
    return true;
}

}  // namespace plimo
