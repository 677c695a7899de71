#include "shell/ui/menu_popup_finestre.h"

#include "common/parametri_finestre.h"
#include "common/report/documento_report.h"
#include "base/servizi.h"
#include "common/ui/antep.h"
#include "spreadsheet/ui/foglio.h"
#include "common/ui/menu_contesto.h"
#include "common/ui/registro_finestre.h"
#include "office/ui/carattere_selezione.h"
#include "shell/menu_popup.h"
#include "shell/ui/mdiform1.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

namespace plimo {

namespace {

FinestraScrittura* scrittura() {
    return dynamic_cast<FinestraScrittura*>(RegistroFinestre::istanza().finestra(QStringLiteral("ZQWRITE")));
}

QTextEdit* paginaNotesAttuale() {
    for (const char* nome : {"NOTES", "NOTES2"}) {
        auto* notes = dynamic_cast<FinestraNotes*>(RegistroFinestre::istanza().finestra(QString::fromLatin1(nome)));
        if (!notes) continue;
        if (QTextEdit* pagina = notes->paginaNotes(paginaNotes())) return pagina;
    }
    return nullptr;
}

// The font dialog keeps what it showed last: an attribute that the selection mixes shows that.
CarattereScelto& dialogoCaratteri() {
    static CarattereScelto ultimo{QStringLiteral("Arial"), 10, false, false, false, false};
    return ultimo;
}

// "Font" of the notes: the dialog opens on the selection's attributes (where they are uniform), and whatever
// way it is closed its values are set on the selection.
void carattereNotes(QTextEdit* pagina) { CarattereDellaSelezione(*pagina, dialogoCaratteri()); }

void comandoScrittura(ComandoModifica comando) {
    if (FinestraScrittura* w = scrittura(); w && w->VisualWriter1()) {
        w->VisualWriter1()->setFocus();
        EseguiComandoModifica(w->VisualWriter1(), comando);
    }
}

}  // namespace

void FinestraScrittura::inserisciCampo(const QString& segnaposto) {
    VisualWriter1()->insertPlainText(segnaposto);
    VisualWriter1()->setFocus();
}

int& paginaNotes() {
    static int pagina = 0;
    return pagina;
}

QMenu* CostruisciMenuPopup(const QString& nome, QWidget* parent) {
    const MenuPopup* tabella = TrovaMenuPopup(nome);
    if (!tabella) return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(nome);
    for (const VoceMenu& v : tabella->voci) {
        switch (v.tipo) {
        case TipoVoce::Separatore: menu->addSeparator(); break;
        case TipoVoce::Sottomenu:
            if (QMenu* sotto = CostruisciMenuPopup(v.sottomenu, menu)) {
                sotto->setTitle(v.caption);
                menu->addMenu(sotto);
            }
            break;
        case TipoVoce::Comando: menu->addAction(v.caption)->setObjectName(v.chiave); break;
        }
    }
    return menu;
}

QMenu* MostraMenuPopup(const QString& nome, const QPoint& punto) {
    QWidget* sopra = QApplication::activeWindow();
    if (!sopra) sopra = MDIForm1::istanza();
    QMenu* menu = CostruisciMenuPopup(nome, sopra);
    if (!menu) return nullptr;
    MostraPopup(menu, punto, EseguiVocePopup);
    return menu;
}

void MenuWrite() { MostraMenuPopup(QStringLiteral("PopMenu6"), QCursor::pos()); }
void MenuNotes() { MostraMenuPopup(QStringLiteral("PopMenu7"), QCursor::pos()); }

void EseguiVocePopup(const QString& chiave) {
    if (chiave.startsWith(QLatin1String("pop3"))) {
        EseguiVoceMenuFoglio(chiave);
        return;
    }
    if (const QString campo = SegnapostoCampo(chiave); !campo.isEmpty()) {
        if (FinestraScrittura* w = scrittura(); w && w->VisualWriter1()) w->inserisciCampo(campo);
        return;
    }
    FinestraScrittura* w = scrittura();
    if (chiave == QLatin1String("pop6b")) { if (w) w->zqwrite_inserisci_immagine(); }
    else if (chiave == QLatin1String("pop6c")) { if (w) w->Inserisci_testo(); }
    else if (chiave == QLatin1String("pop6d")) comandoScrittura(ComandoModifica::Taglia);
    else if (chiave == QLatin1String("pop6e")) comandoScrittura(ComandoModifica::Copia);
    else if (chiave == QLatin1String("pop6f")) comandoScrittura(ComandoModifica::Incolla);
    else if (chiave == QLatin1String("pop6g")) { if (w && w->VisualWriter1()) w->VisualWriter1()->selectAll(); }
    else if (chiave == QLatin1String("pop6h")) { if (w) w->trovaSostituisci(1); }
    else if (chiave == QLatin1String("pop6i")) { if (w) w->trovaSostituisci(2); }
    else if (chiave == QLatin1String("pop6l")) { if (w) w->zqwrite_dialog1(); }
    else if (chiave == QLatin1String("pop6m")) MostraFinestraModale(QStringLiteral("WRITE5"));
    else if (chiave == QLatin1String("pop7a")) EseguiComandoModifica(QApplication::focusWidget(), ComandoModifica::Taglia);
    else if (chiave == QLatin1String("pop7b")) EseguiComandoModifica(QApplication::focusWidget(), ComandoModifica::Copia);
    else if (chiave == QLatin1String("pop7c")) EseguiComandoModifica(QApplication::focusWidget(), ComandoModifica::Incolla);
    else if (chiave == QLatin1String("pop7d")) EseguiComandoModifica(QApplication::focusWidget(), ComandoModifica::SelezionaTutto);
    else if (chiave == QLatin1String("pop7e")) { if (QTextEdit* p = paginaNotesAttuale()) carattereNotes(p); }
    else if (chiave == QLatin1String("pop7f")) {
        if (QTextEdit* p = paginaNotesAttuale()) {
            DocumentoReport doc;
            PreparaReport(doc);
            doc.testoRicco(p->toHtml());
            doc.fineDocumento();
            ConcludiReport(doc, false);
        }
    }
    else if (chiave == QLatin1String("pop7g")) {
        const int tipo = TipoNotes(ParametriFinestreInUso().tipoNotes);
        if (tipo != 0) MostraFinestraModale(tipo == 1 ? QStringLiteral("PARNOTE1") : QStringLiteral("PARNOTE2"));
    }
}

}  // namespace plimo
