// "Font" of the notes popup, chosen with the keys after a right click on a page: the dialog offers the colour
// with the font, and both are set on the selection.
#include "finestre_prova.h"

#include "shell/ui/mdiform1.h"

#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace plimo {
namespace {

class CarattereNotes : public prova::FinestreProva {
protected:
    void SetUp() override {
        FinestreProva::SetUp();
        principale_ = std::make_unique<MDIForm1>();
        principale_->show();
    }
    void TearDown() override {
        principale_.reset();
        FinestreProva::TearDown();
    }

    // A right click on the page, then "Font" chosen in its popup with the arrows and Enter.
    static void FontDalMenu(QTextEdit* pagina) {
        QWidget* area = pagina->viewport();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(area, &clic);
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->objectName() == "PopMenu7" && m->isVisible()) menu = m;
        ASSERT_NE(menu, nullptr);
        prova::ScegliNelMenu(menu, QStringLiteral("Font"), true);
        prova::elabora();
    }

    static quint32 Colore(QTextEdit* pagina, int posizione) {
        QTextCursor c(pagina->document());
        c.setPosition(posizione);
        return c.charFormat().foreground().color().rgb() & 0xFFFFFFu;
    }

    std::unique_ptr<MDIForm1> principale_;
};

TEST_F(CarattereNotes, TheFontDialogOffersTheColourAndSetsItOnTheSelection) {
    QWidget* notes = MostraFinestra(QStringLiteral("NOTES"));
    ASSERT_NE(notes, nullptr);
    auto* pagina = notes->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
    ASSERT_NE(pagina, nullptr);
    pagina->setPlainText(QStringLiteral("Telefonare a Rossi"));
    pagina->selectAll();

    servizi_.caratteriScelti = {CarattereScelto{QStringLiteral("Monospace"), 12, false, false, false, false}};
    servizi_.coloriScelti = {0x0000C0};
    FontDalMenu(pagina);
    EXPECT_EQ(servizi_.sceltaCarattereEColore, 1);
    EXPECT_EQ(servizi_.sceltaCarattere, 0);
    for (int posizione : {1, 18}) {
        SCOPED_TRACE(posizione);
        EXPECT_EQ(Colore(pagina, posizione), 0x0000C0u);
        QTextCursor c(pagina->document());
        c.setPosition(posizione);
        EXPECT_EQ(c.charFormat().fontPointSize(), 12);
    }

    // Cancelled on part of the text: the colour the selection has throughout stays; the rest is untouched.
    QTextCursor parte(pagina->document());
    parte.setPosition(0);
    parte.setPosition(9, QTextCursor::KeepAnchor);
    pagina->setTextCursor(parte);
    QTextCharFormat rosso;
    rosso.setForeground(QColor(0xC0, 0, 0));
    parte.mergeCharFormat(rosso);
    FontDalMenu(pagina);
    EXPECT_EQ(servizi_.sceltaCarattereEColore, 2);
    EXPECT_EQ(Colore(pagina, 5), 0xC00000u);
    EXPECT_EQ(Colore(pagina, 15), 0x0000C0u);
}

}  // namespace
}  // namespace plimo
