// What an editor's document weighs as its files keep it, measured without writing them: the pictures at the
// bytes a file writes them with, and the whole file as its reader counts it against the file cap.
#pragma once

#include <QtGlobal>

#include <algorithm>

class QString;
class QTextCursor;
class QTextDocument;

namespace plimo {

// A picture of the editor as a file keeps it: its bytes and its points.
struct PesoImmagine {
    qint64 byte = 0;
    qint64 punti = 0;
};

// The picture `nome` of `doc`. Every picture of the program has a name of its own for the whole run, so what
// was measured once is kept by name.
PesoImmagine PesoImmagineDi(const QTextDocument& doc, const QString& nome);

// How a document is kept: a page (a notecard, a notebook page, an agenda day, a party's note) is stored as RTF
// alone; a document (the word processor's, and one shown in no editor) may be saved in any of the word
// processor's formats, HTML included.
enum class Conservazione { Documento, Pagina };
void ImpostaConservazione(QTextDocument& doc, Conservazione conservazione);
Conservazione ConservazioneDi(const QTextDocument& doc);

// The file a document is saved as, a little over rather than under, as its reader counts it against the file
// cap: `rtf` for an own document or RTF (each character as the writer writes it, each picture at its bytes
// and the line ends that part them), `html` for HTML as the editor writes it (each picture at its bytes).
struct PesoFile {
    qint64 rtf = 0;
    qint64 html = 0;
    bool pagina = false;  // kept as a page: only its RTF is ever written
    qint64 maggiore() const { return std::max(rtf, html); }
    // What the document's own saves write at most, held to the file cap: a page's RTF, a document's larger file.
    qint64 misura() const { return pagina ? rtf : maggiore(); }
    PesoFile& operator+=(const PesoFile& altro) {
        rtf += altro.rtf;
        html += altro.html;
        return *this;
    }
};

// The whole document, kept as ConservazioneDi tells: one pass over its text, paragraphs, pieces and tables; no
// picture encoded again.
PesoFile PesoFileDelDocumento(const QTextDocument& doc);

// What typing `testo` at `cursore` adds: its characters, each paragraph it begins as heavy as the one it
// stands in, and the pieces it may begin or part.
PesoFile PesoDelBattuto(const QTextCursor& cursore, const QString& testo);

}  // namespace plimo
