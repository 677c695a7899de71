// Two workstations posting into one company at once.
#include "programmi_prova.h"
#include "registrazioni_prova.h"

#include <QProcess>

using namespace plimo;
using namespace plimo::prova;

TEST(ProcessiRegistrazioni, TwoProcessesPostingAtOnceEndWithEveryRegistrationUniqueNumbersAndExactTotals) {
    ServiziProva servizi;
    CartellaProva cartella;
    PreparaAzienda(cartella);

    constexpr int Volte = 500;
    QProcess a, b;
    const QString programma = ProgrammaDiProva(QStringLiteral("prova_registrazioni"));
    a.start(programma, {cartella.percorso(), QString::number(Volte), "1"});
    b.start(programma, {cartella.percorso(), QString::number(Volte), "2"});
    QSet<QString> stampate;
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(800000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        for (const QByteArray& riga : p->readAllStandardOutput().split('\n'))
            if (!riga.isEmpty()) stampate.insert(QString::fromLatin1(riga));
    }
    EXPECT_EQ(stampate.size(), 2 * Volte);

    const auto righe = RigheGiornaleScritte();
    EXPECT_EQ(righe.size(), 2u * 3 * Volte);
    QSet<QString> registrazioni;
    for (const auto& r : righe) registrazioni.insert(r.numeroRegistrazione);
    EXPECT_EQ(registrazioni, stampate);
    EXPECT_TRUE(ContabilitaCoerente());

    // The amounts each process posted, to the cent.
    qint64 cassa = 0, vendite = 0;
    for (int i = 0; i < Volte; ++i) (i % 2 == 0 ? cassa : vendite) += i % 2 == 0 ? 100 + i : 1000 + i;
    EXPECT_EQ(InCentesimi(LeggiConto(Cassa).progressivoDare), 2 * cassa);
    EXPECT_EQ(InCentesimi(LeggiConto(Vendite).progressivoAvere), 2 * vendite);

    // Every counter ends on the last number it gave.
    auto contatore = [](const char* nome) {
        EXPECT_EQ(sessione().pr.trova(0, nome), 0);
        return sessione().pr.r.valore;
    };
    EXPECT_EQ(contatore("mc"), 2 * 3 * Volte);
    EXPECT_EQ(contatore("iv"), Volte);
    EXPECT_EQ(contatore("scaclird"), 2 * Volte);
    EXPECT_EQ(contatore("dati"), 2 * 2 * Volte);
    EXPECT_EQ(TuttiIRecord(sessione().iv, ApriIV, ChiudiIV).size(), static_cast<size_t>(Volte));
    EXPECT_EQ(TuttiIRecord(sessione().sd, ApriSD, ChiudiSD).size(), 2u * Volte);
    EXPECT_EQ(TuttiIRecord(sessione().tt, ApriTT, ChiudiTT).size(), 2u * 2 * Volte);
}
