// The two ways other windows open the document images with a document of theirs.
#pragma once

#include <QString>

namespace plimo {

// Called by a registration window at the end of a successful save, after setting the session's
// numeroDocumentoImmagine, registroImmagine and tipoDocumentoImmagine: offers the capture of the document's
// image as the parameters ask (not at all, the capture window at once, or after the question "Registrare
// l'immagine del documento?"). Returns when the capture window has closed.
void ChiediImmagine();

// Shows the stored pages of a document in the viewer (opened again when it is open), from a journal line's
// operation code ("fa", "ca" purchase side by protocol; "fv", "cv" sales side by invoice number), protocol,
// document number and VAT register. Any other line, or a number of 0, opens nothing; false then.
bool MostraImmagineDocumento(const QString& tipoOperazione, const QString& protocollo,
                             const QString& numeroDocumento, const QString& registroIva);

}  // namespace plimo
