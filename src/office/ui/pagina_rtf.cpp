#include "office/ui/pagina_rtf.h"

#include "office/rtf.h"
#include "office/ui/documento_qt.h"

#include <QTextEdit>

namespace plimo {

QString RtfDellaPagina(const QTextEdit& pagina) {
    return QString::fromLatin1(ScriviRtf(LeggiDocumento(*pagina.document())));
}

void CaricaRtfNellaPagina(QTextEdit& pagina, const QString& rtf) {
    DocumentoTesto d;
    if (rtf.isEmpty() || !LeggiRtf(rtf.toLatin1(), d) || !RiempiDocumento(*pagina.document(), d)) pagina.clear();
}

}  // namespace plimo
