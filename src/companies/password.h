// The company's access password: its stored form in the registry and the checks of the password prompt `PASS`
// and of the password change `PASSW`.
//
// The stored form (field `password` of the company's registry record) is empty when the company has no password,
// otherwise a salted, slow hash (libsodium's crypto_pwhash_str) of the password with its leading and trailing
// blanks removed. A typed password matches when it equals the stored one after the same trimming, upper and
// lower case distinct. The password itself is never stored, shown or logged.
#pragma once

#include "archive/errore_archivio.h"

#include <QString>
#include <utility>

namespace plimo {

// The longest password the fields accept; longer texts are cut to it.
inline constexpr int LunghezzaPassword = 15;

// The stored form of `password`: empty when it is empty after trimming. Every call salts anew, so two calls
// on one password give different texts that both match it.
QString CodificaPassword(const QString& password);

// True when `digitata` matches the stored form `memorizzata`. An empty stored form matches nothing: callers
// ask for a password only when one is stored.
bool PasswordCorrisponde(const QString& memorizzata, const QString& digitata);

// The password prompt: counts the wrong passwords of one showing.
class ControlloPassword {
public:
    enum class Esito { Accettata, Sbagliata, Termina };
    explicit ControlloPassword(QString memorizzata) : memorizzata_(std::move(memorizzata)) {}
    // The sixth wrong password in a row answers Termina: the program ends.
    Esito prova(const QString& digitata);
    int sbagliate() const { return sbagliate_; }

private:
    QString memorizzata_;
    int sbagliate_ = 0;  // indice2 of the prompt
};

// The check of the current password in the password change, when its field loses the focus.
enum class EsitoPasswordAttuale {
    Sblocca,   // no password stored, or the right one typed: the new-password fields open
    Niente,    // a password is stored and the field is empty: nothing happens
    Rifiutata  // wrong: beep, empty field, focus back
};
EsitoPasswordAttuale ControllaPasswordAttuale(const QString& memorizzata, const QString& digitata);

// The save of the password change for the current company: the new password and its confirmation must be
// equal (exact comparison); both empty after trimming remove the password. Rewrites the registry record of
// `codiceAzienda` with the registry's other fields as they are in the current company's record, and only after
// the rewrite succeeded puts the new stored form into that record.
// The failed rewrite comes back with ErroreArchivio, for the window to report.
enum class EsitoCambioPassword { Salvata, ConfermaDiversa, ErroreArchivio };
struct RisultatoCambioPassword {
    EsitoCambioPassword esito = EsitoCambioPassword::Salvata;
    plimo::ErroreArchivio errore;
};
RisultatoCambioPassword SalvaPassword(const QString& nuova, const QString& conferma);

// The registry's read record holding the company in use, read again by its code when a failed read of the
// registry has emptied it; the failed read, with nothing else in its place.
[[nodiscard]] ErroreArchivio RecordAziendaInUso();

}  // namespace plimo
