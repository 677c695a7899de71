/*
 * Hands a message to a mail program in one of three ways: a mailto link, the desktop's xdg-email,
 * or a program set for this workstation. InviaEmail chooses by `modo`, has the matching function
 * build the link or arguments, and passes them to the services. Each way needs its own quoting:
 * percent encoding for the link, separate arguments for xdg-email, apostrophes for the program's
 * field string. The program also gets the body through a temporary file, written just before it is
 * started.
 */
#include "office/posta.h"

#include "archive/sessione.h"
#include "base/servizi.h"

#include <QDir>
#include <QTemporaryFile>

namespace plimo {

bool IndirizzoEmailValido(const QString& indirizzo) {
    // Several of these have a meaning where the address is later placed: "?", "&", "%" and "#" in
    // the mailto link, the apostrophe in the program's field string.
    static const QString vietati = QStringLiteral(" \"',?&%#<>;:()[]\\");
    if (indirizzo.isEmpty() || indirizzo.size() > 254) return false;
    for (const QChar c : indirizzo)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace() || vietati.contains(c)) return false;
    const qsizetype chiocciola = indirizzo.indexOf(QLatin1Char('@'));
    // The first test refuses both a missing "@" (-1) and one with nothing before it (0); the
    // second refuses more than one.
    if (chiocciola <= 0 || chiocciola != indirizzo.lastIndexOf(QLatin1Char('@'))) return false;
    const QString dominio = indirizzo.mid(chiocciola + 1);
    // No point is required inside the domain, so "nome@localhost" passes.
    return !dominio.isEmpty() && !dominio.startsWith(QLatin1Char('.')) && !dominio.endsWith(QLatin1Char('.'));
}

QUrl LinkMailto(const MessaggioEmail& m) {
    // Built encoded by hand: QUrlQuery leaves "&" and "=" of the values ambiguous.
    auto codifica = [](const QString& s, const QByteArray& lascia = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s, lascia));
    };
    QString testo = m.testo;
    // Line ends are first all made LF and then CR LF: replacing each LF directly would turn an
    // existing CR LF into CR CR LF.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Values are encoded one by one before joining, so "A&B" in the subject becomes "A%26B" and
    // does not start a new field. The "@" of the address is left as it is.
    const QString link = QStringLiteral("mailto:") + codifica(m.indirizzo, "@") + QStringLiteral("?subject=") +
                         codifica(m.oggetto) + QStringLiteral("&body=") + codifica(testo) + QStringLiteral("&Attach=") +
                         codifica(m.allegato);
    return QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
}

QStringList ArgomentiClientePosta(const MessaggioEmail& m) {
    // Each value is an argument of its own, so blanks and quotes in the subject or body need no
    // escaping.
    QStringList a{QStringLiteral("--utf8"), QStringLiteral("--subject"), m.oggetto, QStringLiteral("--body"), m.testo};
    if (!m.allegato.isEmpty()) a << QStringLiteral("--attach") << m.allegato;
    a << m.indirizzo;
    return a;
}

bool AllegatoPerProgrammaPosta(const QString& allegato) { return !allegato.contains(QLatin1Char('\'')); }

QStringList ArgomentiProgrammaPosta(const MessaggioEmail& m, const QString& fileTesto) {
    if (!AllegatoPerProgrammaPosta(m.allegato)) return {};
    // The subject's apostrophes ("dell'ordine") would end its quotes: each becomes the typographic one, which
    // reads the same in the message.
    auto valore = [](QString s) { return s.replace(QLatin1Char('\''), QChar(0x2019)); };
    // The address is placed between the apostrophes unchanged, so it must be one that
    // IndirizzoEmailValido accepts. The message field takes the path of the text file, not the
    // text.
    QString campi = QStringLiteral("to='") + m.indirizzo + QStringLiteral("',subject='") + valore(m.oggetto) +
                    QStringLiteral("',message='") + fileTesto + QLatin1Char('\'');
    if (!m.allegato.isEmpty()) campi += QStringLiteral(",attachment='") + m.allegato + QLatin1Char('\'');
    return {QStringLiteral("-compose"), campi};
}

QString RigaDestinatario(const QString& nominativo, const QString& indirizzo) {
    // The address starts at the 32nd character of the line: a longer name is cut to 31, and one of
    // 5 gets 26 blanks.
    return nominativo.left(31).leftJustified(31, QLatin1Char(' ')) + indirizzo;
}

int ModoPostaInUso() { return sessione().param.r.programmaPosta; }

namespace {

// Until ImpostaProgrammaPostaPostazione sets it, the program's name is empty and InviaEmail
// refuses the PostaProgramma mode.
QString (*letturaProgrammaPosta)() = nullptr;

// The body for the mail program, in a file of its own that the program reads after this run has gone on.
QString fileTesto(const QString& testo) {
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("plimo-email-XXXXXX.txt")));
    // Otherwise the file would be deleted as this function returns, before the mail program could
    // read it.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    const QByteArray dati = testo.toUtf8();
    if (file.write(dati) != dati.size() || !file.flush()) {
        // Automatic removal is off, so a file written only in part has to be removed by hand.
        file.remove();
        return {};
    }
    return file.fileName();
}

}  // namespace

void ImpostaProgrammaPostaPostazione(QString (*leggi)()) { letturaProgrammaPosta = leggi; }

QString ProgrammaPostaPostazione() { return letturaProgrammaPosta ? letturaProgrammaPosta() : QString(); }

bool InviaEmail(const MessaggioEmail& m, int modo, QString& errore) {
    errore.clear();
    switch (modo) {
    case PostaLink:
        // The encoded form keeps the percent escapes made by LinkMailto.
        if (servizi().apriDocumento(QString::fromLatin1(LinkMailto(m).toEncoded()))) return true;
        errore = QStringLiteral("Impossibile aprire il programma di posta predefinito.");
        return false;
    case PostaClienteDesktop:
        if (servizi().avviaTramite(QStringLiteral("xdg-email"), ArgomentiClientePosta(m))) return true;
        errore = QStringLiteral("Impossibile inviare il messaggio con il programma di posta del desktop (xdg-email): "
                                "verificare che il pacchetto xdg-utils e un programma di posta siano installati.");
        return false;
    case PostaProgramma: {
        const QString programma = ProgrammaPostaPostazione();
        if (programma.isEmpty()) {
            errore = QStringLiteral("Non è stato indicato il programma di posta di questa postazione: indicarlo "
                                    "nei parametri, pagina \"Posta elettr.\".");
            return false;
        }
        // The field string quotes every value with apostrophes: a path that holds one cannot be quoted.
        if (!AllegatoPerProgrammaPosta(m.allegato)) {
            errore = QStringLiteral("Il percorso dell'allegato contiene un apice ('), che il programma di posta non "
                                    "accetta: rinominare il file o la cartella.\n") + m.allegato;
            return false;
        }
        // Written after the checks on the program and the attachment, so that their refusals leave
        // no file behind.
        const QString testo = fileTesto(m.testo);
        // An empty name means the file failed; an empty body still gives a file with a name.
        if (testo.isEmpty()) {
            errore = QStringLiteral("Impossibile scrivere il testo del messaggio nella cartella temporanea.");
            return false;
        }
        if (servizi().avviaProgramma(programma, ArgomentiProgrammaPosta(m, testo))) return true;
        // With no program started nobody will read the file. After a successful start it must
        // stay, since the program may open it later.
        QFile::remove(testo);
        errore = QStringLiteral("Impossibile avviare il programma di posta ") + programma;
        return false;
    }
    // Other modes start nothing and report no error.
    default: return true;
    }
}

}  // namespace plimo
