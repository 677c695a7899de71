#include "companies/nuova_azienda.h"

#include "archive/apertura_archivi.h"
#include "archive/codici_azienda.h"
#include "archive/numeri_archivio.h"
#include "archive/passi_file.h"
#include "archive/piano_spostamenti.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "base/messaggio.h"
#include "base/servizi.h"
#include "common/conti/conti_predefiniti.h"
#include "companies/anni.h"
#include "companies/contenuto_iniziale.h"
#include "companies/file_di_una_riga.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace plimo {

namespace {
constexpr int PosizioneRegistro = 654;  // the new company's registry record

// A failed read of the registry, reported once.
int erroreRegistro(int esito) {
    statoArchivio() = esito;
    ControllaStato(operazione::Lettura, ArchivioDATAZ, PosizioneRegistro);
    return esito;
}
}  // namespace

int ContaAziende() {
    int aziende = 0;
    // By the name index from the first name that is not empty: the free codes (empty names) come before it.
    const int esito = sessione().dataz.scorriDa(RecDATAZ::ChiaveRagioneSociale, QString(QChar(1)), [&](const RecDATAZ& r) {
        if (!r.ragioneSociale.isEmpty()) ++aziende;
        return true;
    });
    if (esito != stato::Ok) {
        erroreRegistro(esito);
        return -1;
    }
    return aziende;
}

QString ScegliCodiceLibero() {
    auto& dataz = sessione().dataz;
    for (const bool soloMaiUsati : {true, false}) {
        QString libero;
        const int s = dataz.scorri(ChiaveNome, [&](const RecDATAZ& r) {
            if (!CodiceAziendaValido(dataz.nome) || !r.ragioneSociale.isEmpty()) return true;
            if (soloMaiUsati && r.codiceUsato != 0) return true;
            libero = dataz.nome;
            return false;
        });
        if (s != stato::Ok) {
            erroreRegistro(s);
            return {};
        }
        if (!libero.isEmpty()) return libero;
    }
    statoArchivio() = stato::Ok;
    return {};
}

namespace {

// One archive of a new company: its scope, the archive number of the error report and the position of its
// creation.
struct ArchivioNuovo {
    const char* tag;
    Ambito ambito;
    int numero;
    int posizione;
    int (*crea)(const NomeArchivio&);
};

template <class R>
int crea(const NomeArchivio& nome) {
    return Archivio<R>::crea(nome);
}

// In the order of creation. `pc` is filled and `pr` created once all the others exist.
const ArchivioNuovo ArchiviNuovi[] = {
    {"ct", Ambito::AnnoAzienda, 2, 658, crea<RecCT>},      {"pc", Ambito::AnnoAzienda, 1, 662, crea<RecPC>},
    {"iv", Ambito::AnnoAzienda, 5, 663, crea<RecIV>},      {"ia", Ambito::AnnoAzienda, 6, 664, crea<RecIA>},
    {"ic", Ambito::AnnoAzienda, 7, 665, crea<RecIC>},      {"tt", Ambito::AnnoAzienda, 25, 666, crea<RecTT>},
    {"mc", Ambito::AnnoAzienda, 8, 667, crea<RecMC>},      {"ax", Ambito::Azienda, 10, 668, crea<RecAX>},
    {"si", Ambito::AnnoAzienda, 11, 670, crea<RecSI>},     {"sd", Ambito::AnnoAzienda, 17, 679, crea<RecSD>},
    {"st", Ambito::AnnoAzienda, 18, 680, crea<RecST>},     {"sf", Ambito::AnnoAzienda, 19, 681, crea<RecSF>},
    {"ff", Ambito::AnnoAzienda, 33, 6003, crea<RecFF>},    {"ce", Ambito::Azienda, 27, 2338, crea<RecCE>},
    {"ba", Ambito::Azienda, 34, 2339, crea<RecBA>}, {"is", Ambito::Azienda, 49, 4339, crea<RecIS>},
    {"if", Ambito::Azienda, 53, 4339, crea<RecIF>}, {"cx", Ambito::Azienda, 50, 4337, crea<RecCX>},
    {"nx", Ambito::Azienda, 51, 4338, crea<RecNX>}, {"ra", Ambito::AnnoAzienda, 35, 2340, crea<RecRA>},
    {"bp", Ambito::AnnoAzienda, 36, 21340, crea<RecBP>},
};

// Every call is followed by the report; true when it succeeded.
bool ok(int operazione, int numero, int posizione) {
    ControllaStato(operazione, numero, posizione);
    return statoArchivio() == stato::Ok;
}

// The archives of a new company and its first year, or of a further year, made in a working folder of the data
// folder under their own names, then put in place by the moves of a plan (see piano_spostamenti.h): the data
// folder never holds a half-made year or company.
class Creazione {
public:
    // `soloAnno`: a further year of an existing company - only the year's archives, its chart, counters and
    // most-used accounts left empty for the caller to fill; the company's own archives are not touched.
    Creazione(const QString& dati, const QString& cartella, const QString& codice, const QString& anno,
              bool soloAnno = false)
        : dati_(dati), cartella_(cartella), codice_(codice), anno_(anno), soloAnno_(soloAnno) {}

    NomeArchivio nome(Ambito ambito, const QString& tag) const {
        return ambito == Ambito::AnnoAzienda ? NomeArchivio::diAnno(cartella_, anno_, codice_, tag)
                                       : NomeArchivio::diAzienda(cartella_, codice_, tag);
    }
    // The scope files made, by name: the year's, then the company's.
    QStringList nomiFile() const {
        QStringList nomi{QFileInfo(nome(Ambito::AnnoAzienda, QStringLiteral("ct")).fileAmbito()).fileName()};
        if (!soloAnno_) nomi << QFileInfo(nome(Ambito::Azienda, QStringLiteral("ax")).fileAmbito()).fileName();
        return nomi;
    }

    // A scope file can join a transaction only when it is already in use: before the transaction begins, one
    // archive of each file (the company year's `ct`, the company's `ax`) is made and opened.
    int preparaFile() {
        struct {
            Ambito ambito;
            const char* tag;
            int numero;
            int posizione;
            int (*crea)(const NomeArchivio&);
            Handle* handle;
        } const file[] = {{Ambito::AnnoAzienda, "ct", 2, 658, crea<RecCT>, &tieniAnno_},
                          {Ambito::Azienda, "ax", 10, 668, crea<RecAX>, &tieniAzienda_}};
        for (const auto& f : file) {
            if (soloAnno_ && f.ambito != Ambito::AnnoAzienda) continue;
            const NomeArchivio n = nome(f.ambito, QLatin1String(f.tag));
            statoArchivio() = f.crea(n);
            if (!ok(1, f.numero, f.posizione)) return statoArchivio();
            statoArchivio() = VmxOpen(n, *f.handle);
            if (!ok(2, f.numero, f.posizione)) return statoArchivio();
        }
        return stato::Ok;
    }

    // Inside the transaction: every archive created (again), then the initial records.
    int scriviContenuto() {
        rilasciaFile();  // the files stay in use until the transaction ends
        for (const ArchivioNuovo& a : ArchiviNuovi) {
            if (soloAnno_ && a.ambito != Ambito::AnnoAzienda) continue;
            statoArchivio() = a.crea(nome(a.ambito, QLatin1String(a.tag)));
            if (!ok(1, a.numero, a.posizione)) return statoArchivio();
        }
        if (int s = scriviRecordUno<RecCT>(QStringLiteral("ct"), 2, 659, 660, 661)) return s;
        if (int s = scriviRecordUno<RecSI>(QStringLiteral("si"), 11, 671, 672, 673)) return s;
        if (soloAnno_) {
            statoArchivio() = Archivio<RecPR>::crea(nome(Ambito::AnnoAzienda, QStringLiteral("pr")));
            return ok(1, 4, 706) ? stato::Ok : statoArchivio();
        }
        if (int s = scriviPianoDeiConti()) return s;
        if (int s = scriviContatori()) return s;
        // The balance-sheet schemas from the template; without one the company keeps its empty `cx`.
        (void)ArchivioCopia(NomeArchivio::installazione(dati_, QStringLiteral("wwcx")),
                      nome(Ambito::Azienda, QStringLiteral("cx")));
        return stato::Ok;
    }

    void rilasciaFile() {
        for (Handle* h : {&tieniAnno_, &tieniAzienda_}) {
            if (*h) VmxClose(*h);
            *h = 0;
        }
    }

private:
    // An archive whose only record is "1", with every field empty or zero.
    template <class R>
    int scriviRecordUno(const QString& tag, int numero, int posApertura, int posScrittura, int posChiusura) {
        Archivio<R> a;
        statoArchivio() = a.apri(nome(Ambito::AnnoAzienda, tag));
        if (!ok(2, numero, posApertura)) return statoArchivio();
        a.r2 = R{};
        statoArchivio() = a.put(QStringLiteral("1"), PutInserisciOSostituisci);
        const bool scritto = ok(4, numero, posScrittura);
        const int s = statoArchivio();
        a.chiudi();
        if (!scritto) return s;
        return ok(3, numero, posChiusura) ? stato::Ok : statoArchivio();
    }

    int scriviPianoDeiConti() {
        Archivio<RecPC> pc;
        statoArchivio() = pc.apri(nome(Ambito::AnnoAzienda, QStringLiteral("pc")));
        if (!ok(2, 1, 682)) return statoArchivio();
        int s = stato::Ok;
        for (const ContoPredefinito& c : ContiPredefiniti()) {
            const QString numero = QLatin1String(c.numero);
            pc.r2 = VocePredefinita(c);
            statoArchivio() = pc.put(numero, PutInserisciOSostituisci);
            if (!ok(4, 1, 682)) {
                s = statoArchivio();
                break;
            }
        }
        pc.chiudi();
        return s != stato::Ok ? s : ok(3, 1, 705) ? stato::Ok : statoArchivio();
    }

    int scriviContatori() {
        const NomeArchivio nomePr = nome(Ambito::AnnoAzienda, QStringLiteral("pr"));
        statoArchivio() = Archivio<RecPR>::crea(nomePr);
        if (!ok(1, 4, 706)) return statoArchivio();
        Archivio<RecPR> pr;
        statoArchivio() = pr.apri(nomePr);
        if (!ok(2, 4, 707)) return statoArchivio();
        int s = stato::Ok;
        for (const ContatoreIniziale& c : ContatoriIniziali()) {
            pr.r2 = RecPR{};
            pr.r2.valore = c.valore;
            statoArchivio() = pr.put(c.nome, PutInserisciOSostituisci);
            if (!ok(4, 4, 769)) {
                s = statoArchivio();
                break;
            }
        }
        pr.chiudi();
        return s != stato::Ok ? s : ok(3, 4, 769) ? stato::Ok : statoArchivio();
    }

    QString dati_, cartella_, codice_, anno_;
    bool soloAnno_ = false;
    Handle tieniAnno_ = 0, tieniAzienda_ = 0;
};

void rifiuta(const QString& testo, const QString& titolo) {
    servizi().beep();
    Messaggio(testo, tipo_messaggio::Avviso, titolo);
}

}  // namespace

namespace {

// The files a creation puts in place, those already there held exclusively against every other workstation
// while it works (one not there is never replaced: the plan puts the new one only where nothing stands).
class FileDestinazione {
public:
    FileDestinazione(const QString& dati, const QStringList& nomi) {
        for (const QString& nome : nomi) {
            const QString f = QDir(dati).filePath(nome);
            if (!QFileInfo::exists(f)) continue;
            // A file this program has open is never replaced under it.
            StaccaFileNonUsati();
            if (FileAmbitoAperto(f)) {
                SegnalaFileArchivi(QStringLiteral("Il file degli archivi %1 è aperto e non può essere sostituito.")
                                       .arg(QDir::toNativeSeparators(f)));
                return;
            }
            if (PrendiAmbitoEsclusivo(f) != stato::Ok) {
                SegnalaFileArchivi(QStringLiteral("Il file degli archivi %1 è in uso su un'altra postazione: chiudere il "
                                                  "programma sulle altre postazioni e riprovare.")
                                       .arg(QDir::toNativeSeparators(f)));
                return;
            }
            presi_ << f;
        }
        preso_ = true;
    }
    ~FileDestinazione() {
        for (const QString& f : presi_) LasciaAmbito(f);
    }
    FileDestinazione(const FileDestinazione&) = delete;
    FileDestinazione& operator=(const FileDestinazione&) = delete;
    bool preso() const { return preso_; }

private:
    QStringList presi_;
    bool preso_ = false;
};

// A file step that failed, reported; the status it stands for.
int passoFallito(const QString& testo) {
    SegnalaFileArchivi(testo);
    return ErroreDiscoPieno(ErroreUltimoPasso()) ? stato::DiscoPieno : stato::ErroreDisco;
}

int creaArchivi(const QString& dati, const QString& codice, const QString& anno, bool soloAnno,
                const std::function<int()>& nellaTransazione, const std::function<int(const QString&)>& riempi) {
    (void)PrendiFileUltimoErrore();  // a full disk met here names a file of its own, never an older one
    // The registry stays the main file of the connection while the files are made elsewhere.
    Handle registro = 0;
    (void)VmxOpen(NomeArchivio::installazione(dati, QStringLiteral("dataz")), registro);
    struct Chiudi {
        Handle& h;
        ~Chiudi() {
            if (h) VmxClose(h);
        }
    } chiudiRegistro{registro};

    CartellaDiLavoro lavoro(dati, QStringLiteral("nuovo"));
    if (!lavoro.valida()) return passoFallito(lavoro.errore());
    Creazione c(dati, lavoro.percorso(), codice, anno, soloAnno);
    FileDestinazione destinazione(dati, c.nomiFile());
    if (!destinazione.preso()) return stato::Bloccato;
    PianoSpostamenti piano(dati, lavoro,
                           soloAnno ? QStringLiteral("creazione dell'anno %1 dell'azienda %2").arg(anno, codice)
                                    : QStringLiteral("creazione dell'azienda %1").arg(codice));
    for (const QString& nome : c.nomiFile()) piano.sostituisci(nome, lavoro.file(nome));

    int esito = c.preparaFile();
    const bool pianoMancato = esito == stato::Ok && !piano.scrivi();  // reported with its own file
    if (pianoMancato) esito = passoFallito(piano.errore());
    bool scritto = false;
    if (esito == stato::Ok) {
        Transazione t;
        esito = t.stato();
        if (esito == stato::Ok && nellaTransazione) esito = nellaTransazione();
        if (esito == stato::Ok) esito = c.scriviContenuto();
        if (esito == stato::Ok && riempi) esito = riempi(lavoro.percorso());
        if (esito == stato::Ok) {
            // A commit that fails (a full disk) leaves nothing written, and says so.
            esito = t.commit();
            statoArchivio() = esito;
            ControllaStato(operazione::Registrazione, ArchivioDATAZ, PosizioneRegistro);
            scritto = esito == stato::Ok;
        }
    }
    c.rilasciaFile();
    StaccaFileNonUsati();  // the files made are no longer held when they move
    if (!scritto) {
        // Nothing has moved: the plan goes, and the working folder with what was made.
        if (piano.indietro()) (void)piano.concludi();
        // The report says "DISCO PIENO": the file that could not be written is named too.
        const QString pieno = PrendiFileUltimoErrore();
        if (!pianoMancato && esito == stato::DiscoPieno && !pieno.isEmpty()) SegnalaFileArchivi(TestoDiscoPieno(pieno));
        return esito;
    }
    // Written: from here on the creation only goes forward, now or at the next start.
    if (!piano.avanti())
        return passoFallito(piano.errore() + QStringLiteral(" La creazione sarà conclusa al prossimo avvio del programma."));
    (void)piano.concludi();
    return stato::Ok;
}

}  // namespace

int CreaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno,
                       const std::function<int()>& nellaTransazione) {
    if (!CodiceAziendaValido(codice) || !AnnoDiQuattroCifre(anno)) return stato::RecordNonValido;
    return creaArchivi(cartella, codice, anno, false, nellaTransazione, {});
}

int CreaArchiviAnno(const QString& cartella, const QString& codice, const QString& anno,
                    const std::function<int()>& nellaTransazione, const std::function<int(const QString&)>& riempi) {
    if (!CodiceAziendaValido(codice) || !AnnoDiQuattroCifre(anno)) return stato::RecordNonValido;
    return creaArchivi(cartella, codice, anno, true, nellaTransazione, riempi);
}

EsitoNuovaAzienda NuovaAzienda(const DatiNuovaAzienda& dati, QString* codice) {
    Sessione& s = sessione();
    if (dati.anno.isEmpty()) {
        servizi().beep();
        return EsitoNuovaAzienda::AnnoMancante;
    }
    if (!AnnoNelIntervallo(dati.anno)) {
        servizi().beep();
        return EsitoNuovaAzienda::AnnoNonValido;
    }
    const QString errore = QStringLiteral("Errore");
    if (dati.ragioneSociale.trimmed().isEmpty()) {
        rifiuta(QStringLiteral("La ragione sociale non è stata inserita"), errore);
        return EsitoNuovaAzienda::NomeMancante;
    }

    // The checks read the registry into its read record: the current company's record comes back afterwards.
    const RecDATAZ attuale = s.dataz.r;
    const QString nomeAttuale = s.dataz.nome;
    // The limit, the name and the code as the registry holds them now.
    // A registry that cannot be read stops the creation (reported).
    auto controlla = [&](QString& libero) {
        const int aziende = ContaAziende();
        if (aziende < 0) return EsitoNuovaAzienda::ErroreArchivi;
        if (aziende >= MassimoAziende) return EsitoNuovaAzienda::TroppeAziende;
        switch (s.dataz.cerca(RecDATAZ::ChiaveRagioneSociale, dati.ragioneSociale)) {
        case Lettura::Trovato: return EsitoNuovaAzienda::NomeEsistente;
        case Lettura::Assente: break;
        case Lettura::Errore: erroreRegistro(statoArchivio()); return EsitoNuovaAzienda::ErroreArchivi;
        }
        libero = ScegliCodiceLibero();
        if (!libero.isEmpty()) return EsitoNuovaAzienda::Creata;
        return statoArchivio() == stato::Ok ? EsitoNuovaAzienda::NessunCodiceLibero : EsitoNuovaAzienda::ErroreArchivi;
    };
    QString scelto;
    EsitoNuovaAzienda esito = controlla(scelto);
    bool codiceOccupato = false;

    if (esito == EsitoNuovaAzienda::Creata) {
        servizi().puntatoreAttesa(true);
        const int stato = CreaArchiviAzienda(s.cartellaDati, scelto, dati.anno, [&] {
            // Again inside the transaction, where no other workstation can change the registry meanwhile.
            QString ancoraLibero;
            esito = controlla(ancoraLibero);
            if (esito == EsitoNuovaAzienda::Creata && ancoraLibero != scelto) {
                esito = EsitoNuovaAzienda::ErroreArchivi;
                codiceOccupato = true;
            }
            // A registry that could not be read: what was made before the transaction is ours, and goes.
            if (esito == EsitoNuovaAzienda::ErroreArchivi)
                return statoArchivio() != stato::Ok ? statoArchivio() : stato::ErroreDisco;
            if (esito != EsitoNuovaAzienda::Creata) return -1;
            RecDATAZ& r = s.dataz.r2;
            r = RecDATAZ{};
            r.ragioneSociale = dati.ragioneSociale;
            r.indirizzo = dati.indirizzo;
            r.citta = dati.citta;
            r.partitaIva = dati.partitaIva;
            r.codiceUsato = 1;
            r.aziendaAttiva = 1;
            const int scritto = s.dataz.put(scelto, PutRiscrivi);
            ControllaStato(operazione::Registrazione, ArchivioDATAZ, PosizioneRegistro);
            return scritto;
        });
        if (stato != stato::Ok && esito == EsitoNuovaAzienda::Creata) esito = EsitoNuovaAzienda::ErroreArchivi;
        servizi().puntatoreAttesa(false);
    }
    s.dataz.r = attuale;
    s.dataz.nome = nomeAttuale;

    switch (esito) {
    case EsitoNuovaAzienda::TroppeAziende:
        rifiuta(QStringLiteral("Non si possono aprire più di 100 aziende"), QString());
        break;
    case EsitoNuovaAzienda::NomeEsistente: rifiuta(QStringLiteral("Archivi già creati"), errore); break;
    case EsitoNuovaAzienda::NessunCodiceLibero:
        rifiuta(QStringLiteral("Non ci sono codici azienda liberi nell'archivio delle aziende"), errore);
        break;
    case EsitoNuovaAzienda::ErroreArchivi:
        // A failed archive call has shown its own report.
        if (codiceOccupato)
            rifiuta(QStringLiteral("Il codice azienda è stato appena occupato da un'altra postazione: ripetere "
                                   "l'operazione"),
                    errore);
        break;
    default: break;
    }
    if (esito == EsitoNuovaAzienda::Creata && codice) *codice = scelto;
    return esito;
}

int InstallaAziendaDiProva(const QString& cartella, const QString& anno) {
    QString dati = cartella;
    if (!dati.endsWith(u'/') && !dati.endsWith(QDir::separator())) dati += QDir::separator();
    int esito = stato::Ok;
    if (!ArchivioEsiste(NomeArchivio::diAnno(dati, anno, QStringLiteral("AB"), QStringLiteral("ct"))))
        esito = CreaArchiviAzienda(dati, QStringLiteral("AB"), anno);
    const QString www = dati + QStringLiteral("www");
    if (esito == stato::Ok && !QFileInfo::exists(www)) ScriviRigaDiTesto(www, QStringLiteral("Azienda di prova"));
    return esito;
}

}  // namespace plimo
