// The saved work of the communication window: the eight files as written, read back, damaged and missing,
// and "Salva" / "Apri" on the window.
#include "elenchi_prova.h"

#include "vat/tabella_iva.h"
#include "vatcomm/lavoro_salvato.h"
#include "vatcomm/ui/ELENCO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace plimo::prova {
namespace {

QByteArray contenuto(const QString& prefisso) {
    QFile f(FileLavoroSalvato(prefisso));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

void scrivi(const QString& prefisso, const QByteArray& dati) {
    QFile f(FileLavoroSalvato(prefisso));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// `n` lines "r1" ... "rn", each with CR LF.
QByteArray righe(int n) {
    QByteArray d;
    for (int i = 1; i <= n; ++i) d += "r" + QByteArray::number(i) + "\r\n";
    return d;
}

// One value per frontispiece line, each telling its line apart.
QStringList valoriDiProva() {
    QStringList v;
    int i = 0;
    for (const VoceSalvata& voce : VociFrontespizio()) {
        ++i;
        switch (voce.tipo) {
        case TipoVoceSalvata::Opzione: v << (i % 2 ? QStringLiteral("True") : QStringLiteral("False")); break;
        case TipoVoceSalvata::Testo: v << QStringLiteral("v%1").arg(i); break;
        case TipoVoceSalvata::Data: v << QStringLiteral("%1/01/2013").arg(i); break;
        case TipoVoceSalvata::Scelta:
        case TipoVoceSalvata::SceltaConSpazio: v << QString::number(i % 4 - 1); break;
        }
    }
    return v;
}

// A full row of every list, "&" doubled in FE's name; a DF row too.
ElenchiComunicazione elenchiDiProva() {
    ElenchiComunicazione e;
    for (int s = 0; s < NumeroSezioni; ++s) {
        const auto sezione = static_cast<SezioneElenco>(s);
        const int n = static_cast<int>(ColonneDi(sezione).size());
        RigaElenco r = RigaElenco::vuota(n);
        for (int c = 0; c < n - 1; ++c) r.celle[c] = QStringLiteral("%1-%2").arg(SiglaSezione(sezione)).arg(c);
        if (s < 4) r.nascosto = QStringLiteral("0020%1").arg(s);
        e[static_cast<size_t>(s)].push_back(r);
    }
    Elenco(e, SezioneElenco::FE)[0].celle[0] = QStringLiteral("Alfa && Beta € Srl");
    Elenco(e, SezioneElenco::FE).push_back(Elenco(e, SezioneElenco::FE)[0]);
    Elenco(e, SezioneElenco::FE)[1].celle[1] = QString();
    return e;
}

TEST_F(ConElenchi, LavoroSalvatoNeiFileERiletto) {
    EXPECT_TRUE(FileLavoroSalvato("SPG").endsWith(QDir::toNativeSeparators("/SPG2013AB.dat")));
    QStringList valori = valoriDiProva();
    valori[4] = QStringLiteral("Riga uno\r\nriga\tdue");
    const ElenchiComunicazione elenchi = elenchiDiProva();
    ASSERT_TRUE(Salva(valori, elenchi));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "Operazione effettuata");
    EXPECT_EQ(servizi.messaggi[0].tipo, tipo_messaggio::Informazione);

    // The frontispiece: 34 lines, one value each with CR LF; the excluded codes' places with a blank, the others
    // without; a line break inside a value saved as blanks.
    const QList<QByteArray> spg = contenuto("SPG").split('\n');
    ASSERT_EQ(spg.size(), 34 + 1);
    EXPECT_EQ(spg[0], "True\r");
    EXPECT_EQ(spg[4], "Riga uno  riga due\r");
    EXPECT_EQ(spg[10], "11/01/2013\r");  // line 11, the birth date
    EXPECT_EQ(spg[16], "17/01/2013\r");  // line 17, the commitment's date
    EXPECT_EQ(spg[18], " 2\r");   // line 19, first excluded code
    EXPECT_EQ(spg[19], "-1\r");
    EXPECT_EQ(spg[30], "2\r");    // line 31
    // A list file: hidden text, own text, the cells, the empty last two; the euro sign as its Windows-1252 byte.
    const QByteArray sp1 = contenuto("SP1");
    EXPECT_TRUE(sp1.startsWith("00200\r\nAlfa && Beta \x80 Srl\r\nFE-1\r\nFE-2\r\n"));
    EXPECT_EQ(sp1.count("\r\n"), 2 * 14);
    EXPECT_EQ(contenuto("SP5").count("\r\n"), 7);
    EXPECT_TRUE(contenuto("SP5").startsWith("DF-0\r\nDF-1\r\n"));

    const auto letto = LeggiLavoroSalvato();
    ASSERT_TRUE(letto);
    EXPECT_TRUE(letto->avvisi.isEmpty()) << letto->avvisi.join('\n').toStdString();
    QStringList attesi = valori;
    attesi[4] = QStringLiteral("Riga uno  riga due");
    EXPECT_EQ(letto->valori, attesi);
    for (int s = 0; s < NumeroSezioni; ++s) {
        const auto& a = elenchi[static_cast<size_t>(s)];
        const auto& b = letto->elenchi[static_cast<size_t>(s)];
        ASSERT_EQ(a.size(), b.size()) << s;
        for (size_t r = 0; r < a.size(); ++r) {
            EXPECT_EQ(a[r].celle, b[r].celle) << s;
            EXPECT_EQ(s < 3 ? a[r].nascosto : QString(), b[r].nascosto) << s;  // NR keeps no hidden text
        }
    }
    // The display codes of the loads: amounts, flags, text.
    const RigaElenco& fe = letto->elenchi[0][0];
    EXPECT_EQ(fe.codici, (std::vector<int>{0, 0, 0, 0, 0, 2, 2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(letto->elenchi[4][0].codici, (std::vector<int>{0, 0, 0, 2, 1, 0}));

    // A second save asks first: No (or no answer) writes nothing; Yes replaces the work, empty lists included.
    const QByteArray prima = contenuto("SPG");
    ElenchiComunicazione vuoti;
    for (int risposta : {risposta::No, risposta::Chiusa}) {
        servizi.risposte = {risposta};
        EXPECT_FALSE(Salva(QStringList(), vuoti));
        EXPECT_EQ(servizi.messaggi.back().testo, "Esistono già dei dati salvati, sovrascrivere ?");
        EXPECT_EQ(servizi.messaggi.back().tipo, tipo_messaggio::DomandaSiNoPredefinitoNo);
        EXPECT_EQ(contenuto("SPG"), prima);
        EXPECT_EQ(contenuto("SP1"), sp1);
    }
    servizi.risposte = {risposta::Si};
    EXPECT_TRUE(Salva(valori, vuoti));
    EXPECT_EQ(contenuto("SP1"), "");
    EXPECT_EQ(contenuto("SPG").count("\r\n"), 34);
}

// A date typed in part or impossible is never saved: the date fields' message, no question, nothing written. An
// untouched date is saved as the field shows it.
TEST_F(ConElenchi, LavoroSalvatoRifiutaUnaDataNonIntera) {
    struct Caso {
        int riga;  // 11 the birth date, 17 the commitment's date
        const char* data;
        const char* rifiutata;  // the field named, empty when saved
    };
    const Caso casi[] = {{17, "15/03/____", "text9"}, {11, "31/02/2013", "text502"}, {11, "__/__/2014", "text502"},
                         {17, "__/__/____", ""},      {11, "29/02/2012", ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.data);
        for (const char* p : {"SPG", "SP1", "SP2", "SP3", "SP4", "SP5", "SP6", "SP7"}) QFile::remove(FileLavoroSalvato(QLatin1String(p)));
        servizi.messaggi.clear();
        const int beep = servizi.beep_;
        QStringList valori = valoriDiProva();
        valori[c.riga - 1] = QLatin1String(c.data);
        EXPECT_EQ(DataNonSalvabile(valori), QLatin1String(c.rifiutata));
        const bool salvato = Salva(valori, elenchiDiProva());
        EXPECT_EQ(salvato, !*c.rifiutata);
        ASSERT_EQ(servizi.messaggi.size(), 1u);
        if (salvato) {
            EXPECT_EQ(contenuto("SPG").split('\n')[c.riga - 1], QByteArray(c.data) + '\r');
            continue;
        }
        EXPECT_EQ(servizi.messaggi[0].testo, "La data inserita non è valida");
        EXPECT_EQ(servizi.beep_, beep + 1);
        for (const char* p : {"SPG", "SP1", "SP7"}) EXPECT_FALSE(QFile::exists(FileLavoroSalvato(QLatin1String(p)))) << p;
    }
    // Over a saved work: refused before the question, the work as it was.
    servizi.risposte = {risposta::Si};
    ASSERT_TRUE(Salva(valoriDiProva(), elenchiDiProva()));
    const QByteArray prima = contenuto("SPG");
    QStringList valori = valoriDiProva();
    valori[16] = QStringLiteral("15/03/____");
    servizi.messaggi.clear();
    EXPECT_FALSE(Salva(valori, {}));
    ASSERT_EQ(servizi.messaggi.size(), 1u);
    EXPECT_EQ(servizi.messaggi[0].testo, "La data inserita non è valida");
    EXPECT_EQ(contenuto("SPG"), prima);
    EXPECT_NE(contenuto("SP1"), "");
}

TEST_F(ConElenchi, LavoroSalvatoNonScrivibile) {
    ASSERT_TRUE(Salva(valoriDiProva(), elenchiDiProva()));
    const QByteArray prima = contenuto("SPG"), sp1 = contenuto("SP1");
    servizi.messaggi.clear();

    // A character Windows-1252 lacks: named, nothing written.
    ElenchiComunicazione e = elenchiDiProva();
    Elenco(e, SezioneElenco::NE)[0].celle[3] = QStringLiteral("Łódź");
    servizi.risposte = {risposta::Si};
    EXPECT_FALSE(Salva(valoriDiProva(), e));
    EXPECT_EQ(servizi.messaggi.back().testo,
              "Il carattere \"Ł\" dell'elenco NE, riga 1, non può essere salvato. I dati non sono stati salvati.");

    // One file that cannot be written (a folder stands in its place): no "Operazione effettuata", the others kept.
    ASSERT_TRUE(QFile::remove(FileLavoroSalvato("SP4")));
    ASSERT_TRUE(QDir().mkdir(FileLavoroSalvato("SP4")));
    servizi.risposte = {risposta::Si};
    EXPECT_FALSE(Salva(QStringList(), ElenchiComunicazione()));
    EXPECT_TRUE(servizi.messaggi.back().testo.startsWith("Impossibile scrivere il file ")) << servizi.messaggi.back().testo.toStdString();
    for (const auto& m : servizi.messaggi) EXPECT_NE(m.testo, "Operazione effettuata");
    EXPECT_EQ(contenuto("SPG"), prima);
    EXPECT_EQ(contenuto("SP1"), sp1);
}

TEST_F(ConElenchi, LavoroSalvatoDanneggiato) {
    // No saved work: said, nothing read.
    EXPECT_FALSE(Apri());
    EXPECT_EQ(servizi.messaggi.back().testo, "Non esistono dati salvati");

    // A 34-line frontispiece with the forms of older saves; list files cut inside a row; one list file missing.
    QByteArray spg = "true\r\n0\r\n";
    for (int i = 3; i <= 18; ++i) spg += "x" + QByteArray::number(i) + "\r\n";
    spg += "  7abc\r\nabc\r\n";
    for (int i = 21; i <= 34; ++i) spg += "-1\r\n";
    scrivi("SPG", spg);
    scrivi("SP1", righe(20));  // one row of 14 lines and 6 more
    scrivi("SP2", righe(7));   // half a row
    scrivi("SP3", righe(10) + "r11 senza fine");  // a last line without its end still counts
    scrivi("SP4", righe(15));  // a row and a half: two rows, the second cut short
    scrivi("SP6", righe(7));   // under half a row: none
    scrivi("SP7", "");
    servizi.risposte = {risposta::No};
    EXPECT_FALSE(Apri());
    EXPECT_EQ(servizi.messaggi.back().testo, "I dati salvati saranno caricati al posto di quelli eventualmente già "
                                             "visualizzati. Confermare l'operazione ?");
    servizi.risposte = {risposta::Si};
    const auto letto = Apri();
    ASSERT_TRUE(letto);
    ASSERT_EQ(letto->valori.size(), RigheFrontespizio);
    EXPECT_EQ(letto->valori.mid(0, 3), (QStringList{"True", "False", "x3"}));
    EXPECT_EQ(letto->valori.mid(18, 3), (QStringList{"7", "0", "-1"}));
    const auto& fe = letto->elenchi[0];
    ASSERT_EQ(fe.size(), 1u);
    EXPECT_EQ(fe[0].nascosto, "r1");
    EXPECT_EQ(fe[0].celle.first(), "r2");
    EXPECT_EQ(fe[0].celle.last(), "r13");
    EXPECT_TRUE(letto->elenchi[1].empty());
    ASSERT_EQ(letto->elenchi[2].size(), 1u);
    EXPECT_EQ(letto->elenchi[2][0].celle.last(), "r10");
    const auto& nr = letto->elenchi[3];
    ASSERT_EQ(nr.size(), 2u);
    EXPECT_EQ(nr[1].celle, (QStringList{"r11", "r12", "r13", "r14", "r15", "", "", "", ""}));
    EXPECT_TRUE(letto->elenchi[5].empty());
    EXPECT_EQ(letto->avvisi, (QStringList{
                                 "Il file SP12013AB.dat dell'elenco FE termina con una riga incompleta (6 righe su 14), "
                                 "che non è stata caricata.",
                                 "Il file SP22013AB.dat dell'elenco FR termina con una riga incompleta (7 righe su 14), "
                                 "che non è stata caricata.",
                                 "Il file SP42013AB.dat dell'elenco NR termina con una riga incompleta (5 righe su 10), "
                                 "caricata con le celle mancanti vuote.",
                                 "Il file SP52013AB.dat dell'elenco DF non esiste: l'elenco è vuoto.",
                                 "Il file SP62013AB.dat dell'elenco FN termina con una riga incompleta (7 righe su 17), "
                                 "che non è stata caricata.",
                             }));
}

class LavoroSullaFinestra : public ConElenchi {
protected:
    void SetUp() override {
        ConElenchi::SetUp();
        codici({"22", "10", "FC"});
    }
    static void codici(std::initializer_list<const char*> c) {
        TabellaCodiciIva t;
        int i = 0;
        for (const char* codice : c) t[static_cast<size_t>(i++)].codice = QLatin1String(codice);
        ASSERT_FALSE(ScriviTabellaIva(t));
    }
};

TEST_F(LavoroSullaFinestra, SalvaCambiaERiapri) {
    ELENCO finestra;
    BancoProva banco(finestra, servizi);
    banco.premi("command51");
    EXPECT_EQ(banco.ultimoMessaggio(), "Non esistono dati salvati");

    banco.campo<QRadioButton>("Option2")->setChecked(true);
    banco.scrivi("text1", "RSSMRA80A01H501U").scrivi("text500", "Rossi").scrivi("text502", "01011980");
    banco.campo<QCheckBox>("Check1")->setChecked(true);
    banco.scrivi("Text601", "VRDGPP70A01H501X");
    banco.campo<QComboBox>("Combo601")->setCurrentIndex(3);
    banco.campo<QRadioButton>("Option11")->setChecked(true);
    banco.scrivi("Text650", "123").scrivi("Text651", "00154");
    banco.campo<QComboBox>("Combo1A(3)")->setCurrentIndex(2);
    banco.campo<QComboBox>("ComboY2")->setCurrentIndex(1);
    const ElenchiComunicazione elenchi = elenchiDiProva();
    finestra.elenchi() = elenchi;
    banco.premi("command52");
    EXPECT_EQ(banco.ultimoMessaggio(), "Operazione effettuata");

    // Everything changed: the taxpayer, the options, the codes, the rows.
    banco.campo<QRadioButton>("Option1")->setChecked(true);
    banco.scrivi("text1", "").esci("text1");
    banco.campo<QLineEdit>("text500")->setText(QStringLiteral("Bianchi"));
    banco.campo<QCheckBox>("Check1")->setChecked(false);
    banco.campo<QRadioButton>("Option10")->setChecked(true);
    banco.campo<QComboBox>("Combo1A(3)")->setCurrentIndex(-1);
    banco.campo<QComboBox>("ComboX1")->setCurrentIndex(0);
    for (auto& l : finestra.elenchi()) l.clear();
    finestra.elenco(SezioneElenco::DF).push_back(RigaElenco::vuota(6));
    auto* label5 = banco.campo<QLabel>("Label5");
    EXPECT_TRUE(label5->isHidden());

    banco.rispondi({risposta::Si}).premi("command51");
    EXPECT_EQ(banco.ultimoMessaggio(),
              "I dati salvati saranno caricati al posto di quelli eventualmente già visualizzati. Confermare "
              "l'operazione ?");
    EXPECT_TRUE(banco.campo<QRadioButton>("Option2")->isChecked());
    EXPECT_TRUE(banco.campo("text500")->isEnabled());  // the option's reaction ran
    EXPECT_FALSE(banco.campo("text3")->isEnabled());
    EXPECT_EQ(banco.testo("text500"), "Rossi");
    EXPECT_EQ(banco.testo("text502"), "01/01/1980");
    // The declarant and the kind of communication are not kept: they stay as the window shows them.
    EXPECT_FALSE(banco.campo<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(banco.testo("Text601"), "");
    EXPECT_TRUE(banco.campo<QRadioButton>("Option10")->isChecked());
    EXPECT_EQ(banco.testo("Text650"), "");
    const QByteArray spg = contenuto("SPG");
    EXPECT_EQ(spg.count("\r\n"), 34);
    for (const char* escluso : {"VRDGPP70A01H501X", "00154", "2013"}) EXPECT_FALSE(spg.contains(escluso)) << escluso;
    EXPECT_EQ(banco.campo<QComboBox>("Combo1A(3)")->currentText(), "FC");
    EXPECT_EQ(banco.campo<QComboBox>("ComboY2")->currentText(), "10");
    EXPECT_EQ(banco.campo<QComboBox>("ComboX1")->currentIndex(), -1);
    for (int s = 0; s < NumeroSezioni; ++s)
        EXPECT_EQ(finestra.elenchi()[static_cast<size_t>(s)].size(), elenchi[static_cast<size_t>(s)].size()) << s;
    auto* vista = banco.campo<QTableView>("XPLV1");
    ASSERT_EQ(vista->model()->rowCount(), 2);
    EXPECT_EQ(vista->model()->index(0, 0).data().toString(), "Alfa & Beta € Srl");
    EXPECT_FALSE(label5->isHidden());
    EXPECT_TRUE(label5->text().endsWith(QDir::toNativeSeparators("/RSSMRA80A01H501U-2013.spe")));

    // A code is kept by its place in its list: after a change of the code table the place names another code.
    codici({"04", "22", "10", "FC"});
    ELENCO seconda;
    BancoProva banco2(seconda, servizi);
    banco2.rispondi({risposta::Si}).premi("command51");
    EXPECT_EQ(banco2.campo<QComboBox>("Combo1A(3)")->currentText(), "10");
    EXPECT_EQ(banco2.campo<QComboBox>("ComboY2")->currentText(), "22");

    // A saved work of 66 lines, as an earlier release wrote it (the declarant, the kind of communication and the
    // codes' texts after the 34 lines), opens without a word: its first 34 lines are read, the rest is not.
    QByteArray vecchio = spg + "True\r\nVRDGPP70A01H501X\r\n3\r\n";
    for (int i = 0; i < 9; ++i) vecchio += "\r\n";
    vecchio += "False\r\nTrue\r\n123\r\n00154\r\n";
    for (int i = 0; i < 16; ++i) vecchio += i == 2 ? "FC\r\n" : "\r\n";
    ASSERT_EQ(vecchio.count("\r\n"), 66);
    scrivi("SPG", vecchio);
    ELENCO terza;
    BancoProva banco3(terza, servizi);
    const size_t prima = servizi.messaggi.size();
    banco3.rispondi({risposta::Si}).premi("command51");
    EXPECT_EQ(servizi.messaggi.size(), prima + 1);  // the question only
    EXPECT_EQ(banco3.testo("text500"), "Rossi");
    EXPECT_EQ(banco3.testo("text502"), "01/01/1980");
    EXPECT_EQ(banco3.campo<QComboBox>("Combo1A(3)")->currentText(), "10");
    EXPECT_FALSE(banco3.campo<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(banco3.campo<QRadioButton>("Option10")->isChecked());
    EXPECT_EQ(terza.elenco(SezioneElenco::FE).size(), 2u);

    // What could not be read is told after the restore.
    ASSERT_TRUE(QFile::remove(FileLavoroSalvato(QStringLiteral("SP5"))));
    banco3.rispondi({risposta::Si}).premi("command51");
    EXPECT_EQ(banco3.ultimoMessaggio(), "Il file SP52013AB.dat dell'elenco DF non esiste: l'elenco è vuoto.");
    EXPECT_TRUE(terza.elenco(SezioneElenco::DF).empty());
}

}  // namespace
}  // namespace plimo::prova
