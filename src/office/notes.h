// The notebook and the notecards: their record names in the installation-wide archive `nn`, which pages the
// two facing boxes of the notebook show and store, the notes parameters (record "1" of `parnot`) with each
// window's half, and the colours as the records keep them (0x00BBGGRR).
#pragma once

#include "archive/errore_archivio.h"
#include "office/pagine_in_sottofondo.h"

#include <QList>
#include <QString>

namespace plimo {

inline constexpr int SchedeNotebook = 5;
inline constexpr int PagineScheda = 10;
inline constexpr int SchedeNotecards = 8;

// "1" + tab + page in two digits ("1307"); "2" + card + "00" ("2300").
QString NomePaginaNotebook(int scheda, int pagina);
QString NomeNotecard(int scheda);

// What one box of the notebook does when the book reports tab `scheda` and page `pagina`: whether it loads
// a page (`mostra`, else it keeps what it shows) and under which name its changes are stored (`registra`,
// empty when they are not: the box is then read-only).
struct FacciataNotebook {
    QString mostra;
    QString registra;
    bool cambia() const { return !mostra.isEmpty(); }
};
FacciataNotebook FacciataSinistra(int scheda, int pagina);
FacciataNotebook FacciataDestra(int scheda, int pagina);

// Opens and closes `nn` for the notebook or the notecards window, which keep it open while they are open
// (both may be open at once: it closes when the last one closes).
ErroreArchivio ApriPagineNotes();
void ChiudiPagineNotes();

// Reads the page `nome` of `nn` (empty when it has none) / writes it; an empty text deletes its record. Each
// first waits for the writes of the page made apart.
ErroreArchivio LeggiPaginaNotes(const QString& nome, QString& testoRtf);
ErroreArchivio RegistraPaginaNotes(const QString& nome, const QString& testoRtf, bool vuota);
// The write of the page `nome` made apart (pagine_in_sottofondo.h), prepared while `nn` is open.
ErroreArchivio PreparaScritturaPaginaNotes(const QString& nome, ScritturaDiPagina& scrittura);

// A colour as the records keep it (0x00BBGGRR) to 0x00RRGGBB and back: the same swap both ways.
quint32 ConvertiColoreWindows(quint32 colore);

// One tab or card of the notes parameters; colours as 0x00RRGGBB.
struct SchedaNotes {
    quint32 colore = 0;
    QString etichetta;
    int coloreEtichetta = 2;  // 1 white, 2 black
};
struct ParametriNotes {
    QList<SchedaNotes> notebook;   // five tabs
    QList<SchedaNotes> notecards;  // eight cards
    quint32 copertina = 0;
};

// Reads record "1" of `parnot` (opening and closing it).
ErroreArchivio LeggiParametriNotes(ParametriNotes& p);
// Saves the notebook's half (with the cover) or the notecards' half of `p`: record "1" is read again and
// every field the half does not set keeps its stored value; a failed read stops the save. On success `p`
// holds the record as read back.
ErroreArchivio SalvaParametriNotes(ParametriNotes& p, bool notebook);

}  // namespace plimo
