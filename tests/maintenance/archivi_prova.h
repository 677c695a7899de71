// A data folder with the company "Azienda di prova" (AB, 2024) chosen: its registry record, a chart account and
// an empty journal in its year, an archive of the company's own and a line in its event log; a second company CD
// with its own files.
#pragma once

#include "valori_prova.h"
#include "archive/ambiti_in_uso.h"
#include "archive/apertura_archivi.h"
#include "archive/rapporto_errori.h"
#include "archive/sessione.h"
#include "cartella_prova.h"
#include "servizi_prova.h"

#include <QSet>
#include <gtest/gtest.h>
#include <zip.h>

namespace plimo::prova {

inline void scriviAzienda(const QString& codice, const QString& nome) {
    auto& dataz = sessione().dataz;
    dataz.r2 = RecDATAZ{};
    dataz.r2.ragioneSociale = nome;
    ASSERT_EQ(dataz.put(codice, PutInserisciOSostituisci), 0);
}

inline void scriviContoProva(const QString& numero, const QString& descrizione) {
    auto& pc = sessione().pc;
    pc.r2 = RecPC{};
    pc.r2.descrizione = descrizione;
    ASSERT_EQ(pc.put(numero, PutInserisciOSostituisci), 0);
}

// The entry names of a zip.
inline QSet<QString> VociZip(const QString& file) {
    QSet<QString> voci;
    int e = 0;
    zip_t* z = zip_open(file.toUtf8().constData(), ZIP_RDONLY, &e);
    if (!z) return voci;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        voci.insert(QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0)));
    zip_discard(z);
    return voci;
}

class ConArchivi : public ::testing::Test {
protected:
    void SetUp() override {
        Sessione& s = sessione();
        ASSERT_EQ(s.dataz.apri(NomeDiArchivio(Ambito::Installazione, QLatin1String(RecDATAZ::tag))), 0);
        scriviAzienda("CD", "Altra srl");
        cartella.scegliAzienda("CD", "2024");
        ASSERT_EQ(Archivio<RecAX>::crea(NomeDiArchivio(Ambito::Azienda, "ax")), 0);
        ASSERT_EQ(Archivio<RecMC>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "mc")), 0);
        s.pc.chiudi();
        s.pr.chiudi();
        s.ct.chiudi();
        scriviAzienda("AB", "Azienda di prova");
        cartella.scegliAzienda("AB", "2024");
        ASSERT_EQ(Archivio<RecAX>::crea(NomeDiArchivio(Ambito::Azienda, "ax")), 0);
        ASSERT_EQ(Archivio<RecMC>::crea(NomeDiArchivio(Ambito::AnnoAzienda, "mc")), 0);
        ASSERT_EQ(s.dataz.cerca(ChiaveNome, "AB"), Lettura::Trovato);
        scriviContoProva("00100", "Cassa");
        s.messaggioLog = "Prima riga del registro";
        ScriviLog();
        SegnaSessioneInUso();
    }
    CartellaProva cartella;
    ServiziProva servizi;
};

}  // namespace plimo::prova
