#include "piano_prova.h"

#include "accounts/albero_conti.h"
#include "accounts/stampa_piano_conti.h"
#include "accounts/visualizzazione_conto.h"
#include "common/report/documento_report.h"
#include "startup/nuova_azienda.h"

namespace plimo::prova {
namespace {

using VistaVoci = ConPiano;
using AlberoConti = ConPiano;
using StampaPianoConti = ConPiano;

// A company made as the program makes a new one: its archives and their initial content, chart included.
class StampaNuovaAzienda : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreaArchiviAzienda(cartella.percorso(), "AB", "2024"), 0);
        cartella.scegliAzienda("AB", "2024");
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

TEST_F(VistaVoci, TotaliEPostoNelPiano) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    scriviVoce("00061", "Bianchi spa", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006");
    scriviTotali("00061", -1000, 250.5, 1234567.25);
    struct Caso {
        const char *descrizione, *mastro, *conto;
        bool rigaConto;
    };
    const Caso casi[] = {
        {"Crediti", "patrimoniale", "", false},         {"Ricavi", "economico", "", false},
        {"Crediti clienti", "Crediti", "", false},      {"Rossi Mario", "Crediti", "Crediti clienti", true},
        {"Bianchi spa", "Debiti", "Debiti verso fornitori", true}, {"Costi", "economico", "", false},
    };
    for (const Caso& c : casi) {
        const VistaVoce v = LeggiVistaVoce(c.descrizione);
        EXPECT_TRUE(v.trovata);
        EXPECT_EQ(v.mastro, c.mastro) << c.descrizione;
        EXPECT_EQ(v.conto, c.conto) << c.descrizione;
        EXPECT_EQ(v.rigaConto, c.rigaConto) << c.descrizione;
    }
    const VistaVoce rossi = LeggiVistaVoce("Rossi Mario");
    EXPECT_EQ(QStringList({rossi.saldoIniziale, rossi.progressivoDare, rossi.progressivoAvere, rossi.saldoFinale}),
              QStringList(4, "0,00"));
    const VistaVoce bianchi = LeggiVistaVoce("Bianchi spa");
    EXPECT_EQ(bianchi.saldoIniziale, "-1.000,00");
    EXPECT_EQ(bianchi.progressivoAvere, "1.234.567,25");
    EXPECT_EQ(bianchi.saldoFinale, "-1.235.316,75");

    const int beep = servizi.beep_;
    EXPECT_FALSE(LeggiVistaVoce("Rossi").trovata);  // a part of a description finds nothing
    EXPECT_FALSE(LeggiVistaVoce("").trovata);
    EXPECT_EQ(servizi.beep_, beep + 1);
    EXPECT_TRUE(servizi.messaggi.empty());
}

QStringList testi(const NodoAlbero& n) {
    QStringList t;
    for (const auto& f : n.figli) t << f.testo;
    return t;
}

TEST_F(AlberoConti, NatureMastriContiSottoconti) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    scriviVoce("00061", "Banca", TipoConto::Mastro, NaturaConto::Economico, "00061", "");
    scriviVoce("00062", "Banca", TipoConto::Mastro, NaturaConto::Patrimoniale, "00062", "");
    scriviVoce("00063", "Orfano", TipoConto::Conto, "x", "00099", "00063");
    const NodoAlbero radice = CostruisciAlberoConti();
    EXPECT_EQ(radice.testo, "Piano dei conti");
    EXPECT_EQ(testi(radice), QStringList({"Mastri patrimoniali", "Mastri economici"}));
    EXPECT_EQ(testi(radice.figli[0]), QStringList({"Banca", "Crediti", "Debiti"}));
    EXPECT_EQ(testi(radice.figli[1]), QStringList({"Banca", "Costi", "Ricavi"}));
    const NodoAlbero& crediti = radice.figli[0].figli[1];
    EXPECT_EQ(testi(crediti), QStringList({"Crediti clienti"}));
    EXPECT_TRUE(crediti.figli[0].figli.empty());  // customers are never shown
    const NodoAlbero& debiti = radice.figli[0].figli[2];
    EXPECT_EQ(testi(debiti), QStringList({"Debiti verso fornitori", "Imposta Valore Aggiunto"}));
    EXPECT_EQ(testi(debiti.figli[1]), QStringList({"Iva a detraibilità differita", "Iva acquisti",
                                                   "Iva ad esigibilità differita", "Iva corrispettivi",
                                                   "Iva indetraibile", "Iva vendite"}));
    EXPECT_EQ(debiti.figli[1].chiave, "x000020000800000");
}

TEST_F(StampaNuovaAzienda, PrimaPaginaPerMastro) {
    OpzioniStampaPianoConti o;
    o.data = "14/12/2026";
    o.azienda = "Azienda di prova";
    const auto pagine = PaginePianoConti(o);
    ASSERT_EQ(pagine.size(), 1u);
    const QString zeri = QStringLiteral("            0,00           0,00           0,00            0,00");
    auto m = [&](const QString& d) { return (d + "  ").leftJustified(32) + zeri; };
    auto c = [&](const QString& d) { return (" " + d + " ").leftJustified(32) + zeri; };
    auto s = [&](const QString& d) { return ("  " + d).leftJustified(32) + zeri; };
    const QStringList attese = {
        RigaSeparatrice(),
        "Data: 14/12/2026                        PIANO DEI CONTI                               Pag.  1",
        "Azienda di prova",
        RigaSeparatrice(),
        "Descrizione                          Saldo iniz.    Progr. dare   Progr. avere    Saldo finale",
        " ", m("Crediti"), c("Crediti clienti"),
        " ", m("Debiti"), c("Debiti verso fornitori"), c("Imposta Valore Aggiunto"), s("Iva acquisti"),
        s("Iva vendite"), s("Iva corrispettivi"), s("Iva indetraibile"), s("Iva ad esigibilità differita"),
        s("Iva a detraibilità differita"),
        " ",
        " ", m("Ricavi"), c("Ricavi diversi"), s("Abbuoni su acquisti"),
        " ", m("Costi"), c("Costi diversi"), s("Abbuoni su vendite"),
        RigaSeparatrice(),
    };
    EXPECT_EQ(pagine[0], attese);
    EXPECT_EQ(pagine[0][1].size(), 93);
    EXPECT_EQ(pagine[0][0], QString(95, QChar(0x00AF)));
    EXPECT_EQ(m("Crediti").size(), 94);
}

TEST_F(StampaPianoConti, AlfabeticoSelezioneESaltoPagina) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    scriviVoce("00061", "Bianchi spa", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00002", "00006");
    scriviVoce("00062", "Verdi agente", TipoConto::Agente, NaturaConto::Patrimoniale, "00002", "00007");
    scriviTotali("00011", 0, 0, 12.5);
    OpzioniStampaPianoConti o;
    o.alfabetico = true;
    o.data = "01/02/2024";
    auto pagine = PaginePianoConti(o);
    ASSERT_EQ(pagine.size(), 1u);
    QStringList descrizioni;
    for (qsizetype i = 5; i + 1 < pagine[0].size(); ++i) descrizioni << pagine[0][i].mid(1, 30).trimmed();
    EXPECT_EQ(descrizioni.size(), 18);  // the 17 entries and the agent
    EXPECT_TRUE(descrizioni.contains("Verdi agente"));
    EXPECT_FALSE(descrizioni.contains("Rossi Mario"));
    EXPECT_FALSE(descrizioni.contains("Bianchi spa"));
    EXPECT_EQ(pagine[0][5 + descrizioni.indexOf("Costi")],
              "*" + QString("Costi").leftJustified(30) + "            0,00           0,00           0,00            0,00");
    EXPECT_EQ(descrizioni.first(), "Abbuoni su acquisti");
    const QString iva = pagine[0][5 + descrizioni.indexOf("Iva acquisti")];
    EXPECT_EQ(iva.left(1), " ");
    EXPECT_EQ(iva.mid(31), "            0,00           0,00          12,50          -12,50");

    o.clienti = o.fornitori = true;
    o.righePerPagina = 10;  // 5 header lines: 6 entries on each page
    pagine = PaginePianoConti(o);
    ASSERT_EQ(pagine.size(), 4u);  // 20 entries: 6 + 6 + 6 + 2
    EXPECT_EQ(pagine[0].size(), 5 + 6 + 1);
    EXPECT_EQ(pagine[3].size(), 5 + 2 + 1);
    EXPECT_TRUE(pagine[1][1].endsWith("Pag.  2"));
    EXPECT_TRUE(pagine[1][1].startsWith("Data: 01/02/2024"));

    // The entry that passes the limit is the last one: a page with only the header and the rule.
    o.righePerPagina = 5 + 20 - 1;
    pagine = PaginePianoConti(o);
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_EQ(pagine[1].size(), 6);
}

TEST_F(StampaPianoConti, IlDocumentoHaLePagineDellaStampaEIMarginiDelleImpostazioni) {
    scriviVoce("00060", "Rossi Mario", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00005");
    sessione().stampa.margineSinistro = "22mm";
    sessione().stampa.margineAlto = "12mm";
    OpzioniStampaPianoConti o;
    o.alfabetico = o.clienti = true;
    o.data = "01/02/2024";
    o.righePerPagina = 10;
    const auto pagine = PaginePianoConti(o);
    ASSERT_EQ(pagine.size(), 4u);
    DocumentoReport doc;
    CompilaStampaPianoConti(doc, o);
    EXPECT_TRUE(doc.concluso());
    ASSERT_EQ(doc.numeroPagine(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.righe(i), pagine[size_t(i)]) << "page " << i;
    const ElementoReport& primo = doc.pagine()[0].elementi.first();
    EXPECT_DOUBLE_EQ(primo.x, 22);
    EXPECT_DOUBLE_EQ(primo.y, 12);
}

}  // namespace
}  // namespace plimo::prova
