/*
 * Shows the chart as a tree, built once in the constructor, and copies the text of a clicked entry
 * to the clipboard. The items hold their own texts, so the node structure can go when the
 * constructor ends.
 */
#include "accounts/ui/LISTAPC.h"

#include "accounts/albero_conti.h"
#include "common/riportato.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plimo {

namespace {
// Depth-first: each new item is owned by its parent item and becomes the parent for its node's
// children.
void aggiungiFigli(QTreeWidgetItem* padre, const NodoAlbero& nodo) {
    for (const NodoAlbero& f : nodo.figli) aggiungiFigli(new QTreeWidgetItem(padre, {f.testo}), f);
}
}  // namespace

LISTAPC::LISTAPC(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Struttura piano dei conti"));
    TreeView1 = new QTreeWidget;
    TreeView1->setHeaderHidden(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(TreeView1);
    ErroreArchivio errore;
    const NodoAlbero radice = CostruisciAlberoConti(errore);
    (void)Riportato(errore);  // the tree shows what was read before the failure
    auto* r = new QTreeWidgetItem(TreeView1, {radice.testo});
    aggiungiFigli(r, radice);  // already in the order the tree keeps
    connect(TreeView1, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* item) {
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(item->text(0));
    });
}

}  // namespace plimo
