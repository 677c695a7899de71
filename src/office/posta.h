// E-mail to the company's customers: the address check, and what each way of sending hands to the mail
// program - a "mailto:" link, the desktop mail client's argument list, the mail program's argument list - and
// the hand-over of one message through the services seam. Nothing ever goes through a shell.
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

// The line of the recipients list: the name cut or padded to 31 characters, then the address.
QString RigaDestinatario(const QString& nominativo, const QString& indirizzo);

// The ways of sending, as the parameters choose them.
enum ModoPosta : int { PostaLink = 0, PostaClienteDesktop = 1, PostaProgramma = 2 };
int ModoPostaInUso();

// The mail program of this workstation (a workstation setting, like the calculator's): read through the
// binding the main window sets (empty without one).
void ImpostaProgrammaPostaPostazione(QString (*leggi)());
QString ProgrammaPostaPostazione();

// Hands one message to the mail program of `modo` (any other mode sends nothing). False, with the message to
// show in `errore`, when the program is missing or does not start.
bool InviaEmail(const MessaggioEmail& m, int modo, QString& errore);

// "mailto:" + address with subject, body and the attachment's path as "Attach" (empty when none), every part
// percent-encoded: the mail program attaches the file or leaves the part, as it does with any link.
QUrl LinkMailto(const MessaggioEmail& m);
// The desktop mail client (xdg-email): --subject, --body, --attach when there is an attachment, the address.
QStringList ArgomentiClientePosta(const MessaggioEmail& m);
// The mail program's compose command: "-compose" and the field string; the body is read from `fileTesto`.
// Every value is quoted with apostrophes (the subject's own become typographic ones, U+2019); an attachment path
// that holds one cannot be quoted and gives no command at all.
bool AllegatoPerProgrammaPosta(const QString& allegato);
QStringList ArgomentiProgrammaPosta(const MessaggioEmail& m, const QString& fileTesto);

}  // namespace plimo
