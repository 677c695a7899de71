// Typed records. Every record type is a plain struct named after its archive (RecPC for `pc`) that lists its
// fields, in layout order, in a member template `campi`:
//
//     struct RecCT {
//         static constexpr const char* tag = "ct";
//         static constexpr int numeroArchivio = 2;  // names the archive in the archive-error report
//         static constexpr const char* layout = "$,$,$,$,$,$";
//         static constexpr int lunghezzaChiave = 1;
//         QString chiusuraEconomiciFatta;
//         ...
//         template <class V> void campi(V& v) {
//             v("chiusuraEconomiciFatta", chiusuraEconomiciFatta);
//             ...
//         }
//     };
//
// Fields are QString (text), double (64-bit float), qint16, qint32, or std::array of them. An array gives one
// stored column per element, named <field>_<index>. The functions below turn a record into the record
// manager's values and back, and give the stored column names.
#pragma once

#include "archive/layout.h"
#include "archive/record_manager.h"
#include "archive/valori.h"

#include <QStringList>
#include <array>
#include <cstddef>
#include <type_traits>

namespace plimo {

namespace interno {

struct VersoValori {
    Valori& valori;
    void operator()(const char*, QString& t) { valori.emplace_back(t); }
    void operator()(const char*, double& d) { valori.emplace_back(d); }
    void operator()(const char*, qint16& i) { valori.emplace_back(static_cast<qint32>(i)); }
    void operator()(const char*, qint32& i) { valori.emplace_back(i); }
    template <class T, std::size_t N>
    void operator()(const char* nome, std::array<T, N>& a) {
        for (auto& e : a) (*this)(nome, e);
    }
};

struct DaValori {
    const Valori& valori;
    std::size_t i = 0;
    template <class T>
    const T* prossimo() {
        if (i >= valori.size()) return nullptr;
        return std::get_if<T>(&valori[i++]);
    }
    void operator()(const char*, QString& t) {
        const auto* v = prossimo<QString>();
        t = v ? *v : QString();
    }
    void operator()(const char*, double& d) {
        const auto* v = prossimo<double>();
        d = v ? *v : 0.0;
    }
    void operator()(const char*, qint16& n) {
        const auto* v = prossimo<qint32>();
        n = v ? static_cast<qint16>(*v) : 0;
    }
    void operator()(const char*, qint32& n) {
        const auto* v = prossimo<qint32>();
        n = v ? *v : 0;
    }
    template <class T, std::size_t N>
    void operator()(const char* nome, std::array<T, N>& a) {
        for (auto& e : a) (*this)(nome, e);
    }
};

// The same straight from the columns of a row (record_manager.h): a column missing or of another type
// gives the field's empty value, as a value missing or of another type does above.
struct DaColonne {
    const ColonneLette& colonne;
    int i = 0;
    bool prossimo(TipoCampo a, TipoCampo b) {
        if (i >= colonne.numero()) return false;
        const TipoCampo t = colonne.tipo(i++);
        return t == a || t == b;
    }
    void operator()(const char*, QString& t) {
        if (prossimo(TipoCampo::Testo, TipoCampo::Testo)) colonne.testo(i - 1, t);
        else t = QString();
    }
    void operator()(const char*, double& d) {
        d = prossimo(TipoCampo::Reale, TipoCampo::Reale) ? colonne.reale(i - 1) : 0.0;
    }
    void operator()(const char*, qint16& n) {
        n = prossimo(TipoCampo::Intero16, TipoCampo::Intero32) ? static_cast<qint16>(colonne.intero(i - 1)) : 0;
    }
    void operator()(const char*, qint32& n) {
        n = prossimo(TipoCampo::Intero16, TipoCampo::Intero32) ? colonne.intero(i - 1) : 0;
    }
    template <class T, std::size_t N>
    void operator()(const char* nome, std::array<T, N>& a) {
        for (auto& e : a) (*this)(nome, e);
    }
};

struct NomiColonne {
    QStringList nomi;
    std::vector<TipoCampo> tipi;
    void aggiungi(const QString& nome, TipoCampo tipo) {
        nomi << nome;
        tipi.push_back(tipo);
    }
    void operator()(const char* n, QString&) { aggiungi(QLatin1String(n), TipoCampo::Testo); }
    void operator()(const char* n, double&) { aggiungi(QLatin1String(n), TipoCampo::Reale); }
    void operator()(const char* n, qint16&) { aggiungi(QLatin1String(n), TipoCampo::Intero16); }
    void operator()(const char* n, qint32&) { aggiungi(QLatin1String(n), TipoCampo::Intero32); }
    template <class T, std::size_t N>
    void operator()(const char* n, std::array<T, N>& a) {
        for (std::size_t e = 0; e < N; ++e) {
            T elemento{};
            NomiColonne uno;
            uno(n, elemento);
            aggiungi(QStringLiteral("%1_%2").arg(QLatin1String(n)).arg(e), uno.tipi.front());
        }
        (void)a;
    }
};

}  // namespace interno

template <class R>
Valori inValori(const R& record) {
    Valori valori;
    interno::VersoValori v{valori};
    const_cast<R&>(record).campi(v);  // the visitor only reads
    return valori;
}

template <class R>
void daValori(R& record, const Valori& valori) {
    interno::DaValori v{valori};
    record.campi(v);
}

// Fills the record at `record` (an R) from the columns of a row: the RiempiRecord of R.
template <class R>
void daColonne(void* record, const ColonneLette& colonne) {
    interno::DaColonne v{colonne};
    static_cast<R*>(record)->campi(v);
}

template <class R>
QStringList nomiColonne() {
    R r{};
    interno::NomiColonne v;
    r.campi(v);
    return v.nomi;
}

template <class R>
std::vector<TipoCampo> tipiColonne() {
    R r{};
    interno::NomiColonne v;
    r.campi(v);
    return v.tipi;
}

}  // namespace plimo
