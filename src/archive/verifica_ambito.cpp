/*
 * Decides whether a database file can serve as one of the program's scope files, and reads company
 * names and codes from an installation file. Each check opens a short-lived SQLite connection,
 * passes its queries through one helper and gets the rows by callback. The main check goes from
 * the general to the particular: the file itself, its integrity, the list of archives, the form of
 * each archive needed, and for a year the version. The first test that fails settles the verdict,
 * so later steps may rely on what earlier ones proved. Name and version tests are plain text work
 * and open nothing.
 */
#include "archive/verifica_ambito.h"

#include "archive/codici_azienda.h"
#include "archive/layout.h"
#include "archive/migrazioni.h"
#include "archive/stato.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

namespace plimo {

namespace {

// In milliseconds, as sqlite3_busy_timeout takes it: a locked file is retried for up to 15 seconds
// before the query fails as busy.
constexpr int AttesaOccupato = 15000;

// A connection of its own to one file, closed with the object.
class Connessione {
public:
    explicit Connessione(const QString& file) {
        const QByteArray nome = QFile::encodeName(file);
        // Read and write where it may, so that a journal left by a stopped save is settled as any connection
        // settles it; nothing is written.
        rc_ = sqlite3_open_v2(nome.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // A failed open can still leave a handle to release, so it is closed before db_ is reused
        // for the read-only attempt. If that fails too, the destructor closes what it left.
        if (rc_ != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            rc_ = sqlite3_open_v2(nome.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        }
        if (rc_ == SQLITE_OK) sqlite3_busy_timeout(db_, AttesaOccupato);
    }
    ~Connessione() { sqlite3_close(db_); }
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    bool aperta() const { return rc_ == SQLITE_OK; }
    // Runs `sql` with the text parameters `parametri`, handing each row to `riga`. The SQLite result code.
    template <class F>
    int interroga(const char* sql, const QStringList& parametri, F&& riga) {
        // A failed prepare leaves st null and skips both loops; finalizing a null statement does
        // nothing, so one exit serves every case.
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        for (int i = 0; rc == SQLITE_OK && i < parametri.size(); ++i) {
            const QByteArray p = parametri[i].toUtf8();
            // Parameters count from 1 in SQLite. SQLITE_TRANSIENT makes it copy the bytes, which
            // is needed because p dies at the end of each turn.
            sqlite3_bind_text(st, i + 1, p.constData(), p.size(), SQLITE_TRANSIENT);
        }
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) riga(st);
        }
        sqlite3_finalize(st);
        // A query that finds no rows also gives SQLITE_OK, so callers that must tell "none" from
        // "some" set a flag in their callback.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

QString testo(sqlite3_stmt* st, int colonna) {
    // The text is asked for before its length, because the call may convert the value and so
    // change the byte count. A NULL column gives a null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, colonna));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, colonna)) : QString();
}

int statoDa(int rc) {
    // The low byte holds the primary code, so extended codes fall in with their family: 517 (busy,
    // snapshot) gives 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return stato::ArchivioDanneggiato;
    case SQLITE_CANTOPEN: return stato::FileMancante;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return stato::ArchivioOccupato;
    default: return stato::ErroreDisco;
    }
}

// The archives a scope needs to be opened by the program.
QStringList archiviNecessari(TipoFileAmbito tipo) {
    switch (tipo) {
    case TipoFileAmbito::Installazione: return {QStringLiteral("dataz")};
    case TipoFileAmbito::Azienda: return {QStringLiteral("ax")};
    case TipoFileAmbito::Anno: return {QStringLiteral("ct"), QStringLiteral("pc"), QStringLiteral("pr"), QStringLiteral("mc")};
    case TipoFileAmbito::Nessuno: break;
    }
    return {};
}

// The leading number of each dot-separated part ("8.0.14": 8, 0, 14); empty when a part has none.
QList<int> partiVersione(const QString& versione) {
    QList<int> parti;
    for (const QString& parte : versione.trimmed().split(u'.')) {
        // Six digits at most keep toInt within range. What follows the digits is ignored, so "14b"
        // gives 14, while an empty part, as in "8..1", voids the whole version.
        static const QRegularExpression cifre(QStringLiteral("^\\s*([0-9]{1,6})"));
        const auto m = cifre.match(parte);
        if (!m.hasMatch()) return {};
        parti << m.captured(1).toInt();
    }
    return parti;
}

}  // namespace

TipoFileAmbito TipoNomeAmbito(const QString& nome, QString* codice, QString* anno) {
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})?([A-Z]{2})\\.db$"));
    // The installation's name carries neither code nor year, so `codice` and `anno` are left
    // untouched here.
    if (nome == QLatin1String("plimo.db")) return TipoFileAmbito::Installazione;
    const auto m = re.match(nome);
    if (!m.hasMatch() || !CodiceAziendaValido(m.captured(2))) return TipoFileAmbito::Nessuno;
    if (codice) *codice = m.captured(2);
    // Empty for a company's file: "AB.db" gives code AB and no year, "2024AB.db" gives AB and
    // 2024, provided AB is a valid code.
    if (anno) *anno = m.captured(1);
    return m.captured(1).isEmpty() ? TipoFileAmbito::Azienda : TipoFileAmbito::Anno;
}

bool VersioneApribile(const QString& versione) {
    const QList<int> letta = partiVersione(versione);
    const QList<int> nostra = partiVersione(VersioneArchivi);
    if (letta.isEmpty()) return false;
    for (int i = 0; i < std::max(letta.size(), nostra.size()); ++i) {
        // Missing parts count as 0, so "8.0" equals "8.0.0". The first difference decides: against
        // 8.1, "8.0.14" opens because 0 < 1, and "8.2" does not.
        const int a = i < letta.size() ? letta[i] : 0, b = i < nostra.size() ? nostra[i] : 0;
        if (a != b) return a < b;
    }
    return true;
}

VerificaAmbito VerificaFileAmbito(const QString& file, TipoFileAmbito tipo) {
    VerificaAmbito v;
    // Fills v and returns a copy, so that each test below can leave with its verdict in one
    // statement.
    auto esito = [&](VerificaAmbito::Esito e, const QString& perche, int s = 0) {
        v.esito = e;
        v.perche = perche;
        v.stato = s;
        return v;
    };
    const QFileInfo info(file);
    // exists() follows links, so a link to nothing looks missing; the isSymLink test sends it on
    // to be refused as not an ordinary file.
    if (!info.exists() && !info.isSymLink()) return esito(VerificaAmbito::Mancante, QStringLiteral("manca"), stato::FileMancante);
    if (!info.isFile() || info.isSymLink())
        return esito(VerificaAmbito::NonNostro, QStringLiteral("non è un file ordinario"));
    Connessione db(file);
    if (!db.aperta()) return esito(VerificaAmbito::Danneggiato, QStringLiteral("non si può aprire"), stato::FileMancante);
    auto danno = [&](int rc) {
        const int s = statoDa(rc);
        return esito(VerificaAmbito::Danneggiato,
                     s == stato::ArchivioDanneggiato ? QStringLiteral("non è un archivio integro")
                                                     : QStringLiteral("non si può leggere (errore %1)").arg(s),
                     s);
    };
    QString controllo;
    // Damage comes back as a row of text, not as an error code, hence the two tests that follow.
    // The argument 1 stops the check at the first problem.
    int rc = db.interroga("PRAGMA quick_check(1)", {}, [&](sqlite3_stmt* st) { controllo = testo(st, 0); });
    if (rc != SQLITE_OK) return danno(rc);
    if (controllo != QLatin1String("ok")) return danno(SQLITE_CORRUPT);

    // SQLite takes an empty file for a valid database with no tables, which passes the check
    // above; it is this query that turns it away.
    bool elenco = false;
    rc = db.interroga("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '_archivi'", {},
                      [&](sqlite3_stmt*) { elenco = true; });
    if (rc != SQLITE_OK) return danno(rc);
    if (!elenco) return esito(VerificaAmbito::NonNostro, QStringLiteral("non contiene archivi del programma"));

    // Whether archive `tag` is there (a row of the list and a table) and, when it is, in the form its layout gives.
    enum class Forma { Assente, Nota, Ignota };
    // Returns the SQLite code and gives the form through `forma`, which means something only when
    // the code is SQLITE_OK. A row without its table, or a table without its row, counts as
    // Assente.
    auto formaDi = [&](const QString& tag, Forma& forma) {
        QString layout, colonne;
        bool descritto = false;
        int r = db.interroga("SELECT layout, colonne FROM _archivi WHERE tag = ?1 COLLATE NOCASE", {tag},
                             [&](sqlite3_stmt* st) {
                                 descritto = true;
                                 layout = testo(st, 0);
                                 colonne = testo(st, 1);
                             });
        if (r != SQLITE_OK) return r;
        QStringList presenti;
        r = db.interroga("SELECT name FROM pragma_table_info(?1)", {tag},
                         [&](sqlite3_stmt* st) { presenti << testo(st, 0); });
        if (r != SQLITE_OK) return r;
        if (!descritto || presenti.isEmpty()) {
            forma = Forma::Assente;
            return SQLITE_OK;
        }
        const auto analizzato = Layout::analizza(layout);
        const QStringList attese = colonne.split(u',');
        // The layout must parse and count as many columns as the list names; each of those, and
        // the three service columns, must then be in the table. Further columns do no harm.
        bool conforme = analizzato && analizzato->numeroColonne() == attese.size();
        for (const QString& c : attese + QStringList{QStringLiteral("_nome"), QStringLiteral("_k0"), QStringLiteral("_seq")})
            conforme = conforme && presenti.contains(c);
        forma = conforme ? Forma::Nota : Forma::Ignota;
        return SQLITE_OK;
    };
    auto formaIgnota = [&](const QString& tag) {
        return esito(VerificaAmbito::NonNostro,
                     QStringLiteral("ha l'archivio %1 in una forma che il programma non conosce").arg(tag));
    };
    // The first archive that fails is the one named: a year without `pc` and `mc` reports `pc`.
    for (const QString& tag : archiviNecessari(tipo)) {
        Forma forma = Forma::Assente;
        if ((rc = formaDi(tag, forma)) != SQLITE_OK) return danno(rc);
        if (forma == Forma::Ignota) return formaIgnota(tag);
        if (forma == Forma::Nota) continue;
        const QString manca = QStringLiteral("non contiene l'archivio %1").arg(tag);
        if (tipo != TipoFileAmbito::Azienda) return esito(VerificaAmbito::Incompleto, manca);
        // What the deletion of a company's last year leaves of its file: the archives it keeps, and no other.
        QStringList tenuti;
        rc = db.interroga("SELECT tag FROM _archivi", {}, [&](sqlite3_stmt* st) { tenuti << testo(st, 0); });
        if (rc != SQLITE_OK) return danno(rc);
        static const QStringList RestanoDopoLaCancellazione = {QStringLiteral("is"), QStringLiteral("if"),
                                                               QStringLiteral("cx"), QStringLiteral("nx")};
        // `is` and `cx` alone make a Residuo, while `is` with `ba` is Incompleto. An empty list
        // also ends as Residuo, and a listed archive whose table is gone is refused as an unknown
        // form.
        for (const QString& t : tenuti) {
            if (!RestanoDopoLaCancellazione.contains(t, Qt::CaseInsensitive))
                return esito(VerificaAmbito::Incompleto, manca);
            Forma f = Forma::Assente;
            if ((rc = formaDi(t, f)) != SQLITE_OK) return danno(rc);
            if (f != Forma::Nota) return formaIgnota(t);
        }
        return esito(VerificaAmbito::Residuo, manca);
    }

    // Comes after the loop because the query needs the `pr` table, proved present by then. A year
    // without the counter passes; a counter with no readable number is refused like a newer
    // version.
    if (tipo == TipoFileAmbito::Anno) {
        QString versione;
        bool conVersione = false;
        rc = db.interroga("SELECT testo FROM pr WHERE _k0 = 'VERSIONE'", {}, [&](sqlite3_stmt* st) {
            conVersione = true;
            versione = testo(st, 0);
        });
        if (rc != SQLITE_OK) return danno(rc);
        if (conVersione && !VersioneApribile(versione))
            return esito(VerificaAmbito::TroppoNuovo,
                         QStringLiteral("è stato scritto da una versione del programma più recente (%1)").arg(versione));
    }
    v.esito = VerificaAmbito::Completo;
    return v;
}

// True with an empty name means the registry was read but has no name for the code, so callers
// must look at both results.
bool NomeNelRegistro(const QString& file, const QString& codice, QString& ragioneSociale) {
    ragioneSociale.clear();
    if (!QFileInfo(file).isFile()) return false;
    Connessione db(file);
    return db.aperta() && db.interroga("SELECT ragioneSociale FROM dataz WHERE _k0 = ?1", {codice.toUpper()},
                                       [&](sqlite3_stmt* st) { ragioneSociale = testo(st, 0).trimmed(); }) == SQLITE_OK;
}

// The set is filled row by row, so after a false it may hold only part of the codes. A NULL name
// fails the comparison and is left out like a blank one.
bool AziendeDelRegistro(const QString& file, QSet<QString>& codici) {
    codici.clear();
    if (!QFileInfo(file).isFile()) return false;
    Connessione db(file);
    return db.aperta() && db.interroga("SELECT _k0 FROM dataz WHERE trim(ragioneSociale) <> ''", {},
                                       [&](sqlite3_stmt* st) { codici.insert(testo(st, 0)); }) == SQLITE_OK;
}

}  // namespace plimo
