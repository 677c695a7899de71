#include "maintenance/cancellazione_archivi.h"

#include "archive/ambiti_in_uso.h"
#include "archive/passi_file.h"
#include "archive/piano_spostamenti.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "maintenance/accesso_esclusivo.h"
#include "maintenance/archivi_sessione.h"
#include "companies/scelta_azienda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace plimo {

namespace {

// Deletes the company archive of record type R.
template <class R>
ErroreArchivio elimina(const QString& cartella, const QString& codice) {
    return ErroreDi<R>(VmxKill(NomeArchivio::diAzienda(cartella, codice, QLatin1String(R::tag))),
                       operazione::CancellazioneArchivi);
}
// The company's own archives that go with its last year.
constexpr ErroreArchivio (*ArchiviDiAzienda[])(const QString&, const QString&) = {elimina<RecAX>, elimina<RecCE>,
                                                                                  elimina<RecBA>};

EsitoCancellazione diniego(const QString& testo, EsitoCancellazione esito) {
    AvvisoConBeep(testo, QStringLiteral("Errore"));
    return esito;
}

// A year file of company `codice` other than year `tranne`'s in the data folder (whether it opens or not).
bool RestaUnAltroAnno(const QString& cartella, const QString& codice, const QString& tranne) {
    const QRegularExpression anno(QStringLiteral("^([0-9]{4})") + QRegularExpression::escape(codice) +
                                      QStringLiteral("\\.db$"),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& f : QDir(cartella).entryList(QDir::Files)) {
        const auto m = anno.match(f);
        if (m.hasMatch() && m.captured(1) != tranne) return true;
    }
    return false;
}

// The company's `ax`, `ce`, `ba` and its registry record freed, in one transaction. The failure it stopped on
// (rolled back), for the caller to report.
ErroreArchivio LiberaCodice(Archivio<RecDATAZ>& registro, const QString& codice) {
    const QString& cartella = sessione().cartellaDati;
    // The company's file joins the transaction only when attached before it begins: one of its archives is
    // held open until then.
    Handle tieni = 0;
    if (QFile::exists(FileDiAzienda(cartella, codice, QString())[0]))
        for (const char* tag : {"is", "if", "cx", "nx", "ax", "ce", "ba"})
            if (VmxOpen(NomeArchivio::diAzienda(cartella, codice, QLatin1String(tag)), tieni) == stato::Ok) break;
    Transazione t;
    if (tieni) VmxClose(tieni);
    if (auto e = ErroreDi<RecDATAZ>(t.stato(), operazione::Registrazione)) return e;
    if (tieni)
        for (auto elimina : ArchiviDiAzienda)
            if (auto e = elimina(cartella, codice)) return e;
    registro.r2 = RecDATAZ{};
    registro.r2.codiceUsato = 1;
    registro.r2.aziendaAttiva = 0;
    if (auto e = registro.put(codice, PutRiscrivi)) return e;
    return ErroreDi<RecDATAZ>(t.commit(), operazione::Registrazione);
}

RisultatoCancellazione Cancella(const QString& codice, const QString& anno, Domande& domande) {
    Sessione& s = sessione();
    if (codice.isEmpty())
        return {diniego(QStringLiteral("Non è stata selezionata l'azienda"), EsitoCancellazione::AziendaMancante)};
    if (codice.compare(s.codiceAzienda, Qt::CaseInsensitive) == 0)
        return {diniego(QStringLiteral("Gli archivi dell'azienda in uso non possono essere cancellati"),
                        EsitoCancellazione::Rifiutata)};

    // The registry is read through a handle of its own: the session's read record stays the current company's.
    Archivio<RecDATAZ> registro;
    if (auto e = registro.apri(NomeArchivio::installazione(s.cartellaDati, QLatin1String(RecDATAZ::tag))))
        return {EsitoCancellazione::Errore, std::move(e)};
    struct Chiudi {
        Archivio<RecDATAZ>& a;
        ~Chiudi() { a.chiudi(); }
    } chiudi{registro};
    const EsitoRicerca letto = registro.cerca(ChiaveNome, codice);
    if (letto.errore) return {EsitoCancellazione::Errore, letto.errore};
    // Deleted by another workstation since it was chosen: its code is free.
    if (letto == Lettura::Assente || registro.r.ragioneSociale.isEmpty())
        return {diniego(QStringLiteral("L'azienda %1 non esiste più.").arg(codice),
                        EsitoCancellazione::AziendaMancante)};
    // Only a year the company has: a year typed or left over never frees the code of a company with years, and
    // a company with no year has none to choose.
    if (anno.isEmpty() || !AnniAzienda(codice).contains(anno))
        return {diniego(QStringLiteral("Non è stato selezionato l'anno"), EsitoCancellazione::AnnoMancante)};
    if (!PasswordAziendaAccettata(registro.r, domande)) return {EsitoCancellazione::Rifiutata};
    const QString attenzione = QStringLiteral("Attenzione");
    if (!domande.si(QStringLiteral("Confermare la cancellazione ?"), attenzione) ||
        !domande.si(QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente persi."), attenzione))
        return {EsitoCancellazione::NonConfermata};

    UsoEsclusivo uso(FileInstallazioneEAzienda(codice, anno));
    if (!uso.preso()) return {EsitoCancellazione::Rifiutata};

    // The year file is moved aside under a plan, and with the company's last year the code is freed: a program
    // stopped in between has it finished (the code freed) or undone (the year back) at its next start.
    const QString fileAnno = FileDiAzienda(s.cartellaDati, codice, anno)[1];
    const bool ultimo = !RestaUnAltroAnno(s.cartellaDati, codice, anno);
    StaccaFileNonUsati();  // the year's file, looked at to list the years, is no longer held
    CartellaDiLavoro lavoro(s.cartellaDati, QStringLiteral("cancellazione"));
    if (!lavoro.valida()) {
        SegnalaFileArchivi(lavoro.errore());
        return {EsitoCancellazione::Errore};
    }
    PianoSpostamenti piano(s.cartellaDati, lavoro,
                           QStringLiteral("cancellazione dell'anno %1 dell'azienda %2").arg(anno, codice));
    piano.rimuovi(QFileInfo(fileAnno).fileName());
    if (ultimo) piano.condizioneRegistro(codice, QString());
    auto fallita = [&](const QString& perche, ErroreArchivio errore = {}) {
        const bool annullata = piano.indietro() && piano.concludi();
        if (!perche.isEmpty())
            SegnalaFileArchivi(QStringLiteral("Impossibile cancellare il file degli archivi %1. ")
                                   .arg(QDir::toNativeSeparators(fileAnno)) +
                               perche +
                               (annullata ? QString()
                                          : QStringLiteral(" La cancellazione sarà conclusa o annullata al prossimo "
                                                           "avvio del programma.")));
        return RisultatoCancellazione{EsitoCancellazione::Errore, std::move(errore)};
    };
    if (!piano.scrivi()) return fallita(piano.errore());
    if (!piano.avanti()) return fallita(piano.errore());
    if (ultimo)
        if (auto e = LiberaCodice(registro, codice)) return fallita({}, std::move(e));
    (void)piano.concludi();  // a plan left now is concluded at the next start: the year is gone either way
    RimuoviBloccoAmbito(fileAnno);
    return {EsitoCancellazione::Cancellata};
}

}  // namespace

RisultatoCancellazione CancellaArchiviAnno(const QString& codice, const QString& anno, Domande& domande) {
    RisultatoCancellazione r = Cancella(codice, anno, domande);
    // Whatever happened, the current company's record is the one in force again.
    if (auto e = RileggiAziendaCorrente(); e && !r.errore) r.errore = std::move(e);
    return r;
}

}  // namespace plimo
