/*
 * Opens real child windows inside the main window and compares its caption after each change of
 * title, state or window in front. The setup chooses company AB and year 2024 before it builds the
 * main window, then registers two factories from which MostraFinestra makes windows by name. The
 * test is one long sequence: each check depends on the windows and titles left by the steps before
 * it, and reads the caption after pending events have run.
 */
#include "finestre_prova.h"

#include "shell/programma.h"
#include "shell/ui/mdiform1.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace plimo {
namespace {

class TitoloPrincipaleTest : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2024"));
        principale_ = std::make_unique<MDIForm1>();
        // The action for the program's end is an empty one, so it does nothing in the test
        // process.
        principale_->impostaFineProgramma([] {});
        principale_->show();
        // Both factories give the same first title, "PlimoWrite", so the captions tell the two
        // windows apart only after the test renames them.
        for (const char* nome : {"ScritturaA", "ScritturaB"})
            registra(QString::fromLatin1(nome), [] {
                auto* w = new QWidget;
                w->setWindowTitle(QStringLiteral("PlimoWrite"));
                w->resize(200, 120);
                return w;
            });
    }
    void TearDown() override {
        // The main window goes before the base fixture is taken down, so it is destroyed while
        // what that fixture set up still stands.
        principale_.reset();
        FinestreProva::TearDown();
    }
    QString titolo() const { return principale_->windowTitle(); }

    std::unique_ptr<MDIForm1> principale_;
};

// Maximised, the caption names the window in front once, follows its title, and goes back to the program's own
// when the window closes.
TEST_F(TitoloPrincipaleTest, MaximisedTheCaptionNamesTheWindowInFrontOnce) {
    const QString proprio = TitoloProdotto();
    QWidget* a = MostraFinestra(QStringLiteral("ScritturaA"));
    ASSERT_NE(a, nullptr);
    auto* cornice = principale_->area()->activeSubWindow();
    ASSERT_NE(cornice, nullptr);
    cornice->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(titolo(), proprio + " - [PlimoWrite]");
    // The last title is set twice: a repeat must still give one bracketed name, not a second one
    // added to the first.
    for (const char* t : {"PlimoWrite (uno.zqw)", "PlimoWrite (due.zqw)", "PlimoWrite (due.zqw)"}) {
        a->setWindowTitle(QString::fromLatin1(t));
        QCoreApplication::processEvents();
        EXPECT_EQ(titolo(), proprio + " - [" + QString::fromLatin1(t) + "]");
    }

    // A second window comes to the front maximised: its name only.
    QWidget* b = MostraFinestra(QStringLiteral("ScritturaB"));
    ASSERT_NE(b, nullptr);
    b->setWindowTitle(QStringLiteral("PlimoWrite (tre.zqw)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(titolo(), proprio + " - [PlimoWrite (tre.zqw)]");
    principale_->area()->setActiveSubWindow(cornice);
    QCoreApplication::processEvents();
    EXPECT_EQ(titolo(), proprio + " - [PlimoWrite (due.zqw)]");

    // The first window is in front when it closes, so the second takes its place, still maximised,
    // and its "tre" title returns to the caption.
    cornice->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(titolo(), proprio + " - [PlimoWrite (tre.zqw)]");
    principale_->area()->activeSubWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(titolo(), proprio);

    // Not maximised, the caption stays the program's own.
    MostraFinestra(QStringLiteral("ScritturaA"))->setWindowTitle(QStringLiteral("PlimoWrite (uno.zqw)"));
    // The window is put in its normal state explicitly, so the check does not depend on the state
    // it was opened in.
    principale_->area()->activeSubWindow()->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(titolo(), proprio);
}

}  // namespace
}  // namespace plimo
