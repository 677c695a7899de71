/*
 * Turns fixed-column records into printed pages: a frame of boxes and labels goes down first, then
 * the values at the same coordinates. Box patterns come from running rows of X through the spacing
 * functions that also format the values, so dividers and characters line up. For a section record,
 * StampaQuadro takes its frame from FondiQuadri, which has DisegnaQuadro draw it on first use,
 * then passes each unit through UnitaA, Formato, YCampo and Scrivi. The frontispiece and the
 * totals draw their boxes afresh at each call. The font is state kept in the document, so the text
 * helpers set it through UsaCarattere before writing.
 */
#include "vatcomm/pagine_modello.h"

#include "common/report/documento_report.h"
#include "vatcomm/spaziatura_modello.h"
#include "vatcomm/tavole_modello.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plimo {

namespace {

const QString kFont = QStringLiteral("COURIER NEW");
constexpr double kPuntiTitolo = 7, kPuntiNumeri = 5;
// Courier characters are 0.6 of the point size wide: 9 × 0.6 = 5.4 points, which is 1.905 mm.
// Changing the print size or the font means changing this too, or characters drift out of their
// boxes.
constexpr double kPasso = 1.905;      // millimetres a character at 9 points
constexpr double kMargineBox = 0.5;   // the box around a value, left and right
// A box runs from 0.7 mm above the text's `y` to 4.1 mm below it.
constexpr double kSopraBox = 0.7, kAltezzaBox = 4.8;
constexpr int kCifreImporto = 12;     // the box of an amount: "###,###,###" and its sign
constexpr int kCifreConteggio = 10;   // the box of a count: "#########" and its sign
// Columns count from 1. Units start at 90, 114, 138 and so on up to 1890, which makes at most 76
// in a record.
constexpr int kPrimaUnita = 90, kUltimaUnita = 1890, kUnita = 24;

// A unit of a D or E record: views into the record for its line and field numbers, its value trimmed.
struct Unita {
    // These point into the record's own text, so the record must outlive the unit and stay
    // unchanged meanwhile.
    QStringView linea, campo;
    QString valore;
};

// `da` is a column counted from 1, as in the record layout, hence the -1. A record that ends early
// gives a shorter or empty text.
QString Colonne(const QString& record, int da, int lunghezza) { return record.mid(da - 1, lunghezza); }

// Skips the first two characters of the unit, then takes three of line number, three of field
// number and sixteen of value. Past the end of the record the parts come out empty, which Numero3
// turns into 0.
Unita UnitaA(const QString& record, int colonna) {
    const QStringView u = QStringView(record).mid(colonna - 1, kUnita);
    return {u.mid(2, 3), u.mid(5, 3), u.mid(8, 16).trimmed().toString()};
}

// "001" ... as a number from 1 to `massimo`, 0 for anything else.
int Numero3(QStringView testo, int massimo) {
    if (testo.size() != 3) return 0;
    for (QChar c : testo)
        if (c < u'0' || c > u'9') return 0;
    // Only three ASCII digits get here, so the conversion cannot fail: "012" gives 12, while "000"
    // falls to 0 below.
    const int n = testo.toInt();
    return n >= 1 && n <= massimo ? n : 0;
}

// Changes the font only when it differs from the current one, so a run of texts in one size sets
// it once.
void UsaCarattere(DocumentoReport& doc, double punti) {
    if (doc.carattere().punti != punti || doc.carattere().nome != kFont) doc.impostaCarattere(kFont, punti);
}

void Scrivi(DocumentoReport& doc, double x, double y, const QString& testo) {
    // A text of blanks leaves nothing on the paper.
    if (std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.isSpace(); })) return;
    UsaCarattere(doc, kPuntiStampaComunicazione);
    doc.testoIn(x, y, testo);
}

void Etichetta(DocumentoReport& doc, double x, double y, const QString& testo, double punti) {
    UsaCarattere(doc, punti);
    doc.testoIn(x, y, testo);
}

// The box of a value printed at `x`, `y`: `caratteri` places from the place `da`; `campione`, when given, is a
// full value as printed, whose gaps of blanks separate the boxes of its characters; `ogniCarattere` separates
// every place. `numero` (when above 0) is written at its left.
void Casella(DocumentoReport& doc, double x, double y, int da, int caratteri, const QString& campione = {},
             bool ogniCarattere = false, int numero = 0) {
    // `da` shifts the box along the character grid; the margin keeps its sides clear of the first
    // and last characters.
    const double sinistra = x + da * kPasso - kMargineBox;
    doc.riquadro(sinistra, y - kSopraBox, caratteri * kPasso + 2 * kMargineBox, kAltezzaBox);
    // A divider is a 1.2 mm tick standing on the bottom edge of the box. `posto` is in characters
    // from `x`, and may be fractional.
    auto divisore = [&](double posto) {
        const double xd = x + posto * kPasso;
        doc.linea(xd, y + kAltezzaBox - kSopraBox - 1.2, xd, y + kAltezzaBox - kSopraBox);
    };
    if (ogniCarattere) {
        for (int i = 1; i < caratteri; ++i) divisore(da + i);
    } else {
        // Looks for the start of each gap, a blank after a non-blank. Places here count from `x`
        // without adding `da`, so a pattern goes with a `da` of 0, as the callers pass it.
        for (int i = 1; i < campione.size(); ++i) {
            if (campione.at(i) != u' ' || campione.at(i - 1) == u' ') continue;
            int fine = i;
            while (fine < campione.size() && campione.at(fine) == u' ') ++fine;
            // The tick goes in the middle of the gap: in "X X" the gap is from 1 to 2, so it falls
            // at 1.5. Blanks that end the pattern separate nothing and get none.
            if (fine < campione.size()) divisore(i + (fine - i) / 2.0);
        }
    }
    if (numero > 0) {
        const QString n = QString::number(numero);
        // The small number ends 0.3 mm left of the box. Its width is the 9-point pitch scaled to 5
        // points, about 1.06 mm a digit, so "12" starts some 2.1 mm further left.
        Etichetta(doc, sinistra - 0.3 - n.size() * kPasso * kPuntiNumeri / kPuntiStampaComunicazione, y, n,
                  kPuntiNumeri);
    }
}

QString Campione(ModoCampo modo, int caselle) {
    switch (modo) {
    case ModoCampo::Codice: return SpaziaCodiceFiscale(QString(caselle, u'X')).trimmed();
    case ModoCampo::Data: return SpaziaData(QStringLiteral("XXXXXXXX"));
    case ModoCampo::DataStretta: return SpaziaDataStretta(QStringLiteral("XXXXXXXX"));
    // Values printed without spacing get a solid run of X, hence no dividers; at least one place,
    // so that the box has a width.
    default: return QString(std::max(1, caselle), u'X');
    }
}

// The box of a field of a section page; `campione` is the field's Campione (unused for an amount).
void CasellaCampo(DocumentoReport& doc, const QuadroModello& q, const CampoQuadro& c, const QString& campione, double y) {
    if (c.modo == ModoCampo::Importo) {
        // FormattaImporto aligns amounts to the right of `larghezzaImporti` characters, so the box
        // covers the last 12 places: with a width of 16 it would start at place 4.
        Casella(doc, c.x, y, q.larghezzaImporti - kCifreImporto, kCifreImporto, {}, false, c.numero);
        return;
    }
    Casella(doc, c.x, y, 0, static_cast<int>(campione.size()), campione, false, c.numero);
}

// The header boxes of every page but the cover: the tax code (16 boxes) and the module number (8).
void DisegnaIntestazione(DocumentoReport& doc, const QString& titolo) {
    Etichetta(doc, 10, 15.5, titolo, kPuntiTitolo);
    Etichetta(doc, 10, 10, QStringLiteral("Codice fiscale"), kPuntiTitolo);
    Casella(doc, 40, 10, 0, 16, {}, true);
    // The first two words of the title, so "QUADRO TA - Riepilogo" gives "QUADRO TA".
    Etichetta(doc, 75, 10, titolo.section(u' ', 0, 1), kPuntiTitolo);
    Etichetta(doc, 138, 10, QStringLiteral("Mod. N."), kPuntiTitolo);
    const QString modulo = SpaziaNumeroModulo(QStringLiteral("XXXXXXXX"));
    Casella(doc, 153, 10, 0, static_cast<int>(modulo.size()), modulo);
}

void StampaIntestazione(DocumentoReport& doc, const QString& record) {
    // The tax code is printed unspaced, one character a place, which is why its header box has a
    // divider at every place.
    Scrivi(doc, 40, 10, Colonne(record, 2, 16));
    Scrivi(doc, 153, 10, SpaziaNumeroModulo(Colonne(record, 18, 8)));
}

// An exception for this document and field wins over the row table. `documento` counts from 1 and
// `riga` from 0; neither is checked here, so callers must stay within the tables.
double YCampo(const QuadroModello& q, int documento, const CampoQuadro& c) {
    for (const EccezioneQuadro& e : q.eccezioni)
        if (e.documento == documento && e.campo == c.numero) return e.y;
    return q.righe[static_cast<size_t>(documento - 1)][static_cast<size_t>(c.riga)];
}

// The page of a section: its documents from `primo` to `ultimo` (from 1), each at the rows of `posto`.
void DisegnaQuadro(DocumentoReport& doc, const QuadroModello& q, int primo, int ultimo, int posto) {
    // `d` is the number written in the label and `posto` the block whose rows are used; they
    // advance together.
    DisegnaIntestazione(doc, QString::fromUtf8(q.titolo));
    // Every document's block has the same boxes: their patterns made once for the page.
    std::vector<QString> campioni;
    campioni.reserve(q.campi.size());
    for (const CampoQuadro& c : q.campi)
        campioni.push_back(c.modo == ModoCampo::Importo ? QString() : Campione(c.modo, c.caselle));
    for (int d = primo; d <= ultimo; ++d, ++posto) {
        const std::vector<int>& righe = q.righe[static_cast<size_t>(posto - 1)];
        // The number is padded to three digits, as in the record's line numbers: document 7 is
        // labelled "007" after the section's name.
        Etichetta(doc, 8, righe.front(), QStringLiteral("%1%2").arg(QLatin1String(q.sezione)).arg(d, 3, 10, QLatin1Char('0')),
                  kPuntiTitolo);
        for (size_t i = 0; i < q.campi.size(); ++i) {
            const CampoQuadro& c = q.campi[i];
            CasellaCampo(doc, q, c, campioni[i], YCampo(q, posto, c));
        }
    }
}

QString Formato(const QuadroModello& q, const CampoQuadro& c, const QString& valore) {
    switch (c.modo) {
    case ModoCampo::Codice: return SpaziaCodiceFiscale(valore);
    case ModoCampo::Data: return SpaziaData(valore);
    case ModoCampo::DataStretta: return SpaziaDataStretta(valore);
    // Anything but "1" gives an empty text, which Scrivi then leaves out.
    case ModoCampo::Flag: return valore == QLatin1String("1") ? QStringLiteral("X") : QString();
    case ModoCampo::Testo:
    case ModoCampo::TestoContinuato: return valore;
    case ModoCampo::Importo: return FormattaImporto(valore, q.larghezzaImporti);
    }
    return {};
}

// Blank, zero, negative and non-numeric values all give false, since LeggiNumero returns 0 for
// what it cannot read.
bool SopraZero(const QString& valore) { return LeggiNumero(valore) > 0; }

}  // namespace

// First finds the longest run that forms a sign, digits and a decimal part, then converts just
// that: "12AB" and "12,50" give 12, "AB" gives 0. Exponents are not followed, so "1e5" gives 1.
// Only ASCII digits are accepted, which lets the characters be narrowed to char below.
double LeggiNumero(const QString& valore) {
    qsizetype i = 0;
    while (i < valore.size() && valore.at(i) == u' ') ++i;
    const qsizetype inizio = i;
    if (i < valore.size() && (valore.at(i) == u'-' || valore.at(i) == u'+')) ++i;
    while (i < valore.size() && valore.at(i).isDigit() && valore.at(i).unicode() < 128) ++i;
    if (i < valore.size() && valore.at(i) == u'.') {
        ++i;
        while (i < valore.size() && valore.at(i).isDigit() && valore.at(i).unicode() < 128) ++i;
    }
    const QStringView numero = QStringView(valore).mid(inizio, i - inizio);
    // The usual form (a sign, digits, decimals after a point) read without Qt's general parser; both round
    // correctly, so they give the same number.
    char cifre[64];
    qsizetype n = 0, primaCifra = numero.startsWith(u'-') || numero.startsWith(u'+') ? 1 : 0;
    const qsizetype punto = numero.indexOf(u'.');
    // The quick path wants a digit on both sides of any point and a text that fits the buffer.
    // Forms such as ".5", "5." or a lone sign go on to the general parser.
    if (numero.size() < qsizetype(sizeof cifre) && numero.size() > primaCifra && punto != primaCifra &&
        punto != numero.size() - 1) {
        // std::from_chars accepts a leading "-" but not a "+", so the plus is left out.
        for (qsizetype k = numero.startsWith(u'+') ? 1 : 0; k < numero.size(); ++k)
            cifre[n++] = static_cast<char>(numero.at(k).unicode());
        double letto = 0;
        const auto [fine, errore] = std::from_chars(cifre, cifre + n, letto);
        if (errore == std::errc() && fine == cifre + n) return std::isfinite(letto) ? letto : 0;
    }
    bool ok = false;
    const double letto = numero.toDouble(&ok);
    return ok && std::isfinite(letto) ? letto : 0;
}

QString FormattaImporto(const QString& valore, int larghezza) {
    const double n = LeggiNumero(valore);
    // Beyond this bound std::llround could leave the range of long long; asterisks show an amount
    // that cannot be printed. The bound also makes the negation below free of overflow.
    if (std::fabs(n) >= 9.2e18) return QString(larghezza, u'*').left(larghezza);
    const long long unita = std::llround(n);
    QString testo;
    if (unita != 0) {
        const QString cifre = QString::number(unita < 0 ? -unita : unita);
        for (qsizetype i = 0; i < cifre.size(); ++i) {
            // A point goes before a digit when a multiple of three digits remains: "1234567.5"
            // rounds to 1234568 and becomes "1.234.568".
            if (i > 0 && (cifre.size() - i) % 3 == 0) testo += u'.';
            testo += cifre.at(i);
        }
        if (unita < 0) testo.prepend(u'-');
    }
    return testo.rightJustified(larghezza, u' ', true);
}

QString FormattaConteggio(const QString& valore) {
    const double n = LeggiNumero(valore);
    // A count out of range becomes 0 and prints as blanks, unlike an amount, which prints
    // asterisks.
    const long long unita = std::fabs(n) < 9.2e18 ? std::llround(n) : 0;
    return (unita == 0 ? QString() : QString::number(unita)).rightJustified(16, u' ', true);
}

void StampaCopertina(DocumentoReport& doc) {
    doc.impostaCarattere(kFont, 14);
    doc.testoIn(20, 30, QStringLiteral("COMUNICAZIONE OPERAZIONI IVA - SPESOMETRO"));
    doc.impostaCarattere(kFont, 11);
    doc.testoIn(20, 42, QStringLiteral("Informativa sul trattamento dei dati personali"));
    doc.riquadro(15, 20, 180, 260);
    // Goes back to the print font after the larger title sizes. The page is left open, so the
    // caller begins the next one.
    UsaCarattere(doc, kPuntiStampaComunicazione);
}

void StampaFrontespizio(DocumentoReport& doc, const QString& record) {
    Etichetta(doc, 10, 15.5, QStringLiteral("FRONTESPIZIO"), kPuntiTitolo);
    // Boxes and labels first, values in a second loop: each loop then writes in a single size,
    // with no font change at every field.
    for (const CampoFrontespizio& c : CampiFrontespizio()) {
        const QString etichetta = QString::fromUtf8(c.etichetta);
        Etichetta(doc, c.x - kMargineBox, c.y - kSopraBox - 2.2, etichetta, kPuntiNumeri);
        switch (c.modo) {
        case ModoFrontespizio::CodiceAlto: {
            const QString campione = SpaziaCodiceFrontespizio(QString(16, u'X'));
            Casella(doc, c.x, c.y, 0, static_cast<int>(campione.size()), campione);
            break;
        }
        case ModoFrontespizio::Codice: {
            const QString campione = SpaziaCodiceFiscale(QString(c.caselle, u'X')).trimmed();
            Casella(doc, c.x, c.y, 0, static_cast<int>(campione.size()), campione);
            break;
        }
        case ModoFrontespizio::Data: {
            const QString campione = SpaziaData(QStringLiteral("XXXXXXXX"));
            Casella(doc, c.x, c.y, 0, static_cast<int>(campione.size()), campione);
            break;
        }
        case ModoFrontespizio::Sesso:
            Casella(doc, c.x, c.y, 0, 1);
            Casella(doc, c.xF, c.y, 0, 1);
            break;
        // The remaining kinds get a plain box; only a Flag of several places is divided place by
        // place.
        default: Casella(doc, c.x, c.y, 0, c.caselle, {}, c.caselle > 1 && c.modo == ModoFrontespizio::Flag);
        }
    }
    for (const CampoFrontespizio& c : CampiFrontespizio()) {
        const QString v = Colonne(record, c.colonna, c.lunghezza);
        switch (c.modo) {
        case ModoFrontespizio::CodiceAlto: Scrivi(doc, c.x, c.y, SpaziaCodiceFrontespizio(v)); break;
        case ModoFrontespizio::Codice: Scrivi(doc, c.x, c.y, SpaziaCodiceFiscale(v)); break;
        case ModoFrontespizio::Flag:
            if (v == QLatin1String("1")) Scrivi(doc, c.x, c.y, QStringLiteral("X"));
            break;
        case ModoFrontespizio::Sesso:
            if (v == QLatin1String("M")) Scrivi(doc, c.x, c.y, QStringLiteral("X"));
            else if (v == QLatin1String("F")) Scrivi(doc, c.xF, c.y, QStringLiteral("X"));
            break;
        case ModoFrontespizio::Testo: Scrivi(doc, c.x, c.y, v.trimmed()); break;
        // Keeps leading blanks, so the text stays in its record columns, where Testo would move it
        // to the left edge.
        case ModoFrontespizio::TestoGrezzo: Scrivi(doc, c.x, c.y, v); break;
        case ModoFrontespizio::VuotoSeZero:
            // The number only decides whether to print; the text goes out as it stands, so "012"
            // keeps its zero and "000" leaves the box empty.
            if (LeggiNumero(v) != 0) Scrivi(doc, c.x, c.y, v);
            break;
        case ModoFrontespizio::SopraZero:
            if (SopraZero(v)) Scrivi(doc, c.x, c.y, v);
            break;
        case ModoFrontespizio::SopraZeroRifilato:
            if (SopraZero(v)) Scrivi(doc, c.x, c.y, v.trimmed());
            break;
        case ModoFrontespizio::Data:
            // A date of zeros or blanks counts as not given and leaves its box empty.
            if (SopraZero(v)) Scrivi(doc, c.x, c.y, SpaziaData(v));
            break;
        }
    }
    doc.nuovaPagina();
}

const QList<ElementoReport>& FondiQuadri::fondo(const DocumentoReport& doc, const QuadroModello& q, int primo,
                                                int ultimo) {
    // The key holds the section table's address and the first document, not `ultimo`: a given
    // `primo` must always come with the same `ultimo`, as StampaQuadro does. The table must also
    // stay at its address while the frames are kept.
    auto trovato = fondi_.find({&q, primo});
    if (trovato == fondi_.end()) {
        // Passing `primo` as the starting place too makes document and block coincide, so the
        // boxes lie where StampaQuadro's own YCampo calls put the values.
        auto disegna = [&](DocumentoReport& bozza) { DisegnaQuadro(bozza, q, primo, ultimo, primo); };
        trovato = fondi_.emplace(std::pair{&q, primo}, doc.disegnaFondo(disegna)).first;
    }
    // References to std::map values survive later insertions, so a frame stays valid while others
    // are added.
    return trovato->second;
}

void StampaQuadro(DocumentoReport& doc, const QString& record, const QuadroModello& q, FondiQuadri& fondi) {
    const int documenti = static_cast<int>(q.righe.size());
    // Zero or less means the section has no continuation page, so the first page takes every
    // document.
    const int primaPagina = q.documentiPrimaPagina > 0 ? q.documentiPrimaPagina : documenti;
    doc.fondo(fondi.fondo(doc, q, 1, primaPagina));
    StampaIntestazione(doc, record);
    bool continuazione = false;
    for (int colonna = kPrimaUnita; colonna <= kUltimaUnita; colonna += kUnita) {
        const Unita u = UnitaA(record, colonna);
        const int documento = Numero3(u.linea, documenti);
        // The page turns once, at the first unit of a document beyond the first page, and never
        // back. Units must therefore come in document order, or a later one for an earlier
        // document would land on the continuation page.
        if (documento > primaPagina && !continuazione) {
            continuazione = true;
            doc.nuovaPagina();
            doc.fondo(fondi.fondo(doc, q, primaPagina + 1, documenti));
            StampaIntestazione(doc, record);
        }
        const int numero = Numero3(u.campo, 999);
        // An unused or unreadable unit is skipped rather than ending the loop, so units after a
        // gap are still printed.
        if (documento == 0 || numero == 0) continue;
        for (const CampoQuadro& c : q.campi) {
            if (c.numero != numero) continue;
            QString valore = u.valore;
            if (c.modo == ModoCampo::TestoContinuato) {
                // A continuation unit follows right after, under the same line and field numbers.
                const Unita seguente = UnitaA(record, colonna + kUnita);
                // The next unit was read before this bound is tested, which does no harm as
                // reading past the end gives empty parts. The "+" marks a continuation; without
                // it, a unit with the same numbers is a value of its own.
                if (colonna + kUnita <= kUltimaUnita && seguente.campo == u.campo && seguente.linea == u.linea &&
                    seguente.valore.startsWith(u'+')) {
                    valore += seguente.valore.mid(1, 15);
                    // Steps over the unit just joined, so the loop does not print it again: after
                    // joining 90 and 114 it resumes at 138.
                    colonna += kUnita;
                }
            }
            Scrivi(doc, c.x, YCampo(q, documento, c), Formato(q, c, valore));
            break;
        }
    }
    doc.nuovaPagina();
}

void StampaRecordE(DocumentoReport& doc, const QString& record) {
    DisegnaIntestazione(doc, QStringLiteral("QUADRO TA - Riepilogo"));
    const auto& righe = RigheTotali();
    for (size_t i = 0; i < righe.size(); ++i) {
        const QString etichetta = QString::fromUtf8(righe[i].etichetta);
        int y = 0;
        for (const CampoTotali& c : CampiTotali()) {
            // The first three characters of a total's code tie it to the row whose label ends with
            // them; the rest is the box number, "002" giving 2.
            if (QLatin1String(c.codice).left(3) != etichetta.right(3)) continue;
            y = c.y;
            // FormattaConteggio fills 16 places aligned right, so the box covers the last ten,
            // from place 6.
            Casella(doc, c.x, c.y, 16 - kCifreConteggio, kCifreConteggio, {}, false,
                    QLatin1String(c.codice).mid(3).toInt());
        }
        // Written after the inner loop because the row's height is known only from its fields.
        Etichetta(doc, 8, y, etichetta, kPuntiTitolo);
        Etichetta(doc, 50, y - kSopraBox - 2.2, QString::fromUtf8(righe[i].descrizione), kPuntiNumeri);
    }
    StampaIntestazione(doc, record);
    for (int colonna = kPrimaUnita; colonna <= kUltimaUnita; colonna += kUnita) {
        // Line and field numbers are taken together here, six characters compared whole with the
        // table's codes. A unit whose code is not in the table prints nothing.
        const QString codice = Colonne(record, colonna + 2, 6);
        for (const CampoTotali& c : CampiTotali())
            if (codice == QLatin1String(c.codice)) {
                Scrivi(doc, c.x, c.y, FormattaConteggio(Colonne(record, colonna + 8, 16).trimmed()));
                break;
            }
    }
}

}  // namespace plimo
