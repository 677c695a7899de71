// A company of working year 2013 for the VAT adjustments: the test company's chart, counters and archives,
// and readers of what the adjustments write.
#pragma once

#include "../posting/azienda_prova.h"

#include "archive/contatori.h"

namespace plimo::prova {

class RettificheProva : public ::testing::Test {
protected:
    void SetUp() override {
        cartella_.scegliAzienda(QStringLiteral("AB"), QStringLiteral("2013"));
        ASSERT_EQ(CreaAziendaDiProva(), 0);
        Sessione& s = sessione();
        s.mascheraDataAnno = QStringLiteral("__/__/2013");
        s.inizioAnno = QStringLiteral("01/01/2013");
        s.dataOdierna = QStringLiteral("14/03/2013");
    }

    static qint32 Contatore(const char* nome) {
        EXPECT_EQ(sessione().pr.trova(ChiaveNome, QLatin1String(nome)), 0) << nome;
        return sessione().pr.r.valore;
    }

    // Every record of an archive with its record name.
    template <class R>
    static std::vector<std::pair<QString, R>> Record(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)()) {
        EXPECT_FALSE(apri(Dove::current()));
        std::vector<std::pair<QString, R>> record;
        EXPECT_EQ(archivio.scorri(ChiaveNome, [&](const R& r) {
            record.emplace_back(archivio.nome, r);
            return true;
        }), 0);
        chiudi();
        return record;
    }

    // Puts `r` under `nome` as another workstation would, counters untouched.
    template <class R>
    static void Metti(Archivio<R>& archivio, AperturaArchivio apri, void (*chiudi)(), const QString& nome, const R& r) {
        EXPECT_FALSE(apri(Dove::current()));
        archivio.r2 = r;
        EXPECT_EQ(archivio.put(nome, PutSoloInserimento), 0);
        chiudi();
    }

    CartellaProva cartella_;
};

}  // namespace plimo::prova
