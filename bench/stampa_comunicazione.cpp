// The print of a VAT communication file: the document of a file of 1.000 D records (six full invoices each,
// the largest section page) built page by page, against the same pages built in plain C++ (the twin, named
// as the SQLite twins are so that the two pair): the file read line by line as bytes, each D record's page
// drawn with the same boxes, dividers, labels and values at the same places from the same placement tables,
// into a vector of plain elements per page. Before timing, the twin's pages are compared with the document's
// (the elements of every section page, their kinds, places and texts), so that the pair does the same work.
// The cover, the frontispiece and the totals page (3 of the 1.003 pages) the twin draws with their boxes,
// labels and values, without the dividers. The cost of the report document reads as the ratio.
#include "common/report/documento_report.h"
#include "vatcomm/stampa_comunicazione.h"
#include "vatcomm/tavole_modello.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace plimo;

// FileProva writes one sample file, which both benchmarks read. StampaComunicazione turns it into
// a report document; StampaSemplice reads it again with fgets, sends D records to PaginaQuadro and
// E records to the totals page, and appends elements to the last page of a Disegno. A page must
// therefore be opened before anything is drawn, and the order of drawing matters, because
// StesseQuadri compares the section pages element by element. That comparison runs once ahead of
// the twin's timed loop, and a difference stops the benchmark.
constexpr int RecordD = 1000;

// Lays out a record of 1,898 characters: the head padded to column 89, the units from there,
// blanks up to 1897 and a closing A. leftJustified does not cut, so a longer head would push the
// units off the column where PaginaQuadro looks for them.
QString Record(const QString& inizio, const QString& unita = {}) {
    QString r = inizio.leftJustified(89, u' ') + unita;
    return r.leftJustified(1897, u' ') + u'A';
}

// A unit takes 24 characters: FE, three digits of document, three of field and a value
// right-aligned in 16. Document 2, field 8 starts with FE002008. Values must fit the 16, since
// rightJustified does not shorten them.
QString Unita(int documento, int campo, const QString& valore) {
    return QStringLiteral("FE%1%2").arg(documento, 3, 10, QLatin1Char('0')).arg(campo, 3, 10, QLatin1Char('0')) +
           valore.rightJustified(16, u' ');
}

struct FileProva {
    QTemporaryDir dir;
    // Declared after dir because its initializer uses it: members are built in order of
    // declaration.
    QString percorso = dir.filePath(QStringLiteral("prova.spe"));

    FileProva() {
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        QString a = Record(QStringLiteral("A"));
        // Same-length replacements leave the later columns in place; StampaSemplice tests these
        // two marks before it draws.
        a.replace(15, 5, QStringLiteral("NSP00"));
        a.replace(529, 3, QStringLiteral("F10"));
        QStringList righe{a, Record(QStringLiteral("B12345678903"))};
        for (int i = 0; i < RecordD; ++i) {
            QString unita;
            // Six documents of seven units fill 42 x 24 = 1,008 characters, ending before column
            // 1097, well inside the record.
            for (int d = 1; d <= 6; ++d)
                unita += Unita(d, 1, QStringLiteral("01234567897")) + Unita(d, 2, QStringLiteral("RSSMRA80A01H501U")) +
                         Unita(d, 4, QStringLiteral("1")) + Unita(d, 8, QStringLiteral("31122013")) +
                         Unita(d, 9, QStringLiteral("FT/%1").arg(i)) + Unita(d, 10, QStringLiteral("1234567")) +
                         Unita(d, 11, QStringLiteral("271604"));
            righe << Record(QStringLiteral("D12345678903    %1").arg(i + 1, 8, 10, QLatin1Char('0')), unita);
        }
        righe << Record(QStringLiteral("E12345678903    00001001"), QStringLiteral("TA004001") +
                                                                       QString::number(RecordD * 6).rightJustified(16))
              << Record(QStringLiteral("Z"));
        for (const QString& r : righe) f.write(r.toLatin1() + "\r\n");
    }
};

FileProva& file() {
    static FileProva f;
    return f;
}

void BM_StampaComunicazione(benchmark::State& state) {
    const QString percorso = file().percorso;
    for (auto _ : state) {
        DocumentoReport doc;
        const EsitoReport esito = StampaComunicazione(percorso, doc);
        if (esito.tipo != EsitoReport::Tipo::Pronto || doc.numeroPagine() != RecordD + 3)
            state.SkipWithError("print failed");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_StampaComunicazione)->Unit(benchmark::kMillisecond);

// The plain twin: the same pages as plain elements.
struct Elemento {
    int tipo;  // 0 text, 1 box, 2 line: ElementoReport::Tipo's Testo, Riquadro, Linea
    double x, y, larghezza, altezza;
    std::string testo;
    double punti;
};
using Pagina = std::vector<Elemento>;

struct Disegno {
    std::vector<Pagina> pagine;
    double punti = 9;
    void nuovaPagina() { pagine.emplace_back(); }
    void testo(double x, double y, std::string t, double p) {
        pagine.back().push_back({0, x, y, p * 1.2 * 25.4 / 72, 0, std::move(t), p});
    }
    void riquadro(double x, double y, double l, double a) { pagine.back().push_back({1, x, y, l, a, {}, 0}); }
    void linea(double x1, double y1, double x2, double y2) { pagine.back().push_back({2, x1, y1, x2 - x1, y2 - y1, {}, 0}); }
};

constexpr double Passo = 1.905, MargineBox = 0.5, SopraBox = 0.7, AltezzaBox = 4.8;
// Blanks that follow each of the first fifteen characters of a spaced code. They add up to 24, so
// 16 characters spread over 40.
constexpr int PassiCodice[15] = {2, 2, 1, 1, 2, 1, 2, 2, 2, 1, 1, 2, 2, 1, 2};

// Gaps are written even past the end of a short text, so the result can end in blanks. passi may
// not exceed 15, the size of the table. Eight characters with seven gaps give 8 + 11 = 19.
std::string Spazia(std::string_view t, int caratteri, int passi) {
    std::string e;
    for (int i = 0; i < caratteri; ++i) {
        if (i < static_cast<int>(t.size())) e += t[static_cast<size_t>(i)];
        if (i < passi) e.append(static_cast<size_t>(PassiCodice[i]), ' ');
    }
    return e;
}
std::string Rifila(std::string_view t) {
    const size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}
// 31122013 with four blanks becomes 31, 12 and 2013 set four apart, 16 characters in all. pezzo
// returns an empty string past the end, where substr could throw, so an empty value yields blanks
// alone, and Scrivi drops those.
std::string SpaziaData(std::string_view t, int blanks) {
    const std::string gap(static_cast<size_t>(blanks), ' ');
    auto pezzo = [&](size_t da, size_t n) { return da < t.size() ? std::string(t.substr(da, n)) : std::string(); };
    return pezzo(0, 2) + gap + pezzo(2, 2) + gap + (t.size() >= 4 ? std::string(t.substr(t.size() - 4)) : std::string(t));
}
// Rounds to whole units, groups by three and right-aligns: 1234567 becomes 1.234.567. A zero or
// blank value leaves only blanks, which Scrivi does not draw. A result wider than larghezza loses
// its last characters.
std::string Importo(std::string_view v, int larghezza) {
    const long long n = std::llround(std::strtod(std::string(v).c_str(), nullptr));
    std::string t;
    if (n != 0) {
        const std::string cifre = std::to_string(n < 0 ? -n : n);
        for (size_t i = 0; i < cifre.size(); ++i) {
            if (i > 0 && (cifre.size() - i) % 3 == 0) t += '.';
            t += cifre[i];
        }
        if (n < 0) t.insert(t.begin(), '-');
    }
    return t.size() >= static_cast<size_t>(larghezza) ? t.substr(0, static_cast<size_t>(larghezza))
                                                      : std::string(static_cast<size_t>(larghezza) - t.size(), ' ') + t;
}

// Draws the box, then its dividers, then the small number, an order the comparison depends on. The
// box starts da characters right of x. Dividers found in campione count from x, and callers give a
// sample only with da at 0.
void Casella(Disegno& d, double x, double y, int da, int caratteri, std::string_view campione = {},
             bool ogniCarattere = false, int numero = 0) {
    const double sinistra = x + da * Passo - MargineBox;
    d.riquadro(sinistra, y - SopraBox, caratteri * Passo + 2 * MargineBox, AltezzaBox);
    auto divisore = [&](double posto) {
        const double xd = x + posto * Passo;
        d.linea(xd, y + AltezzaBox - SopraBox - 1.2, xd, y + AltezzaBox - SopraBox);
    };
    if (ogniCarattere) {
        for (int i = 1; i < caratteri; ++i) divisore(da + i);
    } else {
        const int n = static_cast<int>(campione.size());
        for (int i = 1; i < n; ++i) {
            // Goes on only at the first blank of a run. With blanks at 1 and 2, fine is 3 and the
            // divider stands at 1 + 2 / 2.0 = 2, halfway; a run that ends the sample gets none.
            if (campione[static_cast<size_t>(i)] != ' ' || campione[static_cast<size_t>(i - 1)] == ' ') continue;
            int fine = i;
            while (fine < n && campione[static_cast<size_t>(fine)] == ' ') ++fine;
            if (fine < n) divisore(i + (fine - i) / 2.0);
        }
    }
    if (numero > 0) {
        const std::string t = std::to_string(numero);
        // Values are written at 9 points with a step of Passo, so 5 / 9 gives the step of the
        // 5-point digits and the number ends 0.3 left of the box.
        d.testo(sinistra - 0.3 - static_cast<double>(t.size()) * Passo * 5 / 9, y, t, 5);
    }
}

void Scrivi(Disegno& d, double x, double y, std::string t) {
    if (t.find_first_not_of(' ') != std::string::npos) d.testo(x, y, std::move(t), 9);
}

// An exception for this document and field wins over the row table. documento counts from 1 and
// must be within q.righe.
double YCampo(const QuadroModello& q, int documento, const CampoQuadro& c) {
    for (const EccezioneQuadro& e : q.eccezioni)
        if (e.documento == documento && e.campo == c.numero) return e.y;
    return q.righe[static_cast<size_t>(documento - 1)][static_cast<size_t>(c.riga)];
}

// Builds a filled-in sample of a field, to size its box and place the dividers. A code of 11 boxes
// takes 11 characters and 16 blanks, 27 wide; Rifila removes the gaps after the last X.
std::string Campione(ModoCampo modo, int caselle) {
    switch (modo) {
    case ModoCampo::Codice: return Rifila(Spazia(std::string(static_cast<size_t>(caselle), 'X'), 16, 15));
    case ModoCampo::Data: return SpaziaData("XXXXXXXX", 4);
    case ModoCampo::DataStretta: return SpaziaData("XXXXXXXX", 3);
    default: return std::string(static_cast<size_t>(std::max(1, caselle)), 'X');
    }
}

void Intestazione(Disegno& d, const std::string& titolo) {
    d.testo(10, 15.5, titolo, 7);
    d.testo(10, 10, "Codice fiscale", 7);
    Casella(d, 40, 10, 0, 16, {}, true);
    // Cuts the title at its second blank: QUADRO TA - Riepilogo gives QUADRO TA.
    d.testo(75, 10, titolo.substr(0, titolo.find(' ', titolo.find(' ') + 1)), 7);
    d.testo(138, 10, "Mod. N.", 7);
    const std::string modulo = Spazia("XXXXXXXX", 8, 7);
    Casella(d, 153, 10, 0, static_cast<int>(modulo.size()), modulo);
}

// Counted from 0, the code is columns 1 to 16 and the module number 17 to 24; substr throws if the
// record is shorter than 17.
void ValoriIntestazione(Disegno& d, std::string_view record) {
    Scrivi(d, 40, 10, std::string(record.substr(1, 16)));
    Scrivi(d, 153, 10, Spazia(record.substr(17, 8), 8, 7));
}

// Returns 0 for anything but three digits between 1 and massimo, and the caller takes 0 as a unit
// to skip.
int Numero3(std::string_view t, int massimo) {
    if (t.size() != 3 || t.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    const int n = std::atoi(std::string(t).c_str());
    return n >= 1 && n <= massimo ? n : 0;
}

// A D record's page: the section's frame for its documents, the header's values, the units' values.
void PaginaQuadro(Disegno& d, std::string_view record, const QuadroModello& q) {
    const std::string titolo = q.titolo;
    Intestazione(d, titolo);
    const int documenti = static_cast<int>(q.righe.size());
    // The frames of all documents come before any value, matching the document's fondo followed by
    // its elementi.
    for (int doc = 1; doc <= documenti; ++doc) {
        char etichetta[16];
        std::snprintf(etichetta, sizeof etichetta, "%s%03d", q.sezione, doc);
        d.testo(8, q.righe[static_cast<size_t>(doc - 1)].front(), etichetta, 7);
        for (const CampoQuadro& c : q.campi) {
            const double y = YCampo(q, doc, c);
            if (c.modo == ModoCampo::Importo) {
                // Importo right-aligns over larghezzaImporti characters, so the box covers the
                // last 12 of them.
                Casella(d, c.x, y, q.larghezzaImporti - 12, 12, {}, false, c.numero);
            } else {
                const std::string campione = Campione(c.modo, c.caselle);
                Casella(d, c.x, y, 0, static_cast<int>(campione.size()), campione, false, c.numero);
            }
        }
    }
    ValoriIntestazione(d, record);
    // Walks 75 units, the last from column 1865 to 1888. Blank ones fail Numero3 and are skipped.
    for (size_t colonna = 89; colonna + 24 <= 1890; colonna += 24) {
        const std::string_view u = record.substr(colonna, 24);
        // The upper limit keeps documento within q.righe, which YCampo indexes without a check.
        const int documento = Numero3(u.substr(2, 3), documenti), numero = Numero3(u.substr(5, 3), 999);
        if (documento == 0 || numero == 0) continue;
        const std::string valore = Rifila(u.substr(8, 16));
        for (const CampoQuadro& c : q.campi) {
            if (c.numero != numero) continue;
            std::string t;
            switch (c.modo) {
            case ModoCampo::Codice: t = Spazia(valore, 16, 15); break;
            case ModoCampo::Data: t = SpaziaData(valore, 4); break;
            case ModoCampo::DataStretta: t = SpaziaData(valore, 3); break;
            case ModoCampo::Flag: t = valore == "1" ? "X" : ""; break;
            case ModoCampo::Importo: t = Importo(valore, q.larghezzaImporti); break;
            default: t = valore;
            }
            Scrivi(d, c.x, YCampo(q, documento, c), std::move(t));
            break;
        }
    }
}

// The whole print in plain C++; false for a file that is not a communication.
bool StampaSemplice(const char* percorso, Disegno& d) {
    std::FILE* f = std::fopen(percorso, "rb");
    if (!f) return false;
    std::vector<char> buffer(kLunghezzaRecordComunicazione + 4);
    // riga points into the one buffer, so it is valid until the next leggi. CR and LF are
    // stripped, and false means end of file or a read error.
    auto leggi = [&](std::string_view& riga) {
        if (!std::fgets(buffer.data(), static_cast<int>(buffer.size()), f)) return false;
        size_t n = std::strlen(buffer.data());
        while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r')) --n;
        riga = std::string_view(buffer.data(), n);
        return true;
    };
    std::string_view riga;
    bool ok = leggi(riga) && riga.substr(15, 5) == "NSP00" && riga.substr(529, 3) == "F10";
    if (ok) {
        d.nuovaPagina();
        d.testo(20, 30, "COMUNICAZIONE OPERAZIONI IVA - SPESOMETRO", 14);
        d.testo(20, 42, "Informativa sul trattamento dei dati personali", 11);
        d.riquadro(15, 20, 180, 260);
        ok = leggi(riga) && !riga.empty() && riga[0] == 'B';
    }
    if (ok) {
        d.nuovaPagina();
        d.testo(10, 15.5, "FRONTESPIZIO", 7);
        for (const CampoFrontespizio& c : CampiFrontespizio()) {
            d.testo(c.x - MargineBox, c.y - SopraBox - 2.2, c.etichetta, 5);
            Casella(d, c.x, c.y, 0, c.caselle);
            Scrivi(d, c.x, c.y, std::string(riga.substr(static_cast<size_t>(c.colonna - 1), static_cast<size_t>(c.lunghezza))));
        }
        // A page is kept open ahead of the next record: a D record fills it and opens another, and
        // the E record lands on the one left after the last D. With 1,000 D records that makes 2 +
        // 1 + 1000 = 1,003 pages.
        d.nuovaPagina();
        while (leggi(riga)) {
            if (riga.empty()) continue;
            if (riga[0] == 'D') {
                // Columns 89 and 90 hold the section of the first unit, and it picks the frame for
                // the whole page.
                for (const QuadroModello& q : QuadriModello())
                    if (riga.substr(89, 2) == q.sezione) {
                        PaginaQuadro(d, riga, q);
                        d.nuovaPagina();
                        break;
                    }
            } else if (riga[0] == 'E') {
                Intestazione(d, "QUADRO TA - Riepilogo");
                ValoriIntestazione(d, riga);
                for (const CampoTotali& c : CampiTotali()) {
                    Casella(d, c.x, c.y, 6, 10);
                    for (size_t colonna = 89; colonna + 24 <= 1890; colonna += 24)
                        if (riga.substr(colonna + 2, 6) == c.codice) Scrivi(d, c.x, c.y, Rifila(riga.substr(colonna + 8, 16)));
                }
            }
        }
    }
    std::fclose(f);
    return ok;
}

// Whether the twin's section pages hold the document's elements: kinds, places and texts, in order.
bool StesseQuadri(const DocumentoReport& doc, const Disegno& d) {
    if (doc.numeroPagine() != static_cast<int>(d.pagine.size())) return false;
    // Pages 0, 1 and the last are left out, so with 1,003 pages the loop compares 2 to 1001.
    for (int p = 2; p + 1 < doc.numeroPagine(); ++p) {
        const auto elementi = doc.pagine()[p].fondo + doc.pagine()[p].elementi;
        const Pagina& semplice = d.pagine[static_cast<size_t>(p)];
        if (elementi.size() != static_cast<qsizetype>(semplice.size())) return false;
        for (size_t i = 0; i < semplice.size(); ++i) {
            const ElementoReport& e = elementi[static_cast<qsizetype>(i)];
            const Elemento& s = semplice[i];
            const int tipo = e.tipo == ElementoReport::Tipo::Testo ? 0 : e.tipo == ElementoReport::Tipo::Riquadro ? 1 : 2;
            if (tipo != s.tipo || std::fabs(e.x - s.x) > 1e-9 || std::fabs(e.y - s.y) > 1e-9 ||
                e.testo.toStdString() != s.testo)
                return false;
        }
    }
    return true;
}

void BM_SQLite_StampaComunicazione(benchmark::State& state) {
    const QByteArray percorso = file().percorso.toLocal8Bit();
    DocumentoReport doc;
    Disegno prova;
    // The order counts: StesseQuadri needs both results filled by the calls before it.
    if (StampaComunicazione(file().percorso, doc).tipo != EsitoReport::Tipo::Pronto ||
        !StampaSemplice(percorso.constData(), prova) || !StesseQuadri(doc, prova)) {
        state.SkipWithError("the plain pages differ from the document's");
        return;
    }
    for (auto _ : state) {
        Disegno d;
        // Starts from a new Disegno, since pages are appended and would pile up past 1,003.
        if (!StampaSemplice(percorso.constData(), d) || d.pagine.size() != RecordD + 3) state.SkipWithError("print failed");
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_SQLite_StampaComunicazione)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
