// The PlimoWrite document as the editor holds it (a QTextDocument) and as the files keep it: the conversion
// to and from the window-free document of office/documento_testo.h, the address fields marked on the text,
// and the reading and writing of a file in each format.
#pragma once

#include "office/campi.h"
#include "office/documento_testo.h"
#include "office/file_documento.h"
#include "office/limiti_documento.h"

#include <QImage>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextDocument>

#include <optional>

class QMimeData;
class QTextCursor;
class QTextEdit;

namespace plimo {

// The character property that marks an address field: every field has its own number, so that two fields
// side by side stay two.
inline constexpr int ProprietaCampo = QTextFormat::UserProperty + 1;

// Lengths in the editor are pixels at 96 per inch: 15 twips each.
inline constexpr double TwipPerPixel = 15.0;

// What the pictures (and the style sheets and backgrounds) of a document took so far, against the caps.
struct ContoImmagini {
    int immagini = 0;
    qint64 byte = 0;
    qint64 pixel = 0;   // as decoded
    qint64 byteStili = 0;
    int regoleStili = 0;
};

// A picture as the editor keeps it: decoded once, its longer side within the cap, drawn from the decoded
// picture at every paint; `dati` holds the bytes it came with (PNG or JPEG) when it was kept at their size.
struct ImmagineDocumento {
    QImage immagine;
    QByteArray dati;
};

// Decodes the bytes of a picture once: its points, as decoded whatever its header says, within the cap of one
// picture and, with what `conto` holds, of all the pictures of the document (the decoding itself given no more
// memory than that); a picture larger than the kept side is scaled down as it is decoded, a JPEG of more
// scans than the cap refused. Nothing, with the cap in `superato`, beyond a cap; nothing, and no cap, for bytes
// that are no picture.
std::optional<ImmagineDocumento> DecodificaImmagine(const QByteArray& dati, const LimitiDocumento& limiti,
                                                    ContoImmagini& conto, LimiteSuperato* superato = nullptr);

// The bytes the picture `nome` of `doc` is written with in a file (those it came with, or the picture as it is
// kept written as PNG or JPEG); empty when the document has none by that name.
QByteArray ByteImmagineScritta(const QTextDocument& doc, const QString& nome);

// A picture that is missing, or whose bytes cannot be drawn: an empty point, so that the editor never looks for
// the picture by its name.
const QImage& ImmagineMancante();

// The document of the word processor's editor. Whatever the text names (a picture, a style sheet, a
// background of an HTML file, or of HTML pasted in) comes from a data address or a regular file, read by the
// program's own reader within the caps, pictures decoded once; any other address gives a missing picture or
// an empty style sheet. Nothing is ever left to Qt to open.
class DocumentoScrittura : public QTextDocument {
public:
    explicit DocumentoScrittura(QObject* parent = nullptr) : QTextDocument(parent) {}
    // The folder of the file being loaded (its relative addresses stand in it), and what its pictures took
    // of the caps.
    void iniziaCaricamento(const QString& cartella, const ContoImmagini& conto);
    // Whether the document holds address fields (the word processor's): what is pasted into it keeps its
    // fields; pasted into any other editor they are plain text.
    bool tieneCampi() const { return campi_; }
    void impostaCampi(bool campi) { campi_ = campi; }

protected:
    QVariant loadResource(int tipo, const QUrl& nome) override;

private:
    QString cartella_;
    ContoImmagini conto_;
    bool campi_ = false;
};

// The document of `editor`, made a DocumentoScrittura the first time (the word processor does it as its editor
// is made).
DocumentoScrittura& DocumentoDi(QTextEdit& editor);

// Fills `doc` with `d`, its pictures decoded once within the caps; false, `doc` untouched and the cap in
// `superato`, when they go beyond one. A picture whose bytes cannot be drawn keeps its place and its bytes.
// The font `d` names becomes the document's default; with none, the editor's own.
bool RiempiDocumento(QTextDocument& doc, const DocumentoTesto& d, const LimitiDocumento& limiti = {},
                     LimiteSuperato* superato = nullptr);
// Makes the family a file names (`famiglia`) the default font of `doc`, what names no font taking it; an empty
// one gives back the editor's own default.
void ImpostaCarattereDocumento(QTextDocument& doc, const QString& famiglia);
// The document with its font: the family its file named, as named, or the family that draws the editor's
// default one (a generic name of the toolkit, "Sans Serif", named as the family it stands for, which other
// programs know). An empty paragraph right before a table that the editor does not show (one it keeps there for
// the table's sake) is no paragraph of the text, unless it parts two tables; one it shows is.
DocumentoTesto LeggiDocumento(const QTextDocument& doc);
QString CarattereDelDocumento(const QTextDocument& doc);

// The cells of a table the editor makes: 2 pixels around their text, none between them, their lines shared with
// their neighbours, unless the table stands `interna`, within a cell, where each cell draws its own.
void ImpostaCelleTabella(QTextTableFormat& f, bool interna);

// Inserts at the cursor a field whose text is `segnaposto`; what is typed after it is not part of it.
void InserisciCampo(QTextCursor& cursore, const QString& segnaposto);
// The caret of `testo` standing at the end of a field writes outside it, however it got there: run whenever
// the caret moves and before every key, input, paste or drop, since a caret that stays where it was (End at a
// line's end) takes the field's format back from the character before it.
void ScriviFuoriDalCampo(QTextEdit& testo);

// The HTML of `doc` with its address fields kept: each piece of a field carries, after its font, a font that
// exists nowhere, "plimo-campo-" and the field's number in the text (another program shows the piece in the
// font before it). With `frammento`, in the form of a part of a document (the clipboard's).
QString HtmlConCampi(const QTextDocument& doc, bool frammento = false);
// The fields marked in HTML from `da` to `a` of `doc` made fields again (with `campi`; plain text without):
// the pieces that carry, after their font, a font named "plimo-campo-" and a number, one for each field.
void CampiDaHtml(QTextDocument& doc, int da, int a, bool campi = true);

// The fields of an editor's document, numbered from 1 in the order of the text. A field given an empty text
// stays a field, with its number, so that the fields after it keep theirs: it holds one invisible mark.
class CampiTesto : public CampiNumerati {
public:
    explicit CampiTesto(QTextDocument& doc) : doc_(doc) {}
    bool seleziona(int numero) override;
    QString testo() const override;
    void impostaTesto(const QString& testo) override;
    // Takes away the fields left empty, mark and all, once the fill is over.
    void togliCampiVuoti();

private:
    struct Estensione {
        int inizio = 0, fine = 0;
    };
    QList<Estensione> estensioni() const;
    QTextDocument& doc_;
    Estensione scelta_;
};

// Reads the file `percorso` of `formato` into `doc`; `doc` is left as it was when the file cannot be read, is
// not what its name says or goes beyond a cap of the document (`superato` names it). The page attributes 0-5
// the file carries (0 where it carries none), and for an own document its page in `pagina`. Plain text is
// kept within the caps of the other formats, a line longer than a paragraph broken into paragraphs. The
// pictures of an HTML file that could not be read or drawn, left out, are named in `immaginiLasciate`.
enum class EsitoCaricamentoFile { Caricato, NonApribile, VersioneErrata, NonCaricabile };
EsitoCaricamentoFile CaricaFile(DocumentoScrittura& doc, const QString& percorso, FormatoDocumento formato,
                            int attributi[NumeroAttributiPagina], RecPagina& pagina, LimiteSuperato* superato = nullptr,
                            QStringList* immaginiLasciate = nullptr);
// Whether the bytes of a document of `formato`, about to be written, are read again as "Apri" reads them:
// through the same reader and within the same caps (`limiti`), every picture decoded, nothing written or
// shown. False, with the cap in `superato` (Danneggiato when the reader knows no cap to name), when they
// would be refused. For an editor's stored page: the RTF bytes with FormatoDocumento::Rtf and its own caps.
bool RiletturaRiuscita(const QByteArray& dati, FormatoDocumento formato, const LimitiDocumento& limiti = {},
                       LimiteSuperato* superato = nullptr);
// Writes `doc` with the page `pagina` into `percorso` in `formato`, once the bytes are read back as "Apri"
// reads them. False when they would not open again (the cap in `superato`, nothing written) or could not be
// written whole (no cap in `superato`).
bool SalvaFile(const QTextDocument& doc, const QString& percorso, FormatoDocumento formato, const RecPagina& pagina,
               LimiteSuperato* superato = nullptr);
// What a save of `doc` in `formato` leaves out, as the question before the save tells it: the pictures, the
// tables' layout and the lists' marks for plain text; a picture whose bytes are missing, a link and a
// paragraph's background for an own document or RTF. Empty when the format keeps everything the editor shows.
QString PerditeSalvando(const QTextDocument& doc, FormatoDocumento formato);
// Inserts at the cursor a text file (RTF when its name ends in "RTF"), within what the caps leave to the
// document. False when it cannot be read or goes beyond a cap (`superato` names it).
bool InserisciFile(QTextCursor& cursore, const QString& percorso, LimiteSuperato* superato = nullptr);
// What a copy of the selection puts on the clipboard: its text, and its HTML with every picture carried in it
// (a data address), so that a paste never depends on the pictures the document held when it was copied.
QMimeData* DatiDaCopiare(const QTextCursor& selezione);
// Inserts at the cursor a picture (BMP, GIF, TIFF, PNG, JPEG) at its own size, or scaled down to the kept side
// when it is larger. False when it cannot be read or goes beyond a cap of one picture.
bool InserisciImmagine(QTextCursor& cursore, const QString& percorso);
// Inserts at the cursor what is pasted or dropped: HTML as an HTML file is read (pictures only from data
// addresses and regular files, or the document's own), else RTF as an RTF file is read, else a picture as
// "Inserisci immagine" inserts it, else plain text as "Inserisci testo" does, within what the caps leave to the
// document. False, nothing inserted and the cap (if any) in `superato`, when it goes beyond a cap or holds
// nothing that can be inserted.
bool InserisciDati(QTextCursor& cursore, const QMimeData& dati, LimiteSuperato* superato = nullptr);
// Whether `dati` holds RTF, which InserisciDati reads with the program's RTF reader.
bool DatiRtf(const QMimeData& dati);

}  // namespace plimo
