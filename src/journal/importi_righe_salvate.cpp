#include "journal/importi_righe_salvate.h"

#include <QRegularExpression>

namespace plimo {

namespace {

// The point form: a sign only when negative, whole digits (none before the point of " .5", as earlier saves
// of the deferred-VAT releases wrote it), at most two decimals.
bool FormaConPunto(const QString& t) {
    static const QRegularExpression forma(QStringLiteral("^-?(\\d+(\\.\\d{1,2})?|\\.\\d{1,2})$"));
    return forma.match(t).hasMatch();
}

}  // namespace

QString ImportoComeMostrato(const QString& testoCampo) {
    const QString t = testoCampo.trimmed();
    if (t.isEmpty()) return {};
    const std::optional<Importo> letto = Importo::leggi(t);
    return letto ? letto->testo() : testoCampo;
}

QString ImportoMostratoSenzaZero(Importo importo) { return importo == Importo{} ? QString() : importo.testo(); }

QString ImportoNumericoSalvato(Importo importo, bool zeroIntero) {
    const qint64 c = importo.centesimi();
    const quint64 valore = c < 0 ? quint64(-(c + 1)) + 1 : quint64(c);
    QString testo = !zeroIntero && valore / 100 == 0 && valore % 100 != 0 ? QString() : QString::number(valore / 100);
    if (const quint64 decimali = valore % 100; decimali != 0) {
        testo += u'.' + QStringLiteral("%1").arg(decimali, 2, 10, QLatin1Char('0'));
        if (testo.endsWith(u'0')) testo.chop(1);
    }
    return (c < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + testo;
}

std::optional<Importo> LeggiImportoSalvato(const QString& salvato) {
    QString t = salvato.trimmed();
    // The shown form always has its decimal comma; the point form never has one.
    if (t.contains(u',')) return Importo::leggi(t);
    if (t.isEmpty()) return Importo{};
    if (!FormaConPunto(t)) return std::nullopt;
    t.replace(u'.', u',');
    return Importo::leggi(t);
}

QString ImportoSalvatoDaMostrare(const QString& salvato) {
    const std::optional<Importo> letto = LeggiImportoSalvato(salvato);
    if (!letto) return salvato;
    if (salvato.trimmed().isEmpty()) return {};
    if (!salvato.contains(u',') && *letto == Importo{}) return {};
    return letto->testo();
}

}  // namespace plimo
