// The e-mail's address check, link and argument lists; the address book's list; the labels' sheets and
// their layout file.
#include "../accounts/piano_prova.h"

#include "common/ui/disegno_report.h"
#include "office/etichette.h"
#include "office/posta.h"
#include "office/rubrica.h"

#include <QUrlQuery>

namespace plimo::prova {
namespace {

TEST(Posta, IndirizziAccettatiERifiutati) {
    for (const char* buono : {"mario.rossi@example.it", "a+b@sub.example.com", "x_y-z@d.it"})
        EXPECT_TRUE(IndirizzoEmailValido(QString::fromUtf8(buono))) << buono;
    for (const char* cattivo : {"", "mario rossi@x.it", "a@x.it,b@y.it", "a@x.it?cc=b@y.it", "a@x.it&bcc=c@z.it",
                                "\"a\"@x.it", "a%40@x.it", "a#@x.it", "a@x.it\n", "a@b@c.it", "senzachiocciola",
                                "@x.it", "a@", "a;b@x.it", "a@x.it>"})
        EXPECT_FALSE(IndirizzoEmailValido(QString::fromUtf8(cattivo))) << cattivo;
    // Long addresses are not cut.
    const QString lungo = QString(45, QLatin1Char('a')) + QStringLiteral("@example.it");
    EXPECT_TRUE(IndirizzoEmailValido(lungo));
    EXPECT_EQ(LinkMailto({lungo, {}, {}, {}}).path(), lungo);
}

TEST(Posta, LinkSiDecodificaComeScritto) {
    const MessaggioEmail m{QStringLiteral("cliente@example.it"), QStringLiteral("Fatture & note=1"),
                           QStringLiteral("Prima riga\r\nSeconda riga #2 50%"), QStringLiteral("/tmp/a.pdf")};
    const QUrl link = LinkMailto(m);
    ASSERT_TRUE(link.isValid());
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "cliente@example.it");
    const QUrlQuery q(link);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), m.oggetto);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), m.testo);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("Attach"), QUrl::FullyDecoded), m.allegato);
    EXPECT_EQ(q.queryItems().size(), 3);
}

TEST(Posta, ArgomentiSenzaShell) {
    MessaggioEmail m{QStringLiteral("c@example.it"), QStringLiteral("Oggetto; rm -rf $HOME"), QStringLiteral("a\nb"),
                     QString()};
    EXPECT_EQ(ArgomentiClientePosta(m), (QStringList{"--utf8", "--subject", m.oggetto, "--body", "a\nb", "c@example.it"}));
    m.allegato = QStringLiteral("/tmp/fattura 1.pdf");
    EXPECT_EQ(ArgomentiClientePosta(m).mid(5, 2), (QStringList{"--attach", "/tmp/fattura 1.pdf"}));
    const QStringList p = ArgomentiProgrammaPosta(m, QStringLiteral("/tmp/testo.txt"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0], "-compose");
    EXPECT_EQ(p[1], "to='c@example.it',subject='Oggetto; rm -rf $HOME',message='/tmp/testo.txt',"
                    "attachment='/tmp/fattura 1.pdf'");
    // An apostrophe of the subject would close its quotes: it arrives as the typographic one, never dropped.
    m.oggetto = QStringLiteral("Conferma dell'ordine 'urgente'");
    EXPECT_TRUE(ArgomentiProgrammaPosta(m, QStringLiteral("/tmp/t.txt"))
                    .value(1)
                    .contains(QString::fromUtf8("subject='Conferma dell\u2019ordine \u2019urgente\u2019',message=")))
        << ArgomentiProgrammaPosta(m, QStringLiteral("/tmp/t.txt")).value(1).toStdString();
}

class Rubrica : public ConPiano {};

TEST_F(Rubrica, ElencoECelle) {
    auto parte = [](const QString& numero, const QString& nome, TipoConto tipo, const QString& tel,
                    const QString& cell, const QString& fax) {
        scriviVoce(numero, nome, tipo, NaturaConto::Patrimoniale, "00001", "00002", QStringLiteral("Milano"));
        auto& pc = sessione().pc;
        pc.r2.telefono = tel;
        pc.r2.cellulare = cell;
        pc.r2.fax = fax;
        pc.r2.indirizzo = QStringLiteral("Via Roma, 10");
        ASSERT_EQ(pc.put(numero, PutInserisciOSostituisci), 0);
    };
    parte("00060", "ROSSI & FIGLI", TipoConto::Cliente, "02 123", "", "");
    parte("00061", "ALFA SRL", TipoConto::Cliente, "", "333 1", "");
    parte("00062", "SOLO FAX", TipoConto::Cliente, "", "", "02 999");
    parte("00063", "BETA SPA", TipoConto::Fornitore, "06 1", "", "");

    QList<VoceRubrica> v;
    ASSERT_FALSE(ElencoRubrica(true, true, v));
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].nominativo, "ALFA SRL") << "in the name index's order";
    EXPECT_EQ(CelleRubrica(v[1]),
              (QStringList{"ROSSI & FIGLI", "02 123", "", "Milano", "Via Roma, 10", ""}));
    EXPECT_EQ(IntestazioniRubrica().size(), 6);
    ASSERT_FALSE(ElencoRubrica(false, true, v));
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0].nominativo, "BETA SPA");
    ASSERT_FALSE(ElencoRubrica(true, false, v));
    EXPECT_EQ(v.size(), 3) << "the e-mail list keeps every customer";
}

TEST(Etichette, Fogli) {
    EXPECT_EQ(FogliEtichette(7, 3, 2), 2);
    EXPECT_EQ(PostoDiEtichetta(6, 3, 2), (PostoEtichetta{1, 1, 1}));
    EXPECT_EQ(PostoDiEtichetta(5, 3, 2), (PostoEtichetta{0, 2, 3}));
    EXPECT_EQ(FogliEtichette(12, 3, 2), 2);
    EXPECT_EQ(FogliEtichette(111, 10, 11), 2);
    EXPECT_EQ(FogliEtichette(0, 3, 2), 0);
    const QList<QString> e = EtichetteNominativi({QStringLiteral("A"), QStringLiteral("B")}, 3);
    EXPECT_EQ(e, (QList<QString>{"A", "A", "A", "B", "B", "B"}));
    EXPECT_EQ(EtichettaNominativo("ROSSI", "", "Via Roma, 10", "20100", "Milano", "MI"),
              "ROSSI\nVia Roma, 10\n20100 Milano MI");
    EXPECT_EQ(EtichettaNominativo("ROSSI", "SNC", "Via X", "1", "C", "P").count(QLatin1Char('\n')), 3);
    EXPECT_EQ(EtichettaManuale({"a", "", "c", "", ""}), "a\n\nc\n\n");
    LayoutEtichette l;
    EXPECT_FLOAT_EQ(AltezzaFoglioTwips(l), 16839.9f);
    l.foglio = 4;
    l.altezzaFoglio = 100;
    EXPECT_FLOAT_EQ(AltezzaFoglioTwips(l), 5670.f);
}

TEST(Etichette, FileEtiAndataERitorno) {
    LayoutEtichette l;
    l.foglio = 4;
    l.altezzaFoglio = 700;
    l.colonne = 3;
    l.righe = 8;
    l.larghezza = 700;
    l.altezza = 371;
    l.margineAlto = 45;
    l.margineSinistro = 0;
    l.dimensione = 10.5;
    l.grassetto = true;
    l.allineamento = 7;
    l.testo = {QStringLiteral("Spett.le ditta"), QStringLiteral("Via Roma, 10"), QStringLiteral("Città più bella €"),
               QString(), QStringLiteral("fine")};
    const QByteArray f = ScriviLayoutEtichette(l);
    EXPECT_EQ(f.count("\r\n"), 20);
    EXPECT_TRUE(f.startsWith("4\r\n 700\r\n3\r\n8\r\n 700 \r\n 371 \r\n 45 \r\n 0 \r\nCourier New\r\n 10,5 \r\nTrue\r\nFalse"));
    EXPECT_TRUE(f.contains("Citt\xe0 pi\xf9 bella \x80")) << "Windows-1252";
    LayoutEtichette letto;
    ASSERT_EQ(LeggiLayoutEtichette(f, letto), 20);
    EXPECT_EQ(ScriviLayoutEtichette(letto), f);
    EXPECT_EQ(letto.testo[2], l.testo[2]);
    EXPECT_EQ(letto.altezza, 371);

    // A value its setting does not take stops the reading there: the lines before are applied, that line and
    // the rest keep what the window had, and nothing is said. So do a size that is no number, a sheet without
    // columns or rows and a custom sheet without height.
    LayoutEtichette prima;
    prima.testo = {QStringLiteral("uno"), QString(), QString(), QString(), QStringLiteral("cinque")};
    const QList<QByteArray> righeFile = f.split('\n'), righePrima = ScriviLayoutEtichette(prima).split('\n');
    for (const auto& [riga, valore] : {std::pair{2, "100"}, {4, " 10000 "}, {6, " 991 "}, {14, " 9 "}, {10, "Forse"},
                                       {1, " -1"}, {9, " nan "}, {9, " inf "}, {2, "0"}, {3, "0"}, {1, " 0"}}) {
        QList<QByteArray> righe = righeFile;
        righe[riga] = QByteArray(valore) + '\r';
        LayoutEtichette n = prima;
        EXPECT_EQ(LeggiLayoutEtichette(righe.join('\n'), n), riga) << riga << valore;
        const QList<QByteArray> lette = ScriviLayoutEtichette(n).split('\n');
        for (int i = 0; i < 20; ++i) EXPECT_EQ(lette[i], i < riga ? righeFile[i] : righePrima[i]) << riga << valore << " line " << i;
    }
    // A file that ends after the margins: the sheet, the grid, the sizes and the margins; font, alignment and text
    // as they were.
    {
        LayoutEtichette n = prima;
        EXPECT_EQ(LeggiLayoutEtichette(righeFile.mid(0, 8).join('\n'), n), 8);
        const QList<QByteArray> lette = ScriviLayoutEtichette(n).split('\n');
        for (int i = 0; i < 20; ++i) EXPECT_EQ(lette[i], i < 8 ? righeFile[i] : righePrima[i]) << i;
    }
    // A sheet it does not know chooses none (an A4 keeps its custom height at 0); the other lines are read.
    {
        QList<QByteArray> righe = righeFile;
        righe[0] = "7\r";
        LayoutEtichette n = prima;
        EXPECT_EQ(LeggiLayoutEtichette(righe.join('\n'), n), 20);
        EXPECT_EQ(n.foglio, 1);
        EXPECT_EQ(n.altezzaFoglio, 700);
        EXPECT_EQ(n.colonne, 3);
        EXPECT_EQ(n.testo[4], "fine");
        n.foglio = 4;
        EXPECT_EQ(ScriviLayoutEtichette(n), f);
    }
    // A known sheet other than the custom one sets the custom height to 0, as choosing it by hand does.
    {
        LayoutEtichette n = l;
        EXPECT_EQ(LeggiLayoutEtichette(QByteArray("2\r\n"), n), 1);
        EXPECT_EQ(n.foglio, 2);
        EXPECT_EQ(n.altezzaFoglio, 0);
        EXPECT_EQ(n.colonne, 3);
    }

    // Lines after the twentieth (a note another program left at the end) are no setting's: the twenty are read,
    // the fifth manual line from the twentieth, nothing past it.
    {
        LayoutEtichette n = prima;
        EXPECT_EQ(LeggiLayoutEtichette(f + "una nota\r\naltra\r\n", n), 20);
        EXPECT_EQ(ScriviLayoutEtichette(n), f);
        EXPECT_EQ(n.testo[4], "fine");
    }

    // Lines ended by LF alone read as those ended by CR LF; an A4 sheet keeps its custom height at 0.
    QByteArray soloLf = f;
    soloLf.replace("\r\n", "\n");
    soloLf.replace("4\n 700\n", "1\n 0\n");
    ASSERT_EQ(LeggiLayoutEtichette(soloLf, letto), 20);
    EXPECT_EQ(letto.foglio, 1);
    EXPECT_EQ(letto.testo[2], l.testo[2]);
    EXPECT_EQ(letto.testo[4], "fine");
}

}  // namespace
}  // namespace plimo::prova
