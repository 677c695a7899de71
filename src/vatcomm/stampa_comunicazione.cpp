#include "vatcomm/stampa_comunicazione.h"

#include "archive/stato.h"
#include "common/report/documento_report.h"
#include "vatcomm/pagine_modello.h"
#include "vatcomm/record_comunicazione.h"
#include "vatcomm/tavole_modello.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace plimo {

namespace {

// A file the print does not take (no path, no file, not a communication) is told under the program's title;
// a failure met while reading under the title of the error report.
EsitoReport Rifiuto(const QString& testo) {
    return EsitoReport::fallito(ErroreArchivio::rifiuto(stato::RecordNonValido, testo, QStringLiteral("Plimo")));
}
EsitoReport Fallimento(const QString& testo) { return EsitoReport::fallito(ErroreArchivio::rifiuto(testo)); }

// The next line of the file without its line end; false at the end of the file. A line longer than a record,
// or a read failure, leaves its refusal in `errore`.
bool LeggiRiga(QFile& file, QString& riga, EsitoReport& errore) {
    if (file.atEnd()) return false;
    QByteArray byte = file.readLine(kLunghezzaRecordComunicazione + 3);
    if (byte.isEmpty() && file.error() != QFileDevice::NoError) {
        errore = Fallimento(QStringLiteral("Errore nella lettura del file: %1").arg(file.errorString()));
        return false;
    }
    if (byte.endsWith('\n')) byte.chop(1);
    if (byte.endsWith('\r')) byte.chop(1);
    if (byte.size() > kLunghezzaRecordComunicazione) {
        errore = Rifiuto(QStringLiteral("Il file non è valido: una riga supera i %1 caratteri di un record.")
                             .arg(kLunghezzaRecordComunicazione));
        return false;
    }
    riga = Da1252(byte);
    return true;
}

}  // namespace

EsitoReport StampaComunicazione(const QString& percorso, DocumentoReport& doc, const ProgressoReport& progresso) {
    if (percorso.trimmed().isEmpty())
        return Rifiuto(QStringLiteral("Scegliere con \"Sfoglia\" il file della comunicazione da stampare."));
    const QFileInfo info(percorso);
    if (!info.exists() || !info.isFile())
        return Rifiuto(QStringLiteral("Il file %1 non esiste.").arg(QDir::toNativeSeparators(percorso)));
    if (info.size() > kDimensioneMassimaComunicazione)
        return Rifiuto(QStringLiteral("Il file è troppo grande per essere una comunicazione da stampare."));
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return Fallimento(QStringLiteral("Impossibile aprire il file %1: %2")
                           .arg(QDir::toNativeSeparators(percorso), file.errorString()));

    // Counted before any page is built, so that a file beyond what the print takes is refused at once.
    qint64 recordD = 0;
    while (!file.atEnd()) {
        const QByteArray inizio = file.readLine(kLunghezzaRecordComunicazione + 3);
        if (inizio.isEmpty()) break;  // a read failure: the reading below reports it
        if (inizio.startsWith('D') && ++recordD > kRecordDMassimiStampa)
            return Rifiuto(QStringLiteral("Il file contiene più di %1 record D: è troppo grande per essere stampato.")
                               .arg(QLocale(QLocale::Italian).toString(kRecordDMassimiStampa)));
    }
    if (!file.seek(0))
        return Fallimento(QStringLiteral("Errore nella lettura del file: %1").arg(file.errorString()));

    QString riga;
    EsitoReport errore = EsitoReport::pronto();
    if (!LeggiRiga(file, riga, errore) || riga.mid(15, 5) != QLatin1String("NSP00") ||
        riga.mid(529, 3) != QLatin1String("F10"))
        return errore.errore ? errore : Rifiuto(QStringLiteral("Il file non è valido"));

    doc.impostaMargini(0, 0, 0, 0);
    doc.impostaOrientamento(0);
    doc.iniziaDocumento();
    doc.impostaCarattere(QStringLiteral("COURIER NEW"), kPuntiStampaComunicazione);
    StampaCopertina(doc);
    doc.nuovaPagina();

    if (!LeggiRiga(file, riga, errore) || !riga.startsWith(u'B'))
        return errore.errore ? errore : Rifiuto(QStringLiteral("Il file non è valido, manca record B"));
    StampaFrontespizio(doc, riga);

    qint64 righe = 0;
    FondiQuadri fondi;
    while (LeggiRiga(file, riga, errore)) {
        if (++righe % 64 == 0 && !Prosegui(progresso, file.pos(), file.size())) return EsitoReport::annullato();
        if (riga.startsWith(u'D')) {
            if (const QuadroModello* q = QuadroDiSezione(QStringView(riga).mid(89, 2)))
                StampaQuadro(doc, riga, *q, fondi);
        } else if (riga.startsWith(u'E')) {
            StampaRecordE(doc, riga);
        }
    }
    if (errore.errore) return errore;
    doc.fineDocumento();
    return EsitoReport::pronto();
}

}  // namespace plimo
