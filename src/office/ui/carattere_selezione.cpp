/*
 * Opens the font dialog on what the selected text has in common and writes the dialog's values
 * back over it, and tells which single family or size a selection has. Every reading goes through
 * one template that walks the formatted pieces the selection touches and stops at the first
 * difference, each caller supplying the reader of one attribute. The two queries fall back on the
 * document's default font, while the dialog is filled from the character formats alone. The
 * writing is a merge of formats, run as a measured step when the page is an EditorRicco.
 */
#include "office/ui/carattere_selezione.h"

#include "base/servizi.h"
#include "common/ui/editor_ricco.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

namespace plimo {

namespace {

// The value of one attribute over the selection, when the whole selection has the same.
template <class T, class Leggi>
std::optional<T> uniforme(const QTextCursor& selezione, Leggi leggi) {
    QTextDocument* doc = selezione.document();
    const int inizio = selezione.selectionStart();
    const int fine = selezione.selectionEnd();
    // A bare caret covers no piece, so the format at the caret answers.
    if (inizio == fine) return leggi(selezione.charFormat());
    std::optional<T> valore;
    for (QTextBlock b = doc->findBlock(inizio); b.isValid() && b.position() < fine; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The ends are exclusive: for a selection from 5 to 10, a piece at 0 of length 5 and a
            // piece starting at 10 are both passed over.
            if (f.position() + f.length() <= inizio || f.position() >= fine) continue;
            const T v = leggi(f.charFormat());
            if (valore && *valore != v) return std::nullopt;
            valore = v;
        }
    }
    // Still empty when the stretch holds no piece, as with empty paragraphs only: callers see the
    // same answer as for a mixed selection.
    return valore;
}

QString famiglia(const QTextCharFormat& f) {
    const QStringList famiglie = f.fontFamilies().toStringList();
    return famiglie.isEmpty() ? f.font().family() : famiglie.first();
}

// The font a piece of text is drawn in: what its format sets, the document's font for the rest.
QFont carattereDisegnato(const QTextCharFormat& f, const QTextDocument& doc) { return f.font().resolve(doc.defaultFont()); }

// Text without a brush reads as 0, the same as black. The mask drops the alpha byte: 0xFF102030
// gives 0x102030.
quint32 colore(const QTextCharFormat& f) {
    return f.foreground().style() == Qt::NoBrush ? 0u : (f.foreground().color().rgb() & 0xFFFFFFu);
}

}  // namespace

std::optional<QString> FamigliaDellaSelezione(const QTextCursor& selezione) {
    // A null cursor has no document, so this test must come before the dereference below.
    if (selezione.isNull()) return std::nullopt;
    const QTextDocument& doc = *selezione.document();
    return uniforme<QString>(selezione, [&doc](const QTextCharFormat& f) {
        const QStringList famiglie = f.fontFamilies().toStringList();
        return famiglie.isEmpty() ? doc.defaultFont().family() : famiglie.first();
    });
}

std::optional<double> PuntiDellaSelezione(const QTextCursor& selezione) {
    if (selezione.isNull()) return std::nullopt;
    const QTextDocument& doc = *selezione.document();
    return uniforme<double>(selezione, [&doc](const QTextCharFormat& f) { return carattereDisegnato(f, doc).pointSizeF(); });
}

void CarattereDellaSelezione(QTextEdit& pagina, CarattereScelto& d, quint32* coloreDialogo) {
    const QTextCursor sel = pagina.textCursor();
    if (auto v = uniforme<QString>(sel, famiglia)) d.famiglia = *v;
    // A font sized in pixels reports -1 points: the size already in `d` then stays.
    if (auto v = uniforme<double>(sel, [](const QTextCharFormat& f) { return f.font().pointSizeF(); }); v && *v > 0)
        d.punti = *v;
    if (auto v = uniforme<bool>(sel, [](const QTextCharFormat& f) { return f.font().bold(); })) d.grassetto = *v;
    if (auto v = uniforme<bool>(sel, [](const QTextCharFormat& f) { return f.fontItalic(); })) d.corsivo = *v;
    if (auto v = uniforme<bool>(sel, [](const QTextCharFormat& f) { return f.fontStrikeOut(); })) d.barrato = *v;
    if (auto v = uniforme<bool>(sel, [](const QTextCharFormat& f) { return f.fontUnderline(); })) d.sottolineato = *v;
    if (coloreDialogo) {
        if (auto v = uniforme<quint32>(sel, colore)) *coloreDialogo = *v;
        servizi().scegliCarattereEColore(d, *coloreDialogo);
    } else {
        servizi().scegliCarattere(d);
    }
    QTextCharFormat formato;
    formato.setFontFamilies({d.famiglia});
    if (d.punti > 0) formato.setFontPointSize(d.punti);
    formato.setFontWeight(d.grassetto ? QFont::Bold : QFont::Normal);
    formato.setFontItalic(d.corsivo);
    formato.setFontStrikeOut(d.barrato);
    formato.setFontUnderline(d.sottolineato);
    if (coloreDialogo) formato.setForeground(QColor::fromRgb(*coloreDialogo & 0xFFFFFFu));
    // Set over a selection, it may part the pieces it falls in: a rich page measures what it leaves.
    const auto applica = [&] {
        // `c` is a copy of the editor's cursor. With a bare caret it is the merge into the
        // editor's current format that letters typed next take.
        QTextCursor c = pagina.textCursor();
        c.mergeCharFormat(formato);
        pagina.mergeCurrentCharFormat(formato);
    };
    if (auto* ricca = qobject_cast<EditorRicco*>(&pagina)) ricca->passoMisurato(applica);
    else applica();
}

}  // namespace plimo
