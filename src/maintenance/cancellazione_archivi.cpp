#include "maintenance/cancellazione_archivi.h"

#include "archive/ambiti_in_uso.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "maintenance/accesso_esclusivo.h"
#include "maintenance/archivi_sessione.h"
#include "companies/scelta_azienda.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace plimo {

namespace {

struct ArchivioDiAzienda {
    const char* tag;
    int numero;
    int posizione;
};
// The company's own archives that go with its last year.
constexpr ArchivioDiAzienda ArchiviDiAzienda[] = {{"ax", 10, 440}, {"ce", 27, 2337}, {"ba", 34, 2338}};

EsitoCancellazione rifiuta(const QString& testo, EsitoCancellazione esito) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, QStringLiteral("Errore"));
    return esito;
}

// The year files of company `codice` still in the data folder (whether they open or not).
bool RestaUnAnno(const QString& cartella, const QString& codice) {
    const QRegularExpression anno(QStringLiteral("^[0-9]{4}") + QRegularExpression::escape(codice) +
                                      QStringLiteral("\\.db$"),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& f : QDir(cartella).entryList(QDir::Files))
        if (anno.match(f).hasMatch()) return true;
    return false;
}

// Removes a scope file with its rollback journal, if any.
bool RimuoviFileAmbito(const QString& file) {
    QFile::remove(file + QStringLiteral("-journal"));
    return !QFile::exists(file) || QFile::remove(file);
}

// The company's `ax`, `ce`, `ba` and its registry record freed, in one transaction. 0, or the status of the
// failure (reported after the rollback).
int LiberaCodice(Archivio<RecDATAZ>& registro, const QString& codice) {
    const QString& cartella = sessione().cartellaDati;
    // The company's file joins the transaction only when attached before it begins: one of its archives is
    // held open until then.
    Handle tieni = 0;
    if (QFile::exists(FileDiAzienda(cartella, codice, QString())[0]))
        for (const char* tag : {"is", "if", "cx", "nx", "ax", "ce", "ba"})
            if (VmxOpen(NomeArchivio::diAzienda(cartella, codice, QLatin1String(tag)), tieni) == stato::Ok) break;
    int st = stato::Ok, numero = ArchivioDATAZ, posizione = 443, op = operazione::Registrazione;
    {
        Transazione t;
        st = t.stato();
        if (tieni) VmxClose(tieni);
        for (const ArchivioDiAzienda& a : ArchiviDiAzienda) {
            if (st != stato::Ok || !tieni) break;
            st = VmxKill(NomeArchivio::diAzienda(cartella, codice, QLatin1String(a.tag)));
            if (st != stato::Ok) numero = a.numero, posizione = a.posizione, op = operazione::CancellazioneArchivi;
        }
        if (st == stato::Ok) {
            registro.r2 = RecDATAZ{};
            registro.r2.codiceUsato = 1;
            registro.r2.aziendaAttiva = 0;
            st = registro.put(codice, PutRiscrivi);
        }
        if (st == stato::Ok) st = t.commit();
        if (st != stato::Ok) t.rollback();
    }
    statoArchivio() = st;
    if (st != stato::Ok) ControllaStato(op, numero, posizione);
    return st;
}

}  // namespace

EsitoCancellazione CancellaArchiviAnno(const QString& codice, const QString& anno, Domande& domande) {
    Sessione& s = sessione();
    if (codice.isEmpty()) return rifiuta(QStringLiteral("Non è stata selezionata l'azienda"), EsitoCancellazione::AziendaMancante);
    if (anno.isEmpty()) return rifiuta(QStringLiteral("Non è stato selezionato l'anno"), EsitoCancellazione::AnnoMancante);
    if (codice.compare(s.codiceAzienda, Qt::CaseInsensitive) == 0)
        return rifiuta(QStringLiteral("Gli archivi dell'azienda in uso non possono essere cancellati"),
                       EsitoCancellazione::Rifiutata);

    // The registry is read through a handle of its own: the session's read record stays the current company's.
    Archivio<RecDATAZ> registro;
    statoArchivio() = registro.apri(NomeArchivio::installazione(s.cartellaDati, QLatin1String(RecDATAZ::tag)));
    if (statoArchivio() != stato::Ok) {
        ControllaStato(operazione::Apertura, ArchivioDATAZ, 420);
        return EsitoCancellazione::Errore;
    }
    struct Chiudi {
        Archivio<RecDATAZ>& a;
        ~Chiudi() {
            a.chiudi();
            RileggiAziendaCorrente();
        }
    } chiudi{registro};
    if (registro.cerca(ChiaveNome, codice) != Lettura::Trovato || registro.r.ragioneSociale.isEmpty()) {
        if (statoArchivio() == stato::Ok) statoArchivio() = stato::NonTrovato;
        ControllaStato(operazione::Lettura, ArchivioDATAZ, 420);
        return EsitoCancellazione::AziendaMancante;
    }
    // Only a year the company has: a year typed or left over never frees the code of a company with years.
    if (!AnniAzienda(codice).contains(anno))
        return rifiuta(QStringLiteral("Non è stato selezionato l'anno"), EsitoCancellazione::AnnoMancante);
    if (!PasswordAziendaAccettata(registro.r, domande)) return EsitoCancellazione::Rifiutata;
    const QString attenzione = QStringLiteral("Attenzione");
    if (!domande.si(QStringLiteral("Confermare la cancellazione ?"), attenzione) ||
        !domande.si(QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente persi."), attenzione))
        return EsitoCancellazione::NonConfermata;

    UsoEsclusivo uso(FileInstallazioneEAzienda(codice, anno));
    if (!uso.preso()) return EsitoCancellazione::Rifiutata;
    const QString fileAnno = FileDiAzienda(s.cartellaDati, codice, anno)[1];
    if (!RimuoviFileAmbito(fileAnno)) {
        SegnalaFileArchivi(QStringLiteral("Impossibile cancellare il file degli archivi %1.")
                               .arg(QDir::toNativeSeparators(fileAnno)));
        return EsitoCancellazione::Errore;
    }
    if (!RestaUnAnno(s.cartellaDati, codice) && LiberaCodice(registro, codice) != stato::Ok)
        return EsitoCancellazione::Errore;
    return EsitoCancellazione::Cancellata;
}

}  // namespace plimo
