// Settings of this workstation, kept beside the program in "plimo.ini" (like `rr`, and unlike the parameter
// record, which every workstation of a data folder shares): the maker's mail addresses, the calculator and the
// mail program.
#pragma once

#include <QString>

namespace plimo {

namespace impostazione {
inline const QString IndirizzoAssistenza = QStringLiteral("posta/assistenza");
inline const QString IndirizzoSuggerimenti = QStringLiteral("posta/suggerimenti");
inline const QString Calcolatrice = QStringLiteral("programmi/calcolatrice");
inline const QString ProgrammaPosta = QStringLiteral("programmi/posta");
}  // namespace impostazione

// The setting `chiave`, or `predefinito` when the file does not hold it.
QString ImpostazionePostazione(const QString& chiave, const QString& predefinito = QString());
// Writes the setting (an empty value removes it). False when the file cannot be written.
bool ScriviImpostazionePostazione(const QString& chiave, const QString& valore);
// The file's path.
QString FileImpostazioniPostazione();

}  // namespace plimo
