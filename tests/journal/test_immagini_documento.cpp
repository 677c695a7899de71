// The document images' file name rule, the finding of a document's pages, the capture's offer after a save and
// the writing of a page file that never replaces another without being told to.
#include "immagini_prova.h"

#include "images/immagini_documento.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace plimo;
using namespace plimo::prova;

namespace {

// A name is year and firm code, side letter, register run together with the number, then the page
// part and the extension. The number is padded to five digits, so register 1 with number 27 gives
// "100027" and register 10 with number 5 gives "1000005"; a six-digit number is not cut, so
// register 9 with 123456 gives "9123456".
TEST(ImmaginiDocumento, FileNameByTheRule) {
    struct Caso {
        int lato;
        qint64 registro, numero;
        int totali, pagina, formato;
        const char* atteso;  // after "<cartella>/"; nullptr: no name (the page part is refused)
    };
    const Caso casi[] = {
        {lato_documento::Acquisto, 1, 27, 1, 1, 1, "2012AB-A-100027-0.jpg"},
        {lato_documento::Acquisto, 1, 27, 3, 1, 1, "2012AB-A-100027-1.jpg"},
        {lato_documento::Acquisto, 1, 27, 3, 3, 1, "2012AB-A-100027-3.jpg"},
        {lato_documento::Vendita, 2, 431, 1, 1, 2, "2012AB-V-200431-0.bmp"},
        {lato_documento::Vendita, 2, 431, 12, 12, 3, "2012AB-V-200431-12.tif"},
        {lato_documento::Vendita, 9, 123456, 99, 99, 3, "2012AB-V-9123456-99.tif"},  // longer numbers whole
        {lato_documento::Acquisto, 10, 5, 1, 7, 1, "2012AB-A-1000005-0.jpg"},        // one page: always "0"
        {lato_documento::Acquisto, 1, 5, 1, 1, 7, "2012AB-A-100005-0.jpg"},          // unknown format: JPEG
        {lato_documento::Acquisto, 1, 5, 0, 1, 1, nullptr},                          // no page count
        {lato_documento::Acquisto, 1, 5, 3, 0, 1, nullptr},                          // no page of several
        {lato_documento::Acquisto, 1, 5, 3, 100, 1, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso ? c.atteso : "refused");
        const DocumentoImmagine d{QStringLiteral("/img"), QStringLiteral("2012"), QStringLiteral("AB"), c.lato,
                                  c.registro, c.numero};
        // The page part is settled before any name is built, and this is where a page is refused.
        // A total of 1 gives "0" whatever the page, even 7; with several pages the page must lie
        // between 1 and 99.
        const std::optional<QString> parte = ParteNumeroPagina(c.totali, c.pagina);
        // Refused rows stop here, because the optional is empty and reading it for the name below
        // would be undefined.
        if (!c.atteso) {
            EXPECT_FALSE(parte.has_value());
            continue;
        }
        ASSERT_TRUE(parte.has_value());
        EXPECT_EQ(NomeFileImmagine(d, *parte, c.formato),
                  QStringLiteral("/img") + QDir::separator() + QString::fromLatin1(c.atteso));
    }
}

// Page "0" stands for a whole single-page document and ends the search with a count of 1. Without
// it, pages are counted from 1 up to the first one absent: "1" and "3" give 1, while "2" and "3"
// give 0 and no first file.
TEST(ImmaginiDocumento, PagesFoundFromTheBaseName) {
    struct Caso {
        const char* nome;
        QStringList file;  // page parts present
        int formato;
        int numero;
        const char* primo;  // page part of the first file
    };
    QStringList tutte;
    for (int n = 1; n <= 99; ++n) tutte << QString::number(n);
    const Caso casi[] = {
        {"none", {}, 1, 0, nullptr},
        {"one page", {"0"}, 1, 1, "0"},
        {"page 0 wins over pages 1 and 2", {"0", "1", "2"}, 1, 1, "0"},
        {"three pages", {"1", "2", "3"}, 1, 3, "1"},
        {"a gap ends the count", {"1", "3"}, 1, 1, "1"},
        {"page 1 missing", {"2", "3"}, 1, 0, nullptr},
        {"bmp pages", {"1", "2"}, 2, 2, "1"},
        {"tif pages", {"1", "2", "3", "4"}, 3, 4, "1"},
        {"all 99", tutte, 1, 99, "1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new session for each case, so that pages laid down for one cannot be counted in the
        // next.
        SessioneImmagini s;
        const DocumentoImmagine d{s.cartella(), QStringLiteral("2012"), QStringLiteral("AB"), lato_documento::Acquisto, 1, 27};
        QStringList nomi;
        for (const QString& p : c.file) nomi << QStringLiteral("2012AB-A-100027-") + p + EstensioneImmagine(c.formato);
        s.pagine(nomi);
        // Pages of another side, register, number or format are not this document's.
        s.pagine({"2012AB-V-100027-0.jpg", "2012AB-A-200027-0.jpg", "2012AB-A-100028-0.jpg",
                  "2012AB-A-100027-0" + EstensioneImmagine(c.formato == 1 ? 2 : 1)});
        // The stray page "0" in another format matters most here: in the bmp case a search that
        // ignored the extension would find the jpg and answer 1 instead of 2.
        const PagineTrovate t = CercaPagine(BaseNomeImmagine(d), EstensioneImmagine(c.formato));
        EXPECT_EQ(t.numero, c.numero);
        EXPECT_EQ(t.primoFile, c.primo ? s.file(QStringLiteral("2012AB-A-100027-") + QString::fromLatin1(c.primo) +
                                                EstensioneImmagine(c.formato))
                                       : QString());
    }
}

// Settings 1, 2 and 3 offer the window for purchases, sales or both; the same values plus 10 ask
// first, so 12 asks after a sale and does nothing after a purchase. Values outside these two
// groups offer nothing.
TEST(ImmaginiDocumento, CaptureOfferedBySettingAndSide) {
    using O = OffertaImmagine;
    struct Caso {
        int impostazione;
        O acquisto, vendita;
    };
    const Caso casi[] = {
        {0, O::Nessuna, O::Nessuna},           {1, O::Finestra, O::Nessuna},
        {2, O::Nessuna, O::Finestra},          {3, O::Finestra, O::Finestra},
        {11, O::DomandaPrima, O::Nessuna},     {12, O::Nessuna, O::DomandaPrima},
        {13, O::DomandaPrima, O::DomandaPrima}, {4, O::Nessuna, O::Nessuna},
        {10, O::Nessuna, O::Nessuna},          {14, O::Nessuna, O::Nessuna},
        {-1, O::Nessuna, O::Nessuna},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.impostazione);
        EXPECT_EQ(OffertaCattura(c.impostazione, lato_documento::Acquisto), c.acquisto);
        EXPECT_EQ(OffertaCattura(c.impostazione, lato_documento::Vendita), c.vendita);
        // A side that is neither purchase nor sale gets no offer, even under 3 and 13, which cover
        // both sides.
        EXPECT_EQ(OffertaCattura(c.impostazione, 0), O::Nessuna);
    }
}

// An absolute folder comes back as given and a relative one is joined to the data folder with
// native separators. An empty setting stays empty instead of turning into the data folder itself.
TEST(ImmaginiDocumento, ImageFolderProposedInTheDataFolderWhenRelative) {
    const QString dati = QStringLiteral("/dati/plimo/");
    EXPECT_EQ(CartellaImmaginiProposta(QStringLiteral("/srv/immagini"), dati), "/srv/immagini");
    EXPECT_EQ(CartellaImmaginiProposta(QStringLiteral("Immagini"), dati), QDir::toNativeSeparators("/dati/plimo/Immagini"));
    EXPECT_EQ(CartellaImmaginiProposta(QString(), dati), QString());
}

TEST(ImmaginiDocumento, PageWrittenOnlyOnceUnlessReplacing) {
    SessioneImmagini s;
    const QString nome = s.file(QStringLiteral("2012AB-A-100027-0.jpg"));
    // Reads the file afresh at each call and closes it on return, so no open handle stands in the
    // way of the next write. A file that cannot be opened reads as empty and fails the comparison.
    auto contenuto = [&] {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(ScriviPagina(nome, "prima", false), EsitoScritturaPagina::Scritta);
    // The steps build on each other: this refusal needs the file left by the first write, and the
    // content read next shows that the refused bytes never reached it.
    EXPECT_EQ(ScriviPagina(nome, "seconda", false), EsitoScritturaPagina::Esiste);
    EXPECT_EQ(contenuto(), "prima");
    EXPECT_EQ(ScriviPagina(nome, "seconda", true), EsitoScritturaPagina::Scritta);
    EXPECT_EQ(contenuto(), "seconda");
    // A folder that does not exist is an error, with nothing left behind.
    const QString altrove = s.file(QStringLiteral("manca/2012AB-A-100027-0.jpg"));
    // The missing folder is not created, and permission to replace makes no difference: both modes
    // report an error, not an existing page.
    EXPECT_EQ(ScriviPagina(altrove, "x", false), EsitoScritturaPagina::Errore);
    EXPECT_EQ(ScriviPagina(altrove, "x", true), EsitoScritturaPagina::Errore);
    EXPECT_FALSE(QFile::exists(altrove));
}

}  // namespace
