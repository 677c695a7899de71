// The two looks of the payment conditions window as the program opens them: the ordinary one takes the main
// window's background picture when the parameters choose a style; the alternative one never takes it.
#include "scadenzari_prova.h"

#include "banco_prova.h"
#include "common/ui/registro_finestre.h"
#include "shell/ui/tabella_finestre.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>

using namespace plimo;
using namespace plimo::prova;

namespace {

using AspettoCondizioni = ConScadenzari;

// How many pixels of `finestra`, as drawn, have the colour `colore`.
int PuntiDelColore(QWidget* finestra, const QColor& colore) {
    const QImage immagine = finestra->grab().toImage();
    int punti = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (immagine.pixelColor(x, y) == colore) ++punti;
    return punti;
}

}  // namespace

TEST_F(AspettoCondizioni, OnlyTheOrdinaryLookTakesTheBackground) {
    AssicuraApplicazioneFinestre();
    RegistraFinestre();
    const QColor colore(255, 0, 0);
    QPixmap sfondo(64, 600);
    sfondo.fill(colore);
    RegistroFinestre::istanza().impostaSfondo(sfondo);
    sessione().param.r.stileSfondo = 1;
    struct Ripristina {
        ~Ripristina() {
            RegistroFinestre::istanza().impostaSfondo({});
            sessione().param.r.stileSfondo = 0;
        }
    } ripristina;
    const struct {
        const char* nome;
        const char* gruppi;  // the names of the four groups' frames, less their number
        bool sfondo;
    } finestre[] = {{"REGPAG", "Image", true}, {"REGPAG2", "Frame", false}};
    for (const auto& f : finestre) {
        SCOPED_TRACE(f.nome);
        QWidget* finestra = MostraFinestra(QString::fromLatin1(f.nome));
        ASSERT_NE(finestra, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(PuntiDelColore(finestra, colore) > 0, f.sfondo);
        for (int g = 1; g <= 4; ++g)
            EXPECT_NE(finestra->findChild<QGroupBox*>(QString::fromLatin1(f.gruppi) + QString::number(g)), nullptr);
        ChiudiFinestra(finestra);
        QCoreApplication::processEvents();
    }
    // Without a style chosen the ordinary look takes none either.
    sessione().param.r.stileSfondo = 0;
    QWidget* finestra = MostraFinestra(QStringLiteral("REGPAG"));
    ASSERT_NE(finestra, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(PuntiDelColore(finestra, colore), 0);
    ChiudiFinestra(finestra);
    QCoreApplication::processEvents();
}
