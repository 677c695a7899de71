// The agenda's pages: one page a day in the installation-wide archive `gg`, named by the day number (days
// since 30 December 1899, eight digits) followed by the user name. A page is written only when its text
// changed since it was shown, so that a page merely looked at never overwrites what another workstation
// wrote later; an emptied page loses its record.
#pragma once

#include "archive/errore_archivio.h"
#include "office/guasto_una_volta.h"
#include "office/pagine_in_sottofondo.h"

#include <QDate>
#include <QString>

#include <memory>

namespace plimo {

class ArchiviInUso;

inline constexpr int PrimoGiornoAgenda = 34700;   // 01/01/1995
inline constexpr int UltimoGiornoAgenda = 55153;  // 31/12/2050

int NumeroGiorno(const QDate& data);
QDate DataDelGiorno(int numero);
// "00034700amministratore": the day number in eight digits and the session's user name.
QString NomePaginaAgenda(int giorno);

// The pages of `gg` as the agenda window works on them. Keeps `gg` open from `apri` to `chiudi`.
class PagineAgenda {
public:
    PagineAgenda();
    ~PagineAgenda();

    // Opens `gg`, creating it when it has never existed.
    ErroreArchivio apri();
    void chiudi();

    // Reads the page of `giorno` (rich text in `testoRtf`, empty when it has no page) and makes it the page
    // that `registra` writes. A read error is answered, and the page then counts as empty. Reads and writes of a
    // day first wait for its writes made apart.
    ErroreArchivio mostra(int giorno, QString& testoRtf);
    // The page as the window shows it once loaded: what `registra` compares with.
    void mostrata(const QString& testo, const QString& testoRtf);
    // Writes the shown page when it differs from what was shown: an empty text deletes the record. A failed
    // write is answered once; further failures answer nothing until a write succeeds again.
    ErroreArchivio registra(const QString& testo, const QString& testoRtf);
    // The write of the shown page, with plain text `testo`, made apart (pagine_in_sottofondo.h); none with no
    // day shown. `registra` then writes the page it is given, whatever it was before.
    ErroreArchivio preparaScrittura(const QString& testo, ScritturaDiPagina& scrittura);
    // What to report of what a write made apart met: a run of failures once, as `registra` answers them.
    ErroreArchivio esitoScrittura(const ErroreArchivio& e);

    int giorno() const { return giorno_; }

private:
    int giorno_ = 0;
    QString testo_;
    QString testoRtf_;
    bool noti_ = true;  // testo_ and testoRtf_ hold the page as stored (not when it was written apart)
    GuastoUnaVolta guasto_;
    std::unique_ptr<ArchiviInUso> archivi_;
};

// The search of the agenda: from the page of `giorno` (excluded) forward or backward, the first page of the
// session's user whose plain text holds `testo` without regard to case, once the writes made apart are done.
// Answers the found day, the position (from 0) of the text in the page and the page's rich text; `giornoTrovato`
// 0 when nothing is found.
struct RisultatoRicercaAgenda {
    int giorno = 0;
    int posizione = 0;
    QString testoRtf;
};
ErroreArchivio CercaAgenda(int giorno, const QString& testo, bool avanti, RisultatoRicercaAgenda& trovato);

}  // namespace plimo
