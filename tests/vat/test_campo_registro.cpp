// "Registro:" of the VAT windows takes a digit 1-9 whichever way it enters: typed, pasted with Shift+Insert or
// from the edit menu, dropped.
#include "registri_prova.h"
#include "banco_prova.h"

#include "vat/ui/LIQIVASR.h"
#include "vat/ui/STRIV.h"
#include "vat/ui/campi_rettifiche.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <memory>

using namespace plimo;
using namespace plimo::prova;

namespace {

// Offers the register field of three windows texts it must refuse and texts it must take, through
// Shift+Insert, paste() and a simulated drop, and compares what the field then shows. The steps
// run in the same order for each window and build on each other: the field opens with "1", a valid
// paste makes it "7", and the drops start from an emptied field.
class CampoRegistroProva : public RegistriProva {
protected:
    void SetUp() override {
        RegistriProva::SetUp();
        AssicuraApplicazioneFinestre();
        sessione().dataOdierna = QStringLiteral("15/03/2024");
    }
};

void Trascina(QLineEdit* campo, const QString& testo) {
    QMimeData dati;
    dati.setText(testo);
    const QPoint punto = campo->rect().center();
    // The three events go to the field whatever it answered to the one before, and sendEvent
    // returns once each is handled, so dati can live on the stack.
    QDragEnterEvent entra(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &entra);
    QDragMoveEvent muovi(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &muovi);
    QDropEvent lascia(QPointF(punto), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &lascia);
}

TEST_F(CampoRegistroProva, SoloUnaCifraDaUnoANoveEntraDaOgniVia) {
    struct Finestra {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> crea;
        const char* campo;
    };
    const Finestra finestre[] = {
        {"registro vendite", [] { return std::make_unique<STRIV>(); }, "Text1"},
        {"liquidazione di un registro", [] { return std::make_unique<LIQIVASR>(); }, "Text3"},
        {"campo dei registri", [] {
             // The field is tried here outside any program window: a plain widget holds it and, as
             // its parent, deletes it; the object name lets banco find it.
             auto w = std::make_unique<QWidget>();
             (new CampoRegistro(w.get()))->setObjectName(QStringLiteral("registro"));
             return w;
         }, "registro"},
    };
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        auto finestra = f.crea();
        BancoProva banco(*finestra, servizi_);
        auto* campo = banco.campo<QLineEdit>(QString::fromLatin1(f.campo));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        // Shift+Insert over the selected text.
        for (const char* rifiutato : {"x", "0", "-", "2a", "12", " "}) {
            // "2a" begins with a valid digit and must be refused whole: cut to "2" it would fail
            // the comparison with "1".
            QApplication::clipboard()->setText(QString::fromLatin1(rifiutato));
            campo->selectAll();
            banco.tasto(QString::fromLatin1(f.campo), Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(campo->text(), "1") << rifiutato;
        }
        QApplication::clipboard()->setText(QStringLiteral("7"));
        // Without the selection the 7 would be added to the "1" already there and not replace it.
        campo->selectAll();
        banco.tasto(QString::fromLatin1(f.campo), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(campo->text(), "7");
        // The edit menu's "Incolla".
        QApplication::clipboard()->setText(QStringLiteral("b"));
        campo->selectAll();
        campo->paste();
        EXPECT_EQ(campo->text(), "7");
        // A drop on the emptied field.
        campo->clear();
        Trascina(campo, QStringLiteral("z"));
        EXPECT_EQ(campo->text(), "");
        Trascina(campo, QStringLiteral("4"));
        EXPECT_EQ(campo->text(), "4");
    }
}

}  // namespace
