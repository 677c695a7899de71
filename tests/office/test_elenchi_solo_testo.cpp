// A save as plain text of a document with lists asks first, naming the lists' marks it drops, as a save that
// drops links does: "No" writes nothing, "Yes" writes the lists' words. A document without lists asks nothing,
// and neither does an own document with lists.
#include "scrittura_prova.h"

#include "banco_prova.h"
#include "office/ui/ZQWRITE.h"

#include <QFile>
#include <QTextEdit>

#include <optional>

namespace plimo::prova {
namespace {

class ElenchiSoloTesto : public ConScrittura {};

TEST_F(ElenchiSoloTesto, SalvataggioChiedePrimaDiPerderePuntiENumeri) {
    const QByteArray dueElenchi = "<html><body><p>Ordine</p><ul><li>Penne</li><li>Matite</li></ul>"
                                  "<ol><li>Primo</li><li>Secondo</li></ol></body></html>";
    const QByteArray unElencoETabella = "<html><body><ol><li>Primo</li></ol><table><tr><td>Penne</td></tr></table>"
                                        "</body></html>";
    const QString due = QStringLiteral(
        "Il formato Solo testo non conserva i punti o i numeri di 2 elenchi (ne resta il testo).\n\rVuoi salvare?");
    const QString unoETabella = QStringLiteral(
        "Il formato Solo testo non conserva la forma della tabella (ne resta il testo) e i punti o i numeri "
        "dell'elenco (ne resta il testo).\n\rVuoi salvare?");
    const struct {
        const char* nome;
        QByteArray html;
        std::optional<int> risposta;  // none: no question
        QString domanda;
        bool scritto;
    } casi[] = {{"elenchi.txt", dueElenchi, 7, due, false},
                {"elenchi.txt", dueElenchi, 6, due, true},
                {"tabella.txt", unElencoETabella, 6, unoETabella, true},
                {"elenchi.zqw", dueElenchi, {}, {}, true},
                {"semplice.txt", "<html><body><p>Ordine</p><p>Penne</p></body></html>", {}, {}, true}};
    ZQWRITE* w = dynamic_cast<ZQWRITE*>(MostraFinestra(QStringLiteral("ZQWRITE")));
    ASSERT_NE(w, nullptr);
    BancoProva banco(*w, servizi);
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.risposta.value_or(0)));
        scriviFile("aperto.htm", c.html);
        servizi.fileScelti = {file("aperto.htm")};
        banco.premi("CSCmdBtn2");
        banco.tasto("VisualWriter1", Qt::Key_End, Qt::ControlModifier).digita("VisualWriter1", " fine");
        ASSERT_TRUE(w->testoVariato());
        servizi.messaggi.clear();
        if (c.risposta) servizi.risposte = {*c.risposta};
        servizi.fileScelti = {file(c.nome)};
        banco.premi("CSCmdBtn3");
        if (c.risposta) {
            ASSERT_EQ(servizi.messaggi.size(), 1u);
            EXPECT_EQ(servizi.messaggi[0].testo, c.domanda);
        } else {
            EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
        }
        EXPECT_EQ(QFile::exists(file(c.nome)), c.scritto);
        EXPECT_EQ(w->testoVariato(), !c.scritto);
        if (c.scritto && QString::fromLatin1(c.nome).endsWith(QLatin1String(".txt"))) {
            QFile letto(file(c.nome));
            ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(letto.readAll()).contains(QLatin1String("Penne")));
        }
        QFile::remove(file(c.nome));
        servizi.risposte = {7};  // the question on the changed text before the next opening: No
    }
}

}  // namespace
}  // namespace plimo::prova
