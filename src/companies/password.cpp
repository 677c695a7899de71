/*
 * Turns typed passwords into salted hashes, checks typed text against them and writes a new one to
 * the registry record of the current company. Storing and checking prepare the text through the
 * same helper, so both hash the same bytes. Saving first makes sure the session's read record
 * holds the current company, then writes a copy of it and updates the read record last.
 */
#include "companies/password.h"

#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"

#include <sodium.h>

#include <cstdlib>

namespace plimo {

namespace {

// Removes the leading and trailing blanks (only blanks, as the password fields trim).
QString senzaSpazi(const QString& testo) {
    // Text of blanks only brings inizio up to fine, so the result is empty.
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == u' ') ++inizio;
    while (fine > inizio && testo[fine - 1] == u' ') --fine;
    return testo.mid(inizio, fine - inizio);
}

QByteArray testoDaCodificare(const QString& password) {
    // The cut comes before the trim: one blank followed by 15 letters keeps the blank and 14
    // letters, then loses the blank.
    return senzaSpazi(password.left(LunghezzaPassword)).toUtf8();
}

void inizializzaSodium() {
    // The static runs sodium_init once; it answers 1 when the library is already initialised,
    // hence the test for >= 0.
    static const bool pronto = sodium_init() >= 0;
    if (!pronto) std::abort();  // no secure random source: no password may be stored
}

}  // namespace

QString CodificaPassword(const QString& password) {
    const QByteArray testo = testoDaCodificare(password);
    if (testo.isEmpty()) return {};
    inizializzaSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, testo.constData(), static_cast<unsigned long long>(testo.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        std::abort();  // out of memory: never store the password in another form
    // The hash text is plain ASCII and carries its own salt and cost limits, so checking it needs
    // no other stored value.
    return QString::fromLatin1(hash);
}

bool PasswordCorrisponde(const QString& memorizzata, const QString& digitata) {
    if (memorizzata.isEmpty()) return false;
    inizializzaSodium();
    const QByteArray hash = memorizzata.toLatin1();
    const QByteArray testo = testoDaCodificare(digitata);
    return crypto_pwhash_str_verify(hash.constData(), testo.constData(),
                                    static_cast<unsigned long long>(testo.size())) == 0;
}

ControlloPassword::Esito ControlloPassword::prova(const QString& digitata) {
    if (PasswordCorrisponde(memorizzata_, digitata)) return Esito::Accettata;
    ++sbagliate_;
    // The fifth wrong password still gives Sbagliata; the count reaches 6 on the next one and
    // gives Termina.
    return sbagliate_ > 5 ? Esito::Termina : Esito::Sbagliata;
}

EsitoPasswordAttuale ControllaPasswordAttuale(const QString& memorizzata, const QString& digitata) {
    if (memorizzata.isEmpty()) return EsitoPasswordAttuale::Sblocca;
    if (digitata.isEmpty()) return EsitoPasswordAttuale::Niente;
    return PasswordCorrisponde(memorizzata, digitata) ? EsitoPasswordAttuale::Sblocca : EsitoPasswordAttuale::Rifiutata;
}

RisultatoCambioPassword SalvaPassword(const QString& nuova, const QString& conferma) {
    // Compared as typed, before trimming: "abc" and "abc " are refused although both would be
    // stored alike.
    if (nuova != conferma) {
        servizi().beep();
        Messaggio(QStringLiteral("La nuova password e la conferma password non sono uguali"), tipo_messaggio::Avviso, QString());
        return {EsitoCambioPassword::ConfermaDiversa, {}};
    }
    // The record written is the company's own: fields 1 to 6 come from it.
    if (auto e = RecordAziendaInUso()) return {EsitoCambioPassword::ErroreArchivio, std::move(e)};
    Sessione& s = sessione();
    // Encoded once, because a second call would salt anew and the two records would hold different
    // texts.
    const QString memorizzata = CodificaPassword(nuova);
    s.dataz.r2 = s.dataz.r;
    s.dataz.r2.password = memorizzata;
    if (auto e = s.dataz.put(s.codiceAzienda, PutRiscrivi)) return {EsitoCambioPassword::ErroreArchivio, std::move(e)};
    s.dataz.r.password = memorizzata;
    return {EsitoCambioPassword::Salvata, {}};
}

ErroreArchivio RecordAziendaInUso() {
    Sessione& s = sessione();
    // An empty name never counts as a match, even when the code is empty too.
    if (s.dataz.nome == s.codiceAzienda && !s.dataz.nome.isEmpty()) return {};
    return s.dataz.trova(ChiaveNome, s.codiceAzienda);
}

}  // namespace plimo
