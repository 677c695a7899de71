/*
 * Lets a number format be picked or typed, with the text field as the one source of what is
 * applied. A click in the list copies the item's text there, where it can still be edited;
 * `conferma` does not look at the list.
 */
#include "spreadsheet/ui/fogliod2.h"

#include "common/foglio/foglio_dati.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace plimo {

fogliod2::fogliod2(FoglioDati& foglio, QWidget* parent) : DialogoFoglio(parent), foglio_(foglio) {
    setWindowTitle(QStringLiteral("Formato numero"));
    auto* l = new QVBoxLayout(this);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("LIst1"));
    list1_->addItems({QStringLiteral("general"), QStringLiteral("#"), QStringLiteral("0,0"), QStringLiteral("0,00"),
                      QStringLiteral("0,000"), QStringLiteral("#.###"), QStringLiteral("#.##0,0"),
                      QStringLiteral("#.##0,00")});
    auto* riga = new QHBoxLayout;
    auto* label1 = new QLabel(QStringLiteral("Formato "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setText(foglio_.formatoNumeroSelezione());
    riga->addWidget(label1);
    riga->addWidget(text1_);
    l->addWidget(list1_);
    l->addLayout(riga);
    aggiungiPulsanti(l);
    // Tied to the mouse click: moving through the list with the keys leaves the text as it was.
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { text1_->setText(item->text()); });
}

void fogliod2::conferma() {
    // The text goes over as it stands, untrimmed; an empty field hands over an empty format.
    foglio_.impostaFormatoNumeroSelezione(text1_->text());
    accept();
}

}  // namespace plimo
