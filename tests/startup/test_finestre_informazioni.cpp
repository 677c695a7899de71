// The show-once information windows of the company choice stand centred on the screen, not at the corner of the
// smaller choice they open over.
#include "avvio_prova.h"

#include "common/ui/kit/dimensioni.h"
#include "companies/ui/info5.h"
#include "companies/ui/scelta.h"
#include "companies/ui/sugger6.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace plimo;

namespace {

TEST(FinestreInformazioni, CentrateSulloSchermoNonSullaScelta) {
    prova::AziendaDiProva installazione;
    prova::FinestraProva principale;
    SCELTA scelta;
    scelta.show();
    const QRect schermo = kit::Schermo(&scelta);
    // The choice is moved off centre, so that a window centred over its parent would not pass for
    // one centred on the screen.
    scelta.move(schermo.topLeft() + QPoint(schermo.width() / 3, schermo.height() / 3));
    QCoreApplication::processEvents();

    std::unique_ptr<QDialog> finestre[] = {std::make_unique<SUGGER6>(&scelta), std::make_unique<INFO5>(&scelta)};
    for (const auto& f : finestre) {
        SCOPED_TRACE(f->objectName().toStdString());
        PreparaInformazione(*f, true);
        // pos() includes the window frame but size() does not. The frame's thickness is taken from
        // the choice, which is on show, and added to get the outer rectangle.
        const QRect fuori(f->pos(), f->size() + (scelta.frameGeometry().size() - scelta.size()));
        EXPECT_TRUE(schermo.contains(fuori)) << fuori.x() << "," << fuori.y();
        // One pixel is allowed because centring in whole pixels rounds when the sizes differ by an
        // odd number.
        EXPECT_LE(std::abs(fuori.center().x() - schermo.center().x()), 1);
        EXPECT_LE(std::abs(fuori.center().y() - schermo.center().y()), 1);
        EXPECT_NE(f->pos(), scelta.pos());
    }
}

}  // namespace
