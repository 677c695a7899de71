/*
 * Builds, edits and stores the yearly rows that spread an asset's cost. CalcolaPiano makes a whole
 * plan from amount and rate. After ImpostaCella puts a typed value into a row, RicalcolaPiano
 * carries the change through the plan, while RicalcolaRigaManuale works on that one row.
 * PianoDaRecord and PianoInRecord move rows between the vector and the record's parallel arrays.
 * Rates and quotas are doubles, but totals and the walk to 100 % are compared as whole
 * ten-thousandths. The two recompute functions can refuse, so they write back to the caller's data
 * only at the end.
 */
#include "assets/piano_ammortamento.h"
#include "common/date.h"
#include "common/decimillesimi.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace plimo {

namespace cp = colonna_piano;

double RigaPiano::numero(int colonna) const {
    switch (colonna) {
    case cp::Costo: return costo.euro();
    case cp::PercNormale: return percNormale;
    case cp::Variazione: return variazione;
    case cp::PercTotale: return percTotale;
    case cp::QuotaNormale: return quotaNormale;
    case cp::PercAnticipata: return percAnticipata;
    case cp::QuotaAnticipata: return quotaAnticipata;
    case cp::QuotaTotale: return quotaTotale;
    default: return 0;
    }
}

bool RigaPiano::colonnaImporto(int colonna) {
    return colonna == cp::Costo || colonna == cp::QuotaNormale || colonna == cp::QuotaAnticipata ||
           colonna == cp::QuotaTotale;
}

// The rates typed by hand, the two partial quotas and the recorded flag are not looked at: a
// single row with just a year or a note already counts as a plan.
bool PianoEVuoto(const Piano& piano) {
    if (piano.size() != 1) return false;
    const RigaPiano& r = piano.front();
    return r.anno == 0 && r.costo == Importo{} && r.quotaTotale == 0 && r.percTotale == 0 && r.nota.isEmpty();
}

// Each "Totale" becomes an integer before it is added, so the sum does not depend on row order or
// gather binary error.
qint64 TotaleQuote(const Piano& piano) {
    qint64 t = 0;
    for (const RigaPiano& r : piano) t += InDecimillesimi(r.quotaTotale);
    return t;
}

// Adding 0.5 and taking the floor sends halves upwards for either sign: 0.125 gives 0.13 and
// -0.125 gives -0.12. The range test must come before the cast, because converting a double that
// does not fit the integer type is undefined.
std::optional<Importo> ArrotondaCentesimi(double valore) {
    const double centesimi = std::floor(valore * 100.0 + 0.5);
    if (!std::isfinite(centesimi) || std::fabs(centesimi) > static_cast<double>(Importo::MassimoCentesimi))
        return std::nullopt;
    return Importo::daCentesimi(static_cast<qint64>(centesimi));
}

bool QuotaRegistrabile(double valore) {
    return std::isfinite(valore) && std::fabs(valore) * 100.0 <= static_cast<double>(Importo::MassimoCentesimi);
}

// Fills the array of rates first, then turns it into rows. The rate divides, so it must not be 0,
// and the range given for it keeps the row count inside the array: at 2 % with the reduction there
// are 51 rows.
Piano CalcolaPiano(Importo importo, double aliquota, bool riduzione, const QString& data) {
    std::array<double, RecBA::righePiano> aliquote{};
    int ultima = 0;
    if (riduzione) {
        aliquote[0] = aliquota / 2;
        // What remains after the half-rate year, rounded to four decimals so that a binary
        // leftover does not upset the floor below. At 20 % the first year takes 10, base is 90 and
        // k is 4: rows 1 to 4 at 20.
        const double base = std::round((100 - aliquota / 2) * 10000.0) / 10000.0;
        const int k = static_cast<int>(std::floor(base / aliquota));
        for (int i = 1; i <= k; ++i) aliquote[i] = aliquota;
        ultima = k;
    } else {
        const int k = static_cast<int>(std::floor(100 / aliquota));
        for (int i = 0; i < k; ++i) aliquote[i] = aliquota;
        ultima = k - 1;
    }
    double somma = 0;
    for (int i = 0; i <= ultima; ++i) somma += aliquote[i];
    // The part of 100 % that whole years do not cover becomes a shorter last year: at 30 % three
    // rows make 90 and a fourth takes 10.
    if (const double resto = 100 - somma; resto > 0 && ultima + 1 < RecBA::righePiano) aliquote[++ultima] = resto;

    const int anno = Data::daTesto(data).anno();
    Piano piano(ultima + 1);
    for (int i = 0; i <= ultima; ++i) {
        RigaPiano& r = piano[i];
        r.anno = anno + i;
        r.costo = importo;
        r.percNormale = r.percTotale = aliquote[i];
        r.quotaNormale = importo.euro() * aliquote[i] / 100;
        // A quota is at most the amount, which a record keeps.
        r.quotaTotale = ArrotondaCentesimi(r.quotaNormale).value_or(Importo{}).euro();
    }
    // The cents left over by the rounded totals go on the last row (every "Totale" is whole cents, so the
    // difference is too).
    const qint64 differenza = importo.centesimi() * 100 - TotaleQuote(piano);
    RigaPiano& chiude = piano.back();
    chiude.quotaTotale = DaDecimillesimi(InDecimillesimi(chiude.quotaTotale) + differenza).euro();
    return piano;
}

// Works on the copy q and moves it into the plan at the very end, so each refusal on the way
// leaves the caller's rows as they were.
EsitoModificaPiano RicalcolaPiano(Piano& piano, int riga, int colonna, double aliquota) {
    if (riga < 0 || riga >= static_cast<int>(piano.size())) return EsitoModificaPiano::NonRicalcola;
    if (colonna != cp::Variazione && colonna != cp::PercAnticipata) return EsitoModificaPiano::NonRicalcola;
    if (piano[riga].registrato) return EsitoModificaPiano::RigaRegistrata;
    Piano q = piano;
    RigaPiano& editata = q[riga];
    if (colonna == cp::Variazione)
        editata.percTotale = std::max(0.0, editata.percNormale + editata.variazione);
    else
        editata.quotaAnticipata = editata.costo.euro() * editata.percAnticipata / 100;

    std::size_t ultima = q.size() - 1;
    // The last row may hold a remainder from an earlier computation. Putting it back to the full
    // rate lets the walk below decide afresh whether it is cut, kept or followed by new rows.
    if (static_cast<std::size_t>(riga) < ultima && !q[ultima].registrato)
        q[ultima].percNormale = q[ultima].percTotale = aliquota;

    // The walk to 100 %: the plan ends at the row where the rates reach it.
    qint64 t = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        t += InDecimillesimi(q[i].percTotale);
        t += InDecimillesimi(q[i].percAnticipata);
        if (t >= 100 * 10000) {
            ultima = i;
            break;
        }
    }
    // Rows past the one that reaches 100 % are dropped, unless one of them is recorded. When 100 %
    // is not reached, ultima is still the last row and nothing is dropped.
    for (std::size_t i = ultima + 1; i < q.size(); ++i)
        if (q[i].registrato) return EsitoModificaPiano::RigaRegistrata;
    q.resize(ultima + 1);

    // The row that overshoots takes just what the rows before it leave: 20, 25, 20, 20, 20 reach
    // 105, the first four make 85, so the last becomes 15.
    if (t > 100 * 10000) {
        if (q[ultima].registrato) return EsitoModificaPiano::RigaRegistrata;
        double s = 0;
        for (std::size_t i = 0; i < ultima; ++i) s += q[i].percTotale + q[i].percAnticipata;
        q[ultima].percNormale = q[ultima].percTotale = 100 - s;
    } else if (t < 100 * 10000) {
        double s = 0;
        for (const RigaPiano& r : q) s += r.percTotale + r.percAnticipata;
        // What is missing, in rows at the full rate and one with the remainder (compared in ten-thousandths,
        // so that the binary leftovers of a subtraction never make a row of their own).
        for (double manca = 100 - s; InDecimillesimi(manca) > 0; manca -= aliquota) {
            if (q.size() >= static_cast<std::size_t>(RecBA::righePiano)) return EsitoModificaPiano::TroppeRighe;
            RigaPiano nuova;
            nuova.anno = q.back().anno + 1;
            nuova.costo = q.back().costo;
            // With 50 missing at a rate of 20 the loop adds rows of 20, 20 and 10.
            nuova.percNormale = nuova.percTotale = manca <= aliquota ? manca : aliquota;
            q.push_back(nuova);
        }
    }

    // Nothing is rounded: the grid shows two decimals of what the rows hold.
    for (RigaPiano& r : q) {
        if (r.registrato) continue;
        r.quotaNormale = r.costo.euro() * r.percTotale / 100;
        r.quotaTotale = r.quotaNormale + r.quotaAnticipata;
        if (!QuotaRegistrabile(r.quotaTotale)) return EsitoModificaPiano::FuoriLimite;
    }
    piano = std::move(q);
    return EsitoModificaPiano::Ricalcolato;
}

// The results stay in locals until the total has passed the check. A cost of 1000 at 20 with
// variation -5 and 10 in advance gives 15 %, quotas of 150 and 100, and a total of 250.
bool RicalcolaRigaManuale(RigaPiano& r) {
    const double percTotale = r.percNormale + r.variazione;
    const double quotaNormale = r.costo.euro() * percTotale / 100;
    const double quotaAnticipata = r.costo.euro() * r.percAnticipata / 100;
    const double totale = quotaNormale + quotaAnticipata;
    if (!QuotaRegistrabile(totale)) return false;
    r.percTotale = percTotale;
    r.quotaNormale = quotaNormale;
    r.quotaAnticipata = quotaAnticipata;
    r.quotaTotale = totale;
    return true;
}

RigaPiano RigaSeguente(const RigaPiano& precedente) {
    RigaPiano r;
    r.anno = precedente.anno + 1;
    r.costo = precedente.costo;
    return r;
}

std::optional<double> NumeroCella(const QString& testo) {
    // A dot is not accepted as separator: "12.5" gives nullopt, while "5," and ",5" pass. The
    // lines below turn the comma into a dot and supply the missing zero, so "-,5" is read as
    // "-0.5".
    static const QRegularExpression numero(QStringLiteral("^-?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = testo.trimmed();
    if (!numero.match(t).hasMatch()) return std::nullopt;
    QString punto = t;
    punto.replace(u',', u'.');
    if (punto.startsWith(u'.')) punto.prepend(u'0');
    if (punto.startsWith(QStringLiteral("-."))) punto.insert(1, u'0');
    bool ok = false;
    const double v = punto.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Stores the input alone: the total rate and the quotas keep their old values until one of the
// recompute functions runs. Computed columns are refused even when the text is a valid number.
bool ImpostaCella(RigaPiano& riga, int colonna, const QString& testo) {
    const std::optional<double> numero = NumeroCella(testo);
    if (!numero) return false;
    if (colonna == cp::Costo) {
        const std::optional<Importo> costo = Importo::leggi(testo.trimmed());
        if (!costo) return false;
        riga.costo = *costo;
        return true;
    }
    switch (colonna) {
    case cp::PercNormale: riga.percNormale = *numero; return true;
    case cp::Variazione: riga.variazione = *numero; return true;
    case cp::PercAnticipata: riga.percAnticipata = *numero; return true;
    default: return false;
    }
}

// Judges text still being typed, so an empty cell, a lone comma or a lone minus in the variation
// column passes here although NumeroCella finds no number in it.
bool TestoCellaAmmesso(int colonna, const QString& testo, bool manuale) {
    if (colonna == cp::Nota) return testo.size() <= LunghezzaCella(colonna);
    const bool digitato = colonna == cp::Variazione || colonna == cp::PercAnticipata ||
                          (manuale && (colonna == cp::Costo || colonna == cp::PercNormale));
    if (!digitato) return false;
    if (LunghezzaCella(colonna) && testo.size() > LunghezzaCella(colonna)) return false;
    QString resto = testo;
    bool negativo = false;
    if (colonna == cp::Variazione && resto.startsWith(u'-')) {
        negativo = true;
        resto.remove(0, 1);
    }
    if (resto.count(u',') > 1) return false;
    for (const QChar c : resto)
        if (!c.isDigit() && c != u',') return false;
    // An amount: the whole digits and the two decimals the amount type keeps.
    if (colonna == cp::Costo)
        return resto.section(u',', 0, 0).size() <= Importo::CifreIntereMassime && resto.section(u',', 1).size() <= 2;
    // The whole part of a rate, with its sign, stays below 100.
    const QString interi = resto.section(u',', 0, 0);
    // Twelve digits fit a qint64, so the conversion cannot overflow.
    const qint64 valore = interi.isEmpty() ? 0 : interi.left(12).toLongLong();
    return (negativo ? -valore : valore) < 100;
}

int LunghezzaCella(int colonna) {
    switch (colonna) {
    case cp::PercNormale:
    case cp::Variazione:
    case cp::PercAnticipata: return 5;
    case cp::Nota: return 40;
    default: return 0;
    }
}

ErroreArchivio PianoDaRecord(const RecBA& b, Piano& letto) {
    // The stored index is forced into the arrays' range before it is used; a negative one still
    // yields one row, as a plan is never empty.
    const int ultima = std::clamp<int>(b.ultimaRiga, 0, RecBA::righePiano - 1);
    Piano piano(ultima + 1);
    for (int i = 0; i <= ultima; ++i) {
        RigaPiano& r = piano[i];
        r.anno = b.pianoAnno[i];
        if (auto e = Importo::daArchivio<RecBA>(b.pianoCosto[i], r.costo)) return e;
        r.percNormale = b.pianoPercNormale[i];
        r.variazione = b.pianoVariazione[i];
        r.percTotale = b.pianoPercTotale[i];
        r.quotaNormale = b.pianoQuotaNormale[i];
        r.percAnticipata = b.pianoPercAnticipata[i];
        r.quotaAnticipata = b.pianoQuotaAnticipata[i];
        if (!QuotaRegistrabile(b.pianoQuotaTotale[i])) return ErroreDi<RecBA>(stato::RecordNonValido, operazione::Lettura);
        r.quotaTotale = b.pianoQuotaTotale[i];
        r.nota = b.pianoNota[i];
        r.registrato = b.pianoRegistrato[i];
    }
    // Reached when each row has been read without error, so a failed read leaves the caller's plan
    // untouched.
    letto = std::move(piano);
    return {};
}

// Writes the full length of the arrays, with default rows after the last, so no values of a longer
// earlier plan remain in the record. Rows beyond the arrays' length are not stored.
void PianoInRecord(const Piano& piano, RecBA& b) {
    const int righe = std::min<int>(static_cast<int>(piano.size()), RecBA::righePiano);
    for (int i = 0; i < RecBA::righePiano; ++i) {
        const RigaPiano r = i < righe ? piano[i] : RigaPiano{};
        b.pianoAnno[i] = static_cast<qint16>(r.anno);
        b.pianoCosto[i] = r.costo.euro();
        b.pianoPercNormale[i] = r.percNormale;
        b.pianoVariazione[i] = r.variazione;
        b.pianoPercTotale[i] = r.percTotale;
        b.pianoQuotaNormale[i] = r.quotaNormale;
        b.pianoPercAnticipata[i] = r.percAnticipata;
        b.pianoQuotaAnticipata[i] = r.quotaAnticipata;
        b.pianoQuotaTotale[i] = r.quotaTotale;
        b.pianoNota[i] = r.nota;
        b.pianoRegistrato[i] = r.registrato;
    }
    b.ultimaRiga = static_cast<qint16>(std::max(0, righe - 1));
}

int UltimaRigaRegistrata(const Piano& piano) {
    for (int i = static_cast<int>(piano.size()) - 1; i >= 0; --i)
        if (piano[i].registrato == 1) return i;
    return -1;
}

}  // namespace plimo
