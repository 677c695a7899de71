// The two forms of a kept row's amounts: an invoice-like row keeps what its field shows, a generic movement the
// point form; a revision reads either back, rows of earlier versions included, and never turns an amount it
// cannot read into 0.
#include "journal/importi_righe_salvate.h"
#include "valori_prova.h"

#include <gtest/gtest.h>

using namespace plimo;
using plimo::prova::C;

namespace {

TEST(ImportiRigheSalvate, AnInvoiceRowKeepsTheFieldAsShownAndAGenericMovementThePointForm) {
    struct Mostrato {
        const char* campo;
        const char* salvato;
    };
    for (const Mostrato& m : {Mostrato{"", ""}, Mostrato{"   ", ""}, Mostrato{"10", "10,00"}, Mostrato{"10,00", "10,00"},
                              Mostrato{"2,2", "2,20"}, Mostrato{"0,00", "0,00"}, Mostrato{"1234,5", "1.234,50"},
                              Mostrato{"1.234,56", "1.234,56"}, Mostrato{"-3", "-3,00"},
                              Mostrato{"12,", "12,00"}, Mostrato{"1,234", "1,234"}, Mostrato{"abc", "abc"}})
        EXPECT_EQ(ImportoComeMostrato(QString::fromUtf8(m.campo)), QString::fromUtf8(m.salvato)) << m.campo;
    EXPECT_EQ(ImportoMostratoSenzaZero(C(0)), "");
    EXPECT_EQ(ImportoMostratoSenzaZero(C(123456)), "1.234,56");
    EXPECT_EQ(ImportoMostratoSenzaZero(C(-5)), "-0,05");

    struct Numerico {
        qint64 centesimi;
        const char* salvato;
    };
    for (const Numerico& n : {Numerico{0, " 0"}, Numerico{1000, " 10"}, Numerico{220, " 2.2"}, Numerico{50, " 0.5"},
                              Numerico{123456, " 1234.56"}, Numerico{-300, "-3"}, Numerico{-5, "-0.05"},
                              Numerico{Importo::MassimoCentesimi, " 9999999999999.99"}})
        EXPECT_EQ(ImportoNumericoSalvato(C(n.centesimi)), QString::fromUtf8(n.salvato)) << n.centesimi;
}

TEST(ImportiRigheSalvate, EitherFormIsReadBackAndAnythingElseIsNoAmount) {
    struct Letto {
        const char* salvato;
        std::optional<qint64> centesimi;
    };
    for (const Letto& l : {Letto{"", 0}, Letto{" ", 0}, Letto{"10,00", 1000}, Letto{"1.234,56", 123456},
                           Letto{"-0,05", -5}, Letto{" 10", 1000}, Letto{" 2.2", 220}, Letto{" 0", 0},
                           Letto{" 1234.56", 123456}, Letto{"-3", -300}, Letto{" .5", 50}, Letto{"-.05", -5},
                           Letto{"1.234", std::nullopt}, Letto{" 1.234", std::nullopt}, Letto{"12,345", std::nullopt},
                           Letto{"1,234,56", std::nullopt}, Letto{" 1E+15", std::nullopt}, Letto{"abc", std::nullopt},
                           Letto{"-", std::nullopt}, Letto{".", std::nullopt}}) {
        const std::optional<Importo> letto = LeggiImportoSalvato(QString::fromUtf8(l.salvato));
        ASSERT_EQ(letto.has_value(), l.centesimi.has_value()) << '"' << l.salvato << '"';
        if (letto) {
            EXPECT_EQ(letto->centesimi(), *l.centesimi) << '"' << l.salvato << '"';
        }
    }
    // Every amount a save writes comes back whole, in both forms.
    for (qint64 c : {qint64(0), qint64(1), qint64(10), qint64(99), qint64(100), qint64(101), qint64(123456),
                     qint64(100000000), qint64(-1), qint64(-123456), Importo::MassimoCentesimi}) {
        EXPECT_EQ(LeggiImportoSalvato(ImportoNumericoSalvato(C(c))), C(c)) << c;
        EXPECT_EQ(LeggiImportoSalvato(ImportoComeMostrato(C(c).testo())), C(c)) << c;
    }
}

// What a revision shows in an invoice-like row: what the entry showed, whichever form the row was kept in.
TEST(ImportiRigheSalvate, ARevisionShowsWhatTheEntryShowedFromEitherForm) {
    struct Caso {
        const char* salvato;
        const char* mostrato;
    };
    for (const Caso& c : {Caso{"10,00", "10,00"}, Caso{"2,20", "2,20"}, Caso{"1.234,56", "1.234,56"},
                          Caso{"0,00", "0,00"}, Caso{"", ""}, Caso{"-3,00", "-3,00"},
                          // rows of earlier versions: the point form, their VAT of 0 shown empty
                          Caso{" 10", "10,00"}, Caso{" 2.2", "2,20"}, Caso{" 1234.5", "1.234,50"}, Caso{" 0", ""},
                          Caso{"-3", "-3,00"}, Caso{" .5", "0,50"},
                          // neither form: shown as stored, to be seen and corrected, never 0
                          Caso{"1.234", "1.234"}, Caso{"abc", "abc"}})
        EXPECT_EQ(ImportoSalvatoDaMostrare(QString::fromUtf8(c.salvato)), QString::fromUtf8(c.mostrato))
            << '"' << c.salvato << '"';
}

}  // namespace
