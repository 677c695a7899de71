// The one amount type of the program: whole cents in a 64-bit integer. Every amount that is typed, shown,
// computed or stored passes through it: the only parser of typed amounts, the only formatter, the checked
// conversion to and from the records' 64-bit floats, sums that refuse overflow, the VAT of an amount and the
// split into instalments. QtCore only.
#pragma once

#include "archive/errore_archivio.h"
#include "archive/stato.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace plimo {

class Importo {
public:
    // The largest magnitude a record keeps to the cent: 9.999.999.999.999,99. A 64-bit float holds every
    // amount up to it exactly enough to give the same cents back.
    static constexpr qint64 MassimoCentesimi = 999'999'999'999'999;
    // The most whole digits a typed amount may have by default.
    static constexpr int CifreIntereMassime = 13;

    constexpr Importo() = default;
    static constexpr Importo daCentesimi(qint64 centesimi) { return Importo(centesimi); }
    constexpr qint64 centesimi() const { return centesimi_; }

    // A typed amount: an optional sign, whole digits with "." as the thousands separator, and "," before at
    // most two decimals. An empty text is 0. Refused (nullopt): letters, an exponent, a third decimal, more
    // than `cifreIntere` whole digits, a lone sign or separator.
    static std::optional<Importo> leggi(const QString& testo, int cifreIntere = CifreIntereMassime);

    // "1.234,56", "-0,05", "0,00" ("###.###.##0,00").
    QString testo() const;
    // Two decimals after a comma, no thousands separator: "1234,56", "-0,50".
    QString testoDueDecimali() const;

    // An amount stored in a record (euro as a 64-bit float), rounded to the cent half away from zero.
    // nullopt when the value is not a number or lies beyond MassimoCentesimi.
    static std::optional<Importo> daEuro(double euro);
    // An amount read from a record of type R into `importo`. A value that does not convert is a read error
    // of that archive (status 21), never 0: `importo` is then 0 and the caller stops with the error.
    template <class R>
    static ErroreArchivio daArchivio(double euro, Importo& importo, Dove dove = Dove::current()) {
        const std::optional<Importo> letto = daEuro(euro);
        importo = letto.value_or(Importo{});
        return letto ? ErroreArchivio{} : ErroreDi<R>(stato::RecordNonValido, operazione::Lettura, dove);
    }
    // The value a record stores.
    double euro() const { return static_cast<double>(centesimi_) / 100.0; }

    // Within what a record keeps to the cent.
    constexpr bool registrabile() const {
        return centesimi_ >= -MassimoCentesimi && centesimi_ <= MassimoCentesimi;
    }

    // Sum and difference; nullopt when the result would leave what a record keeps to the cent.
    std::optional<Importo> piu(Importo altro) const;
    std::optional<Importo> meno(Importo altro) const;
    constexpr Importo opposto() const { return Importo(-centesimi_); }

    // The VAT of this taxable amount at `aliquota` per cent (22, 10.5 ...), to the cent, half away from zero.
    Importo iva(double aliquota) const;

    // a × b / c kept with four decimals (rounded half away from zero) and then cut to the cent: the share
    // of an instalment and of deferred VAT. `c` must not be 0.
    static Importo quotaTroncata(qint64 a, qint64 b, qint64 c);

    // Splits into `parti` (at least 1) equal parts cut to the cent; the remainder goes on the first
    // (100,00 in three: 33,34 / 33,33 / 33,33).
    std::vector<Importo> ripartisci(int parti) const;

    friend constexpr bool operator==(Importo a, Importo b) = default;
    friend constexpr auto operator<=>(Importo a, Importo b) = default;

private:
    constexpr explicit Importo(qint64 c) : centesimi_(c) {}
    qint64 centesimi_ = 0;
};

// a + b, or `a` as it is when the sum would leave what a record keeps to the cent: a running total that has
// reached the limit stays there.
Importo Somma(Importo a, Importo b);

}  // namespace plimo
