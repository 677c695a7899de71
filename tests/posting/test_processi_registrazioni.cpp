// Two workstations posting into one company at once, and a workstation holding what a save needs.
#include "common/ui/domande_finestra.h"
#include "journal/fattura.h"
#include "programmi_prova.h"
#include "registrazioni_prova.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

using namespace plimo;
using namespace plimo::prova;

namespace {

QString programma() { return ProgrammaDiProva(QStringLiteral("prova_registrazioni")); }

// Starts the helper holding a lock or a file for `ms` and waits until it holds it.
void tieni(QProcess& p, const QStringList& argomenti) {
    p.start(programma(), argomenti);
    ASSERT_TRUE(p.waitForReadyRead(60000)) << p.readAllStandardError().constData();
    ASSERT_EQ(p.readAllStandardOutput().trimmed(), "preso");
}

// A save seen by the user: an error box is type 16 or 48.
::testing::AssertionResult SenzaRiquadriDiErrore(const ServiziProva& servizi) {
    for (const auto& m : servizi.messaggi)
        if (m.tipo == 16 || m.tipo == 48) return ::testing::AssertionFailure() << m.testo.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ProcessiRegistrazioni, TwoWorkstationsSavingEveryKindAtFullSpeedAllGoThroughWithUniqueNumbersAndExactTotals) {
    ServiziProva servizi;
    CartellaProva cartella;
    PreparaAzienda(cartella);

    constexpr int Volte = 150;  // 25 rounds of the six kinds each
    QProcess a, b;
    a.start(programma(), {"registra", cartella.percorso(), QString::number(Volte), "1"});
    b.start(programma(), {"registra", cartella.percorso(), QString::number(Volte), "2"});
    QStringList scritte, rimosse, protocolli;
    qint64 cassa = 0, vendite = 0, spese = 0;
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        // Every message the helper would show goes to its standard error: none may appear.
        const QByteArray errori = p->readAllStandardError();
        ASSERT_EQ(p->exitCode(), 0) << errori.constData();
        EXPECT_TRUE(errori.isEmpty()) << errori.constData();
        for (const QByteArray& riga : p->readAllStandardOutput().split('\n')) {
            const QString r = QString::fromLatin1(riga);
            if (r.startsWith(u'+')) scritte << r.mid(1);
            else if (r.startsWith(u'-')) rimosse << r.mid(1);
            else if (r.startsWith(QLatin1String("p "))) protocolli << r.mid(2);
            else if (r.startsWith(QLatin1String("t "))) {
                const QStringList t = r.split(u' ');
                cassa += t[1].toLongLong();
                vendite += t[2].toLongLong();
                spese += t[3].toLongLong();
            }
        }
    }
    // No number given twice: registrations, protocols.
    const QSet<QString> numeri(scritte.begin(), scritte.end());
    EXPECT_EQ(numeri.size(), scritte.size());
    EXPECT_EQ(scritte.size(), 2 * (Volte - Volte / 6));  // every kind writes one, but the deletions
    const QSet<QString> protocolliUsati(protocolli.begin(), protocolli.end());
    EXPECT_EQ(protocolliUsati.size(), 2 * Volte / 6);
    EXPECT_EQ(protocolliUsati.size(), protocolli.size());
    QSet<QString> nelRegistro;
    for (const RecIA& r : TuttiIRecord(sessione().ia, ApriIA, ChiudiIA)) nelRegistro.insert(QString::number(r.protocollo.toInt()));
    EXPECT_EQ(nelRegistro, protocolliUsati);

    // The journal holds exactly the registrations written and not removed, and the books are whole.
    QSet<QString> attese = numeri;
    for (const QString& n : rimosse) attese.remove(n);
    QSet<QString> nelGiornale;
    for (const RecMC& r : RigheGiornaleScritte()) nelGiornale.insert(r.numeroRegistrazione);
    EXPECT_EQ(nelGiornale, attese);
    EXPECT_TRUE(ContabilitaCoerente());
    // What both moved, to the cent.
    EXPECT_EQ(InCentesimi(LeggiConto(Cassa).progressivoDare), cassa);
    EXPECT_EQ(InCentesimi(LeggiConto(Vendite).progressivoAvere), vendite);
    EXPECT_EQ(InCentesimi(LeggiConto(Spese).progressivoDare), spese);
    EXPECT_TRUE(servizi.messaggi.empty());
}

TEST(ProcessiRegistrazioni, ASaveWaitsForWhatAnotherWorkstationHoldsAndAsksOnlyAfterTheWait) {
    ServiziProva servizi;
    CartellaProva cartella;
    PreparaAzienda(cartella);
    const int attesa = attesaBloccoMs();
    struct Ripristina {
        int valore;
        ~Ripristina() { attesaBloccoMs() = valore; }
    } ripristina{attesa};
    auto acquisto = [](qint16 origine) {
        auto r = FatturaAcquisto({RigaIva(Spese, "22", 10000, 2200)});
        r.origine = origine;  // 2: deferred VAT, whose items are in a second scope file, the company's
        return r;
    };
    // Each save of a purchase invoice takes the protocol proposed.
    auto scrivi = [](Registrazione r) {
        if (!r.protocollo.isEmpty()) r.protocollo = QString::number(PropostaProtocollo(r.registroIva));
        return ScriviRegistrazione(r);
    };
    const struct Caso {
        const char* nome;
        QStringList tenuto;  // what the other workstation holds: tieni arguments, the file's name
        Registrazione registrazione;
    } casi[] = {
        // "mc", taken before the transaction: waited for.
        {"mc", {"tieni", cartella.percorso(), "pr", "mc"}, acquisto(0)},
        // Cash, whose lock comes inside the transaction: the save lets everything go, waits, and runs again.
        {"cash", {"tieni", cartella.percorso(), "pc", Cassa},
         MovimentoGenerico({Movimento(Cassa, 500, 0), Movimento(Spese, 0, 500)})},
        // The company's file, the save's second: the same.
        {"company file", {"tieni-file", cartella.file("AB.db")}, acquisto(2)},
        // The year's file, the save's first: waited for.
        {"year file", {"tieni-file", cartella.file("2024AB.db")}, acquisto(0)},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString dato = caso.tenuto[0] == QLatin1String("tieni") ? caso.tenuto[3].trimmed()
                                                                       : QFileInfo(caso.tenuto[1]).fileName();
        // Let go within the wait: the save goes through once it is free, and nothing is asked or shown.
        {
            attesaBloccoMs() = 60000;
            QProcess altra;
            tieni(altra, caso.tenuto + QStringList{"800"});
            QElapsedTimer tempo;
            tempo.start();
            const EsitoRegistrazione e = scrivi(caso.registrazione);
            EXPECT_EQ(e.esito, EsitoScrittura::Registrata) << e.errore.stato;
            EXPECT_GE(tempo.elapsed(), 400);
            EXPECT_TRUE(servizi.messaggi.empty());
            altra.waitForFinished(60000);
        }
        // Kept beyond the wait: "in use", with nothing written; the question follows, never an error box.
        {
            attesaBloccoMs() = 200;
            QProcess altra;
            tieni(altra, caso.tenuto + QStringList{"20000"});
            const auto righe = RigheGiornaleScritte().size();
            const EsitoRegistrazione e = scrivi(caso.registrazione);
            EXPECT_EQ(e.esito, EsitoScrittura::RecordInUso);
            EXPECT_EQ(e.datoInUso, dato);
            EXPECT_EQ(RigheGiornaleScritte().size(), righe);
            EXPECT_TRUE(SenzaRiquadriDiErrore(servizi));
            servizi.risposte = {7};
            EXPECT_FALSE(ChiediRiprova(e));
            ASSERT_FALSE(servizi.messaggi.empty());
            EXPECT_EQ(servizi.messaggi.back().testo,
                      QStringLiteral("Il dato \"%1\" è in uso su un'altra postazione.\rRiprovare?").arg(dato));
            servizi.messaggi.clear();
            altra.kill();
            altra.waitForFinished(60000);
        }
    }
    EXPECT_TRUE(ContabilitaCoerente());
}
