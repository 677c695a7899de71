// A one-line field for a password: at most 15 characters, each shown as "*".
#pragma once

#include <QLineEdit>

namespace plimo {

QLineEdit* CampoPassword(QWidget* parent, const QString& nome);

}  // namespace plimo
