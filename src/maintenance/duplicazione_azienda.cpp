#include "maintenance/duplicazione_azienda.h"

#include "archive/ambiti_in_uso.h"
#include "archive/passi_file.h"
#include "archive/piano_spostamenti.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "maintenance/accesso_esclusivo.h"
#include "maintenance/archivi_sessione.h"
#include "maintenance/backup_archivi.h"
#include "companies/nuova_azienda.h"
#include "companies/password.h"

#include <QDir>
#include <QFileInfo>

namespace plimo {

namespace {

EsitoDuplicazione rifiuto(const QString& testo, const QString& titolo, EsitoDuplicazione esito) {
    AvvisoConBeep(testo, titolo);
    return esito;
}

// The limit, the name and the free code as the registry holds them now: Fatta with the code in `libero`;
// Errore with the failed read of the registry in `errore`.
EsitoDuplicazione ControllaRegistro(const QString& nome, QString& libero, ErroreArchivio& errore) {
    auto& dataz = sessione().dataz;
    int aziende = 0;
    if ((errore = ContaAziende(aziende))) return EsitoDuplicazione::Errore;
    if (aziende >= MassimoAziende) return EsitoDuplicazione::TroppeAziende;
    const EsitoRicerca l = dataz.cerca(RecDATAZ::ChiaveRagioneSociale, nome);
    if ((errore = l.errore)) return EsitoDuplicazione::Errore;
    if (l == Lettura::Trovato) return EsitoDuplicazione::NomeEsistente;
    if ((errore = ScegliCodiceLibero(libero))) return EsitoDuplicazione::Errore;
    return libero.isEmpty() ? EsitoDuplicazione::Rifiutata : EsitoDuplicazione::Fatta;
}

// The duplicate of a company with a password gets a password of its own, typed twice: false when the prompt is
// closed or not answered yet, or the two differ (said so).
bool PasswordDelDuplicato(Domande& domande, QString& password) {
    const QString titolo = QStringLiteral("Password");
    const std::optional<QString> digitata = domande.password(titolo, QStringLiteral("Password della nuova azienda"));
    if (!digitata) return false;
    if (digitata->trimmed().isEmpty()) {
        rifiuto(QStringLiteral("La password della nuova azienda non è stata inserita"), QStringLiteral("Errore"),
                EsitoDuplicazione::Rifiutata);
        return false;
    }
    const std::optional<QString> conferma =
        domande.password(titolo, QStringLiteral("Conferma password della nuova azienda"));
    if (!conferma) return false;
    if (*conferma != *digitata) {
        rifiuto(QStringLiteral("La nuova password e la conferma password non sono uguali"), QString(),
                EsitoDuplicazione::Rifiutata);
        return false;
    }
    password = *digitata;
    return true;
}

}  // namespace

QString DescrizioneDuplicato() {
    return TagliaACaratteri(QStringLiteral("COPIA ") + sessione().dataz.r.ragioneSociale, LunghezzaRagioneSociale);
}

namespace {

RisultatoDuplicazione Duplica(const QString& descrizione, Domande& domande, QString* codice) {
    Sessione& s = sessione();
    if (descrizione.trimmed().isEmpty())
        return {rifiuto(QStringLiteral("Non è stata inserita la descrizione"), QStringLiteral("Errore"),
                        EsitoDuplicazione::DescrizioneMancante)};
    if (!domande.si(QStringLiteral("Confermare l'operazione ?"), QString())) return {EsitoDuplicazione::NonConfermata};
    const QString nome = TagliaACaratteri(descrizione, LunghezzaRagioneSociale);
    // The current company's record: whether it has a password.
    if (auto e = RileggiAziendaCorrente()) return {EsitoDuplicazione::Errore, std::move(e)};
    const RecDATAZ attuale = s.dataz.r;

    QString libero;
    ErroreArchivio errore;
    EsitoDuplicazione esito = ControllaRegistro(nome, libero, errore);
    if (errore) return {EsitoDuplicazione::Errore, std::move(errore)};
    auto refuso = [](EsitoDuplicazione e) {
        switch (e) {
        case EsitoDuplicazione::TroppeAziende:
            return rifiuto(QStringLiteral("Non si possono aprire più di 100 aziende"), QString(), e);
        case EsitoDuplicazione::NomeEsistente:
            return rifiuto(QStringLiteral("Archivi già creati con la stessa descrizione"), QStringLiteral("Errore"), e);
        case EsitoDuplicazione::Rifiutata:
            return rifiuto(QStringLiteral("Non ci sono codici liberi per una nuova azienda"), QStringLiteral("Errore"), e);
        default: return e;
        }
    };
    if (esito != EsitoDuplicazione::Fatta) return {refuso(esito)};

    // The duplicate never takes the current company's password: a company with one makes the duplicate ask
    // for its own, before anything is held.
    QString password;
    if (!attuale.password.isEmpty() && !PasswordDelDuplicato(domande, password)) return {EsitoDuplicazione::NonConfermata};

    QStringList file = FileInstallazioneEAzienda(s.codiceAzienda, s.annoContabile);
    const QStringList origini = FileDiAzienda(s.cartellaDati, s.codiceAzienda, s.annoContabile);
    const QStringList copie = FileDiAzienda(s.cartellaDati, libero, s.annoContabile);
    UsoEsclusivo uso(file + copie);
    if (!uso.preso()) return {EsitoDuplicazione::Rifiutata};
    auto fallita = [](const QString& perche) {
        servizi().puntatoreAttesa(false);
        SegnalaFileArchivi(QStringLiteral("La duplicazione non è stata effettuata: ") + perche);
        return RisultatoDuplicazione{EsitoDuplicazione::Errore};
    };

    // The copies are made in a working folder and put in place by the moves of a plan, once the registry holds
    // the new company: a program stopped in between has them in place or gone at its next start.
    servizi().puntatoreAttesa(true);
    CartellaDiLavoro lavoro(s.cartellaDati, QStringLiteral("duplicazione"));
    if (!lavoro.valida()) return fallita(lavoro.errore());
    PianoSpostamenti piano(s.cartellaDati, lavoro,
                           QStringLiteral("duplicazione dell'azienda %1 nell'azienda %2").arg(s.codiceAzienda, libero));
    QString copiaFallita;
    for (int i = 0; i < origini.size(); ++i) {
        const QString copia = QFileInfo(copie[i]).fileName();
        if (!CopiaDatabase(origini[i], lavoro.file(copia), copiaFallita)) return fallita(copiaFallita);
        if (!SincronizzaPasso(lavoro.file(copia))) return fallita(TestoPassoFallito(lavoro.file(copia)));
        piano.sostituisci(copia, lavoro.file(copia));
    }
    piano.condizioneRegistro(libero, nome);
    if (!SincronizzaPasso(lavoro.percorso()) || !piano.scrivi())
        return fallita(piano.errore().isEmpty() ? TestoPassoFallito(lavoro.percorso()) : piano.errore());

    // The registry record, checked again inside the transaction.
    errore = [&]() -> ErroreArchivio {
        Transazione t;
        if (auto e = ErroreDi<RecDATAZ>(t.stato(), operazione::Registrazione)) return e;
        QString ancoraLibero;
        ErroreArchivio e;
        esito = ControllaRegistro(nome, ancoraLibero, e);
        if (e) return e;
        if (esito == EsitoDuplicazione::Fatta && ancoraLibero != libero) esito = EsitoDuplicazione::Rifiutata;
        if (esito != EsitoDuplicazione::Fatta) return {};  // rolled back
        RecDATAZ& r = s.dataz.r2;
        r = RecDATAZ{};
        r.ragioneSociale = nome;
        r.password = CodificaPassword(password);
        r.codiceUsato = 1;
        r.aziendaAttiva = 1;
        if (auto e = s.dataz.put(libero, PutInserisciOSostituisci)) return e;
        return ErroreDi<RecDATAZ>(t.commit(), operazione::Registrazione);
    }();
    if (errore || esito != EsitoDuplicazione::Fatta) {
        servizi().puntatoreAttesa(false);
        if (piano.indietro()) (void)piano.concludi();
        if (errore) return {EsitoDuplicazione::Errore, std::move(errore)};
        return {refuso(esito)};
    }
    // Registered: from here on the duplication only goes forward, now or at the next start.
    if (!piano.avanti()) {
        servizi().puntatoreAttesa(false);
        SegnalaFileArchivi(piano.errore() + QStringLiteral(" La duplicazione sarà conclusa al prossimo avvio del programma."));
        return {EsitoDuplicazione::Errore};
    }
    (void)piano.concludi();
    servizi().puntatoreAttesa(false);
    if (codice) *codice = libero;
    return {EsitoDuplicazione::Fatta};
}

}  // namespace

RisultatoDuplicazione DuplicaAzienda(const QString& descrizione, Domande& domande, QString* codice) {
    RisultatoDuplicazione r = Duplica(descrizione, domande, codice);
    // Whatever happened, the current company's record is the one in force again.
    if (auto e = RileggiAziendaCorrente(); e && !r.errore) r.errore = std::move(e);
    return r;
}

}  // namespace plimo
