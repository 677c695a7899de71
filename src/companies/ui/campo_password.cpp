/*
 * Builds the masked field that the password windows share, limited to LunghezzaPassword
 * characters.
 */
#include "companies/ui/campo_password.h"

#include "companies/password.h"

namespace plimo {

QLineEdit* CampoPassword(QWidget* parent, const QString& nome) {
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    campo->setMaxLength(LunghezzaPassword);
    campo->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk.
    campo->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return campo;
}

}  // namespace plimo
