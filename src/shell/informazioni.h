// What the about window does: the help beside the program, the two mail links to the maker, and the update
// action (updates come with the system's packages; nothing is downloaded).
#pragma once

#include <QString>

namespace plimo {

inline const QString TestoAggiornamenti = QStringLiteral(
    "Gli aggiornamenti di Plimo arrivano con i pacchetti del sistema: per aggiornare il programma usare il "
    "gestore dei pacchetti.");

// "mailto:" + address + "?subject=" + subject, and "&body=" with an empty body when `conCorpo`; the address and
// the subject percent-encoded.
QString LinkPosta(const QString& indirizzo, const QString& oggetto, bool conCorpo);
// The links of "Richiedi Assistenza!" and "Invia Suggerimento!", with the addresses of this workstation's
// settings (the maker's by default).
QString LinkRichiestaAssistenza();
QString LinkInvioSuggerimento();

// Open the links with the desktop's mail program; when none answers, nothing happens.
void RichiediAssistenza();
void InviaSuggerimento();

// The help file beside the executable.
QString FileGuida();
// Opens the help with the desktop's viewer; a missing file or no viewer gets a message.
void ApriGuida();

// The update action.
void AggiornaProgramma();

}  // namespace plimo
