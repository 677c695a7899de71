// A rich-text box as the office archives keep its page: its contents as an RTF document, and an RTF document
// put back into it (an empty or unreadable one empties the box).
#pragma once

#include <QString>

class QTextEdit;

namespace plimo {

QString RtfDellaPagina(const QTextEdit& pagina);
void CaricaRtfNellaPagina(QTextEdit& pagina, const QString& rtf);

}  // namespace plimo
