/*
 * Checks how parties are searched and printed, from the wildcard language up to the windows.
 * Pattern matching is tried alone first, then through Trova on registered parties; the page layout
 * is tried on parties built in memory, then through the print windows, whose output is caught by
 * StampantiProva or read from the data sheet. The layout expectations share one scheme: five
 * heading lines, one line for each party, then a rule and the total. StampantiProva must be
 * created before the print button is pressed.
 */
#include "parti_prova.h"

#include "parties/registrazione_parte.h"
#include "parties/ricerca_parti.h"
#include "parties/stampa_parti.h"
#include "parties/ui/stampa_parametrica.h"

#include "banco_prova.h"
#include "common/foglio/foglio_dati.h"
#include "common/foglio/riempimento.h"
#include "common/report/documento_report.h"
#include "common/report/misura_testo.h"
#include "stampanti_prova.h"

#include <QCheckBox>

namespace plimo::prova {
namespace {

TEST(ModelloRicerca, LinguaggioDeiCaratteriJolly) {
    struct Caso {
        const char *modello, *campo;
        bool atteso;
    };
    // A pattern must cover the whole field, ignoring case: "ROSSI" does not match "ROSSI MARIO".
    // "*" also stands for nothing, "?" for exactly one character, "#" for one digit, so eleven "#"
    // refuse a field of ten digits. "*#[!0-9]" on "a12b3x" shows that the star must try again:
    // "2b" fits the rest but is not at the end, and only "3x" completes the match.
    const Caso casi[] = {
        {"ROSSI", "ROSSI", true},        {"rossi", "Rossi", true},          {"ROSSI", "ROSSI MARIO", false},
        {"*rossi*", "Mario Rossi srl", true}, {"*", "", true},             {"?", "", false},
        {"R?SSI", "ROSSI", true},        {"R?SSI", "RSSI", false},          {"###", "123", true},
        {"###", "12A", false},           {"[A-C]*", "Bianchi", true},       {"[A-C]*", "Dini", false},
        {"[!A-C]*", "Dini", true},       {"[!A-C]*", "Bianchi", false},     {"[XY]1", "y1", true},
        {"*[0-9]", "Via Po 1", true},    {"###########", "01234567890", true}, {"###########", "1234567890", false},
        {"a*b*c", "aXXbYYc", true},      {"a*b*c", "aXXbYY", false},
        {"*AB*AC", "xabyabzac", true},   {"*#[!0-9]", "a12b3x", true},      {"*#[!0-9]", "a12b34", false},
        // Many stars against a long field that fails only at its end: answered at once, not after every way
        // of sharing the field among the stars.
        {"*A*A*A*A*A*A*A*A*A*A*A*A*B", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", false},
        {"*A*A*A*A*A*A*A*A*A*A*A*A*A", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CorrispondeModello(c.modello, c.campo), c.atteso) << c.modello << " / " << c.campo;
}

using RicercaParti = ConPiano;

// The three customers carry "rossi" in different fields: the first in the name, the second in the
// city, the third in the second name line. Without stars only the second matches, since its city
// is the one field equal to the whole pattern; with stars all three do. The supplier shows that
// the search stays within the chosen type.
TEST_F(RicercaParti, SeiCampiDelTipoSceltoRigheDa117) {
    auto a = parte("ROSSI MARIO");
    a.citta = "Torino";
    auto b = parte("Bianchi & figli");
    b.citta = "Rossi";
    auto c = parte("Neri");
    c.ragioneSociale2 = "gia rossi";
    c.cap = "12345";
    ASSERT_FALSE(Registra(Clienti(), a).isEmpty());
    ASSERT_FALSE(Registra(Clienti(), b).isEmpty());
    ASSERT_FALSE(Registra(Clienti(), c).isEmpty());
    ASSERT_FALSE(Registra(Fornitori(), parte("Rossi fornitore")).isEmpty());

    const QStringList esatto = Trova(Clienti(), "rossi");
    ASSERT_EQ(esatto.size(), 1);
    EXPECT_EQ(esatto[0].size(), 117);
    EXPECT_TRUE(esatto[0].startsWith("Bianchi & figli "));  // a Qt list shows "&" as itself
    // The name taken back from a line keeps its padding to 30 characters, so whoever compares it
    // with a stored name must allow for the trailing spaces.
    EXPECT_EQ(NomeDaRiga(esatto[0]), QString("Bianchi & figli").leftJustified(30));
    EXPECT_EQ(Trova(Clienti(), "*ROSSI*").size(), 3);
    EXPECT_EQ(Trova(Clienti(), "12345").size(), 0);  // the postal code is not searched
    EXPECT_EQ(Trova(Fornitori(), "*ROSSI*").size(), 1);
}

TEST_F(RicercaParti, PagineDellaStampaParametrica) {
    std::vector<ParteStampata> parti;
    for (int i = 0; i < 61; ++i) {
        ParteStampata p;
        p.testi[0] = QString("Parte %1").arg(i, 2, 10, QChar('0'));
        p.saldo = Importo::daCentesimi(i == 0 ? -123450 : 100);
        parti.push_back(p);
    }
    OpzioniStampaParti o;
    o.data = "10/06/2024";
    o.azienda = "Ditta";
    o.righePerPagina = 65;
    o.colonne[13] = true;  // balance only
    // The balance counts 14 in the chosen width although its printed cell takes 16 characters, so
    // a line can be two longer than this figure.
    EXPECT_EQ(LarghezzaScelta(o.colonne), 14);
    auto pagine = PagineStampaParti(Clienti(), o, {parti.begin(), parti.begin() + 2});
    ASSERT_EQ(pagine.size(), 1);
    // The rule is 70 characters long when the chosen columns are narrower than that, and otherwise
    // as long as their width, as the 302 below shows.
    const QString riga(70, QChar(0x00AF));
    // Nine lines: five of heading, two parties, the rule and the total, which is -1.234,50 plus
    // 1,00.
    EXPECT_EQ(pagine[0], QStringList({riga, "Data: 10/06/2024" + QString(18, ' ') + "STAMPA CLIENTI" + QString(14, ' ') + "Pag. 1",
                                      "Ditta", riga, "          Saldo ", "      -1.234,50 ", "           1,00 ", riga,
                                      "      -1.233,50 "}));
    EXPECT_EQ(pagine[0][1].size(), 68);

    // 61 parties at 65 lines: the first page ends after the last party; rule and total on page 2.
    o.colonne = {};
    o.colonne[0] = o.colonne[13] = true;
    pagine = PagineStampaParti(Fornitori(), o, parti);
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_EQ(pagine[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pagine[1].size(), 5 + 2);
    EXPECT_TRUE(pagine[1][1].contains(QString(20, ' ') + "STAMPA FORNITORI"));
    EXPECT_TRUE(pagine[1][1].endsWith("Pag. 2"));
    // The total covers the parties of both pages: -1234.50 plus sixty times 1.00 is -1174.50. It
    // is moved right by 31 characters, the width of the name column, to stand under the balances.
    EXPECT_EQ(pagine[1].last(), QString(31, ' ') + "      -1.174,50 ");

    o.colonne.fill(true);
    EXPECT_EQ(LarghezzaScelta(o.colonne), 302);
    // An empty list of parties still gives a first page with its heading.
    EXPECT_EQ(PagineStampaParti(Clienti(), o, {})[0][0].size(), 302);
}

TEST_F(RicercaParti, FinestraDellaStampaParametrica) {
    AssicuraApplicazioneFinestre();
    ASSERT_FALSE(Registra(Clienti(), parte("Verdi", 25050)).isEmpty());
    ASSERT_FALSE(Registra(Clienti(), parte("Bianchi")).isEmpty());
    ASSERT_FALSE(Registra(Fornitori(), parte("Neri", 100)).isEmpty());
    StampantiProva stampanti;
    sps finestra;
    BancoProva banco(finestra, servizi);
    banco.premi("command1");
    EXPECT_EQ(banco.ultimoMessaggio(), "Non è stato selezionato nessun dato da stampare");

    banco.campo<QCheckBox>("Check2_0")->setChecked(true);
    banco.campo<QCheckBox>("Check2_13")->setChecked(true);
    // 31 for the name and 14 for the balance.
    EXPECT_EQ(banco.testo("Label13"), "45");
    // With Check4 ticked only Verdi, saved with a balance, is printed; once it is unticked below,
    // Bianchi reaches the sheet as well.
    banco.campo<QCheckBox>("Check4")->setChecked(true);
    banco.premi("command1");
    ASSERT_EQ(stampanti.stampati.size(), 1u);
    const QStringList righe = stampanti.stampati[0].righe(0);
    EXPECT_TRUE(righe[1].contains("STAMPA CLIENTI"));
    EXPECT_EQ(righe.mid(4), QStringList({"Ragione sociale" + QString(16, ' ') + "          Saldo ",
                                         "Verdi" + QString(26, ' ') + "         250,50 ", QString(70, QChar(0x00AF)),
                                         QString(31, ' ') + "         250,50 "}));

    // Check3 sends the parties to the data sheet and disables Check1 for as long as it is ticked.
    auto* foglio = banco.campo<QCheckBox>("Check3");
    foglio->setChecked(true);
    EXPECT_FALSE(banco.campo<QCheckBox>("Check1")->isEnabled());
    banco.campo<QCheckBox>("Check4")->setChecked(false);
    banco.premi("command1");
    const FoglioDati& f = finestraFoglio().foglio();
    EXPECT_EQ(f.testo(2, 1), "Ragione sociale");
    EXPECT_EQ(f.testo(2, 2), "Saldo");
    EXPECT_EQ(f.testo(3, 1), "Bianchi");
    EXPECT_EQ(f.testo(4, 1), "Verdi");
    // The sheet gets the balance as a number, not as the formatted text of the print. Headings are
    // on row 2 and parties from row 3 in name order, so a last row of 4 means that no total
    // follows.
    EXPECT_EQ(f.valore(4, 2).numero, 250.5);
    EXPECT_EQ(f.ultimaRiga(), 4);
    foglio->setChecked(false);
    EXPECT_TRUE(banco.campo<QCheckBox>("Check1")->isEnabled());
}


// Every column ticked makes lines of 304 characters: the print font is made smaller so that each line, title
// and totals included, stays on the A4 paper; with few columns the font of the settings stays as it is.
TEST_F(RicercaParti, LaStampaParametricaStaNelFoglioA4) {
    AssicuraApplicazioneFinestre();
    ASSERT_FALSE(Registra(Fornitori(), parte("Neri", 100)).isEmpty());
    sessione().stampa.carattereStampa = "Courier New";
    sessione().stampa.dimensioneCarattere = 10;
    sessione().stampa.margineSinistro = "15mm";
    StampantiProva stampanti;
    spsforn finestra;
    BancoProva banco(finestra, servizi);
    struct Caso {
        std::vector<int> caselle;
        bool rimpicciolito;
    };
    // The boxes stay ticked from one case to the next, so the case with few columns must come
    // first.
    for (const Caso& c : {Caso{{0, 13}, false}, Caso{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, true}}) {
        SCOPED_TRACE(c.caselle.size());
        for (int i : c.caselle) banco.campo<QCheckBox>(QString("Check2_%1").arg(i))->setChecked(true);
        const size_t prima = stampanti.stampati.size();
        banco.premi("command1");
        ASSERT_EQ(stampanti.stampati.size(), prima + 1) << banco.ultimoMessaggio().toStdString();
        int righe = 0;
        for (const ElementoReport& e : stampanti.stampati.back().pagine()[0].elementi) {
            if (e.tipo != ElementoReport::Tipo::Testo) continue;
            ++righe;
            // With a fixed-pitch font the length of a line is its number of characters times the
            // width of one, added to its starting point; the small tolerance absorbs rounding.
            EXPECT_LE(e.x + e.testo.size() * MisuraPassoFisso::larghezzaCarattere(e.carattere), kLarghezzaA4 - 10 + 1e-6)
                << e.testo.toStdString();
            EXPECT_EQ(e.carattere.punti < 10, c.rimpicciolito);
        }
        // Five heading lines, one supplier, the rule and the total; the count also proves that the
        // checks in the loop really ran.
        EXPECT_EQ(righe, 8);
    }
}

}  // namespace
}  // namespace plimo::prova
