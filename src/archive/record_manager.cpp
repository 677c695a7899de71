#include "archive/record_manager.h"

#include "archive/gestore_archivi.h"
#include "archive/stato.h"

#include <QFileInfo>
#include <cmath>

namespace plimo {

using interno::ArchivioAperto;
using interno::GestoreArchivi;
using interno::identificatore;
using interno::Posizione;

QString NormalizzaChiave(const QString& testo, int lunghezza) {
    QString chiave = testo;
    if (lunghezza > 0) {
        // Key lengths count characters, not UTF-16 units.
        int caratteri = 0;
        int i = 0;
        while (i < chiave.size() && caratteri < lunghezza) {
            i += (chiave[i].isHighSurrogate() && i + 1 < chiave.size()) ? 2 : 1;
            ++caratteri;
        }
        chiave.truncate(i);
    }
    int fine = chiave.size();
    while (fine > 0 && chiave[fine - 1] == u' ') --fine;
    chiave.truncate(fine);
    return chiave.toUpper();
}

namespace {

GestoreArchivi& g() { return GestoreArchivi::istanza(); }

QString nomeTagliato(const QString& nome, int lunghezza) {
    if (lunghezza <= 0) return nome;
    int caratteri = 0, i = 0;
    while (i < nome.size() && caratteri < lunghezza) {
        i += (nome[i].isHighSurrogate() && i + 1 < nome.size()) ? 2 : 1;
        ++caratteri;
    }
    return nome.left(i);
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

// The value of key `chiave` for a record, as stored in its key column.
void legaValoreChiave(sqlite3_stmt* st, int indice, const ArchivioAperto& a, int chiave, const Valori& record) {
    const auto& campo = a.layout.campi[chiave - 1];
    const Valore& v = record[a.layout.primaColonna(chiave)];
    if (campo.tipo == TipoCampo::Testo) legaTesto(st, indice, NormalizzaChiave(std::get<QString>(v), campo.lunghezzaChiave));
    else if (campo.tipo == TipoCampo::Reale) sqlite3_bind_double(st, indice, std::get<double>(v));
    else sqlite3_bind_double(st, indice, std::get<qint32>(v));
}

bool recordConforme(const ArchivioAperto& a, const Valori& record) {
    const auto tipi = a.layout.tipiColonne();
    if (record.size() != tipi.size()) return false;
    for (size_t i = 0; i < tipi.size(); ++i) {
        switch (tipi[i]) {
        case TipoCampo::Testo:
            if (!std::holds_alternative<QString>(record[i])) return false;
            break;
        case TipoCampo::Reale:
            if (!std::holds_alternative<double>(record[i]) || !std::isfinite(std::get<double>(record[i]))) return false;
            break;
        case TipoCampo::Intero16:
            if (!std::holds_alternative<qint32>(record[i]) || std::get<qint32>(record[i]) < -32768 ||
                std::get<qint32>(record[i]) > 32767)
                return false;
            break;
        case TipoCampo::Intero32:
            if (!std::holds_alternative<qint32>(record[i])) return false;
            break;
        }
    }
    return true;
}

void legaValori(sqlite3_stmt* st, int primo, const Valori& record) {
    for (size_t i = 0; i < record.size(); ++i) {
        const int indice = primo + static_cast<int>(i);
        if (const auto* t = std::get_if<QString>(&record[i])) legaTesto(st, indice, *t);
        else if (const auto* d = std::get_if<double>(&record[i])) sqlite3_bind_double(st, indice, *d);
        else sqlite3_bind_int(st, indice, std::get<qint32>(record[i]));
    }
}

Valori leggiValori(sqlite3_stmt* st, const ArchivioAperto& a) {
    const auto tipi = a.layout.tipiColonne();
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

int leggiDescrizione(const QString& schema, const QString& tag, QString& layout, int& lunghezza, QStringList& colonne) {
    int s = 0;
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
    return rc == SQLITE_DONE ? stato::FileMancante : GestoreArchivi::statoDaSqlite(rc);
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
    definizioni << QStringLiteral("_seq INTEGER PRIMARY KEY");

    Transazione tx;
    if (tx.stato() != stato::Ok) return tx.stato();
    s = g().esegui(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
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
    if (s != stato::Ok) return s;
    return tx.commit();
}

int VmxOpen(const NomeArchivio& nome, Handle& handle) {
    QString schema;
    int s = g().schemaDi(nome, false, schema);
    if (s != stato::Ok) return s;
    QString testoLayout;
    ArchivioAperto a;
    s = leggiDescrizione(schema, nome.tag, testoLayout, a.lunghezzaChiave, a.colonne);
    if (s != stato::Ok) {
        g().staccaInutilizzati();
        return s;
    }
    const auto layout = Layout::analizza(testoLayout);
    if (!layout || layout->numeroColonne() != a.colonne.size()) return stato::ArchivioDanneggiato;
    a.layout = *layout;
    a.file = QFileInfo(nome.fileAmbito()).absoluteFilePath();
    a.schema = schema;
    a.tabella = nome.tag;
    handle = g().prossimoHandle++;
    g().handles[handle] = std::move(a);
    return stato::Ok;
}

int VmxClose(Handle handle) {
    if (!archivio(handle)) return stato::HandleNonValido;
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
    s = g().esegui(QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(schema, identificatore(nome.tag)));
    if (s == stato::Ok) {
        sqlite3_stmt* st = g().prepara(schema, QStringLiteral("DELETE FROM %1._archivi WHERE tag = ?1").arg(schema), s);
        if (st) {
            legaTesto(st, 1, nome.tag);
            s = passo(st);
        }
    }
    if (s == stato::Ok) s = tx.commit();
    g().staccaInutilizzati();
    return s;
}

int VmxGet(Handle handle, int chiave, int operazione, QString& valoreChiave, QString& nomeRecord, Valori& record) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (!chiaveValida(*a, chiave)) return stato::RecordNonValido;
    const bool numerica = chiaveNumerica(*a, chiave);
    const QString k = colonnaChiave(chiave);
    Posizione& pos = a->posizioni[chiave];

    QString condizione;
    QString ordine = QStringLiteral("%1, _seq").arg(k);
    if (operazione == GetTrova) {
        condizione = QStringLiteral("WHERE %1 = ?1").arg(k);
        ordine = QStringLiteral("_seq");
    } else if (operazione == GetSuccessivo) {
        if (pos.impostata) condizione = QStringLiteral("WHERE (%1, _seq) > (?1, ?2)").arg(k);
    } else if (operazione == GetPrecedente) {
        if (!pos.impostata) return stato::NonTrovato;
        condizione = QStringLiteral("WHERE (%1, _seq) < (?1, ?2)").arg(k);
        ordine = QStringLiteral("%1 DESC, _seq DESC").arg(k);
    } else {
        return stato::RecordNonValido;
    }
    const QString sql = QStringLiteral("SELECT %1, _nome, _seq, %2 FROM %3 %4 ORDER BY %5 LIMIT 1")
                            .arg(elencoColonne(*a), k, tabella(*a), condizione, ordine);
    int s = 0;
    sqlite3_stmt* st = g().prepara(a->schema, sql, s);
    if (!st) return s;

    Posizione cercata;  // the value of a find
    if (operazione == GetTrova) {
        cercata.impostata = true;
        if (numerica) {
            bool ok = false;
            cercata.numero = valoreChiave.trimmed().toDouble(&ok);
            if (!ok) cercata.numero = 0;
            sqlite3_bind_double(st, 1, cercata.numero);
        } else {
            cercata.testo = NormalizzaChiave(valoreChiave, lunghezzaDellaChiave(*a, chiave));
            legaTesto(st, 1, cercata.testo);
        }
    } else if (pos.impostata) {
        if (numerica) sqlite3_bind_double(st, 1, pos.numero);
        else legaTesto(st, 1, pos.testo);
        sqlite3_bind_int64(st, 2, pos.seq);
    }

    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const int n = static_cast<int>(a->colonne.size());
        record = leggiValori(st, *a);
        nomeRecord = testoColonna(st, n);
        pos.impostata = true;
        pos.seq = sqlite3_column_int64(st, n + 1);
        if (numerica) pos.numero = sqlite3_column_double(st, n + 2);
        else pos.testo = testoColonna(st, n + 2);
        if (chiave == 0) {
            valoreChiave = nomeRecord;
        } else {
            const Valore& v = record[a->layout.primaColonna(chiave)];
            if (const auto* t = std::get_if<QString>(&v)) valoreChiave = *t;
            else if (const auto* d = std::get_if<double>(&v)) valoreChiave = QString::number(*d, 'g', 17);
            else valoreChiave = QString::number(std::get<qint32>(v));
        }
        sqlite3_reset(st);
        return stato::Ok;
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return GestoreArchivi::statoDaSqlite(rc);
    if (operazione == GetTrova) {
        // Not found: next and previous go on from the place of the value sought.
        cercata.seq = 0;
        pos = cercata;
    }
    return stato::NonTrovato;
}

int VmxBOF(Handle handle, int chiave) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (!chiaveValida(*a, chiave)) return stato::RecordNonValido;
    a->posizioni[chiave] = Posizione{};
    return stato::Ok;
}

int VmxPut(Handle handle, const QString& nomeRecord, const Valori& record, int modo) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    if (!recordConforme(*a, record) || modo < 0 || modo > 2) return stato::RecordNonValido;
    const QString nome = nomeTagliato(nomeRecord, a->lunghezzaChiave);
    const QString k0 = NormalizzaChiave(nome, a->lunghezzaChiave);

    std::vector<int> chiavi;  // indexed fields
    for (int f = 1; f <= static_cast<int>(a->layout.campi.size()); ++f)
        if (a->layout.campi[f - 1].lunghezzaChiave > 0) chiavi.push_back(f);

    const int n = static_cast<int>(a->colonne.size());
    QStringList colonne;
    colonne << QStringLiteral("_nome") << QStringLiteral("_k0");
    for (const auto& c : a->colonne) colonne << identificatore(c);
    for (int f : chiavi) colonne << colonnaChiave(f);

    QString sql;
    if (modo == PutRiscrivi) {
        QStringList assegnazioni;
        for (int i = 0; i < colonne.size(); ++i) assegnazioni << QStringLiteral("%1 = ?%2").arg(colonne[i]).arg(i + 1);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE _k0 = ?2").arg(tabella(*a), assegnazioni.join(u','));
    } else {
        QStringList segnaposto;
        for (int i = 0; i < colonne.size(); ++i) segnaposto << QStringLiteral("?%1").arg(i + 1);
        sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(tabella(*a), colonne.join(u','), segnaposto.join(u','));
        if (modo == PutInserisciOSostituisci) {
            QStringList aggiorna;
            for (int i = 0; i < colonne.size(); ++i)
                if (colonne[i] != QLatin1String("_k0")) aggiorna << QStringLiteral("%1 = excluded.%1").arg(colonne[i]);
            sql += QStringLiteral(" ON CONFLICT(_k0) DO UPDATE SET ") + aggiorna.join(u',');
        }
    }
    int s = 0;
    sqlite3_stmt* st = g().prepara(a->schema, sql, s);
    if (!st) return s;
    legaTesto(st, 1, nome);
    legaTesto(st, 2, k0);
    legaValori(st, 3, record);
    for (size_t i = 0; i < chiavi.size(); ++i) legaValoreChiave(st, 3 + n + static_cast<int>(i), *a, chiavi[i], record);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return GestoreArchivi::statoDaSqlite(rc);
    if (modo == PutRiscrivi && sqlite3_changes(g().db()) == 0) return stato::NonTrovato;
    return stato::Ok;
}

int VmxDelete(Handle handle, const QString& nomeRecord) {
    ArchivioAperto* a = archivio(handle);
    if (!a) return stato::HandleNonValido;
    int s = 0;
    sqlite3_stmt* st = g().prepara(a->schema, QStringLiteral("DELETE FROM %1 WHERE _k0 = ?1").arg(tabella(*a)), s);
    if (!st) return s;
    legaTesto(st, 1, NormalizzaChiave(nomeRecord, a->lunghezzaChiave));
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return GestoreArchivi::statoDaSqlite(rc);
    return sqlite3_changes(g().db()) == 0 ? stato::NonTrovato : stato::Ok;
}

int VmxFlush(Handle handle) {
    return archivio(handle) ? stato::Ok : stato::HandleNonValido;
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
        if (s == stato::Ok)
            s = g().esegui(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3")
                               .arg(schemaDest, identificatore(destinazione.tag), tabella(sorgente)));
        if (s == stato::Ok) s = tx.commit();
    }
    VmxClose(h);
    return s;
}

void ChiudiGestoreArchivi() { GestoreArchivi::istanza().chiudiTutto(); }

}  // namespace plimo
