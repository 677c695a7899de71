/*
 * Builds the communication, saves it and tells the user how it went. ScriviFileComunicazione shows
 * one message for the first failure and returns an empty string, or returns the path once
 * ScriviRecordSuFile has saved the records. The latter uses the opposite convention: empty means
 * success, and text is the error.
 */
#include "vatcomm/scrittura_comunicazione.h"

#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/date.h"
#include "vatcomm/file_comunicazione.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace plimo {

QString ScriviRecordSuFile(const QString& percorso, const QStringList& record) {
    QByteArray dati;
    // All records are encoded before the disk is touched, so a refused character creates neither
    // folder nor file.
    for (const QString& r : record) {
        const auto b = In1252(r);
        if (!b) return QStringLiteral("Il file contiene un carattere che non può essere scritto.");
        dati += *b;
    }
    const QString cartella = QFileInfo(percorso).absolutePath();
    if (!QDir().mkpath(cartella)) return QStringLiteral("Impossibile creare la cartella %1.").arg(QDir::toNativeSeparators(cartella));
    QSaveFile file(percorso);
    // QSaveFile replaces the target only on commit, so a failure leaves an earlier file as it was.
    // The file is opened without the Text flag because the records carry their own CR and LF.
    if (!file.open(QIODevice::WriteOnly) || file.write(dati) != dati.size() || !file.commit()) {
        const QString errore = file.errorString();
        file.cancelWriting();
        return errore.isEmpty() ? QStringLiteral("Impossibile scrivere il file %1.").arg(percorso) : errore;
    }
    return {};
}

QString ScriviFileComunicazione(const FrontespizioComunicazione& f, const ElenchiComunicazione& elenchi) {
    const RecordComunicazione r = CostruisciComunicazione(f, elenchi);
    if (r.guasto) {
        servizi().beep();
        Messaggio(r.errore, tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return {};
    }
    // errore is set in this case and in the one above too, so the general test must come last.
    if (!r.dataRifiutata.isEmpty()) {
        AvvisaDataNonValida();
        return {};
    }
    if (!r.errore.isEmpty()) {
        Messaggio(r.errore, tipo_messaggio::Avviso, QString());
        return {};
    }
    const QString percorso = PercorsoFileComunicazione(f.codiceFiscale, f.anno);
    if (const QString errore = ScriviRecordSuFile(percorso, r.record); !errore.isEmpty()) {
        servizi().beep();
        Messaggio(errore, tipo_messaggio::Avviso, QStringLiteral("Errore"));
        return {};
    }
    Messaggio(QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."),
              tipo_messaggio::Informazione, QString());
    return percorso;
}

}  // namespace plimo
