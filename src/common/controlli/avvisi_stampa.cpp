/*
 * Compares a registration date with the counters of `pr` that tell how far a register or the
 * journal has been printed, and shows a warning when the date is already covered. Both checks read
 * their counter through one helper, end early when there is nothing to warn about, and return a
 * failed read instead of a warning.
 */
#include "common/controlli/avvisi_stampa.h"

#include "archive/sessione.h"
#include "common/date.h"
#include "base/messaggio.h"

namespace plimo {

namespace {

// The text of a counter of `pr` into `testo`; empty when it is not there. The failed read.
ErroreArchivio testoContatore(const QString& nome, QString& testo) {
    auto& pr = sessione().pr;
    const EsitoRicerca l = pr.cerca(ChiaveNome, nome);
    // A missing counter becomes an empty text, which both checks take as nothing printed yet.
    testo = l == Lettura::Trovato ? pr.r.testo : QString();
    return l.errore;
}

}  // namespace

const QStringList& nomiMesi() {
    static const QStringList mesi = {QStringLiteral("Gennaio"),   QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                                     QStringLiteral("Aprile"),    QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
                                     QStringLiteral("Luglio"),    QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
                                     QStringLiteral("Ottobre"),   QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
    return mesi;
}

AvvisoStampa ControllaRegistroAcquisti(const QString& dataRegistrazione, const QString& chiave) {
    if (!chiave.startsWith(QLatin1String("prot"))) return {};
    QString stampato;
    // The digit after "prot" selects the counter: "prot3" reads "regia3".
    if (auto e = testoContatore(QStringLiteral("regia") + chiave.mid(4), stampato)) return {false, std::move(e)};
    // Months compare as two-digit text, and an equal month warns too: "04" against "04" goes on to
    // the message.
    if (stampato.isEmpty() || Data::daTesto(dataRegistrazione).qdate().toString(QStringLiteral("MM")) > stampato) return {};
    const int mese = stampato.toInt();
    // A counter that is not a month from 1 to 12 is shown as it stands, which also keeps the list
    // index in range.
    AvvisoConBeep(QStringLiteral("Il registro iva acquisti è stato stampato al mese di ") +
                      (mese >= 1 && mese <= 12 ? nomiMesi()[mese - 1] : stampato),
                  QStringLiteral("ATTENZIONE"));
    return {true, {}};
}

AvvisoStampa ControllaGiornale(const QString& dataRegistrazione) {
    QString stampato;
    if (auto e = testoContatore(QStringLiteral("giornale"), stampato)) return {false, std::move(e)};
    // With the year first, text order is date order: "15/03/2024" becomes "20240315", which is not
    // after "20240331", so it warns.
    if (stampato.isEmpty() || DataInChiave(dataRegistrazione) > stampato) return {};
    AvvisoConBeep(QStringLiteral("Il giornale di contabilità è stato stampato al ") + DataConBarre(ChiaveInData(stampato)),
                  QStringLiteral("ATTENZIONE"));
    return {true, {}};
}

}  // namespace plimo
