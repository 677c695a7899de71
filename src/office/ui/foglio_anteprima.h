// The preview of the labels window's "Anteprima" tab: the first sheet of a report document drawn whole, as large
// as the tab lets it stand, on the grey of a preview.
#pragma once

#include "common/report/documento_report.h"

#include <QWidget>

namespace plimo {

class FoglioAnteprima : public QWidget {
    Q_OBJECT

public:
    explicit FoglioAnteprima(QWidget* parent = nullptr);
    // Shows the first page of `documento` (nothing but the grey when it has none).
    void mostra(DocumentoReport documento);
    const DocumentoReport& documento() const { return documento_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    DocumentoReport documento_;
};

}  // namespace plimo
