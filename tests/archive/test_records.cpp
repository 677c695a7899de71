// The record types of the archives: each record's fields match its layout string, survive the record
// manager, and the copy procedures carry exactly the fields they should.
#include "archive/archivio.h"
#include "archive/records/calcolo_impostazioni_stampa.h"
#include "archive/records/tutti_i_record.h"
#include "archive/scorri_campi.h"
#include "archive/stato.h"
#include "cartella_prova.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <limits>
#include <optional>

using namespace plimo;

namespace {

// Fills every field of a record with a value of its own: texts "<seme>_<n>", numbers derived from the
// position, so that two fields never hold the same value and two seeds never agree.
struct Riempi {
    int seme;
    int n = 0;
    void operator()(const char*, QString& t) { t = QStringLiteral("%1_%2").arg(seme).arg(++n); }
    void operator()(const char*, double& d) { d = seme * 10000 + ++n + 0.25; }
    void operator()(const char*, qint16& i) { i = static_cast<qint16>(seme * 1000 + ++n); }
    void operator()(const char*, qint32& i) { i = seme * 100000 + ++n; }
    template <class T, std::size_t N>
    void operator()(const char* nome, std::array<T, N>& a) {
        for (auto& e : a) (*this)(nome, e);
    }
};

template <class R>
R riempito(int seme) {
    R r{};
    Riempi v{seme};
    r.campi(v);
    return r;
}

struct NomeTag {
    template <class R>
    static std::string GetName(int) {
        return R::tag;
    }
};

template <class R>
struct OgniRecord : ::testing::Test {};

using Tipi = ListaRecord<::testing::Types>;
TYPED_TEST_SUITE(OgniRecord, Tipi, NomeTag);

}  // namespace

TYPED_TEST(OgniRecord, FieldsAreTheColumnsOfTheLayout) {
    using R = TypeParam;
    const auto layout = Layout::analizza(QLatin1String(R::layout));
    ASSERT_TRUE(layout.has_value()) << R::layout;
    EXPECT_EQ(tipiColonne<R>(), layout->tipiColonne());
    const QStringList nomi = nomiColonne<R>();
    EXPECT_EQ(nomi.size(), layout->numeroColonne());
    EXPECT_GT(R::lunghezzaChiave, 0);

    // Column names become SQL columns: unique without regard to case, none empty, none of the manager's own.
    QSet<QString> visti;
    for (const auto& nome : nomi) {
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_FALSE(nome.startsWith(u'_')) << nome.toStdString();
        EXPECT_FALSE(visti.contains(nome.toLower())) << "duplicate column " << nome.toStdString();
        visti.insert(nome.toLower());
    }
}

TYPED_TEST(OgniRecord, ValuesGoAndComeBack) {
    using R = TypeParam;
    const R pieno = riempito<R>(1);
    const Valori valori = inValori(pieno);
    ASSERT_EQ(static_cast<int>(valori.size()), nomiColonne<R>().size());
    R letto = riempito<R>(2);  // every field must be overwritten
    daValori(letto, valori);
    EXPECT_EQ(inValori(letto), valori);
}

// Each record is stored in an archive created from its layout and column names, then found again by its
// name and by every indexed field.
TYPED_TEST(OgniRecord, IsStoredAndFoundByEveryKey) {
    using R = TypeParam;
    prova::CartellaProva cartella;
    const auto nome = NomeArchivio::installazione(cartella.percorso(), QLatin1String(R::tag));
    ASSERT_EQ(Archivio<R>::crea(nome), stato::Ok);
    Archivio<R> a;
    ASSERT_EQ(a.apri(nome), stato::Ok);
    a.r2 = riempito<R>(3);
    const Valori scritti = inValori(a.r2);
    ASSERT_EQ(a.put(QStringLiteral("1"), PutSoloInserimento), stato::Ok);

    ASSERT_EQ(a.trova(0, QStringLiteral("1")), stato::Ok);
    EXPECT_EQ(inValori(a.r), scritti);

    const auto layout = Layout::analizza(QLatin1String(R::layout));
    for (int campo = 1; campo <= static_cast<int>(layout->campi.size()); ++campo) {
        if (layout->campi[campo - 1].lunghezzaChiave == 0) continue;
        SCOPED_TRACE(campo);
        const auto* valore = std::get_if<QString>(&scritti[layout->primaColonna(campo)]);
        ASSERT_NE(valore, nullptr);
        ASSERT_EQ(a.trova(campo, *valore), stato::Ok);
        EXPECT_EQ(a.nome, QStringLiteral("1"));
        EXPECT_EQ(inValori(a.r), scritti);
    }
    a.chiudi();
}

// The walk helpers visit in key order and stop on the first status other than "end": a read error met
// half-way is returned, never taken for the end of the records.
TEST(Scorri, VisitsInOrderAndReturnsAReadErrorMetOnTheWay) {
    prova::CartellaProva cartella;
    const auto nome = NomeArchivio::installazione(cartella.percorso(), QStringLiteral("dx"));
    ASSERT_EQ(Archivio<RecDX>::crea(nome), stato::Ok);
    Archivio<RecDX> dx;
    ASSERT_EQ(dx.apri(nome), stato::Ok);
    for (const char* d : {"Delta", "alfa", "Charlie", "bravo"}) {
        dx.r2 = RecDX{};
        dx.r2.descrizione = QLatin1String(d);
        dx.r2.riservato2 = 7;
        ASSERT_EQ(dx.put(QLatin1String(d), PutSoloInserimento), stato::Ok);
    }
    auto visita = [&](QStringList& visti, int fino) {
        return [&visti, fino](const RecDX& r) {
            visti << r.descrizione;
            return visti.size() < fino;
        };
    };
    struct Caso {
        const char* da;       // nullptr: from the first record
        int guasto;           // the call that fails; 0: none
        int fino;             // the visit stops after this many records
        QStringList visti;
        int esito;
    };
    const Caso casi[] = {
        {nullptr, 0, 10, {"alfa", "bravo", "Charlie", "Delta"}, stato::Ok},
        {nullptr, 0, 2, {"alfa", "bravo"}, stato::Ok},
        {nullptr, 3, 10, {"alfa", "bravo"}, stato::ErroreDisco},
        {nullptr, 1, 10, {}, stato::ErroreDisco},
        {"b", 0, 10, {"bravo", "Charlie", "Delta"}, stato::Ok},
        {"charlie", 0, 10, {"Charlie", "Delta"}, stato::Ok},
        {"z", 0, 10, {}, stato::Ok},
        {"b", 3, 10, {"bravo"}, stato::ErroreDisco},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << (c.da ? c.da : "-") << " " << c.guasto);
        QStringList visti;
        SimulaGuastoArchivio(c.guasto);
        const ErroreArchivio s = c.da ? dx.scorriDa(RecDX::ChiaveDescrizione, QLatin1String(c.da), visita(visti, c.fino))
                           : dx.scorri(RecDX::ChiaveDescrizione, visita(visti, c.fino));
        SimulaGuastoArchivio(0);
        EXPECT_EQ(s.stato, c.esito);
        EXPECT_EQ(visti, c.visti);
        // The walk of a few fields: the same visits and answers, the fields not named left as they were.
        QStringList campi;
        RecDX letto;
        letto.riservato2 = -1;
        SimulaGuastoArchivio(c.guasto);
        const ErroreArchivio sc =
            c.da ? ScorriCampiDa<&RecDX::descrizione>(dx, letto, RecDX::ChiaveDescrizione, QLatin1String(c.da),
                                                      visita(campi, c.fino))
                 : ScorriCampi<&RecDX::descrizione>(dx, letto, RecDX::ChiaveDescrizione, visita(campi, c.fino));
        SimulaGuastoArchivio(0);
        EXPECT_EQ(sc.stato, c.esito);
        EXPECT_EQ(sc.archivio, c.esito ? RecDX::numeroArchivio : 0);
        EXPECT_EQ(campi, c.visti);
        EXPECT_EQ(letto.riservato2, -1);
    }
    // Three-way find: found, absent, and a read that failed.
    EXPECT_EQ(dx.cerca(RecDX::ChiaveDescrizione, QStringLiteral("BRAVO")), Lettura::Trovato);
    EXPECT_EQ(dx.cerca(RecDX::ChiaveDescrizione, QStringLiteral("echo")), Lettura::Assente);
    SimulaGuastoArchivio(1);
    EXPECT_EQ(dx.cerca(RecDX::ChiaveDescrizione, QStringLiteral("bravo")), Lettura::Errore);
    SimulaGuastoArchivio(0);
    dx.chiudi();
}

// The walk over the records of some months: exactly the records a full walk would keep, in the key's order,
// read into the same record buffer without touching a text taken out of it; with the walk helpers' answers;
// and an archive made without the month's index gets it when opened.
TEST(ScorriDove, VisitsTheChosenMonthsInKeyOrder) {
    prova::CartellaProva cartella;
    const auto nome = NomeArchivio::installazione(cartella.percorso(), QStringLiteral("iv"));
    ASSERT_EQ(Archivio<RecIV>::crea(nome), stato::Ok);
    Archivio<RecIV> iv;
    ASSERT_EQ(iv.apri(nome), stato::Ok);
    for (int i = 0; i < 12; ++i) {
        iv.r2 = RecIV{};
        iv.r2.mese = QStringLiteral("%1").arg(i % 3 + 1, 2, 10, QLatin1Char('0'));
        iv.r2.numeroDocumento = QStringLiteral("%1").arg(20 - i, 5, 10, QLatin1Char('0'));
        iv.r2.conto = i == 4 ? QStringLiteral("Società più") : QStringLiteral("C%1").arg(i);
        ASSERT_EQ(iv.put(QStringLiteral(" %1").arg(i + 1), PutSoloInserimento), stato::Ok);
    }
    const QStringList mesi{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("3")};
    QStringList attesi;
    ASSERT_EQ(iv.scorri(RecIV::ChiaveNumeroDocumento, [&](const RecIV& r) {
        if (mesi.contains(r.mese)) attesi << iv.nome + u'|' + r.numeroDocumento + u'|' + r.conto;
        return true;
    }), stato::Ok);
    ASSERT_EQ(attesi.size(), 8);
    EXPECT_TRUE(attesi.contains(QStringLiteral(" 5|00016|Società più")));

    QStringList visti;
    QString primoConto;
    ASSERT_EQ(iv.scorriDove(RecIV::ChiaveNumeroDocumento, "mese", mesi, [&](const RecIV& r) {
        if (visti.isEmpty()) primoConto = r.conto;
        visti << iv.nome + u'|' + r.numeroDocumento + u'|' + r.conto;
        return true;
    }), stato::Ok);
    EXPECT_EQ(visti, attesi);
    EXPECT_EQ(primoConto, attesi.first().section(u'|', 2));
    EXPECT_TRUE(iv.nome.isEmpty());  // the end empties the buffer as a failed get does

    // Stopped by the visit: the buffer keeps the last record; a failed read half-way is returned.
    ASSERT_EQ(iv.scorriDove(ChiaveNome, "mese", mesi, [&](const RecIV&) { return false; }), stato::Ok);
    EXPECT_FALSE(iv.nome.isEmpty());
    int letti = 0;
    SimulaGuastoArchivio(3);
    const ErroreArchivio e = iv.scorriDove(ChiaveNome, "mese", mesi, [&](const RecIV&) { return ++letti > 0; });
    SimulaGuastoArchivio(0);
    EXPECT_EQ(e.stato, stato::ErroreDisco);
    EXPECT_EQ(letti, 2);
    EXPECT_EQ(iv.scorriDove(ChiaveNome, "mese", {}, [&](const RecIV&) { return ++letti > 0; }), stato::Ok);
    EXPECT_EQ(iv.scorriDove(ChiaveNome, "imponibile", mesi, [&](const RecIV&) { return true; }).stato,
              stato::RecordNonValido);
    iv.chiudi();

    // An archive of before: the index comes back at the next opening.
    auto indici = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(nome.fileAmbito()).constData(), &db);
        int n = -1;
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'iv_f_mese'",
                     [](void* p, int, char** v, char**) { return *static_cast<int*>(p) = atoi(v[0]), 0; }, &n,
                     nullptr);
        if (n == 1) sqlite3_exec(db, "DROP INDEX iv_f_mese", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return n;
    };
    ChiudiGestoreArchivi();
    EXPECT_EQ(indici(), 1);  // made with the archive, and dropped here
    ASSERT_EQ(iv.apri(nome), stato::Ok);
    iv.chiudi();
    ChiudiGestoreArchivi();
    EXPECT_EQ(indici(), 1);
}

// Texts read into the same record buffer, in and out of a read transaction: a character beyond ASCII
// anywhere in the text (before or after its first eight bytes), an empty text (empty, not null), texts
// growing and shrinking; a text taken out of the buffer keeps its value when the next record is read.
TEST(ScorriDove, TextsReadIntoOneBufferKeepTheirValue) {
    prova::CartellaProva cartella;
    const auto nome = NomeArchivio::installazione(cartella.percorso(), QStringLiteral("iv"));
    ASSERT_EQ(Archivio<RecIV>::crea(nome), stato::Ok);
    Archivio<RecIV> iv;
    ASSERT_EQ(iv.apri(nome), stato::Ok);
    const QStringList conti{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("Fornitore Società più"),
                            QString(), QStringLiteral("è"), QStringLiteral("C1"), QStringLiteral("ABCDEFGHIJ\u20ACK")};
    for (int i = 0; i < conti.size(); ++i) {
        iv.r2 = RecIV{};
        iv.r2.conto = conti[i];
        ASSERT_EQ(iv.put(QStringLiteral("%1").arg(i), PutSoloInserimento), stato::Ok);
    }
    for (const bool transazione : {false, true}) {
        SCOPED_TRACE(transazione);
        std::optional<TransazioneLettura> lettura;
        if (transazione) lettura.emplace();
        QStringList letti;
        QString presa;
        ASSERT_EQ(iv.scorri(ChiaveNome, [&](const RecIV& r) {
            if (letti.size() == 1) presa = r.conto;  // shares the buffer's text until the next read
            letti << r.conto;
            EXPECT_FALSE(r.conto.isNull());
            return true;
        }), stato::Ok);
        EXPECT_EQ(letti, conti);
        EXPECT_EQ(presa, conti[1]);
    }
    iv.chiudi();
}

// The walk over a range of a date, and over several conditions at once: exactly the records a full walk
// would keep, each once, in the key's order; the bounds are included and an open item (no date) is never in
// a range. The storage indexes the dates of collection of the deferred items.
TEST(ScorriDove, VisitsARangeAndAnUnionOfConditions) {
    prova::CartellaProva cartella;
    const auto nome = NomeArchivio::installazione(cartella.percorso(), QStringLiteral("is"));
    ASSERT_EQ(Archivio<RecIS>::crea(nome), stato::Ok);
    Archivio<RecIS> is;
    ASSERT_EQ(is.apri(nome), stato::Ok);
    const char* incassi[] = {"20240531", "20240601", "", "20240615", "20240630", "20240701", "2024061", "20240630"};
    for (int i = 0; i < 8; ++i) {
        is.r2 = RecIS{};
        is.r2.dataIncasso = QLatin1String(incassi[i]);
        is.r2.dataDocumento = i % 2 ? QStringLiteral("20240610") : QStringLiteral("20240510");
        is.r2.imposta = 7.5;
        is.r2.importoRata = 100;
        ASSERT_EQ(is.put(QStringLiteral("%1").arg(8 - i, 8, 10, QLatin1Char('0')), PutSoloInserimento), stato::Ok);
    }
    const QString da = QStringLiteral("20240601"), a = QStringLiteral("20240630");
    auto attesi = [&](auto tiene) {
        QStringList nomi;
        EXPECT_EQ(is.scorri(ChiaveNome, [&](const RecIS& r) {
            if (tiene(r)) nomi << is.nome;
            return true;
        }), stato::Ok);
        return nomi;
    };
    auto visti = [&](const std::vector<FiltroColonna>& filtri) {
        QStringList nomi;
        EXPECT_EQ(is.scorriFiltrato(ChiaveNome, filtri, {}, [&](const RecIS&) { nomi << is.nome; return true; }), stato::Ok);
        return nomi;
    };
    auto nelMese = [&](const RecIS& r) { return r.dataIncasso >= da && r.dataIncasso <= a; };
    const QStringList mese = attesi(nelMese);
    EXPECT_EQ(mese.size(), 5);  // both bounds, the day in between, and the shorter text that sorts inside
    QStringList tra;
    ASSERT_EQ(is.scorriTra(ChiaveNome, "dataIncasso", da, a, [&](const RecIS&) { tra << is.nome; return true; }),
              stato::Ok);
    EXPECT_EQ(tra, mese);
    EXPECT_EQ(visti({FiltroColonna::tra(QStringLiteral("dataIncasso"), da, a),
                     FiltroColonna::uguale(QStringLiteral("dataDocumento"), {QStringLiteral("20240610")})}),
              attesi([&](const RecIS& r) { return nelMese(r) || r.dataDocumento == QLatin1String("20240610"); }));
    EXPECT_TRUE(visti({FiltroColonna::tra(QStringLiteral("dataIncasso"), a, da)}).isEmpty());

    // Reading some fields only: those come whole, every other one empty; a column that is not stored is refused.
    const std::vector<FiltroColonna> filtroMese{FiltroColonna::tra(QStringLiteral("dataIncasso"), da, a)};
    QStringList letti;
    ASSERT_EQ(is.scorriFiltrato(ChiaveNome, filtroMese, {QStringLiteral("dataIncasso"), QStringLiteral("imposta")},
                                [&](const RecIS& r) {
                                    letti << is.nome + u'|' + r.dataIncasso + u'|' + QString::number(r.imposta) +
                                                 u'|' + r.dataDocumento + u'|' + QString::number(r.importoRata);
                                    return true;
                                }), stato::Ok);
    ASSERT_EQ(letti.size(), 5);
    EXPECT_EQ(letti.first(), QStringLiteral("00000001|20240630|7.5||0"));
    EXPECT_EQ(is.scorriFiltrato(ChiaveNome, filtroMese, {QStringLiteral("saldo")}, [](const RecIS&) { return true; }).stato,
              stato::RecordNonValido);
    EXPECT_EQ(is.scorriTra(ChiaveNome, "imposta", da, a, [](const RecIS&) { return true; }).stato,
              stato::RecordNonValido);
    is.chiudi();
    ChiudiGestoreArchivi();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(nome.fileAmbito()).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "EXPLAIN QUERY PLAN SELECT * FROM \"is\" WHERE dataIncasso BETWEEN '1' AND '2'", -1, &st,
                       nullptr);
    QString piano;
    while (sqlite3_step(st) == SQLITE_ROW) piano += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(piano.contains(QLatin1String("is_f_dataIncasso"))) << qPrintable(piano);
}

// The find and the rewrite of a few fields: the find fills only the fields named, the rewrite changes only
// them and leaves every other column (keys, element 0 of the arrays) as stored; a key's field, a column that
// is not stored, a value that does not fit or a missing record is refused and changes nothing.
TEST(RiscriviCampi, ChangesOnlyTheFieldsNamed) {
    prova::CartellaProva cartella;
    const auto nome = NomeArchivio::installazione(cartella.percorso(), QStringLiteral("pc"));
    ASSERT_EQ(Archivio<RecPC>::crea(nome), stato::Ok);
    Archivio<RecPC> pc;
    ASSERT_EQ(pc.apri(nome), stato::Ok);
    Riempi riempi{3};
    pc.r2.campi(riempi);
    pc.r2.descrizione = QStringLiteral("Banca Alfa");
    ASSERT_EQ(pc.put(QStringLiteral("00051"), PutSoloInserimento), stato::Ok);
    const RecPC scritto = pc.r2;

    RecPC letto;
    letto.note = QStringLiteral("mio");
    const Lettura trovato =
        CercaCampi<&RecPC::codiceMastro, &RecPC::progressivoDare>(pc, letto, ChiaveNome, QStringLiteral("00051"));
    ASSERT_EQ(trovato, Lettura::Trovato);
    EXPECT_EQ(letto.codiceMastro, scritto.codiceMastro);
    EXPECT_EQ(letto.progressivoDare, scritto.progressivoDare);
    EXPECT_EQ(letto.note, QStringLiteral("mio"));
    EXPECT_EQ(pc.nome, QStringLiteral("00051"));
    EXPECT_EQ(CercaCampi<&RecPC::codiceMastro>(pc, letto, ChiaveNome, QStringLiteral("00052")), Lettura::Assente);

    RecPC nuovo = scritto;
    nuovo.descrizione = QStringLiteral("Banca Beta");
    nuovo.progressivoDare = 12.5;
    nuovo.saldoFinale = -7.25;
    const ErroreArchivio riscritto =
        RiscriviCampi<&RecPC::progressivoDare, &RecPC::saldoFinale>(pc, QStringLiteral("00051"), nuovo);
    ASSERT_EQ(riscritto.stato, stato::Ok);

    struct Rifiuto {
        int stato;
        ErroreArchivio (*prova)(Archivio<RecPC>&, const RecPC&);
    };
    const Rifiuto rifiuti[] = {
        {stato::RecordNonValido, [](Archivio<RecPC>& a, const RecPC& r) {
             return RiscriviCampi<&RecPC::descrizione, &RecPC::saldoFinale>(a, QStringLiteral("00051"), r);
         }},
        {stato::RecordNonValido, [](Archivio<RecPC>& a, const RecPC& r) {
             RecPC nonFinito = r;
             nonFinito.saldoFinale = std::numeric_limits<double>::infinity();
             return RiscriviCampi<&RecPC::progressivoDare, &RecPC::saldoFinale>(a, QStringLiteral("00051"), nonFinito);
         }},
        {stato::NonTrovato, [](Archivio<RecPC>& a, const RecPC& r) {
             return RiscriviCampi<&RecPC::saldoFinale>(a, QStringLiteral("00052"), r);
         }},
    };
    for (const Rifiuto& r : rifiuti) EXPECT_EQ(r.prova(pc, nuovo).stato, r.stato);
    EXPECT_EQ(VmxRiscriviCampi(pc.h, QStringLiteral("00051"), {QStringLiteral("nessuna")}, {Valore(1.0)}),
              stato::RecordNonValido);
    EXPECT_EQ(VmxTrovaCampi(pc.h, ChiaveNome, QStringLiteral("00051"), {QStringLiteral("nessuna")}, pc.nome,
                            &daColonne<RecPC>, &letto),
              stato::RecordNonValido);

    // Read back whole: the two totals moved, everything else as written, the description's key unchanged.
    ASSERT_EQ(pc.trova(RecPC::ChiaveDescrizione, QStringLiteral("Banca Alfa")), stato::Ok);
    RecPC atteso = scritto;
    atteso.progressivoDare = 12.5;
    atteso.saldoFinale = -7.25;
    EXPECT_EQ(inValori(pc.r), inValori(atteso));
    pc.chiudi();
}

TEST(Record, EveryRecordIsListedOnce) {
    QSet<QString> tag;
    int conta = 0;
    perOgniRecord([&](auto t) {
        using R = typename decltype(t)::type;
        tag.insert(QLatin1String(R::tag));
        ++conta;
    });
    EXPECT_EQ(tag.size(), conta);
    for (const char* atteso : {"dataz", "civa", "param", "parnot", "nn", "gg", "cpag", "dx", "ax", "is", "if",
                               "nx", "cx", "ba", "ce", "pc", "ct", "pr", "mc", "tt", "ia", "iv", "ic", "si", "sd",
                               "st", "sf", "ff", "ra", "bp"})
        EXPECT_TRUE(tag.contains(QLatin1String(atteso))) << atteso;
}

// The named keys of each record are exactly the indexed fields of its layout.
TEST(Record, KeysUsedByLookupsAreIndexed) {
    struct Caso {
        const char* layout;
        std::vector<int> chiavi;
    };
    const Caso casi[] = {
        {RecDATAZ::layout, {RecDATAZ::ChiaveRagioneSociale}},
        {RecCIVA::layout, {RecCIVA::ChiaveCodice}},
        {RecCPAG::layout, {RecCPAG::ChiaveDescrizione}},
        {RecDX::layout, {RecDX::ChiaveDescrizione}},
        {RecBA::layout, {RecBA::ChiaveDescrizione}},
        {RecRA::layout, {RecRA::ChiaveData, RecRA::ChiaveFornitore, RecRA::ChiaveFornitoreData}},
        {RecPC::layout,
         {RecPC::ChiaveDescrizione, RecPC::ChiavePartitaIva, RecPC::ChiaveTipoConto, RecPC::ChiaveRiservato15,
          RecPC::ChiaveRiservato16, RecPC::ChiaveCodiceCompleto, RecPC::ChiaveProvincia, RecPC::ChiaveRicercaTipo,
          RecPC::ChiaveRicercaGruppo}},
        {RecMC::layout,
         {RecMC::ChiaveDataRegistrazione, RecMC::ChiaveNumeroRegistrazione, RecMC::ChiaveRiferimentoPartita,
          RecMC::ChiaveContoData, RecMC::ChiaveData}},
        {RecTT::layout, {RecTT::ChiaveNumeroRegistrazione}},
        {RecIA::layout, {RecIA::ChiaveProtocollo, RecIA::ChiaveConto, RecIA::ChiaveRegistroProtocollo}},
        {RecIV::layout, {RecIV::ChiaveNumeroDocumento, RecIV::ChiaveConto, RecIV::ChiaveRegistroNumero}},
        {RecIC::layout, {RecIC::ChiaveNumero, RecIC::ChiaveData, RecIC::ChiaveRegistroNumero}},
        {RecIS::layout, {RecIS::ChiaveDocumento, RecIS::ChiaveDataDocumento}},
        {RecIF::layout, {RecIF::ChiaveDocumento, RecIF::ChiaveDataDocumento}},
        {RecSD::layout, {RecSD::ChiaveConto, RecSD::ChiaveDataScadenza, RecSD::ChiaveScadenzaConto}},
        {RecST::layout, {RecST::ChiaveConto, RecST::ChiaveDataScadenza}},
        {RecSF::layout, {RecSF::ChiaveConto, RecSF::ChiaveDataScadenza, RecSF::ChiaveScadenzaConto}},
    };
    for (const auto& c : casi) {
        const auto layout = Layout::analizza(QLatin1String(c.layout));
        ASSERT_TRUE(layout.has_value()) << c.layout;
        int indicizzati = 0;
        for (const auto& campo : layout->campi) indicizzati += campo.lunghezzaChiave > 0;
        EXPECT_EQ(indicizzati, static_cast<int>(c.chiavi.size())) << c.layout;
        for (int k : c.chiavi) {
            ASSERT_LE(k, static_cast<int>(layout->campi.size())) << c.layout;
            EXPECT_GT(layout->campi[k - 1].lunghezzaChiave, 0) << c.layout << " key " << k;
        }
    }
}

// Records whose stored fields interleave (the causal rows) or are numbered from 1 (the settlement periods):
// element r of the arrays lands in the field the stored record gives it.
TEST(Record, NumberedFieldsLandInTheirStoredPlace) {
    RecAX ax;
    ax.descrizione = QStringLiteral("Causale");
    ax.contoRiga[1] = QStringLiteral("conto 1");
    ax.segnoRiga[1] = QStringLiteral("d");
    ax.descrizioneRiga[2] = QStringLiteral("descr 2");
    ax.contoRiga[14] = QStringLiteral("conto 14");
    ax.segnoRiga[14] = QStringLiteral("a");
    const Valori v = inValori(ax);
    ASSERT_EQ(v.size(), 43u);
    // Row r occupies fields 3r-1, 3r and 3r+1 (columns 3r-2, 3r-1, 3r counting from 0).
    EXPECT_EQ(v[0], Valore(QStringLiteral("Causale")));
    EXPECT_EQ(v[1], Valore(QStringLiteral("conto 1")));
    EXPECT_EQ(v[3], Valore(QStringLiteral("d")));
    EXPECT_EQ(v[5], Valore(QStringLiteral("descr 2")));
    EXPECT_EQ(v[40], Valore(QStringLiteral("conto 14")));
    EXPECT_EQ(v[42], Valore(QStringLiteral("a")));
    EXPECT_EQ(nomiColonne<RecAX>()[40], QStringLiteral("contoRiga_14"));

    RecSI si;
    si.saldoPeriodo[1] = -10.5;
    si.saldoPeriodo[4] = 4;
    si.saldoPeriodo[12] = 12;
    si.creditoAnnoPrecedente = 99;
    const Valori s = inValori(si);
    ASSERT_EQ(s.size(), 13u);
    EXPECT_EQ(s[0], Valore(-10.5));
    EXPECT_EQ(s[3], Valore(4.0));
    EXPECT_EQ(s[11], Valore(12.0));
    EXPECT_EQ(s[12], Valore(99.0));
    EXPECT_EQ(nomiColonne<RecSI>()[3], QStringLiteral("saldoPeriodo_4"));
}

namespace {

// Runs a copy procedure from a full record into a differently full one and checks, column by column, that
// the columns in `mantenuti` keep the destination's value and every other column takes the source's.
template <class R, class Copia>
void verificaCopia(Copia copia, const QSet<QString>& mantenuti) {
    const R da = riempito<R>(1);
    R a = riempito<R>(2);
    const Valori prima = inValori(a);
    copia(da, a);
    const Valori sorgente = inValori(da);
    const Valori dopo = inValori(a);
    const QStringList nomi = nomiColonne<R>();
    int trovati = 0;
    for (int i = 0; i < nomi.size(); ++i) {
        SCOPED_TRACE(nomi[i].toStdString());
        if (mantenuti.contains(nomi[i])) {
            ++trovati;
            EXPECT_EQ(dopo[i], prima[i]);
        } else {
            EXPECT_EQ(dopo[i], sorgente[i]);
        }
    }
    EXPECT_EQ(trovati, mantenuti.size());  // every name in `mantenuti` is a real column
}

}  // namespace

TEST(CopiaRecordPc, CopiesAllButElementZeroOfTheArrays) {
    verificaCopia<RecPC>(CopiaRecordPc, {"riservato60_0", "riservato61_0", "riservato62_0"});
}

TEST(CopiaParametri, CopiesAllButElementZeroOfTheArraysAndTheLastTwoFields) {
    verificaCopia<RecPARAM>(CopiaParametri,
                            {"riservato1_0", "riservato2_0", "riservato3_0", "riservato66_0", "riservato78", "riservato79"});
}

TEST(CopiaBene, CopiesEveryFieldAndEveryPlanRow) {
    verificaCopia<RecBA>(CopiaBene, {});
}

TEST(ImpostazioniStampa, AreTakenFromTheParameters) {
    struct Caso {
        qint16 sinistro, alto;
        const char* attesoSinistro;
        const char* attesoAlto;
    };
    const Caso casi[] = {
        {15, 10, "15mm", "10mm"},
        {0, 0, "0mm", "0mm"},
        {120, 7, "120mm", "7mm"},
    };
    for (const auto& c : casi) {
        RecPARAM p;
        p.carattereStampa = QStringLiteral("Courier New");
        p.dimensioneCarattere = 9;
        p.righePerPagina = 72;
        p.margineSinistro = c.sinistro;
        p.margineAlto = c.alto;
        const ImpostazioniStampa s = CalcolaImpostazioniStampa(p);
        EXPECT_EQ(s.carattereStampa, QStringLiteral("Courier New"));
        EXPECT_EQ(s.dimensioneCarattere, 9);
        EXPECT_EQ(s.righePerPagina, 72);
        EXPECT_EQ(s.margineSinistro, QLatin1String(c.attesoSinistro));
        EXPECT_EQ(s.margineAlto, QLatin1String(c.attesoAlto));
        EXPECT_EQ(s.modoDecimali, 1);
        EXPECT_EQ(s.larghezzaPannello, 0);
    }
}
