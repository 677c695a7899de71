// The store of a page at every change, with a stand-in in each picture's place, answers as the whole page
// written and read back answers: the same refusal with the same warning, and for a page that opens again the
// same RTF text, key after key while the pictures' work is kept. The pages stand on each cap the pictures
// meet (their number, bytes and points, the file's size counted as the reader counts it), on one they do not
// (a paragraph), and hold pictures in tables within tables, one picture twice, a picture scaled down and one
// whose bytes cannot be drawn.
#include "office/pagina_rileggibile.h"
#include "office/rtf.h"
#include "office/ui/documento_qt.h"
#include "office/ui/pagina_rtf.h"
#include "office/ui/scrittura_pagina.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace plimo::prova {
namespace {

QByteArray ByteDiPng(const QImage& immagine) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    immagine.save(&b, "PNG");
    return dati;
}

QByteArray PngPieno(int larghezza, int altezza, Qt::GlobalColor colore) {
    QImage i(larghezza, altezza, QImage::Format_RGB32);
    i.fill(colore);
    return ByteDiPng(i);
}

// The header alone of a PNG picture of `larghezza` x `altezza` points: its points are read, it cannot be drawn.
QByteArray IntestazionePng(int larghezza, int altezza) {
    QImage i(larghezza, altezza, QImage::Format_Mono);
    i.fill(0);
    return ByteDiPng(i).left(33);
}

// `n` bytes that begin as a PNG file does and cannot be drawn.
QByteArray ByteSenzaPunti(qint64 n) {
    QByteArray b(n, '\0');
    b.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
    return b;
}

// A box holding the document `d` as a page holds it (a picture that cannot be drawn keeps its bytes).
struct BoxDiPagina {
    QTextEdit box;
    explicit BoxDiPagina(const DocumentoTesto& d) {
        DocumentoDi(box);
        LimitiDocumento senzaTetti;
        senzaTetti.byteImmagineMassimi = senzaTetti.byteImmaginiMassimi = 1LL << 40;
        senzaTetti.pixelImmagineMassimi = 1LL << 40;
        senzaTetti.pixelImmaginiMassimi = 1LL << 41;
        senzaTetti.immaginiMassime = 1 << 30;
        EXPECT_TRUE(RiempiDocumento(*box.document(), d, senzaTetti));
    }
};

Pezzo PezzoImmagine(const QByteArray& byte) {
    Pezzo z;
    z.tipo = Pezzo::Tipo::Immagine;
    z.immagine = byte;
    z.larghezza = z.altezza = 300;
    return z;
}

Pezzo PezzoDiTesto(const QString& testo) {
    Pezzo z;
    z.testo = testo;
    return z;
}

Paragrafo ParagrafoCon(std::initializer_list<Pezzo> pezzi) {
    Paragrafo p;
    for (const Pezzo& z : pezzi) p.pezzi.append(z);
    return p;
}

DocumentoTesto DocumentoDiParagrafi(std::initializer_list<Paragrafo> paragrafi) {
    DocumentoTesto d;
    for (const Paragrafo& p : paragrafi) d.blocchi.append(Blocco{p, nullptr});
    return d;
}

// A table of one row of two cells: `sinistra`, and a cell holding a table of one cell of `interna`.
std::shared_ptr<Tabella> TabellaConInterna(const Paragrafo& sinistra, const Paragrafo& interna) {
    auto dentro = std::make_shared<Tabella>();
    dentro->bordiCelle = {1500};
    dentro->righe = {{{interna}}};
    Paragrafo posto;
    posto.tabellaInterna = dentro;
    auto t = std::make_shared<Tabella>();
    t->bordiCelle = {2000, 4000};
    t->righe = {{{sinistra}, {posto, ParagrafoCon({PezzoDiTesto(QStringLiteral("dopo"))})}}};
    return t;
}

// The store of the page of `box` made the long way: the whole page written and read back.
struct ScritturaIntera {
    bool riletta;
    QString rtf, motivo;
};
ScritturaIntera ScrittaIntera(const QTextEdit& box) {
    const QByteArray scritto = ScriviRtf(LeggiDocumento(*box.document()));
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    ScritturaIntera i;
    i.riletta = PaginaRtfRileggibile(scritto, &limite);
    if (i.riletta) i.rtf = QString::fromLatin1(scritto);
    else i.motivo = MotivoPaginaNonRegistrata(limite);
    return i;
}

void AttesoComeIntera(ScritturaPagina& scrittura, const QTextEdit& box) {
    const ScritturaIntera intera = ScrittaIntera(box);
    QString motivo;
    const PaginaPreparata pagina = scrittura.prepara(*box.document(), motivo);
    EXPECT_EQ(pagina.valida(), intera.riletta);
    EXPECT_EQ(motivo, intera.motivo);
    if (!pagina.valida() || !intera.riletta) return;
    EXPECT_EQ(pagina.dimensione(), intera.rtf.size());
    EXPECT_TRUE(pagina.testo() == intera.rtf);
}

QString MotivoRifiutoPagina(LimiteSuperato limite) { return MotivoPaginaNonRegistrata(limite); }

struct CasoPagina {
    const char* nome;
    std::function<DocumentoTesto()> pagina;
};

// Pages whose whole store is quick enough to compare with.
TEST(ScritturaPagina, ComeLaPaginaScrittaERilettaIntera) {
    const QByteArray rossa = PngPieno(30, 20, Qt::red), blu = PngPieno(10, 10, Qt::blue);
    const LimitiDocumento l = LimitiPagina();
    const CasoPagina casi[] = {
        {"testo e immagini, una due volte, nelle tabelle",
         [&] {
             DocumentoTesto d = DocumentoDiParagrafi(
                 {ParagrafoCon({PezzoDiTesto(QStringLiteral("Prima {riga} \\ è")), PezzoImmagine(rossa)}),
                  ParagrafoCon({PezzoImmagine(blu), PezzoDiTesto(QStringLiteral(" e ")), PezzoImmagine(rossa)})});
             const auto tabella =
                 TabellaConInterna(ParagrafoCon({PezzoImmagine(blu)}), ParagrafoCon({PezzoImmagine(rossa)}));
             d.blocchi.append(Blocco{{}, tabella});
             d.blocchi.append(Blocco{ParagrafoCon({PezzoDiTesto(QStringLiteral("fine"))}), nullptr});
             return d;
         }},
        {"immagine che non si può disegnare",
         [&] { return DocumentoDiParagrafi({ParagrafoCon({PezzoImmagine(ByteSenzaPunti(5000))})}); }},
        {"troppe immagini",
         [&] {
             Paragrafo p;
             for (int i = 0; i <= l.immaginiMassime; ++i) p.pezzi.append(PezzoImmagine(i % 2 ? rossa : blu));
             return DocumentoDiParagrafi({p});
         }},
        {"paragrafo troppo lungo",
         [&] {
             const QString lungo = QString(QStringLiteral("ab ")).repeated(l.caratteriParagrafoMassimi / 3 + 1);
             return DocumentoDiParagrafi({ParagrafoCon({PezzoImmagine(rossa), PezzoDiTesto(lungo)})});
         }},
        {"punti di un'immagine",
         [&] {
             const QByteArray grande = IntestazionePng(8000, int(l.pixelImmagineMassimi / 8000) + 1);
             return DocumentoDiParagrafi({ParagrafoCon({PezzoImmagine(rossa), PezzoImmagine(grande)})});
         }},
        {"punti delle immagini insieme",
         [&] {
             Paragrafo p;
             for (qint64 punti = 0; punti <= l.pixelImmaginiMassimi; punti += 5000 * 9000)
                 p.pezzi.append(PezzoImmagine(IntestazionePng(5000, 9000)));
             return DocumentoDiParagrafi({p});
         }},
    };
    for (const CasoPagina& c : casi) {
        SCOPED_TRACE(c.nome);
        BoxDiPagina b(c.pagina());
        ScritturaPagina scrittura;
        AttesoComeIntera(scrittura, b.box);
        // Key after key, the pictures' work kept: typed between them, and a picture taken away.
        QTextCursor cursore(b.box.document());
        cursore.insertText(QStringLiteral("x"));
        AttesoComeIntera(scrittura, b.box);
        cursore.movePosition(QTextCursor::End);
        cursore.insertText(QStringLiteral("y"));
        cursore.movePosition(QTextCursor::Start);
        cursore.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
        cursore.removeSelectedText();
        AttesoComeIntera(scrittura, b.box);
    }
}

// A picture larger than the editor keeps is scaled down and kept without the bytes it came with: it is written
// from its points, the same bytes at every key.
TEST(ScritturaPagina, ImmagineRidottaScrittaComeIntera) {
    QTextEdit box;
    DocumentoDi(box);
    QImage grande(LimitiDocumento{}.latoImmagineMassimo + 400, 60, QImage::Format_RGB32);
    grande.fill(Qt::darkGreen);
    QMimeData dati;
    dati.setImageData(grande);
    QTextCursor cursore(box.document());
    ASSERT_TRUE(InserisciDati(cursore, dati));
    cursore.insertText(QStringLiteral(" foto"));
    ScritturaPagina scrittura;
    AttesoComeIntera(scrittura, box);
    cursore.insertText(QStringLiteral("!"));
    AttesoComeIntera(scrittura, box);
}

// Caps of a page small enough for its whole reading to be quick: a file of 400,000 bytes, pictures of 300,000
// bytes, 150,000 each.
LimitiDocumento LimitiPiccoli() {
    LimitiDocumento l = LimitiPagina();
    l.byteMassimi = 400000;
    l.byteImmaginiMassimi = 300000;
    l.byteImmagineMassimi = 150000;
    return l;
}

// The quick store's answer for the page of `box`, and the cap it named, against the whole page's reader's
// within the same caps.
void AttesoComeIlLettore(ScritturaPagina& scrittura, const QTextEdit& box, const LimitiDocumento& limiti,
                         bool& riletta) {
    QString motivo;
    riletta = scrittura.prepara(*box.document(), motivo).valida();
    LimiteSuperato limite = LimiteSuperato::Nessuno;
    EXPECT_EQ(PaginaRtfRileggibile(ScriviRtf(LeggiDocumento(*box.document())), &limite, &limiti), riletta);
    EXPECT_EQ(motivo, riletta ? QString() : MotivoRifiutoPagina(limite));
}

// Pictures at their bytes' caps: refused for the cap the reader names, a page just within them taken.
TEST(ScritturaPagina, ByteDelleImmaginiAiTetti) {
    const LimitiDocumento l = LimitiPiccoli();
    const struct {
        const char* nome;
        std::vector<qint64> immagini;
        bool riletta;
    } casi[] = {
        {"un'immagine oltre", {l.byteImmagineMassimi + 1}, false},
        {"un'immagine al tetto", {l.byteImmagineMassimi}, true},
        {"tutte oltre", {l.byteImmaginiMassimi / 3, l.byteImmaginiMassimi / 3, l.byteImmaginiMassimi / 3 + 10}, false},
        {"tutte al tetto", {l.byteImmaginiMassimi / 2, l.byteImmaginiMassimi / 2}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Paragrafo p;
        for (const qint64 n : c.immagini) p.pezzi.append(PezzoImmagine(ByteSenzaPunti(n)));
        BoxDiPagina b(DocumentoDiParagrafi({p}));
        ScritturaPagina scrittura(l);
        bool riletta = false;
        AttesoComeIlLettore(scrittura, b.box, l, riletta);
        EXPECT_EQ(riletta, c.riletta);
    }
}

// The file's cap as the reader counts it (a picture's text at half, its line ends whole): the page with the
// longest text the quick store lets through, and the one with a letter more, are those the whole page's reader
// lets through and refuses.
TEST(ScritturaPagina, TettoDelFileComeIlLettore) {
    const LimitiDocumento l = LimitiPiccoli();
    const qint64 byte = l.byteImmaginiMassimi;
    BoxDiPagina b(DocumentoDiParagrafi(
        {ParagrafoCon({PezzoImmagine(ByteSenzaPunti(byte / 2)), PezzoImmagine(ByteSenzaPunti(byte - byte / 2))}),
         Paragrafo{}}));
    ScritturaPagina scrittura(l);
    const int inizioTesto = b.box.document()->lastBlock().position();
    const auto conTesto = [&](int caratteri) {
        QTextCursor c(b.box.document());
        c.setPosition(inizioTesto);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        QString testo(caratteri, u'a');
        for (int i = 7; i < caratteri; i += 8) testo[i] = i % 96 == 95 ? u'\n' : u' ';
        c.insertText(testo);
        QString motivo;
        return scrittura.prepara(*b.box.document(), motivo).valida();
    };
    // The longest text taken, between none and all that the cap leaves after the pictures' bytes.
    int preso = 0, rifiutato = int(l.byteMassimi - byte);
    ASSERT_TRUE(conTesto(preso));
    ASSERT_FALSE(conTesto(rifiutato));
    while (rifiutato - preso > 1) {
        const int mezzo = (preso + rifiutato) / 2;
        (conTesto(mezzo) ? preso : rifiutato) = mezzo;
    }
    for (const auto& [caratteri, atteso] : {std::pair{preso, true}, std::pair{rifiutato, false}}) {
        SCOPED_TRACE(caratteri);
        conTesto(caratteri);
        bool riletta = false;
        AttesoComeIlLettore(scrittura, b.box, l, riletta);
        EXPECT_EQ(riletta, atteso);
    }
}

}  // namespace
}  // namespace plimo::prova
