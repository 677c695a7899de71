#include "shell/ui/menu_popup_finestre.h"

#include "common/parametri_finestre.h"
#include "common/report/documento_report.h"
#include "base/servizi.h"
#include "common/ui/antep.h"
#include "common/ui/disegno_report.h"
#include "spreadsheet/ui/foglio.h"
#include "common/ui/menu_contesto.h"
#include "common/ui/registro_finestre.h"
#include "office/ui/carattere_selezione.h"
#include "shell/menu_popup.h"
#include "shell/ui/mdiform1.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

namespace plimo {

namespace {

FinestraScrittura* scrittura() {
    return dynamic_cast<FinestraScrittura*>(RegistroFinestre::istanza().finestra(QStringLiteral("ZQWRITE")));
}

// The notes window whose page was right-clicked last.
QWidget* notesAttuale() {
    for (const char* nome : {"NOTES", "NOTES2"}) {
        QWidget* w = RegistroFinestre::istanza().finestra(QString::fromLatin1(nome));
        auto* notes = dynamic_cast<FinestraNotes*>(w);
        if (notes && notes->paginaNotes(paginaNotes())) return w;
    }
    return nullptr;
}

// The window of kind T that holds `campo`, or nullptr.
template <class T>
QWidget* finestraCon(QWidget* campo) {
    for (QWidget* w = campo; w; w = w->parentWidget())
        if (dynamic_cast<T*>(w)) return w;
    return nullptr;
}

// The window that showed popup `nome`: the one holding the field right-clicked (or, for a popup shown by the
// program, the field with the focus); the spreadsheet's menu belongs to the one spreadsheet.
QWidget* finestraDelPopup(const QString& nome) {
    QWidget* campo = CampoDelMenuProprio() ? CampoDelMenuProprio() : QApplication::focusWidget();
    if (nome == QLatin1String("PopMenu6")) return finestraCon<FinestraScrittura>(campo);
    if (nome == QLatin1String("PopMenu7")) return finestraCon<FinestraNotes>(campo);
    if (nome == QLatin1String("PopMenu3")) return Foglio::istanza();
    return nullptr;
}

// A window still open: not deleted, not closed, not in the middle of its closing.
bool FinestraAperta(const QPointer<QWidget>& finestra) {
    if (!finestra || !finestra->isVisible()) return false;
    const auto* w = dynamic_cast<const FinestraScrittura*>(finestra.data());
    return !w || !w->inChiusura();
}

// The font dialog keeps what it showed last: an attribute that the selection mixes shows that.
CarattereScelto& dialogoCaratteri() {
    static CarattereScelto ultimo{QStringLiteral("Arial"), 10, false, false, false, false};
    return ultimo;
}

// "Font" of the notes, with its effects and colour: the dialog opens on the selection's attributes (where they
// are uniform), and whatever way it is closed its values are set on the selection.
void carattereNotes(QTextEdit* pagina) {
    static quint32 colore = 0;  // the dialog's colour, kept as its font
    CarattereDellaSelezione(*pagina, dialogoCaratteri(), &colore);
}

void comandoScrittura(FinestraScrittura* w, ComandoModifica comando) {
    if (w && w->VisualWriter1()) {
        w->VisualWriter1()->setFocus();
        EseguiComandoModifica(w->VisualWriter1(), comando);
    }
}

// Carries out `chiave` on the window `finestra` that showed the popup (a popup shown with none looks its window
// up by name).
void EseguiVoce(const QString& chiave, QWidget* finestra) {
    if (chiave.startsWith(QLatin1String("pop3"))) {
        EseguiVoceMenuFoglio(chiave);
        return;
    }
    FinestraScrittura* w = finestra ? dynamic_cast<FinestraScrittura*>(finestra) : scrittura();
    if (const QString campo = SegnapostoCampo(chiave); !campo.isEmpty()) {
        if (w && w->VisualWriter1()) w->inserisciCampo(campo);
        return;
    }
    auto* notes = dynamic_cast<FinestraNotes*>(finestra ? finestra : notesAttuale());
    QTextEdit* pagina = notes ? notes->paginaNotes(paginaNotes()) : nullptr;
    if (chiave == QLatin1String("pop6b")) { if (w) w->zqwrite_inserisci_immagine(); }
    else if (chiave == QLatin1String("pop6c")) { if (w) w->Inserisci_testo(); }
    else if (chiave == QLatin1String("pop6d")) comandoScrittura(w, ComandoModifica::Taglia);
    else if (chiave == QLatin1String("pop6e")) comandoScrittura(w, ComandoModifica::Copia);
    else if (chiave == QLatin1String("pop6f")) comandoScrittura(w, ComandoModifica::Incolla);
    else if (chiave == QLatin1String("pop6g")) { if (w && w->VisualWriter1()) w->VisualWriter1()->selectAll(); }
    else if (chiave == QLatin1String("pop6h")) { if (w) w->trovaSostituisci(1); }
    else if (chiave == QLatin1String("pop6i")) { if (w) w->trovaSostituisci(2); }
    else if (chiave == QLatin1String("pop6l")) { if (w) w->zqwrite_dialog1(); }
    else if (chiave == QLatin1String("pop6m")) MostraFinestraModale(QStringLiteral("WRITE5"));
    // The edit commands of the notes act on the page right-clicked, the control that had the focus when the
    // command was chosen, even if another window has taken the focus before the command runs.
    else if (chiave == QLatin1String("pop7a")) EseguiComandoModifica(pagina, ComandoModifica::Taglia);
    else if (chiave == QLatin1String("pop7b")) EseguiComandoModifica(pagina, ComandoModifica::Copia);
    else if (chiave == QLatin1String("pop7c")) EseguiComandoModifica(pagina, ComandoModifica::Incolla);
    else if (chiave == QLatin1String("pop7d")) EseguiComandoModifica(pagina, ComandoModifica::SelezionaTutto);
    else if (chiave == QLatin1String("pop7e")) { if (pagina) carattereNotes(pagina); }
    else if (chiave == QLatin1String("pop7f")) {
        if (pagina) {
            DocumentoReport doc;
            PreparaReport(doc);
            doc.testoRicco(HtmlDaStampare(*pagina->document()));
            doc.fineDocumento();
            ConcludiReport(doc, false);
        }
    }
    else if (chiave == QLatin1String("pop7g")) {
        const int tipo = TipoNotes(ParametriFinestreInUso().tipoNotes);
        if (tipo != 0) MostraFinestraModale(tipo == 1 ? QStringLiteral("PARNOTE1") : QStringLiteral("PARNOTE2"));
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
    // The command runs after the menu has closed: only on the window that showed the menu, and only while it
    // is still open (a window closed meanwhile, or being closed, gets nothing, and no other window takes it).
    // A popup shown with no window of its own has nothing to act on.
    const QPointer<QWidget> finestra = finestraDelPopup(nome);
    MostraPopup(menu, punto, [finestra](const QString& chiave) {
        if (FinestraAperta(finestra)) EseguiVoce(chiave, finestra.data());
    });
    return menu;
}

void MenuWrite() { MostraMenuPopup(QStringLiteral("PopMenu6"), QCursor::pos()); }
void MenuNotes() { MostraMenuPopup(QStringLiteral("PopMenu7"), QCursor::pos()); }

void EseguiVocePopup(const QString& chiave) { EseguiVoce(chiave, nullptr); }

}  // namespace plimo
