#include "maintenance/duplicazione_azienda.h"

#include "archive/ambiti_in_uso.h"
#include "archive/numeri_archivio.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/domande.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "maintenance/accesso_esclusivo.h"
#include "maintenance/archivi_sessione.h"
#include "maintenance/backup_archivi.h"
#include "companies/nuova_azienda.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace plimo {

namespace {

constexpr int PosizioneRegistro = 654;

EsitoDuplicazione rifiuta(const QString& testo, const QString& titolo, EsitoDuplicazione esito) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, titolo);
    return esito;
}

// The limit, the name and the free code as the registry holds them now: Fatta with the code in `libero`.
EsitoDuplicazione ControllaRegistro(const QString& nome, QString& libero) {
    auto& dataz = sessione().dataz;
    const int aziende = ContaAziende();
    if (aziende < 0) return EsitoDuplicazione::Errore;
    if (aziende >= MassimoAziende) return EsitoDuplicazione::TroppeAziende;
    switch (dataz.cerca(RecDATAZ::ChiaveRagioneSociale, nome)) {
    case Lettura::Trovato: return EsitoDuplicazione::NomeEsistente;
    case Lettura::Assente: break;
    case Lettura::Errore: ControllaStato(operazione::Lettura, ArchivioDATAZ, PosizioneRegistro); return EsitoDuplicazione::Errore;
    }
    libero = ScegliCodiceLibero();
    if (!libero.isEmpty()) return EsitoDuplicazione::Fatta;
    return statoArchivio() == stato::Ok ? EsitoDuplicazione::Rifiutata : EsitoDuplicazione::Errore;
}

// Copies a scope file next to its target first and renames it into place only when whole.
bool CopiaFile(const QString& origine, const QString& destinazione, QString& errore) {
    const QString parziale = destinazione + QStringLiteral(".copia");
    QFile::remove(parziale);
    if (!CopiaDatabase(origine, parziale, errore)) {
        QFile::remove(parziale);
        return false;
    }
    QFile::remove(destinazione + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(parziale).constData(), QFile::encodeName(destinazione).constData()) != 0) {
        QFile::remove(parziale);
        errore = QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(destinazione));
        return false;
    }
    return true;
}

}  // namespace

QString DescrizioneDuplicato() {
    return TagliaACaratteri(QStringLiteral("COPIA ") + sessione().dataz.r.ragioneSociale, LunghezzaRagioneSociale);
}

EsitoDuplicazione DuplicaAzienda(const QString& descrizione, Domande& domande, QString* codice) {
    Sessione& s = sessione();
    if (descrizione.trimmed().isEmpty())
        return rifiuta(QStringLiteral("Non è stata inserita la descrizione"), QStringLiteral("Errore"),
                       EsitoDuplicazione::DescrizioneMancante);
    if (!domande.si(QStringLiteral("Confermare l'operazione ?"), QString())) return EsitoDuplicazione::NonConfermata;
    const QString nome = TagliaACaratteri(descrizione, LunghezzaRagioneSociale);
    // The current company's record, whose password the new company takes.
    RileggiAziendaCorrente();
    const RecDATAZ attuale = s.dataz.r;
    struct Rileggi {
        ~Rileggi() { RileggiAziendaCorrente(); }
    } rileggi;

    QString libero;
    EsitoDuplicazione esito = ControllaRegistro(nome, libero);
    auto refuso = [](EsitoDuplicazione e) {
        switch (e) {
        case EsitoDuplicazione::TroppeAziende:
            return rifiuta(QStringLiteral("Non si possono aprire più di 100 aziende"), QString(), e);
        case EsitoDuplicazione::NomeEsistente:
            return rifiuta(QStringLiteral("Archivi già creati con la stessa descrizione"), QStringLiteral("Errore"), e);
        case EsitoDuplicazione::Rifiutata:
            return rifiuta(QStringLiteral("Non ci sono codici liberi per una nuova azienda"), QStringLiteral("Errore"), e);
        default: return e;
        }
    };
    if (esito != EsitoDuplicazione::Fatta) return refuso(esito);

    QStringList file = FileInstallazioneEAzienda(s.codiceAzienda, s.annoContabile);
    const QStringList origini = FileDiAzienda(s.cartellaDati, s.codiceAzienda, s.annoContabile);
    const QStringList copie = FileDiAzienda(s.cartellaDati, libero, s.annoContabile);
    UsoEsclusivo uso(file + copie);
    if (!uso.preso()) return EsitoDuplicazione::Rifiutata;

    servizi().puntatoreAttesa(true);
    QString errore;
    QStringList fatte;
    for (int i = 0; i < origini.size(); ++i) {
        if (!CopiaFile(origini[i], copie[i], errore)) break;
        fatte << copie[i];
    }
    auto togliCopie = [&] {
        for (const QString& f : fatte) {
            QFile::remove(f);
            QFile::remove(f + QStringLiteral("-journal"));
        }
    };
    if (fatte.size() != origini.size()) {
        servizi().puntatoreAttesa(false);
        togliCopie();
        SegnalaFileArchivi(QStringLiteral("La duplicazione non è stata effettuata: ") + errore);
        return EsitoDuplicazione::Errore;
    }

    // The registry record, once every copy is in place: checked again inside the transaction.
    int st = stato::Ok;
    {
        Transazione t;
        st = t.stato();
        if (st == stato::Ok) {
            QString ancoraLibero;
            esito = ControllaRegistro(nome, ancoraLibero);
            if (esito == EsitoDuplicazione::Fatta && ancoraLibero != libero) esito = EsitoDuplicazione::Rifiutata;
        }
        if (st == stato::Ok && esito == EsitoDuplicazione::Fatta) {
            RecDATAZ& r = s.dataz.r2;
            r = RecDATAZ{};
            r.ragioneSociale = nome;
            r.password = attuale.password;  // a company with a password is not copied into one without
            r.codiceUsato = 1;
            r.aziendaAttiva = 1;
            st = s.dataz.put(libero, PutInserisciOSostituisci);
            if (st == stato::Ok) st = t.commit();
        }
        if (st != stato::Ok || esito != EsitoDuplicazione::Fatta) t.rollback();
    }
    servizi().puntatoreAttesa(false);
    if (st != stato::Ok || esito != EsitoDuplicazione::Fatta) {
        togliCopie();
        if (st != stato::Ok) {
            statoArchivio() = st;
            ControllaStato(operazione::Registrazione, ArchivioDATAZ, PosizioneRegistro);
            return EsitoDuplicazione::Errore;
        }
        return refuso(esito);
    }
    if (codice) *codice = libero;
    return EsitoDuplicazione::Fatta;
}

}  // namespace plimo
