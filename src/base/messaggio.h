// The program's message box.
#pragma once

#include <QString>

namespace plimo {

// Message types (the buttons, the icon and the preselected button of the box).
namespace tipo_messaggio {
inline constexpr int Errore = 16;                   // error, OK button
inline constexpr int Avviso = 48;                   // warning, OK button
inline constexpr int Informazione = 64;             // information, OK button
inline constexpr int SiNo = 4;                      // Yes and No
inline constexpr int DomandaSiNo = 36;              // question, Yes and No
inline constexpr int AvvisoSiNoPredefinitoNo = 308; // warning, Yes and No, No preselected
inline constexpr int DomandaSiNoPredefinitoNo = 292;  // question, Yes and No, No preselected

// True for the types with the OK button alone.
inline constexpr bool SoloOk(int tipo) { return (tipo & 7) == 0; }
}  // namespace tipo_messaggio

// What Messaggio answers.
namespace risposta {
inline constexpr int Chiusa = 0;  // the window was closed without a button
inline constexpr int Ok = 1;
inline constexpr int Si = 6;
inline constexpr int No = 7;
}  // namespace risposta

// Shows `testo` with the message type `tipo` (16 error, 48 warning, 64 information with an OK button; 4, 36,
// 292, 308 with Yes and No, 292 and 308 preselecting No) under `titolo` (empty: the application's title).
// Returns 1 OK, 6 Yes, 7 No, or 0 when the window was closed without a button.
int Messaggio(const QString& testo, int tipo, const QString& titolo);

// A beep, then `testo` as a warning (type 48) under `titolo`.
void AvvisoConBeep(const QString& testo, const QString& titolo = {});

// While a transaction holds the archives no box may wait for a person, or every other workstation waits with
// it: from TrattieniMessaggi on, a message with only the OK button is kept (Messaggio answers OK at once) and
// MostraMessaggiTrattenuti shows the kept ones in order once the transaction has ended. A question asked
// meanwhile is refused by the services (see servizi.h) and answered 0.
void TrattieniMessaggi();
void MostraMessaggiTrattenuti();

}  // namespace plimo
