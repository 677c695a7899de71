/*
 * Takes scope files exclusively for as long as an object lives, and checks a company's password.
 * The constructor notes each file it gets in presi_, and both a refusal and the destructor pass
 * through lascia(), which settles file by file what the session still needs. The caller must test
 * preso() before it starts the work and keep the object alive until the work ends.
 */
#include "maintenance/accesso_esclusivo.h"

#include "archive/ambiti_in_uso.h"
#include "archive/record_manager.h"
#include "archive/records/rec_dataz.h"
#include "archive/stato.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "companies/password.h"

#include <QDir>

namespace plimo {

UsoEsclusivo::UsoEsclusivo(const QStringList& file) {
    for (const QString& f : file) {
        if (PrendiAmbitoEsclusivo(f) != stato::Ok) {
            // Let go before the message, so that the files already taken are not held while it is
            // shown.
            lascia();
            servizi().beep();
            Messaggio(QStringLiteral("Il file degli archivi %1 è in uso su un'altra postazione: chiudere il programma "
                                     "sulle altre postazioni e riprovare.")
                          .arg(QDir::toNativeSeparators(f)),
                      tipo_messaggio::Avviso, QStringLiteral("Attenzione"));
            return;
        }
        presi_ << f;
    }
    preso_ = true;
}

UsoEsclusivo::~UsoEsclusivo() { lascia(); }

void UsoEsclusivo::lascia() {
    const QStringList sessione = AmbitiDellaSessione();
    for (const QString& f : presi_) {
        if (sessione.contains(f)) SegnaAmbitoInUso(f);
        else LasciaAmbito(f);
    }
    // After a refusal the list is already empty, so the destructor's call finds nothing to let go.
    presi_.clear();
}

QStringList FileInstallazioneEAzienda(const QString& codice, const QString& anno) {
    const QString& cartella = sessione().cartellaDati;
    return QStringList{FileInstallazione(cartella)} + FileDiAzienda(cartella, codice, anno);
}

bool PasswordAziendaAccettata(const RecDATAZ& azienda, Domande& domande) {
    if (azienda.password.isEmpty()) return true;
    const std::optional<QString> digitata =
        domande.password(QStringLiteral("Password"), QStringLiteral("Password dell'azienda ") + azienda.ragioneSociale);
    if (!digitata) return false;
    if (PasswordCorrisponde(azienda.password, *digitata)) return true;
    servizi().beep();
    Messaggio(QStringLiteral("La password inserita non è corretta"), tipo_messaggio::Avviso, QStringLiteral("Errore"));
    return false;
}

}  // namespace plimo
