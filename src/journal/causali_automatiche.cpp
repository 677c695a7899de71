/*
 * Turns the named templates of a journal movement into stored records and back, checks them, and
 * reads, stores, removes and lists them in the archive `ax`. The archive functions share one
 * pattern: a local ArchiviInUso opens `ax`, the work goes by scheme name, and a failure is
 * returned at once. ScriviSchema stores what it is given without running ControllaSchema, so a
 * caller runs the check first.
 */
#include "journal/causali_automatiche.h"

#include "common/conti/piano_conti.h"
#include "archive/apertura_archivi.h"
#include "archive/sessione.h"
#include "common/posting/archivi_in_uso.h"

#include <algorithm>

namespace plimo {

namespace {


}  // namespace

Sezione SezioneDaTesto(const QString& testo) {
    if (testo == QLatin1String("d")) return Sezione::Dare;
    if (testo == QLatin1String("a")) return Sezione::Avere;
    return Sezione::Nessuna;
}

QString TestoSezione(Sezione sezione) {
    switch (sezione) {
    case Sezione::Dare: return QStringLiteral("d");
    case Sezione::Avere: return QStringLiteral("a");
    case Sezione::Nessuna: break;
    }
    return {};
}

SchemaCausale SchemaDaRecord(const QString& nome, const RecAX& record) {
    SchemaCausale schema;
    schema.nome = nome;
    schema.descrizione = record.descrizione;
    // The shift by one leaves element 0 of the record's arrays unread here and at its default in
    // RecordDaSchema.
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        schema.righe[i].conto = record.contoRiga[i + 1];
        schema.righe[i].descrizioneAggiuntiva = record.descrizioneRiga[i + 1];
        schema.righe[i].sezione = SezioneDaTesto(record.segnoRiga[i + 1]);
    }
    return schema;
}

RecAX RecordDaSchema(const SchemaCausale& schema) {
    RecAX record;
    record.descrizione = schema.descrizione;
    for (int i = 0; i < SchemaCausale::Righe; ++i) {
        record.contoRiga[i + 1] = schema.righe[i].conto;
        record.descrizioneRiga[i + 1] = schema.righe[i].descrizioneAggiuntiva;
        record.segnoRiga[i + 1] = TestoSezione(schema.righe[i].sezione);
    }
    return record;
}

// The order of the tests decides the message: name, then the rows from the top, then the two
// sides. With an account and no side on rows 3 and 5 the answer is SenzaSezione with row 3, even
// if no row is in credit.
ControlloSchema ControllaSchema(const SchemaCausale& schema) {
    if (schema.nome.isEmpty()) return {RifiutoSchema::SenzaNome, -1};
    for (int i = 0; i < SchemaCausale::Righe; ++i)
        if (!schema.righe[i].conto.isEmpty() && schema.righe[i].sezione == Sezione::Nessuna)
            return {RifiutoSchema::SenzaSezione, i};
    const auto conta = [&](Sezione s) {
        return std::count_if(schema.righe.begin(), schema.righe.end(), [s](const RigaSchema& r) { return r.sezione == s; });
    };
    if (conta(Sezione::Dare) == 0) return {RifiutoSchema::NessunDare, -1};
    if (conta(Sezione::Avere) == 0) return {RifiutoSchema::NessunAvere, -1};
    return {};
}

QString TestoRifiuto(RifiutoSchema rifiuto) {
    switch (rifiuto) {
    case RifiutoSchema::SenzaNome: return QStringLiteral("NON E' STATA INSERITA LA CAUSALE");
    case RifiutoSchema::SenzaSezione: return QStringLiteral("NON E' STATA INSERITA LA SCELTA DARE/AVERE");
    case RifiutoSchema::NessunDare: return QStringLiteral("NON E' STATA INSERITA NESSUNA VOCE IN DARE");
    case RifiutoSchema::NessunAvere: return QStringLiteral("NON E' STATA INSERITA NESSUNA VOCE IN AVERE");
    case RifiutoSchema::Nessuno: break;
    }
    return {};
}

ErroreArchivio ContoDelloSchema(const QString& descrizione, bool& ammesso) {
    const EsitoRicerca l = LeggiVocePerDescrizione(descrizione);
    // The kind is taken from the session's `pc` record, which holds this entry only after a
    // successful lookup, so the tests must stay in this order.
    ammesso = !l.errore && l == Lettura::Trovato && VocePostabile(sessione().pc.r.tipoConto);
    return l.errore;
}

EsitoRicerca LeggiSchema(const QString& nome, SchemaCausale& schema) {
    auto& ax = sessione().ax;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ax, ApriAX, ChiudiAX)) return {Lettura::Errore, e};
    const EsitoRicerca l = ax.cerca(ChiaveNome, nome);
    // `schema` is assigned only on a hit; otherwise the caller's scheme keeps its former content.
    if (l == Lettura::Trovato) schema = SchemaDaRecord(nome, ax.r);
    return l;
}

ErroreArchivio ScriviSchema(const SchemaCausale& schema) {
    auto& ax = sessione().ax;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ax, ApriAX, ChiudiAX)) return e;
    // The record to write goes into `r2`, leaving `r`, the one searches fill, as it was.
    ax.r2 = RecordDaSchema(schema);
    if (auto e = ax.put(schema.nome, PutInserisciOSostituisci)) return e;
    return ax.flush();
}

ErroreArchivio EliminaSchema(const QString& nome) {
    auto& ax = sessione().ax;
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ax, ApriAX, ChiudiAX)) return e;
    const ErroreArchivio e = ax.elimina(nome);
    // Must come before the general test, which would return the missing record as a failure.
    if (e.stato == stato::NonTrovato) return {};  // removed elsewhere meanwhile
    if (e) return e;
    return ax.flush();
}

ErroreArchivio NomiSchemi(QStringList& nomi) {
    auto& ax = sessione().ax;
    // Cleared before the opening, so a failed opening leaves an empty list rather than old names.
    nomi.clear();
    ArchiviInUso archivi;
    if (auto e = archivi.apri(ax, ApriAX, ChiudiAX)) return e;
    return ax.scorri(ChiaveNome, [&](const RecAX&) {
        nomi << ax.nome;
        return true;
    });
}

}  // namespace plimo
