// What the tests of the document images share: a clean session with a working year, company and image
// parameters over a temporary folder, page files laid out by name, and SANE pointed once per test program at a
// private configuration that offers only its "test" backend (never the system's configuration).
#pragma once

#include "archive/sessione.h"
#include "images/immagini_documento.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace plimo::prova {

inline void UsaSaneDiProva() {
    static QTemporaryDir* cartella = [] {
        auto* d = new QTemporaryDir;
        auto scrivi = [d](const char* nome, const char* testo) {
            QFile f(QDir(d->path()).filePath(QString::fromLatin1(nome)));
            if (!f.open(QIODevice::WriteOnly) || f.write(testo) < 0) std::abort();
        };
        scrivi("dll.conf", "test\n");
        // One colour device, a small page (80 x 100 mm at 25 dots per inch).
        scrivi("test.conf",
               "number_of_devices 1\nmode Color\ndepth 8\nresolution 25.0\n"
               "test-picture \"Color pattern\"\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
        qputenv("SANE_CONFIG_DIR", d->path().toLocal8Bit());
        return d;
    }();
    (void)cartella;
}

// A session over a temporary image folder: year 2012, company AB, JPEG pages.
class SessioneImmagini {
public:
    SessioneImmagini() {
        azzeraSessione();
        Sessione& s = sessione();
        s.cartellaDati = QDir(dir_.path()).path() + QDir::separator();
        s.annoContabile = QStringLiteral("2012");
        s.codiceAzienda = QStringLiteral("AB");
        QDir(dir_.path()).mkpath(QStringLiteral("Immagini"));
        s.param.r.cartellaImmagini = cartella();
        s.param.r.formatoImmagini = 1;
    }
    ~SessioneImmagini() { azzeraSessione(); }
    SessioneImmagini(const SessioneImmagini&) = delete;
    SessioneImmagini& operator=(const SessioneImmagini&) = delete;

    QString cartella() const { return QDir::toNativeSeparators(QDir(dir_.path()).filePath(QStringLiteral("Immagini"))); }
    QString file(const QString& nome) const { return QDir(cartella()).filePath(nome); }
    // Writes page files (a small picture of `colore`) under the given names in the image folder.
    void pagine(const QStringList& nomi, QColor colore = Qt::red) const {
        QImage immagine(12, 8, QImage::Format_RGB888);
        immagine.fill(colore);
        for (const QString& nome : nomi)
            if (!immagine.save(file(nome))) std::abort();
    }

private:
    QTemporaryDir dir_;
};

}  // namespace plimo::prova
