// The pages the office tools keep in their archives (the notebook and notecards, the agenda's days, the notes of
// a customer or supplier), stored as RTF: the caps their reader keeps within, the check that what is about to
// be stored opens again, and the part of a page that can still be shown when the whole cannot.
#pragma once

#include "office/documento_testo.h"
#include "office/limiti_documento.h"

#include <QByteArray>

namespace plimo {

// A document's caps, but a word may be as long as a paragraph: a page was typed in this program and is saved
// again from what is shown, so a long word is laid out slowly rather than the page refused.
LimitiDocumento LimitiPagina();

// Whether the RTF bytes of a page, about to be stored, open again through the reader and caps that show a page;
// `superato` takes the cap they go beyond (Danneggiato for bytes the reader cannot follow).
// `letto` takes the page as read back; `limiti` the caps to read it within, those of a page when not given.
bool PaginaRileggibile(const QByteArray& rtf, LimiteSuperato* superato = nullptr, DocumentoTesto* letto = nullptr,
                       const LimitiDocumento* limiti = nullptr);

// Whether a page refused for `limite` may still be shown without its pictures.
bool RifiutoPerImmagini(LimiteSuperato limite);

// The RTF of a page with every picture group left out ({\pict ...} and the groups that only hold one).
QByteArray RtfSenzaImmagini(const QByteArray& rtf);

}  // namespace plimo
