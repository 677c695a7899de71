// The report windows that check a field when it is left: a wrong entry never holds "Annulla" nor the close box.
#include "schede_prova.h"

#include "banco_prova.h"
#include "reports/ui/REGBP.h"
#include "reports/ui/STEC.h"
#include "reports/ui/STGC.h"
#include "reports/ui/STSCHED.h"

#include <functional>
#include <memory>

using namespace plimo;
using namespace plimo::prova;
using namespace plimo::prova::schede;

namespace {

using AnnullaFinestre = ConSchede;

// Each window's checked field given a wrong entry, then "Annulla" or the close box: no beep, no message, the
// window closed.
TEST_F(AnnullaFinestre, AWrongEntryNeverHoldsAnnullaNorTheCloseBox) {
    AssicuraApplicazioneFinestre();
    struct Caso {
        const char* finestra;
        std::function<QWidget*()> crea;
        const char* campo;
        const char* errato;
    };
    const Caso casi[] = {
        {"STGC from-date", [] { return new STGC; }, "text1", "1"},
        {"STSCHED from-date", [] { return new STSCHED; }, "text2", "3102"},
        {"STSCHED account", [] { return new STSCHED; }, "text1", "Nessuno"},
        {"STEC party", [] { return new STEC; }, "text1", "Nessuno"},
        {"REGBP description", [] { return new REGBP; }, "text5", "Nessuno"},
    };
    for (const Caso& c : casi) {
        for (const bool chiusura : {false, true}) {
            SCOPED_TRACE(std::string(c.finestra) + (chiusura ? " close box" : " Annulla"));
            std::unique_ptr<QWidget> finestra(c.crea());
            BancoProva banco(*finestra, servizi);
            finestra->activateWindow();
            QCoreApplication::processEvents();
            banco.scrivi(QLatin1String(c.campo), QLatin1String(c.errato));
            servizi.beep_ = 0;
            servizi.messaggi.clear();
            if (chiusura) finestra->close();
            else banco.clicca(QStringLiteral("Command2"));
            QCoreApplication::processEvents();
            EXPECT_EQ(servizi.beep_, 0);
            EXPECT_TRUE(servizi.messaggi.empty()) << servizi.messaggi.front().testo.toStdString();
            EXPECT_FALSE(finestra->isVisible());
        }
    }
}

}  // namespace
