/*
 * Builds the codes and search keys that place an entry in the chart, converts typed amounts and
 * list texts, and reads entries by description. The text helpers depend on their arguments alone.
 * The last two functions go through the session's shared `pc`, so a caller that still needs an
 * entry from its read buffer must copy it first.
 */
#include "accounts/piano_conti.h"

#include "common/importo_testo.h"
#include "common/posting/importi.h"

#include "archive/rapporto_errori.h"
#include "archive/sessione.h"

#include <QLocale>
#include <cmath>

namespace plimo {

// Numbers arrive already padded to five digits; nothing is padded here. The zeros sort a parent
// just before its children: mastro 00001 gives 000010000000000, its conto 00005 gives
// 000010000500000, and sottoconto 00060 under that gives 000010000500060.
QString CodiceCompleto(Livello livello, const QString& numero, const QString& mastro, const QString& conto) {
    switch (livello) {
    case Livello::Mastro: return numero + QStringLiteral("0000000000");
    case Livello::Conto: return mastro + numero + QStringLiteral("00000");
    case Livello::Sottoconto: return mastro + conto + numero;
    }
    return {};
}

// Needs `tipoConto` and `descrizione` already set, and must run again when either changes. The
// prefix keeps entries of a kind together in the key, sorted by description; agents share "f" with
// suppliers, while a mastro and a conto both get "x".
void ImpostaChiaviRicerca(RecPC& voce) {
    const QString& t = voce.tipoConto;
    const QString& d = voce.descrizione;
    if (t == TipoConto::Cliente || t == TipoConto::Fornitore) {
        voce.ricercaTipo = t + d;
        voce.ricercaGruppo = QStringLiteral("cf") + d;
    } else if (t == TipoConto::Agente) {
        voce.ricercaTipo = QStringLiteral("f") + d;
        voce.ricercaGruppo = QStringLiteral("cf") + d;
    } else {
        voce.ricercaTipo = (t == TipoConto::Sottoconto ? QStringLiteral("s") : QStringLiteral("x")) + d;
        voce.ricercaGruppo = QStringLiteral("ss") + d;
    }
}

bool VocePostabile(const QString& t) {
    return t == TipoConto::Sottoconto || t == TipoConto::Cliente || t == TipoConto::Fornitore ||
           t == TipoConto::Agente;
}

QString RaddoppiaE(const QString& testo) {
    QString r = testo;
    return r.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Exact inverse only for text that went through RaddoppiaE: "A&&B" returns to "A&B", but a raw
// description holding "&&" would lose a character.
QString TogliRaddoppio(const QString& testo) {
    QString r = testo;
    return r.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString FormatoImporto(double importo) { return FormattaImporto(Centesimi(importo)); }

bool ImportoDaTesto(const QString& testo, qint64& centesimi) {
    QString t = testo.trimmed();
    // Dots are dropped as thousands separators wherever they stand, before the comma becomes the
    // decimal point: "1.234,56" becomes "1234.56", then 123456 cents, while "12.5" is read as 125.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    centesimi = 0;
    if (t.isEmpty()) return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    centesimi = std::llround(v * 100.0);  // llround rounds half away from zero
    return true;
}

QString NomePredefinito(const QString& numero) {
    static const char* const nomi[] = {
        nullptr,
        "Crediti", "Debiti", "Ricavi", "Costi", "Crediti clienti", "Debiti verso fornitori", "Agenti",
        "Imposta valore aggiunto", "Ricavi diversi", "Costi diversi", "Iva acquisti", "Iva vendite",
        "Iva corrispettivi", "Iva indetraibile", "Abbuoni su acquisti", "Rivalsa spese trasporto",
        "Rivalsa spese imballo", "Rivalsa spese varie", "Rivalsa spese bollo", "Abbuoni su vendite",
        "Portafoglio effetti", "Crediti clienti ric. bancarie"};
    bool ok = false;
    const int n = numero.toInt(&ok);
    // The null first slot lets the number index the table directly, so this bound must grow with
    // the list.
    if (!ok || n < 1 || n > 22) return {};
    return QString::fromUtf8(nomi[n]);
}

QStringList DescrizioniDelTipo(const QString& tipoConto, int posizione) {
    QStringList elenco;
    const int s = sessione().pc.scorri(RecPC::ChiaveDescrizione, [&](const RecPC& r) {
        if (r.tipoConto == tipoConto) elenco << r.descrizione;
        return true;
    });
    if (s != stato::Ok) ControllaStato(operazione::Lettura, ArchivioPianoConti, posizione);
    return elenco;
}

Lettura LeggiVocePerDescrizione(const QString& descrizione, int posizione) {
    const Lettura l = sessione().pc.cerca(RecPC::ChiaveDescrizione, descrizione);
    if (l == Lettura::Errore) ControllaStato(operazione::Lettura, ArchivioPianoConti, posizione);
    return l;
}

}  // namespace plimo
