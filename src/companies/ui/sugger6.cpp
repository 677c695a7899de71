/*
 * Builds a modal window from a read-only note, a check box and an OK button, and routes the button
 * to the handler that ends the dialog. The tick is looked at only in that handler. Closing the
 * window any other way stores nothing, even with the box ticked.
 */
#include "companies/ui/sugger6.h"

#include "common/ui/kit/scelte.h"
#include "companies/informazioni.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimo {

SUGGER6::SUGGER6(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SUGGER6"));
    setWindowTitle(QStringLiteral("Informazioni upgrade"));
    setModal(true);
    auto* text1 = new QPlainTextEdit(this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setReadOnly(true);
    // Set after setReadOnly, which replaces these flags with its own; in the other order the
    // keyboard selection could be lost.
    text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text1->setPlainText(TestoNotaAggiornamento().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The note scrolls: the window asks for room to read it and gives way on a small screen.
    text1->setMinimumSize(320, 120);
    resize(680, 540);
    check1_ = kit::Casella(this, QStringLiteral("Non mostrare più in futuro"), QStringLiteral("Check1"));
    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setDefault(true);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(text1);
    colonna->addWidget(check1_);
    colonna->addWidget(command1, 0, Qt::AlignRight);
    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });
}

void SUGGER6::command1_Click() {
    // Stored before accept() ends the dialog. An unticked box makes no call.
    if (check1_->isChecked()) NonMostrarePiu(Informazione::Sugger6);
    accept();
}

}  // namespace plimo
