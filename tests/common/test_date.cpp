// The three checks of a typed date and the conversions to and from the key form.
#include "common/date.h"

#include "archive/sessione.h"
#include "servizi_prova.h"

#include <gtest/gtest.h>

using namespace plimo;

namespace {

// Asserts that the last check said nothing (valid) or gave exactly one beep and the date message (invalid).
void verificaEsito(const prova::ServiziProva& s, bool valida, const QString& caso) {
    SCOPED_TRACE(caso.toStdString());
    if (valida) {
        EXPECT_EQ(s.beep_, 0);
        EXPECT_TRUE(s.messaggi.empty());
        return;
    }
    EXPECT_EQ(s.beep_, 1);
    ASSERT_EQ(s.messaggi.size(), 1u);
    EXPECT_EQ(s.messaggi[0].testo, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(s.messaggi[0].tipo, 48);
    EXPECT_EQ(s.messaggi[0].titolo, QStringLiteral("Errore"));
}

using Controllo = bool (*)(QString&);

class DataProva : public ::testing::Test {
protected:
    void SetUp() override { azzeraSessione(); }
    void TearDown() override { azzeraSessione(); }

    // Runs one check on a copy of the text, compares the result and the messages, and gives back the text
    // as the check left it.
    QString verifica(Controllo controllo, const char* nome, const QString& testo, bool attesa) {
        prova::ServiziProva s;
        QString data = testo;
        const bool valida = controllo(data);
        const QString caso = QStringLiteral("%1(\"%2\")").arg(QLatin1String(nome), testo);
        EXPECT_EQ(valida, attesa) << caso.toStdString();
        verificaEsito(s, attesa, caso);
        return data;
    }
};

TEST_F(DataProva, ControllaDataELargaCalendarioEIntervalli) {
    struct Caso {
        const char* testo;
        bool data;
        bool larga;
    };
    const Caso casi[] = {
        {"05/03/2024", true, true},
        // 29 February: leap years, a common year, century years.
        {"29/02/2024", true, true},
        {"29/02/2023", false, false},
        {"29/02/2000", true, true},
        {"29/02/1900", false, false},
        {"29/02/2100", false, false},
        {"29/02/1852", false, true},
        {"28/02/2100", false, true},
        {"30/02/2024", false, false},
        {"31/02/2024", false, false},
        // Day 31 in the short months.
        {"31/04/2024", false, false},
        {"31/06/2024", false, false},
        {"31/09/2024", false, false},
        {"31/11/2024", false, false},
        {"30/04/2024", true, true},
        {"31/05/2024", true, true},
        {"31/12/2024", true, true},
        // Day and month ranges.
        {"32/01/2024", false, false},
        {"15/13/2024", false, false},
        {"15/00/2024", false, false},
        // Year ranges: 1900-2099 and 1850-2100.
        {"01/01/1900", true, true},
        {"31/12/1899", false, true},
        {"31/12/2099", true, true},
        {"01/01/2100", false, true},
        {"31/12/2100", false, true},
        {"01/01/1850", false, true},
        {"31/12/1849", false, false},
        {"01/01/2101", false, false},
        // Every part must be a number.
        {"1a/03/2024", false, false},
        {"05/0x/2024", false, false},
        {"05/03/2O24", false, false},
        {"5/03/2024 ", false, false},
        // Wrong length, or still being typed.
        {"05/03/24", false, false},
        {"05/03/20245", false, false},
        {"15/03/20_4", false, false},
        {"15/_3/2024", false, false},
        // The separators are not examined, but a February day above 28 needs a real slashed date.
        {"05-03-2024", true, true},
        {"29-02-2024", false, false},
    };
    for (const Caso& c : casi) {
        const QString testo = QString::fromLatin1(c.testo);
        EXPECT_EQ(verifica(ControllaData, "ControllaData", testo, c.data), testo);
        EXPECT_EQ(verifica(ControllaDataLarga, "ControllaDataLarga", testo, c.larga), testo);
    }
}

TEST_F(DataProva, ControllaDataAnnoSoloNellAnnoDiLavoro) {
    struct Caso {
        const char* anno;
        const char* testo;
        bool valida;
    };
    const Caso casi[] = {
        {"2024", "05/03/2024", true},
        {"2024", "01/01/2024", true},
        {"2024", "31/12/2024", true},
        // 29 February in the working year.
        {"2024", "29/02/2024", true},
        {"2023", "29/02/2023", false},
        {"2000", "29/02/2000", true},
        {"1900", "29/02/1900", false},
        {"2100", "29/02/2100", false},
        {"2024", "30/02/2024", false},
        {"2024", "28/02/2024", true},
        {"2023", "28/02/2023", true},
        {"2024", "31/04/2024", false},
        {"2024", "31/11/2024", false},
        {"2024", "31/05/2024", true},
        {"2024", "32/01/2024", false},
        {"2024", "15/13/2024", false},
        {"2024", "15/00/2024", false},
        // A correct date of another year.
        {"2024", "05/03/2023", false},
        {"2024", "05/03/2025", false},
        // Years far from today are fine when they are the working year.
        {"1850", "05/03/1850", true},
        {"2150", "05/03/2150", true},
        {"2024", "15/03/20_4", false},
        {"2024", "05/03/24", false},
        // Without a working year nothing is valid.
        {"", "05/03/2024", false},
    };
    for (const Caso& c : casi) {
        sessione().annoContabile = QString::fromLatin1(c.anno);
        const QString testo = QString::fromLatin1(c.testo);
        EXPECT_EQ(verifica(ControllaDataAnno, "ControllaDataAnno", testo, c.valida), testo) << c.anno;
    }
}

TEST_F(DataProva, MaschereIntatteEGiornoZeroSvuotanoIlTestoDelChiamante) {
    sessione().annoContabile = QStringLiteral("2024");
    struct Caso {
        const char* testo;
        const char* dopo;
    };
    const Caso casi[] = {
        {"__/__/____", ""},
        {"__/__/__", ""},
        {"__/__/2024", ""},   // the working-year mask untouched: it starts with no number
        {"00/03/2024", ""},   // day typed 00
        {"ab/03/2024", ""},   // starts with a letter
        {"", ""},
        {"15/03/20__", "15/03/20__"},   // partly typed: kept, but invalid
        {"05/00/2024", "05/00/2024"},   // only the leading number counts
    };
    const std::pair<Controllo, const char*> controlli[] = {
        {ControllaDataAnno, "ControllaDataAnno"},
        {ControllaData, "ControllaData"},
        {ControllaDataLarga, "ControllaDataLarga"},
    };
    for (const auto& [controllo, nome] : controlli) {
        for (const Caso& c : casi) {
            EXPECT_EQ(verifica(controllo, nome, QString::fromLatin1(c.testo), false), QString::fromLatin1(c.dopo))
                << nome << " " << c.testo;
        }
    }
}

TEST(ConversioniData, FormaDigitataEFormaChiave) {
    EXPECT_EQ(DataInChiave(QStringLiteral("05/03/2024")), QStringLiteral("20240305"));
    EXPECT_EQ(ChiaveInData(QStringLiteral("20240305")), QStringLiteral("05032024"));
    EXPECT_EQ(DataConBarre(QStringLiteral("05032024")), QStringLiteral("05/03/2024"));
    // Key order is date order.
    EXPECT_LT(DataInChiave(QStringLiteral("31/12/2023")), DataInChiave(QStringLiteral("01/01/2024")));
    // A typed date survives the way to the key form and back to the slashed form.
    for (const char* d : {"01/01/1850", "29/02/2024", "31/12/2100"}) {
        const QString data = QString::fromLatin1(d);
        EXPECT_EQ(DataConBarre(ChiaveInData(DataInChiave(data))), data);
    }
}

TEST(ConversioniData, TestiCortiDannoCioCheStaNellePosizioni) {
    EXPECT_EQ(DataConBarre(QString()), QStringLiteral("//"));
    EXPECT_EQ(DataInChiave(QString()), QString());
    EXPECT_EQ(ChiaveInData(QString()), QString());
    // The last four characters are taken as the year whatever the length.
    EXPECT_EQ(DataInChiave(QStringLiteral("05/03/24")), QStringLiteral("3/240305"));
    EXPECT_EQ(DataConBarre(QStringLiteral("0503")), QStringLiteral("05/03/0503"));
}

TEST(ConversioniData, ChiaveConBarreLasciaVuotaLaChiaveVuota) {
    EXPECT_EQ(ChiaveConBarre(QStringLiteral("20240305")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(ChiaveConBarre(QString()), QString());
}

}  // namespace

TEST(TipoData, LeggeEScriveLeDueForme) {
    struct Caso {
        const char* testo;
        const char* chiave;
        bool valida;
    };
    const Caso casi[] = {
        {"05/03/2024", "20240305", true},
        {"29/02/2024", "20240229", true},
        {"29/02/2000", "20000229", true},
        {"29/02/1900", "19000229", false},  // a century not divisible by 400 is no leap year
        {"29/02/2023", "20230229", false},
        {"31/04/2024", "20240431", false},
        {"00/01/2024", "20240100", false},
        {"5/3/2024", "2024035", false},      // short forms are refused, not read by position
        {"05-03-2024", "2024/03/", false},
        {"aa/03/2024", "2024a305", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const Data t = Data::daTesto(QString::fromLatin1(c.testo));
        const Data k = Data::daChiave(QString::fromLatin1(c.chiave));
        EXPECT_EQ(t.valida(), c.valida);
        EXPECT_EQ(k.valida(), c.valida);
        if (!c.valida) {
            EXPECT_TRUE(t.testo().isEmpty());
            EXPECT_TRUE(k.chiave().isEmpty());
            continue;
        }
        EXPECT_EQ(t, k);
        EXPECT_EQ(t.chiave(), QLatin1String(c.chiave));
        EXPECT_EQ(k.testo(), QLatin1String(c.testo));
    }
    EXPECT_LT(Data::daTesto(u"31/12/2023"), Data::daTesto(u"01/01/2024"));
    EXPECT_TRUE(Bisestile(2024) && Bisestile(2000) && !Bisestile(1900) && !Bisestile(2023));
}

TEST_F(DataProva, OggiEQuelloDellAvvioOppureQuelloDelSistema) {
    const Data sistema(QDate::currentDate());
    const struct {
        const char* presa;
        Data attesa;
    } casi[] = {{"05/03/2024", Data(2024, 3, 5)}, {"", sistema}, {"31/02/2024", sistema}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.presa);
        datiSessione().dataOdierna = QString::fromLatin1(c.presa);
        EXPECT_EQ(DataOdierna(), c.attesa);
    }
}

// A date pasted from another program is read whole into "dd/mm/yyyy", or not at all.
TEST(ConversioniData, DataIncollataIntera) {
    const struct {
        const char* incollata;
        const char* letta;
    } casi[] = {
        {"2/1/2026", "02/01/2026"},   {"02-01-2026", "02/01/2026"}, {"2.1.26", "02/01/2026"},
        {"02012026", "02/01/2026"},   {" 17/12/2026\n", "17/12/2026"}, {"1.2.64", "01/02/1964"},
        {"31.12.46", "31/12/2046"},   {"1.1.47", "01/01/1947"},    {"31/02/2026", "31/02/2026"},
        {"", ""},                      {"2026", "20/26/"},          {"2/1", "02/01/"},
        {"1-3", "01/03/"},             {"123", ""},                 {"1/123", ""},
        {"2/1/2026/5", ""},            {"2/1-2026", ""},            {"123/1/2026", ""},
        {"2/1/202", ""},               {"a2/1/2026", ""},           {"0201202", ""},
        {"12/__/2026", ""},            {"2 1 2026", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DataIncollata(QString::fromUtf8(c.incollata), 2026).toStdString(), c.letta) << c.incollata;
}

TEST(DataScrittaLetta, MascheraIntattaDataInteraOppureRifiutata) {
    azzeraSessione();
    datiSessione().annoContabile = QStringLiteral("2026");
    using S = DataScritta::Stato;
    const struct {
        const char* testo;
        S stato;
    } casi[] = {
        {"", S::Vuota},           {"//", S::Vuota},           {"__/__/____", S::Vuota},
        {"__/__/2026", S::Vuota}, {"  /  /    ", S::Vuota},   {"15/03/2026", S::Intera},
        {"29/02/2024", S::Intera}, {"1_/__/2026", S::Rifiutata}, {"15/__/2026", S::Rifiutata},
        {"15/03/20__", S::Rifiutata}, {"____0315", S::Rifiutata}, {"15/03/202", S::Rifiutata},
        {"29/02/2026", S::Rifiutata}, {"32/13/2026", S::Rifiutata}, {"00/00/0000", S::Rifiutata},
        {"__/03/2026", S::Rifiutata}, {"__/__/20_6", S::Rifiutata},
        {"__/__/2023", S::Rifiutata},  // another year alone typed over the mask
    };
    for (const auto& c : casi) {
        const DataScritta d = DataScritta::leggi(QString::fromLatin1(c.testo));
        EXPECT_EQ(d.stato(), c.stato) << c.testo;
        EXPECT_EQ(d.data().valida(), c.stato == S::Intera) << c.testo;
    }
    EXPECT_EQ(DataScritta::leggi(u"15/03/2026").data().chiave(), QStringLiteral("20260315"));
    azzeraSessione();
}
