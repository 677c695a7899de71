#include "companies/nuova_azienda.h"

#include "archive/apertura_archivi.h"
#include "archive/codici_azienda.h"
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

ErroreArchivio ContaAziende(int& aziende) {
    aziende = 0;
    // By the name index from the first name that is not empty: the free codes (empty names) come before it.
    return sessione().dataz.scorriDa(RecDATAZ::ChiaveRagioneSociale, QString(QChar(1)), [&](const RecDATAZ& r) {
        if (!r.ragioneSociale.isEmpty()) ++aziende;
        return true;
    });
}

ErroreArchivio ScegliCodiceLibero(QString& libero) {
    libero.clear();
    auto& dataz = sessione().dataz;
    for (const bool soloMaiUsati : {true, false}) {
        if (auto e = dataz.scorri(ChiaveNome, [&](const RecDATAZ& r) {
                if (!CodiceAziendaValido(dataz.nome) || !r.ragioneSociale.isEmpty()) return true;
                if (soloMaiUsati && r.codiceUsato != 0) return true;
                libero = dataz.nome;
                return false;
            }))
            return e;
        if (!libero.isEmpty()) return {};
    }
    return {};
}

namespace {

// One archive of a new company: its scope and its creation.
struct ArchivioNuovo {
    const char* tag;
    Ambito ambito;
    ErroreArchivio (*crea)(const NomeArchivio&);
};

template <class R>
ErroreArchivio crea(const NomeArchivio& nome) {
    return Archivio<R>::crea(nome);
}
template <class R>
ErroreArchivio apriFile(const NomeArchivio& nome, Handle& h) {
    return ErroreDi<R>(VmxOpen(nome, h), operazione::Apertura);
}

// In the order of creation. `pc` is filled and `pr` created once all the others exist.
const ArchivioNuovo ArchiviNuovi[] = {
    {"ct", Ambito::AnnoAzienda, crea<RecCT>}, {"pc", Ambito::AnnoAzienda, crea<RecPC>},
    {"iv", Ambito::AnnoAzienda, crea<RecIV>}, {"ia", Ambito::AnnoAzienda, crea<RecIA>},
    {"ic", Ambito::AnnoAzienda, crea<RecIC>}, {"tt", Ambito::AnnoAzienda, crea<RecTT>},
    {"mc", Ambito::AnnoAzienda, crea<RecMC>}, {"ax", Ambito::Azienda, crea<RecAX>},
    {"si", Ambito::AnnoAzienda, crea<RecSI>}, {"sd", Ambito::AnnoAzienda, crea<RecSD>},
    {"st", Ambito::AnnoAzienda, crea<RecST>}, {"sf", Ambito::AnnoAzienda, crea<RecSF>},
    {"ff", Ambito::AnnoAzienda, crea<RecFF>}, {"ce", Ambito::Azienda, crea<RecCE>},
    {"ba", Ambito::Azienda, crea<RecBA>},     {"is", Ambito::Azienda, crea<RecIS>},
    {"if", Ambito::Azienda, crea<RecIF>},     {"cx", Ambito::Azienda, crea<RecCX>},
    {"nx", Ambito::Azienda, crea<RecNX>},     {"ra", Ambito::AnnoAzienda, crea<RecRA>},
    {"bp", Ambito::AnnoAzienda, crea<RecBP>},
};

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
    ErroreArchivio preparaFile() {
        struct {
            Ambito ambito;
            const char* tag;
            ErroreArchivio (*crea)(const NomeArchivio&);
            ErroreArchivio (*apri)(const NomeArchivio&, Handle&);
            Handle* handle;
        } const file[] = {{Ambito::AnnoAzienda, "ct", crea<RecCT>, apriFile<RecCT>, &tieniAnno_},
                          {Ambito::Azienda, "ax", crea<RecAX>, apriFile<RecAX>, &tieniAzienda_}};
        for (const auto& f : file) {
            if (soloAnno_ && f.ambito != Ambito::AnnoAzienda) continue;
            const NomeArchivio n = nome(f.ambito, QLatin1String(f.tag));
            if (auto e = f.crea(n)) return e;
            if (auto e = f.apri(n, *f.handle)) return e;
        }
        return {};
    }

    // Inside the transaction: every archive created (again), then the initial records.
    ErroreArchivio scriviContenuto() {
        rilasciaFile();  // the files stay in use until the transaction ends
        for (const ArchivioNuovo& a : ArchiviNuovi) {
            if (soloAnno_ && a.ambito != Ambito::AnnoAzienda) continue;
            if (auto e = a.crea(nome(a.ambito, QLatin1String(a.tag)))) return e;
        }
        if (auto e = scriviRecordUno<RecCT>(QStringLiteral("ct"))) return e;
        if (auto e = scriviRecordUno<RecSI>(QStringLiteral("si"))) return e;
        if (soloAnno_) return Archivio<RecPR>::crea(nome(Ambito::AnnoAzienda, QStringLiteral("pr")));
        if (auto e = scriviPianoDeiConti()) return e;
        if (auto e = scriviContatori()) return e;
        // The balance-sheet schemas from the template; without one the company keeps its empty `cx`.
        (void)ArchivioCopia(NomeArchivio::installazione(dati_, QStringLiteral("wwcx")),
                      nome(Ambito::Azienda, QStringLiteral("cx")));
        return {};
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
    ErroreArchivio scriviRecordUno(const QString& tag) {
        Archivio<R> a;
        if (auto e = a.apri(nome(Ambito::AnnoAzienda, tag))) return e;
        a.r2 = R{};
        ErroreArchivio e = a.put(QStringLiteral("1"), PutInserisciOSostituisci);
        a.chiudi();
        return e;
    }

    ErroreArchivio scriviPianoDeiConti() {
        Archivio<RecPC> pc;
        if (auto e = pc.apri(nome(Ambito::AnnoAzienda, QStringLiteral("pc")))) return e;
        ErroreArchivio e;
        for (const ContoPredefinito& c : ContiPredefiniti()) {
            pc.r2 = VocePredefinita(c);
            if ((e = pc.put(QLatin1String(c.numero), PutInserisciOSostituisci))) break;
        }
        pc.chiudi();
        return e;
    }

    ErroreArchivio scriviContatori() {
        const NomeArchivio nomePr = nome(Ambito::AnnoAzienda, QStringLiteral("pr"));
        if (auto e = Archivio<RecPR>::crea(nomePr)) return e;
        Archivio<RecPR> pr;
        if (auto e = pr.apri(nomePr)) return e;
        ErroreArchivio e;
        for (const ContatoreIniziale& c : ContatoriIniziali()) {
            pr.r2 = RecPR{};
            pr.r2.valore = c.valore;
            if ((e = pr.put(c.nome, PutInserisciOSostituisci))) break;
        }
        pr.chiudi();
        return e;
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

// A file step that failed, told the user; the status it stands for.
EsitoCreazione passoFallito(const QString& testo) {
    SegnalaFileArchivi(testo);
    return {ErroreDi<RecDATAZ>(ErroreDiscoPieno(ErroreUltimoPasso()) ? stato::DiscoPieno : stato::ErroreDisco,
                               operazione::Creazione),
            false};
}

EsitoCreazione creaArchivi(const QString& dati, const QString& codice, const QString& anno, bool soloAnno,
                const std::function<ErroreArchivio()>& nellaTransazione,
                const std::function<ErroreArchivio(const QString&)>& riempi) {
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
    if (!destinazione.preso()) return {ErroreDi<RecDATAZ>(stato::Bloccato, operazione::Creazione), false};
    PianoSpostamenti piano(dati, lavoro,
                           soloAnno ? QStringLiteral("creazione dell'anno %1 dell'azienda %2").arg(anno, codice)
                                    : QStringLiteral("creazione dell'azienda %1").arg(codice));
    for (const QString& nome : c.nomiFile()) piano.sostituisci(nome, lavoro.file(nome));

    EsitoCreazione esito{c.preparaFile(), true};
    const bool pianoMancato = !esito.errore && !piano.scrivi();  // told with its own file
    if (pianoMancato) esito = passoFallito(piano.errore());
    if (!esito.errore) {
        esito.errore = [&]() -> ErroreArchivio {
            Transazione t;
            if (auto e = ErroreDi<RecDATAZ>(t.stato(), operazione::Registrazione)) return e;
            if (nellaTransazione)
                if (auto e = nellaTransazione()) return e;
            if (auto e = c.scriviContenuto()) return e;
            if (riempi)
                if (auto e = riempi(lavoro.percorso())) return e;
            // A commit that fails (a full disk) leaves nothing written, and says so.
            return ErroreDi<RecDATAZ>(t.commit(), operazione::Registrazione);
        }();
        // Reported by the caller once the transaction has ended; a step the caller gave up on is not.
        esito.riportare = esito.errore.stato > 0;
    }
    const bool scritto = !esito.errore;
    c.rilasciaFile();
    StaccaFileNonUsati();  // the files made are no longer held when they move
    if (!scritto) {
        // Nothing has moved: the plan goes, and the working folder with what was made.
        if (piano.indietro()) (void)piano.concludi();
        // The caller's report says "DISCO PIENO" and names the file that could not be written; a full disk
        // that is not reported names it here.
        if (!esito.riportare && !pianoMancato && esito.errore == stato::DiscoPieno) {
            const QString pieno = PrendiFileUltimoErrore();
            if (!pieno.isEmpty()) SegnalaFileArchivi(TestoDiscoPieno(pieno));
        }
        return esito;
    }
    // Written: from here on the creation only goes forward, now or at the next start.
    if (!piano.avanti())
        return passoFallito(piano.errore() + QStringLiteral(" La creazione sarà conclusa al prossimo avvio del programma."));
    (void)piano.concludi();
    return {};
}

}  // namespace

EsitoCreazione CreaArchiviAzienda(const QString& cartella, const QString& codice, const QString& anno,
                                  const std::function<ErroreArchivio()>& nellaTransazione) {
    if (!CodiceAziendaValido(codice) || !AnnoDiQuattroCifre(anno))
        return {ErroreDi<RecDATAZ>(stato::RecordNonValido, operazione::Creazione), true};
    return creaArchivi(cartella, codice, anno, false, nellaTransazione, {});
}

EsitoCreazione CreaArchiviAnno(const QString& cartella, const QString& codice, const QString& anno,
                               const std::function<ErroreArchivio()>& nellaTransazione,
                               const std::function<ErroreArchivio(const QString&)>& riempi) {
    if (!CodiceAziendaValido(codice) || !AnnoDiQuattroCifre(anno))
        return {ErroreDi<RecDATAZ>(stato::RecordNonValido, operazione::Creazione), true};
    return creaArchivi(cartella, codice, anno, true, nellaTransazione, riempi);
}

RisultatoNuovaAzienda NuovaAzienda(const DatiNuovaAzienda& dati, QString* codice) {
    Sessione& s = sessione();
    if (dati.anno.isEmpty()) {
        servizi().beep();
        return {EsitoNuovaAzienda::AnnoMancante, {}};
    }
    if (!AnnoNelIntervallo(dati.anno)) {
        servizi().beep();
        return {EsitoNuovaAzienda::AnnoNonValido, {}};
    }
    const QString errore = QStringLiteral("Errore");
    if (dati.ragioneSociale.trimmed().isEmpty()) {
        rifiuta(QStringLiteral("La ragione sociale non è stata inserita"), errore);
        return {EsitoNuovaAzienda::NomeMancante, {}};
    }

    // The checks read the registry into its read record: the current company's record comes back afterwards.
    const RecDATAZ attuale = s.dataz.r;
    const QString nomeAttuale = s.dataz.nome;
    // The limit, the name and the code as the registry holds them now.
    // A failed read of the registry comes back in `errore`.
    auto controlla = [&](QString& libero, ErroreArchivio& errore) {
        int aziende = 0;
        if ((errore = ContaAziende(aziende))) return EsitoNuovaAzienda::ErroreArchivi;
        if (aziende >= MassimoAziende) return EsitoNuovaAzienda::TroppeAziende;
        const EsitoRicerca l = s.dataz.cerca(RecDATAZ::ChiaveRagioneSociale, dati.ragioneSociale);
        if ((errore = l.errore)) return EsitoNuovaAzienda::ErroreArchivi;
        if (l == Lettura::Trovato) return EsitoNuovaAzienda::NomeEsistente;
        if ((errore = ScegliCodiceLibero(libero))) return EsitoNuovaAzienda::ErroreArchivi;
        return libero.isEmpty() ? EsitoNuovaAzienda::NessunCodiceLibero : EsitoNuovaAzienda::Creata;
    };
    QString scelto;
    ErroreArchivio letturaFallita;
    EsitoNuovaAzienda esito = controlla(scelto, letturaFallita);
    ErroreArchivio daRiportare = std::move(letturaFallita);
    bool codiceOccupato = false;

    if (esito == EsitoNuovaAzienda::Creata) {
        servizi().puntatoreAttesa(true);
        const EsitoCreazione creazione = CreaArchiviAzienda(s.cartellaDati, scelto, dati.anno, [&]() -> ErroreArchivio {
            // Again inside the transaction, where no other workstation can change the registry meanwhile.
            QString ancoraLibero;
            ErroreArchivio errore;
            esito = controlla(ancoraLibero, errore);
            // A registry that could not be read: what was made before the transaction is ours, and goes; the
            // creation reports the failure once it has ended.
            if (errore) return errore;
            if (esito == EsitoNuovaAzienda::Creata && ancoraLibero != scelto) {
                esito = EsitoNuovaAzienda::ErroreArchivi;
                codiceOccupato = true;
            }
            if (esito != EsitoNuovaAzienda::Creata) return RinunciaCreazione();
            RecDATAZ& r = s.dataz.r2;
            r = RecDATAZ{};
            r.ragioneSociale = dati.ragioneSociale;
            r.indirizzo = dati.indirizzo;
            r.citta = dati.citta;
            r.partitaIva = dati.partitaIva;
            r.codiceUsato = 1;
            r.aziendaAttiva = 1;
            return s.dataz.put(scelto, PutRiscrivi);
        });
        if (creazione.errore && esito == EsitoNuovaAzienda::Creata) esito = EsitoNuovaAzienda::ErroreArchivi;
        daRiportare = creazione.daRiportare();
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
        // A failed archive call is reported by the window.
        if (codiceOccupato)
            rifiuta(QStringLiteral("Il codice azienda è stato appena occupato da un'altra postazione: ripetere "
                                   "l'operazione"),
                    errore);
        break;
    default: break;
    }
    if (esito == EsitoNuovaAzienda::Creata && codice) *codice = scelto;
    return {esito, std::move(daRiportare)};
}

ErroreArchivio InstallaAziendaDiProva(const QString& cartella, const QString& anno) {
    QString dati = cartella;
    if (!dati.endsWith(u'/') && !dati.endsWith(QDir::separator())) dati += QDir::separator();
    if (!ArchivioEsiste(NomeArchivio::diAnno(dati, anno, QStringLiteral("AB"), QStringLiteral("ct"))))
        if (EsitoCreazione c = CreaArchiviAzienda(dati, QStringLiteral("AB"), anno); c.errore) return std::move(c.errore);
    const QString www = dati + QStringLiteral("www");
    if (!QFileInfo::exists(www)) ScriviRigaDiTesto(www, QStringLiteral("Azienda di prova"));
    return {};
}

}  // namespace plimo
