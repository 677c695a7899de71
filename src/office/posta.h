// E-mail to the company's customers: the address check, and what each way of sending hands to the mail
// program - a "mailto:" link, the desktop mail client's argument list, the mail program's argument list.
// Nothing here starts a program; nothing ever goes through a shell.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace plimo {

// One plain address: local part "@" domain, no blanks, quotes, commas, "?", "&", "%", "#", angle brackets,
// semicolons or control characters.
bool IndirizzoEmailValido(const QString& indirizzo);

struct MessaggioEmail {
    QString indirizzo;
    QString oggetto;
    QString testo;
    QString allegato;  // empty: nothing attached
};

// "mailto:" + address with subject and body, every part percent-encoded; no attachment part.
QUrl LinkMailto(const MessaggioEmail& m);
// The desktop mail client (xdg-email): --subject, --body, --attach when there is an attachment, the address.
QStringList ArgomentiClientePosta(const MessaggioEmail& m);
// The mail program's compose command: "-compose" and the field string; the body is read from `fileTesto`.
QStringList ArgomentiProgrammaPosta(const MessaggioEmail& m, const QString& fileTesto);

}  // namespace plimo
