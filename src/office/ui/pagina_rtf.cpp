#include "office/ui/pagina_rtf.h"

#include "office/rtf.h"
#include "office/ui/documento_qt.h"

#include <QTextEdit>

namespace plimo {

QString RtfDellaPagina(const QTextEdit& pagina) {
    return QString::fromLatin1(ScriviRtf(LeggiDocumento(*pagina.document())));
}

void CaricaRtfNellaPagina(QTextEdit& pagina, const QString& rtf) {
    // A page was typed in this program and is saved again from what is shown: a long word is laid out slowly
    // rather than the page shown empty.
    LimitiDocumento limiti;
    limiti.caratteriParolaMassimi = limiti.caratteriParagrafoMassimi;
    DocumentoTesto d;
    if (rtf.isEmpty() || !LeggiRtf(rtf.toLatin1(), d, limiti) || !RiempiDocumento(*pagina.document(), d, limiti)) {
        pagina.clear();
        // An empty page is typed in the box's own font, not in that of the page shown before it.
        pagina.setCurrentCharFormat(QTextCharFormat());
    }
}

}  // namespace plimo
