// The document of a party's notes: a stored <img> or link never pulls in a local file or anything else.
#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace plimo {

class DocumentoNote : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

}  // namespace plimo
