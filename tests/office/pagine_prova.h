// The notes' and the agenda's pages under test: the windows registered on a data folder of their own and
// closed after each test, and a page read as its archive keeps it.
#pragma once

#include "cartella_prova.h"
#include "finestre_chiuse_prova.h"
#include "office/agenda.h"
#include "office/notes.h"
#include "servizi_prova.h"
#include "shell/ui/tabella_finestre.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRandomGenerator>
#include <QString>

namespace plimo::prova {

// A photograph's PNG of `lato` x `lato` points of noise: its file is about three bytes a point, as a
// photograph's would be. `qualita` as the PNG writer takes it (0 the most compressed, 100 the least).
inline QByteArray PngDiRumore(int lato, quint32 seme, int qualita = 0) {
    QImage rumore(lato, lato, QImage::Format_RGB32);
    QRandomGenerator caso(seme);
    for (int y = 0; y < lato; ++y) caso.fillRange(reinterpret_cast<quint32*>(rumore.scanLine(y)), lato);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    rumore.save(&buffer, "PNG", qualita);
    return png;
}

class ConPagine : public ::testing::Test {
protected:
    void SetUp() override { RegistraFinestre(); }
    void TearDown() override { ChiudiFinestreProva(); }
    // The notebook's page or the notecard stored under `nome`; empty for none.
    static QString notes(const QString& nome) {
        EXPECT_FALSE(ApriPagineNotes());
        QString rtf;
        EXPECT_FALSE(LeggiPaginaNotes(nome, rtf));
        ChiudiPagineNotes();
        return rtf;
    }
    // The agenda's page of the day `giorno`; empty for none.
    static QString agenda(int giorno) {
        PagineAgenda pagine;
        EXPECT_FALSE(pagine.apri());
        QString rtf;
        EXPECT_FALSE(pagine.mostra(giorno, rtf));
        return rtf;
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova
