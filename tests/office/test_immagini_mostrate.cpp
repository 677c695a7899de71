// Large pictures of a notecard and of an agenda day, pasted and stored, are on the screen again whenever their
// page is shown again: after a change of card by its tab, after a change of day by the scroll bar's arrows.
// What is checked is what the window system was given to show, not a fresh paint of the box.
#include "banco_prova.h"
#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "servizi_prova.h"
#include "common/ui/registro_finestre.h"
#include "office/ui/AGENDA.h"
#include "office/ui/NOTES2.h"
#include "shell/ui/tabella_finestre.h"

#include <QBuffer>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace plimo::prova {
namespace {

class ImmaginiMostrate : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraFinestre();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(true);
    }
    void TearDown() override {
        ChiudiFinestreProva();
        RegistroFinestre::istanza().impostaModaleSenzaAttesa(false);
    }
    // A photograph larger than the editor keeps it (red, with darker stripes), pasted into the box as JPEG
    // bytes.
    static void incollaFoto(QTextEdit* box) {
        QImage foto(2600, 1700, QImage::Format_RGB32);
        foto.fill(qRgb(230, 10, 10));
        {
            QPainter p(&foto);
            for (int x = 0; x < foto.width(); x += 40) p.fillRect(x, 0, 3, foto.height(), QColor(150, 0, 0));
        }
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(foto.save(&b, "JPEG", 90));
        box->setFocus();
        auto* dati = new QMimeData;
        dati->setData(QStringLiteral("image/jpeg"), jpeg);
        QGuiApplication::clipboard()->setMimeData(dati);
        QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &incolla);
    }
    // The points of the box's viewport that the screen shows red, as last handed to the window system.
    static int rossiSulloSchermo(QTextEdit* box) {
        QCoreApplication::processEvents();
        QWidget* vista = box->viewport();
        QWidget* alto = vista->window();
        const QPoint dove = vista->mapTo(alto, QPoint(0, 0));
        const QImage schermo = alto->windowHandle()->screen()
                                   ->grabWindow(alto->winId(), dove.x(), dove.y(), vista->width(), vista->height())
                                   .toImage();
        int rossi = 0;
        for (int y = 0; y < schermo.height(); ++y)
            for (int x = 0; x < schermo.width(); ++x) {
                const QRgb p = schermo.pixel(x, y);
                rossi += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            }
        return rossi;
    }
    // The red points once the screen shows what `atteso` asks of them, or after three seconds: the editor lays
    // a large page out and paints it a piece at a time while the events run.
    static int rossiQuando(QTextEdit* box, const std::function<bool(int)>& atteso) {
        QDeadlineTimer limite(3000);
        int rossi = rossiSulloSchermo(box);
        while (!atteso(rossi) && !limite.hasExpired()) {
            QEventLoop attesa;
            QTimer::singleShot(20, &attesa, &QEventLoop::quit);
            attesa.exec();
            rossi = rossiSulloSchermo(box);
        }
        return rossi;
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

TEST_F(ImmaginiMostrate, DopoIlCambioDiScheda) {
    NOTES2::ultimaSchedaNotes() = 0;  // the window opens on the first card, whatever a test before left
    auto* w = dynamic_cast<NOTES2*>(MostraFinestra(QStringLiteral("NOTES2")));
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
    auto* schede = w->findChild<QTabBar*>(QStringLiteral("vaTabPro1"));
    ASSERT_TRUE(box && schede);
    incollaFoto(box);
    const int mostrati = rossiSulloSchermo(box);
    ASSERT_GT(mostrati, box->viewport()->width() * box->viewport()->height() / 2);
    ClicDelMouse(schede, schede->tabRect(1).center());
    ASSERT_EQ(schede->currentIndex(), 1);
    EXPECT_EQ(rossiQuando(box, [](int n) { return n == 0; }), 0);
    ClicDelMouse(schede, schede->tabRect(0).center());
    EXPECT_GT(rossiQuando(box, [&](int n) { return n > mostrati * 9 / 10; }), mostrati * 9 / 10);
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
}

TEST_F(ImmaginiMostrate, DopoIlCambioDiGiorno) {
    auto* w = dynamic_cast<AGENDA*>(MostraFinestra(QStringLiteral("AGENDA")));
    ASSERT_NE(w, nullptr);
    QTextEdit* box = w->RichTextBox1();
    QScrollBar* giorni = w->HPScroll();
    incollaFoto(box);
    const int mostrati = rossiSulloSchermo(box);
    ASSERT_GT(mostrati, box->viewport()->width() * box->viewport()->height() / 2);
    const int oggi = giorni->value();
    // The arrows at the two ends of the scroll bar: 30 days on, then back.
    ClicDelMouse(giorni, QPoint(giorni->width() - 4, giorni->height() / 2));
    ASSERT_EQ(giorni->value(), oggi + 30);
    EXPECT_EQ(rossiQuando(box, [](int n) { return n == 0; }), 0);
    ClicDelMouse(giorni, QPoint(4, giorni->height() / 2));
    ASSERT_EQ(giorni->value(), oggi);
    EXPECT_GT(rossiQuando(box, [&](int n) { return n > mostrati * 9 / 10; }), mostrati * 9 / 10);
    EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.back().testo.toStdString();
}

}  // namespace
}  // namespace plimo::prova
