// The address fields: save, fill and restore, and the accounts whose data they take.
#include "../accounts/piano_prova.h"

#include "office/campi.h"
#include "office/indirizzi.h"

namespace plimo::prova {
namespace {

// Fields as a list of texts, numbered from 1.
class CampiInMemoria : public CampiNumerati {
public:
    explicit CampiInMemoria(QStringList t) : testi(std::move(t)) {}
    // Numbers run from 1 to the size of the list; outside it the answer is false and the earlier
    // choice stays. testo and impostaTesto need a successful call first, since scelto starts at 0
    // and they index scelto - 1.
    bool seleziona(int numero) override {
        ++selezioni;
        if (numero < 1 || numero > testi.size()) return false;
        scelto = numero;
        return true;
    }
    QString testo() const override { return testi[scelto - 1]; }
    void impostaTesto(const QString& t) override {
        testi[scelto - 1] = t;
        toccati.insert(scelto);
    }
    QStringList testi;
    int scelto = 0, selezioni = 0;
    QSet<int> toccati;
};

DatiIndirizzo Dati() {
    return {"ROSSI SPA", "divisione nord", "Via Po 1", "20100", "Milano", "MI", "02 1234", "02 5678"};
}

TEST(Campi, LaStampaRiempieERipristina) {
    // Placeholders match by exact case: "[Cap]" is filled while "[cap]" stays, like ordinary text
    // and the empty field.
    const QStringList prima = {"[Ragione sociale 1°]", "[Cap]", "[cap]", "testo", "[Telefono]", "[Fax]", ""};
    CampiInMemoria campi(prima);
    const CampiSalvati salvati = SalvaCampi(campi);
    EXPECT_EQ(salvati.numero, 7);
    RiempiCampi(campi, Dati(), SegnapostoStampa, salvati.numero);
    EXPECT_EQ(campi.testi, (QStringList{"ROSSI SPA", "20100", "[cap]", "testo", "02 1234", "02 5678", ""}));
    RipristinaCampi(campi, salvati);
    EXPECT_EQ(campi.testi, prima);

    CampiInMemoria lettera(prima);
    // The limit passed is the maximum, not the seven fields present, so filling must cope with
    // seleziona returning false.
    RiempiCampi(lettera, Dati(), SegnapostoLettera, CampiMassimi);
    EXPECT_EQ(lettera.testi[4], "[Telefono]") << "a letter leaves the telephone";
    EXPECT_EQ(lettera.testi[5], "[Fax]");
}

TEST(Campi, DiCentoVentiSoloICentoPrimi) {
    QStringList testi;
    for (int i = 0; i < 120; ++i) testi << "[Cap]";
    CampiInMemoria campi(testi);
    const CampiSalvati salvati = SalvaCampi(campi);
    EXPECT_EQ(salvati.numero, 100);
    RiempiCampi(campi, Dati(), SegnapostoStampa, salvati.numero);
    EXPECT_EQ(campi.testi.count("20100"), 100);
    // Index 100 is field 101, the first one past the limit.
    EXPECT_EQ(campi.testi[100], "[Cap]");
    RipristinaCampi(campi, salvati);
    EXPECT_EQ(campi.testi.count("[Cap]"), 120);
    // toccati records writes from both filling and restoring, so this also catches a field
    // rewritten with its own text, which the count above would miss.
    EXPECT_FALSE(campi.toccati.contains(101));
}

class Indirizzi : public ConPiano {};

TEST_F(Indirizzi, SoloClientiFornitoriEAgenti) {
    scriviVoce("00060", "ROSSI SPA", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Milano");
    scriviVoce("00061", "BIANCHI SRL", TipoConto::Fornitore, NaturaConto::Patrimoniale, "00001", "00002", "Roma");
    scriviVoce("00062", "ALFA SRL", TipoConto::Cliente, NaturaConto::Patrimoniale, "00001", "00002", "Como");
    scriviVoce("00063", "CASSA CONTANTI", TipoConto::Sottoconto, NaturaConto::Patrimoniale, "00001", "00002");

    DatiIndirizzo d;
    bool trovato = false;
    ASSERT_FALSE(IndirizzoPerNome("ROSSI SPA", d, trovato));
    EXPECT_TRUE(trovato);
    EXPECT_EQ(d.citta, "Milano");
    // trovato is still true from the call before, so the function has to clear it itself. Not
    // finding a name is no error.
    ASSERT_FALSE(IndirizzoPerNome("CASSA CONTANTI", d, trovato));
    EXPECT_FALSE(trovato) << "a sottoconto has no address";
    ASSERT_FALSE(IndirizzoPerNome("NESSUNO", d, trovato));
    EXPECT_FALSE(trovato);
    ASSERT_FALSE(IndirizzoPerNumero("00061", d, trovato));
    EXPECT_TRUE(trovato);
    EXPECT_EQ(d.descrizione, "BIANCHI SRL");

    QList<VoceLettera> voci;
    ASSERT_FALSE(ElencaParti(QLatin1Char('c'), voci));
    // Two of the four accounts are clients. They come sorted by name, not by number: ALFA SRL,
    // 00062, precedes ROSSI SPA, 00060.
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci[0].dati.descrizione, "ALFA SRL");
    const QString riga = RigaElenco(voci[1]);
    // Nine letters and 22 spaces: the name is padded to at least 31 columns.
    EXPECT_TRUE(riga.startsWith("ROSSI SPA" + QString(22, ' ')));
    EXPECT_EQ(NumeroDellaRiga(riga), "00060");
    // A name of 60 letters is longer than that column, yet the account number must still be
    // readable from the row.
    VoceLettera lunga = voci[0];
    lunga.dati.descrizione = QString(60, 'X');
    EXPECT_EQ(NumeroDellaRiga(RigaElenco(lunga)), "00062");
}

}  // namespace
}  // namespace plimo::prova
