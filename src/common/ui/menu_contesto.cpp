#include "common/ui/menu_contesto.h"

#include "common/ui/campi/campo_data.h"
#include "common/ui/editor_ricco.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace plimo {

namespace {

struct VoceModifica {
    const char* chiave;
    const char* caption;
    ComandoModifica comando;
};

constexpr VoceModifica vociPopMenu1[] = {
    {"popa", "Taglia", ComandoModifica::Taglia},
    {"popb", "Copia", ComandoModifica::Copia},
    {"popc", "Incolla", ComandoModifica::Incolla},
    {"popd", "Seleziona tutto", ComandoModifica::SelezionaTutto},
};

// The text field that an event aimed at `o` belongs to (a text box receives its events on its viewport).
QWidget* campoDiTesto(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
        if (qobject_cast<QTextEdit*>(area) || qobject_cast<QPlainTextEdit*>(area)) return area;
    return nullptr;
}

class FiltroMenuContesto : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::ContextMenu) return false;
        QWidget* campo = campoDiTesto(o);
        if (!campo || campo->contextMenuPolicy() != Qt::DefaultContextMenu || !campo->isEnabled()) return false;
        campo->setFocus(Qt::MouseFocusReason);
        MostraMenuContesto(campo, static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
};

// The field whose right click is showing its window's own popup.
QPointer<QWidget>& campoDelMenuProprio() {
    static QPointer<QWidget> campo;
    return campo;
}

void tagliaOCopia(QWidget* campo, bool taglia) {
    QClipboard* appunti = QApplication::clipboard();
    appunti->clear();
    if (auto* riga = qobject_cast<QLineEdit*>(campo)) {
        appunti->setText(riga->selectedText());
        if (auto* data = qobject_cast<CampoData*>(riga); taglia && data)
            data->cancellaSelezione();  // over the whole date it leaves the year's empty date, as Ctrl+X
        else if (taglia && !riga->isReadOnly() && riga->hasSelectedText())
            riga->del();
    } else if (auto* testo = qobject_cast<QTextEdit*>(campo)) {
        if (testo->textCursor().hasSelection())
            testo->copy();
        else
            appunti->setText(QString());
        if (taglia && !testo->isReadOnly()) {
            // A cut in a rich page is a step measured as any other: what it leaves must still be storable.
            if (auto* ricco = qobject_cast<EditorRicco*>(testo))
                ricco->passoMisurato([ricco] { ricco->textCursor().removeSelectedText(); });
            else
                testo->textCursor().removeSelectedText();
        }
    } else if (auto* semplice = qobject_cast<QPlainTextEdit*>(campo)) {
        if (semplice->textCursor().hasSelection())
            semplice->copy();
        else
            appunti->setText(QString());
        if (taglia && !semplice->isReadOnly()) semplice->textCursor().removeSelectedText();
    }
}

}  // namespace

void InstallaMenuContesto() {
    static QPointer<QObject> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroMenuContesto(qApp);
    qApp->installEventFilter(filtro);
}

void MenuProprio(QWidget* campo, std::function<void()> mostra) {
    campo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(campo, &QWidget::customContextMenuRequested, campo, [campo, mostra = std::move(mostra)] {
        campo->setFocus(Qt::MouseFocusReason);
        const QPointer<QWidget> prima = campoDelMenuProprio();
        campoDelMenuProprio() = campo;
        mostra();
        campoDelMenuProprio() = prima;
    });
}

QWidget* CampoDelMenuProprio() { return campoDelMenuProprio(); }

void MostraPopup(QMenu* menu, const QPoint& punto, std::function<void(const QString& chiave)> esegui) {
    // The commands of the menu and of its submenus.
    std::function<void(QMenu*)> collega = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (QMenu* sotto = a->menu()) {
                collega(sotto);
                continue;
            }
            if (a->isSeparator()) continue;
            const QString chiave = a->objectName();
            // Queued: the menu's own handler returns (and the menu is gone) before the command runs.
            QObject::connect(a, &QAction::triggered, menu, [esegui, chiave] {
                QMetaObject::invokeMethod(qApp, [esegui, chiave] { esegui(chiave); }, Qt::QueuedConnection);
            });
        }
    };
    collega(menu);
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(punto);
}

QMenu* MostraMenuContesto(QWidget* campo, const QPoint& punto) {
    if (!campoDiTesto(campo)) return nullptr;
    // The field takes the focus, so that it is the active control when a command is chosen.
    campo->setFocus(Qt::MouseFocusReason);
    auto* menu = new QMenu(campo->window());
    menu->setObjectName(QStringLiteral("PopMenu1"));
    for (const VoceModifica& v : vociPopMenu1) {
        if (v.comando == ComandoModifica::SelezionaTutto) menu->addSeparator();
        menu->addAction(QString::fromUtf8(v.caption))->setObjectName(QString::fromUtf8(v.chiave));
    }
    // The command acts on the field right-clicked (the active control when it was chosen), not on whatever has
    // the focus when it runs: a window opened meanwhile keeps its fields; a field gone or hidden gets nothing.
    QPointer<QWidget> destinazione = campo;
    MostraPopup(menu, punto, [destinazione](const QString& chiave) {
        ComandoModifica comando;
        if (!ComandoDaChiave(chiave, comando) || !destinazione || !destinazione->isVisible()) return;
        EseguiComandoModifica(destinazione.data(), comando);
    });
    return menu;
}

void MenuContesto() {
    QWidget* campo = QApplication::focusWidget();
    if (campo) MostraMenuContesto(campo, QCursor::pos());
}

void EseguiComandoModifica(QWidget* campo, ComandoModifica comando) {
    campo = campoDiTesto(campo);
    if (!campo) return;
    switch (comando) {
    case ComandoModifica::Taglia: tagliaOCopia(campo, true); break;
    case ComandoModifica::Copia: tagliaOCopia(campo, false); break;
    case ComandoModifica::Incolla:
        // The box's own paste, the one its Ctrl+V takes: a text box keeps what the clipboard carries (formats,
        // tables, pictures) as far as the box takes it.
        if (auto* data = qobject_cast<CampoData*>(campo)) {
            if (!data->isReadOnly()) data->incolla();  // a whole date, or refused: see the date field
        } else if (auto* riga = qobject_cast<QLineEdit*>(campo)) {
            if (!QApplication::clipboard()->text().isEmpty()) riga->paste();
        } else if (auto* testo = qobject_cast<QTextEdit*>(campo)) {
            if (!testo->isReadOnly() && testo->canPaste()) testo->paste();
        } else if (auto* semplice = qobject_cast<QPlainTextEdit*>(campo)) {
            if (!semplice->isReadOnly() && semplice->canPaste()) semplice->paste();
        }
        break;
    case ComandoModifica::SelezionaTutto:
        if (auto* riga = qobject_cast<QLineEdit*>(campo)) riga->selectAll();
        else if (auto* testo = qobject_cast<QTextEdit*>(campo)) testo->selectAll();
        else if (auto* semplice = qobject_cast<QPlainTextEdit*>(campo)) semplice->selectAll();
        break;
    }
}

bool ComandoDaChiave(const QString& chiave, ComandoModifica& comando) {
    for (const VoceModifica& v : vociPopMenu1) {
        if (chiave == QLatin1String(v.chiave)) {
            comando = v.comando;
            return true;
        }
    }
    return false;
}

}  // namespace plimo
