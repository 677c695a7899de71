#include "archive/record_manager.h"

#include "archive/blocchi.h"
#include "archive/gestore_archivi.h"
#include "archive/scritture_in_sottofondo.h"
#include "archive/stato.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace plimo {

using interno::ArchivioAperto;
using interno::GestoreArchivi;
using interno::identificatore;
using interno::Posizione;

namespace {
struct GuastoSimulato {
    int chiamate = 0;
    int guasto = 0;
};
GuastoSimulato& guastoSimulato() {
    static GuastoSimulato g;
    return g;
}
}  // namespace

void SimulaGuastoArchivio(int n) { guastoSimulato() = GuastoSimulato{0, n}; }
int ChiamateArchivioContate() { return guastoSimulato().chiamate; }
int ContaChiamataArchivio() {
    GuastoSimulato& g = guastoSimulato();
    ++g.chiamate;
    return g.guasto > 0 && g.chiamate == g.guasto ? stato::ErroreDisco : stato::Ok;
}

QString TagliaACaratteri(const QString& testo, int caratteri) {
    if (caratteri <= 0 || testo.size() <= caratteri) return testo;
    // Characters, not UTF-16 units: a surrogate pair is one character and is never split.
    int contati = 0, i = 0;
    while (i < testo.size() && contati < caratteri) {
        i += (testo[i].isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) ? 2 : 1;
        ++contati;
    }
    return testo.left(i);
}

QString NormalizzaChiave(const QString& testo, int lunghezza) {
    QString chiave = TagliaACaratteri(testo, lunghezza);
    int fine = chiave.size();
    while (fine > 0 && chiave[fine - 1] == u' ') --fine;
    chiave.truncate(fine);
    return chiave.toUpper();
}

namespace {

GestoreArchivi& g() { return GestoreArchivi::istanza(); }

// Indexes of the storage alone, no key of the records: the text columns that walks filter on by value
// (VmxScorriFiltrato), so that the month of a register, or the deferred VAT items made, collected or paid
// in a period, are read without reading the year. Each index also holds the record name, so that a walk of one
// value in the order of the record names needs no sorting.
struct IndiceFiltro {
    const char* tag;
    const char* colonna;
};
constexpr IndiceFiltro IndiciFiltro[] = {{"ia", "mese"}, {"iv", "mese"}, {"ic", "mese"},
                                         {"is", "dataIncasso"}, {"is", "dataDocumento"}, {"if", "dataIncasso"},
                                         {"if", "dataDocumento"}, {"if", "dataRegistrazione"}};

// The statements that create the storage indexes of archive `tag` of `schema` (when `seManca`, only where
// missing).
QStringList statementIndiciFiltro(const QString& schema, const QString& tag, bool seManca) {
    QStringList sql;
    for (const IndiceFiltro& i : IndiciFiltro)
        if (tag.compare(QLatin1String(i.tag), Qt::CaseInsensitive) == 0)
            sql << QStringLiteral("CREATE INDEX %1%2.%3 ON %4(%5, _k0)")
                       .arg(seManca ? QStringLiteral("IF NOT EXISTS ") : QString(), schema,
                            identificatore(tag + QStringLiteral("_f_") + QLatin1String(i.colonna)), identificatore(tag),
                            identificatore(QLatin1String(i.colonna)));
    return sql;
}

// Gives an archive opened outside a transaction the storage indexes it lacks (an archive made before they
// existed), once per scope file while it stays attached. Without waiting: a file busy elsewhere, or one
// that cannot be written, is tried again at a later opening, and its walks meanwhile read the whole table.
void completaIndiciFiltro(const ArchivioAperto& a) {
    if (g().livelloTransazione > 0) return;
    const QStringList sql = statementIndiciFiltro(a.schema, a.tabella, true);
    if (sql.isEmpty() || g().indiciVerificati.count({a.file, a.tabella.toLower()})) return;
    g().attesaOccupato = 0;
    int s = stato::Ok;
    for (const QString& q : sql)
        if (s == stato::Ok) s = g().esegui(q);
    g().attesaOccupato = -1;
    if (s == stato::Ok) g().indiciVerificati.insert({a.file, a.tabella.toLower()});
}

QString colonnaChiave(int chiave) { return QStringLiteral("_k%1").arg(chiave); }

bool chiaveNumerica(const ArchivioAperto& a, int chiave) {
    return chiave > 0 && a.layout.campi[chiave - 1].tipo != TipoCampo::Testo;
}

int lunghezzaDellaChiave(const ArchivioAperto& a, int chiave) {
    return chiave == 0 ? a.lunghezzaChiave : a.layout.campi[chiave - 1].lunghezzaChiave;
}

bool chiaveValida(const ArchivioAperto& a, int chiave) {
    if (chiave == 0) return true;
    return chiave > 0 && chiave <= static_cast<int>(a.layout.campi.size()) && a.layout.campi[chiave - 1].lunghezzaChiave > 0;
}

QString tabella(const ArchivioAperto& a) { return a.schema + u'.' + identificatore(a.tabella); }

void legaTesto(sqlite3_stmt* st, int indice, const QString& testo) {
    const QByteArray b = testo.toUtf8();
    sqlite3_bind_text(st, indice, b.constData(), b.size(), SQLITE_TRANSIENT);
}

QString testoColonna(sqlite3_stmt* st, int indice) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, indice));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, indice)) : QString();
}

// Whether the `n` bytes at `p` are plain ASCII, eight at a time.
bool soloAscii(const char* p, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 parola;
        std::memcpy(&parola, p + i, 8);
        if (parola & 0x8080808080808080ULL) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// The same into `t`: a text of plain ASCII goes into t's own buffer when t holds it alone and it is large
// enough (Qt widens it there in place), so that a walk reading into the same record does not allocate once
// per field. A text column that is null gives a null QString, an empty one an empty one, as fromUtf8 does.
void assegnaTestoColonna(sqlite3_stmt* st, int indice, QString& t) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, indice));
    if (!p) {
        t = QString();
        return;
    }
    const int n = sqlite3_column_bytes(st, indice);
    if (soloAscii(p, n)) t = QLatin1StringView(p, n);
    else t = QString::fromUtf8(p, n);
}

// The value of key `chiave` for a record, as stored in its key column.
void legaValoreChiave(sqlite3_stmt* st, int indice, const ArchivioAperto& a, int chiave, const Valori& record) {
    const auto& campo = a.layout.campi[chiave - 1];
    const Valore& v = record[a.layout.primaColonna(chiave)];
    if (campo.tipo == TipoCampo::Testo) legaTesto(st, indice, NormalizzaChiave(std::get<QString>(v), campo.lunghezzaChiave));
    else if (campo.tipo == TipoCampo::Reale) sqlite3_bind_double(st, indice, std::get<double>(v));
    else sqlite3_bind_double(st, indice, std::get<qint32>(v));
}

// Whether a value fits a column of type `tipo`: the kind it keeps, a finite real, a short integer in range.
bool valoreConforme(TipoCampo tipo, const Valore& v) {
    switch (tipo) {
    case TipoCampo::Testo: return std::holds_alternative<QString>(v);
    case TipoCampo::Reale: return std::holds_alternative<double>(v) && std::isfinite(std::get<double>(v));
    case TipoCampo::Intero16:
        return std::holds_alternative<qint32>(v) && std::get<qint32>(v) >= -32768 && std::get<qint32>(v) <= 32767;
    case TipoCampo::Intero32: return std::holds_alternative<qint32>(v);
    }
    return false;
}

bool recordConforme(const ArchivioAperto& a, const Valori& record) {
    const auto& tipi = a.tipi;
    if (record.size() != tipi.size()) return false;
    for (size_t i = 0; i < tipi.size(); ++i)
        if (!valoreConforme(tipi[i], record[i])) return false;
    return true;
}

// The UTF-8 of `t` into `b`, in b's own buffer when it is large enough and t is plain ASCII.
void inUtf8(const QString& t, QByteArray& b) {
    const qsizetype n = t.size();
    const auto* u = t.utf16();
    b.resize(n);
    char* d = b.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (u[i] >= 0x80) {
            b = t.toUtf8();
            return;
        }
        d[i] = static_cast<char>(u[i]);
    }
}

// Binds the values of a put's record from parameter `primo` on. The texts are bound without a copy: an empty
// one as a constant, the others from one buffer per column kept from one put to the next. They are read only
// by the put's own step, which follows at once (a put never runs inside another), and a later run of the
// statement binds them again.
void legaValori(sqlite3_stmt* st, int primo, const Valori& record) {
    static std::vector<QByteArray> testi;
    if (testi.size() < record.size()) testi.resize(record.size());
    for (size_t i = 0; i < record.size(); ++i) {
        const int indice = primo + static_cast<int>(i);
        if (const auto* t = std::get_if<QString>(&record[i])) {
            if (t->isEmpty()) {
                sqlite3_bind_text(st, indice, "", 0, SQLITE_STATIC);
            } else {
                inUtf8(*t, testi[i]);
                sqlite3_bind_text(st, indice, testi[i].constData(), static_cast<int>(testi[i].size()), SQLITE_STATIC);
            }
        } else if (const auto* d = std::get_if<double>(&record[i])) {
            sqlite3_bind_double(st, indice, *d);
        } else {
            sqlite3_bind_int(st, indice, std::get<qint32>(record[i]));
        }
    }
}

Valori leggiValori(sqlite3_stmt* st, const ArchivioAperto& a) {
    const auto& tipi = a.tipi;
    Valori record;
    record.reserve(tipi.size());
    for (size_t i = 0; i < tipi.size(); ++i) {
        const int c = static_cast<int>(i);
        switch (tipi[i]) {
        case TipoCampo::Testo: record.emplace_back(testoColonna(st, c)); break;
        case TipoCampo::Reale: record.emplace_back(sqlite3_column_double(st, c)); break;
        default: record.emplace_back(static_cast<qint32>(sqlite3_column_int(st, c))); break;
        }
    }
    return record;
}

QString elencoColonne(const ArchivioAperto& a) {
    QStringList c;
    for (const auto& nome : a.colonne) c << identificatore(nome);
    return c.join(u',');
}

// The columns of a read of `campi` alone (stored names; all of them when empty): the others are read as NULL
// in their place, so that every column keeps its position. False when one of `campi` is not stored.
bool elencoScelto(const ArchivioAperto& a, const QStringList& campi, QString& elenco) {
    if (campi.isEmpty()) {
        elenco = elencoColonne(a);
        return true;
    }
    for (const QString& c : campi)
        if (!a.colonne.contains(c)) return false;
    QStringList scelte;
    for (const QString& c : a.colonne) scelte << (campi.contains(c) ? identificatore(c) : QStringLiteral("NULL"));
    elenco = scelte.join(u',');
    return true;
}

// Kinds of the statements an archive prepares once (the key number is added as kind * 1000 + key).
enum TipoStatement {
    Trova = 1,
    PrimoDellaChiave,
    SuccessivoUguale,
    SuccessivoMaggiore,
    PrecedenteUguale,
    PrecedenteMinore,
    Inserisci,
    InserisciOSostituisci,
    Riscrivi,
    Elimina,
    // The streamed walks (see successivoInFlusso): not limited to one record.
    FlussoTutti,
    FlussoUguali,
    FlussoMaggiori,
    // A rewrite that leaves every key as it was: the key columns are only compared, so no index is touched.
    RiscriviStesseChiavi,
    // A rewrite of a few columns (VmxRiscriviCampi).
    RiscriviCampi,
};

// The statement of that kind; a read of the columns in `elenco` when given (as elencoScelto makes it).
QString testoStatement(const ArchivioAperto& a, int tipo, int chiave, const QString* elenco = nullptr) {
    const QString k = colonnaChiave(chiave);
    const QString scelta =
        QStringLiteral("SELECT %1, _nome, _seq, %2 FROM %3 ").arg(elenco ? *elenco : elencoColonne(a), k, tabella(a));
    switch (tipo) {
    case Trova: return scelta + QStringLiteral("WHERE %1 = ?1 ORDER BY _seq LIMIT 1").arg(k);
    case PrimoDellaChiave: return scelta + QStringLiteral("ORDER BY %1, _seq LIMIT 1").arg(k);
    // Next and previous in two steps (the rest of the equal keys, then the next key), so that each step
    // is one index search however many records share a key.
    case SuccessivoUguale: return scelta + QStringLiteral("WHERE %1 = ?1 AND _seq > ?2 ORDER BY _seq LIMIT 1").arg(k);
    case SuccessivoMaggiore: return scelta + QStringLiteral("WHERE %1 > ?1 ORDER BY %1, _seq LIMIT 1").arg(k);
    case PrecedenteUguale: return scelta + QStringLiteral("WHERE %1 = ?1 AND _seq < ?2 ORDER BY _seq DESC LIMIT 1").arg(k);
    case PrecedenteMinore: return scelta + QStringLiteral("WHERE %1 < ?1 ORDER BY %1 DESC, _seq DESC LIMIT 1").arg(k);
    case Elimina: return QStringLiteral("DELETE FROM %1 WHERE _k0 = ?1").arg(tabella(a));
    case FlussoTutti: return scelta + QStringLiteral("ORDER BY %1, _seq").arg(k);
    case FlussoUguali: return scelta + QStringLiteral("WHERE %1 = ?1 AND _seq > ?2 ORDER BY _seq").arg(k);
    case FlussoMaggiori: return scelta + QStringLiteral("WHERE %1 > ?1 ORDER BY %1, _seq").arg(k);
    default: break;
    }
    QStringList colonne;
    colonne << QStringLiteral("_nome") << QStringLiteral("_k0");
    for (const auto& c : a.colonne) colonne << identificatore(c);
    for (int f : a.chiaviIndicizzate) colonne << colonnaChiave(f);
    if (tipo == Riscrivi) {
        QStringList assegnazioni;
        for (int i = 0; i < colonne.size(); ++i) assegnazioni << QStringLiteral("%1 = ?%2").arg(colonne[i]).arg(i + 1);
        return QStringLiteral("UPDATE %1 SET %2 WHERE _k0 = ?2").arg(tabella(a), assegnazioni.join(u','));
    }
    if (tipo == RiscriviStesseChiavi) {
        const int chiavi = static_cast<int>(a.chiaviIndicizzate.size());
        const int primaChiave = static_cast<int>(colonne.size()) - chiavi;
        QStringList assegnazioni, confronti;
        for (int i = 0; i < primaChiave; ++i)
            if (i != 1) assegnazioni << QStringLiteral("%1 = ?%2").arg(colonne[i]).arg(i + 1);
        for (int i = primaChiave; i < colonne.size(); ++i) confronti << QStringLiteral(" AND %1 IS ?%2").arg(colonne[i]).arg(i + 1);
        return QStringLiteral("UPDATE %1 SET %2 WHERE _k0 = ?2%3").arg(tabella(a), assegnazioni.join(u','), confronti.join(QString()));
    }
    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i) segnaposto << QStringLiteral("?%1").arg(i + 1);
    QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(tabella(a), colonne.join(u','), segnaposto.join(u','));
    if (tipo == InserisciOSostituisci) {
        QStringList aggiorna;
        for (const auto& c : colonne)
            if (c != QLatin1String("_k0")) aggiorna << QStringLiteral("%1 = excluded.%1").arg(c);
        sql += QStringLiteral(" ON CONFLICT(_k0) DO UPDATE SET ") + aggiorna.join(u',');
    }
    return sql;
}

// The archive's statement of that kind, prepared on first use and reset for this one.
sqlite3_stmt* statementDi(ArchivioAperto& a, int tipo, int chiave, int& stato) {
    const int codice = tipo * 1000 + chiave;
    auto it = a.statement.find(codice);
    if (it != a.statement.end()) {
        // Every parameter is bound again by the caller.
        sqlite3_reset(it->second);
        stato = stato::Ok;
        return it->second;
    }
    stato = stato::Ok;
    sqlite3_stmt* st = g().statementDellArchivio(a, codice);
    if (!st) {
        st = g().prepara(a.schema, testoStatement(a, tipo, chiave), stato);
        if (st) g().ricordaStatement(a, codice, st);
    }
    if (st) a.statement[codice] = st;
    return st;
}

// The statement of a find (Trova on key `chiave`) or of a rewrite (RiscriviCampi) of the columns `campi` alone,
// prepared on first use and reset for this one. Null with RecordNonValido in `stato` when one of `campi` is
// not stored or, for a rewrite, is a key's field (whose key column would stay behind).
const ArchivioAperto::Parziale* statementParziale(ArchivioAperto& a, int tipo, int chiave, const QStringList& campi,
                                                  int& stato) {
    std::pair<int, QString> codice{tipo * 1000 + chiave, campi.join(u',')};
    if (auto it = a.parziali.find(codice); it != a.parziali.end()) {
        sqlite3_reset(it->second.st);
        stato = stato::Ok;
        return &it->second;
    }
    stato = stato::RecordNonValido;
    ArchivioAperto::Parziale p;
    for (const QString& c : campi) {
        const qsizetype i = a.colonne.indexOf(c);
        if (i < 0) return nullptr;
        p.colonne.push_back(static_cast<int>(i));
    }
    QString sql;
    if (tipo == Trova) {
        QString elenco;
        elencoScelto(a, campi, elenco);
        sql = testoStatement(a, Trova, chiave, &elenco);
    } else {
        QStringList assegnazioni;
        for (int f : a.chiaviIndicizzate)
            if (std::find(p.colonne.begin(), p.colonne.end(), a.layout.primaColonna(f)) != p.colonne.end()) return nullptr;
        for (qsizetype i = 0; i < campi.size(); ++i)
            assegnazioni << QStringLiteral("%1 = ?%2").arg(identificatore(campi[i])).arg(i + 2);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE _k0 = ?1").arg(tabella(a), assegnazioni.join(u','));
    }
    p.st = g().prepara(a.schema, sql, stato);
    if (!p.st) return nullptr;
    return &(a.parziali[std::move(codice)] = std::move(p));
}

int leggiDescrizione(const QString& schema, const QString& tag, QString& layout, int& lunghezza, QStringList& colonne) {
    int s = g().prendiScrittura(schema, false);
    if (s != stato::Ok) return s;
    sqlite3_stmt* st = g().prepara(schema,
                                   QStringLiteral("SELECT layout, lunghezza_chiave, colonne FROM %1._archivi WHERE tag = ?1")
                                       .arg(schema),
                                   s);
    if (!st) return s;
    legaTesto(st, 1, tag);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        layout = testoColonna(st, 0);
        lunghezza = sqlite3_column_int(st, 1);
        colonne = testoColonna(st, 2).split(u',');
        sqlite3_reset(st);
        return stato::Ok;
    }
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? stato::FileMancante : g().errore(schema, GestoreArchivi::statoDaSqlite(rc));
}

ArchivioAperto* archivio(Handle h) {
    auto it = g().handles.find(h);
    return it == g().handles.end() ? nullptr : &it->second;
}

int passo(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    int s = GestoreArchivi::statoDaSqlite(rc);
    sqlite3_reset(st);
    return s;
}

// Where a get puts what it read: the values (VmxGet) or a record filled by `riempi` (VmxLeggi); the key
// value only when asked for.
struct Destinazione {
    QString& nomeRecord;
    QString* valoreChiave = nullptr;
    Valori* valori = nullptr;
    RiempiRecord riempi = nullptr;
    void* record = nullptr;
    const QStringList* campi = nullptr;  // a find of these columns alone (VmxTrovaCampi)
};

// Takes the record found by `st` (columns: the record, name, sequence, key value) into `d` and the position
// of key `chiave`.
void leggiRiga(sqlite3_stmt* st, const ArchivioAperto& a, int chiave, Posizione& pos, Destinazione& d) {
    const int n = static_cast<int>(a.colonne.size());
    if (d.valori) *d.valori = leggiValori(st, a);
    else d.riempi(d.record, ColonneLette(st, a.tipi));
    assegnaTestoColonna(st, n, d.nomeRecord);
    pos.impostata = true;
    pos.seq = sqlite3_column_int64(st, n + 1);
    if (chiaveNumerica(a, chiave)) pos.numero = sqlite3_column_double(st, n + 2);
    else assegnaTestoColonna(st, n + 2, pos.testo);
    if (!d.valoreChiave) return;
    if (chiave == 0) {
        *d.valoreChiave = d.nomeRecord;
        return;
    }
    const int c = a.layout.primaColonna(chiave);
    switch (a.tipi[static_cast<size_t>(c)]) {
    case TipoCampo::Testo: *d.valoreChiave = testoColonna(st, c); break;
    case TipoCampo::Reale: *d.valoreChiave = QString::number(sqlite3_column_double(st, c), 'g', 17); break;
    default: *d.valoreChiave = QString::number(static_cast<qint32>(sqlite3_column_int(st, c))); break;
    }
}

void legaPosizione(sqlite3_stmt* st, const ArchivioAperto& a, int chiave, const Posizione& p, bool conSeq) {
    if (chiaveNumerica(a, chiave)) sqlite3_bind_double(st, 1, p.numero);
    else legaTesto(st, 1, p.testo);
    if (conSeq) sqlite3_bind_int64(st, 2, p.seq);
}

void chiudiFlusso(ArchivioAperto& a, int chiave) {
    auto it = a.flussi.find(chiave);
    if (it == a.flussi.end() || !it->second.corrente) return;
    sqlite3_reset(it->second.corrente);
    it->second.corrente = nullptr;
    --g().flussiAperti;
}

// Next on key `chiave` inside a transaction: one statement stepped from the position on, as long as no write
// comes between two steps (a write resets every stream, and the next step opens a new one from the position,
// which is the search a get outside a transaction makes). Equal key values first, then the values above.
int successivoInFlusso(ArchivioAperto& a, int chiave, Destinazione& d) {
    auto& f = a.flussi[chiave];
    Posizione& pos = a.posizioni[chiave];
    auto apri = [&](sqlite3_stmt*& st, int tipo) {
        if (!st) {
            const QByteArray testo = testoStatement(a, tipo, chiave).toUtf8();
            const int rc = sqlite3_prepare_v3(g().db(), testo.constData(), testo.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(st);
                st = nullptr;
                const int s = GestoreArchivi::statoDaSqlite(rc);
                return g().errore(a.schema, s == stato::Ok ? stato::ErroreDisco : s);
            }
        }
        if (tipo != FlussoTutti) legaPosizione(st, a, chiave, pos, tipo == FlussoUguali);
        if (!f.corrente) ++g().flussiAperti;
        f.corrente = st;
        return int(stato::Ok);
    };
    if (!f.corrente) {
        const int tipo = !pos.impostata ? FlussoTutti : chiave == 0 ? FlussoMaggiori : FlussoUguali;
        const int s = apri(tipo == FlussoTutti ? f.tutti : tipo == FlussoUguali ? f.uguali : f.maggiori, tipo);
        if (s != stato::Ok) return s;
    }
    for (;;) {
        const int rc = sqlite3_step(f.corrente);
        if (rc == SQLITE_ROW) {
            leggiRiga(f.corrente, a, chiave, pos, d);
            return stato::Ok;
        }
        if (rc == SQLITE_DONE && f.corrente == f.uguali) {
            sqlite3_reset(f.corrente);
            if (const int s = apri(f.maggiori, FlussoMaggiori); s != stato::Ok) {
                chiudiFlusso(a, chiave);
                return s;
            }
            continue;
        }
        chiudiFlusso(a, chiave);
        return rc == SQLITE_DONE ? int(stato::NonTrovato) : g().errore(a.schema, GestoreArchivi::statoDaSqlite(rc));
    }
}

}  // namespace

int VmxCreate(const NomeArchivio& nome, int lunghezzaChiave, int /*flags*/, const QString& testoLayout,
              const QStringList& colonneDate) {
    const auto layout = Layout::analizza(testoLayout);
    if (!layout || lunghezzaChiave < 0) return stato::RecordNonValido;
    QStringList colonne = colonneDate;
    if (colonne.isEmpty())
        for (int i = 1; i <= layout->numeroColonne(); ++i) colonne << QStringLiteral("c%1").arg(i);
    if (colonne.size() != layout->numeroColonne()) return stato::RecordNonValido;
    for (const auto& c : colonne)
        if (c.isEmpty() || c.startsWith(u'_') || c.contains(u',')) return stato::RecordNonValido;

    QString schema;
    int s = g().schemaDi(nome, true, schema);
    if (s != stato::Ok) return s;
    for (const auto& [h, a] : g().handles)
        if (a.schema == schema && a.tabella.compare(nome.tag, Qt::CaseInsensitive) == 0) return stato::Bloccato;

    const QString t = schema + u'.' + identificatore(nome.tag);
    QStringList definizioni;
    definizioni << QStringLiteral("_nome TEXT NOT NULL");
    const auto tipi = layout->tipiColonne();
    for (int i = 0; i < colonne.size(); ++i) {
        const char* tipo = tipi[i] == TipoCampo::Testo ? "TEXT" : tipi[i] == TipoCampo::Reale ? "REAL" : "INTEGER";
        definizioni << identificatore(colonne[i]) + u' ' + QLatin1String(tipo);
    }
    definizioni << QStringLiteral("_k0 TEXT NOT NULL UNIQUE");
    QStringList indici;
    for (int f = 1; f <= static_cast<int>(layout->campi.size()); ++f) {
        const auto& campo = layout->campi[f - 1];
        if (campo.lunghezzaChiave <= 0) continue;
        definizioni << colonnaChiave(f) + (campo.tipo == TipoCampo::Testo ? QStringLiteral(" TEXT") : QStringLiteral(" REAL"));
        indici << QStringLiteral("CREATE INDEX %1.%2 ON %3(%4)")
                      .arg(schema, identificatore(nome.tag + QStringLiteral("_k%1").arg(f)), identificatore(nome.tag),
                           colonnaChiave(f));
    }
    indici << statementIndiciFiltro(schema, nome.tag, false);
    definizioni << QStringLiteral("_seq INTEGER PRIMARY KEY");

    Transazione tx;
    if (tx.stato() != stato::Ok) return tx.stato();
    s = g().prendiScrittura(schema, true);
    g().segnaScrittura();
    if (s == stato::Ok) s = g().esegui(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
    if (s == stato::Ok) s = g().esegui(QStringLiteral("CREATE TABLE %1(%2)").arg(t, definizioni.join(u',')));
    for (const auto& sql : indici)
        if (s == stato::Ok) s = g().esegui(sql);
    if (s == stato::Ok) {
        sqlite3_stmt* st = g().prepara(
            schema, QStringLiteral("INSERT OR REPLACE INTO %1._archivi(tag, layout, lunghezza_chiave, colonne) VALUES(?1,?2,?3,?4)").arg(schema),
            s);
        if (st) {
            legaTesto(st, 1, nome.tag);
            legaTesto(st, 2, testoLayout);
            sqlite3_bind_int(st, 3, lunghezzaChiave);
            legaTesto(st, 4, colonne.join(u','));
            s = passo(st);
        }
    }
    if (s != stato::Ok) return g().errore(schema, s);
    return g().errore(schema, tx.commit());
}

int VmxOpen(const NomeArchivio& nome, Handle& handle) {
    QString schema;
    int s = g().schemaDi(nome, false, schema);
    if (s != stato::Ok) return s;
    QString testoLayout;
    ArchivioAperto a;
    s = leggiDescrizione(schema, nome.tag, testoLayout, a.lunghezzaChiave, a.colonne);
    if (s != stato::Ok) {
        g().errore(schema, s);
        g().staccaInutilizzati();
        return s;
    }
    const auto layout = Layout::analizza(testoLayout);
    if (!layout || layout->numeroColonne() != a.colonne.size()) {
        g().errore(schema, stato::ArchivioDanneggiato);
        g().staccaInutilizzati();
        return stato::ArchivioDanneggiato;
    }
    a.layout = *layout;
    a.tipi = layout->tipiColonne();
    for (int f = 1; f <= static_cast<int>(layout->campi.size()); ++f)
        if (layout->campi[f - 1].lunghezzaChiave > 0) a.chiaviIndicizzate.push_back(f);
    a.file = QFileInfo(nome.fileAmbito()).absoluteFilePath();
    a.schema = schema;
    a.tabella = nome.tag;
    completaIndiciFiltro(a);
    handle = g().prossimoHandle++;
    g().handles[handle] = std::move(a);
    return stato::Ok;
}

int VmxClose(Handle handle) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    g().finalizzaFlussi(*a);
    g().rilasciaBlocchi(handle);
    g().handles.erase(handle);
    g().staccaInutilizzati();
    return stato::Ok;
}

int VmxKill(const NomeArchivio& nome) {
    if (!QFileInfo::exists(nome.fileAmbito())) return stato::Ok;
    QString schema;
    int s = g().schemaDi(nome, false, schema);
    if (s != stato::Ok) return s;
    for (const auto& [h, a] : g().handles)
        if (a.schema == schema && a.tabella.compare(nome.tag, Qt::CaseInsensitive) == 0) return stato::Bloccato;
    Transazione tx;
    if (tx.stato() != stato::Ok) return tx.stato();
    s = g().prendiScrittura(schema, true);
    g().segnaScrittura();
    if (s == stato::Ok) s = g().esegui(QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(schema, identificatore(nome.tag)));
    if (s == stato::Ok) {
        sqlite3_stmt* st = g().prepara(schema, QStringLiteral("DELETE FROM %1._archivi WHERE tag = ?1").arg(schema), s);
        if (st) {
            legaTesto(st, 1, nome.tag);
            s = passo(st);
        }
    }
    if (s == stato::Ok) s = tx.commit();
    g().errore(schema, s);
    g().staccaInutilizzati();
    return s;
}

namespace {

// A get (see VmxGet) of the value `valoreCercato` into `d`.
int leggi(Handle handle, int chiave, int operazione, const QString& valoreCercato, Destinazione& d) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (!chiaveValida(*a, chiave)) return stato::RecordNonValido;
    if (operazione != GetTrova && operazione != GetSuccessivo && operazione != GetPrecedente) return stato::RecordNonValido;
    const bool numerica = chiaveNumerica(*a, chiave);
    if (g().livelloTransazione > 0) {
        if (const int s = g().prendiScrittura(a->schema, false)) return s;
        if (operazione == GetSuccessivo) return successivoInFlusso(*a, chiave, d);
    }
    chiudiFlusso(*a, chiave);
    Posizione& pos = a->posizioni[chiave];
    if (operazione == GetPrecedente && !pos.impostata) return stato::NonTrovato;

    Posizione cercata;  // the value of a find
    if (operazione == GetTrova) {
        cercata.impostata = true;
        if (numerica) {
            bool ok = false;
            cercata.numero = valoreCercato.trimmed().toDouble(&ok);
            if (!ok) cercata.numero = 0;
        } else {
            cercata.testo = NormalizzaChiave(valoreCercato, lunghezzaDellaChiave(*a, chiave));
        }
    }

    // The steps to try in order: for next and previous, first the rest of the equal keys (never for the
    // unique record names), then the keys beyond.
    std::vector<std::pair<int, bool>> passi;  // statement kind, binds the sequence
    if (operazione == GetTrova) passi = {{Trova, false}};
    else if (operazione == GetSuccessivo && !pos.impostata) passi = {{PrimoDellaChiave, false}};
    else if (operazione == GetSuccessivo) passi = {{SuccessivoUguale, true}, {SuccessivoMaggiore, false}};
    else passi = {{PrecedenteUguale, true}, {PrecedenteMinore, false}};
    if (chiave == 0 && passi.size() == 2) passi.erase(passi.begin());

    for (const auto& [tipo, conSeq] : passi) {
        int s = 0;
        sqlite3_stmt* st = nullptr;
        if (!d.campi) st = statementDi(*a, tipo, chiave, s);
        else if (const auto* p = statementParziale(*a, tipo, chiave, *d.campi, s)) st = p->st;
        if (!st) return s == stato::RecordNonValido ? s : g().errore(a->schema, s);
        if (tipo != PrimoDellaChiave) legaPosizione(st, *a, chiave, operazione == GetTrova ? cercata : pos, conSeq);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            leggiRiga(st, *a, chiave, pos, d);
            sqlite3_reset(st);
            return stato::Ok;
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) return g().errore(a->schema, GestoreArchivi::statoDaSqlite(rc));
    }
    if (operazione == GetTrova) {
        // Not found: next and previous go on from the place of the value sought.
        cercata.seq = 0;
        pos = cercata;
    }
    return stato::NonTrovato;
}

}  // namespace

int VmxGet(Handle handle, int chiave, int operazione, QString& valoreChiave, QString& nomeRecord, Valori& record) {
    const QString cercato = valoreChiave;
    Destinazione d{nomeRecord, &valoreChiave, &record};
    return leggi(handle, chiave, operazione, cercato, d);
}

int VmxLeggi(Handle handle, int chiave, int operazione, const QString& valoreCercato, QString& nomeRecord,
             RiempiRecord riempi, void* record) {
    Destinazione d{nomeRecord, nullptr, nullptr, riempi, record};
    return leggi(handle, chiave, operazione, valoreCercato, d);
}

int VmxTrovaCampi(Handle handle, int chiave, const QString& valoreCercato, const QStringList& campi,
                  QString& nomeRecord, RiempiRecord riempi, void* record) {
    if (campi.isEmpty()) return stato::RecordNonValido;
    Destinazione d{nomeRecord, nullptr, nullptr, riempi, record, &campi};
    return leggi(handle, chiave, GetTrova, valoreCercato, d);
}

int VmxScorriFiltrato(Handle handle, int chiave, const std::vector<FiltroColonna>& filtri, const QStringList& campi,
                      QString& nomeRecord, RiempiRecord riempi, void* record, bool (*visita)(void*), void* contesto) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (!chiaveValida(*a, chiave)) return stato::RecordNonValido;
    // The conditions, joined by OR, and the values they bind in order.
    QStringList condizioni, legati;
    for (const FiltroColonna& f : filtri) {
        const qsizetype c = a->colonne.indexOf(f.colonna);
        if (c < 0 || a->tipi[static_cast<size_t>(c)] != TipoCampo::Testo) return stato::RecordNonValido;
        const QString colonna = identificatore(f.colonna);
        if (f.intervallo) {
            condizioni << QStringLiteral("%1 BETWEEN ?%2 AND ?%3").arg(colonna).arg(legati.size() + 1).arg(legati.size() + 2);
            legati << f.da << f.a;
        } else if (!f.valori.isEmpty()) {
            QStringList segnaposto;
            for (const QString& v : f.valori) {
                legati << v;
                segnaposto << QStringLiteral("?%1").arg(legati.size());
            }
            condizioni << QStringLiteral("%1 IN (%2)").arg(colonna, segnaposto.join(u','));
        }
    }
    QString elenco;
    if (!elencoScelto(*a, campi, elenco)) return stato::RecordNonValido;
    if (g().livelloTransazione > 0)
        if (const int s = g().prendiScrittura(a->schema, false)) return s;
    chiudiFlusso(*a, chiave);
    if (condizioni.isEmpty()) return ContaChiamataArchivio();

    const QString k = colonnaChiave(chiave);
    const QString sql = QStringLiteral("SELECT %1, _nome, _seq, %2 FROM %3 WHERE %4 ORDER BY %2, _seq")
                            .arg(elenco, k, tabella(*a), condizioni.join(QStringLiteral(" OR ")));
    // The statement stays with the handle for the next walk; one still being stepped (a walk inside the
    // visit of the same walk) is not shared: that walk gets one of its own, dropped at its end.
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt*& tenuto = a->filtrati[sql];
    const bool proprio = tenuto && sqlite3_stmt_busy(tenuto);
    if (tenuto && !proprio) {
        st = tenuto;
    } else {
        const QByteArray testo = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(g().db(), testo.constData(), testo.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            const int s = GestoreArchivi::statoDaSqlite(rc);
            return g().errore(a->schema, s == stato::Ok ? stato::ErroreDisco : s);
        }
        if (!proprio) tenuto = st;
    }
    for (qsizetype i = 0; i < legati.size(); ++i) legaTesto(st, static_cast<int>(i) + 1, legati[i]);

    Posizione& pos = a->posizioni[chiave];
    Destinazione d{nomeRecord, nullptr, nullptr, riempi, record};
    int s = stato::Ok;
    for (;;) {
        if ((s = ContaChiamataArchivio())) break;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            s = g().errore(a->schema, GestoreArchivi::statoDaSqlite(rc));
            break;
        }
        leggiRiga(st, *a, chiave, pos, d);
        if (!visita(contesto)) break;
    }
    if (proprio) sqlite3_finalize(st);
    else sqlite3_reset(st);
    return s;
}

void ColonneLette::testo(int i, QString& t) const { assegnaTestoColonna(st_, i, t); }
double ColonneLette::reale(int i) const { return sqlite3_column_double(st_, i); }
qint32 ColonneLette::intero(int i) const { return static_cast<qint32>(sqlite3_column_int(st_, i)); }

int VmxBOF(Handle handle, int chiave) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (!chiaveValida(*a, chiave)) return stato::RecordNonValido;
    chiudiFlusso(*a, chiave);
    a->posizioni[chiave] = Posizione{};
    return stato::Ok;
}

int VmxPut(Handle handle, const QString& nomeRecord, const Valori& record, int modo) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (!recordConforme(*a, record) || modo < 0 || modo > 2) return stato::RecordNonValido;
    const QString nome = TagliaACaratteri(nomeRecord, a->lunghezzaChiave);
    const int tipo = modo == PutRiscrivi ? Riscrivi : modo == PutSoloInserimento ? Inserisci : InserisciOSostituisci;
    int s = g().prendiScrittura(a->schema, true);
    if (s != stato::Ok) return s;
    g().segnaScrittura();
    const int n = static_cast<int>(a->colonne.size());
    // Binds the record to a statement of the put and runs it: SQLITE_DONE when done.
    const auto esegui = [&](int tipoStatement, int& rc) {
        sqlite3_stmt* st = statementDi(*a, tipoStatement, 0, s);
        if (!st) return false;
        legaTesto(st, 1, nome);
        legaTesto(st, 2, NormalizzaChiave(nome, a->lunghezzaChiave));
        legaValori(st, 3, record);
        for (size_t i = 0; i < a->chiaviIndicizzate.size(); ++i)
            legaValoreChiave(st, 3 + n + static_cast<int>(i), *a, a->chiaviIndicizzate[i], record);
        rc = sqlite3_step(st);
        sqlite3_reset(st);
        return true;
    };
    int rc = SQLITE_DONE;
    // Most rewrites change no key (the totals of an account): tried first without touching the key indexes; a
    // rewrite that changes a key, or finds no record, goes on to the whole one.
    if (modo == PutRiscrivi && !a->chiaviIndicizzate.empty()) {
        if (!esegui(RiscriviStesseChiavi, rc)) return g().errore(a->schema, s);
        if (rc != SQLITE_DONE) return g().errore(a->schema, GestoreArchivi::statoDaSqlite(rc));
        if (sqlite3_changes(g().db()) > 0) return stato::Ok;
    }
    if (!esegui(tipo, rc)) return g().errore(a->schema, s);
    if (rc != SQLITE_DONE) return g().errore(a->schema, GestoreArchivi::statoDaSqlite(rc));
    if (modo == PutRiscrivi && sqlite3_changes(g().db()) == 0) return stato::NonTrovato;
    return stato::Ok;
}

int PutAParte::prepara(Handle handle, const QString& nomeRecord, int modo) {
    archivio_.reset();
    const ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (modo < 0 || modo > 2) return stato::RecordNonValido;
    // What the statement needs of the archive, its scope file becoming the main file of the put's connection.
    auto copia = std::make_shared<ArchivioAperto>();
    copia->file = a->file;
    copia->schema = QStringLiteral("main");
    copia->tabella = a->tabella;
    copia->layout = a->layout;
    copia->lunghezzaChiave = a->lunghezzaChiave;
    copia->colonne = a->colonne;
    copia->tipi = a->tipi;
    copia->chiaviIndicizzate = a->chiaviIndicizzate;
    archivio_ = std::move(copia);
    nome_ = TagliaACaratteri(nomeRecord, a->lunghezzaChiave);
    modo_ = modo;
    // As long as the program's first lock of a file is waited for.
    attesaMs_ = 3 * attesaBloccoMs();
    return stato::Ok;
}

int PutAParte::esegui(const Valori& record) const {
    if (!archivio_) return stato::HandleNonValido;
    const ArchivioAperto& a = *archivio_;
    if (!recordConforme(a, record)) return stato::RecordNonValido;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(a.file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return GestoreArchivi::statoDaSqlite(rc);
    }
    sqlite3_busy_timeout(db, attesaMs_);
    sqlite3_extended_result_codes(db, 0);
    // The scope file's settings, as the program's connection keeps them (GestoreArchivi::preparaSchema); the
    // cache holds the whole record until the commit, so that readers are kept waiting only while it is written.
    int s = stato::Ok;
    for (const char* sql :
         {"PRAGMA main.journal_mode=DELETE", "PRAGMA main.synchronous=EXTRA", "PRAGMA main.cache_size=-262144"})
        if (s == stato::Ok) s = GestoreArchivi::statoDaSqlite(sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
    const int tipo = modo_ == PutRiscrivi ? Riscrivi : modo_ == PutSoloInserimento ? Inserisci : InserisciOSostituisci;
    sqlite3_stmt* st = nullptr;
    if (s == stato::Ok) {
        const QByteArray sql = testoStatement(a, tipo, 0).toUtf8();
        s = GestoreArchivi::statoDaSqlite(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr));
    }
    if (s == stato::Ok) {
        legaTesto(st, 1, nome_);
        legaTesto(st, 2, NormalizzaChiave(nome_, a.lunghezzaChiave));
        // The texts bound without a copy, from buffers of this put alone (legaValori's are the program's thread's).
        std::vector<QByteArray> testi(record.size());
        for (size_t i = 0; i < record.size(); ++i) {
            const int indice = 3 + static_cast<int>(i);
            if (const auto* t = std::get_if<QString>(&record[i])) {
                inUtf8(*t, testi[i]);
                sqlite3_bind_text(st, indice, testi[i].constData(), static_cast<int>(testi[i].size()), SQLITE_STATIC);
            } else if (const auto* d = std::get_if<double>(&record[i])) {
                sqlite3_bind_double(st, indice, *d);
            } else {
                sqlite3_bind_int(st, indice, std::get<qint32>(record[i]));
            }
        }
        const int n = static_cast<int>(a.colonne.size());
        for (size_t i = 0; i < a.chiaviIndicizzate.size(); ++i)
            legaValoreChiave(st, 3 + n + static_cast<int>(i), a, a.chiaviIndicizzate[i], record);
        rc = sqlite3_step(st);
        s = rc == SQLITE_DONE ? stato::Ok : GestoreArchivi::statoDaSqlite(rc);
        if (s == stato::Ok && modo_ == PutRiscrivi && sqlite3_changes(db) == 0) s = stato::NonTrovato;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

int VmxRiscriviCampi(Handle handle, const QString& nomeRecord, const QStringList& campi, const Valori& valori) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (campi.isEmpty() || valori.size() != static_cast<size_t>(campi.size())) return stato::RecordNonValido;
    int s = g().prendiScrittura(a->schema, true);
    if (s != stato::Ok) return s;
    const ArchivioAperto::Parziale* p = statementParziale(*a, RiscriviCampi, 0, campi, s);
    if (!p) return s == stato::RecordNonValido ? s : g().errore(a->schema, s);
    for (size_t i = 0; i < valori.size(); ++i)
        if (!valoreConforme(a->tipi[static_cast<size_t>(p->colonne[i])], valori[i])) return stato::RecordNonValido;
    g().segnaScrittura();
    legaTesto(p->st, 1, NormalizzaChiave(TagliaACaratteri(nomeRecord, a->lunghezzaChiave), a->lunghezzaChiave));
    legaValori(p->st, 2, valori);
    const int rc = sqlite3_step(p->st);
    sqlite3_reset(p->st);
    if (rc != SQLITE_DONE) return g().errore(a->schema, GestoreArchivi::statoDaSqlite(rc));
    return sqlite3_changes(g().db()) == 0 ? stato::NonTrovato : stato::Ok;
}

int VmxDelete(Handle handle, const QString& nomeRecord) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    int s = g().prendiScrittura(a->schema, true);
    if (s != stato::Ok) return s;
    g().segnaScrittura();
    sqlite3_stmt* st = statementDi(*a, Elimina, 0, s);
    if (!st) return g().errore(a->schema, s);
    legaTesto(st, 1, NormalizzaChiave(nomeRecord, a->lunghezzaChiave));
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return g().errore(a->schema, GestoreArchivi::statoDaSqlite(rc));
    return sqlite3_changes(g().db()) == 0 ? stato::NonTrovato : stato::Ok;
}

int VmxFlush(Handle handle) {
    return archivio(handle) ? stato::Ok : stato::HandleNonValido;
}

bool FileAmbitoAperto(const QString& fileAmbito) {
    const QString file = QFileInfo(fileAmbito).absoluteFilePath();
    for (const auto& [h, a] : g().handles)
        if (a.file == file) return true;
    return false;
}

void StaccaFileNonUsati() {
    AttendiScritture();
    g().staccaInutilizzati();
}

bool ArchivioEsiste(const NomeArchivio& nome) {
    if (!nome.valido() || !QFileInfo::exists(nome.fileAmbito())) return false;
    QString schema;
    if (g().schemaDi(nome, false, schema) != stato::Ok) return false;
    QString layout;
    int lunghezza = 0;
    QStringList colonne;
    const bool esiste = leggiDescrizione(schema, nome.tag, layout, lunghezza, colonne) == stato::Ok;
    g().staccaInutilizzati();
    return esiste;
}

bool ArchivioDescrizione(const NomeArchivio& nome, QString& layout, int& lunghezzaChiave) {
    if (!nome.valido() || !QFileInfo::exists(nome.fileAmbito())) return false;
    QString schema;
    if (g().schemaDi(nome, false, schema) != stato::Ok) return false;
    QStringList colonne;
    const bool esiste = leggiDescrizione(schema, nome.tag, layout, lunghezzaChiave, colonne) == stato::Ok;
    g().staccaInutilizzati();
    return esiste;
}

int ArchivioCopia(const NomeArchivio& origine, const NomeArchivio& destinazione) {
    Handle h = 0;
    int s = VmxOpen(origine, h);
    if (s != stato::Ok) return s;
    const ArchivioAperto sorgente = *archivio(h);
    QString layout;
    int lunghezza = 0;
    QStringList colonne;
    s = leggiDescrizione(sorgente.schema, sorgente.tabella, layout, lunghezza, colonne);
    QString schemaDest;
    if (s == stato::Ok) s = g().schemaDi(destinazione, true, schemaDest);
    if (s == stato::Ok) {
        Transazione tx;
        s = tx.stato();
        if (s == stato::Ok) s = VmxCreate(destinazione, lunghezza, 0, layout, colonne);
        g().segnaScrittura();
        if (s == stato::Ok)
            s = g().esegui(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3")
                               .arg(schemaDest, identificatore(destinazione.tag), tabella(sorgente)));
        if (s == stato::Ok) s = tx.commit();
    }
    VmxClose(h);
    return s;
}

int ArchivioReindicizza(const NomeArchivio& nome) {
    Handle h = 0;
    int s = VmxOpen(nome, h);
    if (s != stato::Ok) return s;
    const QString t = tabella(*archivio(h));
    const QString schema = archivio(h)->schema;
    s = g().errore(schema, g().esegui(QStringLiteral("REINDEX %1").arg(t)));
    VmxClose(h);
    return s;
}

void ChiudiGestoreArchivi() {
    AttendiScritture();
    GestoreArchivi::istanza().chiudiTutto();
}

QString PrendiFileUltimoErrore() { return std::exchange(g().fileUltimoErrore, QString()); }

int ControllaIntegrita(const QString& fileAmbito, bool completa) {
    const QString file = QFileInfo(fileAmbito).absoluteFilePath();
    auto esito = [&](int s) {
        if (s != stato::Ok) g().fileUltimoErrore = file;
        return s;
    };
    if (!QFileInfo(file).isFile()) return esito(stato::FileMancante);
    // Opened for reading and writing where it may be, so that a journal left by a workstation that stopped in
    // the middle of a save is rolled back as any connection does; the check itself writes nothing.
    const QByteArray nome = QFile::encodeName(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(nome.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        rc = sqlite3_open_v2(nome.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return esito(stato::FileMancante);
    }
    sqlite3_busy_timeout(db, 15000);
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, completa ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)", -1, &st, nullptr);
    int s = stato::Ok;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* testo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            s = testo && qstrcmp(testo, "ok") == 0 ? stato::Ok : stato::ArchivioDanneggiato;
        } else {
            s = GestoreArchivi::statoDaSqlite(rc);
        }
    } else {
        s = GestoreArchivi::statoDaSqlite(rc);
    }
    if (s == stato::Ok && rc != SQLITE_ROW) s = stato::ErroreDisco;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return esito(s);
}

}  // namespace plimo
