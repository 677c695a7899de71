// The program's file dialogs take the name their field shows, a double quote included: the toolkit's dialog read
// `lettera "x.zqw` as the list of the one name `x.zqw`. The name proposed, a name typed, a name wrapped in quotes,
// and for opening a name that is not there.
#include "base/servizi.h"
#include "common/ui/servizi_qt.h"

#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace plimo {
namespace {

// Runs `scegli` while the dialog it opens is answered: `nome` typed in its name field (left as the dialog
// proposes it when null) and Enter pressed; a dialog still open after that is cancelled. What the dialog's field
// showed when Enter was pressed goes into `mostrato`; a dialog that stayed open leaves in `restato` its folder's
// name and its field's text ("folder|name"), empty when it closed.
QString Rispondi(const std::function<QString()>& scegli, const QString* nome, QString& mostrato, QString& restato) {
    restato.clear();
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<DialogoFile*>(QApplication::activeModalWidget());
        if (!dialogo) {
            ADD_FAILURE() << "no file dialog";
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            return;
        }
        auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nome) campo->setText(*nome);
        mostrato = campo->text();
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(campo, &invio);
        if (dialogo->isVisible()) {
            restato = QDir(dialogo->directory()).dirName() + QLatin1Char('|') + campo->text();
            dialogo->reject();
        }
    });
    return scegli();
}

TEST(DialogoFileVirgolette, IlNomeMostratoEQuelloScelto) {
    prova::CartellaProva cartella;
    prova::ServiziProva scritti;
    ServiziQt qt;
    const QString virgolette = cartella.file(QStringLiteral("lettera \"x.zqw"));
    QFile f(virgolette);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString filtro = QStringLiteral("PlimoWrite (*.zqw)");
    QString mostrato;
    QString restato;

    // Saving: the name proposed as the dialog shows it, then names typed.
    EXPECT_EQ(Rispondi([&] { return qt.scegliFileDaSalvare(QStringLiteral("Salva"), virgolette, filtro); }, nullptr, mostrato, restato),
              virgolette);
    EXPECT_EQ(mostrato, "lettera \"x.zqw");
    const struct {
        const char* digitato;
        const char* scelto;
    } nomi[] = {
        {"altra \"lettera\" di prova.zqw", "altra \"lettera\" di prova.zqw"},
        {"\"tra virgolette.zqw\"", "tra virgolette.zqw"},
        {"semplice.zqw", "semplice.zqw"},
    };
    for (const auto& n : nomi) {
        const QString digitato = QString::fromUtf8(n.digitato);
        EXPECT_EQ(Rispondi([&] { return qt.scegliFileDaSalvare(QStringLiteral("Salva"), cartella.percorso(), filtro); },
                           &digitato, mostrato, restato),
                  cartella.file(QString::fromUtf8(n.scelto)))
            << n.digitato;
        EXPECT_TRUE(restato.isEmpty()) << restato.toStdString();
    }
    EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("x.zqw"))));

    // Opening: the file typed with its quote; one that is not there is said and the dialog stays.
    const QString typed = QStringLiteral("lettera \"x.zqw");
    EXPECT_EQ(Rispondi([&] { return qt.scegliFileDaAprire(QStringLiteral("Apri"), cartella.percorso(), filtro); }, &typed,
                       mostrato, restato),
              virgolette);
    EXPECT_TRUE(scritti.messaggi.empty());
    const QString manca = QStringLiteral("manca \"y.zqw");
    EXPECT_EQ(Rispondi([&] { return qt.scegliFileDaAprire(QStringLiteral("Apri"), cartella.percorso(), filtro); }, &manca,
                       mostrato, restato),
              QString());
    EXPECT_EQ(restato, QDir(cartella.percorso()).dirName() + QStringLiteral("|manca \"y.zqw"));
    ASSERT_EQ(scritti.messaggi.size(), 1u);
    EXPECT_TRUE(scritti.messaggi[0].testo.contains(QStringLiteral("manca \"y.zqw"))) << scritti.messaggi[0].testo.toStdString();
    EXPECT_EQ(scritti.messaggi[0].tipo, 48);

    // A folder named with a quote is opened, not chosen: the dialog stays on it with its name field empty.
    ASSERT_TRUE(QDir(cartella.percorso()).mkdir(QStringLiteral("cartella \"a")));
    const QString nomeCartella = QStringLiteral("cartella \"a");
    EXPECT_EQ(Rispondi([&] { return qt.scegliFileDaSalvare(QStringLiteral("Salva"), cartella.percorso(), filtro); }, &nomeCartella,
                       mostrato, restato),
              QString());
    EXPECT_EQ(restato, QStringLiteral("cartella \"a|"));
    EXPECT_EQ(scritti.messaggi.size(), 1u);
}

}  // namespace
}  // namespace plimo
