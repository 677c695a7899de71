/*
 * Turns one in-memory sheet into an xlsx file through libxlsxwriter. ScriviCartellaXlsx opens a
 * workbook on a temporary file, sets its title and adds a sheet, and a Scrittore then fills in
 * cells, column widths and row heights. Formats are created on demand and shared between cells of
 * equal style. View and print settings follow, and workbook_close then produces the file, so the
 * rename onto the destination has to come last. The first library error is the one reported, and
 * the destination is replaced only when there was none.
 */
#include "common/foglio/foglio_dati.h"
#include "common/foglio/formato_numero.h"
#include "common/foglio/xlsx.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace plimo {

namespace {

// The longest text a cell of a workbook holds, and the longest header or footer.
constexpr qsizetype MaxTestoCella = 32767;
// Kept below the format's limit of 255 characters so that the "&C" prefix added by Intestazione
// still fits: 250 + 2 = 252.
constexpr qsizetype MaxIntestazione = 250;

// The library reads a colour of 0 as "not set" and has a separate constant for black, so plain RGB
// 0 must be mapped to it.
lxw_color_t Colore(quint32 rgb) { return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb); }

// A sheet name that workbooks accept: none of []:*?/\, at most 31 characters, no apostrophe at either end.
QString NomeFoglioValido(const QString& nome) {
    QString n;
    for (const QChar c : nome)
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.isPrint()) n += c;
    // The cut comes before the apostrophes are stripped, because shortening the name can leave an
    // apostrophe as its new last character.
    n = n.left(31);
    while (n.startsWith(u'\'')) n.remove(0, 1);
    while (n.endsWith(u'\'')) n.chop(1);
    // Only the test trims: a name of nothing but spaces gets the fallback, while spaces around
    // other text are kept.
    return n.trimmed().isEmpty() ? QStringLiteral("Foglio1") : n;
}

QString Intestazione(const QString& testo) {
    QString t = testo;
    // In header text "&" starts a control code, so a literal one is doubled: "A&B" becomes "A&&B".
    // Doubling precedes the cut because the limit applies to the lengthened text.
    t.replace(u'&', QStringLiteral("&&"));
    while (t.size() > MaxIntestazione) {
        t.chop(1);
        if (t.endsWith(u'&') && !t.endsWith(QStringLiteral("&&"))) t.chop(1);
    }
    // "&C" puts the text in the centre section of the header or footer.
    return QStringLiteral("&C") + t;
}

// Writes the content of one sheet into an open workbook. It keeps only a reference to the sheet
// and a pointer to the workbook, so both must outlive it. The cached formats belong to the
// workbook, which frees them in workbook_close.
class Scrittore {
public:
    Scrittore(const FoglioDati& foglio, lxw_workbook* wb) : foglio_(foglio), wb_(wb) {}

    // Returns the workbook format for a style, creating it the first time. The style is flattened
    // into a string key, so any property that comes to affect the format must also be added to the
    // key, or cells with different styles would share one format.
    lxw_format* formato(const StileCella& s) {
        // A cell without a font of its own takes the sheet's default, and the key is built from
        // the resolved font, so both ways of asking for the same font share a format.
        const CarattereCella c = s.carattere.value_or(foglio_.caratterePredefinito());
        QStringList parti{c.nome, QString::number(c.dimensione), QString::number(c.grassetto), QString::number(c.corsivo),
                          QString::number(c.sottolineato), QString::number(c.barrato), QString::number(c.colore),
                          s.formatoNumero, QString::number(s.orizzontale), QString::number(s.verticale),
                          QString::number(s.aCapo), QString::number(s.motivo), QString::number(s.colorePrimoPiano),
                          QString::number(s.coloreSfondo)};
        for (const LineaBordo* l : {&s.sinistra, &s.destra, &s.sopra, &s.sotto})
            parti << QString::number(l->stile) << QString::number(l->colore);
        // The separator keeps neighbouring fields apart: without it "1","12" and "11","2" would
        // give the same key.
        const QString chiave = parti.join(QChar(0x1F));
        // A missing key yields a null pointer, which means the format has still to be built.
        if (lxw_format* f = formati_.value(chiave)) return f;
        lxw_format* f = workbook_add_format(wb_);
        format_set_font_name(f, c.nome.toUtf8().constData());
        format_set_font_size(f, c.dimensione);
        if (c.grassetto) format_set_bold(f);
        if (c.corsivo) format_set_italic(f);
        if (c.sottolineato) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (c.barrato) format_set_font_strikeout(f);
        if (c.colore != 0) format_set_font_color(f, Colore(c.colore));
        if (!FormatoGenerale(s.formatoNumero)) format_set_num_format(f, FormatoPerFile(s.formatoNumero).toUtf8().constData());
        const std::pair<const LineaBordo*, std::pair<void (*)(lxw_format*, uint8_t), void (*)(lxw_format*, lxw_color_t)>>
            lati[] = {{&s.sinistra, {format_set_left, format_set_left_color}},
                      {&s.destra, {format_set_right, format_set_right_color}},
                      {&s.sopra, {format_set_top, format_set_top_color}},
                      {&s.sotto, {format_set_bottom, format_set_bottom_color}}};
        for (const auto& [linea, funzioni] : lati) {
            // A side without a line gets neither style nor colour. Its colour still enters the
            // key, which at worst creates a duplicate format.
            if (linea->stile <= 0) continue;
            funzioni.first(f, uint8_t(linea->stile));
            funzioni.second(f, Colore(linea->colore));
        }
        // The sheet's codes run one ahead of the library's: 2 becomes 1 (left), 3 becomes 2
        // (centre), 7 becomes 6 (centre across). Other values leave the default alignment.
        if (s.orizzontale >= 2 && s.orizzontale <= 7) format_set_align(f, uint8_t(s.orizzontale - 1));
        if (s.verticale == 1) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (s.verticale == 2) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (s.aCapo) format_set_text_wrap(f);
        if (s.motivo == 1) {
            // libxlsxwriter writes a solid fill's colour given as the background one in the file's place for it.
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, Colore(s.colorePrimoPiano));
        } else if (s.motivo > 1) {
            format_set_pattern(f, uint8_t(s.motivo));
            format_set_fg_color(f, Colore(s.colorePrimoPiano));
            format_set_bg_color(f, Colore(s.coloreSfondo));
        }
        formati_.insert(chiave, f);
        return f;
    }

    // Writes cells, then widths and heights. A failing call does not stop the rest: annota keeps
    // the first error and later ones are ignored.
    lxw_error scrivi(lxw_worksheet* ws) {
        lxw_error esito = LXW_NO_ERROR;
        auto annota = [&](lxw_error e) {
            if (esito == LXW_NO_ERROR) esito = e;
        };
        foglio_.perOgniCella([&](int riga, int colonna, const CellaFoglio& c) {
            // Sheet rows and columns count from 1, the library's from 0, so cell (1, 1) goes to
            // (0, 0). The target types are unsigned, so a 0 here would wrap to a huge index.
            const lxw_row_t r = lxw_row_t(riga - 1);
            const lxw_col_t k = lxw_col_t(colonna - 1);
            lxw_format* f = formato(c.stile);
            switch (c.tipo) {
            case CellaFoglio::Tipo::Vuota:
                // An empty cell is still written so that its borders and fill reach the file.
                annota(worksheet_write_blank(ws, r, k, f));
                break;
            case CellaFoglio::Tipo::Numero:
                annota(worksheet_write_number(ws, r, k, c.numero, f));
                break;
            case CellaFoglio::Tipo::Testo:
                // The library refuses longer strings with an error, so the text is cut first,
                // while it is still counted in characters and not in UTF-8 bytes.
                annota(worksheet_write_string(ws, r, k, c.testo.left(MaxTestoCella).toUtf8().constData(), f));
                break;
            case CellaFoglio::Tipo::Formula:
            case CellaFoglio::Tipo::FormulaEsterna: {
                // The formula object is dereferenced only for Formula, which must therefore have
                // one; FormulaEsterna carries its source in the cell's text.
                const QByteArray testo =
                    (u'=' + (c.tipo == CellaFoglio::Tipo::Formula ? c.formula->testo() : c.testo)).toUtf8();
                // The library does not calculate formulas, so the last known result is stored
                // beside the formula for programs that show it without recalculating. An empty
                // result takes the numeric path, and whatever is not a number is stored as text.
                if (c.valore.tipo == ValoreCella::Tipo::Numero || c.valore.vuoto())
                    annota(worksheet_write_formula_num(ws, r, k, testo.constData(), f, c.valore.numero));
                else
                    annota(worksheet_write_formula_str(ws, r, k, testo.constData(), f,
                                                       c.valore.testo.left(MaxTestoCella).toUtf8().constData()));
                break;
            }
            }
        });
        // Widths are held in 1/256 of a character: 2560 becomes 10.
        for (const auto& [colonna, larghezza] : foglio_.larghezze())
            annota(worksheet_set_column(ws, lxw_col_t(colonna - 1), lxw_col_t(colonna - 1), larghezza / 256.0, nullptr));
        // Heights are held in twentieths of a point, so 300 becomes 15 points; 409 is the tallest
        // row the format allows.
        for (const auto& [riga, altezza] : foglio_.altezze())
            annota(worksheet_set_row(ws, lxw_row_t(riga - 1), std::min(altezza / 20.0, 409.0), nullptr));
        return esito;
    }

private:
    const FoglioDati& foglio_;
    lxw_workbook* wb_;
    QHash<QString, lxw_format*> formati_;
};

}  // namespace

// Returns false on failure, with a message in errore unless that pointer is null. An existing file
// at percorso stays as it was until the final rename.
bool ScriviCartellaXlsx(const FoglioDati& foglio, const QString& percorso, QString* errore) {
    auto fallisce = [&](const QString& perche) {
        if (errore) *errore = perche;
        return false;
    };
    const QFileInfo destinazione(percorso);
    if (!destinazione.dir().exists())
        return fallisce(QStringLiteral("La cartella %1 non esiste.").arg(QDir::toNativeSeparators(destinazione.path())));
    // The workbook is written beside its destination under a temporary name, then put in its place.
    QTemporaryFile provvisorio(destinazione.dir().filePath(QStringLiteral(".plimo-XXXXXX.xlsx")));
    if (!provvisorio.open())
        return fallisce(QStringLiteral("Impossibile scrivere nella cartella %1.")
                            .arg(QDir::toNativeSeparators(destinazione.path())));
    const QString nomeProvvisorio = provvisorio.fileName();
    // Closing leaves the file on disk, so its unique name stays reserved while the library writes
    // to it. The object removes the file when it goes out of scope, which cleans up after the
    // failing returns below.
    provvisorio.close();

    lxw_workbook* wb = workbook_new(QFile::encodeName(nomeProvvisorio).constData());
    if (!wb) return fallisce(QStringLiteral("Impossibile creare il file %1.").arg(QDir::toNativeSeparators(percorso)));
    // The properties structure takes a non-const char pointer, hence a named, modifiable array
    // that lives through the call.
    QByteArray titolo = foglio.titolo().toUtf8();
    lxw_doc_properties proprieta{};
    proprieta.title = titolo.data();
    workbook_set_properties(wb, &proprieta);
    lxw_worksheet* ws = workbook_add_worksheet(wb, NomeFoglioValido(foglio.nomeFoglio()).toUtf8().constData());
    lxw_error esito = ws ? Scrittore(foglio, wb).scrivi(ws) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (ws) {
        worksheet_set_zoom(ws, uint16_t(std::clamp(int(foglio.zoom()), 10, 400)));
        worksheet_gridlines(ws, foglio.grigliaVisibile() ? (foglio.grigliaStampata() ? LXW_SHOW_ALL_GRIDLINES
                                                                                      : LXW_SHOW_SCREEN_GRIDLINES)
                                                         : (foglio.grigliaStampata() ? LXW_SHOW_PRINT_GRIDLINES
                                                                                      : LXW_HIDE_ALL_GRIDLINES));
        if (!foglio.intestazione().isEmpty())
            worksheet_set_header(ws, Intestazione(foglio.intestazione()).toUtf8().constData());
        if (!foglio.piePagina().isEmpty())
            worksheet_set_footer(ws, Intestazione(foglio.piePagina()).toUtf8().constData());
        if (foglio.orizzontale()) worksheet_set_landscape(ws);
        const Intervallo s = foglio.selezione();
        worksheet_set_selection(ws, lxw_row_t(s.riga1 - 1), lxw_col_t(s.colonna1 - 1), lxw_row_t(s.riga2 - 1),
                                lxw_col_t(s.colonna2 - 1));
    }
    // This writes the file and frees the workbook with its sheet and formats, so it must run even
    // after an earlier error, and wb and ws must not be used afterwards.
    const lxw_error chiusura = workbook_close(wb);
    if (esito == LXW_NO_ERROR) esito = chiusura;
    if (esito != LXW_NO_ERROR)
        return fallisce(QStringLiteral("Impossibile scrivere il file %1 (%2).")
                            .arg(QDir::toNativeSeparators(percorso), QString::fromUtf8(lxw_strerror(esito))));
    std::error_code ec;
    // Unlike QFile::rename, this replaces an existing file; the error_code overload reports
    // failure without throwing.
    std::filesystem::rename(QFile::encodeName(nomeProvvisorio).toStdString(), QFile::encodeName(percorso).toStdString(), ec);
    if (ec)
        return fallisce(QStringLiteral("Impossibile sostituire il file %1: forse è aperto in un altro programma.")
                            .arg(QDir::toNativeSeparators(percorso)));
    return true;
}

}  // namespace plimo
