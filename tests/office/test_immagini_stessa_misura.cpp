// Two different pictures of the same number of bytes on one page, stored at every change: each is written as
// itself, in its place, as the whole page written at once writes them; so after they change places.
#include "office/documento_testo.h"
#include "office/rtf.h"
#include "office/ui/scrittura_pagina.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace plimo {
namespace {

QByteArray PngDiUnColore(Qt::GlobalColor colore) {
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(colore);
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "PNG");
    return dati;
}

DocumentoTesto PaginaDi(const QList<QByteArray>& immagini) {
    Paragrafo p;
    for (const QByteArray& byte : immagini) {
        Pezzo z;
        z.tipo = Pezzo::Tipo::Immagine;
        z.immagine = byte;
        z.larghezza = z.altezza = 300;
        p.pezzi.append(z);
        Pezzo spazio;
        spazio.testo = QStringLiteral(" ");
        p.pezzi.append(spazio);
    }
    DocumentoTesto d;
    d.blocchi.append(Blocco{p, nullptr});
    return d;
}

TEST(ImmaginiStessaMisura, OgnunaScrittaPerSe) {
    const QByteArray rossa = PngDiUnColore(Qt::red);
    QByteArray verde = rossa;
    verde[verde.size() / 2] = char(verde[verde.size() / 2] ^ 0x55);  // the same size, other bytes
    ASSERT_EQ(rossa.size(), verde.size());
    ASSERT_NE(rossa, verde);
    ScritturaPagina scrittura;
    for (const QList<QByteArray>& ordine : {QList<QByteArray>{rossa, verde}, QList<QByteArray>{verde, rossa, verde}}) {
        const DocumentoTesto d = PaginaDi(ordine);
        QString motivo;
        const PaginaPreparata pagina = scrittura.prepara(d, motivo);
        ASSERT_TRUE(pagina.valida()) << motivo.toStdString();
        EXPECT_TRUE(pagina.testo() == QString::fromLatin1(ScriviRtf(d)));
    }
}

}  // namespace
}  // namespace plimo
