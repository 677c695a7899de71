// The VAT settlement over one small company year: a monthly final run with deferred items due now and later,
// the carry of its outcome into the next periods, the quarterly and annual runs, rounding, pro-rata and
// interest, the final store with its regime, and the windows through their fields.
#include "registri_prova.h"
#include "banco_prova.h"
#include "stampanti_prova.h"

#include "common/ui/domande_finestra.h"
#include "vat/liquidazione/liquidazione_annuale.h"
#include "vat/liquidazione/liquidazione_iva.h"
#include "vat/ui/LIQIVA.h"
#include "vat/ui/LIQIVA2.h"
#include "vat/ui/LIQIVASR.h"
#include "vat/ui/avvisi_registro.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <utility>

using namespace plimo;
using namespace plimo::prova;

namespace {

class Liquidazione : public RegistriProva {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        Sessione& s = sessione();
        AggiungiRighe(s.ia, ApriIA, ChiudiIA,
                      {{"02", "1", "22", 1000, 220}, {"02", "1", "22I", 100, 22}, {"02", "1", "N8", 40, 0},
                       {"02", "1x", "10", 200, 20}, {"03", "1", "22", 500, 110}, {"04", "1", "22", 100, 22}});
        AggiungiRighe(s.iv, ApriIV, ChiudiIV,
                      {{"02", "1", "22", 2000, 440}, {"02", "1", "22I", 100, 22}, {"02", "1x", "10", 300, 30},
                       {"03", "1", "22", 100, 22}});
        AggiungiRighe(s.ic, ApriIC, ChiudiIC, {{"02", "1", "22", 100, 22}, {"02", "1", "", 50, 11}});
        AggiungiDifferite(s.if_, ApriIF, ChiudiIF, &CampiIvaDifferita::dataRegistrazione,
                          {{"", "20240210", "20240220", 200, 20},  // due in February
                           {"", "20240215", "", 100, 10},          // still open
                           {"", "20231210", "20240205", 50, 5}});  // of the year before
        AggiungiDifferite(s.is, ApriIS, ChiudiIS, &CampiIvaDifferita::dataDocumento,
                          {{"", "20240210", "20240225", 300, 30},    // due in February
                           {"", "20240212", "20240320", 100, 10}});  // due in March
        RecSI saldi;
        saldi.saldoPeriodo[1] = 50;
        saldi.creditoAnnoPrecedente = 1000;
        RegistraSaldi(saldi);
        s.param.r.importoMinimoIvaDebito = 25.82;
    }

    static void vendita(const RigaIva& g) { AggiungiRighe(sessione().iv, ApriIV, ChiudiIV, {g}); }

    struct Esito {
        DocumentoReport doc;
        FigureLiquidazione figure;
        AvvisiRegistro avvisi;
        EsitoReport esito;
        QStringList righe() const {
            QStringList t;
            for (int p = 0; p < doc.numeroPagine(); ++p) t << doc.righe(p);
            return t;
        }
    };

    static std::unique_ptr<Esito> liquida(const OpzioniLiquidazione& o) {
        auto e = std::make_unique<Esito>();
        ArchiviInUso archivi;
        EXPECT_FALSE(UsaArchiviLiquidazione(archivi));
        TransazioneLettura lettura;
        e->esito = CompilaLiquidazioneIva(e->doc, o, e->figure, e->avvisi);
        return e;
    }

    static OpzioniLiquidazione mensile(int mese, bool definitiva = false) {
        OpzioniLiquidazione o;
        o.periodo = {false, mese};
        o.definitiva = definitiva;
        return o;
    }

    // Stores as the window does: the question asked (from the scripted answers) with nothing held.
    // The notice of what was stored; empty when nothing was.
    static QString memorizza(const OpzioniLiquidazione& o, const FigureLiquidazione& f) {
        QString memorizzato;
        EXPECT_FALSE(
            EseguiChiedendo([&](Domande& domande) { return MemorizzaLiquidazione(o, f, domande, memorizzato); }));
        return memorizzato;
    }
    // The regime that stored slot `elemento`; -1 when it cannot be read.
    static int regime(int elemento) {
        int r = -1;
        return RegimeSaldoIva(elemento, r) ? -1 : r;
    }

    // Runs and, when final, stores as the window does.
    std::unique_ptr<Esito> definitiva(const OpzioniLiquidazione& o) {
        auto e = liquida(o);
        memorizzato_ = memorizza(o, e->figure);
        EXPECT_FALSE(memorizzato_.isEmpty());
        return e;
    }
    QString memorizzato_;
};

TEST_F(Liquidazione, MensileDefinitivaConDifferiteEPeriodiSuccessivi) {
    const auto feb = definitiva(mensile(2, true));
    ASSERT_EQ(feb->esito.tipo, EsitoReport::Tipo::Pronto);
    const FigureLiquidazione& f = feb->figure;
    EXPECT_EQ(c(f.saldoPrecedente), 5000);        // January's slot
    EXPECT_EQ(c(f.ivaAcquisti), 22000 + 2000 + 500);  // 22%, and the items paid in February (of 2023 too)
    EXPECT_EQ(c(f.ivaVendite), 44000 + 2200 + 3000);  // the code with a non-deductible share counts
    EXPECT_EQ(c(f.ivaCorrispettivi), 2200);       // the row without a code does not
    EXPECT_EQ(c(f.risultato), 5000 + 24500 - 49200 - 2200);
    EXPECT_EQ(c(f.ivaDetraibileSuccessivi), 1000);
    EXPECT_EQ(c(f.ivaEsigibileSuccessivi), 1000);

    const QStringList r = feb->righe();
    const QStringList attese = {
        "                   IVA ACQUISTI", macron(50), "IVA NORMALE",
        "Aliquota             Imponibile       Imposta",
        "22" + sp(15) + "      1.000,00        220,00",  // the "1x" row of code 10 waits for its payment
        macron(50), sp(17) + "      1.000,00        220,00", macron(50),
        "Operazioni con", "iva differita ", "e con imposta", "detraibile nel",
        "corrente periodo " + QStringLiteral("        250,00         25,00"), sp(17) + macron(33),
        sp(17) + "      1.250,00        245,00", macron(50),
    };
    const int i = r.indexOf(QStringLiteral("                   IVA ACQUISTI"));
    ASSERT_GE(i, 8);
    EXPECT_EQ(r.mid(i, attese.size()), attese);
    EXPECT_EQ(r[1], sp(28) + "LIQUIDAZIONE IVA  Mese: Febbraio  Anno: 2024");
    EXPECT_TRUE(r.contains("22" + sp(15) + "        100,00         22,00"));  // in IVA INDETRAIBILE
    EXPECT_TRUE(r.contains("Art.8 non imp.   " + QStringLiteral("         40,00")));
    EXPECT_TRUE(r.contains(QStringLiteral("Credito precedente:          50,00")));
    EXPECT_TRUE(r.contains(QStringLiteral("Iva a debito:               219,00")));
    EXPECT_TRUE(r.contains(QStringLiteral("imposta detraibile nei         Imp.       Imposta")));
    EXPECT_TRUE(r.contains(QStringLiteral("periodi successivi           100,00         10,00")));

    // A debt above the minimum is to be paid: 0 is stored, and the run says so.
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[2], 0);
    EXPECT_EQ(memorizzato_, QStringLiteral("Memorizzato per Febbraio un saldo di 0,00: il debito di 219,00 va versato."));
    EXPECT_EQ(regime(2), 1);

    // March starts from it and ends in credit; April carries the credit.
    const auto mar = definitiva(mensile(3, true));
    EXPECT_EQ(c(mar->figure.saldoPrecedente), 0);
    EXPECT_EQ(c(mar->figure.risultato), 11000 - 2200 - 1000);
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[3], 78);
    EXPECT_EQ(c(liquida(mensile(4))->figure.saldoPrecedente), 7800);

    // March again after a large sale: the stored credit becomes a paid debt.
    vendita({"03", "1", "22", 1000, 220});
    definitiva(mensile(3, true));
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[3], 0);
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[2], 0);  // the other slots as they were
    EXPECT_EQ(SaldiRegistrati().creditoAnnoPrecedente, 1000);
}

TEST_F(Liquidazione, ImpostaPerCodiceDalRegistroMenoLeDifferite) {
    // The sales register of February totals each code with its deferred rows and lists those rows again apart;
    // the settlement's line of each code is the register's total less the deferred rows.
    OpzioniRegistroIva o;
    o.mese = QStringLiteral("02");
    const QStringList registro = stampa(o)->pagina(0);
    EXPECT_TRUE(registro.contains("22" + sp(15) + "      2.000,00        440,00"));
    EXPECT_TRUE(registro.contains("10" + sp(15) + "        300,00         30,00"));
    EXPECT_TRUE(registro.contains("Esig. Differita  " + QStringLiteral("        300,00         30,00")));
    const QStringList l = liquida(mensile(2))->righe();
    const int inizio = l.indexOf(QStringLiteral("                   IVA VENDITE "));
    ASSERT_GT(inizio, 0);
    const QStringList vendite = l.mid(inizio, l.indexOf(QStringLiteral("ESENTE - NON SOGGETTO"), inizio) - inizio);
    EXPECT_TRUE(vendite.contains("22" + sp(15) + "      2.000,00        440,00"));
    EXPECT_TRUE(vendite.filter(QRegularExpression(QStringLiteral("^10 "))).isEmpty());
}

// A stored amount that does not convert stops the settlement with a read error of its archive, never 0.
TEST_F(Liquidazione, ImportoMemorizzatoNonValidoFermaLaLiquidazione) {
    Sessione& s = sessione();
    struct Caso {
        const char* nome;
        std::function<void()> guasta;
        int archivio;
    } const casi[] = {
        // In the reverse order of the reads: each case is met before the ones set up already.
        {"minimo dei parametri", [&] { s.param.r.importoMinimoIvaDebito = 1e300; }, RecPARAM::numeroArchivio},
        {"voce differita",
         [&] {
             AggiungiDifferite(s.is, ApriIS, ChiudiIS, &CampiIvaDifferita::dataDocumento,
                               {{"", "20240210", "20240225", 0, 1e300}});
         },
         RecIS::numeroArchivio},
        {"riga del registro", [&] { vendita({"02", "1", "22", 1e300, 0}); }, RecIV::numeroArchivio},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.guasta();
        const auto e = liquida(mensile(2));
        EXPECT_EQ(e->esito.tipo, EsitoReport::Tipo::Errore);
        EXPECT_EQ(e->esito.errore.stato, stato::RecordNonValido);
        EXPECT_EQ(e->esito.errore.archivio, c.archivio);
    }
}

TEST(SaldoLiquidazione, MemorizzatoSecondoIlMinimo) {
    const struct {
        qint64 risultato, minimo, memorizzato;
    } casi[] = {{1000, 2582, 1000}, {-2581, 2582, -2581}, {-2582, 2582, 0}, {0, 2582, 0}, {0, 0, 0}, {-1, 0, 0}};
    for (const auto& k : casi)
        EXPECT_EQ(c(SaldoDaMemorizzare(Importo::daCentesimi(k.risultato), Importo::daCentesimi(k.minimo))),
                  k.memorizzato)
            << k.risultato << " " << k.minimo;
}

TEST_F(Liquidazione, TrimestraleERegime) {
    OpzioniLiquidazione o;
    o.periodo = {true, 2};
    EXPECT_EQ(c(liquida(o)->figure.saldoPrecedente), 5000);  // slot 1, the first quarter's
    o.periodo = {true, 1};
    const auto q1 = liquida(o);
    EXPECT_EQ(c(q1->figure.saldoPrecedente), 100000);
    EXPECT_EQ(q1->righe()[1], sp(28) + "LIQUIDAZIONE IVA  1° Trimestre  Anno: 2024");

    // Slot 1 stored by a monthly run: a quarterly final run on it asks first.
    definitiva(mensile(1, true));
    const double gennaio = SaldiRegistrati().saldoPeriodo[1];
    o.definitiva = true;
    servizi_.risposte.assign({7});
    servizi_.messaggi.clear();
    EXPECT_TRUE(memorizza(o, q1->figure).isEmpty());
    ASSERT_EQ(servizi_.messaggi.size(), 1u);
    EXPECT_EQ(servizi_.messaggi[0].testo, "Il saldo del 1° periodo è stato memorizzato da una liquidazione mensile: "
                                          "sostituirlo con il risultato di questa liquidazione trimestrale?");
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[1], gennaio);
    servizi_.risposte.assign({6});
    EXPECT_FALSE(memorizza(o, q1->figure).isEmpty());
    EXPECT_EQ(regime(1), 3);
}

TEST_F(Liquidazione, AnnualeContaLeRigheDifferite) {
    OpzioniLiquidazione o;
    o.annuale = true;
    o.definitiva = true;  // the annual run stores nothing
    const auto a = liquida(o);
    const FigureLiquidazione& f = a->figure;
    EXPECT_EQ(c(f.saldoPrecedente), 100000);
    EXPECT_EQ(c(f.ivaAcquisti), 22000 + 11000 + 2200 + 2000);
    EXPECT_EQ(c(f.ivaVendite), 44000 + 2200 + 3000 + 2200);
    EXPECT_EQ(c(f.risultato), 100000 + 37200 - 51400 - 2200);
    EXPECT_EQ(a->righe()[1], sp(35) + "LIQUIDAZIONE IVA Anno: 2024");
    EXPECT_TRUE(memorizza(o, f).isEmpty());
    EXPECT_TRUE(a->righe().filter(QStringLiteral("Operazioni")).isEmpty());
}

TEST_F(Liquidazione, ArrotondamentoProRataEInteressi) {
    AggiungiRighe(sessione().ia, ApriIA, ChiudiIA,
                  {{"06", "1", "22", 4547.95, 1000.55}, {"07", "1", "22", 456.82, 100.50},
                   {"08", "1", "22", 456.77, 100.49}});
    const struct {
        int mese;
        bool arrotonda, proRata;
        double percento;
        qint64 acquisti, detrazione;
        const char* rigaProRata;
    } casi[] = {
        {6, false, false, 0, 100055, 100055, nullptr},
        {6, false, true, 80, 100055, 80044, "Pro-rata  80%               800,44"},
        {6, true, true, 80, 100100, 80100, "Pro-rata  80%               801,00"},
        {6, false, true, 80.6, 100055, 80644, "Pro-rata  81%               806,44"},
        {6, false, true, 81, 100055, 81045, "Pro-rata  81%               810,45"},  // 810,4455: half a cent up
        {7, true, false, 0, 10100, 10100, nullptr},
        {8, true, false, 0, 10000, 10000, nullptr},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.mese);
        OpzioniLiquidazione o = mensile(k.mese);
        o.arrotonda = k.arrotonda;
        o.proRata = k.proRata;
        o.percentualeProRata = k.percento;
        const auto e = liquida(o);
        EXPECT_EQ(c(e->figure.ivaAcquisti), k.acquisti);
        EXPECT_EQ(c(e->figure.detrazione), k.detrazione);
        if (k.rigaProRata) {
            EXPECT_TRUE(e->righe().contains(QString::fromUtf8(k.rigaProRata)));
        }
    }

    // Interest on a quarterly debt above the minimum.
    vendita({"10", "1", "22", 4545.45, 1000});
    OpzioniLiquidazione o;
    o.periodo = {true, 4};
    o.interessi = true;
    o.percentualeInteressi = 1;
    const QStringList r = liquida(o)->righe();
    EXPECT_TRUE(r.contains(QStringLiteral("Interessi:                   10,00")));
    EXPECT_TRUE(r.contains(QStringLiteral("Totale a debito:          1.010,00")));
}

// Whatever the empty lines asked before the heading (as long as the heading stays on the first page), no page of a
// periodic or single-register print after the first starts with a line of blanks: a print never ends on an empty
// page. A note of blanks is printed as typed.
TEST_F(Liquidazione, LaStampaNonFinisceConUnaPaginaVuota) {
    const struct {
        const char* nome;
        OpzioniLiquidazione opzioni;
    } casi[] = {
        {"trimestrale", [] {
             OpzioniLiquidazione o;
             o.periodo = {true, 1};
             return o;
         }()},
        {"mensile", mensile(3)},
        {"registro", [] {
             OpzioniLiquidazione o;
             o.periodo = {true, 1};
             o.registro = QStringLiteral("1");
             return o;
         }()},
    };
    for (const auto& k : casi) {
        int multipagina = 0;
        qsizetype righe0 = 0;  // of the run without empty lines before the heading
        for (int salto = 0; salto <= 99; ++salto) {
            SCOPED_TRACE(std::string(k.nome) + " " + std::to_string(salto));
            OpzioniLiquidazione o = k.opzioni;
            o.righeSalto = salto;
            const auto e = liquida(o);
            ASSERT_EQ(e->esito.tipo, EsitoReport::Tipo::Pronto);
            // Empty lines asked beyond the first page start the next one: the user's choice.
            if (e->doc.righe(0).size() <= salto + 8) continue;
            const int pagine = e->doc.numeroPagine();
            if (salto == 0) righe0 = e->righe().size();
            if (pagine == 1) {
                // On one page every line is there, but for the last line of blanks when the page is full.
                const bool ultimaVuota = e->righe().last().trimmed().isEmpty();
                EXPECT_TRUE(ultimaVuota || e->doc.righeRimaste() == 0);
                EXPECT_EQ(e->righe().size(), righe0 + salto - (ultimaVuota ? 0 : 1));
            }
            if (pagine > 1) ++multipagina;
            for (int p = 1; p < pagine; ++p) {
                const QStringList righe = e->doc.righe(p);
                ASSERT_FALSE(righe.isEmpty());
                EXPECT_FALSE(righe.first().trimmed().isEmpty()) << "page " << p + 1 << " starts with blanks";
            }
            o.nota1 = QStringLiteral("   ");
            EXPECT_EQ(liquida(o)->righe().last(), QStringLiteral("   "));
        }
        EXPECT_GT(multipagina, 0) << k.nome;  // the runs did reach a second page
    }
}

TEST_F(Liquidazione, RigheConCodiceAssenteNominateUnaVoltaPerCodiceConIlLoroNumero) {
    Sessione& s = sessione();
    AggiungiRighe(s.ia, ApriIA, ChiudiIA, {{"02", "1", "ZZ", 10, 2}, {"02", "1", "zz", 20, 4}, {"02", "1", "Q1", 5, 1}});
    AggiungiRighe(s.iv, ApriIV, ChiudiIV, {{"02", "1", "ZZ", 30, 6}});
    AggiungiRighe(s.ic, ApriIC, ChiudiIC, {{"02", "1", "ZZ", 40, 8}});
    OpzioniLiquidazione annuale;
    annuale.annuale = true;
    OpzioniLiquidazione registro = mensile(2);
    registro.registro = QStringLiteral("1");
    const struct {
        const char* come;
        OpzioniLiquidazione o;
        const char* zz;  // what the message says of ZZ's rows
    } casi[] = {
        {"LIQIVA", mensile(2), "registro acquisti: 2; registro vendite: 1; registro corrispettivi: 1"},
        {"LIQIVA1", annuale, "registro acquisti: 2; registro vendite: 1; registro corrispettivi: 1"},
        {"LIQIVASR", registro, "registro acquisti: 2; registro vendite: 1"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.come);
        servizi_.messaggi.clear();
        const auto e = liquida(k.o);
        ASSERT_EQ(e->esito.tipo, EsitoReport::Tipo::Pronto);
        MostraAvvisi(e->avvisi);
        QStringList testi;
        for (const auto& m : servizi_.messaggi) testi << m.testo;
        EXPECT_EQ(testi, (QStringList{
                             QStringLiteral("Codice iva assente nella tabella: \"Q1\". Le sue righe restano fuori dalla "
                                            "liquidazione (registro acquisti: 1)."),
                             QStringLiteral("Codice iva assente nella tabella: \"ZZ\". Le sue righe restano fuori dalla "
                                            "liquidazione (%1).")
                                 .arg(QLatin1String(k.zz))}));
    }
}

TEST_F(Liquidazione, LaLiquidazioneDiUnRegistroNonMemorizzaNulla) {
    RegistraSaldi([] {
        RecSI s;
        s.saldoPeriodo[2] = 99;
        return s;
    }());
    OpzioniLiquidazione o = mensile(2, true);
    o.registro = QStringLiteral("1");
    const auto e = liquida(o);
    EXPECT_TRUE(memorizza(o, e->figure).isEmpty());
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[2], 99);
    EXPECT_EQ(regime(2), 0);
    EXPECT_TRUE(servizi_.messaggi.empty());
}

TEST_F(Liquidazione, FinestraSceglieMeseOpzioniEDefinitiva) {
    AssicuraApplicazioneFinestre();
    sessione().dataOdierna = QStringLiteral("15/03/2024");
    StampantiProva stampanti;
    LIQIVA w;
    BancoProva banco(w, servizi_);
    EXPECT_TRUE(banco.campo<QRadioButton>("mese3")->isChecked());
    EXPECT_TRUE(banco.campo<QRadioButton>("trim1")->isChecked());
    EXPECT_FALSE(banco.campo("Check5")->isEnabled());
    banco.premi("Option2");
    EXPECT_TRUE(banco.campo("Check5")->isEnabled());
    banco.premi("Option1");
    EXPECT_FALSE(banco.campo("Check5")->isEnabled());

    banco.premi("Check2");
    EXPECT_FALSE(banco.campo("Check7")->isEnabled());
    EXPECT_EQ(banco.testo("text3"), QStringLiteral("0,00"));
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), QStringLiteral("Non è stato inserito l'importo"));
    EXPECT_TRUE(stampanti.stampati.empty());
    banco.scrivi("text3", QStringLiteral("1000")).scrivi("Text4", QStringLiteral("22")).premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    QStringList stampato;
    for (int p = 0; p < stampanti.stampati[0].numeroPagine(); ++p) stampato << stampanti.stampati[0].righe(p);
    EXPECT_TRUE(stampato.contains(QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI")));
    // The typed code leaves out the 22% rows: only the 10% row of February is ventilated.
    EXPECT_TRUE(stampato.join(QLatin1Char('\n')).contains(QRegularExpression(QStringLiteral("Iva corrispettivi: +90,91"))));
    banco.premi("Check2");
    EXPECT_TRUE(banco.campo("Check7")->isEnabled());

    banco.premi("mese2").premi("Check1").premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 2u);
    EXPECT_EQ(SaldiRegistrati().saldoPeriodo[2], 0);
    EXPECT_EQ(banco.ultimoMessaggio(),
              QStringLiteral("Memorizzato per Febbraio un saldo di 0,00: il debito di 219,00 va versato."));

    LIQIVA1 annuale;
    BancoProva b1(annuale, servizi_);
    EXPECT_EQ(b1.testo("Label1"), QStringLiteral("Dati riepilogativi Iva 2024"));
    b1.premi("Check2");
    EXPECT_EQ(b1.testo("text3"), QStringLiteral("0,00"));
}

// The pro-rata percentage opens grey: Tab passes it by until "Pro-rata:  %" is ticked, in both windows; a click
// still reaches it.
TEST_F(Liquidazione, LaPercentualeGrigiaNonEUnaFermataDelTab) {
    AssicuraApplicazioneFinestre();
    LIQIVA periodica;
    LIQIVA1 annuale;
    for (QWidget* w : {static_cast<QWidget*>(&periodica), static_cast<QWidget*>(&annuale)}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        BancoProva banco(*w, servizi_);
        EXPECT_NE(banco.tab(QStringLiteral("Check7"), 1).value(1), "text900");
        EXPECT_EQ(banco.campo("text900")->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);
        banco.premi("Check7");
        EXPECT_EQ(banco.tab(QStringLiteral("Check7"), 1).value(1), "text900");
        banco.premi("Check7");
        EXPECT_NE(banco.tab(QStringLiteral("Check7"), 1).value(1), "text900");
    }
}

TEST_F(Liquidazione, ChiamataFallitaNonMemorizza) {
    AssicuraApplicazioneFinestre();
    StampantiProva stampanti;
    RegistraSaldi([] {
        RecSI s;
        s.saldoPeriodo[2] = 99;
        return s;
    }());
    LIQIVA w;
    BancoProva banco(w, servizi_);
    banco.premi("mese3").premi("Check1");
    for (int n = 1;; ++n) {
        SimulaGuastoArchivio(n);
        banco.premi("command1");
        const bool colpita = ChiamateArchivioContate() >= n;
        SimulaGuastoArchivio(0);
        if (!colpita) {
            EXPECT_EQ(SaldiRegistrati().saldoPeriodo[3], 99 + 110 - 22 - 10);
            break;
        }
        EXPECT_EQ(SaldiRegistrati().saldoPeriodo[3], 0) << "call " << n;
    }
}

// The pro-rata percentage of every settlement window takes nothing above 100.
TEST_F(Liquidazione, LaPercentualeProRataNonSuperaCento) {
    AssicuraApplicazioneFinestre();
    const std::function<QWidget*()> finestre[] = {[] { return new LIQIVA; }, [] { return new LIQIVA1; },
                                                  [] { return new LIQIVASR; }, [] { return new LIQIVA2; }};
    const std::pair<const char*, const char*> casi[] = {{"150", "15"}, {"100", "100"}, {"1000", "100"}, {"99", "99"}};
    for (const auto& crea : finestre) {
        std::unique_ptr<QWidget> w(crea());
        BancoProva banco(*w, servizi_);
        banco.premi("Check7");
        for (const auto& [digitato, atteso] : casi)
            EXPECT_EQ(banco.scrivi("text900", QLatin1String(digitato)).testo("text900"), QLatin1String(atteso))
                << w->objectName().toStdString() << " " << digitato;
    }
}

// The receipts split over the rates of the purchases of the year to date.
class Ventilazione : public Liquidazione {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        TabellaCodiciIva t;
        t[1] = {"22", 22, false, "Iva 22%"};
        t[2] = {"10", 10, false, "Iva 10%"};
        t[3] = {"22I", 22, true, "Indetraibile"};
        t[4] = {"N8", 0, false, "Art.8 non imp."};
        t[5] = {"R4", 4, false, "Iva 4%"};
        ASSERT_FALSE(ScriviTabellaIva(t));
        acquisti({RigaIva{"01", "1", "22", 1000, 220}, RigaIva{"02", "1", "10", 300, 30}, RigaIva{"02", "1", "22I", 100, 22},
                  RigaIva{"02", "1", "N8", 40, 0}, RigaIva{"03", "1", "R4", 500, 20}, RigaIva{"03", "1", "ZZ", 70, 7},
                  RigaIva{"04", "1", "22", 5000, 1100}});
        RecIC r;  // not read while ventilating
        r.mese = QStringLiteral("02");
        r.codiceIva = QStringLiteral("22");
        r.imponibile = 100;
        r.imposta = 22;
        Aggiungi(sessione().ic, ApriIC, ChiudiIC, r);
        RegistraSaldi(RecSI{});
    }

    static void acquisti(std::initializer_list<RigaIva> righe) { AggiungiRighe(sessione().ia, ApriIA, ChiudiIA, righe); }

    static OpzioniLiquidazione ventilata(OpzioniLiquidazione o, const char* escluso = "R4") {
        o.ventilazione = true;
        o.importoCorrispettivi = Importo::daCentesimi(100000);
        o.codiciEsclusi[2] = QString::fromLatin1(escluso);
        o.proRata = true;  // never applied while ventilating
        o.percentualeProRata = 50;
        return o;
    }

    static OpzioniLiquidazione trimestre(int n) {
        OpzioniLiquidazione o;
        o.periodo = {true, n};
        return o;
    }

    static QStringList blocco(const QStringList& r) {
        const qsizetype i = r.indexOf(QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI"));
        return i < 0 ? QStringList() : r.mid(i);
    }
};

TEST_F(Ventilazione, EsempioConCodiceEscluso) {
    const auto e = liquida(ventilata(mensile(3)));
    ASSERT_EQ(e->esito.tipo, EsitoReport::Tipo::Pronto);
    const QStringList r = e->righe();
    const QStringList b = blocco(r).mid(0, 9);
    EXPECT_EQ(b, (QStringList{QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI"), macron(50),
                              QStringLiteral("Aliquota             Imponibile       Imposta"),
                              QStringLiteral("22") + sp(23) + QStringLiteral("645,16        141,94"),
                              QStringLiteral("10") + sp(23) + QStringLiteral("193,55         19,35"), macron(50),
                              sp(25) + QStringLiteral("838,71        161,29"), QStringLiteral(" "),
                              QStringLiteral("Credito precedente:           0,00")}));
    EXPECT_FALSE(r.contains(QStringLiteral("                  CORRISPETTIVI")));
    EXPECT_FALSE(r.join(QLatin1Char('\n')).contains(QStringLiteral("Pro-rata")));
    EXPECT_EQ(c(e->figure.ivaCorrispettivi), 16129);
    EXPECT_EQ(c(e->figure.detrazione), c(e->figure.ivaAcquisti));
    // The code missing from the table is named once and left out.
    ASSERT_EQ(e->avvisi.numero(), 1);
}

TEST_F(Ventilazione, PeriodiEdEsclusioni) {
    struct Caso {
        OpzioniLiquidazione o;
        const char* escluso;
        qint64 iva;
    } casi[] = {
        {mensile(3), "", 10628 + 1449 + 966},   // the 4% code counts when not excluded
        {mensile(3), "R4", 16129},
        // An excluded code is compared as typed: another letter case or a blank excludes nothing.
        {mensile(3), "r4", 10628 + 1449 + 966},
        {mensile(3), " R4", 10628 + 1449 + 966},
        {mensile(3), "R4 ", 10628 + 1449 + 966},
        {trimestre(1), "R4", 16129},          // the first quarter ends in March
        {trimestre(2), "R4", 17255 + 392},    // the second counts April
        {mensile(4), "", 16157 + 367 + 245},
    };
    for (const Caso& k : casi) {
        const auto e = liquida(ventilata(k.o, k.escluso));
        EXPECT_EQ(c(e->figure.ivaCorrispettivi), k.iva) << k.escluso << " " << k.o.periodo.numero;
    }
    OpzioniLiquidazione annuale;
    annuale.annuale = true;
    const auto a = liquida(ventilata(annuale, "R4"));
    EXPECT_EQ(c(a->figure.ivaCorrispettivi), 17255 + 392);
    const QStringList b = blocco(a->righe());
    ASSERT_GE(b.size(), 9);
    EXPECT_EQ(b[7], QStringLiteral(" "));
    EXPECT_EQ(b[8], QStringLiteral(" "));
}

TEST_F(Ventilazione, NessunAcquistoCheRicevaICorrispettiviLoDice) {
    // January's only purchases are of the 22% code; February adds 10%, a non-deductible and a zero-rate code.
    const struct {
        int mese;
        std::array<const char*, 2> esclusi;
    } casi[] = {{1, {"22", ""}}, {2, {"22", "10"}}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.mese);
        servizi_.messaggi.clear();
        OpzioniLiquidazione o = ventilata(mensile(k.mese), k.esclusi[0]);
        o.codiciEsclusi[3] = QLatin1String(k.esclusi[1]);
        const auto e = liquida(o);
        EXPECT_EQ(c(e->figure.ivaCorrispettivi), 0);
        MostraAvvisi(e->avvisi);
        ASSERT_EQ(servizi_.messaggi.size(), 1u);
        EXPECT_EQ(servizi_.messaggi[0].testo, QStringLiteral("Nessun acquisto detraibile dell'anno ha un imponibile "
                                                             "positivo: i corrispettivi non possono essere ventilati e "
                                                             "la loro iva risulta 0,00."));
    }
}

TEST_F(Ventilazione, AcquistiNulliETrentaseiAliquote) {
    // A positive slot while the purchases of the year add up to 0: a message, no split.
    acquisti({RigaIva{"01", "1", "10", -3000, -300}, RigaIva{"01", "1", "R4", 2000, 80}});
    auto e = liquida(ventilata(mensile(1), ""));
    EXPECT_EQ(c(e->figure.ivaCorrispettivi), 0);
    EXPECT_EQ(blocco(e->righe())[4], sp(27) + QStringLiteral("0,00          0,00"));
    ASSERT_EQ(e->avvisi.numero(), 1);

    // Every one of the 36 slots with a rate gets its row.
    TabellaCodiciIva t;
    for (int i = 0; i < RigheTabellaIva; ++i) t[i] = {QStringLiteral("C%1").arg(i), double(i + 1), false, {}};
    ASSERT_FALSE(ScriviTabellaIva(t));
    for (int i = 0; i < RigheTabellaIva; ++i) {
        const QByteArray codice = QStringLiteral("C%1").arg(i).toLatin1();
        acquisti({RigaIva{"05", "1", codice.constData(), 100, 0}});
    }
    e = liquida(ventilata(mensile(5), ""));
    const QStringList b = blocco(e->righe());
    EXPECT_EQ(b.indexOf(macron(50), 1), 1);
    EXPECT_EQ(b.indexOf(macron(50), 2), 3 + RigheTabellaIva);
}

}  // namespace

namespace {

// At the print settings' usual size (10 points) the settlements' widest line, the 91 columns of the heading's
// rule, and the rate lines with their descriptions stay on an A4 sheet in either settlement.
TEST_F(Liquidazione, OgniRigaStaSullaCartaAlCarattereUsuale) {
    sessione().stampa.dimensioneCarattere = 10;
    using Compila = std::function<EsitoReport(DocumentoReport&, const OpzioniLiquidazione&, FigureLiquidazione&,
                                              AvvisiRegistro&)>;
    const Compila periodica = [](DocumentoReport& d, const OpzioniLiquidazione& o, FigureLiquidazione& f,
                                 AvvisiRegistro& a) { return CompilaLiquidazioneIva(d, o, f, a); };
    const Compila differita = [](DocumentoReport& d, const OpzioniLiquidazione& o, FigureLiquidazione& f,
                                 AvvisiRegistro& a) { return CompilaLiquidazioneAnnualeDifferita(d, o, f, a); };
    OpzioniLiquidazione annuale;
    annuale.annuale = true;
    const struct {
        const char* nome;
        Compila compila;
        OpzioniLiquidazione opzioni;
    } casi[] = {{"mensile", periodica, mensile(2)}, {"annuale", periodica, annuale}, {"differita", differita, annuale}};
    for (const auto& k : casi) {
        for (const bool descrizioni : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (descrizioni ? " con descrizioni" : ""));
            OpzioniLiquidazione o = k.opzioni;
            o.descrizioni = descrizioni;
            o.intestazioneAzienda = true;
            DocumentoReport doc;
            FigureLiquidazione figure;
            AvvisiRegistro avvisi;
            ArchiviInUso archivi;
            ASSERT_FALSE(UsaArchiviLiquidazione(archivi));
            TransazioneLettura lettura;
            ASSERT_EQ(k.compila(doc, o, figure, avvisi).tipo, EsitoReport::Tipo::Pronto);
            int testi = 0;
            for (const PaginaReport& p : doc.pagine())
                for (const ElementoReport& e : p.elementi) {
                    if (e.tipo != ElementoReport::Tipo::Testo) continue;
                    QString t = e.testo;
                    while (t.endsWith(u' ')) t.chop(1);
                    ++testi;
                    EXPECT_LE(e.x + t.size() * MisuraPassoFisso::larghezzaCarattere(e.carattere),
                              kLarghezzaA4 - 10 + 1e-6)
                        << e.testo.toStdString();
                }
            EXPECT_GT(testi, 20);
        }
    }
}

}  // namespace
