// The files of PlimoWrite: the format chosen from a file name, the own document's header (version and page)
// in front of its RTF text, plain text in UTF-8 or Windows-1252, the page carried by an HTML file, and a write
// that replaces a file only when the new one is whole.
#pragma once

#include "office/limiti_documento.h"
#include "office/misure_pagina.h"

#include <QByteArray>
#include <QString>

namespace plimo {

enum class FormatoDocumento : qint16 { Testo = 1, Proprio = 3, Html = 4, Rtf = 5 };

// The format of `percorso` when reading it and when writing it (the last characters of the name, in capitals).
FormatoDocumento FormatoPerCaricare(const QString& percorso);
FormatoDocumento FormatoPerSalvare(const QString& percorso);
// The name a document is written under: a name whose ending is none of the known ones is an own document and
// gets ".zqw" added, so that a name such as "nota.doc" never holds what no other program reads.
QString NomePerSalvare(const QString& percorso);
// A path typed between double quotes loses them.
QString TogliVirgolette(const QString& percorso);

// The own document: version 23 (written) or 20 (older, no page record) as a 32-bit little-endian integer,
// then for version 23 the page record, then the document.
inline constexpr qint32 VersioneDocumento = 23;
inline constexpr qint32 VersioneDocumentoVecchia = 20;
inline constexpr int LunghezzaIntestazione = 28;

enum class EsitoIntestazione { Letta, VersioneErrata, PaginaErrata };
// Reads the header of an own document's bytes: the page (A4 for version 20) and the offset of the document.
// A version other than 20 and 23, or a page the page dialog would refuse, is not a document of ours.
EsitoIntestazione LeggiIntestazione(const QByteArray& dati, RecPagina& pagina, int& inizio);
QByteArray ScriviIntestazione(const RecPagina& pagina);

// Plain text: in the encoding its byte-order mark names (UTF-8, UTF-16 either way), else UTF-8 when the bytes
// are valid UTF-8, Windows-1252 otherwise.
QString DecodificaTesto(const QByteArray& dati);
// Windows-1252 of one character (0 when it has none).
char Cp1252Di(QChar c);
QChar DaCp1252(uchar b);

// The page kept by an HTML file of ours, in a meta element of its head.
QString HtmlConPagina(const QString& html, const RecPagina& pagina);
bool PaginaDaHtml(const QString& html, RecPagina& pagina);

// The largest file that is read (an RTF, HTML or text document, a picture).
inline constexpr qint64 DimensioneMassimaFile = 32 * 1024 * 1024;
// Reads a whole regular file, refusing one above `massimo` bytes (File in `superato`). A device, a pipe or a
// socket is never opened (NonFile in `superato`): it could be read without end or keep the program waiting.
// False when it cannot be read.
bool LeggiFile(const QString& percorso, QByteArray& dati, qint64 massimo = DimensioneMassimaFile,
               LimiteSuperato* superato = nullptr);
// Reads what an address of an HTML document names: a data address (base64 or not), or a regular file by its
// path or "file:" address, a relative one in `cartella`. Any other address (another scheme, a device, a
// missing file) gives false; one beyond `massimo` bytes gives false with ByteImmagine in `superato`.
bool LeggiIndirizzo(const QString& indirizzo, const QString& cartella, qint64 massimo, QByteArray& dati,
                    LimiteSuperato* superato = nullptr);
// Writes a document: a new file beside `percorso`, put in its place only when whole (the old file stays
// untouched on failure). False on failure.
bool ScriviDocumento(const QString& percorso, const QByteArray& dati);

}  // namespace plimo
