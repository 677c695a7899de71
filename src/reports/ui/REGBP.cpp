#include "reports/ui/REGBP.h"

#include "base/servizi.h"
#include "common/riportato.h"
#include "common/ui/campi/campo_data.h"
#include "common/ui/campi/campo_importo.h"
#include "common/ui/campi/tasti_campo_conto.h"
#include "common/ui/kit/modulo.h"

#include <QTimer>
#include <QPushButton>

namespace plimo {

namespace {

const char* const NomiMesi[] = {"Gennaio:", "Febbraio:", "Marzo:",     "Aprile:",  "Maggio:",   "Giugno:",
                                "Luglio:",  "Agosto:",   "Settembre:", "Ottobre:", "Novembre:", "Dicembre:"};
}  // namespace

REGBP::REGBP(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Registrazione dati bilancio previsionale"));
    kit::Modulo modulo(this);
    text5 = modulo.riga<CampoConto>(QStringLiteral("Descrizione"), QStringLiteral("Label1"), QStringLiteral("text5"), 30);
    for (int m = 0; m < 12; ++m) {
        text1[m] = modulo.riga<CampoImporto>(QString::fromUtf8(NomiMesi[m]), QStringLiteral("Label2(%1)").arg(m + 1),
                                             QStringLiteral("text1(%1)").arg(m + 1));
        text1[m]->impostaCifreIntere(8);
        text1[m]->impostaNegativi(true);
        text1[m]->impostaImporto(Importo());
    }
    auto pulsanti = kit::OkAnnulla(this, {QStringLiteral("&Registra"), QStringLiteral("command1"),
                                          QStringLiteral("&Annulla"), QStringLiteral("Command2")});
    command1 = pulsanti.ok;
    Command2 = pulsanti.annulla;
    modulo.rigaIntera(pulsanti.riga);
    CollegaRicercheConto(*text5, TipoCampoConto::Sottoconto, true, [this] { verifica(); });
    // Every description starts from twelve zeros: what was typed for an account is kept only until the user comes
    // back to the description. Leaving it reads the account's budget.
    kit::AllEntrata(text5, [this] {
        conto_.clear();
        descrizione_.clear();
        mostra({});
    });
    kit::AllUscita(text5, [this] { verifica(); });
    connect(command1, &QPushButton::clicked, this, &REGBP::registra);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void REGBP::rifiuta() {
    servizi().beep();
    text5->setFocus();
    // Once the focus change under way has settled, the description takes it back.
    QTimer::singleShot(0, text5, [campo = text5] { campo->setFocus(); });
}

void REGBP::mostra(const ImportiMesi& mesi) {
    for (int m = 0; m < 12; ++m) text1[m]->impostaImporto(mesi[m]);
}

bool REGBP::verifica() {
    const QString testo = text5->text();
    if (!conto_.isEmpty() && testo == descrizione_) return true;  // the same account: typed amounts stay
    conto_.clear();
    descrizione_.clear();
    mostra({});
    if (testo.isEmpty()) return false;
    const ContoBudget c = CercaContoBudget(testo);
    (void)Riportato(c.lettura.errore);
    if (c.lettura != Lettura::Trovato || !c.ammesso) {
        rifiuta();
        return false;
    }
    ImportiMesi mesi;
    const EsitoRicerca l = LeggiBudget(c.conto, mesi);
    if (Riportato(l.errore)) return false;
    conto_ = c.conto;
    descrizione_ = testo;
    mostra(mesi);
    return true;
}

void REGBP::registra() {
    if (text5->text().isEmpty()) return;
    if (!verifica()) return;  // refused with a beep, the focus back on the description
    ImportiMesi mesi;
    for (int m = 0; m < 12; ++m) {
        if (!LeggiImporto(text1[m], mesi[m])) return;  // the field keeps it, for the user to mend
    }
    if (Riportato(ScriviBudget(conto_, mesi))) return;  // the window keeps what was typed
    conto_.clear();
    descrizione_.clear();
    text5->clear();
    mostra({});
    text5->setFocus();
}

}  // namespace plimo
