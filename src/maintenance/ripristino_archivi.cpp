#include "maintenance/ripristino_archivi.h"

#include "archive/ambiti_in_uso.h"
#include "archive/rapporto_errori.h"
#include "archive/record_manager.h"
#include "archive/records/rec_dataz.h"
#include "archive/sessione.h"
#include "maintenance/archivi_sessione.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <set>
#include <sys/stat.h>
#include <zip.h>

namespace plimo {

namespace {

struct Voce {
    zip_uint64_t indice = 0;
    QString nome;
    qint64 dimensione = 0;
};

QString nativo(const QString& f) { return QDir::toNativeSeparators(f); }

QString voceRifiutata(const QString& nome, const QString& perche) {
    return QStringLiteral("Il file di backup non può essere ripristinato: la voce \"%1\" %2. Nessun archivio è "
                          "stato sostituito.")
        .arg(nome, perche);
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
        if (!NomeVoceDiBackup(nome)) return rifiuta(QStringLiteral("non è un archivio del programma"));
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
        voci.push_back({static_cast<zip_uint64_t>(i), nome, static_cast<qint64>(st.size)});
    }
    if (voci.empty()) errore = QStringLiteral("Il file di backup non contiene archivi.");
    return voci;
}

// Writes one entry into `destinazione`, never more than it declares.
bool Estrai(zip_t* z, const Voce& v, const QString& destinazione, qint64& fatti, qint64 totale,
            const std::function<void(int)>& avanzamento, QString& errore) {
    zip_file_t* f = zip_fopen_index(z, v.indice, 0);
    QFile uscita(destinazione);
    if (!f || !uscita.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (f) zip_fclose(f);
        errore = voceRifiutata(v.nome, QStringLiteral("non si può estrarre"));
        return false;
    }
    char buffer[1 << 16];
    qint64 scritti = 0;
    zip_int64_t letti;
    bool ok = true;
    while ((letti = zip_fread(f, buffer, sizeof buffer)) > 0) {
        scritti += letti;
        if (scritti > v.dimensione || uscita.write(buffer, letti) != letti) {
            ok = false;
            break;
        }
        fatti += letti;
        if (avanzamento && totale > 0) avanzamento(static_cast<int>(fatti * 100 / totale));
    }
    zip_fclose(f);
    if (!ok || letti < 0 || scritti != v.dimensione || !uscita.flush()) {
        errore = voceRifiutata(v.nome, QStringLiteral("è danneggiata"));
        return false;
    }
    return true;
}

int rinomina(const QString& da, const QString& a) {
    return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData());
}

}  // namespace

LimitiRipristino& limitiRipristino() {
    static LimitiRipristino limiti;
    return limiti;
}

bool NomeVoceDiBackup(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^(plimo\\.db|[A-Za-z]{2}\\.db|[0-9]{4}[A-Za-z]{2}\\.db|"
                                                      "[0-9]{4}[A-Za-z]{2}--\\.isx|[0-9]{4}[A-Za-z]{2}BK\\.DAT)$"));
    return re.match(nome).hasMatch();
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
    const std::vector<Voce> voci = VociControllate(z, errore);
    if (voci.empty()) return {false, errore};

    // Everything is extracted and checked in a staging folder of the data folder before anything is replaced.
    const QString temp = dati.filePath(QStringLiteral("Temp"));
    QDir().mkpath(temp);
    QTemporaryDir sosta(QDir(temp).filePath(QStringLiteral("ripristino-XXXXXX")));
    if (!sosta.isValid()) return {false, QStringLiteral("Impossibile preparare la cartella %1.").arg(nativo(temp))};
    qint64 totale = 0, fatti = 0;
    for (const Voce& v : voci) totale += v.dimensione;
    for (const Voce& v : voci)
        if (!Estrai(z, v, sosta.filePath(v.nome), fatti, totale, avanzamento, errore)) return {false, errore};
    QStringList basi;
    bool conInstallazione = false;
    for (const Voce& v : voci) {
        if (!v.nome.endsWith(QLatin1String(".db"))) continue;
        if (ControllaIntegrita(sosta.filePath(v.nome)) != stato::Ok)
            return {false, voceRifiutata(v.nome, QStringLiteral("non è un archivio integro"))};
        basi << dati.filePath(v.nome);
        conInstallazione = conInstallazione || v.nome == QLatin1String("plimo.db");
    }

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
                                                     "chiudere il programma sulle altre postazioni e riprovare. "
                                                     "Nessun archivio è stato sostituito.")
                                          .arg(nativo(f))};
    };
    QString inUso;
    if (!esclusivi(inUso)) return rifiutoInUso(inUso);

    // The registry as it was is kept as "tmpdataz"; without the registry of the backup it also goes into the
    // installation file that replaces the current one.
    const QString cartellaSosta = sosta.path() + QDir::separator();
    const auto registro = [](const QString& cartella, const char* tag) {
        return NomeArchivio::installazione(cartella, QLatin1String(tag));
    };
    int copia = ArchivioCopia(registro(s.cartellaDati, RecDATAZ::tag), registro(s.cartellaDati, "tmpdataz"));
    if (copia == stato::Ok && conInstallazione) {
        copia = ArchivioCopia(registro(s.cartellaDati, RecDATAZ::tag), registro(cartellaSosta, "tmpdataz"));
        if (copia == stato::Ok && !conRegistro)
            copia = ArchivioCopia(registro(s.cartellaDati, RecDATAZ::tag), registro(cartellaSosta, RecDATAZ::tag));
    }
    if (copia != stato::Ok) {
        lascia(basi);
        return {false, QStringLiteral("Impossibile conservare l'elenco delle aziende (errore %1). Nessun archivio è "
                                      "stato sostituito.")
                           .arg(copia)};
    }

    // Closing the connection lets every lock of this program go: the exclusive places are taken again at once.
    ChiudiArchiviSessione();
    if (!esclusivi(inUso)) {
        RiapriArchiviSessione();
        return rifiutoInUso(inUso);
    }
    // The files in place are moved aside first, so that a failed rename puts every one back.
    std::vector<std::pair<QString, QString>> spostati;  // (in place, aside)
    std::vector<QString> posati;
    bool riuscito = true;
    for (const Voce& v : voci) {
        const QString destinazione = dati.filePath(v.nome);
        const QString accanto = sosta.filePath(v.nome + QStringLiteral(".precedente"));
        if (QFile::exists(destinazione)) {
            if (rinomina(destinazione, accanto) != 0) {
                riuscito = false;
                break;
            }
            spostati.emplace_back(destinazione, accanto);
        }
        if (rinomina(sosta.filePath(v.nome), destinazione) != 0) {
            riuscito = false;
            break;
        }
        posati.push_back(destinazione);
    }
    if (!riuscito) {
        for (const QString& f : posati) QFile::remove(f);
        for (const auto& [posto, accanto] : spostati) rinomina(accanto, posto);
    }
    RiapriArchiviSessione();
    lascia(basi);
    if (!riuscito)
        return {false, QStringLiteral("Impossibile sostituire gli archivi nella cartella %1. Nessun archivio è stato "
                                      "sostituito.")
                           .arg(nativo(s.cartellaDati))};
    s.messaggioLog = (conRegistro ? QStringLiteral("Effettuato ripristino dati (con dataz) ")
                                  : QStringLiteral("Effettuato ripristino dati (senza dataz) ")) +
                     zip;
    ScriviLog();
    return {true, {}};
}

}  // namespace plimo
