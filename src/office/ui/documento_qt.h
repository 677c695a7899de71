// The PlimoWrite document as the editor holds it (a QTextDocument) and as the files keep it: the conversion
// to and from the window-free document of office/documento_testo.h, the address fields marked on the text,
// and the reading and writing of a file in each format.
#pragma once

#include "office/campi.h"
#include "office/documento_testo.h"
#include "office/file_documento.h"

#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace plimo {

// The character property that marks an address field: every field has its own number, so that two fields
// side by side stay two.
inline constexpr int ProprietaCampo = QTextFormat::UserProperty + 1;

// Lengths in the editor are pixels at 96 per inch: 15 twips each.
inline constexpr double TwipPerPixel = 15.0;

void RiempiDocumento(QTextDocument& doc, const DocumentoTesto& d);
DocumentoTesto LeggiDocumento(const QTextDocument& doc);

// Inserts at the cursor a field whose text is `segnaposto`; what is typed after it is not part of it.
void InserisciCampo(QTextCursor& cursore, const QString& segnaposto);
// The caret of `testo` standing at the end of a field writes outside it, however it got there.
void ScriviFuoriDalCampo(QTextEdit& testo);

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

// Reads the file `percorso` of `formato` into `doc`; `doc` is left as it was when the file cannot be read or
// is not what its name says. The page attributes 0-5 the file carries (0 where it carries none), and for an
// own document its page in `pagina`.
enum class EsitoCaricamento { Caricato, NonApribile, VersioneErrata, NonCaricabile };
EsitoCaricamento CaricaFile(QTextDocument& doc, const QString& percorso, FormatoDocumento formato,
                            int attributi[NumeroAttributiPagina], RecPagina& pagina);
// Writes `doc` with the page `pagina` into `percorso` in `formato`. False when it could not be written whole.
bool SalvaFile(const QTextDocument& doc, const QString& percorso, FormatoDocumento formato, const RecPagina& pagina);
// Inserts at the cursor a text file (RTF when its name ends in "RTF"). False when it cannot be read.
bool InserisciFile(QTextCursor& cursore, const QString& percorso);
// Inserts at the cursor a picture (BMP, GIF, TIFF, PNG, JPEG) at its own size. False when it cannot be read.
bool InserisciImmagine(QTextCursor& cursore, const QString& percorso);

}  // namespace plimo
