// The VAT-number check and the naming of the system version.
#include "common/partita_iva.h"
#include "common/versione_windows.h"

#include "servizi_prova.h"

#include <gtest/gtest.h>

using namespace plimo;

namespace {

// Runs the check and tells whether it warned, after checking that a warning is one beep and the message.
bool avverte(const QString& partitaIva) {
    // Has to exist before the check runs: the function is not handed the services, yet its beeps
    // and messages are recorded here.
    prova::ServiziProva s;
    ControllaPartitaIva(partitaIva);
    SCOPED_TRACE(partitaIva.toStdString());
    if (s.messaggi.empty()) {
        // Silence has to be complete: a beep without a message is a failure too.
        EXPECT_EQ(s.beep_, 0);
        return false;
    }
    EXPECT_EQ(s.beep_, 1);
    EXPECT_EQ(s.messaggi.size(), 1u);
    EXPECT_EQ(s.messaggi[0].testo, QStringLiteral("La partita iva inserita non è corretta"));
    EXPECT_EQ(s.messaggi[0].tipo, 64);
    EXPECT_EQ(s.messaggi[0].titolo, QString());
    return true;
}

// The last digit is a check digit. For 01234567897 the digits in odd places give 0+2+4+6+8 = 20;
// the others are doubled, less 9 when above 9, and give 2+6+1+5+9 = 23. The sum is 43, and 7
// brings it to 50.
const char* const corrette[] = {"01234567897", "00743110157", "12345678903", "99999999990"};

TEST(PartitaIva, NumeriCorrettiEVuotoSenzaMessaggio) {
    for (const char* p : corrette) EXPECT_FALSE(avverte(QString::fromLatin1(p))) << p;
    EXPECT_FALSE(avverte(QString()));
}

TEST(PartitaIva, NumeriSbagliati) {
    for (const char* p : {
             "0123456789",     // ten digits
             "012345678970",   // twelve
             "00000000000",    // passes the check digit, but is no number
             "01234567890",    // wrong check digit
             "10234567897",    // two digits swapped
             "O1234567897",    // a letter where a 0 belongs
             " 1234567897",
             "0123456789 ",
         }) {
        EXPECT_TRUE(avverte(QString::fromLatin1(p))) << p;
    }
}

// Doubling and taking off 9 turns the ten digits into ten different values, so changing any one
// digit alters the sum modulo 10 and has to be noticed.
TEST(PartitaIva, OgniCifraCambiataVieneSegnalata) {
    for (const char* p : corrette) {
        const QString giusta = QString::fromLatin1(p);
        for (int pos = 0; pos < 11; ++pos) {
            for (char c = '0'; c <= '9'; ++c) {
                // Putting back the same digit would leave the number correct.
                if (giusta[pos] == QLatin1Char(c)) continue;
                QString cambiata = giusta;
                cambiata[pos] = QLatin1Char(c);
                EXPECT_TRUE(avverte(cambiata)) << cambiata.toStdString();
            }
        }
    }
}

TEST(VersioneSistema, NomiDellaTabella) {
    struct Caso {
        int piattaforma, major, minor;
        const char* nome;
    };
    // A known platform with an unlisted version gives an empty name, as 1/4.90 and 2/10.0 do,
    // while platforms 0 and 3 give "Failed" whatever the version.
    const Caso casi[] = {
        {1, 4, 0, "Windows 95"},   {1, 4, 10, "Windows 98"},  {1, 4, 90, ""},
        {2, 3, 51, "Windows NT 3.51"}, {2, 4, 0, "Windows NT 4.0"}, {2, 5, 1, "Windows 2000"},
        {2, 6, 0, "Vista"},        {2, 6, 1, "Vista"},        {2, 6, 3, "Vista"},
        {2, 10, 0, ""},            {0, 3, 1, "Failed"},       {3, 6, 0, "Failed"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(NomeVersioneWindows(c.piattaforma, c.major, c.minor), QString::fromLatin1(c.nome))
            << c.piattaforma << " " << c.major << "." << c.minor;
    }
}

TEST(VersioneSistema, SuLinuxNonEMaiVista) {
    const QString nome = plimo::VersioneWindows();
    EXPECT_FALSE(nome.isEmpty());
    EXPECT_NE(nome, QStringLiteral("Vista"));
}

}  // namespace
