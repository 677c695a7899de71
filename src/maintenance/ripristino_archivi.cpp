#include "maintenance/ripristino_archivi.h"

#include "archive/ambiti_in_uso.h"
#include "archive/passi_file.h"
#include "archive/piano_spostamenti.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/records/rec_dataz.h"
#include "archive/sessione.h"
#include "archive/verifica_ambito.h"
#include "maintenance/archivi_sessione.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace plimo {

namespace {

struct Voce {
    zip_uint64_t indice = 0;
    QString nome;
    qint64 dimensione = 0;
    QString codice;  // the company the file belongs to; empty for the installation file
};

QString nativo(const QString& f) { return QDir::toNativeSeparators(f); }

const QString TestoNessunoSostituito = QStringLiteral(" Nessun archivio è stato sostituito.");

QString voceRifiutata(const QString& nome, const QString& perche) {
    return QStringLiteral("Il file di backup non può essere ripristinato: la voce \"%1\" %2.").arg(nome, perche) +
           TestoNessunoSostituito;
}

// The zip's entries, each checked; an empty list with `errore` set when one is refused.
std::vector<Voce> VociControllate(zip_t* z, QString& errore) {
    std::vector<Voce> voci;
    std::set<QString> visti;
    qint64 totale = 0;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* grezzo = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString nome = grezzo ? QString::fromUtf8(grezzo) : QString();
        auto rifiuta = [&](const QString& perche) {
            errore = voceRifiutata(nome, perche);
            return std::vector<Voce>{};
        };
        QString codice;
        if (!NomeVoceDiBackup(nome, &codice)) return rifiuta(QStringLiteral("non è un archivio del programma"));
        zip_uint8_t sistema = 0;
        zip_uint32_t attributi = 0;
        if (zip_file_get_external_attributes(z, static_cast<zip_uint64_t>(i), 0, &sistema, &attributi) == 0 &&
            sistema == ZIP_OPSYS_UNIX) {
            const mode_t modo = attributi >> 16;
            if ((modo & S_IFMT) != 0 && !S_ISREG(modo)) return rifiuta(QStringLiteral("non è un file ordinario"));
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return rifiuta(QStringLiteral("non si può leggere"));
        const LimitiRipristino& limiti = limitiRipristino();
        if (st.size > static_cast<zip_uint64_t>(limiti.perVoce))
            return rifiuta(QStringLiteral("supera la dimensione ammessa"));
        totale += static_cast<qint64>(st.size);
        if (totale > limiti.totale) return rifiuta(QStringLiteral("porta il backup oltre la dimensione ammessa"));
        if (!visti.insert(nome.toUpper()).second) return rifiuta(QStringLiteral("compare due volte"));
        voci.push_back({static_cast<zip_uint64_t>(i), nome, static_cast<qint64>(st.size), codice});
    }
    if (voci.empty()) errore = QStringLiteral("Il file di backup non contiene archivi.");
    return voci;
}

// Writes one entry into `destinazione`, never more than it declares, and makes it durable.
bool Estrai(zip_t* z, const Voce& v, const QString& destinazione, qint64& fatti, qint64 totale,
            const std::function<void(int)>& avanzamento, QString& errore) {
    zip_file_t* f = zip_fopen_index(z, v.indice, 0);
    const int uscita = ::open(QFile::encodeName(destinazione).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (!f || uscita < 0) {
        const int e = errno;
        if (f) zip_fclose(f);
        if (uscita >= 0) ::close(uscita);
        errore = uscita < 0 && ErroreDiscoPieno(e) ? TestoDiscoPieno(destinazione) + TestoNessunoSostituito
                                                   : voceRifiutata(v.nome, QStringLiteral("non si può estrarre"));
        return false;
    }
    char buffer[1 << 16];
    qint64 scritti = 0;
    zip_int64_t letti;
    int erroreScrittura = 0;
    bool ok = true;
    while (ok && (letti = zip_fread(f, buffer, sizeof buffer)) > 0) {
        scritti += letti;
        if (scritti > v.dimensione) ok = false;
        for (zip_int64_t fatto = 0; ok && fatto < letti;) {
            const ssize_t n = ::write(uscita, buffer + fatto, static_cast<size_t>(letti - fatto));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                erroreScrittura = n < 0 ? errno : ENOSPC;
                ok = false;
            } else {
                fatto += n;
            }
        }
        fatti += letti;
        if (ok && avanzamento && totale > 0) avanzamento(static_cast<int>(fatti * 100 / totale));
    }
    zip_fclose(f);
    if (ok && ::fsync(uscita) != 0) {
        erroreScrittura = errno;
        ok = false;
    }
    ::close(uscita);
    if (erroreScrittura) {
        // The disk, not the backup: the user is told which.
        errore = ErroreDiscoPieno(erroreScrittura)
                     ? TestoDiscoPieno(destinazione) + TestoNessunoSostituito
                     : QStringLiteral("Impossibile scrivere il file %1 (errore di sistema %2).")
                               .arg(nativo(destinazione))
                               .arg(erroreScrittura) +
                           TestoNessunoSostituito;
        return false;
    }
    if (!ok || letti < 0 || scritti != v.dimensione) {
        errore = voceRifiutata(v.nome, QStringLiteral("è danneggiata"));
        return false;
    }
    return true;
}

// Every database of the zip must be one of ours for its name, and every file of a company must have its place
// with the registry that will be in force afterwards. What a deleted company left of its own file comes back as
// it is while its code is free; once the code names a company again it would take that company's place, and is
// left out (`note` says so). The refusal naming the entry, or empty.
QString VociNonNostre(std::vector<Voce>& voci, const QString& cartellaSosta, const QString& registroInVigore,
                      QStringList& note) {
    QSet<QString> aziende;
    const bool registroLetto = AziendeDelRegistro(registroInVigore, aziende);
    for (auto v = voci.begin(); v != voci.end();) {
        const TipoFileAmbito tipo = TipoNomeAmbito(v->nome);
        VerificaAmbito verifica;
        verifica.esito = VerificaAmbito::Completo;  // an event log or a backup date: its name is its check
        if (tipo != TipoFileAmbito::Nessuno) verifica = VerificaFileAmbito(QDir(cartellaSosta).filePath(v->nome), tipo);
        if (!verifica.intero()) return voceRifiutata(v->nome, verifica.perche);
        if (verifica.esito == VerificaAmbito::Residuo && registroLetto && aziende.contains(v->codice)) {
            note << QStringLiteral("Il file \"%1\", quanto restava di un'azienda cancellata, non è stato ripristinato: "
                                   "il codice %2 è ora di un'altra azienda.")
                        .arg(v->nome, v->codice);
            v = voci.erase(v);
            continue;
        }
        ++v;
    }
    if (!registroLetto)
        return QStringLiteral("Impossibile leggere l'elenco delle aziende del file %1.").arg(nativo(registroInVigore)) +
               TestoNessunoSostituito;
    for (const Voce& v : voci)
        if (!VoceAlSuoPosto(v.nome, v.codice, aziende))
            return voceRifiutata(v.nome, QStringLiteral("appartiene all'azienda %1, che non è nell'elenco delle aziende").arg(v.codice));
    return {};
}

}  // namespace

LimitiRipristino& limitiRipristino() {
    static LimitiRipristino limiti;
    return limiti;
}

bool NomeVoceDiBackup(const QString& nome, QString* codice) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}([A-Z]{2})(--\\.isx|BK\\.DAT)$"));
    QString c;
    if (TipoNomeAmbito(nome, &c) == TipoFileAmbito::Nessuno) {
        const auto m = re.match(nome);
        if (!m.hasMatch() || TipoNomeAmbito(m.captured(1) + QStringLiteral(".db"), &c) == TipoFileAmbito::Nessuno)
            return false;
    }
    if (codice) *codice = c;
    return true;
}

bool VoceAlSuoPosto(const QString& nome, const QString& codice, const QSet<QString>& aziende) {
    if (codice.isEmpty() || aziende.contains(codice)) return true;
    return TipoNomeAmbito(nome) == TipoFileAmbito::Azienda || nome.endsWith(QLatin1String("--.isx"));
}

EsitoRipristino RipristinaBackup(const QString& zip, bool conRegistro, const std::function<void(int)>& avanzamento) {
    Sessione& s = sessione();
    const QDir dati(s.cartellaDati);
    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codice);
    if (!z) return {false, QStringLiteral("Il file %1 non è un backup leggibile.").arg(nativo(zip))};
    struct ChiudiZip {
        zip_t* z;
        ~ChiudiZip() { zip_discard(z); }
    } chiudiZip{z};

    QString errore;
    std::vector<Voce> voci = VociControllate(z, errore);
    if (voci.empty()) return {false, errore};

    // Everything is extracted and checked in a working folder of the data folder before anything is replaced.
    CartellaDiLavoro sosta(s.cartellaDati, QStringLiteral("ripristino"));
    if (!sosta.valida()) return {false, sosta.errore() + TestoNessunoSostituito};
    qint64 totale = 0, fatti = 0;
    for (const Voce& v : voci) totale += v.dimensione;
    for (const Voce& v : voci)
        if (!Estrai(z, v, sosta.file(v.nome), fatti, totale, avanzamento, errore)) return {false, errore};
    bool conInstallazione = false;
    for (const Voce& v : voci) conInstallazione = conInstallazione || v.nome == QLatin1String("plimo.db");
    const QString registroInVigore = conRegistro && conInstallazione ? sosta.file(QStringLiteral("plimo.db"))
                                                                     : FileInstallazione(s.cartellaDati);
    QStringList note;
    errore = VociNonNostre(voci, sosta.percorso(), registroInVigore, note);
    if (!errore.isEmpty()) return {false, errore};
    if (voci.empty()) return {false, note.join(u'\r') + TestoNessunoSostituito};
    QStringList basi;
    for (const Voce& v : voci)
        if (v.nome.endsWith(QLatin1String(".db"))) basi << dati.filePath(v.nome);

    // A file that another workstation has in use is not replaced.
    const QStringList sessioneInUso = AmbitiDellaSessione();
    auto lascia = [&](const QStringList& presi) {
        for (const QString& f : presi) {
            if (sessioneInUso.contains(f)) SegnaAmbitoInUso(f);
            else LasciaAmbito(f);
        }
    };
    auto esclusivi = [&](QString& inUso) {
        QStringList presi;
        for (const QString& f : basi) {
            if (PrendiAmbitoEsclusivo(f) != stato::Ok) {
                lascia(presi);
                inUso = f;
                return false;
            }
            presi << f;
        }
        return true;
    };
    auto rifiutoInUso = [](const QString& f) {
        return EsitoRipristino{false, QStringLiteral("Il file degli archivi %1 è in uso su un'altra postazione: "
                                                     "chiudere il programma sulle altre postazioni e riprovare.")
                                              .arg(nativo(f)) +
                                          TestoNessunoSostituito};
    };
    QString inUso;
    if (!esclusivi(inUso)) return rifiutoInUso(inUso);

    // The registry as it was is kept as "tmpdataz"; without the registry of the backup it also goes into the
    // installation file that replaces the current one.
    const auto registro = [](const QString& cartella, const char* tag) {
        return NomeArchivio::installazione(cartella, QLatin1String(tag));
    };
    (void)PrendiFileUltimoErrore();  // a full disk met by the copies names their file, never an older one
    int copia = ArchivioCopia(registro(s.cartellaDati, RecDATAZ::tag), registro(s.cartellaDati, "tmpdataz"));
    if (copia == stato::Ok && conInstallazione) {
        copia = ArchivioCopia(registro(s.cartellaDati, RecDATAZ::tag), registro(sosta.percorso(), "tmpdataz"));
        if (copia == stato::Ok && !conRegistro)
            copia = ArchivioCopia(registro(s.cartellaDati, RecDATAZ::tag), registro(sosta.percorso(), RecDATAZ::tag));
    }
    auto rifiuto = [&](const QString& testo) {
        lascia(basi);
        return EsitoRipristino{false, testo + TestoNessunoSostituito};
    };
    const QString pieno = PrendiFileUltimoErrore();
    if (copia != stato::Ok)
        return rifiuto(copia == stato::DiscoPieno
                           ? TestoDiscoPieno(pieno.isEmpty() ? FileInstallazione(s.cartellaDati) : pieno)
                           : QStringLiteral("Impossibile conservare l'elenco delle aziende (errore %1).").arg(copia));
    // The files wait on the disk, whole, before the plan names them.
    QStringList estratti;
    for (const Voce& v : voci) estratti << sosta.file(v.nome);
    for (const QString& f : estratti + QStringList{sosta.percorso()})
        if (!SincronizzaPasso(f)) return rifiuto(TestoPassoFallito(f));

    // Closing the connection lets every lock of this program go: the exclusive places are taken again at once.
    ChiudiArchiviSessione();
    if (!esclusivi(inUso)) {
        ErroreArchivio riaperti = RiapriArchiviSessione();
        EsitoRipristino esito = rifiutoInUso(inUso);
        esito.errore = std::move(riaperti);
        return esito;
    }
    // The moves are written down first: a program stopped among them is finished or undone at its next start.
    PianoSpostamenti piano(s.cartellaDati, sosta, QStringLiteral("ripristino degli archivi"));
    for (const Voce& v : voci) piano.sostituisci(v.nome, sosta.file(v.nome));
    QString mancato;
    if (!piano.scrivi()) {
        mancato = piano.errore() + TestoNessunoSostituito;
    } else if (!piano.avanti()) {
        mancato = piano.errore();
        mancato += piano.indietro() && piano.concludi()
                       ? TestoNessunoSostituito
                       : QStringLiteral(" Il ripristino sarà concluso al prossimo avvio del programma.");
    } else {
        // Every file is in place: a plan that cannot be removed now is concluded at the next start.
        (void)piano.concludi();
    }
    ErroreArchivio riaperti = RiapriArchiviSessione();
    lascia(basi);
    if (!mancato.isEmpty()) return {false, mancato, std::move(riaperti)};
    s.messaggioLog = (conRegistro ? QStringLiteral("Effettuato ripristino dati (con dataz) ")
                                  : QStringLiteral("Effettuato ripristino dati (senza dataz) ")) +
                     zip;
    ScriviLog();
    return {true, note.join(u'\r'), std::move(riaperti)};
}

}  // namespace plimo
