// Qt's own buttons and file dialog in Italian once the program loads Qt's translations; the save dialog of a
// folder proposes no name.
#include "common/ui/servizi_qt.h"
#include "common/ui/traduzioni_qt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace plimo {
namespace {

// Takes its text by value because remove edits it in place: "&Annulla" becomes "Annulla". The
// checks then do not depend on which letter a translation makes the shortcut.
QString senzaAcceleratore(QString testo) { return testo.remove(u'&'); }

// Each test loads the translations in SetUp, before it builds any widget, and the pointer frees
// them when the fixture is destroyed.
class TraduzioniQt : public ::testing::Test {
protected:
    void SetUp() override {
        traduzione_.reset(CaricaTraduzioniQt());
        // A fatal failure here makes GoogleTest skip the test body, so a missing translation is
        // reported by its package and not as a string of wrong texts.
        ASSERT_NE(traduzione_, nullptr) << "qtbase_it.qm (qt6-translations-l10n) is not installed";
    }
    // Deleting the translations takes them away: the other tests see Qt as they found it.
    std::unique_ptr<QTranslator> traduzione_;
};

TEST_F(TraduzioniQt, PulsantiEDialogoDeiFileInItaliano) {
    QDialogButtonBox pulsanti(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                              QDialogButtonBox::No);
    EXPECT_EQ(senzaAcceleratore(pulsanti.button(QDialogButtonBox::Save)->text()), "Salva");
    EXPECT_EQ(senzaAcceleratore(pulsanti.button(QDialogButtonBox::Cancel)->text()), "Annulla");
    EXPECT_EQ(senzaAcceleratore(pulsanti.button(QDialogButtonBox::Yes)->text()), "Sì");

    QTemporaryDir cartella;
    QFileDialog dialogo;
    // Qt's own dialog is asked for before anything else, because the buttons searched below are
    // child widgets that a native dialog would not have.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    PreparaDialogoSalvataggio(dialogo, "Salva", cartella.path() + "/", "File PDF (*.pdf)");
    QStringList testi;
    for (auto* b : dialogo.findChildren<QPushButton*>()) testi << senzaAcceleratore(b->text());
    EXPECT_TRUE(testi.contains("Salva")) << testi.join(", ").toStdString();
    EXPECT_TRUE(testi.contains("Annulla")) << testi.join(", ").toStdString();
}

TEST_F(TraduzioniQt, IlDialogoDiSalvataggioNonProponeNomiPerUnaCartella) {
    QTemporaryDir cartella;
    struct Caso {
        QString proposta, cartella, nome;
    };
    // For "Documenti", which does not exist, the dialog is to stand on the temporary folder above
    // it, and the missing part must not turn into a proposed name.
    const Caso casi[] = {
        {cartella.path() + "/", cartella.path(), ""},                             // a folder
        {cartella.path(), cartella.path(), ""},                                   // an existing folder
        {cartella.path() + "/Documenti/", cartella.path(), ""},                   // a folder not there
        {cartella.path() + "/Foglio1.xlsx", cartella.path(), "Foglio1.xlsx"},     // a file's name
    };
    for (const Caso& c : casi) {
        QFileDialog dialogo;
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        PreparaDialogoSalvataggio(dialogo, "Salva", c.proposta, "File PDF (*.pdf)");
        auto* nome = dialogo.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->text(), c.nome) << c.proposta.toStdString();
        // Canonical paths resolve symbolic links, so a temporary folder reached through a link
        // still compares equal.
        EXPECT_EQ(QDir(dialogo.directory()).canonicalPath(), QDir(c.cartella).canonicalPath()) << c.proposta.toStdString();
    }
}

}  // namespace
}  // namespace plimo
