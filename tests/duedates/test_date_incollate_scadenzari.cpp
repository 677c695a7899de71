// Dates pasted into the due-date entry as a bookkeeper copies them from elsewhere (a mail, a spreadsheet cell): a
// date between spaces with a line end, a date with dashes, a two-digit year with points. The dates saved are the
// dates pasted; a text that is no date leaves the field as it was.
#include "scadenzari_prova.h"

#include "banco_prova.h"
#include "common/ui/campi/campo_data.h"
#include "duedates/ui/REGSCA.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>

using namespace plimo;
using namespace plimo::prova;

namespace {

using DateIncollate = ConScadenzari;

// Enters `nome` as Tab does and pastes `testo` with Ctrl+V, the key carrying its control character.
void Incolla(BancoProva& banco, const char* nome, const QString& testo) {
    auto* campo = banco.campo<CampoData>(QLatin1String(nome));
    if (!campo) return;
    prova::MossaVerso(campo, Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QApplication::clipboard()->setText(testo);
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(campo, &e);
    }
}

TEST_F(DateIncollate, TheDatesPastedAreTheDatesSaved) {
    AssicuraApplicazioneFinestre();
    REGSCA finestra;
    BancoProva banco(finestra, servizi);
    banco.scrivi("text1", "Rossi Mario").esci("text1");
    banco.scrivi("text2", "45");
    Incolla(banco, "text3", QStringLiteral(" 16/12/2026 \n"));
    EXPECT_EQ(banco.testo("text3"), "16/12/2026");
    banco.esci("text3");
    banco.scrivi("text4", "100").esci("text4");
    Incolla(banco, "text5", QStringLiteral("15-01-2027"));
    EXPECT_EQ(banco.testo("text5"), "15/01/2027");
    // A text that is no date (a note copied with the date) is refused: the field stays as it was.
    QApplication::clipboard()->setText(QStringLiteral("scad. 20/01/2027"));
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(banco.campo("text5"), &e);
    }
    EXPECT_EQ(banco.testo("text5"), "15/01/2027");
    banco.esci("text5");
    QCoreApplication::processEvents();
    banco.premi("command1");
    const auto v = voci(Scadenzario::ClientiRimesseDirette);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dataFattura, "20261216");
    EXPECT_EQ(v[0].dataScadenza, "20270115");
    EXPECT_TRUE(servizi.messaggi.empty()) << banco.ultimoMessaggio().toStdString();
}

}  // namespace
