// The page of a box (a notes page, an agenda's day) as it is stored at every change, read back first, and kept
// quick on a page at its caps. What a picture costs (its text as the RTF writer writes it, what that text adds
// to the reader's measures, its points) is worked out once and kept while the page holds the picture; the page
// is then written with a short stand-in in each picture's place, and that is read back through the page's
// reader with the caps less what the pictures take: the same answer as reading back the whole page, without
// writing and reading its pictures again. The whole text is put together only when it is written to the
// archive. A page read from its editor (LeggiDocumento) is prepared on any thread: a large page is prepared and
// written on the writes' thread (RegistrazionePagina), each by a copy of the box's ScritturaPagina.
#pragma once

#include "office/documento_testo.h"
#include "office/limiti_documento.h"
#include "office/pagina_rileggibile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QTextDocument;

namespace plimo {

struct ImmagineScritta;

// A page prepared for the archive, read back already: its RTF text is put together on demand.
class PaginaPreparata {
public:
    // Whether it holds a page (none before a page is prepared, and after a refusal).
    bool valida() const { return valida_; }
    // The size of its RTF text, in characters.
    qint64 dimensione() const;
    // Its RTF text as the archive keeps it.
    QString testo() const;
    // What tells it from another page prepared by the same pictures' work, without its whole text: two pages
    // with the same mark are the same page.
    QByteArray segno() const;

private:
    friend class ScritturaPagina;
    struct Posto {
        qsizetype inizio;  // where the stand-in's text starts in the page written with stand-ins
        std::shared_ptr<const ImmagineScritta> immagine;
    };
    bool valida_ = false;
    QByteArray scritta_;          // the page as written, a stand-in in the place of each picture kept
    std::vector<Posto> posti_;    // the stand-ins, in the order of the text
};

// The pictures' work of one box, from one change of its page to the next. A copy carries that work with it; one
// object is used on one thread at a time.
class ScritturaPagina {
public:
    // Read back within `limiti`, those of a page unless told.
    explicit ScritturaPagina(const LimitiDocumento& limiti = LimitiPagina());
    ~ScritturaPagina();
    ScritturaPagina(const ScritturaPagina&);
    ScritturaPagina& operator=(const ScritturaPagina&);

    // The page of `doc` as it is stored, read back through the reader and caps that show a page: when it would
    // not open again, a page not valid and the warning in `motivo`.
    PaginaPreparata prepara(const QTextDocument& doc, QString& motivo);
    // The same for a page as read from its editor (LeggiDocumento).
    PaginaPreparata prepara(DocumentoTesto d, QString& motivo);

private:
    std::shared_ptr<const ImmagineScritta> immagine(const QByteArray& byte);

    LimitiDocumento limiti_;
    QByteArray segno_;  // the start of every stand-in, drawn at random: no page's text holds it
    // The pictures of the page as last prepared, by the address of their bytes (held by them, so that the
    // address names those bytes as long as they are kept).
    QHash<const char*, std::shared_ptr<const ImmagineScritta>> immagini_;
};

}  // namespace plimo
